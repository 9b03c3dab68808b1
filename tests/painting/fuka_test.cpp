// The additional painting indexes, opened from the painting editor and driven with its lists,
// count boxes and the booth check box, on the sample tables.
#include "core/dlgRato.h"
#include "painting/dlgToryo.h"
#include "painting/frmFuka.h"
#include "painting_support.h"
#include "platform/forms/msgbox.h"

namespace {

using pt::choose;
using pt::fuka;

class FukaTest : public PaintingTest {
protected:
    void SetUp() override
    {
        PaintingTest::SetUp();
        pt::sampleDocument();  // 5000 yen, no rounding
    }

    // All six rows priced.
    static void enterAll(frmFuka& d)
    {
        ui::type(d.cboTone, QStringLiteral("M/M"));
        choose(d.cboMai, QStringLiteral("３"));
        choose(d.cboSasyu, QStringLiteral("2"));
        choose(d.cboSutoraip, QStringLiteral("3"));
        ui::type(d.txtSeelMai, QStringLiteral("12"));
        ui::type(d.txtWaxMai, QStringLiteral("4"));
        ui::click(d.chkBooth);
    }
};

TEST_F(FukaTest, EachRowIsPricedAndOkHandsTheTotalToTheEditor)
{
    auto& f = pt::openEditor();
    fuka(f, [](frmFuka& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("塗装付加指数"));
        EXPECT_EQ(d.lblRato->Caption(), QStringLiteral("5000"));
        EXPECT_EQ(d.lbl4->Caption(), QStringLiteral("ﾒﾀﾘｯｸ"));
        EXPECT_EQ(d.cboTone->ItemCount(), 8);
        EXPECT_EQ(d.cboSasyu->placeholderText(), QStringLiteral("枚数"));
        enterAll(d);
        const std::pair<vb::Label*, const char*> index[] = {{d.lblToneNum, "1.20"}, {d.lblSaSi, "0.60"}, {d.lblSuSi, "1.05"},
                                                            {d.lblSeelSi, "1.20"},  {d.lblWaxSi, "0.60"}, {d.lblBSisu, "0.5"}};
        const std::pair<vb::Label*, const char*> amount[] = {{d.lblTonesum, "6,000"}, {d.lblSasyuSum, "3,000"},
                                                             {d.lblSutoraipSum, "5,250"}, {d.lblSeelSum, "6,000"},
                                                             {d.lblWaxSum, "3,000"}, {d.lblBSum, "2,500"}};
        for (const auto& [label, text] : index) EXPECT_EQ(label->Caption(), QString::fromUtf8(text)) << label->objectName().toStdString();
        for (const auto& [label, text] : amount) EXPECT_EQ(label->Caption(), QString::fromUtf8(text)) << label->objectName().toStdString();
        ui::click(d.cmdOK);
    });
    EXPECT_FALSE(vb::isLoaded<frmFuka>());
    EXPECT_EQ(gFukaSum, 25750);
    EXPECT_TRUE(gFukaSet);
    EXPECT_EQ(f.lblFukaSum->Caption(), QStringLiteral("25,750"));
    EXPECT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("25,750"));
    const QString rows[6][5] = {
        {"2ﾄｰﾝｶﾗｰ", "M/M", "３", "1.20", "6,000"},         {"ﾄﾞｱｻｯｼｭ黒塗装", "2", "0.60", "3,000", ""},
        {"ﾎﾞﾃﾞｰｽﾄﾗｲﾌﾟ", "3", "1.05", "5,250", ""},         {"ﾎﾞﾃﾞｰｼｰﾘﾝｸﾞ", "12", "1.20", "6,000", ""},
        {"防錆ﾜｯｸｽ", "4", "0.60", "3,000", ""},             {"ブース加算", "1", "0.5", "2,500", ""},
    };
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(gFuka.at(r, c), rows[r][c]) << r << "," << c;
    ui::click(f.cmdOK);
    EXPECT_EQ(gKasanSum, 25750);
}

