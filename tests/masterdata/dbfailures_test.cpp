// The table editors when a database cannot be used as usual: a database another program holds
// is named as in use (never as damaged), a refused save names its cause in Japanese, and ｷｬﾝｾﾙ
// afterwards shows the stored values again.
#include "core/frmKaisya.h"
#include "customers/dlgNewTouroku.h"
#include "customers/frmKokyakuSett.h"
#include "dbstates.h"
#include "masterdata/dlgBankinSetting.h"
#include "masterdata/dlgNaibanSetting.h"
#include "masterdata/frmBSetting.h"
#include "masterdata/frmBuhin.h"
#include "masterdata/frmFukaSetting.h"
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

// Opened while another program holds its database: one message naming it in use, nothing shown.
// A turn to a list, grid or box while the hold lasts says so once more and shows nothing; the
// first turn after it has ended reads every table, with no message. No action waits for the held
// file more than once.
TEST_F(DbFailureTest, AHeldDatabaseIsNamedInUseAndReadAgainAtTheNextChoice)
{
    const auto rowsOf = [](QAbstractItemView* view) { return view->model() ? view->model()->rowCount() : 0; };
    using Views = std::vector<QAbstractItemView*>;
    using Boxes = std::vector<vb::TextBox*>;
    const auto click = [](QWidget* w) { ui::click(w); };
    const auto tabInto = [](QWidget* w) {
        // from the control before it in the tab order
        QWidget* before = w->previousInFocusChain();
        while (before != w && !(before->isVisible() && before->isEnabled() && (before->focusPolicy() & Qt::TabFocus)))
            before = before->previousInFocusChain();
        ui::focus(before);
        ui::tab(before);
        EXPECT_EQ(ui::focused(), w);
    };
    const struct {
        const char* file;
        std::function<vb::Form&()> open;
        std::function<Views()> views;  // the first is turned to
        std::function<Boxes()> boxes;  // boxes that show a stored value once read
        std::function<void(QWidget*)> turn;
        std::function<QWidget*()> target = nullptr;  // none: the first view
    } cases[] = {
        {"temp/PartDB.db", [] () -> vb::Form& { return shown<dlgBankinSetting>(); },
         [] { return Views{vb::form<dlgBankinSetting>().DG1}; }, [] { return Boxes{vb::form<dlgBankinSetting>().txtA}; }, click},
        {"temp/PartDB.db", [] () -> vb::Form& { return shown<frmKisoSetting>(); },
         [] { return Views{vb::form<frmKisoSetting>().DGKiso, vb::form<frmKisoSetting>().DGZairyo}; },
         [] { return Boxes{vb::form<frmKisoSetting>().txtK1}; }, tabInto},
        {"temp/PartDB.db", [] () -> vb::Form& { return shown<frmFukaSetting>(); },
         [] { return Views{vb::form<frmFukaSetting>().DGTone, vb::form<frmFukaSetting>().DGSasyu}; },
         [] { return Boxes{vb::form<frmFukaSetting>().txtBooth, vb::form<frmFukaSetting>().txtWax}; }, click},
        {"temp/PartDB.db", [] () -> vb::Form& { return shown<frmBSetting>(); },
         [] { return Views{vb::form<frmBSetting>().DGBampa, vb::form<frmBSetting>().DGBJyoken}; },
         [] { return Boxes{vb::form<frmBSetting>().txtJ}; }, click},
        {"temp/PartDB.db", [] () -> vb::Form& { return shown<dlgNaibanSetting>(); },
         [] { return Views{vb::form<dlgNaibanSetting>().DG1}; }, [] { return Boxes{}; }, click},
        {"temp/PartDB.db", [] () -> vb::Form& { return shown<frmPaintName>(); },
         [] { return Views{vb::form<frmPaintName>().HFlgKubun->table()}; }, [] { return Boxes{}; }, click},
        {"temp/SettingDB.db", [] () -> vb::Form& { return shown<frmNewMeka>(); },
         [] { return Views{vb::form<frmNewMeka>().DGM}; }, [] { return Boxes{}; }, click},
        {"temp/SettingDB.db", [] () -> vb::Form& { return shown<dlgNewTouroku>(); },
         [] { return Views{vb::form<dlgNewTouroku>().DG1}; }, [] { return Boxes{}; }, click},
        {"temp/KokyakuDB.db", [] () -> vb::Form& { return shown<frmKokyakuSett>(); },
         [] { return Views{vb::form<frmKokyakuSett>().DGK1, vb::form<frmKokyakuSett>().DGS1}; }, [] { return Boxes{}; },
         tabInto},
        {"temp/Jisya_Jyouhou.db", [] () -> vb::Form& { return shown<frmKaisya>(); }, [] { return Views{}; },
         [] { return Boxes{vb::form<frmKaisya>().txtKaisya, vb::form<frmKaisya>().txtZeiritu}; }, click,
         [] () -> QWidget* { return vb::form<frmKaisya>().txtKaisya; }},
        {"data/Hikazei.db", [] () -> vb::Form& { return shown<frmHikazeiSetting>(); },
         [] { return Views{vb::form<frmHikazeiSetting>().DGH}; }, [] { return Boxes{}; }, click},
        {"data/CarSet.db", [] () -> vb::Form& { return shown<frmBuhin>(); },
         [] { return Views{vb::form<frmBuhin>().dlstCarSec, vb::form<frmBuhin>().dlstCType}; }, [] { return Boxes{}; },
         click},
        {"data/ZadoRadivazi.db", [] () -> vb::Form& { return shown<frmKaniSet>(); },
         [] { return Views{vb::form<frmKaniSet>().dlstSA, vb::form<frmKaniSet>().DG1}; }, [] { return Boxes{}; }, click},
    };
    for (const auto& c : cases) {
        const QString file = files::path(QString::fromLatin1(c.file));
        HeldDatabase other(file);
        msg.clear();
        msg.answer(vb::vbOK);
        db::reads::newAction();  // each form is opened by a click of its own
        int waits = db::reads::waits();
        vb::Form& f = c.open();
        SCOPED_TRACE(f.objectName().toStdString());
        EXPECT_LE(db::reads::waits() - waits, 1);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text.left(msg.last().text.indexOf(u'\r')), file + QStringLiteral(" を読み込めません。"));
        EXPECT_TRUE(msg.last().text.contains(QStringLiteral("\r\n") + kInUse)) << msg.last().text.toStdString();
        EXPECT_FALSE(msg.last().text.contains(QStringLiteral("壊れている"))) << msg.last().text.toStdString();
        EXPECT_EQ(msg.last().title, f.Caption());
        for (QAbstractItemView* view : c.views()) EXPECT_EQ(rowsOf(view), 0) << view->objectName().toStdString();
        for (vb::TextBox* box : c.boxes()) EXPECT_EQ(box->Text(), QString()) << box->objectName().toStdString();
        QWidget* target = c.target ? c.target() : c.views().front();
        msg.answer(vb::vbOK);
        waits = db::reads::waits();
        c.turn(target);  // still held: said once more, and still nothing shown
        EXPECT_LE(db::reads::waits() - waits, 1);
        EXPECT_EQ(msg.boxes().size(), 2u);
        for (QAbstractItemView* view : c.views()) EXPECT_EQ(rowsOf(view), 0) << view->objectName().toStdString();
        for (vb::TextBox* box : c.boxes()) EXPECT_EQ(box->Text(), QString()) << box->objectName().toStdString();
        other.release();
        waits = db::reads::waits();
        c.turn(target);  // free again: read, with no wait and nothing said
        EXPECT_EQ(db::reads::waits(), waits);
        for (QAbstractItemView* view : c.views()) EXPECT_GT(rowsOf(view), 0) << view->objectName().toStdString();
        for (vb::TextBox* box : c.boxes()) EXPECT_NE(box->Text(), QString()) << box->objectName().toStdString();
        EXPECT_EQ(msg.boxes().size(), 2u);
        f.Unload();
        processEvents();
    }
}

