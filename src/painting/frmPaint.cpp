#include "painting/frmPaint.h"

#include "core/amountrefusal.h"
#include "core/dlgHajime.h"
#include "core/dlgRato.h"
#include "core/dlgWait.h"
#include "core/documentlines.h"
#include "core/enteredflags.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "core/inputhelpers.h"
#include "core/rounding.h"
#include "core/textlimits.h"
#include "painting/dlgNaiban.h"
#include "painting/dlgTInpei.h"
#include "painting/dlgToryo.h"
#include "painting/frmBumpa.h"
#include "painting/frmFuka.h"
#include "painting/paintpricing.h"
#include "painting/paintwidgets.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>
#include <utility>

using painting::Align;
using painting::captionAmount;
using painting::figureLabel;
using painting::fitsAmount;
using painting::kMaxPaintLines;

namespace {

const QString kLineFormat = QStringLiteral("No|部位|部品名|部品|範囲|指数|工  賃|工賃計|材料費|");
const char* const kBui[] = {"", "右", "左", "左右", "右Fr", "左Fr", "右Rr", "左Rr", "ﾌﾛﾝﾄ", "ｾﾝﾀｰ", "ﾘﾔ"};

QString amountCaption(qint64 amount) { return vb::amountText(amount); }

// The painting subtotal these totals give, rounded as the editor rounds it; none when it or a
// figure on the way is no amount.
std::optional<int32_t> subtotalOf(qint64 labour, qint64 additions, const QString& coefficient, int16_t pos, int16_t mode)
{
    const auto t = painting::paintTotals(labour, additions, gBumpaSum, coefficient, pos, mode);
    if (!t) return std::nullopt;
    return t->subTotal;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: #3c4650;"));
    return l;
}

vb::TextBox* indexBox(QWidget* parent)
{
    auto* box = new vb::TextBox(parent);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    preferLatinInput(box);
    box->setMaximumWidth(70);
    return box;
}

}  // namespace

// ===================================================================== the document's painting

frmPaint::DocumentPaint frmPaint::DocumentPaint::take()
{
    DocumentPaint d;
    d.lines = gPaintLines;
    d.rows = gPaintRows;
    d.koutinSum = gPaintKoutinSum;
    d.zairyoSum = gPaintZairyoSum;
    d.zairyoKeisu = gZairyoKeisu;
    d.subTotal = gPaintSubTotal;
    d.kasanSum = gKasanSum;
    d.settings = gPaintSettings;
    d.entered = gPaintEntered;
    d.koukinoKiso = gKoukinoKiso;
    d.koukinoZairyo = gKoukinoZairyo;
    d.roofKind = gRoofKind;
    d.fuka = gFuka;
    d.fukaSum = gFukaSum;
    d.fukaSet = gFukaSet;
    d.bumpaParams = gBumpaParams;
    d.bumpaSet = gBumpaSet;
    d.bumpaSum = gBumpaSum;
    d.colourNo = gHeader[13];
    return d;
}

void frmPaint::DocumentPaint::restore() const
{
    gPaintLines = lines;
    gPaintRows = rows;
    gPaintKoutinSum = koutinSum;
    gPaintZairyoSum = zairyoSum;
    gZairyoKeisu = zairyoKeisu;
    gPaintSubTotal = subTotal;
    gKasanSum = kasanSum;
    gPaintSettings = settings;
    gPaintEntered = entered;
    gKoukinoKiso = koukinoKiso;
    gKoukinoZairyo = koukinoZairyo;
    gRoofKind = roofKind;
    gFuka = fuka;
    gFukaSum = fukaSum;
    gFukaSet = fukaSet;
    gBumpaParams = bumpaParams;
    gBumpaSet = bumpaSet;
    gBumpaSum = bumpaSum;
}

// ===================================================================== form

frmPaint::frmPaint() : LineEditor("frmPaint")
{
    buildForm();
    connectHandlers();
}

frmPaint::~frmPaint() { disconnectControls(); }

