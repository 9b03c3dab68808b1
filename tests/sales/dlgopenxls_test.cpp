// Opening a sales workbook in the spreadsheet program from the start dialog.
#include "apptest.h"
#include "officelock.h"
#include "smalldisk.h"
#include "ui.h"

#include "core/dlgHajime.h"
#include "core/dlgWait.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "workbook/dlgOpenXls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <ostream>

// Lets googletest print a QString in a failed comparison, such as the QStringList and caption
// checks below, as quoted UTF-8 text rather than as the bytes of the object.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// One call that the dialog made through the process starter, kept in place of starting a program,
// so a test can check which program was named and with which arguments.
struct Started {
    QString program;
    QStringList arguments;
};

// The fixture swaps the real process starter for a recorder, so no spreadsheet is ever launched,
// and fills the program folder with files for the dialog to list; `started` and `startSucceeds`
// are the state that the recorder and each test share.
class DlgOpenXlsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The recorder keeps every program and argument list in `started` and answers
        // `startSucceeds`, so a test can make a start fail by setting that flag before it clicks.
        xlspath::setProcessStarter([this](const QString& program, const QStringList& arguments) {
            started.push_back({program, arguments});
            return startSucceeds;
        });
        // Two workbooks, with lower- and upper-case extensions, a text file and a lock-named file;
        // the listing test expects only the two workbooks, so the last two check the list's
        // filter.
        for (const char* name : {"2026年度売上表.xlsx", "2025年度売上表.XLS", "memo.txt", ".~lock.2026年度売上表.xlsx#"}) touch(QString::fromUtf8(name));
    }
    void TearDown() override
    {
        // The starter lambda captures this fixture, so it is removed before the fixture goes away.
        xlspath::setProcessStarter(nullptr);
        AppTest::TearDown();
    }
    // Creates a one-byte file under the program folder; a failed ASSERT here only returns from
    // this helper, not from the calling test.
    void touch(const QString& relative)
    {
        QFile f(programPath(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // The raw bytes of the path file, or empty when it cannot be opened, so quoting and the CRLF
    // line end are compared byte for byte.
    static QByteArray pathFileBytes()
    {
        QFile f(xlspath::filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The start dialog's sales-workbook button.
    static dlgOpenXls& openFromStartDialog()
    {
        // The dialog is reached as a user reaches it, by showing the start dialog and clicking its
        // button; the reference is returned even when the checks below fail.
        auto& start = vb::form<dlgHajime>();
        start.Show();
        ui::click(start.cmdXls);
        EXPECT_TRUE(vb::isLoaded<dlgOpenXls>());
        auto& d = vb::form<dlgOpenXls>();
        EXPECT_TRUE(d.isVisible());
        return d;
    }
    // The index of a name in the file list, or -1 with a recorded failure when it is not listed.
    static int row(const dlgOpenXls& d, const QString& name)
    {
        for (int i = 0; i < d.File1->ListCount(); ++i)
            if (d.File1->List(i) == name) return i;
        ADD_FAILURE() << "not listed: " << name.toStdString();
        return -1;
    }
    // Enters the path mode, selects the whole text with Ctrl+A so that the typed program replaces
    // the old one (an empty program deletes the selection instead), then saves it with the
    // path-mode OK button.
    static void setPath(dlgOpenXls& d, const QString& program)
    {
        ui::click(d.cmdXlsPath);
        ui::focus(d.txtFname);
        ui::key(d.txtFname, Qt::Key_A, Qt::ControlModifier);
        if (program.isEmpty()) ui::key(d.txtFname, Qt::Key_Delete);
        else ui::type(d.txtFname, program);
        ui::click(d.cmdPathOK);
    }

    // Appended to by every start, so tests that loop clear it at the top of each pass.
    std::vector<Started> started;
    bool startSucceeds = true;
};

TEST_F(DlgOpenXlsTest, ListsTheWorkbooksOfTheProgramFolder)
{
    auto& d = openFromStartDialog();
    EXPECT_EQ(d.Caption(), QStringLiteral("売上表を開く"));
    // The folder and file lists both start at the cleaned program folder.
    EXPECT_EQ(d.Dir1->Path(), QDir::cleanPath(files::programFolder()));
    EXPECT_EQ(d.File1->Path(), d.Dir1->Path());
    QStringList shown;
    for (int i = 0; i < d.File1->ListCount(); ++i) shown << d.File1->List(i);
    // Sorted by name, 2025 before 2026, with neither memo.txt nor the lock-named file shown.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("2025年度売上表.XLS"), QStringLiteral("2026年度売上表.xlsx")}));
    // the start dialog stays open beside it
    EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
    // the open mode
    for (QWidget* w : std::initializer_list<QWidget*>{d.Dir1, d.File1, d.OKButton, d.CancelButton}) EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(d.cmdXlsPath->isVisible());
    EXPECT_FALSE(d.txtFname->isEnabled());
    EXPECT_FALSE(d.cmdPathOK->isVisible());
    // With no path file written, the command shown defaults to soffice.
    EXPECT_EQ(d.txtFname->Text(), QStringLiteral("soffice"));  // no path file yet
}

TEST_F(DlgOpenXlsTest, StartsTheSpreadsheetOnTheChosenWorkbook)
{
    // The three ways a user can choose a workbook, each run against a freshly opened dialog.
    enum class By { ClickAndOk, DoubleClick, Keyboard };
    struct Case {
        const char* name;
        By by;
    };
    for (const Case c : {Case{"2026年度売上表.xlsx", By::ClickAndOk}, Case{"2025年度売上表.XLS", By::DoubleClick},
                         Case{"2025年度売上表.XLS", By::Keyboard}}) {
        SCOPED_TRACE(c.name);
        // `started` persists across passes, so each pass starts it empty to count only its own
        // start.
        started.clear();
        auto& d = openFromStartDialog();
        const QString name = QString::fromUtf8(c.name);
        switch (c.by) {
        case By::ClickAndOk:
            ui::clickRow(d.File1, row(d, name));
            ui::click(d.OKButton);
            break;
        case By::DoubleClick: ui::doubleClickRow(d.File1, row(d, name)); break;
        case By::Keyboard:
            // the list taking the focus marks its first workbook, which is then the one chosen
            ui::tab(d.Dir1);
            // A failed ASSERT here leaves the whole test, not just this pass.
            ASSERT_EQ(ui::focused(), d.File1);
            EXPECT_EQ(d.File1->FileName(), name);
            ui::enter(d.File1);
            break;
        }
        processEvents();
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].program, QStringLiteral("soffice"));
        // Exactly one argument: the cleaned program folder, a slash and the listed name.
        EXPECT_EQ(started[0].arguments, QStringList{QDir::cleanPath(files::programFolder()) + QStringLiteral("/") + name});
        // Starting closes the dialog and leaves no wait dialog loaded.
        EXPECT_FALSE(vb::isLoaded<dlgOpenXls>());
        EXPECT_FALSE(vb::isLoaded<dlgWait>());
    }
    // None of the three ways shows a message box.
    EXPECT_TRUE(msg.boxes().empty());
}

// A lock that a LibreOffice which was killed left behind on the chosen workbook is removed on
// the user's word before the workbook is opened, or the next posting would stop at it; kept,
// nothing is started and the dialog stays. A lock someone may hold is LibreOffice's to show.
TEST_F(DlgOpenXlsTest, ALockLeftBehindIsRemovedBeforeTheWorkbookIsOpened)
{
    // The expected question, built by the same helper from the workbook name and the closing
    // question.
    const QString question = officelock::leftBehindQuestion(QStringLiteral("2026年度売上表.xlsx"), QStringLiteral("開きますか？"));
    // Each case writes a lock naming `host`; `answer` is the reply queued for the box, `opens`
    // whether a start is expected, `lockStays` whether the lock file survives.
    const struct {
        const char* name;
        QString host;
        int answer;  // 0: nothing asked
        bool opens;
        bool lockStays;
    } cases[] = {
        {"left behind, removed", QSysInfo::machineHostName(), vb::vbYes, true, false},
        {"left behind, kept", QSysInfo::machineHostName(), vb::vbNo, false, true},
        {"another computer's", QStringLiteral("office-pc"), 0, true, true},
    };
    const QString workbook = programPath(QStringLiteral("2026年度売上表.xlsx"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        started.clear();
        msg.clear();
        officelock::write(workbook, c.host);
        officelock::ProcessTable noOffice;
        // A reply is queued only when a box is expected, so an unexpected box in the third case
        // shows up in the count below.
        if (c.answer) msg.answer(c.answer);
        auto& d = openFromStartDialog();
        ui::clickRow(d.File1, row(d, QStringLiteral("2026年度売上表.xlsx")));
        ui::click(d.OKButton);
        processEvents();
        ASSERT_EQ(msg.boxes().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(msg.last().text, question);
            EXPECT_EQ(msg.last().style, vb::vbYesNo | vb::vbQuestion);
            EXPECT_EQ(msg.last().title, QStringLiteral("売上表を開く"));
        }
        EXPECT_EQ(started.size(), c.opens ? 1u : 0u);
        // The lock is removed only in the first case, where the user answered Yes; a No keeps it,
        // and another computer's lock is left alone.
        EXPECT_EQ(QFileInfo::exists(files::lockFilePath(workbook)), c.lockStays);
        // The dialog stays visible exactly when nothing was started.
        EXPECT_EQ(vb::isLoaded<dlgOpenXls>() && d.isVisible(), !c.opens);
        // When the dialog stayed, Cancel closes it so the next pass opens it fresh from the start
        // dialog.
        if (!c.opens) ui::click(d.CancelButton);
        processEvents();
    }
}

// An old ledger carried on in an .xlsx beside it holds none of the later sales: the dialog says
// which file is which, and choosing the old one offers the current one first.
TEST_F(DlgOpenXlsTest, AnOldLedgerCarriedOnInAnXlsxIsNotOfferedAsCurrent)
{
    // An .xls with the same base name as the current .xlsx is what makes the dialog treat it as
    // the old ledger carried on.
    touch(QStringLiteral("2026年度売上表.xls"));
    const QString question = QStringLiteral(
        "「2026年度売上表.xls」は前の形式のファイルで、\r\n.xlsx に引き継いでからの売上は入っていません。\r\n"
        "今の売上は「2026年度売上表.xlsx」にあります。\r\n「2026年度売上表.xlsx」を開きますか？\r\n"
        "（いいえ：前の形式の「2026年度売上表.xls」を開きます）");
    const struct {
        const char* name;
        int answer;
        // Each case is a reply to the question and the file then expected to start.
        const char* opened;  // nullptr: nothing, the dialog stays
    } cases[] = {
        {"はい", vb::vbYes, "2026年度売上表.xlsx"},
        {"いいえ", vb::vbNo, "2026年度売上表.xls"},
        {"キャンセル", vb::vbCancel, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        started.clear();
        msg.clear();
        auto& d = openFromStartDialog();
        // The label naming the pair is shown before anything is chosen.
        EXPECT_TRUE(d.lblCarriedOn->isVisible());
        EXPECT_EQ(d.lblCarriedOn->Caption(), QStringLiteral("「2026年度売上表.xls」は前の形式のファイルで、その後の売上は「2026年度売上表.xlsx」に入っています。"));
        // The reply is queued before the double click, so the box the click raises takes it.
        msg.answer(c.answer);
        ui::doubleClickRow(d.File1, row(d, QStringLiteral("2026年度売上表.xls")));
        processEvents();
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, question);
        EXPECT_EQ(msg.last().style, vb::vbYesNoCancel | vb::vbQuestion);
        EXPECT_EQ(msg.last().title, QStringLiteral("売上表を開く"));
        if (c.opened) {
            ASSERT_EQ(started.size(), 1u);
            // On Yes the .xlsx starts although the .xls was clicked; on No the clicked .xls
            // starts.
            EXPECT_EQ(started[0].arguments, QStringList{programPath(QString::fromUtf8(c.opened))});
            EXPECT_FALSE(vb::isLoaded<dlgOpenXls>());
        } else {
            EXPECT_TRUE(started.empty());
            EXPECT_TRUE(d.isVisible());
            // After Cancel the focus returns to the file list for another choice.
            EXPECT_EQ(ui::focused(), d.File1);
            ui::click(d.CancelButton);
            processEvents();
        }
    }
    // The current one, and an old one nothing carried on, open without a question.
    msg.clear();
    started.clear();
    // Each double click starts one workbook and closes the dialog, so both starts add up to two
    // and no box appears.
    for (const char* name : {"2026年度売上表.xlsx", "2025年度売上表.XLS"}) {
        auto& d = openFromStartDialog();
        ui::doubleClickRow(d.File1, row(d, QString::fromUtf8(name)));
        processEvents();
    }
    EXPECT_TRUE(msg.boxes().empty());
    EXPECT_EQ(started.size(), 2u);
}

TEST_F(DlgOpenXlsTest, OpenWithNoFileChosenStartsNothingAndCloses)
{
    auto& d = openFromStartDialog();
    ui::click(d.OKButton);
    processEvents();
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(vb::isLoaded<dlgOpenXls>());
    EXPECT_TRUE(msg.boxes().empty());
}

// The file is removed after it is chosen but before OK, so the dialog finds it gone when it tries
// to open it.
TEST_F(DlgOpenXlsTest, ANameThatIsGoneLeavesTheDialogOpen)
{
    auto& d = openFromStartDialog();
    ui::clickRow(d.File1, row(d, QStringLiteral("2026年度売上表.xlsx")));
    ASSERT_TRUE(QFile::remove(programPath(QStringLiteral("2026年度売上表.xlsx"))));
    ui::click(d.OKButton);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(d.isVisible());
    ui::click(d.CancelButton);
    processEvents();
    EXPECT_FALSE(vb::isLoaded<dlgOpenXls>());
}

// A subfolder is reached through the folder list: its entry ends with the folder name, a double
// click moves the file list into it, and a click then Enter opens its only workbook.
TEST_F(DlgOpenXlsTest, OtherFoldersThroughTheFolderList)
{
    ASSERT_TRUE(QDir().mkpath(programPath(QStringLiteral("過去の売上表"))));
    touch(QStringLiteral("過去の売上表/2019年度売上表.xls"));
    auto& d = openFromStartDialog();
    int sub = -1;
    for (int i = 0; i < d.Dir1->ListCount(); ++i)
        if (d.Dir1->List(i).endsWith(QStringLiteral("/過去の売上表"))) sub = i;
    ASSERT_GE(sub, 0);
    ui::doubleClickRow(d.Dir1, sub);
    EXPECT_TRUE(d.File1->Path().endsWith(QStringLiteral("/過去の売上表")));
    ASSERT_EQ(d.File1->ListCount(), 1);
    ui::clickRow(d.File1, 0);
    ui::enter(d.File1);
    processEvents();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments, QStringList{programPath(QStringLiteral("過去の売上表/2019年度売上表.xls"))});
}

// A comma, spaces, non-ASCII letters and a bare command all survive the round trip: saved, read
// back when the dialog is opened again, and used as the program to start.
TEST_F(DlgOpenXlsTest, ThePathIsKeptQuotedAndReadBackWhole)
{
    const QStringList paths = {
        QStringLiteral("/opt/Libre Office, 7.4/program/soffice"),
        QStringLiteral("/home/山田/表計算 ソフト/soffice"),
        QStringLiteral("localc"),
    };
    for (const QString& program : paths) {
        SCOPED_TRACE(program.toStdString());
        auto& d = openFromStartDialog();
        setPath(d, program);
        // For "/opt/Libre Office, 7.4/program/soffice" the file holds that path in double quotes
        // and a CRLF; the quotes keep the comma inside the item, where an unquoted line ends its
        // first item at the comma.
        EXPECT_EQ(pathFileBytes(), QStringLiteral("\"%1\"\r\n").arg(program).toUtf8());
        EXPECT_EQ(d.mXlsPath, program);
        // back in the open mode
        EXPECT_TRUE(d.cmdXlsPath->isVisible());
        EXPECT_FALSE(d.cmdPathOK->isVisible());
        EXPECT_FALSE(d.txtFname->isEnabled());
        ui::click(d.CancelButton);
        processEvents();
        auto& again = openFromStartDialog();
        EXPECT_EQ(again.txtFname->Text(), program);
        started.clear();
        ui::clickRow(again.File1, row(again, QStringLiteral("2026年度売上表.xlsx")));
        ui::click(again.OKButton);
        processEvents();
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].program, program);
    }
}

