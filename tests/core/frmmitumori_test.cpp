/*
 * Drives the main estimate form through its own widgets, as a user would, and checks what each
 * action leaves behind: in the shared document globals (gHdai, gKokyaku, gHeader, gDocState and
 * the rest), in the message boxes recorded by msg, and in endCount. Typing sends real key events
 * to a box and then emits LostFocus, because the header tests expect a box's text to reach its
 * field when the box is left. In the save and end tests, saveEstimate is replaced by a counting
 * lambda, so those tests only count save calls and choose whether each save succeeds. restart()
 * clears the form registry and the counters for cases that need a fresh run, and table-driven
 * cases name the failing row with SCOPED_TRACE.
 */
#include "apptest.h"
#include "core/dlgDay.h"
#include "core/dlgFname.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "core/kdata.h"
#include "mitumori_support.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/sjis.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>

namespace {

class FrmMitumoriTest : public AppTest {
protected:
    // Shows the form instance that vb::form hands out and returns it, so a test works on the same
    // form the program's globals and dialogs talk to.
    frmMitumori& show()
    {
        auto& f = vb::form<frmMitumori>();
        f.Show();
        return f;
    }
    // The event goes straight to the widget, whatever has the focus. A key code of 0 with text
    // makes the box handle the text as typed input rather than as setText, which is what the
    // typed-length limit applies to.
    static void typeKey(QWidget* box, int qtKey, const QString& text)
    {
        QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(box, &e);
    }
    // The user replaces a box's text by typing and then leaves the box.
    static void typeInto(vb::TextBox* box, const QString& text)
    {
        // Selecting all and then pressing Backspace clears the box through its own key handling,
        // as a user would, before the new text is typed character by character.
        box->selectAll();
        typeKey(box, Qt::Key_Backspace, QString());
        for (QChar c : text) typeKey(box, 0, QString(c));
        // LostFocus is emitted by hand because the box never really had the focus, and leaving the
        // box is what makes the form store its text.
        emit box->LostFocus();
    }
    // A fresh run of the program (the forms of the previous one gone).
    void restart()
    {
        vb::FormRegistry::instance().resetForTesting();
        // Runs whatever events the teardown queued, so the next show() starts from a fresh form.
        processEvents();
        // Counters are cleared so that each case counts only its own ends, saves and message
        // boxes.
        endCount = 0;
        saves = 0;
        msg.clear();
    }
    // A save service that counts its calls and answers as told.
    void fakeSave(frmMitumori& f, bool result)
    {
        // Captures result by value, so each case decides whether the save succeeds and can check
        // how the form reacts to a failed save.
        f.saveEstimate = [this, result] {
            ++saves;
            return result;
        };
    }
    // Number of times the fake save was called since the last restart() or reset.
    int saves = 0;
};

// --- document kind

TEST_F(FrmMitumoriTest, DocumentTitlesBringTheirWording)
{
    const QString estimate1 = QStringLiteral("下記の通りお見積もりいたします。");
    const QString invoice1 = QStringLiteral("下記の通り御請求いたします。");
    const QString delivery1 = QStringLiteral("下記の通り納品いたします。");
    const QString line2 = QStringLiteral("ご査収のほどよろしくお願いいたします。");
    const struct {
        QString title, bun1, kbun;
    } table[] = {
        {QStringLiteral("概算見積書"), estimate1, QStringLiteral("御見積金額")},
        {QStringLiteral("お見積書"), estimate1, QStringLiteral("御見積金額")},
        {QStringLiteral("見積書"), estimate1, QStringLiteral("御見積金額")},
        {QStringLiteral("ご請求書"), invoice1, QStringLiteral("御請求金額")},
        {QStringLiteral("請求書"), invoice1, QStringLiteral("御請求金額")},
        {QStringLiteral("納品書"), delivery1, QStringLiteral("合計金額")},
        {QStringLiteral("納品/請求書"), invoice1, QStringLiteral("御請求金額")},
    };
    auto& f = show();
    // Asserted rather than expected, because the loop below indexes table by the list position.
    ASSERT_EQ(f.cboHdai->ListCount(), 7);
    EXPECT_EQ(f.cboHdai->ListIndex(), -1);  // nothing chosen until the user chooses
    // in reverse, so that every choice is a change
    for (int i = 6; i >= 0; --i) {
        EXPECT_EQ(f.cboHdai->List(i), table[i].title);
        f.cboHdai->setListIndex(i);
        // The choice itself must update the global title, with no separate store step.
        EXPECT_EQ(gHdai, table[i].title);
        EXPECT_EQ(f.lblBun1->Caption(), table[i].bun1) << i;
        EXPECT_EQ(f.lblBun2->Caption(), line2) << i;
        EXPECT_EQ(f.lblKBun->Caption(), table[i].kbun) << i;
        EXPECT_EQ(gBun1, table[i].bun1) << i;
        EXPECT_EQ(gBun2, line2) << i;
        EXPECT_EQ(gKBun, table[i].kbun) << i;
    }
}

TEST_F(FrmMitumoriTest, HonorificList)
{
    auto& f = show();
    ASSERT_EQ(f.cboKSyo->ListCount(), 3);
    EXPECT_EQ(f.cboKSyo->List(0), QStringLiteral("様"));
    EXPECT_EQ(f.cboKSyo->List(1), QStringLiteral("殿"));
    EXPECT_EQ(f.cboKSyo->List(2), QStringLiteral("御中"));
    // Before any choice the honorific global is empty, even though the list is filled.
    EXPECT_EQ(gKSyo, QString());
    f.cboKSyo->setListIndex(2);
    EXPECT_EQ(gKSyo, QStringLiteral("御中"));
    f.cboKSyo->setListIndex(0);
    EXPECT_EQ(gKSyo, QStringLiteral("様"));
}

// --- header boxes

TEST_F(FrmMitumoriTest, TypedHeaderBoxesGoIntoTheirFields)
{
    auto& f = show();
    // Each box is paired with the global field it must write, so a box that writes into the wrong
    // field fails here.
    const std::pair<vb::TextBox*, QString*> boxes[] = {
        {f.txtName, &gKokyaku[2]},  {f.txtKaisya, &gKokyaku[8]}, {f.txtSyatai, &gHeader[6]},
        {f.txtTouroku, &gHeader[7]}, {f.txtSnen, &gHeader[8]},    {f.txtKata, &gHeader[9]},
        {f.txtRui, &gHeader[10]},    {f.txtEg, &gHeader[11]},     {f.txtColer, &gHeader[13]},
    };
    int n = 0;
    for (const auto& [box, field] : boxes) {
        // Each box gets its own value (v1, v2, …), so two boxes sharing one field cannot both
        // pass.
        const QString text = QStringLiteral("v%1").arg(++n);
        typeInto(box, text);
        EXPECT_EQ(*field, text) << box->objectName().toStdString() << n;
    }
    // The mileage box is checked apart from the table: typed as plain digits, it is stored as
    // typed.
    typeInto(f.txtKm, QStringLiteral("52000"));
    EXPECT_EQ(gHeader[12], QStringLiteral("52000"));
    // with no maker stored, what is typed is the car name, blanks and all
    typeInto(f.txtSname, QStringLiteral("New Car"));
    EXPECT_EQ(gHeader[3], QString());
    EXPECT_EQ(gHeader[4], QStringLiteral("New Car"));
}

TEST_F(FrmMitumoriTest, LeavingBoxesWithoutChangingThemStoresNothing)
{
    mitumori::loadSampleDocument();
    auto& f = show();
    CustomerToEstimate();
    const auto kokyaku = gKokyaku;
    const auto header = gHeader;
    // Each box shows text rebuilt from the stored fields, so leaving it unchanged must not split
    // the text again or write anything back.
    for (vb::TextBox* box : {f.txtName, f.txtKaisya, f.txtSname, f.txtSyatai, f.txtKm, f.txtEg}) emit box->LostFocus();
    EXPECT_EQ(gKokyaku, kokyaku);
    EXPECT_EQ(gHeader, header);
}

TEST_F(FrmMitumoriTest, JoinedBoxesNeverDoubleTheirFields)
{
    // edited text of a joined box -> the fields it leaves behind
    const struct {
        // A member pointer lets the table name a box before the form exists; each case gets its
        // box from the freshly shown form.
        vb::TextBox* frmMitumori::*box;
        QString typed;
        int field1, field2;
        QString value1, value2;
        QString shownAgain;  // what the box shows when the document is shown again
    } cases[] = {
        {&frmMitumori::txtSname, QStringLiteral("ﾄﾖﾀ ｱｸｱ"), 3, 4, QStringLiteral("ﾄﾖﾀ"), QStringLiteral("ｱｸｱ"), QStringLiteral("ﾄﾖﾀ ｱｸｱ")},
        {&frmMitumori::txtSname, QStringLiteral("ﾆｯｻﾝ ﾌﾟﾘｳｽ"), 3, 4, QStringLiteral("ﾆｯｻﾝ"), QStringLiteral("ﾌﾟﾘｳｽ"), QStringLiteral("ﾆｯｻﾝ ﾌﾟﾘｳｽ")},
        {&frmMitumori::txtSname, QStringLiteral("ﾘｰﾌ"), 3, 4, QString(), QStringLiteral("ﾘｰﾌ"), QStringLiteral("ﾘｰﾌ")},
        {&frmMitumori::txtSyatai, QStringLiteral("DAA-ZVW30-ZVW30-7654321"), 5, 6, QStringLiteral("DAA-ZVW30"),
         QStringLiteral("ZVW30-7654321"), QStringLiteral("DAA-ZVW30-ZVW30-7654321")},
        {&frmMitumori::txtSyatai, QStringLiteral("ZAA-ZVW30-ZVW30-1234567"), 5, 6, QStringLiteral("ZAA-ZVW30"),
         QStringLiteral("ZVW30-1234567"), QStringLiteral("ZAA-ZVW30-ZVW30-1234567")},
        {&frmMitumori::txtSyatai, QStringLiteral("XYZ999"), 5, 6, QString(), QStringLiteral("XYZ999"), QStringLiteral("XYZ999")},
        {&frmMitumori::txtKm, QStringLiteral("1000 km"), 12, 12, QStringLiteral("1000"), QStringLiteral("1000"),
         QStringLiteral("1000 km")},
        {&frmMitumori::txtKm, QStringLiteral("87000"), 12, 12, QStringLiteral("87000"), QStringLiteral("87000"),
         QStringLiteral("87000 km")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Each case starts from a fresh run, a reset document and the sample data, so earlier
        // edits cannot leak into it.
        restart();
        resetDocumentForTesting();
        mitumori::loadSampleDocument();
        auto& f = show();
        CustomerToEstimate();
        vb::TextBox* box = f.*(c.box);
        typeInto(box, c.typed);
        // Worked splits: "ﾄﾖﾀ ｱｸｱ" goes to 3="ﾄﾖﾀ" and 4="ｱｸｱ"; a single word like "ﾘｰﾌ" goes
        // whole into 4 and leaves 3 empty. "DAA-ZVW30-ZVW30-7654321" splits after its second
        // hyphen into 5="DAA-ZVW30" and 6="ZVW30-7654321". For mileage both indexes are 12, which
        // holds "1000" with the unit dropped.
        EXPECT_EQ(gHeader[c.field1], c.value1);
        EXPECT_EQ(gHeader[c.field2], c.value2);
        // every other field keeps its value; editing once more and showing the document again
        // gives back exactly what the user typed
        emit f.txtEg->LostFocus();
        typeInto(f.txtColer, QStringLiteral("040"));
        CustomerToEstimate();
        // Showing the document again rebuilds the text. For example, "87000" comes back as "87000
        // km", while the other cases show exactly what was typed.
        EXPECT_EQ(box->Text(), c.shownAgain);
        EXPECT_EQ(gHeader[11], QStringLiteral("2ZR"));
        EXPECT_EQ(gHeader[13], QStringLiteral("040"));
    }
}

TEST_F(FrmMitumoriTest, NameBoxOfACompanyAddresseeEditsTheCompanyName)
{
    mitumori::loadSampleDocument();
    // With gKokyaku[14] set to "1", the name box writes gKokyaku[8] (the same field txtKaisya
    // writes) and leaves the person's name in gKokyaku[2] as the sample had it.
    gKokyaku[14] = QStringLiteral("1");
    auto& f = show();
    CustomerToEstimate();
    typeInto(f.txtName, QStringLiteral("株式会社山田ホールディングス"));
    EXPECT_EQ(gKokyaku[8], QStringLiteral("株式会社山田ホールディングス"));
    EXPECT_EQ(gKokyaku[2], QStringLiteral("山田 太郎"));
}

TEST_F(FrmMitumoriTest, MemoIsStoredWhenLeft)
{
    auto& f = show();
    // The text is set rather than typed; storing the memo depends only on leaving the box.
    f.txtMemo->setText(QStringLiteral("代車あり"));
    emit f.txtMemo->LostFocus();
    EXPECT_EQ(gMemo, QStringLiteral("代車あり"));
}

TEST_F(FrmMitumoriTest, TypedLengthIsLimitedButTextFromTheProgramIsNot)
{
    auto& f = show();
    // Text set by the program is kept whole, even beyond the length that typing allows.
    f.txtKm->setText(QStringLiteral("1234567 km"));
    EXPECT_EQ(f.txtKm->Text(), QStringLiteral("1234567 km"));
    f.txtRui->setText(QString());
    // Six typed digits leave four, so typed input into txtRui stops at four characters.
    for (QChar c : QStringLiteral("123456")) typeKey(f.txtRui, 0, QString(c));
    EXPECT_EQ(f.txtRui->Text(), QStringLiteral("1234"));
    // Backspace still works on text longer than the typing limit.
    typeKey(f.txtKm, Qt::Key_Backspace, QString());
    EXPECT_EQ(f.txtKm->Text(), QStringLiteral("1234567 k"));
}

// --- save

TEST_F(FrmMitumoriTest, SaveByDocumentState)
{
    const struct {
        int16_t state;
        bool editMode;
        bool saveResult;
        bool expectSave;
        int16_t stateAfter;
    } cases[] = {
        {DocStateNamed, false, true, true, DocStateNamed},
        {DocStateNone, true, true, true, DocStateNamed},   // an opened workbook
        {DocStateNone, true, false, true, DocStateNone},   // a failed save changes nothing
    };
    for (const auto& c : cases) {
        // The three rows: a named document saves and stays named; an edit-mode workbook that saves
        // becomes named; and a failed save leaves the state at DocStateNone.
        SCOPED_TRACE(testing::Message() << c.state << " " << c.editMode << " " << c.saveResult);
        gDocState = c.state;
        gEditMode = c.editMode;
        saves = 0;
        auto& f = show();
        fakeSave(f, c.saveResult);
        f.cmdSave->click();
        EXPECT_EQ(saves, c.expectSave ? 1 : 0);
        EXPECT_EQ(gDocState, c.stateAfter);
        // Whether or not the save worked, the form is left enabled and the program keeps running.
        EXPECT_TRUE(f.isEnabled());
        EXPECT_EQ(endCount, 0);
    }
}

TEST_F(FrmMitumoriTest, SaveWithoutADocumentSaysSo)
{
    auto& f = show();
    fakeSave(f, true);
    // msg.answer sets in advance the reply the next recorded box returns.
    msg.answer(vb::vbOK);
    f.cmdSave->click();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("保存するデータがまだ有りません。"));
    EXPECT_EQ(msg.last().style, 16);
    EXPECT_EQ(msg.last().title, QStringLiteral("保存できません。"));
    // Without a document, only the warning box appears and the save service is never called.
    EXPECT_EQ(saves, 0);
}

// --- end

TEST_F(FrmMitumoriTest, EndWithoutADocumentEndsAtOnce)
{
    auto& f = show();
    f.cmdEnd->click();
    EXPECT_EQ(endCount, 1);
    EXPECT_TRUE(msg.boxes().empty());
}

TEST_F(FrmMitumoriTest, EndOfANewDocumentAsksToSave)
{
    // Both No and Cancel skip saving. Only No ends the program, so endCount is 1 for No and 0 for
    // Cancel.
    for (int answer : {vb::vbNo, vb::vbCancel}) {
        restart();
        gDocState = DocStateNamed;
        auto& f = show();
        fakeSave(f, true);
        msg.answer(answer);
        f.cmdEnd->click();
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, QStringLiteral("ファイルを保存しますか？"));
        EXPECT_EQ(msg.last().style, 35);
        EXPECT_EQ(msg.last().title, QStringLiteral("ファイルの保存"));
        EXPECT_EQ(endCount, answer == vb::vbNo ? 1 : 0);
        EXPECT_EQ(saves, 0);
    }
}