void frmPaint::buildForm()
{
    setCaption(QStringLiteral("塗装作業"));

    // ----- header: customer, car, colour, paint kind; the rate; the high-function paint
    auto* Frame1 = new vb::Frame(QString(), this);
    lbl1 = figureLabel(Frame1, 150, Align::Left);
    lbl2 = figureLabel(Frame1, 150, Align::Left);
    lbl3 = figureLabel(Frame1, 100, Align::Left);
    lbl4 = figureLabel(Frame1, 100, Align::Left);
    {
        auto* g = new QGridLayout(Frame1);
        g->setContentsMargins(6, 4, 6, 4);
        g->addWidget(caption(QStringLiteral("お客様名"), Frame1), 0, 0);
        g->addWidget(lbl1, 0, 1);
        g->addWidget(caption(QStringLiteral("車　名"), Frame1), 0, 2);
        g->addWidget(lbl2, 0, 3);
        g->addWidget(caption(QStringLiteral("カラー番号"), Frame1), 1, 0);
        g->addWidget(lbl3, 1, 1);
        g->addWidget(caption(QStringLiteral("塗料種類"), Frame1), 1, 2);
        g->addWidget(lbl4, 1, 3);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }
    Frame4 = new vb::Frame(QStringLiteral("レート"), this);
    txtRato = new vb::TextBox(Frame4);
    txtRato->setMaximumWidth(90);
    {
        auto* l = new QHBoxLayout(Frame4);
        l->setContentsMargins(6, 2, 6, 4);
        l->addWidget(txtRato);
        l->addWidget(caption(QStringLiteral("円"), Frame4));
    }
    Frame8 = new vb::Frame(QStringLiteral("高機能塗料割増指数"), this);
    lbl5 = figureLabel(Frame8, 90, Align::Left);
    lblKKihonSisu = figureLabel(Frame8, 56);
    lblKouZairyo = figureLabel(Frame8, 56);
    {
        auto* g = new QGridLayout(Frame8);
        g->setContentsMargins(6, 2, 6, 4);
        g->addWidget(lbl5, 0, 0, 1, 4);
        g->addWidget(caption(QStringLiteral("基礎"), Frame8), 1, 0);
        g->addWidget(lblKKihonSisu, 1, 1);
        g->addWidget(caption(QStringLiteral("材料"), Frame8), 1, 2);
        g->addWidget(lblKouZairyo, 1, 3);
    }
    Fra9 = new vb::Frame(QString(), this);
    cmdKoukino = new vb::CommandButton(QStringLiteral("高機能塗料割増"), Fra9);
    {
        auto* l = new QVBoxLayout(Fra9);
        l->setContentsMargins(6, 6, 6, 6);
        l->addWidget(cmdKoukino);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(Frame1, 3);
    top->addWidget(Frame4);
    top->addWidget(Frame8, 1);
    top->addWidget(Fra9);

    // ----- the four additions
    auto* Frame2 = new vb::Frame(QString(), this);
    lblSyasyu = figureLabel(Frame2, 60, Align::Left);
    cboToryo = new vb::ComboBox(vb::ComboBox::DropDownCombo, Frame2);
    for (const char* t : {"", "速乾", "2K"}) cboToryo->AddItem(QString::fromUtf8(t));
    cboToryo->setListIndex(-1);
    cboMai = new vb::ComboBox(vb::ComboBox::DropDownCombo, Frame2);
    for (const char* m : {"", "1", "2", "3", "4", "5"}) cboMai->AddItem(QString::fromUtf8(m));
    cboMai->setListIndex(-1);
    cboToryo->setMinimumWidth(80);
    cboMai->setMinimumWidth(60);
    txtKisoSisu = indexBox(Frame2);
    lblKiso = figureLabel(Frame2);
    lblKoukino = new vb::Label(QStringLiteral("（高機能塗装加算）"), Frame2);
    lblTInpei = new vb::Label(QStringLiteral("低隠蔽性塗料加算指数"), Frame2);
    txtTInpei = indexBox(Frame2);
    lblTinpeiSum = figureLabel(Frame2);
    lbl2Solid = new vb::Label(QStringLiteral("2ｺｰﾄｿﾘｯﾄﾞ加算指数"), Frame2);
    txt2Solid = indexBox(Frame2);
    lbl2SolidSum = figureLabel(Frame2);
    lblFukaSum = figureLabel(Frame2);
    limitTypedLength(txtKisoSisu, 6);
    limitTypedLength(txtTInpei, 6);
    limitTypedLength(txt2Solid, 6);
    {
        auto* g = new QGridLayout(Frame2);
        g->setContentsMargins(6, 4, 6, 4);
        g->setVerticalSpacing(3);
        g->addWidget(lblSyasyu, 0, 0);
        g->addWidget(caption(QStringLiteral("塗料"), Frame2), 0, 1);
        g->addWidget(caption(QStringLiteral("ﾊﾟﾈﾙ枚数"), Frame2), 0, 2);
        g->addWidget(caption(QStringLiteral("指　数"), Frame2), 0, 3);
        g->addWidget(caption(QStringLiteral("金　額"), Frame2), 0, 4);
        g->addWidget(caption(QStringLiteral("基礎加算指数"), Frame2), 1, 0);
        g->addWidget(cboToryo, 1, 1);
        g->addWidget(cboMai, 1, 2);
        g->addWidget(txtKisoSisu, 1, 3);
        g->addWidget(lblKiso, 1, 4);
        g->addWidget(lblKoukino, 2, 0, 1, 3);
        g->addWidget(lblTInpei, 3, 0, 1, 3);
        g->addWidget(txtTInpei, 3, 3);
        g->addWidget(lblTinpeiSum, 3, 4);
        g->addWidget(lbl2Solid, 4, 0, 1, 3);
        g->addWidget(txt2Solid, 4, 3);
        g->addWidget(lbl2SolidSum, 4, 4);
        g->addWidget(caption(QStringLiteral("付加指数"), Frame2), 5, 0, 1, 3);
        g->addWidget(lblFukaSum, 5, 4);
        g->setColumnStretch(4, 1);
    }

    auto* Frame5 = new vb::Frame(QString(), this);
    chk2s = new vb::CheckBox(QStringLiteral("2ｺｰﾄｿﾘｯﾄﾞ塗装"), Frame5);
    cmdR2 = new vb::CommandButton(QStringLiteral("ﾙｰﾌ追加"), Frame5);
    cmdNotR2 = new vb::CommandButton(QStringLiteral("ﾙｰﾌ以外追加"), Frame5);
    auto* Frame3 = new vb::Frame(QString(), this);
    chkT = new vb::CheckBox(QStringLiteral("低隠蔽性塗料"), Frame3);
    cmdRTei = new vb::CommandButton(QStringLiteral("ﾙｰﾌ追加"), Frame3);
    cmdNotRTei = new vb::CommandButton(QStringLiteral("ﾙｰﾌ以外追加"), Frame3);
    for (auto [frame, check, roof, notRoof] : {std::tuple{Frame5, chk2s, cmdR2, cmdNotR2}, std::tuple{Frame3, chkT, cmdRTei, cmdNotRTei}}) {
        auto* l = new QVBoxLayout(frame);
        l->setContentsMargins(6, 4, 6, 4);
        l->setSpacing(3);
        l->addWidget(check);
        l->addWidget(roof);
        l->addWidget(notRoof);
    }

    // ----- totals
    auto* Frame6 = new vb::Frame(QString(), this);
    lblTSum = figureLabel(Frame6, 96);
    lblKKSisuSum = figureLabel(Frame6, 96);
    lblKsu = figureLabel(Frame6, 44);
    lblZSum = figureLabel(Frame6, 96);
    lblBumpaSum = figureLabel(Frame6, 96);
    lblSSum = figureLabel(Frame6, 96);
    {
        QFont f = lblSSum->font();
        f.setBold(true);
        lblSSum->setFont(f);
        auto* g = new QGridLayout(Frame6);
        g->setContentsMargins(6, 4, 6, 4);
        g->setVerticalSpacing(3);
        g->addWidget(caption(QStringLiteral("塗装工賃計"), Frame6), 0, 0);
        g->addWidget(lblTSum, 0, 2);
        g->addWidget(caption(QStringLiteral("基礎加算指数"), Frame6), 1, 0);
        g->addWidget(lblKKSisuSum, 1, 2);
        g->addWidget(caption(QStringLiteral("材料費計"), Frame6), 2, 0);
        g->addWidget(lblKsu, 2, 1);
        g->addWidget(lblZSum, 2, 2);
        g->addWidget(caption(QStringLiteral("バンパー"), Frame6), 3, 0);
        g->addWidget(lblBumpaSum, 3, 2);
        g->addWidget(caption(QStringLiteral("小　　　計"), Frame6), 4, 0);
        g->addWidget(lblSSum, 4, 2);
    }

    // ----- dialog openers
    cmdNaiban = new vb::CommandButton(QStringLiteral("内板塗装指数"), this);
    cmdBumpa = new vb::CommandButton(QStringLiteral("バンパー指数入力"), this);
    cmdFuka = new vb::CommandButton(QStringLiteral("付加指数入力"), this);
    auto* openers = new QVBoxLayout;
    openers->addWidget(cmdFuka);
    openers->addWidget(cmdBumpa);
    openers->addWidget(cmdNaiban);
    openers->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(Frame2, 3);
    auto* switches = new QVBoxLayout;
    switches->addWidget(Frame5);
    switches->addWidget(Frame3);
    middle->addLayout(switches);
    middle->addLayout(openers);
    middle->addWidget(Frame6, 2);

    // ----- part picker
    HFLg1 = new vb::FlexGrid(this);
    HFLg1->setFixedCols(0);
    HFLg1->setSelectionMode(vb::flexSelectionByRow);
    HFlg2 = new vb::FlexGrid(this);
    HFlg2->setFixedCols(0);
    HFlg2->setSelectionMode(vb::flexSelectionByRow);
    HFLg1->setCols(2);
    HFLg1->setFormatString(QStringLiteral("KCode|区 分 名"));
    HFLg1->setColWidth(0, 700);
    HFLg1->setColWidth(1, 2200);
    HFLg1->setStretchColumn(1);
    HFlg2->setCols(1);
    HFlg2->setFormatString(QStringLiteral("作業内容"));
    HFlg2->setStretchColumn(0);
    auto* picker = new QVBoxLayout;
    picker->addWidget(HFLg1, 2);
    picker->addWidget(HFlg2, 3);

    // ----- the line being entered
    auto* Frame7 = new vb::Frame(QString(), this);
    lblGNo = figureLabel(Frame7, 34, Align::Left);
    lblGNo->setAlignment(Qt::AlignCenter);
    cboBui = new vb::ComboBox(vb::ComboBox::DropDownCombo, Frame7);
    for (const char* b : kBui) cboBui->AddItem(QString::fromUtf8(b));
    cboBui->setListIndex(-1);
    txtBuimei = new vb::TextBox(Frame7);
    cboBuhin = new vb::ComboBox(vb::ComboBox::DropDownCombo, Frame7);
    for (const char* b : {"新品", "修正"}) cboBuhin->AddItem(QString::fromUtf8(b));
    cboBuhin->setListIndex(-1);
    cboHani = new vb::ComboBox(vb::ComboBox::DropDownCombo, Frame7);
    for (const char* h : {"1/1", "1/2", "1/3"}) cboHani->AddItem(QString::fromUtf8(h));
    cboHani->setListIndex(-1);
    txtSisu = indexBox(Frame7);
    txtKoutin = indexBox(Frame7);
    txtKoutin->setMaximumWidth(90);
    lblTKei = figureLabel(Frame7, 80);
    Label5 = new vb::Label(QStringLiteral("材　料　費"), Frame7);
    txtZairyo = new vb::TextBox(Frame7);
    txtZairyo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtZairyo->setMaximumWidth(90);
    limitTypedLength(txtBuimei, 45);
    limitTypedLength(txtSisu, 7);
    limitTypedLength(txtKoutin, 9);
    limitTypedLength(txtZairyo, 11);
    cboBui->setMinimumWidth(70);
    txtBuimei->setMinimumWidth(200);
    cboBuhin->setMinimumWidth(70);
    cboHani->setMinimumWidth(62);
    {
        auto* g = new QGridLayout(Frame7);
        g->setContentsMargins(6, 4, 6, 4);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(2);
        const struct {
            QWidget* heading;
            QWidget* control;
            int stretch;
        } inputs[] = {
            {caption(QStringLiteral("行"), Frame7), lblGNo, 0},
            {caption(QStringLiteral("　部　　位"), Frame7), cboBui, 0},
            {caption(QStringLiteral("　部　品　名"), Frame7), txtBuimei, 4},
            {caption(QStringLiteral("　部　　品"), Frame7), cboBuhin, 0},
            {caption(QStringLiteral("　範　　囲"), Frame7), cboHani, 0},
            {caption(QStringLiteral("塗装指数"), Frame7), txtSisu, 0},
            {caption(QStringLiteral("工賃　入力"), Frame7), txtKoutin, 0},
            {caption(QStringLiteral("工　賃"), Frame7), lblTKei, 0},
            {Label5, txtZairyo, 0},
        };
        // Each heading is centred over its box with a blank either side as wide as the widest
        // blank inside a heading ("範　　囲"), so that no two headings read as one.
        const int blank = Frame7->fontMetrics().horizontalAdvance(QStringLiteral("　　"));
        int col = 0;
        for (const auto& in : inputs) {
            if (auto* label = qobject_cast<QLabel*>(in.heading)) label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            g->addWidget(in.heading, 0, col);
            g->addWidget(in.control, 1, col);
            g->setColumnStretch(col, in.stretch);
            g->setColumnMinimumWidth(col, in.heading->sizeHint().width() + blank);
            ++col;
        }
        g->setColumnStretch(col, 1);  // the room left over stays right of the last box
    }

    chkZ = new vb::CheckBox(QStringLiteral("材料費自動計算"), this);
    cmdAdd = new vb::CommandButton(QStringLiteral("追  加"), this);
    cmdInsRow = new vb::CommandButton(QStringLiteral("行の挿入"), this);
    fra2 = new vb::Frame(QString(), this);
    fra2->setFlat(true);
    cmdEdit = new vb::CommandButton(QStringLiteral("編集"), fra2);
    cmdDel = new vb::CommandButton(QStringLiteral("削除"), fra2);
    cmdECancel = new vb::CommandButton(QStringLiteral("キャンセル"), fra2);
    {
        auto* l = new QHBoxLayout(fra2);
        l->setContentsMargins(6, 0, 6, 0);
        for (auto* b : {cmdEdit, cmdDel, cmdECancel}) l->addWidget(b);
    }
    auto* lineButtons = new QHBoxLayout;
    lineButtons->addWidget(cmdAdd);
    lineButtons->addWidget(cmdInsRow);
    lineButtons->addSpacing(12);
    lineButtons->addWidget(fra2);
    lineButtons->addStretch(1);
    lineButtons->addWidget(chkZ);

    HFlg3 = new LineGrid(this);
    HFlg3->setCols(kColumns);
    HFlg3->setAmountColumns({colKoutin, colTKei, colZairyo});
    HFlg3->setRightAlignedColumns({colNo, colSisu});
    HFlg3->setStretchColumn(colBuimei);

    fraClose = new vb::Frame(QString(), this);
    fraClose->setFlat(true);
    cmdOK = new vb::CommandButton(QStringLiteral("閉じる"), fraClose);
    cmdCancel = new vb::CommandButton(QStringLiteral("キャンセル"), fraClose);
    cmdOK->setMinimumWidth(96);
    cmdCancel->setMinimumWidth(96);
    {
        auto* l = new QHBoxLayout(fraClose);
        l->setContentsMargins(0, 0, 0, 0);
        l->addStretch(1);
        l->addWidget(cmdOK);
        l->addWidget(cmdCancel);
    }

    auto* linesColumn = new QVBoxLayout;
    linesColumn->addWidget(Frame7);
    linesColumn->addLayout(lineButtons);
    linesColumn->addWidget(HFlg3, 1);
    auto* lower = new QHBoxLayout;
    lower->addLayout(picker);
    lower->addLayout(linesColumn, 1);
    for (QWidget* w : {static_cast<QWidget*>(HFLg1), static_cast<QWidget*>(HFlg2)}) w->setFixedWidth(250);

    auto* root = new QVBoxLayout(this);
    root->setSpacing(4);
    root->addLayout(top);
    root->addLayout(middle);
    root->addLayout(lower, 1);
    root->addWidget(fraClose);

    setupRateBox(txtRato, gPaintRato, gRatoFromPaint);
    // While a line is open 閉じる waits for it; キャンセル still abandons the whole editor.
    setLineEditControls({HFlg3, cmdOK, cmdAdd, cmdInsRow, fra2});

    // The way Tab and Enter move: the line from left to right, then 追加.
    const std::vector<QWidget*> order = {cboBui,  txtBuimei, cboBuhin, cboHani,   txtSisu,   txtKoutin, txtZairyo,
                                         cmdAdd,  cmdInsRow, cmdEdit,  cmdDel,    cmdECancel, HFlg3,    chkZ,
                                         cboToryo, cboMai,   txtKisoSisu, chk2s,  txt2Solid, cmdR2,     cmdNotR2,
                                         chkT,    txtTInpei, cmdRTei,  cmdNotRTei, cmdFuka,  cmdBumpa,  cmdNaiban,
                                         cmdKoukino, HFLg1,  HFlg2,    cmdOK,     cmdCancel, txtRato};
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    VB_NAMES(Frame1, lbl1, lbl2, lbl3, lbl4, Frame4, txtRato, Frame8, lbl5, lblKKihonSisu, lblKouZairyo, Fra9,
             cmdKoukino, Frame2, lblSyasyu, cboToryo, cboMai, txtKisoSisu, lblKiso, lblKoukino, lblTInpei, txtTInpei,
             lblTinpeiSum, lbl2Solid, txt2Solid, lbl2SolidSum, lblFukaSum, Frame5, chk2s, cmdR2, cmdNotR2, Frame3, chkT,
             cmdRTei, cmdNotRTei, Frame6, lblTSum, lblKKSisuSum, lblKsu, lblZSum, lblBumpaSum, lblSSum, cmdNaiban,
             cmdBumpa, cmdFuka, HFLg1, HFlg2, Frame7, lblGNo, cboBui, txtBuimei, cboBuhin, cboHani, txtSisu, txtKoutin,
             lblTKei, Label5, txtZairyo, chkZ, cmdAdd, cmdInsRow, fra2, cmdEdit, cmdDel, cmdECancel, HFlg3, fraClose,
             cmdOK, cmdCancel);

    // Wide, but within the working area of a 1280 x 800 screen.
    QSize size(1270, 740);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        size = size.boundedTo(QSize(area.width() - 10, area.height() - 40));
    }
    resize(size);
}

