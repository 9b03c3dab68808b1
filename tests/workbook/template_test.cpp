/*
 * Opens the estimate template the program ships, a fresh copy for each test in SetUp, and checks
 * its layout as the program relies on it. It holds seven sheets in a fixed order, and the two
 * hidden data sheets D and P are empty. The print sheets read only from D and P, and manual page
 * breaks put each work line and painting line on the page the page table gives it. The index
 * heading appears only on the A sheets. The sales template is checked for twelve month sheets and
 * a counter sheet.
 */
#include "apptest.h"

#include "platform/sheet/workbook.h"

#include <QRegularExpression>
#include <map>

using sheet::Workbook;
using sheet::Worksheet;

namespace {

// Page of a 1-based row by the sheet's manual page breaks.
int pageOfRow(const std::vector<int>& breaks, int row)
{
    // A break at row b ends a page after that row, so each break strictly above `row` adds a page;
    // with breaks {30, 75}, row 30 is page 1, row 31 page 2 and row 80 page 3.
    int page = 1;
    for (int b : breaks)
        if (row > b) ++page;
    return page;
}

// The page a work line must print on: 24 lines on page 1, then 41 per page.
int expectedMainPage(int line) { return line <= 24 ? 1 : 2 + (line - 25) / 41; }

// Row of the print sheet that shows data row `dataRow` of sheet `data` in column `col`.
std::map<int, int> rowsShowing(Worksheet& ws, int col, const QString& data)
{
    // Matches only formulas of the form D!B12&"" or P!C20&"", capturing the sheet in group 1, the
    // column letters in group 2 and the row in group 3; other formulas in that column are ignored.
    static const QRegularExpression re(QStringLiteral("^([DP])!([A-Z]+)([0-9]+)&\"\"$"));
    std::map<int, int> out;  // data row -> print row
    for (int r = 1; r <= ws.lastRow(); ++r) {
        const auto m = re.match(ws.formula(r, col));
        // When two print rows show the same data row, the later one overwrites the earlier in the
        // map.
        if (m.hasMatch() && m.captured(1) == data) out[m.captured(3).toInt()] = r;
    }
    return out;
}

}  // namespace

class TemplateTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        QString why;
        // `why` receives the reason the open failed, so the assertion below can print it.
        wb = Workbook::open(programPath(QStringLiteral("temp/newfile.xlsx")), &why);
        // An ASSERT in SetUp ends the test before its body runs, so no test dereferences a null
        // wb.
        ASSERT_TRUE(wb) << why.toStdString();
    }
    std::unique_ptr<Workbook> wb;
};

TEST_F(TemplateTest, HasTheSevenSheetsWithHiddenDataSheets)
{
    EXPECT_EQ(wb->sheetNames(), (QStringList{QStringLiteral("D"), QStringLiteral("P"), QStringLiteral("PrintMainA"),
                                             QStringLiteral("PrintMain B"), QStringLiteral("PrintSub"), QStringLiteral("PaintA"),
                                             QStringLiteral("PaintB")}));
    EXPECT_TRUE(wb->isSheetHidden(QStringLiteral("D")));
    EXPECT_TRUE(wb->isSheetHidden(QStringLiteral("P")));
    // mid(2) skips the first two names, which the previous test requires to be D and P.
    for (const QString& s : wb->sheetNames().mid(2)) {
        EXPECT_FALSE(wb->isSheetHidden(s)) << s.toStdString();
        EXPECT_FALSE(wb->printArea(s).isEmpty()) << s.toStdString();
    }
    // the data sheets are the program's alone
    EXPECT_EQ(wb->sheet(QStringLiteral("D"))->lastRow(), 0);
    EXPECT_EQ(wb->sheet(QStringLiteral("P"))->lastRow(), 0);
}

TEST_F(TemplateTest, PrintSheetsDrawOnlyFromTheDataSheets)
{
    // Captures the sheet name before each "!", bare or quoted; a quoted name keeps its quotes, so
    // it never equals D or P and fails the check.
    static const QRegularExpression sheetRef(QStringLiteral("('[^']+'|[A-Za-z_][A-Za-z0-9_ ]*)!"));
    for (const QString& name : wb->sheetNames().mid(2)) {
        Worksheet* ws = wb->sheet(name);
        int formulas = 0;
        for (int r = 1; r <= ws->lastRow(); ++r)
            for (int c = 1; c <= 12; ++c) {
                if (!ws->hasFormula(r, c)) continue;
                ++formulas;
                auto it = sheetRef.globalMatch(ws->formula(r, c));
                while (it.hasNext()) {
                    const QString s = it.next().captured(1);
                    EXPECT_TRUE(s == QStringLiteral("D") || s == QStringLiteral("P")) << name.toStdString() << " " << s.toStdString();
                }
            }
        // More than 300 formulas per sheet shows that the scan found the formulas, so an empty
        // loop cannot pass this test.
        EXPECT_GT(formulas, 300) << name.toStdString();
    }
}