TEST_F(FrmMitumoriTest, EndOfANewDocumentYesOpensTheFileNameDialog)
{
    gDocState = DocStateNamed;
    gFileName = QStringLiteral("山田様261214.xlsx");
    auto& f = show();
    bool shown = false;
    // The handler runs while the file-name dialog is shown modally, so the test can inspect the
    // dialog and cancel it from inside the modal loop.
    vb::whenShown<dlgFname>([&](dlgFname& d) {
        shown = true;
        EXPECT_TRUE(d.isShownModal());
        EXPECT_EQ(d.lblFname->Caption(), QStringLiteral("山田様261214.xlsx"));
        d.CancelButton->click();
    });
    msg.answer(vb::vbYes);
    f.cmdEnd->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(endCount, 0);
    EXPECT_EQ(gDocState, DocStateNamed);  // the file-name dialog's cancel keeps the document
    EXPECT_TRUE(f.isVisible());

    // so a second end asks again instead of dropping the document
    msg.answer(vb::vbCancel);
    // Cancel on the second question leaves endCount at 0, showing that the first cancel did not
    // mark the document as handled.
    f.cmdEnd->click();
    EXPECT_EQ(msg.last().text, QStringLiteral("ファイルを保存しますか？"));
    EXPECT_EQ(endCount, 0);
}

