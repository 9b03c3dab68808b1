// The sheet-metal calculator opened from the work-line editor, driven by typing and clicks.
#include "worklines/frmBankin.h"
#include "platform/forms/msgbox.h"
#include "worklines_support.h"

namespace {

class FrmBankinTest : public WorkLinesTest {
protected:
    void SetUp() override
    {
        WorkLinesTest::SetUp();
        wl::sampleDocument();
        // A small index table: areas 1 and 12 only.
        db::Connection cn;
        ASSERT_TRUE(cn.Open(QStringLiteral("temp/PartDB.db")));
        ASSERT_TRUE(cn.Execute(QStringLiteral("DELETE FROM BankinSisu")));
        ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO BankinSisu (ID, Area, A, B, C) VALUES (1, 1, 0.3, 0.45, 0.6)")));
        ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO BankinSisu (ID, Area, A, B, C) VALUES (2, 12, 1.4, 2.1, 2.8)")));
    }
};

TEST_F(FrmBankinTest, ARankWritesItsIndexAndTheAreaIntoTheLine)
{
    auto& f = wl::openEditorFromMainForm();
    ui::type(f.txtBuhin, QStringLiteral("ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ"));
    auto hook = ui::whenShown<frmBankin>([](frmBankin& b) {
        EXPECT_EQ(b.Caption(), QStringLiteral("鈑金指数計算"));
        EXPECT_FALSE(b.cmdA->isEnabled());
        ui::type(b.txtTate, QStringLiteral("30"));
        // The other length counts 0 until typed: area 1, below the table.
        EXPECT_EQ(b.lbldm->Caption(), QStringLiteral("1"));
        EXPECT_EQ(b.lblIka->Caption(), QStringLiteral("以下"));
        EXPECT_EQ(b.lblA->Caption(), QStringLiteral("0.3"));
        ui::enter(b.txtTate);
        EXPECT_EQ(ui::focused(), b.txtYoko);
        ui::type(b.txtYoko, QStringLiteral("40"));
        EXPECT_EQ(b.lbldm->Caption(), QStringLiteral("12"));
        EXPECT_TRUE(b.lblIka->Caption().isEmpty());
        EXPECT_EQ(b.lblB->Caption(), QStringLiteral("2.1"));
        ui::click(b.cmdB);
    });
    ui::click(f.cmdBankin);
    EXPECT_TRUE(hook.ran());
    processEvents();
    EXPECT_FALSE(vb::isLoaded<frmBankin>());
    EXPECT_EQ(f.txtBuhinT->Text(), QStringLiteral(" B : 12d㎡"));
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("2.10"));
    EXPECT_EQ(f.lblKKei->Caption(), QStringLiteral("16800"));
    EXPECT_EQ(f.txtBuhin->Text(), QStringLiteral("ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ"));
    EXPECT_FALSE(gBankinFromSakusei);
}