void frmPaint::connectHandlers()
{
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdBumpa, &QPushButton::clicked, this, [this] { cmdBumpa_Click(); });
    connect(cmdNaiban, &QPushButton::clicked, this, [this] { cmdNaiban_Click(); });
    connect(cmdFuka, &QPushButton::clicked, this, [this] { cmdFuka_Click(); });
    connect(cmdRTei, &QPushButton::clicked, this, [this] { cmdRTei_Click(); });
    connect(cmdNotRTei, &QPushButton::clicked, this, [this] { cmdNotRTei_Click(); });
    connect(cmdKoukino, &QPushButton::clicked, this, [this] { cmdKoukino_Click(); });

    // Only a choice from the list looks the base addition up; typing or code setting the text
    // does not.
    connect(cboMai, &QComboBox::activated, this, [this] { cboMai_Click(); });
    connect(cboToryo, &QComboBox::activated, this, [this] { cboToryo_Click(); });
    // A count or type typed in is looked up when its box is left, as a choice is: the index of
    // another count never stays beside it.
    for (vb::ComboBox* c : {cboMai, cboToryo}) {
        connect(c, &vb::ComboBox::Change, this, [this] { mBaseTyped = true; });
        connect(c, &vb::ComboBox::LostFocus, this, [this] {
            if (mBaseTyped) LookUpBaseAddition();
        });
    }
    connect(txtKisoSisu, &vb::TextBox::Change, this, [this] { txtKisoSisu_Change(); });
    connect(txt2Solid, &vb::TextBox::Change, this, [this] { txt2Solid_Change(); });
    connect(txtTInpei, &vb::TextBox::Change, this, [this] { txtTInpei_Change(); });
    connect(txtKisoSisu, &vb::TextBox::GotFocus, this, [this] { SelectAllText(txtKisoSisu); });
    // An index typed in is shown "0.00" when the box is left.
    txtKisoSisu->onValidate = [this](bool& cancel) {
        (void)cancel;
        FormatPricedIndex(txtKisoSisu);
    };
    for (vb::TextBox* box : {txt2Solid, txtTInpei})
        connect(box, &vb::TextBox::LostFocus, this, [box] { FormatPricedIndex(box); });
    connect(chk2s, &vb::CheckBox::Click, this, [this] { chk2s_Click(); });
    connect(chkT, &vb::CheckBox::Click, this, [this] { chkT_Click(); });
    connect(cmdR2, &QPushButton::clicked, this, [this] { cmdR2_Click(); });
    connect(cmdNotR2, &QPushButton::clicked, this, [this] { cmdNotR2_Click(); });
    for (vb::Label* l : {lblKiso, lbl2SolidSum, lblTinpeiSum})
        connect(l, &vb::Label::Change, this, [this, l] { lblAddition_Change(l); });
    connect(lblFukaSum, &vb::Label::Change, this, [this] { lblFukaSum_Change(); });
    connect(lblKKSisuSum, &vb::Label::Change, this, [this] { lblKKSisuSum_Change(); });
    connect(lblBumpaSum, &vb::Label::Change, this, [this] { lblBumpaSum_Change(); });
    connect(lblTSum, &vb::Label::Change, this, [this] { lblTSum_Change(); });
    connect(lblZSum, &vb::Label::Change, this, [this] { lblZSum_Change(); });
    connect(lblSSum, &vb::Label::Change, this, [this] { lblSSum_Change(); });
    connect(lbl5, &vb::Label::Change, this, [this] { lbl5_Change(); });

    connect(HFLg1, &vb::FlexGrid::Click, this, [this] { HFLg1_Click(); });
    connect(HFlg2, &vb::FlexGrid::Click, this, [this] { HFlg2_Click(); });
    connect(HFlg3, &vb::FlexGrid::Click, this, [this] { HFlg3_Click(); });
    connect(HFlg3, &vb::FlexGrid::DblClick, this, [this] { HFlg3_DblClick(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdInsRow, &QPushButton::clicked, this, [this] { cmdInsRow_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdECancel, &QPushButton::clicked, this, [this] { cmdECancel_Click(); });
    connect(chkZ, &vb::CheckBox::Click, this, [this] { chkZ_Click(); });
    connect(txtSisu, &vb::TextBox::Change, this, [this] { txtSisu_Change(); });
    connect(txtSisu, &vb::TextBox::LostFocus, this, [this] { txtSisu_LostFocus(); });
    connect(txtKoutin, &vb::TextBox::Change, this, [this] { txtKoutin_Change(); });
    connect(lblTKei, &vb::Label::Change, this, [this] { lblTKei_Change(); });
    for (vb::TextBox* box : {txtSisu, txtKoutin})
        connect(box, &vb::TextBox::GotFocus, this, [box] { SelectAllText(box); });

    // Enter on a grid does what the mouse does there, so the keyboard alone picks a part name
    // and opens a line: on a category it lists the part names, on a part name it takes it, on
    // a line it opens the line for editing.
    useGridFromKeyboard(HFLg1, [this] { HFLg1_Enter(); }, {});
    // A category list that could not be read is read again when the user turns to it.
    new db::ReadAgain({HFLg1->table()}, [this] { return !mCategoriesRead; }, [this] { LoadCategories(); }, this);
    useGridFromKeyboard(HFlg2, [this] { HFlg2_Enter(); }, {});
    HFlg3->setEnterAction([this] { HFlg3_Enter(); });  // the double-click, then the cursor in the index
}

void frmPaint::HFLg1_Enter()
{
    readCategoriesAgain();
    HFLg1_Click();
    if (HFlg2->Rows() < 2) return;
    HFlg2->setRow(1);
    HFlg2->setFocus(Qt::OtherFocusReason);
}

void frmPaint::HFlg2_Enter()
{
    HFlg2_Click();
    txtBuimei->setFocus(Qt::OtherFocusReason);
}

void frmPaint::HFlg3_Enter()
{
    HFlg3_DblClick();
    if (lineOpenForEditing()) txtSisu->setFocus(Qt::OtherFocusReason);
}

// ===================================================================== load, activation, closing

void frmPaint::Form_Load()
{
    mOpened = DocumentPaint::take();
    // Painting held beside a flag left unset is restored too: an editor opened empty would drop it.
    const bool reentry = document::entered(&ModuleVariables::gPaintEntered);

    lbl1->setCaption(gKokyaku[2]);
    lbl2->setCaption(gHeader[4]);
    lbl3->setCaption(gHeader[13]);
    lbl4->setCaption(gHeader[14]);
    lbl5->setCaption(gHeader[15]);
    lbl5_Change();
    lblSyasyu->setCaption(gSyasyu);
    if (lbl3->Caption().isEmpty() || lbl4->Caption().isEmpty() || lbl5->Caption().isEmpty() ||
        lblSyasyu->Caption().isEmpty())
        vb::form<dlgToryo>().Show(vb::vbModal);

    OpenPartDB();
    LoadCategories();

    chkZ->setValue(1);
    takeRoundingRule();

    if (reentry) {
        mRows = static_cast<int16_t>(std::clamp<int>(mOpened.rows, 0, kMaxPaintLines));
        SetLineGridLayout(mRows);
        lblGNo->setCaption(QString::number(mRows + 1));
        RestoreLinesFromGlobal();
        RestorePaintSettings();
        enableLowHiding(chkT->Value() == 1);
        enableTwoCoat(chk2s->Value() == 1);
        lblKKSisuSum->setCaption(amountCaption(mOpened.kasanSum));
        lngZSum = mOpened.zairyoSum;
        lblSSum->setCaption(amountCaption(mOpened.subTotal));
        lblZSum->setCaption(amountCaption(mOpened.zairyoSum));
        lblBumpaSum->setCaption(amountCaption(mOpened.bumpaSum));
        lblTSum->setCaption(amountCaption(mOpened.koutinSum));
    } else {
        enableLowHiding(false);
        enableTwoCoat(false);
    }

    if (gRato != 0) {
        gPaintRato = gRato;
        txtRato->setText(QString::number(gPaintRato));
    } else {
        dlgRato::showAs(RatoMode::NeedRate, this);
    }

    TakePaintKind();
    mBaseTyped = false;  // a paint type preselected is no choice typed
    TakeMaterialCoefficient();
    TakeHighFunctionPaint();

    if (mRows == 0) {
        SetLineGridLayout(0);
        lblGNo->setCaption(QStringLiteral("1"));
    }
    if (mPaintFactsRead || !reentry) {
        RefreshLineMaterials();
        CalcZairyoTotal();
    } else {
        // A coefficient that could not be read prices no material: the lines' materials and
        // the totals stored with the estimate stand until it can be read (OK waits for it).
        lngZSum = mOpened.zairyoSum;
        lblZSum->setCaption(amountCaption(mOpened.zairyoSum));
        lngSSum = mOpened.subTotal;
        lblSSum->setCaption(amountCaption(mOpened.subTotal));
    }

    lbl5_Change();
    Fra9->setVisible(!lbl5->Caption().isEmpty());
    fra2->setVisible(false);
    cmdInsRow->setEnabled(false);
}

void frmPaint::Form_Activate()
{
    const int16_t pos = mRoundPos;
    const int16_t mode = mRoundMode;
    takeRoundingRule();
    txtRato->setText(gRato != 0 ? QString::number(gPaintRato) : QString());
    // A rule changed in the rate dialog rounds the lines' materials, the material and the
    // subtotal at once, as the next opening would: what is shown is what 閉じる stores. Priced
    // amounts keep the rule they were priced with until they are changed.
    if ((pos != mRoundPos || mode != mRoundMode) && mPaintFactsRead) {
        RefreshLineMaterials();
        CalcZairyoTotal();
        CalcSubTotal();
    }
}

void frmPaint::OpenPartDB()
{
    // A table that cannot be read now is read again by the next choice that needs it.
    openPart(rsPZairyohi, QStringLiteral("PZairyohi"));
    openPart(rsTKubun, QStringLiteral("TKubunDB"));
    openPart(rsPaint, QStringLiteral("PaintDB"));
    openPart(rsTeiInpei, QStringLiteral("TeiInpeiDB"));
    openPart(rsSorid, QStringLiteral("SoridTone"));
}

bool frmPaint::openPart(db::Recordset& rs, const QString& table)
{
    return mReads.open(cnPart, QStringLiteral("temp\\PartDB.mdb"), rs, table);
}

void frmPaint::cmdOK_Click()
{
    const bool typed = anyTyped({txtBuimei, txtSisu, txtKoutin, txtZairyo}, {cboBui, cboBuhin, cboHani});
    if (!settleUnaddedLine(typed, mRows, [this] { cmdAdd_Click(); })) return;
    // Lines without their material are no price to store: OK waits until the material
    // coefficient can be read (the reason is said; Cancel still leaves).
    if (!readPaintFacts()) return;
    // No painting subtotal is stored without its material.
    if (mMaterialLost) {
        tellMaterialLost();
        return;
    }
    // Lines entered while the coefficient could not be read were checked without their
    // material: read now, it may take a total beyond an amount (unless the document was so).
    if (!totalsFit(lngTSum, lngKKSisuSum) && totals::ofDocument().fit()) {
        tellTooLarge(tooLargeText(lngTSum, lngKKSisuSum), QStringLiteral("入力を確かめてください。"));
        return;
    }
    dropPendingInsert();
    gPaintEntered = true;
    showWait();
    Hide();

    gPaintKoutinSum = captionAmount(lblTSum->Caption()).value_or(0);
    gPaintZairyoSum = captionAmount(lblZSum->Caption()).value_or(0);
    gPaintSubTotal = captionAmount(lblSSum->Caption()).value_or(0);
    gKasanSum = captionAmount(lblKKSisuSum->Caption()).value_or(0);
    gBumpaSum = captionAmount(lblBumpaSum->Caption()).value_or(0);
    gPaintRows = mRows;
    SaveLinesToGlobal();
    SavePaintSettings();
    gKoukinoKiso = painting::singleText(sngKKihonSisu);
    gKoukinoZairyo = painting::singleText(sngKouZairyo);

    ShowSummaryGrid();
    showColourOnMainForm();
    vb::form<frmMitumori>().Show();
    hideWait();
    Unload();
}

void frmPaint::cmdCancel_Click()
{
    // Whatever the editor and its dialogs wrote into the document goes back as it was, but for
    // the paint information confirmed in its own dialog: that is the vehicle's, and the next
    // opening would ask for it again.
    mOpened.restore();
    showColourOnMainForm();
    closeToMainForm();
}

void frmPaint::showColourOnMainForm()
{
    // A colour number given in the paint information dialog shows in the main form's box too.
    if (gHeader[13] != mOpened.colourNo) vb::form<frmMitumori>().txtColer->setText(gHeader[13]);
}

void frmPaint::Form_Unload(bool& cancel)
{
    (void)cancel;
    for (db::Recordset* rs : {&rsKihon, &rsPZairyohi, &rsTKubun, &rsPaint, &rsTeiInpei, &rsSorid, &rsKoukino}) rs->Close();
    cnPart.Close();
    vb::form<frmMitumori>().Show();
}

void frmPaint::SetLineGridLayout(int lines)
{
    HFlg3->setCols(kColumns);
    HFlg3->setHeadings(kLineFormat, {990, 1210, 3300, 1100, 1100, 1100, 1100, 1100, 1100, 0});
    HFlg3->setLineCount(lines);
    HFlg3->setAllRowHeights(300);
    HFlg3->Refresh();
}

void frmPaint::RestoreLinesFromGlobal() { HFlg3->loadLines(mOpened.lines, mRows, kColumns); }

void frmPaint::SaveLinesToGlobal() { HFlg3->saveLines(gPaintLines, mRows, kColumns, colTyped); }

void frmPaint::RestorePaintSettings()
{
    // Every amount shows and counts as it was stored, whatever the rate, rule or tables give now:
    // an addition is priced again only when what it is made from is changed here.
    const QScopedValueRollback restoring(mRestoring, true);
    const auto& s = mOpened.settings;
    if (const auto v = vb::CInt(s[0])) chkT->setValue(*v);
    if (const auto v = vb::CInt(s[1])) chk2s->setValue(*v);
    cboToryo->setText(s[2]);
    cboMai->setText(s[3]);
    const struct {
        vb::TextBox* box;
        const QString& index;
        vb::Label* label;
        const QString& amount;
        int32_t& variable;
        Priced& good;
    } additions[] = {
        {txtKisoSisu, s[4], lblKiso, s[5], lngKisoSum, mGoodKisoSisu},
        {txtTInpei, s[6], lblTinpeiSum, s[7], lngTinpeiSum, mGoodTInpei},
        {txt2Solid, s[8], lbl2SolidSum, s[9], lng2SolidSum, mGood2Solid},
    };
    for (const auto& a : additions) {
        a.box->setText(a.index);
        a.variable = captionAmount(a.amount).value_or(0);
        a.label->setCaption(amountCaption(a.variable));
        a.good = {a.box->Text(), a.variable};
    }
    lngFukaSum = captionAmount(s[10]).value_or(0);
    lblFukaSum->setCaption(amountCaption(lngFukaSum));
    // Choices shown as stored were looked up then.
    mBaseTyped = false;
}

void frmPaint::SavePaintSettings()
{
    gPaintSettings = {QString::number(chkT->Value()), QString::number(chk2s->Value()), cboToryo->Text(),
                      cboMai->Text(),                 txtKisoSisu->Text(),             lblKiso->Caption(),
                      txtTInpei->Text(),              lblTinpeiSum->Caption(),         txt2Solid->Text(),
                      lbl2SolidSum->Caption(),        lblFukaSum->Caption()};
}

void frmPaint::TakePaintKind()
{
    const QString kind = lbl4->Caption();
    if (kind.isEmpty()) return;
    if (const auto code = painting::paintKindCode(kind)) strIro = *code;
    // Solid paint is quick-drying paint: the type is preselected, nothing is looked up yet. A
    // type stored with the estimate stays, so the box shows the type its index was priced with.
    if (painting::isSolidPaint(kind) && cboToryo->Text().isEmpty()) cboToryo->setText(QStringLiteral("速乾"));
}

void frmPaint::TakeMaterialCoefficient()
{
    const QString kind = lbl4->Caption();
    if (kind.isEmpty()) return;
    if (!openPart(rsPZairyohi, QStringLiteral("PZairyohi"))) {
        paintFactsUnread();
        return;
    }
    if (const auto k = painting::firstRowText(rsPZairyohi, {{QStringLiteral("塗装種類"), kind}}, 2)) lblKsu->setCaption(*k);
    if (const auto k = vb::CSng(lblKsu->Caption())) sngKsu = *k;
    gZairyoKeisu = painting::singleText(sngKsu);
}

void frmPaint::TakeHighFunctionPaint()
{
    const QString paint = lbl5->Caption();
    if (paint.isEmpty() || !mPaintFactsRead) return;
    rsKoukino.Close();
    if (!openPart(rsKoukino, QStringLiteral("KoukinoDB"))) {
        paintFactsUnread();
        return;
    }
    rsKoukino.SetFilter({{QStringLiteral("Iro"), lbl4->Caption()}});
    auto field = [this](const QString& name) -> QString {
        return painting::firstRowText(rsKoukino, rsKoukino.Filter(), name).value_or(QString());
    };
    lblKKihonSisu->setCaption(field(QStringLiteral("KisoSisu")));
    if (const auto v = vb::CSng(lblKKihonSisu->Caption())) sngKKihonSisu = *v;
    QString material;
    if (paint == QStringLiteral("ﾌｯｿｺｰﾄ")) material = field(QStringLiteral("FusoSisu"));
    else if (paint == QStringLiteral("ﾊｲﾚﾌｺｰﾄ")) material = field(QStringLiteral("TaisuriSisu"));
    lblKouZairyo->setCaption(material);
    sngKouZairyo = vb::CSng(material).value_or(0.0f);
    // With a high-function paint the coefficient carries its surcharge and two decimals.
    lblKsu->setCaption(vb::formatNumber(static_cast<double>(sngKsu + sngKouZairyo), QStringLiteral("0.00")));
    gZairyoKeisu = lblKsu->Caption();
}

void frmPaint::paintFactsUnread()
{
    mPaintFactsRead = false;
    mMaterialLost = false;  // a coefficient read again is judged again
    sngKsu = sngKKihonSisu = sngKouZairyo = 0.0f;
    for (vb::Label* l : {lblKsu, lblKKihonSisu, lblKouZairyo}) l->setCaption(QString());
    // The lines' materials are not priced from a coefficient nobody read.
    gZairyoKeisu.clear();
}

bool frmPaint::readPaintFacts()
{
    if (mPaintFactsRead) return true;
    mPaintFactsRead = true;
    TakeMaterialCoefficient();
    TakeHighFunctionPaint();
    if (!mPaintFactsRead) return false;
    RefreshLineMaterials();
    CalcZairyoTotal();
    CalcSubTotal();
    return true;
}

// ===================================================================== openers

void frmPaint::cmdBumpa_Click()
{
    // The bumper dialog prices with the paint and vehicle kind shown here.
    gBumpaParams[0] = lbl4->Caption();
    gBumpaParams[1] = painting::vehicleKindLongName(lblSyasyu->Caption());
    gBumpaParams[2] = lblSyasyu->Caption();
    vb::form<frmBumpa>().Show(vb::vbModal, this);
}

void frmPaint::cmdNaiban_Click() { vb::form<dlgNaiban>().Show(vb::vbModal, this); }

void frmPaint::cmdFuka_Click()
{
    // Without a painting rate the dialog refuses to open while it loads.
    auto& fuka = vb::form<frmFuka>();
    if (!fuka.refused()) fuka.Show(vb::vbModal, this);
}

void frmPaint::lowHidingLine(const QString& roof)
{
    gRoofKind = roof;
    const QStringList before = inputCells();
    // The line is marked only when the dialog gave it its index; a cancelled dialog leaves no
    // half of its choice in the line.
    if (dlgTInpei::ask(this)) appendToPartName(QStringLiteral("低隠蔽性塗料　") + roof);
    else showLineInputs(before);
}

void frmPaint::cmdRTei_Click() { lowHidingLine(QStringLiteral("ﾙｰﾌ")); }

void frmPaint::cmdNotRTei_Click() { lowHidingLine(QStringLiteral("ﾙｰﾌ以外")); }

void frmPaint::cmdKoukino_Click()
{
    if (lbl5->Caption().isEmpty()) return;
    appendToPartName(lbl5->Caption() + QStringLiteral("割増"));
}

void frmPaint::appendToPartName(const QString& marker) { txtBuimei->setText(txtBuimei->Text() + QStringLiteral("  ") + marker); }

// ===================================================================== base addition and surcharges

void frmPaint::cboMai_Click() { LookUpBaseAddition(); }

void frmPaint::cboToryo_Click() { LookUpBaseAddition(); }

bool frmPaint::QueryKihonSisu()
{
    rsKihon.Close();
    if (!openPart(rsKihon, QStringLiteral("KihonSisuDB"))) return false;
    rsKihon.SetFilter({{QStringLiteral("Syaryo"), gSyasyu}, {QStringLiteral("Iro"), strIro}, {QStringLiteral("Toryo"), strToryo}});
    return true;
}

QString frmPaint::baseChoiceRefusal() const
{
    // A panel count is one of the list's, a whole number of panels (0 or none: no count); a
    // paint type is one the list offers.
    const QString count = cboMai->Text();
    if (!count.isEmpty()) {
        if (QString why = notCountReason(count, QStringLiteral("ﾊﾟﾈﾙ枚数")); !why.isEmpty()) return why;
        const auto n = vb::CInt(count);
        if (!n || *n > 5) return QStringLiteral("ﾊﾟﾈﾙ枚数には 1 から 5 までの数字を入力してください。");
    }
    const QString type = cboToryo->Text();
    if (!type.isEmpty() && cboToryo->findText(type, Qt::MatchExactly) < 0)
        return QStringLiteral("塗料は一覧の「速乾」「2K」から選んでください。");
    return {};
}

void frmPaint::LookUpBaseAddition()
{
    mBaseTyped = false;
    strToryo = cboToryo->Text();
    // A count or type that is none of the lists' (a fraction, one begun as "2.", a count above
    // 5, a type not offered) finds no index, never the one found before: the index and its
    // amount go. Said once, until the choice is put right.
    if (const QString why = baseChoiceRefusal(); !why.isEmpty()) {
        intMai = 0;
        txtKisoSisu->setText(QString());
        if (std::exchange(mBaseRefusalTold, why) != why) vb::MsgBox(why, vb::vbExclamation, QStringLiteral("警告"));
        return;
    }
    mBaseRefusalTold.clear();
    intMai = vb::CInt(cboMai->Text()).value_or(0);
    if (intMai == 0 || strToryo.isEmpty()) {
        txtKisoSisu->setText(QString());
        return;
    }
    // An index that could not be read (or a high-function surcharge that could not) is no
    // index: the box shows nothing rather than the one found before.
    const bool surcharge = readPaintFacts() || lbl5->Caption().isEmpty();
    if (!surcharge || !QueryKihonSisu()) {
        txtKisoSisu->setText(QString());
        return;
    }
    // Fields "1" to "5" stand at positions 4 to 8. A combination without a row gives what a
    // fresh form shows, never the index of another count or type.
    sngKihonSisu = 0.0f;
    if (rsKihon.IsOpen() && rsKihon.RecordCount() > 0) {
        if (const auto v = vb::CSng(rsKihon.RowText(0, intMai + 3))) sngKihonSisu = *v;
    }
    const float sisu = lbl5->Caption().isEmpty() ? sngKihonSisu : sngKihonSisu + sngKKihonSisu;
    txtKisoSisu->setText(vb::formatNumber(static_cast<double>(sisu), QStringLiteral("0.00")));
}

void frmPaint::priceAddition(vb::TextBox* box, vb::Label* label, int32_t& amount, Priced& good, bool formatOwnText)
{
    // Stored amounts are taken as they stand once every box shows its text (RestorePaintSettings).
    if (mRestoring) return;
    // A refused index goes back with the amount it stood for, whatever the rate is now.
    if (mTakingBack) {
        amount = good.amount;
        label->setCaption(amountCaption(amount));
        return;
    }
    // Set by the program, the index is shown "0.00" at once; typed, when the box is left.
    if (formatOwnText && !box->hasFocus() && !box->Text().isEmpty()) {
        if (const auto f = vb::Format(box->Text(), QStringLiteral("0.00")); f && *f != box->Text()) box->setText(*f);
    }
    if (!box->Text().isEmpty()) {
        // An amount that is none, or that would take the totals beyond an amount, is refused:
        // a changed index is priced at the rate and rule of now, or not at all.
        const auto v = painting::indexAmount(box->Text(), gPaintRato, gRoundPos, mRoundPos, mRoundMode);
        const qint64 others = qint64(lngKisoSum) + lng2SolidSum + lngTinpeiSum + lngFukaSum - amount;
        if (!v || !totalsFit(lngTSum, others + *v)) {
            takeBack(box, good.text);
            return;
        }
        amount = *v;
        good = {box->Text(), amount};
        label->setCaption(amountCaption(amount));
    } else {
        // An addition of a negative amount takes the totals up when it goes.
        const qint64 others = qint64(lngKisoSum) + lng2SolidSum + lngTinpeiSum + lngFukaSum - amount;
        if (!additionCanGo(others)) {
            takeBack(box, good.text);
            return;
        }
        label->setCaption(QString());
        amount = 0;
        good = {};
    }
    KeepNumeric(box);
}

void frmPaint::takeBack(vb::TextBox* box, const QString& text)
{
    const QScopedValueRollback back(mTakingBack, true);
    refuseAmount(box, text);
}

bool frmPaint::additionCanGo(qint64 others) const
{
    // Totals beyond an amount already (a document read from elsewhere) may lose any addition.
    return totalsFit(lngTSum, others) || !totalsFit(lngTSum, lngKKSisuSum);
}

bool frmPaint::additionSwitchedOff(vb::CheckBox* check, int32_t amount, void (frmPaint::*enable)(bool))
{
    const qint64 others = qint64(lngKisoSum) + lng2SolidSum + lngTinpeiSum + lngFukaSum - amount;
    if (additionCanGo(others)) return true;
    takesTotal(others);
    // The addition stays, and so does its check.
    const QSignalBlocker quiet(check);
    check->setValue(1);
    (this->*enable)(true);
    return false;
}

void frmPaint::txtKisoSisu_Change() { priceAddition(txtKisoSisu, lblKiso, lngKisoSum, mGoodKisoSisu, false); }

void frmPaint::txt2Solid_Change()
{
    if (!mRestoring && !mTakingBack) lng2SolidSum = 0;
    priceAddition(txt2Solid, lbl2SolidSum, lng2SolidSum, mGood2Solid, true);
}

void frmPaint::txtTInpei_Change() { priceAddition(txtTInpei, lblTinpeiSum, lngTinpeiSum, mGoodTInpei, true); }

bool frmPaint::totalsFit(qint64 labour, qint64 additions) const
{
    const auto subtotal = subtotalOf(labour, additions, lblKsu->Caption(), mRoundPos, mRoundMode);
    return subtotal && totals::withPaint(*subtotal).fit();
}

QString frmPaint::tooLargeText(qint64 labour, qint64 additions) const
{
    const auto subtotal = subtotalOf(labour, additions, lblKsu->Caption(), mRoundPos, mRoundMode);
    // Figures that are amounts whose material is none: the coefficient is the cause.
    if (!subtotal && materialLost(labour + additions + gBumpaSum)) return materialLostText();
    const QString total = subtotal ? totals::withPaint(*subtotal).beyondAmount() : QString();
    return (total.isEmpty() ? QStringLiteral("小計") : total) + QStringLiteral("が大きすぎます。");
}

bool frmPaint::materialLost(qint64 base) const
{
    return fitsAmount(base) && !painting::materialOf(lblKsu->Caption(), base);
}

QString frmPaint::materialLostText() const
{
    return QStringLiteral("塗装材料費の係数 %1（%2）では材料費を計算できません。").arg(lblKsu->Caption(), lbl4->Caption());
}

void frmPaint::tellMaterialLost()
{
    tellTooLarge(materialLostText(), QStringLiteral("材料費と小計は出せません。係数は、") + SettingsEditorRoad(QStringLiteral("基礎加算指数設定")) +
                                         QStringLiteral("「塗装材料費」で確かめてください。"));
}

void frmPaint::sumAdditions()
{
    const qint64 s = qint64(lngKisoSum) + lng2SolidSum + lngTinpeiSum + lngFukaSum;
    if (fitsAmount(s)) lngKKSisuSum = static_cast<int32_t>(s);
}

void frmPaint::showAdditionTotal() { lblKKSisuSum->setCaption(amountCaption(lngKKSisuSum)); }

std::optional<QString> frmPaint::soridIndex(const QString& bui)
{
    return painting::firstRowText(rsSorid, {{QStringLiteral("Bui"), bui}}, 2);
}

std::optional<QString> frmPaint::teiInpeiIndex()
{
    return painting::firstRowText(rsTeiInpei, {{QStringLiteral("Syu"), QStringLiteral("加算指数")}}, 3);
}

void frmPaint::enableTwoCoat(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(cmdNotR2), static_cast<QWidget*>(cmdR2), static_cast<QWidget*>(lbl2Solid),
                       static_cast<QWidget*>(txt2Solid), static_cast<QWidget*>(lbl2SolidSum)})
        w->setEnabled(on);
}

