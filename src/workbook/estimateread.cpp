#include "workbook/estimateread.h"

#include "workbook/estimatefigures.h"
#include "workbook/estimateflags.h"
#include "workbook/sheetwords.h"

#include "core/documentlines.h"
#include "painting/paintpricing.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "workbook/printestimate.h"
#include "worklines/linepricing.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace estimatecells {

using namespace estimatefigures;
using namespace sheetwords;

namespace {

using MV = ModuleVariables;
using sheet::CellValue;

bool sameSheet(const char* a, const char* b) { return a[0] == b[0]; }

QString cellWords(const char* sheet, int row, int col)
{
    return QStringLiteral("シート「%1」のセル %2").arg(QLatin1String(sheet), sheet::cellAddress(row, col));
}

// A cell's content as the user sees it in the spreadsheet.
QString shownText(const CellGrid& g, int row, int col)
{
    using T = CellValue::Type;
    const CellValue v = g.value(row, col);
    switch (v.type) {
    case T::Empty: return {};
    case T::Number: return vb::numberText(v.number);
    case T::Boolean: return v.boolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case T::Text:
    case T::Error: return v.text;
    case T::Unknown: return QStringLiteral("（式）");
    }
    return {};
}

const LineBlock* countedBlock(const FixedCell& cell)
{
    for (const LineBlock* b : lineBlocks())
        if (sameSheet(b->sheet, cell.sheet) && b->countRow == cell.row && b->countCol == cell.col) return b;
    return nullptr;
}

bool isLineTotal(const FixedCell& cell)
{
    return std::any_of(lineTotals().begin(), lineTotals().end(), [&](const LineTotal& t) {
        return sameSheet(t.cell.sheet, cell.sheet) && t.cell.row == cell.row && t.cell.col == cell.col;
    });
}

using Cell = std::pair<int, int>;  // row and column; column 0 stands for the whole row
using Key = std::tuple<char, int, int>;

Key keyOf(const char* sheet, int row, int col) { return {sheet[0], row, col}; }
const char* sheetNamed(char c) { return c == 'D' ? "D" : "P"; }

struct Fault {
    enum class Kind { Value, Lines };
    Kind kind;
    const char* sheet;
    // The cells it is about.
    std::vector<Cell> cells;
    // Those of them that hold what a layout moved leaves behind: a value of another kind, or
    // something where no line may stand. An emptied cell or an empty counted row may be no more
    // than what they look like.
    std::vector<Cell> moved;
    QString text;  // one line of the message
};

// One step in the file itself, as it is tried on a copy first.
struct Repair {
    enum class Kind { DeleteRows, DeleteColumns, Put };
    Kind kind;
    const char* sheet;
    int first = 0;  // row or column
    int count = 0;
    int row = 0;
    int col = 0;
    CellValue value;
    QString step;
};

void apply(DataSheets& s, const Repair& r)
{
    CellGrid& g = s.of(r.sheet);
    switch (r.kind) {
    case Repair::Kind::DeleteRows: g.deleteRows(r.first, r.count); break;
    case Repair::Kind::DeleteColumns: g.deleteColumns(r.first, r.count); break;
    case Repair::Kind::Put: g.put(r.row, r.col, r.value); break;
    }
}

struct Reading {
    std::vector<Fault> faults;
    // Steps in place for the blocks of lines: counts set to their lines, notes cleared.
    std::vector<Repair> repairs;
    bool repairable = true;
    // A count is lowered over empty rows: as the count cell changed by hand would leave them,
    // and as lines taken out would.
    bool countLowered = false;
    std::vector<CellRef> emptyTotals;

