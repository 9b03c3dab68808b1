// The painting editor driven as shop staff use it: its choices, check boxes and index boxes,
// the rate box, the part picker and the close box, on the sample painting tables.
#include "core/dlgRato.h"
#include "masterdata/frmKisoSetting.h"
#include "painting/dlgToryo.h"
#include "painting/frmBumpa.h"
#include "painting/frmFuka.h"
#include "painting_support.h"
#include "platform/forms/msgbox.h"
#include "steps.h"

#include <QGridLayout>
#include <QLabel>
#include <QAbstractItemView>

namespace {

using pt::choose;

class FrmPaintTest : public PaintingTest {
protected:
    void SetUp() override
    {
        PaintingTest::SetUp();
        pt::sampleDocument();
    }

    // Opens the editor on a document without a high-function paint: the paint information
    // dialog asks and is confirmed as it stands.
    frmPaint& openConfirmingPaintInfo()
    {
        auto hook = ui::whenShown<dlgToryo>([](dlgToryo& d) { ui::click(d.OKButton); });
        return pt::openEditor();
    }

    static void chooseBase(frmPaint& f, const char* toryo, int panels)
    {
        choose(f.cboToryo, QString::fromUtf8(toryo));
        choose(f.cboMai, QString::number(panels));
    }
};

TEST_F(FrmPaintTest, OpensFromTheMainFormWithTheDocumentsPaintFacts)
{
    auto& f = pt::openEditor();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(vb::form<frmMitumori>().isVisible());
    EXPECT_FALSE(vb::isLoaded<dlgToryo>());
    EXPECT_EQ(f.Caption(), QStringLiteral("塗装作業"));
    EXPECT_EQ(f.lbl1->Caption(), QStringLiteral("高橋 一郎"));
    EXPECT_EQ(f.lbl2->Caption(), QStringLiteral("プリウス"));
    EXPECT_EQ(f.lbl3->Caption(), QStringLiteral("1F7"));
    EXPECT_EQ(f.lbl4->Caption(), QStringLiteral("ﾒﾀﾘｯｸ"));
    EXPECT_EQ(f.lbl5->Caption(), QStringLiteral("ﾌｯｿｺｰﾄ"));
    EXPECT_EQ(f.lblSyasyu->Caption(), QStringLiteral("普通"));
    EXPECT_EQ(f.txtRato->Text(), QStringLiteral("5000"));
    EXPECT_TRUE(f.txtRato->Locked());
    EXPECT_TRUE(f.lblKoukino->isVisible());
    EXPECT_TRUE(f.Fra9->isVisible());
    EXPECT_FALSE(f.fra2->isVisible());
    EXPECT_FALSE(f.cmdInsRow->isEnabled());
    EXPECT_EQ(f.chkZ->Value(), 1);
    EXPECT_FALSE(f.txtZairyo->isVisible());
    EXPECT_EQ(f.lblGNo->Caption(), QStringLiteral("1"));
    EXPECT_EQ(f.HFlg3->Rows(), 2);
    for (QWidget* w : {static_cast<QWidget*>(f.cmdR2), static_cast<QWidget*>(f.cmdNotR2), static_cast<QWidget*>(f.txt2Solid),
                       static_cast<QWidget*>(f.cmdRTei), static_cast<QWidget*>(f.cmdNotRTei), static_cast<QWidget*>(f.txtTInpei)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The categories of the part picker, in table order.
    ASSERT_EQ(f.HFLg1->Rows(), 6);
    EXPECT_EQ(f.HFLg1->TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(f.HFLg1->TextMatrix(4, 1), QStringLiteral("ルーフ・ピラー"));
    EXPECT_EQ(f.HFlg2->Rows(), 1);
}

TEST_F(FrmPaintTest, TheBaseAdditionIndexFollowsVehicleKindPaintTypeAndPanels)
{
    // KihonSisuDB for the paint kind ﾒﾀﾘｯｸ ("M") and the paint type 2K, 1 to 5 panels.
    const struct {
        const char* kind;
        const char* index[5];
        const char* quickDrying5;
    } kinds[] = {
        {"小型", {"0.80", "1.05", "1.30", "1.55", "1.80"}, "1.70"},
        {"普通", {"0.90", "1.15", "1.40", "1.65", "1.90"}, "1.80"},
        {"軽自", {"0.70", "0.95", "1.20", "1.45", "1.70"}, "1.60"},
    };
    for (const auto& k : kinds) {
        pt::sampleDocument(5000, k.kind, "ﾒﾀﾘｯｸ", "");
        auto& f = openConfirmingPaintInfo();
        choose(f.cboToryo, QStringLiteral("2K"));
        for (int panels = 1; panels <= 5; ++panels) {
            choose(f.cboMai, QString::number(panels));
            EXPECT_EQ(f.txtKisoSisu->Text(), QString::fromUtf8(k.index[panels - 1])) << k.kind << " " << panels;
            const int32_t amount = *painting::indexAmount(f.txtKisoSisu->Text(), 5000, 0, 0, 1);
            EXPECT_EQ(f.lblKiso->Caption(), vb::amountText(amount)) << k.kind << " " << panels;
            EXPECT_EQ(f.lblKKSisuSum->Caption(), vb::amountText(amount));
        }
        // The other paint type reads its own row.
        choose(f.cboToryo, QStringLiteral("速乾"));
        EXPECT_EQ(f.txtKisoSisu->Text(), QString::fromUtf8(k.quickDrying5)) << k.kind;
        ui::click(f.cmdCancel);
        processEvents();
    }
}

TEST_F(FrmPaintTest, AReopenedSolidPaintEstimateKeepsItsChosenPaintType)
{
    pt::sampleDocument(5000, "普通", "ｿﾘｯﾄﾞ");
    auto& f = pt::openEditor();
    EXPECT_EQ(f.cboToryo->Text(), QStringLiteral("速乾"));
    chooseBase(f, "2K", 3);
    EXPECT_EQ(f.txtKisoSisu->Text(), QStringLiteral("1.40"));  // 1.20 + 0.20
    ui::click(f.cmdOK);
    processEvents();

    auto& g = pt::openEditor();
    EXPECT_EQ(g.cboToryo->Text(), QStringLiteral("2K"));
    EXPECT_EQ(g.txtKisoSisu->Text(), QStringLiteral("1.40"));
    choose(g.cboMai, QStringLiteral("4"));  // looked up again with the type shown
    EXPECT_EQ(g.txtKisoSisu->Text(), QStringLiteral("1.65"));  // 1.45 + 0.20
    ui::click(g.cmdCancel);
}

// The panel count is a whole number: one typed with a fraction, or with one begun ("2."), is
// kept as typed and finds no index (never the one of the whole number before the point); the
// next lookup says so once, naming the box, and the count put right is looked up again.
TEST_F(FrmPaintTest, ATypedPanelCountWithAFractionFindsNoIndex)
{
    auto& f = pt::openEditor();
    chooseBase(f, "2K", 3);
    ASSERT_EQ(f.txtKisoSisu->Text(), QStringLiteral("1.65"));
    for (const char* typed : {"2.", "2.5"}) {
        SCOPED_TRACE(typed);
        const size_t shown = msg.boxes().size();
        ui::key(f.cboMai, Qt::Key_A, Qt::ControlModifier);
        ui::type(f.cboMai, QString::fromUtf8(typed));
        if (shown == 0) msg.answer(vb::vbOK);
        choose(f.cboToryo, QStringLiteral("速乾"));
        choose(f.cboToryo, QStringLiteral("2K"));
        ASSERT_EQ(msg.boxes().size(), 1u) << "said once for the count";
        EXPECT_EQ(msg.last().text, QStringLiteral("ﾊﾟﾈﾙ枚数は整数で入力してください（小数は使えません）。"));
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_EQ(f.cboMai->Text(), QString::fromUtf8(typed));
        EXPECT_TRUE(f.txtKisoSisu->Text().isEmpty());
        EXPECT_TRUE(f.lblKiso->Caption().isEmpty());
        EXPECT_TRUE(f.lblKKSisuSum->Caption().isEmpty());
    }
    ui::key(f.cboMai, Qt::Key_A, Qt::ControlModifier);
    ui::type(f.cboMai, QStringLiteral("2"));
    choose(f.cboToryo, QStringLiteral("速乾"));
    choose(f.cboToryo, QStringLiteral("2K"));
    EXPECT_EQ(f.txtKisoSisu->Text(), QStringLiteral("1.40"));  // 1.15 + 0.25
    EXPECT_EQ(msg.boxes().size(), 1u);
    ui::click(f.cmdCancel);
}

// A panel count or paint type typed (not chosen) is looked up when its box is left by Tab or
// Enter, as a choice is: a whole count finds its index; one with a fraction, begun ("2."),
// negative, above 5 or no number, and a type the list does not offer, find none: the index and
// its amount go, the box keeps what was typed, and the reason is said naming the box. 閉じる
// then stores what the editor shows.
TEST_F(FrmPaintTest, ATypedPanelCountOrTypeIsLookedUpWhenItsBoxIsLeft)
{
    const QString fraction = QStringLiteral("ﾊﾟﾈﾙ枚数は整数で入力してください（小数は使えません）。");
    const QString range = QStringLiteral("ﾊﾟﾈﾙ枚数には 1 から 5 までの数字を入力してください。");
    const QString type = QStringLiteral("塗料は一覧の「速乾」「2K」から選んでください。");
    const struct {
        bool count;  // typed into ﾊﾟﾈﾙ枚数, else into 塗料
        const char* typed;
        bool enter;  // left by Enter, else by Tab
        QString said;
        const char* index;
        const char* amount;
    } cases[] = {
        {true, "2.", false, fraction, "", ""},
        {true, "2.5", true, fraction, "", ""},
        {true, "2.0", false, fraction, "", ""},
        {true, "-1", false, QStringLiteral("ﾊﾟﾈﾙ枚数にマイナスは使えません。"), "", ""},
        {true, "6", true, range, "", ""},
        {true, "x", false, range, "", ""},
        {true, "0", false, {}, "", ""},
        {true, "4", false, {}, "1.90", "9,500"},  // 1.65 + 0.25
        {true, "２", true, {}, "1.40", "7,000"},   // 1.15 + 0.25
        {false, "速乾", false, {}, "1.55", "7,750"},  // 1.30 + 0.25
        {false, "ｳﾚﾀﾝ", true, type, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto& f = pt::openEditor();
        chooseBase(f, "2K", 3);
        ASSERT_EQ(f.txtKisoSisu->Text(), QStringLiteral("1.65"));
        ASSERT_EQ(f.lblKiso->Caption(), QStringLiteral("8,250"));
        vb::ComboBox* box = c.count ? f.cboMai : f.cboToryo;
        ui::key(box, Qt::Key_A, Qt::ControlModifier);
        ui::type(box, QString::fromUtf8(c.typed));
        const size_t shown = msg.boxes().size();
        if (!c.said.isEmpty()) msg.answer(vb::vbOK);
        if (c.enter) ui::enter(box);
        else ui::tab(box);
        ASSERT_EQ(msg.boxes().size(), shown + (c.said.isEmpty() ? 0 : 1));
        if (!c.said.isEmpty()) {
            EXPECT_EQ(msg.last().text, c.said);
            EXPECT_EQ(msg.last().style, vb::vbExclamation);
            EXPECT_EQ(msg.last().title, QStringLiteral("警告"));
        }
        EXPECT_EQ(box->Text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(f.txtKisoSisu->Text(), QString::fromUtf8(c.index));
        EXPECT_EQ(f.lblKiso->Caption(), QString::fromUtf8(c.amount));
        EXPECT_EQ(f.lblKKSisuSum->Caption(), QString::fromUtf8(c.amount));
        ui::click(f.cmdOK);
        processEvents();
        EXPECT_EQ(gPaintSettings[c.count ? 3 : 2], QString::fromUtf8(c.typed));
        EXPECT_EQ(gPaintSettings[4], QString::fromUtf8(c.index));
        EXPECT_EQ(gPaintSettings[5], QString::fromUtf8(c.amount));
        EXPECT_EQ(gKasanSum, painting::captionAmount(QString::fromUtf8(c.amount)).value_or(0));
        gPaintEntered = false;
    }
}

// A vehicle kind, paint kind and type the base table holds no row for (taken out in
// 基礎加算指数設定) give what a fresh editor gives, the high-function surcharge alone, never the
// index of the type or count chosen before.
TEST_F(FrmPaintTest, AChoiceWithoutARowGivesNoneOfTheIndexBefore)
{
    pt::changePartTables({"DELETE FROM KihonSisuDB WHERE Syaryo = '普通' AND Iro = 'M' AND Toryo = '速乾'"});
    auto& f = pt::openEditor();
    chooseBase(f, "2K", 3);
    ASSERT_EQ(f.txtKisoSisu->Text(), QStringLiteral("1.65"));
    choose(f.cboToryo, QStringLiteral("速乾"));
    EXPECT_EQ(f.txtKisoSisu->Text(), QStringLiteral("0.25"));  // ﾌｯｿｺｰﾄ's surcharge alone
    EXPECT_EQ(f.lblKiso->Caption(), QStringLiteral("1,250"));
    EXPECT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("1,250"));
    ui::click(f.cmdCancel);
}

TEST_F(FrmPaintTest, BothChoicesAreNeededAndAnEmptyChoiceEmptiesTheBaseAddition)
{
    auto& f = pt::openEditor();
    choose(f.cboMai, QStringLiteral("3"));
    EXPECT_TRUE(f.txtKisoSisu->Text().isEmpty());
    choose(f.cboToryo, QStringLiteral("2K"));
    // 普通, ﾒﾀﾘｯｸ, 2K, 3 panels: 1.40, with the high-function surcharge 0.25 of ﾒﾀﾘｯｸ.
    EXPECT_EQ(f.txtKisoSisu->Text(), QStringLiteral("1.65"));
    EXPECT_EQ(f.lblKiso->Caption(), QStringLiteral("8,250"));
    EXPECT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("8,250"));
    EXPECT_TRUE(gPaintEntered);  // the subtotal shows a value

    choose(f.cboMai, QString());
    EXPECT_TRUE(f.txtKisoSisu->Text().isEmpty());
    EXPECT_TRUE(f.lblKiso->Caption().isEmpty());
    EXPECT_TRUE(f.lblKKSisuSum->Caption().isEmpty());
    EXPECT_TRUE(f.lblSSum->Caption().isEmpty());
    EXPECT_EQ(gKasanSum, 0);
    choose(f.cboMai, QStringLiteral("5"));
    EXPECT_EQ(f.txtKisoSisu->Text(), QStringLiteral("2.15"));
    choose(f.cboToryo, QString());
    EXPECT_TRUE(f.txtKisoSisu->Text().isEmpty());

    // Typed, the base index is shown "0.00" when the box is left; letters never stay in it.
    ui::type(f.txtKisoSisu, QStringLiteral("1.5x"));
    EXPECT_EQ(f.txtKisoSisu->Text(), QStringLiteral("1.5"));
    EXPECT_EQ(f.lblKiso->Caption(), QStringLiteral("7,500"));
    ui::tab(f.txtKisoSisu);
    EXPECT_EQ(f.txtKisoSisu->Text(), QStringLiteral("1.50"));
    EXPECT_EQ(f.lblKiso->Caption(), QStringLiteral("7,500"));
}

TEST_F(FrmPaintTest, PaintKindAndHighFunctionPaintGiveTheCoefficientAndSurcharges)
{
    const struct {
        const char* kind;
        const char* highFunction;
        const char* ksu;          // lblKsu and gZairyoKeisu
        const char* kisoSurcharge;
        const char* materialSurcharge;
        const char* baseIndex;    // 普通, 2K, 3 panels
    } cases[] = {
        {"ﾒﾀﾘｯｸ", "ﾌｯｿｺｰﾄ", "0.41", "0.25", "0.06", "1.65"},
        {"ﾒﾀﾘｯｸ", "ﾊｲﾚﾌｺｰﾄ", "0.44", "0.25", "0.09", "1.65"},
        {"ﾒﾀﾘｯｸ", "ｾﾗﾐｯｸ", "0.35", "0.25", "", "1.65"},  // surcharge on the index only, two decimals
        {"ﾒﾀﾘｯｸ", "", "0.35", "", "", "1.40"},
        {"ｿﾘｯﾄﾞ", "", "0.3", "", "", "1.20"},           // the table's own digits
        {"ｿﾘｯﾄﾞ", "ﾌｯｿｺｰﾄ", "0.35", "0.2", "0.05", "1.40"},
        {"3ｺｰﾄﾊﾟｰﾙ", "ﾊｲﾚﾌｺｰﾄ", "0.57", "0.35", "0.12", "2.25"},
        {"ﾏｲｶ", "ﾌｯｿｺｰﾄ", "0.00", "", "", "0.00"},      // no rows for this paint kind
    };
    for (const auto& c : cases) {
        pt::sampleDocument(5000, "普通", c.kind, c.highFunction);
        auto& f = *c.highFunction ? pt::openEditor() : openConfirmingPaintInfo();
        EXPECT_EQ(f.lblKsu->Caption(), QString::fromUtf8(c.ksu)) << c.kind << "/" << c.highFunction;
        EXPECT_EQ(gZairyoKeisu, QString::fromUtf8(c.ksu)) << c.kind << "/" << c.highFunction;
        EXPECT_EQ(f.lblKKihonSisu->Caption(), QString::fromUtf8(c.kisoSurcharge)) << c.kind << "/" << c.highFunction;
        EXPECT_EQ(f.lblKouZairyo->Caption(), QString::fromUtf8(c.materialSurcharge)) << c.kind << "/" << c.highFunction;
        EXPECT_EQ(f.Fra9->isVisible(), *c.highFunction != 0);
        EXPECT_EQ(f.lblKoukino->isVisible(), *c.highFunction != 0);
        if (std::string(c.kind) == "ｿﾘｯﾄﾞ") {
            // Solid paint preselects quick-drying paint without looking anything up yet.
            EXPECT_EQ(f.cboToryo->Text(), QStringLiteral("速乾"));
            EXPECT_TRUE(f.txtKisoSisu->Text().isEmpty());
        }
        chooseBase(f, "2K", 3);
        EXPECT_EQ(f.txtKisoSisu->Text(), QString::fromUtf8(c.baseIndex)) << c.kind << "/" << c.highFunction;
        ui::click(f.cmdCancel);
        processEvents();
    }
}

TEST_F(FrmPaintTest, AdditionsMaterialAndSubtotalFollowEachOther)
{
    gRato = 4001;
    auto& f = pt::openEditor();
    ASSERT_EQ(f.lblKsu->Caption(), QStringLiteral("0.41"));
    ui::type(f.txtKisoSisu, QStringLiteral("2.50"));
    EXPECT_EQ(f.lblKiso->Caption(), QStringLiteral("10,002"));  // 10002.5, half to even
    EXPECT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("10,002"));
    EXPECT_EQ(f.lblZSum->Caption(), QStringLiteral("4,101"));
    EXPECT_EQ(f.lblSSum->Caption(), QStringLiteral("14,103"));

    // 2-coat solid: the addition index of SoridTone, on and off.
    ui::click(f.chk2s);
    EXPECT_TRUE(f.txt2Solid->isEnabled());
    EXPECT_EQ(f.txt2Solid->Text(), QStringLiteral("0.30"));
    EXPECT_EQ(f.lbl2SolidSum->Caption(), QStringLiteral("1,200"));
    EXPECT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("11,202"));
    EXPECT_EQ(f.lblSSum->Caption(), QStringLiteral("15,795"));

    // Low-hiding paint: the first addition index of TeiInpeiDB.
    ui::click(f.chkT);
    EXPECT_EQ(f.txtTInpei->Text(), QStringLiteral("0.50"));
    EXPECT_EQ(f.lblTinpeiSum->Caption(), QStringLiteral("2,000"));  // 2000.5
    EXPECT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("13,202"));
    EXPECT_EQ(f.lblSSum->Caption(), QStringLiteral("18,615"));

    // A line's labour enters the material base.
    pt::addLine(f, {.name = "ﾌｰﾄﾞ", .index = "1.5"});
    EXPECT_EQ(f.lblTSum->Caption(), QStringLiteral("6,002"));
    EXPECT_EQ(pt::gridRow(f, 1)[frmPaint::colZairyo], QStringLiteral("2,461"));
    EXPECT_EQ(f.lblZSum->Caption(), QStringLiteral("7,874"));
    EXPECT_EQ(f.lblSSum->Caption(), QStringLiteral("27,078"));

    // Off again: the 2-coat box and amount empty, the total lowered by that amount.
    ui::click(f.chk2s);
    EXPECT_FALSE(f.txt2Solid->isEnabled());
    EXPECT_TRUE(f.txt2Solid->Text().isEmpty());
    EXPECT_TRUE(f.lbl2SolidSum->Caption().isEmpty());
    EXPECT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("12,002"));
    EXPECT_EQ(f.lblSSum->Caption(), QStringLiteral("25,386"));
    ui::click(f.chkT);
    EXPECT_TRUE(f.txtTInpei->Text().isEmpty());
    EXPECT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("10,002"));

    // Typed into the 2-coat box, an index is shown "0.00" when the box is left.
    ui::click(f.chk2s);
    ui::key(f.txt2Solid, Qt::Key_A, Qt::ControlModifier);
    ui::type(f.txt2Solid, QStringLiteral("1"));
    EXPECT_EQ(f.lbl2SolidSum->Caption(), QStringLiteral("4,001"));
    ui::tab(f.txt2Solid);
    EXPECT_EQ(f.txt2Solid->Text(), QStringLiteral("1.00"));
    EXPECT_EQ(f.lbl2SolidSum->Caption(), QStringLiteral("4,001"));
}