void frmPaint::enableLowHiding(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(cmdNotRTei), static_cast<QWidget*>(cmdRTei), static_cast<QWidget*>(lblTInpei),
                       static_cast<QWidget*>(txtTInpei), static_cast<QWidget*>(lblTinpeiSum)})
        w->setEnabled(on);
}

void frmPaint::chk2s_Click()
{
    if (mRestoring) return;
    const bool on = chk2s->Value() == 1;
    enableTwoCoat(on);
    if (on) {
        if (!openPart(rsSorid, QStringLiteral("SoridTone"))) txt2Solid->setText(QString());
        else if (const auto s = soridIndex(QStringLiteral("加算指数"))) txt2Solid->setText(*s);
    } else {
        if (!additionSwitchedOff(chk2s, lng2SolidSum, &frmPaint::enableTwoCoat)) return;
        txt2Solid->setText(QString());
        lbl2SolidSum->setCaption(QString());
    }
    sumAdditions();
    showAdditionTotal();
}

void frmPaint::chkT_Click()
{
    if (mRestoring) return;
    const bool on = chkT->Value() == 1;
    enableLowHiding(on);
    if (on) {
        if (!openPart(rsTeiInpei, QStringLiteral("TeiInpeiDB"))) txtTInpei->setText(QString());
        else if (const auto s = teiInpeiIndex()) txtTInpei->setText(*s);
    } else {
        if (!additionSwitchedOff(chkT, lngTinpeiSum, &frmPaint::enableLowHiding)) return;
        txtTInpei->setText(QString());
        lblTinpeiSum->setCaption(QString());
    }
    sumAdditions();
    showAdditionTotal();
}

