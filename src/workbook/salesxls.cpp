#include "workbook/salesxls.h"

#include "core/amountrefusal.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/sheet/workbook.h"
#include "platform/vb/convert.h"
#include "workbook/dlgUriage.h"
#include "workbook/estimatecells.h"
#include "workbook/estimatexls.h"
#include "workbook/sheetwords.h"
#include "workbook/workbookfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace sales {

namespace {

enum Col { A = 1, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y };

const QString kCrLf = QStringLiteral("\r\n");

// The counter of a month: an empty cell is 0; anything but a whole number in range is refused.
std::optional<int> readCounter(const sheet::Worksheet& summary, int month)
{
    return estimatecells::readCount(summary, 1, month, kMaxCounter);
}

// The last row a posting can reach: the one the largest counter gives.
constexpr int kLastReachedRow = kMaxCounter + kFirstSaleRow;

// The figures of a sale as the posting writes them: numbers, none a formula.
constexpr int kFigures[] = {K, L, M, N, O, P, Q, S, T, U, V, X};

using Type = sheet::CellValue::Type;

// A sale's number in A: a whole number from 1.
bool numbersASale(const sheet::CellValue& v)
{
    return v.type == Type::Number && v.number >= 1 && v.number <= kMaxCounter && v.number == std::floor(v.number);
}

// The cells of a row numbered as a sale that are not as the posting writes them: the number a
// formula, a figure that is no number or is a formula.
std::vector<int> unwrittenCells(const sheet::Worksheet& ws, int row)
{
    std::vector<int> cols;
    if (ws.hasFormula(row, A)) cols.push_back(A);
    for (int col : kFigures)
        if (ws.value(row, col).type != Type::Number || ws.hasFormula(row, col)) cols.push_back(col);
    return cols;
}

// The columns whose numbers the month's sums count: the sale's number in A (the month's count)
// and K to X (its totals).
bool summedColumn(int col) { return col == A || (col >= K && col <= X); }

// Whether the month's sums count something in a row: a number in a summed column, or what may be
// one (an error, a formula whose result the file does not give). A text counts for nothing.
bool countedBySums(const sheet::Worksheet& ws, int row)
{
    for (int col = A; col <= X; ++col) {
        if (!summedColumn(col)) continue;
        const Type t = ws.value(row, col).type;
        if (t == Type::Number || t == Type::Error || t == Type::Unknown) return true;
    }
    return false;
}

// What a month sheet holds from its first sale row down, as far as a posting reaches.
struct MonthRows {
    std::vector<int> numbered;  // rows holding a sale's number in A, ascending
    std::vector<int> others;    // rows holding anything else in A to Y, ascending
    int count() const { return static_cast<int>(numbered.size()); }
    bool isNumbered(int row) const { return std::binary_search(numbered.begin(), numbered.end(), row); }
    bool isOther(int row) const { return std::binary_search(others.begin(), others.end(), row); }
};

MonthRows monthRows(const sheet::Worksheet& ws)
{
    MonthRows r;
    for (int row : ws.rowsWithValues(kFirstSaleRow, 1, kLastColumn)) {
        if (row > kLastReachedRow) break;
        (numbersASale(ws.value(row, A)) ? r.numbered : r.others).push_back(row);
    }
    return r;
}

// The texts of a row, A to Y, as a row of headings holds them: none when the row holds anything
// but plain texts, or fewer than two.
using RowTexts = std::vector<std::pair<int, QString>>;
RowTexts headingTexts(const sheet::Worksheet& ws, int row)
{
    RowTexts texts;
    for (int col = 1; col <= kLastColumn; ++col) {
        const sheet::CellValue v = ws.value(row, col);
        if (v.isEmpty()) continue;
        if (v.type != Type::Text || ws.hasFormula(row, col)) return {};
        texts.emplace_back(col, v.text);
    }
    return texts.size() >= 2 ? texts : RowTexts{};
}

// The headings the month sheets hold in their third row: those of the ledger's other months, and
// the template's.
std::vector<RowTexts> monthHeadings(sheet::Workbook& wb, const sheet::Worksheet& month)
{
    std::vector<RowTexts> found;
    const auto add = [&](const sheet::Worksheet* ws) {
        if (!ws || ws == &month) return;
        RowTexts t = headingTexts(*ws, kFirstSaleRow - 1);
        if (!t.empty() && std::find(found.begin(), found.end(), t) == found.end()) found.push_back(std::move(t));
    };
    for (int m = 1; m <= kMonthSheets; ++m) add(wb.sheet(m));
    if (const auto made = sheet::Workbook::open(templatePath())) add(made->sheet(1));
    return found;
}

// How a month sheet's rows are put right so that its sales stand one after another from the
// first sale row and nothing a posting or a sum would take for a sale is left: what to delete,
// what to move off the sheet, what to type, and the counter then.
struct RowsPlan {
    int heading = 0;             // the row the headings moved down to, when rows were put in above them
    int putInCount = 0;          // rows put in above the headings
    std::vector<int> putIn;      // those rows, when they can be told: the empty ones above the headings
    std::vector<int> blanks;     // empty rows above or among the sales
    bool blanksOnTop = false;    // all of them above the first sale
    std::vector<int> strays;     // rows above or among the sales that hold no sale
    bool straysOnTop = false;    // all of them above the first sale
    std::vector<int> unwritten;  // rows numbered as sales whose number or figures are not as written
    std::vector<int> summed;     // rows below the sales, no sale, whose numbers the month's sums count
    int landing = 0;             // a row below the sales, holding something, where the next sale goes
    int sales = 0;               // rows numbered as sales: the counter once the steps are carried out

