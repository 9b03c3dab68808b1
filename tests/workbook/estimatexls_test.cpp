#include "../core/mitumori_support.h"
#include "apptest.h"
#include "workbook_support.h"

#include "core/dlgWait.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/sheet/workbook.h"
#include "workbook/estimatecells.h"
#include "workbook/estimatexls.h"

#include <QDir>
#include <algorithm>
#include <functional>
#include <numeric>
#include <QFileInfo>

using sheet::CellValue;
using sheet::Workbook;

class EstimateXlsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        forgetCurrentEstimateWorkbook();
        gFileName = QStringLiteral("見積261214.xlsx");
        gEditMode = true;  // no questions unless a test asks for them
    }
    QString target() const { return EstimateWorkbookPath(); }
    std::unique_ptr<Workbook> openSaved() const
    {
        QString why;
        auto wb = Workbook::open(target(), &why);
        EXPECT_TRUE(wb) << why.toStdString();
        return wb;
    }
    // Saves the document, starts a fresh run and loads it again.
    ModuleVariables roundTrip()
    {
        EXPECT_TRUE(SaveEstimateXls());
        ModuleVariables saved = moduleVariables();
        const QString name = gFileName;
        resetDocumentForTesting();
        gFileName = name;
        EXPECT_TRUE(LoadEstimateXls());
        return saved;
    }
    // The saved workbook's bytes put back, then changed as another program would change them.
    void savedWith(const QByteArray& saved, const std::function<void(Workbook&)>& change) const
    {
        ASSERT_TRUE(wbtest::writeBytes(target(), saved));
        auto wb = openSaved();
        ASSERT_TRUE(wb);
        change(*wb);
        ASSERT_TRUE(wb->saveAs(target()));
    }
    void savedWithCell(const QByteArray& saved, const char* sheetName, int row, int col, const CellValue& value) const
    {
        savedWith(saved, [&](Workbook& wb) { EXPECT_TRUE(wbtest::putValue(*wb.sheet(QString::fromLatin1(sheetName)), row, col, value)); });
    }
    // The saved workbook, changed as another program would, is refused with said (what was found
    // and what to do), and nothing of it is taken.
    void expectRefused(const QByteArray& saved, const std::function<void(Workbook&)>& change, const QString& said)
    {
        savedWith(saved, change);
        resetDocumentForTesting();
        gFileName = QStringLiteral("見積261214.xlsx");
        gRato = 1;
        ModuleVariables before = moduleVariables();
        msg.clear();
        msg.answer(vb::vbOK);
        EXPECT_FALSE(LoadEstimateXls());
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text,
                  QStringLiteral("見積書「見積261214.xlsx」を読み込めませんでした。\r\n") + said + QStringLiteral("\r\n見積書は読み込まれていません。"));
        EXPECT_TRUE(wbtest::differences(before, moduleVariables()).isEmpty());
        EXPECT_FALSE(vb::isLoaded<dlgWait>());
    }
    // The document saved, and read back as a fresh run reads it: what every step followed must
    // give again.
    QByteArray saveAndReadBack(ModuleVariables& readBack)
    {
        EXPECT_TRUE(SaveEstimateXls());
        const QByteArray saved = wbtest::fileBytes(target());
        resetDocumentForTesting();
        gFileName = QStringLiteral("見積261214.xlsx");
        EXPECT_TRUE(LoadEstimateXls());
        readBack = moduleVariables();
        return saved;
    }
    // The workbook as it now stands opens in a fresh run with no question, and differs from
    // expected in the cells named only.
    void opensAs(ModuleVariables& expected, const QStringList& differing = {})
    {
        resetDocumentForTesting();
        gFileName = QStringLiteral("見積261214.xlsx");
        msg.clear();
        EXPECT_TRUE(LoadEstimateXls());
        EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
        const QStringList diff = wbtest::differences(expected, moduleVariables());
        EXPECT_EQ(diff, differing) << diff.join(u'\n').toStdString();
    }
    bool waitShown() const
    {
        const auto& log = vb::FormRegistry::instance().showLog();
        return std::find(log.begin(), log.end(), QStringLiteral("dlgWait")) != log.end();
    }
};

TEST_F(EstimateXlsTest, EveryVariableOfTheCellMapComesBack)
{
    wbtest::fillFixedCells(moduleVariables());
    wbtest::fillLines(moduleVariables(), 3, 2, 2);
    wbtest::settleTotals(moduleVariables());
    ModuleVariables expected = roundTrip();
    const QStringList diff = wbtest::differences(expected, moduleVariables());
    EXPECT_TRUE(diff.isEmpty()) << diff.join(u'\n').toStdString();
    EXPECT_EQ(gFileName, QStringLiteral("見積261214.xlsx"));
}

TEST_F(EstimateXlsTest, TheLargestDocumentComesBack)
{
    wbtest::fillFixedCells(moduleVariables());
    wbtest::fillLines(moduleVariables(), 394, 73, 9);
    wbtest::settleTotals(moduleVariables());
    ModuleVariables expected = roundTrip();
    const QStringList diff = wbtest::differences(expected, moduleVariables());
    EXPECT_TRUE(diff.isEmpty()) << diff.mid(0, 20).join(u'\n').toStdString();
    EXPECT_EQ(gWorkLines.ubound1(), 394);
    EXPECT_EQ(gPaintLines.ubound1(), 73);
    EXPECT_EQ(gHikazei.ubound1(), 9);
    EXPECT_EQ(gWorkLines.at(393, 2), QStringLiteral("部品394"));
    EXPECT_TRUE(gWorkLines.at(394, 2).isEmpty());
}

TEST_F(EstimateXlsTest, TextsKeepTheirCharactersAndNumbersStayComputable)
{
    gKData[8] = QStringLiteral("007");             // branch number
    gKData[10] = QStringLiteral("0012345");        // bank account, text format
    gHeader[10] = QStringLiteral("0123");          // category number
    gKokyaku[5] = QStringLiteral("0312345678");    // telephone
    gNebiki = QStringLiteral("12,000");
    gAzukari = QStringLiteral("5000");
    gZairyoKeisu = QStringLiteral("1.50");
    gDenpyoDate = QStringLiteral("2026/12/14");
    gMemo = QStringLiteral("1行目\r\n2行目");
    roundTrip();
    EXPECT_EQ(gKData[8], QStringLiteral("007"));
    EXPECT_EQ(gKData[10], QStringLiteral("0012345"));
    EXPECT_EQ(gHeader[10], QStringLiteral("0123"));
    EXPECT_EQ(gKokyaku[5], QStringLiteral("0312345678"));
    EXPECT_EQ(gNebiki, QStringLiteral("12000"));  // the figure, as a new estimate's plain digits
    EXPECT_EQ(gAzukari, QStringLiteral("5000"));
    EXPECT_EQ(gZairyoKeisu, QStringLiteral("1.50"));
    EXPECT_EQ(gDenpyoDate, QStringLiteral("2026/12/14"));
    EXPECT_EQ(gMemo, QStringLiteral("1行目\r\n2行目"));

    auto wb = openSaved();
    auto* d = wb->sheet(QStringLiteral("D"));
    auto* p = wb->sheet(QStringLiteral("P"));
    // text cells where a number would lose characters, numbers where nothing is lost
    EXPECT_EQ(d->value(3, 9), CellValue::ofText(QStringLiteral("007")));
    EXPECT_EQ(d->value(3, 11), CellValue::ofText(QStringLiteral("0012345")));
    EXPECT_EQ(d->numberFormat(3, 11), QStringLiteral("@"));
    EXPECT_EQ(d->value(4, 6), CellValue::ofText(QStringLiteral("0312345678")));
    // a plain field reads a number back as its plain decimal text, so "1.50" stays text there;
    // a whole figure is the number it is, grouped or not, as a spreadsheet takes it typed
    EXPECT_EQ(d->value(1, 8), CellValue::ofNumber(12000));
    EXPECT_EQ(d->numberFormat(1, 8), QStringLiteral("General"));
    EXPECT_EQ(d->value(1, 9), CellValue::ofNumber(5000));
    EXPECT_EQ(d->numberFormat(1, 9), QStringLiteral("General"));
    EXPECT_EQ(p->value(12, 6), CellValue::ofText(QStringLiteral("1.50")));
    EXPECT_EQ(d->value(1, 14), CellValue::ofText(QStringLiteral("2026/12/14")));
}

// A whole figure goes in as the number it is, however its text is grouped or padded (the
// deposit typed as 50000 and shown back as "50,000", a rate typed "05"): as the same figure in
// plain digits does, as a new estimate saves it. A figure with decimals a number would not show,
// and text that is no figure, are written as they stand.
TEST_F(EstimateXlsTest, AWholeFigureIsSavedAsTheNumberItIsHoweverItsTextShowsIt)
{
    wbtest::fillLines(moduleVariables(), 3, 0, 0);
    wbtest::settleTotals(moduleVariables());
    gKData[11] = QStringLiteral("10");
    const struct {
        const char* what;
        std::function<void(const QString&)> set;
        const char* sheet;
        int row;
        int col;
        const char* text;
        CellValue saved;
    } cases[] = {
        {"預かり金額", [](const QString& t) { gAzukari = t; }, "D", 1, 9, "50,000", CellValue::ofNumber(50000)},
        {"値引き額", [](const QString& t) { gNebiki = t; }, "D", 1, 8, "3,380", CellValue::ofNumber(3380)},
        {"値引き率", [](const QString& t) { gNebikiRitu = t; }, "D", 1, 7, "05", CellValue::ofNumber(5)},
        {"消費税率", [](const QString& t) { gKData[11] = t; }, "D", 3, 12, "010", CellValue::ofNumber(10)},
        {"a labour typed in by hand", [](const QString& t) { gWorkLines.set(0, 10, t); }, "D", 6, 11, "1,234", CellValue::ofNumber(1234)},
        {"材料費の係数", [](const QString& t) { gZairyoKeisu = t; }, "P", 12, 6, "1.50", CellValue::ofText(QStringLiteral("1.50"))},
        {"メモ", [](const QString& t) { gMemo = t; }, "D", 1, 17, "50,000", CellValue::ofText(QStringLiteral("50,000"))},
    };
    for (const auto& c : cases) c.set(QString::fromUtf8(c.text));
    ASSERT_TRUE(SaveEstimateXls());
    auto wb = openSaved();
    ASSERT_TRUE(wb);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const sheet::Worksheet* ws = wb->sheet(QString::fromLatin1(c.sheet));
        EXPECT_EQ(ws->value(c.row, c.col), c.saved) << ws->value(c.row, c.col).text.toStdString();
        // the same figure in plain digits is saved alike
        if (c.saved.type == CellValue::Type::Number) {
            const QString digits = QString::number(c.saved.number);
            c.set(digits);
            ASSERT_TRUE(SaveEstimateXls());
            auto plain = openSaved();
            ASSERT_TRUE(plain);
            EXPECT_EQ(plain->sheet(QString::fromLatin1(c.sheet))->value(c.row, c.col), c.saved);
            EXPECT_EQ(plain->sheet(QString::fromLatin1(c.sheet))->numberFormat(c.row, c.col), ws->numberFormat(c.row, c.col));
        }
    }
}

TEST_F(EstimateXlsTest, AmountsAndIndexesOfTheLinesAreNumbers)
{
    wbtest::fillLines(moduleVariables(), 1, 1, 1);
    gWorkLines.set(0, 5, QStringLiteral("1.50"));
    gWorkLines.set(0, 6, QStringLiteral("12,000"));
    gWorkLines.set(0, 7, QString());
    gWorkLines.set(0, 8, QString());
    gWorkLines.set(0, 9, QStringLiteral("0"));
    gHikazei.set(0, 2, QStringLiteral("8,700"));
    gHeader[9] = QStringLiteral("1234");
    wbtest::settleTotals(moduleVariables());
    const ModuleVariables saved = roundTrip();
    auto wb = openSaved();
    auto* d = wb->sheet(QStringLiteral("D"));
    EXPECT_EQ(d->value(6, 6), CellValue::ofNumber(1.5));
    EXPECT_EQ(d->numberFormat(6, 6), QStringLiteral("0.00"));
    EXPECT_EQ(d->value(6, 7), CellValue::ofNumber(12000));
    EXPECT_EQ(d->numberFormat(6, 7), QStringLiteral("#,##0"));
    EXPECT_EQ(d->value(10, 14), CellValue::ofNumber(8700));
    EXPECT_EQ(d->value(5, 10), CellValue::ofNumber(1234));
    EXPECT_EQ(gWorkLines.at(0, 5), QStringLiteral("1.50"));
    EXPECT_EQ(gWorkLines.at(0, 6), QStringLiteral("12,000"));
    EXPECT_EQ(gWorkLines.at(0, 9), QString());  // an amount of 0 reads back empty, as always
    EXPECT_EQ(gHikazei.at(0, 2), QStringLiteral("8,700"));
    EXPECT_EQ(gHeader[9], QStringLiteral("01234"));
}

