// The main estimate form under a person's hands: the header, the document kind, the totals,
// the non-taxable items and the company profile, each reached by clicks and typing.
#include "apptest.h"
#include "core/dlgFname.h"
#include "core/dlgHikazei.h"
#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmKaisya.h"
#include "core/frmMitumori.h"
#include "mitumori_support.h"
#include "platform/db/connection.h"
#include "platform/forms/msgbox.h"
#include "ui.h"

#include <QTableWidget>

namespace {

class MainFormByHandTest : public AppTest {
protected:
    // The main form of a named document, as the new road leaves it.
    frmMitumori& show(int32_t workSubTotal = 0)
    {
        gDocState = DocStateNamed;
        gFileName = QStringLiteral("山田261214.xlsx");
        gWorkSubTotal = workSubTotal;
        gKData[11] = QStringLiteral("10");
        auto& f = vb::form<frmMitumori>();
        f.Show();
        return f;
    }
    // The sample document opened from its workbook.
    frmMitumori& showSample()
    {
        mitumori::loadSampleDocument();
        gEditMode = true;
        auto& f = vb::form<frmMitumori>();
        f.Show();
        ShowLoadedEstimate();
        return f;
    }
    // The user clears a box and types into it, then leaves it with Tab.
    static void retype(vb::TextBox* box, const QString& text)
    {
        ui::focus(box);
        box->selectAll();
        ui::key(box, Qt::Key_Backspace);
        ui::type(box, text);
        ui::tab(box);
    }
};

// --- header

TEST_F(MainFormByHandTest, HeaderBoxesTypedAndLeft)
{
    auto& f = showSample();
    retype(f.txtName, QStringLiteral("佐藤 花子"));
    EXPECT_EQ(gKokyaku[2], QStringLiteral("佐藤 花子"));
    retype(f.txtSname, QStringLiteral("ﾆｯｻﾝ ﾘｰﾌ"));
    EXPECT_EQ(gHeader[3], QStringLiteral("ﾆｯｻﾝ"));
    EXPECT_EQ(gHeader[4], QStringLiteral("ﾘｰﾌ"));
    retype(f.txtKm, QStringLiteral("52000"));
    EXPECT_EQ(gHeader[12], QStringLiteral("52000"));
    retype(f.txtColer, QStringLiteral("070"));
    EXPECT_EQ(gHeader[13], QStringLiteral("070"));

    // Enter in a header box moves to the next box of the tab order.
    ui::enter(f.txtSname);
    EXPECT_EQ(ui::focused(), f.txtTouroku);

    // Tabbing through the boxes without typing changes nothing.
    const auto header = gHeader;
    for (vb::TextBox* box : {f.txtSname, f.txtTouroku, f.txtSyatai, f.txtKata}) ui::tab(box);
    EXPECT_EQ(gHeader, header);

    ui::type(f.txtMemo, QStringLiteral("追記"));
    ui::tab(f.txtMemo);
    EXPECT_EQ(gMemo, QStringLiteral("追記代車あり（12/14〜12/20）。部品入荷後に作業開始。"));
}

TEST_F(MainFormByHandTest, EnterMovesThroughTheVehicleBoxesAsTheyStandOnScreen)
{
    // A clerk types a vehicle's papers in with Enter after each box: every Enter must land on
    // the next box below or to the right, never on one further up.
    auto& f = show();
    const std::vector<QWidget*> expected = {f.txtTouroku, f.txtSyatai, f.txtKata, f.txtRui, f.txtSnen,
                                            f.txtColer,   f.txtKm,     f.txtEg,   f.txtMemo};
    const std::vector<QWidget*> reached = ui::enterWalk(f.txtSname, static_cast<int>(expected.size()));
    ASSERT_EQ(reached, expected);
    ui::expectReadingOrder(f.txtSname, reached);
}

TEST_F(MainFormByHandTest, CarNameWithoutAMakerIsNotSplit)
{
    mitumori::loadSampleDocument();
    gHeader[3].clear();  // no maker stored
    gHeader[12].clear();  // nor a mileage
    gEditMode = true;
    auto& f = vb::form<frmMitumori>();
    f.Show();
    ShowLoadedEstimate();
    EXPECT_EQ(f.txtSname->Text(), QStringLiteral("ﾌﾟﾘｳｽ"));
    EXPECT_EQ(f.txtKm->Text(), QString());  // no lone "km"
    retype(f.txtSname, QStringLiteral("New Car"));
    EXPECT_EQ(gHeader[3], QString());
    EXPECT_EQ(gHeader[4], QStringLiteral("New Car"));
    ShowLoadedEstimate();
    EXPECT_EQ(f.txtSname->Text(), QStringLiteral("New Car"));
}

TEST_F(MainFormByHandTest, DocumentTitleAndHonorificChosenFromTheLists)
{
    auto& f = show();
    ui::chooseComboItem(f.cboHdai, 5);  // 納品書
    EXPECT_EQ(gHdai, QStringLiteral("納品書"));
    EXPECT_EQ(f.lblBun1->Caption(), QStringLiteral("下記の通り納品いたします。"));
    EXPECT_EQ(f.lblKBun->Caption(), QStringLiteral("合計金額"));
    EXPECT_EQ(gKBun, QStringLiteral("合計金額"));
    ui::chooseComboItem(f.cboKSyo, 2);
    EXPECT_EQ(gKSyo, QStringLiteral("御中"));
}

// --- totals

TEST_F(MainFormByHandTest, DiscountRateEmptiedTakesEffectOnLeaving)
{
    auto& f = show(12345);
    ui::type(f.txtNebiki1, QStringLiteral("10"));
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("1234"));
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("11,111"));

    ui::tab(f.txtNebiki1);
    EXPECT_EQ(gNebikiRitu, QStringLiteral("10"));

    // Back in the box (its text selected), Backspace empties it: nothing changes while it still
    // has the focus...
    ui::key(f.txtNebiki1, Qt::Key_Backspace);
    EXPECT_EQ(f.txtNebiki1->Text(), QString());
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("11,111"));
    EXPECT_EQ(f.lblSZei->Caption(), QStringLiteral("1,111"));
    // ...and leaving it stores the rate "0" and keeps the last discount amount.
    ui::tab(f.txtNebiki1);
    EXPECT_EQ(gNebikiRitu, QStringLiteral("0"));
    EXPECT_EQ(gNebiki, QStringLiteral("1234"));
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("1234"));
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("11,111"));
    EXPECT_EQ(f.lblSeikyu->Caption(), QStringLiteral("12,222"));
}

