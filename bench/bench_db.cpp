// Data layer on shop-sized data: a parts table of 50,000 rows and 50,000 customers with 80,000
// vehicles, read the way the work-line editor's catalogue and the customer register read them.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// 25 categories of 20 classes of 100 parts each: 25 × 20 × 100 = 50,000 rows, which fillParts
// checks against this count.
constexpr int kParts = 50000;
// Customers 1 to 50,000, one row each; the keys run in step with the loop in fillCustomers.
constexpr int kCustomers = 50000;
// 80,000 - 50,000 = 30,000 customers get a second vehicle, so SNo ends at exactly this value.
constexpr int kVehicles = 80000;

// Made in setUpData once QCoreApplication exists, and reset at the end of main, which removes the
// folder and both databases in it.
std::unique_ptr<QTemporaryDir> gHome;

// Builds one database at `rel` under the temporary folder and fills it inside a single
// transaction; false as soon as any step fails.
bool makeDatabase(const QString& rel, const std::function<bool(db::Connection&)>& fill)
{
    // Needs gHome to be set, so only setUpData may call this.
    const QString file = gHome->path() + u'/' + rel;
    // The file is created empty before the connection opens it by its relative name.
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.close();
    db::Connection cn;
    if (!cn.Open(rel)) return false;
    // The && chain stops at the first failure, so a failed fill never reaches COMMIT.
    return cn.Execute(QStringLiteral("BEGIN")) && fill(cn) && cn.Execute(QStringLiteral("COMMIT"));
}

// 50,000 parts: 25 categories of 20 classes of 100 parts.
bool fillParts(db::Connection& cn)
{
    if (!cn.Execute(QStringLiteral("CREATE TABLE Sedan (Num INTEGER, BNum INTEGER, 分類 TEXT, KNum INTEGER, 区分 TEXT, 部品名 TEXT)")))
        return false;
    int made = 0;
    // BNum is b × 10 (10 to 250) and KNum is k × 10 (10 to 200). BNum 130 and KNum 100, used
    // below, are class 10 of category 13: 100 parts.
    for (int b = 1; b <= 25; ++b)
        for (int k = 1; k <= 20; ++k)
            for (int n = 1; n <= kParts / 500; ++n, ++made)
                if (!cn.Execute(QStringLiteral("INSERT INTO Sedan VALUES (?,?,?,?,?,?)"),
                                {n, b * 10, QStringLiteral("分類%1").arg(b), k * 10, QStringLiteral("区分%1").arg(k),
                                 QStringLiteral("ﾌﾞﾋﾝ%1-%2-%3").arg(b).arg(k).arg(n)}))
                    return false;
    // `made` counts every inserted row; anything other than 50,000 means the loop bounds and
    // kParts no longer agree.
    return made == kParts;
}

// Two tables with every column the register reads; KNo and SNo are the only unique keys, and no
// other index is made.
bool fillCustomers(db::Connection& cn)
{
    if (!cn.Execute(QStringLiteral(
            "CREATE TABLE Kokyaku_Jyouhou (KNo INTEGER UNIQUE, SNo INTEGER, KaisyaN TEXT, KaisyaPost TEXT, KaisyaJ1 TEXT,"
            " KaisyaJ2 TEXT, KaisyaTEL TEXT, KaisyaFAX TEXT, KaisyaCell TEXT, Namae TEXT, Post TEXT, Jyusyo1 TEXT,"
            " Jyusyo2 TEXT, TEL TEXT, FAX TEXT, Cell TEXT, KKubun INTEGER, Memo TEXT)")) ||
        !cn.Execute(QStringLiteral(
            "CREATE TABLE Kokyaku_Syaryou (SNo INTEGER UNIQUE, KNo INTEGER, Syonendo TEXT, Katasiki TEXT, SyataiNo TEXT,"
            " Meka TEXT, Syamei TEXT, Touroku TEXT, Eg TEXT, Syajyu TEXT, KataSitei TEXT, Ruibetu TEXT, Yuko TEXT,"
            " IroNo TEXT, IroSyurui TEXT, Koukinou TEXT, Bikou TEXT, NyuDay TEXT, Soukou TEXT)")))
        return false;
    // Running vehicle key. Each customer's SNo column is written as sno + 1, which is the key of
    // its first vehicle.
    int sno = 0;
    for (int k = 1; k <= kCustomers; ++k) {
        // For example, customer 30,000 gets SNo 59,999 and 60,000, and customer 30,001 gets SNo
        // 60,001 alone; 30,000 × 2 + 20,000 × 1 = 80,000.
        const int owned = k <= kVehicles - kCustomers ? 2 : 1;  // 30,000 customers own two vehicles
        if (!cn.Execute(QStringLiteral("INSERT INTO Kokyaku_Jyouhou VALUES (?,?,'','','','','','','',?,'144-0000',"
                                       "'東京都大田区','','03-0000-0000','','',0,'')"),
                        {k, sno + 1, QStringLiteral("顧客%1").arg(k)}))
            return false;
        for (int v = 0; v < owned; ++v) {
            ++sno;
            if (!cn.Execute(QStringLiteral("INSERT INTO Kokyaku_Syaryou VALUES (?,?,'R1','DBA-X','X-1','ﾄﾖﾀ','ｶﾛｰﾗ',"
                                           "'品川500あ1234','1NZ','1100','00001','0001','','070','ｿﾘｯﾄﾞ','','','','1000')"),
                            {sno, k}))
                return false;
        }
    }
    // True only when exactly kVehicles vehicle rows were written.
    return sno == kVehicles;
}