// A cell as another program left it: a number under a number format.
struct FormattedCase {
    int row;
    int col;
    double number;
    const char* format;
    std::function<QString()> result;
    const char* expected;
};

TEST_F(EstimateXlsTest, LoadedTextIsThePlainNumberOrTheDateNotTheDisplayFormat)
{
    wbtest::fillLines(moduleVariables(), 1, 0, 0);
    gWorkLines.set(0, 5, QStringLiteral("1.00"));  // a labour priced from its index
    ASSERT_TRUE(SaveEstimateXls());
    const std::vector<FormattedCase> cases = {
        {1, 2, 1000, "#,##0", [] { return gKSyo; }, "1000"},
        {1, 3, 1234.5, "#,##0.00", [] { return gHdai; }, "1234.5"},
        {1, 4, 0.5, "0%", [] { return gBun1; }, "0.5"},
        {1, 5, 3, "\"第\"0\"号\"", [] { return gBun2; }, "3"},
        {1, 14, 46370, "yyyy/m/d", [] { return gDenpyoDate; }, "2026/12/14"},
        {5, 3, 46370, "[$-411]ggge\"年\"m\"月\"d\"日\"", [] { return gHeader[2]; }, "2026/12/14"},
        {5, 19, 46370.375, "yyyy/m/d h:mm", [] { return gHeader[18]; }, "2026/12/14 9:00:00"},
        {4, 1, 0.5, "h:mm", [] { return gKokyaku[0]; }, "12:00:00"},
        {4, 2, 46005, "m/d/yyyy", [] { return gKokyaku[1]; }, "2025/12/14"},
        {4, 3, 1.5e6, "0.00E+00", [] { return gKokyaku[2]; }, "1500000"},
        {6, 7, 12000, "yyyy/m/d", [] { return gWorkLines.at(0, 6); }, "12,000"},  // an amount stays an amount
        {5, 10, 1234, "#,##0", [] { return gHeader[9]; }, "01234"},
    };
    {
        auto wb = openSaved();
        auto* d = wb->sheet(QStringLiteral("D"));
        for (const auto& c : cases) {
            ASSERT_TRUE(d->putNumber(c.row, c.col, c.number));
            ASSERT_TRUE(d->setNumberFormat(c.row, c.col, QString::fromUtf8(c.format)));
        }
        ASSERT_TRUE(wb->saveAs(target()));
    }
    msg.answer(vb::vbYes);  // the labour put in G6 is not in the totals: they are computed again
    ASSERT_TRUE(LoadEstimateXls());
    for (const auto& c : cases) EXPECT_EQ(c.result(), QString::fromUtf8(c.expected)) << sheet::cellAddress(c.row, c.col).toStdString() << " " << c.format;
}

TEST_F(EstimateXlsTest, APlainNumberTakesNoFormatFromTheTemplate)
{
    // a shop's template with formats on cells the program writes plain numbers into
    {
        const QString templ = programPath(QStringLiteral("temp/newfile.xlsx"));
        auto wb = Workbook::open(templ);
        ASSERT_TRUE(wb);
        auto* d = wb->sheet(QStringLiteral("D"));
        ASSERT_TRUE(d->setNumberFormat(1, 2, QStringLiteral("#,##0")));
        ASSERT_TRUE(d->setNumberFormat(4, 1, QStringLiteral("yyyy/m/d")));
        ASSERT_TRUE(d->setNumberFormat(6, 6, QStringLiteral("yyyy/m/d")));
        ASSERT_TRUE(wb->saveAs(templ));
    }
    wbtest::fillLines(moduleVariables(), 1, 0, 0);
    gKSyo = QStringLiteral("1000");
    gKokyaku[0] = QStringLiteral("45000");
    gWorkLines.set(0, 5, QStringLiteral("2.5"));
    wbtest::settleTotals(moduleVariables());
    roundTrip();
    EXPECT_EQ(gKSyo, QStringLiteral("1000"));
    EXPECT_EQ(gKokyaku[0], QStringLiteral("45000"));
    EXPECT_EQ(gWorkLines.at(0, 5), QStringLiteral("2.50"));
    auto wb = openSaved();
    auto* d = wb->sheet(QStringLiteral("D"));
    EXPECT_EQ(d->numberFormat(1, 2), QStringLiteral("General"));
    EXPECT_EQ(d->numberFormat(4, 1), QStringLiteral("General"));
    // an index reads back through its own form, so the template's format may stay
    EXPECT_EQ(d->numberFormat(6, 6), QStringLiteral("yyyy/m/d"));
}

TEST_F(EstimateXlsTest, TheBankAccountIsTextEvenWhenItIsAPlainNumber)
{
    gKData[10] = QStringLiteral("1234567");
    ASSERT_TRUE(SaveEstimateXls());
    auto wb = openSaved();
    EXPECT_EQ(wb->sheet(QStringLiteral("D"))->value(3, 11), CellValue::ofText(QStringLiteral("1234567")));
}

TEST_F(EstimateXlsTest, ConsumptionTaxAndLabelsAreWrittenButNotRead)
{
    vb::form<frmMitumori>().lblSZei->setCaption(QStringLiteral("1,234"));
    ASSERT_TRUE(SaveEstimateXls());
    {
        auto wb = openSaved();
        auto* d = wb->sheet(QStringLiteral("D"));
        auto* p = wb->sheet(QStringLiteral("P"));
        EXPECT_EQ(d->value(2, 6), CellValue::ofNumber(1234));
        EXPECT_TRUE(d->value(2, 7).isEmpty());   // G2 never written
        EXPECT_TRUE(p->value(10, 3).isEmpty());  // C10 never written
        EXPECT_EQ(p->value(1, 1), CellValue::ofText(QStringLiteral("バンパ")));
        EXPECT_EQ(p->value(3, 1), CellValue::ofText(QStringLiteral("付加指数")));
        EXPECT_EQ(p->value(10, 1), CellValue::ofText(QStringLiteral("基礎加算指数")));
        EXPECT_EQ(p->value(10, 4), CellValue::ofText(QStringLiteral("高機能基本指数")));
        EXPECT_EQ(p->value(10, 6), CellValue::ofText(QStringLiteral("高機能材料指数")));
        EXPECT_EQ(p->value(12, 1), CellValue::ofText(QStringLiteral("塗装作業内容")));
        EXPECT_FALSE(d->hasFormula(1, 1));
    }
    vb::form<frmMitumori>().lblSZei->setCaption(QStringLiteral("消費税なし"));
    ASSERT_TRUE(SaveEstimateXls());
    EXPECT_EQ(openSaved()->sheet(QStringLiteral("D"))->value(2, 6), CellValue::ofNumber(0));
}

TEST_F(EstimateXlsTest, ArraysNeverDimensionedWriteNoCellsButTheirCounts)
{
    ASSERT_FALSE(gWorkLines.allocated());
    ASSERT_TRUE(SaveEstimateXls());
    {
        auto wb = openSaved();
        auto* d = wb->sheet(QStringLiteral("D"));
        auto* p = wb->sheet(QStringLiteral("P"));
        EXPECT_EQ(d->value(2, 1), CellValue::ofNumber(0));    // A2
        EXPECT_EQ(d->value(8, 12), CellValue::ofNumber(0));   // L8
        EXPECT_EQ(p->value(12, 2), CellValue::ofNumber(0));   // B12
        EXPECT_LE(d->lastRow(), 8);   // no work or non-taxable line
        EXPECT_LT(p->lastRow(), 18);  // no painting line
    }
    gWorkRows = 5;  // a count loaded as 0 re-dimensions to one empty line
    ASSERT_TRUE(LoadEstimateXls());
    EXPECT_EQ(gWorkRows, 0);
    EXPECT_EQ(gWorkLines.ubound1(), 0);
    EXPECT_EQ(gWorkLines.ubound2(), 10);
    EXPECT_EQ(gHikazei.ubound1(), 0);
    EXPECT_EQ(gHikazei.ubound2(), 2);
    EXPECT_EQ(gPaintLines.ubound1(), 0);
    EXPECT_EQ(gPaintLines.ubound2(), 9);
}

// Cells as another program or an older version may have left them.
struct LoadRuleCase {
    const char* sheet;
    int row;
    int col;
    CellValue cell;
    std::function<QString()> result;
    const char* expected;
};

TEST_F(EstimateXlsTest, LoadRulesReapplyTheTextForms)
{
    wbtest::fillLines(moduleVariables(), 2, 2, 1);
    gWorkLines.set(0, 7, QString());  // no parts: their amount of 0 is the line's own
    gWorkLines.set(0, 8, QString());
    ASSERT_TRUE(SaveEstimateXls());
    const std::vector<LoadRuleCase> cases = {
        {"D", 5, 10, CellValue::ofNumber(1234), [] { return gHeader[9]; }, "01234"},
        {"D", 6, 6, CellValue::ofNumber(1.5), [] { return gWorkLines.at(0, 5); }, "1.50"},
        {"D", 6, 7, CellValue::ofNumber(12000), [] { return gWorkLines.at(0, 6); }, "12,000"},
        {"D", 6, 10, CellValue::ofNumber(0), [] { return gWorkLines.at(0, 9); }, ""},
        {"D", 7, 8, CellValue::ofText(QStringLiteral("3000")), [] { return gWorkLines.at(1, 7); }, "3,000"},
        {"D", 10, 14, CellValue::ofNumber(8700), [] { return gHikazei.at(0, 2); }, "8,700"},
        {"P", 18, 6, CellValue::ofNumber(1.5), [] { return gPaintLines.at(0, 5); }, "1.50"},
        {"P", 19, 9, CellValue::ofNumber(0), [] { return gPaintLines.at(1, 8); }, ""},
        {"D", 1, 3, CellValue::ofNumber(12.5), [] { return gHdai; }, "12.5"},
        {"D", 1, 17, CellValue::ofBoolean(true), [] { return gMemo; }, "True"},
    };
    {
        auto wb = openSaved();
        for (const auto& c : cases) {
            auto* ws = wb->sheet(QString::fromLatin1(c.sheet));
            ASSERT_TRUE(wbtest::putValue(*ws, c.row, c.col, c.cell));
        }
        ASSERT_TRUE(wb->saveAs(target()));
    }
    msg.answer(vb::vbYes);  // the amounts put in are not in the totals: they are computed again
    ASSERT_TRUE(LoadEstimateXls());
    for (const auto& c : cases)
        EXPECT_EQ(c.result(), QString::fromUtf8(c.expected)) << c.sheet << "!" << sheet::cellAddress(c.row, c.col).toStdString();
}

TEST_F(EstimateXlsTest, RowSixteenDecidesThePaintSettings)
{
    for (size_t k = 0; k < gPaintSettings.size(); ++k) gPaintSettings[k] = QStringLiteral("16-%1").arg(k);
    ASSERT_TRUE(SaveEstimateXls());
    {
        auto wb = openSaved();
        auto* p = wb->sheet(QStringLiteral("P"));
        for (int c = 1; c <= 11; ++c) p->putText(11, c, QStringLiteral("11-%1").arg(c));
        ASSERT_TRUE(wb->saveAs(target()));
    }
    gPaintSettings.fill(QString());
    ASSERT_TRUE(LoadEstimateXls());
    for (size_t k = 0; k < gPaintSettings.size(); ++k) EXPECT_EQ(gPaintSettings[k], QStringLiteral("16-%1").arg(k));
}

