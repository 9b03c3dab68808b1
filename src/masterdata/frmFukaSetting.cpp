/*
 * Builds the additional painting index dialog as six frames, each with its value boxes and Edit,
 * OK and Cancel buttons, three of them also with a grid. The widgets are created first and then
 * laid out in two columns. Last, each frame is registered with the IndexEditor base through
 * addSection. Each registration passes the table name, the grid or nullptr, the boxes paired with
 * their field names, the buttons and a SectionStyle. The returned sections are kept in the rs
 * members. Tone rows are keyed by Tone and sash and stripe rows by Mai, while the booth, sealing
 * and wax tables have no grid and show one Sisu value each.
 */
#include "masterdata/frmFukaSetting.h"

#include "masterdata/formparts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace masterdata;

frmFukaSetting::frmFukaSetting() : IndexEditor("frmFukaSetting", Kind::Dialog)
{
    setCaption(QStringLiteral("付加指数設定"));
    // The helper converts UTF-8 literals, so the frame captions below can be written as narrow
    // strings; every frame is a child of the dialog.
    auto frame = [this](const char* caption) { return new vb::Frame(QString::fromUtf8(caption), this); };
    auto buttons = makeSectionButtons;
    // Wraps indexBox so that each box is created inside the frame it is passed, like the frame
    // helper above.
    auto box = [](vb::Frame* f) { return indexBox(f); };

    fraTone = frame("２トーンカラー塗装割増");
    DGTone = new db::DataGrid(fraTone);
    // The five boxes are one tone row's values for one to five panels; addSection binds them to
    // the fields "1" to "5" in this order, and the layout loop uses the same order, so the three
    // lists must stay aligned.
    txtT1 = box(fraTone);
    txtT2 = box(fraTone);
    txtT3 = box(fraTone);
    txtT4 = box(fraTone);
    txtT5 = box(fraTone);
    buttons(fraTone, cmdTEdit, cmdTOK, cmdTCancel);
    // Explains the paint codes that make up a tone in the grid, such as S/M for a solid base with
    // a metallic second colour.
    lblToneCodes = noteLabel(QStringLiteral("' S 'はｿﾘｯﾄﾞ塗装、' M 'はﾒﾀﾘｯｸ塗装、 ' 2P 'は2ｺｰﾄﾊﾟｰﾙ塗装、    ' 3P 'は3ｺｰﾄﾊﾟｰﾙ塗装です。"), fraTone, 330);
    lblToneExample = noteLabel(QStringLiteral("' S/M 'この場合、主な塗装はｿﾘｯﾄﾞで２色めがﾒﾀﾘｯｸです。"), fraTone, 330);

    fraSasyu = frame("サッシュ指数");
    DGSasyu = new db::DataGrid(fraSasyu);
    txtSasyu = box(fraSasyu);
    buttons(fraSasyu, cmdSaEdit, cmdSaOK, cmdSaCancel);
    fraSutoraip = frame("ストライプ塗装指数");
    DGSutoraip = new db::DataGrid(fraSutoraip);
    txtSutoraip = box(fraSutoraip);
    buttons(fraSutoraip, cmdSuEdit, cmdSuOK, cmdSuCancel);
    fraBooth = frame("ブース指数");
    txtBooth = box(fraBooth);
    buttons(fraBooth, cmdBEdit, cmdBOK, cmdBCancel);
    fraSeel = frame("シーリング指数");
    txtSeel = box(fraSeel);
    buttons(fraSeel, cmdSeEdit, cmdSeOK, cmdSeCancel);
    fraWax = frame("防錆ワックス指数");
    txtWax = box(fraWax);
    buttons(fraWax, cmdWEdit, cmdWOK, cmdWCancel);

    lblHelp = noteLabel(indexEditHelp(true), this, 680);
    cmdExit = new vb::CommandButton(QStringLiteral("閉じる"), this);

    // --- layout: the single values and the counts on the left, the two-tone table on the right
    auto singleValue = [](vb::Frame* f, vb::TextBox* b, vb::CommandButton* e, vb::CommandButton* o, vb::CommandButton* c) {
        auto* row = new QHBoxLayout(f);
        row->setContentsMargins(6, 2, 6, 4);
        row->addWidget(b);
        row->addStretch();
        row->addWidget(e);
        row->addWidget(o);
        row->addWidget(c);
    };
    singleValue(fraSeel, txtSeel, cmdSeEdit, cmdSeOK, cmdSeCancel);
    singleValue(fraWax, txtWax, cmdWEdit, cmdWOK, cmdWCancel);
    singleValue(fraBooth, txtBooth, cmdBEdit, cmdBOK, cmdBCancel);
    // Lays out a frame with a grid: the grid on top, then a row with the captioned box and the
    // buttons; used for sash and stripe, whose rows are keyed by count.
    auto counted = [](vb::Frame* f, db::DataGrid* g, vb::TextBox* b, vb::CommandButton* e, vb::CommandButton* o,
                      vb::CommandButton* c) {
        auto* col = new QVBoxLayout(f);
        col->setContentsMargins(6, 2, 6, 4);
        // A fixed minimum height keeps a few rows of the grid visible when the left column is
        // squeezed.
        g->setMinimumHeight(110);
        col->addWidget(g);
        auto* row = new QHBoxLayout;
        auto* caption = new QLabel(QStringLiteral("指数"), f);
        caption->setBuddy(b);  // what a message calls the box
        row->addWidget(caption);
        row->addWidget(b);
        row->addStretch();
        row->addWidget(e);
        row->addWidget(o);
        row->addWidget(c);
        col->addLayout(row);
    };
    counted(fraSasyu, DGSasyu, txtSasyu, cmdSaEdit, cmdSaOK, cmdSaCancel);
    counted(fraSutoraip, DGSutoraip, txtSutoraip, cmdSuEdit, cmdSuOK, cmdSuCancel);

    auto* tone = new QVBoxLayout(fraTone);
    tone->setContentsMargins(6, 2, 6, 4);
    DGTone->setMinimumHeight(200);
    // Stretch 1 gives the tone grid the frame's spare height, so the boxes, buttons and notes stay
    // at their own size below it.
    tone->addWidget(DGTone, 1);
    auto* toneBoxes = new QGridLayout;
    vb::TextBox* const toneBox[] = {txtT1, txtT2, txtT3, txtT4, txtT5};
    const char* const toneCaption[] = {"１枚", "２枚", "３枚", "４枚", "５枚"};
    // Puts caption i in row 0 and box i in row 1 of column i; for example i = 2 places "３枚" above
    // txtT3.
    for (int i = 0; i < 5; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(toneCaption[i]), fraTone);
        caption->setBuddy(toneBox[i]);
        toneBoxes->addWidget(caption, 0, i, Qt::AlignHCenter);
        toneBoxes->addWidget(toneBox[i], 1, i, Qt::AlignHCenter);
    }
    tone->addLayout(toneBoxes);
    tone->addLayout(buttonRow({cmdTEdit, cmdTOK, cmdTCancel}));
    tone->addWidget(lblToneCodes);
    tone->addWidget(lblToneExample);

    auto* left = new QVBoxLayout;
    // The visual order here differs from the load order of the sections further down; only
    // addSection decides how the sections are read.
    for (vb::Frame* f : {fraSeel, fraWax, fraBooth, fraSasyu, fraSutoraip}) left->addWidget(f);
    auto* right = new QVBoxLayout;
    // With stretch 1 the tone frame takes the right column's spare height, and the close button
    // sits under it at the right.
    right->addWidget(fraTone, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdExit);
    right->addLayout(bottom);
    auto* columns = new QHBoxLayout;
    // Stretch 0 against 1 sends any extra width to the right column, so the single-value frames
    // keep their width.
    columns->addLayout(left, 0);
    columns->addLayout(right, 1);
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetMinimumSize);  // never smaller than what the form holds
    root->addLayout(columns);
    root->addWidget(lblHelp);
    fraTone->setMinimumWidth(360);
    // Each left frame has the same minimum width so their buttons line up in one column.
    for (vb::Frame* f : {fraSeel, fraWax, fraBooth, fraSasyu, fraSutoraip}) f->setMinimumWidth(320);

    // --- sections, in load order
    SectionStyle style;
    // All six sections share these settings: values shown with two decimals, so 1.5 appears as
    // 1.50, formatted when a box is left, plus the two first-row flags.
    style.boxFormat = QStringLiteral("0.00");
    style.formatOnLeave = true;
    style.firstRowAfterOk = true;
    style.firstRowAfterCancel = true;
    // Both styles are copies of the base style, so they keep its format and flags and add only key
    // fields and column widths: seven widths for the tone grid, three for the count grids.
    SectionStyle toneStyle = style;
    toneStyle.keyFields = {QStringLiteral("Tone")};
    toneStyle.columnTwips = {500, 1000, 500, 500, 500, 500, 500};
    SectionStyle countStyle = style;
    countStyle.keyFields = {QStringLiteral("Mai")};
    countStyle.columnTwips = {500, 500, 800};
    // The tone section pairs txtT1 to txtT5 with the fields "1" to "5", matching the captions １枚
    // to ５枚.
    rsTone = addSection(QStringLiteral("2ToneDB"), fraTone, DGTone,
                        {{txtT1, QStringLiteral("1")}, {txtT2, QStringLiteral("2")}, {txtT3, QStringLiteral("3")},
                         {txtT4, QStringLiteral("4")}, {txtT5, QStringLiteral("5")}},
                        cmdTEdit, cmdTOK, cmdTCancel, toneStyle);
    rsSasyu = addSection(QStringLiteral("SasyuDB"), fraSasyu, DGSasyu, {{txtSasyu, QStringLiteral("Sisu")}}, cmdSaEdit,
                         cmdSaOK, cmdSaCancel, countStyle);
    rsSutoraip = addSection(QStringLiteral("Sutoraip"), fraSutoraip, DGSutoraip, {{txtSutoraip, QStringLiteral("Sisu")}},
                            cmdSuEdit, cmdSuOK, cmdSuCancel, countStyle);
    // With a null grid, these three sections consist only of their one Sisu box and their buttons.
    rsBooth = addSection(QStringLiteral("BoothDB"), fraBooth, nullptr, {{txtBooth, QStringLiteral("Sisu")}}, cmdBEdit,
                         cmdBOK, cmdBCancel, style);
    rsSeeling = addSection(QStringLiteral("SeelingDB"), fraSeel, nullptr, {{txtSeel, QStringLiteral("Sisu")}}, cmdSeEdit,
                           cmdSeOK, cmdSeCancel, style);
    rsWax = addSection(QStringLiteral("WaxDB"), fraWax, nullptr, {{txtWax, QStringLiteral("Sisu")}}, cmdWEdit, cmdWOK,
                       cmdWCancel, style);
    setExitButton(cmdExit);

    VB_NAMES(fraTone, DGTone, txtT1, txtT2, txtT3, txtT4, txtT5, cmdTEdit, cmdTOK, cmdTCancel, lblToneCodes,
             lblToneExample, fraSasyu, DGSasyu, txtSasyu, cmdSaEdit, cmdSaOK, cmdSaCancel, fraSutoraip, DGSutoraip,
             txtSutoraip, cmdSuEdit, cmdSuOK, cmdSuCancel, fraBooth, txtBooth, cmdBEdit, cmdBOK, cmdBCancel, fraSeel,
             txtSeel, cmdSeEdit, cmdSeOK, cmdSeCancel, fraWax, txtWax, cmdWEdit, cmdWOK, cmdWCancel, lblHelp, cmdExit);
}
