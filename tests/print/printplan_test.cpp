// What is printed: the page tables and the print plan, against the recording print system.
#include "print_support.h"

#include "core/document.h"
#include "core/dlgWait.h"
#include "platform/settings/settings.h"
#include "platform/forms/msgbox.h"
#include "workbook/estimatexls.h"
#include "workbook/dlgPrint.h"
#include "workbook/printestimate.h"
#include "core/frmMitumori.h"
#include "screenshots.h"
#include "smalldisk.h"
#include "ui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <signal.h>

using print::SheetJob;

TEST(PageTables, MainSheetPagesFromTheWorkLines)
{
    const std::pair<int, int> cases[] = {{0, 1},   {1, 1},   {24, 1},  {25, 2},  {65, 2},   {66, 3},  {106, 3},
                                         {107, 4}, {352, 9}, {353, 10}, {393, 10}, {394, 11}, {434, 11}, {435, 11},
                                         {32767, 11}, {-1, 1}};
    for (const auto& [lines, pages] : cases) EXPECT_EQ(MainPagesFor(lines), pages) << lines << " lines";
}

TEST(PageTables, PaintingPagesFromThePaintingLines)
{
    const std::pair<int, int> cases[] = {{0, 1}, {43, 1}, {44, 2}, {73, 2}, {91, 2}, {92, 2}};
    for (const auto& [lines, pages] : cases) EXPECT_EQ(PaintPagesFor(lines), pages) << lines << " lines";
}

namespace {
// A LibreOffice in folder that makes a PDF of each workbook it is given, at once, or after five
// seconds for a workbook of the name `slow`; its path.
QString fakeOffice(const QTemporaryDir& folder, const char* slow = "")
{
    const QString script = folder.filePath(QStringLiteral("soffice"));
    printtest::writeScript(script, QByteArray("out=\nfor a in \"$@\"; do\n") +
                                       (*slow ? QByteArray("  case \"$a\" in */") + slow + " ) sleep 5;; esac\n" : QByteArray()) +
                                       "  case \"$a\" in *.xlsx) [ -n \"$out\" ] && echo '%PDF' > \"$out/$(basename \"$a\" .xlsx).pdf\";; esac\n"
                                       "  [ \"$prev\" = --outdir ] && out=\"$a\"\n  prev=\"$a\"\ndone\nexit 0\n");
    return script;
}
}  // namespace

class PrintPlanTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        gFileName = QStringLiteral("印刷261214.xlsx");
        gEditMode = true;
        gHdai = QStringLiteral("お見積書");
        gDenpyoNo = QStringLiteral("261214007");
        ASSERT_TRUE(SaveEstimateXls());
    }
};