void frmPaint::cmdR2_Click() { twoCoatLine(QStringLiteral("ﾙｰﾌ"), QStringLiteral("ルーフ")); }

void frmPaint::cmdNotR2_Click() { twoCoatLine(QStringLiteral("ﾙｰﾌ以外"), QStringLiteral("ルーフ以外")); }

void frmPaint::twoCoatLine(const QString& marker, const QString& bui)
{
    // A table that cannot be read marks no line.
    if (!openPart(rsSorid, QStringLiteral("SoridTone"))) return;
    appendToPartName(QStringLiteral("2ｺｰﾄｿﾘｯﾄﾞ加算 　") + marker);
    // A part without a row in the table leaves the line no index, never the one typed before.
    const auto s = soridIndex(bui);
    txtSisu->setText(s ? vb::Format(*s, QStringLiteral("0.00")).value_or(*s) : QString());
}

void frmPaint::lblAddition_Change(vb::Label* label)
{
    if (mRestoring) return;
    // A shown amount is not read back: the variable keeps what the index box priced.
    if (label->Caption().isEmpty()) {
        if (label == lblKiso) lngKisoSum = 0;
        else if (label == lbl2SolidSum) lng2SolidSum = 0;
        else lngTinpeiSum = 0;
    }
    sumAdditions();
    showAdditionTotal();
}

