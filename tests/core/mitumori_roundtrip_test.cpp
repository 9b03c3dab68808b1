// The main form's totals survive saving the document, ending and opening it again.
#include "apptest.h"
#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "platform/forms/msgbox.h"
#include "mitumori_support.h"
#include "platform/sheet/workbook.h"
#include "ui.h"
#include "workbook/estimatexls.h"

#include <QFile>
#include <map>
#include <tuple>

namespace {

class MitumoriRoundTripTest : public AppTest {
protected:
    static QStringList totals(const frmMitumori& f)
    {
        QStringList out;
        for (const vb::Label* l : {f.lblKoutin, f.lblBuhin, f.lblSkei, f.lblPaint, f.lblZairyo, f.lblBumpa, f.lblPKei,
                                   f.lblGokei, f.lblNGo, f.lblZeiritu, f.lblSZei, f.lblZkomi, f.lblHZei, f.lblKei,
                                   f.lblSeikyu, f.lblGKei})
            out << l->Caption();
        out << f.txtNebiki1->Text() << f.txtNebiki2->Text() << f.txtAzukari->Text();
        for (int k = 1; k <= 9; ++k) out << f.lblHikazei[k]->Caption() + u'|' + f.lblHika[k]->Caption();
        return out;
    }

    // The program ends and starts again, with no document.
    void freshRun()
    {
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
        resetDocumentForTesting();
    }

    // The program ends and starts again; the saved workbook is opened for editing.
    frmMitumori& reopen()
    {
        const QString name = gFileName;
        freshRun();
        gEditMode = true;
        gFileName = name;
        EXPECT_TRUE(LoadEstimateXls());
        auto& again = vb::form<frmMitumori>();
        again.Show();
        ShowLoadedEstimate();
        return again;
    }

    // Every cell of the saved workbook's two data sheets, with its value and number format, as
    // our own reader gives them.
    struct Cell {
        sheet::CellValue value;
        QString format;
        bool operator==(const Cell&) const = default;
    };
    using Cells = std::map<std::tuple<QString, int, int>, Cell>;

