// Saving and loading the largest estimate (394 work lines, 73 painting lines, 9 non-taxable
// lines) with our workbook engine, the way it is done now and the way it was done before
// (today/), and for comparison LibreOffice headless opening, recalculating and saving the same
// workbook, started for it and running in the background; refusing a workbook changed by hand
// (a row or a column taken out, a line emptied, rows put in with a rate typed over, a labour in
// words); refusing files made to exhaust memory. The last lines compare the figures of the run
// (medians with --benchmark_repetitions).
#include "appbench.h"
#include "estimate_today.h"
#include "platform/print/office.h"
#include "core/document.h"
#include "core/startup.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/sheet/workbook.h"
#include "workbook/estimatexls.h"

#include "../tests/workbook/workbook_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zip.h>

#include <functional>
#include <map>
#include <string>

namespace {

void largestDocument()
{
    resetDocumentForTesting();
    gFileName = QStringLiteral("bench.xlsx");
    gEditMode = true;
    gDenpyoNo = QStringLiteral("261214001");
    for (size_t k = 0; k < gKData.size(); ++k) gKData[k] = QStringLiteral("会社%1").arg(k);
    gKData[11] = QStringLiteral("10");  // the tax rate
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
    // the totals the editors leave with these lines
    gKoutinSum = 394 * 12000;
    gBuhinSum = 394 * 8500;
    gWorkSubTotal = gKoutinSum + gBuhinSum;
    gZairyoKeisu = QStringLiteral("0.3");
    gPaintKoutinSum = 73 * 11500;
    gPaintZairyoSum = 251850;
    gPaintSubTotal = gPaintKoutinSum + gPaintZairyoSum;
    gHikazeiRows = 9;
    gHikazeiSum = 9 * 24600;
    // as the editors' OK leaves them
    gPaintEntered = true;
    gHikazeiSet = true;
}

// The program's event loop deletes the wait dialog a save or load unloaded once it returns; a
// benchmark has no event loop, so it does that here, timed with the rest (without it the
// dialogs would pile up and every iteration would run on fresh memory).
void deleteUnloadedForms() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void BM_SaveLargestEstimate(benchmark::State& state)
{
    largestDocument();
    for (auto _ : state) {
        if (!SaveEstimateXls()) state.SkipWithError("save failed");
        deleteUnloadedForms();
    }    state.counters["file_kB"] = static_cast<double>(QFileInfo(EstimateWorkbookPath()).size()) / 1024;
}
BENCHMARK(BM_SaveLargestEstimate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveLargestEstimateToday(benchmark::State& state)
{
    largestDocument();
    for (auto _ : state) {
        if (!SaveEstimateXlsToday()) state.SkipWithError("save failed");
        deleteUnloadedForms();
    }    state.counters["file_kB"] = static_cast<double>(QFileInfo(EstimateWorkbookPath()).size()) / 1024;
}
BENCHMARK(BM_SaveLargestEstimateToday)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadLargestEstimate(benchmark::State& state)
{
    largestDocument();
    if (!SaveEstimateXls()) state.SkipWithError("save failed");
    for (auto _ : state) {
        if (!LoadEstimateXls()) state.SkipWithError("load failed");
        deleteUnloadedForms();
    }
}
BENCHMARK(BM_LoadLargestEstimate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadLargestEstimateToday(benchmark::State& state)
{
    largestDocument();
    if (!SaveEstimateXls()) state.SkipWithError("save failed");
    for (auto _ : state) {
        if (!LoadEstimateXlsToday()) state.SkipWithError("load failed");
        deleteUnloadedForms();
    }
}
BENCHMARK(BM_LoadLargestEstimateToday)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest estimate saved, then its sheet "D" changed by hand.
bool largestChanged(const std::function<bool(sheet::Worksheet&)>& change)
{
    largestDocument();
    if (!SaveEstimateXls()) return false;
    auto wb = sheet::Workbook::open(EstimateWorkbookPath());
    sheet::Worksheet* d = wb ? wb->sheet(QStringLiteral("D")) : nullptr;
    return d && change(*d) && wb->saveAs(EstimateWorkbookPath());
}

// Row 7 of "D" taken out, as a spreadsheet program takes a row out: the refusal tries the
// layouts the file could have had before it says what moved, a wait the clerk has before the
// message.
bool largestWithARowTakenOut()
{
    return largestChanged([](sheet::Worksheet& d) { return wbtest::shift(d, wbtest::Along::Rows, 7, -1); });
}

// Column D of "D" taken out: every cell right of it moved, and columns are tried as rows are.
bool largestWithAColumnTakenOut()
{
    return largestChanged([](sheet::Worksheet& d) { return wbtest::shift(d, wbtest::Along::Columns, 4, -1); });
}

// Two blank rows put in above the lines, and the discount rate typed over: the rows are found
// though the first fault is above them, and the steps are tried on a copy.
bool largestWithRowsPutInAndARate()
{
    return largestChanged([](sheet::Worksheet& d) { return wbtest::shift(d, wbtest::Along::Rows, 6, 2) && d.putNumber(1, 7, 1005); });
}

// A labour in the middle typed as words: a value of another kind, which rows or columns taken
// out could have left there, so every layout near it is tried before its amount is worked out
// from the labour total.
bool largestWithALabourInWords()
{
    return largestChanged([](sheet::Worksheet& d) { return d.putText(200, 7, QStringLiteral("一万二千")); });
}

// The cells of one line in the middle emptied: no layout explains it, so every one tried is
// tried, the longest wait of a refusal.
bool largestWithALineEmptied()
{
    return largestChanged([](sheet::Worksheet& d) {
        for (int col = 1; col <= 11; ++col)
            if (!d.clear(200, col)) return false;
        return true;
    });
}

// Each workbook changed by hand, refused now and taken or refused today's way (at once; the
// time is the same either way), as "BM_Refuse<name>" and "BM_Refuse<name>Today".
struct Refusal {
    const char* name;
    const char* what;  // for the comparison
    bool (*make)();
};
const Refusal kRefusals[] = {
    {"RowTakenOut", "a row taken out", largestWithARowTakenOut},
    {"LineEmptied", "a line emptied", largestWithALineEmptied},
    {"ColumnTakenOut", "a column taken out", largestWithAColumnTakenOut},
    {"RowsPutInAndARate", "rows put in, a rate typed over", largestWithRowsPutInAndARate},
    {"LabourInWords", "a labour in words", largestWithALabourInWords},
};

void refuse(benchmark::State& state, bool (*make)(), bool (*load)())
{
    if (!make()) state.SkipWithError("the workbook could not be made");
    vb::setMsgBoxResponder([](const QString&, int, const QString&) { return static_cast<int>(vb::vbOK); });
    for (auto _ : state) {
        load();
        deleteUnloadedForms();
    }
    vb::setMsgBoxResponder([](const QString& text, int, const QString&) {
        std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
        return static_cast<int>(vb::vbOK);
    });
}

void registerRefusals()
{
    for (const Refusal& r : kRefusals)
        for (const auto& [suffix, load] : {std::pair<const char*, bool (*)()>{"", LoadEstimateXls}, {"Today", LoadEstimateXlsToday}})
            benchmark::RegisterBenchmark((std::string("BM_Refuse") + r.name + suffix).c_str(),
                                         [make = r.make, load = load](benchmark::State& state) { refuse(state, make, load); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
}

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

// LibreOffice headless opens the workbook, recalculates every formula and saves it again, as the
// program has it convert a workbook (office::convert, on its own profile that records the
// version): the nearest thing on Linux to driving a spreadsheet program for one save. Once as a
// LibreOffice started for the conversion alone, once handed to the LibreOffice the program keeps
// running in the background after its first conversion.
bool prepareForLibreOffice(benchmark::State& state, QTemporaryDir& out)
{
    if (!office::available()) {
        state.SkipWithError("LibreOffice (soffice) is not installed");
        return false;
    }
    largestDocument();
    if (!SaveEstimateXls()) {
        state.SkipWithError("save failed");
        return false;
    }
    // the very first start fills the profile: not what a shop waits for every time
    const office::Result first = office::convert({EstimateWorkbookPath()}, QStringLiteral("xlsx"), out.path());
    if (!first.ok) state.SkipWithError(first.error.toUtf8().constData());
    return first.ok;
}

bool convertSame(benchmark::State& state, const QTemporaryDir& out)
{
    const office::Result r = office::convert({EstimateWorkbookPath()}, QStringLiteral("xlsx"), out.path());
    if (!r.ok) state.SkipWithError(r.error.toUtf8().constData());
    return r.ok;
}

void BM_LibreOfficeOneShot(benchmark::State& state)
{
    QTemporaryDir out;
    if (!prepareForLibreOffice(state, out)) return;
    for (auto _ : state) {
        state.PauseTiming();
        office::shutdown();  // no LibreOffice running: this conversion starts its own
        state.ResumeTiming();
        if (!convertSame(state, out)) return;
    }
    office::shutdown();
}
BENCHMARK(BM_LibreOfficeOneShot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

void BM_LibreOfficeWarm(benchmark::State& state)
{
    QTemporaryDir out;
    if (!prepareForLibreOffice(state, out)) return;
    // the first conversion starts the background LibreOffice, the second waits until it is ready
    if (!convertSame(state, out) || !office::backgroundGroup()) {
        if (!office::backgroundGroup()) state.SkipWithError("no background LibreOffice");
        return;
    }
    for (auto _ : state)
        if (!convertSame(state, out)) return;
    if (!office::backgroundGroup()) state.SkipWithError("the background LibreOffice ended");
}
BENCHMARK(BM_LibreOfficeWarm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

// The console report, and at the end the figures of this run side by side.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            // with repetitions the median decides
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            auto& slot = m_ms[r.run_name.function_name];
            if (median || !slot.median) slot = {r.GetAdjustedRealTime() * factor(r.time_unit), median};
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        compare("save", "BM_SaveLargestEstimateToday", "BM_SaveLargestEstimate");
        compare("load", "BM_LoadLargestEstimateToday", "BM_LoadLargestEstimate");
        for (const Refusal& r : kRefusals)
            compare((std::string("refusal (") + r.what + ")").c_str(), std::string("BM_Refuse") + r.name + "Today", std::string("BM_Refuse") + r.name);
        const double save = ms("BM_SaveLargestEstimate"), load = ms("BM_LoadLargestEstimate");
        for (const auto& [name, how] : {std::pair{"BM_LibreOfficeOneShot", "started for it"}, {"BM_LibreOfficeWarm", "running in the background"}}) {
            const double lo = ms(name);
            if (lo > 0 && save > 0 && load > 0)
                std::printf("LibreOffice %s converting the same workbook: %.0f ms, %.0fx a save now, %.0fx a load now\n", how, lo, lo / save,
                            lo / load);
        }
    }

private:
    struct Figure {
        double ms = 0;
        bool median = false;
    };
    static double factor(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-6;
        case benchmark::kMicrosecond: return 1e-3;
        case benchmark::kMillisecond: return 1;
        case benchmark::kSecond: return 1e3;
        }
        return 1;
    }
    double ms(const std::string& name) const
    {
        auto it = m_ms.find(name);
        return it == m_ms.end() ? 0 : it->second.ms;
    }
    void compare(const char* what, const std::string& before, const std::string& now) const
    {
        const double a = ms(before), b = ms(now);
        if (a > 0 && b > 0) std::printf("%s of the largest estimate: today's way %.2f ms, now %.2f ms (%.1fx faster)\n", what, a, b, a / b);
    }
    std::map<std::string, Figure> m_ms;
};

}  // namespace

int main(int argc, char** argv)
{
    ComparingReporter reporter;
    registerRefusals();
    const int rc = runAppBenchmarks(argc, argv, {}, &reporter);
    office::shutdown();
    return rc;
}
