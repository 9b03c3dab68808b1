// Bumper painting, opened from the painting editor's bumper button and driven with clicks on
// its check boxes and choices from its lists, on the sample bumper tables.
#include "painting/frmBumpa.h"
#include "painting_support.h"
#include "platform/db/connection.h"

namespace {

using pt::bumper;
using pt::choose;

class BumperTest : public PaintingTest {
protected:
    void SetUp() override
    {
        PaintingTest::SetUp();
        pt::sampleDocument();  // 普通, ﾒﾀﾘｯｸ, 5000 yen, no rounding
    }

    struct SideInput {
        const char* work = "";     // 取替 or 修理
        const char* content = "";  // 一色, 二色, 黒ﾗｲﾝ
        bool kizu = false;
        bool hyoj = false;
        bool sima = false;
    };

    static void enterSide(frmBumpa& b, vb::CheckBox* on, const SideInput& in)
    {
        ui::click(on);
        vb::ComboBox* work = on == b.chkFr ? b.cboFrSagyo : b.cboRrSagyo;
        vb::ComboBox* content = on == b.chkFr ? b.cboFrNai : b.cboRrNai;
        if (*in.work) choose(work, QString::fromUtf8(in.work));
        if (*in.content) choose(content, QString::fromUtf8(in.content));
        if (in.kizu) ui::click(on == b.chkFr ? b.chkFrKizu : b.chkRrKizu);
        if (in.hyoj) ui::click(on == b.chkFr ? b.chkFrHyoj : b.chkRrHyoj);
        if (in.sima) ui::click(on == b.chkFr ? b.chkFrSima : b.chkRrSima);
    }
};

TEST_F(BumperTest, EachSideIsPricedFromWorkContentConditionsAndBumperOnlyWork)
{
    const struct {
        int16_t rate;
        bool tantai;
        SideInput front;
        SideInput rear;  // work "" leaves the rear off
        const char* frontIndex;
        const char* frontAmount;
        const char* rearIndex;
        const char* rearAmount;
        int32_t total;
    } cases[] = {
        {5000, false, {"取替", "一色"}, {}, "1.70", "8,500", "", "", 8500},
        {5000, false, {"修理", "二色"}, {}, "1.90", "9,500", "", "", 9500},
        {5000, false, {"取替", "黒ﾗｲﾝ", true}, {}, "2.20", "11,000", "", "", 11000},
        // a negative condition surcharge lowers index and amount
        {5000, false, {"取替", "一色", false, true}, {}, "1.50", "7,500", "", "", 7500},
        {5000, false, {"取替", "一色", true, true, true}, {}, "2.00", "10,000", "", "", 10000},
        // bumper-only work counts on every side that is on
        {5000, true, {"取替", "一色"}, {"修理", "一色"}, "2.05", "10,250", "1.75", "8,750", 19000},
        {5000, true, {"取替", "一色"}, {}, "2.05", "10,250", "", "", 10250},
        // single precision: 2.05 is 2.0499999 and 70 times it 143.49999
        {70, true, {"取替", "一色"}, {}, "2.05", "143", "", "", 143},
    };
    for (const auto& c : cases) {
        gRato = c.rate;
        auto& f = pt::openEditor();
        bumper(f, [&](frmBumpa& b) {
            EXPECT_EQ(b.lbl1->Caption(), QStringLiteral("ﾒﾀﾘｯｸ"));
            EXPECT_EQ(b.lblJidousya->Caption(), QStringLiteral("普通自動車"));
            EXPECT_FALSE(b.fraFr->isEnabled());
            EXPECT_FALSE(b.lblTantai->isVisible());
            if (c.tantai) {
                ui::click(b.chkTantai);
                EXPECT_EQ(b.lblTantai->Caption(), QStringLiteral("0.35"));
            }
            enterSide(b, b.chkFr, c.front);
            if (*c.rear.work) enterSide(b, b.chkRr, c.rear);
            EXPECT_EQ(b.txtFrSisu->Text(), QString::fromUtf8(c.frontIndex)) << c.front.work << c.front.content;
            EXPECT_EQ(b.lblFrSum->Caption(), QString::fromUtf8(c.frontAmount)) << c.front.work << c.front.content;
            EXPECT_EQ(b.txtRrSisu->Text(), QString::fromUtf8(c.rearIndex));
            EXPECT_EQ(b.lblRrSum->Caption(), QString::fromUtf8(c.rearAmount));
            ui::click(b.cmdOK);
        });
        EXPECT_EQ(gBumpaSum, c.total) << c.front.work << c.front.content;
        EXPECT_EQ(f.lblBumpaSum->Caption(), vb::amountText(c.total));
        EXPECT_TRUE(gBumpaSet);
        ui::click(f.cmdCancel);
        processEvents();
        // The editor's キャンセル takes the bumper back out of the document as well.
        EXPECT_EQ(gBumpaSum, 0);
        EXPECT_FALSE(gBumpaSet);
    }
}

TEST_F(BumperTest, TheBumperAmountEntersMaterialAndSubtotal)
{
    auto& f = pt::openEditor();
    bumper(f, [](frmBumpa& b) {
        enterSide(b, b.chkFr, {"取替", "一色"});
        ui::click(b.cmdOK);
    });
    EXPECT_EQ(f.lblBumpaSum->Caption(), QStringLiteral("8,500"));
    // 0.41 of 8,500 = 3,485
    EXPECT_EQ(f.lblZSum->Caption(), QStringLiteral("3,485"));
    EXPECT_EQ(f.lblSSum->Caption(), QStringLiteral("11,985"));
    ui::click(f.cmdOK);
    EXPECT_EQ(gBumpaSum, 8500);
    EXPECT_EQ(gPaintSubTotal, 11985);
    EXPECT_EQ(vb::form<frmMitumori>().lblBumpa->Caption(), QStringLiteral("8,500"));
}

TEST_F(BumperTest, AFirstOpeningConfirmedAtOnceStoresTheEmptyState)
{
    auto& f = pt::openEditor();
    bumper(f, [](frmBumpa& b) { ui::click(b.cmdOK); });
    EXPECT_EQ(gBumpaSum, 0);
    EXPECT_TRUE(f.lblBumpaSum->Caption().isEmpty());
    EXPECT_TRUE(gBumpaSet);
    std::array<QString, 31> expected;
    expected[0] = QStringLiteral("ﾒﾀﾘｯｸ");
    expected[1] = QStringLiteral("普通自動車");
    expected[2] = QStringLiteral("普通");
    for (int i : {3, 4, 5, 10, 12, 13, 14, 15, 16, 17, 18, 23, 25, 26, 27, 28, 29, 30}) expected[size_t(i)] = QStringLiteral("0");
    EXPECT_EQ(gBumpaParams, expected);
}

TEST_F(BumperTest, ConditionsWithoutWorkAndSwitchingASideOff)
{
    auto& f = pt::openEditor();
    bumper(f, [](frmBumpa& b) {
        ui::click(b.chkFr);
        // A condition before work and content: the surcharge alone is priced.
        ui::click(b.chkFrSima);
        EXPECT_TRUE(b.txtFrSisu->Text().isEmpty());
        EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("1,500"));
        choose(b.cboFrSagyo, QStringLiteral("修理"));
        choose(b.cboFrNai, QStringLiteral("一色"));
        EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("1.70"));  // 1.40 + 0.30
        EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("8,500"));
        // The blank item looks nothing up: index and amount stay.
        choose(b.cboFrNai, QString());
        EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("1.70"));
        // Switched off: lists cleared, conditions unticked, index and amount emptied.
        ui::click(b.chkFr);
        EXPECT_FALSE(b.fraFr->isEnabled());
        EXPECT_TRUE(b.cboFrSagyo->Text().isEmpty());
        EXPECT_EQ(b.chkFrSima->Value(), 0);
        EXPECT_TRUE(b.txtFrSisu->Text().isEmpty());
        EXPECT_TRUE(b.lblFrSum->Caption().isEmpty());
        EXPECT_EQ(b.front().Sum, QStringLiteral("0"));
        ui::click(b.cmdOK);
    });
    EXPECT_EQ(gBumpaSum, 0);
    EXPECT_TRUE(f.lblBumpaSum->Caption().isEmpty());
}

