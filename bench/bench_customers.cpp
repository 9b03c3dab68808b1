// The customer register on a shop's data: 50,000 customers with 80,000 vehicles, in a database
// made from the program's own schema (with its lookup indexes) and, for comparison, in one whose
// only indexes are those of the unique keys (a database from before).
#include "appbench.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "core/startup.h"
#include "customers/frmKokyaku.h"
#include "platform/db/connection.h"
#include "platform/forms/msgbox.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// With the lookup indexes (the program's schema) or without them (an older database).
void useIndexes(bool on)
{
    db::Connection cn;
    cn.Open(QStringLiteral("temp\\KokyakuDB.mdb"));
    if (on) {
        run(cn, QStringLiteral("CREATE INDEX IF NOT EXISTS Kokyaku_Syaryou_KNo ON Kokyaku_Syaryou (KNo)"));
        run(cn, QStringLiteral("CREATE INDEX IF NOT EXISTS Kokyaku_Jyouhou_Namae ON Kokyaku_Jyouhou (Namae COLLATE NOCASE)"));
    } else {
        run(cn, QStringLiteral("DROP INDEX IF EXISTS Kokyaku_Syaryou_KNo"));
        run(cn, QStringLiteral("DROP INDEX IF EXISTS Kokyaku_Jyouhou_Namae"));
    }
}

frmKokyaku& openRegister()
{
    frmKokyaku& f = vb::form<frmKokyaku>();
    f.Show();
    QApplication::processEvents();  // laid out and painted
    return f;
}

void closeRegister()
{
    vb::unloadForm<frmKokyaku>();
    vb::form<frmMitumori>().Hide();  // unloading the main form would end the program
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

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

// "検索" for a name near the end of the key order: the customer and its vehicles shown.
void BM_NameSearch(benchmark::State& state)
{
    useIndexes(true);
    frmKokyaku& f = openRegister();
    const QString name = QStringLiteral("顧客%1").arg(kCustomers - 10);
    for (auto _ : state) {
        f.cboKName->setText(name);
        f.cmdKensaku_Click();
        state.PauseTiming();
        if (f.txtNamae->Text() != name) state.SkipWithError("not found");
        f.Command1_Click();
        state.ResumeTiming();
    }
    closeRegister();
}
BENCHMARK(BM_NameSearch)->Unit(benchmark::kMillisecond);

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

// "新規作成", a name, "OK": new keys, both rows in one transaction, the list of names again.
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

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv, fillCustomers); }
