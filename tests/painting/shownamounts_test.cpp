// What the painting editor and its dialogs show is what they count and store, after the rate or
// the rounding rule changed since the estimate was painted: a stored amount stands until what it
// is made from is changed, and a changed one is priced at the rate and rule of now and shown so.
#include "painting/dlgTInpei.h"
#include "painting/dlgToryo.h"
#include "painting_support.h"

namespace {

using pt::bumper;
using pt::changeRate;
using pt::choose;
using pt::fuka;

class ShownAmountsTest : public PaintingTest {
protected:
    void SetUp() override
    {
        PaintingTest::SetUp();
        sample();
    }

    // 普通, ｿﾘｯﾄﾞ (coefficient 0.30), no high-function paint, 7,350 yen, ones rounded half up.
    static void sample()
    {
        pt::sampleDocument(7350, "普通", "ｿﾘｯﾄﾞ", "");
        gRoundPos = 1;
        gRoundMode = 1;
    }

    // A fresh run on the same program folder.
    static void fresh()
    {
        closeSharedConnections();
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
        resetDocumentForTesting();
        sample();
    }

    // Without a high-function paint the paint information is asked at every opening; it is
    // confirmed as it stands.
    static frmPaint& open()
    {
        auto info = ui::whenShown<dlgToryo>([](dlgToryo& d) { ui::click(d.OKButton); });
        return pt::openEditor();
    }

    // 2K on two panels (0.95), 2-coat solid (0.30), low-hiding paint (0.50), the booth (0.50)
    // and the front bumper replaced in one colour (1.60), at 7,350 yen.
    void paintAt7350()
    {
        auto& f = open();
        choose(f.cboToryo, QStringLiteral("2K"));
        choose(f.cboMai, QStringLiteral("2"));
        ui::click(f.chk2s);
        ui::click(f.chkT);
        fuka(f, [](frmFuka& d) {
            ui::click(d.chkBooth);
            ui::click(d.cmdOK);
        });
        bumper(f, [](frmBumpa& b) {
            ui::click(b.chkFr);
            choose(b.cboFrSagyo, QStringLiteral("取替"));
            choose(b.cboFrNai, QStringLiteral("一色"));
            ui::click(b.cmdOK);
        });
        ASSERT_EQ(shownAdditions(f), (QStringList{"6,980", "2,210", "3,680", "3,680"}));
        ASSERT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("16,550"));
        ASSERT_EQ(f.lblBumpaSum->Caption(), QStringLiteral("11,760"));
        ui::click(f.cmdOK);
        processEvents();
    }

    // The four additions as the editor shows them: base, 2-coat solid, low-hiding, additional.
    static QStringList shownAdditions(const frmPaint& f)
    {
        return {f.lblKiso->Caption(), f.lbl2SolidSum->Caption(), f.lblTinpeiSum->Caption(), f.lblFukaSum->Caption()};
    }

    // The editor's totals are those of the figures it shows, and 閉じる stores those figures;
    // the main form and the next opening show them again.
    void expectShownIsCounted(frmPaint& f)
    {
        qint64 additions = 0;
        for (const QString& a : shownAdditions(f)) additions += painting::captionAmount(a).value_or(0);
        EXPECT_EQ(f.lblKKSisuSum->Caption(), vb::amountText(additions));
        const int32_t labour = painting::captionAmount(f.lblTSum->Caption()).value_or(0);
        const int32_t bumpa = painting::captionAmount(f.lblBumpaSum->Caption()).value_or(0);
        const auto t = painting::paintTotals(labour, additions, bumpa, f.lblKsu->Caption(), gRoundPos, gRoundMode);
        ASSERT_TRUE(t);
        EXPECT_EQ(f.lblZSum->Caption(), vb::amountText(t->material));
        EXPECT_EQ(f.lblSSum->Caption(), vb::amountText(t->subTotal));
        const QStringList shown = shownAdditions(f);
        const QString bumpaShown = f.lblBumpaSum->Caption();

        ui::click(f.cmdOK);
        processEvents();
        EXPECT_EQ(gKasanSum, additions);
        EXPECT_EQ(gBumpaSum, bumpa);
        EXPECT_EQ(gPaintZairyoSum, t->material);
        EXPECT_EQ(gPaintSubTotal, t->subTotal);
        EXPECT_EQ((QStringList{gPaintSettings[5], gPaintSettings[9], gPaintSettings[7], gPaintSettings[10]}), shown);
        auto& main = vb::form<frmMitumori>();
        EXPECT_EQ(main.lblPaint->Caption(), vb::amountText(labour + additions));
        EXPECT_EQ(main.lblPKei->Caption(), vb::amountText(t->subTotal));

        auto& g = open();
        EXPECT_EQ(shownAdditions(g), shown);
        EXPECT_EQ(g.lblKKSisuSum->Caption(), vb::amountText(additions));
        EXPECT_EQ(g.lblBumpaSum->Caption(), bumpaShown);
        EXPECT_EQ(g.lblSSum->Caption(), vb::amountText(t->subTotal));
        ui::click(g.cmdCancel);
        processEvents();
    }
};

