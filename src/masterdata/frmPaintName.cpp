/*
 * Edits painting part names in two steps. The category grid is filled from TKubunDB in the part
 * database. Clicking or pressing a key on a category row opens PaintDB filtered to that category's
 * code and shows it in a data grid. The labels and the name box are bound to that recordset.
 * BrowseEdit runs new, edit, delete, store and cancel, and showState turns the button frames and
 * the category grid on or off to match. Closing first settles any unstored row, then closes both
 * recordsets and the connection and shows the settings hub.
 */
#include "masterdata/frmPaintName.h"

#include "core/textlimits.h"
#include "masterdata/formparts.h"
#include "masterdata/frmSetting.h"
#include "platform/db/binding.h"
#include "platform/db/report.h"
#include "platform/vb/convert.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace masterdata;

namespace {
const QString kKubunTable = QStringLiteral("TKubunDB");
const QString kPaintTable = QStringLiteral("PaintDB");
}  // namespace

frmPaintName::frmPaintName() : Form("frmPaintName", Kind::Dialog)
{
    setCaption(QStringLiteral("塗装部品名編集"));
    // The grid starts with only its heading row; LoadKubunGrid adds one row per category.
    HFlgKubun = new vb::FlexGrid(this);
    HFlgKubun->setCols(2);
    HFlgKubun->setRows(1);
    HFlgKubun->setFixedCols(0);
    HFlgKubun->setSelectionMode(vb::flexSelectionByRow);
    // The padding spaces widen the heading of the name column, which also makes that column start
    // wider.
    HFlgKubun->setFormatString(QStringLiteral(" KCode  |  区 分 名") + QString(26, u' '));
    HFlgKubun->setStretchColumn(1);
    DGPBuhin = new db::DataGrid(this);
    Fra1 = new vb::Frame(QString(), this);
    lblPCode = new vb::Label(QString(), Fra1);
    lblKCode = new vb::Label(QString(), Fra1);
    lblNo = new vb::Label(QString(), Fra1);
    for (vb::Label* l : {lblPCode, lblKCode, lblNo}) styleValueLabel(l, 50);
    txtBName = new vb::TextBox(Fra1);
    limitTypedLength(txtBName, 30);
    makeEditButtons(this, fra2, cmdNew, cmdEdit, cmdDel, fra3, cmdOK, cmdCancel);
    cmdExit = new vb::CommandButton(QStringLiteral("閉じる"), this);
    lblHelp = noteLabel(QStringLiteral(
                            "　編集したいメーカー名を表で選択します。次に編集ボタンをクリック（削除の場合は、ここで削除ボタンをクリックします）し、"
                            "ボックスに選択されたメーカー名が表示されますので、ここで編集します。新規作成の場合は、新規作成ボタンをクリックします。"
                            "ボックスが空欄になり、ここに新しいメーカー名を入力してOKボタンをクリックします。以上で入力を終了します。"),
                        this, 560);

    auto* fields = new QGridLayout(Fra1);
    const char* const captions[] = {"Pno", "Kcode", "No", "作業内容"};
    QWidget* const values[] = {lblPCode, lblKCode, lblNo, txtBName};
    for (int i = 0; i < 4; ++i) {
        fields->addWidget(new QLabel(QString::fromUtf8(captions[i]), Fra1), 0, i);
        fields->addWidget(values[i], 1, i);
    }
    fields->setColumnStretch(3, 1);
    txtBName->setMinimumWidth(260);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fra2);
    buttons->addWidget(fra3);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetMinimumSize);  // never smaller than what the form holds
    HFlgKubun->setMinimumHeight(190);
    DGPBuhin->setMinimumHeight(220);
    root->addWidget(HFlgKubun);
    root->addWidget(DGPBuhin, 1);
    root->addWidget(Fra1);
    root->addLayout(buttons);
    root->addWidget(lblHelp);

    // rsPaint stays unopened until a category is chosen, so BrowseEdit works on whatever
    // ShowCategoryNames opened last.
    edit = new BrowseEdit(*this, rsPaint, DGPBuhin, {{txtBName, QStringLiteral("作業内容"), ValueKind::Name, QStringLiteral("部品名")}}, standardDeleteQuestion());
    connect(edit, &BrowseEdit::stateChanged, this, &frmPaintName::showState);
    connect(HFlgKubun, &vb::FlexGrid::Click, this, [this] { HFlgKubun_Click(); });
    // Categories that could not be read are read again when the user turns to their list.
    new db::ReadAgain({HFlgKubun->table()}, [this] { return !rsKubun.IsOpen(); }, [this] {
        if (!cnPart.IsOpen()) OpenPartDB();
        LoadKubunGrid();
    }, this);
    // The names of a category that could not be read are read again when the user turns to them.
    new db::ReadAgain({DGPBuhin}, [this] { return mKCode >= 0 && !rsPaint.IsOpen() && edit->State() == EditState::Browse; },
                      [this] { ShowCategoryNames(); }, this);
    // The filter on the inner table is what lets eventFilter see its key presses.
    HFlgKubun->table()->installEventFilter(this);
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    showState(EditState::Browse);
    VB_NAMES(HFlgKubun, DGPBuhin, Fra1, lblPCode, lblKCode, lblNo, txtBName, fra2, cmdNew, cmdEdit, cmdDel, fra3, cmdOK,
             cmdCancel, cmdExit, lblHelp);
}

void frmPaintName::OpenPartDB() { cnPart.Open(QStringLiteral("temp\\PartDB.mdb")); }