TEST_F(MainFormByHandTest, RateTypedWithoutATotalKeepsATypedAmount)
{
    auto& f = show(0);
    ui::type(f.txtNebiki2, QStringLiteral("500"));
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("-500"));
    ui::type(f.txtNebiki1, QStringLiteral("10"));
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("500"));
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("-500"));
    ui::tab(f.txtNebiki1);
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("500"));
    EXPECT_EQ(gNebiki, QStringLiteral("500"));
    // The rate is kept, and applies once there is a total.
    EXPECT_EQ(gNebikiRitu, QStringLiteral("10"));
    gWorkSubTotal = 20000;
    f.Form_Activate();
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("2000"));
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("18,000"));
}

TEST_F(MainFormByHandTest, AmountsTypedWithTheInputMethodOn)
{
    auto& f = show(10000);
    ui::type(f.txtNebiki2, QStringLiteral("５００"));
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("500"));
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("9,500"));
    ui::type(f.txtAzukari, QStringLiteral("１，０００"));
    ui::tab(f.txtAzukari);
    EXPECT_EQ(f.lblZkomi->Caption(), QStringLiteral("10,450"));
    EXPECT_EQ(f.lblSeikyu->Caption(), QStringLiteral("9,450"));
    EXPECT_EQ(f.lblGKei->Caption(), QStringLiteral("9,450"));
    ui::type(f.txtNebiki1, QStringLiteral("５"));
    EXPECT_EQ(f.txtNebiki1->Text(), QStringLiteral("5"));
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("500"));
}

// --- non-taxable items

TEST_F(MainFormByHandTest, NonTaxableItemsEnteredInTheirDialog)
{
    {
        db::Connection cn;
        ASSERT_TRUE(cn.Open(QStringLiteral("Data\\Hikazei.mdb")));
        ASSERT_TRUE(cn.Execute(QStringLiteral("DELETE FROM HikazeiDB")));
        ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO HikazeiDB (koumoku, kingaku) VALUES ('自賠責保険料', 17650), ('印紙代', 1800)")));
    }
    auto& f = show(10000);
    ui::click(f.cmsSyohiyo);
    auto& d = vb::form<dlgHikazei>();
    ASSERT_TRUE(d.isVisible());

    ui::chooseComboItem(d.cboHikazei, 0);
    ui::type(d.txtHikazei, QStringLiteral("24ヶ月"));
    EXPECT_EQ(d.txtKoumoku->Text(), QStringLiteral("自賠責保険料 24ヶ月"));
    EXPECT_EQ(d.txtKingaku->Text(), QStringLiteral("17,650"));  // formatted when the box was left
    ui::click(d.cmdAdd);
    ui::type(d.txtKoumoku, QStringLiteral("代行手数料"));
    ui::type(d.txtKingaku, QStringLiteral("３０００"));  // the input method on
    ui::tab(d.txtKingaku);
    EXPECT_EQ(d.txtKingaku->Text(), QStringLiteral("3,000"));
    ui::click(d.cmdAdd);
    EXPECT_EQ(d.lblHSum->Caption(), QStringLiteral("20,650"));

    // A double-click on a line takes it back into the boxes for editing.
    ui::doubleClickRow(d.HFLg1->table(), 1, 1);  // line 2 (the heading row is the grid's header)
    ASSERT_TRUE(d.cmdEdit->isVisible());
    ui::type(d.txtKingaku, QStringLiteral("2500"));
    ui::click(d.cmdEdit);
    EXPECT_EQ(d.lblHSum->Caption(), QStringLiteral("20,150"));

    ui::click(d.cmdOK);
    EXPECT_FALSE(vb::isLoaded<dlgHikazei>());
    EXPECT_EQ(gHikazeiRows, 2);
    EXPECT_EQ(gHikazeiSum, 20150);
    EXPECT_EQ(f.lblHikazei[1]->Caption(), QStringLiteral("自賠責保険料 24ヶ月"));
    EXPECT_EQ(f.lblHika[2]->Caption(), QStringLiteral("2,500"));
    EXPECT_EQ(f.lblHZei->Caption(), QStringLiteral("20,150"));
    EXPECT_EQ(f.lblKei->Caption(), QStringLiteral("31,150"));

    // Cancel and the close box change nothing.
    ui::click(f.cmsSyohiyo);
    ui::click(vb::form<dlgHikazei>().cmdAdd);
    ui::closeBox(vb::form<dlgHikazei>());
    EXPECT_EQ(gHikazeiRows, 2);
    EXPECT_EQ(f.lblHZei->Caption(), QStringLiteral("20,150"));
}