// A workbook changed by hand so that it cannot be read is refused with every fault at once, and
// the steps the message names are carried out on the file as a clerk would, typing what the
// forms show where the message says so: then it opens with no question and everything the
// shop's estimate held. Rows put in are found wherever the other faults are. Where the layout
// was moved in a way the file cannot undo (rows or any column taken out), the message says so
// whatever else is wrong, never the cells that moved, and names only the ways that work:
// undoing it in the spreadsheet program, or the backup (here: the saved file put back); so it
// does where no count would give the file's own totals.
TEST_F(EstimateXlsTest, EveryFaultIsSaidAtOnceAndEachStepItNamesOpensTheFile)
{
    using Edit = std::function<void(sheet::Worksheet& d, sheet::Worksheet& p)>;
    struct Case {
        const char* name;
        Edit edit;
        const char* said;
        Edit follow;  // the message's steps; none: the file is put back as undoing does
    };
    const char* const undo = "表計算ソフトで元に戻すか（閉じる前なら Ctrl+Z）、バックアップがあれば\r\n"
                             "Mitsumori フォルダーに戻してから、もう一度開いてください。";
    const auto steps = [](const char* items) {
        return std::string("次のとおり直してから、もう一度開いてください。\r\n") + items;
    };
    // What moved is said, never the cells that moved with it nor a step for them.
    const auto takenOut = [&](const char* sheet, const char* what) {
        return std::string("シート「") + sheet + "」の" + what + "\r\n削除した行や列は、このファイルだけでは戻せません。\r\n" + undo;
    };
    const std::string rowTakenOut = takenOut("D", "行が削除されたようです（その下の明細やセルが上にずれています）。");
    const std::string columnTakenOutOfD = takenOut("D", "列が削除されたようです（その右のセルが左にずれています）。");
    const std::string columnTakenOutOfP = takenOut("P", "列が削除されたようです（その右のセルが左にずれています）。");
    const std::string twoRowsPutIn = "シート「D」に、あとから入った空の行があります。\r\n" +
                                     steps("・シート「D」の 6 行目から 7 行目を削除する（あとから入った空の行です）");
    const std::string columnPutInAtO = "シート「D」に、あとから入った空の列があります。\r\n" +
                                       steps("・シート「D」の O 列を削除する（あとから入った空の列です）");
    const std::string columnPutInAtL = "シート「D」に、あとから入った空の列があります。\r\n" +
                                       steps("・シート「D」の L 列を削除する（あとから入った空の列です）");
    const std::string noteBelow = "明細の行が、行数と合いません。\r\n"
                                  "・作業明細（行数はシート「D」のセル A2 で 5）：30 行目は行数の外です。\r\n" +
                                  steps("・シート「D」のセル A30 の「代車の件は別紙」を消す");
    const std::string several = "次のセルの値を使えません。\r\n"
                                "・値引き率（シート「D」のセル G1）：1005 は 0 から 100 までの数ではありません\r\n"
                                "・レーバーレート（シート「D」のセル O1）が空です\r\n"
                                "・消費税率（シート「D」のセル L3）：1008 は 0 から 100 までの数ではありません\r\n"
                                "・作業 3 行目の部品単価（シート「D」のセル H8）：「二千」は金額ではありません\r\n"
                                "明細の行が、行数と合いません。\r\n"
                                "・作業明細（行数はシート「D」のセル A2 で 6）：11 行目が空です。30 行目は行数の外です。\r\n" +
                                steps("・シート「D」のセル A2 を 5 にする（作業明細の行数）\r\n"
                                      "・シート「D」のセル A30 の「代車の件は別紙」を消す\r\n"
                                      "・シート「D」のセル G1 に、値引き率を入れる（0 から 100 までの数）\r\n"
                                      "・シート「D」のセル O1 に、レーバーレートを入れる（作業作成の「レーバーレート」の円、0 から 32767 まで）\r\n"
                                      "・シート「D」のセル L3 に、消費税率を入れる（0 から 100 までの数）\r\n"
                                      "・シート「D」のセル H8 に 12,800 を入れる（作業 3 行目の部品単価：部品計 ÷ 個数）\r\n") +
                                "明細の行を削除したためなら、代わりに" + undo;
    const std::string paintLineTakenOut = takenOut("P", "行が削除されたようです（その下の明細やセルが上にずれています）。");
    const std::string rowsPutInAndARate = "シート「D」に、あとから入った空の行があります。\r\n"
                                          "次のセルの値を使えません。\r\n"
                                          "・値引き率（シート「D」のセル G1）：1005 は 0 から 100 までの数ではありません\r\n" +
                                          steps("・シート「D」の 6 行目から 7 行目を削除する（あとから入った空の行です）\r\n"
                                                "・シート「D」のセル G1 に、値引き率を入れる（0 から 100 までの数）");
    const std::string rowPutInAmongTheLines =
        "シート「D」に、あとから入った空の行があります。\r\n"
        "次のセルの値を使えません。\r\n"
        "・レーバーレート（シート「D」のセル O1）が空です\r\n" +
        steps("・シート「D」の 8 行目を削除する（あとから入った空の行です）\r\n"
              "・シート「D」のセル O1 に、レーバーレートを入れる（作業作成の「レーバーレート」の円、0 から 32767 まで）");
    const std::string lineBelow = std::string("明細の行が、行数と合いません。\r\n"
                                              "・作業明細（行数はシート「D」のセル A2 で 5）：30 行目は行数の外です。\r\n") +
                                  undo;
    // no count lets this open with its own totals: the fifth line's parts are in them
    const std::string lastLineClearedAndItsCount = std::string("次のセルの値を使えません。\r\n"
                                                               "・作業明細の行数（シート「D」のセル A2）が空です\r\n") +
                                                   undo;
    const std::string workCountLowered = "明細の行が、行数と合いません。\r\n"
                                         "・作業明細（行数はシート「D」のセル A2 で 4）：10 行目は行数の外です。\r\n" +
                                         steps("・シート「D」のセル A2 を 5 にする（作業明細の行数）");
    const std::string paintCountLowered = "明細の行が、行数と合いません。\r\n"
                                          "・塗装明細（行数はシート「P」のセル B12 で 2）：20 行目は行数の外です。\r\n" +
                                          steps("・シート「P」のセル B12 を 3 にする（塗装明細の行数）");
    const std::string noteAbove = "明細の行が、行数と合いません。\r\n"
                                  "・非課税明細（行数はシート「D」のセル L8 で 2）：9 行目は行数の外です。\r\n" +
                                  steps("・シート「D」のセル M9 の「メモ」を消す");
    const Case cases[] = {
        {"row 7 of D taken out", [](sheet::Worksheet& d, sheet::Worksheet&) { EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Rows, 7, -1)); }, rowTakenOut.c_str(), nullptr},
        {"two blank rows put in above the work lines", [](sheet::Worksheet& d, sheet::Worksheet&) { EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Rows, 6, 2)); },
         twoRowsPutIn.c_str(), [](sheet::Worksheet& d, sheet::Worksheet&) { EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Rows, 6, -2)); }},
        {"a column put in at O", [](sheet::Worksheet& d, sheet::Worksheet&) { EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Columns, 15, 1)); }, columnPutInAtO.c_str(),
         [](sheet::Worksheet& d, sheet::Worksheet&) { EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Columns, 15, -1)); }},
        {"a column put in between K and L", [](sheet::Worksheet& d, sheet::Worksheet&) { EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Columns, 12, 1)); },
         columnPutInAtL.c_str(), [](sheet::Worksheet& d, sheet::Worksheet&) { EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Columns, 12, -1)); }},
        {"a note below the lines", [](sheet::Worksheet& d, sheet::Worksheet&) { d.putText(30, 1, QStringLiteral("代車の件は別紙")); },
         noteBelow.c_str(), [](sheet::Worksheet& d, sheet::Worksheet&) { d.clear(30, 1); }},
        {"several faults at once",
         [](sheet::Worksheet& d, sheet::Worksheet&) {
             d.putText(30, 1, QStringLiteral("代車の件は別紙"));
             d.putNumber(2, 1, 6);
             d.putText(8, 8, QStringLiteral("二千"));
             d.putNumber(1, 7, 1005);
             d.putNumber(3, 12, 1008);
             d.clear(1, 15);
         },
         several.c_str(),
         [](sheet::Worksheet& d, sheet::Worksheet&) {
             d.putNumber(2, 1, 5);
             d.clear(30, 1);
             // the discount rate, the tax rate and the rate as the forms show them
             d.putNumber(1, 7, 0);
             d.putNumber(3, 12, 10);
             d.putNumber(1, 15, 7200);
             d.putNumber(8, 8, 12800);
         }},
        {"a painting line taken out", [](sheet::Worksheet&, sheet::Worksheet& p) { EXPECT_TRUE(wbtest::shift(p, wbtest::Along::Rows, 19, -1)); }, paintLineTakenOut.c_str(),
         nullptr},
        {"the work count lowered", [](sheet::Worksheet& d, sheet::Worksheet&) { d.putNumber(2, 1, 4); }, workCountLowered.c_str(),
         [](sheet::Worksheet& d, sheet::Worksheet&) { d.putNumber(2, 1, 5); }},
        {"the painting count lowered", [](sheet::Worksheet&, sheet::Worksheet& p) { p.putNumber(12, 2, 2); }, paintCountLowered.c_str(),
         [](sheet::Worksheet&, sheet::Worksheet& p) { p.putNumber(12, 2, 3); }},
        {"a note between the count and the non-taxable lines", [](sheet::Worksheet& d, sheet::Worksheet&) { d.putText(9, 13, QStringLiteral("メモ")); },
         noteAbove.c_str(), [](sheet::Worksheet& d, sheet::Worksheet&) { d.clear(9, 13); }},
        // a column taken out, whichever: said so, and undone
        {"column D of D taken out", [](sheet::Worksheet& d, sheet::Worksheet&) { EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Columns, 4, -1)); },
         columnTakenOutOfD.c_str(), nullptr},
        {"column C of D taken out", [](sheet::Worksheet& d, sheet::Worksheet&) { EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Columns, 3, -1)); },
         columnTakenOutOfD.c_str(), nullptr},
        {"column J of D taken out", [](sheet::Worksheet& d, sheet::Worksheet&) { EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Columns, 10, -1)); },
         columnTakenOutOfD.c_str(), nullptr},
        {"column H of D taken out", [](sheet::Worksheet& d, sheet::Worksheet&) { EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Columns, 8, -1)); },
         columnTakenOutOfD.c_str(), nullptr},
        {"column D of P taken out", [](sheet::Worksheet&, sheet::Worksheet& p) { EXPECT_TRUE(wbtest::shift(p, wbtest::Along::Columns, 4, -1)); },
         columnTakenOutOfP.c_str(), nullptr},
        // and whatever else is wrong
        {"row 7 of D taken out, and the discount rate typed over",
         [](sheet::Worksheet& d, sheet::Worksheet&) {
             EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Rows, 7, -1));
             d.putNumber(1, 7, 1005);
         },
         rowTakenOut.c_str(), nullptr},
        {"column J of D taken out, and a note below the lines",
         [](sheet::Worksheet& d, sheet::Worksheet&) {
             EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Columns, 10, -1));
             d.putText(30, 1, QStringLiteral("代車の件は別紙"));
         },
         columnTakenOutOfD.c_str(), nullptr},
        // rows put in are found wherever the other faults are
        {"two blank rows put in, and the discount rate typed over",
         [](sheet::Worksheet& d, sheet::Worksheet&) {
             EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Rows, 6, 2));
             d.putNumber(1, 7, 1005);
         },
         rowsPutInAndARate.c_str(),
         [](sheet::Worksheet& d, sheet::Worksheet&) {
             EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Rows, 6, -2));
             d.putNumber(1, 7, 0);  // the discount rate the estimate shows
         }},
        {"a blank row put in among the lines, and the labour rate emptied",
         [](sheet::Worksheet& d, sheet::Worksheet&) {
             EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Rows, 8, 1));
             d.clear(1, 15);
         },
         rowPutInAmongTheLines.c_str(),
         [](sheet::Worksheet& d, sheet::Worksheet&) {
             EXPECT_TRUE(wbtest::shift(d, wbtest::Along::Rows, 8, -1));
             d.putNumber(1, 15, 7200);  // the rate 作業作成 shows
         }},
        // a line, numbered, is never cleared as a note would be
        {"a numbered line typed in below the lines",
         [](sheet::Worksheet& d, sheet::Worksheet&) {
             d.putNumber(30, 1, 6);
             d.putText(30, 3, QStringLiteral("追加の作業"));
         },
         lineBelow.c_str(), nullptr},
        // a count put to the lines left would open with totals the lines do not give
        {"the last work line cleared and its count emptied",
         [](sheet::Worksheet& d, sheet::Worksheet&) {
             for (int col = 1; col <= 11; ++col) d.clear(10, col);
             d.clear(2, 1);
         },
         lastLineClearedAndItsCount.c_str(), nullptr},
    };
    // The shop's estimate: five work lines, three painting lines, two non-taxable items.
    mitumori::loadSampleDocument();
    gFileName = QStringLiteral("見積261214.xlsx");
    gRato = 7200;
    ModuleVariables original;
    const QByteArray saved = saveAndReadBack(original);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(saved, [&](Workbook& wb) { c.edit(*wb.sheet(QStringLiteral("D")), *wb.sheet(QStringLiteral("P"))); },
                      QString::fromUtf8(c.said));
        if (c.follow) {
            auto wb = openSaved();
            ASSERT_TRUE(wb);
            c.follow(*wb->sheet(QStringLiteral("D")), *wb->sheet(QStringLiteral("P")));
            ASSERT_TRUE(wb->saveAs(target()));
        } else {
            ASSERT_TRUE(wbtest::writeBytes(target(), saved));
        }
        opensAs(original);
    }
}

