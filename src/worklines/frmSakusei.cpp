/*
 * Work-line editor: the user picks a part from the catalogue lists on the left (category, then
 * class, then part) or types a line, prices it from an index and the labour rate or from a typed
 * labour figure plus parts price and quantity, and adds it to the line grid. Form_Load copies the
 * shared work lines and subtotals (gWorkRows, gWorkLines, the sum globals) into the grid, and
 * cmdOK_Click writes the grid and recomputed sums back before closing to the main form. mRows
 * counts the lines and mSelRow records the clicked line. The LineEditor base's insert and edit
 * modes (insertPending, lineOpenForEditing) decide what cmdAdd_Click, sorting and importing may
 * do. Before any line is written, deleted or imported, the labour, parts and total sums are
 * checked against the 32-bit range and the document totals.
 */
#include "worklines/frmSakusei.h"

#include "core/amountrefusal.h"
#include "core/connections.h"
#include "core/dlgRato.h"
#include "core/document.h"
#include "core/documentlines.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "core/inputhelpers.h"
#include "core/textlimits.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "worklines/catalogue.h"
#include "worklines/dlgSSelect.h"
#include "worklines/frmBankin.h"
#include "worklines/frmCSV.h"
#include "worklines/frmKani.h"
#include "worklines/linepricing.h"
#include "worklines/listkey.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

using worklines::kMaxWorkLines;

namespace {

// Twelve headings separated by "|"; the last two are unnamed and zero wide in both width lists, so
// they stay hidden. inputCells fills them, by position, with the typed labour and the catalogue
// part number.
const QString kLineFormat = QStringLiteral("No|部位|部品名|部品番号・その他|作業|指数|工賃計|部品単価|個数|部品計||");
// Column widths in twips: without lines, and with lines (only the part-number column differs;
// it gives up what the index column takes beyond its width, so every column shows in the form).
const QList<int> kWidthsEmpty = {562, 812, 3080, 3200, 1250, 812, 1250, 1250, 750, 1250, 0, 0};
// layoutLineGrid later widens the index column to fit its widest value, whichever of the two lists
// it uses.
const QList<int> kWidthsLines = {562, 812, 3080, 3080, 1125, 812, 1250, 1250, 750, 1250, 0, 0};

// Position choices for cboBui. The leading empty entry lets the box be left blank, and since the
// box is a drop-down combo, other text can also be typed.
const char* const kBui[] = {"", "右", "右Fr", "左", "左Fr", "左右", "ﾌﾛﾝﾄ", "ｾﾝﾀｰ", "ﾘﾔ", "ｱｯﾊﾟｰ", "ﾛｱ"};
// Work types for cboSagyo, likewise starting with an empty entry.
const char* const kSagyo[] = {"",         "脱着",     "修理",     "取替",     "交換", "修正", "点検",     "鈑金",
                              "塗装",     "分解鈑金", "脱着塗装", "鈑金塗装", "塗装材料", "脱着分解", "整備", "補充",
                              "計測修正", "調整",     "清掃",     "分解清掃", "O.H",      "諸費用",   "諸経費", "取付",
                              "改造"};

// The one formatter for the three subtotal labels, which Form_Load and HFLg1_GotFocus both fill.
QString sumText(qint64 amount) { return vb::amountText(amount); }

// Grey heading label; the parent widget owns it and deletes it with itself.
QLabel* caption(const char* text, QWidget* parent)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setStyleSheet(QStringLiteral("color: #3c4650;"));
    return l;
}

// Framed, right-aligned figure used for the computed amounts: the line's labour and parts totals
// and the three subtotals.
vb::Label* amountLabel(QWidget* parent)
{
    auto* l = new vb::Label(QString(), parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(72);
    // As tall as a text box, also beside the taller close buttons.
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The height is taken from a temporary default line edit's size hint, so it follows the style
    // in use.
    l->setFixedHeight(QLineEdit().sizeHint().height());
    return l;
}

}  // namespace

// buildForm must run first, because connectHandlers connects to the controls it creates.
frmSakusei::frmSakusei() : LineEditor("frmSakusei")
{
    buildForm();
    connectHandlers();
}

frmSakusei::~frmSakusei() { disconnectControls(); }