TEST_F(FrmMitumoriTest, EndInEditModeAsksToOverwrite)
{
    const struct {
        int answer;
        bool saveResult;
        int saves;
        int ends;
    } cases[] = {
        {vb::vbYes, true, 1, 1},
        {vb::vbYes, false, 1, 0},  // nothing written: the document stays open
        {vb::vbNo, true, 0, 1},
        {vb::vbCancel, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer << " " << c.saveResult);
        restart();
        gEditMode = true;
        gDocState = DocStateNone;
        auto& f = show();
        fakeSave(f, c.saveResult);
        msg.answer(c.answer);
        f.cmdEnd->click();
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, QStringLiteral("ファイルを上書き保存しますか？"));
        EXPECT_EQ(msg.last().style, 35);
        EXPECT_EQ(msg.last().title, QStringLiteral("ファイルの保存"));
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(endCount, c.ends);
        if (c.ends == 0) {
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(f.isEnabled());
            // After a failed save or a cancel, the wait dialog must not be left loaded over the
            // still-running form.
            EXPECT_FALSE(vb::isLoaded<dlgWait>());
            EXPECT_EQ(gDocState, DocStateNone);
        }
    }
}

TEST_F(FrmMitumoriTest, CloseBoxWithADocumentAsksTheEndQuestion)
{
    gEditMode = true;
    auto& f = show();
    fakeSave(f, true);
    msg.answer(vb::vbCancel);
    // The close box goes through the same question as the End button; processEvents lets the close
    // handling finish before the checks.
    f.close();
    processEvents();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("ファイルを上書き保存しますか？"));
    EXPECT_EQ(endCount, 0);
    // A cancelled close keeps the main form loaded.
    EXPECT_TRUE(vb::isLoaded<frmMitumori>());

    msg.answer(vb::vbNo);
    f.close();
    processEvents();
    EXPECT_EQ(endCount, 1);
    EXPECT_EQ(saves, 0);
}