TEST_F(DlgOpenXlsTest, ThePathFileFirstItem)
{
    // The first item of the text: quotes keep a comma, an unquoted item drops its leading blanks
    // and ends at a comma, a missing closing quote takes the rest, empty quotes or empty text give
    // empty, and only the first line counts.
    const std::pair<const char*, const char*> cases[] = {
        {"\"/opt/a, b/soffice\"\r\n", "/opt/a, b/soffice"},
        {"  /usr/bin/soffice, --calc\r\n", "/usr/bin/soffice"},
        {"soffice", "soffice"},
        {"\"unfinished", "unfinished"},
        {"\"\"\r\n", ""},
        {"", ""},
        {"\"first\"\r\n\"second\"\r\n", "first"},
    };
    for (const auto& [text, item] : cases) EXPECT_EQ(xlspath::firstItem(QString::fromUtf8(text)), QString::fromUtf8(item)) << text;

    // a file kept from the old program, in Shift-JIS
    QFile f(xlspath::filePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // read() takes this file as Shift-JIS, so the path comes back as Unicode text with its
    // backslashes kept.
    f.write("\"C:\\\x95\x5c\x8c\x76\x8e\x5a\\soffice\"\r\n");  // 表計算
    f.close();
    EXPECT_EQ(xlspath::read(), QStringLiteral("C:\\表計算\\soffice"));
}

// An emptied path is saved as a pair of quotes with CRLF; choosing a workbook then reports a
// setting error, starts nothing and closes both dialogs.
TEST_F(DlgOpenXlsTest, NoPathSetIsReported)
{
    auto& d = openFromStartDialog();
    setPath(d, QString());
    EXPECT_EQ(pathFileBytes(), QByteArray("\"\"\r\n"));
    ui::clickRow(d.File1, row(d, QStringLiteral("2026年度売上表.xlsx")));
    msg.answer(vb::vbOK);
    ui::click(d.OKButton);
    processEvents();
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("表計算ソフトのコマンドが設定されてません｡設定してください｡"));
    EXPECT_EQ(msg.last().style, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_EQ(msg.last().title, QStringLiteral("設定エラー"));
    EXPECT_FALSE(vb::isLoaded<dlgOpenXls>());
    EXPECT_FALSE(vb::isLoaded<dlgWait>());
}

TEST_F(DlgOpenXlsTest, AProgramThatCannotStartIsReported)
{
    // The recorder now answers failure, so the start is still recorded once but reported as
    // failed.
    startSucceeds = false;
    auto& d = openFromStartDialog();
    ui::clickRow(d.File1, row(d, QStringLiteral("2026年度売上表.xlsx")));
    msg.answer(vb::vbOK);
    ui::click(d.OKButton);
    processEvents();
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("sofficeを起動できませんでした。")));
    EXPECT_FALSE(vb::isLoaded<dlgOpenXls>());

    // The step, followed on the buttons as they are shown once the dialog has closed.
    static const QRegularExpression step(QStringLiteral("「([^」]+)」をクリックし、「([^」]+)」で表計算ソフトのコマンドを設定してください。$"));
    const auto m = step.match(msg.last().text);
    ASSERT_TRUE(m.hasMatch()) << msg.last().text.toStdString();
    // Finds a button by its caption as the two-line button displays it, with the line break
    // removed, and only if it is visible and enabled, so the message's step must name buttons a
    // user can really press.
    const auto shown = [](QWidget& form, const QString& caption) -> vb::CommandButton* {
        for (auto* b : form.findChildren<vb::CommandButton*>())
            if (vb::TwoLineButton::displayText(b->Caption()).remove(u'\n') == caption && b->isVisible() && b->isEnabled()) return b;
        return nullptr;
    };
    // The first named button is on the start dialog, since the dialog that failed is already
    // closed; the second is in the reopened dialog.
    vb::CommandButton* reopen = shown(vb::form<dlgHajime>(), m.captured(1));
    ASSERT_TRUE(reopen) << "no button " << m.captured(1).toStdString();
    ui::click(reopen);
    ASSERT_TRUE(vb::isLoaded<dlgOpenXls>());
    auto& again = vb::form<dlgOpenXls>();
    vb::CommandButton* setting = shown(again, m.captured(2));
    ASSERT_TRUE(setting) << "no button " << m.captured(2).toStdString();
    ui::click(setting);
    ui::key(again.txtFname, Qt::Key_A, Qt::ControlModifier);
    ui::type(again.txtFname, QStringLiteral("localc"));
    ui::click(again.cmdPathOK);
    // The second start must succeed, and the box count staying at one shows that it raised no new
    // message.
    startSucceeds = true;
    ui::clickRow(again.File1, row(again, QStringLiteral("2026年度売上表.xlsx")));
    ui::click(again.OKButton);
    processEvents();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].program, QStringLiteral("localc"));
    EXPECT_EQ(msg.boxes().size(), 1u);
}

