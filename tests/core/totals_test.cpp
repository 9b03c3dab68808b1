#include "apptest.h"
#include "core/document.h"
#include "core/estimatetotals.h"
#include "core/dlgFname.h"
#include "core/frmKaisya.h"
#include "core/frmMitumori.h"
#include "workbook/dlgPrint.h"
#include "workbook/dlgUriage.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/vb/format.h"
#include "steps.h"
#include "ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>
#include <cstring>

namespace {

class TotalsTest : public AppTest {
protected:
    // The main form as the road leaves it: a named document, shown (activation runs).
    frmMitumori& show(const char* taxRate = "10")
    {
        gDocState = DocStateNamed;
        gKData[11] = QString::fromUtf8(taxRate);
        auto& f = vb::form<frmMitumori>();
        f.Show();
        return f;
    }
    // A named estimate of 53,498 before tax, shown, that is saved as file.
    frmMitumori& showNamed(const char* file)
    {
        gWorkSubTotal = 53498;
        gHdai = QStringLiteral("見積書");
        gKSyo = QStringLiteral("様");
        gFileName = QString::fromUtf8(file);
        return show();
    }
    static void typeKey(QWidget* box, int qtKey, const QString& text)
    {
        QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(box, &e);
    }
};

struct Scenario {
    const char* name;
    int32_t work;
    int32_t paint;
    const char* taxRate;
    int32_t hikazei;
    const char* nebikiRitu;  // stored rate
    const char* nebiki;      // stored amount
    const char* azukari;     // stored deposit
    // expected captions
    const char* gokei;
    const char* ngo;
    const char* szei;
    const char* zkomi;
    const char* kei;
    const char* seikyu;
    // expected document values afterwards
    const char* ritu;
    const char* amount;
    // the deposit box, which shows the stored deposit "#,###", and the deposit it keeps
    const char* box;
    const char* deposit;
};

const Scenario kScenarios[] = {
    {"tax 10% on 12,345 rounds 1,234.5 to even", 12345, 0, "10", 0, "", "0", "0",
     "12,345", "", "1,234", "13,579", "13,579", "13,579", "0", "0", "", "0"},
    {"tax 5% on 10 is 0", 10, 0, "5", 0, "", "0", "0", "10", "", "", "10", "10", "10", "0", "0", "", "0"},
    {"tax 5% on 30 is 2", 30, 0, "5", 0, "", "0", "0", "30", "", "2", "32", "32", "32", "0", "0", "", "0"},
    {"tax 5% on 50 is 2", 50, 0, "5", 0, "", "0", "0", "50", "", "2", "52", "52", "52", "0", "0", "", "0"},
    {"work and painting subtotals add up", 89860, 73520, "10", 0, "", "0", "0",
     "163,380", "", "16,338", "179,718", "179,718", "179,718", "0", "0", "", "0"},
    {"rate discount 10% of 12,345 is 1,234", 12345, 0, "10", 0, "10", "0", "0",
     "12,345", "11,111", "1,111", "12,222", "12,222", "12,222", "10", "1234", "", "0"},
    {"amount discount", 12345, 0, "10", 0, "0", "1000", "0",
     "12,345", "11,345", "1,134", "12,479", "12,479", "12,479", "0", "1000", "", "0"},
    {"a rate with a fraction counts nothing: the totals from the discount on are missing", 10000, 0, "10", 0, "7.5", "0", "0",
     "10,000", "未計算", "未計算", "未計算", "未計算", "未計算", "7.5", "0", "", "0"},
    {"a discount amount with a fraction counts nothing", 10000, 0, "10", 0, "0", "100.5", "0",
     "10,000", "未計算", "未計算", "未計算", "未計算", "未計算", "0", "100.5", "", "0"},
    {"non-taxable items after tax, deposit last", 10000, 0, "10", 5000, "", "0", "3000",
     "10,000", "", "1,000", "11,000", "16,000", "13,000", "0", "0", "3,000", "3,000"},
    {"deposit larger than the total", 1000, 0, "10", 0, "", "0", "5,000",
     "1,000", "", "100", "1,100", "1,100", "-3,900", "0", "0", "5,000", "5,000"},
    {"deposit without a total", 0, 0, "10", 0, "", "0", "1000", "", "", "", "", "", "-1,000", "", "0", "1,000", "1,000"},
    {"deposit that is no number counts 0", 1000, 0, "10", 0, "", "0", "abc",
     "1,000", "", "100", "1,100", "1,100", "1,100", "0", "0", "abc", "abc"},
    {"a deposit with a fraction leaves the amount to be paid missing", 10000, 0, "10", 0, "", "0", "1000.5",
     "10,000", "", "1,000", "11,000", "11,000", "未計算", "0", "0", "1000.5", "1000.5"},
    {"discount larger than the total", 1000, 0, "10", 0, "0", "1500", "0",
     "1,000", "-500", "-50", "-550", "-550", "-550", "0", "1500", "", "0"},
    {"discount equal to the total leaves nothing to tax", 1000, 0, "10", 0, "0", "1000", "0",
     "1,000", "", "", "", "", "", "0", "1000", "", "0"},
    {"rate discount on a total of 0 is 0 and the rate stays", 0, 0, "10", 0, "10", "0", "0",
     "", "", "", "", "", "", "10", "0", "", "0"},
    {"rate discount that rounds to 0 keeps its rate", 50, 0, "10", 0, "1", "0", "0",
     "50", "", "5", "55", "55", "55", "1", "0", "", "0"},
    {"a tax rate with a fraction leaves the tax missing, never 0", 1000, 0, "8.5", 0, "", "0", "0",
     "1,000", "", "未計算", "未計算", "未計算", "未計算", "0", "0", "", "0"},
    {"a tax rate that is no number leaves the tax missing", 1000, 0, "abc", 0, "", "0", "0",
     "1,000", "", "未計算", "未計算", "未計算", "未計算", "0", "0", "", "0"},
    {"a blank tax rate leaves the tax missing", 1000, 0, "", 0, "", "0", "0",
     "1,000", "", "未計算", "未計算", "未計算", "未計算", "0", "0", "", "0"},
    {"a full-width tax rate is the digits it is", 1000, 0, "１０", 0, "", "0", "0",
     "1,000", "", "100", "1,100", "1,100", "1,100", "0", "0", "", "0"},
    {"a total beyond 32 bits cannot be held", 2000000000, 2000000000, "10", 0, "", "0", "0",
     "", "", "", "", "", "", "", "0", "", "0"},
};

TEST_F(TotalsTest, CascadeScenarios)
{
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        vb::FormRegistry::instance().resetForTesting();
        resetDocumentForTesting();
        gWorkSubTotal = s.work;
        gPaintSubTotal = s.paint;
        gNebikiRitu = QString::fromUtf8(s.nebikiRitu);
        gNebiki = QString::fromUtf8(s.nebiki);
        gAzukari = QString::fromUtf8(s.azukari);
        auto& f = show(s.taxRate);
        f.lblHZei->setCaption(vb::amountText(s.hikazei));

        EXPECT_EQ(f.lblGokei->Caption(), QString::fromUtf8(s.gokei));
        EXPECT_EQ(f.lblNGo->Caption(), QString::fromUtf8(s.ngo));
        EXPECT_EQ(f.lblSZei->Caption(), QString::fromUtf8(s.szei));
        EXPECT_EQ(f.lblZkomi->Caption(), QString::fromUtf8(s.zkomi));
        EXPECT_EQ(f.lblKei->Caption(), QString::fromUtf8(s.kei));
        EXPECT_EQ(f.lblSeikyu->Caption(), QString::fromUtf8(s.seikyu));
        EXPECT_EQ(f.lblGKei->Caption(), QString::fromUtf8(s.seikyu));
        EXPECT_EQ(gNebikiRitu, QString::fromUtf8(s.ritu));
        EXPECT_EQ(gNebiki, QString::fromUtf8(s.amount));
        EXPECT_EQ(f.txtAzukari->Text(), QString::fromUtf8(s.box));
        EXPECT_EQ(gAzukari, QString::fromUtf8(s.deposit));

        // the totals worked out at once from the document's figures are those the chain shows
        const totals::Totals t = totals::build({s.work, s.paint, QString::fromUtf8(s.nebikiRitu), QString::fromUtf8(s.nebiki),
                                                QString::fromUtf8(s.taxRate), s.hikazei, QString::fromUtf8(s.azukari)});
        const auto shown = [](bool counted, qint64 v) { return counted ? vb::amountText(v) : totals::missingText(); };
        if (t.fit()) {
            EXPECT_EQ(vb::amountText(t.sum), f.lblGokei->Caption());
            if (t.discount != 0 || !t.afterDiscountCounted()) {
                EXPECT_EQ(shown(t.afterDiscountCounted(), t.afterDiscount), f.lblNGo->Caption());
            }
            EXPECT_EQ(shown(t.taxCounted(), t.tax), f.lblSZei->Caption());
            EXPECT_EQ(shown(t.taxCounted(), t.withTax), f.lblZkomi->Caption());
            EXPECT_EQ(shown(t.taxCounted(), t.total), f.lblKei->Caption());
            EXPECT_EQ(shown(t.billedCounted(), t.billed), f.lblSeikyu->Caption());
        } else {
            EXPECT_EQ(t.beyondAmount(), QStringLiteral("合計金額(A+B)"));
        }

        // activating again without changes leaves every caption as it was
        const QStringList before = {f.lblGokei->Caption(), f.lblNGo->Caption(), f.lblSZei->Caption(),
                                    f.lblZkomi->Caption(), f.lblKei->Caption(), f.lblSeikyu->Caption(),
                                    f.txtNebiki1->Text(), f.txtNebiki2->Text()};
        f.Form_Activate();
        EXPECT_EQ((QStringList{f.lblGokei->Caption(), f.lblNGo->Caption(), f.lblSZei->Caption(),
                               f.lblZkomi->Caption(), f.lblKei->Caption(), f.lblSeikyu->Caption(),
                               f.txtNebiki1->Text(), f.txtNebiki2->Text()}),
                  before);
    }
}