// Runs before benchmark::Initialize, so every benchmark sees both filled databases.
void setUpData()
{
    gHome = std::make_unique<QTemporaryDir>();
    // The temporary folder's path goes into MIVOREX_HOME before any connection is opened.
    qputenv("MIVOREX_HOME", gHome->path().toLocal8Bit());
    QDir(gHome->path()).mkpath(QStringLiteral("data"));
    QDir(gHome->path()).mkpath(QStringLiteral("temp"));
    // The parts table goes under data and the customer tables under temp; a failure ends the
    // process before any benchmark runs.
    if (!makeDatabase(QStringLiteral("data/Bench.db"), fillParts) || !makeDatabase(QStringLiteral("temp/KokyakuDB.db"), fillCustomers)) {
        fprintf(stderr, "could not build the benchmark databases\n");
        std::exit(1);
    }
}

// --- the work-line editor's catalogue (category list, class list, part grid) ---------------

void BM_CatalogueCategories(benchmark::State& state)
{
    // Each catalogue benchmark opens its connection once, outside the timed loop, so only the
    // query work is measured.
    db::Connection cn;
    cn.Open(QStringLiteral("Data\\Bench.mdb"));
    // The table name is resolved and quoted once, then pasted into the SQL text.
    const QString table = db::quoteIdentifier(cn.TableName(QStringLiteral("Sedan")));
    for (auto _ : state) {
        db::Recordset rs;
        // Grouping over all 50,000 rows yields the 25 categories.
        rs.OpenQuery(cn, QStringLiteral("SELECT BNum,分類 FROM ") + table + QStringLiteral(" GROUP BY BNum,分類 "));
        // Each iteration both opens and requeries, so the measured cost covers both.
        rs.Requery();
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_CatalogueCategories)->Unit(benchmark::kMillisecond);

void BM_CatalogueClasses(benchmark::State& state)
{
    db::Connection cn;
    cn.Open(QStringLiteral("Data\\Bench.mdb"));
    const QString table = db::quoteIdentifier(cn.TableName(QStringLiteral("Sedan")));
    for (auto _ : state) {
        db::Recordset rs;
        // Category BNum = 130 yields its 20 classes, ordered by KNum.
        rs.OpenQuery(cn, QStringLiteral("SELECT DISTINCT BNum, KNum, 区分 FROM ") + table + QStringLiteral(" WHERE BNum=? ORDER BY KNum "),
                     {130});
        rs.Requery();
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_CatalogueClasses)->Unit(benchmark::kMillisecond);

void BM_CataloguePartList(benchmark::State& state)
{
    db::Connection cn;
    cn.Open(QStringLiteral("Data\\Bench.mdb"));
    const QString table = db::quoteIdentifier(cn.TableName(QStringLiteral("Sedan")));
    for (auto _ : state) {
        db::Recordset rs;
        // Bound values 130 and 100 select the 100 parts of one class.
        rs.OpenQuery(cn, QStringLiteral("SELECT Num,部品名 FROM ") + table + QStringLiteral(" WHERE BNum=? AND KNum=? ORDER BY Num "),
                     {130, 100});
        rs.Requery();
        int n = 0;
        // Reading every row's name text makes the loop touch each of the 100 rows rather than only
        // count them.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) n += rs.Text(1).size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_CataloguePartList)->Unit(benchmark::kMillisecond);

// The parts editor opens the whole table, filters one class and sorts it by number.
void BM_PartsEditorOpenFilterSort(benchmark::State& state)
{
    db::Connection cn;
    cn.Open(QStringLiteral("Data\\Bench.mdb"));
    for (auto _ : state) {
        db::Recordset rs;
        // Opens the whole table inside the timed loop, as the editor does, and then narrows it.
        rs.Open(QStringLiteral("Sedan"), cn);
        // Filtering on both numbers leaves the same 100 parts that BM_CataloguePartList reads.
        rs.SetFilter({{QStringLiteral("BNum"), 130}, {QStringLiteral("KNum"), 100}});
        rs.SetSort(QStringLiteral("Num ASC"));
        benchmark::DoNotOptimize(rs.PeekNextKey(QStringLiteral("Num")));
    }
}
BENCHMARK(BM_PartsEditorOpenFilterSort)->Unit(benchmark::kMillisecond);

// Text filters and sorts over the whole table; texts compare without regard to letter case.
void BM_PartsFilterByClassName(benchmark::State& state)
{
    db::Connection cn;
    cn.Open(QStringLiteral("Data\\Bench.mdb"));
    db::Recordset rs;
    // The table is opened once, outside the loop; each iteration only replaces the filter.
    rs.Open(QStringLiteral("Sedan"), cn);
    int i = 0;
    for (auto _ : state) {
        // ++i % 20 + 1 cycles through 区分2 … 区分20, 区分1. Each value matches one class in each of the
        // 25 categories: 2,500 rows.
        rs.SetFilter({{QStringLiteral("区分"), QStringLiteral("区分%1").arg(++i % 20 + 1)}});
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_PartsFilterByClassName)->Unit(benchmark::kMillisecond);

void BM_PartsSortByName(benchmark::State& state)
{
    db::Connection cn;
    cn.Open(QStringLiteral("Data\\Bench.mdb"));
    db::Recordset rs;
    rs.Open(QStringLiteral("Sedan"), cn);
    bool descending = false;
    for (auto _ : state) {
        // Flipping the direction every iteration makes each SetSort produce a different order from
        // the one before.
        descending = !descending;
        rs.SetSort(descending ? QStringLiteral("部品名 DESC") : QStringLiteral("部品名"));
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_PartsSortByName)->Unit(benchmark::kMillisecond);

// 80,000 vehicles whose model code ("DBA-X") is asked for in lower case: every row matches.
void BM_VehiclesFilterByModelCodeAnyCase(benchmark::State& state)
{
    db::Connection cn;
    cn.Open(QStringLiteral("temp\\KokyakuDB.mdb"));
    db::Recordset v;
    v.Open(QStringLiteral("Kokyaku_Syaryou"), cn);
    bool lower = false;
    for (auto _ : state) {
        lower = !lower;
        // Two different spellings alternate, so the filter changes every iteration; both differ in
        // case from the stored value on all 80,000 rows.
        v.SetFilter({{QStringLiteral("Katasiki"), lower ? QStringLiteral("dba-x") : QStringLiteral("Dba-X")}});
        benchmark::DoNotOptimize(v.RecordCount());
    }
}
BENCHMARK(BM_VehiclesFilterByModelCodeAnyCase)->Unit(benchmark::kMillisecond);

// --- the customer register -------------------------------------------------------------------

// Loading the register: both tables whole, sorted by key, the last keys, the first customer's
// vehicles.
void BM_CustomerRegisterLoad(benchmark::State& state)
{
    db::Connection cn;
    cn.Open(QStringLiteral("temp\\KokyakuDB.mdb"));
    for (auto _ : state) {
        // Fresh recordsets each iteration, so the timed cost includes opening both whole tables.
        db::Recordset k, v;
        k.Open(QStringLiteral("Kokyaku_Jyouhou"), cn);
        k.SetSort(QStringLiteral("KNo ASC"));
        v.Open(QStringLiteral("Kokyaku_Syaryou"), cn);
        v.SetSort(QStringLiteral("SNo ASC"));
        v.SetSort(QStringLiteral("SNo"));
        // The last row under the key sort holds the highest key: 80,000 here.
        v.MoveLast();
        const qint64 lastS = v.Value(QStringLiteral("SNo")).toLongLong();
        v.MoveFirst();
        k.SetSort(QStringLiteral("KNo"));
        // Highest customer key: 50,000.
        k.MoveLast();
        const qint64 lastK = k.Value(QStringLiteral("KNo")).toLongLong();
        k.MoveFirst();
        // The first customer's key is passed as text. With KNo 1 the filter leaves its two
        // vehicles, SNo 1 and 2.
        v.SetFilter({{QStringLiteral("KNo"), k.Text(QStringLiteral("KNo"))}});
        benchmark::DoNotOptimize(lastS + lastK + v.RecordCount());
    }
}
BENCHMARK(BM_CustomerRegisterLoad)->Unit(benchmark::kMillisecond);

// One step of ">>": the next customer and the filter of its vehicles ("KNo='n'").
void BM_CustomerNextWithVehicles(benchmark::State& state)
{
    db::Connection cn;
    cn.Open(QStringLiteral("temp\\KokyakuDB.mdb"));
    db::Recordset k, v;
    k.Open(QStringLiteral("Kokyaku_Jyouhou"), cn);
    k.SetSort(QStringLiteral("KNo ASC"));
    v.Open(QStringLiteral("Kokyaku_Syaryou"), cn);
    v.SetSort(QStringLiteral("SNo ASC"));
    for (auto _ : state) {
        // Steps one customer forward per iteration.
        k.MoveNext();
        // At the end, the loop wraps to the first customer, so runs longer than 50,000 iterations
        // keep going.
        if (k.Eof()) k.MoveFirst();
        // Customers up to 30,000 show two vehicles, later ones one.
        v.SetFilter({{QStringLiteral("KNo"), k.Text(QStringLiteral("KNo"))}});
        benchmark::DoNotOptimize(v.RecordCount());
    }
}
BENCHMARK(BM_CustomerNextWithVehicles)->Unit(benchmark::kMillisecond);

// The name search: from the first customer forward to a name near the end.
void BM_CustomerFindByName(benchmark::State& state)
{
    db::Connection cn;
    cn.Open(QStringLiteral("temp\\KokyakuDB.mdb"));
    db::Recordset k;
    k.Open(QStringLiteral("Kokyaku_Jyouhou"), cn);
    k.SetSort(QStringLiteral("KNo ASC"));
    // 顧客49990, ten names before the end of the key order.
    const QString name = QStringLiteral("顧客%1").arg(kCustomers - 10);
    for (auto _ : state) {
        // Every iteration restarts from the first row, so each Find covers almost the whole table.
        k.MoveFirst();
        benchmark::DoNotOptimize(k.Find(QStringLiteral("namae"), name));
    }
}
BENCHMARK(BM_CustomerFindByName)->Unit(benchmark::kMillisecond);

// A new customer with its first vehicle: new keys from the last rows, two inserts.
void BM_CustomerNewWithVehicle(benchmark::State& state)
{
    db::Connection cn;
    cn.Open(QStringLiteral("temp\\KokyakuDB.mdb"));
    db::Recordset k, v;
    k.Open(QStringLiteral("Kokyaku_Jyouhou"), cn);
    k.SetSort(QStringLiteral("KNo ASC"));
    v.Open(QStringLiteral("Kokyaku_Syaryou"), cn);
    v.SetSort(QStringLiteral("SNo ASC"));
    for (auto _ : state) {
        // Drops the single-customer filter left by the previous iteration before the next keys are
        // taken.
        v.ClearFilter();
        const qint64 kno = k.NextKey(QStringLiteral("KNo"));
        const qint64 sno = v.NextKey(QStringLiteral("SNo"));
        // The customer and vehicle rows point at each other through the two fresh keys.
        k.AddNew();
        k.SetValue(QStringLiteral("KNo"), kno);
        k.SetValue(QStringLiteral("SNo"), sno);
        k.SetValue(QStringLiteral("Namae"), QStringLiteral("新規顧客"));
        v.AddNew();
        v.SetValue(QStringLiteral("SNo"), sno);
        v.SetValue(QStringLiteral("KNo"), kno);
        if (!k.Update() || !v.Update()) state.SkipWithError("insert failed");
        // Filters the vehicles to the new customer, as the register does after saving.
        v.SetFilter({{QStringLiteral("KNo"), QString::number(kno)}});
    }
}
// Each iteration adds one row to each table, so the count is fixed at 20 to keep the tables near
// their seeded size.
BENCHMARK(BM_CustomerNewWithVehicle)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    // The application object comes before setUpData, which uses Qt file and path classes.
    QCoreApplication app(argc, argv);
    setUpData();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    // Removes the temporary folder after the last benchmark has closed its connections.
    gHome.reset();
    return 0;
}
