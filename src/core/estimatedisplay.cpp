#include "core/estimatedisplay.h"

#include "core/document.h"
#include "core/documentlines.h"
#include "core/frmMitumori.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

namespace {

const QString kPaintHeading = QStringLiteral("－　塗　装　内　容　－");

// Indexes with two decimals and amounts grouped, as the estimate workbook gives lines back: a
// line shows alike before and after its estimate is saved and opened again. An amount shows the
// whole yen the editors count it as (a fraction to even, never rounded another way for the
// eye). Text that is no number shows as it stands.
QString shownIndex(const QString& text) { return vb::Format(text, QStringLiteral("0.00")).value_or(text); }

// The index, amount and quantity columns as wide as their widest text, never narrower than
// designed: a long index or amount is shown whole, not cut (the stretching parts column gives
// the room).
void fitNumberColumns(vb::FlexGrid* g)
{
    QTableWidget* table = g->table();
    const QFontMetrics fm(table->font());
    const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 4;
    for (int c = 5; c <= 9; ++c) {
        int widest = 0;
        for (int r = 0; r < g->Rows(); ++r) widest = std::max(widest, fm.horizontalAdvance(g->TextMatrix(r, c)));
        g->setColWidth(c, std::max(g->ColWidth(c), (widest + margin) * vb::FlexGrid::kTwipsPerPixel));
    }
}

// A list-style combo shows the stored text when it is one of its items, otherwise nothing.
void showInCombo(vb::ComboBox* combo, const QString& text)
{
    if (text.isEmpty() || !combo->setText(text)) combo->setListIndex(-1);
}

}  // namespace

void ResetSummaryGrid()
{
    vb::FlexGrid* g = vb::form<frmMitumori>().HFlgSS;
    g->setCols(11);
    g->setRows(14);
    g->setFormatString(QStringLiteral(
        "No| 部 位　| 作 業 部 位　     　　　　　　　　　　　  　|部 品 番 号    | 作 業　  |指　数|工　賃　|部品単価|個数|部品計　|"));
    for (int r = 1; r < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c) g->setTextMatrix(r, c, QString());
}

void WritePaintHeadingRow()
{
    vb::FlexGrid* g = vb::form<frmMitumori>().HFlgSS;
    const int row = gWorkRows + 1;
    for (int c = 0; c <= 9; ++c) g->setTextMatrix(row, c, c == 2 ? kPaintHeading : QString());
}

void ShowSummaryGrid()
{
    vb::FlexGrid* g = vb::form<frmMitumori>().HFlgSS;
    const int n = gWorkRows;
    const int p = gPaintRows;
    g->setVisible(false);

    auto writeWork = [&] {
        for (int i = 0; i < n; ++i) {
            for (int c = 0; c <= 9; ++c) {
                const QString& cell = gWorkLines.at(i, c);
                g->setTextMatrix(i + 1, c, c == 5 ? shownIndex(cell) : c == 6 || c == 7 || c == 9 ? document::shownLineAmount(cell) : cell);
            }
        }
    };
    // Painting line j into row r: its labour and material stand in the labour and parts-amount
    // columns.
    auto writePaint = [&](int j, int r, const QString& number) {
        g->setTextMatrix(r, 0, number);
        for (int c = 1; c <= 4; ++c) g->setTextMatrix(r, c, gPaintLines.at(j, c));
        g->setTextMatrix(r, 5, shownIndex(gPaintLines.at(j, 5)));
        g->setTextMatrix(r, 6, document::shownLineAmount(gPaintLines.at(j, 7)));
        g->setTextMatrix(r, 9, document::shownLineAmount(gPaintLines.at(j, 8)));
    };

    if (n + p == 0) {
        ResetSummaryGrid();
    } else if (p == 0) {
        if (n > 10) g->setRows(n + 1);
        writeWork();
    } else if (n == 0) {
        if (p > 10) g->setRows(p + 2);
        WritePaintHeadingRow();
        for (int j = 0; j < p; ++j) writePaint(j, j + 2, gPaintLines.at(j, 0));
    } else {
        if (n + p > 12) g->setRows(n + p + 2);
        writeWork();
        WritePaintHeadingRow();
        // painting lines go on with the work lines' numbers across the heading row
        for (int j = 0; j < p; ++j) {
            const int r = n + 2 + j;
            writePaint(j, r, QString::number(r - 1));
        }
    }
    if (n + p > 0) fitNumberColumns(g);
    g->setVisible(true);
    g->Refresh();
}