    bool fine() const { return !heading && blanks.empty() && strays.empty() && unwritten.empty() && summed.empty() && !landing; }
};

RowsPlan planRows(sheet::Workbook& wb, const sheet::Worksheet& ws, const MonthRows& rows)
{
    RowsPlan p;
    p.sales = rows.count();
    // The rows above the first sale; with no sale, those that follow one another from the first
    // sale row, where headings moved down would stand.
    int leadEnd = kFirstSaleRow - 1;
    if (!rows.numbered.empty()) leadEnd = rows.numbered.front() - 1;
    else
        while (rows.isOther(leadEnd + 1)) ++leadEnd;
    // Headings there, when the third row holds none: rows were put in above them.
    const auto held = std::lower_bound(rows.others.begin(), rows.others.end(), kFirstSaleRow);
    if (held != rows.others.end() && *held <= leadEnd) {
        const std::vector<RowTexts> headings = monthHeadings(wb, ws);
        const auto isHeading = [&](int row) {
            const RowTexts t = headingTexts(ws, row);
            return !t.empty() && std::find(headings.begin(), headings.end(), t) != headings.end();
        };
        if (!isHeading(kFirstSaleRow - 1))
            for (int row = kFirstSaleRow; row <= leadEnd && !p.heading; ++row)
                if (rows.isOther(row) && isHeading(row)) p.heading = row;
    }
    if (p.heading) {
        p.putInCount = p.heading - (kFirstSaleRow - 1);
        std::vector<int> empty;
        const std::vector<int> filled = ws.rowsWithValues(1, 1, kLastColumn);
        for (int row = 1; row < p.heading; ++row)
            if (!std::binary_search(filled.begin(), filled.end(), row)) empty.push_back(row);
        if (static_cast<int>(empty.size()) == p.putInCount) p.putIn = empty;
    }
    // Between the headings (or the third row) and the last sale, every row is a sale; with no
    // sale, what stands below the headings is below the sales.
    const int from = p.heading ? p.heading + 1 : kFirstSaleRow;
    const int lastSale = rows.numbered.empty() ? from - 1 : rows.numbered.back();
    for (int row = from; row <= lastSale; ++row) {
        if (rows.isOther(row)) p.strays.push_back(row);
        else if (!rows.isNumbered(row)) p.blanks.push_back(row);
        else if (!unwrittenCells(ws, row).empty()) p.unwritten.push_back(row);
    }
    const int firstSale = rows.numbered.empty() ? lastSale + 1 : rows.numbered.front();
    p.blanksOnTop = !p.blanks.empty() && p.blanks.back() < firstSale;
    p.straysOnTop = !p.strays.empty() && p.strays.back() < firstSale;
    // Below the sales, a row that is no sale stays unless a sum counts it or the next sale would
    // be written over it (where it stands once the rows above are deleted).
    const int deleted = p.putInCount + static_cast<int>(p.blanks.size() + p.strays.size());
    for (int row : rows.others) {
        if (row <= lastSale) continue;
        if (countedBySums(ws, row)) p.summed.push_back(row);
        else if (row - deleted == p.sales + kFirstSaleRow) p.landing = row;
    }
    return p;
}

// A cell for a message, with what it holds: "K8「=SUM(K4:K6)」", "B20「 」（空白）", "A5 3".
QString cellHeld(const sheet::Worksheet& ws, int row, int col)
{
    constexpr qsizetype kShown = 20;  // of a long text, as much as tells it
    const auto quoted = [&](const QString& text) {
        return QStringLiteral("「") + (text.size() > kShown ? text.left(kShown) + QStringLiteral("…") : text) + QStringLiteral("」");
    };
    const QString at = sheet::cellAddress(row, col);
    if (ws.hasFormula(row, col)) return at + quoted(u'=' + ws.formula(row, col));
    const sheet::CellValue v = ws.value(row, col);
    switch (v.type) {
    case Type::Text: return at + quoted(v.text) + (v.text.trimmed().isEmpty() ? QStringLiteral("（空白）") : QString());
    case Type::Number: return at + u' ' + vb::numberText(v.number);
    case Type::Boolean: return at + (v.boolean ? QStringLiteral(" TRUE") : QStringLiteral(" FALSE"));
    case Type::Error: return at + u' ' + v.text;
    case Type::Empty:
    case Type::Unknown: break;
    }
    return at + QStringLiteral("（読めない値）");
}

// The cells of a row that hold something, for a message: "A4「No.」、B4「顧客名」ほか". The
// cells a sum counts come first when they are what is said of the row.
QString cellsHeld(const sheet::Worksheet& ws, int row, bool summedFirst = false)
{
    constexpr size_t kShown = 2;
    std::vector<int> cols;
    for (int pass = 0; pass < 2; ++pass)
        for (int col = 1; col <= kLastColumn; ++col)
            if ((pass == 0) == (summedFirst && summedColumn(col)) && (!ws.value(row, col).isEmpty() || ws.hasFormula(row, col)))
                cols.push_back(col);
    QStringList shown;
    for (size_t i = 0; i < cols.size() && i < kShown; ++i) shown << cellHeld(ws, row, cols[i]);
    return shown.join(QStringLiteral("、")) + (cols.size() > kShown ? QStringLiteral("ほか") : QString());
}

// A row for a message with what it holds: "8 行目（K8「=SUM(K4:K6)」）".
QString rowHeld(const sheet::Worksheet& ws, int row, bool summedFirst = false)
{
    return QStringLiteral("%1 行目（").arg(row) + cellsHeld(ws, row, summedFirst) + QStringLiteral("）");
}

// Rows, each with what it holds, at most three of them and how many more.
QString rowsHeld(const sheet::Worksheet& ws, const std::vector<int>& rows, bool summedFirst = false)
{
    constexpr size_t kShown = 3;
    QStringList shown;
    for (size_t i = 0; i < rows.size() && i < kShown; ++i) shown << rowHeld(ws, rows[i], summedFirst);
    if (rows.size() > kShown) shown << QStringLiteral("ほか %1 行").arg(rows.size() - kShown);
    return shown.join(QStringLiteral("、"));
}

// A cell of a sale that is not as the posting writes it, and why: "K5 が空", "K5「=K4」が式",
// "K5「abc」が数でない".
QString unwrittenWhy(const sheet::Worksheet& ws, int row, int col)
{
    if (ws.hasFormula(row, col)) return cellHeld(ws, row, col) + QStringLiteral("が式");
    if (ws.value(row, col).isEmpty()) return sheet::cellAddress(row, col) + QStringLiteral(" が空");
    return cellHeld(ws, row, col) + QStringLiteral("が数でない");
}

// What is out of place in a month sheet's rows and the steps that put it right, one sentence a
// line; the counter cell is set to the sales when `counter` (its number, if it is one) differs.
QString planText(const sheet::Worksheet& ws, const RowsPlan& p, const QString& cell, std::optional<int> counter)
{
    const QString sheetIs = QStringLiteral("シート「%1」の ").arg(ws.name());
    QStringList facts;
    int groups = 0;  // kinds of rows the steps deal with
    if (p.heading) {
        ++groups;
        facts << QStringLiteral("シート「%1」の見出し（").arg(ws.name()) + cellsHeld(ws, p.heading) +
                     QStringLiteral("）が %1 行目にあります。見出しの上に %2 行入ったようです。").arg(p.heading).arg(p.putInCount);
        if (!p.putIn.empty()) facts << sheetwords::rowsWords(p.putIn) + QStringLiteral("は、見出しの上に入った空の行です。");
    }
    if (!p.strays.empty()) {
        ++groups;
        facts << sheetIs + rowsHeld(ws, p.strays) +
                     (p.straysOnTop ? QStringLiteral("は売上ではありませんが、売上の上にあります。") : QStringLiteral("は売上ではありませんが、売上の間にあります。"));
    }
    if (!p.blanks.empty()) {
        ++groups;
        facts << sheetIs + sheetwords::rowsWords(p.blanks) +
                     (p.blanksOnTop ? QStringLiteral("は、売上の上に入った空の行です。") : QStringLiteral("は、売上の間にある空の行です。"));
    }
    QStringList typed;  // the cells to type a number into
    if (!p.unwritten.empty()) {
        ++groups;
        constexpr qsizetype kShown = 2;
        QStringList why;
        for (int row : p.unwritten)
            for (int col : unwrittenCells(ws, row)) {
                if (why.size() <= kShown) why << unwrittenWhy(ws, row, col);
                typed << sheet::cellAddress(row, col);
            }
        const bool more = why.size() > kShown;
        why = why.mid(0, kShown);
        const QString because = why.join(QStringLiteral("、")) +
                                (more ? QStringLiteral("などのため") : why.last().endsWith(QStringLiteral("ない")) ? QStringLiteral("ため") : QStringLiteral("のため"));
        const int first = p.unwritten.front();
        facts << sheetIs +
                     (p.unwritten.size() == 1 ? QStringLiteral("%1 行目は売上の番号（%2）がありますが、").arg(first).arg(cellHeld(ws, first, A))
                                              : sheetwords::rowsWords(p.unwritten) + QStringLiteral("は売上の番号がありますが、")) +
                     because + QStringLiteral("、売上として数えられません。");
    }
    if (!p.summed.empty()) {
        ++groups;
        facts << sheetIs + rowsHeld(ws, p.summed, true) + QStringLiteral("は売上ではありませんが、月合計に数えられます。");
    }
    if (p.landing) {
        ++groups;
        facts << sheetIs + rowHeld(ws, p.landing) + QStringLiteral("は売上ではありませんが、次の売上が入る行にあります。");
    }
    const bool counterStep = !counter || *counter != p.sales;
    if (!counterStep && groups == 0) return {};

    // The steps in the order they are carried out: what changes no row's place first, then the
    // rows named deleted all at once, then those the clerk tells apart above the headings. With
    // one kind of rows, the rows just named are "この行".
    const bool one = groups == 1;
    const auto named = [&](const std::vector<int>& rows) { return one ? QStringLiteral("この行") : sheetwords::rowsWords(rows); };
    QStringList steps;
    constexpr qsizetype kCellsNamed = 4;  // more are named by their rows
    if (typed.size() > kCellsNamed) steps << QStringLiteral("%1の、数でないセルに数を入れて").arg(sheetwords::rowsWords(p.unwritten));
    else if (!typed.isEmpty()) steps << QStringLiteral("%1 に数を入れて").arg(typed.join(QStringLiteral("、")));
    std::vector<int> moved = p.strays;
    moved.insert(moved.end(), p.summed.begin(), p.summed.end());
    if (p.landing) moved.push_back(p.landing);
    std::sort(moved.begin(), moved.end());
    std::vector<int> deleted = p.putIn;
    deleted.insert(deleted.end(), p.blanks.begin(), p.blanks.end());
    deleted.insert(deleted.end(), p.strays.begin(), p.strays.end());
    std::sort(deleted.begin(), deleted.end());
    if (one && !p.strays.empty()) {
        steps << QStringLiteral("この行を別のシートに移してから、削除して");
    } else {
        if (!moved.empty()) steps << named(moved) + QStringLiteral("を別のシートに移して");
        if (!deleted.empty()) steps << named(deleted) + QStringLiteral("を削除して");
    }
    if (p.heading && p.putIn.empty())
        steps << QStringLiteral("見出しより上の 1 行目から %1 行目のうち、入れた %2 行を削除して").arg(p.heading - 1).arg(p.putInCount);
    if (counterStep)
        steps << (steps.isEmpty() && counter ? QStringLiteral("%1 を、売上の行の数の %2 にして") : QStringLiteral("%1 を %2 にして")).arg(cell).arg(p.sales);
    // Joined as one sentence: each step but the last in its て-form.
    const QString said = steps.join(QStringLiteral("、")) + QStringLiteral("ください。");
    return facts.isEmpty() ? said : facts.join(kCrLf) + kCrLf + said;
}

// What a cell holds, for a message: 「text」, a number (a blank on each side, as a number stands
// in a Japanese sentence), 空, 式.
QString shownValue(const sheet::Worksheet& ws, int row, int col)
{
    const sheet::CellValue v = ws.value(row, col);
    switch (v.type) {
    case Type::Empty: return QStringLiteral("空");
    case Type::Number: return u' ' + QString::number(v.number, 'g', 15) + u' ';
    case Type::Text: return QStringLiteral("「") + v.text + QStringLiteral("」");
    case Type::Boolean: return v.boolean ? QStringLiteral(" TRUE ") : QStringLiteral(" FALSE ");
    case Type::Error: return u' ' + v.text + u' ';
    case Type::Unknown: break;
    }
    return ws.hasFormula(row, col) ? QStringLiteral("式") : QStringLiteral("読めない値");
}

// What a place of the ledger is for, as a message names it.
QString placeTitle(int place)
{
    if (place <= kMonthSheets) return QString::number(place) + QStringLiteral("月");
    return QString::number(place) + QStringLiteral(" 番目（") + sheetName(place) + QStringLiteral("）");
}

// Why the counter of month m (row 1 of the summary sheet) cannot be taken, and what to put there.
QString counterProblem(sheet::Workbook& wb, const sheet::Worksheet& summary, int month)
{
    const QString cell = sheet::cellAddress(1, month);
    QString text = QStringLiteral("シート「%1」の %2（%3月の件数）が%4で、0 から %5 までの件数ではありません。")
                       .arg(summary.name(), cell)
                       .arg(month)
                       .arg(shownValue(summary, 1, month))
                       .arg(kMaxCounter);
    if (const sheet::Worksheet* ws = wb.sheet(month)) {
        const MonthRows rows = monthRows(*ws);
        const RowsPlan plan = planRows(wb, *ws, rows);
        if (!plan.fine())
            text += kCrLf + planText(*ws, plan, cell, std::nullopt);
        else if (plan.sales == 0)
            text += kCrLf + QStringLiteral("シート「%1」に売上の行はありません。%2 を 0 にしてください。").arg(ws->name(), cell);
        else
            text += kCrLf + QStringLiteral("シート「%1」の売上は %2 行目から %3 行あります。%4 を %3 にしてください。")
                                .arg(ws->name())
                                .arg(kFirstSaleRow)
                                .arg(plan.sales)
                                .arg(cell);
    } else {
        text += kCrLf + QStringLiteral("%1 を、%2月の売上の件数にしてください。").arg(cell).arg(month);
    }
    return text;
}

// Every row the counter counts must hold a sale as the posting writes one, and below them no row
// a sum counts nor anything where the next sale goes: else the sale would go below an empty row
// or over a row entered by hand, or the month's and the year's figures would count what is no
// sale. What is out of place, with the steps that put it right; "" when nothing is.
QString rowsProblem(sheet::Workbook& wb, const sheet::Worksheet& ws, const sheet::Worksheet& summary, int month, int n)
{
    const MonthRows rows = monthRows(ws);
    const RowsPlan plan = planRows(wb, ws, rows);
    const int lastCounted = kFirstSaleRow + n - 1;
    std::vector<int> empty, notSales, beyond;
    for (int row = kFirstSaleRow; row <= lastCounted; ++row) {
        if (rows.isOther(row)) notSales.push_back(row);
        else if (!rows.isNumbered(row)) empty.push_back(row);
    }
    for (int row : rows.numbered)
        if (row > lastCounted) beyond.push_back(row);
    const bool countedRight = empty.empty() && notSales.empty() && beyond.empty();
    if (countedRight && plan.fine()) return {};

    const QString cell = sheet::cellAddress(1, month);
    QString text;
    if (!countedRight) {
        QString counted;
        if (n == 0) counted = QStringLiteral("売上の行はないはずです。");
        else if (n == 1) counted = QStringLiteral("%1 行目が売上のはずです。").arg(kFirstSaleRow);
        else counted = QStringLiteral("%1 行目から %2 行目が売上のはずです。").arg(kFirstSaleRow).arg(lastCounted);
        text = QStringLiteral("シート「%1」の売上の行が、件数と合いません。").arg(ws.name()) + kCrLf +
               QStringLiteral("シート「%1」の %2（%3月の件数）が %4 件なので、").arg(summary.name(), cell).arg(month).arg(n) + counted + kCrLf;
        if (!empty.empty()) text += sheetwords::rowsWords(empty) + QStringLiteral("が空です。");
        if (!notSales.empty()) text += sheetwords::rowsWords(notSales) + QStringLiteral("は売上ではありません。");
        if (!beyond.empty()) text += sheetwords::rowsWords(beyond) + QStringLiteral("にはデータがありますが、件数に入っていません。");
        text += kCrLf;
    }
    return text + planText(ws, plan, cell, n);
}

// Why wb is no sales ledger ("" when it is one): the sheets must be in their places, and the
// summary sheet must hold counters that are counts in row 1, for months first to last.
QString ledgerProblem(sheet::Workbook& wb, int first, int last)
{
    if (QString why = sheetOrderProblem(wb.sheetNames()); !why.isEmpty()) return why;
    const sheet::Worksheet* summary = wb.sheet(kSummarySheet);
    if (!summary) return wb.errorString();
    for (int m = first; m <= last; ++m)
        if (!readCounter(*summary, m)) return counterProblem(wb, *summary, m);
    return {};
}

bool putTextOrNothing(sheet::Worksheet& ws, int row, int col, const QString& text)
{
    return text.isEmpty() || ws.putText(row, col, text);
}

bool writeRow(sheet::Worksheet& ws, int row, int number, const SaleRow& s)
{
    auto amount = [&](int col, qint64 v) { return ws.putNumber(row, col, static_cast<double>(v)); };
    // The discount and the deposit go in as entered: a plain number stays a number.
    bool ok = ws.putNumber(row, A, number) && putTextOrNothing(ws, row, B, s.customer) &&
              putTextOrNothing(ws, row, C, s.registration) && putTextOrNothing(ws, row, D, s.carName) &&
              putTextOrNothing(ws, row, E, s.modelChassis) && ws.putDate(row, F, s.dateIn) && ws.putDate(row, G, s.dateOut) &&
              ws.putDate(row, H, s.salesDate) && amount(K, s.parts) && amount(L, s.labour) && amount(M, s.workSubTotal) &&
              amount(N, s.paint) && amount(O, s.material) && amount(P, s.paintSubTotal) && amount(Q, s.total) &&
              estimatecells::putString(ws, row, R, s.discount, estimatecells::TextForm::Amount) && amount(S, s.afterDiscount) && amount(T, s.tax) &&
              amount(U, s.withTax) && amount(V, s.nonTaxable) && estimatecells::putString(ws, row, W, s.deposit, estimatecells::TextForm::Amount) &&
              amount(X, s.billed);
    if (ok && !s.discountRate.isEmpty())
        ok = ws.putText(row, Y, QStringLiteral("値引率は") + s.discountRate + QStringLiteral("%"));
    return ok;
}

// The longest run of entries (positions ascending) whose places rise: the sheets that keep their
// order among themselves; of runs as long, the one with most sheets in their very places. Each
// entry: its position and place.
std::vector<bool> inOrder(const std::vector<std::pair<int, int>>& entries)
{
    const size_t n = entries.size();
    // (length, sheets in place) of the best run ending at each entry
    std::vector<std::pair<int, int>> best(n);
    std::vector<int> before(n, -1);
    size_t end = 0;
    for (size_t k = 0; k < n; ++k) {
        const int here = entries[k].first == entries[k].second ? 1 : 0;
        best[k] = {1, here};
        for (size_t j = 0; j < k; ++j)
            if (entries[j].second < entries[k].second && std::make_pair(best[j].first + 1, best[j].second + here) > best[k]) {
                best[k] = {best[j].first + 1, best[j].second + here};
                before[k] = static_cast<int>(j);
            }
        if (best[k] > best[end]) end = k;
    }
    std::vector<bool> stays(n, false);
    for (int k = n ? static_cast<int>(end) : -1; k >= 0; k = before[static_cast<size_t>(k)]) stays[static_cast<size_t>(k)] = true;
    return stays;
}

// The old program's ledger converted: checked as a ledger, with what to do after the steps.
QString convertedLedgerProblem(sheet::Workbook& wb, const QString& xlsName)
{
    const QString why = ledgerProblem(wb, 1, kMonthSheets);
    if (why.isEmpty()) return why;
    return why + kCrLf + QStringLiteral("「") + xlsName + QStringLiteral("」を直して保存してから、もう一度OKをクリックしてください。");
}

}  // namespace