TEST_F(TotalsTest, ActivationShowsTheSubtotalsOfTheDocument)
{
    gKoutinSum = 37600;
    gBuhinSum = 52260;
    gWorkSubTotal = 89860;
    gPaintKoutinSum = 50400;
    gKasanSum = 8000;
    gPaintZairyoSum = 15120;
    gBumpaSum = 0;
    gPaintSubTotal = 73520;
    auto& f = show();
    EXPECT_EQ(f.lblKoutin->Caption(), QStringLiteral("37,600"));
    EXPECT_EQ(f.lblBuhin->Caption(), QStringLiteral("52,260"));
    EXPECT_EQ(f.lblSkei->Caption(), QStringLiteral("89,860"));
    EXPECT_EQ(f.lblPaint->Caption(), QStringLiteral("58,400"));
    EXPECT_EQ(f.lblZairyo->Caption(), QStringLiteral("15,120"));
    EXPECT_EQ(f.lblBumpa->Caption(), QString());
    EXPECT_EQ(f.lblPKei->Caption(), QStringLiteral("73,520"));
    EXPECT_EQ(f.lblGokei->Caption(), QStringLiteral("163,380"));
}

TEST_F(TotalsTest, TypedRateDerivesTheAmountAndLeavingItEmptyKeepsTheAmount)
{
    gWorkSubTotal = 12345;
    auto& f = show();
    f.txtNebiki1->setText(QStringLiteral("10"));
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("1234"));
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("11,111"));
    EXPECT_EQ(gNebikiRitu, QStringLiteral("10"));
    EXPECT_EQ(gNebiki, QStringLiteral("1234"));

    // Emptying the box does nothing until it is left; leaving it stores the rate "0" and keeps
    // the last discount amount in force.
    f.txtNebiki1->setText(QString());
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("1234"));
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("11,111"));
    EXPECT_EQ(gNebikiRitu, QStringLiteral("10"));
    f.txtNebiki1_LostFocus();
    EXPECT_EQ(gNebikiRitu, QStringLiteral("0"));
    EXPECT_EQ(gNebiki, QStringLiteral("1234"));
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("11,111"));
    EXPECT_EQ(f.lblSZei->Caption(), QStringLiteral("1,111"));
    // the amount now stands by itself: it stays when the total changes
    gWorkSubTotal = 20000;
    f.Form_Activate();
    EXPECT_EQ(f.txtNebiki1->Text(), QString());
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("1234"));
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("18,766"));
}

