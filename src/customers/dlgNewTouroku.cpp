/*
 * Edits the TourokuDB table of temp\SettingDB.mdb in a grid that stays read-only until a button
 * opens it: 新規作成 appends a row, 編集 allows changes, and 削除 only arms deletion. OK then stores the
 * row, or deletes the current one after a yes, and Cancel drops what is pending. mNewMode,
 * mEditMode and the grid's AllowDelete tell both buttons which case they are in. Closing returns
 * to the registration number dialog unless the editor came from the settings.
 */
#include "customers/dlgNewTouroku.h"

#include "core/document.h"
#include "customers/dlgTouroku.h"
#include "platform/db/report.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/pendingchange.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

dlgNewTouroku::dlgNewTouroku() : Form("dlgNewTouroku", Kind::Dialog)
{
    setCaption(QStringLiteral("新規登録地"));
    DG1 = new db::DataGrid(this);
    Label1 = new vb::Label(QStringLiteral("自動車の登録番号' 札幌500ま1234 'という場合の' 札幌 'の部分が登録地です。"
                                          "ここを編集、追加できます。"),
                           this);
    cmdNew = new vb::CommandButton(QStringLiteral("新規作成"), this);
    cmdEdit = new vb::CommandButton(QStringLiteral("編集"), this);
    cmdDel = new vb::CommandButton(QStringLiteral("削除"), this);
    cmdExit = new vb::CommandButton(QStringLiteral("閉じる"), this);
    OKButton = new vb::CommandButton(QStringLiteral("OK"), this);
    CancelButton = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    VB_NAMES(DG1, Label1, cmdNew, cmdEdit, cmdDel, cmdExit, OKButton, CancelButton);
    Label1->setWordWrap(true);
    DG1->horizontalHeader()->setStretchLastSection(true);

    auto* side = new QVBoxLayout;
    for (auto* b : {cmdNew, cmdEdit, cmdDel}) side->addWidget(b);
    side->addSpacing(12);
    side->addWidget(OKButton);
    side->addWidget(CancelButton);
    side->addStretch(1);
    side->addWidget(cmdExit);
    auto* body = new QHBoxLayout;
    body->addWidget(DG1, 1);
    body->addLayout(side);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Label1);
    root->addLayout(body, 1);
    resize(460, 420);

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    // Places that could not be read are read again when the user turns to the grid.
    new db::ReadAgain({DG1}, [this] { return !rsTouroku.IsOpen(); }, [this] { readPlaces(); }, this);
}

void dlgNewTouroku::Form_Load()
{
    DG1->setAllowAddNew(false);
    DG1->setAllowUpdate(false);
    DG1->setAllowDelete(false);
    readPlaces();
}

void dlgNewTouroku::readPlaces()
{
    // A table that cannot be opened leaves 新規作成, 編集 and 削除 disabled through SetBrowseButtons until
    // a later read succeeds.
    db::Reads(this).open(cnSetting, QStringLiteral("temp\\SettingDB.mdb"), rsTouroku, QStringLiteral("TourokuDB"));
    SetBrowseButtons();
    DG1->setDataSource(&rsTouroku);
}

void dlgNewTouroku::SetBrowseButtons()
{
    const bool open = rsTouroku.IsOpen();
    cmdNew->setEnabled(open);
    cmdEdit->setEnabled(open);
    cmdDel->setEnabled(open);
    cmdExit->setEnabled(true);
    // 閉じる is enabled only here, so the editor cannot be left by that button while a row is
    // pending.
    OKButton->setEnabled(false);
    CancelButton->setEnabled(false);
}

void dlgNewTouroku::SetEditButtons()
{
    for (auto* b : {cmdNew, cmdEdit, cmdDel, cmdExit}) b->setEnabled(false);
    OKButton->setEnabled(true);
    CancelButton->setEnabled(true);
}

void dlgNewTouroku::cmdNew_Click()
{
    // A second click while a new row is pending appends no further row.
    if (!mNewMode) {
        rsTouroku.AddNew();
        DG1->setAllowAddNew(true);
        DG1->setAllowUpdate(true);
    }
    mNewMode = true;
    SetEditButtons();
    DG1->setFocus();
}

void dlgNewTouroku::cmdEdit_Click()
{
    if (!mEditMode) DG1->setAllowUpdate(true);
    mEditMode = true;
    SetEditButtons();
    DG1->setFocus();
}

