// A flag that says nothing was entered, opened beside totals changed by hand: one question names
// both, and はい opens the estimate with the lines' figures and the flag set. A flag beside
// nothing it gates, once the lines decide the figures, is asked nothing.
#include "../core/mitumori_support.h"
#include "apptest.h"
#include "workbook_support.h"

#include "core/document.h"
#include "platform/forms/msgbox.h"
#include "platform/sheet/workbook.h"
#include "workbook/estimatexls.h"

#include <functional>

namespace {

using sheet::Workbook;

class EnteredFlagsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        forgetCurrentEstimateWorkbook();
    }
    static const QString& file()
    {
        static const QString name = QStringLiteral("印261214.xlsx");
        return name;
    }
    // The document saved, then changed as a spreadsheet program would; gives the changed bytes.
    static QByteArray savedAndChanged(const std::function<void(Workbook&)>& change)
    {
        gFileName = file();
        gEditMode = true;
        EXPECT_TRUE(SaveEstimateXls());
        auto wb = Workbook::open(EstimateWorkbookPath());
        EXPECT_TRUE(wb);
        change(*wb);
        EXPECT_TRUE(wb->saveAs(EstimateWorkbookPath()));
        return wbtest::fileBytes(EstimateWorkbookPath());
    }
    // Opened in a fresh run with the answer given (none when no question is expected).
    bool opened(int answer)
    {
        resetDocumentForTesting();
        gFileName = file();
        gEditMode = true;
        msg.clear();
        if (answer) msg.answer(answer);
        return LoadEstimateXls();
    }
};

