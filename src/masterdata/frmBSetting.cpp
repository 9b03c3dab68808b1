/*
 * Builds the bumper index form from three sections of the same shape: each frame holds a grid, a
 * note, a 指数 box and its 編集, OK and ｷｬﾝｾﾙ buttons. The condition and bumper-only frames sit side
 * by side above the taller painting-index frame, which takes the extra height. All three start
 * from one style with keepNumeric, formatOnLeave and a typedLength of 5. They differ only in box
 * format, key fields and column widths.
 */
#include "masterdata/frmBSetting.h"

#include "masterdata/formparts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace masterdata;

frmBSetting::frmBSetting() : IndexEditor("frmBSetting", Kind::Dialog)
{
    setCaption(QStringLiteral("バンパー設定"));
    // The lambda fills the caller's members through its reference parameters and returns the
    // frame; gridHeight is the grid's minimum height, 90 for the two small tables and 260 for the
    // painting indexes.
    auto section = [this](const char* caption, db::DataGrid*& grid, vb::TextBox*& box, vb::CommandButton*& edit,
                          vb::CommandButton*& ok, vb::CommandButton*& cancel, vb::Label*& note, const char* noteText,
                          int gridHeight) {
        // Captions and notes arrive as UTF-8 char strings, hence fromUtf8.
        auto* f = new vb::Frame(QString::fromUtf8(caption), this);
        grid = new db::DataGrid(f);
        box = indexBox(f, 64);
        makeSectionButtons(f, edit, ok, cancel);
        // Notes wrap at 330 pixels, so two frames side by side still fit their text.
        note = noteLabel(QString::fromUtf8(noteText), f, 330);
        auto* col = new QVBoxLayout(f);
        col->setContentsMargins(6, 2, 6, 4);
        grid->setMinimumHeight(gridHeight);
        col->addWidget(grid, 1);
        col->addWidget(note);
        auto* row = captioned(QStringLiteral("指数"), box, f);
        row->addStretch();
        row->addWidget(edit);
        row->addWidget(ok);
        row->addWidget(cancel);
        col->addLayout(row);
        return f;
    };
    FraJ = section("バンパー条件テーブル", DGBJyoken, txtJ, cmdJEdit, cmdJOK, cmdJCancel, lblJNote,
                   "指数は塗装指数から減の時は   ' -0.2 'のように入力してください。", 90);
    FraT = section("バンパー単体塗装テーブル", DGBTantai, txtT, cmdTEdit, cmdTOK, cmdTCancel, lblTNote,
                   "この指数はバンパーのみ作業を行う際の割増指数です。", 90);
    FraB = section("バンパー塗装指数テーブル", DGBampa, txtB, cmdBEdit, cmdBOK, cmdBCancel, lblBNote,
                   "' X 'は交換、' S 'は修理です。それぞれの条件により指数を設定します。", 260);
    lblHelp = noteLabel(indexEditHelp(true), this, 600);
    cmdExit = new vb::CommandButton(QStringLiteral("閉じる"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(FraJ, 1);
    top->addWidget(FraT, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(lblHelp, 1);
    foot->addWidget(cmdExit, 0, Qt::AlignBottom);
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetMinimumSize);  // never smaller than what the form holds
    root->addLayout(top);
    root->addWidget(FraB, 1);
    root->addLayout(foot);

    // --- sections, in load order
    SectionStyle style;
    style.keepNumeric = true;
    style.formatOnLeave = true;
    style.typedLength = 5;
    // Each section copies the shared style before its own settings, so what one section sets never
    // reaches another.
    SectionStyle jyouken = style;
    // The condition box keeps a leading sign, so a reduction typed as -0.2, as its note asks,
    // shows as -0.20.
    jyouken.boxFormat = QStringLiteral("#0.00");
    jyouken.keyFields = {QStringLiteral("Jyouken")};
    jyouken.columnTwips = {400, 1500, 800};
    rsJyouken = addSection(QStringLiteral("BampaJyoukenDB"), FraJ, DGBJyoken, {{txtJ, QStringLiteral("sisu")}}, cmdJEdit,
                           cmdJOK, cmdJCancel, jyouken);
    SectionStyle bampa = style;
    bampa.boxFormat = QStringLiteral("0.00");
    // The painting table's rows are told apart by these four fields together.
    bampa.keyFields = {QStringLiteral("作業"), QStringLiteral("車種"), QStringLiteral("色種"), QStringLiteral("内容")};
    bampa.columnTwips = {400, 400, 1000, 1500, 1500, 800};
    // Sections are added as conditions, painting indexes, bumper-only, which differs from their
    // order on screen.
    rsBampa = addSection(QStringLiteral("BanpaDB"), FraB, DGBampa, {{txtB, QStringLiteral("指数")}}, cmdBEdit, cmdBOK,
                         cmdBCancel, bampa);
    SectionStyle tantai = style;
    tantai.boxFormat = QStringLiteral("0.00");
    tantai.keyFields = {QStringLiteral("Colr")};
    tantai.columnTwips = {400, 1500, 800};
    rsTantai = addSection(QStringLiteral("BampaTantaiDB"), FraT, DGBTantai, {{txtT, QStringLiteral("sisu")}}, cmdTEdit,
                          cmdTOK, cmdTCancel, tantai);
    setExitButton(cmdExit);

    VB_NAMES(FraJ, DGBJyoken, txtJ, cmdJEdit, cmdJOK, cmdJCancel, lblJNote, FraT, DGBTantai, txtT, cmdTEdit, cmdTOK,
             cmdTCancel, lblTNote, FraB, DGBampa, txtB, cmdBEdit, cmdBOK, cmdBCancel, lblBNote, lblHelp, cmdExit);
}
