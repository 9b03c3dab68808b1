/*
 * Keeps up to kMaxRows non-taxable lines in the grid HFLg1, with mRows as the count of filled
 * lines and mSum as their total, and fills item names and usual amounts from the read-only table
 * HikazeiDB. Picking an item or typing its detail composes the line text, and 追加, 編集 and 削除 then
 * change the grid. Before anything changes, each of these checks the new total through sumWith and
 * refusedSum, both as an amount and against the estimate's totals. Form_Load restores the lines
 * from the document's globals, and only cmdOK_Click writes them back; cancel leaves the document
 * as it was.
 */
#include "core/dlgHikazei.h"

#include "core/amountrefusal.h"
#include "core/document.h"
#include "core/enteredflags.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "core/inputhelpers.h"
#include "core/lineeditor.h"
#include "core/textlimits.h"
#include "platform/db/binding.h"
#include "platform/db/report.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A cell that CLng cannot read, such as an empty one, counts as 0, so blank rows add nothing to a
// sum.
int32_t amountOf(const QString& text) { return vb::CLng(text).value_or(0); }

}  // namespace

dlgHikazei::dlgHikazei() : Form("dlgHikazei", Kind::Dialog)
{
    setCaption(QStringLiteral("非課税項目") + QString(15, u' '));

    cboHikazei = new db::DataCombo(vb::ComboBox::DropDownList, this);
    txtHikazei = new vb::TextBox(this);
    txtKingaku = new vb::TextBox(this);
    cmdAdd = new vb::CommandButton(QStringLiteral("追加"), this);
    lblNo = new vb::Label(QString(), this);
    txtKoumoku = new vb::TextBox(this);
    lbl4 = new vb::Label(QString(), this);
    lbl4->hide();
    HFLg1 = new vb::FlexGrid(this);
    lblHSum = new vb::Label(QString(), this);
    fra2 = new vb::Frame(QString(), this);
    cmdEdit = new vb::CommandButton(QStringLiteral("編集"), fra2);
    cmdDel = new vb::CommandButton(QStringLiteral("削除"), fra2);
    fra1 = new vb::Frame(QString(), this);
    cmdOK = new vb::CommandButton(QStringLiteral("OK"), fra1);
    cmdCancel = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), fra1);

    limitTypedLength(txtHikazei, 20);
    limitTypedLength(txtKingaku, 9);
    limitTypedLength(txtKoumoku, 40);
    preferLatinInput(txtKingaku);
    txtKingaku->setAlignment(Qt::AlignRight);
    lblNo->setAlignment(Qt::AlignCenter);
    lblNo->setMinimumWidth(28);
    lblNo->setStyleSheet(QStringLiteral("border: 1px solid #aab4c0; background: #f4f6f8;"));
    lblHSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblHSum->setMinimumWidth(110);
    lblHSum->setStyleSheet(QStringLiteral("border: 1px solid #aab4c0; background: white; padding: 1px 6px;"));
    cboHikazei->setMinimumWidth(170);
    txtKingaku->setFixedWidth(110);

    auto* inputs = new QGridLayout;
    inputs->setHorizontalSpacing(6);
    inputs->setVerticalSpacing(3);
    auto* head1 = new QLabel(QStringLiteral("非課税項目"), this);
    auto* head2 = new QLabel(QStringLiteral("金額"), this);
    // The item and its detail, then the line they make with its amount: the order Enter takes.
    inputs->addWidget(head1, 0, 1, 1, 2);
    inputs->addWidget(head2, 1, 3, Qt::AlignLeft | Qt::AlignBottom);
    inputs->addWidget(cboHikazei, 1, 1);
    inputs->addWidget(txtHikazei, 1, 2);
    inputs->addWidget(lblNo, 2, 0);
    inputs->addWidget(txtKoumoku, 2, 1, 1, 2);
    inputs->addWidget(txtKingaku, 2, 3);
    inputs->addWidget(cmdAdd, 2, 4);
    inputs->setColumnStretch(2, 1);

    HFLg1->setFixedSize(520, 236);

    auto* editRow = new QHBoxLayout(fra2);
    editRow->setContentsMargins(4, 4, 4, 4);
    editRow->addWidget(cmdEdit);
    editRow->addWidget(cmdDel);
    auto* okRow = new QHBoxLayout(fra1);
    okRow->setContentsMargins(4, 4, 4, 4);
    okRow->addWidget(cmdOK);
    okRow->addWidget(cmdCancel);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("非課税小計"), this));
    bottom->addWidget(lblHSum, 0, Qt::AlignVCenter);
    bottom->addStretch();
    bottom->addWidget(fra2);
    bottom->addWidget(fra1);

    auto* root = new QVBoxLayout(this);
    root->addLayout(inputs);
    root->addWidget(HFLg1, 0, Qt::AlignHCenter);
    root->addLayout(bottom);
    fra2->hide();
    setCancelButton(cmdCancel);

    setTabOrder(cboHikazei, txtHikazei);
    setTabOrder(txtHikazei, txtKoumoku);
    setTabOrder(txtKoumoku, txtKingaku);
    setTabOrder(txtKingaku, cmdAdd);

    connect(cboHikazei, &vb::ComboBox::Click, this, [this] { cboHikazei_Click(); });
    // Items that could not be read are read again when the list is next opened.
    new db::ReadAgain({cboHikazei}, [this] { return !rsHikazei.IsOpen(); }, [this] { readItems(); }, this);
    connect(txtHikazei, &vb::TextBox::Change, this, [this] { txtHikazei_Change(); });
    connect(txtHikazei, &vb::TextBox::GotFocus, this, [this] { SelectAllText(txtHikazei); });
    connect(txtKingaku, &vb::TextBox::GotFocus, this, [this] { SelectAllText(txtKingaku); });
    connect(txtKingaku, &vb::TextBox::LostFocus, this, [this] { txtKingaku_LostFocus(); });
    connect(lbl4, &vb::Label::Change, this, [this] { lbl4_Change(); });
    connect(lblHSum, &vb::Label::Change, this, [this] { lblHSum_Change(); });
    connect(HFLg1, &vb::FlexGrid::DblClick, this, [this] { HFLg1_DblClick(); });
    // Enter opens the current line, as in the line editors' grids.
    useGridFromKeyboard(HFLg1, [this] { HFLg1_DblClick(); }, {});
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    VB_NAMES(cboHikazei, txtHikazei, txtKingaku, cmdAdd, lblNo, txtKoumoku, lbl4, HFLg1, lblHSum, fra2,
             cmdEdit, cmdDel, fra1, cmdOK, cmdCancel);
}

