// The work-line editor on shop-sized data: its catalogue lists on a parts table of 50,000 rows
// (query and list together, as the editor fills them), and the editor opening on a document
// with the most lines it holds.
#include "appbench.h"
#include "core/connections.h"
#include "core/document.h"
#include "core/startup.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "worklines/catalogue.h"
#include "worklines/frmSakusei.h"
#include "worklines/linepricing.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Rows per table: makeCatalogue fills 25 categories × 20 classes × kParts / 500 = 100 parts, so 25
// × 20 × 100 = 50,000 rows in each of Sedan and Plain.
constexpr int kParts = 50000;

// Runs the statements in order and stops at the first one that fails, so no later statement runs
// after it; makeCatalogue relies on this to give up when BEGIN or a CREATE TABLE fails.
bool execAll(db::Connection& cn, const QStringList& sql)
{
    for (const QString& s : sql)
        if (!cn.Execute(s)) return false;
    return true;
}

// data/Bench.db: "Sedan" (the catalogue reads it, with its indexes) and "Plain" (the same rows
// without indexes, for comparison); 25 categories of 20 classes of 100 parts.
bool makeCatalogue()
{
    // Opening with WriteOnly truncates the file to zero bytes, so each run starts from an empty
    // database; tables left by an earlier run would make the CREATE TABLE statements fail.
    QFile f(files::path(QStringLiteral("data/Bench.db")));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.close();
    db::Connection cn;
    if (!cn.Open(QStringLiteral("data/Bench.db"))) return false;
    if (!execAll(cn, {QStringLiteral("BEGIN"),
                      QStringLiteral("CREATE TABLE Sedan (Num INTEGER, BNum INTEGER, 分類 TEXT, KNum INTEGER, 区分 TEXT, 部品名 TEXT)"),
                      QStringLiteral("CREATE TABLE Plain (Num INTEGER, BNum INTEGER, 分類 TEXT, KNum INTEGER, 区分 TEXT, 部品名 TEXT)")}))
        return false;
    // Both tables get the same rows in the same order: Num n, BNum b × 10, KNum k × 10. For
    // example b = 13, k = 10, n = 1 gives BNum 130, KNum 100 and the name ending 13-10-1, the
    // category and class the list benchmarks select.
    for (int b = 1; b <= 25; ++b)
        for (int k = 1; k <= 20; ++k)
            for (int n = 1; n <= kParts / 500; ++n)
                for (const char* table : {"Sedan", "Plain"})
                    if (!cn.Execute(QStringLiteral("INSERT INTO %1 VALUES (?,?,?,?,?,?)").arg(QString::fromLatin1(table)),
                                    {n, b * 10, QStringLiteral("分類%1").arg(b), k * 10, QStringLiteral("区分%1").arg(k),
                                     QStringLiteral("ﾌﾞﾋﾝ%1-%2-%3").arg(b).arg(k).arg(n)}))
                        return false;
    // The 100,000 inserts all sit in the one transaction opened by BEGIN and are committed
    // together here.
    if (!cn.Execute(QStringLiteral("COMMIT"))) return false;
    // Adds rows to CarSet.db naming the database Bench and the table Sedan, the same names
    // benchDocument puts into gMakerDB and gCarTable.
    db::Connection carSet;
    if (!carSet.Open(QStringLiteral("data/CarSet.db"))) return false;
    return execAll(carSet, {QStringLiteral("INSERT INTO M_TCarSec (Name, DBName) VALUES ('ベンチ', 'Bench')"),
                            QStringLiteral("INSERT INTO M_TCarType (Type, TName) VALUES ('ベンチ', 'Sedan')")});
}

// Puts the global document into the state the editor reads: maker, car table and `lines` identical
// work lines of 11 cells each. redim takes upper bounds (columns 0 to 10 are filled), so row
// `lines` is dimensioned but left empty.
void benchDocument(int lines)
{
    gRato = 8000;
    gPaintRato = 8000;
    gMakerDB = QStringLiteral("Bench");
    gMakerName = QStringLiteral("ベンチ");
    gCarTable = QStringLiteral("Sedan");
    gCarTypeName = QStringLiteral("ベンチ");
    gWorkRows = static_cast<int16_t>(lines);
    gWorkLines.redim(lines, 10);
    for (int i = 0; i < lines; ++i) {
        const QString cells[] = {QString::number(i + 1), QStringLiteral("右Fr"), QStringLiteral("ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｶﾊﾞｰ%1").arg(i),
                                 QStringLiteral("52119-%1").arg(i), QStringLiteral("取替"), QStringLiteral("1.20"),
                                 QStringLiteral("9,600"), QStringLiteral("38,500"), QStringLiteral("1"),
                                 QStringLiteral("38,500"), QString()};
        for (int c = 0; c <= 10; ++c) gWorkLines.set(i, c, cells[c]);
    }
    // The sums match the cells of each line times the line count; for 394 lines that is 3,782,400
    // + 15,169,000 = 18,951,400.
    gKoutinSum = 9600 * lines;
    gBuhinSum = 38500 * lines;
    gWorkSubTotal = gKoutinSum + gBuhinSum;
}