TEST_F(TemplateTest, WorkLinesFallOnThePagesOfThePageTable)
{
    for (const QString& name : {QStringLiteral("PrintMainA"), QStringLiteral("PrintMain B"), QStringLiteral("PrintSub")}) {
        Worksheet* ws = wb->sheet(name);
        const std::vector<int> breaks = ws->rowBreaks();
        EXPECT_EQ(breaks.size(), 10u) << name.toStdString();
        const std::map<int, int> rows = rowsShowing(*ws, 2, QStringLiteral("D"));  // column B shows 部位
        for (int line = 1; line <= 394; ++line) {
            auto it = rows.find(5 + line);
            ASSERT_NE(it, rows.end()) << name.toStdString() << " line " << line;
            EXPECT_EQ(pageOfRow(breaks, it->second), expectedMainPage(line)) << name.toStdString() << " line " << line;
        }
        EXPECT_EQ(pageOfRow(breaks, rows.at(5 + 393)), 10);
        EXPECT_EQ(pageOfRow(breaks, rows.at(5 + 394)), 11);
        // lines keep their order down the sheet
        int previous = 0;
        // The map iterates in ascending data row, so print rows must rise with it.
        for (const auto& [dataRow, printRow] : rows) {
            EXPECT_GT(printRow, previous) << dataRow;
            previous = printRow;
        }
    }
}

TEST_F(TemplateTest, PaintingLinesTakeTwoPages)
{
    for (const QString& name : {QStringLiteral("PaintA"), QStringLiteral("PaintB")}) {
        Worksheet* ws = wb->sheet(name);
        const std::vector<int> breaks = ws->rowBreaks();
        ASSERT_EQ(breaks.size(), 1u);
        const std::map<int, int> rows = rowsShowing(*ws, 2, QStringLiteral("P"));
        for (int line = 1; line <= 91; ++line) {
            // Painting line n is read from row 17 + n of P.
            auto it = rows.find(17 + line);
            ASSERT_NE(it, rows.end()) << name.toStdString() << " line " << line;
            EXPECT_EQ(pageOfRow(breaks, it->second), line <= 43 ? 1 : 2) << name.toStdString() << " line " << line;
        }
    }
}

TEST_F(TemplateTest, OnlyTheASheetsShowTheIndex)
{
    // Collects every text cell in rows 1 to 40 and columns A to J as the sheet's headings.
    auto headings = [&](const QString& name) {
        Worksheet* ws = wb->sheet(name);
        QStringList all;
        for (int r = 1; r <= 40; ++r)
            for (int c = 1; c <= 10; ++c)
                if (ws->value(r, c).type == sheet::CellValue::Type::Text) all << ws->value(r, c).text;
        return all;
    };
    for (const char* s : {"PrintMainA", "PrintSub", "PaintA"}) EXPECT_TRUE(headings(QString::fromLatin1(s)).contains(QStringLiteral("指数"))) << s;
    for (const char* s : {"PrintMain B", "PaintB"}) EXPECT_FALSE(headings(QString::fromLatin1(s)).contains(QStringLiteral("指数"))) << s;
    // the line headings of the main form's grid
    for (const char* h : {"No", "部位", "作業部位・部品名", "部品番号", "作業", "工賃", "部品単価", "個数", "部品計"})
        EXPECT_TRUE(headings(QStringLiteral("PrintMain B")).contains(QString::fromUtf8(h))) << h;
}

TEST_F(TemplateTest, TheSalesTemplateHasMonthsYearAndCounters)
{
    auto sales = Workbook::open(programPath(QStringLiteral("temp/Profits.xlsx")));
    ASSERT_TRUE(sales);
    // Twelve month sheets, then the counters as sheet 14; sheet 13 is not checked here.
    ASSERT_EQ(sales->sheetCount(), 14);
    for (int m = 1; m <= 12; ++m) {
        Worksheet* ws = sales->sheet(m);
        EXPECT_EQ(ws->name(), QStringLiteral("%1月").arg(m));
        EXPECT_TRUE(ws->hasFormula(1, 1));  // title
        EXPECT_EQ(ws->value(3, 1).text, QStringLiteral("No."));
        EXPECT_EQ(ws->value(3, 2).text, QStringLiteral("顧客名"));
        EXPECT_EQ(ws->value(3, 24).text, QStringLiteral("請求金額"));
        // Only the title and the two header rows are filled, so entries start at row 4.
        EXPECT_EQ(ws->lastRow(), 3);
        // cells written later in an amount or date column take its format
        ws->putNumber(4, 11, 12000);
        EXPECT_EQ(ws->numberFormat(4, 11), QStringLiteral("#,###"));
        ws->putDate(4, 6, QDate(2026, 5, 1));
        EXPECT_EQ(ws->numberFormat(4, 6), QStringLiteral("yyyy/m/d"));
    }
    Worksheet* counters = sales->sheet(14);
    // Each month has one counter in row 1, column m, and it starts at zero.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(counters->value(1, m), sheet::CellValue::ofNumber(0));
    EXPECT_TRUE(counters->value(2, 1).isEmpty());
}