TEST_F(FukaTest, InputsThatPriceNothing)
{
    auto& f = pt::openEditor();
    fuka(f, [this](frmFuka& d) {
        // A tone without a panel count looks nothing up; the count then does.
        ui::type(d.cboTone, QStringLiteral("S/S"));
        EXPECT_TRUE(d.lblToneNum->Caption().isEmpty());
        choose(d.cboMai, QStringLiteral("１"));
        EXPECT_EQ(d.lblToneNum->Caption(), QStringLiteral("0.40"));
        // A tone the table does not hold has no index, never the one of the tone before.
        ui::key(d.cboTone, Qt::Key_End);
        ui::type(d.cboTone, QStringLiteral("X"));
        EXPECT_EQ(d.cboTone->Text(), QStringLiteral("S/SX"));
        EXPECT_TRUE(d.lblToneNum->Caption().isEmpty());
        EXPECT_TRUE(d.lblTonesum->Caption().isEmpty());
        // Leaving the tone empty empties the two-tone index and amount.
        ui::key(d.cboTone, Qt::Key_A, Qt::ControlModifier);
        ui::key(d.cboTone, Qt::Key_Backspace);
        ui::tab(d.cboTone);
        EXPECT_TRUE(d.lblToneNum->Caption().isEmpty());
        EXPECT_TRUE(d.lblTonesum->Caption().isEmpty());
        // An empty count empties the row.
        ui::type(d.txtSeelMai, QStringLiteral("1"));
        EXPECT_FALSE(d.lblSeelSum->Caption().isEmpty());
        ui::key(d.txtSeelMai, Qt::Key_Backspace);
        EXPECT_TRUE(d.lblSeelSi->Caption().isEmpty());
        EXPECT_TRUE(d.lblSeelSum->Caption().isEmpty());
        // The booth unticked empties both booth labels.
        ui::click(d.chkBooth);
        ui::click(d.chkBooth);
        EXPECT_TRUE(d.lblBSisu->Caption().isEmpty());
        EXPECT_TRUE(d.lblBSum->Caption().isEmpty());
        ui::click(d.cmdOK);
    });
    // Nothing priced: "0" reaches the editor, which shows nothing.
    EXPECT_EQ(gFukaSum, 0);
    EXPECT_TRUE(gFukaSet);
    EXPECT_TRUE(f.lblFukaSum->Caption().isEmpty());
}

// A door-sash count the table holds no index for (a count written "5枚" in 付加指数設定) has
// none: the index of the count chosen before never stays beside it.
TEST_F(FukaTest, ACountWithoutAnIndexInItsTableHasNone)
{
    pt::changePartTables({"INSERT INTO SasyuDB VALUES (5, '5枚', 1.30)"});
    auto& f = pt::openEditor();
    fuka(f, [](frmFuka& d) {
        choose(d.cboSasyu, QStringLiteral("2"));
        EXPECT_EQ(d.lblSaSi->Caption(), QStringLiteral("0.60"));
        EXPECT_EQ(d.lblSasyuSum->Caption(), QStringLiteral("3,000"));
        choose(d.cboSasyu, QStringLiteral("5枚"));
        EXPECT_TRUE(d.lblSaSi->Caption().isEmpty());
        EXPECT_TRUE(d.lblSasyuSum->Caption().isEmpty());
        ui::click(d.cmdOK);
    });
    EXPECT_EQ(gFukaSum, 0);
    EXPECT_EQ(gFuka.at(1, 1), QStringLiteral("5枚"));
    EXPECT_TRUE(gFuka.at(1, 2).isEmpty());
}

// A sealing or wax count is whole, as 作業作成 takes its figures: one with a fraction (or a point
// that begins one), a sign or no number is kept as typed and prices nothing, never the count
// before it; OK names its box and stays, and the count put right is priced and handed on.
TEST_F(FukaTest, ACountThatIsNoWholeNumberIsKeptAsTypedPricedAsNothingAndRefusedAtOk)
{
    const struct {
        const char* typed;
        const char* kept;  // the box holds two characters
        bool wax;
        const char* message;
    } cases[] = {
        {"2.5", "2.", true, "防錆ワックスの枚数は整数で入力してください（小数は使えません）。"},
        {".5", ".5", false, "ボデーシーリングの枚数は整数で入力してください（小数は使えません）。"},
        {"-2", "-2", true, "防錆ワックスの枚数にマイナスは使えません。"},
        {".", ".", false, "ボデーシーリングの枚数には数字を入力してください。"},
    };
    auto& f = pt::openEditor();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fuka(f, [&](frmFuka& d) {
            vb::TextBox* box = c.wax ? d.txtWaxMai : d.txtSeelMai;
            vb::Label* index = c.wax ? d.lblWaxSi : d.lblSeelSi;
            vb::Label* amount = c.wax ? d.lblWaxSum : d.lblSeelSum;
            const QString typed = QString::fromUtf8(c.kept);
            // each key as it comes: a row priced from the keys before is priced no more
            QStringList pricedAfterKey;
            for (const QChar k : QString::fromUtf8(c.typed)) {
                ui::type(box, QString(k));
                pricedAfterKey << amount->Caption();
            }
            EXPECT_EQ(box->Text(), typed);
            EXPECT_TRUE(pricedAfterKey.last().isEmpty()) << pricedAfterKey.join(u'|').toStdString();
            EXPECT_TRUE(index->Caption().isEmpty());
            EXPECT_TRUE(msg.boxes().empty()) << "typing is not interrupted";

            msg.answer(vb::vbOK);
            ui::click(d.cmdOK);
            ASSERT_EQ(msg.boxes().size(), 1u);
            EXPECT_EQ(msg.last().text, QString::fromUtf8(c.message));
            EXPECT_EQ(msg.last().style, vb::vbExclamation);
            EXPECT_EQ(msg.last().title, QStringLiteral("警告"));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(box->Text(), typed);
            EXPECT_EQ(ui::focused(), box);
            EXPECT_FALSE(gFukaSet);

            ui::type(box, QStringLiteral("2"));  // over the selected text
            EXPECT_EQ(amount->Caption(), QString::fromUtf8(c.wax ? "1,500" : "1,000"));
            ui::click(d.cmdOK);
        });
        EXPECT_FALSE(vb::isLoaded<frmFuka>());
        EXPECT_EQ(gFuka.at(c.wax ? 4 : 3, 1), QStringLiteral("2"));
        EXPECT_EQ(gFukaSum, c.wax ? 1500 : 1000);
        msg.clear();
        gFukaSet = false;
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 5; ++col) gFuka.set(r, col, QString());
    }
}