// "0" or "-" alone stands for no rate; a point alone is a fraction begun, kept (the next test).
TEST_F(TotalsTest, ZeroOrMinusAloneEmptiesTheRateBoxAtOnce)
{
    gWorkSubTotal = 12345;
    auto& f = show();
    for (const char* typed : {"0", "-"}) {
        f.txtNebiki1->setText(QString::fromUtf8(typed));
        EXPECT_EQ(f.txtNebiki1->Text(), QString()) << typed;
        EXPECT_EQ(gNebikiRitu, QStringLiteral("0")) << typed;
    }
}

// 0 . 5 typed key by key: a box that takes "0" for no value keeps the point that follows as a
// fraction begun, and says so once, as it says "5."; the box keeps ".5", nothing is counted from
// it, and the figure put right as the word asks is counted. Never 5 with no word.
TEST_F(TotalsTest, ZeroPointFiveTypedKeyByKeyIsSaidAsAFractionAndNeverCountedAsFive)
{
    auto& f = showNamed("小数.xlsx");
    const QString missing = totals::missingText();
    const struct {
        vb::TextBox* box;
        const char* keys;
        const char* kept;  // what the box keeps
        const char* message;
        QString* variable;
        const char* counted;  // the amount to be paid once 5 is typed in its place
    } cases[] = {
        {f.txtNebiki1, "0.5", ".5", "値引き率は整数で入力してください（小数は使えません）。", &gNebikiRitu, "55,905"},
        {f.txtNebiki2, "0.5", ".5", "値引き額は円単位の整数で入力してください（小数は使えません）。", &gNebiki, "58,842"},
        {f.txtAzukari, ".5", ".5", "預かり金額は円単位の整数で入力してください（小数は使えません）。", &gAzukari, "58,843"},
        {f.txtAzukari, "0.5", "0.5", "預かり金額は円単位の整数で入力してください（小数は使えません）。", &gAzukari, "58,843"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        SCOPED_TRACE(c.box->objectName().toStdString());
        ASSERT_EQ(f.lblSeikyu->Caption(), QStringLiteral("58,848"));
        msg.clear();
        QStringList shownAtWord;
        vb::setMsgBoxResponder([&](const QString& text, int style, const QString& title) {
            shownAtWord << c.box->Text();
            return msg.respond(text, style, title);
        });
        msg.answer(vb::vbOK);
        ui::focus(c.box);
        for (const char* key = c.keys; *key; ++key) QTest::keyClick(c.box, *key);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_EQ(shownAtWord.first().right(1), QStringLiteral(".")) << "said as the point is typed";
        EXPECT_EQ(c.box->Text(), QString::fromUtf8(c.kept));
        EXPECT_EQ(*c.variable, QString::fromUtf8(c.kept));
        EXPECT_EQ(f.lblSeikyu->Caption(), missing);
        EXPECT_EQ(f.lblGKei->Caption(), missing);
        // left and come back to: still as typed, uncounted, and not said again
        ui::tab(c.box);
        f.Form_Activate();
        EXPECT_EQ(c.box->Text(), QString::fromUtf8(c.kept));
        EXPECT_EQ(f.lblSeikyu->Caption(), missing);
        // the estimate is not saved with it
        msg.answer(vb::vbOK);
        ui::click(f.cmdSave);
        ASSERT_EQ(msg.boxes().size(), 2u);
        EXPECT_FALSE(QFileInfo::exists(programPath(QStringLiteral("Mitsumori/小数.xlsx"))));
        vb::setMsgBoxResponder([this](const QString& t, int st, const QString& ti) { return msg.respond(t, st, ti); });

        // put right as the word says: a whole number
        ui::key(c.box, Qt::Key_A, Qt::ControlModifier);
        ui::type(c.box, QStringLiteral("5"));
        ui::tab(c.box);
        EXPECT_EQ(f.lblSeikyu->Caption(), QString::fromUtf8(c.counted));
        EXPECT_EQ(f.lblGKei->Caption(), QString::fromUtf8(c.counted));
        EXPECT_EQ(msg.boxes().size(), 2u);
        // and taken out again for the next box
        ui::key(c.box, Qt::Key_A, Qt::ControlModifier);
        ui::key(c.box, Qt::Key_Delete);
        ui::tab(c.box);
        if (c.box == f.txtNebiki1) {
            // an emptied rate leaves its amount in force: take that out too
            ui::key(f.txtNebiki2, Qt::Key_A, Qt::ControlModifier);
            ui::key(f.txtNebiki2, Qt::Key_Delete);
            ui::tab(f.txtNebiki2);
        }
    }
}

TEST_F(TotalsTest, RateBoxRefusesOtherKeysWithABeep)
{
    gWorkSubTotal = 12345;
    auto& f = show();
    f.txtNebiki1->setText(QStringLiteral("5"));
    const int beeps = vb::beepCount();
    typeKey(f.txtNebiki1, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(f.txtNebiki1->Text(), QString());
    EXPECT_GT(vb::beepCount(), beeps);
    // the emptied box takes nothing away until it is left
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("11,728"));
}

TEST_F(TotalsTest, RateDiscountFollowsTheTotalAmountDiscountStaysFixed)
{
    gWorkSubTotal = 12345;
    auto& f = show();
    f.txtNebiki1->setText(QStringLiteral("10"));
    gWorkSubTotal = 20000;  // a line editor changed the lines
    f.Form_Activate();
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("2000"));
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("18,000"));

    // a key in the amount box makes the amount a discount of its own
    f.txtNebiki2->selectAll();
    typeKey(f.txtNebiki2, Qt::Key_5, QStringLiteral("5"));
    typeKey(f.txtNebiki2, Qt::Key_0, QStringLiteral("0"));
    EXPECT_EQ(f.txtNebiki1->Text(), QString());
    EXPECT_EQ(gNebikiRitu, QStringLiteral("0"));
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("50"));
    EXPECT_EQ(gNebiki, QStringLiteral("50"));
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("19,950"));

    gWorkSubTotal = 30000;
    f.Form_Activate();
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("50"));
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("29,950"));
}