QString sheetName(int position)
{
    if (position == kYearSheet) return QStringLiteral("年間集計");
    if (position == kSummarySheet) return QStringLiteral("件数");
    return QString::number(position) + QStringLiteral("月");
}

int sheetNamePlace(const QString& name)
{
    if (name == sheetName(kYearSheet)) return kYearSheet;
    if (name == sheetName(kSummarySheet)) return kSummarySheet;
    QString plain;  // full-width digits as the others
    for (const QChar c : name) plain += (c >= u'０' && c <= u'９') ? QChar(u'0' + (c.unicode() - u'０')) : c;
    plain = plain.trimmed();
    // A number of a month, alone or before 月, not part of a longer number ("2026年3月分": 3).
    static const QRegularExpression alone(QStringLiteral("^0?([1-9]|1[0-2])$"));
    static const QRegularExpression digits(QStringLiteral("(?<![0-9])(0?[1-9]|1[0-2])\\s*月"));
    static const QRegularExpression kanji(QStringLiteral("(?<![一二三四五六七八九十])(十一|十二|十|[一二三四五六七八九])月"));
    if (const auto m = alone.match(plain); m.hasMatch()) return m.captured(1).toInt();
    const auto d = digits.match(plain);
    const auto k = kanji.match(plain);
    if (d.hasMatch() && (!k.hasMatch() || d.capturedStart() < k.capturedStart())) return d.captured(1).toInt();
    if (k.hasMatch()) {
        static const QStringList numerals = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
                                             QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"),
                                             QStringLiteral("九"), QStringLiteral("十"), QStringLiteral("十一"), QStringLiteral("十二")};
        return static_cast<int>(numerals.indexOf(k.captured(1))) + 1;
    }
    return 0;
}

