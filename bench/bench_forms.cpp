// Every form of the program opened from its button on the sample data, offscreen, in the
// program's own font: the time from the click until the form is shown and laid out (its
// pending layout and paint events handled). One row per form; the customer register also on a
// register of 50,000 customers with 80,000 vehicles, the parts catalogue editor also on a
// vehicle type of 50,000 parts, opened and showing a sub-category of 500 parts. The forms that
// read a database when they open also with that database held by another program (the full
// busy wait of a statement, 3 s).
#include "appbench.h"
#include "customerdata.h"
#include "core/dlgFname.h"
#include "core/dlgHajime.h"
#include "core/dlgHikazei.h"
#include "core/dlgOpen.h"
#include "core/document.h"
#include "core/frmKaisya.h"
#include "core/frmMitumori.h"
#include "customers/dlgNewTouroku.h"
#include "customers/dlgTouroku.h"
#include "customers/frmExp.h"
#include "customers/frmKokyaku.h"
#include "customers/frmKokyakuSett.h"
#include "masterdata/dlgBankinSetting.h"
#include "masterdata/dlgNaibanSetting.h"
#include "masterdata/frmBSetting.h"
#include "masterdata/frmBuhin.h"
#include "masterdata/frmFukaSetting.h"
#include "masterdata/frmHikazeiSetting.h"
#include "masterdata/frmKaniSet.h"
#include "masterdata/frmKisoSetting.h"
#include "masterdata/frmNewMeka.h"
#include "masterdata/frmPaintName.h"
#include "masterdata/frmSetting.h"
#include "painting/dlgNaiban.h"
#include "painting/frmBumpa.h"
#include "painting/frmFuka.h"
#include "painting/frmPaint.h"
#include "platform/db/connection.h"
#include "platform/db/datalist.h"
#include "platform/db/report.h"
#include "platform/files/files.h"
#include "workbook/dlgOpenXls.h"
#include "workbook/dlgPrint.h"
#include "workbook/dlgUriage.h"
#include "workbook/frmPrinter.h"
#include "worklines/dlgSSelect.h"
#include "worklines/frmBankin.h"
#include "worklines/frmCSV.h"
#include "worklines/frmSakusei.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QTest>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// --- data


const char* const kBigType = "Bench50k";

// A vehicle type of 50,000 parts in 100 categories of 10 sub-categories, 500 parts in the
// first sub-category of the first category, the others sharing the rest.
bool addBigCatalogue()
{
    // The vehicle type is registered in CarSet under a display name, with kBigType as its table
    // name.
    db::Connection carset;
    if (!carset.Open(QStringLiteral("data\\CarSet.mdb")) ||
        !runSql(carset, QStringLiteral("INSERT INTO M_TCarType VALUES (?, ?)"), {QStringLiteral("大きいカタログ"), QString::fromLatin1(kBigType)}))
        return false;
    db::Connection parts;
    if (!parts.Open(QStringLiteral("data\\Toyota.mdb"))) return false;
    const QString table = QString::fromLatin1(kBigType);
    // The table name is quoted, and every insert below runs in one transaction opened here.
    if (!runSql(parts, QStringLiteral("CREATE TABLE \"%1\" (\"Num\" INTEGER, \"BNum\" INTEGER, \"分類\" TEXT, \"KNum\" INTEGER, \"区分\" TEXT, \"部品名\" TEXT)").arg(table)) ||
        !runSql(parts, QStringLiteral("BEGIN")))
        return false;
    // Running count of parts. It also numbers the part names, ﾌﾞﾋﾝ1 to ﾌﾞﾋﾝ50000, and ends the
    // second loop.
    int n = 0;
    auto add = [&](int bnum, int knum, int num) {
        // Incremented before the insert, so part names stay unique even when the insert fails.
        ++n;
        return runSql(parts, QStringLiteral("INSERT INTO \"%1\" VALUES (?,?,?,?,?,?)").arg(table),
                   {num, bnum, QStringLiteral("分類%1").arg(bnum), knum, QStringLiteral("区分%1_%2").arg(bnum).arg(knum),
                    QStringLiteral("ﾌﾞﾋﾝ%1").arg(n)});
    };
    // Sub-category 区分1_1 gets parts 1 to 500 first.
    for (int num = 1; num <= 500; ++num)
        if (!add(1, 1, num)) return false;
    // The remaining 49,500 parts. BNum is 1 + (i / 10) % 100. KNum is 1 + i % 10, shifted up by
    // one in category 1 so that nothing more joins 区分1_1. Num is 1 + i / 1000. For example, i = 0
    // gives BNum 1, KNum 2, Num 1; i = 10 gives BNum 2, KNum 1; i = 999 gives BNum 100, KNum 10.
    for (int i = 0; n < 50000; ++i)
        if (!add(1 + (i / 10) % 100, 1 + i % 10 + (i / 10 % 100 == 0 ? 1 : 0), 1 + i / 1000)) return false;
    // COMMIT is reached only when every insert succeeded.
    return runSql(parts, QStringLiteral("COMMIT"));
}

