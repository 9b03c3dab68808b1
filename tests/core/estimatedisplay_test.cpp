#include "core/documentlines.h"
#include "apptest.h"
#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "core/lineeditor.h"
#include "platform/vb/format.h"
#include "mitumori_support.h"

#include <QTableWidget>

namespace {

class EstimateDisplayTest : public AppTest {
protected:
    // The document is marked named before the form is shown, so the form is shown as holding an
    // open estimate.
    frmMitumori& show()
    {
        gDocState = DocStateNamed;
        auto& f = vb::form<frmMitumori>();
        f.Show();
        return f;
    }
    // Column 0 holds the 1-based line number; columns 1 to 10 hold traceable text. The column loop
    // runs to 10 inclusive.
    static void workLines(int n)
    {
        gWorkRows = static_cast<int16_t>(n);
        gWorkLines.redim(n, 10);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c <= 10; ++c) gWorkLines.set(i, c, c == 0 ? QString::number(i + 1) : QStringLiteral("w%1.%2").arg(i).arg(c));
    }
    // Painting lines are filled the same way over columns 0 to 8, with their own numbering from 1.
    static void paintLines(int p)
    {
        gPaintRows = static_cast<int16_t>(p);
        gPaintLines.redim(p, 9);
        for (int j = 0; j < p; ++j)
            for (int c = 0; c <= 8; ++c) gPaintLines.set(j, c, c == 0 ? QString::number(j + 1) : QStringLiteral("p%1.%2").arg(j).arg(c));
    }
    // Joining the result with no separator gives an empty string only when every cell of the row
    // is blank.
    static QStringList row(const vb::FlexGrid* g, int r)
    {
        QStringList out;
        for (int c = 0; c < g->Cols(); ++c) out << g->TextMatrix(r, c);
        return out;
    }
    // The text the grid puts in column 2 of the row that separates work lines from painting lines.
    static const QString heading;
};

const QString EstimateDisplayTest::heading = QStringLiteral("－　塗　装　内　容　－");

// An empty document still gets the full layout: 11 columns and 14 rows. The last column has width
// 0, so it takes no space.
TEST_F(EstimateDisplayTest, EmptyDocumentShowsTheEmptyLayout)
{
    auto& f = show();
    const vb::FlexGrid* g = f.HFlgSS;
    ASSERT_EQ(g->Cols(), 11);
    ASSERT_EQ(g->Rows(), 14);
    const char* captions[] = {"No ", " 部 位　", " 作 業 部 位　     　　　　　　  　", "部 品 番 号    ", " 作 業　  ",
                              "指　数", "工　賃　", "部品単価", "個数", "部品計　", ""};
    const int widths[] = {500, 1000, 3000, 2500, 1125, 750, 1000, 1000, 750, 1000, 0};
    for (int c = 0; c < 11; ++c) {
        EXPECT_EQ(g->TextMatrix(0, c), QString::fromUtf8(captions[c])) << c;
        EXPECT_EQ(g->ColWidth(c), widths[c]) << c;
    }
    for (int r = 1; r < 14; ++r) EXPECT_EQ(row(g, r).join(QString()), QString()) << r;
    EXPECT_FALSE(g->isHidden());

    // The summary layout keeps 14 rows but uses its own captions for columns 0 and 2.
    ShowSummaryGrid();  // what the editors' OK does once every line is deleted
    EXPECT_EQ(g->Rows(), 14);
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("No"));
    EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral(" 作 業 部 位　     　　　　　　　　　　　  　"));
    EXPECT_FALSE(g->isHidden());
}

TEST_F(EstimateDisplayTest, WorkLinesOnly)
{
    // Up to 10 work lines keep the 14-row layout. Eleven lines give 12 rows: the caption row plus
    // one per line.
    for (const auto& [n, rows] : {std::pair{3, 14}, {10, 14}, {11, 12}}) {
        SCOPED_TRACE(n);
        vb::FormRegistry::instance().resetForTesting();
        workLines(n);
        gPaintRows = 0;
        auto& f = show();
        const vb::FlexGrid* g = f.HFlgSS;
        EXPECT_EQ(g->Rows(), rows);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(g->TextMatrix(i + 1, 0), QString::number(i + 1));
            for (int c = 1; c <= 9; ++c) EXPECT_EQ(g->TextMatrix(i + 1, c), gWorkLines.at(i, c));
            // Grid column 10 stays blank even though each line holds text in its column 10.
            EXPECT_EQ(g->TextMatrix(i + 1, 10), QString());  // column 10 of a line is not shown
        }
        // The row after the last line is checked only when the grid has one.
        if (n + 1 < rows) {
            EXPECT_EQ(row(g, n + 1).join(QString()), QString());
        }
    }
}