// Every control is parented to the form. The catalogue column sits on the left, and the right
// column stacks the rate row, the entry row, the line buttons, the line grid and the subtotal row.
void frmSakusei::buildForm()
{
    setCaption(QStringLiteral("作業作成"));

    // ----- catalogue, on the left
    dlstB = new db::DataList(this);
    dlstK = new db::DataList(this);
    HFlg4 = new vb::FlexGrid(this);
    // No fixed column, and selection by whole row, so a click picks one part.
    HFlg4->setFixedCols(0);
    HFlg4->setSelectionMode(vb::flexSelectionByRow);
    auto* catalogue = new QVBoxLayout;
    catalogue->setSpacing(4);
    catalogue->addWidget(caption("分類", this));
    catalogue->addWidget(dlstB, 2);
    catalogue->addWidget(caption("区分", this));
    catalogue->addWidget(dlstK, 2);
    catalogue->addWidget(caption("部品名", this));
    // Stretch factors 2, 2 and 5 give the parts grid most of the column's height.
    catalogue->addWidget(HFlg4, 5);

    // ----- rate and line aids, at the top
    txtRato = new vb::TextBox(this);
    txtRato->setMaximumWidth(80);
    cmdBankin = new vb::CommandButton(QStringLiteral("鈑金指数計算"), this);
    cmdEasy = new vb::CommandButton(QStringLiteral("簡易補修見積"), this);
    cmdCSV = new vb::CommandButton(QStringLiteral("CSV ｲﾝﾎﾟｰﾄ"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(caption("レーバーレート", this));
    top->addWidget(txtRato);
    top->addWidget(caption("円", this));
    top->addStretch(1);
    for (auto* b : {cmdBankin, cmdEasy, cmdCSV}) top->addWidget(b);

    // ----- the line being entered, in one row
    lblGNo = new vb::Label(QString(), this);
    lblGNo->setAlignment(Qt::AlignCenter);
    lblGNo->setFrameShape(QFrame::StyledPanel);
    lblGNo->setMinimumWidth(34);
    cboBui = new vb::ComboBox(vb::ComboBox::DropDownCombo, this);
    for (const char* b : kBui) cboBui->AddItem(QString::fromUtf8(b));
    // Adding the items would leave the first one showing; the box starts blank instead.
    cboBui->setText(QString());
    txtBuhin = new vb::TextBox(this);
    txtBuhinT = new vb::TextBox(this);
    cboSagyo = new vb::ComboBox(vb::ComboBox::DropDownCombo, this);
    for (const char* s : kSagyo) cboSagyo->AddItem(QString::fromUtf8(s));
    cboSagyo->setText(QString());
    txtSisu = new vb::TextBox(this);
    txtKoutin = new vb::TextBox(this);
    lblKKei = amountLabel(this);
    txtBTan = new vb::TextBox(this);
    txtBKo = new vb::TextBox(this);
    lblBKei = amountLabel(this);
    lblNum = new vb::Label(QString(), this);
    lblNum->setVisible(false);
    limitTypedLength(txtBuhin, 31);
    limitTypedLength(txtBuhinT, 15);
    limitTypedLength(txtSisu, 5);
    limitTypedLength(txtKoutin, 8);
    limitTypedLength(txtBTan, 7);
    limitTypedLength(txtBKo, 4);
    for (auto* box : {txtSisu, txtKoutin, txtBTan, txtBKo}) {
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The four figure boxes are right-aligned like the grid's number columns, and are asked
        // for Latin input so digits go in directly.
        preferLatinInput(box);
    }
    cboBui->setMinimumWidth(70);
    txtBuhin->setMinimumWidth(150);
    txtBuhinT->setMinimumWidth(100);
    cboSagyo->setMinimumWidth(88);
    txtSisu->setMaximumWidth(60);
    txtKoutin->setMaximumWidth(76);
    txtBTan->setMaximumWidth(76);
    txtBKo->setMaximumWidth(46);

    auto* entry = new QGridLayout;
    entry->setHorizontalSpacing(4);
    entry->setVerticalSpacing(2);
    // Each entry puts its heading in row 0 and its control in row 1 of one grid column. Stretch
    // shares the spare width: 3 for the part name, 2 for the part number, 1 for the work type and
    // the two totals, none for the rest.
    const struct {
        const char* heading;
        QWidget* control;
        int stretch;
    } inputs[] = {
        {"No", lblGNo, 0},          {"部位", cboBui, 0},      {"部品名", txtBuhin, 3},   {"部品番号・その他", txtBuhinT, 2},
        {"作業", cboSagyo, 1},      {"指数", txtSisu, 0},     {"工賃", txtKoutin, 0},     {"工賃計", lblKKei, 1},
        {"部品単価", txtBTan, 0},   {"個数", txtBKo, 0},      {"部品計", lblBKei, 1},
    };
    int col = 0;
    for (const auto& in : inputs) {
        entry->addWidget(caption(in.heading, this), 0, col);
        entry->addWidget(in.control, 1, col);
        entry->setColumnStretch(col, in.stretch);
        ++col;
    }

    cmdAdd = new vb::CommandButton(QStringLiteral("追  加"), this);
    cmdInsRow = new vb::CommandButton(QStringLiteral("行の挿入"), this);
    cmdSort = new vb::CommandButton(QStringLiteral("行の並替"), this);
    // Holds the edit, delete and cancel buttons for a line opened by double-click; Form_Load
    // starts it hidden.
    fra2 = new vb::Frame(QString(), this);
    cmdEdit = new vb::CommandButton(QStringLiteral("編集"), fra2);
    cmdDel = new vb::CommandButton(QStringLiteral("削除"), fra2);
    cmdECancel = new vb::CommandButton(QStringLiteral("キャンセル"), fra2);
    auto* editLayout = new QHBoxLayout(fra2);
    editLayout->setContentsMargins(6, 2, 6, 2);
    for (auto* b : {cmdEdit, cmdDel, cmdECancel}) editLayout->addWidget(b);
    fra2->setFlat(true);
    {
        // The lines below do not move when the edit frame comes and goes.
        QSizePolicy policy = fra2->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        fra2->setSizePolicy(policy);
    }
    auto* lineButtons = new QHBoxLayout;
    for (auto* b : {cmdAdd, cmdInsRow, cmdSort}) lineButtons->addWidget(b);
    lineButtons->addSpacing(16);
    lineButtons->addWidget(fra2);
    lineButtons->addStretch(1);

    // ----- the lines
    HFLg1 = new LineGrid(this);
    HFLg1->setCols(kColumns);
    HFLg1->setAmountColumns({colKoutinKei, colTanka, colBuhinKei});
    HFLg1->setRightAlignedColumns({colNo, colSisu, colKosu});
    HFLg1->setStretchColumn(colBuhin);

    // ----- subtotals and closing
    lblKSum = amountLabel(this);
    lblBSum = amountLabel(this);
    lblSSum = amountLabel(this);
    {
        QFont f = lblSSum->font();
        f.setBold(true);
        lblSSum->setFont(f);
    }
    // Groups OK and Cancel so they can be handed to setLineEditControls as one control.
    fra1 = new vb::Frame(QString(), this);
    fra1->setFlat(true);
    cmdOK = new vb::CommandButton(QStringLiteral("OK"), fra1);
    cmdCancel = new vb::CommandButton(QStringLiteral("キャンセル"), fra1);
    auto* closeLayout = new QHBoxLayout(fra1);
    closeLayout->setContentsMargins(0, 0, 0, 0);
    closeLayout->addWidget(cmdOK);
    closeLayout->addWidget(cmdCancel);
    cmdOK->setMinimumWidth(90);
    cmdCancel->setMinimumWidth(90);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caption("工賃小計", this));
    bottom->addWidget(lblKSum);
    bottom->addSpacing(12);
    bottom->addWidget(caption("部品小計", this));
    bottom->addWidget(lblBSum);
    bottom->addSpacing(12);
    bottom->addWidget(caption("小    計", this));
    bottom->addWidget(lblSSum);
    bottom->addStretch(1);
    bottom->addWidget(fra1);

    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addLayout(entry);
    right->addLayout(lineButtons);
    right->addWidget(HFLg1, 1);
    right->addLayout(bottom);

    auto* root = new QHBoxLayout(this);
    root->addLayout(catalogue, 0);
    root->addLayout(right, 1);
    // A fixed width keeps the left column from changing size as the lists fill.
    for (QWidget* w : {static_cast<QWidget*>(dlstB), static_cast<QWidget*>(dlstK), static_cast<QWidget*>(HFlg4)})
        w->setFixedWidth(268);

    // Ties the rate box to the shared rate gRato and the flag gRatoFromSakusei.
    setupRateBox(txtRato, gRato, gRatoFromSakusei);
    // The controls the LineEditor base works with while a line is inserted or edited.
    setLineEditControls({HFLg1, fra1, cmdAdd, cmdInsRow, fra2, cmdSort});

    // The way Enter moves through the line.
    const std::vector<QWidget*> order = {cboBui, txtBuhin, txtBuhinT, cboSagyo, txtSisu, txtKoutin, txtBTan,
                                         txtBKo, cmdOK,   cmdCancel, cmdAdd,    cmdInsRow, cmdSort, HFLg1,
                                         dlstB,  dlstK,   HFlg4,     cmdBankin, cmdEasy,   cmdCSV,  txtRato};
    // Chains each widget to the next: 21 widgets give 20 links, ending at the rate box.
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    VB_NAMES(txtRato, dlstB, dlstK, HFlg4, lblGNo, cboBui, txtBuhin, txtBuhinT, cboSagyo, txtSisu, txtKoutin, lblKKei,
             txtBTan, txtBKo, lblBKei, lblNum, HFLg1, cmdAdd, cmdInsRow, cmdSort, fra2, cmdEdit, cmdDel, cmdECancel,
             lblKSum, lblBSum, lblSSum, cmdBankin, cmdEasy, cmdCSV, fra1, cmdOK, cmdCancel);

    // Wide, but within the screen's working area (a 1280 x 800 screen less its panels and the
    // window frame).
    QSize size(1270, 740);
    // Without a primary screen the default size stays. Example: an available area of 1366 x 728
    // bounds the size to min(1270, 1356) x min(740, 688) = 1270 x 688.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        size = size.boundedTo(QSize(area.width() - 10, area.height() - 40));
    }
    resize(size);
}