// The customer database: as installed, and with 50,000 customers, 30,000 of whom own two
// vehicles. Each road puts the one it needs in place.
QString customerDb() { return files::path(QStringLiteral("temp/KokyakuDB.db")); }
// The customer database as installed, saved before any customers are added.
QString sampleCustomers() { return files::path(QStringLiteral("temp/KokyakuDB.sample")); }
// The same database after fillCustomers has filled it with 50,000 customers.
QString manyCustomers() { return files::path(QStringLiteral("temp/KokyakuDB.50k")); }

// Runs once before the benchmarks: saves the installed customers, fills the live file, copies it
// aside, puts the installed file back, then adds the big catalogue.
bool prepareData()
{
    // Copied before fillCustomers writes to the live file.
    if (!QFile::copy(customerDb(), sampleCustomers())) return false;
    if (!fillCustomers([](int k) { return QStringLiteral("顧客%1").arg(k); })) return false;
    // The shared connections are closed, so the copy and removal below act on a file that no
    // shared connection has open.
    closeSharedConnections();
    if (!QFile::copy(customerDb(), manyCustomers()) || !QFile::remove(customerDb()) || !QFile::copy(sampleCustomers(), customerDb()))
        return false;
    return addBigCatalogue();
}

// Puts one of the two saved customer files in place for a road; the results of removal and copying
// are not checked.
void useCustomers(const QString& db)
{
    closeSharedConnections();
    QFile::remove(customerDb());
    QFile::copy(db, customerDb());
}

// --- roads

// A document under way with a customer, a vehicle type of the sample catalogue and a rate.
void sampleDocument()
{
    // Reset first, so the fields set below are the only ones that differ from the reset state.
    resetDocumentForTesting();
    gDocState = DocStateNamed;
    gFileName = QStringLiteral("見積261214.xlsx");
    gRato = 5000;
    gPaintRato = 5000;
    gRoundPos = 0;
    gRoundMode = 1;
    gMakerDB = QStringLiteral("Toyota");
    gMakerName = QStringLiteral("トヨタ");
    gCarTable = QStringLiteral("Sedan");
    gCarTypeName = QStringLiteral("セダン");
    gKokyaku[2] = QStringLiteral("高橋 一郎");
    gHeader[4] = QStringLiteral("プリウス");
    gHeader[13] = QStringLiteral("1F7");
    gHeader[14] = QStringLiteral("ﾒﾀﾘｯｸ");
    gHeader[15] = QStringLiteral("ﾌｯｿｺｰﾄ");
    gSyasyu = QStringLiteral("普通");
}