TEST_F(EstimateDisplayTest, PaintingLinesOnly)
{
    gWorkRows = 0;
    paintLines(11);
    // Column 6 of a painting line is never shown, so this text must not appear anywhere.
    gPaintLines.set(0, 6, QStringLiteral("typed labour"));
    auto& f = show();
    const vb::FlexGrid* g = f.HFlgSS;
    // 11 painting lines plus the heading row and the caption row make 13 rows.
    EXPECT_EQ(g->Rows(), 13);
    // With no work lines, the heading takes row 1 and the painting lines start at row 2.
    EXPECT_EQ(row(g, 1), (QStringList{"", "", heading, "", "", "", "", "", "", "", ""}));
    for (int j = 0; j < 11; ++j) {
        const int r = j + 2;
        EXPECT_EQ(g->TextMatrix(r, 0), QString::number(j + 1));  // their own numbers
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(g->TextMatrix(r, c), gPaintLines.at(j, c));
        EXPECT_EQ(g->TextMatrix(r, 6), gPaintLines.at(j, 7));  // line labour
        EXPECT_EQ(g->TextMatrix(r, 7), QString());
        EXPECT_EQ(g->TextMatrix(r, 8), QString());
        EXPECT_EQ(g->TextMatrix(r, 9), gPaintLines.at(j, 8));  // material
    }
}

// Indexes of five digits and more, and the longest amounts, stand whole in their columns.
TEST_F(EstimateDisplayTest, LongIndexesAndAmountsAreShownWhole)
{
    // Each case fills the index and amount columns. It then checks that no cell in columns 5 to 9
    // needs more width than its column has.
    const struct {
        const char* name;
        const char* index;
        const char* amount;
        bool painting;
    } cases[] = {
        {"work index 99999", "99999", "1000", false},
        {"work index 20260.5", "20260.5", "1000", false},
        {"painting index 9999999", "9999999", "1000", true},
        {"amounts of eight digits", "1.5", "99999999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vb::FormRegistry::instance().resetForTesting();
        resetDocumentForTesting();
        if (c.painting) {
            paintLines(1);
            gPaintLines.set(0, 5, QString::fromLatin1(c.index));
            gPaintLines.set(0, 7, QString::fromLatin1(c.amount));
        } else {
            workLines(1);
            gWorkLines.set(0, 5, QString::fromLatin1(c.index));
            for (int col : {6, 7, 8, 9}) gWorkLines.set(0, col, QString::fromLatin1(c.amount));
        }
        auto& f = show();
        QAbstractItemView* view = f.HFlgSS->table();
        for (int col = 5; col <= 9; ++col)
            EXPECT_LE(view->sizeHintForColumn(col), f.HFlgSS->table()->columnWidth(col))
                << col << " " << f.HFlgSS->TextMatrix(c.painting ? 2 : 1, col).toStdString();
    }
}

// A line's amount shows the whole yen the editors and the totals count it as, whatever the cell
// holds: a fraction (from an older workbook) to whole yen, halves to even.
TEST_F(EstimateDisplayTest, AmountsShowTheWholeYenTheyAreCountedAs)
{
    const struct {
        const char* cell;
        const char* shown;
    } cases[] = {{"1234.5", "1,234"}, {"1235.5", "1,236"}, {"-2.5", "-2"}, {"1,234", "1,234"}, {"0", ""}, {"abc", "abc"}};
    workLines(6);
    paintLines(6);
    for (int i = 0; i < 6; ++i) {
        for (int c : {6, 7, 9}) gWorkLines.set(i, c, QString::fromUtf8(cases[i].cell));
        for (int c : {7, 8}) gPaintLines.set(i, c, QString::fromUtf8(cases[i].cell));
    }
    auto& f = show();
    const vb::FlexGrid* g = f.HFlgSS;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].cell);
        const QString shown = QString::fromUtf8(cases[i].shown);
        for (int c : {6, 7, 9}) EXPECT_EQ(g->TextMatrix(i + 1, c), shown) << "work column " << c;
        // Row 6 + 2 + i is the painting line i: below the caption row, six work rows and the
        // heading row.
        for (int c : {6, 9}) EXPECT_EQ(g->TextMatrix(6 + 2 + i, c), shown) << "painting column " << c;
        // Where the cell counts as an amount, the shown text must equal that counted amount
        // formatted.
        if (const auto counted = document::lineAmount(QString::fromUtf8(cases[i].cell))) {
            EXPECT_EQ(shown, vb::amountText(*counted));
        }
    }
}

