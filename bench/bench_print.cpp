// Printing a typical estimate (12 work lines, 5 painting lines, with the company copy): its three
// print sheets rendered to PDF through the program's own path, as the first print of a run and as
// a later one, beside the way it was done before (every conversion a LibreOffice started for it,
// on a profile that does not record the version, so that every start runs LibreOffice's
// first-start self-test). Wall-clock times: the work is done by other processes.
//
// The program's path renders only the pages that are printed (page 1 of each sheet here);
// BM_LaterPrint/wholePrintArea:1 renders the whole print area of each (11 pages of the main sheets,
// 2 of the painting detail), as every print did before. The filled profile BM_FirstPrint starts
// from is the one the program keeps in temp/office-profile-<version> once a LibreOffice of it has
// started, the background one of the print dialog included.
//
//   build/bench/bench_print --benchmark_repetitions=3
#include "appbench.h"
#include "core/document.h"
#include "platform/files/files.h"
#include "platform/print/office.h"
#include "platform/print/printing.h"
#include "platform/sheet/workbook.h"
#include "workbook/estimatexls.h"

#include "../tests/workbook/workbook_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

const QStringList kSheets = {QStringLiteral("PrintMainA"), QStringLiteral("PrintSub"), QStringLiteral("PaintA")};

void typicalDocument()
{
    resetDocumentForTesting();
    gFileName = QStringLiteral("bench261214.xlsx");
    gEditMode = true;
    gDenpyoNo = QStringLiteral("261214001");
    gHdai = QStringLiteral("御見積書");
    gKSyo = QStringLiteral("様");
    for (size_t k = 0; k < gKData.size(); ++k) gKData[k] = QStringLiteral("会社%1").arg(k);
    gKData[11] = QStringLiteral("10");  // the tax rate
    for (size_t k = 0; k < gKokyaku.size(); ++k) gKokyaku[k] = QStringLiteral("顧客%1").arg(k);
    for (size_t k = 0; k < gHeader.size(); ++k) gHeader[k] = QStringLiteral("車両%1").arg(k);
    wbtest::fillLines(moduleVariables(), 12, 5, 0);
}

bool prepared()
{
    static const bool saved = [] {
        typicalDocument();
        return SaveEstimateXls();
    }();
    return saved;
}

// The program's own path: what printing a sheet set renders before it goes to CUPS, the pages
// that are printed (page 1 of each sheet), or the whole print area of each (11 pages of the main
// sheets, 2 of the painting detail), as every print rendered before.
bool renderTypical(benchmark::State& state, bool wholePrintArea = false)
{
    QTemporaryDir out;
    QStringList pdfs;
    QString error;
    std::vector<print::SheetPages> sheets;
    for (const QString& s : kSheets) sheets.push_back({s, wholePrintArea ? 0 : 1});
    if (!print::renderSheets(EstimateWorkbookPath(), sheets, out.path(), &pdfs, &error) || pdfs.size() != kSheets.size()) {
        state.SkipWithError(error.toUtf8().constData());
        return false;
    }
    return true;
}

// The way before: the same copies of the workbook, one per sheet, converted by a LibreOffice
// started for them on a profile of the run that records no version.
bool renderTheWayBefore(const QString& profile, benchmark::State& state)
{
    QTemporaryDir out;
    QStringList copies;
    for (const QString& name : kSheets) {
        std::unique_ptr<sheet::Workbook> wb = sheet::Workbook::open(EstimateWorkbookPath());
        const QString copy = QDir(out.path()).filePath(QStringLiteral("sheet%1.xlsx").arg(copies.size() + 1));
        if (!wb || !wb->keepOnlySheetForPrinting(name) || !wb->saveAs(copy)) {
            state.SkipWithError("cannot make the copies");
            return false;
        }
        copies << copy;
    }
    const QString user = profile + QStringLiteral("/user");
    if (!QFileInfo::exists(user + QStringLiteral("/registrymodifications.xcu"))) {
        QDir().mkpath(user);
        QFile f(user + QStringLiteral("/registrymodifications.xcu"));
        f.open(QIODevice::WriteOnly);
        f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)");
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(office::program(), QStringList{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(), QStringLiteral("--headless"),
                                           QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"), QStringLiteral("--nodefault"),
                                           QStringLiteral("--nologo"), QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                                           out.path()} +
                                   copies);
    if (!p.waitForFinished(600000) || p.exitCode() != 0 || !QFileInfo::exists(out.filePath(QStringLiteral("sheet3.pdf")))) {
        state.SkipWithError("LibreOffice failed");
        return false;
    }
    return true;
}

// Runs the program's events for ms, as while the user chooses in the print dialog.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_BeforeFirstPrint(benchmark::State& state)
{
    if (!prepared()) return state.SkipWithError("save failed");
    for (auto _ : state) {
        QTemporaryDir profile;  // a run's new profile, filled by its first conversion
        if (!renderTheWayBefore(profile.path(), state)) return;
    }
}

void BM_BeforeLaterPrint(benchmark::State& state)
{
    if (!prepared()) return state.SkipWithError("save failed");
    QTemporaryDir profile;
    if (!renderTheWayBefore(profile.path(), state)) return;
    for (auto _ : state)
        if (!renderTheWayBefore(profile.path(), state)) return;
}

// First prints, each after `before` has run untimed on a program with no LibreOffice running.
void firstPrints(benchmark::State& state, const std::function<void()>& before)
{
    if (!prepared()) return state.SkipWithError("save failed");
    for (auto _ : state) {
        state.PauseTiming();
        office::shutdown();
        before();
        state.ResumeTiming();
        if (!renderTypical(state)) return;
    }
}

// The first print of a run: no LibreOffice running; the filled profile an earlier run kept.
void BM_FirstPrint(benchmark::State& state)
{
    if (prepared() && !renderTypical(state)) return;  // an earlier run
    firstPrints(state, [] {});
}

// The first print of the very first run: not even the filled profile is there yet.
void BM_FirstPrintOfFirstRun(benchmark::State& state)
{
    firstPrints(state, [] {
        for (const QString& d : QDir(files::path(QStringLiteral("temp"))).entryList({QStringLiteral("office-profile-*")}, QDir::Dirs))
            QDir(files::path(QStringLiteral("temp/") + d)).removeRecursively();
    });
}

// The first print of a run when the print dialog has been open for a few seconds, during which
// LibreOffice started in the background.
void BM_FirstPrintAfterPrintDialog(benchmark::State& state)
{
    firstPrints(state, [&] {
        print::systemBackend()->prepare(files::path(QStringLiteral("temp/newfile.xlsx")));
        idle(static_cast<int>(state.range(0)));
    });
}

// A later print: LibreOffice is running and has printed before. Arg 1: the whole print area of
// each sheet rendered, as before only the printed pages were.
void BM_LaterPrint(benchmark::State& state)
{
    if (!prepared()) return state.SkipWithError("save failed");
    const bool whole = state.range(0) == 1;
    office::shutdown();
    if (!renderTypical(state, whole) || !renderTypical(state, whole)) return;
    for (auto _ : state)
        if (!renderTypical(state, whole)) return;
}

BENCHMARK(BM_BeforeFirstPrint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_FirstPrint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_FirstPrintOfFirstRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_FirstPrintAfterPrintDialog)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_BeforeLaterPrint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LaterPrint)->ArgName("wholePrintArea")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    const int rc = runAppBenchmarks(argc, argv, [] {
        if (office::available()) return true;
        std::fprintf(stderr, "LibreOffice (soffice) is not installed\n");
        return false;
    });
    office::shutdown();
    return rc;
}
