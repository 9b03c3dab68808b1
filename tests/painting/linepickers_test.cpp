// The low-hiding paint dialog and the inner-panel index picker, which fill the painting line
// being entered.
#include "painting/dlgNaiban.h"
#include "painting/dlgTInpei.h"
#include "painting_support.h"
#include "platform/db/connection.h"

namespace {


// Each test opens the editor on the sample document, so labour is the index times 5000: 0.80 is
// priced 4000, 1.00 is 5000 and 2.00 is 10000.
class LinePickersTest : public PaintingTest {
protected:
    void SetUp() override
    {
        PaintingTest::SetUp();
        pt::sampleDocument();  // 5000 yen
    }
};

TEST_F(LinePickersTest, TheLowHidingDialogPricesTheLineAndMarksItWhenConfirmed)
{
    auto& f = pt::openEditor();
    EXPECT_FALSE(f.cmdRTei->isEnabled());
    // Ticking the low-hiding box already fills the surcharge index with 0.50, before either roof
    // button is used.
    ui::click(f.chkT);
    EXPECT_EQ(f.txtTInpei->Text(), QStringLiteral("0.50"));
    ui::type(f.txtBuimei, QStringLiteral("ﾙｰﾌﾊﾟﾈﾙ"));
    // The hook is set before the button that shows the dialog, because it drives the dialog from
    // inside that click; each option writes the part condition and index into the editor's line as
    // soon as it is clicked, before OK.
    auto hook = ui::whenShown<dlgTInpei>([](dlgTInpei& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("低隠蔽性塗料"));
        EXPECT_FALSE(d.opt1->Value());
        EXPECT_FALSE(d.opt2->Value());
        ui::click(d.opt1);
        auto& paint = vb::form<frmPaint>();
        EXPECT_EQ(paint.txtSisu->Text(), QStringLiteral("0.80"));
        EXPECT_EQ(paint.cboBuhin->Text(), QStringLiteral("新品"));
        EXPECT_EQ(paint.lblTKei->Caption(), QStringLiteral("4000"));
        ui::click(d.opt2);
        EXPECT_EQ(paint.txtSisu->Text(), QStringLiteral("1.00"));
        EXPECT_EQ(paint.cboBuhin->Text(), QStringLiteral("修正"));
        ui::click(d.OKButton);
    });
    ui::click(f.cmdRTei);
    EXPECT_EQ(gRoofKind, QStringLiteral("ﾙｰﾌ"));
    EXPECT_EQ(f.txtBuimei->Text(), QStringLiteral("ﾙｰﾌﾊﾟﾈﾙ  低隠蔽性塗料　ﾙｰﾌ"));
    EXPECT_EQ(f.lblTKei->Caption(), QStringLiteral("5000"));
    EXPECT_EQ(f.txtTInpei->Text(), QStringLiteral("0.50"));  // the roof's surcharge index
    ui::click(f.cmdAdd);
    // The added line keeps the condition of the last option clicked, 修正, not the first.
    EXPECT_EQ(pt::gridRow(f, 1)[frmPaint::colBuhin], QStringLiteral("修正"));

    // Other parts: the surcharge index follows the roof choice on OK.
    auto other = ui::whenShown<dlgTInpei>([](dlgTInpei& d) {
        ui::click(d.opt1);
        ui::click(d.OKButton);
    });
    // 追加 emptied the name, so this time the suffix stands alone; the surcharge index becomes 0.30,
    // priced 0.30 × 5000 = 1,500.
    ui::click(f.cmdNotRTei);
    EXPECT_EQ(gRoofKind, QStringLiteral("ﾙｰﾌ以外"));
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("0.50"));
    EXPECT_EQ(f.txtTInpei->Text(), QStringLiteral("0.30"));
    EXPECT_EQ(f.lblTinpeiSum->Caption(), QStringLiteral("1,500"));
    EXPECT_EQ(f.txtBuimei->Text(), QStringLiteral("  低隠蔽性塗料　ﾙｰﾌ以外"));
}