void dlgHikazei::SetHikazeiGrid()
{
    HFLg1->setCols(3);
    // Row 0 is the heading, so line r of the document always sits in grid row r, for r from 1 to
    // kMaxRows.
    HFLg1->setRows(kMaxRows + 1);
    HFLg1->setFixedRows(1);
    HFLg1->setFixedCols(0);
    HFLg1->setSelectionMode(vb::flexSelectionByRow);
    // the columns share the grid's width as designed
    const double w = vb::roundHalfEven(HFLg1->width() * static_cast<double>(vb::FlexGrid::kTwipsPerPixel));
    HFLg1->setTextMatrix(0, 1, QStringLiteral("非課税項目"));
    HFLg1->setTextMatrix(0, 2, QStringLiteral("金　　額"));
    HFLg1->setColWidth(0, 600);
    HFLg1->setColWidth(1, static_cast<int>(vb::roundHalfEven(w / 10 * 6.8 - 600)));
    HFLg1->setColWidth(2, static_cast<int>(vb::roundHalfEven(w / 10 * 2.7)));
    HFLg1->setColAlignment(0, vb::flexAlignCenterCenter);
    HFLg1->setColAlignment(2, vb::flexAlignRightCenter);
    HFLg1->setAllRowHeights(300);
    HFLg1->setStretchColumn(1);
    HFLg1->Refresh();
}

// The connection is opened read-only, and nothing in this dialog writes to the table.
void dlgHikazei::OpenHikazeiDB() { cnHikazei.Open(QStringLiteral("Data\\Hikazei.mdb"), db::Connection::ReadOnly); }

void dlgHikazei::OpenHikazeiRs() { rsHikazei.Open(QStringLiteral("HikazeiDB"), cnHikazei); }

