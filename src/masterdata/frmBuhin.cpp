/*
 * Edits the part names of a maker's parts catalogue as a wizard. A maker and a vehicle type are
 * first chosen from CarSet.mdb; 次へ then opens the maker's database and lists its categories, and
 * the chosen sub-category's parts fill the grid. New parts are typed into txtBuhin and stored
 * through a BrowseEdit that has no boxes. Grid name changes are held in heldNames and committed or
 * rolled back together. mMode decides what OK, キャンセル and closing do, and mDBName, mTName, mBNum
 * and mKNum carry the choices from step to step.
 */
#include "masterdata/frmBuhin.h"

#include "masterdata/formparts.h"
#include "masterdata/frmSetting.h"
#include "masterdata/valueinput.h"
#include "platform/db/report.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/pendingchange.h"
#include "platform/vb/convert.h"
#include "worklines/catalogue.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace masterdata;

namespace {

// The part's fields by position, as the catalogue readers rely on them.
enum PartColumn { colNum = 0, colBNum, colBunrui, colKNum, colKubun, colName };

DeleteQuestion partDeleteQuestion()
{
    // Two lines split by a carriage return; only Yes deletes.
    return {QStringLiteral("データを削除します。") + QChar(13) + QStringLiteral("よろしいですか？"), vb::vbYesNo,
            QStringLiteral("削除"), vb::vbYes};
}

}  // namespace