void frmSakusei::connectHandlers()
{
    // Each lambda captures this with the form as context object, so Qt drops the connection when
    // the form is destroyed.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdBankin, &QPushButton::clicked, this, [this] { cmdBankin_Click(); });
    connect(cmdCSV, &QPushButton::clicked, this, [this] { cmdCSV_Click(); });
    connect(cmdEasy, &QPushButton::clicked, this, [this] { cmdEasy_Click(); });

    connect(dlstB, &db::DataList::Click, this, [this] { dlstB_Click(); });
    connect(dlstK, &db::DataList::Click, this, [this] { dlstK_Click(); });
    connect(HFlg4, &vb::FlexGrid::Click, this, [this] { HFlg4_Click(); });
    // Enter on a part takes it as a click does.
    useGridFromKeyboard(HFlg4, [this] { HFlg4_Click(); }, {});
    // A list left empty by a read that failed is read again when the user turns to it.
    new db::ReadAgain({dlstB, dlstK, HFlg4->table()}, [this] { return mBunruiUnread || mKubunUnread || mBuhinUnread; },
                      [this] { rereadCatalogue(); }, this);

    connect(txtSisu, &vb::TextBox::Change, this, [this] { txtSisu_Change(); });
    connect(txtSisu, &vb::TextBox::LostFocus, this, [this] { txtSisu_LostFocus(); });
    connect(txtKoutin, &vb::TextBox::Change, this, [this] { txtKoutin_Change(); });
    connect(txtBTan, &vb::TextBox::Change, this, [this] { txtBTan_Change(); });
    connect(txtBKo, &vb::TextBox::Change, this, [this] { txtBKo_Change(); });
    // Focus selects the whole text, so typing replaces the value instead of adding to it.
    for (vb::TextBox* box : {txtBuhinT, txtSisu, txtKoutin, txtBTan, txtBKo})
        connect(box, &vb::TextBox::GotFocus, this, [box] { SelectAllText(box); });

    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdInsRow, &QPushButton::clicked, this, [this] { cmdInsRow_Click(); });
    connect(cmdSort, &QPushButton::clicked, this, [this] { cmdSort_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdECancel, &QPushButton::clicked, this, [this] { cmdECancel_Click(); });
    connect(HFLg1, &vb::FlexGrid::Click, this, [this] { HFLg1_Click(); });
    connect(HFLg1, &vb::FlexGrid::DblClick, this, [this] { HFLg1_DblClick(); });
    connect(HFLg1, &vb::FlexGrid::GotFocus, this, [this] { HFLg1_GotFocus(); });
}

// ===================================================================== form and document

void frmSakusei::setCaptionFromDocument()
{
    // The maker and vehicle-type names come from the shared document globals.
    setCaption(QStringLiteral("作業作成 - ") + gMakerName + QStringLiteral("/") + gCarTypeName);
}

// The car table and rounding rule are taken before the catalogue opens and the lists load, because
// every list read depends on mTable.
void frmSakusei::Form_Load()
{
    setCaptionFromDocument();
    takeCarTable();
    takeRoundingRule();
    openCatalogue();
    cmdInsRow->setEnabled(false);
    LoadBunruiList();
    if (gRato != 0) txtRato->setText(QString::number(gRato));
    // A negative shared count is treated as no lines.
    mRows = gWorkRows > 0 ? gWorkRows : 0;
    layoutPartGrid();
    // The class and part lists start from category 10 and class 10 until the user picks from the
    // lists.
    mBNum = 10;
    mKNum = 10;
    LoadKubunList();
    LoadBuhinList();
    // The width list depends on whether lines will show.
    layoutLineGrid(mRows > 0);
    if (mRows == 0) {
        HFLg1->setLineCount(0);
        lblGNo->setCaption(QStringLiteral("1"));
    } else {
        // The subtotals are taken as saved, not summed from the lines; HFLg1_GotFocus recomputes
        // them from the grid when it gets focus.
        mKoutinSum = gKoutinSum;
        mBuhinSum = gBuhinSum;
        mSubTotal = gWorkSubTotal;
        lblSSum->setCaption(sumText(gWorkSubTotal));
        lblBSum->setCaption(sumText(gBuhinSum));
        lblKSum->setCaption(sumText(gKoutinSum));
        LoadLinesFromGlobal();
        // The entry row shows the next line's number: with 5 lines, "6".
        lblGNo->setCaption(QString::number(mRows + 1));
    }
    fra2->setVisible(false);
    // Typing starts in the line, at the first input of the tab order.
    cboBui->setFocus(Qt::OtherFocusReason);
}