QString sheetOrderProblem(const QStringList& names)
{
    const int count = static_cast<int>(names.size());
    const auto placeAt = [&](int p) { return p >= 1 && p <= count ? sheetNamePlace(names[p - 1]) : 0; };
    const auto sheet = [&](int p) { return QStringLiteral("「") + names[p - 1] + QStringLiteral("」"); };
    // Where the sheet of a place goes: after the one before its place.
    const auto putAt = [&](int p) { return p == 1 ? QStringLiteral("先頭に") : sheet(p - 1) + QStringLiteral("の次に"); };
    QString shortOf;
    if (count < kSummarySheet)
        shortOf = QStringLiteral("売上表のシートは %1 枚必要ですが、%2 枚しかありません。").arg(kSummarySheet).arg(count);

    // The first sheet whose name says another place than where it stands.
    int firstOut = 0;
    for (int p = 1; p <= std::min(count, kSummarySheet) && !firstOut; ++p)
        if (placeAt(p) && placeAt(p) != p) firstOut = p;

    if (!firstOut) {
        if (shortOf.isEmpty()) return {};
        bool namesAPlace = false;
        for (int p = 1; p <= count; ++p) namesAPlace = namesAPlace || placeAt(p);
        if (!namesAPlace)
            return shortOf + QStringLiteral("月の名前のシートもないため、売上表ではないようです。") + kCrLf +
                   QStringLiteral("売上表でないファイルなら、名前を変えるか別のフォルダーに移してください。次の計上で新しい売上表が作られます。") + kCrLf +
                   QStringLiteral("売上表なら、足りないシートを入れて 14 枚にしてください（1 番目から 12 番目が各月、14 番目が件数のシートです）。");
        // The sheets stand in their places; those of the last places are missing.
        const int missing = count + 1;
        QString what;
        if (missing <= kMonthSheets)
            what = QStringLiteral("%1月のシートがありません。%2 %1月のシートを入れてください。").arg(missing).arg(putAt(missing));
        else if (missing == kYearSheet)
            what = QStringLiteral("13 番目（年間集計）と 14 番目（件数）のシートがありません。%1 2 枚のシートを入れ、14 番目のシートの 1 行目に各月の件数を入れてください。")
                       .arg(putAt(missing));
        else
            what = QStringLiteral("14 番目（件数）のシートがありません。%1シートを入れ、その 1 行目に各月の件数を入れてください。").arg(putAt(missing));
        return shortOf + kCrLf + what;
    }
    const QString head = shortOf.isEmpty() ? QString() : shortOf + kCrLf;

    // The sheets whose names give their places and keep their order among themselves stay; any
    // other such sheet was moved, and goes back to its place.
    constexpr int kLooked = 256;  // far more sheets than a ledger has
    std::vector<std::pair<int, int>> placed;
    for (int p = 1; p <= std::min(count, kLooked); ++p)
        if (placeAt(p)) placed.emplace_back(p, placeAt(p));
    const std::vector<bool> stays = inOrder(placed);
    QStringList moved;
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto [p, place] = placed[i];
        if (stays[i] || p == place) continue;
        int holder = 0;  // the sheet of the same place that stays
        for (size_t j = 0; j < placed.size(); ++j)
            if (stays[j] && placed[j].second == place) holder = placed[j].first;
        if (!holder)
            moved << QStringLiteral("シート%1が %2 番目にあります。%3 番目に移してください。").arg(sheet(p)).arg(p).arg(place);
        else if (p <= kSummarySheet)  // beyond the ledger's sheets a copy is no matter
            moved << QStringLiteral("シート%1は %2 番目にありますが、名前が %3を指しています（%3のシートは%4です）。名前を直すか、14 番目より後ろに移してください。")
                         .arg(sheet(p))
                         .arg(p)
                         .arg(placeTitle(place), sheet(holder));
    }
    if (!moved.isEmpty()) return head + moved.join(kCrLf);

    // All in order among themselves, yet out of place: a sheet is missing before the first one
    // out of place, or one that belongs elsewhere stands before it.
    const int place = placeAt(firstOut);
    if (place > firstOut)
        return head + QStringLiteral("%1 番目のシートが%2で、%3のシートがありません。%4 %3のシートを入れてください。")
                          .arg(firstOut)
                          .arg(sheet(firstOut), placeTitle(firstOut), putAt(firstOut));
    for (int q = 1; q < firstOut; ++q)
        if (!placeAt(q)) {
            const QString to = count > kSummarySheet ? QStringLiteral("14 番目より後ろに") : QStringLiteral("13 番目か 14 番目の元の場所に");
            return head + QStringLiteral("シート%1が %2 番目にあります。1 番目から 12 番目は月のシートです。%1は %3移してください。")
                              .arg(sheet(q))
                              .arg(q)
                              .arg(to);
        }
    return head + QStringLiteral("シート%1が %2 番目にあります。%3 番目に移してください。").arg(sheet(firstOut)).arg(firstOut).arg(place);
}