// What an index box keeps of a typed text when it is left, and the amount it prices: a text that
// is no number (a dotted one included) is never read as a date and prices nothing; a number is
// shown "0.00", a negative one too, and a sign alone as the 0 it prices.
TEST_F(FrmPaintTest, IndexBoxesLeaveANumberOrTheTypedTextAndNeverADate)
{
    gRato = 1000;
    auto& f = pt::openEditor();
    const struct {
        const char* typed;
        const char* line;        // the line's index box (7 characters typed)
        const char* labour;
        const char* base;        // the base addition's box (6 characters typed)
        const char* baseAmount;
    } cases[] = {
        {"1.2.3", "1.2.3", "0", "1.2.3", ""},
        {"1/2", "12.00", "12000", "12.00", "12,000"},
        {"2026-12-14", "2026121.00", "2026121000", "202612.00", "202,612,000"},
        {"12:30", "1230.00", "1230000", "1230.00", "1,230,000"},
        {"1.5", "1.50", "1500", "1.50", "1,500"},
        {"１．５", "1.50", "1500", "1.50", "1,500"},
        {"abc", "", "", "", ""},
        {"-.5", "-0.50", "-500", "-0.50", "-500"},  // as the main form and the print show it
        {"-", "0.00", "0", "0.00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f.txtSisu->setText(QString());
        ui::type(f.txtSisu, QString::fromUtf8(c.typed));
        ui::tab(f.txtSisu);
        EXPECT_EQ(f.txtSisu->Text(), QString::fromUtf8(c.line));
        EXPECT_EQ(f.lblTKei->Caption(), QString::fromUtf8(c.labour));
        f.txtKisoSisu->setText(QString());
        ui::type(f.txtKisoSisu, QString::fromUtf8(c.typed));
        ui::tab(f.txtKisoSisu);
        EXPECT_EQ(f.txtKisoSisu->Text(), QString::fromUtf8(c.base));
        EXPECT_EQ(f.lblKiso->Caption(), QString::fromUtf8(c.baseAmount));
    }
    EXPECT_EQ(msg.boxes().size(), 0u);
}

// An index whose amount is no 32-bit amount is refused and the box keeps its last index, so
// every amount shown is the product of the index shown.
TEST_F(FrmPaintTest, AnIndexWhoseAmountDoesNotFitIsRefused)
{
    gRato = 4002;
    auto& f = pt::openEditor();
    ui::click(f.chk2s);
    const struct {
        vb::TextBox* box;
        vb::Label* amount;
        const char* typed;
        int refusals;
        const char* amountShown;
    } cases[] = {
        {f.txtSisu, f.lblTKei, "9999999", 2, "400195998"},
        {f.txtKisoSisu, f.lblKiso, "999999", 1, "400,195,998"},
        {f.txt2Solid, f.lbl2SolidSum, "999999", 1, "400,195,998"},
    };
    size_t boxes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        for (int i = 0; i < c.refusals; ++i) msg.answer(vb::vbOK);
        ui::key(c.box, Qt::Key_A, Qt::ControlModifier);
        ui::type(c.box, QString::fromUtf8(c.typed));
        boxes += c.refusals;
        ASSERT_EQ(msg.boxes().size(), boxes);
        EXPECT_EQ(msg.last().text, QStringLiteral("金額が大きすぎます。\r\n入力を確かめてください。"));
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_EQ(msg.last().title, QStringLiteral("警告"));
        EXPECT_EQ(c.box->Text(), QStringLiteral("99999"));
        EXPECT_EQ(c.amount->Caption(), QString::fromUtf8(c.amountShown));
    }
    EXPECT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("800,391,996"));
    ui::click(f.cmdAdd);
    EXPECT_EQ(pt::gridRow(f, 1)[frmPaint::colTKei], QStringLiteral("400195998"));
    EXPECT_EQ(f.lblTSum->Caption(), QStringLiteral("400,195,998"));
    EXPECT_EQ(msg.boxes().size(), boxes);
}