void dlgHikazei::Form_Load()
{
    SetHikazeiGrid();
    // The recordset must be open before lbl4 is bound to its kingaku field on the next line.
    readItems();
    db::bind(lbl4, &rsHikazei, QStringLiteral("kingaku"));
    if (document::entered(&ModuleVariables::gHikazeiSet)) {
        // Capped so that a larger count stored in the document never indexes past the grid's rows;
        // only the first kMaxRows lines are loaded. lblNo shows the next free line number.
        mRows = std::min<int16_t>(gHikazeiRows, kMaxRows);
        lblNo->setCaption(QString::number(mRows + 1));
        LoadHikazeiFromGlobal();
        // The total is taken as stored, not added up again from the loaded lines.
        mSum = gHikazeiSum;
        lblHSum->setCaption(vb::amountText(gHikazeiSum));
    } else {
        lblNo->setCaption(QStringLiteral("1"));
    }
    txtKingaku->setText(QString());
    entryState();
}

void dlgHikazei::readItems()
{
    // The connection is opened only when closed, so a read retried through ReadAgain reopens just
    // the recordset.
    if (!cnHikazei.IsOpen()) OpenHikazeiDB();
    OpenHikazeiRs();
    if (!rsHikazei.IsOpen()) db::ReportUnreadableTable(cnHikazei, QStringLiteral("HikazeiDB"), QStringLiteral("非課税項目"));
    cboHikazei->setRowSource(&rsHikazei, QStringLiteral("Koumoku"));
}

void dlgHikazei::Form_Unload(bool& cancel)
{
    (void)cancel;
    // lbl4 is unbound before the recordset it reads is closed.
    db::unbind(lbl4);
    rsHikazei.Close();
    cnHikazei.Close();
}

// --- composing a line

void dlgHikazei::composeItemText() { txtKoumoku->setText(cboHikazei->Text() + u' ' + txtHikazei->Text()); }

void dlgHikazei::cboHikazei_Click()
{
    composeItemText();
    // the picked item's usual amount; the name is a value, never part of a statement
    const QString item = cboHikazei->Text();
    if (rsHikazei.IsOpen()) {
        // A matching record moves the binding, so lbl4 holds its kingaku. When no record matches,
        // the amount is emptied. When the recordset is not open, the amount is left as typed.
        rsHikazei.SetFilter({{QStringLiteral("koumoku"), item}});
        txtKingaku->setText(rsHikazei.HasCurrent() ? lbl4->Caption() : QString());
    }
    txtKingaku->setFocus(Qt::OtherFocusReason);
}

// Any move of the bound record also copies the new usual amount into the amount box.
void dlgHikazei::lbl4_Change() { txtKingaku->setText(lbl4->Caption()); }

void dlgHikazei::txtHikazei_Change() { composeItemText(); }

void dlgHikazei::txtKingaku_LostFocus()
{
    // Grouped when it is whole yen; a fraction stays as typed, for 追加 to refuse rather than
    // round it unseen.
    if (!typedFigureRefusal(txtKingaku->Text(), QStringLiteral("金額")).isEmpty()) return;
    // For example, "12000" becomes "12,000". When Format gives nothing back, the text stays as
    // typed.
    if (const auto formatted = vb::Format(txtKingaku->Text(), QStringLiteral("#,###"))) txtKingaku->setText(*formatted);
}

void dlgHikazei::lblHSum_Change()
{
    if (const auto formatted = vb::Format(lblHSum->Caption(), QStringLiteral("#,###"))) lblHSum->setCaption(*formatted);
}

void dlgHikazei::ClearHikazeiInputs()
{
    txtHikazei->setText(QString());
    txtKingaku->setText(QString());
    txtKoumoku->setText(QString());
}

void dlgHikazei::entryState()
{
    fra2->hide();
    // 追加 is off once all kMaxRows lines are filled.
    cmdAdd->setEnabled(mRows < kMaxRows);
    fra1->setEnabled(true);
}

// --- lines

void dlgHikazei::CalcHikazeiSum(int lines)
{
    HFLg1->setVisible(false);
    qint64 sum = 0;
    // The sum is taken in 64 bits, so nine amounts of nine digits cannot overflow before
    // fitsAmount checks them.
    for (int r = 1; r <= lines; ++r) sum += amountOf(HFLg1->TextMatrix(r, 2));
    // A sum that does not fit leaves mSum and its label at their previous value.
    if (totals::fitsAmount(sum))
        mSum = static_cast<int32_t>(sum);
    lblHSum->setCaption(vb::amountText(mSum));
    HFLg1->setVisible(true);
}

