#include "workbook/estimateread.h"

#include "workbook/estimatefigures.h"
#include "workbook/sheetwords.h"

#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/forms/msgbox.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <set>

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

// A cell that is no place of a line: a fixed cell, a label or the consumption tax.
const FixedCell* fixedCellAt(const char* sheet, int row, int col)
{
    for (const FixedCell& c : fixedCells())
        if (c.row == row && c.col == col && sameSheet(c.sheet, sheet)) return &c;
    return nullptr;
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

struct Fault {
    enum class Kind { Value, Lines };
    Kind kind;
    const char* sheet;
    // The cells it is about; column 0 stands for the whole row.
    std::vector<std::pair<int, int>> cells;
    QString text;  // one line of the message
};

// One step for the user, as it is tried on a copy first.
struct Repair {
    enum class Kind { DeleteRows, DeleteColumns, Put };
    Kind kind;
    const char* sheet;
    int first = 0;  // row or column
    int count = 0;
    int row = 0;
    int col = 0;
    CellValue value;
    QString step;  // empty: a value of its kind put into a cell named among the faults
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
    // Steps in place that put every fault right, when repairable.
    std::vector<Repair> repairs;
    bool repairable = true;
    // A count is lowered over empty rows: as the count cell changed by hand would leave them,
    // and as lines taken out would.
    bool countLowered = false;
    std::vector<CellRef> emptyTotals;

    int faultsOn(const char* sheet) const
    {
        return static_cast<int>(std::count_if(faults.begin(), faults.end(), [&](const Fault& f) { return sameSheet(f.sheet, sheet); }));
    }
};

// A value that the cell takes, standing in for the one the user will type.
CellValue standIn(const FixedCell& cell)
{
    static MV kindsOnly;  // only the kind of the variable is looked at
    return std::visit(
        [&](auto&& v) -> CellValue {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int16_t*> || std::is_same_v<V, int32_t*>)
                return CellValue::ofNumber(cell.range ? static_cast<double>(std::clamp<qint64>(0, cell.range->min, cell.range->max)) : 0.0);
            else if constexpr (std::is_same_v<V, bool*>) return CellValue::ofBoolean(false);
            else return CellValue();
        },
        cell.var(kindsOnly));
}

void valueFault(Reading& r, const QString& what, const char* sheet, int row, int col, const QString& problem, const CellValue& standIn)
{
    r.faults.push_back({Fault::Kind::Value, sheet, {{row, col}}, cellNamed(what, sheet, row, col) + problem});
    r.repairs.push_back({Repair::Kind::Put, sheet, 0, 0, row, col, standIn, QString()});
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
                const auto t = readText(v, date, cell.form);
                if (t) var.array->set(var.row, var.col, *t);
                return t.has_value();
            }
        },
        cell.var(doc));
    if (!ok) valueFault(r, cell.what, cell.sheet, cell.row, cell.col, valueProblem(v, formula, takesOf(cell)), standIn(cell));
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
        r.faults.push_back({Fault::Kind::Value, b.sheet, {{b.countRow, b.countCol}},
                            cellNamed(countCell.what, b.sheet, b.countRow, b.countCol) +
                                valueProblem(countValue, countFormula, takesOf(countCell))});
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
        Fault f{Fault::Kind::Lines, b.sheet, {}, {}};
        for (int row : empty) f.cells.emplace_back(row, 0);
        for (int row : stray) f.cells.emplace_back(row, 0);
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
            valueFault(r, b.fieldName(i, j), b.sheet, row, col, valueProblem(v, g.hasFormula(row, col), takesOf(b.figure(j))), CellValue());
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
                   QStringLiteral("：%1 は、位が 2 のときの 1 から 3 までの整数ではありません").arg(doc.gRoundMode), CellValue::ofNumber(1));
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

// Trying a layout on a sheet reads it again each time: only sheets of the size an estimate
// has are tried, and only so often.
constexpr size_t kMostCellsTried = 20000;
constexpr int kMostTries = 400;

int firstFaultRow(const Reading& r, const char* sheet)
{
    int first = INT_MAX;
    for (const Fault& f : r.faults)
        if (sameSheet(f.sheet, sheet))
            for (const auto& c : f.cells) first = std::min(first, c.first);
    return first;
}