// Resets the columns and headings, then widens the index column if needed.
void frmSakusei::layoutLineGrid(bool withLines)
{
    HFLg1->setCols(kColumns);
    HFLg1->setHeadings(kLineFormat, withLines ? kWidthsLines : kWidthsEmpty);
    // The widest index the box takes shows whole (five digits and two decimals).
    const int indexPixels = HFLg1->table()->fontMetrics().horizontalAdvance(QStringLiteral("99999.00")) + 14;
    // The measured text plus a 14-pixel margin is converted to twips and compared with the
    // 812-twip width. Example: a 56-pixel text gives 70 pixels times kTwipsPerPixel; the larger
    // value wins.
    HFLg1->setColWidth(colSisu, std::max(kWidthsLines[colSisu], indexPixels * vb::FlexGrid::kTwipsPerPixel));
}

void frmSakusei::layoutPartGrid()
{
    // Redraw is off while the format and widths change, then one refresh follows.
    HFlg4->setRedraw(false);
    HFlg4->setFormatString(QStringLiteral("No|部品名"));
    HFlg4->setColWidth(0, 700);
    HFlg4->setColWidth(1, 3000);
    HFlg4->setColAlignment(0, vb::flexAlignRightCenter);
    HFlg4->setStretchColumn(1);
    HFlg4->setRedraw(true);
    HFlg4->Refresh();
}

// Uses the same column bound as SaveLinesToGlobal, so lines read back line up with what OK stored.
void frmSakusei::LoadLinesFromGlobal() { HFLg1->loadLines(gWorkLines, mRows, colKoutin + 1); }

void frmSakusei::SaveLinesToGlobal() { HFLg1->saveLines(gWorkLines, mRows, colKoutin + 1, colKoutin); }

// Runs on each activation: it re-takes the table, rounding rule and rate, because other forms may
// have changed the document meanwhile.
void frmSakusei::Form_Activate()
{
    if (gBankinFromSakusei) {
        // The sheet-metal calculator has just written the line; nothing is reloaded.
        gBankinFromSakusei = false;
        return;
    }
    takeCarTable();
    takeRoundingRule();
    if (gRato != 0) {
        txtRato->setText(QString::number(gRato));
    } else if (!mAskingRate) {
        // The activation that follows the dialog's own close does not ask again at once.
        mAskingRate = true;
        // mAskingRate is set only while the dialog is up, so the activation caused by the dialog's
        // own close does not open a second dialog.
        dlgRato::showAs(RatoMode::NeedRate, this);
        mAskingRate = false;
    }
    layoutPartGrid();
    // The load asked for a maker when none was chosen; the activations do not ask again.
    if (!gMakerDB.isEmpty()) openCatalogue();
    LoadBunruiList();
    // Lists a failed read left empty are read again with it.
    if (mKubunUnread) LoadKubunList();
    if (mBuhinUnread) LoadBuhinList();
    // A line open for editing stays open (with its frame) until 編集, 削除 or its キャンセル.
    if (!lineOpenForEditing()) fra2->setVisible(false);
    HFLg1->Refresh();
    HFlg4->Refresh();
    gBankinFromSakusei = false;
}

// An inserted row left empty is removed before OK saves. Example: with 5 lines, inserting at 3
// gives mRows 6 and lblGNo "3"; dropping removes row 3, renumbers, and shows "6" for the next
// line.
void frmSakusei::dropPendingInsert()
{
    if (!insertPending()) return;
    const int row = lblGNo->Caption().toInt();
    // A number outside the lines removes nothing, but insert mode still ends.
    if (row >= 1 && row <= mRows) {
        HFLg1->removeLine(row);
        --mRows;
        RenumberLines();
        HFLg1->setLineCount(mRows);
    }
    endInsert();
    lblGNo->setCaption(QString::number(mRows + 1));
}

void frmSakusei::cmdOK_Click()
{
    // A part picked from the catalogue (lblNum set by HFlg4_Click) counts as typed even while
    // every box is empty.
    const bool typed = anyTyped({txtBuhin, txtBuhinT, txtSisu, txtKoutin, txtBTan, txtBKo}, {cboBui, cboSagyo}) ||
                       !lblNum->Caption().isEmpty();
    // settleUnaddedLine decides what becomes of a line typed but not added, and may add it through
    // cmdAdd_Click. A false result keeps the form open.
    if (!settleUnaddedLine(typed, mRows, [this] { cmdAdd_Click(); })) return;
    dropPendingInsert();
    // Recomputes the subtotals from the grid before they are copied to the globals below; this
    // order is needed, or stale sums would be saved.
    HFLg1_GotFocus();
    gWorkRows = mRows;
    SaveLinesToGlobal();
    ShowSummaryGrid();
    gWorkSubTotal = mSubTotal;
    gBuhinSum = mBuhinSum;
    gKoutinSum = mKoutinSum;
    closeToMainForm();
}

void frmSakusei::cmdCancel_Click() { closeToMainForm(); }

// cancel is never set, so the unload always goes ahead: it closes the three catalogue recordsets
// and the parts connection and shows the estimate form again.
void frmSakusei::Form_Unload(bool& cancel)
{
    (void)cancel;
    // The picker and the import only fill this editor; they go with it.
    vb::unloadForm<frmKani>();
    vb::unloadForm<frmCSV>();
    rsBunrui.Close();
    rsKubun.Close();
    rsBuhin.Close();
    gCnParts.Close();
    vb::form<frmMitumori>().Show();
}

void frmSakusei::cmdBankin_Click()
{
    // Set before the modal Show, so the Form_Activate that follows the calculator's close skips
    // the reload.
    gBankinFromSakusei = true;
    vb::form<frmBankin>().Show(vb::vbModal, this);
}

void frmSakusei::cmdCSV_Click() { vb::form<frmCSV>().Show(); }