// Indexes x company copy x painting detail: the sheets in order, with pages and copies.
TEST_F(PrintPlanTest, SheetsPagesAndCopiesByTheChoice)
{
    const QString A = QStringLiteral("PrintMainA"), B = QStringLiteral("PrintMain B"), Sub = QStringLiteral("PrintSub");
    const QString PA = QStringLiteral("PaintA"), PB = QStringLiteral("PaintB");
    struct Case {
        bool sisu, hikae, paint;
        std::vector<SheetJob> jobs;
    };
    const Case cases[] = {
        {true, false, false, {{A, 3, 1}}},
        {true, true, false, {{A, 3, 1}, {Sub, 3, 1}}},
        {true, false, true, {{A, 3, 1}, {PA, 2, 1}}},
        {true, true, true, {{A, 3, 1}, {Sub, 3, 1}, {PA, 2, 2}}},
        {false, false, false, {{B, 3, 1}}},
        {false, true, false, {{B, 3, 1}, {Sub, 3, 1}}},
        {false, false, true, {{B, 3, 1}, {PB, 2, 1}}},
        {false, true, true, {{B, 3, 1}, {Sub, 3, 1}, {PB, 2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "indexes " << c.sisu << ", company copy " << c.hikae << ", painting " << c.paint);
        recorder->requests.clear();
        gPrintPages = 3;
        gPrintPaintPages = 2;
        gPrintSisu = c.sisu;
        gPrintHikae = c.hikae;
        gPrintPaint = c.paint;
        ASSERT_TRUE(PrintEstimateXls());
        ASSERT_EQ(recorder->requests.size(), 1u);
        const print::SheetPrintRequest& r = recorder->requests[0];
        EXPECT_EQ(r.jobs, c.jobs);
        EXPECT_EQ(r.printer, QStringLiteral("Office-Laser"));  // the system's default
        EXPECT_EQ(r.workbook, EstimateWorkbookPath());
        EXPECT_EQ(r.title, QStringLiteral("お見積書 261214007"));
    }
}

TEST_F(PrintPlanTest, AFailedPrintJobIsReported)
{
    recorder->failWith = QStringLiteral("lp: The printer is not accepting jobs.");
    gPrintPages = 1;
    msg.answer(vb::vbOK);
    EXPECT_FALSE(PrintEstimateXls());
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("プリンター「Office-Laser」で印刷できませんでした。\r\nlp: The printer is not accepting jobs."));
    EXPECT_EQ(msg.last().style, vb::vbExclamation);
    EXPECT_FALSE(vb::isLoaded<dlgWait>());
}

TEST_F(PrintPlanTest, NoPrinterInstalledIsReported)
{
    recorder->printerNames.clear();
    recorder->defaultName.clear();
    msg.answer(vb::vbOK);
    EXPECT_FALSE(PrintEstimateXls());
    EXPECT_TRUE(recorder->requests.empty());
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("プリンターが見つかりません。")));
}

TEST_F(PrintPlanTest, AMissingWorkbookIsReportedAndNothingPrinted)
{
    ASSERT_TRUE(QFile::remove(EstimateWorkbookPath()));
    msg.answer(vb::vbOK);
    EXPECT_FALSE(PrintEstimateXls());
    EXPECT_TRUE(recorder->requests.empty());
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("が存在しません。")));
}

// The current printer: the default until a choice, a choice only of an installed printer by its
// exact name, and the default again when the chosen one is gone.
TEST_F(PrintPlanTest, TheCurrentPrinter)
{
    EXPECT_EQ(print::currentPrinter(), QStringLiteral("Office-Laser"));
    EXPECT_FALSE(print::setCurrentPrinter(QStringLiteral("shop-inkjet")));
    EXPECT_EQ(print::currentPrinter(), QStringLiteral("Office-Laser"));
    EXPECT_TRUE(print::setCurrentPrinter(QStringLiteral("Shop-Inkjet")));
    EXPECT_EQ(print::currentPrinter(), QStringLiteral("Shop-Inkjet"));
    recorder->printerNames.removeAll(QStringLiteral("Shop-Inkjet"));
    EXPECT_EQ(print::currentPrinter(), QStringLiteral("Office-Laser"));
    recorder->defaultName.clear();  // no default: the first listed
    recorder->printerNames = {QStringLiteral("Label"), QStringLiteral("Office-Laser")};
    EXPECT_EQ(print::currentPrinter(), QStringLiteral("Label"));
}

TEST_F(PrintPlanTest, OptionsAreKeptPerPrinterAndUser)
{
    using O = print::Options;
    const O laser{O::Duplex::LongEdge, O::Color::Monochrome};
    print::saveOptions(QStringLiteral("Office-Laser"), laser);
    print::saveOptions(QStringLiteral("Shop/Inkjet"), O{O::Duplex::Default, O::Color::Color});
    EXPECT_EQ(print::loadOptions(QStringLiteral("Office-Laser")), laser);
    EXPECT_EQ(print::loadOptions(QStringLiteral("Shop/Inkjet")).color, O::Color::Color);
    EXPECT_EQ(print::loadOptions(QStringLiteral("Other")), O{});
    // a value no version of the program wrote is the printer's own setting
    settings::SaveSetting(QStringLiteral("Mivorex"), QStringLiteral("Printer_Office-Laser"), QStringLiteral("Duplex"), QStringLiteral("9"));
    EXPECT_EQ(print::loadOptions(QStringLiteral("Office-Laser")).duplex, O::Duplex::Default);
}

