/*
 * Prepares and sends the print of an estimate's saved workbook. Page counts come from the number
 * of lines, and the ordered list of sheet jobs comes from the print choices. PrintEstimateXls
 * checks the file and the current printer, fills a request from the gPrint* globals, and hands it
 * to the print backend. The backend's progress becomes the wait dialog's status text. Every return
 * after showWait hides the wait dialog first.
 */
#include "workbook/printestimate.h"

#include "core/dlgWait.h"
#include "core/document.h"
#include "platform/forms/msgbox.h"
#include "workbook/estimatexls.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// Sheet names the jobs print: the A variants when indexes are chosen, the B variants otherwise.
const QString kMainA = QStringLiteral("PrintMainA");
const QString kMainB = QStringLiteral("PrintMain B");
const QString kCompanyCopy = QStringLiteral("PrintSub");
const QString kPaintA = QStringLiteral("PaintA");
const QString kPaintB = QStringLiteral("PaintB");

}  // namespace

QString NoPrinterMessage()
{
    return QStringLiteral("プリンターが見つかりません。") + vb::vbCrLf +
           QStringLiteral("プリンターを接続し、パソコンの設定の「プリンター」で追加してから、") + vb::vbCrLf +
           QStringLiteral("もう一度お試しください。");
}

QString PrintStatusText(const print::PrintState& state, const QString& printer)
{
    QString text;
    // While sending, the text is returned at once without the wait note. Only rendering and
    // restarting can show it: with waitedSeconds 7 and limitSeconds 60 it reads 7 of at most 60
    // seconds.
    switch (state.step) {
    case print::PrintStep::Rendering: text = QStringLiteral("印刷する帳票を作っています…"); break;
    case print::PrintStep::Restarting: text = QStringLiteral("LibreOffice が応答しないため、起動し直して\n印刷する帳票を作っています…"); break;
    case print::PrintStep::Sending: return QStringLiteral("プリンター「%1」に\n送っています（%2/%3）…").arg(printer).arg(state.job).arg(state.jobs);
    }
    // A wait longer than a print takes is said, with how long it may last.
    if (state.waitedSeconds >= kLongWaitSeconds)
        text += QStringLiteral("\n（LibreOffice を待っています：%1 秒／最長 %2 秒）").arg(state.waitedSeconds).arg(state.limitSeconds);
    return text;
}

int16_t MainPagesFor(int workRows)
{
    if (workRows < 25) return 1;
    // This is a ceiling division of the lines beyond the first page's 24 by 41. 25 lines give
    // (1+40)/41 = 1, so 2 pages. 66 give (42+40)/41 = 2, so 3 pages. Any count under 25, zero or
    // negative included, gives 1 page, and the total stops at 11.
    const int further = (workRows - 24 + 40) / 41;
    return static_cast<int16_t>(std::min(1 + further, 11));
}

// 43 lines give 1 page and 44 give 2; there is no upper limit here.
int16_t PaintPagesFor(int paintRows) { return paintRows < 44 ? 1 : 2; }

std::vector<print::SheetJob> PrintPlan(const PrintChoice& c)
{
    const QString& main = c.withIndexes ? kMainA : kMainB;
    const QString& paint = c.withIndexes ? kPaintA : kPaintB;
    // The main sheet is always the first job, with one copy.
    std::vector<print::SheetJob> jobs = {{main, c.pages, 1}};
    if (c.companyCopy) jobs.push_back({kCompanyCopy, c.pages, 1});
    // With the company copy the painting detail goes out twice, one for each.
    if (c.paintDetail) jobs.push_back({paint, c.paintPages, c.companyCopy ? 2 : 1});
    return jobs;
}

bool PrintEstimateXls()
{
    showWait();
    // The wait dialog is hidden before the message, so the message is not left behind it.
    auto fail = [](const QString& text) {
        hideWait();
        vb::MsgBox(text, vb::vbExclamation, QStringLiteral("印刷"));
        return false;
    };
    const QString path = EstimateWorkbookPath();
    if (!QFileInfo(path).isFile())
        return fail(path + QStringLiteral("が存在しません。") + vb::vbCrLf + QStringLiteral("印刷できませんでした。") + vb::vbCrLf +
                    QStringLiteral("見積を保存し直してから、もう一度印刷してください。"));
    const QString printer = print::currentPrinter();
    if (printer.isEmpty()) return fail(NoPrinterMessage());

    PrintChoice choice;
    choice.pages = gPrintPages;
    choice.paintPages = gPrintPaintPages;
    choice.companyCopy = gPrintHikae;
    choice.paintDetail = gPrintPaint;
    choice.withIndexes = gPrintSisu;
    print::SheetPrintRequest request;
    request.workbook = path;
    request.printer = printer;
    // An empty gHdai falls back to 見積書; the slip number follows after a space.
    request.title = (gHdai.isEmpty() ? QStringLiteral("見積書") : gHdai) + QStringLiteral(" ") + gDenpyoNo;
    request.jobs = PrintPlan(choice);
    // The printer name is captured by value, so every status line names the printer the job was
    // sent to.
    request.progress = [printer](const print::PrintState& state) { setWaitStatus(PrintStatusText(state, printer)); };
    QString error;
    if (!print::backend().printSheets(request, &error))
        return fail(QStringLiteral("プリンター「%1」で印刷できませんでした。").arg(printer) + vb::vbCrLf + error);
    hideWait();
    return true;
}