// Trying steps on a copy reads it again each time, as often as a refusal may wait for: a sheet
// beyond the cells an estimate holds, or so many places to try that the search stops, gets no
// step that could not be tried (only undoing or the backup), and so do more steps than a
// message can show.
TEST_F(EstimateXlsTest, PastWhatCanBeTriedOnlyUndoingOrTheBackupIsOffered)
{
    const QString undo = QStringLiteral("表計算ソフトで元に戻すか（閉じる前なら Ctrl+Z）、バックアップがあれば\r\n"
                                        "Mitsumori フォルダーに戻してから、もう一度開いてください。");
    struct Case {
        const char* name;
        int firstRow, rows, every, columns;  // notes in column A on, in every n-th row
        const char* said;
    };
    const Case cases[] = {
        {"more cells than an estimate holds", 40, 1820, 1, 11,
         "明細の行が、行数と合いません。\r\n"
         "・作業明細（行数はシート「D」のセル A2 で 5）：40 行目から 1859 行目は行数の外です。\r\n"
         "このファイルでは、直し方を確かめきれません。\r\n"},
        {"more places to try than a search may", 40, 401, 2, 1,
         "明細の行が、行数と合いません。\r\n"
         "・作業明細（行数はシート「D」のセル A2 で 5）：40 行目、42 行目、44 行目、46 行目、48 行目、ほか 396 か所は行数の外です。\r\n"
         "このファイルでは、直し方を確かめきれません。\r\n"},
        {"more steps than a message shows", 40, 21, 1, 1,
         "明細の行が、行数と合いません。\r\n"
         "・作業明細（行数はシート「D」のセル A2 で 5）：40 行目から 60 行目は行数の外です。\r\n"
         "直すところが多すぎて、ここには挙げきれません。\r\n"},
    };
    mitumori::loadSampleDocument();
    gFileName = QStringLiteral("見積261214.xlsx");
    ModuleVariables original;
    const QByteArray saved = saveAndReadBack(original);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(
            saved,
            [&](Workbook& wb) {
                for (int i = 0; i < c.rows; ++i)
                    for (int col = 1; col <= c.columns; ++col)
                        wb.sheet(QStringLiteral("D"))->putText(c.firstRow + i * c.every, col, QStringLiteral("メモ%1").arg(i));
            },
            QString::fromUtf8(c.said) + undo);
        // undone
        ASSERT_TRUE(wbtest::writeBytes(target(), saved));
        opensAs(original);
    }
}

// A cell that cannot be read as its variable's kind, a total's, a line's or any other, refuses
// the workbook, naming each in the user's words: a save would write over what could not be read.
// The steps give the value the file tells (a total, a line's amount from its own cells or from
// its total, a flag no saved estimate holds set) and name what the forms show; followed, the
// estimate opens as it was. A value the file cannot tell (a painting line's material of its
// day) leaves only undoing or the backup.
TEST_F(EstimateXlsTest, ACellThatCannotBeReadRefusesTheWorkbookNamingIt)
{
    mitumori::loadSampleDocument();
    gFileName = QStringLiteral("見積261214.xlsx");
    gRato = 7200;
    gPaintRato = 6100;
    ModuleVariables original;
    const QByteArray saved = saveAndReadBack(original);
    const auto unreadable = [](Workbook& wb) {
        wb.sheet(QStringLiteral("D"))->putText(1, 15, QStringLiteral("abc"));   // O1 gRato
        wb.sheet(QStringLiteral("D"))->putNumber(1, 16, 40000);                 // P1 beyond 16 bits
        wb.sheet(QStringLiteral("D"))->putText(2, 2, QStringLiteral("三万"));    // B2, a total
        wb.sheet(QStringLiteral("D"))->putText(2, 5, QStringLiteral("たぶん"));  // E2 gBookFlag
        wb.sheet(QStringLiteral("D"))->putText(8, 8, QStringLiteral("二千"));    // H8, a unit price
        wb.sheet(QStringLiteral("D"))->putText(11, 14, QStringLiteral("x"));     // N11, a non-taxable amount
        wb.sheet(QStringLiteral("P"))->putText(12, 5, QStringLiteral("12万"));   // E12, the painting subtotal
    };
    const QString faults = QStringLiteral("次のセルの値を使えません。\r\n"
                                          "・レーバーレート（シート「D」のセル O1）：「abc」は 0 から 32767 までの整数ではありません\r\n"
                                          "・塗装のレーバーレート（シート「D」のセル P1）：40000 は 0 から 32767 までの整数ではありません\r\n"
                                          "・作業の工賃計（シート「D」のセル B2）：「三万」は金額ではありません\r\n"
                                          "・ブックの印（シート「D」のセル E2）：「たぶん」は TRUE か FALSE ではありません\r\n"
                                          "・作業 3 行目の部品単価（シート「D」のセル H8）：「二千」は金額ではありません\r\n"
                                          "・非課税項目 2 行目の金額（シート「D」のセル N11）：「x」は金額ではありません\r\n"
                                          "・塗装の小計（シート「P」のセル E12）：「12万」は金額ではありません\r\n");
    expectRefused(saved, unreadable,
                  faults + QStringLiteral("次のとおり直してから、もう一度開いてください。\r\n"
                                          "・シート「D」のセル O1 に、レーバーレートを入れる（作業作成の「レーバーレート」の円、0 から 32767 まで）\r\n"
                                          "・シート「D」のセル P1 に、塗装のレーバーレートを入れる（塗装作成の「レート」の円、0 から 32767 まで）\r\n"
                                          "・シート「D」のセル B2 に 37,600 を入れる（作業の工賃計：明細から）\r\n"
                                          "・シート「D」のセル E2 に FALSE を入れる（ブックの印）\r\n"
                                          "・シート「D」のセル H8 に 12,800 を入れる（作業 3 行目の部品単価：部品計 ÷ 個数）\r\n"
                                          "・シート「D」のセル N11 に 16,400 を入れる（非課税項目 2 行目の金額：非課税項目の小計から）\r\n"
                                          "・シート「P」のセル E12 に 73,520 を入れる（塗装の小計：工賃計、加算額、バンパと係数から）"));
    // each step as it reads, the rates as 作業作成 and 塗装作成 show them
    savedWith(wbtest::fileBytes(target()), [](Workbook& wb) {
        wb.sheet(QStringLiteral("D"))->putNumber(1, 15, 7200);
        wb.sheet(QStringLiteral("D"))->putNumber(1, 16, 6100);
        wb.sheet(QStringLiteral("D"))->putNumber(2, 2, 37600);
        wb.sheet(QStringLiteral("D"))->putBoolean(2, 5, false);
        wb.sheet(QStringLiteral("D"))->putNumber(8, 8, 12800);
        wb.sheet(QStringLiteral("D"))->putNumber(11, 14, 16400);
        wb.sheet(QStringLiteral("P"))->putNumber(12, 5, 73520);
    });
    opensAs(original);

    expectRefused(
        saved,
        [&](Workbook& wb) {
            unreadable(wb);
            wb.sheet(QStringLiteral("P"))->putText(19, 9, QStringLiteral("?"));  // I19, a line's material
        },
        faults + QStringLiteral("・塗装 2 行目の材料費（シート「P」のセル I19）：「?」は金額ではありません\r\n"
                                "シート「P」のセル I19 に入っていた値は、このファイルからは分かりません。\r\n"
                                "表計算ソフトで元に戻すか（閉じる前なら Ctrl+Z）、バックアップがあれば\r\n"
                                "Mitsumori フォルダーに戻してから、もう一度開いてください。"));
}

// A cell the program always writes and a figure depends on (the rates, the rounding rule, the
// print and simple-repair settings, the bumper and the additions) emptied by hand is not read
// as 0: the workbook is refused naming it, with the value to put there where the file tells it
// (the pages the lines fill, the additions' rows, the painting figures that hold), what the cell
// takes where a form shows it (the rates), no choice at all for the simple repair (made again
// when it is next used), and only undoing or the backup where the file cannot tell (the
// rounding rule; the bumper and additions where more than one amount would hold). Each message
// followed literally opens the estimate as it was. Cells the program leaves empty in some
// documents (no lines, no painting, no discount, no deposit, no memo, no tax rate) open as they
// are.
TEST_F(EstimateXlsTest, AnEmptiedCellAFigureDependsOnIsNamedAndNeverReadAsZero)
{
    const char* const undo = "表計算ソフトで元に戻すか（閉じる前なら Ctrl+Z）、バックアップがあれば\r\n"
                             "Mitsumori フォルダーに戻してから、もう一度開いてください。";
    struct Case {
        int16_t roundPos;  // the estimate's rounding place (its mode rounds up)
        const char* sheet;
        int row, col;
        const char* named;
        const char* step;  // nullptr: the file cannot tell, and only undoing or the backup is offered
        double typed;      // what the clerk types as the step says
    };
    const Case cases[] = {
        {1, "D", 1, 15, "レーバーレート（シート「D」のセル O1）",
         "シート「D」のセル O1 に、レーバーレートを入れる（作業作成の「レーバーレート」の円、0 から 32767 まで）", 7200},
        {1, "D", 1, 16, "塗装のレーバーレート（シート「D」のセル P1）",
         "シート「D」のセル P1 に、塗装のレーバーレートを入れる（塗装作成の「レート」の円、0 から 32767 まで）", 6100},
        {1, "D", 2, 16, "端数処理の位（シート「D」のセル P2）", nullptr, 0},
        {1, "D", 2, 17, "端数処理の方法（シート「D」のセル Q2）", nullptr, 0},
        {1, "D", 1, 18, "印刷する枚数（シート「D」のセル R1）", "シート「D」のセル R1 に 1 を入れる（印刷する枚数：作業明細の行数から）", 1},
        {1, "D", 2, 8, "簡易修理の作業区分（シート「D」のセル H2）",
         "シート「D」のセル H2、I2、J2、K2 に 0 を入れる（簡易修理の選択：0 は選んでいないことを表し、作業作成の「簡易補修見積」で選び直します）", 0},
        {1, "D", 2, 11, "カラー区分（シート「D」のセル K2）",
         "シート「D」のセル H2、I2、J2、K2 に 0 を入れる（簡易修理の選択：0 は選んでいないことを表し、作業作成の「簡易補修見積」で選び直します）", 0},
        {1, "P", 3, 3, "付加指数の金額（シート「P」のセル C3）", "シート「P」のセル C3 に 6,800 を入れる（付加指数の金額：付加指数の各行の金額の合計）", 6800},
        // rounded to the ten, several amounts give the same material and subtotal
        {1, "P", 1, 3, "バンパの金額（シート「P」のセル C1）", nullptr, 0},
        {1, "P", 10, 2, "塗装の加算額（シート「P」のセル B10）", nullptr, 0},
        // not rounded, one does
        {0, "P", 1, 3, "バンパの金額（シート「P」のセル C1）", "シート「P」のセル C1 に 18,400 を入れる（バンパの金額：塗装の材料費と小計から）", 18400},
        {0, "P", 10, 2, "塗装の加算額（シート「P」のセル B10）", "シート「P」のセル B10 に 14,800 を入れる（塗装の加算額：塗装の材料費と小計から）", 14800},
    };
    QByteArray saved;
    ModuleVariables original;
    int16_t savedPos = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        if (c.roundPos != savedPos) {
            resetDocumentForTesting();
            mitumori::loadSampleDocument();
            gFileName = QStringLiteral("見積261214.xlsx");
            gEditMode = true;
            gRato = 7200;
            gPaintRato = 6100;
            gRoundPos = c.roundPos;
            gRoundMode = 2;
            gPrintPages = 1;
            gSagyoKubun = 2;
            gSyaryoA = 1;
            gSyaryoB = 3;
            gColorKubun = 1;
            gBumpaSum = 18400;
            gBumpaSet = true;
            // the additional indexes as their dialog hands them on: the amounts of the rows
            gFuka.set(0, 4, QStringLiteral("2,800"));
            gFuka.set(5, 3, QStringLiteral("4,000"));
            gFukaSum = 6800;
            gFukaSet = true;
            gPaintSettings[10] = QStringLiteral("6,800");
            gKasanSum = 14800;
            wbtest::settleTotals(moduleVariables());
            saved = saveAndReadBack(original);
            savedPos = c.roundPos;
        }
        const sheet::CellValue value = Workbook::fromData(saved)->sheet(QString::fromLatin1(c.sheet))->value(c.row, c.col);
        ASSERT_EQ(value.type, sheet::CellValue::Type::Number);
        const QString emptied = QStringLiteral("次のセルの値を使えません。\r\n・") + QString::fromUtf8(c.named) + QStringLiteral("が空です\r\n");
        expectRefused(saved, [&](Workbook& wb) { wb.sheet(QString::fromLatin1(c.sheet))->clear(c.row, c.col); },
                      c.step ? emptied + QStringLiteral("次のとおり直してから、もう一度開いてください。\r\n・") + QString::fromUtf8(c.step)
                             : emptied + QStringLiteral("シート「%1」のセル %2 に入っていた値は、このファイルからは分かりません。\r\n")
                                             .arg(QLatin1String(c.sheet), sheet::cellAddress(c.row, c.col)) +
                                   QString::fromUtf8(undo));
        // the step carried out as it reads, or the file put back as undoing does
        QStringList changed;
        if (!c.step) {
            ASSERT_TRUE(wbtest::writeBytes(target(), saved));
        } else if (c.row == 2 && c.col >= 8 && c.col <= 11) {
            savedWith(wbtest::fileBytes(target()), [](Workbook& wb) {
                for (int col = 8; col <= 11; ++col) wb.sheet(QStringLiteral("D"))->putNumber(2, col, 0);
            });
            changed = QStringList{QStringLiteral("D!H2"), QStringLiteral("D!I2"), QStringLiteral("D!J2"), QStringLiteral("D!K2")};
        } else {
            savedWithCell(wbtest::fileBytes(target()), c.sheet, c.row, c.col, sheet::CellValue::ofNumber(c.typed));
        }
        // every line and figure as saved; the simple repair's choice is to be made again
        opensAs(original, changed);
        if (!changed.isEmpty()) {
            EXPECT_TRUE(gSagyoKubun == 0 && gSyaryoA == 0 && gSyaryoB == 0 && gColorKubun == 0);
        }
    }

    // What the program leaves empty is no fault: nothing entered at all,
    resetDocumentForTesting();
    gFileName = QStringLiteral("見積261214.xlsx");
    gEditMode = true;
    msg.clear();
    roundTrip();
    EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
    // no discount, deposit, memo or painting,
    mitumori::loadSampleDocument();
    gFileName = QStringLiteral("見積261214.xlsx");
    gEditMode = true;
    gNebikiRitu.clear();
    gNebiki.clear();
    gAzukari.clear();
    gMemo.clear();
    gPaintRows = 0;
    gPaintLines.redim(0, 9);
    gZairyoKeisu.clear();
    gKasanSum = 0;
    wbtest::settleTotals(moduleVariables());
    ModuleVariables expected = roundTrip();
    EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
    const QStringList diff = wbtest::differences(expected, moduleVariables());
    EXPECT_TRUE(diff.isEmpty()) << diff.join(u'\n').toStdString();
    // and no tax rate, as an older version may have left it: the totals show 未計算.
    savedWithCell(wbtest::fileBytes(target()), "D", 3, 12, sheet::CellValue());
    resetDocumentForTesting();
    gFileName = QStringLiteral("見積261214.xlsx");
    EXPECT_TRUE(LoadEstimateXls());
    EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
    EXPECT_TRUE(gKData[11].isEmpty());
}