bool frmPaint::takesTotal(qint64 additions) const
{
    if (totalsFit(lngTSum, additions)) return true;
    tellTooLarge(tooLargeText(lngTSum, additions), QStringLiteral("入力を確かめてください。"));
    return false;
}

void frmPaint::lblFukaSum_Change()
{
    if (mRestoring) return;
    int32_t fuka = lngFukaSum;
    if (lblFukaSum->Caption().isEmpty()) fuka = 0;
    else if (const auto v = captionAmount(lblFukaSum->Caption())) fuka = *v;
    // A total handed in that would take the subtotal beyond an amount is refused: the label
    // shows again the one the totals hold.
    if (!takesTotal(qint64(lngKisoSum) + lng2SolidSum + lngTinpeiSum + fuka)) {
        lblFukaSum->setCaption(amountCaption(lngFukaSum));
        return;
    }
    lngFukaSum = fuka;
    sumAdditions();
    // An addition total of nothing shows nothing; the additional indexes show what they add even
    // then (an addition below zero may take them away), as they are counted and stored.
    lblKKSisuSum->setCaption(amountCaption(lngKKSisuSum));
    lblFukaSum->setCaption(amountCaption(lngFukaSum));
}

void frmPaint::lblKKSisuSum_Change()
{
    if (!lblKKSisuSum->Caption().isEmpty()) {
        if (const auto v = captionAmount(lblKKSisuSum->Caption())) lngKKSisuSum = *v;
    } else {
        lngKKSisuSum = 0;
        gKasanSum = 0;
    }
    CalcZairyoTotal();
    CalcSubTotal();
}