// A list or grid filled by the user's choice while its database is held: the choice says so once
// and lists nothing; once the hold has ended, the user's turn to that list or grid reads it.
TEST_F(DbFailureTest, WhatAChoiceCouldNotReadIsReadAgainAtTheNextTurn)
{
    const auto rowsOf = [](QAbstractItemView* view) { return view->model() ? view->model()->rowCount() : 0; };
    const struct {
        const char* file;
        std::function<vb::Form&()> open;  // up to the choice before the held one
        std::function<void()> choose;
        std::function<QAbstractItemView*()> filled;
    } cases[] = {
        {"data/Toyota.db",
         [] () -> vb::Form& {
             auto& f = shown<frmBuhin>();
             ui::clickRow(f.dlstCarSec, 0);
             ui::clickRow(f.dlstCType, 0);
             ui::click(f.cmdNext);
             ui::clickRow(f.dlstBunrui, 0);
             return f;
         },
         [] { ui::clickRow(vb::form<frmBuhin>().dlstKubun, 0); }, [] () -> QAbstractItemView* { return vb::form<frmBuhin>().DG1; }},
        {"temp/PartDB.db", [] () -> vb::Form& { return shown<frmPaintName>(); },
         [] { ui::clickRow(vb::form<frmPaintName>().HFlgKubun->table(), 0, 0); },
         [] () -> QAbstractItemView* { return vb::form<frmPaintName>().DGPBuhin; }},
    };
    for (const auto& c : cases) {
        vb::Form& f = c.open();
        SCOPED_TRACE(f.objectName().toStdString());
        const QString file = files::path(QString::fromLatin1(c.file));
        auto other = std::make_unique<HeldDatabase>(file);
        msg.clear();
        msg.answer(vb::vbOK);
        c.choose();
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text.left(msg.last().text.indexOf(u'\r')), file + QStringLiteral(" を読み込めません。"));
        EXPECT_TRUE(msg.last().text.contains(kInUse)) << msg.last().text.toStdString();
        EXPECT_EQ(rowsOf(c.filled()), 0);
        other.reset();
        ui::click(c.filled());
        EXPECT_GT(rowsOf(c.filled()), 0);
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
