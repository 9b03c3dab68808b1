// An estimate that LibreOffice has open (the sales workbook dialog opens any workbook) is not
// saved over: LibreOffice would later save its own copy over ours and the work would be lost.
#include "../core/mitumori_support.h"
#include "apptest.h"
#include "officelock.h"
#include "steps.h"
#include "ui.h"
#include "workbook_support.h"

#include "core/dlgFname.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/dates.h"
#include "workbook/estimatexls.h"
#include "workbook/workbookfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <functional>
#include <optional>

namespace {

class OpenElsewhereTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        vb::setTodayForTesting(QDate(2026, 12, 14));
        forgetCurrentEstimateWorkbook();
    }

    // The saved estimate on the main form, as opened for editing.
    frmMitumori& openedEstimate()
    {
        mitumori::loadSampleDocument();
        gFileName = QStringLiteral("山田様261214.xlsx");
        gEditMode = true;
        EXPECT_TRUE(SaveEstimateXls());
        saved = wbtest::fileBytes(EstimateWorkbookPath());
        auto& f = vb::form<frmMitumori>();
        f.Show();
        ShowLoadedEstimate();
        return f;
    }

    // A LibreOffice of this user on this computer opens the workbook: its lock file stands
    // beside it.
    void openInLibreOffice()
    {
        openInLibreOffice(",someone," + QSysInfo::machineHostName().toUtf8() + ",14.12.2026 10:00,file:///home/someone/.config/libreoffice/4;");
        userOffice.emplace().addUsersOffice();
    }
    // The lock file as given, of a LibreOffice elsewhere.
    static void openInLibreOffice(const QByteArray& lock)
    {
        QFile f(files::lockFilePath(EstimateWorkbookPath()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lock);
    }

    // The refusal, with what the lock file says of who has it open, and the step that saves again
    // where it is shown.
    static QString someone() { return QStringLiteral("開いている人：someone（コンピューター：") + QSysInfo::machineHostName() + QStringLiteral("）\r\n開いた日時：2026/12/14 10:00"); }
    static QString refusal(const QString& holder = someone(), const QString& step = QStringLiteral("もう一度保存してください"))
    {
        return QStringLiteral("「山田様261214.xlsx」は\r\nLibreOffice で開かれています。\r\n") + holder +
               QStringLiteral("\r\n見積書は保存されていません。\r\nLibreOffice でこのファイルを閉じてから、\r\n") + step +
               QStringLiteral("。\r\n別の名前で保存しますか？");
    }
    // In the file-name dialog, which stays open for it.
    static QString refusalInTheDialog() { return refusal(someone(), QStringLiteral("もう一度OKをクリックしてください")); }

    // What was typed on the main form while LibreOffice held the workbook is in this one.
    static void expectTypedIn(const QString& name)
    {
        resetDocumentForTesting();
        gFileName = name;
        ASSERT_TRUE(LoadEstimateXls());
        EXPECT_TRUE(gMemo.startsWith(QStringLiteral("開いている間の変更"))) << gMemo.toStdString();
    }

    // The next road starts from a new save of the estimate.
    void nextRoad()
    {
        for (const QString& name : estimatesFolder()) ASSERT_TRUE(QFile::remove(files::path(QStringLiteral("Mitsumori/") + name)));
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
        forgetCurrentEstimateWorkbook();
    }

    static QStringList estimatesFolder()
    {
        return QDir(files::path(QStringLiteral("Mitsumori"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QByteArray saved;
    std::optional<officelock::ProcessTable> userOffice;
};

TEST_F(OpenElsewhereTest, AnEstimateOpenInLibreOfficeIsNotSavedOver)
{
    struct Road {
        const char* name;
        bool editMode;
        std::function<void(ScriptedMsgBox&, frmMitumori&)> save;
    };
    const Road roads[] = {
        {"the save button", true,
         [](ScriptedMsgBox& boxes, frmMitumori& f) {
             boxes.answer(vb::vbNo);  // the refusal: not under another name either
             ui::click(f.cmdSave);
         }},
        {"the end button's overwrite", true,
         [](ScriptedMsgBox& boxes, frmMitumori& f) {
             boxes.answer(vb::vbYes);  // ファイルを上書き保存しますか？
             boxes.answer(vb::vbNo);
             ui::click(f.cmdEnd);
         }},
        {"the end button's file-name dialog", false,
         [](ScriptedMsgBox& boxes, frmMitumori& f) {
             boxes.answer(vb::vbYes);  // ファイルを保存しますか？
             auto hook = ui::whenShown<dlgFname>([&](dlgFname& d) {
                 EXPECT_EQ(d.lblFname->Caption(), QStringLiteral("山田様261214.xlsx"));
                 boxes.answer(vb::vbNo);
                 ui::click(d.OKButton);
                 EXPECT_TRUE(d.isVisible()) << "the dialog stays for another try";
                 ui::click(d.CancelButton);
             });
             ui::click(f.cmdEnd);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        auto& f = openedEstimate();
        gEditMode = road.editMode;
        openInLibreOffice();
        ui::type(f.txtMemo, QStringLiteral("開いている間の変更"));
        msg.clear();

        road.save(msg, f);

        const QString lock = files::lockFilePath(EstimateWorkbookPath());
        ASSERT_FALSE(msg.boxes().empty());
        EXPECT_EQ(msg.last().text, road.editMode ? refusal() : refusalInTheDialog());
        EXPECT_EQ(msg.last().style, vb::vbYesNo | vb::vbExclamation);
        EXPECT_EQ(msg.last().title, QStringLiteral("Mivorex"));
        EXPECT_EQ(msg.pending(), 0u);
        EXPECT_EQ(wbtest::fileBytes(EstimateWorkbookPath()), saved);
        EXPECT_EQ(estimatesFolder(), (QStringList{QStringLiteral(".~lock.山田様261214.xlsx#"), QStringLiteral("山田様261214.xlsx")}));
        // the document stays open, nothing lost
        EXPECT_EQ(endCount, 0);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(gMemo.startsWith(QStringLiteral("開いている間の変更"))) << gMemo.toStdString();
        EXPECT_FALSE(vb::isLoaded<dlgWait>());

        // closed in LibreOffice: the save goes through
        ASSERT_TRUE(QFile::remove(lock));
        msg.clear();
        gEditMode = true;
        ui::click(f.cmdSave);
        EXPECT_TRUE(msg.boxes().empty());
        EXPECT_NE(wbtest::fileBytes(EstimateWorkbookPath()), saved);
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
    }
}

// Ending a new estimate with a save, the file-name dialog stays after the refusal: the file closed
// in LibreOffice, its OK clicked again as the message says saves the estimate and ends.
TEST_F(OpenElsewhereTest, TheFileNameDialogsOKSavesOnceTheFileIsClosed)
{
    auto& f = openedEstimate();
    gEditMode = false;
    openInLibreOffice();
    ui::type(f.txtMemo, QStringLiteral("開いている間の変更"));
    msg.clear();
    msg.answer(vb::vbYes);  // ファイルを保存しますか？
    msg.answer(vb::vbNo);   // not under another name
    msg.answer(vb::vbOK);   // …を保存します。
    auto hook = ui::whenShown<dlgFname>([&](dlgFname& d) {
        ui::click(d.OKButton);
        ASSERT_TRUE(d.isVisible());
        ASSERT_EQ(msg.boxes().size(), 2u);
        ASSERT_TRUE(QFile::remove(files::lockFilePath(EstimateWorkbookPath())));
        steps::clickAgain(d, msg.last().text, d.CancelButton);
    });
    ui::click(f.cmdEnd);
    EXPECT_EQ(msg.boxes()[1].text, refusalInTheDialog());
    EXPECT_EQ(msg.pending(), 0u);
    EXPECT_NE(wbtest::fileBytes(EstimateWorkbookPath()), saved);
    EXPECT_EQ(endCount, 1);
    expectTypedIn(QStringLiteral("山田様261214.xlsx"));
}

// A lock left behind by a LibreOffice that was killed (this computer's, and none runs here), or
// another computer's (which may have been switched off with the file open), is removed when the
// clerk says so, and the save goes on into the workbook itself; kept, nothing is saved and the
// document stays open.
TEST_F(OpenElsewhereTest, ALockLeftBehindIsRemovedAndTheSaveGoesOn)
{
    const QString here = QSysInfo::machineHostName();
    struct Road {
        const char* name;
        QString host;  // whose lock
        bool editMode;
        std::vector<int> before;  // the answers before the question
        int answer;
        std::vector<int> after;  // and after it
        std::function<void(frmMitumori&)> save;
    };
    const Road roads[] = {
        {"the save button", here, true, {}, vb::vbYes, {}, [](frmMitumori& f) { ui::click(f.cmdSave); }},
        {"the save button, kept", here, true, {}, vb::vbNo, {}, [](frmMitumori& f) { ui::click(f.cmdSave); }},
        {"the end button's overwrite", here, true, {vb::vbYes}, vb::vbYes, {}, [](frmMitumori& f) { ui::click(f.cmdEnd); }},
        // another computer's, switched off with the file open, taken over on the clerk's word
        {"another computer's lock, the save button", QStringLiteral("office-pc"), true, {}, vb::vbYes, {},
         [](frmMitumori& f) { ui::click(f.cmdSave); }},
        {"the end button's file-name dialog", here, false, {vb::vbYes}, vb::vbYes, {vb::vbOK},  // …を保存します。
         [](frmMitumori& f) {
             auto hook = ui::whenShown<dlgFname>([](dlgFname& d) { ui::click(d.OKButton); });
             ui::click(f.cmdEnd);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        endCount = 0;
        auto& f = openedEstimate();
        gEditMode = road.editMode;
        officelock::write(EstimateWorkbookPath(), road.host);
        officelock::ProcessTable noOffice;
        const bool ours = road.host == here;
        const QString question = ours ? officelock::leftBehindQuestion(QStringLiteral("山田様261214.xlsx"), QStringLiteral("保存を続けますか？"))
                                      : officelock::takeOverQuestion(QStringLiteral("山田様261214.xlsx"), QStringLiteral("保存を続けますか？"), road.host);
        ui::type(f.txtMemo, QStringLiteral("開いている間の変更"));
        msg.clear();
        for (int a : road.before) msg.answer(a);
        msg.answer(road.answer);
        for (int a : road.after) msg.answer(a);

        road.save(f);

        const bool saves = road.answer == vb::vbYes;
        EXPECT_EQ(msg.pending(), 0u);
        ASSERT_EQ(msg.boxes().size(), road.before.size() + 1 + road.after.size());
        EXPECT_EQ(msg.boxes()[road.before.size()].text, question);
        EXPECT_EQ(msg.boxes()[road.before.size()].style,
                  ours ? vb::vbYesNo | vb::vbQuestion : vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
        EXPECT_EQ(QFileInfo::exists(files::lockFilePath(EstimateWorkbookPath())), !saves);
        EXPECT_EQ(wbtest::fileBytes(EstimateWorkbookPath()) != saved, saves);
        EXPECT_EQ(estimatesFolder().size(), saves ? 1 : 2);
        EXPECT_EQ(endCount, saves && road.before.size() ? 1 : 0);
        EXPECT_FALSE(vb::isLoaded<dlgWait>());
        if (saves) expectTypedIn(QStringLiteral("山田様261214.xlsx"));
        nextRoad();
    }
}

// A lock is known to be left behind only when it names this computer and no LibreOffice of this
// user runs here; the program's own LibreOffice opens only copies and does not count.
TEST_F(OpenElsewhereTest, ALockIsLeftBehindOnlyWhenItsComputerIsThisOneAndNoLibreOfficeRuns)
{
    using workbookfiles::Lock;
    const QString here = QSysInfo::machineHostName();
    const QString otherForm = here.contains(u'.') ? here.section(u'.', 0, 0) : here + QStringLiteral(".local");
    enum Running { Nothing, Users, Programs, Unreadable };
    const struct {
        QString host;
        Running running;
        Lock lock;
    } cases[] = {
        {here, Nothing, Lock::LeftBehind},
        {here.toUpper(), Nothing, Lock::LeftBehind},
        {otherForm, Nothing, Lock::LeftBehind},
        {here, Programs, Lock::LeftBehind},
        {here, Users, Lock::Held},
        {here, Unreadable, Lock::Held},  // a LibreOffice whose command line cannot be read may be anyone's
        {QStringLiteral("office-pc"), Nothing, Lock::Held},
        {here + QStringLiteral("2"), Nothing, Lock::Held},
        {QStringLiteral("192.168.1.5"), Nothing, Lock::Held},
        {QString(), Nothing, Lock::Held},
    };
    const QString workbook = files::path(QStringLiteral("Mitsumori/山田様261214.xlsx"));
    EXPECT_EQ(workbookfiles::lockOn(workbook), Lock::None);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host.toStdString() + " " + std::to_string(c.running));
        officelock::write(workbook, c.host);
        officelock::ProcessTable table;
        if (c.running == Users) table.addUsersOffice();
        if (c.running == Programs) table.addProgramsOffice();
        if (c.running == Unreadable) table.add(77, "soffice.bin", {});
        EXPECT_EQ(workbookfiles::lockOn(workbook), c.lock);
    }
}

// Who has the workbook open and since when comes from LibreOffice's lock file, which anyone can
// write: read only up to a small size, each part shown only when it is a plain short text.
TEST_F(OpenElsewhereTest, TheRefusalSaysWhoHasTheWorkbookOpenAndSinceWhen)
{
    const QString unknown = QStringLiteral("誰がいつ開いたかは分かりません。");
    struct Case {
        const char* name;
        QByteArray lock;
        QString holder;
    };
    QByteArray padded(",someone,host,14.12.2026 10:00,file:///x;");
    padded += QByteArray(5000, ' ');
    const Case cases[] = {
        {"LibreOffice's own", ",someone,host,14.12.2026 10:00,file:///home/someone/.config/libreoffice/4;",
         QStringLiteral("開いている人：someone（コンピューター：host）\r\n開いた日時：2026/12/14 10:00")},
        {"a name set in LibreOffice", "山田 花子,yamada,shop-pc,15.12.2026 08:05,file:///x;",
         QStringLiteral("開いている人：山田 花子（コンピューター：shop-pc）\r\n開いた日時：2026/12/15 08:05")},
        {"escaped separators", ",a\\,b,pc\\;2,01.02.2026 03:04,;",
         QStringLiteral("開いている人：a,b（コンピューター：pc;2）\r\n開いた日時：2026/02/01 03:04")},
        {"control and direction characters, no such day", ",ev\xe2\x80\xaeil\x07\r\n,host,31.02.2026 10:00;",
         QStringLiteral("開いている人：evil（コンピューター：host）")},
        {"a name longer than any", "," + QByteArray(100, 'x') + ",host,14.12.2026 10:00;", QStringLiteral("開いた日時：2026/12/14 10:00")},
        {"not UTF-8", "\xff\xfe,\x80\x81,host,14.12.2026 10:00;", QStringLiteral("開いた日時：2026/12/14 10:00")},
        {"empty", "", unknown},
        {"larger than a lock file is", padded, unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = openedEstimate();
        openInLibreOffice(c.lock);
        msg.clear();
        msg.answer(vb::vbNo);  // another computer's lock: not taken over
        msg.answer(vb::vbNo);
        ui::click(f.cmdSave);
        ASSERT_EQ(msg.boxes().size(), 2u);
        EXPECT_TRUE(msg.boxes().front().text.startsWith(QStringLiteral("「山田様261214.xlsx」は\r\n別のコンピューターの LibreOffice で開かれています。\r\n") +
                                                        c.holder + QStringLiteral("\r\n")))
            << msg.boxes().front().text.toStdString();
        EXPECT_EQ(msg.last().text, refusal(c.holder));
        EXPECT_EQ(wbtest::fileBytes(EstimateWorkbookPath()), saved);
        ASSERT_TRUE(QFile::remove(files::lockFilePath(EstimateWorkbookPath())));
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
    }
}

// A lock that stands (LibreOffice open, or killed and its lock left behind) need not stop the
// clerk: the refusal offers another name, given in the file-name dialog, on every road that
// saves; the workbook LibreOffice holds is left as it is.
TEST_F(OpenElsewhereTest, TheWorkIsSavedUnderAnotherName)
{
    struct Road {
        const char* name;
        bool editMode;
        bool ends;  // the road ends the program once saved
        std::function<void(ScriptedMsgBox&, frmMitumori&)> save;
    };
    const auto giveName = [](dlgFname& d) {
        EXPECT_EQ(ui::focused(), d.txtFname);
        EXPECT_EQ(d.txtFname->selectedText(), d.txtFname->Text());
        ui::type(d.txtFname, QStringLiteral("山田様控え"));
        EXPECT_EQ(d.lblFname->Caption(), QStringLiteral("山田様控え261214.xlsx"));
        ui::click(d.OKButton);
    };
    const Road roads[] = {
        {"the save button", true, false,
         [&](ScriptedMsgBox& boxes, frmMitumori& f) {
             boxes.answer(vb::vbYes);  // 別の名前で保存しますか？
             auto hook = ui::whenShown<dlgFname>(giveName);
             ui::click(f.cmdSave);
             EXPECT_TRUE(hook.ran());
         }},
        {"the end button's overwrite", true, true,
         [&](ScriptedMsgBox& boxes, frmMitumori& f) {
             boxes.answer(vb::vbYes);  // ファイルを上書き保存しますか？
             boxes.answer(vb::vbYes);
             auto hook = ui::whenShown<dlgFname>(giveName);
             ui::click(f.cmdEnd);
             EXPECT_TRUE(hook.ran());
         }},
        {"the end button's file-name dialog", false, true,
         [&](ScriptedMsgBox& boxes, frmMitumori& f) {
             boxes.answer(vb::vbYes);  // ファイルを保存しますか？
             auto hook = ui::whenShown<dlgFname>([&](dlgFname& d) {
                 boxes.answer(vb::vbYes);
                 ui::click(d.OKButton);
                 ASSERT_TRUE(d.isVisible()) << "the dialog stays for the other name";
                 giveName(d);
             });
             ui::click(f.cmdEnd);
             EXPECT_TRUE(hook.ran());
         }},
    };
    const QString other = files::path(QStringLiteral("Mitsumori/山田様控え261214.xlsx"));
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        endCount = 0;
        auto& f = openedEstimate();
        gEditMode = road.editMode;
        openInLibreOffice();
        ui::type(f.txtMemo, QStringLiteral("開いている間の変更"));
        msg.clear();

        road.save(msg, f);

        EXPECT_EQ(msg.pending(), 0u);
        ASSERT_FALSE(msg.boxes().empty());
        EXPECT_EQ(msg.boxes().back().text, road.editMode ? refusal() : refusalInTheDialog());
        EXPECT_EQ(wbtest::fileBytes(files::path(QStringLiteral("Mitsumori/山田様261214.xlsx"))), saved);
        ASSERT_TRUE(QFileInfo::exists(other));
        EXPECT_EQ(gFileName, QStringLiteral("山田様控え261214.xlsx"));
        EXPECT_EQ(endCount, road.ends ? 1 : 0);
        if (!road.ends) {
            EXPECT_FALSE(vb::isLoaded<dlgFname>());
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Mivorex - 山田様控え261214.xlsx"));
        }
        // what was typed went into the other workbook
        expectTypedIn(QStringLiteral("山田様控え261214.xlsx"));
        nextRoad();
    }
}

}  // namespace