// Every job asks for A4, the sheets' paper, whatever the queue's default or a size the settings
// file still holds; then the user's choices.
TEST(PrinterOptions, CupsJobOptions)
{
    using O = print::Options;
    struct Case {
        O options;
        QStringList cups;
    };
    const QString a4 = QStringLiteral("media=A4");
    const Case cases[] = {
        {{}, {a4}},
        {{O::Duplex::LongEdge, O::Color::Monochrome}, {a4, QStringLiteral("sides=two-sided-long-edge"), QStringLiteral("print-color-mode=monochrome")}},
        {{O::Duplex::ShortEdge, O::Color::Color}, {a4, QStringLiteral("sides=two-sided-short-edge"), QStringLiteral("print-color-mode=color")}},
        {{O::Duplex::OneSided, O::Color::Default}, {a4, QStringLiteral("sides=one-sided")}},
    };
    for (const Case& c : cases) EXPECT_EQ(print::cupsOptions(c.options), c.cups);
}

// The command line each job is handed to lp with: the printer, the copies, the pages, the title,
// A4 whatever the printer's settings hold (a paper size an older settings file kept included),
// and the user's options.
TEST_F(PrintPlanTest, EveryJobAsksLpForA4)
{
    QTemporaryDir bin;
    const QString log = bin.filePath(QStringLiteral("lp.log"));
    // an lp that notes its arguments, one job a line
    office::setProgram(fakeOffice(bin));
    printtest::writeScript(bin.filePath(QStringLiteral("lp")), QStringLiteral("for a in \"$@\"; do printf '%s|' \"$a\"; done >> '%1'\necho >> '%1'\n")
                                                                  .arg(log)
                                                                  .toUtf8());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    settings::SaveSetting(QStringLiteral("Mivorex"), QStringLiteral("Printer_Office-Laser"), QStringLiteral("PaperSize"), QStringLiteral("Letter"));
    print::saveOptions(QStringLiteral("Office-Laser"), {print::Options::Duplex::LongEdge, print::Options::Color::Default});
    print::SheetPrintRequest request;
    request.workbook = EstimateWorkbookPath();
    request.printer = QStringLiteral("Office-Laser");
    request.title = QStringLiteral("お見積書 261214007");
    request.jobs = {{QStringLiteral("PrintMainA"), 2, 1}, {QStringLiteral("PaintA"), 1, 2}};
    QString error;
    const bool printed = print::systemBackend()->printSheets(request, &error);
    qputenv("PATH", path);
    office::setProgram(QString());
    ASSERT_TRUE(printed) << error.toStdString();
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList jobs = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(jobs.size(), 2);
    for (QString& job : jobs) job = job.section(u'|', 0, -3);  // the PDF's own name last
    EXPECT_EQ(jobs[0], QStringLiteral("-d|Office-Laser|-n|1|-P|1-2|-t|お見積書 261214007 PrintMainA|-o|media=A4|-o|sides=two-sided-long-edge"));
    EXPECT_EQ(jobs[1], QStringLiteral("-d|Office-Laser|-n|2|-P|1|-t|お見積書 261214007 PaintA|-o|collate=true|-o|media=A4|-o|sides=two-sided-long-edge"));
}