TEST_F(BumperTest, AMissingBumperOnlyRowAddsNothingAndKeepsTheAmount)
{
    {
        closeSharedConnections();
        db::Connection cn;
        ASSERT_TRUE(cn.Open(QStringLiteral("temp\\PartDB.mdb")));
        ASSERT_TRUE(cn.Execute(QStringLiteral("DELETE FROM BampaTantaiDB WHERE Colr = ?"), {QStringLiteral("ﾒﾀﾘｯｸ")}));
    }
    auto& f = pt::openEditor();
    bumper(f, [](frmBumpa& b) {
        enterSide(b, b.chkFr, {"取替", "一色"});
        ui::click(b.chkTantai);
        EXPECT_TRUE(b.lblTantai->Caption().isEmpty());
        EXPECT_EQ(b.bumperOnlySurcharge(), QStringLiteral("0"));
        EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("1.70"));
        EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("8,500"));
        ui::click(b.cmdOK);
    });
    EXPECT_EQ(gBumpaSum, 8500);
}

TEST_F(BumperTest, CancelLeavesTheBumperAmountAndTheEditorAgreeing)
{
    auto& f = pt::openEditor();
    bumper(f, [](frmBumpa& b) {
        enterSide(b, b.chkFr, {"取替", "一色"});
        enterSide(b, b.chkRr, {"修理", "一色"});
        ui::click(b.cmdOK);
    });
    ASSERT_EQ(gBumpaSum, 15500);
    const auto params = gBumpaParams;
    bumper(f, [](frmBumpa& b) {
        choose(b.cboFrNai, QStringLiteral("二色"));
        EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("11,000"));
        EXPECT_EQ(gBumpaSum, 18000);  // live while the dialog is open
        ui::click(b.cmdCancel);
    });
    EXPECT_EQ(gBumpaSum, 15500);
    EXPECT_EQ(f.lblBumpaSum->Caption(), QStringLiteral("15,500"));
    EXPECT_EQ(gBumpaParams, params);
    bumper(f, [](frmBumpa& b) {
        choose(b.cboRrSagyo, QStringLiteral("取替"));
        ui::closeBox(b);
    });
    EXPECT_FALSE(vb::isLoaded<frmBumpa>());
    EXPECT_EQ(gBumpaSum, 15500);
    EXPECT_EQ(gBumpaParams, params);
}