// Amounts that fit one by one but whose material total or subtotal would not: the line or the
// addition that would make it so is refused, and the totals stay those of what is shown.
TEST_F(FrmPaintTest, ALineOrAnAdditionThatTakesTheSubtotalBeyondAnAmountIsRefused)
{
    gRato = 32767;
    auto& f = pt::openEditor();
    ui::type(f.txtSisu, QStringLiteral("65535"));
    EXPECT_EQ(f.lblTKei->Caption(), QStringLiteral("2147385345"));
    msg.answer(vb::vbOK);
    ui::click(f.cmdAdd);
    EXPECT_EQ(msg.last().text, QStringLiteral("小計が大きすぎます。\r\nこの行は書き込めません。"));
    EXPECT_EQ(f.lineCount(), 0);
    EXPECT_TRUE(f.lblTSum->Caption().isEmpty());

    ui::key(f.txtSisu, Qt::Key_A, Qt::ControlModifier);
    ui::type(f.txtSisu, QStringLiteral("30000"));
    ui::click(f.cmdAdd);
    EXPECT_EQ(f.lblTSum->Caption(), QStringLiteral("983,010,000"));
    const QString subtotal = f.lblSSum->Caption();

    msg.answer(vb::vbOK);
    ui::type(f.txtKisoSisu, QStringLiteral("30000"));
    EXPECT_EQ(msg.last().text, QStringLiteral("金額が大きすぎます。\r\n入力を確かめてください。"));
    EXPECT_EQ(f.txtKisoSisu->Text(), QStringLiteral("3000"));
    EXPECT_EQ(f.lblKiso->Caption(), QStringLiteral("98,301,000"));
    EXPECT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("98,301,000"));
    EXPECT_NE(f.lblSSum->Caption(), subtotal);
    EXPECT_EQ(msg.boxes().size(), 2u);
}