// A line's figure the program cannot read is never written over: a unit price left as a formula
// without its result refuses the workbook, the file stays as it was, and nothing is loaded that
// a save could write back empty.
TEST_F(EstimateXlsTest, ALineCellThatCannotBeReadIsNeverWrittenOver)
{
    mitumori::loadSampleDocument();
    gFileName = QStringLiteral("見積261214.xlsx");
    ASSERT_TRUE(SaveEstimateXls());
    ASSERT_TRUE(wbtest::putFormula(target(), "D", 8, 8, QStringLiteral("1000*2")));
    const QByteArray withFormula = wbtest::fileBytes(target());
    resetDocumentForTesting();
    gFileName = QStringLiteral("見積261214.xlsx");
    msg.answer(vb::vbOK);
    EXPECT_FALSE(LoadEstimateXls());
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("・作業 3 行目の部品単価（シート「D」のセル H8）"))) << msg.last().text.toStdString();
    EXPECT_EQ(gWorkRows, 0);
    EXPECT_EQ(wbtest::fileBytes(target()), withFormula);
    EXPECT_TRUE(openSaved()->sheet(QStringLiteral("D"))->hasFormula(8, 8));
}

// A figure the lines decide whatever the rate or rule (a parts amount from its unit price and
// quantity, a labour typed in by hand, a total of lines or of other totals) that is not what
// the lines give is asked about once, naming each with the file's figure and the lines'. Yes
// opens the estimate with every one of them computed again from the lines, so that nothing
// contradicts; No leaves the file unopened and the document as it was.
TEST_F(EstimateXlsTest, FiguresThatAreNotWhatTheLinesGiveAreAskedAbout)
{
    struct Case {
        const char* name;
        std::function<void(Workbook&)> change;
        const char* asked;
        std::function<bool()> computedAgain;
    };
    const Case cases[] = {
        {"a unit price changed", [](Workbook& wb) { wb.sheet(QStringLiteral("D"))->putNumber(6, 8, 2000); },
         "・作業 1 行目の部品計（シート「D」のセル J6）\r\n　単価 2,000 × 個数 1 = 2,000、ファイルでは 38,500\r\n"
         "・作業の部品計（シート「D」のセル C2）\r\n　ファイル 52,260　明細から 15,760\r\n"
         "・作業の小計（シート「D」のセル D2）\r\n　ファイル 89,860　明細から 53,360",
         [] { return gWorkLines.at(0, 9) == QStringLiteral("2,000") && gBuhinSum == 15760 && gWorkSubTotal == 53360; }},
        {"a quantity changed", [](Workbook& wb) { wb.sheet(QStringLiteral("D"))->putNumber(10, 9, 10); },
         "・作業 5 行目の部品計（シート「D」のセル J10）\r\n　単価 120 × 個数 10 = 1,200、ファイルでは 960\r\n"
         "・作業の部品計（シート「D」のセル C2）\r\n　ファイル 52,260　明細から 52,500\r\n"
         "・作業の小計（シート「D」のセル D2）\r\n　ファイル 89,860　明細から 90,100",
         [] { return gWorkLines.at(4, 9) == QStringLiteral("1,200") && gBuhinSum == 52500 && gWorkSubTotal == 90100; }},
        {"a labour put into a line without index", [](Workbook& wb) { wb.sheet(QStringLiteral("D"))->putNumber(10, 7, 5000); },
         "・作業 5 行目の工賃（シート「D」のセル G10）\r\n　指数も入力した工賃もありません、ファイルでは 5,000",
         [] { return gWorkLines.at(4, 6).isEmpty() && gKoutinSum == 37600 && gWorkSubTotal == 89860; }},
        {"a work total typed", [](Workbook& wb) { wb.sheet(QStringLiteral("D"))->putNumber(2, 2, 20000); },
         "・作業の工賃計（シート「D」のセル B2）\r\n　ファイル 20,000　明細から 37,600", [] { return gKoutinSum == 37600; }},
        {"a non-taxable total typed", [](Workbook& wb) { wb.sheet(QStringLiteral("D"))->putNumber(8, 14, 1); },
         "・非課税項目の小計（シート「D」のセル N8）\r\n　ファイル 1　明細から 34,050", [] { return gHikazeiSum == 34050; }},
        // the material and subtotal under a painting labour total follow it, by the document's rule
        {"a painting line's labour changed", [](Workbook& wb) { wb.sheet(QStringLiteral("P"))->putNumber(20, 8, 21200); },
         "・塗装の工賃計（シート「P」のセル C12）\r\n　ファイル 50,400　明細から 60,400\r\n"
         "・塗装の材料費（シート「P」のセル D12）\r\n　係数 0.2589041 ×（工賃計 60,400 + 加算額 8,000 + バンパ 0）= 17,709、ファイルでは 15,120\r\n"
         "・塗装の小計（シート「P」のセル E12）\r\n　工賃計 60,400 + 加算額 8,000 + バンパ 0 + 材料費 17,709 = 86,109、ファイルでは 73,520",
         [] { return gPaintKoutinSum == 60400 && gPaintZairyoSum == 17709 && gPaintSubTotal == 86109; }},
        // the material and subtotal are taken only as their own figures give them under a rule
        {"the painting subtotal typed", [](Workbook& wb) { wb.sheet(QStringLiteral("P"))->putNumber(12, 5, 83520); },
         "・塗装の小計（シート「P」のセル E12）\r\n　工賃計 50,400 + 加算額 8,000 + バンパ 0 + 材料費 15,120 = 73,520、ファイルでは 83,520",
         [] { return gPaintZairyoSum == 15120 && gPaintSubTotal == 73520; }},
        {"the painting material typed", [](Workbook& wb) { wb.sheet(QStringLiteral("P"))->putNumber(12, 4, 25120); },
         "・塗装の材料費（シート「P」のセル D12）\r\n　係数 0.2589041 ×（工賃計 50,400 + 加算額 8,000 + バンパ 0）= 15,120、ファイルでは 25,120",
         [] { return gPaintZairyoSum == 15120 && gPaintSubTotal == 73520; }},
        {"the bumper typed",
         [](Workbook& wb) {
             wb.sheet(QStringLiteral("P"))->putBoolean(1, 2, true);  // on an estimate whose bumper was entered
             wb.sheet(QStringLiteral("P"))->putNumber(1, 3, 10000);
         },
         "・塗装の材料費（シート「P」のセル D12）\r\n　係数 0.2589041 ×（工賃計 50,400 + 加算額 8,000 + バンパ 10,000）= 17,709、ファイルでは 15,120\r\n"
         "・塗装の小計（シート「P」のセル E12）\r\n　工賃計 50,400 + 加算額 8,000 + バンパ 10,000 + 材料費 17,709 = 86,109、ファイルでは 73,520",
         [] { return gBumpaSum == 10000 && gPaintZairyoSum == 17709 && gPaintSubTotal == 86109; }},
        {"the additions typed", [](Workbook& wb) { wb.sheet(QStringLiteral("P"))->putNumber(10, 2, 18000); },
         "・塗装の材料費（シート「P」のセル D12）\r\n　係数 0.2589041 ×（工賃計 50,400 + 加算額 18,000 + バンパ 0）= 17,709、ファイルでは 15,120\r\n"
         "・塗装の小計（シート「P」のセル E12）\r\n　工賃計 50,400 + 加算額 18,000 + バンパ 0 + 材料費 17,709 = 86,109、ファイルでは 73,520",
         [] { return gKasanSum == 18000 && gPaintZairyoSum == 17709 && gPaintSubTotal == 86109; }},
        {"the coefficient typed", [](Workbook& wb) { wb.sheet(QStringLiteral("P"))->putNumber(12, 6, 1000.2589041); },
         "・塗装の材料費（シート「P」のセル D12）\r\n　係数 1000.2589041 ×（工賃計 50,400 + 加算額 8,000 + バンパ 0）= 58,415,120、ファイルでは 15,120\r\n"
         "・塗装の小計（シート「P」のセル E12）\r\n　工賃計 50,400 + 加算額 8,000 + バンパ 0 + 材料費 58,415,120 = 58,473,520、ファイルでは 73,520",
         [] { return gPaintZairyoSum == 58415120 && gPaintSubTotal == 58473520; }},
        // an emptied total is nothing held, never 0 taken unseen
        {"a work total emptied", [](Workbook& wb) { wb.sheet(QStringLiteral("D"))->clear(2, 2); },
         "・作業の工賃計（シート「D」のセル B2）\r\n　ファイル 空欄　明細から 37,600", [] { return gKoutinSum == 37600; }},
    };
    mitumori::loadSampleDocument();
    gFileName = QStringLiteral("見積261214.xlsx");
    ASSERT_TRUE(SaveEstimateXls());
    const QByteArray saved = wbtest::fileBytes(target());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        savedWith(saved, c.change);
        const QByteArray changed = wbtest::fileBytes(target());
        for (int answer : {vb::vbNo, vb::vbYes}) {
            resetDocumentForTesting();
            gFileName = QStringLiteral("見積261214.xlsx");
            gEditMode = true;
            ModuleVariables before = moduleVariables();
            msg.clear();
            msg.answer(answer);
            EXPECT_EQ(LoadEstimateXls(), answer == vb::vbYes);
            ASSERT_EQ(msg.boxes().size(), 1u);
            EXPECT_EQ(msg.last().text, QStringLiteral("見積書「見積261214.xlsx」の金額が、明細から計算した金額と合いません。\r\n") +
                                           QString::fromUtf8(c.asked) +
                                           QStringLiteral("\r\n明細から計算し直して開きますか？\r\nはい：明細から計算し直して開く\r\n"
                                                          "いいえ：開かない（ファイルは変わりません）"));
            EXPECT_EQ(msg.last().style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
            EXPECT_EQ(wbtest::fileBytes(target()), changed);
            EXPECT_FALSE(vb::isLoaded<dlgWait>());
            if (answer == vb::vbNo) {
                EXPECT_TRUE(wbtest::differences(before, moduleVariables()).isEmpty());
                continue;
            }
            EXPECT_TRUE(c.computedAgain());
            // saved so, it opens without a question
            msg.clear();
            ASSERT_TRUE(SaveEstimateXls());
            resetDocumentForTesting();
            gFileName = QStringLiteral("見積261214.xlsx");
            EXPECT_TRUE(LoadEstimateXls());
            EXPECT_TRUE(msg.boxes().empty());
            EXPECT_TRUE(c.computedAgain());
            ASSERT_TRUE(wbtest::writeBytes(target(), changed));
        }
    }
}

