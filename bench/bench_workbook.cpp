// Saving and loading the largest estimate (394 work lines, 73 painting lines, 9 non-taxable
// lines) with our workbook engine, and for comparison LibreOffice headless opening, recalculating
// and saving the same workbook; refusing files made to exhaust memory.
#include "appbench.h"
#include "core/document.h"
#include "core/startup.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/sheet/workbook.h"
#include "workbook/estimatexls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zip.h>

#include <string>

namespace {

void largestDocument()
{
    resetDocumentForTesting();
    gFileName = QStringLiteral("bench.xlsx");
    gEditMode = true;
    gDenpyoNo = QStringLiteral("261214001");
    for (size_t k = 0; k < gKData.size(); ++k) gKData[k] = QStringLiteral("会社%1").arg(k);
    for (size_t k = 0; k < gKokyaku.size(); ++k) gKokyaku[k] = QStringLiteral("顧客%1").arg(k);
    for (size_t k = 0; k < gHeader.size(); ++k) gHeader[k] = QStringLiteral("車両%1").arg(k);
    for (size_t k = 0; k < gBumpaParams.size(); ++k) gBumpaParams[k] = QString::number(k);
    gWorkRows = 394;
    gWorkLines.redim(394, 10);
    for (int i = 0; i < 394; ++i) {
        const QStringList f = {QString::number(i + 1), QStringLiteral("フロント"), QStringLiteral("ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ%1").arg(i),
                               QStringLiteral("52119-%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("取替"), QStringLiteral("1.50"),
                               QStringLiteral("12,000"), QStringLiteral("8,500"), QStringLiteral("1"), QStringLiteral("8,500"), QString()};
        for (int j = 0; j <= 10; ++j) gWorkLines.set(i, j, f[j]);
    }
    gPaintRows = 73;
    gPaintLines.redim(73, 9);
    for (int i = 0; i < 73; ++i) {
        const QStringList f = {QString::number(i + 1), QStringLiteral("ボディ"), QStringLiteral("ﾄﾞｱ"), QStringLiteral("新品"),
                               QStringLiteral("1/1"), QStringLiteral("2.30"), QString(), QStringLiteral("11,500"), QStringLiteral("3,450")};
        for (int j = 0; j <= 8; ++j) gPaintLines.set(i, j, f[j]);
    }
    gHikazeiRows = 9;
    gHikazei.redim(9, 2);
    for (int i = 0; i < 9; ++i) {
        gHikazei.set(i, 0, QString::number(i + 1));
        gHikazei.set(i, 1, QStringLiteral("重量税"));
        gHikazei.set(i, 2, QStringLiteral("24,600"));
    }
}

void BM_SaveLargestEstimate(benchmark::State& state)
{
    largestDocument();
    for (auto _ : state) {
        if (!SaveEstimateXls()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveLargestEstimate)->Unit(benchmark::kMillisecond);

void BM_LoadLargestEstimate(benchmark::State& state)
{
    largestDocument();
    if (!SaveEstimateXls()) state.SkipWithError("save failed");
    for (auto _ : state) {
        if (!LoadEstimateXls()) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadLargestEstimate)->Unit(benchmark::kMillisecond);

// Files made to exhaust memory are refused without being unpacked or parsed in full: a 32 MiB
// sheet that is one part over the limit (a few kilobytes on disk), and a sheet of empty rows
// just within the size limits but with more rows than a sheet can hold.
std::string bombSheet(size_t rows)
{
    std::string s = R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    s.reserve(s.size() + rows * 6 + 32);
    for (size_t i = 0; i < rows; ++i) s += "<row/>";
    return s + "</sheetData></worksheet>";
}

// The bytes of the template with its sheet D replaced.
QByteArray templateWith(const std::string& sheet)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("bomb.xlsx"));
    if (!QFile::copy(files::path(QStringLiteral("temp/newfile.xlsx")), copy)) return {};
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(copy).constData(), 0, &err);
    if (!z) return {};
    const zip_int64_t idx = zip_name_locate(z, "xl/worksheets/sheet1.xml", 0);
    zip_source_t* src = zip_source_buffer(z, sheet.data(), sheet.size(), 0);
    if (idx < 0 || zip_file_replace(z, static_cast<zip_uint64_t>(idx), src, 0) < 0 || zip_close(z) != 0) return {};
    QFile f(copy);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_RefuseOversizedPart(benchmark::State& state)
{
    const QByteArray file = templateWith(bombSheet(static_cast<size_t>(sheet::kMaxPartBytes / 6 + 1)));
    state.counters["file_kB"] = static_cast<double>(file.size()) / 1024;
    for (auto _ : state)
        if (sheet::Workbook::fromData(file)) state.SkipWithError("not refused");
}
BENCHMARK(BM_RefuseOversizedPart)->Unit(benchmark::kMillisecond);

void BM_RefuseTooManyRows(benchmark::State& state)
{
    const QByteArray file = templateWith(bombSheet(static_cast<size_t>(sheet::kMaxRows) + 1));
    state.counters["file_kB"] = static_cast<double>(file.size()) / 1024;
    for (auto _ : state) {
        auto wb = sheet::Workbook::fromData(file);
        if (!wb || wb->sheet(QStringLiteral("D"))) state.SkipWithError("not refused");
    }
}
BENCHMARK(BM_RefuseTooManyRows)->Unit(benchmark::kMillisecond);

// LibreOffice headless opens the workbook, recalculates every formula and saves it again: the
// nearest thing on Linux to driving a spreadsheet program for one save.
void BM_LibreOfficeConvertSameWorkbook(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        state.SkipWithError("LibreOffice (soffice) is not installed");
        return;
    }
    largestDocument();
    if (!SaveEstimateXls()) state.SkipWithError("save failed");
    QTemporaryDir profile, out;
    QDir(profile.path()).mkpath(QStringLiteral("user"));
    QFile xcu(profile.path() + QStringLiteral("/user/registrymodifications.xcu"));
    if (xcu.open(QIODevice::WriteOnly))
        xcu.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)");
    xcu.close();
    const QStringList args = {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                              QStringLiteral("--norestore"), QStringLiteral("--convert-to"), QStringLiteral("xlsx"),
                              QStringLiteral("--outdir"), out.path(), EstimateWorkbookPath()};
    {
        // the first start of a fresh profile is not what a shop waits for every time
        QProcess warm;
        warm.start(QStringLiteral("soffice"), args);
        warm.waitForFinished(180000);
    }
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("soffice"), args);
        if (!p.waitForFinished(180000) || p.exitCode() != 0) state.SkipWithError("soffice failed");
    }
}
BENCHMARK(BM_LibreOfficeConvertSameWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv); }