// A total that the additional-index or the bumper dialog hands in, fitting by itself but taking
// the subtotal beyond an amount, is refused: the dialog stays open, and the editor and the
// document keep what they had.
TEST_F(FrmPaintTest, ADialogsTotalThatTakesTheSubtotalBeyondAnAmountIsRefused)
{
    pt::changePartTables({"UPDATE SeelingDB SET Sisu = 1000",
                          "UPDATE BanpaDB SET 指数 = 40000 WHERE 作業 = 'S' AND 内容 = '二色'"});
    gRato = 32767;
    auto& f = pt::openEditor();
    pt::addLine(f, {.name = "ﾙｰﾌ", .index = "30000"});
    ASSERT_EQ(f.lblTSum->Caption(), QStringLiteral("983,010,000"));
    const struct {
        const char* what;
        std::function<void()> handIn;  // confirms a total of 655,340,000 or 1,310,680,000
    } cases[] = {
        {"additional indexes",
         [&] {
             auto hook = ui::whenShown<frmFuka>([](frmFuka& d) {
                 ui::type(d.txtSeelMai, QStringLiteral("20"));
                 ui::click(d.cmdOK);
                 ASSERT_TRUE(vb::isLoaded<frmFuka>());
                 ui::click(d.cmdCancel);
             });
             ui::click(f.cmdFuka);
         }},
        {"bumper",
         [&] {
             auto hook = ui::whenShown<frmBumpa>([](frmBumpa& b) {
                 ui::click(b.chkFr);
                 choose(b.cboFrSagyo, QStringLiteral("修理"));
                 choose(b.cboFrNai, QStringLiteral("二色"));
                 ui::click(b.cmdOK);
                 ASSERT_TRUE(vb::isLoaded<frmBumpa>());
                 ui::click(b.cmdCancel);
             });
             ui::click(f.cmdBumpa);
         }},
    };
    // What the bumper button stores for the dialog before it opens it.
    gBumpaParams[0] = QStringLiteral("ﾒﾀﾘｯｸ");
    gBumpaParams[1] = QStringLiteral("普通自動車");
    gBumpaParams[2] = QStringLiteral("普通");
    const ModuleVariables before = moduleVariables();
    const QString totals = f.lblKKSisuSum->Caption() + u'|' + f.lblZSum->Caption() + u'|' + f.lblSSum->Caption();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectWarning(c.handIn, "小計が大きすぎます。\r\n入力を確かめてください。");
        EXPECT_TRUE(f.lblFukaSum->Caption().isEmpty());
        EXPECT_TRUE(f.lblBumpaSum->Caption().isEmpty());
        EXPECT_EQ(f.lblKKSisuSum->Caption() + u'|' + f.lblZSum->Caption() + u'|' + f.lblSSum->Caption(), totals);
        EXPECT_EQ(pt::paintingDifferences(before, moduleVariables()), QStringList());
    }
}

