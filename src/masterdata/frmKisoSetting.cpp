/*
 * Builds a dialog of five index tables, each a frame holding a data grid, one or more value boxes
 * and its own edit, OK and cancel buttons. The frames go into three columns, with a help note and
 * the close button at the foot. Each table is then handed to IndexEditor through addSection. That
 * call ties the grid and the value boxes to the table's fields. It also gets a copy of one shared
 * style, given its own key fields and column widths. The returned IndexSection pointers are kept
 * in the rs members.
 */
#include "masterdata/frmKisoSetting.h"

#include "masterdata/formparts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace masterdata;

namespace {

// A frame with its grid on top, its boxes below and the three buttons at the foot.
void layOut(vb::Frame* f, db::DataGrid* grid, int gridHeight, QLayout* boxes, QHBoxLayout* buttons)
{
    // The margins belong to the frame's own layout, so every section gets the same inset around
    // its grid.
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(6, 2, 6, 4);
    // The minimum height decides how many rows each grid shows before it scrolls. The heights
    // differ per table, from 100 up to 380 for the base table.
    grid->setMinimumHeight(gridHeight);
    // Stretch 1 on the grid alone means any spare height goes to the grid, while the boxes and
    // buttons keep their natural height.
    col->addWidget(grid, 1);
    col->addLayout(boxes);
    col->addLayout(buttons);
}

}  // namespace

