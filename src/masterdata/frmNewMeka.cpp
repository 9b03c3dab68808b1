/*
 * Sets up the maker-name list from the MekaName table in the setting database. It has one grid and
 * one box bound to the field メーカー, and NumberedListForm does the browsing, editing and storing
 * through setList.
 */
#include "masterdata/frmNewMeka.h"

#include "core/textlimits.h"
#include "masterdata/formparts.h"

using namespace masterdata;

frmNewMeka::frmNewMeka() : NumberedListForm("frmNewMeka", QStringLiteral("メーカー名設定"))
{
    DGM = new db::DataGrid(this);
    txtM = new vb::TextBox(this);
    txtM->setMinimumWidth(220);
    // Typing stops at 25 characters, so a name longer than the field can hold can't be entered.
    limitTypedLength(txtM, 25);
    lblHelp = noteLabel(QStringLiteral(
                            "　編集したいメーカー名を表で選択します。次に編集ボタンをクリック（削除の場合は、ここで削除ボタンをクリックします）し、"
                            "ボックスに選択されたメーカー名が表示されますので、ここで編集します。新規作成の場合は、メーカー名を選択しタンをクリックします。"
                            "下のボックスが空欄になり、ここに新しい部品名を入力してOKボタンをクリックします。以上で入力を終了します。"),
                        this, 320);
    setList({QStringLiteral("temp\\SettingDB.mdb"), QStringLiteral("MekaName"), DGM, {{txtM, QStringLiteral("メーカー"), ValueKind::Name, QStringLiteral("メーカー名")}},
             {QStringLiteral("メーカー名")}, {400, 1800}, 32767, QString(), lblHelp});
    VB_NAMES(DGM, txtM, lblHelp);
}