QString workbookName(int year) { return QString::number(year) + QStringLiteral("年度売上表.xlsx"); }

QString workbookPath(int year) { return files::path(workbookName(year)); }

QString templatePath() { return files::path(QStringLiteral("temp/Profits.xlsx")); }

QString oldWorkbookPath(int year) { return files::path(QString::number(year) + QStringLiteral("年度売上表.xls")); }

qint64 captionAmount(const QString& caption)
{
    if (caption.trimmed().isEmpty()) return 0;
    return vb::CLng(caption).value_or(0);
}

namespace {

// Posts into the year's workbook r.workbook, made from the template when there is none.
PostResult postInto(PostResult r, const SaleRow& sale, int year, int month)
{
    auto fail = [&](const QString& why) {
        r.status = PostStatus::Failed;
        r.why = why;
        return r;
    };
    // What the file holds stops the posting: the clerk can put it right, as the steps say.
    auto refuse = [&](const QString& workbook, const QString& why) {
        r.status = PostStatus::Refused;
        r.workbook = workbook;
        r.why = why;
        return r;
    };
    // A file that cannot be read: taken again from the spreadsheet program's own saving, or
    // from the backup.
    const QString damaged = QStringLiteral("LibreOffice で開けるなら、開いて .xlsx で保存し直してください。開けないなら、バックアップのファイルと置き換えてください。");
    const bool firstOfYear = !files::exists(r.workbook);
    if (firstOfYear && !files::exists(templatePath())) installTemplates();  // a template lost since start-up
    const QString source = firstOfYear ? templatePath() : r.workbook;
    QString why;
    std::unique_ptr<sheet::Workbook> wb = sheet::Workbook::open(source, &why);
    if (!wb) {
        if (firstOfYear)
            return fail(QStringLiteral("ひな形 ") + source + QStringLiteral(": ") + why + kCrLf +
                        QStringLiteral("ひな形を削除してから、もう一度OKをクリックしてください。ひな形は作り直されます。"));
        return fail(why + kCrLf + damaged);
    }
    if (const QString order = sheetOrderProblem(wb->sheetNames()); !order.isEmpty()) return refuse(source, order);
    sheet::Worksheet* summary = wb->sheet(kSummarySheet);
    if (!summary) return fail(wb->errorString() + kCrLf + damaged);
    sheet::Worksheet* monthSheet = wb->sheet(month);
    if (!monthSheet) return fail(wb->errorString() + kCrLf + damaged);
    const std::optional<int> counter = readCounter(*summary, month);
    if (!counter) return refuse(source, counterProblem(*wb, *summary, month));
    const int n = *counter;
    r.row = n + kFirstSaleRow;
    // Rows the counter does not know of are never written over, nor left empty among the sales.
    if (const QString why = rowsProblem(*wb, *monthSheet, *summary, month, n); !why.isEmpty()) return refuse(source, why);

    if (!writeRow(*monthSheet, r.row, n + 1, sale))
        return fail(QStringLiteral("シート「%1」の %2 行目に書き込めません").arg(monthSheet->name()).arg(r.row) + kCrLf + damaged);
    if (!summary->putNumber(1, month, n + 1) || !summary->putText(2, 1, QString::number(year) + QStringLiteral("年度売上表")))
        return fail(QStringLiteral("シート「%1」の %2 に書き込めません").arg(summary->name(), sheet::cellAddress(1, month)) + kCrLf + damaged);
    if (!wb->saveAs(r.workbook, &why)) return fail(why);
    r.status = PostStatus::Posted;
    return r;
}

}  // namespace

