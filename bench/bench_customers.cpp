// The customer register and the customer table view on a shop's data: 50,000 customers with
// 80,000 vehicles, in a database made from the program's own schema (with its lookup indexes)
// and, for comparison, in one whose only indexes are those of the unique keys (a database from
// before).
//
// Memory is the resident set from /proc/self/statm, in MB; "trimmed" figures are taken after
// malloc_trim(0), which hands the allocator's free pages back to the system.
#include "appbench.h"
#include "customerdata.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "core/startup.h"
#include "customers/frmKokyaku.h"
#include "customers/frmKokyakuSett.h"
#include "platform/db/connection.h"
#include "platform/forms/msgbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kCustomers = kBenchCustomers;

// Names written in each form near the end of the key order, and how a clerk may type them.
struct Written {
    const char* form;
    const char* stored;  // nullptr: nobody has the name
    const char* typed;
};
constexpr Written kWritten[] = {
    {"kanji", "顧客49990", "顧客49990"},
    {"full-width letters, other case", "ＸＹＺ商事", "ｘｙｚ商事"},
    {"half-width katakana", "ｻﾄｳ ﾊﾅｺ", "ｻﾄｳ ﾊﾅｺ"},
    {"hiragana", "さとう はなこ", "さとう はなこ"},
    {"letters, other case", "Smith Motors", "SMITH MOTORS"},
    {"full-width, nobody", nullptr, "ＮＯＢＯＤＹ"},
};

// Customer k's name: "顧客k", but customer 50000 - i carries the name of kWritten[i], i > 0.
QString customerName(int k)
{
    const int i = kCustomers - k;
    if (i > 0 && i < int(std::size(kWritten)) && kWritten[i].stored) return QString::fromUtf8(kWritten[i].stored);
    return QStringLiteral("顧客%1").arg(k);
}

// The rows a table holds now (the saving benchmark adds customers).
int rowsIn(const char* table)
{
    db::Connection cn;
    cn.Open(QStringLiteral("temp\\KokyakuDB.mdb"));
    QSqlQuery q(cn.database());
    return q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))) && q.next() ? q.value(0).toInt() : -1;
}

// With the lookup indexes (the program's schema) or without them (an older database).
void useIndexes(bool on)
{
    db::Connection cn;
    cn.Open(QStringLiteral("temp\\KokyakuDB.mdb"));
    if (on) {
        runSql(cn, QStringLiteral("CREATE INDEX IF NOT EXISTS Kokyaku_Syaryou_KNo ON Kokyaku_Syaryou (KNo)"));
        runSql(cn, QStringLiteral("CREATE INDEX IF NOT EXISTS Kokyaku_Jyouhou_Namae ON Kokyaku_Jyouhou (Namae COLLATE NOCASE)"));
    } else {
        runSql(cn, QStringLiteral("DROP INDEX IF EXISTS Kokyaku_Syaryou_KNo"));
        runSql(cn, QStringLiteral("DROP INDEX IF EXISTS Kokyaku_Jyouhou_Namae"));
    }
}

double residentMB()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double trimmedMB()
{
    malloc_trim(0);
    return residentMB();
}

template <class F>
F& openForm()
{
    F& f = vb::form<F>();
    f.Show();
    QApplication::processEvents();  // laid out and painted
    return f;
}

// The form unloaded and gone; the main form, which closing the register shows, hidden again
// (unloading it would end the program).
template <class F>
void closeForm()
{
    vb::unloadForm<F>();
    if (vb::isLoaded<frmMitumori>()) vb::form<frmMitumori>().Hide();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

frmKokyaku& openRegister() { return openForm<frmKokyaku>(); }
void closeRegister() { closeForm<frmKokyaku>(); }

// From nothing to the first customer on screen with its vehicles. Without the lookup indexes
// this is the first opening of an older database, which makes them.
void BM_RegisterOpen(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        useIndexes(state.range(0) != 0);
        state.ResumeTiming();
        frmKokyaku& f = openRegister();
        benchmark::DoNotOptimize(f.txtNamae->Text());
        state.PauseTiming();
        if (f.txtKNo->Text() != QStringLiteral("1")) state.SkipWithError("the first customer is not shown");
        closeRegister();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegisterOpen)->Arg(1)->Arg(0)->ArgName("indexes")->Unit(benchmark::kMillisecond);

double gHeldSearchMs[std::size(kWritten)] = {};  // the new way's mean search, for the ratio

// "検索" for a name near the end of the key order, in each form of writing, letter case as the
// clerk typed it: the customer and its vehicles shown (none for a name nobody has). held:1 finds
// through the names the register holds in memory; held:0 is the way before, the database's
// index for names in A to Z and every row compared for a name with other letters. The ratio is
// the way before over the new way, in the same run.
void BM_NameSearch(benchmark::State& state)
{
    const Written& w = kWritten[state.range(0)];
    const bool held = state.range(1) != 0;
    state.SetLabel(w.form);
    useIndexes(true);
    CustomerStore::holdNamesInMemory = held;
    frmKokyaku& f = openRegister();
    CustomerStore::holdNamesInMemory = true;
    const QString typed = QString::fromUtf8(w.typed);
    const QString expected = w.stored ? QString::fromUtf8(w.stored) : QString();
    QElapsedTimer clock;
    qint64 searchNs = 0;
    for (auto _ : state) {
        clock.start();
        f.cboKName->setText(typed);
        f.cmdKensaku_Click();
        searchNs += clock.nsecsElapsed();
        state.PauseTiming();
        if (f.txtNamae->Text() != expected) state.SkipWithError("not the customer sought");
        f.Command1_Click();
        state.ResumeTiming();
    }
    closeRegister();
    const double ms = state.iterations() ? double(searchNs) / 1e6 / double(state.iterations()) : 0;
    if (held) gHeldSearchMs[state.range(0)] = ms;
    else if (gHeldSearchMs[state.range(0)] > 0) state.counters["ratio"] = ms / gHeldSearchMs[state.range(0)];
}
BENCHMARK(BM_NameSearch)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(std::size(kWritten)) - 1, 1), {1, 0}})
    ->ArgNames({"form", "held"})
    ->Unit(benchmark::kMillisecond);