void ShowHikazeiLabels()
{
    auto& f = vb::form<frmMitumori>();
    for (int k = 1; k <= 9; ++k) {
        f.lblNo[k]->setCaption(QString());
        f.lblHikazei[k]->setCaption(QString());
        f.lblHika[k]->setCaption(QString());
    }
    for (int i = 0; i < gHikazeiRows && i < 9; ++i) {
        f.lblNo[i + 1]->setCaption(gHikazei.at(i, 0));
        f.lblHikazei[i + 1]->setCaption(gHikazei.at(i, 1));
        f.lblHika[i + 1]->setCaption(gHikazei.at(i, 2));
    }
}

void CustomerToEstimate()
{
    auto& f = vb::form<frmMitumori>();
    if (gKokyaku[14].isEmpty()) gKokyaku[14] = QStringLiteral("0");
    const auto kind = vb::parseNumber(gKokyaku[14]);
    if (kind && *kind == 0.0) {
        f.txtName->setText(gKokyaku[2]);
        f.txtKaisya->setText(gKokyaku[8]);
    } else if (kind && *kind == 1.0) {
        // made out to the company: its name is the addressee, and the company box shows this
        // customer's company rather than the previous one's
        f.txtName->setText(gKokyaku[8]);
        f.txtKaisya->setText(gKokyaku[8]);
    }
    f.txtSname->setText(gHeader[3].isEmpty() ? gHeader[4] : gHeader[3] + QStringLiteral(" ") + gHeader[4]);
    f.txtSyatai->setText(gHeader[5].isEmpty() ? gHeader[6] : gHeader[5] + QStringLiteral("-") + gHeader[6]);
    f.txtSnen->setText(gHeader[8]);
    // no mileage: no lone unit either
    f.txtKm->setText(gHeader[12].isEmpty() ? QString() : gHeader[12] + QStringLiteral(" km"));
    f.txtTouroku->setText(gHeader[7]);
    f.txtKata->setText(gHeader[9]);
    f.txtRui->setText(gHeader[10]);
    f.txtColer->setText(gHeader[13]);
    f.txtEg->setText(gHeader[11]);
    f.markHeaderShown();
}

void ShowLoadedEstimate()
{
    if (!gEditMode) return;
    auto& f = vb::form<frmMitumori>();
    // Choosing the title brings its standard wording; the document keeps the wording it was
    // saved with.
    const QString bun1 = gBun1;
    const QString bun2 = gBun2;
    const QString kbun = gKBun;
    if (const auto no = vb::Format(gDenpyoNo, QStringLiteral("000000000"))) f.lblBango->setCaption(*no);
    f.lblDay->setCaption(gDenpyoDate);
    showInCombo(f.cboKSyo, gKSyo);
    showInCombo(f.cboHdai, gHdai);
    f.lblBun1->setCaption(bun1);
    f.lblBun2->setCaption(bun2);
    f.lblKBun->setCaption(kbun);
    gBun1 = bun1;
    gBun2 = bun2;
    gKBun = kbun;
    CustomerToEstimate();
    ShowSummaryGrid();
    ShowHikazeiLabels();
    f.lblHZei->setCaption(vb::amountText(gHikazeiSum));
    if (const auto deposit = vb::Format(gAzukari, QStringLiteral("#,###"))) f.txtAzukari->setText(*deposit);
    if (!gFileName.isEmpty()) f.setCaption(vb::applicationTitle() + QStringLiteral(" - ") + gFileName);
}
