/*
 * Tests the file-name dialog on its two roads, with today fixed so that the dated part of every
 * name is known. On the new-estimate road, OK stores the composed name and marks the document as
 * named. It then hands over to the slip-date dialog and writes nothing to disk. A refused name
 * keeps the dialog open and leaves the state untouched, and cancel or the close box returns to the
 * start dialog. On the save road the dialog opens modally over the main form, and the program ends
 * only when a save under the new name succeeds.
 */
#include "core/dlgDay.h"
#include "core/dlgFname.h"
#include "core/dlgHajime.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "platform/vb/dates.h"
#include "road_support.h"
#include "ui.h"
#include "workbook/estimatexls.h"

#include <QDir>

namespace {

class DlgFnameTest : public RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        // With today fixed at 2026-12-13, the date part of every composed name is 261213
        // (two-digit year, month, day). For example, 山田様 becomes 山田様261213.xlsx.
        vb::setTodayForTesting(QDate(2026, 12, 13));
    }
    // The start dialog's new-estimate button has just been pressed.
    static dlgFname& newRoad()
    {
        // The document state must be New before the dialog is shown, because the state is what
        // puts the dialog on the new-estimate road rather than the save road.
        gDocState = DocStateNew;
        // The main form is loaded first, as it is when the start dialog is used; its caption is
        // what OK changes on this road.
        vb::form<frmMitumori>().Show();
        vb::form<dlgFname>().Show();
        return vb::form<dlgFname>();
    }
};

TEST_F(DlgFnameTest, NameIsTheTypedNameTodayAndXlsx)
{
    auto& d = newRoad();
    // The box starts with a default name, and the label previews the stored name: the typed text,
    // then today's date, then .xlsx.
    EXPECT_EQ(d.txtFname->Text(), QStringLiteral("新規ファイル"));
    EXPECT_EQ(d.lblFname->Caption(), QStringLiteral("新規ファイル261213.xlsx"));
    d.txtFname->setText(QStringLiteral("山田様"));
    EXPECT_EQ(d.lblFname->Caption(), QStringLiteral("山田様261213.xlsx"));
}

TEST_F(DlgFnameTest, NewRoadOkNamesTheEstimateAndGoesOnToTheSlipDate)
{
    auto& d = newRoad();
    d.txtFname->setText(QStringLiteral("山田様"));
    d.OKButton->click();
    // The stored name is the previewed one, and the state moves from New to Named.
    EXPECT_EQ(gFileName, QStringLiteral("山田様261213.xlsx"));
    EXPECT_EQ(gDocState, DocStateNamed);
    EXPECT_FALSE(vb::isLoaded<dlgFname>());
    ASSERT_TRUE(vb::isLoaded<dlgDay>());
    EXPECT_EQ(vb::form<dlgDay>().mode(), DayMode::NewRoad);
    EXPECT_TRUE(vb::form<dlgDay>().isVisible());
    // The main form's caption shows the new name after the product name.
    EXPECT_EQ(vb::form<frmMitumori>().Caption(), QStringLiteral("Mivorex - 山田様261213.xlsx"));
    EXPECT_FALSE(vb::isLoaded<dlgWait>());
    // Nothing is written before the first save.
    EXPECT_TRUE(QDir(programPath(QStringLiteral("Mitsumori"))).entryList(QDir::Files).isEmpty());
}

TEST_F(DlgFnameTest, NamesThatWouldLeaveTheFolderOrAreEmptyAreRefused)
{
    // Each case pairs a typed name with the exact message it must get; every refusal shares the
    // same title and style 48, the exclamation style of a VB message box.
    const QString empty = QStringLiteral("ファイル名を入力してください。");
    const QString badChars = QStringLiteral("ファイル名に使えない文字が含まれています。\r\n「/」「\\」「..」や制御文字を使わずに入力し直してください。");
    const QString tooLong = QStringLiteral("ファイル名が長すぎます。\r\n短くして入力し直してください。");
    const QString leadingDot = QStringLiteral("ファイル名の先頭に「.」は使えません。\r\n入力し直してください。");
    const std::pair<QString, QString> cases[] = {
        {QString(), empty},
        {QStringLiteral("   "), empty},
        {QStringLiteral("../山田"), badChars},
        {QStringLiteral("a/b"), badChars},
        {QStringLiteral("..\\..\\x"), badChars},
        {QStringLiteral("見積..控え"), badChars},
        {QStringLiteral("山田\t様"), badChars},
        {QStringLiteral("/etc/passwd"), badChars},
        {QString(90, QChar(u'長')), tooLong},  // 270 bytes
        {QStringLiteral(".山田"), leadingDot},  // a hidden workbook the open dialog never lists
        {QStringLiteral("."), leadingDot},
    };
    auto& d = newRoad();
    for (const auto& [typed, message] : cases) {
        // Each refusal shows a box, so one OK answer is queued before every click to keep the loop
        // from blocking.
        msg.answer(vb::vbOK);
        d.txtFname->setText(typed);
        d.OKButton->click();
        EXPECT_EQ(msg.last().text, message) << typed.toStdString();
        EXPECT_EQ(msg.last().style, 48);
        EXPECT_EQ(msg.last().title, QStringLiteral("ファイル名"));
        ASSERT_TRUE(vb::isLoaded<dlgFname>());
        EXPECT_TRUE(d.isVisible());
        // After any refusal, the state is still New, no name is set and the slip-date dialog has
        // not appeared, so the user can simply type again.
        EXPECT_EQ(gDocState, DocStateNew);
        EXPECT_EQ(gFileName, QString());
        EXPECT_FALSE(vb::isLoaded<dlgDay>());
    }
    // A space inside the name and a single dot after its first character are accepted, so the
    // refusals cover only leading dots, doubled dots, slashes, control characters, empty names and
    // over-long names.
    d.txtFname->setText(QStringLiteral("山田 様.控え"));
    d.OKButton->click();
    EXPECT_EQ(gFileName, QStringLiteral("山田 様.控え261213.xlsx"));
}

