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

// What a month sheet holds from its first sale row down, as far as a posting reaches.
struct MonthRows {
    std::vector<int> filled;  // rows holding anything in A to Y, ascending
    std::vector<int> gaps;    // empty rows above the last filled one
    int count() const { return static_cast<int>(filled.size()); }
    bool holds(int row) const { return std::binary_search(filled.begin(), filled.end(), row); }
};

MonthRows monthRows(const sheet::Worksheet& ws)
{
    MonthRows r;
    r.filled = ws.rowsWithValues(kFirstSaleRow, 1, kLastColumn);
    r.filled.erase(std::upper_bound(r.filled.begin(), r.filled.end(), kLastReachedRow), r.filled.end());
    if (!r.filled.empty())
        for (int row = kFirstSaleRow; row < r.filled.back(); ++row)
            if (!r.holds(row)) r.gaps.push_back(row);
    return r;
}

// The empty rows among a month's rows, to be deleted so that the sales stand one after another
// from the first sale row; then the counter is their number.
QString gapsStep(const sheet::Worksheet& ws, const MonthRows& rows, const QString& cell, bool counterRight)
{
    const std::vector<int>& gaps = rows.gaps;
    const bool onTop = gaps.front() == kFirstSaleRow && gaps.back() == kFirstSaleRow + static_cast<int>(gaps.size()) - 1;
    return QStringLiteral("シート「%1」の %2は、売上の%3空の行です。")
               .arg(ws.name(), sheetwords::rowsWords(gaps), onTop ? QStringLiteral("上に入った") : QStringLiteral("間にある")) +
           kCrLf +
           (counterRight ? QStringLiteral("この行を削除してください。")
                         : QStringLiteral("この行を削除して、%1 を %2 にしてください。").arg(cell).arg(rows.count()));
}

// What a cell holds, for a message: 「text」, a number (a blank on each side, as a number stands
// in a Japanese sentence), 空, 式.
QString shownValue(const sheet::Worksheet& ws, int row, int col)
{
    const sheet::CellValue v = ws.value(row, col);
    using T = sheet::CellValue::Type;
    switch (v.type) {
    case T::Empty: return QStringLiteral("空");
    case T::Number: return u' ' + QString::number(v.number, 'g', 15) + u' ';
    case T::Text: return QStringLiteral("「") + v.text + QStringLiteral("」");
    case T::Boolean: return v.boolean ? QStringLiteral(" TRUE ") : QStringLiteral(" FALSE ");
    case T::Error: return u' ' + v.text + u' ';
    case T::Unknown: break;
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
        if (!rows.gaps.empty())
            text += kCrLf + gapsStep(*ws, rows, cell, false);
        else if (rows.filled.empty())
            text += kCrLf + QStringLiteral("シート「%1」に売上の行はありません。%2 を 0 にしてください。").arg(ws->name(), cell);
        else
            text += kCrLf + QStringLiteral("シート「%1」の売上は %2 行目から %3 行あります。%4 を %3 にしてください。")
                                .arg(ws->name())
                                .arg(kFirstSaleRow)
                                .arg(rows.count())
                                .arg(cell);
    } else {
        text += kCrLf + QStringLiteral("%1 を、%2月の売上の件数にしてください。").arg(cell).arg(month);
    }
    return text;
}

// Every row the counter counts must hold a sale, and no row below them anything: else the sale
// would go below an empty row, or over a row entered by hand, and the year's count would be wrong.
// What is out of place, with the steps that put it right; "" when nothing is.
QString rowsProblem(const sheet::Worksheet& ws, const sheet::Worksheet& summary, int month, int n)
{
    const MonthRows rows = monthRows(ws);
    const int lastCounted = kFirstSaleRow + n - 1;
    std::vector<int> empty, beyond;
    for (int row = kFirstSaleRow; row <= lastCounted; ++row)
        if (!rows.holds(row)) empty.push_back(row);
    for (int row : rows.filled)
        if (row > lastCounted) beyond.push_back(row);
    if (empty.empty() && beyond.empty()) return {};

    const QString cell = sheet::cellAddress(1, month);
    QString counted;
    if (n == 0) counted = QStringLiteral("売上の行はないはずです。");
    else if (n == 1) counted = QStringLiteral("%1 行目が売上のはずです。").arg(kFirstSaleRow);
    else counted = QStringLiteral("%1 行目から %2 行目が売上のはずです。").arg(kFirstSaleRow).arg(lastCounted);
    QString text = QStringLiteral("シート「%1」の売上の行が、件数と合いません。").arg(ws.name()) + kCrLf +
                   QStringLiteral("シート「%1」の %2（%3月の件数）が %4 件なので、").arg(summary.name(), cell).arg(month).arg(n) + counted + kCrLf;
    if (!empty.empty()) text += sheetwords::rowsWords(empty) + QStringLiteral("が空です。");
    if (!beyond.empty()) text += sheetwords::rowsWords(beyond) + QStringLiteral("にはデータがありますが、件数に入っていません。");
    text += kCrLf;

    const int k = rows.count();
    if (empty.empty()) {
        // Every counted row holds a sale; more rows below, after empty ones or not: sales the
        // counter missed, or rows entered by hand.
        const QString gaps = rows.gaps.empty() ? QString() : QStringLiteral("空の行（%1）を削除して、").arg(sheetwords::rowsWords(rows.gaps));
        text += QStringLiteral("%1が計上済みの売上なら、%2%3 を %4 に直してください。").arg(sheetwords::rowsWords(beyond), gaps, cell).arg(k) + kCrLf +
                QStringLiteral("売上でない行（小計など）なら、別のシートに移してください。");
    } else if (rows.gaps.empty()) {
        // Fewer sales than the counter says, one after another: a row deleted, or the counter raised.
        text += QStringLiteral("%1 を、売上の行の数の %2 にしてください。").arg(cell).arg(k);
    } else {
        // Empty rows put in among the sales, or sales emptied.
        text += gapsStep(ws, rows, cell, k == n);
        // The rows below are taken for sales; one that is not would be counted.
        if (!beyond.empty() && k != n) text += kCrLf + QStringLiteral("売上でない行（小計など）は、別のシートに移して数えないでください。");
    }
    return text;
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
    if (const QString why = rowsProblem(*monthSheet, *summary, month, n); !why.isEmpty()) return refuse(source, why);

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
        vb::MsgBox(workbookfiles::conversionFailureText(QFileInfo(r.workbook).fileName(), QStringLiteral("売上は計上されていません。"), r.why),
                   vb::vbOKOnly | vb::vbExclamation, kTitle);
        return;
    }
    vb::MsgBox(QStringLiteral("売上表 ") + r.workbook + QStringLiteral("に書き込めませんでした。") + vb::vbCrLf +
                   QStringLiteral("売上は計上されていません。") + vb::vbCrLf + vb::reasonLines(r.why),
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