// Empty rows or an empty column put in by hand move everything below or right of them: the
// fewest faults left once such rows or a column are deleted again, when fewer than now.
std::optional<Repair> putIn(const CellGrid& g, const char* sheet, const Reading& now)
{
    std::optional<Repair> best;
    int bestFaults = now.faultsOn(sheet);
    int tries = 0;
    const auto tryRepair = [&](const Repair& repair) {
        CellGrid copy = g;
        if (repair.kind == Repair::Kind::DeleteRows) copy.deleteRows(repair.first, repair.count);
        else copy.deleteColumns(repair.first, repair.count);
        ++tries;
        const int left = readOne(copy, sheet).faultsOn(sheet);
        if (left >= bestFaults) return false;
        best = repair;
        bestFaults = left;
        return left == 0;
    };
    const int lastRow = std::min(firstFaultRow(now, sheet), g.lastRow());
    for (int row = 1; row <= lastRow && tries < kMostTries && bestFaults > 0; ++row) {
        if (!g.rowEmpty(row) || (row > 1 && g.rowEmpty(row - 1))) continue;
        int length = 1;
        while (length < 20 && g.rowEmpty(row + length) && row + length <= g.lastRow()) ++length;
        // Any k rows of the run are the same; the last ones are those next to what moved.
        for (int k = length; k >= 1; --k) {
            const int from = row + length - k;
            const QString rows = k == 1 ? QStringLiteral("%1 行目").arg(from) : QStringLiteral("%1 行目から %2 行目").arg(from).arg(from + k - 1);
            if (tryRepair({Repair::Kind::DeleteRows, sheet, from, k, 0, 0, {},
                           QStringLiteral("シート「%1」の %2を削除する（あとから入った空の行です）").arg(QLatin1String(sheet), rows)}))
                break;
        }
    }
    for (int col = 1; col <= g.lastColumn() && tries < kMostTries && bestFaults > 0; ++col) {
        if (!g.columnEmpty(col)) continue;
        tryRepair({Repair::Kind::DeleteColumns, sheet, col, 1, 0, 0, {},
                   QStringLiteral("シート「%1」の %2 列を削除する（あとから入った空の列です）").arg(QLatin1String(sheet), sheet::columnName(col))});
    }
    return best;
}

// The rows where rows may have been taken out: where a block's line numbers first break, the
// rows of the fixed cells, and those just above the first fault.
std::vector<int> rowsToTry(const CellGrid& g, const char* sheet, const Reading& now)
{
    std::set<int> rows;
    for (const LineBlock* b : lineBlocks()) {
        if (!sameSheet(b->sheet, sheet)) continue;
        for (int i = 0; i < b->maxCount; ++i) {
            const CellValue v = g.value(b->firstRow + i, b->firstCol);
            if (v.isEmpty() && !g.holds(b->firstRow + i + 1, b->firstCol)) break;
            if (readCount(v, INT_MAX) != std::optional<int>(i + 1) || v.isEmpty()) {
                rows.insert(b->firstRow + i);
                break;
            }
        }
    }
    for (const FixedCell& c : fixedCells())
        if (sameSheet(c.sheet, sheet)) rows.insert(c.row);
    const int first = std::min(firstFaultRow(now, sheet), g.lastRow());
    for (int row = first; row >= 1 && row > first - 12; --row) rows.insert(row);
    std::vector<int> out(rows.begin(), rows.end());
    out.erase(std::remove_if(out.begin(), out.end(), [&](int row) { return row > first; }), out.end());
    std::reverse(out.begin(), out.end());
    return out;
}

// Rows or a column taken out move what was below or right of them, and what they held is gone:
// true when putting empty ones back leaves faults only in them.
bool takenOut(const CellGrid& g, const char* sheet, const Reading& now, bool rows)
{
    int tries = 0;
    const auto explains = [&](int first, int count) {
        CellGrid copy = g;
        if (rows) copy.insertRows(first, count);
        else copy.insertColumns(first, count);
        ++tries;
        const Reading r = readOne(copy, sheet);
        for (const Fault& f : r.faults)
            for (const auto& [row, col] : f.cells) {
                const int at = rows ? row : col;
                if (at < first || at >= first + count) return false;
            }
        return true;
    };
    // Empty ones put back where nothing follows them move nothing, and tell nothing.
    if (rows) {
        for (int row : rowsToTry(g, sheet, now))
            for (int k = 1; k <= 3 && tries < kMostTries; ++k)
                if (explains(row, k)) return true;
        return false;
    }
    for (int col = 1; col <= g.lastColumn() && tries < kMostTries; ++col)
        if (explains(col, 1)) return true;
    return false;
}