qint64 dlgHikazei::sumWith(int row, const QString& amount) const
{
    qint64 sum = 0;
    for (int r = 1; r <= mRows; ++r)
        if (r != row) sum += amountOf(HFLg1->TextMatrix(r, 2));
    if (row >= 1) sum += amountOf(amount);
    return sum;
}

totals::Totals dlgHikazei::totalsWith(qint64 sum)
{
    totals::Figures figures = totals::Figures::ofDocument();
    // Only the non-taxable figure is replaced; every other figure comes from the document as it
    // stands.
    figures.nonTaxable = sum;
    return totals::build(figures);
}

bool dlgHikazei::refusedSum(qint64 sum, const QString& then) const
{
    if (!totals::fitsAmount(sum)) {
        tellTooLarge(QStringLiteral("非課税小計が大きすぎます。"), then);
        return true;
    }
    return refusedTotals(totalsWith(sum), then);
}

bool dlgHikazei::deleteRefused() const
{
    const int n = HFLg1->Row();
    // A row outside the lines is not refused here; DeleteHikazeiRow asks and then changes nothing.
    if (n < 1 || n > mRows) return false;
    // Items read from elsewhere that are beyond an amount already may lose any line.
    const qint64 now = sumWith(0, QString());
    if (!totals::fitsAmount(now) || !totalsWith(now).fit()) return false;
    // An item of a negative amount takes the totals up when it goes.
    return refusedSum(sumWith(n, QString()), QStringLiteral("この行は削除できません。"));
}

void dlgHikazei::cmdAdd_Click()
{
    if (mRows >= kMaxRows) {
        // the document holds nine items at most
        mRows = kMaxRows;
        lblNo->setCaption(QString::number(kMaxRows + 1));
        return;
    }
    int r = vb::CInt(lblNo->Caption()).value_or(0);
    // lblNo may still show a stored line's number after an edit. Forcing r to mRows + 1 keeps the
    // lines contiguous and never overwrites a stored line.
    if (r != mRows + 1) r = mRows + 1;
    if (refusedTypedFigures({{txtKingaku, "金額"}})) return;
    // Both refusals come before the grid is touched, so a refused line stays in the inputs, to be
    // corrected.
    if (refusedSum(sumWith(r, txtKingaku->Text()), QStringLiteral("この行は追加できません。"))) return;
    HFLg1->setTextMatrix(r, 0, QString::number(r));
    HFLg1->setTextMatrix(r, 1, txtKoumoku->Text());
    HFLg1->setTextMatrix(r, 2, txtKingaku->Text());
    // The sum is taken over r lines before mRows counts the new line.
    CalcHikazeiSum(r);
    mRows = static_cast<int16_t>(r);
    lblNo->setCaption(QString::number(mRows + 1));
    ClearHikazeiInputs();
    entryState();
}

void dlgHikazei::LoadHikazeiRow(int row)
{
    // The item picker and its detail are emptied, so editing works on the composed line text only.
    ClearHikazeiInputs();
    lblNo->setCaption(HFLg1->TextMatrix(row, 0));
    txtKoumoku->setText(HFLg1->TextMatrix(row, 1));
    txtKingaku->setText(HFLg1->TextMatrix(row, 2));
    mSelRow = static_cast<int16_t>(row);
}

void dlgHikazei::HFLg1_DblClick()
{
    const int row = HFLg1->Row();
    // Rows past the filled lines are empty and cannot be edited.
    if (mRows < 1 || row < 1 || row > mRows) return;
    LoadHikazeiRow(row);
    fra2->show();
    cmdAdd->setEnabled(false);
    // Until 編集 or 削除 ends the edit, neither a new line nor OK or cancel can be used; entryState
    // brings them back.
    fra1->setEnabled(false);
}

void dlgHikazei::UpdateHikazeiRow()
{
    // The line goes back to the row LoadHikazeiRow remembered in mSelRow, whatever row the grid's
    // cursor is on now.
    HFLg1->setTextMatrix(mSelRow, 0, lblNo->Caption());
    HFLg1->setTextMatrix(mSelRow, 1, txtKoumoku->Text());
    HFLg1->setTextMatrix(mSelRow, 2, txtKingaku->Text());
    HFLg1->Refresh();
    ClearHikazeiInputs();
    lblNo->setCaption(QString::number(mRows + 1));
}