    Cells savedCells() const
    {
        Cells cells;
        QString why;
        const auto wb = sheet::Workbook::open(programPath(QStringLiteral("Mitsumori/") + gFileName), &why);
        EXPECT_TRUE(wb) << why.toStdString();
        if (!wb) return cells;
        for (const QString& name : {QStringLiteral("D"), QStringLiteral("P")}) {
            const sheet::Worksheet* ws = wb->sheet(name);
            EXPECT_TRUE(ws) << name.toStdString();
            if (!ws) continue;
            for (const auto& [row, col] : ws->cells())
                cells[{name, row, col}] = {ws->value(row, col), ws->numberFormat(row, col)};
        }
        return cells;
    }
};

std::string describe(const sheet::CellValue& v)
{
    switch (v.type) {
    case sheet::CellValue::Type::Empty: return "empty";
    case sheet::CellValue::Type::Number: return "number " + QString::number(v.number, 'g', 17).toStdString();
    case sheet::CellValue::Type::Text: return "text \"" + v.text.toStdString() + "\"";
    case sheet::CellValue::Type::Boolean: return v.boolean ? "TRUE" : "FALSE";
    case sheet::CellValue::Type::Error: return "error " + v.text.toStdString();
    case sheet::CellValue::Type::Unknown: return "unknown";
    }
    return {};
}

TEST_F(MitumoriRoundTripTest, SavedAndReopenedDocumentShowsTheSameTotals)
{
    for (const char* rate : {"0", "5"}) {
        SCOPED_TRACE(rate);
        freshRun();
        mitumori::loadSampleDocument();
        gNebikiRitu = QString::fromUtf8(rate);
        gFileName = QStringLiteral("往復%1.xlsx").arg(QString::fromUtf8(rate));
        auto& f = vb::form<frmMitumori>();
        f.Show();
        ShowHikazeiLabels();
        f.lblHZei->setCaption(QStringLiteral("34,050"));
        const QStringList before = totals(f);
        f.cmdSave->click();
        ASSERT_TRUE(QFile::exists(programPath(QStringLiteral("Mitsumori/") + gFileName)));
        auto& again = reopen();
        EXPECT_EQ(totals(again), before);
        EXPECT_EQ(again.cboHdai->Text(), QStringLiteral("お見積書"));
        EXPECT_EQ(again.txtSname->Text(), QStringLiteral("ﾄﾖﾀ ﾌﾟﾘｳｽ"));
    }
}

// Lines as the editors leave them in this run (plain digits, an index as it came) and as the
// workbook gives them back show alike on the summary grid: grouped amounts as they count (a
// fraction to whole yen, halves to even), indexes with two decimals, and any other text as it
// stands.
TEST_F(MitumoriRoundTripTest, TheSummaryGridShowsALineAlikeBeforeAndAfterReopening)
{
    mitumori::loadSampleDocument();
    mitumori::putWorkLine(0, "フロント", "フロントバンパー", "52119-47905", "取替", "0.1", "5002", "38500", "1.5", "57750");
    mitumori::putWorkLine(1, "", "クリップ", "", "", "", "1234.5", "120", "", "0");
    gWorkLines.set(1, 10, QStringLiteral("1234.5"));  // a labour typed in by hand
    mitumori::putWorkLine(2, "", "工賃", "", "", "1.2", "0", "", "", "");
    mitumori::putPaintLine(0, "フロント", "フロントバンパー", "新品", "1/1", "2.2", "8820", "3616");
    gFileName = QStringLiteral("表示261214.xlsx");
    auto& f = vb::form<frmMitumori>();
    f.Show();
    auto grid = [](const frmMitumori& m) {
        QStringList cells;
        for (int r = 1; r < m.HFlgSS->Rows(); ++r)
            for (int c = 0; c <= 9; ++c) cells << m.HFlgSS->TextMatrix(r, c);
        return cells;
    };
    const QStringList before = grid(f);
    const struct {
        int row;
        int col;
        const char* shown;
    } cells[] = {
        {1, 5, "0.10"}, {1, 6, "5,002"}, {1, 7, "38,500"}, {1, 8, "1.5"}, {1, 9, "57,750"},
        {2, 6, "1,234"}, {2, 9, ""},      {3, 5, "1.20"},   {3, 6, ""},     {7, 5, "2.20"},
        {7, 6, "8,820"}, {7, 9, "3,616"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(f.HFlgSS->TextMatrix(c.row, c.col), QString::fromUtf8(c.shown)) << c.row << "," << c.col;
    // the document keeps the lines as they were entered
    EXPECT_EQ(gWorkLines.at(0, 6), QStringLiteral("5002"));
    EXPECT_EQ(gWorkLines.at(0, 5), QStringLiteral("0.1"));

    f.cmdSave->click();
    msg.answer(vb::vbYes);  // the lines put in are not the sample's totals: they are computed again
    EXPECT_EQ(grid(reopen()), before);
}

// A figure a new estimate saves as a number is saved as the same number once the estimate is
// reopened and saved again, whatever the main form showed of it meanwhile (the deposit typed as
// 50000 is shown back as "50,000"): every cell of both data sheets holds what it held, of the
// same kind and in the same format.
TEST_F(MitumoriRoundTripTest, AReopenedEstimateSavesEveryCellAsTheNewOneDid)
{
    const struct {
        const char* what;
        const char* rate;      // typed into 値引き率
        const char* discount;  // typed into 値引き額
    } cases[] = {{"a discount amount", "", "3380"}, {"a discount rate", "5", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshRun();
        mitumori::loadSampleDocument();
        gNebikiRitu = QStringLiteral("0");
        gNebiki = QStringLiteral("0");
        gAzukari = QStringLiteral("0");
        gFileName = QStringLiteral("預かり%1.xlsx").arg(QString::fromUtf8(c.rate));
        auto& f = vb::form<frmMitumori>();
        f.Show();
        ShowHikazeiLabels();
        f.lblHZei->setCaption(QStringLiteral("34,050"));
        for (const auto& [box, typed] : {std::pair{f.txtNebiki1, c.rate}, std::pair{f.txtNebiki2, c.discount}, std::pair{f.txtAzukari, "50000"}})
            if (*typed) {
                ui::type(box, QString::fromUtf8(typed));
                ui::tab(box);
            }
        ui::click(f.cmdSave);
        const Cells saved = savedCells();
        ASSERT_FALSE(saved.empty());
        const Cell deposit = saved.at({QStringLiteral("D"), 1, 9});
        EXPECT_EQ(deposit.value, sheet::CellValue::ofNumber(50000)) << describe(deposit.value);

        auto& again = reopen();
        EXPECT_EQ(again.txtAzukari->Text(), QStringLiteral("50,000"));
        ui::click(again.cmdSave);
        EXPECT_TRUE(msg.boxes().empty());
        const Cells resaved = savedCells();
        for (const auto& [at, cell] : saved) {
            const auto& [sheetName, row, col] = at;
            const QString address = sheetName + u'!' + sheet::cellAddress(row, col);
            const auto other = resaved.find(at);
            if (other == resaved.end()) {
                ADD_FAILURE() << address.toStdString() << " is gone: " << describe(cell.value);
                continue;
            }
            EXPECT_EQ(other->second.value, cell.value)
                << address.toStdString() << ": " << describe(other->second.value) << " where the new estimate saved " << describe(cell.value);
            EXPECT_EQ(other->second.format, cell.format) << address.toStdString();
        }
        for (const auto& [at, cell] : resaved)
            if (!saved.contains(at)) ADD_FAILURE() << std::get<0>(at).toStdString() << std::get<1>(at) << "," << std::get<2>(at) << " is new";
    }
}

}  // namespace