TEST_F(EstimateDisplayTest, WorkAndPaintingLinesNumberedOnAcrossTheHeading)
{
    workLines(3);
    paintLines(2);
    auto& f = show();
    const vb::FlexGrid* g = f.HFlgSS;
    // 3 work rows, the heading and 2 painting rows fit in the 14-row layout.
    EXPECT_EQ(g->Rows(), 14);
    EXPECT_EQ(g->TextMatrix(3, 2), gWorkLines.at(2, 2));
    EXPECT_EQ(row(g, 4), (QStringList{"", "", heading, "", "", "", "", "", "", "", ""}));
    // Painting lines are numbered on from the work lines: their 1 and 2 become 4 and 5.
    EXPECT_EQ(g->TextMatrix(5, 0), QStringLiteral("4"));
    EXPECT_EQ(g->TextMatrix(6, 0), QStringLiteral("5"));
    EXPECT_EQ(g->TextMatrix(6, 2), gPaintLines.at(1, 2));
    EXPECT_EQ(g->TextMatrix(6, 6), gPaintLines.at(1, 7));
    EXPECT_EQ(g->TextMatrix(6, 9), gPaintLines.at(1, 8));
    EXPECT_EQ(row(g, 7).join(QString()), QString());

    // more lines than the layout: 8 + 5 lines need 15 rows
    workLines(8);
    paintLines(5);
    f.Form_Activate();
    EXPECT_EQ(g->Rows(), 15);
    EXPECT_EQ(g->TextMatrix(9, 2), heading);
    EXPECT_EQ(g->TextMatrix(14, 0), QStringLiteral("13"));

    // fewer lines again: activation clears what the longer filling left
    workLines(1);
    paintLines(0);
    f.Form_Activate();
    EXPECT_EQ(g->Rows(), 14);
    EXPECT_EQ(g->TextMatrix(2, 2), QString());
    EXPECT_EQ(g->TextMatrix(9, 2), QString());
}

TEST_F(EstimateDisplayTest, NonTaxableLabels)
{
    auto& f = show();
    gHikazeiRows = 3;
    gHikazei.redim(3, 2);
    for (int i = 0; i < 3; ++i) {
        gHikazei.set(i, 0, QString::number(i + 1));
        gHikazei.set(i, 1, QStringLiteral("項目%1").arg(i + 1));
        gHikazei.set(i, 2, QStringLiteral("1,00%1").arg(i));
    }
    ShowHikazeiLabels();
    // Index 0 of each label array holds the captions; line i of the table shows at index i + 1.
    EXPECT_EQ(f.lblNo[0]->Caption(), QStringLiteral("行"));
    EXPECT_EQ(f.lblHikazei[0]->Caption(), QStringLiteral("非課税項目"));
    EXPECT_EQ(f.lblHika[0]->Caption(), QStringLiteral("非課税金額"));
    EXPECT_EQ(f.lblNo[3]->Caption(), QStringLiteral("3"));
    EXPECT_EQ(f.lblHikazei[3]->Caption(), QStringLiteral("項目3"));
    EXPECT_EQ(f.lblHika[3]->Caption(), QStringLiteral("1,002"));
    for (int k = 4; k <= 9; ++k) EXPECT_EQ(f.lblHikazei[k]->Caption(), QString()) << k;

    // With no rows, every label from 1 to 9 is cleared.
    gHikazeiRows = 0;
    gHikazei.redim(0, 2);
    ShowHikazeiLabels();
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(f.lblNo[k]->Caption() + f.lblHikazei[k]->Caption() + f.lblHika[k]->Caption(), QString());
}

TEST_F(EstimateDisplayTest, CustomerToEstimateByAddresseeKind)
{
    const struct {
        const char* kind;
        const char* storedKind;
        const char* name;
        const char* company;
    } cases[] = {
        {"0", "0", "山田 太郎", "株式会社山田商事"},
        {"1", "1", "株式会社山田商事", "株式会社山田商事"},
        {"", "0", "山田 太郎", "株式会社山田商事"},
        {"2", "2", "前の氏名", "前の会社"},  // any other kind writes neither box
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto& f = show();
        f.txtName->setText(QStringLiteral("前の氏名"));
        f.txtKaisya->setText(QStringLiteral("前の会社"));
        mitumori::loadSampleDocument();
        gKokyaku[14] = QString::fromUtf8(c.kind);
        CustomerToEstimate();
        EXPECT_EQ(gKokyaku[14], QString::fromUtf8(c.storedKind));
        EXPECT_EQ(f.txtName->Text(), QString::fromUtf8(c.name));
        EXPECT_EQ(f.txtKaisya->Text(), QString::fromUtf8(c.company));
    }
}