// A part condition the table holds no index for (its row taken out in 基礎加算指数設定) leaves
// the line without an index, never the one of the condition clicked before.
TEST_F(LinePickersTest, AConditionWithoutARowLeavesNoIndex)
{
    pt::changePartTables({"DELETE FROM TeiInpeiDB WHERE Bui = 'ﾙｰﾌ' AND Syu = '修正'"});
    auto& f = pt::openEditor();
    ui::click(f.chkT);
    auto hook = ui::whenShown<dlgTInpei>([](dlgTInpei& d) {
        auto& paint = vb::form<frmPaint>();
        ui::click(d.opt1);
        EXPECT_EQ(paint.txtSisu->Text(), QStringLiteral("0.80"));
        EXPECT_EQ(paint.lblTKei->Caption(), QStringLiteral("4000"));
        // With the 修正 row gone, the second option empties both index and labour instead of leaving
        // the 0.80 and 4000 from the first option.
        ui::click(d.opt2);
        EXPECT_EQ(paint.cboBuhin->Text(), QStringLiteral("修正"));
        EXPECT_TRUE(paint.txtSisu->Text().isEmpty());
        EXPECT_TRUE(paint.lblTKei->Caption().isEmpty());
        ui::click(d.OKButton);
    });
    ui::click(f.cmdRTei);
    EXPECT_TRUE(f.lblTKei->Caption().isEmpty());
}

// The same with the 2-coat solid roof buttons: a part without its row leaves no index, never
// the one typed before.
TEST_F(LinePickersTest, ATwoCoatPartWithoutARowLeavesNoIndex)
{
    pt::changePartTables({"DELETE FROM SoridTone WHERE Bui = 'ルーフ'"});
    auto& f = pt::openEditor();
    ui::click(f.chk2s);
    // The other-parts button still finds its row: 0.40 × 5000 = 2000.
    ui::click(f.cmdNotR2);
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("0.40"));
    EXPECT_EQ(f.lblTKei->Caption(), QStringLiteral("2000"));
    // Each 2-coat button appends its own suffix to the part name, so after both the name holds the
    // two in click order.
    ui::click(f.cmdR2);
    EXPECT_TRUE(f.txtSisu->Text().isEmpty());
    EXPECT_TRUE(f.lblTKei->Caption().isEmpty());
    EXPECT_EQ(f.txtBuimei->Text(), QStringLiteral("  2ｺｰﾄｿﾘｯﾄﾞ加算 　ﾙｰﾌ以外  2ｺｰﾄｿﾘｯﾄﾞ加算 　ﾙｰﾌ"));
}