// Three passes of event handling, so that events posted while earlier ones are handled also run
// before a step goes on.
void settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Loads F, shows it and lets it settle; returns it so a road can reach its buttons.
template <class F>
F& shownForm()
{
    F& f = vb::form<F>();
    f.Show();
    settle();
    return f;
}

// A real mouse click at the button's centre, so the form's own click handling runs, not a direct
// slot call.
void clickButton(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }

// Scrolls the row into view first, because visualRect only gives a usable point for a visible row.
void clickRow(QAbstractItemView* view, int row)
{
    const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Milliseconds from the action until F is shown and laid out; negative when it was not shown.
template <class F>
double timeUntilShown(const std::function<void()>& action)
{
    // The callback is registered before the clock starts and the action runs, so the callback can
    // record the time when F appears during the action.
    QElapsedTimer t;
    double ms = -1;
    vb::whenShown<F>([&](F&) {
        // Handles the events F posted on showing, so the time covers layout and painting.
        QCoreApplication::processEvents();
        ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    });
    t.start();
    action();
    // Still -1 if F was not shown by the time the action returned.
    return ms;
}

// Every run starts from nothing: no form loaded, the sample document.
void fresh()
{
    // Used between every iteration and after each benchmark, so each measurement starts with no
    // form loaded.
    auto& reg = vb::FormRegistry::instance();
    reg.resetForTesting();
    // Test mode is set again after the reset.
    reg.setTestMode(true);
    // A handler that does nothing for any modal no one answers.
    reg.setUnansweredModalHandler([](const QString&) {});
    // Connections are closed, so the next road can replace the customer file.
    closeSharedConnections();
    sampleDocument();
}

using Measure = std::function<double()>;

// Registers one benchmark row. Only the time that `measure` returns counts (manual time), so the
// setup in `before` is not part of the figure.
void addRoad(const std::string& name, const std::function<void()>& before, const Measure& measure)
{
    benchmark::RegisterBenchmark(name.c_str(), [before, measure](benchmark::State& state) {
        for (auto _ : state) {
            fresh();
            before();
            const double ms = measure();
            // A negative time means the form never appeared; the row is marked and the loop stops.
            if (ms < 0) {
                state.SkipWithError("the form was not shown");
                break;
            }
            // The benchmark expects seconds, and `ms` is in milliseconds.
            state.SetIterationTime(ms / 1000);
        }
        // Leaves no form loaded for the next registered row.
        fresh();
    })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

// Form F opened by the button that `button` finds on the form `before` leaves shown.
template <class F>
void road(const std::string& name, const std::function<void()>& before, const std::function<QAbstractButton*()>& button)
{
    // The button is looked up only after `before` has run, since the form that holds it is shown
    // there.
    addRoad(name, before, [button] {
        QAbstractButton* b = button();
        return timeUntilShown<F>([b] { clickButton(b); });
    });
}

void hub() { shownForm<frmSetting>(); }
void mainForm() { shownForm<frmMitumori>(); }
void workEditor()
{
    clickButton(shownForm<frmMitumori>().cmdSagyo);
    settle();
}
void paintEditor()
{
    clickButton(shownForm<frmMitumori>().cmdPaint);
    settle();
}
void customerRegister()
{
    clickButton(shownForm<frmMitumori>().cmdKDB);
    settle();
}

// Another program's exclusive hold on a database of the program folder while it lives.
class Held {
public:
    // Its own connection, separate from the shared ones, takes an exclusive transaction on the
    // file.
    explicit Held(const QString& file)
    {
        m_cn.Open(file);
        m_cn.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    // Rolling back releases the hold when the object leaves its scope.
    ~Held() { m_cn.Execute(QStringLiteral("ROLLBACK")); }

private:
    db::Connection m_cn;
};

// Form F opened by its button while another program holds file (held once `before` has run):
// as the program does it, one wait for the held file in the click, and beside it as it did it
// before, every statement on the file waiting again.
template <class F>
void heldRoad(const std::string& name, const char* file, const std::function<void()>& before,
              const std::function<QAbstractButton*()>& button)
{
    const QString held = QString::fromLatin1(file);
    // Two rows per held file. With `true`, the one-wait-per-action mode is switched off, so every
    // statement waits again.
    for (const bool everyStatementWaits : {true, false}) {
        // For example: "frmMitumori.cmdSagyo > frmSakusei (data/CarSet.db held, every statement
        // waiting as before)".
        const std::string row = name + " (" + file + " held" + (everyStatementWaits ? ", every statement waiting as before)" : ")");
        benchmark::RegisterBenchmark(row.c_str(), [held, before, button, everyStatementWaits](benchmark::State& state) {
            for (auto _ : state) {
                fresh();
                before();
                double ms = -1;
                // Taken before the click; the difference at the end gives the waits during the
                // click alone.
                const int waits = db::reads::waits();
                {
                    // The hold lasts only for this block, around the click; it is released before
                    // the check below.
                    const Held hold(held);
                    db::reads::setOneWaitPerAction(!everyStatementWaits);
                    QAbstractButton* b = button();
                    ms = timeUntilShown<F>([b] { clickButton(b); });
                    // The default mode is restored before the next row runs.
                    db::reads::setOneWaitPerAction(true);
                }
                if (ms < 0) {
                    state.SkipWithError("the form was not shown");
                    break;
                }
                state.SetIterationTime(ms / 1000);
                // Reported as a counter beside the time.
                state.counters["waits"] = db::reads::waits() - waits;
            }
            fresh();
        })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    }
}

void registerHeldRoads()
{
    // Puts the installed customers back in place, then shows the main form.
    auto start = [] { useCustomers(sampleCustomers()); mainForm(); };
    // The same road appears once for each file it reads, so each file's hold is measured on its
    // own.
    heldRoad<frmSakusei>("frmMitumori.cmdSagyo > frmSakusei", "data/CarSet.db", start, [] { return vb::form<frmMitumori>().cmdSagyo; });
    heldRoad<frmSakusei>("frmMitumori.cmdSagyo > frmSakusei", "data/Toyota.db", start, [] { return vb::form<frmMitumori>().cmdSagyo; });
    heldRoad<frmPaint>("frmMitumori.cmdPaint > frmPaint", "temp/PartDB.db", start, [] { return vb::form<frmMitumori>().cmdPaint; });
    heldRoad<frmKokyaku>("frmMitumori.cmdKDB > frmKokyaku", "temp/SettingDB.db", start, [] { return vb::form<frmMitumori>().cmdKDB; });
    heldRoad<frmKokyaku>("frmMitumori.cmdKDB > frmKokyaku", "temp/KokyakuDB.db", start, [] { return vb::form<frmMitumori>().cmdKDB; });
    heldRoad<dlgHikazei>("frmMitumori.cmsSyohiyo > dlgHikazei", "data/Hikazei.db", start, [] { return vb::form<frmMitumori>().cmsSyohiyo; });
    heldRoad<frmKaisya>("frmMitumori.Command2 > frmKaisya", "temp/Jisya_Jyouhou.db", start, [] { return vb::form<frmMitumori>().Command2; });
    heldRoad<frmBankin>("frmSakusei.cmdBankin > frmBankin", "temp/PartDB.db", workEditor, [] { return vb::form<frmSakusei>().cmdBankin; });
    heldRoad<frmFuka>("frmPaint.cmdFuka > frmFuka", "temp/PartDB.db", paintEditor, [] { return vb::form<frmPaint>().cmdFuka; });
    heldRoad<frmBumpa>("frmPaint.cmdBumpa > frmBumpa", "temp/PartDB.db", paintEditor, [] { return vb::form<frmPaint>().cmdBumpa; });
    heldRoad<dlgNaiban>("frmPaint.cmdNaiban > dlgNaiban", "temp/PartDB.db", paintEditor, [] { return vb::form<frmPaint>().cmdNaiban; });
    heldRoad<frmBuhin>("frmSetting.Command1 > frmBuhin", "data/CarSet.db", hub, [] { return vb::form<frmSetting>().Command1; });
    heldRoad<frmNewMeka>("frmSetting.Command11 > frmNewMeka", "temp/SettingDB.db", hub, [] { return vb::form<frmSetting>().Command11; });
    heldRoad<frmPaintName>("frmSetting.Command5 > frmPaintName", "temp/PartDB.db", hub, [] { return vb::form<frmSetting>().Command5; });
    heldRoad<frmFukaSetting>("frmSetting.cmdPaintSisu > frmFukaSetting", "temp/PartDB.db", hub, [] { return vb::form<frmSetting>().cmdPaintSisu; });
    heldRoad<frmHikazeiSetting>("frmSetting.Command6 > frmHikazeiSetting", "data/Hikazei.db", hub, [] { return vb::form<frmSetting>().Command6; });
    heldRoad<frmKaniSet>("frmSetting.cmdKaniSet > frmKaniSet", "data/ZadoRadivazi.db", hub, [] { return vb::form<frmSetting>().cmdKaniSet; });
    // The customer settings form needs the installed customers in place before the hub is shown.
    heldRoad<frmKokyakuSett>("frmSetting.cmdKokyakuSet > frmKokyakuSett", "temp/KokyakuDB.db", [] { useCustomers(sampleCustomers()); hub(); },
                             [] { return vb::form<frmSetting>().cmdKokyakuSet; });
}

// Registration happens inside the prepare step of main, before the benchmark library reads its
// arguments.
void registerRoads()
{
    // The start dialog is shown first; each road then clicks one of its buttons.
    auto start = [] { shownForm<dlgHajime>(); };
    // The same button appears twice: once timed until the main form appears, once until the
    // file-name dialog appears.
    road<frmMitumori>("dlgHajime.cmdSin > frmMitumori", start, [] { return vb::form<dlgHajime>().cmdSin; });
    road<dlgFname>("dlgHajime.cmdSin > dlgFname", start, [] { return vb::form<dlgHajime>().cmdSin; });
    road<dlgOpen>("dlgHajime.cmdHen > dlgOpen", start, [] { return vb::form<dlgHajime>().cmdHen; });
    road<dlgOpenXls>("dlgHajime.cmdXls > dlgOpenXls", start, [] { return vb::form<dlgHajime>().cmdXls; });
    road<frmSetting>("dlgHajime.cmdSetting > frmSetting", start, [] { return vb::form<dlgHajime>().cmdSetting; });

    // The register is measured on the installed customers and on the 50,000-customer file; each
    // row puts its file in place first.
    road<frmKokyaku>("frmMitumori.cmdKDB > frmKokyaku", [] { useCustomers(sampleCustomers()); mainForm(); },
                     [] { return vb::form<frmMitumori>().cmdKDB; });
    road<frmKokyaku>("frmMitumori.cmdKDB > frmKokyaku (50,000 customers)", [] { useCustomers(manyCustomers()); mainForm(); },
                     [] { return vb::form<frmMitumori>().cmdKDB; });
    road<frmSakusei>("frmMitumori.cmdSagyo > frmSakusei", mainForm, [] { return vb::form<frmMitumori>().cmdSagyo; });
    road<dlgSSelect>("frmMitumori.cmdKbankin > dlgSSelect", mainForm, [] { return vb::form<frmMitumori>().cmdKbankin; });
    road<frmPaint>("frmMitumori.cmdPaint > frmPaint", mainForm, [] { return vb::form<frmMitumori>().cmdPaint; });
    road<dlgPrint>("frmMitumori.cmdPrint > dlgPrint", mainForm, [] { return vb::form<frmMitumori>().cmdPrint; });
    road<dlgHikazei>("frmMitumori.cmsSyohiyo > dlgHikazei", mainForm, [] { return vb::form<frmMitumori>().cmsSyohiyo; });
    road<dlgUriage>("frmMitumori.cmdUriage > dlgUriage", mainForm, [] { return vb::form<frmMitumori>().cmdUriage; });
    road<frmKaisya>("frmMitumori.Command2 > frmKaisya", mainForm, [] { return vb::form<frmMitumori>().Command2; });

    road<frmBankin>("frmSakusei.cmdBankin > frmBankin", workEditor, [] { return vb::form<frmSakusei>().cmdBankin; });
    road<frmCSV>("frmSakusei.cmdCSV > frmCSV", workEditor, [] { return vb::form<frmSakusei>().cmdCSV; });
    road<frmBumpa>("frmPaint.cmdBumpa > frmBumpa", paintEditor, [] { return vb::form<frmPaint>().cmdBumpa; });
    road<dlgNaiban>("frmPaint.cmdNaiban > dlgNaiban", paintEditor, [] { return vb::form<frmPaint>().cmdNaiban; });
    road<frmFuka>("frmPaint.cmdFuka > frmFuka", paintEditor, [] { return vb::form<frmPaint>().cmdFuka; });
    // the registration number box of a vehicle being entered, double-clicked
    addRoad("frmKokyaku.txtTouroku > dlgTouroku",
            [] {
                // Opens the register on the installed customers, then starts a new vehicle so the
                // registration box is ready.
                useCustomers(sampleCustomers());
                customerRegister();
                clickButton(vb::form<frmKokyaku>().cmdSNew);
                settle();
            },
            [] {
                // Looked up after `before` has run, from the register it left shown.
                QWidget* box = vb::form<frmKokyaku>().txtTouroku;
                return timeUntilShown<dlgTouroku>([box] {
                    const QPoint p = box->rect().center();
                    // Press, release, double-click and release, in that order, as a double-click
                    // arrives from the window system.
                    QTest::mousePress(box, Qt::LeftButton, {}, p);
                    QTest::mouseRelease(box, Qt::LeftButton, {}, p);
                    QTest::mouseDClick(box, Qt::LeftButton, {}, p);
                    QTest::mouseRelease(box, Qt::LeftButton, {}, p);
                });
            });
    // The print dialog is shown directly, without going through the main form.
    road<frmPrinter>("dlgPrint.Command1 > frmPrinter", [] { shownForm<dlgPrint>(); }, [] { return vb::form<dlgPrint>().Command1; });

    road<frmBuhin>("frmSetting.Command1 > frmBuhin", hub, [] { return vb::form<frmSetting>().Command1; });
    road<dlgNewTouroku>("frmSetting.Command2 > dlgNewTouroku", hub, [] { return vb::form<frmSetting>().Command2; });
    road<frmKaisya>("frmSetting.Command4 > frmKaisya", hub, [] { return vb::form<frmSetting>().Command4; });
    road<frmNewMeka>("frmSetting.Command11 > frmNewMeka", hub, [] { return vb::form<frmSetting>().Command11; });
    road<frmPaintName>("frmSetting.Command5 > frmPaintName", hub, [] { return vb::form<frmSetting>().Command5; });
    road<frmBSetting>("frmSetting.Command3 > frmBSetting", hub, [] { return vb::form<frmSetting>().Command3; });
    road<frmFukaSetting>("frmSetting.cmdPaintSisu > frmFukaSetting", hub, [] { return vb::form<frmSetting>().cmdPaintSisu; });
    road<frmKisoSetting>("frmSetting.Command7 > frmKisoSetting", hub, [] { return vb::form<frmSetting>().Command7; });
    road<frmHikazeiSetting>("frmSetting.Command6 > frmHikazeiSetting", hub, [] { return vb::form<frmSetting>().Command6; });
    road<dlgBankinSetting>("frmSetting.Command10 > dlgBankinSetting", hub, [] { return vb::form<frmSetting>().Command10; });
    road<dlgNaibanSetting>("frmSetting.Command9 > dlgNaibanSetting", hub, [] { return vb::form<frmSetting>().Command9; });
    road<frmKaniSet>("frmSetting.cmdKaniSet > frmKaniSet", hub, [] { return vb::form<frmSetting>().cmdKaniSet; });
    road<frmKokyakuSett>("frmSetting.cmdKokyakuSet > frmKokyakuSett", [] { useCustomers(sampleCustomers()); hub(); },
                         [] { return vb::form<frmSetting>().cmdKokyakuSet; });
    road<frmExp>("frmSetting.cmdExp > frmExp", hub, [] { return vb::form<frmSetting>().cmdExp; });

    // The parts catalogue editor on a vehicle type of 50,000 parts: to step 2, and showing the
    // sub-category of 500 parts (the time from the click on it until the grid is laid out).
    addRoad("frmBuhin.cmdNext > 50,000 parts", hub, [] {
        // Stays -1 unless the category list has rows after the click.
        double ms = -1;
        // The steps run inside the callback for the editor's showing, triggered by the hub click
        // below.
        vb::whenShown<frmBuhin>([&](frmBuhin& b) {
            settle();
            // The first car section is picked, then the last row of the type list.
            clickRow(b.dlstCarSec, 0);
            clickRow(b.dlstCType, b.dlstCType->count() - 1);
            QElapsedTimer t;
            t.start();
            // Timing starts at the Next click and ends once its events are handled.
            clickButton(b.cmdNext);
            QCoreApplication::processEvents();
            if (b.dlstBunrui->count() > 0) ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        });
        // The click that opens the editor, and with it the callback above.
        clickButton(vb::form<frmSetting>().Command1);
        return ms;
    });
    // Beside it the way before, the vehicle type's whole parts table read and filtered in memory.
    for (const bool wholeTable : {false, true}) {
        addRoad(wholeTable ? "frmBuhin.dlstKubun > 500 of 50,000 parts (whole table read, as before)"
                           : "frmBuhin.dlstKubun > 500 of 50,000 parts",
                hub, [wholeTable] {
            // The flag is set before the editor opens, so its reading of the parts uses the chosen
            // way.
            frmBuhin::readWholeTable = wholeTable;
            double ms = -1;
            vb::whenShown<frmBuhin>([&](frmBuhin& b) {
                settle();
                clickRow(b.dlstCarSec, 0);
                clickRow(b.dlstCType, b.dlstCType->count() - 1);
                clickButton(b.cmdNext);
                settle();
                // The first category and then its first sub-category are picked. Under
                // addBigCatalogue these are category 1 and 区分1_1 with its 500 parts, if the lists
                // follow that order.
                clickRow(b.dlstBunrui, 0);
                settle();
                QElapsedTimer t;
                t.start();
                clickRow(b.dlstKubun, 0);
                QCoreApplication::processEvents();
                // The time counts only if the grid is visible with at least 500 rows.
                if (b.DG1->isVisible() && b.DG1->model() && b.DG1->model()->rowCount() >= 500) ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            });
            clickButton(vb::form<frmSetting>().Command1);
            // The flag is reset, so later roads use the default way.
            frmBuhin::readWholeTable = false;
            return ms;
        });
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return runAppBenchmarks(argc, argv, [] {
        // The application font is set before any form is built.
        QFont font(QStringLiteral("Noto Sans CJK JP"));  // as the program sets it
        font.setPointSize(10);
        QApplication::setFont(font);
        // Data must be ready before registration; a false return ends the program through
        // runAppBenchmarks.
        if (!prepareData()) return false;
        registerRoads();
        // Held roads come after the plain roads and are listed after them.
        registerHeldRoads();
        return true;
    });
}
