/*
 * Tests the non-taxable items dialog that the main form's menu opens without blocking the main
 * form. Items with preset amounts come from a database into a combo. Up to nine lines are kept in
 * a grid with a running sum, and a line can be edited or deleted. OK copies the lines and the sum
 * into the document globals and the main form's totals, while Cancel leaves both as they were.
 * Further tests cover amounts that are refused, an item database that is missing or held by
 * another program, and the question OK asks about an item that was typed but never added. The
 * fixture helpers give the main form a base to total against, open the dialog through the menu,
 * add a line the way a user would, and read the grid back as text.
 */
#include "apptest.h"
#include "core/document.h"
#include "core/dlgHikazei.h"
#include "core/frmMitumori.h"
#include "core/lineeditor.h"
#include "dbstates.h"
#include "platform/db/connection.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "ui.h"
#include "typedfigures.h"
#include "unaddedline.h"

#include <QFile>
#include <QTableWidget>
#include <memory>
#include <optional>

namespace {

class DlgHikazeiTest : public AppTest {
protected:
    // Puts the document in the named state with a work subtotal of 10,000, so the bill starts at
    // 11,000 before any non-taxable line is added.
    frmMitumori& mainForm()
    {
        gDocState = DocStateNamed;
        gWorkSubTotal = 10000;
        gKData[11] = QStringLiteral("10");
        auto& f = vb::form<frmMitumori>();
        f.Show();
        return f;
    }
    static dlgHikazei& open()
    {
        // Opens the dialog through the main form's menu item, as a user would, so the main form
        // must already be shown.
        vb::form<frmMitumori>().cmsSyohiyo->click();
        return vb::form<dlgHikazei>();
    }
    static void addLine(dlgHikazei& d, const QString& item, const QString& amount)
    {
        d.txtKoumoku->setText(item);
        d.txtKingaku->setText(amount);
        // Calling the lost-focus handler formats the amount as leaving the box would, so 17650
        // reaches the grid as 17,650.
        d.txtKingaku_LostFocus();
        d.cmdAdd->click();
    }
    static QStringList lines(const dlgHikazei& d)
    {
        // Reads data rows 1 to 9 (row 0 is the header) as "number|item|amount". It skips rows
        // whose three cells are all empty, so the result lists the filled lines in order.
        QStringList out;
        for (int r = 1; r <= 9; ++r) {
            const QString row = d.HFLg1->TextMatrix(r, 0) + u'|' + d.HFLg1->TextMatrix(r, 1) + u'|' + d.HFLg1->TextMatrix(r, 2);
            if (row != QStringLiteral("||")) out << row;
        }
        return out;
    }
    static void openLine(dlgHikazei& d, int row)
    {
        // Setting the current row and then calling the double-click handler loads that line into
        // the edit frame, the same way the user opens it.
        d.HFLg1->setRow(row);
        d.HFLg1_DblClick();
    }
};

TEST_F(DlgHikazeiTest, OpensModelessWithTheItemList)
{
    auto& f = mainForm();
    auto& d = open();
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.isShownModal());
    EXPECT_TRUE(f.isVisible());
    // The trailing spaces are part of the caption as it is set.
    EXPECT_EQ(d.Caption(), QStringLiteral("非課税項目               "));
    EXPECT_EQ(d.cboHikazei->ItemCount(), 7);
    EXPECT_EQ(d.cboHikazei->List(0), QStringLiteral("自賠責保険料"));
    EXPECT_EQ(d.lblNo->Caption(), QStringLiteral("1"));
    EXPECT_EQ(d.txtKingaku->Text(), QString());
    EXPECT_EQ(d.HFLg1->Rows(), 10);
    EXPECT_EQ(d.HFLg1->Cols(), 3);
    EXPECT_EQ(d.HFLg1->TextMatrix(0, 1), QStringLiteral("非課税項目"));
    EXPECT_EQ(d.HFLg1->TextMatrix(0, 2), QStringLiteral("金　　額"));
    EXPECT_EQ(d.HFLg1->ColWidth(0), 600);
    EXPECT_FALSE(d.fra2->isVisible());
}