void frmSakusei::cmdEasy_Click()
{
    // The simple-repair picker needs both vehicle classes and the colour class. Without them, the
    // user is asked whether to choose the maker and vehicle type in dlgSSelect.
    if (gSyaryoA != 0 && gSyaryoB != 0 && gColorKubun != 0) {
        vb::form<frmKani>().Show();
        return;
    }
    if (vb::MsgBox(QStringLiteral("メーカー名と車種が設定されていません。設定しますか？"), vb::vbYesNo,
                   QStringLiteral("設定されていません。")) == vb::vbYes)
        vb::form<dlgSSelect>().Show();
}

// ===================================================================== catalogue

void frmSakusei::takeCarTable()
{
    // The table name is data: it is used only once the vehicle-type list names it.
    if (mTableChecked && gCarTable == mTableCheckedFrom) return;
    // The result is cached per table name. Only a successful check sets mTableChecked, so an
    // unreadable list is asked again on the next call.
    db::ReadFailure why;
    const Listing listed = CarTypeListing(gCarTable, &why);
    // A vehicle-type list that cannot be read names no table: nothing is read from the
    // catalogue, the user is told why, and the next read asks the list again.
    mTableUnread = listed == Listing::Unreadable;
    mTableChecked = !mTableUnread;
    mTableCheckedFrom = gCarTable;
    // A name the vehicle-type list does not hold gives an empty mTable, which catalogueRead treats
    // as nothing chosen.
    mTable = listed == Listing::Listed ? gCarTable : QString();
    if (mTableUnread) mReads.report(why);
}

void frmSakusei::openCatalogue()
{
    db::ReadFailure why;
    // Errors on the makers' list are kept apart from a parts file that fails to open, so each is
    // handled on its own.
    const bool opened = OpenPartsDB(&why);
    // Without the makers' list the maker's file cannot be named: that list is what failed.
    mMakerUnread = why.failed();
    if (mMakerUnread) mReads.report(why);
    // OpenPartsDB has told of a missing maker itself; a maker no list holds is never opened.
    mPartsFileUnopened = !opened && !mMakerUnread && !gMakerDB.isEmpty() && gCnParts.LastFailure() != db::Failure::None;
}

// Returns whether the read is usable and sets the list's unread flag. Example: with no maker
// chosen, a failed read leaves unread false and says nothing, so ReadAgain does not retry it.
bool frmSakusei::catalogueRead(bool ok, bool& unread, const db::Recordset& rs)
{
    if (mTableUnread || mMakerUnread) {
        unread = true;  // the list of CarSet.db that failed has been told
        return false;
    }
    // Nothing to read: no maker or vehicle type chosen from the lists.
    const bool chosen = !mTable.isEmpty() && (gCnParts.IsOpen() || mPartsFileUnopened);
    // Marked unread only when the read failed and there was something to read.
    unread = !ok && chosen;
    if (!ok && !chosen) return false;
    // Reports a failed read against the parts connection and table; its result is the function's
    // result.
    return mReads.check(ok, gCnParts, mTable, &rs);
}

void frmSakusei::rereadCatalogue()
{
    if (!mBunruiUnread && !mKubunUnread && !mBuhinUnread) return;
    // Reopens the catalogue first when the connection is closed but a maker is set.
    if (!gCnParts.IsOpen() && !gMakerDB.isEmpty()) openCatalogue();
    if (mBunruiUnread) LoadBunruiList();
    if (mKubunUnread) LoadKubunList();
    if (mBuhinUnread) LoadBuhinList();
}

void frmSakusei::LoadBunruiList()
{
    takeCarTable();
    // The catalogue indexes are ensured before the category list is read.
    worklines::ensureCatalogueIndexes(gCnParts, mTable);
    catalogueRead(worklines::openCategories(rsBunrui, gCnParts, mTable), mBunruiUnread, rsBunrui);
    dlstB->setRowSource(&rsBunrui, QStringLiteral("分類"), QStringLiteral("BNum"));
}

void frmSakusei::LoadKubunList()
{
    takeCarTable();
    // Classes are read for the current category key mBNum.
    catalogueRead(worklines::openClasses(rsKubun, gCnParts, mTable, mBNum), mKubunUnread, rsKubun);
    dlstK->setRowSource(&rsKubun, QStringLiteral("区分"), QStringLiteral("KNum"));
}

void frmSakusei::LoadBuhinList()
{
    takeCarTable();
    // Parts are read for both the category and class keys.
    catalogueRead(worklines::openParts(rsBuhin, gCnParts, mTable, mBNum, mKNum), mBuhinUnread, rsBuhin);
    HFlg4->setRedraw(false);
    // A recordset that did not open gives zero part rows, leaving only the heading row.
    const int n = rsBuhin.IsOpen() ? rsBuhin.RecordCount() : 0;
    HFlg4->setRows(n + 1);
    for (int i = 0; i < n; ++i) {
        // Grid row i + 1 takes record i, because row 0 is the heading. Column 0 holds the part
        // number and column 1 the name.
        HFlg4->setTextMatrix(i + 1, 0, rsBuhin.RowText(i, 0));
        HFlg4->setTextMatrix(i + 1, 1, rsBuhin.RowText(i, 1));
    }
    // New parts: none is picked, so none shows as picked.
    HFlg4->clearPick();
    HFlg4->setRedraw(true);
    HFlg4->Refresh();
    // The rows are copied into the grid, so the recordset is closed at once.
    rsBuhin.Close();
}

void frmSakusei::dlstB_Click()
{
    // With no key chosen, the previous category key stays, but the class list is still reloaded.
    if (const auto b = worklines::chosenKey(dlstB, rsBunrui, QStringLiteral("BNum"))) mBNum = *b;
    LoadKubunList();
}

void frmSakusei::dlstK_Click()
{
    // Same for the class key; the part list is reloaded either way.
    if (const auto k = worklines::chosenKey(dlstK, rsKubun, QStringLiteral("KNum"))) mKNum = *k;
    LoadBuhinList();
}

void frmSakusei::HFlg4_Click()
{
    const int r = HFlg4->Row();
    // Only a part row fills the line; the heading alone gives nothing.
    if (r < 1 || r >= HFlg4->Rows() || HFlg4->TextMatrix(r, 0).isEmpty()) return;
    // The catalogue number goes into the hidden last column through inputCells, and cmdSort_Click
    // sorts by that column.
    lblNum->setCaption(HFlg4->TextMatrix(r, 0));
    txtBuhin->setText(HFlg4->TextMatrix(r, 1));
    HFlg4->Refresh();
}