// Every sum and product the totals question shows adds up as it is written: where the rounding
// rule changed a figure, the figure before it is shown and then what the rule made of it; a
// parts amount with a fraction of a yen shows the fraction before it is taken to whole yen.
TEST_F(EstimateXlsTest, EveryFigureTheQuestionShowsAddsUpAsWritten)
{
    mitumori::loadSampleDocument();
    gFileName = QStringLiteral("見積261214.xlsx");
    gEditMode = true;
    gRoundPos = 2;  // １０の位, 四捨五入
    gRoundMode = 1;
    wbtest::settleTotals(moduleVariables());
    ASSERT_TRUE(SaveEstimateXls());
    savedWith(wbtest::fileBytes(target()), [](Workbook& wb) {
        wb.sheet(QStringLiteral("P"))->putNumber(1, 3, 16400);  // the bumper
        wb.sheet(QStringLiteral("D"))->putNumber(10, 8, 125);   // a unit price
        wb.sheet(QStringLiteral("D"))->putNumber(10, 9, 1.5);   // and its quantity
    });
    resetDocumentForTesting();
    gFileName = QStringLiteral("見積261214.xlsx");
    msg.answer(vb::vbNo);
    EXPECT_FALSE(LoadEstimateXls());
    ASSERT_EQ(msg.boxes().size(), 1u);
    const QString text = msg.last().text;
    EXPECT_TRUE(text.contains(QStringLiteral(
        "・作業 5 行目の部品計（シート「D」のセル J10）\r\n　単価 125 × 個数 1.5 = 187.5、円未満を丸めて 188、ファイルでは 960\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(
        "・塗装の材料費（シート「P」のセル D12）\r\n"
        "　係数 0.2589041 ×（工賃計 50,400 + 加算額 8,000 + バンパ 16,400）= 19,366、端数処理して 19,400、ファイルでは 15,120\r\n"
        "・塗装の小計（シート「P」のセル E12）\r\n"
        "　工賃計 50,400 + 加算額 8,000 + バンパ 16,400 + 材料費 19,366（端数処理前）= 94,166、端数処理して 94,200、ファイルでは 73,520")))
        << text.toStdString();
    // and whatever the figures: the terms before each "=" give the figure after it
    const QRegularExpression number(QStringLiteral("[0-9][0-9,]*(\\.[0-9]+)?"));
    const auto figures = [&](const QString& part) {
        std::vector<double> out;
        for (auto it = number.globalMatch(part); it.hasNext();) out.push_back(it.next().captured().remove(u',').toDouble());
        return out;
    };
    int checked = 0;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        const qsizetype eq = line.indexOf(QStringLiteral("= "));
        if (eq < 0 || line.contains(QStringLiteral("係数"))) continue;
        const std::vector<double> terms = figures(line.left(eq));
        const std::vector<double> result = figures(line.mid(eq + 2));
        ASSERT_FALSE(terms.empty() || result.empty()) << line.toStdString();
        const double made = line.contains(u'×') ? terms[0] * terms[1] : std::accumulate(terms.begin(), terms.end(), 0.0);
        EXPECT_EQ(made, result[0]) << line.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}

// Lines whose amounts add up beyond an amount, alone or in the estimate's totals, can be neither
// checked nor taken: the workbook is refused, saying which total, and nothing is taken.
TEST_F(EstimateXlsTest, LinesWhoseSumIsNoAmountRefuseTheWorkbook)
{
    struct Case {
        std::function<void(Workbook&)> change;
        const char* said;
    };
    const Case cases[] = {
        {[](Workbook& wb) {
             wb.sheet(QStringLiteral("D"))->putNumber(6, 7, 2e9);
             wb.sheet(QStringLiteral("D"))->putNumber(7, 7, 2e9);
         },
         "明細の金額を合わせると、作業の工賃計が大きすぎます。"},
        {[](Workbook& wb) {
             wb.sheet(QStringLiteral("D"))->putNumber(6, 7, 2e9);
             wb.sheet(QStringLiteral("P"))->putNumber(18, 8, 2e8);
         },
         "明細から計算すると、合計金額(A+B)が大きすぎます。"},
    };
    wbtest::fillLines(moduleVariables(), 2, 1, 0);
    gWorkLines.set(0, 5, QStringLiteral("1.00"));  // labour priced from an index, which reads any amount
    gZairyoKeisu.clear();
    wbtest::settleTotals(moduleVariables());
    ASSERT_TRUE(SaveEstimateXls());
    const QByteArray saved = wbtest::fileBytes(target());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        expectRefused(saved, c.change,
                      QString::fromUtf8(c.said) + QStringLiteral("\r\n表計算ソフトで元に戻すか（閉じる前なら Ctrl+Z）、バックアップがあれば\r\n"
                                                                 "Mitsumori フォルダーに戻してから、もう一度開いてください。"));
    }
}

// A cell a spreadsheet program left with a formula gives the result stored with it; without
// one it cannot be read, and refuses the workbook as any cell that cannot be read.
TEST_F(EstimateXlsTest, AFormulaGivesItsStoredResultAndWithoutOneCannotBeRead)
{
    enum Outcome { Taken, Refused };
    struct Case {
        const char* sheet;
        int row, col;
        const char* formula;
        const char* result;  // "": none stored
        bool textResult;
        Outcome outcome;
        std::function<QString()> value;
        const char* expected;
        const char* said;  // what the message names
    };
    const Case cases[] = {
        {"D", 2, 2, "16100", "", false, Refused, [] { return QString::number(gKoutinSum); }, "0", "・作業の工賃計（シート「D」のセル B2）"},
        {"D", 2, 2, "30000+7600", "37600", false, Taken, [] { return QString::number(gKoutinSum); }, "37600", ""},
        {"D", 6, 8, "1000*2", "", false, Refused, [] { return gWorkLines.at(0, 7); }, "", "・作業 1 行目の部品単価（シート「D」のセル H6）"},
        {"D", 6, 8, "38500", "38500", false, Taken, [] { return gWorkLines.at(0, 7); }, "38,500", ""},
        {"D", 6, 3, "\"ﾊﾞﾝﾊﾟｰ\"", "ﾊﾞﾝﾊﾟｰ", true, Taken, [] { return gWorkLines.at(0, 2); }, "ﾊﾞﾝﾊﾟｰ", ""},
        {"D", 6, 7, "9600", "", false, Refused, [] { return gWorkLines.at(0, 6); }, "", "・作業 1 行目の工賃（シート「D」のセル G6）"},
        {"D", 2, 1, "5", "", false, Refused, [] { return QString::number(gWorkRows); }, "0", "・作業明細の行数（シート「D」のセル A2）：式の結果が保存されていません"},
        {"D", 2, 1, "2+3", "5", false, Taken, [] { return QString::number(gWorkRows); }, "5", ""},
    };
    mitumori::loadSampleDocument();
    gFileName = QStringLiteral("見積261214.xlsx");
    ASSERT_TRUE(SaveEstimateXls());
    const QByteArray saved = wbtest::fileBytes(target());
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1!%2 =%3").arg(QLatin1String(c.sheet), sheet::cellAddress(c.row, c.col), QString::fromUtf8(c.formula)).toStdString());
        ASSERT_TRUE(wbtest::writeBytes(target(), saved));
        ASSERT_TRUE(wbtest::putFormula(target(), c.sheet, c.row, c.col, QString::fromUtf8(c.formula), QString::fromUtf8(c.result), c.textResult));
        resetDocumentForTesting();
        gFileName = QStringLiteral("見積261214.xlsx");
        gEditMode = true;
        msg.clear();
        if (c.outcome != Taken) msg.answer(vb::vbOK);
        EXPECT_EQ(LoadEstimateXls(), c.outcome != Refused);
        EXPECT_EQ(c.value(), QString::fromUtf8(c.expected));
        ASSERT_EQ(msg.boxes().size(), c.outcome == Taken ? 0u : 1u);
        if (c.outcome == Taken) continue;
        const QString text = msg.last().text;
        EXPECT_TRUE(text.contains(QStringLiteral("を読み込めませんでした。"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.said))) << text.toStdString();
    }
}

// Every number the loader takes is taken to the precision and within the range it is shown and
// counted with: amounts to whole yen (halves to even, as the totals count them), indexes to two
// decimals, whole percents from 0 to 100, rates within what the rate dialog takes. Anything
// else refuses the workbook, named in the user's words. A figure that changes what the lines
// give is asked about (here answered yes).
TEST_F(EstimateXlsTest, ANumberIsTakenAsItIsShownAndCountedOrNamed)
{
    using CV = sheet::CellValue;
    enum Outcome { Taken, Asked, Refused };
    struct Case {
        const char* sheet;
        int row, col;
        CV cell;
        std::function<QString()> value;
        Outcome outcome;
        const char* expected;  // Taken or Asked: the value; Refused: what the message calls it
    };
    const auto work = [](int f) { return [f] { return gWorkLines.at(0, f); }; };
    const auto paint = [](int f) { return [f] { return gPaintLines.at(0, f); }; };
    const auto text = [](const QString& v) { return [&v] { return v; }; };
    const auto number = [](const int16_t& v) { return [&v] { return QString::number(v); }; };
    const Case cases[] = {
        // a work line: index, unit price, quantity, labour typed in
        {"D", 6, 6, CV::ofNumber(1.255), work(5), Taken, "1.26"},
        {"D", 6, 6, CV::ofText(QStringLiteral("1.5")), work(5), Taken, "1.50"},
        {"D", 6, 6, CV::ofText(QStringLiteral("1.2.3")), work(5), Refused, "作業 1 行目の指数"},
        {"D", 6, 6, CV::ofBoolean(true), work(5), Refused, "作業 1 行目の指数"},
        {"D", 6, 8, CV::ofNumber(1234.5), work(7), Asked, "1,234"},
        {"D", 6, 8, CV::ofText(QStringLiteral("12,000")), work(7), Asked, "12,000"},
        {"D", 6, 8, CV::ofText(QStringLiteral("安い")), work(7), Refused, "作業 1 行目の部品単価"},
        {"D", 6, 8, CV::ofNumber(3e9), work(7), Refused, "作業 1 行目の部品単価"},
        {"D", 6, 9, CV::ofNumber(1.5), work(8), Asked, "1.5"},
        {"D", 6, 9, CV::ofText(QStringLiteral("二個")), work(8), Refused, "作業 1 行目の個数"},
        {"D", 6, 11, CV::ofNumber(1234.5), work(10), Asked, "1234"},
        {"D", 6, 11, CV::ofText(QStringLiteral("x")), work(10), Refused, "作業 1 行目の入力した工賃"},
        // a painting line: index, labour typed in, material
        {"P", 18, 6, CV::ofNumber(2.345), paint(5), Taken, "2.35"},
        {"P", 18, 7, CV::ofNumber(1234.5), paint(6), Taken, "1,234"},
        {"P", 18, 9, CV::ofNumber(999.5), paint(8), Taken, "1,000"},
        {"P", 18, 9, CV::ofText(QStringLiteral("材料")), paint(8), Refused, "塗装 1 行目の材料費"},
        // the discount, the deposit, the tax rate, the rates
        {"D", 1, 7, CV::ofNumber(12.5), text(gNebikiRitu), Taken, "12"},
        {"D", 1, 7, CV::ofNumber(150), text(gNebikiRitu), Refused, "値引き率"},
        {"D", 1, 8, CV::ofNumber(1234.5), text(gNebiki), Taken, "1234"},
        {"D", 1, 8, CV::ofText(QStringLiteral("1,000")), text(gNebiki), Taken, "1,000"},
        {"D", 1, 8, CV::ofText(QStringLiteral("なし")), text(gNebiki), Refused, "値引き額"},
        {"D", 1, 9, CV::ofText(QStringLiteral("5,000.5")), text(gAzukari), Taken, "5000"},
        {"D", 1, 9, CV::ofText(QStringLiteral("-")), text(gAzukari), Refused, "預かり金額"},
        {"D", 3, 12, CV::ofText(QStringLiteral("8.5")), text(gKData[11]), Taken, "8"},
        {"D", 3, 12, CV::ofNumber(-5), text(gKData[11]), Refused, "消費税率"},
        {"D", 1, 15, CV::ofNumber(7777.5), number(gRato), Taken, "7778"},
        {"D", 1, 15, CV::ofNumber(-1), number(gRato), Refused, "レーバーレート"},
        {"D", 1, 16, CV::ofBoolean(true), number(gPaintRato), Refused, "塗装のレーバーレート"},
        // the rounding rule and the material coefficient the painting totals are worked out from
        {"P", 12, 6, CV::ofNumber(0.35), text(gZairyoKeisu), Taken, "0.35"},
        {"P", 12, 6, CV::ofText(QStringLiteral("三割")), text(gZairyoKeisu), Refused, "材料費の係数"},
        {"D", 2, 16, CV::ofNumber(3), number(gRoundPos), Refused, "端数処理の位"},
        {"D", 2, 17, CV::ofNumber(0), number(gRoundMode), Refused, "端数処理の方法"},
    };
    // A document without painting amounts: its material is 0 whatever the coefficient.
    wbtest::fillLines(moduleVariables(), 1, 1, 0);
    gPaintLines.set(0, 7, QString());
    gRoundPos = 2;
    gRoundMode = 1;
    gRato = 100;
    gPaintRato = 200;
    gNebikiRitu = QStringLiteral("5");
    gNebiki = QStringLiteral("0");
    gAzukari = QStringLiteral("0");
    gKData[11] = QStringLiteral("10");
    gZairyoKeisu = QStringLiteral("0.3");
    wbtest::settleTotals(moduleVariables());
    ASSERT_TRUE(SaveEstimateXls());
    const QByteArray saved = wbtest::fileBytes(target());
    const ModuleVariables document = moduleVariables();
    for (const Case& c : cases) {
        const QString cell = sheet::cellAddress(c.row, c.col);
        SCOPED_TRACE(QStringLiteral("%1!%2").arg(QLatin1String(c.sheet), cell).toStdString());
        savedWithCell(saved, c.sheet, c.row, c.col, c.cell);
        moduleVariables() = document;
        const QString before = c.value();
        msg.clear();
        if (c.outcome == Asked) msg.answer(vb::vbYes);
        if (c.outcome == Refused) msg.answer(vb::vbOK);
        EXPECT_EQ(LoadEstimateXls(), c.outcome != Refused);
        if (c.outcome != Refused) {
            EXPECT_EQ(c.value(), QString::fromUtf8(c.expected));
            EXPECT_EQ(msg.boxes().size(), c.outcome == Asked ? 1u : 0u) << msg.last().text.toStdString();
            if (c.outcome == Asked) {
                EXPECT_TRUE(msg.last().text.contains(QStringLiteral("明細から計算した金額と合いません"))) << msg.last().text.toStdString();
            }
            continue;
        }
        EXPECT_EQ(c.value(), before);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_TRUE(msg.last().text.contains(QStringLiteral("・%1（シート「%2」のセル %3）").arg(QString::fromUtf8(c.expected), QLatin1String(c.sheet), cell)))
            << msg.last().text.toStdString();
    }
}