void dlgNewTouroku::cmdDel_Click()
{
    // The row goes only when OK is confirmed; both flags stay false, which sends OK to its delete
    // branch.
    DG1->setAllowDelete(true);
    SetEditButtons();
}

void dlgNewTouroku::OKButton_Click()
{
    if (mNewMode || mEditMode) {
        if (!rsTouroku.Update()) {
            // the row stays as typed, so that it can be corrected or cancelled
            vb::MsgBox(QStringLiteral("登録地を保存できませんでした。") + vb::vbCrLf + rsTouroku.LastError(),
                       vb::vbExclamation, QStringLiteral("新規登録地"));
            return;
        }
        DG1->setAllowAddNew(false);
        DG1->setAllowUpdate(false);
    } else if (DG1->AllowDelete()) {
        if (vb::MsgBox(QStringLiteral("削除します。よろしいですか？"), vb::vbYesNo | vb::vbExclamation,
                       QStringLiteral("削除")) != vb::vbYes)
            return;
        // Without a current row nothing is deleted, yet the move below and the return to browsing
        // still run.
        if (rsTouroku.HasCurrent() && !rsTouroku.Delete()) {
            vb::MsgBox(QStringLiteral("登録地を削除できませんでした。") + vb::vbCrLf + rsTouroku.LastError(),
                       vb::vbExclamation, QStringLiteral("新規登録地"));
            return;
        }
        rsTouroku.MoveNext();
        // Deleting the last of five rows lands on the new fourth: MoveNext reaches Eof and
        // MoveLast steps back.
        if (rsTouroku.Eof()) rsTouroku.MoveLast();
        DG1->setAllowDelete(false);
    }
    mNewMode = false;
    mEditMode = false;
    SetBrowseButtons();
}

void dlgNewTouroku::CancelButton_Click()
{
    // Nothing is cancelled or refreshed when no new row, edit or delete is pending.
    if (!(DG1->AllowDelete() || mNewMode || mEditMode)) return;
    rsTouroku.CancelUpdate();
    SetBrowseButtons();
    mNewMode = false;
    mEditMode = false;
    DG1->setAllowAddNew(false);
    DG1->setAllowUpdate(false);
    DG1->setAllowDelete(false);
    DG1->Refresh();
}

// Back to the registration number dialog, or to the settings that opened the editor.
void dlgNewTouroku::close()
{
    // Opened from the settings, the editor only clears the flag and shows no dialog; otherwise the
    // registration number dialog is shown only while it is still loaded.
    if (gFromSetting) {
        gFromSetting = false;
    } else if (vb::isLoaded<dlgTouroku>()) {
        vb::form<dlgTouroku>().Show();
    }
}

void dlgNewTouroku::cmdExit_Click()
{
    // Form_QueryUnload calls close() only for vbFormControlMenu, so this button calls it itself
    // before Unload.
    close();
    Unload();
}

// A place typed and not stored is stored or dropped as the user answers, whatever closes the
// editor.
bool dlgNewTouroku::settleOnClose()
{
    if (!mNewMode && !mEditMode) return true;
    if (!DG1->commitEdit()) return false;  // the refused cell is said
    // An appended row counts as typed only with a non-blank Touroku; an existing row counts once
    // the recordset is in an edit mode.
    const bool typed = rsTouroku.IsAddingNew() ? !rsTouroku.Text(QStringLiteral("Touroku")).trimmed().isEmpty()
                                               : rsTouroku.GetEditMode() != db::Recordset::EditNone;
    // OK returns nothing, so storing counts as done only when it has cleared both flags; a refused
    // Update leaves them set.
    const auto stored = [this] {
        OKButton_Click();
        return !mNewMode && !mEditMode;
    };
    return vb::settleChangeOnClose(typed, stored, [this] { CancelButton_Click(); });
}

void dlgNewTouroku::Form_QueryUnload(bool& cancel, int unloadMode)
{
    if (!settleOnClose()) {
        cancel = true;
        return;
    }
    if (unloadMode == vb::vbFormControlMenu) close();
}

void dlgNewTouroku::Form_Unload(bool& cancel)
{
    (void)cancel;
    // Any pending row is dropped, and the grid is detached before the recordset it shows is
    // closed, with the connection closed last.
    rsTouroku.CancelUpdate();
    DG1->setDataSource(nullptr);
    rsTouroku.Close();
    cnSetting.Close();
}