PostResult postSale(const SaleRow& sale, int year, int month)
{
    PostResult r;
    r.workbook = workbookPath(year);
    if (year < 1 || year > 9999 || month < 1 || month > kMonthSheets) {
        r.why = QStringLiteral("売上日（%1年%2月）が正しくありません。売上日を選び直してください").arg(year).arg(month);
        return r;
    }
    // LibreOffice saves its whole copy over the file later: a row written now would be lost.
    if (files::isOpenElsewhere(r.workbook)) {
        r.status = PostStatus::OpenElsewhere;
        return r;
    }
    // The old program's ledger of the year goes on in an .xlsx copy, made once, so the year's
    // sales stay in one workbook; LibreOffice may be adding to the old one meanwhile.
    const QString old = oldWorkbookPath(year);
    if (files::exists(r.workbook) || !files::exists(old)) return postInto(r, sale, year, month);
    if (files::isOpenElsewhere(old)) {
        r.status = PostStatus::OpenElsewhere;
        r.workbook = old;
        return r;
    }
    const QString oldName = QFileInfo(old).fileName();
    r.why = workbookfiles::convertOldWorkbook(old, r.workbook, [&](sheet::Workbook& wb) { return convertedLedgerProblem(wb, oldName); });
    if (!r.why.isEmpty()) {
        r.status = PostStatus::NotConverted;
        r.workbook = old;
        return r;
    }
    r.convertedFrom = old;
    PostResult done = postInto(r, sale, year, month);
    if (done.status != PostStatus::Posted) {
        // A posting that failed leaves nothing behind: the copy goes, the old ledger is the one
        // to put right, and the next posting carries it on anew (and says so).
        QFile::remove(r.workbook);
        if (done.status == PostStatus::Refused) done.workbook = old;
        done.convertedFrom.clear();
    }
    return done;
}

}  // namespace sales

