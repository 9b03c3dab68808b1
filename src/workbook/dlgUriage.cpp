/*
 * Fills a sales-posting dialog from the document's shared globals and from the captions on the
 * loaded main estimate form, then hands the post to PostUriageXls. Form_Load puts today in the
 * sales-date picker and the first day of the current month in the date-in picker. It then fills
 * the date labels, the customer and vehicle labels and the amount labels, in that order. The
 * dialog's only state is mYear and mMonth, which ShowProfitsDate keeps in step with the picker and
 * OKButton_Click copies into gUriageYear and gUriageMonth before posting.
 */
#include "workbook/dlgUriage.h"

#include "core/document.h"
#include "core/estimatetotals.h"
#include "core/frmMitumori.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "workbook/salesxls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A label that shows a value (framed), as opposed to a heading.
vb::Label* valueLabel(QWidget* parent, Qt::Alignment align, int minWidth)
{
    // The sunken frame and the minimum height of 24 keep an empty value visible as a box, so a
    // missing amount reads as blank rather than as a missing field.
    auto* l = new vb::Label(QString(), parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setMinimumWidth(minWidth);
    l->setMinimumHeight(24);
    return l;
}

// Every amount gets the same right alignment and width of 120, so the digits of the two amount
// columns line up.
vb::Label* amountLabel(QWidget* parent) { return valueLabel(parent, Qt::AlignRight, 120); }

// Fixed texts beside the controls.
QLabel* heading(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

// A whole-yen sum as "#,###"; one beyond an amount cannot be posted and shows empty.
QString amount(qint64 v) { return totals::fitsAmount(v) ? vb::amountText(v) : QString(); }

// An amount held as entered text, shown "#,###"; a text that is no number stays as it is.
QString amount(const QString& text) { return vb::Format(text, QStringLiteral("#,###")).value_or(text); }

// A caption of the main form, read as a number and shown again as "#,###".
QString mainFormAmount(vb::Label* frmMitumori::*label)
{
    // Takes a pointer to a label member so each total can be read from the main form by one
    // helper. When the main form is not loaded the value shows empty and nothing is dereferenced.
    frmMitumori* main = vb::FormRegistry::instance().loaded<frmMitumori>();
    if (!main) return {};
    return amount((main->*label)->Caption());
}

}  // namespace

dlgUriage::dlgUriage() : Form("dlgUriage", Kind::Dialog)
{
    setCaption(QStringLiteral("売上計上"));

    lblProfitsY = valueLabel(this, Qt::AlignCenter, 56);
    lblProfitsM = valueLabel(this, Qt::AlignCenter, 36);
    lblProfitsD = valueLabel(this, Qt::AlignCenter, 36);
    DTProfits = new vb::DatePicker(this);
    txtKName = new vb::TextBox(this);
    txtKName->setMinimumWidth(260);
    lblTouroku = valueLabel(this, Qt::AlignLeft, 260);
    lblSName = valueLabel(this, Qt::AlignLeft, 260);
    lblSyatai = valueLabel(this, Qt::AlignLeft, 260);
    DTPin = new vb::DatePicker(this);
    DTPout = new vb::DatePicker(this);
    lblBuhin = amountLabel(this);
    lblKoutin = amountLabel(this);
    lblSumA = amountLabel(this);
    lblPaint = amountLabel(this);
    lblZairyo = amountLabel(this);
    lblSumB = amountLabel(this);
    lblGoukei = amountLabel(this);
    lblNebikiG = amountLabel(this);
    lblNebikiP = valueLabel(this, Qt::AlignRight, 40);
    lblNSum = amountLabel(this);
    lblSZei = amountLabel(this);
    lblZkomi = amountLabel(this);
    lblHZei = amountLabel(this);
    lblAzukari = amountLabel(this);
    lblSeikyu = amountLabel(this);
    {
        QFont f = lblSeikyu->font();
        f.setBold(true);
        lblSeikyu->setFont(f);
    }
    OKButton = new vb::CommandButton(QStringLiteral("OK"), this);
    CancelButton = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    for (auto* b : {OKButton, CancelButton}) b->setMinimumSize(110, 34);

    // Sales date
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(heading(this, QStringLiteral("売上計上日")));
    dateRow->addWidget(lblProfitsY);
    dateRow->addWidget(heading(this, QStringLiteral("年")));
    dateRow->addWidget(lblProfitsM);
    dateRow->addWidget(heading(this, QStringLiteral("月")));
    dateRow->addWidget(lblProfitsD);
    dateRow->addWidget(heading(this, QStringLiteral("日")));
    dateRow->addSpacing(24);
    dateRow->addWidget(heading(this, QStringLiteral("売上日選択")));
    dateRow->addWidget(DTProfits);
    dateRow->addStretch(1);

    // Customer, vehicle and the dates in and out
    auto* customer = new vb::Frame(QString(), this);
    auto* cg = new QGridLayout(customer);
    int r = 0;
    cg->addWidget(heading(this, QStringLiteral("顧客名")), r, 0);
    cg->addWidget(txtKName, r++, 1, 1, 3);
    cg->addWidget(heading(this, QStringLiteral("登録番号")), r, 0);
    cg->addWidget(lblTouroku, r++, 1, 1, 3);
    cg->addWidget(heading(this, QStringLiteral("車名")), r, 0);
    cg->addWidget(lblSName, r++, 1, 1, 3);
    cg->addWidget(heading(this, QStringLiteral("車体番号")), r, 0);
    cg->addWidget(lblSyatai, r++, 1, 1, 3);
    cg->addWidget(heading(this, QStringLiteral("入庫日")), r, 0);
    cg->addWidget(DTPin, r, 1);
    cg->addWidget(heading(this, QStringLiteral("出庫日")), r, 2, Qt::AlignRight);
    cg->addWidget(DTPout, r++, 3);
    auto* datesNote = heading(this, QStringLiteral("入庫日、出庫日を確認、選択してください。"));
    cg->addWidget(datesNote, r++, 0, 1, 4);
    cg->setColumnStretch(1, 1);
    cg->setColumnStretch(3, 1);

    // Amounts: work on the left, painting on the right, the totals below
    auto* amounts = new vb::Frame(QString(), this);
    auto* ag = new QGridLayout(amounts);
    auto pair = [&](int row, int col, const QString& text, QWidget* value) {
        ag->addWidget(heading(this, text), row, col);
        ag->addWidget(value, row, col + 1);
    };
    pair(0, 0, QStringLiteral("部品代"), lblBuhin);
    pair(1, 0, QStringLiteral("工　　賃"), lblKoutin);
    pair(2, 0, QStringLiteral("小　　計"), lblSumA);
    pair(0, 3, QStringLiteral("塗装費用"), lblPaint);
    pair(1, 3, QStringLiteral("材料費"), lblZairyo);
    pair(2, 3, QStringLiteral("小　　計"), lblSumB);
    ag->setColumnMinimumWidth(2, 24);
    pair(3, 3, QStringLiteral("合　　計"), lblGoukei);
    ag->addWidget(heading(this, QStringLiteral("値引き")), 4, 0);
    ag->addWidget(lblNebikiG, 4, 1);
    auto* rate = new QHBoxLayout;
    rate->addWidget(lblNebikiP);
    rate->addWidget(heading(this, QStringLiteral("%")));
    rate->addStretch(1);
    ag->addLayout(rate, 4, 2);
    pair(4, 3, QStringLiteral("値引き後計"), lblNSum);
    pair(5, 3, QStringLiteral("消費税"), lblSZei);
    pair(6, 3, QStringLiteral("税込み合計"), lblZkomi);
    pair(7, 3, QStringLiteral("非課税金額"), lblHZei);
    pair(8, 3, QStringLiteral("預かり金"), lblAzukari);
    pair(9, 3, QStringLiteral("請求金額"), lblSeikyu);

    // a program label: its lines break between phrases
    auto* note = new vb::Label(QStringLiteral("売上日、入庫日、出庫日、入力内容をご確認の上、OKボタンをクリックしてください。売上表にデータを入力します。"),
                               this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dateRow);
    layout->addWidget(customer);
    layout->addWidget(amounts);
    layout->addWidget(note);
    layout->addLayout(buttons);
    setCancelButton(CancelButton);

    // Only the pickers, the name box and the buttons join the tab chain; the value labels are
    // skipped. Each control is chained to the one before it, so five setTabOrder calls link the
    // six widgets.
    const std::vector<QWidget*> order = {DTProfits, txtKName, DTPin, DTPout, OKButton, CancelButton};
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    VB_NAMES(lblProfitsY, lblProfitsM, lblProfitsD, DTProfits, txtKName, lblTouroku, lblSName, lblSyatai, DTPin, DTPout,
             lblBuhin, lblKoutin, lblSumA, lblPaint, lblZairyo, lblSumB, lblGoukei, lblNebikiG, lblNebikiP, lblNSum, lblSZei,
             lblZkomi, lblHZei, lblAzukari, lblSeikyu, OKButton, CancelButton);

    // A new sales date refreshes only the year, month and day labels and mYear and mMonth; the
    // amounts do not depend on it.
    connect(DTProfits, &vb::DatePicker::Change, this, [this] { DTProfits_Change(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

void dlgUriage::Form_Load()
{
    const QDate today = vb::today();
    DTProfits->setValue(today);
    DTPin->setValue(vb::Format(today, QStringLiteral("yyyy / mm / 01")));
    DTPout->setValue(today);
    // Called explicitly rather than relying on the picker's Change signal, so mYear and mMonth are
    // set even if OK is pressed without touching the picker.
    ShowProfitsDate();
    ShowUriageCustomer();
    ShowUriageAmounts();
}

void dlgUriage::ShowProfitsDate()
{
    const QDate d = DTProfits->Value();
    // The year and month are kept for the post; the day is only shown.
    mYear = static_cast<int16_t>(d.year());
    lblProfitsY->setCaption(QString::number(mYear));
    mMonth = static_cast<int16_t>(d.month());
    lblProfitsM->setCaption(QString::number(mMonth));
    lblProfitsD->setCaption(QString::number(d.day()));
}

void dlgUriage::ShowUriageCustomer()
{
    // The addressee kind: 1 the company, 0 (or nothing readable) the customer, else nobody.
    const QString kind = gKokyaku[14];
    const std::optional<double> k = vb::parseNumber(kind);
    // Element 8 holds the company name and element 2 holds the customer's own name. For example, a
    // kind of "1" shows the company, while "" or "abc" shows the customer.
    if (k && *k == 1) txtKName->setText(gKokyaku[8]);
    else if (!k || *k == 0) txtKName->setText(gKokyaku[2]);
    else txtKName->setText(QString());
    lblSName->setCaption(gHeader[4]);
    const QString& model = gHeader[5];
    const QString& chassis = gHeader[6];
    // The model and chassis are joined by a hyphen only when both are present. For example, "ABC"
    // and "123" give "ABC-123", "" and "123" give "123", and two empty values give "".
    lblSyatai->setCaption(!model.isEmpty() && !chassis.isEmpty() ? model + QStringLiteral("-") + chassis
                                                                 : model.isEmpty() ? chassis : model);
    lblTouroku->setCaption(gHeader[7]);
}

void dlgUriage::ShowUriageAmounts()
{
    lblBuhin->setCaption(amount(gBuhinSum));
    lblKoutin->setCaption(amount(gKoutinSum));
    lblSumA->setCaption(amount(gWorkSubTotal));
    // The cast makes the addition 64-bit, so three large 32-bit sums cannot overflow. A total
    // beyond what amount() accepts shows empty instead of wrapping.
    lblPaint->setCaption(amount(static_cast<qint64>(gPaintKoutinSum) + gBumpaSum + gKasanSum));
    lblZairyo->setCaption(amount(gPaintZairyoSum));
    lblSumB->setCaption(amount(gPaintSubTotal));
    // Computed here instead of read from the main form, with the same 64-bit addition, so a sum
    // too large to post shows empty.
    lblGoukei->setCaption(amount(static_cast<qint64>(gWorkSubTotal) + gPaintSubTotal));
    // The main form keeps "0" for no rate: the rate shows only when one is in force.
    const std::optional<double> rate = vb::parseNumber(gNebikiRitu);
    lblNebikiP->setCaption(rate && *rate > 0 ? gNebikiRitu : QString());
    lblNebikiG->setCaption(amount(gNebiki));
    // The main form leaves its total after discount empty when there is no discount: the total
    // less the discount (none) is then what the sale comes to, never 0.
    const QString afterDiscount = mainFormAmount(&frmMitumori::lblNGo);
    // A discount that CLng cannot read counts as 0. For example, subtotals of 10000 and 5000 with
    // gNebiki empty show "15,000".
    lblNSum->setCaption(!afterDiscount.isEmpty() ? afterDiscount
                                                 : amount(static_cast<qint64>(gWorkSubTotal) + gPaintSubTotal -
                                                          vb::CLng(gNebiki).value_or(0)));
    // The tax, the taxed total and the billing amount are taken as the main form shows them, so
    // they match that form exactly and stay empty when it is not loaded.
    lblSZei->setCaption(mainFormAmount(&frmMitumori::lblSZei));
    lblZkomi->setCaption(mainFormAmount(&frmMitumori::lblZkomi));
    lblHZei->setCaption(amount(gHikazeiSum));
    lblAzukari->setCaption(amount(gAzukari));
    lblSeikyu->setCaption(mainFormAmount(&frmMitumori::lblSeikyu));
}

void dlgUriage::OKButton_Click()
{
    // The globals are set from the stored month and year before the post is called, so the post
    // sees the date chosen in the picker.
    gUriageYear = mYear;
    gUriageMonth = mMonth;
    // The dialog stays until the sale is written; a failure leaves it open with its inputs.
    setEnabled(false);
    const bool posted = PostUriageXls();
    if (!posted) setEnabled(true);
}

void dlgUriage::CancelButton_Click() { Unload(); }