TEST_F(FrmMitumoriTest, EditsStillInABoxAreSavedFromTheCloseBox)
{
    gEditMode = true;
    auto& f = show();
    bool savedMemo = false;
    // The check runs at save time, which proves the text of boxes never left was stored before
    // saveEstimate was called.
    f.saveEstimate = [&] {
        savedMemo = gMemo == QStringLiteral("まだ入力中") && gHeader[13] == QStringLiteral("3R3");
        return true;
    };
    f.txtMemo->setText(QStringLiteral("まだ入力中"));
    f.txtColer->setText(QStringLiteral("3R3"));  // neither box has been left
    msg.answer(vb::vbYes);
    f.close();
    processEvents();
    EXPECT_TRUE(savedMemo);
    EXPECT_EQ(endCount, 1);
}

TEST_F(FrmMitumoriTest, CloseBoxWithoutADocumentEndsWithoutAQuestion)
{
    auto& f = show();
    f.close();
    processEvents();
    EXPECT_EQ(endCount, 1);
    EXPECT_TRUE(msg.boxes().empty());
}

TEST_F(FrmMitumoriTest, RedatingButtonOpensTheSlipDateDialogModally)
{
    gDocState = DocStateNamed;
    auto& f = show();
    bool shown = false;
    vb::whenShown<dlgDay>([&](dlgDay& d) {
        shown = true;
        // gDayChange is set while the dialog is open and cleared again once it closes.
        EXPECT_TRUE(gDayChange);
        EXPECT_TRUE(d.isShownModal());
        EXPECT_EQ(d.mode(), DayMode::Redate);
        d.CancelButton->click();
    });
    f.Command1->click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(gDayChange);
    EXPECT_TRUE(f.isVisible());
}