// ===================================================================== pricing

void frmSakusei::txtSisu_Change()
{
    // Without a rate the index is only remembered; txtSisu_LostFocus then refuses it.
    KeepNumeric(txtSisu);
    if (txtRato->Text().isEmpty()) {
        mGoodSisu = txtSisu->Text();
        return;
    }
    if (txtSisu->Text().isEmpty()) {
        lblKKei->setCaption(QString());
        mGoodSisu = QString();
        return;
    }
    // Labour is the index priced at gRato with the rounding position and mode. An empty result
    // means the figure is refused, and refuseAmount restores the last good index.
    const auto labour = worklines::labourFromIndex(txtSisu->Text(), gRato, gRoundPos, mRoundPos, mRoundMode);
    if (!labour) {
        refuseAmount(txtSisu, mGoodSisu);
        return;
    }
    mGoodSisu = txtSisu->Text();
    // Clearing the typed labour keeps one source of labour per line. If this raises txtKoutin's
    // Change, that handler empties lblKKei, so the caption is set after it.
    txtKoutin->setText(QString());
    lblKKei->setCaption(QString::number(*labour));
}

void frmSakusei::txtSisu_LostFocus()
{
    if (txtRato->Text().isEmpty()) {
        if (txtSisu->Text().isEmpty()) return;
        // With no rate, an index typed without a rate is cleared with a message, and focus moves
        // to the rate box.
        vb::MsgBox(QStringLiteral("レーバーレートに金額が入力されておりません。"), vb::vbCritical, QStringLiteral("注意"));
        txtSisu->setText(QString());
        txtRato->SetFocus();
        return;
    }
    // The index shows as the document shows it ("0.00"; 0.5 as 0.50).
    FormatPricedIndex(txtSisu);
}

void frmSakusei::txtKoutin_Change()
{
    KeepNumeric(txtKoutin);
    // A typed labour figure drops the index. That change may run txtSisu_Change and blank lblKKei,
    // so the caption is set again after it.
    if (!txtKoutin->Text().isEmpty()) txtSisu->setText(QString());
    lblKKei->setCaption(QString());
    lblKKei->setCaption(txtKoutin->Text());
}

namespace {

// Shared by the price and quantity boxes. A failed partsAmount calls refuse, which restores the
// last good text of the box being typed in; success records that text and shows the amount.
void priceParts(vb::TextBox* qty, vb::TextBox* price, vb::Label* amount, const std::function<void()>& refuse,
                const std::function<void()>& accept)
{
    const auto parts = worklines::partsAmount(qty->Text(), price->Text());
    if (!parts) {
        refuse();
        return;
    }
    accept();
    amount->setCaption(QString::number(*parts));
}

}  // namespace

void frmSakusei::txtBTan_Change()
{
    KeepNumeric(txtBTan);
    // The arguments are quantity first, then price. Each handler remembers only its own box's good
    // text.
    priceParts(
        txtBKo, txtBTan, lblBKei, [this] { refuseAmount(txtBTan, mGoodBTan); },
        [this] { mGoodBTan = txtBTan->Text(); });
}

void frmSakusei::txtBKo_Change()
{
    KeepNumeric(txtBKo);
    priceParts(
        txtBKo, txtBTan, lblBKei, [this] { refuseAmount(txtBKo, mGoodBKo); },
        [this] { mGoodBKo = txtBKo->Text(); });
}

// Also blanks the line number; every caller sets the next number afterwards.
void frmSakusei::ClearInputs()
{
    lblGNo->setCaption(QString());
    lblNum->setCaption(QString());
    cboBui->setText(QString());
    txtBuhin->setText(QString());
    txtBuhinT->setText(QString());
    cboSagyo->setText(QString());
    txtSisu->setText(QString());
    txtKoutin->setText(QString());
    lblKKei->setCaption(QString());
    txtBTan->setText(QString());
    txtBKo->setText(QString());
    lblBKei->setCaption(QString());
}

// ===================================================================== grid operations

QStringList frmSakusei::inputCells() const
{
    // The order follows the grid columns, ending with the typed labour and the catalogue number
    // for the hidden columns.
    return {lblGNo->Caption(),  cboBui->Text(),      txtBuhin->Text(), txtBuhinT->Text(),
            cboSagyo->Text(),   txtSisu->Text(),     lblKKei->Caption(), txtBTan->Text(),
            txtBKo->Text(),     lblBKei->Caption(),  txtKoutin->Text(), lblNum->Caption()};
}

// The sums are stored in 32-bit members, so labour, parts and their total must each fit. Example:
// 2,000,000,000 and 200,000,000 each fit, but their total 2,200,000,000 is above 2,147,483,647, so
// the result is false.
bool frmSakusei::sumsFit(qint64 labour, qint64 parts) const
{
    constexpr qint64 kMax = std::numeric_limits<int32_t>::max();
    constexpr qint64 kMin = std::numeric_limits<int32_t>::min();
    const qint64 total = labour + parts;
    return labour <= kMax && labour >= kMin && parts <= kMax && parts >= kMin && total <= kMax && total >= kMin;
}

bool frmSakusei::lineCanBeWritten(int replacedRow)
{
    // Figures typed beyond what the boxes may hold are refused first, before any sum is formed.
    if (refusedTypedFigures({{txtKoutin, "工賃"}, {txtBTan, "部品単価"}, {txtBKo, "個数", false}})) return false;
    // Sums every row below the heading, then takes out the replaced row's amounts and adds the
    // entry's. Example: labour 50,000 with row 3 at 8,000 and an entry of 12,000 checks 54,000.
    const int lines = HFLg1->Rows() - 1;
    qint64 labour = HFLg1->columnSum(colKoutinKei, lines);
    qint64 parts = HFLg1->columnSum(colBuhinKei, lines);
    if (replacedRow > 0) {
        // An amount that does not parse counts as 0.
        labour -= document::lineAmount(HFLg1->TextMatrix(replacedRow, colKoutinKei)).value_or(0);
        parts -= document::lineAmount(HFLg1->TextMatrix(replacedRow, colBuhinKei)).value_or(0);
    }
    labour += document::lineAmount(lblKKei->Caption()).value_or(0);
    parts += document::lineAmount(lblBKei->Caption()).value_or(0);
    return !sumsRefused(labour, parts, QStringLiteral("この行は書き込めません。"));
}

