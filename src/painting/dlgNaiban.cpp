/*
 * Fills seven rows, each a button and three labels, from NaibanPaintDB in PartDB, and hands the
 * chosen row to the painting editor. Form_Load reads the table before it shows the vehicle kind.
 * Each button's caption is the index column for gSyasyu. A click copies that row's part and
 * content, with the index formatted, into frmPaint when it is loaded; then the dialog unloads, and
 * Form_Unload closes the recordset and connection it read.
 */
#include "painting/dlgNaiban.h"

#include "core/document.h"
#include "painting/frmPaint.h"
#include "platform/db/report.h"
#include "platform/vb/format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

dlgNaiban::dlgNaiban() : Form("dlgNaiban", Kind::Dialog)
{
    setCaption(QStringLiteral("内板塗装指数"));
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    for (int k = 0; k < kItems; ++k) {
        cmd1[k] = new vb::CommandButton(QString(), this);
        cmd1[k]->setMinimumWidth(70);
        lblBui[k] = new vb::Label(QString(), this);
        lblNaiyo[k] = new vb::Label(QString(), this);
        lblMemo[k] = new vb::Label(QString(), this);
        for (vb::Label* l : {lblBui[k], lblNaiyo[k], lblMemo[k]}) {
            l->setFrameShape(QFrame::StyledPanel);
            l->setMinimumWidth(90);
            l->setMinimumHeight(24);
        }
        lblMemo[k]->setMinimumWidth(200);
        grid->addWidget(cmd1[k], k, 0);
        grid->addWidget(lblBui[k], k, 1);
        grid->addWidget(lblNaiyo[k], k, 2);
        grid->addWidget(lblMemo[k], k, 3);
        // k is captured by value, so each button reports its own row to cmd1_Click.
        connect(cmd1[k], &QPushButton::clicked, this, [this, k] { cmd1_Click(k); });
    }
    grid->setColumnStretch(3, 1);
    lbl1 = new vb::Label(QString(), this);
    CancelButton = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("車種"), this));
    bottom->addWidget(lbl1);
    bottom->addStretch(1);
    bottom->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    setMinimumWidth(520);
    setCancelButton(CancelButton);
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    VB_ARRAY_NAMES(cmd1);
    VB_ARRAY_NAMES(lblBui);
    VB_ARRAY_NAMES(lblNaiyo);
    VB_ARRAY_NAMES(lblMemo);
    VB_NAMES(lbl1, CancelButton);
}

void dlgNaiban::Form_Load()
{
    LoadNaibanPaint();
    lbl1->setCaption(gSyasyu);
}

void dlgNaiban::LoadNaibanPaint()
{
    // Light vehicles have an index of their own.
    const int c = gSyasyu == QStringLiteral("軽自") ? 4 : 3;
    // A table that could not be read offers no item (told); the next opening reads it again.
    const bool read =
        db::OpenTableOrReport(cnPart, QStringLiteral("temp\\PartDB.mdb"), rsNaiban, QStringLiteral("NaibanPaintDB"), Caption());
    // A failed read counts as zero rows, so every button ends disabled.
    const int rows = read ? rsNaiban.RecordCount() : 0;
    // The highest column read is 5, so a table with five fields or fewer fills no row.
    const bool columns = rsNaiban.FieldCount() > 5;
    for (int k = 0; k < kItems; ++k) {
        const bool row = k < rows && columns;
        if (row) {
            lblBui[k]->setCaption(rsNaiban.RowText(k, 1));
            lblNaiyo[k]->setCaption(rsNaiban.RowText(k, 2));
            lblMemo[k]->setCaption(rsNaiban.RowText(k, 5));
            cmd1[k]->setCaption(rsNaiban.RowText(k, c));
        }
        // A button without an item (or without an index) has nothing to put into the line.
        cmd1[k]->setEnabled(row && !cmd1[k]->Caption().isEmpty());
    }
}

void dlgNaiban::cmd1_Click(int index)
{
    if (vb::isLoaded<frmPaint>()) {
        auto& paint = vb::form<frmPaint>();
        paint.txtBuimei->setText(lblBui[index]->Caption() + lblNaiyo[index]->Caption());
        // "1.5" becomes "1.50"; a caption that Format cannot read as a number is passed on
        // unchanged.
        paint.txtSisu->setText(vb::Format(cmd1[index]->Caption(), QStringLiteral("0.00")).value_or(cmd1[index]->Caption()));
    }
    // The dialog closes even when frmPaint is not loaded, and then nothing is written.
    Unload();
}

void dlgNaiban::CancelButton_Click() { Unload(); }

void dlgNaiban::Form_Unload(bool& cancel)
{
    (void)cancel;
    // The next Form_Load opens and reads the table again.
    rsNaiban.Close();
    cnPart.Close();
}