TEST_F(EnteredFlagsTest, AFlagAndTotalsChangedByHandAreAskedAboutInOneQuestion)
{
    struct Case {
        const char* name;
        std::function<void(Workbook&)> change;
        const char* asked;
        std::function<bool()> opensSo;
    };
    const Case cases[] = {
        {"M8 FALSE and N8 typed",
         [](Workbook& wb) {
             wb.sheet(QStringLiteral("D"))->putBoolean(8, 13, false);
             wb.sheet(QStringLiteral("D"))->putNumber(8, 14, 1);
         },
         "・非課税項目の小計（シート「D」のセル N8）\r\n　ファイル 1　明細から 34,050\r\n"
         "入力の印も、入っている明細や金額と合いません。\r\n"
         "・非課税項目の入力の印（シート「D」のセル M8）\r\n　TRUE ではありませんが、非課税明細 2 行、非課税項目の小計 34,050 があります",
         [] { return gHikazeiSet && gHikazeiSum == 34050 && gHikazeiRows == 2; }},
        {"G12 emptied and the painting subtotal typed",
         [](Workbook& wb) {
             wb.sheet(QStringLiteral("P"))->clear(12, 7);
             wb.sheet(QStringLiteral("P"))->putNumber(12, 5, 83520);
         },
         "・塗装の小計（シート「P」のセル E12）\r\n　工賃計 50,400 + 加算額 8,000 + バンパ 0 + 材料費 15,120 = 73,520、ファイルでは 83,520\r\n"
         "入力の印も、入っている明細や金額と合いません。\r\n"
         "・塗装の入力の印（シート「P」のセル G12）\r\n　TRUE ではありませんが、塗装明細 3 行、塗装の小計 73,520 があります",
         [] { return gPaintEntered && gPaintSubTotal == 73520 && gPaintRows == 3; }},
        // typed where no bumper was entered: the figures it moves and its flag alike
        {"C1 typed beside B1 FALSE", [](Workbook& wb) { wb.sheet(QStringLiteral("P"))->putNumber(1, 3, 10000); },
         "・塗装の材料費（シート「P」のセル D12）\r\n　係数 0.2589041 ×（工賃計 50,400 + 加算額 8,000 + バンパ 10,000）= 17,709、ファイルでは 15,120\r\n"
         "・塗装の小計（シート「P」のセル E12）\r\n　工賃計 50,400 + 加算額 8,000 + バンパ 10,000 + 材料費 17,709 = 86,109、ファイルでは 73,520\r\n"
         "入力の印も、入っている明細や金額と合いません。\r\n"
         "・バンパの入力の印（シート「P」のセル B1）\r\n　TRUE ではありませんが、バンパの金額 10,000 があります",
         [] { return gBumpaSet && gBumpaSum == 10000 && gPaintSubTotal == 86109; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetDocumentForTesting();
        mitumori::loadSampleDocument();
        const QByteArray changed = savedAndChanged(c.change);
        for (int answer : {vb::vbNo, vb::vbYes}) {
            ASSERT_TRUE(wbtest::writeBytes(EstimateWorkbookPath(), changed));
            EXPECT_EQ(opened(answer), answer == vb::vbYes);
            ASSERT_EQ(msg.boxes().size(), 1u);
            EXPECT_EQ(msg.last().text,
                      QStringLiteral("見積書「印261214.xlsx」の金額が、明細から計算した金額と合いません。\r\n") + QString::fromUtf8(c.asked) +
                          QStringLiteral("\r\n明細から計算し直し、入力の印を TRUE にして開きますか？\r\n"
                                         "はい：明細から計算し直し、入力の印を TRUE にして開く\r\nいいえ：開かない（ファイルは変わりません）"));
            EXPECT_EQ(wbtest::fileBytes(EstimateWorkbookPath()), changed);
            if (answer == vb::vbNo) continue;
            EXPECT_TRUE(c.opensSo());
            // saved so, it opens without a question
            ASSERT_TRUE(SaveEstimateXls());
            EXPECT_TRUE(opened(0));
            EXPECT_TRUE(msg.boxes().empty());
            EXPECT_TRUE(c.opensSo());
        }
    }
}

// Non-taxable items never entered: M8 FALSE beside a total typed by hand gates nothing once the
// lines decide the total, and only the total is asked about.
TEST_F(EnteredFlagsTest, AFlagBesideNothingItGatesOnceTheLinesDecideIsNotAskedAbout)
{
    gRato = 5000;
    const QByteArray changed = savedAndChanged([](Workbook& wb) {
        EXPECT_FALSE(wb.sheet(QStringLiteral("D"))->value(8, 13).boolean);
        wb.sheet(QStringLiteral("D"))->putNumber(8, 14, 500);
    });
    EXPECT_TRUE(opened(vb::vbYes));
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("見積書「印261214.xlsx」の金額が、明細から計算した金額と合いません。\r\n"
                                              "・非課税項目の小計（シート「D」のセル N8）\r\n　ファイル 500　明細から 0\r\n"
                                              "明細から計算し直して開きますか？\r\nはい：明細から計算し直して開く\r\n"
                                              "いいえ：開かない（ファイルは変わりません）"));
    EXPECT_FALSE(gHikazeiSet);
    EXPECT_EQ(gHikazeiSum, 0);
}

// A flag that cannot be read (a word typed into it) beside what it gates is refused with the
// value the file tells, TRUE; typed so, the estimate opens without a question, as it was.
TEST_F(EnteredFlagsTest, AnUnreadableFlagBesideWhatItGatesIsToBeTypedTrue)
{
    struct Case {
        const char* sheet;
        int row, col;
        const char* typed;
        const char* said;
    };
    const Case cases[] = {
        {"D", 8, 13, "たぶん",
         "・非課税項目の入力の印（シート「D」のセル M8）：「たぶん」は TRUE か FALSE ではありません\r\n"
         "次のとおり直してから、もう一度開いてください。\r\n"
         "・シート「D」のセル M8 に TRUE を入れる（非課税項目の入力の印：非課税明細 2 行、非課税項目の小計 34,050 があります）"},
        {"P", 12, 7, "済",
         "・塗装の入力の印（シート「P」のセル G12）：「済」は TRUE か FALSE ではありません\r\n"
         "次のとおり直してから、もう一度開いてください。\r\n"
         "・シート「P」のセル G12 に TRUE を入れる（塗装の入力の印：塗装明細 3 行、塗装の小計 73,520 があります）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        resetDocumentForTesting();
        mitumori::loadSampleDocument();
        const ModuleVariables saved = moduleVariables();
        savedAndChanged([&](Workbook& wb) { wb.sheet(QString::fromLatin1(c.sheet))->putText(c.row, c.col, QString::fromUtf8(c.typed)); });
        msg.answer(vb::vbOK);
        EXPECT_FALSE(opened(0));
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, QStringLiteral("見積書「印261214.xlsx」を読み込めませんでした。\r\n次のセルの値を使えません。\r\n") +
                                       QString::fromUtf8(c.said) + QStringLiteral("\r\n見積書は読み込まれていません。"));
        // the step followed: TRUE typed into the cell
        auto wb = Workbook::open(EstimateWorkbookPath());
        ASSERT_TRUE(wb);
        wb->sheet(QString::fromLatin1(c.sheet))->putText(c.row, c.col, QStringLiteral("TRUE"));
        ASSERT_TRUE(wb->saveAs(EstimateWorkbookPath()));
        EXPECT_TRUE(opened(0));
        EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
        EXPECT_TRUE(gHikazeiSet && gPaintEntered);
        EXPECT_EQ(gHikazeiRows, saved.gHikazeiRows);
        EXPECT_EQ(gPaintSubTotal, saved.gPaintSubTotal);
    }
}

}  // namespace