void frmPaintName::LoadKubunGrid()
{
    // If the table can't be opened, the grid keeps only its heading. rsKubun stays closed, so the
    // first ReadAgain tries again.
    if (!rsKubun.Open(kKubunTable, cnPart)) {
        db::ReportUnreadableTable(cnPart, kKubunTable, Caption());
        return;
    }
    // Row 0 is the heading, so 5 categories need 6 rows.
    HFlgKubun->setRows(rsKubun.RecordCount() + 1);
    int row = 1;
    // Row and record move forward together. Field 0 (the code) goes to column 0 and field 1 (the
    // name) to column 1.
    for (rsKubun.MoveFirst(); !rsKubun.Eof(); rsKubun.MoveNext(), ++row) {
        HFlgKubun->setTextMatrix(row, 0, rsKubun.Text(0));
        HFlgKubun->setTextMatrix(row, 1, rsKubun.Text(1));
    }
}

void frmPaintName::Form_Load()
{
    // The connection has to be open before LoadKubunGrid reads from it.
    OpenPartDB();
    LoadKubunGrid();
    showState(EditState::Browse);
}

void frmPaintName::OpenPaintTable()
{
    // Even when the open fails, the grid and labels are still bound. The closed rsPaint is what
    // makes the second ReadAgain reopen it later.
    if (!rsPaint.Open(kPaintTable, cnPart)) db::ReportUnreadableTable(cnPart, kPaintTable, Caption());
    DGPBuhin->setDataSource(&rsPaint);
    // Four widths in twips, in the order of the recordset's columns: Pno, Kcode, No, 作業内容.
    const int widths[] = {1000, 600, 600, 2000};
    for (int i = 0; i < 4; ++i) DGPBuhin->setColumnTwips(i, widths[i]);
    db::bind(lblPCode, &rsPaint, QStringLiteral("Pno"));
    db::bind(lblKCode, &rsPaint, QStringLiteral("Kcode"));
    db::bind(lblNo, &rsPaint, QStringLiteral("No"));
    db::bind(txtBName, &rsPaint, QStringLiteral("作業内容"));
}

// Enter or Space on the category list chooses the highlighted category, as a click does, so the
// form can be used without the mouse.
bool frmPaintName::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == HFlgKubun->table() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            HFlgKubun_Click();
            // Returning true consumes the key, so the table does not also act on it, for example
            // by moving its selection on Enter.
            return true;
        }
    }
    return vb::Form::eventFilter(watched, event);
}

// Whichever cell of a category row is clicked, its code chooses the category; the table is read
// afresh, so it shows every name stored since the form opened.
void frmPaintName::HFlgKubun_Click()
{
    // While a row is being added or edited, a category change is ignored, so the unstored row
    // can't be lost.
    if (edit->State() != EditState::Browse) return;
    const int row = HFlgKubun->Row();
    // Row 0 is the heading and holds no category.
    if (row < 1) return;
    const std::optional<int16_t> code = vb::CInt(HFlgKubun->TextMatrix(row, 0));
    // Text that is not a whole number, or a negative code, chooses nothing. A negative mKCode is
    // what the other methods read as no category chosen.
    if (!code || *code < 0) return;
    mKCode = *code;
    ShowCategoryNames();
}

void frmPaintName::ShowCategoryNames()
{
    OpenPaintTable();
    rsPaint.SetFilter({{QStringLiteral("KCode"), int(mKCode)}});
    rsPaint.MoveLast();  // the category's last row is current
    DGPBuhin->Refresh();
    showState(EditState::Browse);
}

void frmPaintName::showState(EditState state)
{
    const bool browsing = state == EditState::Browse;
    // A category counts as chosen only if its names were actually opened. If PaintDB couldn't be
    // read, new, edit and delete stay off.
    const bool chosen = mKCode >= 0 && rsPaint.IsOpen();
    fra2->setEnabled(browsing && chosen);
    fra3->setEnabled(!browsing);
    cmdOK->setEnabled(!browsing);
    cmdCancel->setEnabled(!browsing);
    cmdExit->setEnabled(browsing);
    HFlgKubun->setEnabled(browsing);
}

// The new name takes the next number of its category and the key made of the category code and
// that number ("3" and 12 give "312").
void frmPaintName::cmdNew_Click()
{
    if (mKCode < 0) return;
    // The number is fetched before BeginNew. If no number comes back, no new row is started.
    const std::optional<qint64> next = edit->NextNumber(QStringLiteral("No"));
    if (!next || !edit->BeginNew()) return;
    lblKCode->setCaption(QString::number(mKCode));
    lblNo->setCaption(QString::number(*next));
    lblPCode->setCaption(lblKCode->Caption() + lblNo->Caption());
}

void frmPaintName::cmdEdit_Click() { edit->BeginEdit(); }

void frmPaintName::cmdDel_Click()
{
    // The deleted state is entered only when Delete reports that the row was removed.
    if (edit->Delete()) edit->EnterDeletedState();
}

void frmPaintName::cmdOK_Click() { edit->Store(); }

void frmPaintName::cmdCancel_Click() { edit->Cancel(); }

void frmPaintName::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)unloadMode;
    // Closing is cancelled when SettleOnClose returns false. If the user chooses to keep the
    // changes, they are stored through cmdOK_Click.
    if (!edit->SettleOnClose([this] { cmdOK_Click(); })) cancel = true;
}

void frmPaintName::Form_Unload(bool& cancel)
{
    (void)cancel;
    // Any pending edit is dropped before the recordset is closed.
    rsPaint.CancelUpdate();
    rsPaint.Close();
    rsKubun.Close();
    cnPart.Close();
    // After this form closes, the settings hub is shown again.
    ShowSettingHub();
}
