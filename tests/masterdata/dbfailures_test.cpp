// The table editors when a database cannot be used as usual: a database another program holds
// is named as in use (never as damaged), a refused save names its cause in Japanese, and ｷｬﾝｾﾙ
// afterwards shows the stored values again.
#include "dbstates.h"
#include "masterdata/dlgBankinSetting.h"
#include "masterdata/frmBuhin.h"
#include "masterdata/frmHikazeiSetting.h"
#include "masterdata/frmKaniSet.h"
#include "masterdata/frmKisoSetting.h"
#include "masterdata/frmNewMeka.h"
#include "masterdata/frmPaintName.h"
#include "masterdata_support.h"
#include "platform/db/report.h"
#include "platform/files/files.h"
#include "smalldisk.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QTableWidget>
#include <functional>
#include <memory>

namespace {

const QString kInUse = QStringLiteral("ほかのプログラムがこのデータベースを使用中です。");
const QString kDiskError = QStringLiteral("ディスクの読み書きに失敗しました。");

class DbFailureTest : public MasterdataTest {
protected:
    const ShortBusyWait quick;
};

TEST_F(DbFailureTest, ADatabaseAnotherProgramHoldsIsNamedInUse)
{
    // The rows a list or grid shows after the user turned to it once the hold has ended.
    const auto rowsOf = [](QAbstractItemView* view) { return view->model() ? view->model()->rowCount() : 0; };
    const auto readAgain = [rowsOf](QAbstractItemView* view) {
        ui::click(view);
        EXPECT_GT(rowsOf(view), 0);
    };
    const struct {
        const char* file;
        std::function<vb::Form&()> open;
        std::function<void()> turnToIt;  // none: the editor is opened again
    } cases[] = {
        {"temp/PartDB.db", [] () -> vb::Form& { return shown<dlgBankinSetting>(); }, nullptr},
        {"temp/PartDB.db", [] () -> vb::Form& { return shown<frmKisoSetting>(); }, nullptr},
        {"temp/PartDB.db", [] () -> vb::Form& { return shown<frmPaintName>(); },
         [&] { readAgain(vb::form<frmPaintName>().HFlgKubun->table()); }},
        {"temp/SettingDB.db", [] () -> vb::Form& { return shown<frmNewMeka>(); }, [&] { readAgain(vb::form<frmNewMeka>().DGM); }},
        {"data/Hikazei.db", [] () -> vb::Form& { return shown<frmHikazeiSetting>(); },
         [&] { readAgain(vb::form<frmHikazeiSetting>().DGH); }},
        {"data/CarSet.db", [] () -> vb::Form& { return shown<frmBuhin>(); }, [&] {
             readAgain(vb::form<frmBuhin>().dlstCarSec);
             EXPECT_GT(rowsOf(vb::form<frmBuhin>().dlstCType), 0);
         }},
        {"data/ZadoRadivazi.db", [] () -> vb::Form& { return shown<frmKaniSet>(); }, [&] {
             readAgain(vb::form<frmKaniSet>().dlstSA);
             EXPECT_GT(rowsOf(vb::form<frmKaniSet>().DG1), 0);
         }},
    };
    for (const auto& c : cases) {
        const QString file = files::path(QString::fromLatin1(c.file));
        HeldDatabase other(file);
        msg.clear();
        msg.answer(vb::vbOK);
        db::reads::newAction();  // each form is opened by a click of its own
        vb::Form& f = c.open();
        SCOPED_TRACE(f.objectName().toStdString());
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text.left(msg.last().text.indexOf(u'\r')), file + QStringLiteral(" を読み込めません。"));
        EXPECT_TRUE(msg.last().text.contains(QStringLiteral("\r\n") + kInUse)) << msg.last().text.toStdString();
        EXPECT_FALSE(msg.last().text.contains(QStringLiteral("壊れている"))) << msg.last().text.toStdString();
        EXPECT_EQ(msg.last().title, f.Caption());
        other.release();
        if (c.turnToIt) c.turnToIt();
        EXPECT_EQ(msg.boxes().size(), 1u);
        f.Unload();
        processEvents();
    }
}

// 編集, a value typed (and, on a failing disk, another row already changed), OK refused with its
// cause, then ｷｬﾝｾﾙ: every row as stored, the section usable again.
TEST_F(DbFailureTest, ACancelAfterARefusedSaveShowsTheStoredValues)
{
    const struct {
        const char* name;
        bool changeAnotherRowFirst;
        std::function<std::shared_ptr<void>()> fail;
        QString cause;
    } cases[] = {
        {"held by another program", false,
         [] { return std::make_shared<HeldDatabase>(files::path(QStringLiteral("temp/PartDB.db"))); }, kInUse},
        {"a failing disk", true, [] { return std::make_shared<FileSizeLimit>(64); }, kDiskError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = shown<frmKisoSetting>();
        const int rows = f.DGKiso->model()->rowCount();
        ui::clickRow(f.DGKiso, 2, 4);
        ui::click(f.cmdKEdit);
        if (c.changeAnotherRowFirst) {
            ui::type(f.txtK1, QStringLiteral("8.5"));
            ui::clickRow(f.DGKiso, 0, 4);  // the change is held with the section's others
        }
        ui::type(f.txtK1, QStringLiteral("9.5"));
        msg.clear();
        msg.answer(vb::vbOK);
        {
            const std::shared_ptr<void> failing = c.fail();
            ui::click(f.cmdKOK);
            ASSERT_EQ(msg.boxes().size(), 1u);
            EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("変更を保存できませんでした。\r\n") + c.cause))
                << msg.last().text.toStdString();
            EXPECT_FALSE(f.txtK1->Locked());  // still editing, with what was typed
            ui::click(f.cmdKCancel);          // the database still cannot be used
            EXPECT_EQ(msg.boxes().size(), 1u);
            EXPECT_EQ(f.DGKiso->model()->rowCount(), rows);
            EXPECT_TRUE(f.cmdKEdit->isEnabled());
            EXPECT_TRUE(f.cmdExit->isEnabled());
            ui::clickRow(f.DGKiso, 0, 4);
            EXPECT_EQ(f.txtK1->Text(), QStringLiteral("0.50"));
            ui::clickRow(f.DGKiso, 2, 4);
            EXPECT_EQ(f.txtK1->Text(), QStringLiteral("0.70"));
        }
        EXPECT_EQ(column(partDB(), QStringLiteral("KihonSisuDB"), QStringLiteral("1")).mid(0, 3),
                  (QStringList{"0.5", "0.6", "0.7"}));
        f.Unload();
        processEvents();
    }
}

}  // namespace