namespace {

const QString kTitle = QStringLiteral("売上計上");

SaleRow saleFromDialog(const dlgUriage& d)
{
    using sales::captionAmount;
    SaleRow s;
    s.customer = d.txtKName->Text();
    s.registration = d.lblTouroku->Caption();
    s.carName = d.lblSName->Caption();
    s.modelChassis = d.lblSyatai->Caption();
    s.dateIn = d.DTPin->Value();
    s.dateOut = d.DTPout->Value();
    s.salesDate = d.DTProfits->Value();
    s.parts = gBuhinSum;
    s.labour = gKoutinSum;
    s.workSubTotal = gWorkSubTotal;
    s.paint = static_cast<qint64>(gPaintKoutinSum) + gBumpaSum + gKasanSum;
    s.material = gPaintZairyoSum;
    s.paintSubTotal = gPaintSubTotal;
    s.total = static_cast<qint64>(gWorkSubTotal) + gPaintSubTotal;
    s.discount = gNebiki;
    s.afterDiscount = captionAmount(d.lblNSum->Caption());
    s.tax = captionAmount(d.lblSZei->Caption());
    s.withTax = captionAmount(d.lblZkomi->Caption());
    s.nonTaxable = gHikazeiSum;
    s.deposit = gAzukari;
    s.billed = captionAmount(d.lblSeikyu->Caption());
    s.discountRate = d.lblNebikiP->Caption();
    return s;
}

void reportFailure(const sales::PostResult& r)
{
    // The clerk tries again with the dialog's OK, which stays open for it.
    const QString why = vb::withOwnStep(r.why, QStringLiteral("もう一度OKをクリックしてください"));
    if (r.status == sales::PostStatus::Refused) {
        vb::MsgBox(QStringLiteral("「") + QFileInfo(r.workbook).fileName() + QStringLiteral("」に直すところがあるため、") + vb::vbCrLf +
                       QStringLiteral("売上は計上されていません。") +
                       vb::vbCrLf + vb::phraseLines(r.why) + vb::vbCrLf + QStringLiteral("直して保存してから、") + vb::vbCrLf +
                       QStringLiteral("もう一度OKをクリックしてください。"),
                   vb::vbOKOnly | vb::vbExclamation, kTitle);
        return;
    }
    if (r.status == sales::PostStatus::OpenElsewhere) {
        vb::MsgBox(workbookfiles::openElsewhereText(r.workbook, QStringLiteral("売上表を保存して閉じてから、もう一度OKをクリックしてください。")),
                   vb::vbOKOnly | vb::vbExclamation, kTitle);
        return;
    }
    if (r.status == sales::PostStatus::NotConverted) {
        vb::MsgBox(workbookfiles::conversionFailureText(QFileInfo(r.workbook).fileName(), QStringLiteral("売上は計上されていません。"), why),
                   vb::vbOKOnly | vb::vbExclamation, kTitle);
        return;
    }
    vb::MsgBox(QStringLiteral("売上表 ") + r.workbook + QStringLiteral("に書き込めませんでした。") + vb::vbCrLf +
                   QStringLiteral("売上は計上されていません。") + vb::vbCrLf + vb::reasonLines(why),
               vb::vbOKOnly | vb::vbCritical, kTitle);
}

// Once, when the old program's ledger was carried on in an .xlsx: which file holds the year's
// sales from now on, so that nobody opens the old one for them.
void tellConverted(const sales::PostResult& r)
{
    const QString oldName = QFileInfo(r.convertedFrom).fileName();
    const QString newName = QFileInfo(r.workbook).fileName();
    vb::MsgBox(QStringLiteral("「") + oldName + QStringLiteral("」を .xlsx に変換し、") + vb::vbCrLf + QStringLiteral("「") + newName +
                   QStringLiteral("」に売上を計上しました。") + vb::vbCrLf + QString::number(gUriageYear) +
                   QStringLiteral(" 年の売上は、これから「") + newName + QStringLiteral("」に入ります。") + vb::vbCrLf + QStringLiteral("「") +
                   oldName + QStringLiteral("」はそのまま残りますが、") + vb::vbCrLf + QStringLiteral("今回からの売上は入りません。") +
                   vb::vbCrLf + QStringLiteral("売上表を開くときは「") + newName + QStringLiteral("」を選んでください。"),
               vb::vbOKOnly | vb::vbInformation, kTitle);
}

}  // namespace