TEST_F(DlgHikazeiTest, PickingAnItemComposesTheTextAndBringsItsAmount)
{
    mainForm();
    auto& d = open();
    d.cboHikazei->setListIndex(1);
    // Picking an item puts its name and a space into the item text, so text typed into txtHikazei
    // is added after that space. The amount arrives unformatted until the box is left.
    EXPECT_EQ(d.txtKoumoku->Text(), QStringLiteral("自動車重量税 "));
    EXPECT_EQ(d.txtKingaku->Text(), QStringLiteral("24600"));
    d.txtHikazei->setText(QStringLiteral("ｼﾞｭｳﾘｮｳ"));
    EXPECT_EQ(d.txtKoumoku->Text(), QStringLiteral("自動車重量税 ｼﾞｭｳﾘｮｳ"));
    d.txtKingaku_LostFocus();
    EXPECT_EQ(d.txtKingaku->Text(), QStringLiteral("24,600"));
}

TEST_F(DlgHikazeiTest, ItemNamesWithAnApostropheFindTheirAmount)
{
    {
        // The row is inserted through a bound parameter, so the apostrophes reach the table as
        // typed. Picking that name must still find its amount, and switching to an ordinary item
        // afterwards must still work.
        db::Connection cn;
        ASSERT_TRUE(cn.Open(QStringLiteral("Data\\Hikazei.mdb")));
        ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO HikazeiDB VALUES (8, ?, 3300)"), {QStringLiteral("O'Reilly's 手数料")}));
    }
    mainForm();
    auto& d = open();
    ASSERT_EQ(d.cboHikazei->List(7), QStringLiteral("O'Reilly's 手数料"));
    d.cboHikazei->setListIndex(7);
    EXPECT_EQ(d.txtKingaku->Text(), QStringLiteral("3300"));
    d.cboHikazei->setListIndex(2);
    EXPECT_EQ(d.txtKingaku->Text(), QStringLiteral("1800"));
}

TEST_F(DlgHikazeiTest, AddEditDeleteAndSum)
{
    mainForm();
    auto& d = open();
    addLine(d, QStringLiteral("自賠責保険料 "), QStringLiteral("17650"));
    addLine(d, QStringLiteral("印紙代"), QStringLiteral("1800"));
    addLine(d, QStringLiteral("検査手数料"), QStringLiteral("1,700"));
    // All three amounts are shown with commas, including one that was typed with a comma. The sum
    // is 17,650 + 1,800 + 1,700 = 21,150, and the next line number is 4.
    EXPECT_EQ(lines(d), (QStringList{"1|自賠責保険料 |17,650", "2|印紙代|1,800", "3|検査手数料|1,700"}));
    EXPECT_EQ(d.lblHSum->Caption(), QStringLiteral("21,150"));
    EXPECT_EQ(d.lblNo->Caption(), QStringLiteral("4"));
    EXPECT_EQ(d.txtKoumoku->Text(), QString());

    // edit line 2; the next line added is line 4
    openLine(d, 2);
    EXPECT_TRUE(d.fra2->isVisible());
    // While a line is open for editing, adding is disabled and the top frame is locked, so only
    // 書き込み or 削除 can close the edit.
    EXPECT_FALSE(d.cmdAdd->isEnabled());
    EXPECT_FALSE(d.fra1->isEnabled());
    EXPECT_EQ(d.lblNo->Caption(), QStringLiteral("2"));
    EXPECT_EQ(d.txtKoumoku->Text(), QStringLiteral("印紙代"));
    d.txtKingaku->setText(QStringLiteral("2,000"));
    d.cmdEdit->click();
    EXPECT_FALSE(d.fra2->isVisible());
    EXPECT_TRUE(d.cmdAdd->isEnabled());
    EXPECT_EQ(d.lblNo->Caption(), QStringLiteral("4"));
    // Changing the line gives 21,150 − 1,800 + 2,000 = 21,350. The number goes back to 4 because
    // the edited line keeps its place.
    EXPECT_EQ(d.lblHSum->Caption(), QStringLiteral("21,350"));
    addLine(d, QStringLiteral("登録手数料"), QStringLiteral("500"));
    EXPECT_EQ(lines(d).size(), 4);
    EXPECT_EQ(lines(d)[1], QStringLiteral("2|印紙代|2,000"));

    // delete line 2: No keeps everything, Yes moves the lines up and renumbers them
    openLine(d, 2);
    msg.answer(vb::vbNo);
    d.cmdDel->click();
    EXPECT_EQ(msg.last().text, QStringLiteral("2行目を削除します。"));
    // Style 36 is the question icon with Yes and No buttons.
    EXPECT_EQ(msg.last().style, 36);
    EXPECT_EQ(msg.last().title, QStringLiteral("行の削除確認"));
    EXPECT_EQ(lines(d).size(), 4);
    // The sum 21,850 is 21,350 plus the 500 line added above, so No changed nothing.
    EXPECT_EQ(d.lblHSum->Caption(), QStringLiteral("21,850"));
    openLine(d, 2);
    msg.answer(vb::vbYes);
    d.cmdDel->click();
    EXPECT_EQ(lines(d), (QStringList{"1|自賠責保険料 |17,650", "2|検査手数料|1,700", "3|登録手数料|500"}));
    // Yes removes the 2,000 line, giving 21,850 − 2,000 = 19,850, and the lines below move up and
    // take the numbers 2 and 3.
    EXPECT_EQ(d.lblHSum->Caption(), QStringLiteral("19,850"));
    EXPECT_EQ(d.lblNo->Caption(), QStringLiteral("4"));
    EXPECT_TRUE(d.fra1->isEnabled());
}