// What lp wrote when it refused a job: a cause known here in the user's words, any other with
// lp's own words on a line of their own.
TEST(LpRefusal, KnownCausesAreSaidInTheUsersWords)
{
    const struct {
        const char* output;
        const char* text;
    } cases[] = {
        {"lp: The printer or class does not exist.", "プリンター「Office-Laser」が見つかりません。プリンターの設定を確かめてください。"},
        {"lp: Destination \"Office-Laser\" is not accepting jobs.",
         "プリンター「Office-Laser」が印刷を受け付けていません。プリンターの状態を確かめてください。"},
        {"lp: プリンターまたはクラスが存在しません。", "プリンター「Office-Laser」が見つかりません。プリンターの設定を確かめてください。"},
        {"lp: Unsupported document-format \"application/x\".",
         "プリンター「Office-Laser」に送れませんでした。\r\nプリンターの設定と状態を確かめてから、もう一度印刷してください。\r\n"
         "詳細：lp: Unsupported document-format \"application/x\"."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(print::lpRefusalText(QStringLiteral("Office-Laser"), QString::fromUtf8(c.output)), QString::fromUtf8(c.text)) << c.output;
}

// LibreOffice that cannot start, fails, or makes no file: each is a reason for the user, never
// a success.
TEST(OfficeRunner, FailuresAreReasons)
{
    QTemporaryDir dir;
    const QString input = dir.path() + QStringLiteral("/book.xlsx");
    QFile f(input);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // one that says why it failed: its words follow ours on a line of their own
    const QString talking = dir.path() + QStringLiteral("/soffice");
    printtest::writeScript(talking, "echo 'Error: source file could not be loaded'\nexit 1\n");
    const std::pair<QString, QStringList> cases[] = {
        // in the user's words, with the package that brings it
        {QStringLiteral("/nonexistent/soffice"), {QStringLiteral("LibreOffice がインストールされていないため、起動できません。"), QStringLiteral("libreoffice-calc")}},
        {QStringLiteral("/bin/false"), {QStringLiteral("LibreOffice が異常終了しました（終了コード 1）。")}},
        {QStringLiteral("/bin/true"), {QStringLiteral("book.pdf を作りませんでした。")}},
        // what to do next, then LibreOffice's own words
        {talking, {QStringLiteral("LibreOffice が異常終了しました（終了コード 1）。\r\nしばらく待ってから、もう一度お試しください。\r\n"
                                  "詳細：Error: source file could not be loaded")}},
    };
    for (const auto& [program, reasons] : cases) {
        office::setProgram(program);
        const office::Result r = office::convert({input}, QStringLiteral("pdf"), dir.path());
        EXPECT_FALSE(r.ok) << program.toStdString();
        EXPECT_TRUE(r.outputs.isEmpty());
        for (const QString& reason : reasons) EXPECT_TRUE(r.error.contains(reason)) << program.toStdString() << ": " << r.error.toStdString();
        EXPECT_FALSE(r.error.contains(QStringLiteral("execvp"))) << r.error.toStdString();
    }
    office::setProgram(QString());
}

namespace {
// A process is gone when it no longer exists or is only a zombie waiting to be reaped.
bool processGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) == "Z";
}
}  // namespace

// A LibreOffice that hangs is stopped with everything it started, as soffice's script starts
// the real office as its child.
TEST(OfficeRunner, TimeoutStopsTheStartedChildrenToo)
{
    QTemporaryDir dir;
    const QString input = dir.path() + QStringLiteral("/book.xlsx");
    const QString pidFile = dir.path() + QStringLiteral("/child.pid");
    const QString script = dir.path() + QStringLiteral("/soffice");
    printtest::writeScript(script, QStringLiteral("sleep 60 &\necho $! > '%1'\nwait\n").arg(pidFile).toUtf8());
    QFile in(input);
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.close();

    office::setProgram(script);
    const office::Result r = office::convert({input}, QStringLiteral("pdf"), dir.path(), 1500);
    office::setProgram(QString());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("秒以内に終わりませんでした"))) << r.error.toStdString();

    QFile pf(pidFile);
    ASSERT_TRUE(pf.open(QIODevice::ReadOnly));
    const qint64 child = pf.readAll().trimmed().toLongLong();
    ASSERT_GT(child, 0);
    bool gone = false;
    for (int i = 0; i < 50 && !gone; ++i) {
        gone = processGone(child);
        if (!gone) QThread::msleep(100);
    }
    EXPECT_TRUE(gone) << "child " << child << " survived the timeout";
    if (!gone) ::kill(static_cast<pid_t>(child), SIGKILL);
}