TEST_F(TotalsTest, RateDiscountOnATotalThatDropsToZeroIsZeroAndComesBack)
{
    gWorkSubTotal = 12345;
    auto& f = show();
    f.txtNebiki1->setText(QStringLiteral("10"));
    gWorkSubTotal = 0;
    f.Form_Activate();
    EXPECT_EQ(f.txtNebiki2->Text(), QString());
    EXPECT_EQ(f.lblNGo->Caption(), QString());
    EXPECT_EQ(f.lblSZei->Caption(), QString());
    EXPECT_EQ(f.lblSeikyu->Caption(), QString());
    EXPECT_EQ(gNebikiRitu, QStringLiteral("10"));
    EXPECT_EQ(f.txtNebiki1->Text(), QStringLiteral("10"));

    gWorkSubTotal = 1000;
    f.Form_Activate();
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("100"));
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("900"));
    EXPECT_EQ(f.lblSZei->Caption(), QStringLiteral("90"));
}

TEST_F(TotalsTest, TaxFollowsAChangedRateAtTheNextActivation)
{
    gWorkSubTotal = 12345;
    auto& f = show("10");
    EXPECT_EQ(f.lblSZei->Caption(), QStringLiteral("1,234"));
    gKData[11] = QStringLiteral("8");  // the company profile was edited
    f.Form_Activate();
    EXPECT_EQ(f.lblZeiritu->Caption(), QStringLiteral("8"));
    EXPECT_EQ(f.lblSZei->Caption(), QStringLiteral("988"));
    EXPECT_EQ(f.lblZkomi->Caption(), QStringLiteral("13,333"));
    EXPECT_EQ(f.lblSeikyu->Caption(), QStringLiteral("13,333"));
}

