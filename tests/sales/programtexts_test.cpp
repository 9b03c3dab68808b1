// The texts that name files and programs name those of this system: the customer database as
// temp/KokyakuDB.db, the spreadsheet program as the command that starts LibreOffice.
#include "apptest.h"
#include "ui.h"

#include "core/dlgHajime.h"
#include "customers/frmExp.h"
#include "platform/forms/form.h"
#include "workbook/dlgOpenXls.h"

#include <functional>

namespace {

// The fixture adds nothing to AppTest, so the test runs with AppTest's own setup.
class ProgramTextsTest : public AppTest {};

TEST_F(ProgramTextsTest, TextsNameTheFilesAndTheProgramOfThisSystem)
{
    // Opening the conversion form only takes showing it, and the form is returned for its labels
    // to be read.
    const std::function<vb::Form&()> conversion = []() -> vb::Form& {
        auto& f = vb::form<frmExp>();
        f.Show();
        return f;
    };
    // The sales-workbook dialog is reached the way a user reaches it: the start dialog is shown
    // and its cmdXls button clicked. The dialog is then looked up by its type, since the click
    // returns nothing.
    const std::function<vb::Form&()> salesWorkbook = []() -> vb::Form& {
        auto& start = vb::form<dlgHajime>();
        start.Show();
        ui::click(start.cmdXls);
        return vb::form<dlgOpenXls>();
    };
    const struct {
        // Held by reference: each row refers to one of the two lambdas above, which outlive the
        // table.
        const std::function<vb::Form&()>& open;
        const char* label;
        const char* text;
    } texts[] = {
        {conversion, "lbl3",
         "注意：「ミボレクス」の「temp」フォルダ内の「KokyakuDB.db」ファイルは、必ずバックアップをしてから、作業を開始して下さい。"},
        {conversion, "lbl1", "参照ボタンで現在利用している顧客データ'KokyakuDB.db'を選択してください。"},
        {salesWorkbook, "Label1", "表計算ソフト（LibreOffice）のコマンド"},
        {salesWorkbook, "Label2",
         "表計算ソフトを起動するためにコマンドまたはそのフルパスを設定し直さなければ作動しないことがあります。"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.label);
        // Each row opens its form again, so every text is read from a form that this row itself
        // put on screen.
        vb::Form& f = t.open();
        ASSERT_TRUE(f.isVisible());
        EXPECT_EQ(ui::child<vb::Label>(&f, QString::fromLatin1(t.label))->Caption(), QString::fromUtf8(t.text));
    }
    // The button is read from a sales-workbook dialog opened once more, because the table holds
    // labels only.
    EXPECT_EQ(ui::child<vb::CommandButton>(&salesWorkbook(), QStringLiteral("cmdXlsPath"))->text(), QStringLiteral("表計算ソフト設定"));
}

}  // namespace
