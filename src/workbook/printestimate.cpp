#include "workbook/printestimate.h"

#include "core/dlgWait.h"
#include "core/document.h"
#include "platform/forms/msgbox.h"
#include "workbook/estimatexls.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString kMainA = QStringLiteral("PrintMainA");
const QString kMainB = QStringLiteral("PrintMain B");
const QString kCompanyCopy = QStringLiteral("PrintSub");
const QString kPaintA = QStringLiteral("PaintA");
const QString kPaintB = QStringLiteral("PaintB");

}  // namespace

QString NoPrinterMessage()
{
    return QStringLiteral("プリンターが見つかりません。") + vb::vbCrLf +
           QStringLiteral("プリンターを接続して設定してから、もう一度印刷してください。");
}

QString PrintStatusText(print::PrintStep step, const QString& printer, int job, int jobs)
{
    if (step == print::PrintStep::Rendering) return QStringLiteral("印刷する帳票を作っています…");
    return QStringLiteral("プリンター「%1」に\n送っています（%2/%3）…").arg(printer).arg(job).arg(jobs);
}

int16_t MainPagesFor(int workRows)
{
    if (workRows < 25) return 1;
    const int further = (workRows - 24 + 40) / 41;
    return static_cast<int16_t>(std::min(1 + further, 11));
}

int16_t PaintPagesFor(int paintRows) { return paintRows < 44 ? 1 : 2; }

std::vector<print::SheetJob> PrintPlan(const PrintChoice& c)
{
    const QString& main = c.withIndexes ? kMainA : kMainB;
    const QString& paint = c.withIndexes ? kPaintA : kPaintB;
    std::vector<print::SheetJob> jobs = {{main, c.pages, 1}};
    if (c.companyCopy) jobs.push_back({kCompanyCopy, c.pages, 1});
    // With the company copy the painting detail goes out twice, one for each.
    if (c.paintDetail) jobs.push_back({paint, c.paintPages, c.companyCopy ? 2 : 1});
    return jobs;
}

bool PrintEstimateXls()
{
    showWait();
    auto fail = [](const QString& text) {
        hideWait();
        vb::MsgBox(text, vb::vbExclamation, QStringLiteral("印刷"));
        return false;
    };
    const QString path = EstimateWorkbookPath();
    if (!QFileInfo(path).isFile())
        return fail(path + QStringLiteral("が存在しません。") + vb::vbCrLf + QStringLiteral("印刷できませんでした。"));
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
    request.title = (gHdai.isEmpty() ? QStringLiteral("見積書") : gHdai) + QStringLiteral(" ") + gDenpyoNo;
    request.jobs = PrintPlan(choice);
    request.progress = [printer](print::PrintStep step, int job, int jobs) { setWaitStatus(PrintStatusText(step, printer, job, jobs)); };
    QString error;
    if (!print::backend().printSheets(request, &error))
        return fail(QStringLiteral("プリンター「%1」で印刷できませんでした。").arg(printer) + vb::vbCrLf + error);
    hideWait();
    return true;
}