TEST_F(TotalsTest, TaxIncludedAmountFollowsTheTotalWhenTheTaxStaysTheSame)
{
    gWorkSubTotal = 1000;
    auto& f = show("8");
    EXPECT_EQ(f.lblZkomi->Caption(), QStringLiteral("1,080"));
    gWorkSubTotal = 1001;  // tax 80.08 is still 80
    f.Form_Activate();
    EXPECT_EQ(f.lblSZei->Caption(), QStringLiteral("80"));
    EXPECT_EQ(f.lblZkomi->Caption(), QStringLiteral("1,081"));
    EXPECT_EQ(f.lblSeikyu->Caption(), QStringLiteral("1,081"));
}

TEST_F(TotalsTest, DepositAndNonTaxableItemsChangeOnlyTheirPartOfTheChain)
{
    gWorkSubTotal = 10000;
    auto& f = show();
    f.txtAzukari->setText(QStringLiteral("1,000"));
    EXPECT_EQ(gAzukari, QStringLiteral("1,000"));
    EXPECT_EQ(f.lblSeikyu->Caption(), QStringLiteral("10,000"));
    f.lblHZei->setCaption(QStringLiteral("2,500"));
    EXPECT_EQ(f.lblKei->Caption(), QStringLiteral("13,500"));
    EXPECT_EQ(f.lblSeikyu->Caption(), QStringLiteral("12,500"));
    EXPECT_EQ(f.lblGKei->Caption(), QStringLiteral("12,500"));
    f.txtAzukari->setText(QString());
    EXPECT_EQ(gAzukari, QStringLiteral("0"));
    EXPECT_EQ(f.lblSeikyu->Caption(), QStringLiteral("13,500"));
}

// The discount rate is a whole percent, the discount and the deposit whole yen: a typed figure
// with a fraction, or with one begun ("100."), is said once, naming the box; the box keeps what
// was typed and nothing is counted from it, not even while the message is up: the totals it
// feeds show as missing until it is whole again.
TEST_F(TotalsTest, ATypedFigureWithAFractionIsSaidKeptAsTypedAndNeverCounted)
{
    gWorkSubTotal = 53498;
    auto& f = show();
    const QString missing = totals::missingText();
    const QList<vb::Label*> fromDiscount = {f.lblNGo, f.lblSZei, f.lblZkomi, f.lblKei, f.lblSeikyu, f.lblGKei};
    const struct {
        vb::TextBox* box;
        const char* first;  // typed and counted
        const char* key;    // then typed, at the end or in front
        bool inFront;
        const char* message;
        QList<vb::Label*> missingFigures;
        QString* kept;
        const char* counted;  // the amount to be paid once the fraction is taken back
    } cases[] = {
        {f.txtNebiki2, "100", ".", false, "値引き額は円単位の整数で入力してください（小数は使えません）。", fromDiscount, &gNebiki,
         "58,738"},
        {f.txtAzukari, "1000", ".", false, "預かり金額は円単位の整数で入力してください（小数は使えません）。",
         {f.lblSeikyu, f.lblGKei}, &gAzukari, "57,848"},
        {f.txtNebiki1, "5", ".", false, "値引き率は整数で入力してください（小数は使えません）。", fromDiscount, &gNebikiRitu, "55,905"},
        {f.txtNebiki1, "5", ".", true, "値引き率は整数で入力してください（小数は使えません）。", fromDiscount, &gNebikiRitu, "55,905"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.key);
        ui::key(c.box, Qt::Key_A, Qt::ControlModifier);
        ui::key(c.box, Qt::Key_Delete);
        ui::type(c.box, QString::fromUtf8(c.first));
        if (c.inFront) ui::key(c.box, Qt::Key_Home);
        QStringList shownAtWord;
        int words = 0;
        vb::setMsgBoxResponder([&](const QString& text, int style, const QString&) {
            ++words;
            EXPECT_EQ(text, QString::fromUtf8(c.message));
            EXPECT_EQ(style, vb::vbExclamation);
            for (vb::Label* l : c.missingFigures) shownAtWord << l->Caption();
            return int(vb::vbOK);
        });
        ui::type(c.box, QString::fromUtf8(c.key));
        const QString typed = c.inFront ? QString::fromUtf8(c.key) + QString::fromUtf8(c.first)
                                        : QString::fromUtf8(c.first) + QString::fromUtf8(c.key);
        EXPECT_EQ(words, 1);
        EXPECT_EQ(shownAtWord, QStringList(c.missingFigures.size(), missing)) << "nothing is counted while the word is up";
        EXPECT_EQ(c.box->Text(), typed);
        EXPECT_EQ(*c.kept, typed);
        for (vb::Label* l : c.missingFigures) EXPECT_EQ(l->Caption(), missing) << l->objectName().toStdString();
        EXPECT_EQ(f.lblGokei->Caption(), QStringLiteral("53,498"));
        if (!c.inFront) {
            ui::type(c.box, QStringLiteral("5"));  // typed on: said once for the entry
            EXPECT_EQ(words, 1);
            EXPECT_EQ(f.lblSeikyu->Caption(), missing);
        }
        f.Form_Activate();  // back from another form: the box shows what was typed, still uncounted
        EXPECT_TRUE(c.box->Text().startsWith(typed));
        EXPECT_EQ(f.lblSeikyu->Caption(), missing);
        vb::setMsgBoxResponder([this](const QString& t, int st, const QString& ti) { return msg.respond(t, st, ti); });

        // put right: the fraction taken back, the figure is counted again
        if (c.inFront) {
            ui::key(c.box, Qt::Key_Home);
            ui::key(c.box, Qt::Key_Delete);
        } else {
            ui::key(c.box, Qt::Key_End);
            while (c.box->Text().size() > int(std::strlen(c.first))) ui::key(c.box, Qt::Key_Backspace);
        }
        EXPECT_EQ(c.box->Text(), QString::fromUtf8(c.first));
        ui::tab(c.box);
        EXPECT_EQ(f.lblSeikyu->Caption(), QString::fromUtf8(c.counted));
        EXPECT_EQ(f.lblGKei->Caption(), QString::fromUtf8(c.counted));
        ui::key(c.box, Qt::Key_End);
        while (!c.box->Text().isEmpty()) ui::key(c.box, Qt::Key_Backspace);
        ui::tab(c.box);
    }
    EXPECT_TRUE(msg.boxes().empty());
}