// The writer refuses what the loader refuses, by the same limits, and writes nothing.
TEST_F(EstimateXlsTest, ADocumentTheLoaderWouldRefuseIsNotWritten)
{
    struct Case {
        int work, paint, hikazei;
        std::function<void()> edit;
        const char* refusal;
    };
    const auto none = [] {};
    const Case cases[] = {
        {400, 1, 1, none, "作業明細の行数「400」は、0 から 394 までの整数ではありません"},
        {395, 1, 1, none, "作業明細の行数「395」は、0 から 394 までの整数ではありません"},
        {1, 74, 1, none, "塗装明細の行数「74」は、0 から 73 までの整数ではありません"},
        {1, 1, 10, none, "非課税明細の行数「10」は、0 から 9 までの整数ではありません"},
        {-1, 1, 1, none, "作業明細の行数「-1」は、0 から 394 までの整数ではありません"},
        // the figures the totals are worked out from
        {2, 1, 1, [] { gWorkLines.set(1, 6, QStringLiteral(".")); }, "作業 2 行目の工賃「.」は金額ではありません"},
        {2, 1, 1, [] { gWorkLines.set(0, 9, QStringLiteral("3e10")); }, "作業 1 行目の部品計「3e10」は金額ではありません"},
        {2, 1, 1, [] { gHikazei.set(0, 2, QStringLiteral("未定")); }, "非課税項目 1 行目の金額「未定」は金額ではありません"},
        {2, 1, 1, [] { gPaintLines.set(0, 7, QStringLiteral("-")); }, "塗装 1 行目の工賃「-」は金額ではありません"},
        {2, 1, 1, [] { gZairyoKeisu = QStringLiteral("三割"); }, "材料費の係数が正しくありません"},
        {2, 1, 1, [] { gRoundPos = 3; }, "端数処理の位が正しくありません"},
        {2, 1, 1, [] { gRoundPos = 2, gRoundMode = 0; }, "端数処理の方法が正しくありません"},
    };
    ASSERT_TRUE(wbtest::writeBytes(target(), "the old workbook"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        resetDocumentForTesting();
        gFileName = QStringLiteral("見積261214.xlsx");
        gEditMode = true;
        wbtest::fillLines(moduleVariables(), std::max(c.work, 0), c.paint, c.hikazei);
        gWorkRows = static_cast<int16_t>(c.work);
        c.edit();
        msg.clear();
        msg.answer(vb::vbOK);
        EXPECT_FALSE(SaveEstimateXls());
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, QStringLiteral("ファイル名　") + target() + QStringLiteral("を保存できませんでした。\r\n見積書は保存されていません。\r\n") +
                                       QString::fromUtf8(c.refusal) + QStringLiteral("。"));
        EXPECT_EQ(wbtest::fileBytes(target()), QByteArray("the old workbook"));
        EXPECT_EQ(QDir(programPath(QStringLiteral("Mitsumori"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("見積261214.xlsx")});
        EXPECT_FALSE(vb::isLoaded<dlgWait>());
    }
}

// A line count that is no whole number within what a document holds, or that was emptied, would
// make the lines and the totals disagree: the workbook is refused, naming the cell and the count
// its lines give, and with that count put in it opens. The limits themselves load.
TEST_F(EstimateXlsTest, ALineCountOutsideWhatADocumentHoldsRefusesTheWorkbook)
{
    struct Case {
        const char* sheet;
        int row, col;
        sheet::CellValue value;
        int lines;  // what it opens with
        bool refused;
    };
    using CV = sheet::CellValue;
    const Case cases[] = {
        {"D", 2, 1, CV::ofText(QStringLiteral("十二")), 0, true},
        {"D", 2, 1, CV::ofNumber(30000), 0, true},
        {"D", 2, 1, CV::ofNumber(40000), 0, true},
        {"D", 2, 1, CV::ofNumber(395), 0, true},
        {"D", 2, 1, CV::ofNumber(-1), 0, true},
        {"D", 2, 1, CV::ofNumber(2.5), 0, true},
        {"D", 2, 1, CV::ofBoolean(true), 0, true},
        {"D", 2, 1, CV::empty(), 0, true},
        {"P", 12, 2, CV::ofNumber(74), 2, true},
        {"P", 12, 2, CV::ofText(QStringLiteral("abc")), 2, true},
        {"P", 12, 2, CV::empty(), 2, true},
        {"D", 8, 12, CV::ofNumber(10), 1, true},
        {"D", 8, 12, CV::empty(), 1, true},
        // a count as text, holding the lines it counts (the largest counts load in
        // TheLargestDocumentComesBack)
        {"D", 2, 1, CV::ofText(QStringLiteral("0")), 0, false},
        {"P", 12, 2, CV::ofText(QStringLiteral("2")), 2, false},
        {"D", 8, 12, CV::ofNumber(1), 1, false},
    };
    // no work lines, so that a count of 0 leaves none below it
    wbtest::fillLines(moduleVariables(), 0, 2, 1);
    wbtest::settleTotals(moduleVariables());
    ASSERT_TRUE(SaveEstimateXls());
    const QByteArray saved = wbtest::fileBytes(target());
    for (const Case& c : cases) {
        const QString cell = sheet::cellAddress(c.row, c.col);
        SCOPED_TRACE(QStringLiteral("%1!%2").arg(QLatin1String(c.sheet), cell).toStdString());
        savedWithCell(saved, c.sheet, c.row, c.col, c.value);
        resetDocumentForTesting();
        gFileName = QStringLiteral("見積261214.xlsx");
        gRato = 1;
        ModuleVariables before = moduleVariables();
        msg.clear();
        if (c.refused) {
            msg.answer(vb::vbOK);
            EXPECT_FALSE(LoadEstimateXls());
            ASSERT_EQ(msg.boxes().size(), 1u);
            const QString text = msg.last().text;
            EXPECT_TRUE(text.startsWith(QStringLiteral("見積書「見積261214.xlsx」を読み込めませんでした。"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("の行数（シート「%1」のセル %2）").arg(QLatin1String(c.sheet), cell))) << text.toStdString();
            // and what to put there, which lets it open
            const QString step = QStringLiteral("・シート「%1」のセル %2 に %3 を入れる").arg(QLatin1String(c.sheet), cell).arg(c.lines);
            EXPECT_TRUE(text.contains(step)) << text.toStdString();
            EXPECT_TRUE(wbtest::differences(before, moduleVariables()).isEmpty());
            savedWithCell(saved, c.sheet, c.row, c.col, CV::ofNumber(c.lines));
            msg.clear();
        }
        EXPECT_TRUE(LoadEstimateXls());
        EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
        const auto& block = c.sheet[0] == 'P' ? estimatecells::paintBlock() : c.col == 1 ? estimatecells::workBlock() : estimatecells::hikazeiBlock();
        EXPECT_EQ(moduleVariables().*(block.count), c.lines);
        EXPECT_EQ((moduleVariables().*(block.lines)).ubound1(), c.lines);
    }
}

TEST_F(EstimateXlsTest, LoadingLeavesStateModeAndNameAndTheTemplateAlone)
{
    gDenpyoNo = QStringLiteral("261214001");
    ASSERT_TRUE(SaveEstimateXls());
    const QByteArray templateBytes = wbtest::fileBytes(programPath(QStringLiteral("temp/newfile.xlsx")));
    const QByteArray savedBytes = wbtest::fileBytes(target());
    gDocState = DocStateNew;
    gDenpyoNo.clear();
    ASSERT_TRUE(LoadEstimateXls());
    EXPECT_EQ(gDenpyoNo, QStringLiteral("261214001"));
    EXPECT_EQ(gDocState, DocStateNew);
    EXPECT_TRUE(gEditMode);
    EXPECT_EQ(gFileName, QStringLiteral("見積261214.xlsx"));
    EXPECT_EQ(wbtest::fileBytes(programPath(QStringLiteral("temp/newfile.xlsx"))), templateBytes);
    EXPECT_EQ(wbtest::fileBytes(target()), savedBytes);
    EXPECT_FALSE(vb::isLoaded<dlgWait>());
}

// --- the questions before replacing a workbook ---------------------------------------------

enum class Existing { None, Foreign, Own };

struct OverwriteCase {
    const char* name;
    int16_t state;
    bool editMode;
    Existing existing;
    int answer;            // 0: no box expected
    int expectedStyle;
    const char* boxEnds;   // the end of the box text
    bool saved;
};

class OverwriteTest : public EstimateXlsTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteTest, AsksBeforeReplacing)
{
    const OverwriteCase& c = GetParam();
    gEditMode = c.editMode;
    gDenpyoNo = QStringLiteral("first");
    if (c.existing == Existing::Own) {
        const bool edit = gEditMode;
        gEditMode = true;
        ASSERT_TRUE(SaveEstimateXls());
        gEditMode = edit;
    } else if (c.existing == Existing::Foreign) {
        ASSERT_TRUE(wbtest::writeBytes(target(), "another estimate"));
    }
    const QByteArray before = wbtest::fileBytes(target());
    vb::FormRegistry::instance().clearShowLog();
    gDocState = c.state;
    gDenpyoNo = QStringLiteral("second");
    if (c.answer) msg.answer(c.answer);

    EXPECT_EQ(SaveEstimateXls(), c.saved);

    if (c.answer) {
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().style, c.expectedStyle);
        EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("ファイル名　") + target())) << msg.last().text.toStdString();
        EXPECT_TRUE(msg.last().text.endsWith(QString::fromUtf8(c.boxEnds))) << msg.last().text.toStdString();
        EXPECT_EQ(msg.last().title, vb::applicationTitle());
    } else {
        EXPECT_TRUE(msg.boxes().empty());
    }
    if (c.saved) {
        EXPECT_EQ(gDocState, DocStateNamed);
        auto wb = openSaved();
        ASSERT_TRUE(wb);
        EXPECT_EQ(wb->sheet(QStringLiteral("D"))->value(1, 1), CellValue::ofText(QStringLiteral("second")));
        EXPECT_EQ(currentEstimateWorkbook(), QFileInfo(target()).canonicalFilePath());
    } else {
        EXPECT_EQ(gDocState, c.state);
        EXPECT_EQ(wbtest::fileBytes(target()), before);
        EXPECT_FALSE(waitShown());
    }
    EXPECT_FALSE(vb::isLoaded<dlgWait>());
}

