// An estimate that LibreOffice has open (the sales workbook dialog opens any workbook) is not
// saved over: LibreOffice would later save its own copy over ours and the work would be lost.
#include "../core/mitumori_support.h"
#include "apptest.h"
#include "ui.h"
#include "workbook_support.h"

#include "core/dlgFname.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/dates.h"
#include "workbook/estimatexls.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

class OpenElsewhereTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        vb::setTodayForTesting(QDate(2026, 12, 14));
        forgetCurrentEstimateWorkbook();
    }

    // The saved estimate on the main form, as opened for editing.
    frmMitumori& openedEstimate()
    {
        mitumori::loadSampleDocument();
        gFileName = QStringLiteral("山田様261214.xlsx");
        gEditMode = true;
        EXPECT_TRUE(SaveEstimateXls());
        saved = wbtest::fileBytes(EstimateWorkbookPath());
        auto& f = vb::form<frmMitumori>();
        f.Show();
        ShowLoadedEstimate();
        return f;
    }

    // LibreOffice opens the workbook: its lock file stands beside it.
    static void openInLibreOffice()
    {
        QFile lock(files::lockFilePath(EstimateWorkbookPath()));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(",someone,host,14.12.2026 10:00,file:///home/someone/.config/libreoffice/4;");
    }

    static QStringList estimatesFolder()
    {
        return QDir(files::path(QStringLiteral("Mitsumori"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QByteArray saved;
};

TEST_F(OpenElsewhereTest, AnEstimateOpenInLibreOfficeIsNotSavedOver)
{
    struct Road {
        const char* name;
        bool editMode;
        std::function<void(ScriptedMsgBox&, frmMitumori&)> save;
    };
    const Road roads[] = {
        {"the save button", true,
         [](ScriptedMsgBox& boxes, frmMitumori& f) {
             boxes.answer(vb::vbOK);  // the refusal
             ui::click(f.cmdSave);
         }},
        {"the end button's overwrite", true,
         [](ScriptedMsgBox& boxes, frmMitumori& f) {
             boxes.answer(vb::vbYes);  // ファイルを上書き保存しますか？
             boxes.answer(vb::vbOK);
             ui::click(f.cmdEnd);
         }},
        {"the end button's file-name dialog", false,
         [](ScriptedMsgBox& boxes, frmMitumori& f) {
             boxes.answer(vb::vbYes);  // ファイルを保存しますか？
             auto hook = ui::whenShown<dlgFname>([&](dlgFname& d) {
                 EXPECT_EQ(d.lblFname->Caption(), QStringLiteral("山田様261214.xlsx"));
                 boxes.answer(vb::vbOK);
                 ui::click(d.OKButton);
                 EXPECT_TRUE(d.isVisible()) << "the dialog stays for another try";
                 ui::click(d.CancelButton);
             });
             ui::click(f.cmdEnd);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        auto& f = openedEstimate();
        gEditMode = road.editMode;
        openInLibreOffice();
        ui::type(f.txtMemo, QStringLiteral("開いている間の変更"));
        msg.clear();

        road.save(msg, f);

        const QString lock = files::lockFilePath(EstimateWorkbookPath());
        ASSERT_FALSE(msg.boxes().empty());
        EXPECT_EQ(msg.last().text, QStringLiteral("山田様261214.xlsxは表計算ソフトで開かれています。\r\n"
                                                  "見積書は保存されていません。表計算ソフトでこのファイルを閉じてから、もう一度保存してください。\r\n"
                                                  "（閉じてもこの表示が出るときは、") +
                                       lock + QStringLiteral("を削除してください。）"));
        EXPECT_EQ(msg.last().style, vb::vbOKOnly | vb::vbExclamation);
        EXPECT_EQ(msg.last().title, QStringLiteral("Mivorex"));
        EXPECT_EQ(msg.pending(), 0u);
        EXPECT_EQ(wbtest::fileBytes(EstimateWorkbookPath()), saved);
        EXPECT_EQ(estimatesFolder(), (QStringList{QStringLiteral(".~lock.山田様261214.xlsx#"), QStringLiteral("山田様261214.xlsx")}));
        // the document stays open, nothing lost
        EXPECT_EQ(endCount, 0);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(gMemo.startsWith(QStringLiteral("開いている間の変更"))) << gMemo.toStdString();
        EXPECT_FALSE(vb::isLoaded<dlgWait>());

        // closed in LibreOffice: the save goes through
        ASSERT_TRUE(QFile::remove(lock));
        msg.clear();
        gEditMode = true;
        ui::click(f.cmdSave);
        EXPECT_TRUE(msg.boxes().empty());
        EXPECT_NE(wbtest::fileBytes(EstimateWorkbookPath()), saved);
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
    }
}

}  // namespace