// The rate box takes two characters: 5.5 typed leaves "5.", a fraction begun, never 5 %. The
// box keeps it, the word names the box once, nothing is counted from it and the estimate is not
// saved with it; the rate put right is counted again.
TEST_F(TotalsTest, ARateTypedAsFiveAndAHalfKeepsFiveAndAPointAndCountsNothing)
{
    auto& f = showNamed("値引き.xlsx");
    const QString missing = totals::missingText();
    ui::type(f.txtNebiki2, QStringLiteral("1000"));  // an amount discount before: not counted either
    ASSERT_EQ(f.lblSeikyu->Caption(), QStringLiteral("57,748"));

    msg.answer(vb::vbOK);
    ui::focus(f.txtNebiki1);
    for (const char* key : {"5", ".", "5"}) QTest::keyClick(f.txtNebiki1, key[0]);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("値引き率は整数で入力してください（小数は使えません）。"));
    EXPECT_EQ(msg.last().style, vb::vbExclamation);
    EXPECT_EQ(f.txtNebiki1->Text(), QStringLiteral("5."));
    EXPECT_EQ(gNebikiRitu, QStringLiteral("5."));
    EXPECT_TRUE(f.txtNebiki2->Text().isEmpty());
    for (vb::Label* l : {f.lblNGo, f.lblSZei, f.lblZkomi, f.lblKei, f.lblSeikyu, f.lblGKei})
        EXPECT_EQ(l->Caption(), missing) << l->objectName().toStdString();
    EXPECT_TRUE(totals::ofDocument().discountMissing);

    // Leaving the box and coming back to the form keep it as typed, without another word.
    ui::tab(f.txtNebiki1);
    f.Form_Activate();
    EXPECT_EQ(f.txtNebiki1->Text(), QStringLiteral("5."));
    EXPECT_EQ(f.lblSeikyu->Caption(), missing);
    EXPECT_EQ(msg.boxes().size(), 1u);

    msg.answer(vb::vbOK);
    ui::click(f.cmdSave);
    ASSERT_EQ(msg.boxes().size(), 2u);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("値引き率「5.」が整数ではないため、\r\n保存できません。")))
        << msg.last().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(programPath(QStringLiteral("Mitsumori/値引き.xlsx"))));

    ui::key(f.txtNebiki1, Qt::Key_End);
    ui::key(f.txtNebiki1, Qt::Key_Backspace);
    ui::tab(f.txtNebiki1);
    EXPECT_EQ(gNebikiRitu, QStringLiteral("5"));
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("2675"));
    EXPECT_EQ(f.lblSeikyu->Caption(), QStringLiteral("55,905"));
    EXPECT_EQ(msg.boxes().size(), 2u);
}