bool PostUriageXls()
{
    dlgUriage* d = vb::FormRegistry::instance().loaded<dlgUriage>();
    if (!d) return false;
    // Each figure of the row is an amount, or the row would not agree with itself.
    const QString then = QStringLiteral("売上は計上できません。見積の明細と値引き、非課税項目、預かり金額を確かめてください。");
    if (!totals::fitsAmount(static_cast<qint64>(gPaintKoutinSum) + gBumpaSum + gKasanSum)) {
        tellTooLarge(QStringLiteral("塗装費用が大きすぎます。"), then);
        return false;
    }
    if (refusedTotals(totals::ofDocument(), then)) return false;
    sales::PostResult r;
    for (;;) {
        showWait();
        r = sales::postSale(saleFromDialog(*d), gUriageYear, gUriageMonth);
        if (r.status == sales::PostStatus::Posted) {
            // The dialog goes before its wait: the other way round the window system would give
            // the focus back to a dialog that is closing, and leave no window with it.
            d->Unload();
            hideWait();
            if (!r.convertedFrom.isEmpty()) tellConverted(r);
            return true;
        }
        hideWait();
        // A lock a killed LibreOffice left behind, once removed, stops the posting no more.
        if (r.status != sales::PostStatus::OpenElsewhere) break;
        const workbookfiles::Lock lock = workbookfiles::removeLockLeftBehind(r.workbook, QStringLiteral("売上計上を続けますか？"), kTitle);
        if (lock == workbookfiles::Lock::LeftBehind) return false;
        if (lock == workbookfiles::Lock::Held) break;
    }
    reportFailure(r);
    return false;
}