// --- activation and the company block

TEST_F(FrmMitumoriTest, NewDocumentReadsTheCompanyFileAtEveryActivation)
{
    QStringList lines;
    // The company file is written with fourteen lines; only a few are filled, and the others stay
    // empty.
    for (int k = 0; k < 14; ++k) lines << QString();
    lines[1] = QStringLiteral("コメント");
    lines[2] = QStringLiteral("株式会社\"テスト\",鈑金");
    lines[4] = QString();
    lines[8] = QStringLiteral("7");
    lines[11] = QStringLiteral("10");
    ASSERT_TRUE(vb::writeShiftJisLines(KDataFilePath(), lines));
    gDocState = DocStateNew;
    auto& f = show();
    // The quote marks and the comma come back literally, so each line is read whole rather than
    // split into fields.
    EXPECT_EQ(gKData[2], QStringLiteral("株式会社\"テスト\",鈑金"));
    EXPECT_EQ(f.lblN->Caption(), QStringLiteral("株式会社\"テスト\",鈑金"));
    EXPECT_EQ(f.lblK->Caption(), QStringLiteral("コメント"));
    EXPECT_EQ(f.lblT->Caption(), QStringLiteral("TEL "));
    EXPECT_EQ(f.lblF->Caption(), QStringLiteral("FAX "));
    EXPECT_EQ(f.lblTN->Caption(), QStringLiteral("007"));
    EXPECT_EQ(f.lblZeiritu->Caption(), QStringLiteral("10"));

    lines[2] = QStringLiteral("変更後");
    ASSERT_TRUE(vb::writeShiftJisLines(KDataFilePath(), lines));
    // For a new document every activation reads the file again, so the changed name appears at
    // once.
    f.Form_Activate();
    EXPECT_EQ(f.lblN->Caption(), QStringLiteral("変更後"));

    // a named document keeps the profile it has
    gDocState = DocStateNamed;
    lines[2] = QStringLiteral("もう読まない");
    ASSERT_TRUE(vb::writeShiftJisLines(KDataFilePath(), lines));
    f.Form_Activate();
    // The name stays "変更後" even though the file now holds something else.
    EXPECT_EQ(f.lblN->Caption(), QStringLiteral("変更後"));
}