// A material coefficient that gives no material for the editor's totals is named as soon as the
// editor prices with it; neither the material nor a subtotal that leaves it out is shown, a line
// that would make it so is refused naming it, and OK stores nothing until it can be computed.
TEST_F(FrmPaintTest, AMaterialThatCannotBeComputedIsSaidNamingTheCoefficient)
{
    auto& first = pt::openEditor();
    pt::addLine(first, {.name = "ﾙｰﾌ", .labour = "112800"});
    ui::click(first.cmdOK);
    ASSERT_EQ(gPaintKoutinSum, 112800);
    const ModuleVariables before = moduleVariables();

    pt::changePartTables({"UPDATE PZairyohi SET 係数 = 99999.99 WHERE 塗装種類 = 'ﾒﾀﾘｯｸ'"});
    // with the high-function surcharge of ﾌｯｿｺｰﾄ, 0.06
    const QString lost = QStringLiteral("塗装材料費の係数 100000.05（ﾒﾀﾘｯｸ）では材料費を計算できません。");
    const QString check = QStringLiteral("材料費と小計は出せません。係数は、終了して次に起動したときに、"
                                         "「はじめに！」の「設定」から「基礎加算指数設定」を開いて「塗装材料費」で確かめてください。");
    msg.answer(vb::vbOK);
    auto& f = pt::openEditor();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, lost + vb::vbCrLf + check);
    EXPECT_EQ(msg.last().style, vb::vbExclamation);
    EXPECT_EQ(msg.last().title, QStringLiteral("警告"));
    EXPECT_EQ(f.lblKsu->Caption(), QStringLiteral("100000.05"));
    EXPECT_EQ(f.lblTSum->Caption(), QStringLiteral("112,800"));
    // missing, never the empty caption of none
    EXPECT_EQ(f.lblZSum->Caption(), totals::missingText());
    EXPECT_EQ(f.lblSSum->Caption(), totals::missingText());

    pt::typeLine(f, {.name = "ﾎﾞﾝﾈｯﾄ", .labour = "1000"});
    msg.answer(vb::vbOK);
    ui::click(f.cmdAdd);
    EXPECT_EQ(msg.last().text, lost + vb::vbCrLf + QStringLiteral("この行は書き込めません。"));
    EXPECT_EQ(f.lineCount(), 1);
    f.ClearLineInputs();

    msg.answer(vb::vbOK);
    ui::click(f.cmdOK);
    EXPECT_EQ(msg.last().text, lost + vb::vbCrLf + check);
    ASSERT_TRUE(vb::isLoaded<frmPaint>());
    EXPECT_EQ(msg.boxes().size(), 3u);
    ui::click(f.cmdCancel);
    EXPECT_EQ(pt::paintingDifferences(before, moduleVariables()), QStringList());

    // Lines whose material is an amount price as ever.
    resetDocumentForTesting();
    pt::sampleDocument();
    auto& g = pt::openEditor();
    pt::addLine(g, {.name = "ﾙｰﾌ", .labour = "100"});
    EXPECT_EQ(g.lblZSum->Caption(), QStringLiteral("10,000,005"));
    EXPECT_EQ(g.lblSSum->Caption(), QStringLiteral("10,000,105"));
    EXPECT_EQ(msg.boxes().size(), 3u);

    // The way to the coefficient, followed: ended, started again, the buttons it names, and on the
    // editor they open the frame it names, showing the coefficient.
    ui::click(g.cmdCancel);
    processEvents();
    msg.answer(vb::vbNo);  // ファイルを保存しますか？
    ui::click(vb::form<frmMitumori>().cmdEnd);
    EXPECT_EQ(endCount, 1);
    QStringList shown;
    steps::followSettingsRoad<frmKisoSetting>(msg.boxes()[0].text, [&](frmKisoSetting& e) {
        for (auto* frame : e.findChildren<vb::Frame*>())
            if (QStringLiteral("「") + frame->Caption() + QStringLiteral("」で確かめて") == QStringLiteral("「塗装材料費」で確かめて"))
                for (auto* grid : frame->findChildren<QAbstractItemView*>())
                    for (int r = 0; r < grid->model()->rowCount(); ++r)
                        for (int c = 0; c < grid->model()->columnCount(); ++c) shown << grid->model()->index(r, c).data().toString();
        ui::click(e.cmdExit);
    });
    EXPECT_TRUE(shown.contains(QStringLiteral("99999.99"))) << shown.join(u' ').toStdString();
}