// The estimate painted at 7,350 yen, the rate (or the rule) changed in the editor's rate box,
// then one step of the clerk: every addition the editor shows is the one its total, material
// and subtotal count and 閉じる stores. What the step changes is priced at the rate of now.
TEST_F(ShownAmountsTest, AfterARateOrRuleChangeEveryAdditionShownIsTheOneCounted)
{
    const struct {
        const char* what;
        const char* rate;
        int place;
        std::function<void(frmPaint&)> step;
        QStringList additions;  // base, 2-coat solid, low-hiding, additional
        const char* total;
        const char* bumper;
    } cases[] = {
        {"閉じる alone", "8000", 1, [](frmPaint&) {}, {"6,980", "2,210", "3,680", "3,680"}, "16,550", "11,760"},
        {"low-hiding paint unticked", "8000", 1, [](frmPaint& f) { ui::click(f.chkT); },
         {"6,980", "2,210", "", "3,680"}, "12,870", "11,760"},
        {"low-hiding paint unticked and ticked", "8000", 1,
         [](frmPaint& f) {
             ui::click(f.chkT);
             ui::click(f.chkT);
         },
         {"6,980", "2,210", "4,000", "3,680"}, "16,870", "11,760"},
        {"2-coat solid unticked", "8000", 1, [](frmPaint& f) { ui::click(f.chk2s); },
         {"6,980", "", "3,680", "3,680"}, "14,340", "11,760"},
        {"panel count changed and back", "8000", 1,
         [](frmPaint& f) {
             choose(f.cboMai, QStringLiteral("3"));
             choose(f.cboMai, QStringLiteral("2"));
         },
         {"7,600", "2,210", "3,680", "3,680"}, "17,170", "11,760"},
        {"付加指数入力 OK without a change", "8000", 1,
         [](frmPaint& f) { fuka(f, [](frmFuka& d) { ui::click(d.cmdOK); }); },
         {"6,980", "2,210", "3,680", "3,680"}, "16,550", "11,760"},
        {"付加指数入力 booth unticked and ticked", "8000", 1,
         [](frmPaint& f) {
             fuka(f, [](frmFuka& d) {
                 EXPECT_EQ(d.lblBSum->Caption(), QStringLiteral("3,680"));
                 ui::click(d.chkBooth);
                 ui::click(d.chkBooth);
                 EXPECT_EQ(d.lblBSum->Caption(), QStringLiteral("4,000"));
                 ui::click(d.cmdOK);
             });
         },
         {"6,980", "2,210", "3,680", "4,000"}, "16,870", "11,760"},
        {"低隠蔽 roof line, OK with the same index", "8000", 1,
         [](frmPaint& f) {
             auto hook = ui::whenShown<dlgTInpei>([](dlgTInpei& d) {
                 ui::click(d.opt1);
                 ui::click(d.OKButton);
             });
             ui::click(f.cmdRTei);
             EXPECT_EQ(f.lblTKei->Caption(), QStringLiteral("6,400"));  // the new line: 0.80 at 8,000 yen
             ui::click(f.cmdAdd);
         },
         {"6,980", "2,210", "3,680", "3,680"}, "16,550", "11,760"},
        {"バンパー OK without a change", "8000", 1,
         [](frmPaint& f) {
             bumper(f, [](frmBumpa& b) {
                 EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("1.60"));
                 EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("11,760"));
                 ui::click(b.cmdOK);
             });
         },
         {"6,980", "2,210", "3,680", "3,680"}, "16,550", "11,760"},
        {"バンパー content changed and back", "8000", 1,
         [](frmPaint& f) {
             bumper(f, [](frmBumpa& b) {
                 choose(b.cboFrNai, QStringLiteral("二色"));
                 choose(b.cboFrNai, QStringLiteral("一色"));
                 EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("12,800"));
                 ui::click(b.cmdOK);
             });
         },
         {"6,980", "2,210", "3,680", "3,680"}, "16,550", "12,800"},
        {"低隠蔽 roof line whose surcharge index is beyond an amount", "8000", 1,
         [this](frmPaint& f) {
             pt::changePartTables({"UPDATE TeiInpeiDB SET Sisu = 999999 WHERE Bui = 'ﾙｰﾌ' AND Syu = '加算指数'"});
             auto hook = ui::whenShown<dlgTInpei>([this](dlgTInpei& d) {
                 ui::click(d.opt1);
                 msg.answer(vb::vbOK);
                 ui::click(d.OKButton);
                 EXPECT_EQ(msg.last().text, QStringLiteral("金額が大きすぎます。\r\n入力を確かめてください。"));
             });
             ui::click(f.cmdRTei);
             EXPECT_EQ(f.txtTInpei->Text(), QStringLiteral("0.50"));
             ui::click(f.cmdAdd);
             pt::changePartTables({"UPDATE TeiInpeiDB SET Sisu = 0.50 WHERE Bui = 'ﾙｰﾌ' AND Syu = '加算指数'"});
         },
         {"6,980", "2,210", "3,680", "3,680"}, "16,550", "11,760"},
        {"the rule alone changed, low-hiding paint unticked", "7350", 0, [](frmPaint& f) { ui::click(f.chkT); },
         {"6,980", "2,210", "", "3,680"}, "12,870", "11,760"},
        {"the rule alone changed, 2-coat solid unticked and ticked", "7350", 0,
         [](frmPaint& f) {
             ui::click(f.chk2s);
             ui::click(f.chk2s);
         },
         {"6,980", "2,205", "3,680", "3,680"}, "16,545", "11,760"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        paintAt7350();
        // The rate or rule changed in the editor's rate box, and the editor opened again:
        // neither prices anything again.
        auto& before = open();
        changeRate(before, c.rate, c.place, 1);
        ui::click(before.cmdOK);
        processEvents();
        auto& f = open();
        EXPECT_EQ(shownAdditions(f), (QStringList{"6,980", "2,210", "3,680", "3,680"}));
        EXPECT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("16,550"));
        c.step(f);
        EXPECT_EQ(shownAdditions(f), c.additions);
        EXPECT_EQ(f.lblKKSisuSum->Caption(), QString::fromUtf8(c.total));
        EXPECT_EQ(f.lblBumpaSum->Caption(), QString::fromUtf8(c.bumper));
        expectShownIsCounted(f);
    }
}