// A choice whose amount is no 32-bit amount, or would take the bumper total beyond one, is
// refused: the dialog shows again what it showed before the choice, and OK hands on what it shows.
TEST_F(BumperTest, AChoiceWhoseAmountDoesNotFitIsTakenBack)
{
    pt::changePartTables({"UPDATE BanpaDB SET 指数 = 70000 WHERE 作業 = 'X' AND 内容 = '二色'",
                          "UPDATE BanpaDB SET 指数 = 40000 WHERE 作業 = 'S' AND 内容 = '二色'",
                          "UPDATE BampaJyoukenDB SET sisu = 70000 WHERE Jyouken = 'キズ修理'",
                          "UPDATE BampaTantaiDB SET Sisu = 70000"});
    gRato = 32767;
    auto& f = pt::openEditor();
    bumper(f, [this](frmBumpa& b) {
        enterSide(b, b.chkFr, {"取替", "一色"});
        ASSERT_EQ(b.lblFrSum->Caption(), QStringLiteral("55,704"));
        const struct {
            const char* what;
            std::function<void()> choice;  // its last step is refused
            const char* frontIndex;
            const char* frontAmount;
            const char* rearAmount;
        } cases[] = {
            {"content", [&] { choose(b.cboFrNai, QStringLiteral("二色")); }, "1.70", "55,704", ""},
            {"condition", [&] { ui::click(b.chkFrKizu); }, "1.70", "55,704", ""},
            {"bumper-only work", [&] { ui::click(b.chkTantai); }, "1.70", "55,704", ""},
            // each side fits alone, not both together
            {"both sides",
             [&] {
                 choose(b.cboFrSagyo, QStringLiteral("修理"));
                 choose(b.cboFrNai, QStringLiteral("二色"));
                 enterSide(b, b.chkRr, {"修理", "二色"});
             },
             "40000.00", "1,310,680,000", ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            expectWarning(c.choice, "金額が大きすぎます。\r\n入力を確かめてください。");
            EXPECT_EQ(b.txtFrSisu->Text(), QString::fromUtf8(c.frontIndex));
            EXPECT_EQ(b.lblFrSum->Caption(), QString::fromUtf8(c.frontAmount));
            EXPECT_EQ(b.lblRrSum->Caption(), QString::fromUtf8(c.rearAmount));
        }
        EXPECT_EQ(b.chkFrKizu->Value(), 0);
        EXPECT_EQ(b.chkTantai->Value(), 0);
        EXPECT_FALSE(b.lblTantai->isVisible());
        EXPECT_EQ(b.bumperOnlySurcharge(), QStringLiteral("0"));
        EXPECT_EQ(b.cboFrNai->Text(), QStringLiteral("二色"));
        EXPECT_TRUE(b.cboRrNai->Text().isEmpty());
        EXPECT_TRUE(b.txtRrSisu->Text().isEmpty());
        ui::click(b.cmdOK);
    });
    EXPECT_EQ(gBumpaSum, 1310680000);
    EXPECT_EQ(f.lblBumpaSum->Caption(), QStringLiteral("1,310,680,000"));
    EXPECT_EQ(gBumpaParams[8], QStringLiteral("二色"));
    EXPECT_TRUE(gBumpaParams[21].isEmpty());
}

TEST_F(BumperTest, TabGoesThroughEachSideAfterItsCheckBox)
{
    auto& f = pt::openEditor();
    bumper(f, [](frmBumpa& b) {
        ui::click(b.chkFr);
        ui::tab(b.chkFr);
        EXPECT_EQ(ui::focused(), b.cboFrSagyo);
        // Chosen with the keyboard: the blank item, then 取替; then 一色 in the next list.
        ui::key(b.cboFrSagyo, Qt::Key_Down);
        ui::key(b.cboFrSagyo, Qt::Key_Down);
        ui::tab(b.cboFrSagyo);
        EXPECT_EQ(ui::focused(), b.cboFrNai);
        ui::key(b.cboFrNai, Qt::Key_Down);
        ui::key(b.cboFrNai, Qt::Key_Down);
        EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("8,500"));
        ui::tab(b.chkFrSima);
        EXPECT_EQ(ui::focused(), b.chkRr);
        ui::tab(b.chkRr);
        EXPECT_NE(ui::focused(), b.cboRrSagyo);  // the rear side is off
        ui::click(b.chkRr);
        ui::tab(b.chkRr);
        EXPECT_EQ(ui::focused(), b.cboRrSagyo);
        ui::click(b.cmdOK);
    });
    EXPECT_EQ(gBumpaSum, 8500);
}