TEST_F(FukaTest, AReopenedDialogShowsWhatOkStoredEvenAfterARateChange)
{
    auto& f = pt::openEditor();
    fuka(f, [](frmFuka& d) {
        enterAll(d);
        ui::click(d.cmdOK);
    });
    ui::click(f.cmdOK);
    const auto stored = gFuka;
    gRato = 6000;
    auto& g = pt::openEditor();
    EXPECT_EQ(g.lblFukaSum->Caption(), QStringLiteral("25,750"));
    fuka(g, [](frmFuka& d) {
        EXPECT_EQ(d.lblRato->Caption(), QStringLiteral("6000"));
        EXPECT_EQ(d.cboTone->Text(), QStringLiteral("M/M"));
        EXPECT_EQ(d.cboMai->Text(), QStringLiteral("３"));
        EXPECT_EQ(d.cboSasyu->Text(), QStringLiteral("2"));
        EXPECT_EQ(d.txtSeelMai->Text(), QStringLiteral("12"));
        EXPECT_EQ(d.chkBooth->Value(), 1);
        EXPECT_EQ(d.lblTonesum->Caption(), QStringLiteral("6,000"));  // as stored, not at 6000 yen
        EXPECT_EQ(d.lblBSum->Caption(), QStringLiteral("2,500"));
        ui::click(d.cmdOK);
    });
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(gFuka.at(r, c), stored.at(r, c)) << r << "," << c;
    EXPECT_EQ(gFukaSum, 25750);
}

TEST_F(FukaTest, CancelAndTheCloseBoxStoreNothing)
{
    auto& f = pt::openEditor();
    fuka(f, [](frmFuka& d) {
        choose(d.cboSasyu, QStringLiteral("1"));
        ui::click(d.cmdOK);
    });
    ASSERT_EQ(gFukaSum, 1500);
    const auto stored = gFuka;
    fuka(f, [](frmFuka& d) {
        enterAll(d);
        ui::click(d.cmdCancel);
    });
    fuka(f, [](frmFuka& d) {
        choose(d.cboSutoraip, QStringLiteral("4"));
        ui::closeBox(d);
    });
    EXPECT_EQ(gFuka, stored);
    EXPECT_EQ(gFukaSum, 1500);
    EXPECT_TRUE(gFukaSet);
    EXPECT_EQ(f.lblFukaSum->Caption(), QStringLiteral("1,500"));
}