// An amount is whole yen: one with a fraction (which leaving the box would have rounded unseen)
// or no number at all is refused at 追加 and at 書き込み, naming the box, with the line as typed.
TEST_F(DlgHikazeiTest, AnAmountThatIsNoWholeYenIsRefused)
{
    mainForm();
    auto& d = open();
    addLine(d, QStringLiteral("印紙代"), QStringLiteral("1800"));
    const LineRoad road{
        [&] { ui::type(d.txtKoumoku, QStringLiteral("検査手数料")); },
        [&] { openLine(d, 1); },
        d.cmdAdd,
        d.cmdEdit,
        [&](bool editing) {
            if (!editing) return;
            ui::key(d.txtKingaku, Qt::Key_A, Qt::ControlModifier);
            ui::type(d.txtKingaku, QStringLiteral("1800"));
            ui::click(d.cmdEdit);
        },
        [&] { return lines(d); },
        [&] { return static_cast<int>(lines(d).size()); },
        [&] { return d.fra2->isVisible(); },
    };
    expectFiguresRefused(msg, road,
                         {{d.txtKingaku, "1000.5", "金額は円単位の整数で入力してください（小数は使えません）。"},
                          {d.txtKingaku, "1000.", "金額は円単位の整数で入力してください（小数は使えません）。"},
                          {d.txtKingaku, "abc", "金額には数字を入力してください。"}});
    // The sum is still the single 1,800 line, so no refused amount reached the grid at either
    // button.
    EXPECT_EQ(d.lblHSum->Caption(), QStringLiteral("1,800"));
}

TEST_F(DlgHikazeiTest, EnterOnTheGridOpensTheCurrentLine)
{
    mainForm();
    auto& d = open();
    addLine(d, QStringLiteral("印紙代"), QStringLiteral("1800"));
    addLine(d, QStringLiteral("検査手数料"), QStringLiteral("1700"));
    ui::clickRow(d.HFLg1->table(), 0);
    ui::key(d.HFLg1->table(), Qt::Key_Down);
    ui::enter(d.HFLg1->table());
    EXPECT_TRUE(d.fra2->isVisible());
    EXPECT_FALSE(d.cmdAdd->isEnabled());
    EXPECT_EQ(d.lblNo->Caption(), QStringLiteral("2"));
    EXPECT_EQ(d.txtKoumoku->Text(), QStringLiteral("検査手数料"));
}