// A painting line opened for editing after a rate change shows the labour it holds, and 編集
// writes it back as it was; an index put in by a dialog that would price beyond an amount is
// refused and goes back beside that labour; an index typed again is priced at the rate of now.
TEST_F(ShownAmountsTest, ALineOpenedAfterARateChangeShowsItsLabourUntilItsIndexIsChanged)
{
    auto& f = open();
    ui::click(f.chkT);
    ui::type(f.txtBuimei, QStringLiteral("ﾌｰﾄﾞ"));
    ui::type(f.txtSisu, QStringLiteral("1"));
    ui::tab(f.txtSisu);
    ui::click(f.cmdAdd);
    ASSERT_EQ(pt::gridRow(f, 1)[frmPaint::colTKei], QStringLiteral("7,350"));
    ui::click(f.cmdOK);
    processEvents();

    auto& g = open();
    changeRate(g, "8000", 1, 1);
    const auto openLine = [&g] {
        ui::doubleClickRow(g.HFlg3->table(), 0);
        ASSERT_TRUE(g.lineOpenForEditing());
    };
    openLine();
    EXPECT_EQ(g.txtSisu->Text(), QStringLiteral("1.00"));
    EXPECT_EQ(g.lblTKei->Caption(), QStringLiteral("7,350"));
    pt::changePartTables({"UPDATE TeiInpeiDB SET Sisu = 999999 WHERE Bui = 'ﾙｰﾌ' AND Syu = '新品'"});
    {
        auto hook = ui::whenShown<dlgTInpei>([this](dlgTInpei& d) {
            expectWarning([&d] { ui::click(d.opt1); }, "金額が大きすぎます。\r\n入力を確かめてください。");
            ui::click(d.OKButton);
        });
        ui::click(g.cmdRTei);
    }
    EXPECT_EQ(g.txtSisu->Text(), QStringLiteral("1.00"));
    EXPECT_EQ(g.lblTKei->Caption(), QStringLiteral("7,350"));
    ui::click(g.cmdEdit);
    EXPECT_EQ(pt::gridRow(g, 1)[frmPaint::colTKei], QStringLiteral("7,350"));
    EXPECT_EQ(g.lblTSum->Caption(), QStringLiteral("7,350"));

    openLine();
    ui::type(g.txtSisu, QStringLiteral("1"));
    ui::tab(g.txtSisu);
    EXPECT_EQ(g.lblTKei->Caption(), QStringLiteral("8,000"));
    ui::click(g.cmdEdit);
    EXPECT_EQ(pt::gridRow(g, 1)[frmPaint::colTKei], QStringLiteral("8,000"));
    EXPECT_EQ(g.lblTSum->Caption(), QStringLiteral("8,000"));
    expectShownIsCounted(g);
}

// A rounding rule changed in the editor's rate box rounds the material and the subtotal at once,
// as the next opening shows them, so 閉じる stores what the editor shows then.
TEST_F(ShownAmountsTest, ARuleChangedInTheEditorRoundsTheMaterialAndSubtotalAtOnce)
{
    paintAt7350();
    auto& f = open();
    // 0.30 x (16,550 + 11,760) = 8,493; the subtotal 36,803.
    EXPECT_EQ(f.lblZSum->Caption(), QStringLiteral("8,490"));
    EXPECT_EQ(f.lblSSum->Caption(), QStringLiteral("36,800"));
    changeRate(f, "7350", 2, 2);
    EXPECT_EQ(f.lblZSum->Caption(), QStringLiteral("8,500"));
    EXPECT_EQ(f.lblSSum->Caption(), QStringLiteral("36,900"));
    expectShownIsCounted(f);
}

}  // namespace