void dlgHikazei::cmdEdit_Click()
{
    if (refusedTypedFigures({{txtKingaku, "金額"}})) return;
    // The total is checked with the edited line's amount in place of its stored one.
    if (refusedSum(sumWith(mSelRow, txtKingaku->Text()), QStringLiteral("この行は書き込めません。"))) return;
    UpdateHikazeiRow();
    CalcHikazeiSum(mRows);
    entryState();
}

void dlgHikazei::DeleteHikazeiRow()
{
    const int n = HFLg1->Row();
    const int answer = vb::MsgBox(QString::number(n) + QStringLiteral("行目を削除します。"), vb::vbYesNo | vb::vbQuestion,
                                  QStringLiteral("行の削除確認"));
    // The row is checked again because the question uses the grid's current row as it is. The
    // lines below shift up one row: with 4 lines and row 2 deleted, rows 3 and 4 move to rows 2
    // and 3, row 4 is emptied, and the lines are numbered 1 to 3 again.
    if (answer == vb::vbYes && n >= 1 && n <= mRows) {
        for (int r = n; r < mRows; ++r)
            for (int c = 0; c < 3; ++c) HFLg1->setTextMatrix(r, c, HFLg1->TextMatrix(r + 1, c));
        for (int c = 0; c < 3; ++c) HFLg1->setTextMatrix(mRows, c, QString());
        --mRows;
        for (int r = 1; r <= mRows; ++r) HFLg1->setTextMatrix(r, 0, QString::number(r));
    }
    HFLg1->Refresh();
    // The loaded line is dropped even when the user answers No, and cmdDel_Click then returns to
    // entry state.
    ClearHikazeiInputs();
    lblNo->setCaption(QString::number(mRows + 1));
}

void dlgHikazei::cmdDel_Click()
{
    // Refused before the question: the line stays loaded, to be edited.
    if (deleteRefused()) return;
    DeleteHikazeiRow();
    CalcHikazeiSum(mRows);
    entryState();
}

// --- into the document

void dlgHikazei::SaveHikazeiToGlobal()
{
    gHikazei.redim(mRows, 2);
    for (int i = 0; i < mRows; ++i)
        for (int c = 0; c < 3; ++c) gHikazei.set(i, c, HFLg1->TextMatrix(i + 1, c));
}

void dlgHikazei::LoadHikazeiFromGlobal()
{
    // Relies on mRows having been capped in Form_Load, so no index goes past the grid.
    for (int i = 0; i < mRows; ++i)
        for (int c = 0; c < 3; ++c) HFLg1->setTextMatrix(i + 1, c, gHikazei.at(i, c));
}

void dlgHikazei::cmdOK_Click()
{
    // An item typed and not added is not dropped without a word; at nine lines none can be
    // added, and the user says whether to close without it.
    // (While a stored item is being edited, its own buttons store or cancel it.)
    const bool typed = anyTyped({txtHikazei, txtKoumoku, txtKingaku});
    // Reports whether 追加 really added the line; a refused line leaves mRows as it was.
    const auto added = [this] {
        const int before = mRows;
        cmdAdd_Click();
        return mRows > before;
    };
    if (cmdAdd->isEnabled()) {
        if (!settleUnaddedLine(typed, added, cmdAdd)) return;
    } else if (typed && fra1->isEnabled() && mRows >= kMaxRows) {
        if (vb::MsgBox(QStringLiteral("非課税項目は9行までのため、入力した項目は追加できません。") + vb::vbCrLf +
                           QStringLiteral("入力した項目を追加せずに閉じますか？"),
                       vb::vbYesNo | vb::vbQuestion, QStringLiteral("確認")) != vb::vbYes)
            return;
    }
    // The main form's discount and deposit may have changed since the lines were entered.
    if (refusedSum(sumWith(0, QString()), QStringLiteral("非課税項目を確かめてください。"))) return;
    // The globals are written only after every check has passed. gHikazeiSet comes last and marks
    // the items as entered for the next Form_Load.
    gHikazeiRows = mRows;
    SaveHikazeiToGlobal();
    ShowHikazeiLabels();
    gHikazeiSum = mSum;
    vb::form<frmMitumori>().lblHZei->setCaption(vb::amountText(gHikazeiSum));
    gHikazeiSet = true;
    Unload();
}

// Nothing reaches the document. Form_Unload closes the table, and the grid's changes are lost.
void dlgHikazei::cmdCancel_Click() { Unload(); }