// An input whose amount is no 32-bit amount, or would take the dialog's total beyond one, is
// refused: the input and its index go back to what priced last, and the amount stays theirs.
TEST_F(FukaTest, AnInputWhoseAmountDoesNotFitIsTakenBack)
{
    pt::changePartTables({"UPDATE SasyuDB SET Sisu = 70000 WHERE Mai = '2'", "UPDATE \"2ToneDB\" SET \"3\" = 70000",
                          "UPDATE SeelingDB SET Sisu = 1000", "UPDATE WaxDB SET Sisu = 1000",
                          "UPDATE BoothDB SET Sisu = 70000"});
    gRato = 32767;
    auto& f = pt::openEditor();
    fuka(f, [this](frmFuka& d) {
        const struct {
            const char* what;
            std::function<void()> input;  // its last step is refused
            std::function<QString()> inputShown;
            const char* shown;
            vb::Label* index;
            const char* indexShown;
            vb::Label* amount;
            const char* amountShown;
        } cases[] = {
            {"door sash", [&] { choose(d.cboSasyu, QStringLiteral("1")); choose(d.cboSasyu, QStringLiteral("2")); },
             [&] { return d.cboSasyu->Text(); }, "1", d.lblSaSi, "0.30", d.lblSasyuSum, "9,830"},
            {"two-tone",
             [&] {
                 ui::type(d.cboTone, QStringLiteral("M/M"));
                 choose(d.cboMai, QStringLiteral("２"));
                 choose(d.cboMai, QStringLiteral("３"));
             },
             [&] { return d.cboMai->Text(); }, "２", d.lblToneNum, "0.90", d.lblTonesum, "29,490"},
            {"sealing", [&] { ui::type(d.txtSeelMai, QStringLiteral("99")); }, [&] { return d.txtSeelMai->Text(); },
             "9", d.lblSeelSi, "9000.00", d.lblSeelSum, "294,903,000"},
            {"booth", [&] { ui::click(d.chkBooth); }, [&] { return QString::number(d.chkBooth->Value()); }, "0",
             d.lblBSisu, "", d.lblBSum, ""},
            // 60 alone fits, but not with the other rows
            {"wax", [&] { ui::type(d.txtWaxMai, QStringLiteral("60")); }, [&] { return d.txtWaxMai->Text(); }, "6",
             d.lblWaxSi, "6000.00", d.lblWaxSum, "196,602,000"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            expectWarning(c.input, "金額が大きすぎます。\r\n入力を確かめてください。");
            EXPECT_EQ(c.inputShown(), QString::fromUtf8(c.shown));
            EXPECT_EQ(c.index->Caption(), QString::fromUtf8(c.indexShown));
            EXPECT_EQ(c.amount->Caption(), QString::fromUtf8(c.amountShown));
        }
        ui::click(d.cmdOK);
    });
    EXPECT_EQ(gFukaSum, 9830 + 29490 + 294903000 + 196602000);
    EXPECT_EQ(f.lblFukaSum->Caption(), vb::amountText(gFukaSum));
    EXPECT_EQ(f.lblKKSisuSum->Caption(), vb::amountText(gFukaSum));
}

TEST_F(FukaTest, WithoutAPaintingRateTheDialogRefusesToOpen)
{
    gRato = 0;
    gPaintRato = 0;
    auto rate = ui::whenShown<dlgRato>([](dlgRato& d) { ui::click(d.CancelButton); });
    auto& f = pt::openEditor();
    msg.answer(vb::vbOK);
    ui::click(f.cmdFuka);
    EXPECT_EQ(msg.last().text, QStringLiteral("塗装指数が設定されていません。"));
    EXPECT_EQ(msg.last().style, 16);
    EXPECT_EQ(msg.last().title, QStringLiteral("塗装指数"));
    EXPECT_FALSE(gFukaSet);
    EXPECT_TRUE(f.isVisible());
    processEvents();
    EXPECT_FALSE(vb::isLoaded<frmFuka>());
}

// No row's table depends on the paint kind: the stored rows come back without one, and OK keeps
// them rather than storing an empty dialog over them.
TEST_F(FukaTest, WithoutAPaintKindTheStoredRowsAreRestoredAndKept)
{
    auto& f = pt::openEditor();
    fuka(f, [](frmFuka& d) {
        choose(d.cboSasyu, QStringLiteral("1"));
        ui::click(d.cmdOK);
    });
    ui::click(f.cmdOK);
    const int32_t stored = gFukaSum;
    ASSERT_NE(stored, 0);
    gHeader[14].clear();
    gHeader[15] = QStringLiteral("ﾌｯｿｺｰﾄ");
    auto info = ui::whenShown<dlgToryo>([](dlgToryo& d) { ui::click(d.OKButton); });
    auto& g = pt::openEditor();
    fuka(g, [](frmFuka& d) {
        EXPECT_TRUE(d.lbl4->Caption().isEmpty());
        EXPECT_EQ(d.cboSasyu->Text(), QStringLiteral("1"));
        EXPECT_EQ(d.lblSasyuSum->Caption(), gFuka.at(1, 3));
        ui::click(d.cmdOK);
    });
    EXPECT_EQ(gFukaSum, stored);
}

}  // namespace