// A negative rate is no discount: it is refused naming the box, which goes back to what it held.
TEST_F(TotalsTest, ANegativeRateIsRefusedAndTheBoxGoesBack)
{
    gWorkSubTotal = 53498;
    auto& f = show();
    ui::type(f.txtNebiki1, QStringLiteral("5"));
    const QString billed = f.lblSeikyu->Caption();
    ui::key(f.txtNebiki1, Qt::Key_Home);
    msg.answer(vb::vbOK);
    ui::type(f.txtNebiki1, QStringLiteral("-"));
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("値引き率にマイナスは使えません。"));
    EXPECT_EQ(f.txtNebiki1->Text(), QStringLiteral("5"));
    EXPECT_EQ(f.lblSeikyu->Caption(), billed);
    EXPECT_EQ(gNebikiRitu, QStringLiteral("5"));
    // What is no part of a number is not typed into the deposit either.
    ui::key(f.txtAzukari, Qt::Key_A, Qt::ControlModifier);
    ui::type(f.txtAzukari, QStringLiteral("12a"));
    EXPECT_EQ(f.txtAzukari->Text(), QStringLiteral("12"));
    EXPECT_EQ(gAzukari, QStringLiteral("12"));
}

// A document whose totals cannot all be worked out (no usable tax rate, a discount or a deposit
// with a fraction) is not saved, printed or posted: each refusal says why, where to put it right
// on the main form and the main form's button that does it then; nothing is written, and no
// dialog covers the form where it is put right. Followed as written, the estimate is saved, the
// print dialog opens and the sale is posted.
TEST_F(TotalsTest, ADocumentWhoseTotalsCannotAllBeWorkedOutIsRefusedWithStepsThatWorkOnTheMainForm)
{
    const auto retype = [](vb::TextBox* box, const QString& text) {
        ui::focus(box);
        ui::key(box, Qt::Key_A, Qt::ControlModifier);
        ui::type(box, text);
        ui::tab(box);
    };
    // "「会社情報変更」で会社情報の消費税率を…直してから": the profile's rate put right there
    const auto rateInProfile = [&](frmMitumori& f, const QString& said) {
        static const QRegularExpression where(QStringLiteral("「([^」]+)」で会社情報の消費税率を"));
        const auto m = where.match(said);
        ASSERT_TRUE(m.hasMatch()) << said.toStdString();
        vb::CommandButton* opener = steps::shownButton(f, QStringLiteral("「") + m.captured(1) + QStringLiteral("」"));
        ASSERT_TRUE(opener) << "no button " << m.captured(1).toStdString();
        auto hook = ui::whenShown<frmKaisya>([&](frmKaisya& d) {
            ui::click(d.cmdEdit);
            retype(d.txtZeiritu, QStringLiteral("10"));
            ui::click(d.cmdOK);
        });
        ui::click(opener);
        EXPECT_FALSE(vb::isLoaded<frmKaisya>());
    };
    const struct {
        const char* name;
        const char* taxRate;
        const char* nebiki;
        const char* why;
        const char* then;
        std::function<void(frmMitumori&, const QString& said)> putRight;
    } cases[] = {
        {"a tax rate with a fraction", "8.5", "0", "消費税率「8.5」では消費税を計算できないため、",
         "「会社情報変更」で会社情報の消費税率を\r\n0 から 100 までの整数に直してから、", rateInProfile},
        {"no tax rate", "", "0", "消費税率が決まっていないため、",
         "「会社情報変更」で会社情報の消費税率を\r\n0 から 100 までの整数に直してから、", rateInProfile},
        {"a discount with a fraction", "10", "100.5", "値引き額「100.5」が円単位の整数ではないため、",
         "値引き額を円単位の整数に直してから、",
         [&](frmMitumori& f, const QString&) { retype(f.txtNebiki2, QStringLiteral("100")); }},
    };
    const auto refusal = [](const auto& c, const char* action, const char* again) {
        return QString::fromUtf8(c.why) + QStringLiteral("\r\n") + QString::fromUtf8(action) + QStringLiteral("できません。\r\n") +
               QString::fromUtf8(c.then) + QStringLiteral("\r\n") + QString::fromUtf8(again) + u'。';
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vb::FormRegistry::instance().resetForTesting();
        resetDocumentForTesting();
        msg.clear();
        QFile::remove(programPath(QStringLiteral("Mitsumori/税率.xlsx")));
        gWorkSubTotal = 53498;
        gNebikiRitu = QStringLiteral("0");
        gNebiki = QString::fromUtf8(c.nebiki);
        gHdai = QStringLiteral("見積書");
        gKSyo = QStringLiteral("様");
        gFileName = QStringLiteral("税率.xlsx");
        auto& f = show(c.taxRate);
        EXPECT_EQ(f.lblSeikyu->Caption(), totals::missingText());

        msg.answer(vb::vbOK);
        ui::click(f.cmdSave);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, refusal(c, "保存", "もう一度保存してください"));
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_EQ(msg.last().title, QStringLiteral("保存できません"));
        EXPECT_FALSE(QFileInfo::exists(programPath(QStringLiteral("Mitsumori/税率.xlsx"))));

        // said on the main form itself, before any dialog opens over it
        msg.answer(vb::vbOK);
        ui::click(f.cmdPrint);
        EXPECT_FALSE(vb::isLoaded<dlgPrint>());
        EXPECT_EQ(msg.last().text, refusal(c, "印刷", "もう一度「印刷」をクリックしてください"));
        EXPECT_EQ(msg.last().title, QStringLiteral("印刷できません"));
        msg.answer(vb::vbOK);
        ui::click(f.cmdUriage);
        EXPECT_FALSE(vb::isLoaded<dlgUriage>());
        EXPECT_EQ(msg.last().text, refusal(c, "売上計上", "もう一度「売上げ」をクリックしてください"));
        EXPECT_EQ(msg.last().title, QStringLiteral("売上計上できません"));
        ASSERT_EQ(msg.boxes().size(), 3u);
        EXPECT_FALSE(QFileInfo::exists(programPath(QStringLiteral("Mitsumori/税率.xlsx"))));
        EXPECT_TRUE(QDir(programPath(QString())).entryList({QStringLiteral("*年度売上表*")}).isEmpty());

        // followed: put right where the message says, then the button it names
        const QString posting = msg.last().text;
        c.putRight(f, posting);
        EXPECT_NE(f.lblSeikyu->Caption(), totals::missingText());
        bool posted = false;
        if (vb::CommandButton* again = steps::clickAgainButton(f, posting)) {
            auto hook = ui::whenShown<dlgUriage>([&](dlgUriage& d) {
                ui::click(d.OKButton);
                posted = !vb::isLoaded<dlgUriage>();
            });
            ui::click(again);
        }
        EXPECT_TRUE(posted);
        EXPECT_EQ(QDir(programPath(QString())).entryList({QStringLiteral("*年度売上表*")}).size(), 1u);
        bool printDialog = false;
        if (vb::CommandButton* again = steps::clickAgainButton(f, msg.boxes()[1].text)) {
            auto hook = ui::whenShown<dlgPrint>([&](dlgPrint& d) {
                printDialog = true;
                ui::click(d.CancelButton);
            });
            ui::click(again);
        }
        EXPECT_TRUE(printDialog);
        ui::click(f.cmdSave);
        EXPECT_TRUE(QFileInfo::exists(programPath(QStringLiteral("Mitsumori/税率.xlsx"))));
        EXPECT_EQ(msg.boxes().size(), 3u) << msg.last().text.toStdString();
        for (const QString& ledger : QDir(programPath(QString())).entryList({QStringLiteral("*年度売上表*")}))
            QFile::remove(programPath(ledger));
    }
}