TEST_F(LinePickersTest, ACancelledLowHidingDialogLeavesTheLineAsItWas)
{
    // Whatever the options wrote into the line goes again, whichever way the dialog is left.
    const struct {
        const char* how;
        pt::LineInput line;
        bool closeBox;
    } cases[] = {
        {"empty line, cancel", {}, false},
        {"indexed line, cancel", {.bui = "左", .name = "ﾌｰﾄﾞ", .hani = "1/2", .index = "1.2"}, false},
        {"typed labour, close box", {.name = "ﾓｰﾙ", .labour = "2500"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto& f = pt::openEditor();
        ui::click(f.chkT);
        // These nine inputs are the line as the dialog could change it; comparing them before and
        // after shows that nothing the options wrote is left behind.
        auto lineInputs = [&f] {
            return QStringList{f.lblGNo->Caption(), f.cboBui->Text(),  f.txtBuimei->Text(),  f.cboBuhin->Text(),
                               f.cboHani->Text(),   f.txtSisu->Text(), f.txtKoutin->Text(), f.lblTKei->Caption(),
                               f.txtZairyo->Text()};
        };
        pt::typeLine(f, c.line);
        const QStringList before = lineInputs();
        // The same check runs for both roof buttons, with a fresh hook for each dialog.
        for (QWidget* roof : {static_cast<QWidget*>(f.cmdNotRTei), static_cast<QWidget*>(f.cmdRTei)}) {
            auto hook = ui::whenShown<dlgTInpei>([&c](dlgTInpei& d) {
                ui::click(d.opt1);
                // The option did write 新品 into the line, so the comparison below proves that write
                // was taken back on leaving.
                EXPECT_EQ(vb::form<frmPaint>().cboBuhin->Text(), QStringLiteral("新品"));
                if (c.closeBox) ui::closeBox(d);
                else ui::click(d.CancelButton);
            });
            ui::click(roof);
            EXPECT_FALSE(vb::isLoaded<dlgTInpei>());
            EXPECT_EQ(lineInputs(), before);
            // The 0.50 set by ticking the low-hiding box is not touched by a cancelled dialog.
            EXPECT_EQ(f.txtTInpei->Text(), QStringLiteral("0.50"));
        }
        // The editor is cancelled and pending events are run before the next case opens a new one.
        ui::click(f.cmdCancel);
        processEvents();
    }
}

TEST_F(LinePickersTest, TheInnerPanelPickerOffersTheIndexOfTheVehicleKind)
{
    const struct {
        const char* kind;
        const char* first;
        const char* seventh;
    } kinds[] = {{"普通", "1.5", "1.4"}, {"小型", "1.5", "1.4"}, {"軽自", "1.2", "1.1"}};
    for (const auto& k : kinds) {
        // The vehicle kind must be set before the editor opens, since the picker shows it and
        // chooses its indexes.
        gSyasyu = QString::fromUtf8(k.kind);
        auto& f = pt::openEditor();
        auto hook = ui::whenShown<dlgNaiban>([&](dlgNaiban& d) {
            EXPECT_EQ(d.lbl1->Caption(), QString::fromUtf8(k.kind));
            EXPECT_EQ(d.cmd1[0]->Caption(), QString::fromUtf8(k.first));
            EXPECT_EQ(d.cmd1[6]->Caption(), QString::fromUtf8(k.seventh));
            EXPECT_EQ(d.lblBui[6]->Caption(), QStringLiteral("ラジエーター"));
            EXPECT_EQ(d.lblMemo[0]->Caption(), QStringLiteral("前後ドア1枚につき"));
            ui::click(d.cmd1[0]);
        });
        ui::click(f.cmdNaiban);
        EXPECT_FALSE(vb::isLoaded<dlgNaiban>());
        EXPECT_EQ(f.txtBuimei->Text(), QStringLiteral("ドア内側"));
        // Picking an index writes it in two-decimal form, so 1.5 becomes 1.50 and 1.2 becomes
        // 1.20; the part name is the same for every kind.
        EXPECT_EQ(f.txtSisu->Text(), QString::fromUtf8(k.first) + QStringLiteral("0"));
        ui::click(f.cmdCancel);
        processEvents();
    }
}

TEST_F(LinePickersTest, InnerPanelButtonsWithoutAnItemAreDisabledAndCancelChangesNothing)
{
    {
        // The table is changed straight in the database file before the editor opens: only IDs up
        // to 3 remain, and ID 2 gets an index of 2.
        closeSharedConnections();
        db::Connection cn;
        ASSERT_TRUE(cn.Open(QStringLiteral("temp\\PartDB.mdb")));
        ASSERT_TRUE(cn.Execute(QStringLiteral("DELETE FROM NaibanPaintDB WHERE ID > 3")));
        ASSERT_TRUE(cn.Execute(QStringLiteral("UPDATE NaibanPaintDB SET FutuSisu = 2 WHERE ID = 2")));
    }
    auto& f = pt::openEditor();
    ui::type(f.txtBuimei, QStringLiteral("ﾌｰﾄﾞ"));
    ui::type(f.txtSisu, QStringLiteral("1"));
    auto hook = ui::whenShown<dlgNaiban>([](dlgNaiban& d) {
        // Only the three buttons that still have an item are enabled, and the fourth item's label
        // stays blank.
        for (int k = 0; k < dlgNaiban::kItems; ++k) EXPECT_EQ(d.cmd1[k]->isEnabled(), k < 3) << k;
        EXPECT_TRUE(d.lblBui[3]->Caption().isEmpty());
        ui::click(d.CancelButton);
    });
    ui::click(f.cmdNaiban);
    EXPECT_EQ(f.txtBuimei->Text(), QStringLiteral("ﾌｰﾄﾞ"));
    // Cancel leaves the typed name; the typed 1 now reads 1.00, the index's two-decimal form.
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("1.00"));
    auto closed = ui::whenShown<dlgNaiban>([](dlgNaiban& d) { ui::closeBox(d); });
    ui::click(f.cmdNaiban);
    EXPECT_EQ(f.txtBuimei->Text(), QStringLiteral("ﾌｰﾄﾞ"));
    // An index stored as 2 shows as 2 and is picked as 2.00.
    auto pick = ui::whenShown<dlgNaiban>([](dlgNaiban& d) {
        EXPECT_EQ(d.cmd1[1]->Caption(), QStringLiteral("2"));
        ui::click(d.cmd1[1]);
    });
    ui::click(f.cmdNaiban);
    EXPECT_EQ(f.txtBuimei->Text(), QStringLiteral("フード裏側"));
    // The stored 2 is written as 2.00 and priced 2.00 × 5000 = 10000, and the item's name replaces
    // the one typed.
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("2.00"));
    EXPECT_EQ(f.lblTKei->Caption(), QStringLiteral("10000"));
}

}  // namespace