// Reopened, the dialog shows its choices and each side the index and amount it was priced with,
// which OK hands on again; a paint kind, rate or table changed since prices a side again only
// when the side is changed. The bumper-only surcharge shown is the one the sides count.
TEST_F(BumperTest, AReopenedDialogShowsEachSideAsPricedUntilItIsChanged)
{
    auto& f = pt::openEditor();
    bumper(f, [](frmBumpa& b) {
        ui::click(b.chkTantai);
        enterSide(b, b.chkFr, {"取替", "二色", true, false, true});
        enterSide(b, b.chkRr, {"修理", "黒ﾗｲﾝ", false, true});
        EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("3.05"));  // 2.20 + 0.35 + 0.20 + 0.30
        EXPECT_EQ(b.txtRrSisu->Text(), QStringLiteral("1.85"));  // 1.70 + 0.35 - 0.20
        ui::click(b.cmdOK);
    });
    const int32_t total = gBumpaSum;
    EXPECT_EQ(total, 15250 + 9250);
    bumper(f, [](frmBumpa& b) {
        EXPECT_EQ(b.chkTantai->Value(), 1);
        EXPECT_TRUE(b.lblTantai->isVisible());
        EXPECT_EQ(b.cboFrSagyo->Text(), QStringLiteral("取替"));
        EXPECT_EQ(b.cboFrNai->Text(), QStringLiteral("二色"));
        EXPECT_EQ(b.chkFrKizu->Value(), 1);
        EXPECT_EQ(b.chkFrSima->Value(), 1);
        EXPECT_EQ(b.chkRrHyoj->Value(), 1);
        EXPECT_TRUE(b.fraRr->isEnabled());
        EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("3.05"));
        EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("15,250"));
        EXPECT_EQ(b.txtRrSisu->Text(), QStringLiteral("1.85"));
        EXPECT_EQ(b.lblRrSum->Caption(), QStringLiteral("9,250"));
        ui::click(b.cmdOK);
    });
    EXPECT_EQ(gBumpaSum, total);

    // Another paint kind on the editor, a new rate and a new bumper-only surcharge in the table.
    pt::changePartTables({"UPDATE BampaTantaiDB SET Sisu = 0.55 WHERE Colr = '3ｺｰﾄﾊﾟｰﾙ'"});
    f.lbl4->setCaption(QStringLiteral("3ｺｰﾄﾊﾟｰﾙ"));
    gRato = gPaintRato = 6000;
    bumper(f, [](frmBumpa& b) {
        EXPECT_EQ(b.lbl1->Caption(), QStringLiteral("3ｺｰﾄﾊﾟｰﾙ"));
        EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("3.05"));
        EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("15,250"));
        EXPECT_EQ(b.lblRrSum->Caption(), QStringLiteral("9,250"));
        EXPECT_EQ(b.bumperOnlySurcharge(), QStringLiteral("0.35"));
        EXPECT_EQ(b.lblTantai->Caption(), QStringLiteral("0.35"));
        ui::click(b.cmdOK);
    });
    EXPECT_EQ(gBumpaSum, total);
    EXPECT_EQ(f.lblBumpaSum->Caption(), vb::amountText(total));
    bumper(f, [](frmBumpa& b) {
        // The front changed: looked up for the paint kind of now, priced at the rate of now.
        choose(b.cboFrNai, QStringLiteral("一色"));
        choose(b.cboFrNai, QStringLiteral("二色"));
        EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("3.25"));  // 2.40 + 0.35 + 0.20 + 0.30
        EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("19,500"));
        EXPECT_EQ(b.lblRrSum->Caption(), QStringLiteral("9,250"));
        // The bumper-only work ticked again takes the table's surcharge into both sides.
        ui::click(b.chkTantai);
        ui::click(b.chkTantai);
        EXPECT_EQ(b.lblTantai->Caption(), QStringLiteral("0.55"));
        EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("3.45"));  // 2.40 + 0.55 + 0.20 + 0.30
        EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("20,700"));
        ui::click(b.cmdOK);
    });
    EXPECT_EQ(gBumpaSum, painting::captionAmount(f.lblBumpaSum->Caption()).value_or(-1));
}

}  // namespace