// A print renders the sheets of each page count in a conversion of its own, yet it is one wait:
// the count the user is told of goes on from one conversion to the next, and the limit holds for
// them all. The clock is the test's: it moves on when the first conversion has made its files.
TEST_F(PrintPlanTest, TheLimitAndTheCountOfTheWaitAreThePrints)
{
    QTemporaryDir dir;
    office::setProgram(fakeOffice(dir));
    const struct {
        int laterSeconds;  // the clock once the first conversion is done
        bool rendered;
    } cases[] = {{90, true}, {180, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.laterSeconds);
        QTemporaryDir out;
        office::setClock([&] { return QDir(out.path()).entryList({QStringLiteral("*.pdf")}).isEmpty() ? 0 : c.laterSeconds * 1000; });
        std::vector<print::PrintState> told;
        QStringList pdfs;
        QString error;
        const bool ok = print::renderSheets(EstimateWorkbookPath(), {{QStringLiteral("PrintMainA"), 2}, {QStringLiteral("PaintA"), 1}}, out.path(),
                                            &pdfs, &error, [&](const print::PrintState& s) { told.push_back(s); });
        EXPECT_EQ(ok, c.rendered) << error.toStdString();
        ASSERT_FALSE(told.empty());
        for (const print::PrintState& s : told) EXPECT_EQ(s.limitSeconds, 180);
        EXPECT_EQ(told.front().waitedSeconds, 0);
        if (c.rendered) {
            EXPECT_EQ(pdfs.size(), 2);
            EXPECT_EQ(told.back().waitedSeconds, 90);  // the second conversion goes on from the first
        } else {
            EXPECT_EQ(error, QStringLiteral("LibreOffice が 180 秒以内に終わりませんでした。\r\nしばらく待ってから、もう一度お試しください。"));
        }
    }
    office::setClock({});
    office::setProgram(QString());
}

// The copy a print renders from cannot be written in a full temporary folder: one step is said,
// printing again once that folder has room, and the folder named is the one written to; with
// room made, the same render goes through.
TEST_F(PrintPlanTest, ACopyThatCannotBeWrittenInAFullTemporaryFolderIsSaidWithOneStep)
{
    const SmallDisk disk = runOnSmallDisk(1024);
    if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
    if (disk.state == SmallDisk::Done) return;
    QTemporaryDir bin;
    office::setProgram(fakeOffice(bin));
    qputenv("TMPDIR", QFile::encodeName(disk.folder));
    const QString out = disk.folder + QStringLiteral("/out");
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_TRUE(fillDisk(disk.folder));
    QStringList pdfs;
    QString error;
    EXPECT_FALSE(print::renderSheets(EstimateWorkbookPath(), {{QStringLiteral("PrintMainA"), 1}}, out, &pdfs, &error));
    EXPECT_EQ(error, QStringLiteral("印刷用のコピーを書けません。\r\nディスクがいっぱいです。不要なファイルを削除して空きを作ってください。\r\n"
                                    "一時フォルダー（") + disk.folder + QStringLiteral("）の空きを確かめてから、もう一度印刷してください。"));
    ASSERT_TRUE(QFile::remove(disk.folder + QStringLiteral("/filler")));
    EXPECT_TRUE(print::renderSheets(EstimateWorkbookPath(), {{QStringLiteral("PrintMainA"), 1}}, out, &pdfs, &error)) << error.toStdString();
    office::setProgram(QString());
}

// What the first conversion of a print leaves of the limit is all the next one gets: with half a
// second left, a LibreOffice that takes five seconds over the painting sheet is stopped and the
// print fails, rather than being waited for as long as a print of its own.
TEST_F(PrintPlanTest, TheNextConversionGetsOnlyWhatIsLeftOfTheLimit)
{
    QTemporaryDir dir;
    office::setProgram(fakeOffice(dir, "sheet2.xlsx"));  // the painting sheet's copy
    QTemporaryDir out;
    office::setClock([&] { return QDir(out.path()).entryList({QStringLiteral("*.pdf")}).isEmpty() ? 0 : 179500; });
    QStringList pdfs;
    QString error;
    QElapsedTimer took;
    took.start();
    const bool ok = print::renderSheets(EstimateWorkbookPath(), {{QStringLiteral("PrintMainA"), 2}, {QStringLiteral("PaintA"), 1}},
                                        out.path(), &pdfs, &error);
    const qint64 ms = took.elapsed();
    office::setClock({});
    office::setProgram(QString());
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, QStringLiteral("LibreOffice が 180 秒以内に終わりませんでした。\r\nしばらく待ってから、もう一度お試しください。"));
    EXPECT_LT(ms, 4000);
}

