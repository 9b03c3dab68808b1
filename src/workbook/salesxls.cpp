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
#include "workbook/workbookfiles.h"

#include <QFileInfo>
#include <optional>

namespace sales {

namespace {

enum Col { A = 1, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y };

// The counter of a month: an empty cell is 0; anything but a whole number in range is refused.
std::optional<int> readCounter(const sheet::Worksheet& summary, int month)
{
    return estimatecells::readCount(summary, 1, month, kMaxCounter);
}

QString sheetCountProblem(const sheet::Workbook& wb)
{
    if (wb.sheetCount() >= kSummarySheet) return {};
    return QStringLiteral("売上表のシートが足りません（%1 枚、%2 枚必要です）").arg(wb.sheetCount()).arg(kSummarySheet);
}

// Why wb is no sales ledger ("" when it is one): the sheets must be in their places, and the
// summary sheet must hold counters that are counts in row 1, for months first to last.
QString ledgerProblem(sheet::Workbook& wb, int first, int last)
{
    if (QString why = sheetCountProblem(wb); !why.isEmpty()) return why;
    if (QString why = sheetOrderProblem(wb.sheetNames()); !why.isEmpty()) return why;
    const sheet::Worksheet* summary = wb.sheet(kSummarySheet);
    if (!summary) return wb.errorString();
    for (int m = first; m <= last; ++m)
        if (!readCounter(*summary, m))
            return QStringLiteral("シート%1の%2は件数ではありません").arg(QString::number(kSummarySheet), sheet::cellAddress(1, m));
    return {};
}

bool rowIsEmpty(const sheet::Worksheet& ws, int row)
{
    for (int c = 1; c <= kLastColumn; ++c)
        if (!ws.value(row, c).isEmpty() || ws.hasFormula(row, c)) return false;
    return true;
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

}  // namespace

QString sheetName(int position)
{
    if (position == kYearSheet) return QStringLiteral("年間集計");
    if (position == kSummarySheet) return QStringLiteral("件数");
    return QString::number(position) + QStringLiteral("月");
}

QString sheetOrderProblem(const QStringList& names)
{
    // where each sheet taken by position stands (1-based; 0: nowhere)
    std::vector<int> at(kSummarySheet + 1, 0);
    for (int k = 1; k <= kSummarySheet; ++k) {
        at[k] = static_cast<int>(names.indexOf(sheetName(k))) + 1;
        if (at[k] == 0) return QStringLiteral("シート「%1」がありません。%2 番目のシートの名前を「%1」にしてください").arg(sheetName(k)).arg(k);
    }
    bool inPlace = true;
    for (int k = 1; k <= kSummarySheet; ++k) inPlace = inPlace && at[k] == k;
    if (inPlace) return {};

    // The sheets that keep their order among themselves stay; the others were moved. One
    // longest run in order (positions rising) tells them apart.
    std::vector<int> length(kSummarySheet + 1, 1), before(kSummarySheet + 1, 0);
    int end = 1;
    for (int k = 1; k <= kSummarySheet; ++k) {
        for (int j = 1; j < k; ++j)
            if (at[j] < at[k] && length[j] + 1 > length[k]) {
                length[k] = length[j] + 1;
                before[k] = j;
            }
        if (length[k] > length[end]) end = k;
    }
    std::vector<bool> stays(kSummarySheet + 1, false);
    for (int k = end; k > 0; k = before[k]) stays[k] = true;
    QStringList moved;
    for (int k = 1; k <= kSummarySheet; ++k)
        if (!stays[k])
            moved << QStringLiteral("シート「%1」が %2 番目にあります。%3 番目に移してください").arg(sheetName(k)).arg(at[k]).arg(k);
    if (!moved.isEmpty()) return moved.join(QStringLiteral("。"));
    // Each in order, so another sheet stands among them: the first out of place stands after it.
    for (int p = 1; p <= kSummarySheet; ++p)
        if (at[p] != p)
            return QStringLiteral("シート「%1」が %2 番目にあります。%3 番目より後ろに移してください").arg(names[p - 1]).arg(p).arg(kSummarySheet);
    return {};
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

PostResult postSale(const SaleRow& sale, int year, int month)
{
    PostResult r;
    r.workbook = workbookPath(year);
    auto fail = [&](const QString& why) {
        r.status = PostStatus::Failed;
        r.why = why;
        return r;
    };
    if (year < 1 || year > 9999 || month < 1 || month > kMonthSheets) return fail(QStringLiteral("売上日が正しくありません"));
    // LibreOffice saves its whole copy over the file later: a row written now would be lost.
    if (files::isOpenElsewhere(r.workbook)) {
        r.status = PostStatus::OpenElsewhere;
        return r;
    }
    // The old program's ledger of the year goes on in an .xlsx copy, made once, so the year's
    // sales stay in one workbook; LibreOffice may be adding to the old one meanwhile.
    if (const QString old = oldWorkbookPath(year); !files::exists(r.workbook) && files::exists(old)) {
        if (files::isOpenElsewhere(old)) {
            r.status = PostStatus::OpenElsewhere;
            r.workbook = old;
            return r;
        }
        r.why = workbookfiles::convertOldWorkbook(old, r.workbook, [](sheet::Workbook& wb) { return ledgerProblem(wb, 1, kMonthSheets); });
        if (!r.why.isEmpty()) {
            r.status = PostStatus::NotConverted;
            r.workbook = old;
            return r;
        }
    }

    const bool firstOfYear = !files::exists(r.workbook);
    if (firstOfYear && !files::exists(templatePath())) installTemplates();  // a template lost since start-up
    const QString source = firstOfYear ? templatePath() : r.workbook;
    QString why;
    std::unique_ptr<sheet::Workbook> wb = sheet::Workbook::open(source, &why);
    if (!wb) return fail((firstOfYear ? QStringLiteral("ひな形 ") : QString()) + source + QStringLiteral(": ") + why);
    // Sheets out of order are the clerk's to put right, in the workbook the message names.
    if (sheetCountProblem(*wb).isEmpty()) {
        if (const QString order = sheetOrderProblem(wb->sheetNames()); !order.isEmpty()) {
            r.status = PostStatus::SheetsOutOfOrder;
            r.workbook = source;
            r.why = order;
            return r;
        }
    }
    if (const QString problem = ledgerProblem(*wb, month, month); !problem.isEmpty()) return fail(source + QStringLiteral(": ") + problem);

    sheet::Worksheet* summary = wb->sheet(kSummarySheet);
    sheet::Worksheet* monthSheet = wb->sheet(month);
    if (!monthSheet) return fail(source + QStringLiteral(": ") + wb->errorString());
    const int n = *readCounter(*summary, month);
    r.row = n + kFirstSaleRow;
    // A row the counter does not know of was entered by hand: it is never written over.
    if (!rowIsEmpty(*monthSheet, r.row))
        return fail(QStringLiteral("%1 シート「%2」の%3行目には既にデータがあります（シート%4の件数 %5 と合いません）")
                        .arg(source, monthSheet->name(), QString::number(r.row), QString::number(kSummarySheet), QString::number(n)));

    if (!writeRow(*monthSheet, r.row, n + 1, sale)) return fail(QStringLiteral("シート「%1」の%2行目に書き込めません").arg(monthSheet->name(), QString::number(r.row)));
    if (!summary->putNumber(1, month, n + 1) ||
        !summary->putText(2, 1, QString::number(year) + QStringLiteral("年度売上表")))
        return fail(QStringLiteral("シート%1の件数に書き込めません").arg(kSummarySheet));
    if (!wb->saveAs(r.workbook, &why)) return fail(why);
    r.status = PostStatus::Posted;
    return r;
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
    if (r.status == sales::PostStatus::OpenElsewhere) {
        vb::MsgBox(workbookfiles::openElsewhereText(r.workbook, QStringLiteral("売上表を保存して閉じてから、もう一度OKをクリックしてください。")),
                   vb::vbOKOnly | vb::vbExclamation, kTitle);
        return;
    }
    if (r.status == sales::PostStatus::SheetsOutOfOrder) {
        vb::MsgBox(QStringLiteral("「") + QFileInfo(r.workbook).fileName() + QStringLiteral("」のシートの並びが違うため、") + vb::vbCrLf +
                       QStringLiteral("売上は計上されていません。") + vb::vbCrLf + vb::phraseLines(r.why + QStringLiteral("。")) +
                       vb::vbCrLf + QStringLiteral("シートを直して保存してから、") + vb::vbCrLf +
                       QStringLiteral("もう一度OKをクリックしてください。"),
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