TEST_F(DlgOpenXlsTest, OnlyWorkbooksAreHandedToTheSpreadsheet)
{
    // The extension is matched without regard to case; a bare folder or a name that is only "xls"
    // is not a workbook.
    const std::pair<const char*, bool> cases[] = {
        {"/a/2026年度売上表.xlsx", true}, {"/a/2025年度売上表.XLS", true}, {"/a/b.Xlsx", true},
        {"/a/memo.txt", false},          {"/a/", false},                  {"/a/xls", false},
    };
    for (const auto& [path, workbook] : cases) EXPECT_EQ(xlspath::isWorkbookName(QString::fromUtf8(path)), workbook) << path;
}

TEST_F(DlgOpenXlsTest, ThePathModeClosesOnlyByTheCloseBoxWithoutSaving)
{
    auto& d = openFromStartDialog();
    ui::click(d.cmdXlsPath);
    // The path mode disables every open control and swaps the path button for the path OK button.
    for (QWidget* w : std::initializer_list<QWidget*>{d.Dir1, d.File1, d.OKButton, d.CancelButton}) EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(d.cmdXlsPath->isVisible());
    EXPECT_TRUE(d.txtFname->isEnabled());
    EXPECT_TRUE(d.cmdPathOK->isVisible());
    ui::type(d.txtFname, QStringLiteral("/nowhere"));
    // Esc leaves the dialog shown, and closing by the close box saves nothing, so no path file
    // exists afterwards.
    ui::escape(d.txtFname);  // Cancel is disabled: Esc does nothing
    EXPECT_TRUE(d.isVisible());
    ui::closeBox(d);
    processEvents();
    EXPECT_FALSE(vb::isLoaded<dlgOpenXls>());
    EXPECT_FALSE(QFile::exists(xlspath::filePath()));
    EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
}