bool frmSakusei::sumsRefused(qint64 labour, qint64 parts, const QString& then) const
{
    // The 32-bit range is checked before the document totals. A true result means the user has
    // been told.
    if (!sumsFit(labour, parts)) {
        tellTooLarge(QStringLiteral("小計が大きすぎます。"), then);
        return true;
    }
    return refusedTotals(totals::withWork(labour + parts), then);
}

bool frmSakusei::deleteRefused() const
{
    // A selection outside the lines is not refused here.
    if (mSelRow < 1 || mSelRow > mRows) return false;
    const qint64 labour = HFLg1->columnSum(colKoutinKei, mRows);
    const qint64 parts = HFLg1->columnSum(colBuhinKei, mRows);
    // A document read from elsewhere that is beyond an amount already may lose any line.
    if (!sumsFit(labour, parts) || !totals::withWork(labour + parts).fit()) return false;
    // A line of a negative amount takes its sums up when it goes.
    return sumsRefused(labour - document::lineAmount(HFLg1->TextMatrix(mSelRow, colKoutinKei)).value_or(0),
                       parts - document::lineAmount(HFLg1->TextMatrix(mSelRow, colBuhinKei)).value_or(0),
                       QStringLiteral("この行は削除できません。"));
}

void frmSakusei::cmdAdd_Click()
{
    // The line limit applies only to new lines; an inserted row is already counted in mRows. At
    // the limit, the inputs are cleared.
    if (!insertPending()) {
        if (refusedAtLimit(mRows, kMaxWorkLines, QStringLiteral("警告"))) {
            ClearInputs();
            return;
        }
    }
    // For an inserted row, its own empty amounts (0) are what is replaced in the sum check.
    if (!lineCanBeWritten(insertPending() ? lblGNo->Caption().toInt() : 0)) return;
    if (insertPending()) {
        WriteInsertedLine();
        endInsert();
    } else {
        AppendLine();
    }
    HFLg1->setFocus();
    HFLg1_GotFocus();
}

void frmSakusei::AppendLine()
{
    mRows = static_cast<int16_t>(mRows + 1);
    // The number is set before inputCells so that the No cell carries it; afterwards the entry
    // shows the next number.
    lblGNo->setCaption(QString::number(mRows));
    HFLg1->setLineCount(mRows);
    HFLg1->writeRow(mRows, inputCells());
    ClearInputs();
    lblGNo->setCaption(QString::number(mRows + 1));
}

void frmSakusei::WriteInsertedLine()
{
    const int row = lblGNo->Caption().toInt();
    // The row was already made by cmdInsRow_Click, so mRows does not change here.
    HFLg1->setLineCount(mRows);
    if (row >= 1 && row <= mRows) HFLg1->writeRow(row, inputCells());
    ClearInputs();
    lblGNo->setCaption(QString::number(mRows + 1));
}

void frmSakusei::HFLg1_Click()
{
    // The clicked row is what insert, edit and delete work on. Inserting is possible only outside
    // insert and edit modes.
    mSelRow = static_cast<int16_t>(HFLg1->Row());
    cmdInsRow->setEnabled(!insertPending() && !lineOpenForEditing());
}

void frmSakusei::cmdInsRow_Click()
{
    if (insertPending() || lineOpenForEditing()) return;
    // A clicked row that is gone (lines deleted since) inserts nothing.
    if (mSelRow < 1 || mSelRow > std::max<int>(mRows, 1)) {
        cmdInsRow->setEnabled(false);
        return;
    }
    // Checked before inserting, because the empty row counts as a line at once.
    if (refusedAtLimit(mRows, kMaxWorkLines, QStringLiteral("警告"))) {
        cmdInsRow->setEnabled(false);
        return;
    }
    beginInsert();
    // The inserted row's number waits in lblGNo; WriteInsertedLine, dropPendingInsert and
    // lineCanBeWritten read it back.
    lblGNo->setCaption(QString::number(mSelRow));
    mRows = static_cast<int16_t>(mRows + 1);
    HFLg1->insertEmptyRow(mSelRow);
    RenumberLines();
    cmdInsRow->setEnabled(false);
}

void frmSakusei::HFLg1_DblClick()
{
    cmdInsRow->setEnabled(false);
    // No line is opened while the grid is empty or an inserted row waits.
    if (mRows == 0 || insertPending()) return;
    const int r = HFLg1->Row();
    if (r < 1 || r > mRows) return;
    LoadLineToInputs();
    beginLineEdit();
}

void frmSakusei::LoadLineToInputs()
{
    const int r = HFLg1->Row();
    if (r < 1 || r > mRows) return;
    // lblKKei and lblBKei are not read from the grid; ClearInputs empties them first.
    ClearInputs();
    lblGNo->setCaption(HFLg1->TextMatrix(r, colNo));
    cboBui->setText(HFLg1->TextMatrix(r, colBui));
    txtBuhin->setText(HFLg1->TextMatrix(r, colBuhin));
    txtBuhinT->setText(HFLg1->TextMatrix(r, colBuhinT));
    cboSagyo->setText(HFLg1->TextMatrix(r, colSagyo));
    txtSisu->setText(HFLg1->TextMatrix(r, colSisu));
    txtBTan->setText(HFLg1->TextMatrix(r, colTanka));
    txtBKo->setText(HFLg1->TextMatrix(r, colKosu));
    txtKoutin->setText(HFLg1->TextMatrix(r, colKoutin));
    lblNum->setCaption(HFLg1->TextMatrix(r, colSortKey));
    // Recorded last, after the inputs hold the line.
    mSelRow = static_cast<int16_t>(r);
}

void frmSakusei::cmdEdit_Click()
{
    // Passing mSelRow replaces that line's old amounts in the sum check.
    if (!lineCanBeWritten(mSelRow)) return;
    WriteEditedLine();
    endLineEdit();
    HFLg1->setFocus();
    HFLg1_GotFocus();
}