TEST_F(DlgFnameTest, CancelAndCloseBoxOnTheNewRoadGoBackToTheStart)
{
    for (bool closeBox : {false, true}) {
        // A fresh registry for each pass keeps the second way of leaving from finding forms left
        // by the first.
        vb::FormRegistry::instance().resetForTesting();
        auto& d = newRoad();
        if (closeBox) d.close();
        else d.CancelButton->click();
        // Leaving the new road puts the state back to None, not New.
        EXPECT_EQ(gDocState, DocStateNone);
        EXPECT_FALSE(vb::isLoaded<dlgFname>());
        EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
        EXPECT_TRUE(vb::form<frmMitumori>().isVisible());
    }
}

TEST_F(DlgFnameTest, SaveRoadShowsTheCurrentNameAndCancelReturnsToTheMainForm)
{
    // The save road is taken when a named document already exists; its stored name still carries
    // its own date, 261201.
    gDocState = DocStateNamed;
    gFileName = QStringLiteral("山田様261201.xlsx");
    vb::form<frmMitumori>().Show();
    // A modal Show does not return until the dialog closes, so the checks and the cancel run in a
    // hook called while the dialog is shown.
    auto hook = ui::whenShown<dlgFname>([](dlgFname& d) {
        EXPECT_EQ(d.txtFname->Text(), QStringLiteral("山田様261201.xlsx"));
        EXPECT_EQ(d.lblFname->Caption(), QStringLiteral("山田様261201.xlsx"));
        d.txtFname->setText(QStringLiteral("鈴木"));
        // The box first shows the stored name in full, but once the text is retyped the preview
        // uses today's date and not the old one.
        EXPECT_EQ(d.lblFname->Caption(), QStringLiteral("鈴木261213.xlsx"));
        d.CancelButton->click();
    });
    vb::form<dlgFname>().Show(vb::vbModal, &vb::form<frmMitumori>());
    EXPECT_EQ(gDocState, DocStateNamed);  // still under way: ending asks again
    EXPECT_EQ(gFileName, QStringLiteral("山田様261201.xlsx"));
    EXPECT_FALSE(vb::isLoaded<dlgHajime>());
    // Cancelling a save leaves the program running and the stored name unchanged.
    EXPECT_EQ(endCount, 0);
}

TEST_F(DlgFnameTest, FailedSaveOnTheSaveRoadKeepsTheProgramRunning)
{
    acceptAnyMessageBox();
    // A folder where the workbook should go: nothing can be written under that name.
    ASSERT_TRUE(QDir().mkpath(programPath(QStringLiteral("Mitsumori/鈴木261213.xlsx"))));
    gDocState = DocStateNamed;
    gFileName = QStringLiteral("山田様261201.xlsx");
    vb::form<frmMitumori>().Show();
    bool stayedOpen = false;
    vb::whenShown<dlgFname>([&](dlgFname& d) {
        d.txtFname->setText(QStringLiteral("鈴木"));
        d.OKButton->click();
        // This is captured inside the hook, because by the time the modal Show returns the dialog
        // is gone either way.
        stayedOpen = vb::isLoaded<dlgFname>() && d.isVisible();
        EXPECT_EQ(gFileName, QStringLiteral("山田様261201.xlsx"));
        // The dialog is cancelled only if it is still open, so that the modal Show can return and
        // the test can go on.
        if (stayedOpen) d.CancelButton->click();
    });
    vb::form<dlgFname>().Show(vb::vbModal, &vb::form<frmMitumori>());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(endCount, 0);
    EXPECT_TRUE(vb::isLoaded<frmMitumori>());
    EXPECT_FALSE(vb::isLoaded<dlgWait>());
}

// Needs the workbook service's real save.
TEST_F(DlgFnameTest, SaveRoadSavesUnderTheNameAndEnds)
{
    gDocState = DocStateNamed;
    gFileName = QStringLiteral("山田様261201.xlsx");
    vb::form<frmMitumori>().Show();
    vb::whenShown<dlgFname>([](dlgFname& d) {
        d.txtFname->setText(QStringLiteral("鈴木"));
        d.OKButton->click();
    });
    vb::form<dlgFname>().Show(vb::vbModal, &vb::form<frmMitumori>());
    // A real save renames the document, writes the workbook into the Mitsumori folder and asks for
    // the program to end exactly once.
    EXPECT_EQ(gFileName, QStringLiteral("鈴木261213.xlsx"));
    EXPECT_TRUE(QFile::exists(programPath(QStringLiteral("Mitsumori/鈴木261213.xlsx"))));
    EXPECT_EQ(endCount, 1);
}

}  // namespace