// --- company profile

TEST_F(MainFormByHandTest, CompanyProfileChangedFromTheMainForm)
{
    auto& f = show(10000);
    EXPECT_EQ(f.lblSZei->Caption(), QStringLiteral("1,000"));
    auto hook = ui::whenShown<frmKaisya>([](frmKaisya& d) {
        ui::click(d.cmdNew);
        ui::type(d.txtKaisya, QStringLiteral("有限会社テスト板金"));
        ui::type(d.txtTNo, QStringLiteral("７"));
        ui::type(d.txtZeiritu, QStringLiteral("８"));  // the input method on
        ui::click(d.chkKoza);
        ui::click(d.cmdOK);
    });
    ui::click(f.Command2);
    EXPECT_EQ(f.lblN->Caption(), QStringLiteral("有限会社テスト板金"));
    EXPECT_EQ(f.lblTN->Caption(), QStringLiteral("007"));
    EXPECT_EQ(f.lblZeiritu->Caption(), QStringLiteral("8"));
    EXPECT_EQ(gKData[13], QStringLiteral("1"));
    EXPECT_EQ(f.lblSZei->Caption(), QStringLiteral("800"));

    // Browsing to another profile and OK makes it the active one; Escape changes nothing.
    auto browse = ui::whenShown<frmKaisya>([](frmKaisya& d) {
        ui::click(d.cmdFirst);
        ui::click(d.cmdOK);
    });
    ui::click(f.Command2);
    EXPECT_NE(f.lblN->Caption(), QStringLiteral("有限会社テスト板金"));
    const QString first = f.lblN->Caption();
    auto cancel = ui::whenShown<frmKaisya>([](frmKaisya& d) {
        ui::click(d.cmdLast);
        ui::escape(d.cmdFirst);
    });
    ui::click(f.Command2);
    EXPECT_EQ(f.lblN->Caption(), first);
}

TEST_F(MainFormByHandTest, EnterMovesThroughTheCompanyBoxesAsTheyStandOnScreen)
{
    auto& f = show();
    std::vector<QWidget*> expected;
    std::vector<QWidget*> reached;
    auto hook = ui::whenShown<frmKaisya>([&](frmKaisya& d) {
        ui::click(d.cmdNew);
        expected = {d.txtKaisya, d.txtJyusyo, d.txtTEL,     d.txtFAX,    d.txtGinko, d.txtSiten,
                    d.cboKoza,   d.txtTNo,    d.txtKzNo,    d.txtZeiritu, d.txtKzName};
        reached = ui::enterWalk(d.txtCom, static_cast<int>(expected.size()));
        ui::expectReadingOrder(d.txtCom, reached);
        ui::escape(d.txtKzName);
    });
    ui::click(f.Command2);
    EXPECT_EQ(reached, expected);
}

TEST_F(MainFormByHandTest, EnterMovesThroughTheNonTaxableInputsAsTheyStandOnScreen)
{
    auto& f = show();
    ui::click(f.cmsSyohiyo);
    auto& d = vb::form<dlgHikazei>();
    const std::vector<QWidget*> expected = {d.txtHikazei, d.txtKoumoku, d.txtKingaku, d.cmdAdd};
    const std::vector<QWidget*> reached = ui::enterWalk(d.cboHikazei, 3);
    ASSERT_EQ(reached, std::vector<QWidget*>(expected.begin(), expected.end() - 1));
    ui::expectReadingOrder(d.cboHikazei, expected);
    ui::escape(d.txtKingaku);
}

// --- save and end

TEST_F(MainFormByHandTest, CloseBoxWithADocumentAsksAndCancelStays)
{
    auto& f = show(10000);
    msg.answer(vb::vbCancel);
    ui::closeBox(f);
    processEvents();
    EXPECT_EQ(msg.last().text, QStringLiteral("ファイルを保存しますか？"));
    EXPECT_EQ(endCount, 0);
    EXPECT_TRUE(f.isVisible());
    msg.answer(vb::vbNo);
    ui::click(f.cmdEnd);
    EXPECT_EQ(endCount, 1);
}

}  // namespace