// After unloading, the deferred deletes still pending are delivered at once, so the form object is
// destroyed before the next benchmark or iteration asks vb::form for one.
void closeEditor()
{
    vb::unloadForm<frmSakusei>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- the catalogue lists as the editor fills them ----------------------------------------------

void BM_CategoryList(benchmark::State& state)
{
    // A document with no lines, so only the catalogue lists are timed, not the work-line grid.
    benchDocument(0);
    auto& f = vb::form<frmSakusei>();
    for (auto _ : state) {
        f.LoadBunruiList();
        benchmark::DoNotOptimize(f.dlstB->ListCount());
    }
    // Reported once after the loop, from the list as the last iteration left it.
    state.counters["items"] = f.dlstB->ListCount();
    closeEditor();
}
BENCHMARK(BM_CategoryList)->Unit(benchmark::kMillisecond);

void BM_ClassList(benchmark::State& state)
{
    benchDocument(0);
    auto& f = vb::form<frmSakusei>();
    // Category 130 comes from b = 13 in makeCatalogue, which has 20 classes of 100 parts each.
    f.dlstB->setListIndex(12);  // category 130
    for (auto _ : state) {
        f.LoadKubunList();
        benchmark::DoNotOptimize(f.dlstK->ListCount());
    }
    state.counters["items"] = f.dlstK->ListCount();
    closeEditor();
}
BENCHMARK(BM_ClassList)->Unit(benchmark::kMillisecond);

void BM_PartGrid(benchmark::State& state)
{
    benchDocument(0);
    auto& f = vb::form<frmSakusei>();
    f.dlstB->setListIndex(12);
    f.dlstK->setListIndex(9);  // class 100
    for (auto _ : state) {
        f.LoadBuhinList();
        benchmark::DoNotOptimize(f.HFlg4->Rows());
    }
    // One grid row is not counted as an item; class 100 of category 130 has 100 rows in the table.
    state.counters["items"] = f.HFlg4->Rows() - 1;
    closeEditor();
}
BENCHMARK(BM_PartGrid)->Unit(benchmark::kMillisecond);

// The category query on the same rows without the catalogue's indexes (what it cost before).
void BM_CategoriesQueryWithoutIndexes(benchmark::State& state)
{
    // Uses its own connection and no form, so only the query on Plain and its RecordCount are
    // timed.
    db::Connection cn;
    cn.Open(QStringLiteral("data/Bench.db"));
    for (auto _ : state) {
        db::Recordset rs;
        worklines::openCategories(rs, cn, QStringLiteral("Plain"));
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_CategoriesQueryWithoutIndexes)->Unit(benchmark::kMillisecond);

// --- the editor opening ------------------------------------------------------------------------

// Loading and showing the editor on a document of 394 lines: grid, sums, catalogue, activation.
void BM_EditorOpenWith394Lines(benchmark::State& state)
{
    // The document is built once with the most lines the editor holds; only the form is loaded and
    // unloaded in each iteration.
    benchDocument(worklines::kMaxWorkLines);
    for (auto _ : state) {
        auto& f = vb::form<frmSakusei>();
        f.Show();
        benchmark::DoNotOptimize(f.lineCount());
        // Closing is left out of the timing, and each iteration starts from an unloaded form, so
        // Show is measured as a full load.
        state.PauseTiming();
        closeEditor();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorOpenWith394Lines)->Unit(benchmark::kMillisecond);

}  // namespace

// makeCatalogue is handed to the shared runner together with its arguments; the benchmarks above
// read the data/Bench.db it writes.
int main(int argc, char** argv) { return runAppBenchmarks(argc, argv, makeCatalogue); }