frmKisoSetting::frmKisoSetting() : IndexEditor("frmKisoSetting", Kind::Dialog)
{
    setCaption(QStringLiteral("基礎加算指数設定"));
    auto frame = [this](const char* caption) { return new vb::Frame(QString::fromUtf8(caption), this); };
    auto buttons = makeSectionButtons;
    auto valueBox = [](QWidget* parent) { return indexBox(parent); };

    fraKiso = frame("基本指数");
    DGKiso = new db::DataGrid(fraKiso);
    txtK1 = valueBox(fraKiso);
    txtK2 = valueBox(fraKiso);
    txtK3 = valueBox(fraKiso);
    txtK4 = valueBox(fraKiso);
    txtK5 = valueBox(fraKiso);
    // The section's three buttons must exist before buttonRow and addSection below take them.
    buttons(fraKiso, cmdKEdit, cmdKOK, cmdKCancel);
    fraKoukino = frame("高機能塗料割増指数");
    DGKoukino = new db::DataGrid(fraKoukino);
    txtFuso = valueBox(fraKoukino);
    txtTaisuri = valueBox(fraKoukino);
    txtKKiso = valueBox(fraKoukino);
    buttons(fraKoukino, cmdKoEdit, cmdKoOK, cmdKoCancel);
    fraSorid = frame("ｿﾘｯﾄﾞ塗装ｸﾘﾔｰｺｰﾄ割増指数");
    DGSorid = new db::DataGrid(fraSorid);
    txtSorid = valueBox(fraSorid);
    buttons(fraSorid, cmdSEdit, cmdSOK, cmdSCancel);
    fraTeiinpei = frame("低隠蔽塗料割増指数");
    DGTeiinpei = new db::DataGrid(fraTeiinpei);
    txtTeiinpei = valueBox(fraTeiinpei);
    buttons(fraTeiinpei, cmdTEdit, cmdTOK, cmdTCancel);
    fraPZairyo = frame("塗装材料費");
    DGZairyo = new db::DataGrid(fraPZairyo);
    txtZairyo = valueBox(fraPZairyo);
    buttons(fraPZairyo, cmdZEdit, cmdZOK, cmdZCancel);
    lblHelp = noteLabel(indexEditHelp(true), this, 880);
    cmdExit = new vb::CommandButton(QStringLiteral("閉じる"), this);

    // --- layout: the base addition table on the left, the surcharges in two columns beside it
    auto* kisoBoxes = new QGridLayout;
    // The two arrays pair up by index: box i sits under caption i in grid column i. For example,
    // txtK3 goes under "３枚" in column 2.
    vb::TextBox* const panelBox[] = {txtK1, txtK2, txtK3, txtK4, txtK5};
    const char* const panelCaption[] = {"１枚", "２枚", "３枚", "４枚", "５枚"};
    for (int i = 0; i < 5; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(panelCaption[i]), fraKiso);
        caption->setBuddy(panelBox[i]);  // what a message calls the box
        kisoBoxes->addWidget(caption, 0, i, Qt::AlignHCenter);
        kisoBoxes->addWidget(panelBox[i], 1, i, Qt::AlignHCenter);
    }
    layOut(fraKiso, DGKiso, 380, kisoBoxes, buttonRow({cmdKEdit, cmdKOK, cmdKCancel}));
    auto* koukinoBoxes = new QGridLayout;
    // Each caption is paired with its box, so the loop can place both and set the buddy without a
    // second array.
    const std::pair<const char*, vb::TextBox*> koukinoCaption[] = {{"ﾌｯｿｺｰﾄ", txtFuso}, {"ﾊｲﾚﾌｺｰﾄ", txtTaisuri}, {"基礎加算指数", txtKKiso}};
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(koukinoCaption[i].first), fraKoukino);
        caption->setBuddy(koukinoCaption[i].second);
        koukinoBoxes->addWidget(caption, 0, i, Qt::AlignHCenter);
        koukinoBoxes->addWidget(koukinoCaption[i].second, 1, i, Qt::AlignHCenter);
    }
    layOut(fraKoukino, DGKoukino, 120, koukinoBoxes, buttonRow({cmdKoEdit, cmdKoOK, cmdKoCancel}));
    // A single-box section gets one captioned row. The trailing stretch pushes the box to the left
    // instead of letting it spread across the frame.
    auto single = [](vb::Frame* f, vb::TextBox* b) {
        auto* row = captioned(QStringLiteral("指数"), b, f);
        row->addStretch();
        return row;
    };
    layOut(fraSorid, DGSorid, 100, single(fraSorid, txtSorid), buttonRow({cmdSEdit, cmdSOK, cmdSCancel}));
    layOut(fraTeiinpei, DGTeiinpei, 130, single(fraTeiinpei, txtTeiinpei), buttonRow({cmdTEdit, cmdTOK, cmdTCancel}));
    layOut(fraPZairyo, DGZairyo, 110, single(fraPZairyo, txtZairyo), buttonRow({cmdZEdit, cmdZOK, cmdZCancel}));
    // The base table has nine grid columns, so its frame needs more width than the others.
    fraKiso->setMinimumWidth(440);
    // the surcharge table is as wide as its columns (their headings whole), the others at least 300
    for (vb::Frame* f : {fraSorid, fraTeiinpei, fraPZairyo}) f->setMinimumWidth(300);

    auto* middle = new QVBoxLayout;
    middle->addWidget(fraKoukino);
    middle->addWidget(fraPZairyo);
    auto* right = new QVBoxLayout;
    right->addWidget(fraTeiinpei);
    right->addWidget(fraSorid);
    auto* columns = new QHBoxLayout;
    // All three columns get stretch 1, so spare width is shared evenly between them.
    columns->addWidget(fraKiso, 1);
    columns->addLayout(middle, 1);
    columns->addLayout(right, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(lblHelp, 1);
    foot->addWidget(cmdExit, 0, Qt::AlignBottom);
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetMinimumSize);  // never smaller than what the form holds
    root->addLayout(columns, 1);
    root->addLayout(foot);

    // --- sections, in load order
    SectionStyle style;
    // Values are shown with two decimals, so 1.5 appears as "1.50".
    style.boxFormat = QStringLiteral("0.00");
    style.keepNumeric = true;
    style.formatOnLeave = true;
    style.gridTyping = true;
    // Each section copies the shared style before setting its keys and widths, so one section's
    // changes never leak into the next.
    SectionStyle zairyo = style;
    zairyo.keyFields = {QStringLiteral("塗装種類")};
    // Column widths are in twips, 1440 to the inch. At 96 dpi, 400 twips is about 27 pixels.
    zairyo.columnTwips = {400, 1000, 500};
    rsZairyo = addSection(QStringLiteral("PZairyohi"), fraPZairyo, DGZairyo, {{txtZairyo, QStringLiteral("係数")}}, cmdZEdit,
                          cmdZOK, cmdZCancel, zairyo);
    SectionStyle sorid = style;
    sorid.keyFields = {QStringLiteral("Bui")};
    // "ルーフ" and "ルーフ以外" tell the rows apart: the key column shows them whole.
    sorid.columnTwips = {400, 1400, 500};
    rsSorid = addSection(QStringLiteral("SoridTone"), fraSorid, DGSorid, {{txtSorid, QStringLiteral("Sisu")}}, cmdSEdit,
                         cmdSOK, cmdSCancel, sorid);
    SectionStyle teiinpei = style;
    teiinpei.keyFields = {QStringLiteral("Bui"), QStringLiteral("Syu")};
    teiinpei.columnTwips = {400, 1000, 1000, 500};
    rsTeiInpei = addSection(QStringLiteral("TeiInpeiDB"), fraTeiinpei, DGTeiinpei, {{txtTeiinpei, QStringLiteral("Sisu")}},
                            cmdTEdit, cmdTOK, cmdTCancel, teiinpei);
    SectionStyle koukino = style;
    koukino.keyFields = {QStringLiteral("Iro")};
    koukino.columnTwips = {400, 1000, 800, 800, 800};
    rsKoukino = addSection(QStringLiteral("KoukinoDB"), fraKoukino, DGKoukino,
                           {{txtFuso, QStringLiteral("FusoSisu"), 0},
                            {txtTaisuri, QStringLiteral("TaisuriSisu"), 0},
                            {txtKKiso, QStringLiteral("KisoSisu")}},
                           cmdKoEdit, cmdKoOK, cmdKoCancel, koukino);
    SectionStyle kihon = style;
    // Three key fields pick out a base row: vehicle, colour and paint. The five boxes hold the
    // values for one to five panels.
    kihon.keyFields = {QStringLiteral("Syaryo"), QStringLiteral("Iro"), QStringLiteral("Toryo")};
    kihon.columnTwips = {400, 800, 500, 800, 500, 500, 500, 500, 500};
    rsKihon = addSection(QStringLiteral("KihonSisuDB"), fraKiso, DGKiso,
                         {{txtK1, QStringLiteral("1")}, {txtK2, QStringLiteral("2")}, {txtK3, QStringLiteral("3")},
                          {txtK4, QStringLiteral("4")}, {txtK5, QStringLiteral("5")}},
                         cmdKEdit, cmdKOK, cmdKCancel, kihon);
    // Registering the close button hands it to IndexEditor, so the base class handles closing the
    // dialog.
    setExitButton(cmdExit);

    VB_NAMES(fraKiso, DGKiso, txtK1, txtK2, txtK3, txtK4, txtK5, cmdKEdit, cmdKOK, cmdKCancel, fraKoukino, DGKoukino,
             txtFuso, txtTaisuri, txtKKiso, cmdKoEdit, cmdKoOK, cmdKoCancel, fraSorid, DGSorid, txtSorid, cmdSEdit,
             cmdSOK, cmdSCancel, fraTeiinpei, DGTeiinpei, txtTeiinpei, cmdTEdit, cmdTOK, cmdTCancel, fraPZairyo,
             DGZairyo, txtZairyo, cmdZEdit, cmdZOK, cmdZCancel, lblHelp, cmdExit);
}