TEST_F(FrmMitumoriTest, MissingCompanyFileIsOfferedToBeMade)
{
    ASSERT_TRUE(QFile::remove(KDataFilePath()));
    gDocState = DocStateNew;
    // Declining leaves no file; the question is asked during the first show.
    msg.answer(vb::vbNo);
    auto& f = show();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, KDataFilePath() + QStringLiteral("は存在していません。\r\n自社情報を作成してください。"));
    EXPECT_EQ(msg.last().style, 36);
    EXPECT_EQ(msg.last().title, QStringLiteral("Mivorex"));
    EXPECT_FALSE(QFile::exists(KDataFilePath()));

    // Accepting makes a fourteen-line company file.
    msg.answer(vb::vbYes);
    f.Form_Activate();
    ASSERT_TRUE(QFile::exists(KDataFilePath()));
    const auto lines = vb::readShiftJisLines(KDataFilePath());
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 14);
    f.Form_Activate();  // there now: no question
    // The box count stays at 2, so the third activation asked nothing.
    EXPECT_EQ(msg.boxes().size(), 2u);
}

TEST_F(FrmMitumoriTest, ProductInformationAndCaption)
{
    auto& f = show();
    EXPECT_EQ(f.Caption(), QStringLiteral("Mivorex"));
    EXPECT_EQ(f.lblNam->Caption(), QStringLiteral("Mivorex"));
    EXPECT_FALSE(f.lblVer->Caption().isEmpty());
    // Only the shape is checked: the version is non-empty and the credit line contains " / ".
    EXPECT_TRUE(f.lblC->Caption().contains(QStringLiteral(" / ")));
}