    bool anyOn(const char* sheet) const
    {
        return std::any_of(faults.begin(), faults.end(), [&](const Fault& f) { return sameSheet(f.sheet, sheet); });
    }
    // The cells of the faults of a sheet, whole rows as (row, 0).
    std::set<Cell> cellsOn(const char* sheet, bool movedOnly = false) const
    {
        std::set<Cell> out;
        for (const Fault& f : faults)
            if (sameSheet(f.sheet, sheet)) out.insert((movedOnly ? f.moved : f.cells).begin(), (movedOnly ? f.moved : f.cells).end());
        return out;
    }
};

void valueFault(Reading& r, const QString& what, const char* sheet, int row, int col, const QString& problem, bool holdsSomething)
{
    Fault f{Fault::Kind::Value, sheet, {{row, col}}, {}, cellNamed(what, sheet, row, col) + problem};
    if (holdsSomething) f.moved = f.cells;
    r.faults.push_back(std::move(f));
}

void valueFault(Reading& r, const QString& what, const char* sheet, int row, int col, const CellGrid& g, const QString& takes)
{
    const CellValue v = g.value(row, col);
    // a formula without its result tells nothing of where it stands
    valueFault(r, what, sheet, row, col, valueProblem(v, g.hasFormula(row, col), takes), !emptyValue(v) && v.type != CellValue::Type::Unknown);
}

// Reads a fixed cell that is no count into doc. A whole-number cell is always written by the
// program and figures depend on it: empty, it was emptied by hand and is not read as 0 (a line
// total is asked about instead).
void readFixed(const CellGrid& g, const FixedCell& cell, MV& doc, Reading& r)
{
    const CellValue v = g.value(cell.row, cell.col);
    const bool formula = g.hasFormula(cell.row, cell.col);
    const bool date = g.isDateFormatted(cell.row, cell.col);
    bool ok = std::visit(
        [&](auto&& var) -> bool {
            using V = std::decay_t<decltype(var)>;
            if constexpr (std::is_same_v<V, QString*>) {
                const auto t = readFigure(v, date, cell.form, cell.figure);
                if (t) *var = *t;
                return t.has_value();
            } else if constexpr (std::is_same_v<V, int16_t*> || std::is_same_v<V, int32_t*>) {
                using N = std::remove_pointer_t<V>;
                if (v.isEmpty() && !formula) {
                    if (!isLineTotal(cell)) return false;
                    *var = 0;
                    r.emptyTotals.push_back({cell.sheet, cell.row, cell.col});
                    return true;
                }
                std::optional<N> n;
                if (cell.range) {
                    if (const auto w = readWhole(v, *cell.range)) n = static_cast<N>(*w);
                } else if constexpr (std::is_same_v<N, int16_t>) {
                    n = readInt16(v);
                }
                if (n) *var = *n;
                return n.has_value();
            } else if constexpr (std::is_same_v<V, bool*>) {
                const auto b = readBoolean(v);
                if (b) *var = *b;
                return b.has_value();
            } else {
                const auto t = readFigure(v, date, cell.form, cell.figure);
                if (t) var.array->set(var.row, var.col, *t);
                return t.has_value();
            }
        },
        cell.var(doc));
    if (!ok) valueFault(r, cell.what, cell.sheet, cell.row, cell.col, g, takesOf(cell));
}

// A line is numbered by the editors; a row without a whole number in its first field is a note.
bool numberedLine(const CellGrid& g, const LineBlock& b, int row)
{
    const CellValue v = g.value(row, b.firstCol);
    return !v.isEmpty() && readCount(v, INT_MAX).has_value();
}

// The editors number their lines 1, 2, ...: a gap among the numbers of the lines from the first
// row on is a line taken out. Lines without numbers tell nothing.
bool gapInNumbers(const CellGrid& g, const LineBlock& b, int lines)
{
    for (int i = 0; i < lines; ++i) {
        const CellValue v = g.value(b.firstRow + i, b.firstCol);
        const auto n = v.isEmpty() ? std::nullopt : readCount(v, INT_MAX);
        if (!n) return false;
        if (*n != i + 1) return true;
    }
    return false;
}

// Reads a block of lines against its count: its counted rows hold lines, and no other row of
// its columns holds anything but the fixed cells.
// With no doc the lines are only checked, as a layout tried on a copy is.
void readBlock(const CellGrid& g, const LineBlock& b, MV* doc, Reading& r)
{
    const int lastCol = b.firstCol + b.fields - 1;
    std::vector<int> lineRows;
    for (int row : g.rowsWithValues(b.bandFirstRow, b.firstCol, lastCol))
        for (int col = b.firstCol; col <= lastCol; ++col)
            if (g.holds(row, col) && !isFixedCell(b.sheet, row, col)) {
                lineRows.push_back(row);
                break;
            }
    const auto holdsLine = [&](int row) { return std::binary_search(lineRows.begin(), lineRows.end(), row); };
    // the lines from the first row on, one after another
    int run = 0;
    while (holdsLine(b.firstRow + run)) ++run;

    const FixedCell& countCell = *fixedCellAt(b.sheet, b.countRow, b.countCol);
    const CellValue countValue = g.value(b.countRow, b.countCol);
    const bool countFormula = g.hasFormula(b.countRow, b.countCol);
    std::optional<int> count;
    if (!countValue.isEmpty() || countFormula) count = readCount(countValue, b.maxCount);
    const auto putCount = [&](int n, const QString& step) {
        r.repairs.push_back({Repair::Kind::Put, b.sheet, 0, 0, b.countRow, b.countCol, CellValue::ofNumber(n), step});
    };
    const QString countWords = cellWords(b.sheet, b.countRow, b.countCol);
    if (!count) {
        valueFault(r, countCell.what, b.sheet, b.countRow, b.countCol, g, takesOf(countCell));
        if (run <= b.maxCount && !gapInNumbers(g, b, run))
            putCount(run, countWords + QStringLiteral(" に %1 を入れる（%2）").arg(run).arg(countCell.what));
        else r.repairable = false;
    }
    const int n = count.value_or(std::min(run, b.maxCount));
    std::vector<int> empty, stray;
    for (int row = b.firstRow; row < b.firstRow + n; ++row)
        if (!holdsLine(row)) empty.push_back(row);
    for (int row : lineRows)
        if (row < b.firstRow || row >= b.firstRow + n) stray.push_back(row);
    if (!empty.empty() || !stray.empty()) {
        Fault f{Fault::Kind::Lines, b.sheet, {}, {}, {}};
        for (int row : empty) f.cells.emplace_back(row, 0);
        for (int row : stray) f.cells.emplace_back(row, 0);
        for (int row : stray) f.moved.emplace_back(row, 0);
        if (count) {
            f.text = QStringLiteral("%1（行数は%2 で %3）：").arg(QString::fromUtf8(b.what), countWords).arg(n);
            if (!empty.empty()) f.text += rowsWords(empty) + QStringLiteral("が空です。");
            if (!stray.empty()) f.text += rowsWords(stray) + QStringLiteral("は行数の外です。");
        } else {
            f.text = QStringLiteral("%1：%2は、%3 行目から続く明細の外です。").arg(QString::fromUtf8(b.what), rowsWords(stray)).arg(b.firstRow);
        }
        r.faults.push_back(f);
        // In place, the count becomes the lines from the first row on; a row beyond them is
        // cleared only when it is a note, never a line.
        if (run > b.maxCount || gapInNumbers(g, b, run)) r.repairable = false;
        else if (count && run != n) {
            putCount(run, countWords + QStringLiteral(" を %1 にする（%2）").arg(run).arg(countCell.what));
            r.countLowered = r.countLowered || run < n;
        }
        for (int row : lineRows) {
            if (row >= b.firstRow && row < b.firstRow + run) continue;
            if (numberedLine(g, b, row)) {
                r.repairable = false;
                continue;
            }
            for (int col = b.firstCol; col <= lastCol; ++col)
                if (g.holds(row, col) && !isFixedCell(b.sheet, row, col))
                    r.repairs.push_back({Repair::Kind::Put, b.sheet, 0, 0, row, col, CellValue(),
                                         cellWords(b.sheet, row, col) + QStringLiteral(" の「%1」を消す").arg(shownText(g, row, col))});
        }
    }
    vb::StrArray2D* lines = nullptr;
    if (doc) {
        doc->*(b.count) = static_cast<int16_t>(n);
        lines = &(doc->*(b.lines));
        lines->redim(n, b.fields - 1);
    }
    const int last = b.readsEmptyLastLine ? n : n - 1;
    for (int i = 0; i <= last; ++i)
        for (int j = 0; j < b.fields; ++j) {
            const int row = b.firstRow + i;
            const int col = b.firstCol + j;
            const CellValue v = g.value(row, col);
            if (!lines) {
                if (v.isEmpty() || readable(v, b.form(j), b.figure(j))) continue;
            } else if (auto t = readFigure(v, g.isDateFormatted(row, col), b.form(j), b.figure(j))) {
                lines->set(i, j, *t);
                continue;
            }
            valueFault(r, b.fieldName(i, j), b.sheet, row, col, g, takesOf(b.figure(j)));
        }
}

void readSheet(const CellGrid& g, const char* sheet, MV& doc, Reading& r, bool linesChecked = false)
{
    bool rounding = true;
    for (const FixedCell& cell : fixedCells()) {
        if (!sameSheet(cell.sheet, sheet) || countedBlock(cell)) continue;
        const size_t before = r.faults.size();
        readFixed(g, cell, doc, r);
        if (sameSheet(sheet, "D") && cell.row == 2 && (cell.col == 16 || cell.col == 17)) rounding = rounding && r.faults.size() == before;
    }
    if (sameSheet(sheet, "D") && rounding && !roundingRuleHolds(doc))
        valueFault(r, QStringLiteral("端数処理の方法"), "D", 2, 17,
                   QStringLiteral("：%1 は、位が 2 のときの 1 から 3 までの整数ではありません").arg(doc.gRoundMode), true);
    for (const LineBlock* b : lineBlocks())
        if (sameSheet(b->sheet, sheet)) readBlock(g, *b, linesChecked ? nullptr : &doc, r);
}

Reading readAll(const DataSheets& s, MV& doc)
{
    Reading r;
    readSheet(s.d, "D", doc, r);
    readSheet(s.p, "P", doc, r);
    return r;
}

// One sheet checked as a layout tried on a copy.
Reading readOne(const CellGrid& g, const char* sheet)
{
    Reading r;
    MV scratch;
    readSheet(g, sheet, scratch, r, true);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Rows or columns put in or taken out

// Trying a layout on a sheet reads it again each time: only sheets of the size an estimate
// has are tried, and only so often in one refusal. Past either, no step can be known to work.
constexpr size_t kMostCellsTried = 20000;
constexpr int kMostTries = 400;

struct Search {
    int tries = 0;
    bool spent = false;
    // One more reading of a copy, if the search may still read one.
    bool another()
    {
        if (tries >= kMostTries) spent = true;
        else ++tries;
        return !spent;
    }
};

// Empty rows or an empty column put in by hand move everything below or right of them: the
// fewest fault cells left once such rows or a column are deleted again, when fewer than now.
// Every run of empty rows between the sheet's cells is tried, wherever the faults are.
std::optional<Repair> putIn(const CellGrid& g, const char* sheet, const Reading& now, Search& search)
{
    std::optional<Repair> best;
    size_t bestFaults = now.cellsOn(sheet).size();
    const auto tryRepair = [&](const Repair& repair) {
        if (!search.another()) return true;
        CellGrid copy = g;
        if (repair.kind == Repair::Kind::DeleteRows) copy.deleteRows(repair.first, repair.count);
        else copy.deleteColumns(repair.first, repair.count);
        const size_t left = readOne(copy, sheet).cellsOn(sheet).size();
        if (left >= bestFaults) return false;
        best = repair;
        bestFaults = left;
        return left == 0;
    };
    bool done = false;
    for (int row = 1; row <= g.lastRow() && !done; ++row) {
        if (!g.rowEmpty(row) || (row > 1 && g.rowEmpty(row - 1))) continue;
        int length = 1;
        while (length < 20 && g.rowEmpty(row + length) && row + length <= g.lastRow()) ++length;
        // Any k rows of the run are the same; the last ones are those next to what moved.
        for (int k = length; k >= 1 && !done; --k) {
            const int from = row + length - k;
            const QString rows = k == 1 ? QStringLiteral("%1 行目").arg(from) : QStringLiteral("%1 行目から %2 行目").arg(from).arg(from + k - 1);
            done = tryRepair({Repair::Kind::DeleteRows, sheet, from, k, 0, 0, {},
                              QStringLiteral("シート「%1」の %2を削除する（あとから入った空の行です）").arg(QLatin1String(sheet), rows)});
        }
    }
    for (int col = 1; col <= g.lastColumn() && !done; ++col) {
        if (!g.columnEmpty(col)) continue;
        done = tryRepair({Repair::Kind::DeleteColumns, sheet, col, 1, 0, 0, {},
                          QStringLiteral("シート「%1」の %2 列を削除する（あとから入った空の列です）").arg(QLatin1String(sheet), sheet::columnName(col))});
    }
    return best;
}

// Where the line numbers of a block, 1, 2, ... from its first row, first break: a line taken
// out moves the next one up into its place. Rows in skip (empty ones put back) hold no number
// and are not looked at, but keep their place.
std::optional<int> numbersBreakAt(const CellGrid& g, const LineBlock& b, int skipFirst = 0, int skipCount = 0)
{
    for (int i = 0; i < b.maxCount; ++i) {
        const int row = b.firstRow + i;
        if (row >= skipFirst && row < skipFirst + skipCount) continue;
        const CellValue v = g.value(row, b.firstCol);
        if (v.isEmpty()) return std::nullopt;
        if (readCount(v, INT_MAX) != std::optional<int>(i + 1)) return row;
    }
    return std::nullopt;
}

// What a layout moved leaves on a sheet: the moved cells of its faults, and the rows where line
// numbers break (as (row, 0)).
struct MovedCells {
    std::set<Cell> cells;
    std::set<Cell> breaks;
    bool empty() const { return cells.empty() && breaks.empty(); }
};
MovedCells movedCells(const CellGrid& g, const char* sheet, const Reading& r, int skipFirst = 0, int skipCount = 0)
{
    MovedCells out{r.cellsOn(sheet, true), {}};
    for (const LineBlock* b : lineBlocks())
        if (sameSheet(b->sheet, sheet))
            if (const auto row = numbersBreakAt(g, *b, skipFirst, skipCount)) out.breaks.insert({*row, 0});
    return out;
}

// Whether a value would be read where it lands: as the fixed cell there takes it, as the field of
// a line there, or not at all outside the blocks of lines. Whether there are lines at that row
// is not looked at.
bool readWhereItLands(const char* sheet, int row, int col, const CellValue& v)
{
    if (const FixedCell* cell = fixedCellAt(sheet, row, col)) {
        if (const LineBlock* b = countedBlock(*cell)) return readCount(v, b->maxCount).has_value();
        CellGrid one;
        one.put(row, col, v);
        Reading r;
        MV scratch;
        readFixed(one, *cell, scratch, r);
        return r.faults.empty();
    }
    if (isFixedCell(sheet, row, col)) return true;  // a label or the tax, never read
    for (const LineBlock* b : lineBlocks()) {
        if (!sameSheet(b->sheet, sheet) || col < b->firstCol || col >= b->firstCol + b->fields || row < b->bandFirstRow) continue;
        return row >= b->firstRow && readable(v, b->form(col - b->firstCol), b->figure(col - b->firstCol));
    }
    return true;
}

// Rows or columns taken out move what was below or right of them, and what they held is gone.
// Empty ones put back where they were leave the cells that moved where they belong: more of
// what moved is put right than new faults arise, whatever else is wrong with the sheet. One
// value that lands where its kind is taken tells nothing by itself; line numbers that run on
// again, or two values, do.
bool takenOut(const CellGrid& g, const char* sheet, const Reading& now, bool rows, Search& search)
{
    const MovedCells movedNow = movedCells(g, sheet, now);
    if (movedNow.empty()) return false;
    const std::set<Cell> faultsNow = now.cellsOn(sheet);
    // Where only values moved, two of them must be read where the layout puts them back: that
    // is seen without reading the sheet again.
    const bool valuesOnly = movedNow.breaks.empty() && std::all_of(movedNow.cells.begin(), movedNow.cells.end(), [](const Cell& c) { return c.second > 0; });
    const auto mayExplain = [&](int first, int count) {
        if (!valuesOnly) return true;
        int read = 0;
        for (Cell c : movedNow.cells) {
            const CellValue v = g.value(c.first, c.second);
            int& at = rows ? c.first : c.second;
            if (at >= first) at += count;
            if (readWhereItLands(sheet, c.first, c.second, v) && ++read == 2) return true;
        }
        return false;
    };
    const auto explains = [&](int first, int count) {
        if (!mayExplain(first, count)) return false;
        if (!search.another()) return false;
        CellGrid copy = g;
        if (rows) copy.insertRows(first, count);
        else copy.insertColumns(first, count);
        const Reading r = readOne(copy, sheet);
        // The copy's cells as the sheet has them; those put back have no place there.
        const auto back = [&](Cell c) -> std::optional<Cell> {
            int& at = rows ? c.first : c.second;
            if (at == 0) return c;
            if (at >= first && at < first + count) return std::nullopt;
            if (at >= first + count) at -= count;
            return c;
        };
        const MovedCells left = movedCells(copy, sheet, r, rows ? first : 0, rows ? count : 0);
        const auto putRight = [&](const std::set<Cell>& before, const std::set<Cell>& after) {
            size_t still = 0;
            for (const Cell& c : after)
                if (const auto b = back(c)) still += before.count(*b);
            return before.size() - still;
        };
        const size_t cells = putRight(movedNow.cells, left.cells);
        const size_t breaks = putRight(movedNow.breaks, left.breaks);
        size_t arisen = 0;
        for (const Cell& c : r.cellsOn(sheet))
            if (const auto b = back(c); b && !faultsNow.count(*b)) ++arisen;
        return cells + breaks > arisen && cells + 2 * breaks >= 2;
    };
    if (rows) {
        // A row taken out moves the one after it up into its place: at and just above the first
        // rows that moved cells are on (line numbers breaking among them), then at the fixed
        // rows.
        std::vector<int> starts;
        const auto tryAt = [&](int row) {
            if (row >= 1 && std::find(starts.begin(), starts.end(), row) == starts.end()) starts.push_back(row);
        };
        std::set<int> movedRows;
        for (const Cell& c : movedNow.cells) movedRows.insert(c.first);
        for (const Cell& c : movedNow.breaks) movedRows.insert(c.first);
        int near = 0;
        for (int row : movedRows) {
            for (int at = row; at > row - 4; --at) tryAt(at);
            if (++near == 3) break;
        }
        for (const FixedCell& c : fixedCells())
            if (sameSheet(c.sheet, sheet)) tryAt(c.row);
        for (int first : starts)
            for (int k = 1; k <= 3 && !search.spent; ++k)
                if (explains(first, k)) return true;
        return false;
    }
    // A column taken out moves the cells right of it left: it was left of some of them.
    int last = 0;
    for (const Cell& c : movedNow.cells) last = std::max(last, c.second);
    if (last == 0) last = g.lastColumn();
    last = std::min(last, 40);
    for (int first = 1; first <= last; ++first)
        for (int k = 1; k <= 2 && !search.spent; ++k)
            if (explains(first, k)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Steps in place

// How the faulty cells are put right: values the program works out from the file itself, put
// into the copy as the user will type them; values the user types, which no layout depends on
// and which are named with what they take; cells whose value the file cannot tell.
struct Plan {
    std::vector<Repair> given;
    std::vector<CellRef> typed;
    std::vector<Key> unknown;
    QStringList steps;  // in the order of the faults
};

class Fixer {
public:
    Fixer(const DataSheets& s, const MV& doc, const Reading& r, Plan& plan) : s_(s), doc_(doc), plan_(plan)
    {
        for (const Fault& f : r.faults)
            if (f.kind == Fault::Kind::Value)
                for (const Cell& c : f.cells) faulty_.insert(keyOf(f.sheet, c.first, c.second));
        for (const CellRef& c : r.emptyTotals) faulty_.insert(keyOf(c.sheet, c.row, c.col));
    }

    void fix(const char* sheet, int row, int col)
    {
        if (const FixedCell* c = fixedCellAt(sheet, row, col)) {
            // A total is worked out once the lines are: its step keeps its place among the others.
            if (isLineTotal(*c)) {
                totalSteps_[keyOf(sheet, row, col)] = plan_.steps.size();
                plan_.steps << QString();
            } else if (!countedBlock(*c)) {
                fixFixed(*c);
            }
            return;
        }
        for (const LineBlock* b : lineBlocks())
            if (sameSheet(b->sheet, sheet) && row >= b->firstRow && col >= b->firstCol && col < b->firstCol + b->fields) {
                fixLine(*b, row - b->firstRow, col - b->firstCol);
                return;
            }
        unknown(sheet, row, col);
    }

    // Totals left empty or unreadable, in the order each one's figures are worked out.
    void fixTotals()
    {
        MV doc = doc_;
        for (const LineTotal& t : lineTotals()) {
            if (!faulty(t.cell.sheet, t.cell.row, t.cell.col)) continue;
            std::optional<int32_t> v;
            if (t.followsPaintLabour) {
                const bool other = faulty("P", 12, t.var == &MV::gPaintZairyoSum ? 5 : 4);
                if (paintFiguresKnownBut({{12, 4}, {12, 5}})) v = other ? t.compute(doc) : paintFigureThatHolds(doc, t.var);
            } else if (linesKnown(t)) {
                v = t.compute(doc);
            }
            if (!v) {
                plan_.unknown.push_back(keyOf(t.cell.sheet, t.cell.row, t.cell.col));
                continue;
            }
            doc.*(t.var) = *v;
            const Key key = keyOf(t.cell.sheet, t.cell.row, t.cell.col);
            faulty_.erase(key);
            const qsizetype before = plan_.steps.size();
            give(t.cell.sheet, t.cell.row, t.cell.col, CellValue::ofNumber(*v), amountWords(*v),
                 QString::fromUtf8(t.name) + (t.followsPaintLabour ? QStringLiteral("：工賃計、加算額、バンパと係数から") : QStringLiteral("：明細から")));
            if (const auto slot = totalSteps_.find(key); slot != totalSteps_.end() && plan_.steps.size() > before)
                plan_.steps[slot->second] = plan_.steps.takeLast();
        }
        plan_.steps.removeAll(QString());
    }

private:
    const DataSheets& s_;
    const MV& doc_;
    Plan& plan_;
    std::set<Key> faulty_;
    std::map<Key, qsizetype> totalSteps_;

    bool faulty(const char* sheet, int row, int col) const { return faulty_.count(keyOf(sheet, row, col)) > 0; }

    void step(const QString& text)
    {
        if (!plan_.steps.contains(text)) plan_.steps << text;
    }
    // A value the program works out, as the user types it: "シート「D」のセル R1 に 0 を入れる（…）".
    void give(const char* sheet, int row, int col, const CellValue& v, const QString& shown, const QString& why)
    {
        plan_.given.push_back({Repair::Kind::Put, sheet, 0, 0, row, col, v, QString()});
        step(cellWords(sheet, row, col) + QStringLiteral(" に %1 を入れる（%2）").arg(shown, why));
    }
    // A value the user knows: named as a form shows it, with what it takes.
    void type(const char* sheet, int row, int col, const QString& what, const QString& takes)
    {
        plan_.typed.push_back({sheet, row, col});
        step(cellWords(sheet, row, col) + QStringLiteral(" に、") + what + QStringLiteral("を入れる") +
             (takes.isEmpty() ? QString() : QStringLiteral("（%1）").arg(takes)));
    }
    void unknown(const char* sheet, int row, int col) { plan_.unknown.push_back(keyOf(sheet, row, col)); }

    std::optional<qint64> amountIn(const QString& text) const
    {
        if (text.isEmpty()) return 0;
        return document::lineAmount(text);
    }

    // The painting figures (the labour total, the material, the subtotal, the additions, the
    // bumper, the coefficient) and the rounding rule a missing one is worked out from are there,
    // besides those named.
    bool paintFiguresKnownBut(std::initializer_list<Cell> besides) const
    {
        for (const Cell& c : {Cell{12, 3}, Cell{12, 4}, Cell{12, 5}, Cell{10, 2}, Cell{1, 3}, Cell{12, 6}})
            if (faulty("P", c.first, c.second) && std::find(besides.begin(), besides.end(), c) == besides.end()) return false;
        return !faulty("D", 2, 16) && !faulty("D", 2, 17) && roundingRuleHolds(doc_);
    }

    // Every line amount a total sums was read.
    bool linesKnown(const LineTotal& t) const
    {
        const auto fieldKnown = [&](const LineBlock& b, int field) {
            for (int i = 0; i < doc_.*(b.count); ++i)
                if (faulty(b.sheet, b.firstRow + i, b.firstCol + field)) return false;
            return true;
        };
        if (t.var == &MV::gKoutinSum) return fieldKnown(workBlock(), 6);
        if (t.var == &MV::gBuhinSum) return fieldKnown(workBlock(), 9);
        if (t.var == &MV::gWorkSubTotal) return fieldKnown(workBlock(), 6) && fieldKnown(workBlock(), 9);
        if (t.var == &MV::gHikazeiSum) return fieldKnown(hikazeiBlock(), 2);
        if (t.var == &MV::gPaintKoutinSum) return fieldKnown(paintBlock(), 7);
        return false;
    }

    // A line's amount as its total less the others' amounts.
    std::optional<qint64> restOfTotal(const LineBlock& b, int line, int field, int32_t MV::*total, int totalRow, int totalCol) const
    {
        if (faulty(b.sheet, totalRow, totalCol)) return std::nullopt;
        const vb::StrArray2D& lines = doc_.*(b.lines);
        qint64 rest = doc_.*total;
        for (int i = 0; i < doc_.*(b.count); ++i) {
            if (i == line) continue;
            if (faulty(b.sheet, b.firstRow + i, b.firstCol + field)) return std::nullopt;
            const auto a = amountIn(lines.at(i, field));
            if (!a) return std::nullopt;
            rest -= *a;
        }
        return rest;
    }

    void fixFixed(const FixedCell& cell)
    {
        const char* sheet = cell.sheet;
        const int row = cell.row, col = cell.col;
        const auto at = [&](const char* s, int r, int c) { return sameSheet(sheet, s) && row == r && col == c; };
        // flags that hold only while a dialog is open, or that nothing sets
        if (at("D", 1, 12) || at("D", 2, 5)) return give(sheet, row, col, CellValue::ofBoolean(false), QStringLiteral("FALSE"), cell.what);
        // an entered flag beside what it gates is set, as its editor left it
        const QString held = estimateflags::heldBeside(cell, doc_, [&](const FixedCell& c) { return !faulty(c.sheet, c.row, c.col); });
        if (!held.isEmpty())
            return give(sheet, row, col, CellValue::ofBoolean(true), QStringLiteral("TRUE"), cell.what + QStringLiteral("：") + held + QStringLiteral(" があります"));
        if (at("D", 1, 15)) return type(sheet, row, col, cell.what, QStringLiteral("作業作成の「レーバーレート」の円、0 から 32767 まで"));
        if (at("D", 1, 16)) return type(sheet, row, col, cell.what, QStringLiteral("塗装作成の「レート」の円、0 から 32767 まで"));
        // the pages the work lines fill, as the print dialog sets it before each print
        if (at("D", 1, 18)) {
            const int pages = MainPagesFor(doc_.gWorkRows);
            return give(sheet, row, col, CellValue::ofNumber(pages), QString::number(pages), cell.what + QStringLiteral("：作業明細の行数から"));
        }
        // The simple repair's choice: none chosen makes 簡易補修見積 ask for all of it again.
        if (sameSheet(sheet, "D") && row == 2 && col >= 8 && col <= 11) {
            for (int c = 8; c <= 11; ++c) plan_.given.push_back({Repair::Kind::Put, sheet, 0, 0, 2, c, CellValue::ofNumber(0), QString()});
            return step(QStringLiteral("シート「D」のセル H2、I2、J2、K2 に 0 を入れる（簡易修理の選択：0 は選んでいないことを表し、作業作成の「簡易補修見積」で選び直します）"));
        }
        // The rounding rule, the parts database and table: what no figure of the file tells.
        if (at("D", 2, 16) || at("D", 2, 17) || at("D", 2, 12) || at("D", 2, 14)) return unknown(sheet, row, col);
        // Rows 11 and 16 of "P" hold the same settings.
        const bool settingsRow = sameSheet(sheet, "P") && (row == 11 || row == 16);
        if (const int other = row == 11 ? 16 : 11; settingsRow && !faulty(sheet, other, col)) {
            const CellValue v = s_.p.value(other, col);
            plan_.given.push_back({Repair::Kind::Put, sheet, 0, 0, row, col, v, QString()});
            if (emptyValue(v)) return step(cellWords(sheet, row, col) + QStringLiteral(" を空にする（%1 行目と同じ）").arg(other));
            return step(cellWords(sheet, row, col) + QStringLiteral(" に「%1」を入れる（%2 行目と同じ）").arg(shownText(s_.p, other, col)).arg(other));
        }
        // The additions, the bumper and the additional indexes are what their detail gives, and
        // an amount of it what its total leaves.
        for (const DetailTotal& t : detailTotals())
            if (at(t.cell.sheet, t.cell.row, t.cell.col)) return fixDetail(t, cell);
        for (const DetailTotal& t : detailTotals())
            for (const DetailPart& p : t.parts)
                if (at(p.cell.sheet, p.cell.row, p.cell.col)) return fixDetailPart(t, p, cell);
        if (settingsRow) return unknown(sheet, row, col);
        // "P": the bumper's and the additions' settings, the high-function indexes, the
        // coefficient and the roof: codes and figures of their day that no form shows.
        if (sameSheet(sheet, "P") && !std::holds_alternative<bool*>(cell.var(variableKinds()))) return unknown(sheet, row, col);
        std::visit(
            [&](auto&& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, bool*>) type(sheet, row, col, cell.what, QStringLiteral("TRUE は入力あり、FALSE は入力なし"));
                else if constexpr (std::is_same_v<V, QString*>)
                    type(sheet, row, col, cell.what, cell.figure == Figure::None ? QString() : takesOf(cell));
                else unknown(sheet, row, col);
            },
            cell.var(variableKinds()));
    }

    // An amount of the detail is what its total leaves once the others are taken.
    void fixDetailPart(const DetailTotal& t, const DetailPart& part, const FixedCell& cell)
    {
        if (faulty(t.cell.sheet, t.cell.row, t.cell.col)) return unknown(cell.sheet, cell.row, cell.col);
        qint64 rest = t.held(doc_);
        for (const DetailPart& p : t.parts) {
            if (&p == &part) continue;
            if (faulty(p.cell.sheet, p.cell.row, p.cell.col)) return unknown(cell.sheet, cell.row, cell.col);
            rest -= p.amount(doc_);
        }
        if (!painting::fitsAmount(rest)) return unknown(cell.sheet, cell.row, cell.col);
        give(cell.sheet, cell.row, cell.col, CellValue::ofNumber(static_cast<double>(rest)), amountWords(rest),
             cell.what + QStringLiteral("：") + fixedCellAt(t.cell.sheet, t.cell.row, t.cell.col)->what + QStringLiteral("から"));
    }

    // An amount its detail decides is the sum of its parts, each as it could be read.
    void fixDetail(const DetailTotal& t, const FixedCell& cell)
    {
        for (const DetailPart& p : t.parts)
            if (faulty(p.cell.sheet, p.cell.row, p.cell.col)) return unknown(cell.sheet, cell.row, cell.col);
        const auto sum = detailSum(t, doc_);
        if (!sum) return unknown(cell.sheet, cell.row, cell.col);
        give(cell.sheet, cell.row, cell.col, CellValue::ofNumber(*sum), amountWords(*sum), cell.what + QStringLiteral("：") + QString::fromUtf8(t.from));
    }

    void fixLine(const LineBlock& b, int line, int field)
    {
        const char* sheet = b.sheet;
        const int row = b.firstRow + line, col = b.firstCol + field;
        const QString what = b.fieldName(line, field);
        const vb::StrArray2D& lines = doc_.*(b.lines);
        const auto known = [&](int f) { return !faulty(sheet, row, b.firstCol + f); };
        const auto text = [&](int f) { return lines.at(line, f); };
        const auto giveAmount = [&](qint64 v, const QString& how) {
            give(sheet, row, col, CellValue::ofNumber(static_cast<double>(v)), amountWords(v), what + QStringLiteral("：") + how);
        };
        if (field == 0) return give(sheet, row, col, CellValue::ofNumber(line + 1), QString::number(line + 1), what);
        const bool noIndex = known(5) && text(5).isEmpty();
        if (&b == &workBlock()) {
            switch (field) {
            case 6:  // labour: the one typed, or what the labour total leaves
                if (noIndex && known(10) && !text(10).isEmpty())
                    if (const auto a = amountIn(text(10))) return giveAmount(*a, QStringLiteral("入力した工賃"));
                if (const auto a = restOfTotal(b, line, 6, &MV::gKoutinSum, 2, 2)) return giveAmount(*a, QStringLiteral("工賃計から"));
                return unknown(sheet, row, col);
            case 9:  // parts: price times quantity, or what the parts total leaves
                if (known(7) && known(8))
                    if (const auto a = worklines::partsAmount(text(8), text(7))) return giveAmount(*a, QStringLiteral("単価 × 個数"));
                if (const auto a = restOfTotal(b, line, 9, &MV::gBuhinSum, 2, 3)) return giveAmount(*a, QStringLiteral("部品計から"));
                return unknown(sheet, row, col);
            case 7:  // unit price: the parts amount over a whole quantity
                if (known(8) && known(9)) {
                    const auto q = readCount(CellValue::ofText(text(8)), INT_MAX);
                    const auto a = amountIn(text(9));
                    if (q && *q > 0 && a && *a % *q == 0) return giveAmount(*a / *q, QStringLiteral("部品計 ÷ 個数"));
                }
                return type(sheet, row, col, what, takesOf(b.figure(field)));
            case 8:  // quantity: the parts amount over the unit price
                if (known(7) && known(9)) {
                    const auto p = amountIn(text(7));
                    const auto a = amountIn(text(9));
                    if (p && a && *p > 0 && *a % *p == 0)
                        return give(sheet, row, col, CellValue::ofNumber(static_cast<double>(*a / *p)), QString::number(*a / *p),
                                    what + QStringLiteral("：部品計 ÷ 単価"));
                }
                return type(sheet, row, col, what, takesOf(b.figure(field)));
            case 10:  // a labour typed in by hand stands for the line's labour without an index
                if (noIndex && known(6))
                    if (const auto a = amountIn(text(6)); a && *a != 0) return giveAmount(*a, QStringLiteral("工賃と同じ"));
                return unknown(sheet, row, col);
            case 5: return unknown(sheet, row, col);  // priced at the rate of its day
            default: return type(sheet, row, col, what, QString());
            }
        }
        if (&b == &hikazeiBlock()) {
            if (field == 2) {
                if (const auto a = restOfTotal(b, line, 2, &MV::gHikazeiSum, 8, 14)) return giveAmount(*a, QStringLiteral("非課税項目の小計から"));
                return unknown(sheet, row, col);
            }
            return type(sheet, row, col, what, QString());
        }
        switch (field) {
        case 6:  // a labour typed in stands for the line's labour without an index
            if (noIndex && known(7))
                if (const auto a = amountIn(text(7)); a && *a != 0) return giveAmount(*a, QStringLiteral("工賃と同じ"));
            return unknown(sheet, row, col);
        case 7:
            if (noIndex && known(6) && !text(6).isEmpty())
                if (const auto a = amountIn(text(6))) return giveAmount(*a, QStringLiteral("入力した工賃"));
            if (const auto a = restOfTotal(b, line, 7, &MV::gPaintKoutinSum, 12, 3)) return giveAmount(*a, QStringLiteral("工賃計から"));
            return unknown(sheet, row, col);
        case 5:  // the index and the material of their day, and the mark of a material typed:
        case 8:  // what no form shows
        case 9: return unknown(sheet, row, col);
        default: return type(sheet, row, col, what, QString());
        }
    }
};

// The steps in place for what is left once rows or columns put in are deleted, tried on a copy
// with nothing standing in for what the user types: they are named only when the copy then
// reads with no fault but the cells the user types, and its figures are what its lines give, so
// that it opens with no question. False when no such steps exist (plan.unknown may say why).
bool planInPlace(const DataSheets& moved, const Reading& rest, Plan& plan)
{
    if (!rest.repairable) return false;
    DataSheets tried = moved;
    for (const Repair& r : rest.repairs) apply(tried, r);
    MV doc;
    const Reading counted = readAll(tried, doc);
    if (!counted.repairable) return false;
    Fixer fixer(tried, doc, counted, plan);
    for (const Fault& f : counted.faults)
        if (f.kind == Fault::Kind::Value)
            for (const Cell& c : f.cells) fixer.fix(f.sheet, c.first, c.second);
    fixer.fixTotals();
    if (!plan.unknown.empty()) return false;
    for (const Repair& r : plan.given) apply(tried, r);
    MV check;
    const Reading r = readAll(tried, check);
    if (!r.repairable || !r.emptyTotals.empty()) return false;
    for (const Fault& f : r.faults)
        for (const Cell& c : f.cells)
            if (f.kind != Fault::Kind::Value || std::none_of(plan.typed.begin(), plan.typed.end(), [&](const CellRef& t) {
                    return sameSheet(t.sheet, f.sheet) && t.row == c.first && t.col == c.second;
                }))
                return false;
    std::vector<SettledFigure> differing;
    return settleFromLines(check, &differing, nullptr, nullptr, &plan.typed) && differing.empty();
}

// ---------------------------------------------------------------------------------------------
// The message

QString faultsText(const std::vector<Fault>& faults)
{
    QStringList values, lines;
    for (const Fault& f : faults) (f.kind == Fault::Kind::Value ? values : lines) << f.text;
    QString text;
    if (!values.isEmpty()) text += vb::vbCrLf + QStringLiteral("次のセルの値を使えません。") + listedLines(values, 15);
    if (!lines.isEmpty()) text += vb::vbCrLf + QStringLiteral("明細の行が、行数と合いません。") + listedLines(lines, 6);
    return text;
}

}  // namespace

const QString& undoingOrTheBackup()
{
    static const QString text = QStringLiteral("表計算ソフトで元に戻すか（閉じる前なら Ctrl+Z）、バックアップがあれば") + vb::vbCrLf +
                                QStringLiteral("Mitsumori フォルダーに戻してから、もう一度開いてください。");
    return text;
}

namespace {

// The most steps a message names: more could not all be shown, nor followed.
constexpr qsizetype kMostSteps = 20;

// What keeps the sheets from being read, as first found by reading them.
QString refusalOf(const DataSheets& sheets, const Reading& first)
{
    // Past the search's limits no step can be known to work.
    const auto cannotTry = [&] {
        return (faultsText(first.faults) + vb::vbCrLf + QStringLiteral("このファイルでは、直し方を確かめきれません。") + vb::vbCrLf)
                   .mid(2) +
               undoingOrTheBackup();
    };
    if (sheets.d.size() + sheets.p.size() > kMostCellsTried) return cannotTry();
    Search search;

    // Rows or a column put in are taken out again first: every address after them moves back.
    DataSheets moved = sheets;
    std::vector<Repair> putInSteps;
    for (const char* sheet : {"D", "P"}) {
        if (!first.anyOn(sheet)) continue;
        if (const auto r = putIn(moved.of(sheet), sheet, first, search)) {
            apply(moved, *r);
            putInSteps.push_back(*r);
        }
    }
    MV scratch;
    const Reading rest = putInSteps.empty() ? first : readAll(moved, scratch);

    // Rows or columns taken out cannot be put back from the file, whatever else is wrong.
    QString layout;
    for (const char* sheet : {"D", "P"}) {
        if (!rest.anyOn(sheet)) continue;
        const Reading now = readOne(moved.of(sheet), sheet);
        if (takenOut(moved.of(sheet), sheet, now, true, search))
            layout += vb::vbCrLf + QStringLiteral("シート「%1」の行が削除されたようです（その下の明細やセルが上にずれています）。").arg(QLatin1String(sheet));
        else if (takenOut(moved.of(sheet), sheet, now, false, search))
            layout += vb::vbCrLf + QStringLiteral("シート「%1」の列が削除されたようです（その右のセルが左にずれています）。").arg(QLatin1String(sheet));
    }
    if (search.spent) return cannotTry();
    if (!layout.isEmpty())
        return layout.mid(2) + vb::vbCrLf + QStringLiteral("削除した行や列は、このファイルだけでは戻せません。") + vb::vbCrLf + undoingOrTheBackup();

    QString head;
    for (const Repair& r : putInSteps)
        head += vb::vbCrLf + (r.kind == Repair::Kind::DeleteRows ? QStringLiteral("シート「%1」に、あとから入った空の行があります。")
                                                                 : QStringLiteral("シート「%1」に、あとから入った空の列があります。"))
                                 .arg(QLatin1String(r.sheet));
    head += faultsText(rest.faults);

    Plan plan;
    bool tooMany = false;
    if (planInPlace(moved, rest, plan)) {
        QStringList items;
        for (const Repair& r : putInSteps) items << r.step;
        for (const Repair& r : rest.repairs)
            if (!items.contains(r.step)) items << r.step;
        for (const QString& s : plan.steps)
            if (!items.contains(s)) items << s;
        if (items.size() <= kMostSteps) {
            QString text = head.mid(2) + vb::vbCrLf + QStringLiteral("次のとおり直してから、もう一度開いてください。") + listedLines(items, kMostSteps);
            if (rest.countLowered) text += vb::vbCrLf + QStringLiteral("明細の行を削除したためなら、代わりに") + undoingOrTheBackup();
            return text;
        }
        tooMany = true;
    }

    // No step in the file itself works: what cannot be told, and the ways that do work.
    QString text = head;
    if (!plan.unknown.empty()) {
        std::set<Key> seen;
        QStringList cells;
        for (const Key& k : plan.unknown)
            if (seen.insert(k).second) cells << cellWords(sheetNamed(std::get<0>(k)), std::get<1>(k), std::get<2>(k));
        text += vb::vbCrLf + cells.join(QStringLiteral("、")) + QStringLiteral(" に入っていた値は、このファイルからは分かりません。");
    }
    if (tooMany) text += vb::vbCrLf + QStringLiteral("直すところが多すぎて、ここには挙げきれません。");
    return text.mid(2) + vb::vbCrLf + undoingOrTheBackup();
}

}  // namespace

QString readSheets(const DataSheets& sheets, ModuleVariables& doc, std::vector<CellRef>* emptyTotals)
{
    const Reading r = readAll(sheets, doc);
    if (emptyTotals) *emptyTotals = r.emptyTotals;
    return r.faults.empty() ? QString() : refusalOf(sheets, r);
}

}  // namespace estimatecells