// The lengths are whole centimetres: a fraction (or a point that begins one) or a negative
// length is kept as typed and measures nothing, never the whole number before it, so no rank
// can be chosen from it; a fraction, begun or not, or a sign is said once, naming the box.
TEST_F(FrmBankinTest, ALengthThatIsNoWholeNumberMeasuresNothing)
{
    auto& f = wl::openEditorFromMainForm();
    auto hook = ui::whenShown<frmBankin>([this](frmBankin& b) {
        const struct {
            vb::TextBox* box;
            const char* typed;
            const char* message;  // said once while typing
        } cases[] = {
            {b.txtTate, "1.5", "たては整数で入力してください（小数は使えません）。"},
            {b.txtYoko, "-12", "よこにマイナスは使えません。"},
            {b.txtTate, "20.", "たては整数で入力してください（小数は使えません）。"},  // a fraction begun
            {b.txtYoko, "2.0", "よこは整数で入力してください（小数は使えません）。"},  // said at the point, once
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            ui::type(b.txtTate, QStringLiteral("30"));
            ui::type(b.txtYoko, QStringLiteral("40"));
            ASSERT_EQ(b.lbldm->Caption(), QStringLiteral("12"));
            ui::key(c.box, Qt::Key_A, Qt::ControlModifier);
            ui::key(c.box, Qt::Key_Delete);
            const size_t shown = msg.boxes().size();
            if (c.message) msg.answer(vb::vbOK);
            ui::type(c.box, QString::fromUtf8(c.typed));
            ASSERT_EQ(msg.boxes().size(), shown + (c.message ? 1 : 0));
            if (c.message) {
                EXPECT_EQ(msg.last().text, QString::fromUtf8(c.message));
                EXPECT_EQ(msg.last().style, vb::vbExclamation);
            }
            EXPECT_EQ(c.box->Text(), QString::fromUtf8(c.typed));
            EXPECT_TRUE(b.lbldm->Caption().isEmpty());
            for (auto* index : {b.lblA, b.lblB, b.lblC}) EXPECT_TRUE(index->Caption().isEmpty());
            for (auto* rank : {b.cmdA, b.cmdB, b.cmdC}) EXPECT_FALSE(rank->isEnabled());
            ui::key(c.box, Qt::Key_A, Qt::ControlModifier);
            ui::key(c.box, Qt::Key_Delete);
        }
        ui::click(b.cmdCancel);
    });
    ui::click(f.cmdBankin);
    EXPECT_TRUE(hook.ran());
}

TEST_F(FrmBankinTest, RanksWithoutAnIndexCannotBeChosenAndCancelWritesNothing)
{
    auto& f = wl::openEditorFromMainForm();
    ui::type(f.txtSisu, QStringLiteral("1"));
    auto hook = ui::whenShown<frmBankin>([](frmBankin& b) {
        ui::type(b.txtTate, QStringLiteral("100"));
        ui::type(b.txtYoko, QStringLiteral("41"));
        EXPECT_EQ(b.lbldm->Caption(), QStringLiteral("40"));
        EXPECT_EQ(b.lblIka->Caption(), QStringLiteral("以上"));
        // No row for area 40: no rank can empty the line's labour.
        EXPECT_TRUE(b.lblA->Caption().isEmpty());
        for (auto* rank : {b.cmdA, b.cmdB, b.cmdC}) EXPECT_FALSE(rank->isEnabled());
        ui::click(b.cmdCancel);
    });
    ui::click(f.cmdBankin);
    // (leaving the index box for the button formatted it)
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("1.00"));
    EXPECT_EQ(f.lblKKei->Caption(), QStringLiteral("8000"));

    auto closed = ui::whenShown<frmBankin>([](frmBankin& b) {
        ui::type(b.txtTate, QStringLiteral("10"));
        ui::closeBox(b);
    });
    ui::click(f.cmdBankin);
    EXPECT_TRUE(f.txtBuhinT->Text().isEmpty());
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("1.00"));
}

TEST_F(FrmBankinTest, ALineOpenForEditingStaysOpenAcrossTheCalculator)
{
    auto& f = wl::openEditorFromMainForm();
    wl::addLine(f, {.name = "ﾄﾞｱ", .labour = "1000"});
    ui::doubleClickRow(f.HFLg1->table(), 0);
    ASSERT_TRUE(f.fra2->isVisible());
    auto hook = ui::whenShown<frmBankin>([](frmBankin& b) {
        ui::type(b.txtTate, QStringLiteral("10"));
        ui::type(b.txtYoko, QStringLiteral("10"));
        ui::click(b.cmdA);
    });
    ui::click(f.cmdBankin);
    EXPECT_TRUE(f.fra2->isVisible());
    EXPECT_TRUE(f.lineOpenForEditing());
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("0.30"));
    ui::click(f.cmdEdit);
    EXPECT_EQ(f.HFLg1->TextMatrix(1, frmSakusei::colKoutinKei), QStringLiteral("2400"));
    EXPECT_EQ(f.HFLg1->TextMatrix(1, frmSakusei::colBuhinT), QStringLiteral(" A : 1d㎡"));
    EXPECT_TRUE(f.HFLg1->TextMatrix(1, frmSakusei::colKoutin).isEmpty());
}

}  // namespace
