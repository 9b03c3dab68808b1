/*
 * Configures a NumberedListForm over HikazeiDB in Data\Hikazei.mdb. The name box is bound to
 * koumoku and the amount box to kingaku, and the grid shows both under two headings. Numbers stop
 * at 99, and the message passed along is used once that limit is reached. Only the widgets and
 * their input limits are built here; browsing, editing and the limit check come from the base
 * through setList.
 */
#include "masterdata/frmHikazeiSetting.h"

#include "core/textlimits.h"
#include "masterdata/formparts.h"
#include "platform/forms/msgbox.h"

using namespace masterdata;

frmHikazeiSetting::frmHikazeiSetting() : NumberedListForm("frmHikazeiSetting", QStringLiteral("非課税設定"))
{
    DGH = new db::DataGrid(this);
    txtH = new vb::TextBox(this);
    txtH->setMinimumWidth(220);
    // Item names take at most 15 typed characters; the amount box is right-aligned and prefers
    // Latin input for its digits.
    limitTypedLength(txtH, 15);
    txtHzSum = new vb::TextBox(this);
    txtHzSum->setAlignment(Qt::AlignRight);
    txtHzSum->setFixedWidth(110);
    preferLatinInput(txtHzSum);
    Label1 = noteLabel(QStringLiteral("　　非課税項目の編集方法は、表で編集したい行を選択します。次に新規作成、編集、削除ボタンを作業内容によりクリックします。"
                                      "後は、新規作成は新規のデータを、編集の場合は、各項目を編集し、削除の場合は削除をします。"
                                      "なお、デー多数は99まで登録できます。"),
                       this, 320);
    // Items are numbered up to 99; the limit looks at the last row's number.
    setList({QStringLiteral("Data\\Hikazei.mdb"), QStringLiteral("HikazeiDB"), DGH,
             {{txtH, QStringLiteral("koumoku"), ValueKind::Name, QStringLiteral("非課税項目")},
              {txtHzSum, QStringLiteral("kingaku"), ValueKind::Amount}},
             {QStringLiteral("非課税項目"), QStringLiteral("金額")}, {400, 2000}, 99,
             QStringLiteral("非課税項目は No 99 まで登録できます。") + vb::vbCrLf +
                 QStringLiteral("最後の項目の No が 99 のため、新規作成できません。"),
             Label1});
    VB_NAMES(DGH, txtH, txtHzSum, Label1);
}