TEST_F(DlgHikazeiTest, NineLinesAtMost)
{
    mainForm();
    auto& d = open();
    for (int i = 1; i <= 9; ++i) addLine(d, QStringLiteral("項目%1").arg(i), QStringLiteral("100"));
    EXPECT_EQ(d.lblNo->Caption(), QStringLiteral("10"));
    EXPECT_FALSE(d.cmdAdd->isEnabled());
    d.txtKoumoku->setText(QStringLiteral("十番目"));
    // With nine lines, the add handler called directly does nothing and shows no box, so the count
    // and the next number stay as they were.
    d.cmdAdd_Click();  // nothing happens, no message
    EXPECT_EQ(lines(d).size(), 9);
    EXPECT_EQ(d.mRows, 9);
    EXPECT_EQ(d.lblNo->Caption(), QStringLiteral("10"));
    EXPECT_EQ(d.lblHSum->Caption(), QStringLiteral("900"));

    // editing line 9 keeps the sum of the nine
    openLine(d, 9);
    d.txtKingaku->setText(QStringLiteral("200"));
    d.cmdEdit->click();
    EXPECT_EQ(d.lblHSum->Caption(), QStringLiteral("1,000"));
    EXPECT_FALSE(d.cmdAdd->isEnabled());

    // after deleting one, nine can be entered again
    openLine(d, 1);
    msg.answer(vb::vbYes);
    d.cmdDel->click();
    EXPECT_TRUE(d.cmdAdd->isEnabled());
    addLine(d, QStringLiteral("また九番目"), QStringLiteral("50"));
    EXPECT_EQ(lines(d).size(), 9);
    EXPECT_EQ(lines(d)[8], QStringLiteral("9|また九番目|50"));
    EXPECT_EQ(d.lblHSum->Caption(), QStringLiteral("950"));
}

TEST_F(DlgHikazeiTest, OkPutsTheLinesIntoTheDocumentAndTheTotals)
{
    auto& f = mainForm();
    EXPECT_EQ(f.lblSeikyu->Caption(), QStringLiteral("11,000"));
    auto& d = open();
    addLine(d, QStringLiteral("自賠責保険料 "), QStringLiteral("17650"));
    addLine(d, QStringLiteral("印紙代"), QStringLiteral("1800"));
    d.cmdOK->click();
    EXPECT_FALSE(vb::isLoaded<dlgHikazei>());
    // gHikazei counts lines from index 0: index 1 holds the second line, and index 2, one past the
    // last line, is empty.
    EXPECT_EQ(gHikazeiRows, 2);
    EXPECT_EQ(gHikazei.ubound1(), 2);
    EXPECT_EQ(gHikazei.at(1, 1), QStringLiteral("印紙代"));
    EXPECT_EQ(gHikazei.at(1, 2), QStringLiteral("1,800"));
    EXPECT_EQ(gHikazei.at(2, 1), QString());
    EXPECT_EQ(gHikazeiSum, 19450);
    EXPECT_TRUE(gHikazeiSet);
    // The main form's label arrays count lines from 1: lblHikazei[1] is the first line's item and
    // lblHika[2] the second line's amount.
    EXPECT_EQ(f.lblHikazei[1]->Caption(), QStringLiteral("自賠責保険料 "));
    EXPECT_EQ(f.lblHika[2]->Caption(), QStringLiteral("1,800"));
    EXPECT_EQ(f.lblHZei->Caption(), QStringLiteral("19,450"));
    // The bill grows by the non-taxable sum: 11,000 + 19,450 = 30,450.
    EXPECT_EQ(f.lblSeikyu->Caption(), QStringLiteral("30,450"));

    // reopening restores the lines, the total and the next number
    auto& again = open();
    EXPECT_EQ(lines(again), (QStringList{"1|自賠責保険料 |17,650", "2|印紙代|1,800"}));
    EXPECT_EQ(again.lblHSum->Caption(), QStringLiteral("19,450"));
    EXPECT_EQ(again.lblNo->Caption(), QStringLiteral("3"));

    // cancel changes nothing
    addLine(again, QStringLiteral("取り消す"), QStringLiteral("999"));
    again.cmdCancel->click();
    EXPECT_EQ(gHikazeiRows, 2);
    EXPECT_EQ(gHikazeiSum, 19450);
    EXPECT_EQ(f.lblHZei->Caption(), QStringLiteral("19,450"));
}