TEST_F(DlgOpenXlsTest, AQuoteCannotBePartOfThePath)
{
    auto& d = openFromStartDialog();
    msg.answer(vb::vbOK);
    // A double quote inside the path is refused with a setting error before anything is written,
    // and the dialog stays in the path mode.
    setPath(d, QStringLiteral("/opt/\"soffice\""));
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().title, QStringLiteral("設定エラー"));
    EXPECT_FALSE(QFile::exists(xlspath::filePath()));
    EXPECT_TRUE(d.cmdPathOK->isVisible());  // still in the path mode
}

// A path that cannot be saved for a full disk is said with the buttons that save it again as the
// dialog stands after the message, back in its open mode: followed, once space is made, the path
// is saved.
TEST_F(DlgOpenXlsTest, AFullDiskIsSaidWithTheButtonsThatSaveThePathAgain)
{
    const SmallDisk disk = runOnSmallDisk(4096);
    // Only a state other than Unavailable and Done goes on to the steps below.
    if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
    if (disk.state == SmallDisk::Done) return;
    ASSERT_TRUE(programFolderOn(disk));
    // The small disk is filled so that writing the path file fails.
    ASSERT_TRUE(fillDisk(disk.folder));
    const QString program = QStringLiteral("/opt/libreoffice/program/soffice");
    auto& d = openFromStartDialog();
    msg.answer(vb::vbOK);
    setPath(d, program);
    ASSERT_EQ(msg.boxes().size(), 1u);
    // The CRLFs are removed so the pattern below can match the message as one line.
    const QString said = QString(msg.last().text).remove(QStringLiteral("\r\n"));
    EXPECT_TRUE(said.contains(QStringLiteral("ディスクがいっぱいです。不要なファイルを削除して空きを作ってから、"))) << said.toStdString();
    // The message names the buttons to press instead of telling the user to save.
    EXPECT_FALSE(said.contains(QStringLiteral("保存してください"))) << said.toStdString();
    static const QRegularExpression buttons(QStringLiteral("「([^」]+)」をクリックして、もう一度「([^」]+)」をクリックしてください。$"));
    const auto steps = buttons.match(said);
    ASSERT_TRUE(steps.hasMatch()) << said.toStdString();
    // followed: space made, then each button it names, as the dialog shows it
    ASSERT_TRUE(QFile::remove(disk.folder + QStringLiteral("/filler")));
    for (const QString& caption : {steps.captured(1), steps.captured(2)}) {
        vb::CommandButton* shown = nullptr;
        for (auto* b : d.findChildren<vb::CommandButton*>())
            if (b->Caption() == caption && b->isVisible() && b->isEnabled()) shown = b;
        ASSERT_TRUE(shown) << "no button " << caption.toStdString();
        ui::click(shown);
    }
    EXPECT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(pathFileBytes(), QStringLiteral("\"%1\"\r\n").arg(program).toUtf8());
}

TEST_F(DlgOpenXlsTest, OpensInsideTheScreen)
{
    auto& d = openFromStartDialog();
    // The dialog must fit a 1200 by 700 screen area.
    EXPECT_LE(d.width(), 1200);
    EXPECT_LE(d.height(), 700);
}

}  // namespace