TEST_F(FrmPaintTest, TheShopsRoundingRuleRoundsAdditionsMaterialAndSubtotal)
{
    const struct {
        int16_t pos;
        int16_t mode;
        const char* kiso;
        const char* material;
        const char* subtotal;
    } cases[] = {
        {0, 1, "10,002", "4,101", "14,103"}, {1, 1, "10,000", "4,100", "14,100"}, {1, 2, "10,010", "4,110", "14,120"},
        {1, 3, "10,000", "4,100", "14,100"}, {2, 1, "10,000", "4,100", "14,100"}, {2, 2, "10,100", "4,200", "14,300"},
        {2, 3, "10,000", "4,100", "14,100"},
    };
    for (const auto& c : cases) {
        gRato = 4001;
        gRoundPos = c.pos;
        gRoundMode = c.mode;
        auto& f = pt::openEditor();
        ui::type(f.txtKisoSisu, QStringLiteral("2.50"));
        EXPECT_EQ(f.lblKiso->Caption(), QString::fromUtf8(c.kiso)) << c.pos << "/" << c.mode;
        EXPECT_EQ(f.lblZSum->Caption(), QString::fromUtf8(c.material)) << c.pos << "/" << c.mode;
        EXPECT_EQ(f.lblSSum->Caption(), QString::fromUtf8(c.subtotal)) << c.pos << "/" << c.mode;
        ui::click(f.cmdCancel);
        processEvents();
    }
}

