#include "core/frmKaisya.h"

#include "core/amountrefusal.h"
#include "core/document.h"
#include "core/inputhelpers.h"
#include "core/kdata.h"
#include "core/textlimits.h"
#include "platform/db/binding.h"
#include "platform/db/report.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/pendingchange.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kTable = QStringLiteral("Jisya_Jyouhou");

}  // namespace

frmKaisya::frmKaisya() : Form("frmKaisya", Kind::Dialog)
{
    setCaption(QStringLiteral("会社情報"));

    lblJNo = new vb::Label(QString(), this);
    txtCom = new vb::TextBox(this);
    txtKaisya = new vb::TextBox(this);
    txtJyusyo = new vb::TextBox(this);
    txtTEL = new vb::TextBox(this);
    txtFAX = new vb::TextBox(this);
    txtGinko = new vb::TextBox(this);
    txtSiten = new vb::TextBox(this);
    cboKoza = new vb::ComboBox(vb::ComboBox::DropDownList, this);
    for (const char* item : {"", "普通", "当座"}) cboKoza->AddItem(QString::fromUtf8(item));
    cboKoza->setListIndex(-1);
    txtTNo = new vb::TextBox(this);
    txtKzNo = new vb::TextBox(this);
    txtZeiritu = new vb::TextBox(this);
    txtKzName = new vb::TextBox(this);
    chkKoza = new vb::CheckBox(QStringLiteral("　　口座名を印刷する"), this);
    cmdOK = new vb::CommandButton(QStringLiteral("OK"), this);
    cmdCancel = new vb::CommandButton(QStringLiteral("キャンセル"), this);
    cmdDel = new vb::CommandButton(QStringLiteral("削除"), this);
    cmdNew = new vb::CommandButton(QStringLiteral("新規作成"), this);
    cmdEdit = new vb::CommandButton(QStringLiteral("編集"), this);
    fra1 = new vb::Frame(QString(), this);
    cmdFirst = new vb::CommandButton(QStringLiteral("先頭"), fra1);
    cmdPrev = new vb::CommandButton(QStringLiteral("＜＜"), fra1);
    cmdNext = new vb::CommandButton(QStringLiteral("＞＞"), fra1);
    cmdLast = new vb::CommandButton(QStringLiteral("最後"), fra1);

    lblJNo->setMinimumWidth(60);
    lblJNo->setStyleSheet(QStringLiteral("border: 1px solid #aab4c0; background: #f4f6f8; padding: 1px 4px;"));
    txtZeiritu->setAlignment(Qt::AlignRight);

    // longest typed texts and input methods
    const struct {
        vb::TextBox* box;
        int limit;
        bool latin;
    } boxes[] = {
        {txtCom, 21, false},  {txtKaisya, 21, false}, {txtJyusyo, 42, false}, {txtTEL, 16, true},
        {txtFAX, 16, true},   {txtGinko, 21, false},  {txtSiten, 21, false},  {txtTNo, 3, true},
        {txtKzNo, 10, true},  {txtZeiritu, 5, true},  {txtKzName, 30, true},
    };
    for (const auto& b : boxes) {
        limitTypedLength(b.box, b.limit);
        if (b.latin) preferLatinInput(b.box);
    }

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    int row = 0;
    auto add = [&](const char* caption, QWidget* w, int span = 3) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        grid->addWidget(w, row++, 1, 1, span);
    };
    add("JNo", lblJNo, 1);
    add("コメント", txtCom);
    add("会社名", txtKaisya);
    add("住所", txtJyusyo);
    add("TEL", txtTEL);
    add("FAX", txtFAX);
    add("銀行名", txtGinko);
    add("支店名", txtSiten);
    grid->addWidget(new QLabel(QStringLiteral("口座/店番"), this), row, 0);
    grid->addWidget(cboKoza, row, 1);
    grid->addWidget(txtTNo, row++, 2);
    add("口座番号", txtKzNo);
    // The tax rate comes before the account holder, as Enter moves.
    auto* tax = new vb::Frame(QStringLiteral("消費税率"), this);
    auto* taxRow = new QHBoxLayout(tax);
    txtZeiritu->setFixedWidth(60);
    taxRow->addWidget(txtZeiritu);
    taxRow->addWidget(new QLabel(QStringLiteral("%"), tax));
    taxRow->addStretch();
    grid->addWidget(tax, row++, 1, 1, 2);
    add("口座名", txtKzName);
    grid->addWidget(chkKoza, row++, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    txtJyusyo->setMinimumWidth(420);

    auto* nav = new QHBoxLayout(fra1);
    nav->setContentsMargins(4, 4, 4, 4);
    for (auto* b : {cmdFirst, cmdPrev, cmdNext, cmdLast}) nav->addWidget(b);

    auto* edit = new QHBoxLayout;
    edit->addWidget(cmdNew);
    edit->addWidget(cmdEdit);
    edit->addWidget(cmdDel);
    edit->addStretch();
    edit->addWidget(cmdOK);
    edit->addWidget(cmdCancel);

    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addWidget(fra1);
    root->addLayout(edit);
    setCancelButton(cmdCancel);

    // tab order of the inputs
    const std::vector<QWidget*> order = {txtCom,  txtKaisya, txtJyusyo, txtTEL,     txtFAX,    txtGinko, txtSiten,
                                         cboKoza, txtTNo,    txtKzNo,   txtZeiritu, txtKzName, chkKoza};
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    for (vb::TextBox* b : {txtCom, txtKaisya, txtJyusyo, txtTEL, txtFAX, txtGinko, txtSiten, txtTNo, txtKzNo, txtZeiritu})
        connect(b, &vb::TextBox::GotFocus, this, [b] { SelectAllText(b); });
    txtKzName->enterMovesFocus = false;  // as designed: the last box has no key handling
    for (vb::TextBox* b : {txtTNo, txtKzNo, txtZeiritu})
        connect(b, &vb::TextBox::Change, this, [this, b] { numericChange(b); });

    connect(cmdFirst, &QPushButton::clicked, this, [this] { cmdFirst_Click(); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { cmdLast_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    VB_NAMES(lblJNo, txtCom, txtKaisya, txtJyusyo, txtTEL, txtFAX, txtGinko, txtSiten, cboKoza, txtTNo,
             txtKzNo, txtZeiritu, txtKzName, chkKoza, cmdOK, cmdCancel, cmdDel, cmdNew, cmdEdit, fra1,
             cmdFirst, cmdPrev, cmdNext, cmdLast);
}

void frmKaisya::numericChange(vb::TextBox* box)
{
    // Only what the user types is filtered; a stored value shown in the locked box is left as is.
    if (!box->Locked()) KeepNumeric(box);
}

void frmKaisya::OpenJisyaDB() { cnJisya.Open(QStringLiteral("temp\\Jisya_Jyouhou.mdb")); }

void frmKaisya::OpenJisyaRs() { rsJisya.Open(kTable, cnJisya); }

int32_t frmKaisya::GetLastJNo()
{
    // The highest number in the table, so that a new profile never repeats one.
    const int field = rsJisya.FieldIndex(QStringLiteral("JNo"));
    int32_t highest = 0;
    if (field < 0) return 0;
    for (int i = 0; i < rsJisya.RecordCount(); ++i) {
        bool ok = false;
        const qint64 v = rsJisya.RowValue(i, field).toLongLong(&ok);
        if (ok) highest = std::max<int32_t>(highest, static_cast<int32_t>(std::clamp<qint64>(v, 0, 32766)));
    }
    return highest;
}

void frmKaisya::Form_Load()
{
    // Profiles that could not be read are read again when the user turns to a box, the
    // browsing buttons, 新規作成 or 編集.
    new db::ReadAgain({txtCom, txtKaisya, txtJyusyo, txtTEL, txtFAX, txtGinko, txtSiten, cboKoza, txtTNo, txtKzNo,
                       txtZeiritu, txtKzName, chkKoza, fra1, cmdNew, cmdEdit},
                      [this] { return !rsJisya.IsOpen(); }, [this] { readProfiles(); }, this);
    readProfiles();
}

void frmKaisya::readProfiles()
{
    if (!cnJisya.IsOpen()) OpenJisyaDB();
    OpenJisyaRs();
    if (!rsJisya.IsOpen()) db::ReportUnreadableTable(cnJisya, kTable, QStringLiteral("会社情報"));
    db::bind(lblJNo, &rsJisya, QStringLiteral("JNo"));
    db::bind(txtCom, &rsJisya, QStringLiteral("Coment"));
    db::bind(txtKaisya, &rsJisya, QStringLiteral("Jisyamei"));
    db::bind(txtJyusyo, &rsJisya, QStringLiteral("JJyusyo"));
    db::bind(txtTEL, &rsJisya, QStringLiteral("JTEL"));
    db::bind(txtFAX, &rsJisya, QStringLiteral("JFAX"));
    db::bind(txtGinko, &rsJisya, QStringLiteral("Ginkou"));
    db::bind(txtSiten, &rsJisya, QStringLiteral("Siten"));
    db::bind(txtTNo, &rsJisya, QStringLiteral("MiseNo"));
    db::bind(cboKoza, &rsJisya, QStringLiteral("Kouza"));
    db::bind(txtKzNo, &rsJisya, QStringLiteral("KozaNo"));
    db::bind(txtZeiritu, &rsJisya, QStringLiteral("Zeiritu"));
    db::bind(txtKzName, &rsJisya, QStringLiteral("KozaName"));
    db::bind(chkKoza, &rsJisya, QStringLiteral("KozaPrint"));
    LockKaisyaFields();
    mLastJNo = GetLastJNo();
    rsJisya.MoveFirst();
    mNewMode = false;
    mEditMode = false;
    updateOkButton();
}

void frmKaisya::setFieldsLocked(bool locked)
{
    for (vb::TextBox* b : {txtCom, txtKaisya, txtJyusyo, txtTEL, txtFAX, txtGinko, txtSiten, txtTNo, txtKzNo,
                           txtZeiritu, txtKzName})
        b->setLocked(locked);
    cboKoza->setEnabled(!locked);
    chkKoza->setEnabled(!locked);
}

void frmKaisya::LockKaisyaFields() { setFieldsLocked(true); }

void frmKaisya::UnlockKaisyaFields() { setFieldsLocked(false); }

void frmKaisya::updateOkButton() { cmdOK->setEnabled(rsJisya.HasCurrent()); }

// --- browsing

void frmKaisya::cmdFirst_Click()
{
    rsJisya.MoveFirst();
    cmdLast->setEnabled(true);
    cmdNext->setEnabled(true);
    cmdFirst->setEnabled(false);
    cmdPrev->setEnabled(false);
    updateOkButton();
}

void frmKaisya::cmdPrev_Click()
{
    rsJisya.MovePrevious();
    if (rsJisya.Bof()) {
        rsJisya.MoveFirst();
        cmdFirst->setEnabled(false);
        cmdPrev->setEnabled(false);
    }
    cmdLast->setEnabled(true);
    cmdNext->setEnabled(true);
    updateOkButton();
}

void frmKaisya::cmdNext_Click()
{
    rsJisya.MoveNext();
    if (rsJisya.Eof()) {
        rsJisya.MoveLast();
        cmdLast->setEnabled(false);
        cmdNext->setEnabled(false);
    }
    cmdFirst->setEnabled(true);
    cmdPrev->setEnabled(true);
    updateOkButton();
}

void frmKaisya::cmdLast_Click()
{
    rsJisya.MoveLast();
    cmdFirst->setEnabled(true);
    cmdPrev->setEnabled(true);
    cmdLast->setEnabled(false);
    cmdNext->setEnabled(false);
    updateOkButton();
}

// --- new, edit, delete

void frmKaisya::cmdNew_Click()
{
    if (!rsJisya.IsOpen()) return;  // no table to add to
    cmdEdit->setEnabled(false);
    fra1->setEnabled(false);
    mNewMode = true;
    UnlockKaisyaFields();
    ++mLastJNo;
    rsJisya.AddNew();
    lblJNo->setCaption(QString::number(mLastJNo));
    updateOkButton();
}

void frmKaisya::cmdEdit_Click()
{
    if (!rsJisya.HasCurrent()) return;
    UnlockKaisyaFields();
    mEditMode = true;
    cmdNew->setEnabled(false);
    fra1->setEnabled(false);
}

void frmKaisya::cmdDel_Click()
{
    LockKaisyaFields();
    for (QWidget* w : std::initializer_list<QWidget*>{fra1, cmdNew, cmdEdit, cmdOK, cmdCancel, cmdDel}) w->setEnabled(false);
    if (rsJisya.IsAddingNew()) {
        // a profile not stored yet is simply dropped
        rsJisya.CancelUpdate();
    } else if (rsJisya.RecordCount() >= 1 && rsJisya.HasCurrent()) {
        const int answer = vb::MsgBox(QStringLiteral("データが失われます。よろしいですか？"), vb::vbYesNo | vb::vbExclamation,
                                      QStringLiteral("削除"));
        if (answer == vb::vbYes) {
            rsJisya.CancelUpdate();
            if (!rsJisya.Delete())
                vb::MsgBox(QStringLiteral("削除できませんでした。") + vb::vbCrLf + rsJisya.LastError(), vb::vbExclamation,
                           QStringLiteral("削除"));
            rsJisya.Requery();
        }
    } else {
        vb::MsgBox(QStringLiteral("削除するデータがありません。"), vb::vbOKOnly);
    }
    // back to browsing: what is on screen now is stored as it stands
    mNewMode = false;
    mEditMode = false;
    mStoreRefused = false;
    for (QWidget* w : std::initializer_list<QWidget*>{fra1, cmdNew, cmdEdit, cmdCancel, cmdDel}) w->setEnabled(true);
    updateOkButton();
}

// --- OK and cancel

bool frmKaisya::takeRate()
{
    // The rate is charged as a whole percent: any other rate would be shown as typed and
    // charged as something else. Nothing is stored, and the form keeps what was typed.
    const auto rate = totals::taxRatePercent(txtZeiritu->Text());
    if (!rate) {
        // A blank rate is no rate either: the estimate would be charged no tax without a word.
        const QString what = txtZeiritu->Text().trimmed().isEmpty()
                                 ? QStringLiteral("消費税率が入力されていません。")
                                 : QStringLiteral("消費税率「") + txtZeiritu->Text() + QStringLiteral("」は使えません。");
        // A profile only browsed to is put right after 編集.
        const QString then = txtZeiritu->Locked() ? QStringLiteral("編集をクリックして、") + vb::vbCrLf +
                                                        QStringLiteral("消費税率を 0 から 100 までの整数（%）で入力してください。")
                                                  : QStringLiteral("消費税率は 0 から 100 までの整数（%）で入力してください。");
        vb::MsgBox(what + vb::vbCrLf + then, vb::vbExclamation, QStringLiteral("会社情報"));
        SelectAllText(txtZeiritu);
        return false;
    }
    if (!txtZeiritu->Locked()) txtZeiritu->setText(QString::number(*rate));
    return true;
}

bool frmKaisya::takeBranchNumber()
{
    // The branch number is kept as three digits ("007"): a typed one with a point or a sign
    // would be kept as another number ("1.5" as "002"). It is refused as typed, not cut.
    const QString text = vb::asciiFromFullWidth(txtTNo->Text());
    if (txtTNo->Locked() || !vb::parseNumber(text) || (!text.contains(u'.') && !text.contains(u'-'))) return true;
    vb::MsgBox(QStringLiteral("店番「") + txtTNo->Text() + QStringLiteral("」は使えません。") + vb::vbCrLf +
                   QStringLiteral("店番は 3 桁までの数字で入力してください。"),
               vb::vbExclamation, QStringLiteral("会社情報"));
    SelectAllText(txtTNo);
    return false;
}

bool frmKaisya::storeProfile()
{
    if (!mNewMode && !mEditMode) return true;
    if (rsJisya.Update()) return true;
    mStoreRefused = true;  // what was typed now waits in the row
    setMousePointer(vb::vbDefault);
    vb::MsgBox(QStringLiteral("会社情報を保存できませんでした。") + vb::vbCrLf + rsJisya.LastError(), vb::vbExclamation,
               QStringLiteral("会社情報"));
    return false;
}

bool frmKaisya::hasChanges() const
{
    if (!mNewMode && !mEditMode) return false;
    if (mStoreRefused) return true;
    for (QWidget* w : std::initializer_list<QWidget*>{txtCom, txtKaisya, txtJyusyo, txtTEL, txtFAX, txtGinko, txtSiten,
                                                      cboKoza, txtTNo, txtKzNo, txtZeiritu, txtKzName, chkKoza}) {
        const db::Binding* binding = db::bindingOf(w);
        if (binding && binding->dataChanged()) return true;
    }
    return false;
}

void frmKaisya::cmdOK_Click()
{
    if (commit()) Unload();
}

bool frmKaisya::commit()
{
    if (!rsJisya.HasCurrent()) return false;
    if (!takeBranchNumber() || !takeRate()) return false;
    // The estimate under way is taxed at the shown profile's rate: a rate that takes one of its
    // totals beyond an amount is not taken, nothing is stored, and the form keeps what was typed.
    totals::Figures taxed = totals::Figures::ofDocument();
    taxed.taxRate = txtZeiritu->Text();
    if (refusedTotals(totals::build(taxed), QStringLiteral("この税率では見積の合計を計算できません。税率を確かめてください。"))) {
        txtZeiritu->setFocus();
        return false;
    }
    setMousePointer(vb::vbHourglass);
    if (!storeProfile()) return false;
    // The shown profile becomes the active one only with the company file written; until then
    // the document keeps the profile it had, and the form stays open with what was typed (the
    // mode stays too, so a later OK stores any further change).
    const auto before = gKData;
    CopyKaisyaToKData();
    if (!WriteKData(vb::clickAgainStep(cmdOK))) {
        gKData = before;
        setMousePointer(vb::vbDefault);
        return false;
    }
    mNewMode = false;
    mEditMode = false;
    mStoreRefused = false;
    ShowKData();
    setMousePointer(vb::vbDefault);
    return true;
}

void frmKaisya::cmdCancel_Click() { Unload(); }

void frmKaisya::Form_QueryUnload(bool& cancel, int unloadMode)
{
    // キャンセル is the word to discard; the close box asks first about a profile typed and not
    // stored, and storing it is what OK does: a profile saved is the one the estimate uses, so
    // the table and the company file never hold two versions of it.
    if (unloadMode == vb::vbFormControlMenu) {
        if (!vb::settleChangeOnClose(hasChanges(), [this] { return commit(); }, [] {})) {
            cancel = true;
            return;
        }
    }
    // every other way out without OK discards a new profile or an edit not yet stored
    rsJisya.CancelUpdate();
}

void frmKaisya::Form_Unload(bool& cancel)
{
    (void)cancel;
    rsJisya.Close();
    cnJisya.Close();
}

void CopyKaisyaToKData()
{
    auto& f = vb::form<frmKaisya>();
    gKData[0] = f.lblJNo->Caption();
    gKData[1] = f.txtCom->Text();
    gKData[2] = f.txtKaisya->Text();
    gKData[3] = f.txtJyusyo->Text();
    gKData[4] = f.txtTEL->Text();
    gKData[5] = f.txtFAX->Text();
    gKData[6] = f.txtGinko->Text();
    gKData[7] = f.txtSiten->Text();
    gKData[8] = vb::Format(f.txtTNo->Text(), QStringLiteral("000")).value_or(f.txtTNo->Text());
    gKData[9] = f.cboKoza->Text();
    gKData[10] = f.txtKzNo->Text();
    gKData[11] = f.txtZeiritu->Text();
    gKData[12] = f.txtKzName->Text();
    gKData[13] = QString::number(f.chkKoza->Value());
}