// Ending with a save asked for is refused the same way, on the main form as it stands (before
// the file-name dialog covers it, or the form is hidden for the save): put right and saved with
// the main form's button, the estimate is written.
TEST_F(TotalsTest, EndingWithASaveOfTotalsThatCannotBeCountedIsRefusedOnTheMainForm)
{
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "an estimate opened for editing" : "a new estimate named");
        vb::FormRegistry::instance().resetForTesting();
        resetDocumentForTesting();
        msg.clear();
        gNebiki = QStringLiteral("100.5");
        auto& f = showNamed("終了.xlsx");
        gEditMode = editing;
        msg.answer(vb::vbYes);  // save it
        msg.answer(vb::vbOK);
        vb::FormRegistry::instance().clearShowLog();
        ui::click(f.cmdEnd);
        // nothing shown or shown again: the form stayed as the clerk saw it
        EXPECT_TRUE(vb::FormRegistry::instance().showLog().empty());
        ASSERT_EQ(msg.boxes().size(), 2u);
        EXPECT_EQ(msg.last().text, QStringLiteral("値引き額「100.5」が円単位の整数ではないため、\r\n保存できません。\r\n"
                                                  "値引き額を円単位の整数に直してから、\r\nもう一度保存してください。"));
        EXPECT_FALSE(vb::isLoaded<dlgFname>());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(endCount, 0);

        ui::focus(f.txtNebiki2);
        ui::key(f.txtNebiki2, Qt::Key_A, Qt::ControlModifier);
        ui::type(f.txtNebiki2, QStringLiteral("100"));
        ui::tab(f.txtNebiki2);
        ui::click(f.cmdSave);
        EXPECT_TRUE(QFileInfo::exists(programPath(QStringLiteral("Mitsumori/終了.xlsx"))));
        QFile::remove(programPath(QStringLiteral("Mitsumori/終了.xlsx")));
    }
}

TEST_F(TotalsTest, LargeDiscountAmountComesBackAsPlainDigitsWithoutABeep)
{
    gWorkSubTotal = 100000;
    gNebikiRitu = QStringLiteral("0");
    gNebiki = QStringLiteral("12000");
    auto& f = show();
    const int beeps = vb::beepCount();
    f.Form_Activate();
    EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("12000"));
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("88,000"));
    EXPECT_EQ(vb::beepCount(), beeps);
}

}  // namespace