void frmPaint::lblBumpaSum_Change()
{
    const int32_t total = captionAmount(lblKKSisuSum->Caption()).value_or(0);
    // The bumper amount comes in through gBumpaSum; one that would take the subtotal beyond an
    // amount is refused, and the totals keep the one they hold.
    if (!takesTotal(total)) {
        gBumpaSum = mBumpaSum;
        lblBumpaSum->setCaption(amountCaption(mBumpaSum));
        return;
    }
    mBumpaSum = gBumpaSum;
    if (const auto f = vb::Format(lblBumpaSum->Caption(), QStringLiteral("#,###"))) lblBumpaSum->setCaption(*f);
    gKasanSum = total;
    lngKKSisuSum = total;
    CalcZairyoTotal();
    CalcSubTotal();
}

void frmPaint::lblTSum_Change()
{
    if (const auto k = vb::CSng(gZairyoKeisu)) sngKsu = *k;
    lngTSum = lblTSum->Caption().isEmpty() ? 0 : captionAmount(lblTSum->Caption()).value_or(lngTSum);
    CalcZairyoTotal();
    CalcSubTotal();
}

void frmPaint::CalcZairyoTotal()
{
    // Without the coefficient there is no material total, and no subtotal either: both show as
    // missing, never as none.
    if (!mPaintFactsRead) {
        lngZSum = 0;
        lblZSum->setCaption(totals::missingText());
        return;
    }
    sngKsu = lblKsu->Caption().isEmpty() ? 0.0f : vb::CSng(lblKsu->Caption()).value_or(sngKsu);
    lngTSum = lblTSum->Caption().isEmpty() ? 0 : captionAmount(lblTSum->Caption()).value_or(lngTSum);
    const qint64 base = qint64(lngTSum) + lngKKSisuSum + gBumpaSum;
    // A material that is no amount is no material: nothing is shown for it or the subtotal
    // (which would leave it out), and the coefficient is named as soon as it happens.
    const bool lost = materialLost(base);
    if (lost != mMaterialLost) {
        mMaterialLost = lost;
        if (lost) tellMaterialLost();
    }
    if (lost) {
        lngZSum = 0;
        lblZSum->setCaption(totals::missingText());
        CalcSubTotal();
        return;
    }
    if (const auto z = vb::CLng(static_cast<double>(sngKsu) * static_cast<double>(base))) lngZSum = *z;
    if (lngZSum != 0) {
        if (const auto r = RoundAmount(lngZSum, mRoundPos, mRoundMode)) lblZSum->setCaption(amountCaption(*r));
    } else {
        lblZSum->setCaption(QString());
    }
}

void frmPaint::lblZSum_Change()
{
    if (!mPaintFactsRead || mMaterialLost) {
        CalcSubTotal();
        return;
    }
    const qint64 s = qint64(lngTSum) + lngZSum + lngKKSisuSum + gBumpaSum;
    if (!fitsAmount(s)) return;
    lngSSum = static_cast<int32_t>(s);
    if (const auto r = RoundAmount(lngSSum, mRoundPos, mRoundMode)) lblSSum->setCaption(amountCaption(*r));
}

void frmPaint::CalcSubTotal()
{
    if (!mPaintFactsRead || mMaterialLost) {
        lngSSum = 0;
        lblSSum->setCaption(totals::missingText());
        return;
    }
    const qint64 s = qint64(lngTSum) + lngZSum + lngKKSisuSum + gBumpaSum;
    if (!fitsAmount(s)) return;
    lngSSum = static_cast<int32_t>(s);
    if (lngSSum != 0) {
        if (const auto r = RoundAmount(lngSSum, mRoundPos, mRoundMode)) lblSSum->setCaption(amountCaption(*r));
    } else {
        lblSSum->setCaption(QString());
    }
}

void frmPaint::lblSSum_Change()
{
    if (!lblSSum->Caption().isEmpty() && lblSSum->Caption() != totals::missingText()) gPaintEntered = true;
}

void frmPaint::lbl5_Change() { lblKoukino->setVisible(!lbl5->Caption().isEmpty()); }

// ===================================================================== part picker

void frmPaint::LoadCategories()
{
    mCategoriesRead = openPart(rsTKubun, QStringLiteral("TKubunDB"));
    const int n = mCategoriesRead ? rsTKubun.RecordCount() : 0;
    HFLg1->setRedraw(false);
    HFLg1->setRows(n + 1);
    for (int i = 0; i < n; ++i) {
        HFLg1->setTextMatrix(i + 1, 0, rsTKubun.RowText(i, 0));
        HFLg1->setTextMatrix(i + 1, 1, rsTKubun.RowText(i, 1));
    }
    HFLg1->setRedraw(true);
    HFLg1->Refresh();
    HFlg2->setColWidth(0, 3200);
    HFlg2->setRows(1);
}

void frmPaint::readCategoriesAgain()
{
    if (mCategoriesRead) return;
    LoadCategories();
}

void frmPaint::HFLg1_Click()
{
    // A click anywhere on a category's row lists that category's part names.
    const int r = HFLg1->Row();
    if (r < 1 || r >= HFLg1->Rows()) return;
    const QString code = HFLg1->TextMatrix(r, 0);
    int n = 0;
    if (!code.isEmpty() && openPart(rsPaint, QStringLiteral("PaintDB"))) {
        rsPaint.SetFilter({{QStringLiteral("KCode"), code}});
        n = rsPaint.RecordCount();
    }
    HFlg2->setRedraw(false);
    HFlg2->setRows(n + 1);
    for (int i = 0; i < n; ++i) HFlg2->setTextMatrix(i + 1, 0, rsPaint.RowText(i, 3));
    HFlg2->clearPick();  // another category's names: none is picked yet
    HFlg2->setRedraw(true);
    HFlg2->Refresh();
}

void frmPaint::HFlg2_Click()
{
    const int r = HFlg2->Row();
    if (r < 1 || r >= HFlg2->Rows()) return;
    txtBuimei->setText(HFlg2->TextMatrix(r, 0));
}

// ===================================================================== lines

void frmPaint::RefreshLineMaterials()
{
    // Automatic materials follow the coefficient; a typed material stays as it was typed.
    const bool redraw = HFlg3->Redraw();
    HFlg3->setRedraw(false);
    for (int r = 1; r < HFlg3->Rows(); ++r) {
        if (HFlg3->TextMatrix(r, colTyped) == QStringLiteral("1")) continue;
        HFlg3->setTextMatrix(r, colZairyo,
                             painting::lineMaterialText(gZairyoKeisu, HFlg3->TextMatrix(r, colTKei), mRoundPos, mRoundPos, mRoundMode));
    }
    HFlg3->setRedraw(redraw);
    HFlg3->Refresh();
}

void frmPaint::txtSisu_Change()
{
    // A line opened for editing shows the labour it was stored with; a refused index goes back
    // beside the labour it showed, which the refusal left as it was.
    if (mShowingLine || mTakingBack) {
        mGoodSisu = txtSisu->Text();
        return;
    }
    KeepNumeric(txtSisu);
    if (txtRato->Text().isEmpty()) {
        mGoodSisu = txtSisu->Text();
        return;
    }
    if (txtSisu->Text().isEmpty()) {
        lblTKei->setCaption(QString());
        mGoodSisu.clear();
        return;
    }
    // An index that is no number prices 0; one whose labour is no amount is refused.
    const auto v = painting::lineLabour(txtSisu->Text(), gPaintRato, gRoundPos, mRoundPos, mRoundMode);
    if (!v) {
        takeBack(txtSisu, mGoodSisu);
        return;
    }
    mGoodSisu = txtSisu->Text();
    txtKoutin->setText(QString());
    lblTKei->setCaption(gRoundPos != 0 ? amountCaption(*v) : QString::number(*v));
}