void frmSakusei::WriteEditedLine()
{
    if (mSelRow >= 1 && mSelRow <= mRows) HFLg1->writeRow(mSelRow, inputCells());
    ClearInputs();
    lblGNo->setCaption(QString::number(mRows + 1));
}

void frmSakusei::cmdDel_Click()
{
    // With no lines there is nothing to delete.
    if (mRows == 0) return;
    // Refused before the question: the line stays open, to be edited or left.
    if (deleteRefused()) return;
    if (vb::MsgBox(QStringLiteral("このデータは失われます。") + vb::vbCrLf + QStringLiteral("よろしいですか？"),
                   vb::vbYesNo | vb::vbExclamation, QStringLiteral("削除します。")) == vb::vbYes) {
        DeleteSelectedLine();
        endLineEdit();
        HFLg1->setFocus();
        HFLg1_GotFocus();
        return;
    }
    // On No, the inputs are cleared and edit mode ends; the line stays as it was.
    ClearInputs();
    lblGNo->setCaption(QString::number(mRows + 1));
    endLineEdit();
}

void frmSakusei::DeleteSelectedLine()
{
    if (mRows <= 0) {
        vb::MsgBox(QStringLiteral("削除するデータはありません．"), vb::vbCritical, QStringLiteral("警告"));
        return;
    }
    // Removes the selected line and renumbers the rest. Inserting is disabled until a row is
    // clicked again.
    HFLg1->removeLine(mSelRow);
    mRows = static_cast<int16_t>(mRows - 1);
    RenumberLines();
    HFLg1->Refresh();
    ClearInputs();
    lblGNo->setCaption(QString::number(mRows + 1));
    cmdInsRow->setEnabled(false);
}

void frmSakusei::cmdECancel_Click()
{
    ClearInputs();
    lblGNo->setCaption(QString::number(mRows + 1));
    endLineEdit();
}

void frmSakusei::cmdSort_Click()
{
    // Sorting would move an inserted row away from the number it waits for.
    if (insertPending() || lineOpenForEditing() || mRows < 2) return;
    // Rows 1 to mRows are sorted by the catalogue number in ascending order, then renumbered.
    HFLg1->Sort(1, mRows, colSortKey, vb::flexSortGenericAscending);
    RenumberLines();
}

void frmSakusei::RenumberLines() { HFLg1->renumber(mRows); }

void frmSakusei::HFLg1_GotFocus()
{
    // Recomputes the subtotals from the grid's amount columns.
    const int lines = HFLg1->Rows() - 1;
    const qint64 k = HFLg1->columnSum(colKoutinKei, lines);
    const qint64 b = HFLg1->columnSum(colBuhinKei, lines);
    // Lines are refused before their sums leave the range; a document read from elsewhere
    // that is beyond it keeps the sums it came with.
    if (!sumsFit(k, b)) return;
    // The narrowing casts keep the values, because sumsFit has checked the range.
    mBuhinSum = static_cast<int32_t>(b);
    mSubTotal = static_cast<int32_t>(k + b);
    mKoutinSum = static_cast<int32_t>(k);
    lblBSum->setCaption(sumText(mBuhinSum));
    lblKSum->setCaption(sumText(mKoutinSum));
    lblSSum->setCaption(sumText(mSubTotal));
}

// Returns -1 when refused before any line is read, otherwise the number of lines appended, which
// may be 0. It stops at the line limit, an out-of-range sum or a refused total, and lines already
// added stay.
int frmSakusei::AppendImportedLines(const QList<QStringList>& lines, const vb::CommandButton* importButton)
{
    // Said with the buttons that end the open line or fill the inserted row, then the import's own.
    if (lineOpenForEditing()) {
        vb::MsgBox(QStringLiteral("編集中の行があります。") + vb::vbCrLf + vb::buttonWords(cmdEdit) + QStringLiteral("で行を書き込むか、") +
                       vb::buttonWords(cmdECancel) + QStringLiteral("で編集をやめてから、") + vb::vbCrLf +
                       vb::clickAgainStep(importButton) + u'。',
                   vb::vbExclamation, QStringLiteral("警告"));
        return -1;
    }
    if (insertPending()) {
        vb::MsgBox(QStringLiteral("挿入した行が空のままです。") + vb::vbCrLf + QStringLiteral("その行を入力して") + vb::buttonWords(cmdAdd) +
                       QStringLiteral("をクリックしてから、") + vb::vbCrLf + vb::clickAgainStep(importButton) + u'。',
                   vb::vbExclamation, QStringLiteral("警告"));
        return -1;
    }
    // Running sums grow line by line. Example: labour 1,000 with imported labour of 500 and 700
    // checks 1,500, then 2,200.
    qint64 labour = HFLg1->columnSum(colKoutinKei, mRows);
    qint64 parts = HFLg1->columnSum(colBuhinKei, mRows);
    int added = 0;
    HFLg1->setRedraw(false);
    for (const QStringList& line : lines) {
        if (mRows >= kMaxWorkLines) {
            vb::MsgBox(lineLimitMessage(), vb::vbCritical, QStringLiteral("警告"));
            break;
        }
        const qint64 l = document::lineAmount(line.value(colKoutinKei)).value_or(0);
        const qint64 p = document::lineAmount(line.value(colBuhinKei)).value_or(0);
        if (!sumsFit(labour + l, parts + p)) {
            vb::MsgBox(QStringLiteral("小計が大きすぎます。") + vb::vbCrLf +
                           QStringLiteral("これ以上の行は取り込めません。"),
                       vb::vbExclamation, QStringLiteral("警告"));
            break;
        }
        if (refusedTotals(totals::withWork(labour + l + parts + p), QStringLiteral("これ以上の行は取り込めません。"))) break;
        labour += l;
        parts += p;
        mRows = static_cast<int16_t>(mRows + 1);
        HFLg1->setLineCount(mRows);
        QStringList cells = line;
        while (cells.size() < kColumns) cells << QString();
        cells[colNo] = QString::number(mRows);
        HFLg1->writeRow(mRows, cells);
        ++added;
    }
    HFLg1->setRedraw(true);
    HFLg1->Refresh();
    // Refreshes the subtotals from the grid once all lines are in.
    HFLg1_GotFocus();
    if (!lineOpenForEditing()) lblGNo->setCaption(QString::number(mRows + 1));
    return added;
}