// The wait dialog says what is done; a wait longer than a print takes says how long it has
// lasted and will at most, and a LibreOffice started again is said.
TEST_F(PrintPlanTest, TheWaitSaysHowLongLibreOfficeIsWaitedFor)
{
    using print::PrintStep;
    const QString making = QStringLiteral("印刷する帳票を作っています…");
    const QString restarting = QStringLiteral("LibreOffice が応答しないため、起動し直して\n印刷する帳票を作っています…");
    struct Case {
        print::PrintState state;
        QString text;
    };
    const Case cases[] = {
        {{PrintStep::Rendering, 0, 3, 0, 180}, making},
        {{PrintStep::Rendering, 0, 3, kLongWaitSeconds - 1, 180}, making},
        {{PrintStep::Rendering, 0, 3, kLongWaitSeconds, 180}, making + QStringLiteral("\n（LibreOffice を待っています：5 秒／最長 180 秒）")},
        {{PrintStep::Restarting, 0, 3, 8, 180}, restarting + QStringLiteral("\n（LibreOffice を待っています：8 秒／最長 180 秒）")},
        {{PrintStep::Rendering, 0, 3, 125, 180}, making + QStringLiteral("\n（LibreOffice を待っています：125 秒／最長 180 秒）")},
        {{PrintStep::Sending, 2, 3, 0, 0}, QStringLiteral("プリンター「Office-Laser」に\n送っています（2/3）…")},
    };
    const Screenshots shots;
    // The texts follow one another quickly after the dialog is shown, as a print sets them;
    // the last and longest is then shown whole, once the window manager has done with it.
    showWait();
    for (const Case& c : cases) {
        const QString text = PrintStatusText(c.state, QStringLiteral("Office-Laser"));
        EXPECT_EQ(text, c.text);
        setWaitStatus(text);
    }
    const QString longest = cases[3].text;
    setWaitStatus(longest);
    dlgWait& w = vb::form<dlgWait>();
    Screenshots::checkOnScreen(w, QStringLiteral("dlgWait"));
    for (QElapsedTimer t; !t.isValid() || (QGuiApplication::platformName() != QStringLiteral("offscreen") && t.elapsed() < 300);) {
        if (!t.isValid()) t.start();
        QApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_EQ(w.lblStatus->Caption(), longest);
    EXPECT_GE(w.lblStatus->width(), w.lblStatus->sizeHint().width());
    EXPECT_GE(w.lblStatus->height(), w.lblStatus->sizeHint().height());
    shots.save(w, QStringLiteral("dlgWait-restarting.png"));
    hideWait();
}

// While LibreOffice works the program keeps running its events: the wait dialog says what is
// being done, and a click meanwhile starts nothing.
TEST_F(PrintPlanTest, TheWaitSaysWhatItDoesAndTakesNoClick)
{
    // The printers of the recording system, the sheets rendered the system's way by a
    // LibreOffice that works two seconds and then fails.
    struct RenderingBackend : printtest::RecordingBackend {
        bool printSheets(const print::SheetPrintRequest& request, QString* error) override
        {
            return print::systemBackend()->printSheets(request, error);
        }
    };
    print::setBackend(std::make_unique<RenderingBackend>());
    QTemporaryDir dir;
    const QString script = dir.path() + QStringLiteral("/soffice");
    printtest::writeScript(script, "sleep 2\nexit 1\n");
    office::setProgram(script);

    auto& main = showOnMainForm();
    QString said;
    bool ran = false;
    QTimer::singleShot(500, [&] {
        ran = true;
        said = vb::form<dlgWait>().lblStatus->Caption();
        ui::click(main.cmdPrint);
    });
    gPrintPages = 1;
    msg.answer(vb::vbOK);
    EXPECT_FALSE(PrintEstimateXls());
    office::setProgram(QString());
    EXPECT_TRUE(ran);
    EXPECT_EQ(said, QStringLiteral("印刷する帳票を作っています…"));
    EXPECT_FALSE(vb::isLoaded<dlgPrint>());  // the click did not open a second print
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("異常終了しました"))) << msg.last().text.toStdString();
}