TEST_F(EstimateDisplayTest, CustomerToEstimateJoinsTheVehicleFields)
{
    auto& f = show();
    mitumori::loadSampleDocument();
    CustomerToEstimate();
    // The maker and the model are joined with a blank between them.
    EXPECT_EQ(f.txtSname->Text(), QStringLiteral("ﾄﾖﾀ ﾌﾟﾘｳｽ"));
    EXPECT_EQ(f.txtSyatai->Text(), QStringLiteral("DAA-ZVW30-ZVW30-1234567"));
    EXPECT_EQ(f.txtSnen->Text(), QStringLiteral("H23"));
    EXPECT_EQ(f.txtKm->Text(), QStringLiteral("86000 km"));
    EXPECT_EQ(f.txtTouroku->Text(), QStringLiteral("練馬 330 さ 12-34"));
    EXPECT_EQ(f.txtKata->Text(), QStringLiteral("15412"));
    EXPECT_EQ(f.txtRui->Text(), QStringLiteral("0003"));
    EXPECT_EQ(f.txtColer->Text(), QStringLiteral("1F7"));
    EXPECT_EQ(f.txtEg->Text(), QStringLiteral("2ZR"));

    // Clearing these two fields leaves only the rest of the chassis text. The mileage box is left
    // empty rather than showing the unit alone.
    gHeader[5].clear();
    gHeader[12].clear();
    CustomerToEstimate();
    EXPECT_EQ(f.txtSyatai->Text(), QStringLiteral("ZVW30-1234567"));
    EXPECT_EQ(f.txtKm->Text(), QString());  // no mileage, no lone unit
    gHeader[3].clear();
    CustomerToEstimate();
    EXPECT_EQ(f.txtSname->Text(), QStringLiteral("ﾌﾟﾘｳｽ"));  // no maker, no leading blank
}

TEST_F(EstimateDisplayTest, LoadedEstimateIsShownWithEveryTotal)
{
    mitumori::loadSampleDocument();
    gDocState = DocStateNone;
    gEditMode = true;
    // The stored number has 8 digits; the caption pads it back to 9 with a leading zero.
    gDenpyoNo = QStringLiteral("61214003");  // the workbook dropped the leading zero
    gHdai = QStringLiteral("納品書");
    gBun1 = QStringLiteral("保存された文言");
    auto& f = vb::form<frmMitumori>();
    f.Show();
    ShowLoadedEstimate();
    EXPECT_EQ(f.lblBango->Caption(), QStringLiteral("061214003"));
    EXPECT_EQ(f.lblDay->Caption(), QStringLiteral("令和8年12月14日"));
    EXPECT_EQ(f.cboHdai->Text(), QStringLiteral("納品書"));
    EXPECT_EQ(f.cboKSyo->Text(), QStringLiteral("様"));
    EXPECT_EQ(f.lblBun1->Caption(), QStringLiteral("保存された文言"));
    EXPECT_EQ(gBun1, QStringLiteral("保存された文言"));
    EXPECT_EQ(f.lblKBun->Caption(), QStringLiteral("御見積金額"));
    EXPECT_EQ(f.txtName->Text(), QStringLiteral("山田 太郎"));
    EXPECT_EQ(f.HFlgSS->TextMatrix(6, 2), QStringLiteral("－　塗　装　内　容　－"));
    EXPECT_EQ(f.lblHikazei[2]->Caption(), QStringLiteral("重量税"));
    EXPECT_EQ(f.lblHZei->Caption(), QStringLiteral("34,050"));
    EXPECT_EQ(f.txtAzukari->Text(), QStringLiteral("50,000"));
    EXPECT_EQ(f.Caption(), QStringLiteral("Mivorex - 山田様261214.xlsx"));
    // 163,380 - 3,380 = 160,000; tax 16,000; + 34,050 - 50,000
    EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("160,000"));
    EXPECT_EQ(f.lblSZei->Caption(), QStringLiteral("16,000"));
    EXPECT_EQ(f.lblKei->Caption(), QStringLiteral("210,050"));
    EXPECT_EQ(f.lblSeikyu->Caption(), QStringLiteral("160,050"));
    EXPECT_EQ(f.lblGKei->Caption(), QStringLiteral("160,050"));

    // not editing: nothing is shown
    gEditMode = false;
    // A different number is set, so an unchanged caption shows that ShowLoadedEstimate wrote
    // nothing.
    gDenpyoNo = QStringLiteral("999999999");
    ShowLoadedEstimate();
    EXPECT_EQ(f.lblBango->Caption(), QStringLiteral("061214003"));
}

}  // namespace