// ">>": the next customer, its vehicles and the count.
void BM_NextCustomer(benchmark::State& state)
{
    useIndexes(true);
    frmKokyaku& f = openRegister();
    for (auto _ : state) {
        f.cmdNext_Click();
        if (!f.cmdNext->isEnabled()) f.cmdFirst_Click();
    }
    closeRegister();
}
BENCHMARK(BM_NextCustomer)->Unit(benchmark::kMillisecond);

// "新規作成", a name, "OK": new keys, both rows in one transaction, the name added to the search
// list and to the names held for the search (nothing read again).
void BM_NewCustomerSaved(benchmark::State& state)
{
    useIndexes(true);
    frmKokyaku& f = openRegister();
    for (auto _ : state) {
        f.cmdNew_Click();
        f.txtNamae->setText(QStringLiteral("新規顧客"));
        f.cmdOK_Click();
        if (f.mode() != frmKokyaku::Mode::Browse) state.SkipWithError("not saved");
    }
    closeRegister();
}
BENCHMARK(BM_NewCustomerSaved)->Unit(benchmark::kMillisecond)->Iterations(20);

double gFetchAsShownMs = 0;  // the new way's median opening, for the ratio

// The table view from nothing to both grids on screen with every row there to scroll to. Arg 1
// fetches the rows the grids show; arg 0 is the way before, every row of both tables read first,
// measured after it so that its memory does not weigh on the new way's figures. The ratio is
// the way before over the new way, in the same run. Memory: nothing open (after a first opening
// and closing, which sets up what every later grid shares), with the register open, with the
// view open, after it closed, and after closing and trimming.
void BM_TableViewOpen(benchmark::State& state)
{
    const bool fetchAsShown = state.range(0) != 0;
    useIndexes(true);
    frmKokyakuSett::readAllRowsFirst = false;
    openForm<frmKokyakuSett>();
    closeForm<frmKokyakuSett>();
    frmKokyaku& k = openRegister();
    benchmark::DoNotOptimize(k.txtNamae->Text());
    const double withRegister = residentMB();
    closeRegister();
    const double before = trimmedMB();

    frmKokyakuSett::readAllRowsFirst = !fetchAsShown;
    const int customers = rowsIn("Kokyaku_Jyouhou");
    const int vehicles = rowsIn("Kokyaku_Syaryou");
    double open = 0, closed = 0, trimmed = 0;
    QElapsedTimer clock;
    std::vector<double> times;
    for (auto _ : state) {
        clock.start();
        frmKokyakuSett& f = openForm<frmKokyakuSett>();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        if (customers < kCustomers || f.DGK1->model()->rowCount() != customers ||
            f.DGS1->model()->rowCount() != vehicles) {
            closeForm<frmKokyakuSett>();
            state.SkipWithError("not every row is there");
            break;
        }
        open = std::max(open, residentMB());
        closeForm<frmKokyakuSett>();
        closed = std::max(closed, residentMB());
        trimmed = std::max(trimmed, trimmedMB());
        state.ResumeTiming();
    }
    frmKokyakuSett::readAllRowsFirst = false;

    // the machine is shared: the median of the openings stands for each way
    std::sort(times.begin(), times.end());
    const double ms = times.empty() ? 0 : times[times.size() / 2];
    state.counters["median_ms"] = ms;
    if (fetchAsShown) gFetchAsShownMs = ms;
    else if (gFetchAsShownMs > 0) state.counters["ratio"] = ms / gFetchAsShownMs;
    state.counters["MB_before"] = before;
    state.counters["MB_register"] = withRegister;
    state.counters["MB_open"] = open;
    state.counters["MB_closed"] = closed;
    state.counters["MB_trimmed"] = trimmed;
}
BENCHMARK(BM_TableViewOpen)->Arg(1)->ArgName("fetch_as_shown")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TableViewOpen)->Arg(0)->ArgName("fetch_as_shown")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv, [] { return fillCustomers(customerName); }); }
