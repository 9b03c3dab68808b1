#include "core/frmMitumori.h"

#include "core/amountrefusal.h"
#include "core/dlgDay.h"
#include "core/dlgFname.h"
#include "core/dlgHikazei.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/estimatetotals.h"
#include "core/frmKaisya.h"
#include "core/inputhelpers.h"
#include "core/kdata.h"
#include "core/textlimits.h"
#include "customers/frmKokyaku.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "version.h"
#include "workbook/dlgPrint.h"
#include "workbook/dlgUriage.h"
#include "workbook/estimatexls.h"
#include "painting/frmPaint.h"
#include "worklines/dlgSSelect.h"
#include "worklines/frmSakusei.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>
#include <memory>

namespace {

const QSize kDesignedSize(1280, 800);

// --- the document-title list and the wording each title brings

struct TitleWording {
    const char* title;
    const char* bun1;
    const char* bun2;
    const char* kbun;
};

constexpr TitleWording kTitles[] = {
    {"概算見積書", "下記の通りお見積もりいたします。", "ご査収のほどよろしくお願いいたします。", "御見積金額"},
    {"お見積書", "下記の通りお見積もりいたします。", "ご査収のほどよろしくお願いいたします。", "御見積金額"},
    {"見積書", "下記の通りお見積もりいたします。", "ご査収のほどよろしくお願いいたします。", "御見積金額"},
    {"ご請求書", "下記の通り御請求いたします。", "ご査収のほどよろしくお願いいたします。", "御請求金額"},
    {"請求書", "下記の通り御請求いたします。", "ご査収のほどよろしくお願いいたします。", "御請求金額"},
    {"納品書", "下記の通り納品いたします。", "ご査収のほどよろしくお願いいたします。", "合計金額"},
    {"納品/請求書", "下記の通り御請求いたします。", "ご査収のほどよろしくお願いいたします。", "御請求金額"},
};

constexpr const char* kHonorifics[] = {"様", "殿", "御中"};

// --- amounts as the totals read and show them

// A caption or text read as a whole number of yen; empty or non-numeric text counts 0.
int32_t amountOf(const QString& text) { return vb::CLng(text).value_or(0); }

// "#,###"; a result outside the 32-bit range cannot be held and shows as the empty text of 0.
QString amountCaption(qint64 amount)
{
    if (amount < std::numeric_limits<int32_t>::min() || amount > std::numeric_limits<int32_t>::max()) return QString();
    return vb::amountText(amount);
}

// A total's caption as a figure: nothing when it shows one that could not be worked out (no
// usable tax rate, a discount or deposit with a fraction), which is never counted as 0.
std::optional<qint64> figureOf(const QString& caption)
{
    if (caption == totals::missingText()) return std::nullopt;
    return amountOf(caption);
}

QString figureCaption(std::optional<qint64> figure) { return figure ? amountCaption(*figure) : totals::missingText(); }

std::optional<qint64> sumOf(std::optional<qint64> a, std::optional<qint64> b)
{
    if (!a || !b) return std::nullopt;
    return *a + *b;
}

// A discount box's text that stands for no discount: 0, or no number ("-"). A point typed is a
// fraction begun (".", "0." as "5."), kept to be put right and never taken for none.
bool standsForNone(const QString& text)
{
    if (hasTypedFraction(text)) return false;
    const auto v = vb::parseNumber(text);
    return !v || *v == 0.0;
}

// The discount amount as the amount box gets it back: digits without separators, "" for 0, so
// the box's character filter has nothing to remove. One with a fraction comes back as it was
// typed, never rounded into an amount that would be counted.
QString nebikiBoxText(const QString& stored)
{
    if (hasTypedFraction(stored)) return stored;
    QString t = vb::Format(stored, QStringLiteral("#,###")).value_or(stored);
    if (vb::IsNumeric(t)) t.remove(u',');
    return t;
}

// --- header boxes that show two fields joined

// "maker car name": the part the user changed goes back into its own field. Without a maker
// the box shows the car name alone, and whatever is typed there is the car name.
void storeSname(const QString& text, QString& maker, QString& carName)
{
    if (maker.isEmpty()) {
        carName = text.startsWith(u' ') ? text.mid(1) : text;
    } else if (text.startsWith(maker + u' ')) {
        carName = text.mid(maker.size() + 1);
    } else if (!carName.isEmpty() && text.endsWith(u' ' + carName) && text.size() > carName.size() + 1) {
        maker = text.left(text.size() - carName.size() - 1);
    } else if (const int blank = static_cast<int>(text.indexOf(u' ')); blank > 0) {
        maker = text.left(blank);
        carName = text.mid(blank + 1);
    } else {
        maker.clear();
        carName = text;
    }
}

// "model-chassis" (the chassis alone when there is no model).
void storeSyatai(const QString& text, QString& model, QString& chassis)
{
    if (model.isEmpty()) {
        chassis = text;
    } else if (text.startsWith(model + u'-')) {
        chassis = text.mid(model.size() + 1);
    } else if (!chassis.isEmpty() && text.endsWith(u'-' + chassis) && text.size() > chassis.size() + 1) {
        model = text.left(text.size() - chassis.size() - 1);
    } else {
        model.clear();
        chassis = text;
    }
}

// "mileage km".
QString mileageOf(const QString& text)
{
    if (text.endsWith(QStringLiteral(" km"))) return text.left(text.size() - 3);
    if (text.endsWith(QStringLiteral("km"))) return text.left(text.size() - 2).trimmed();
    return text;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

vb::Label* amountLabel(QWidget* parent)
{
    auto* l = new vb::Label(QString(), parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setProperty("amount", true);
    l->setMinimumWidth(118);
    return l;
}

}  // namespace

frmMitumori::frmMitumori() : Form("frmMitumori", Kind::Window)
{
    saveEstimate = [] { return SaveEstimateXls(); };
    buildForm();
    VB_NAMES(lblBango, lblDay, cboHdai, cboKSyo, lblBun1, lblBun2, lblKBun, lblGKei, txtName, txtKaisya,
             txtSname, txtSyatai, txtSnen, txtKm, txtTouroku, txtKata, txtRui, txtColer, txtEg, txtMemo,
             Frame1, HFlgSS, lblTEXT, lblKoutin, lblBuhin, lblSkei, lblPaint, lblZairyo, lblBumpa, lblPKei,
             lblGokei, txtNebiki1, txtNebiki2, lblNGo, lblZeiritu, lblSZei, lblZkomi, lblHZei, lblKei,
             txtAzukari, lblSeikyu, Frame2, lblK, lblN, lblJ, lblT, lblF, lblG, lblS, lblTN, lblKz, lblKzn,
             lblKzNameA, lblKzNameB, lblNam, lblVer, lblC, lblDate, cmdKDB, cmdKbankin, cmdSagyo, cmdPaint,
             cmsSyohiyo, cmdSave, cmdPrint, cmdUriage, cmdEnd, Command1, Command2);
    VB_ARRAY_NAMES(lblNo);
    VB_ARRAY_NAMES(lblHikazei);
    VB_ARRAY_NAMES(lblHika);
    connectHandlers();
}

frmMitumori::~frmMitumori() = default;

void frmMitumori::buildForm()
{
    setCaption(vb::applicationTitle());
    setStyleSheet(QStringLiteral(
        "QLabel[amount=\"true\"] { background: #ffffff; border: 1px solid #aab4c0; border-radius: 2px; padding: 1px 6px; }"
        "QLabel[total=\"true\"] { background: #fff8e6; border: 1px solid #c8a86a; font-weight: bold; }"
        "QGroupBox { font-weight: bold; border: 1px solid #c3cad3; border-radius: 4px; margin-top: 9px; padding-top: 4px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
        "QGroupBox QLabel, QGroupBox QLineEdit, QGroupBox QPlainTextEdit, QGroupBox QComboBox { font-weight: normal; }"
        "QGroupBox#Frame1, QGroupBox#docBlock { border: none; margin-top: 0; padding-top: 0; }"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    root->setSpacing(6);

    // ===== left: document and customer | vehicle, the lines, non-taxable items and memo;
    // right: the company block and the totals
    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    root->addLayout(body, 1);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    body->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    body->addLayout(right, 0);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    left->addLayout(top);

    auto* doc = new vb::Frame(QString(), this);
    doc->setObjectName(QStringLiteral("docBlock"));
    auto* docGrid = new QGridLayout(doc);
    docGrid->setContentsMargins(0, 0, 0, 0);
    docGrid->setHorizontalSpacing(6);
    docGrid->setVerticalSpacing(2);

    cboHdai = new vb::ComboBox(vb::ComboBox::DropDownList, doc);
    for (const auto& t : kTitles) cboHdai->AddItem(QString::fromUtf8(t.title));
    cboHdai->setListIndex(-1);
    cboHdai->setPlaceholderText(QStringLiteral("帳票の種類"));
    {
        QFont f = cboHdai->font();
        f.setPointSizeF(f.pointSizeF() * 1.4);
        f.setBold(true);
        cboHdai->setFont(f);
    }
    cboHdai->setMinimumWidth(190);
    cboKSyo = new vb::ComboBox(vb::ComboBox::DropDownList, doc);
    for (const char* h : kHonorifics) cboKSyo->AddItem(QString::fromUtf8(h));
    cboKSyo->setListIndex(-1);
    cboKSyo->setMinimumWidth(72);

    auto* slipBox = new QGridLayout;
    slipBox->setHorizontalSpacing(6);
    slipBox->setVerticalSpacing(0);
    lblBango = new vb::Label(QString(), doc);
    lblDay = new vb::Label(QString(), doc);
    lblBango->setMinimumWidth(96);
    lblBango->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    slipBox->addWidget(caption(QStringLiteral("伝票番号"), doc), 0, 0);
    slipBox->addWidget(lblBango, 0, 1);
    slipBox->addWidget(lblDay, 1, 0, 1, 2);

    txtKaisya = new vb::TextBox(doc);
    txtName = new vb::TextBox(doc);
    lblBun1 = new vb::Label(QString(), doc);
    lblBun2 = new vb::Label(QString(), doc);
    lblKBun = new vb::Label(QString(), doc);
    lblGKei = new vb::Label(QString(), doc);
    {
        QFont f = lblKBun->font();
        f.setPointSizeF(f.pointSizeF() * 1.3);
        f.setBold(true);
        lblKBun->setFont(f);
        QFont big(QStringLiteral("Arial"));
        big.setPointSizeF(lblGKei->font().pointSizeF() * 2.0);
        big.setBold(true);
        lblGKei->setFont(big);
        lblGKei->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblGKei->setMinimumWidth(190);
        lblGKei->setStyleSheet(QStringLiteral("border-bottom: 2px solid #404a56; padding: 0 4px;"));
    }
    auto* yen = caption(QStringLiteral("円"), doc);
    {
        QFont f = yen->font();
        f.setPointSizeF(f.pointSizeF() * 1.3);
        f.setBold(true);
        yen->setFont(f);
    }

    docGrid->addWidget(cboHdai, 0, 0, 1, 2);
    docGrid->addLayout(slipBox, 0, 2, 1, 2, Qt::AlignRight);
    docGrid->addWidget(caption(QStringLiteral("会社名"), doc), 1, 0);
    docGrid->addWidget(txtKaisya, 1, 1, 1, 3);
    docGrid->addWidget(caption(QStringLiteral("氏名"), doc), 2, 0);
    docGrid->addWidget(txtName, 2, 1, 1, 2);
    docGrid->addWidget(cboKSyo, 2, 3);
    docGrid->addWidget(lblBun1, 3, 0, 1, 4);
    docGrid->addWidget(lblBun2, 4, 0, 1, 4);
    auto* payRow = new QHBoxLayout;
    payRow->addWidget(lblKBun);
    payRow->addStretch();
    payRow->addWidget(lblGKei);
    payRow->addWidget(yen);
    docGrid->addLayout(payRow, 5, 0, 1, 4);
    docGrid->setColumnStretch(1, 1);
    docGrid->setColumnStretch(2, 1);
    top->addWidget(doc, 10);

    // vehicle
    auto* vehicle = new vb::Frame(QStringLiteral("車両"), this);
    auto* vg = new QGridLayout(vehicle);
    vg->setContentsMargins(8, 2, 8, 4);
    vg->setHorizontalSpacing(6);
    vg->setVerticalSpacing(2);
    txtSname = new vb::TextBox(vehicle);
    txtSyatai = new vb::TextBox(vehicle);
    txtTouroku = new vb::TextBox(vehicle);
    txtSnen = new vb::TextBox(vehicle);
    txtKm = new vb::TextBox(vehicle);
    txtKata = new vb::TextBox(vehicle);
    txtRui = new vb::TextBox(vehicle);
    txtColer = new vb::TextBox(vehicle);
    txtEg = new vb::TextBox(vehicle);
    // Laid out in the order Enter moves through them, so the next box is always the one below
    // or to the right.
    vg->addWidget(caption(QStringLiteral("車名"), vehicle), 0, 0);
    vg->addWidget(txtSname, 0, 1, 1, 3);
    vg->addWidget(caption(QStringLiteral("登録番号"), vehicle), 1, 0);
    vg->addWidget(txtTouroku, 1, 1, 1, 3);
    vg->addWidget(caption(QStringLiteral("車体番号"), vehicle), 2, 0);
    vg->addWidget(txtSyatai, 2, 1, 1, 3);
    vg->addWidget(caption(QStringLiteral("型式指定"), vehicle), 3, 0);
    vg->addWidget(txtKata, 3, 1);
    vg->addWidget(caption(QStringLiteral("類別区分"), vehicle), 3, 2);
    vg->addWidget(txtRui, 3, 3);
    vg->addWidget(caption(QStringLiteral("初年度"), vehicle), 4, 0);
    vg->addWidget(txtSnen, 4, 1);
    vg->addWidget(caption(QStringLiteral("カラー"), vehicle), 4, 2);
    vg->addWidget(txtColer, 4, 3);
    vg->addWidget(caption(QStringLiteral("走行距離"), vehicle), 5, 0);
    vg->addWidget(txtKm, 5, 1);
    vg->addWidget(caption(QStringLiteral("E/g"), vehicle), 5, 2);
    vg->addWidget(txtEg, 5, 3);
    vg->setColumnStretch(1, 1);
    vg->setColumnStretch(3, 1);
    top->addWidget(vehicle, 10);

    // company
    auto* company = new vb::Frame(QStringLiteral("自社情報"), this);
    auto* cg = new QGridLayout(company);
    cg->setContentsMargins(8, 2, 8, 4);
    cg->setHorizontalSpacing(8);
    cg->setVerticalSpacing(2);
    lblK = new vb::Label(QString(), company);
    lblN = new vb::Label(QString(), company);
    lblJ = new vb::Label(QString(), company);
    lblT = new vb::Label(QString(), company);
    lblF = new vb::Label(QString(), company);
    lblG = new vb::Label(QString(), company);
    lblS = new vb::Label(QString(), company);
    lblTN = new vb::Label(QString(), company);
    lblKz = new vb::Label(QString(), company);
    lblKzn = new vb::Label(QString(), company);
    lblKzNameA = new vb::Label(QStringLiteral("口座名"), company);
    lblKzNameB = new vb::Label(QString(), company);
    {
        QFont f = lblN->font();
        f.setPointSizeF(f.pointSizeF() * 1.15);
        f.setBold(true);
        lblN->setFont(f);
        lblK->setStyleSheet(QStringLiteral("color: #555f6b;"));
        lblJ->setWordWrap(true);
    }
    cg->addWidget(lblK, 0, 0, 1, 3);
    cg->addWidget(lblN, 1, 0, 1, 3);
    cg->addWidget(lblJ, 2, 0, 1, 3);
    cg->addWidget(lblT, 3, 0);
    cg->addWidget(lblF, 3, 1, 1, 2);
    cg->addWidget(lblG, 4, 0);
    cg->addWidget(lblS, 4, 1);
    cg->addWidget(lblTN, 4, 2);
    cg->addWidget(lblKz, 5, 0);
    cg->addWidget(lblKzn, 5, 1, 1, 2);
    cg->addWidget(lblKzNameA, 6, 0);
    cg->addWidget(lblKzNameB, 6, 1, 1, 2);
    cg->setRowStretch(7, 1);
    cg->setColumnStretch(1, 1);
    company->setFixedWidth(330);
    top->addWidget(company, 0);

    Frame1 = new vb::Frame(QString(), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* stack = new QStackedLayout(Frame1);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    lblTEXT = new vb::Label(QStringLiteral("表示する作業項目が有りません。"), Frame1);
    lblTEXT->setAlignment(Qt::AlignCenter);
    HFlgSS = new vb::FlexGrid(Frame1);
    stack->addWidget(lblTEXT);
    stack->addWidget(HFlgSS);
    HFlgSS->raise();
    HFlgSS->setSelectionMode(vb::flexSelectionByRow);
    HFlgSS->setMinimumHeight(200);
    HFlgSS->setStretchColumn(2);
    left->addWidget(Frame1, 1);

    auto* below = new QHBoxLayout;
    below->setSpacing(8);
    left->addLayout(below);

    Frame2 = new vb::Frame(QStringLiteral("非課税項目"), this);
    auto* hg = new QGridLayout(Frame2);
    hg->setContentsMargins(8, 2, 8, 4);
    hg->setHorizontalSpacing(8);
    hg->setVerticalSpacing(0);
    {
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.88);
        for (int k = 0; k < 10; ++k) {
            lblNo[k] = new vb::Label(QString(), Frame2);
            lblHikazei[k] = new vb::Label(QString(), Frame2);
            lblHika[k] = new vb::Label(QString(), Frame2);
            for (auto* l : {lblNo[k], lblHikazei[k], lblHika[k]}) {
                l->setFont(small);
                l->setFixedHeight(QFontMetrics(small).height() + 1);
            }
            lblNo[k]->setAlignment(Qt::AlignCenter);
            lblHika[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            hg->addWidget(lblNo[k], k, 0);
            hg->addWidget(lblHikazei[k], k, 1);
            hg->addWidget(lblHika[k], k, 2);
        }
        lblNo[0]->setCaption(QStringLiteral("行"));
        lblHikazei[0]->setCaption(QStringLiteral("非課税項目"));
        lblHika[0]->setCaption(QStringLiteral("非課税金額"));
        for (auto* l : {lblNo[0], lblHikazei[0], lblHika[0]}) {
            l->setAlignment(Qt::AlignCenter);
            l->setStyleSheet(QStringLiteral("background: #e9edf2; border-bottom: 1px solid #c3cad3;"));
        }
        hg->setColumnMinimumWidth(0, 28);
        hg->setColumnMinimumWidth(2, 96);
        hg->setColumnStretch(1, 1);
    }
    below->addWidget(Frame2, 3);

    auto* memoFrame = new vb::Frame(QStringLiteral("備考"), this);
    auto* mg = new QVBoxLayout(memoFrame);
    mg->setContentsMargins(8, 4, 8, 6);
    txtMemo = new vb::MemoBox(memoFrame);
    mg->addWidget(txtMemo);
    below->addWidget(memoFrame, 2);
    // the lines take what room there is; the items and the memo keep their height
    Frame2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    memoFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);

    // totals
    QVBoxLayout* totals = right;

    auto* work = new vb::Frame(QStringLiteral("作　　業　(A)"), this);
    auto* wg = new QGridLayout(work);
    wg->setContentsMargins(8, 2, 8, 4);
    wg->setVerticalSpacing(2);
    lblKoutin = amountLabel(work);
    lblBuhin = amountLabel(work);
    lblSkei = amountLabel(work);
    wg->addWidget(caption(QStringLiteral("工　賃　計"), work), 0, 0);
    wg->addWidget(lblKoutin, 0, 1);
    wg->addWidget(caption(QStringLiteral("部　品　計"), work), 1, 0);
    wg->addWidget(lblBuhin, 1, 1);
    wg->addWidget(caption(QStringLiteral("小　　　　計"), work), 2, 0);
    wg->addWidget(lblSkei, 2, 1);
    totals->addWidget(work);

    auto* paint = new vb::Frame(QStringLiteral("塗　装　(B)"), this);
    auto* pg = new QGridLayout(paint);
    pg->setContentsMargins(8, 2, 8, 4);
    pg->setVerticalSpacing(2);
    lblPaint = amountLabel(paint);
    lblZairyo = amountLabel(paint);
    lblBumpa = amountLabel(paint);
    lblPKei = amountLabel(paint);
    pg->addWidget(caption(QStringLiteral("塗装工賃計"), paint), 0, 0);
    pg->addWidget(lblPaint, 0, 1);
    pg->addWidget(caption(QStringLiteral("塗装材料費"), paint), 1, 0);
    pg->addWidget(lblZairyo, 1, 1);
    pg->addWidget(caption(QStringLiteral("バンパー塗装"), paint), 2, 0);
    pg->addWidget(lblBumpa, 2, 1);
    pg->addWidget(caption(QStringLiteral("小　　　　計"), paint), 3, 0);
    pg->addWidget(lblPKei, 3, 1);
    totals->addWidget(paint);

    auto* sum = new vb::Frame(QStringLiteral("合計"), this);
    auto* sg = new QGridLayout(sum);
    sg->setContentsMargins(8, 2, 8, 4);
    sg->setVerticalSpacing(2);
    sg->setHorizontalSpacing(4);
    lblGokei = amountLabel(sum);
    txtNebiki1 = new vb::TextBox(sum);
    txtNebiki2 = new vb::TextBox(sum);
    lblNGo = amountLabel(sum);
    lblZeiritu = new vb::Label(QString(), sum);
    lblSZei = amountLabel(sum);
    lblZkomi = amountLabel(sum);
    lblHZei = amountLabel(sum);
    lblKei = amountLabel(sum);
    txtAzukari = new vb::TextBox(sum);
    lblSeikyu = amountLabel(sum);
    lblSeikyu->setProperty("total", true);
    txtNebiki1->setAlignment(Qt::AlignRight);
    txtNebiki2->setAlignment(Qt::AlignRight);
    txtAzukari->setAlignment(Qt::AlignRight);
    txtNebiki1->setFixedWidth(40);
    txtNebiki2->setMinimumWidth(118);
    txtAzukari->setMinimumWidth(118);
    lblZeiritu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblZeiritu->setMinimumWidth(24);

    int row = 0;
    sg->addWidget(caption(QStringLiteral("合計金額(A+B)"), sum), row, 0, 1, 3);
    sg->addWidget(lblGokei, row++, 3);
    sg->addWidget(caption(QStringLiteral("値引き額"), sum), row, 0);
    sg->addWidget(txtNebiki1, row, 1);
    sg->addWidget(caption(QStringLiteral("%"), sum), row, 2);
    sg->addWidget(txtNebiki2, row++, 3);
    sg->addWidget(caption(QStringLiteral("値引き後小計"), sum), row, 0, 1, 3);
    sg->addWidget(lblNGo, row++, 3);
    sg->addWidget(caption(QStringLiteral("消費税"), sum), row, 0);
    sg->addWidget(lblZeiritu, row, 1);
    sg->addWidget(caption(QStringLiteral("%"), sum), row, 2);
    sg->addWidget(lblSZei, row++, 3);
    sg->addWidget(caption(QStringLiteral("税込み金額"), sum), row, 0, 1, 3);
    sg->addWidget(lblZkomi, row++, 3);
    sg->addWidget(caption(QStringLiteral("非課税金額"), sum), row, 0, 1, 3);
    sg->addWidget(lblHZei, row++, 3);
    sg->addWidget(caption(QStringLiteral("合計金額"), sum), row, 0, 1, 3);
    sg->addWidget(lblKei, row++, 3);
    sg->addWidget(caption(QStringLiteral("預かり金額"), sum), row, 0, 1, 3);
    sg->addWidget(txtAzukari, row++, 3);
    auto* seikyuCaption = caption(QStringLiteral("総合計金額"), sum);
    {
        QFont f = seikyuCaption->font();
        f.setBold(true);
        seikyuCaption->setFont(f);
    }
    sg->addWidget(seikyuCaption, row, 0, 1, 3);
    sg->addWidget(lblSeikyu, row++, 3);
    sg->setColumnStretch(3, 1);
    totals->addWidget(sum);
    totals->addStretch(1);

    // product information
    auto* about = new QGridLayout;
    about->setHorizontalSpacing(6);
    about->setVerticalSpacing(0);
    lblNam = new vb::Label(QString(), this);
    lblVer = new vb::Label(QString(), this);
    lblC = new vb::Label(QString(), this);
    lblDate = new vb::Label(QString(), this);
    for (auto* l : {lblNam, lblVer, lblC, lblDate}) {
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 0.8);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: #6b7580;"));
    }
    about->addWidget(lblNam, 0, 0, Qt::AlignRight);
    about->addWidget(lblVer, 0, 1, Qt::AlignLeft);
    about->addWidget(lblDate, 1, 0, 1, 2, Qt::AlignCenter);
    about->addWidget(lblC, 2, 0, 1, 2, Qt::AlignCenter);

    // ===== buttons in one row
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    root->addLayout(buttons);
    auto button = [this](const char* text) {
        auto* b = new vb::TwoLineButton(QString::fromUtf8(text), this);
        b->setMinimumWidth(86);
        return static_cast<vb::CommandButton*>(b);
    };
    cmdKDB = button("顧客情報");
    cmdKbankin = button("　簡易補修　   見積作成");
    cmdSagyo = button("作業作成");
    cmdPaint = button("塗装作成");
    cmsSyohiyo = button("非課税項目");
    Command1 = button("伝票日付変更");
    Command2 = button("会社情報変更");
    cmdSave = button("ファイルの　    保存");
    cmdPrint = button("印刷");
    cmdUriage = button("売上げ");
    cmdEnd = button("終了");
    const int buttonHeight = cmdSave->sizeHint().height() + 6;
    for (auto* b : {cmdKDB, cmdKbankin, cmdSagyo, cmdPaint, cmsSyohiyo, Command1, Command2, cmdSave, cmdPrint,
                    cmdUriage, cmdEnd})
        b->setMinimumHeight(buttonHeight);
    for (auto* b : {cmdKDB, cmdKbankin, cmdSagyo, cmdPaint, cmsSyohiyo}) buttons->addWidget(b);
    buttons->addSpacing(14);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    buttons->addLayout(about);
    buttons->addStretch(1);
    for (auto* b : {cmdSave, cmdPrint, cmdUriage, cmdEnd}) buttons->addWidget(b);

    // Longest typed texts and input methods of the boxes; a text put in by the program is not
    // cut (the mileage box shows "km" after a seven-digit mileage).
    struct BoxSetup {
        vb::TextBox* box;
        int maxTyped;  // 0: no limit
        bool japanese;
        Qt::Alignment align;
    };
    const BoxSetup setups[] = {
        {txtName, 18, true, Qt::AlignCenter},     {txtKaisya, 25, true, Qt::AlignCenter},
        {txtSname, 21, true, Qt::AlignCenter},    {txtTouroku, 0, true, Qt::AlignCenter},
        {txtSyatai, 27, false, Qt::AlignCenter},  {txtKata, 5, false, Qt::AlignCenter},
        {txtRui, 4, false, Qt::AlignCenter},      {txtSnen, 10, false, Qt::AlignCenter},
        {txtColer, 10, false, Qt::AlignCenter},   {txtKm, 7, false, Qt::AlignRight},
        {txtEg, 10, false, Qt::AlignCenter},      {txtAzukari, 0, false, Qt::AlignRight},
        {txtNebiki2, 7, false, Qt::AlignRight},   {txtNebiki1, 2, false, Qt::AlignRight},
    };
    for (const auto& s : setups) {
        s.box->setAlignment(s.align);
        if (!s.japanese) preferLatinInput(s.box);
        limitTypedLength(s.box, s.maxTyped);
    }

    {
        QFont f = lblTEXT->font();
        f.setPointSize(14);
        lblTEXT->setFont(f);
    }

    // Tab order: the way the Enter key moves through the form.
    const std::vector<QWidget*> order = {cmdKDB,  cmdSagyo, cmdPaint, cmsSyohiyo, cboHdai,   txtKaisya,  txtName,
                                         cboKSyo, txtSname, txtTouroku, txtSyatai, txtKata, txtRui,   txtSnen,
                                         txtColer, txtKm,   txtEg,    txtMemo,    txtAzukari, txtNebiki2, txtNebiki1,
                                         cmdSave, cmdPrint, cmdEnd,   cmdUriage,  cmdKbankin, Command1,   Command2,
                                         HFlgSS};
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    resize(kDesignedSize);
    setMinimumSize(1180, 660);
}

void frmMitumori::fitToScreen()
{
    // The designed size where the screen has room for it and for the window's frame; otherwise
    // the window takes the whole available area (maximized), so no part of it is ever off the
    // screen. The frame is known once the window manager has framed the window; before that a
    // usual title bar and border are allowed for.
    const QScreen* s = screen();
    if (!s) return;
    const QRect avail = s->availableGeometry();
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    if (frame.isNull()) frame = QMargins(4, 36, 4, 4);
    const QSize room(avail.width() - frame.left() - frame.right(), avail.height() - frame.top() - frame.bottom());
    if (room.width() >= kDesignedSize.width() && room.height() >= kDesignedSize.height()) {
        resize(kDesignedSize);
        return;
    }
    resize(kDesignedSize.boundedTo(room).expandedTo(minimumSize()));
    setWindowState(windowState() | Qt::WindowMaximized);
}

std::array<vb::TextBox*, 11> frmMitumori::headerBoxes() const
{
    // the order in which StoreHeaderFields copies them
    return {txtName, txtKaisya, txtSname, txtSyatai, txtSnen, txtKm, txtTouroku, txtKata, txtRui, txtColer, txtEg};
}

void frmMitumori::connectHandlers()
{
    connect(cboHdai, &vb::ComboBox::Click, this, [this] { cboHdai_Click(); });
    connect(cboKSyo, &vb::ComboBox::Click, this, [this] { cboKSyo_Click(); });
    connect(lblBun1, &vb::Label::Change, this, [this] { lblBun1_Change(); });
    connect(lblBun2, &vb::Label::Change, this, [this] { lblBun2_Change(); });
    connect(lblKBun, &vb::Label::Change, this, [this] { lblKBun_Change(); });

    for (vb::TextBox* box : headerBoxes()) {
        box->onKeyPress = [this](int& key) { headerKeyPress(key); };
        connect(box, &vb::TextBox::LostFocus, this, [this] { headerLostFocus(); });
    }
    connect(txtMemo, &vb::MemoBox::LostFocus, this, [this] { txtMemo_LostFocus(); });

    // A button remembers itself before it opens anything: the focus comes back to it.
    for (vb::CommandButton* b : {cmdKDB, cmdSagyo, cmdKbankin, cmdPaint, cmsSyohiyo, cmdSave, cmdPrint, cmdUriage,
                                 Command1, Command2, cmdEnd})
        connect(b, &QPushButton::clicked, this, [this, b] { mFocusOnReturn = b; });
    qApp->installEventFilter(this);
    connect(cmdKDB, &QPushButton::clicked, this, [this] { cmdKDB_Click(); });
    connect(cmdSagyo, &QPushButton::clicked, this, [this] { cmdSagyo_Click(); });
    connect(cmdKbankin, &QPushButton::clicked, this, [this] { cmdKbankin_Click(); });
    connect(cmdPaint, &QPushButton::clicked, this, [this] { cmdPaint_Click(); });
    connect(cmsSyohiyo, &QPushButton::clicked, this, [this] { cmsSyohiyo_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdUriage, &QPushButton::clicked, this, [this] { cmdUriage_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmdEnd, &QPushButton::clicked, this, [this] { cmdEnd_Click(); });

    connect(lblSkei, &vb::Label::Change, this, [this] { lblSkei_Change(); });
    connect(lblPKei, &vb::Label::Change, this, [this] { lblPKei_Change(); });
    connect(lblGokei, &vb::Label::Change, this, [this] { lblGokei_Change(); });
    connect(lblNGo, &vb::Label::Change, this, [this] { lblNGo_Change(); });
    connect(lblZeiritu, &vb::Label::Change, this, [this] { calcTax(); });
    connect(lblSZei, &vb::Label::Change, this, [this] { lblSZei_Change(); });
    connect(lblZkomi, &vb::Label::Change, this, [this] { lblZkomi_Change(); });
    connect(lblHZei, &vb::Label::Change, this, [this] { lblHZei_Change(); });
    connect(lblKei, &vb::Label::Change, this, [this] { lblKei_Change(); });
    connect(lblSeikyu, &vb::Label::Change, this, [this] { lblSeikyu_Change(); });

    connect(txtNebiki1, &vb::TextBox::Change, this, [this] { txtNebiki1_Change(); });
    connect(txtNebiki1, &vb::TextBox::GotFocus, this, [this] { txtNebiki1_GotFocus(); });
    connect(txtNebiki1, &vb::TextBox::LostFocus, this, [this] { txtNebiki1_LostFocus(); });
    txtNebiki1->onKeyPress = [this](int& key) { txtNebiki1_KeyPress(key); };
    connect(txtNebiki2, &vb::TextBox::Change, this, [this] { txtNebiki2_Change(); });
    connect(txtNebiki2, &vb::TextBox::GotFocus, this, [this] { txtNebiki2_GotFocus(); });
    connect(txtNebiki2, &vb::TextBox::LostFocus, this, [this] { txtNebiki2_LostFocus(); });
    txtNebiki2->onKeyPress = [this](int& key) { txtNebiki2_KeyPress(key); };
    // Pasting or deleting with the mouse edits the amount as much as typing does.
    connect(txtNebiki2, &QLineEdit::textEdited, this, [this] {
        if (!rateInForce()) return;
        gNebikiRitu = QStringLiteral("0");
        txtNebiki1->setText(QString());
    });
    connect(txtAzukari, &vb::TextBox::Change, this, [this] { txtAzukari_Change(); });
    connect(txtAzukari, &vb::TextBox::GotFocus, this, [this] { txtAzukari_GotFocus(); });
}

// ===================================================================== load, activation, end

void frmMitumori::Form_Load()
{
    setCaption(vb::applicationTitle());
    // A second program on the same folder never gets here: StartProgram() ends it first.
    fitToScreen();
    InitSummaryGrid();
}

void frmMitumori::Form_Activate()
{
    const QScopedValueRollback showing(mShowingDocument, true);
    if (gDocState == DocStateNew) ReadKData();
    ShowKData();

    if (gWorkRows == 0 && gPaintRows == 0) {
        InitSummaryGrid();
    } else {
        ClearSummaryGrid();
        InitSummaryGrid();
        ShowSummaryGrid();
    }

    for (vb::Label* l : {lblKoutin, lblBuhin, lblSkei, lblPaint, lblZairyo, lblBumpa, lblPKei}) l->setCaption(QString());

    txtMemo->setText(gMemo);
    txtNebiki1->setText(gNebikiRitu);
    txtNebiki2->setText(nebikiBoxText(gNebiki));

    lblKoutin->setCaption(amountCaption(gKoutinSum));
    lblBuhin->setCaption(amountCaption(gBuhinSum));
    lblSkei->setCaption(amountCaption(gWorkSubTotal));
    lblPaint->setCaption(amountCaption(qint64(gPaintKoutinSum) + gKasanSum));
    lblZairyo->setCaption(amountCaption(gPaintZairyoSum));
    lblBumpa->setCaption(amountCaption(gBumpaSum));
    lblPKei->setCaption(amountCaption(gPaintSubTotal));

    if (hasTypedFraction(gAzukari)) txtAzukari->setText(gAzukari);
    else if (const auto deposit = vb::Format(gAzukari, QStringLiteral("#,###"))) txtAzukari->setText(*deposit);

    const auto rate = vb::parseNumber(gNebikiRitu);
    if (rate && standsForNone(gNebikiRitu)) {
        txtNebiki1->setText(QString());
        txtNebiki2->setText(nebikiBoxText(gNebiki));
    } else {
        txtNebiki1->setText(gNebikiRitu);
    }

    lblNam->setCaption(QStringLiteral(MIVOREX_PRODUCT_NAME));
    lblVer->setCaption(QStringLiteral("%1.%2.%3").arg(MIVOREX_VERSION_MAJOR).arg(MIVOREX_VERSION_MINOR).arg(MIVOREX_VERSION_PATCH));
    lblC->setCaption(QStringLiteral(MIVOREX_COMPANY) + QStringLiteral(" / ") + QStringLiteral(MIVOREX_LEGAL));
    lblDate->setCaption(QStringLiteral(MIVOREX_COMMENTS));

    // The tax rate may have changed (company profile) while no amount did.
    calcTax();
    keepEntered();

    if (mFocusOnReturn && mFocusOnReturn->isEnabled() && mFocusOnReturn->isVisibleTo(this))
        mFocusOnReturn->setFocus(Qt::OtherFocusReason);
}

bool frmMitumori::eventFilter(QObject* watched, QEvent* event)
{
    // The user's own click or key on this form puts the focus where he wants it; the window
    // system moving it meanwhile does not count.
    const QEvent::Type t = event->type();
    if (mFocusOnReturn && (t == QEvent::MouseButtonPress || t == QEvent::KeyPress)) {
        const auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this) mFocusOnReturn = nullptr;
    }
    return Form::eventFilter(watched, event);
}

void frmMitumori::focusTabStart()
{
    mFocusOnReturn = cmdKDB;
    cmdKDB->setFocus(Qt::OtherFocusReason);
}

void frmMitumori::Form_QueryUnload(bool& cancel, int unloadMode)
{
    if (unloadMode != vb::vbFormControlMenu) return;
    if (gDocState == DocStateNone && !gEditMode) return;  // nothing under way: the program ends
    // A document is under way: the close box asks what the end button asks. The question runs
    // once this close request is over, so that ending from it unloads this form normally.
    cancel = true;
    QTimer::singleShot(0, this, [this] { cmdEnd_Click(); });
}

void frmMitumori::Form_Unload(bool& cancel)
{
    (void)cancel;
    vb::UnloadAllForms();
    vb::End();
}

void frmMitumori::endProgram()
{
    vb::UnloadAllForms();
    vb::End();
}

// ===================================================================== document kind

void frmMitumori::cboHdai_Click()
{
    const int i = cboHdai->ListIndex();
    if (i >= 0 && i < static_cast<int>(std::size(kTitles))) {
        lblBun1->setCaption(QString::fromUtf8(kTitles[i].bun1));
        lblBun2->setCaption(QString::fromUtf8(kTitles[i].bun2));
        lblKBun->setCaption(QString::fromUtf8(kTitles[i].kbun));
    }
    gHdai = cboHdai->Text();
}

void frmMitumori::cboKSyo_Click() { gKSyo = cboKSyo->Text(); }

void frmMitumori::lblBun1_Change() { gBun1 = lblBun1->Caption(); }

void frmMitumori::lblBun2_Change() { gBun2 = lblBun2->Caption(); }

void frmMitumori::lblKBun_Change() { gKBun = lblKBun->Caption(); }

// ===================================================================== header boxes

void frmMitumori::headerKeyPress(int& keyAscii)
{
    (void)keyAscii;
    mHeaderEdited = true;
}

void frmMitumori::headerLostFocus()
{
    bool changed = mHeaderEdited;
    const auto boxes = headerBoxes();
    for (size_t i = 0; i < boxes.size() && !changed; ++i) changed = boxes[i]->Text() != mHeaderShown[i];
    if (changed) StoreHeaderFields();
    mHeaderEdited = false;
}

void frmMitumori::markHeaderShown()
{
    const auto boxes = headerBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) mHeaderShown[i] = boxes[i]->Text();
}

void frmMitumori::StoreHeaderFields()
{
    // Only boxes whose text the user changed are taken over, each into its own field; a box
    // that shows two fields joined gives each field its part, so nothing is ever doubled.
    const auto boxes = headerBoxes();
    auto changed = [&](size_t i) { return boxes[i]->Text() != mHeaderShown[i]; };
    const auto kind = vb::parseNumber(gKokyaku[14]);
    const bool toCompany = kind && *kind == 1.0;  // the name box shows the company name

    if (changed(0)) gKokyaku[toCompany ? 8 : 2] = txtName->Text();
    if (changed(1)) gKokyaku[8] = txtKaisya->Text();
    if (changed(2)) storeSname(txtSname->Text(), gHeader[3], gHeader[4]);
    if (changed(3)) storeSyatai(txtSyatai->Text(), gHeader[5], gHeader[6]);
    if (changed(4)) gHeader[8] = txtSnen->Text();
    if (changed(5)) gHeader[12] = mileageOf(txtKm->Text());
    if (changed(6)) gHeader[7] = txtTouroku->Text();
    if (changed(7)) gHeader[9] = txtKata->Text();
    if (changed(8)) gHeader[10] = txtRui->Text();
    if (changed(9)) gHeader[13] = txtColer->Text();
    if (changed(10)) gHeader[11] = txtEg->Text();
    markHeaderShown();
}

void frmMitumori::txtMemo_LostFocus() { gMemo = txtMemo->Text(); }

// ===================================================================== buttons

void frmMitumori::cmdKDB_Click()
{
    showWait();
    vb::form<frmKokyaku>().Show();
    hideWait();
    Hide();
}

void frmMitumori::cmdSagyo_Click()
{
    showWait();
    vb::form<frmSakusei>().Show();
    hideWait();
    Hide();
}
void frmMitumori::cmdKbankin_Click() { vb::form<dlgSSelect>().Show(vb::vbModeless, this); }
void frmMitumori::cmdPaint_Click()
{
    vb::form<frmPaint>().Show();
    Hide();
}

void frmMitumori::cmdPrint_Click()
{
    flushEdits();
    // Totals that cannot be counted are put right on this form: said before the dialog covers it.
    if (refusedUncountedTotals(QStringLiteral("印刷"), vb::clickAgainStep(cmdPrint))) return;
    vb::form<dlgPrint>().Show(vb::vbModal, this);
}

void frmMitumori::cmsSyohiyo_Click() { vb::form<dlgHikazei>().Show(); }

void frmMitumori::cmdUriage_Click()
{
    if (refusedUncountedTotals(QStringLiteral("売上計上"), vb::clickAgainStep(cmdUriage))) return;
    vb::form<dlgUriage>().Show(vb::vbModal, this);
}

void frmMitumori::Command1_Click()
{
    gDayChange = true;
    dlgDay::showAs(DayMode::Redate, this);
}

void frmMitumori::Command2_Click() { vb::form<frmKaisya>().Show(vb::vbModal, this); }

void frmMitumori::flushEdits()
{
    // The box being edited has not been left yet when the window's close box asks to save.
    if (txtMemo->Text() != gMemo) txtMemo_LostFocus();
    headerLostFocus();
}

void frmMitumori::cmdSave_Click()
{
    flushEdits();
    if (gDocState == DocStateNone && !gEditMode) {
        vb::MsgBox(QStringLiteral("保存するデータがまだ有りません。"), vb::vbCritical, QStringLiteral("保存できません。"));
        return;
    }
    if (gDocState == DocStateNew) {
        // The new estimate's name is still being entered: it is saved under that name only.
        vb::MsgBox(QStringLiteral("ファイル名がまだ決まっていません。") + vb::vbCrLf +
                       QStringLiteral("ファイル名を入力してから保存してください。"),
                   vb::vbOKOnly | vb::vbExclamation, QStringLiteral("保存できません。"));
        if (vb::isLoaded<dlgFname>()) vb::form<dlgFname>().Show();
        return;
    }
    setMousePointer(vb::vbHourglass);
    setEnabled(false);
    // A save that wrote nothing (declined or failed) leaves the document as it was.
    if (saveEstimate()) gDocState = DocStateNamed;
    setMousePointer(vb::vbDefault);
    setEnabled(true);
}

void frmMitumori::cmdEnd_Click()
{
    flushEdits();
    if (gDocState == DocStateNone && !gEditMode) {
        endProgram();
        return;
    }
    const QString title = QStringLiteral("ファイルの保存");
    // Totals that cannot be counted are put right on this form, then saved with its button: said
    // before the file-name dialog covers it or the form is hidden for the save.
    const auto refusedHere = [] { return refusedUncountedTotals(QStringLiteral("保存"), vb::saveAgainStep()); };
    if (!gEditMode) {
        const int answer = vb::MsgBox(QStringLiteral("ファイルを保存しますか？"), vb::vbYesNoCancel | vb::vbQuestion, title);
        if (answer == vb::vbYes) {
            // The file-name dialog saves and ends the program; while the new road still shows it
            // there is nothing more to do here.
            if (vb::isLoaded<dlgFname>() && vb::form<dlgFname>().isVisible()) return;
            if (refusedHere()) return;
            vb::form<dlgFname>().Show(vb::vbModal, this);
        } else if (answer == vb::vbNo) {
            endProgram();
        }
        return;
    }
    const int answer = vb::MsgBox(QStringLiteral("ファイルを上書き保存しますか？"), vb::vbYesNoCancel | vb::vbQuestion, title);
    if (answer == vb::vbYes) {
        if (refusedHere()) return;
        showWait();
        Hide();
        setMousePointer(vb::vbHourglass);
        setEnabled(false);
        const bool saved = saveEstimate();
        setMousePointer(vb::vbDefault);
        if (saved) {
            endProgram();
            return;
        }
        // Nothing was written (the save service has said why): the document stays open.
        hideWait();
        setEnabled(true);
        Show();
    } else if (answer == vb::vbNo) {
        endProgram();
    }
}

// ===================================================================== totals cascade

void frmMitumori::lblSkei_Change() { lblGokei->setCaption(amountCaption(qint64(gWorkSubTotal) + gPaintSubTotal)); }

void frmMitumori::lblPKei_Change() { lblGokei->setCaption(amountCaption(qint64(gWorkSubTotal) + gPaintSubTotal)); }

std::optional<qint64> frmMitumori::taxBase() const { return figureOf(mNebikiApplied ? lblNGo->Caption() : lblGokei->Caption()); }

void frmMitumori::calcTax()
{
    // A rate no tax can be worked out at (8.5, blank) leaves the tax missing, never 0.
    const auto rate = totals::taxRatePercent(lblZeiritu->Caption());
    const auto base = taxBase();
    std::optional<qint64> tax;
    if (rate && base) tax = vb::CLng(*rate / 100.0 * static_cast<double>(*base)).value_or(0);
    lblSZei->setCaption(figureCaption(tax));
    // The tax-included amount follows the base even when the tax itself stays the same.
    calcZkomi();
}

void frmMitumori::calcZkomi() { lblZkomi->setCaption(figureCaption(sumOf(figureOf(lblSZei->Caption()), taxBase()))); }

void frmMitumori::lblGokei_Change()
{
    calcTax();
    const QScopedValueRollback showing(mShowingDocument, true);
    mTotalChanging = true;
    txtNebiki1->setText(gNebikiRitu);
    txtNebiki2->setText(gNebiki);
    CalcNebikiFromRate();
    mTotalChanging = false;
    ApplyNebiki();
}

void frmMitumori::lblNGo_Change() { calcTax(); }

void frmMitumori::lblSZei_Change() { calcZkomi(); }

void frmMitumori::lblZkomi_Change() { lblKei->setCaption(figureCaption(sumOf(figureOf(lblHZei->Caption()), figureOf(lblZkomi->Caption())))); }

void frmMitumori::lblHZei_Change() { lblZkomi_Change(); }

void frmMitumori::lblKei_Change() { showBilled(); }

void frmMitumori::showBilled()
{
    // A deposit typed with a fraction is not counted: the amount to be paid is missing with it.
    const QString deposit = txtAzukari->Text();
    const auto paid = hasTypedFraction(deposit) ? std::nullopt : std::optional<qint64>(-qint64(amountOf(deposit)));
    lblSeikyu->setCaption(figureCaption(sumOf(figureOf(lblKei->Caption()), paid)));
}

void frmMitumori::lblSeikyu_Change() { lblGKei->setCaption(figureCaption(figureOf(lblSeikyu->Caption()))); }

void frmMitumori::txtAzukari_Change()
{
    // What is typed is a number or nothing; the amount the document shows ("1,000") is left as it is.
    if (!mShowingDocument && txtAzukari->hasFocus() && KeepNumeric(txtAzukari)) return;
    if (refusedEntry(txtAzukari, [this](totals::Figures& f) { f.deposit = txtAzukari->Text(); })) return;
    const QString before = mEntered.deposit;
    gAzukari = txtAzukari->Text().isEmpty() ? QStringLiteral("0") : txtAzukari->Text();
    showBilled();
    keepEntered();
    tellFraction(txtAzukari, before);
}

void frmMitumori::txtAzukari_GotFocus() { SelectAllText(txtAzukari); }

bool frmMitumori::rateInForce() const { return totals::rateInForce(gNebikiRitu); }

void frmMitumori::txtNebiki1_KeyPress(int& keyAscii)
{
    keyAscii = NumericKey(keyAscii);
    if (keyAscii == 13) return;  // Enter moves on
    if (keyAscii < 32 || keyAscii == 45 || keyAscii == 46 || (keyAscii >= 48 && keyAscii <= 57)) return;
    vb::Beep();
    txtNebiki1->setText(QString());
    keyAscii = 0;
}

void frmMitumori::txtNebiki1_Change()
{
    KeepNumeric(txtNebiki1);
    const QString text = txtNebiki1->Text();
    // An emptied box does nothing until it is left: the discount on screen stays meanwhile.
    if (text.isEmpty()) return;
    if (standsForNone(text)) txtNebiki1->setText(QString());
    if (refusedEntry(txtNebiki1, [this](totals::Figures& f) { f.discountRate = txtNebiki1->Text(); })) return;
    const QString before = mEntered.rate;
    CalcNebikiFromRate();
    keepEntered();
    tellFraction(txtNebiki1, before);
}

void frmMitumori::txtNebiki1_GotFocus() { SelectAllText(txtNebiki1); }

void frmMitumori::txtNebiki1_LostFocus()
{
    KeepNumeric(txtNebiki1);
    if (standsForNone(txtNebiki1->Text())) txtNebiki1->setText(QString());
    CalcNebikiFromRate();
    keepEntered();
}

void frmMitumori::txtNebiki2_KeyPress(int& keyAscii)
{
    keyAscii = NumericKey(keyAscii);
    if (keyAscii == 13) return;  // Enter moves on
    if (keyAscii < 32 || keyAscii == 45 || keyAscii == 46 || (keyAscii >= 48 && keyAscii <= 57)) {
        // Editing the amount makes it a discount of its own.
        gNebikiRitu = QStringLiteral("0");
        txtNebiki1->setText(QString());
        return;
    }
    vb::Beep();
    keyAscii = 0;
}

void frmMitumori::txtNebiki2_Change()
{
    KeepNumeric(txtNebiki2);
    const QString text = txtNebiki2->Text();
    if (!text.isEmpty() && standsForNone(text)) txtNebiki2->setText(QString());
    // An amount the user enters stands by itself, whatever rate was in force.
    if (refusedEntry(txtNebiki2, [this](totals::Figures& f) {
            f.discountRate = QString();
            f.discount = txtNebiki2->Text();
        }))
        return;
    const QString before = mEntered.discount;
    ApplyNebiki();
    keepEntered();
    tellFraction(txtNebiki2, before);
}

void frmMitumori::txtNebiki2_GotFocus() { SelectAllText(txtNebiki2); }

void frmMitumori::txtNebiki2_LostFocus() { ApplyNebiki(); }

void frmMitumori::CalcNebikiFromRate()
{
    const QString text = txtNebiki1->Text();
    const auto rate = vb::parseNumber(text);
    if (standsForNone(text)) {
        gNebikiRitu = QStringLiteral("0");
        // A rate with a fraction taken back: the amount discount (none) is counted again.
        if (lblNGo->Caption() == totals::missingText()) ApplyNebiki();
        return;
    }
    if (rate && *rate < 0.0) return;
    if (hasTypedFraction(text)) {
        // A rate with a fraction gives no amount: the discount is missing until it is whole, and
        // the amount box shows none rather than one that is not counted.
        gNebikiRitu = text;
        if (txtNebiki2->Text().isEmpty()) ApplyNebiki();
        else txtNebiki2->setText(QString());
        return;
    }
    const auto r = vb::CLng(*rate);
    if (!r) return;
    const int32_t amount = vb::CLng(*r / 100.0 * amountOf(lblGokei->Caption())).value_or(0);
    // The rate is kept before the amount goes in, so a rate whose amount is 0 (on a total of 0,
    // or rounding to 0) stays in force and applies again when the total grows.
    gNebikiRitu = text;
    // A rate typed while there is no total has nothing to apply to yet: an amount typed before
    // stays until a total comes. A total that drops to nothing takes a rate discount with it.
    if (lblGokei->Caption().isEmpty() && !mTotalChanging) return;
    const QString amountText = amount == 0 ? QString() : QString::number(amount);
    if (txtNebiki2->Text() != amountText) txtNebiki2->setText(amountText);
    else ApplyNebiki();
}

void frmMitumori::ApplyNebiki()
{
    // A discount with a fraction is kept as typed and not counted: the totals from it on are
    // missing until it is whole.
    const bool byRate = rateInForce();
    if (hasTypedFraction(byRate ? gNebikiRitu : txtNebiki2->Text())) {
        mNebikiApplied = true;
        lblNGo->setCaption(totals::missingText());
        gNebiki = txtNebiki2->Text().isEmpty() ? QStringLiteral("0") : txtNebiki2->Text();
        calcTax();
        return;
    }
    if (!txtNebiki2->Text().isEmpty()) {
        mNebikiApplied = true;
        lblNGo->setCaption(amountCaption(qint64(amountOf(lblGokei->Caption())) - amountOf(txtNebiki2->Text())));
        gNebiki = txtNebiki2->Text();
    } else {
        if (!rateInForce()) txtNebiki1->setText(QString());
        mNebikiApplied = false;
        lblNGo->setCaption(QString());
        gNebiki = QStringLiteral("0");
    }
    // lblNGo may show "" both without a discount and for a discounted total of 0.
    calcTax();
}

void frmMitumori::keepEntered()
{
    mEntered = {txtNebiki1->Text(), txtNebiki2->Text(), txtAzukari->Text(), gNebikiRitu};
}

QString frmMitumori::notWholeEntry(const QWidget* box) const
{
    if (box == txtNebiki1) return notWholeReason(txtNebiki1->Text(), QStringLiteral("値引き率"), false, false);
    if (box == txtNebiki2) return notWholeReason(txtNebiki2->Text(), QStringLiteral("値引き額"), true);
    if (box == txtAzukari) return notWholeReason(txtAzukari->Text(), QStringLiteral("預かり金額"), true);
    return {};
}

void frmMitumori::tellFraction(vb::TextBox* box, const QString& before)
{
    // Said when the typed text becomes one with a fraction, after the totals show that nothing
    // is counted from it; the box keeps what was typed, to be put right there.
    if (mShowingDocument || !box->hasFocus() || !hasTypedFraction(box->Text()) || hasTypedFraction(before)) return;
    vb::MsgBox(notWholeEntry(box), vb::vbExclamation, QStringLiteral("警告"));
}

bool frmMitumori::refusedEntry(const QWidget* box, const std::function<void(totals::Figures&)>& typed)
{
    // Only what the user types is refused: the document's own figures are shown as they are.
    if (mShowingDocument || mRefusingEntry || !box->hasFocus()) return false;
    // A negative rate is no discount. A fraction is taken as typed and counted as nothing: the
    // totals worked out from it show as missing (tellFraction says why).
    const auto* typedBox = qobject_cast<const vb::TextBox*>(box);
    const QString why = typedBox && hasTypedFraction(typedBox->Text()) ? QString() : notWholeEntry(box);
    totals::Figures figures = totals::Figures::ofDocument();
    typed(figures);
    const totals::Totals t = totals::build(figures);
    if (why.isEmpty() && t.fit()) return false;
    const QScopedValueRollback refusing(mRefusingEntry, true);
    if (!why.isEmpty()) vb::MsgBox(why, vb::vbExclamation, QStringLiteral("警告"));
    else refusedTotals(t, QStringLiteral("入力を確かめてください。"));
    const EnteredFigures before = mEntered;
    gNebikiRitu = before.keptRate;
    txtNebiki1->setText(before.rate);
    txtNebiki2->setText(before.discount);
    txtAzukari->setText(before.deposit);
    return true;
}

// ===================================================================== summary grid

void frmMitumori::InitSummaryGrid()
{
    HFlgSS->setFixedCols(0);
    HFlgSS->setFixedRows(1);
    HFlgSS->setCols(11);
    HFlgSS->setRows(14);
    const int widths[] = {500, 1000, 3000, 2500, 1125, 750, 1000, 1000, 750, 1000, 0};
    for (int c = 0; c < 11; ++c) HFlgSS->setColWidth(c, widths[c]);
    HFlgSS->setAllRowHeights(300);
    HFlgSS->setFormatString(QStringLiteral(
        "No | 部 位　| 作 業 部 位　     　　　　　　  　|部 品 番 号    | 作 業　  |指　数|工　賃　|部品単価|個数|部品計　|"));
    HFlgSS->setColAlignment(0, vb::flexAlignCenterCenter);
}

void frmMitumori::ClearSummaryGrid()
{
    for (int r = 1; r <= 14; ++r)
        for (int c = 0; c <= 11; ++c) HFlgSS->setTextMatrix(r, c, QString());
}