frmBuhin::frmBuhin() : Form("frmBuhin", Kind::Dialog)
{
    setCaption(QStringLiteral("部品名編集"));
    fra1 = new vb::Frame(QStringLiteral("必ず選択してください。"), this);
    dlstCarSec = new db::DataList(fra1);
    dlstCType = new db::DataList(fra1);
    cmdNext = new vb::CommandButton(QStringLiteral("次へ"), this);
    cmdFarst = new vb::CommandButton(QStringLiteral("最初に戻る"), this);
    fra3 = new vb::Frame(QString(), this);
    dlstBunrui = new db::DataList(fra3);
    dlstKubun = new db::DataList(fra3);
    DG1 = new db::DataGrid(this);
    fra2 = new vb::Frame(QString(), this);
    cmdNew = new vb::CommandButton(QStringLiteral("新規追加"), fra2);
    cmdEdit = new vb::CommandButton(QStringLiteral("編集"), fra2);
    cmdDel = new vb::CommandButton(QStringLiteral("削除"), fra2);
    cmdOK = new vb::CommandButton(QStringLiteral("OK"), fra2);
    cmdCancel = new vb::CommandButton(QStringLiteral("キャンセル"), fra2);
    cmdExit = new vb::CommandButton(QStringLiteral("閉じる"), this);
    fra4 = new vb::Frame(QStringLiteral("新規作成"), this);
    txtBuhin = new vb::TextBox(fra4);
    lblNum = new vb::Label(QString(), fra4);
    lblBNum = new vb::Label(QString(), fra4);
    lblBunrui = new vb::Label(QString(), fra4);
    lblKNum = new vb::Label(QString(), fra4);
    lblKubun = new vb::Label(QString(), fra4);
    for (vb::Label* l : {lblNum, lblBNum, lblKNum}) styleValueLabel(l, 40);
    for (vb::Label* l : {lblBunrui, lblKubun}) styleValueLabel(l, 120);
    // The empty text is filled in by ShowHelpText, which also sets the height it needs.
    Label5 = noteLabel(QString(), this, 800);

    // --- layout: the choices on the left, the parts and their buttons on the right
    auto* step1 = new QGridLayout(fra1);
    step1->addWidget(new QLabel(QStringLiteral("メーカー名"), fra1), 0, 0);
    step1->addWidget(new QLabel(QStringLiteral("車両タイプ"), fra1), 0, 1);
    step1->addWidget(dlstCarSec, 1, 0);
    step1->addWidget(dlstCType, 1, 1);
    auto* step2 = new QGridLayout(fra3);
    step2->addWidget(new QLabel(QStringLiteral("部品分類"), fra3), 0, 0);
    step2->addWidget(new QLabel(QStringLiteral("部品区分"), fra3), 0, 1);
    step2->addWidget(dlstBunrui, 1, 0);
    step2->addWidget(dlstKubun, 1, 1);
    for (db::DataList* l : {dlstCarSec, dlstCType}) l->setMinimumHeight(110);
    for (db::DataList* l : {dlstBunrui, dlstKubun}) l->setMinimumHeight(130);
    auto* wizard = new QHBoxLayout;
    wizard->addWidget(cmdFarst);
    wizard->addStretch();
    wizard->addWidget(cmdNext);
    auto* left = new QVBoxLayout;
    left->addWidget(fra1);
    left->addLayout(wizard);
    left->addWidget(fra3);
    left->addStretch();

    auto* newPart = new QGridLayout(fra4);
    const char* const captions[] = {"Num", "BNum", "分類", "KNum", "区分"};
    vb::Label* const labels[] = {lblNum, lblBNum, lblBunrui, lblKNum, lblKubun};
    // Captions go on row 0 above the five value labels on row 1; the name box spans columns 1 to 4
    // of row 2.
    for (int i = 0; i < 5; ++i) {
        newPart->addWidget(new QLabel(QString::fromUtf8(captions[i]), fra4), 0, i);
        newPart->addWidget(labels[i], 1, i);
    }
    newPart->addWidget(new QLabel(QStringLiteral("部品名"), fra4), 2, 0);
    newPart->addWidget(txtBuhin, 2, 1, 1, 4);
    auto* buttons = new QHBoxLayout(fra2);
    for (auto* b : {cmdNew, cmdEdit, cmdDel, cmdOK, cmdCancel}) buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    DG1->setMinimumSize(420, 220);
    right->addWidget(DG1, 1);
    right->addWidget(fra4);
    right->addWidget(fra2);
    right->addWidget(cmdExit, 0, Qt::AlignRight);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetMinimumSize);  // never smaller than what the form holds
    root->addLayout(columns, 1);
    root->addWidget(Label5);
    fra1->setMinimumWidth(360);

    // New parts come only through 新規追加, never from the grid's empty last row.
    DG1->setAllowAddNew(false);
    DG1->setAllowDelete(false);  // parts go only by the confirmed delete
    // The BrowseEdit has no grid and no boxes: it numbers, starts, stores and deletes rows and
    // reports refusals, while the form fills the fields itself.
    edit = new BrowseEdit(*this, rsParts, nullptr, {}, partDeleteQuestion());
    // A name emptied in the grid is not stored, not even by moving to another row.
    rsParts.setWriteCheck([this] { return mMode != Mode::Edit || partNameGiven(); });

    connect(dlstCarSec, &db::DataList::Click, this, [this] { dlstCarSec_Click(); });
    connect(dlstCType, &db::DataList::Click, this, [this] { dlstCType_Click(); });
    // Lists that could not be read are read again when the user turns to one of them.
    new db::ReadAgain({dlstCarSec, dlstCType}, [this] { return !rsCarSec.IsOpen() || !rsCarType.IsOpen(); }, [this] {
        // When the lists are read again, CarSet.mdb is reopened first if the form's own open
        // failed, and then both lists are filled.
        if (!cnCarSet.IsOpen()) cnCarSet.Open(QStringLiteral("data\\CarSet.mdb"), db::Connection::ReadOnly);
        FillMakerList();
        FillTypeList();
    }, this);
    // A sub-category list or parts that could not be read are read again when the user turns to
    // the list or the grid.
    new db::ReadAgain({dlstKubun}, [this] { return mBNum != 0 && !rsKubun.IsOpen(); }, [this] { FillKubunList(); }, this);
    // Parts are read again only while browsing with a sub-category chosen, so a pending new part
    // or grid edit is never read over.
    new db::ReadAgain({DG1}, [this] { return mKNum != 0 && !rsParts.IsOpen() && mMode == Mode::Browse; }, [this] {
        ShowParts();
        SetBrowseButtons();
    }, this);
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(dlstBunrui, &db::DataList::Click, this, [this] { dlstBunrui_Click(); });
    connect(dlstKubun, &db::DataList::Click, this, [this] { dlstKubun_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdFarst, &QPushButton::clicked, this, [this] { cmdFarst_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    VB_NAMES(fra1, dlstCarSec, dlstCType, cmdNext, cmdFarst, fra3, dlstBunrui, dlstKubun, DG1, fra2, cmdNew, cmdEdit,
             cmdDel, cmdOK, cmdCancel, cmdExit, fra4, txtBuhin, lblNum, lblBNum, lblBunrui, lblKNum, lblKubun, Label5);
    // the later steps keep their place while hidden, so the form is placed at its whole size
    for (QWidget* w : std::initializer_list<QWidget*>{fra2, fra3, fra4, DG1, cmdFarst}) keepPlaceWhenHidden(w);
}

void frmBuhin::ShowHelpText()
{
    const QChar cr(10);  // each line on a line of its own, as the carriage returns of the text meant
    Label5->setCaption(QStringLiteral("１．はじめに、編集するメーカー名と車両タイプを選択して次へボタンをクリックしてください。") + cr + cr +
                       QStringLiteral("２．次に、部品分類項目と部品区分項目が表示されますので、それぞれ編集したい項目を選択してください。") +
                       cr + cr + QStringLiteral("３．次に新規作成の場合は、新規作成ボタンをクリックし部品名を入力してください。") + cr +
                       QStringLiteral("編集の場合は、表示された部品を選択し編集ボタンをクリックして部品名を編集してください。") + cr + cr +
                       QStringLiteral("４．OKボタンをクリックして編集が終了しました。") + cr +
                       QStringLiteral("キャンセルの場合はキャンセルボタンをクリックしてください。") + cr +
                       QStringLiteral("＊メーカー選択からもう一度はじめる場合は、’最初に戻る’ボタンをクリックしてください。＊"));
    // The height is worked out again for the new text at the label's minimum width, as noteLabel
    // did for its empty text.
    Label5->setMinimumHeight(Label5->heightForWidth(Label5->minimumWidth()));
}

void frmBuhin::Form_Load()
{
    // The choices are cleared before anything is read, and SetStep1 disables 次へ until both lists
    // are clicked.
    mDBName.clear();
    mTName.clear();
    mBNum = 0;
    mKNum = 0;
    SetStep1();
    // rsParts is not open yet, so 新規追加, 編集 and 削除 start disabled.
    SetBrowseButtons();
    ShowHelpText();
    // A failed open is not reported here; FillMakerList reports the unreadable table, and the
    // read-again watcher retries.
    cnCarSet.Open(QStringLiteral("data\\CarSet.mdb"), db::Connection::ReadOnly);
    FillMakerList();
    FillTypeList();
}

void frmBuhin::FillMakerList()
{
    const QString table = QStringLiteral("M_TCarSec");
    if (!rsCarSec.Open(table, cnCarSet)) db::ReportUnreadableTable(cnCarSet, table, Caption());
    dlstCarSec->setRowSource(&rsCarSec, QStringLiteral("Name"), QStringLiteral("DBName"));
}

void frmBuhin::FillTypeList()
{
    const QString table = QStringLiteral("M_TCarType");
    // one message for a missing database is enough
    if (!rsCarType.Open(table, cnCarSet) && cnCarSet.IsOpen()) db::ReportUnreadableTable(cnCarSet, table, Caption());
    dlstCType->setRowSource(&rsCarType, QStringLiteral("Type"), QStringLiteral("TName"));
}

void frmBuhin::SetStep1()
{
    fra1->setEnabled(true);
    // The later steps are hidden but, as set in the constructor, keep their place.
    for (QWidget* w : std::initializer_list<QWidget*>{fra2, fra3, fra4, DG1, cmdFarst}) w->setVisible(false);
    cmdNext->setEnabled(false);
}

void frmBuhin::SetStep2()
{
    fra1->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{fra2, fra3, fra4, DG1, cmdFarst}) w->setVisible(true);
    // 次へ stays disabled in step 2 too, while fra1 freezes the choices until 最初に戻る.
    cmdNext->setEnabled(false);
}

void frmBuhin::SetBrowseButtons()
{
    mMode = Mode::Browse;
    // The editing buttons need an open parts set, that is a sub-category whose parts were read.
    const bool parts = rsParts.IsOpen();
    fra3->setEnabled(true);
    cmdNew->setEnabled(parts);
    cmdEdit->setEnabled(parts);
    cmdDel->setEnabled(parts);
    cmdExit->setEnabled(true);
    cmdFarst->setEnabled(true);
    cmdOK->setEnabled(false);
    cmdCancel->setEnabled(false);
    txtBuhin->setLocked(true);
}

void frmBuhin::SetEditButtons()
{
    // While adding, editing or deleting, only OK and キャンセル work: the category lists, the other
    // modes, 閉じる and 最初に戻る are all blocked.
    for (QWidget* w : std::initializer_list<QWidget*>{fra3, cmdNew, cmdEdit, cmdDel, cmdExit, cmdFarst}) w->setEnabled(false);
    cmdOK->setEnabled(true);
    cmdCancel->setEnabled(true);
}

void frmBuhin::dlstCarSec_Click()
{
    mDBName = dlstCarSec->BoundText();
    // 次へ needs both choices, so whichever list is clicked second enables it.
    if (!mTName.isEmpty()) cmdNext->setEnabled(true);
}

void frmBuhin::dlstCType_Click()
{
    mTName = dlstCType->BoundText();
    if (!mDBName.isEmpty()) cmdNext->setEnabled(true);
}

// The chosen maker's catalogue is opened on the editor's own connection.
void frmBuhin::cmdNext_Click()
{
    // Both bound values must be non-empty, or there is no database to open.
    if (mDBName.isEmpty() || mTName.isEmpty()) {
        vb::MsgBox(QStringLiteral("このメーカーには部品データがありません。"), vb::vbExclamation, Caption());
        return;
    }
    cnParts.Open(QStringLiteral("Data\\") + mDBName + QStringLiteral(".mdb"));
    // On failure the form stays at step 1 with the maker and type still chosen.
    if (!FillBunruiList()) return;
    SetStep2();
    SetBrowseButtons();
}

// The categories and sub-categories are listed as the work-line editor lists them.
bool frmBuhin::FillBunruiList()
{
    if (!worklines::openCategories(rsBunrui, cnParts, mTName)) {
        db::ReportUnreadableTable(cnParts, mTName, Caption());
        return false;
    }
    dlstBunrui->setRowSource(&rsBunrui, QStringLiteral("分類"), QStringLiteral("BNum"));
    // A new category list clears any sub-category list and any parts shown.
    dlstKubun->setRowSource(nullptr, QString());
    ClearParts();
    return true;
}

void frmBuhin::FillKubunList()
{
    // Only the sub-categories of category mBNum within the vehicle type's table are listed.
    if (!worklines::openClasses(rsKubun, cnParts, mTName, mBNum)) db::ReportUnreadableTable(cnParts, mTName, Caption());
    dlstKubun->setRowSource(&rsKubun, QStringLiteral("区分"), QStringLiteral("KNum"));
}

// Another category: its sub-categories are listed, and no parts are shown until one of them is
// chosen, so a new part can only go where the lists point.
void frmBuhin::dlstBunrui_Click()
{
    const std::optional<int16_t> bnum = vb::CInt(dlstBunrui->BoundText());
    // A bound text that is no 16-bit number, or is 0, leaves the current category as it was.
    if (!bnum || *bnum == 0) return;
    mBNum = *bnum;
    FillKubunList();
    // ClearParts sets mKNum back to 0, which also stops the parts read-again until a sub-category
    // is chosen.
    ClearParts();
    SetBrowseButtons();
}

void frmBuhin::dlstKubun_Click()
{
    if (dlstKubun->BoundText().isEmpty()) return;
    const std::optional<int16_t> knum = vb::CInt(dlstKubun->BoundText());
    if (!knum) return;
    mKNum = *knum;
    ShowParts();
    SetBrowseButtons();
}

void frmBuhin::ClearParts()
{
    mKNum = 0;
    DG1->setDataSource(nullptr);
    rsParts.Close();
    for (vb::Label* l : {lblNum, lblBNum, lblBunrui, lblKNum, lblKubun}) l->setCaption(QString());
    txtBuhin->setText(QString());
}

void frmBuhin::ShowParts()
{
    // Only the sub-category's rows are read: a vehicle type can have tens of thousands of parts.
    const db::Criteria subCategory = {{QStringLiteral("BNum"), int(mBNum)}, {QStringLiteral("KNum"), int(mKNum)}};
    // readWholeTable reads every row and leaves the narrowing to the filter below; otherwise only
    // the criteria's rows are read, and the filter keeps all of them.
    const bool read = readWholeTable ? rsParts.Open(cnParts.TableName(mTName), cnParts)
                                     : rsParts.Open(cnParts.TableName(mTName), cnParts, subCategory);
    // After a failed read the step still goes on with no parts; the set is not open, so the
    // editing buttons stay off and the grid's read-again retries.
    if (!read) db::ReportUnreadableTable(cnParts, mTName, Caption());
    rsParts.SetFilter(subCategory);
    rsParts.SetSort(QStringLiteral("Num ASC"));
    DG1->setDataSource(&rsParts);
    // Only Num and the name are shown; the four category columns between them are zero wide, since
    // every row shows the same sub-category.
    const int widths[] = {1200, 0, 0, 0, 0, 4500};
    for (int i = 0; i < 6; ++i) DG1->setColumnTwips(i, widths[i]);
    for (int i = 0; i < 5; ++i) DG1->setColumnLocked(i, true);
    DG1->setAllowUpdate(false);
    DG1->setVisible(true);
    lblNum->setCaption(QString());
    // The category labels take their values from the lowest-numbered part; lblNum is filled only
    // when 新規追加 is pressed.
    if (rsParts.RecordCount() > 0) {
        rsParts.MoveFirst();
        lblBNum->setCaption(rsParts.Text(colBNum));
        lblBunrui->setCaption(rsParts.Text(colBunrui));
        lblKNum->setCaption(rsParts.Text(colKNum));
        lblKubun->setCaption(rsParts.Text(colKubun));
    }
}

// A new part takes the number after the highest of its sub-category and the category and
// sub-category of the part with the lowest number.
void frmBuhin::cmdNew_Click()
{
    if (mMode != Mode::Browse || !rsParts.IsOpen()) return;
    // The category labels come from an existing part, so an empty sub-category cannot take a new
    // one.
    if (rsParts.RecordCount() == 0) {
        vb::MsgBox(QStringLiteral("この部品区分には部品がありません。") + vb::vbCrLf +
                       QStringLiteral("部品のある部品区分を選択してください。"),
                   vb::vbExclamation, Caption());
        return;
    }
    // The limit is the largest 32-bit value instead of the default 32767; because the number is
    // asked for before BeginNew, a refused number starts no row. A last Num of 120 gives 121.
    const std::optional<qint64> next = edit->NextNumber(QStringLiteral("Num"), 2147483647);
    if (!next) return;
    txtBuhin->setText(QString());
    // If BeginNew refuses, mMode stays Browse and the grid stays shown.
    if (!edit->BeginNew()) return;
    mMode = Mode::New;
    // The grid is hidden while the new row is pending, but it keeps its place.
    DG1->setVisible(false);
    lblNum->setCaption(QString::number(*next));
    SetEditButtons();
    txtBuhin->setLocked(false);
    txtBuhin->SetFocus();
}

// Part names are changed in the grid; OK stores every change together, キャンセル drops them.
void frmBuhin::cmdEdit_Click()
{
    if (mMode != Mode::Browse || !rsParts.IsOpen()) return;
    // heldNames holds every grid change until Commit or Rollback; if it cannot begin, the grid
    // stays read-only.
    if (!heldNames.Begin()) {
        edit->reportRefused(QStringLiteral("部品名を編集できません。"), heldNames.LastError());
        return;
    }
    mMode = Mode::Edit;
    DG1->setAllowUpdate(true);
    SetEditButtons();
    DG1->setFocus(Qt::OtherFocusReason);
}

void frmBuhin::cmdDel_Click()
{
    if (mMode != Mode::Browse || !rsParts.IsOpen()) return;
    // This only arms the mode; the question is asked on OK, for the current grid row.
    mMode = Mode::Delete;
    SetEditButtons();
}

bool frmBuhin::partNameGiven()
{
    // A name of blanks only counts as empty; the message is shown here, so callers only need to
    // stop.
    if (!rsParts.Value(colName).toString().trimmed().isEmpty()) return true;
    reportEmptyName(QStringLiteral("部品名"), Caption());
    return false;
}

void frmBuhin::endGridEdit(bool store)
{
    if (store) {
        // An empty name or a refused Commit returns with Edit mode kept, so the user can correct
        // the name and press OK again.
        if (!partNameGiven()) return;
        if (!heldNames.Commit()) {
            edit->reportRefused(QStringLiteral("部品名を保存できませんでした。"), heldNames.LastError());
            return;
        }
    } else {
        heldNames.Rollback();
    }
    DG1->setAllowUpdate(false);
    DG1->Refresh();
    SetBrowseButtons();
}

void frmBuhin::cmdOK_Click()
{
    switch (mMode) {
    case Mode::New: {
        // An empty box means the new part is given up, not that there is an error.
        if (txtBuhin->Text().isEmpty()) {
            edit->Cancel();  // no name: nothing is stored
        } else if (!valueToStore(ValueKind::Name, txtBuhin->Text())) {
            // blanks alone are no name: refused as in the grid, the name left to be put right
            reportBadValue(ValueKind::Name, txtBuhin, Caption(), QStringLiteral("部品名"));
            return;
        } else {
            // The fields are written by position from the labels and the box; Store then only runs
            // Update, since the BrowseEdit has no boxes to check.
            rsParts.SetValue(colNum, lblNum->Caption());
            rsParts.SetValue(colBNum, lblBNum->Caption());
            rsParts.SetValue(colBunrui, lblBunrui->Caption());
            rsParts.SetValue(colKNum, lblKNum->Caption());
            rsParts.SetValue(colKubun, lblKubun->Caption());
            rsParts.SetValue(colName, txtBuhin->Text());
            // A refused store has already been reported; the form stays in New with the name kept.
            if (!edit->Store()) return;
            // The number is taken before ShowParts reads the set again, and Find then makes the
            // new part current, so storing part 121 leaves the grid on 121.
            const qint64 stored = lblNum->Caption().toLongLong();
            ShowParts();
            rsParts.Find(QStringLiteral("Num"), stored);
        }
        DG1->setVisible(true);
        DG1->Refresh();
        SetBrowseButtons();
        break;
    }
    case Mode::Edit:
        endGridEdit(true);
        break;
    case Mode::Delete:
        // Delete asks the question and on Yes deletes and moves on a row; whatever the answer, the
        // form goes back to browsing.
        edit->Delete();
        SetBrowseButtons();
        break;
    case Mode::Browse:
        break;
    }
}

void frmBuhin::cmdCancel_Click()
{
    switch (mMode) {
    case Mode::New:
        edit->Cancel();
        DG1->setVisible(true);
        SetBrowseButtons();
        break;
    case Mode::Edit:
        endGridEdit(false);
        break;
    case Mode::Delete:
    case Mode::Browse:
        SetBrowseButtons();
        break;
    }
}

void frmBuhin::RestartWizard()
{
    // A pending grid edit is rolled back and a new row dropped before the choices are cleared.
    if (mMode == Mode::Edit) endGridEdit(false);
    else if (mMode == Mode::New) edit->Cancel();
    mDBName.clear();
    mTName.clear();
    mBNum = 0;
    SetStep1();
    ClearParts();
    SetBrowseButtons();
    // Both lists are detached before their sets close.
    dlstKubun->setRowSource(nullptr, QString());
    dlstBunrui->setRowSource(nullptr, QString());
    rsKubun.Close();
    rsBunrui.Close();
    // With the selections and mDBName and mTName all cleared, both lists must be clicked again
    // before 次へ is enabled.
    dlstCarSec->clearSelection();
    dlstCType->clearSelection();
}

void frmBuhin::cmdFarst_Click() { RestartWizard(); }

// A part being added or names being changed are stored or dropped as the user answers.
void frmBuhin::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)unloadMode;
    // The change counts as settled only when OK brought the form back to Browse; a refused store
    // keeps the window open.
    const auto stored = [this] {
        cmdOK_Click();
        return mMode == Mode::Browse;
    };
    switch (mMode) {
    case Mode::New:
        // A new part counts as a change only when a name was typed; dropping it cancels the new
        // row.
        cancel = !vb::settleChangeOnClose(!txtBuhin->Text().isEmpty(), stored, [this] { edit->Cancel(); });
        break;
    case Mode::Edit:
        if (!DG1->commitEdit()) cancel = true;  // the refused cell is said
        else cancel = !vb::settleChangeOnClose(heldNames.HasChanges(), stored, [this] { endGridEdit(false); });
        break;
    case Mode::Delete:
    case Mode::Browse:
        break;
    }
}

void frmBuhin::Form_Unload(bool& cancel)
{
    (void)cancel;
    // The grid lets go of rsParts first, then every set closes before the connections it was
    // opened on.
    DG1->setDataSource(nullptr);
    for (db::Recordset* rs : {&rsParts, &rsKubun, &rsBunrui, &rsCarType, &rsCarSec}) rs->Close();
    cnParts.Close();
    cnCarSet.Close();
    // Closing this editor brings the settings hub back.
    ShowSettingHub();
}