TEST_F(DlgHikazeiTest, OkWithoutLines)
{
    auto& f = mainForm();
    auto& d = open();
    d.cmdOK->click();
    EXPECT_EQ(gHikazeiRows, 0);
    EXPECT_EQ(gHikazeiSum, 0);
    EXPECT_TRUE(gHikazeiSet);
    EXPECT_EQ(f.lblHZei->Caption(), QString());
    EXPECT_EQ(open().lblNo->Caption(), QStringLiteral("1"));
}

TEST_F(DlgHikazeiTest, MissingItemTableStillTakesTypedLines)
{
    // Without the item database, opening the dialog shows one box that starts with the missing
    // path. The combo stays empty, but typed lines are still added, summed and stored.
    ASSERT_TRUE(QFile::remove(files::path(QStringLiteral("data/Hikazei.db"))));
    mainForm();
    msg.answer(vb::vbOK);  // the missing file is named
    auto& d = open();
    EXPECT_TRUE(msg.last().text.startsWith(files::path(QStringLiteral("data/Hikazei.db"))));
    EXPECT_EQ(d.cboHikazei->ItemCount(), 0);
    addLine(d, QStringLiteral("手入力"), QStringLiteral("1234"));
    EXPECT_EQ(d.lblHSum->Caption(), QStringLiteral("1,234"));
    d.cmdOK->click();
    EXPECT_EQ(gHikazeiSum, 1234);
}