const char* const kDelete = "は既に存在しています。\r\n既存のファイルを削除しますか？";
const char* const kReplace = "は既に存在しています。\r\n別の見積書のファイルです。置き換えますか？";
const char* const kSave = "を保存します。";

INSTANTIATE_TEST_SUITE_P(
    States, OverwriteTest,
    ::testing::Values(
        // no file: no question in any state or mode
        OverwriteCase{"NoFileNone", DocStateNone, false, Existing::None, 0, 0, "", true},
        OverwriteCase{"NoFileNew", DocStateNew, false, Existing::None, 0, 0, "", true},
        OverwriteCase{"NoFileNamed", DocStateNamed, false, Existing::None, 0, 0, "", true},
        OverwriteCase{"NoFileEdit", DocStateNone, true, Existing::None, 0, 0, "", true},
        // a new document over an existing file: the delete question
        OverwriteCase{"NewAnswerNo", DocStateNew, false, Existing::Foreign, vb::vbNo, 36, kDelete, false},
        OverwriteCase{"NewAnswerYes", DocStateNew, false, Existing::Foreign, vb::vbYes, 36, kDelete, true},
        OverwriteCase{"NoneAnswerNo", DocStateNone, false, Existing::Foreign, vb::vbNo, 36, kDelete, false},
        OverwriteCase{"NewOverOwnAnswerYes", DocStateNew, false, Existing::Own, vb::vbYes, 36, kDelete, true},
        // a named document over its own workbook: the notice, then replaced
        OverwriteCase{"NamedOwn", DocStateNamed, false, Existing::Own, vb::vbOK, 32, kSave, true},
        // edit mode over its own workbook: replaced without a box
        OverwriteCase{"EditOwn", DocStateNone, true, Existing::Own, 0, 0, "", true},
        OverwriteCase{"EditOwnNamed", DocStateNamed, true, Existing::Own, 0, 0, "", true},
        // a named document or edit mode over another document's workbook: asked, No by default
        OverwriteCase{"NamedForeignNo", DocStateNamed, false, Existing::Foreign, vb::vbNo, 36 + 256, kReplace, false},
        OverwriteCase{"NamedForeignYes", DocStateNamed, false, Existing::Foreign, vb::vbYes, 36 + 256, kReplace, true},
        OverwriteCase{"EditForeignNo", DocStateNone, true, Existing::Foreign, vb::vbNo, 36 + 256, kReplace, false},
        OverwriteCase{"EditForeignYes", DocStateNamed, true, Existing::Foreign, vb::vbYes, 36 + 256, kReplace, true}),
    [](const ::testing::TestParamInfo<OverwriteCase>& info) { return std::string(info.param.name); });

TEST_F(EstimateXlsTest, AWorkbookOpenedFromDiskIsTheDocumentsOwn)
{
    gDenpyoNo = QStringLiteral("opened");
    ASSERT_TRUE(SaveEstimateXls());
    forgetCurrentEstimateWorkbook();
    ASSERT_TRUE(LoadEstimateXls());
    gEditMode = false;
    gDocState = DocStateNamed;
    msg.answer(vb::vbOK);
    EXPECT_TRUE(SaveEstimateXls());
    EXPECT_EQ(msg.last().style, 32);
}

// --- failures ----------------------------------------------------------------------------------

TEST_F(EstimateXlsTest, AFailedSaveKeepsTheOldWorkbookAndSaysSo)
{
    gEditMode = false;
    ASSERT_TRUE(wbtest::writeBytes(target(), "the old workbook"));
    ASSERT_TRUE(wbtest::writeBytes(programPath(QStringLiteral("temp/newfile.xlsx")), "broken template"));
    gDocState = DocStateNew;
    msg.answer(vb::vbYes);  // yes, replace it
    msg.answer(vb::vbOK);   // the failure
    EXPECT_FALSE(SaveEstimateXls());
    ASSERT_EQ(msg.boxes().size(), 2u);
    EXPECT_EQ(msg.last().style, 16);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("ファイル名　") + target() + QStringLiteral("を保存できませんでした。")));
    EXPECT_EQ(wbtest::fileBytes(target()), QByteArray("the old workbook"));
    EXPECT_EQ(gDocState, DocStateNew);
    EXPECT_FALSE(vb::isLoaded<dlgWait>());
    EXPECT_TRUE(currentEstimateWorkbook().isEmpty());
}

TEST_F(EstimateXlsTest, AMissingTemplateIsPutBackAndAMissingFolderMade)
{
    ASSERT_TRUE(QFile::remove(programPath(QStringLiteral("temp/newfile.xlsx"))));
    ASSERT_TRUE(QDir(programPath(QStringLiteral("Mitsumori"))).removeRecursively());
    EXPECT_TRUE(SaveEstimateXls());
    EXPECT_TRUE(QFileInfo(target()).isFile());
    EXPECT_TRUE(QFileInfo(programPath(QStringLiteral("temp/newfile.xlsx"))).isFile());
}

TEST_F(EstimateXlsTest, ASaveThatCannotBeWrittenIsReported)
{
    // a folder where the workbook should go
    ASSERT_TRUE(QDir().mkpath(target()));
    gDocState = DocStateNamed;
    msg.answer(vb::vbYes);
    msg.answer(vb::vbOK);
    EXPECT_FALSE(SaveEstimateXls());
    EXPECT_EQ(msg.last().style, 16);
    EXPECT_TRUE(QFileInfo(target()).isDir());
    EXPECT_EQ(QDir(programPath(QStringLiteral("Mitsumori"))).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(EstimateXlsTest, FileNamesCannotLeaveTheEstimatesFolder)
{
    for (const QString& name : {QStringLiteral("../escape.xlsx"), QStringLiteral("sub/x.xlsx"), QStringLiteral("sub\\x.xlsx"),
                               QStringLiteral(".xlsx"), QString(), QStringLiteral("tab\tname.xlsx"), QStringLiteral("..")}) {
        gFileName = name;
        msg.answer(vb::vbOK);
        EXPECT_FALSE(SaveEstimateXls()) << name.toStdString();
        EXPECT_EQ(msg.last().style, 48);
        EXPECT_TRUE(msg.last().text.contains(QStringLiteral("は使えません。")));
        msg.answer(vb::vbOK);
        EXPECT_FALSE(LoadEstimateXls()) << name.toStdString();
        EXPECT_EQ(msg.last().style, 48);
    }
    EXPECT_FALSE(QFileInfo::exists(programPath(QStringLiteral("escape.xlsx"))));
    EXPECT_EQ(QDir(programPath(QStringLiteral("Mitsumori"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
}

TEST_F(EstimateXlsTest, AMissingWorkbookIsReportedAndNothingChanges)
{
    gFileName = QStringLiteral("ない.xlsx");
    wbtest::fillFixedCells(moduleVariables());
    ModuleVariables before = moduleVariables();
    msg.answer(vb::vbOK);
    EXPECT_FALSE(LoadEstimateXls());
    EXPECT_EQ(msg.last().text, target() + QStringLiteral("が存在しません。\r\nもう一度ファイルを確認してください。"));
    EXPECT_EQ(msg.last().style, 64);
    EXPECT_TRUE(wbtest::differences(before, moduleVariables()).isEmpty());
    EXPECT_FALSE(waitShown());
}

TEST_F(EstimateXlsTest, ABrokenOrForeignWorkbookChangesNothing)
{
    wbtest::fillFixedCells(moduleVariables());
    wbtest::fillLines(moduleVariables(), 5, 3, 2);
    ModuleVariables before = moduleVariables();
    // not a workbook at all; a workbook without the data sheets; a truncated estimate
    ASSERT_TRUE(SaveEstimateXls());
    const QByteArray good = wbtest::fileBytes(target());
    const std::vector<std::pair<QByteArray, QString>> files = {
        {QByteArray("not a workbook"), QStringLiteral("ブックのファイル（.xlsx）ではありません")},
        {wbtest::fileBytes(programPath(QStringLiteral("temp/Profits.xlsx"))), QStringLiteral("シート「P」がありません")},
        {good.left(good.size() / 2), QStringLiteral("ファイルが途中で切れているか、壊れています")}};
    for (const auto& [bytes, reason] : files) {
        ASSERT_TRUE(wbtest::writeBytes(target(), bytes));
        resetDocumentForTesting();
        moduleVariables() = before;
        gRato = 1;  // would change if anything were taken over
        ModuleVariables expected = moduleVariables();
        msg.answer(vb::vbOK);
        EXPECT_FALSE(LoadEstimateXls());
        EXPECT_EQ(msg.last().style, 48);
        // the cause once, then what to do; the file by its name, which no line break parts
        EXPECT_EQ(msg.last().text, QStringLiteral("見積書「見積261214.xlsx」を読み込めませんでした。\r\n") + reason +
                                       QStringLiteral("。\r\n見積書は読み込まれていません。\r\n"
                                                      "バックアップがあれば Mitsumori フォルダーに戻してから開くか、\r\n"
                                                      "別の見積書を選んでください。"));
        EXPECT_FALSE(msg.last().text.contains(QStringLiteral("zip"))) << msg.last().text.toStdString();
        EXPECT_TRUE(wbtest::differences(expected, moduleVariables()).isEmpty());
        EXPECT_EQ(gRato, 1);
        EXPECT_FALSE(vb::isLoaded<dlgWait>());
    }
}

TEST_F(EstimateXlsTest, AWorkbookBeyondWhatARealOneHoldsIsRefusedWithItsReason)
{
    // an estimate whose sheet D unpacks to far more than a workbook holds (a small file made
    // to fill memory), and one with more rows than a sheet can have
    ASSERT_TRUE(SaveEstimateXls());
    const QString dPart = QStringLiteral("xl/worksheets/sheet1.xml");  // sheet D of the template
    ASSERT_TRUE(openSaved()->sheet(1)->name() == QStringLiteral("D"));
    const std::string head = R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    const std::string tail = "</sheetData></worksheet>";
    struct Case {
        size_t rows;
        const char* reason;
    };
    for (const Case& c : {Case{static_cast<size_t>(sheet::kMaxPartBytes / 6) + 1, "MB"}, Case{static_cast<size_t>(sheet::kMaxRows) + 1, "行が多すぎます"}}) {
        std::string bomb = head;
        for (size_t i = 0; i < c.rows; ++i) bomb += "<row/>";
        bomb += tail;
        ASSERT_TRUE(wbtest::replacePart(target(), dPart, QByteArray::fromStdString(bomb)));
        EXPECT_LT(QFileInfo(target()).size(), 1024 * 1024);
        gRato = 1;
        ModuleVariables before = moduleVariables();
        msg.answer(vb::vbOK);
        EXPECT_FALSE(LoadEstimateXls());
        EXPECT_TRUE(msg.last().text.contains(QStringLiteral("を読み込めませんでした。"))) << msg.last().text.toStdString();
        EXPECT_TRUE(msg.last().text.contains(QString::fromUtf8(c.reason))) << msg.last().text.toStdString();
        EXPECT_TRUE(wbtest::differences(before, moduleVariables()).isEmpty());
        EXPECT_FALSE(vb::isLoaded<dlgWait>());
    }
}

TEST_F(EstimateXlsTest, TemplatesAreInstalledButNeverOverwritten)
{
    const QString t = programPath(QStringLiteral("temp/newfile.xlsx"));
    const QString s = programPath(QStringLiteral("temp/Profits.xlsx"));
    ASSERT_TRUE(QFileInfo(t).isFile());
    ASSERT_TRUE(QFileInfo(s).isFile());
    ASSERT_TRUE(wbtest::writeBytes(t, "the shop's own template"));
    EXPECT_TRUE(installTemplates());
    EXPECT_EQ(wbtest::fileBytes(t), QByteArray("the shop's own template"));
    ASSERT_TRUE(QFile::remove(t));
    EXPECT_TRUE(installTemplates());
    auto wb = Workbook::open(t);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheetCount(), 7);
}