TEST_F(FrmPaintTest, TheRateBoxOpensTheRateDialogAndTheNewRatePricesWhatFollows)
{
    auto& f = pt::openEditor();
    ui::type(f.txtKisoSisu, QStringLiteral("1"));
    EXPECT_EQ(f.lblKiso->Caption(), QStringLiteral("5,000"));
    // Typing into the rate box does nothing: it is locked.
    ui::type(f.txtRato, QStringLiteral("9"));
    EXPECT_EQ(f.txtRato->Text(), QStringLiteral("5000"));

    ui::doubleClick(f.txtRato);
    ASSERT_TRUE(vb::isLoaded<dlgRato>());
    EXPECT_TRUE(gRatoFromPaint);
    auto& rato = vb::form<dlgRato>();
    EXPECT_EQ(rato.txtRato->Text(), QStringLiteral("5000"));
    rato.txtRato->selectAll();
    ui::type(rato.txtRato, QStringLiteral("6000"));
    ui::click(rato.opt1[1]);
    ASSERT_TRUE(rato.opt1[1]->Value());
    ui::click(rato.OKButton);
    processEvents();
    EXPECT_EQ(vb::FormRegistry::instance().activeForm(), &f);
    EXPECT_EQ(f.txtRato->Text(), QStringLiteral("6000"));
    EXPECT_EQ(gPaintRato, 6000);
    EXPECT_EQ(gRoundPos, 1);
    EXPECT_FALSE(gRatoFromPaint);
    // What was priced keeps its amount; the next pricing takes the new rate and rule.
    EXPECT_EQ(f.lblKiso->Caption(), QStringLiteral("5,000"));
    ui::type(f.txtKisoSisu, QStringLiteral("1.234"));
    EXPECT_EQ(f.txtKisoSisu->Text(), QStringLiteral("1.234"));
    EXPECT_EQ(f.lblKiso->Caption(), QStringLiteral("7,400"));  // 7404, ones rounded half up
}

TEST_F(FrmPaintTest, WithoutARateTheRateDialogAsksWhileTheEditorLoads)
{
    gRato = 0;
    gPaintRato = 0;
    auto hook = ui::whenShown<dlgRato>([](dlgRato& d) {
        ui::type(d.txtRato, QStringLiteral("7500"));
        ui::click(d.OKButton);
    });
    auto& f = pt::openEditor();
    processEvents();
    EXPECT_EQ(gRato, 7500);
    EXPECT_EQ(gPaintRato, 7500);
    EXPECT_EQ(f.txtRato->Text(), QStringLiteral("7500"));
}

TEST_F(FrmPaintTest, TheCloseBoxIsRefused)
{
    auto& f = pt::openEditor();
    msg.answer(vb::vbOK);
    ui::closeBox(f);
    EXPECT_EQ(msg.last().text, QStringLiteral("中止する場合、キャンセルボタンをクリックしてください"));
    EXPECT_EQ(msg.last().style, 0);
    EXPECT_EQ(msg.last().title, QStringLiteral("注意"));
    EXPECT_TRUE(vb::isLoaded<frmPaint>());
    EXPECT_TRUE(f.isVisible());
}

TEST_F(FrmPaintTest, ThePartPickerFillsThePartName)
{
    auto& f = pt::openEditor();
    // A click anywhere on a category's row lists its part names.
    ui::clickRow(f.HFLg1->table(), 2, 1);
    ASSERT_EQ(f.HFlg2->Rows(), 5);
    EXPECT_EQ(f.HFlg2->TextMatrix(1, 0), QStringLiteral("ﾘﾔﾊﾞﾝﾊﾟｰ"));
    ui::clickRow(f.HFlg2->table(), 1);
    EXPECT_EQ(f.txtBuimei->Text(), QStringLiteral("ﾄﾗﾝｸﾘｯﾄﾞ"));
    ui::clickRow(f.HFLg1->table(), 0);
    ASSERT_EQ(f.HFlg2->Rows(), 6);
    EXPECT_EQ(f.HFlg2->TextMatrix(2, 0), QStringLiteral("ﾌｰﾄﾞ"));
}