TEST_F(DlgHikazeiTest, OkWithAnItemTypedAndNotAddedAsksWhatToDoWithIt)
{
    // Each entry gives an answer to the question and whether the line is refused as not fitting.
    // It also gives how many lines end up stored, where a negative count means the dialog stays
    // open. The globals are reset at the start of every pass.
    for (const UnaddedAnswer& c : kUnaddedAnswers) {
        SCOPED_TRACE(c.name);
        gHikazeiSet = false;
        gHikazeiRows = 0;
        gHikazeiSum = 0;
        mainForm();
        auto& d = open();
        ui::type(d.txtKoumoku, QStringLiteral("印紙代"));
        ui::type(d.txtKingaku, QStringLiteral("200"));
        ui::click(d.cmdAdd);
        std::optional<NoRoomForMore> full;
        // For refused entries, a NoRoomForMore is built from the work subtotal and the dialog's
        // current sum and kept for the rest of the pass.
        if (c.refused) full.emplace(gWorkSubTotal, d.mSum);
        ui::type(d.txtKoumoku, QStringLiteral("車庫証明"));
        ui::type(d.txtKingaku, QStringLiteral("2750"));
        msg.clear();
        msg.answer(c.answer);
        // A refused entry gets a second box, the warning, which needs its own answer.
        if (c.refused) msg.answer(vb::vbOK);
        ui::click(d.cmdOK);
        processEvents();
        expectAskedAboutUnaddedLine(msg, c.refused);
        if (HasFatalFailure()) return;
        if (c.storedLines < 0) {
            ASSERT_TRUE(vb::isLoaded<dlgHikazei>());
            EXPECT_EQ(d.mRows, 1);
            // When the dialog stays open, the typed line is kept as it was, with the amount
            // formatted, and nothing is stored.
            EXPECT_EQ(d.txtKoumoku->Text(), QStringLiteral("車庫証明"));
            EXPECT_EQ(d.txtKingaku->Text(), QStringLiteral("2,750"));
            // back to the line, where Enter adds it; after a refusal, where the warning came from
            EXPECT_EQ(ui::focused(), c.refused ? d.cmdOK : d.cmdAdd);
            EXPECT_FALSE(gHikazeiSet);
            ui::click(d.cmdCancel);
            processEvents();
            continue;
        }
        EXPECT_FALSE(vb::isLoaded<dlgHikazei>());
        EXPECT_EQ(gHikazeiRows, c.storedLines);
        // Two stored lines mean the typed item was added: 200 + 2,750 = 2,950. One line means only
        // 印紙代 was kept, with 200.
        EXPECT_EQ(gHikazei.at(c.storedLines - 1, 1), c.storedLines == 2 ? QStringLiteral("車庫証明") : QStringLiteral("印紙代"));
        EXPECT_EQ(gHikazeiSum, c.storedLines == 2 ? 2950 : 200);
    }
    // Nothing typed: OK asks nothing.
    auto& d = open();
    msg.clear();
    ui::click(d.cmdOK);
    processEvents();
    EXPECT_TRUE(msg.boxes().empty());
    EXPECT_FALSE(vb::isLoaded<dlgHikazei>());

    // At nine items none can be added: the user says whether to close without the typed one.
    gHikazeiSet = false;
    gHikazeiRows = 0;
    gHikazeiSum = 0;
    auto& full = open();
    // Filling all kMaxRows rows with 100 each gives the 900 checked at the end.
    for (int k = 1; k <= dlgHikazei::kMaxRows; ++k) {
        ui::type(full.txtKoumoku, QStringLiteral("項目%1").arg(k));
        ui::type(full.txtKingaku, QStringLiteral("100"));
        ui::click(full.cmdAdd);
    }
    ASSERT_EQ(full.mRows, dlgHikazei::kMaxRows);
    ui::type(full.txtKoumoku, QStringLiteral("十番目"));
    msg.clear();
    // No keeps the dialog and the typed item; Yes then closes without it. That makes two boxes in
    // all, the last being the nine-line question.
    msg.answer(vb::vbNo);
    ui::click(full.cmdOK);
    processEvents();
    ASSERT_TRUE(vb::isLoaded<dlgHikazei>());
    EXPECT_EQ(full.txtKoumoku->Text(), QStringLiteral("十番目"));
    msg.answer(vb::vbYes);
    ui::click(full.cmdOK);
    processEvents();
    ASSERT_EQ(msg.boxes().size(), 2u);
    EXPECT_EQ(msg.last().text, QStringLiteral("非課税項目は9行までのため、入力した項目は追加できません。\r\n"
                                              "入力した項目を追加せずに閉じますか？"));
    EXPECT_EQ(msg.last().title, QStringLiteral("確認"));
    EXPECT_FALSE(vb::isLoaded<dlgHikazei>());
    EXPECT_EQ(gHikazeiRows, dlgHikazei::kMaxRows);
    EXPECT_EQ(gHikazeiSum, 900);
}

// Items another program holds when the dialog opens: said once, the list empty; opening the list
// after the hold reads it.
TEST_F(DlgHikazeiTest, HeldItemsAreSaidAndReadAgainWhenTheListIsOpened)
{
    const ShortBusyWait quick;
    auto& f = mainForm();
    // While another program holds the database, opening the dialog shows exactly one busy message
    // and leaves the combo empty.
    auto other = std::make_unique<HeldDatabase>(files::path(QStringLiteral("data/Hikazei.db")));
    msg.answer(vb::vbOK);
    ui::click(f.cmsSyohiyo);
    auto& d = vb::form<dlgHikazei>();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("ほかのプログラムがこのデータベースを使用中です。")));
    EXPECT_EQ(d.cboHikazei->ItemCount(), 0);
    other.reset();
    // Once the hold is released, F4 opens the list, which reads the items again without showing a
    // second message.
    ui::key(d.cboHikazei, Qt::Key_F4);
    EXPECT_GT(d.cboHikazei->ItemCount(), 0);
    EXPECT_EQ(msg.boxes().size(), 1u);
    d.cboHikazei->hidePopup();
    ui::click(d.cmdCancel);
}

}  // namespace