QString faultsText(const std::vector<Fault>& faults)
{
    QStringList values, lines;
    for (const Fault& f : faults) (f.kind == Fault::Kind::Value ? values : lines) << f.text;
    QString text;
    if (!values.isEmpty()) text += vb::vbCrLf + QStringLiteral("次のセルの値を使えません。") + listedLines(values, 15);
    if (!lines.isEmpty()) text += vb::vbCrLf + QStringLiteral("明細の行が、行数と合いません。") + listedLines(lines, 6);
    return text;
}

const QString& noStepWorks()
{
    static const QString text = QStringLiteral("表計算ソフトで元に戻すか（閉じる前なら Ctrl+Z）、バックアップがあれば") + vb::vbCrLf +
                                QStringLiteral("Mitsumori フォルダーに戻してから、もう一度開いてください。");
    return text;
}

// What keeps the sheets from being read, as first found by reading them.
QString refusalOf(const DataSheets& sheets, const Reading& first)
{
    const bool tryLayouts = sheets.d.size() + sheets.p.size() <= kMostCellsTried;

    // Rows or columns put in are taken out again first: every address after them moves back.
    DataSheets moved = sheets;
    std::vector<Repair> steps;
    for (const char* sheet : {"D", "P"}) {
        if (!tryLayouts || first.faultsOn(sheet) == 0) continue;
        if (const auto r = putIn(moved.of(sheet), sheet, first)) {
            apply(moved, *r);
            steps.push_back(*r);
        }
    }
    MV scratch;
    const Reading rest = readAll(moved, scratch);
    if (rest.repairable) {
        DataSheets tried = moved;
        for (const Repair& r : rest.repairs) apply(tried, r);
        MV check;
        if (readAll(tried, check).faults.empty()) {
            QStringList items;
            bool values = false;
            for (const Repair& r : steps) items << r.step;
            for (const Repair& r : rest.repairs) {
                if (r.step.isEmpty()) values = true;
                else if (!items.contains(r.step)) items << r.step;
            }
            if (values) items << QStringLiteral("上に挙げたセルに、正しい値を入れる");
            QString text;
            for (const Repair& r : steps)
                text += vb::vbCrLf + (r.kind == Repair::Kind::DeleteRows ? QStringLiteral("シート「%1」に、あとから入った空の行があります。")
                                                                         : QStringLiteral("シート「%1」に、あとから入った空の列があります。"))
                                         .arg(QLatin1String(r.sheet));
            text += faultsText(rest.faults);
            text = text.mid(2) + vb::vbCrLf + QStringLiteral("次のとおり直してから、もう一度開いてください。") + listedLines(items, 20);
            if (rest.countLowered)
                text += vb::vbCrLf + QStringLiteral("明細の行を削除したためなら、代わりに") + noStepWorks();
            return text;
        }
    }

    // No step in the file itself works: what moved, and the ways that do work.
    QString text;
    for (const char* sheet : {"D", "P"}) {
        if (!tryLayouts || first.faultsOn(sheet) == 0) continue;
        if (takenOut(sheets.of(sheet), sheet, first, true))
            text += vb::vbCrLf + QStringLiteral("シート「%1」の行が削除されたようです（その下の明細やセルが上にずれています）。").arg(QLatin1String(sheet));
        else if (takenOut(sheets.of(sheet), sheet, first, false))
            text += vb::vbCrLf + QStringLiteral("シート「%1」の列が削除されたようです（その右のセルが左にずれています）。").arg(QLatin1String(sheet));
    }
    const bool layoutMoved = !text.isEmpty();
    text += faultsText(first.faults);
    text += vb::vbCrLf;
    if (layoutMoved) text += QStringLiteral("削除した行や列は、このファイルだけでは戻せません。") + vb::vbCrLf;
    return text.mid(2) + noStepWorks();
}

}  // namespace

QString readSheets(const DataSheets& sheets, ModuleVariables& doc, std::vector<CellRef>* emptyTotals)
{
    const Reading r = readAll(sheets, doc);
    if (emptyTotals) *emptyTotals = r.emptyTotals;
    return r.faults.empty() ? QString() : refusalOf(sheets, r);
}

}  // namespace estimatecells