void frmPaint::txtSisu_LostFocus()
{
    if (txtRato->Text().isEmpty()) {
        if (txtSisu->Text().isEmpty()) return;
        vb::MsgBox(QStringLiteral("レーバーレートに金額が入力されておりません。"), vb::vbCritical, QStringLiteral("注意"));
        txtSisu->setText(QString());
        txtRato->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Shown, saved and printed as every index is: "0.00" ("-0.50", not "-.50").
    FormatPricedIndex(txtSisu);
}

void frmPaint::txtKoutin_Change()
{
    KeepNumeric(txtKoutin);
    if (mShowingLine) return;
    // Emptied by the index box, it leaves the index alone.
    if (!txtKoutin->Text().isEmpty()) txtSisu->setText(QString());
    lblTKei->setCaption(QString());
    lblTKei->setCaption(txtKoutin->Text());
}

void frmPaint::lblTKei_Change()
{
    if (chkZ->Value() != 1) return;
    // With the automatic material on, a line without labour has no material either.
    txtZairyo->setText(painting::lineMaterialText(gZairyoKeisu, lblTKei->Caption(), gRoundPos, mRoundPos, mRoundMode));
}

void frmPaint::chkZ_Click()
{
    const bool automatic = chkZ->Value() == 1;
    Label5->setVisible(!automatic);
    txtZairyo->setVisible(!automatic);
}

void frmPaint::ClearLineInputs()
{
    lblGNo->setCaption(QString());
    cboBui->setText(QString());
    txtBuimei->setText(QString());
    HFlg2->clearPick();  // the name picked went with the line
    cboBuhin->setText(QString());
    cboHani->setText(QString());
    txtSisu->setText(QString());
    txtKoutin->setText(QString());
    lblTKei->setCaption(QString());
    txtZairyo->setText(QString());
}

QStringList frmPaint::inputCells() const
{
    // A material that is not the automatic one for the line's labour was typed in.
    const QString automatic = painting::lineMaterialText(gZairyoKeisu, lblTKei->Caption(), gRoundPos, mRoundPos, mRoundMode);
    const QString typed = txtZairyo->Text() != automatic ? QStringLiteral("1") : QString();
    return {lblGNo->Caption(),  cboBui->Text(),     txtBuimei->Text(),   cboBuhin->Text(),    cboHani->Text(),
            txtSisu->Text(),    txtKoutin->Text(),  lblTKei->Caption(),  txtZairyo->Text(),   typed};
}

bool frmPaint::labourFits(int replacedRow)
{
    if (refusedTypedFigures({{txtKoutin, "工賃"}, {txtZairyo, "材料費"}})) return false;
    qint64 labour = HFlg3->columnSum(colTKei, mRows);
    if (replacedRow > 0) labour -= document::lineAmount(HFlg3->TextMatrix(replacedRow, colTKei)).value_or(0);
    labour += document::lineAmount(lblTKei->Caption()).value_or(0);
    return !labourRefused(labour, QStringLiteral("この行は書き込めません。"));
}

bool frmPaint::labourRefused(qint64 labour, const QString& then) const
{
    if (fitsAmount(labour) && totalsFit(labour, lngKKSisuSum)) return false;
    tellTooLarge(fitsAmount(labour) ? tooLargeText(labour, lngKKSisuSum) : QStringLiteral("工賃計が大きすぎます。"), then);
    return true;
}

bool frmPaint::deleteRefused() const
{
    if (intSelRow < 1 || intSelRow > mRows) return false;
    const qint64 labour = HFlg3->columnSum(colTKei, mRows);
    // A document read from elsewhere that is beyond an amount already may lose any line.
    if (!fitsAmount(labour) || !totalsFit(labour, lngKKSisuSum)) return false;
    // A line of a negative labour takes the totals up when it goes.
    return labourRefused(labour - document::lineAmount(HFlg3->TextMatrix(intSelRow, colTKei)).value_or(0),
                         QStringLiteral("この行は削除できません。"));
}

void frmPaint::RefreshLabourTotal()
{
    // A line stored prices the material: a coefficient that could not be read is tried again.
    readPaintFacts();
    const qint64 sum = HFlg3->columnSum(colTKei, mRows);
    if (!fitsAmount(sum)) return;
    lblTSum->setCaption(amountCaption(sum));
}

void frmPaint::cmdAdd_Click()
{
    if (!insertPending() && refusedAtLimit(mRows, kMaxPaintLines, QStringLiteral("行の上限"))) {
        ClearLineInputs();
        return;
    }
    if (!labourFits(insertPending() ? lblGNo->Caption().toInt() : 0)) return;
    if (insertPending()) {
        InsertLine();
        endInsert();
    } else {
        AppendLine();
    }
    RefreshLabourTotal();
    cboBui->setFocus(Qt::OtherFocusReason);
}

void frmPaint::AppendLine()
{
    mRows = static_cast<int16_t>(mRows + 1);
    lblGNo->setCaption(QString::number(mRows));
    HFlg3->setLineCount(mRows);
    HFlg3->writeRow(mRows, inputCells());
    ClearLineInputs();
    lblGNo->setCaption(QString::number(mRows + 1));
}

void frmPaint::InsertLine()
{
    const int row = lblGNo->Caption().toInt();
    HFlg3->setLineCount(mRows);
    if (row >= 1 && row <= mRows) HFlg3->writeRow(row, inputCells());
    ClearLineInputs();
    lblGNo->setCaption(QString::number(mRows + 1));
}

void frmPaint::HFlg3_Click()
{
    intSelRow = static_cast<int16_t>(HFlg3->Row());
    cmdInsRow->setEnabled(!insertPending() && !lineOpenForEditing());
}

void frmPaint::cmdInsRow_Click()
{
    if (insertPending() || lineOpenForEditing()) return;
    if (intSelRow < 1 || intSelRow > std::max<int>(mRows, 1)) {
        cmdInsRow->setEnabled(false);
        return;
    }
    // An inserted row counts as a line: at the limit nothing is inserted.
    if (refusedAtLimit(mRows, kMaxPaintLines, QStringLiteral("行の上限"))) {
        cmdInsRow->setEnabled(false);
        return;
    }
    beginInsert();
    lblGNo->setCaption(QString::number(intSelRow));
    mRows = static_cast<int16_t>(mRows + 1);
    HFlg3->insertEmptyRow(intSelRow);
    RenumberLines();
    cmdInsRow->setEnabled(false);
}

void frmPaint::dropPendingInsert()
{
    if (!insertPending()) return;
    const int row = lblGNo->Caption().toInt();
    if (row >= 1 && row <= mRows) {
        HFlg3->removeLine(row);
        --mRows;
        RenumberLines();
        HFlg3->setLineCount(mRows);
    }
    endInsert();
    lblGNo->setCaption(QString::number(mRows + 1));
}

void frmPaint::HFlg3_DblClick()
{
    cmdInsRow->setEnabled(false);
    if (mRows == 0 || insertPending()) return;
    const int r = HFlg3->Row();
    if (r < 1 || r > mRows) return;
    beginLineEdit();
    LoadLineToInputs();
}

void frmPaint::LoadLineToInputs()
{
    const int r = HFlg3->Row();
    if (r < 1 || r > mRows) return;
    showLineInputs(HFlg3->rowCells(r));
    intSelRow = static_cast<int16_t>(r);
}

void frmPaint::showLineInputs(const QStringList& cells)
{
    ClearLineInputs();
    lblGNo->setCaption(cells.value(colNo));
    cboBui->setText(cells.value(colBui));
    txtBuimei->setText(cells.value(colBuimei));
    cboBuhin->setText(cells.value(colBuhin));
    cboHani->setText(cells.value(colHani));
    // The line shows the labour and material it holds: opening it prices nothing again, and
    // 編集 without a change writes it back as it was. A changed index or labour is priced anew.
    {
        const QScopedValueRollback showing(mShowingLine, true);
        txtSisu->setText(cells.value(colSisu));
        txtKoutin->setText(cells.value(colKoutin));
        lblTKei->setCaption(cells.value(colTKei));
    }
    txtZairyo->setText(cells.value(colZairyo));
}

void frmPaint::cmdEdit_Click()
{
    if (!labourFits(intSelRow)) return;
    UpdateLine();
    RefreshLabourTotal();
    endLineEdit();
}

void frmPaint::UpdateLine()
{
    if (intSelRow >= 1 && intSelRow <= mRows) HFlg3->writeRow(intSelRow, inputCells());
    ClearLineInputs();
    lblGNo->setCaption(QString::number(mRows + 1));
}

void frmPaint::cmdECancel_Click()
{
    ClearLineInputs();
    lblGNo->setCaption(QString::number(mRows + 1));
    endLineEdit();
}

void frmPaint::cmdDel_Click()
{
    // Refused before the question: the line stays open, to be edited or left.
    if (deleteRefused()) return;
    if (vb::MsgBox(QStringLiteral("データが失われます。") + vb::vbCrLf + QStringLiteral("よろしいですか？"),
                   vb::vbYesNo | vb::vbExclamation, QStringLiteral("削除します。")) == vb::vbYes) {
        DeleteLine();
        RefreshLabourTotal();
    } else {
        ClearLineInputs();
        lblGNo->setCaption(QString::number(mRows + 1));
    }
    endLineEdit();
}

void frmPaint::DeleteLine()
{
    if (mRows <= 0 || intSelRow < 1 || intSelRow > mRows) return;
    HFlg3->removeLine(intSelRow);
    mRows = static_cast<int16_t>(mRows - 1);
    RenumberLines();
    HFlg3->setLineCount(mRows);
    ClearLineInputs();
    lblGNo->setCaption(QString::number(mRows + 1));
    cmdInsRow->setEnabled(false);
}

void frmPaint::RenumberLines() { HFlg3->renumber(mRows); }