// The headings of the line's boxes read as separate words: the blank between two headings is
// at least as wide as the widest blank inside one ("範　　囲").
TEST_F(FrmPaintTest, TheHeadingsOfTheLineStandApart)
{
    auto& f = pt::openEditor();
    ui::click(f.chkZ);  // the material box and its heading shown too
    auto* grid = qobject_cast<QGridLayout*>(ui::child(&f, QStringLiteral("Frame7"))->layout());
    ASSERT_NE(grid, nullptr);
    // where the characters of a heading begin and end, blanks left out
    const auto inked = [](const QLabel* l) {
        const QFontMetrics fm(l->font());
        const QString text = l->text();
        const int width = fm.horizontalAdvance(text);
        const QRect box = l->contentsRect().translated(l->pos());
        int left = box.left();
        if (l->alignment() & Qt::AlignHCenter) left += (box.width() - width) / 2;
        else if (l->alignment() & Qt::AlignRight) left = box.right() + 1 - width;
        const QString trimmed = text.trimmed();
        const int lead = fm.horizontalAdvance(text.left(text.indexOf(trimmed)));
        return std::pair{left + lead, left + lead + fm.horizontalAdvance(trimmed)};
    };
    const QLabel* before = nullptr;
    int headings = 0;
    for (int col = 0; col < grid->columnCount(); ++col) {
        QLayoutItem* item = grid->itemAtPosition(0, col);
        const auto* heading = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        if (!heading || !heading->isVisible()) continue;
        ++headings;
        if (before) {
            const int blank = QFontMetrics(heading->font()).horizontalAdvance(QStringLiteral("　　"));
            EXPECT_GE(inked(heading).first - inked(before).second, blank)
                << before->text().toStdString() << " / " << heading->text().toStdString();
        }
        before = heading;
    }
    EXPECT_EQ(headings, 9);
}

// A picked name shows highlighted until another category is listed or its line is added.
TEST_F(FrmPaintTest, ANameShowsPickedOnlyWhileItIsThePick)
{
    const struct {
        const char* name;
        std::function<void(frmPaint&)> after;
    } roads[] = {
        {"another category", [](frmPaint& f) { ui::clickRow(f.HFLg1->table(), 1, 1); }},
        {"追加", [](frmPaint& f) { pt::addLine(f, {.index = "1"}); }},
    };
    auto& f = pt::openEditor();
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        ui::clickRow(f.HFLg1->table(), 0, 1);
        ui::clickRow(f.HFlg2->table(), 1);
        ASSERT_EQ(f.txtBuimei->Text(), QStringLiteral("ﾌｰﾄﾞ"));
        EXPECT_FALSE(f.HFlg2->table()->selectedItems().isEmpty());
        road.after(f);
        EXPECT_TRUE(f.HFlg2->table()->selectedItems().isEmpty());
        EXPECT_EQ(f.HFlg2->table()->currentRow(), -1);
    }
}

TEST_F(FrmPaintTest, TheKeyboardAlonePicksAPartNameAndOpensALine)
{
    auto& f = pt::openEditor();
    QTableWidget* categories = f.HFLg1->table();
    ui::focus(categories);
    categories->setCurrentCell(0, 0);
    ui::key(categories, Qt::Key_Down);
    ui::key(categories, Qt::Key_Down);
    ui::enter(categories);
    ASSERT_EQ(f.HFlg2->Rows(), 5);
    ASSERT_EQ(ui::focused(), f.HFlg2->table());
    ui::key(f.HFlg2->table(), Qt::Key_Down);
    ui::enter(f.HFlg2->table());
    EXPECT_EQ(f.txtBuimei->Text(), QStringLiteral("ﾄﾗﾝｸﾘｯﾄﾞ"));
    EXPECT_EQ(ui::focused(), f.txtBuimei);

    pt::addLine(f, {.index = "1"});
    pt::addLine(f, {.name = "ﾓｰﾙ", .index = "2"});
    QTableWidget* lines = f.HFlg3->table();
    ui::focus(lines);
    lines->setCurrentCell(0, 0);
    ui::key(lines, Qt::Key_Down);
    ui::enter(lines);
    ASSERT_TRUE(f.lineOpenForEditing());
    EXPECT_EQ(f.txtBuimei->Text(), QStringLiteral("ﾓｰﾙ"));
    EXPECT_EQ(ui::focused(), f.txtSisu);
    ui::type(f.txtSisu, QStringLiteral("3"));
    ui::click(f.cmdEdit);
    EXPECT_EQ(f.HFlg3->TextMatrix(2, frmPaint::colTKei), QStringLiteral("15000"));
    EXPECT_EQ(f.lblTSum->Caption(), QStringLiteral("20,000"));
}

TEST_F(FrmPaintTest, RoofButtonsAndTheHighFunctionButtonMarkTheLine)
{
    auto& f = pt::openEditor();
    ui::click(f.chk2s);
    ui::type(f.txtBuimei, QStringLiteral("ﾙｰﾌﾊﾟﾈﾙ"));
    ui::click(f.cmdR2);
    EXPECT_EQ(f.txtBuimei->Text(), QStringLiteral("ﾙｰﾌﾊﾟﾈﾙ  2ｺｰﾄｿﾘｯﾄﾞ加算 　ﾙｰﾌ"));
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("0.60"));
    EXPECT_EQ(f.lblTKei->Caption(), QStringLiteral("3000"));
    ui::click(f.cmdNotR2);
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("0.40"));
    EXPECT_TRUE(f.txtBuimei->Text().endsWith(QStringLiteral("  2ｺｰﾄｿﾘｯﾄﾞ加算 　ﾙｰﾌ以外")));
    f.txtBuimei->setText(QStringLiteral("ﾌｰﾄﾞ"));
    ui::click(f.cmdKoukino);
    EXPECT_EQ(f.txtBuimei->Text(), QStringLiteral("ﾌｰﾄﾞ  ﾌｯｿｺｰﾄ割増"));
}

}  // namespace