TEST_F(FrmMitumoriTest, ButtonCaptionsAndTabOrder)
{
    auto& f = show();
    // Captions are compared exactly, including their full-width spaces and runs of blanks.
    const std::pair<vb::CommandButton*, const char*> captions[] = {
        {f.cmdKDB, "顧客情報"},       {f.cmdSagyo, "作業作成"},
        {f.cmdKbankin, "　簡易補修　   見積作成"}, {f.cmdPaint, "塗装作成"},
        {f.cmsSyohiyo, "非課税項目"}, {f.cmdSave, "ファイルの　    保存"},
        {f.cmdPrint, "印刷"},         {f.cmdUriage, "売上げ"},
        {f.Command1, "伝票日付変更"}, {f.Command2, "会社情報変更"},
        {f.cmdEnd, "終了"},
    };
    for (const auto& [button, text] : captions) EXPECT_EQ(button->Caption(), QString::fromUtf8(text));
    EXPECT_EQ(f.lblTEXT->Caption(), QStringLiteral("表示する作業項目が有りません。"));
    EXPECT_EQ(f.lblTEXT->font().pointSize(), 14);
    EXPECT_EQ(f.lblKzNameA->Caption(), QStringLiteral("口座名"));
    // Enter walks the header in this order
    EXPECT_EQ(f.txtKaisya->nextInFocusChain(), f.txtName);
    EXPECT_EQ(f.txtSname->nextInFocusChain(), f.txtTouroku);
    EXPECT_EQ(f.txtEg->nextInFocusChain(), f.txtMemo);
}

}  // namespace
