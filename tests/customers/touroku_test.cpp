// The registration number dialog and the registration place editor.
#include "core/document.h"
#include "customers/dlgNewTouroku.h"
#include "customers/dlgTouroku.h"
#include "customers/frmKokyaku.h"
#include "customers_support.h"
#include "dbstates.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "ui.h"

#include <QAbstractItemModel>
#include <QStringList>

namespace {

class TourokuTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // Clearing the table first makes the three inserts the whole place list, with 品川, 札幌 and
        // 練馬 in rowid order. Every index and count in the tests relies on this: three places,
        // index 1 is 札幌 and index 2 is 練馬.
        settings("DELETE FROM TourokuDB");
        for (const char* place : {"品川", "札幌", "練馬"})
            settings("INSERT INTO TourokuDB (Touroku) VALUES (?)", {QString::fromUtf8(place)});
    }
    // Opens a fresh connection for each statement. A failed ASSERT here returns from this helper
    // only, and the calling test goes on.
    static void settings(const char* sql, const QVariantList& params = {})
    {
        db::Connection cn;
        ASSERT_TRUE(cn.Open(QStringLiteral("temp\\SettingDB.mdb")));
        ASSERT_TRUE(cn.Execute(QString::fromUtf8(sql), params)) << cn.LastError().toStdString();
    }
    // Reads the stored places back in rowid order, so a newly added place comes last. If the query
    // fails the list is empty.
    static QStringList places()
    {
        db::Connection cn;
        cn.Open(QStringLiteral("temp\\SettingDB.mdb"));
        QSqlQuery q(cn.database());
        QStringList out;
        if (q.exec(QStringLiteral("SELECT Touroku FROM TourokuDB ORDER BY rowid")))
            while (q.next()) out << q.value(0).toString();
        return out;
    }
    // Returns the text the grid's model shows in column 0 of the given row, which is not
    // necessarily what the database holds.
    static QString cell(db::DataGrid* grid, int row)
    {
        return grid->model()->data(grid->model()->index(row, 0)).toString();
    }
    // The editor as the settings hub opens it (shown here modeless so the test can drive it).
    dlgNewTouroku& editorFromSettings()
    {
        // The flag is set before the form is fetched and shown, so the editor opens as the
        // settings hub would open it. The Exit test later checks that the flag is cleared again.
        gFromSetting = true;
        auto& e = vb::form<dlgNewTouroku>();
        e.Show();
        return e;
    }
};

TEST_F(TourokuTest, TheNumberIsComposedAsTypedAndWrittenIntoTheRegister)
{
    auto& d = vb::form<dlgTouroku>();
    d.Show();
    EXPECT_EQ(d.Caption(), QStringLiteral("登録番号"));
    EXPECT_TRUE(d.lbl2->Caption().isEmpty());
    ASSERT_EQ(d.cboT1->count(), 3);
    // Index 1 in the place list is 札幌, which is why the composed number below starts with 札幌.
    ui::chooseComboItem(d.cboT1, 1);
    ui::enter(d.cboT1);
    EXPECT_EQ(ui::focused(), d.txtT2);
    ui::type(d.txtT2, QStringLiteral("5a00"));  // the letter goes, three digits at most
    EXPECT_EQ(d.txtT2->Text(), QStringLiteral("500"));
    ui::enter(d.txtT2);
    ui::type(d.txtT3, QStringLiteral("まみ"));   // one character of any kind
    EXPECT_EQ(d.txtT3->Text(), QStringLiteral("ま"));
    ui::enter(d.txtT3);
    ui::type(d.txtT4, QStringLiteral("1234"));
    // The label joins place, number, character and digits with no separators: 札幌 + 500 + ま + 1234.
    EXPECT_EQ(d.lbl2->Caption(), QStringLiteral("札幌500ま1234"));
    ui::enter(d.txtT4);
    EXPECT_EQ(ui::focused(), d.OKButton);
    ui::click(d.OKButton);  // the register is not open: nothing to write, nothing opened
    processEvents();
    EXPECT_FALSE(vb::isLoaded<dlgTouroku>());
    EXPECT_FALSE(vb::isLoaded<frmKokyaku>());
}

TEST_F(TourokuTest, TheDialogIsModalToTheRegister)
{
    auto& k = vb::form<frmKokyaku>();
    k.Show();
    // Puts the register into vehicle edit mode, which is checked as still in force after the
    // dialog closes. The number box is emptied so that the empty result can be seen.
    ui::click(k.cmdEditS);
    k.txtTouroku->setText(QString());
    // The hook runs while the dialog is on screen, so the register's state is checked while it is
    // waiting for the dialog.
    auto hook = ui::whenShown<dlgTouroku>([&k](dlgTouroku& d) {
        // the register waits: it can neither change its mode nor close meanwhile
        EXPECT_TRUE(d.isShownModal());
        EXPECT_EQ(d.windowModality(), Qt::ApplicationModal);
        ui::click(d.OKButton);  // nothing chosen or typed: an empty number
        EXPECT_TRUE(k.txtTouroku->Text().isEmpty());
    });
    ui::doubleClick(k.txtTouroku);
    processEvents();
    EXPECT_FALSE(vb::isLoaded<dlgTouroku>());
    EXPECT_EQ(k.mode(), frmKokyaku::Mode::VehicleEdit);
}

// While another program holds the settings database the place list cannot be read: that is
// said once, in the user's words, the list stays empty, and opening it after the hold has ended
// reads it again.
TEST_F(TourokuTest, APlaceListThatCannotBeReadIsSaidOnceAndReadAgainWhenOpened)
{
    const ShortBusyWait quick;
    auto& k = vb::form<frmKokyaku>();
    k.Show();
    ui::click(k.cmdEditS);
    k.txtTouroku->setText(QString());
    // Kept in a unique_ptr so that the hook can end the hold partway through the dialog with
    // reset().
    auto other = std::make_unique<HeldDatabase>(files::path(QStringLiteral("temp/SettingDB.db")));
    ASSERT_TRUE(other->holding());
    // The expected text is the database path followed by two fixed sentences. It is matched with
    // startsWith, so further text may follow.
    const QString said = files::path(QStringLiteral("temp/SettingDB.db")) + QStringLiteral(" を読み込めません。\r\n") +
                         QStringLiteral("ほかのプログラムがこのデータベースを使用中です。");
    // Queues the OK answer before the first box appears on opening.
    msg.answer(vb::vbOK);
    auto hook = ui::whenShown<dlgTouroku>([&](dlgTouroku& d) {
        // Exactly one box has been shown by this point, so the read made when the dialog opened
        // failed and was reported.
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_TRUE(msg.last().text.startsWith(said)) << msg.last().text.toStdString();
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_EQ(msg.last().title, QStringLiteral("登録番号"));
        EXPECT_EQ(d.cboT1->count(), 0);
        msg.answer(vb::vbOK);
        ui::key(d.cboT1, Qt::Key_Down);  // still held: said again, nothing listed
        EXPECT_EQ(msg.boxes().size(), 2u);
        EXPECT_EQ(d.cboT1->count(), 0);
        ui::tab(d.cboT1);  // moving on reads nothing
        EXPECT_EQ(ui::focused(), d.txtT2);
        // The hold ends here, so the next drop-down reads the list again.
        other.reset();
        ui::key(d.cboT1, Qt::Key_Down);  // read now, and the first place chosen
        EXPECT_EQ(d.cboT1->count(), 3);
        EXPECT_EQ(d.cboT1->Text(), QStringLiteral("品川"));
        // A second Down after a successful read shows no further box and moves the choice to 札幌,
        // as the final 札幌500 shows.
        ui::key(d.cboT1, Qt::Key_Down);
        EXPECT_EQ(msg.boxes().size(), 2u);
        ui::type(d.txtT2, QStringLiteral("500"));
        ui::click(d.OKButton);
    });
    ui::doubleClick(k.txtTouroku);
    processEvents();
    EXPECT_FALSE(vb::isLoaded<dlgTouroku>());
    EXPECT_EQ(k.txtTouroku->Text(), QStringLiteral("札幌500"));
    EXPECT_EQ(msg.boxes().size(), 2u);
}

TEST_F(TourokuTest, ANewPlaceIsStoredWithOkAndDroppedWithCancel)
{
    auto& e = editorFromSettings();
    EXPECT_EQ(e.Caption(), QStringLiteral("新規登録地"));
    EXPECT_FALSE(e.OKButton->isEnabled());
    ui::click(e.cmdNew);
    EXPECT_FALSE(e.cmdExit->isEnabled());
    ui::type(e.DG1, QStringLiteral("旭川"));
    ui::click(e.OKButton);
    // The new place is appended and comes back last in rowid order.
    EXPECT_EQ(places(), QStringList({"品川", "札幌", "練馬", "旭川"}));
    EXPECT_TRUE(e.cmdNew->isEnabled());
    EXPECT_FALSE(e.OKButton->isEnabled());

    ui::click(e.cmdNew);
    ui::type(e.DG1, QStringLiteral("函館"));
    ui::click(e.CancelButton);
    // Cancel drops the unsaved row from both the database and the grid, and the grid returns to
    // read-only.
    EXPECT_EQ(places().size(), 4);
    EXPECT_EQ(e.DG1->model()->rowCount(), 4);
    EXPECT_FALSE(e.DG1->model()->flags(e.DG1->model()->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(TourokuTest, AnEditIsStoredWithOkOrUndoneWithCancel)
{
    auto& e = editorFromSettings();
    ui::click(e.cmdEdit);
    // Row 2 is 練馬, the row that is edited.
    ui::clickRow(e.DG1, 2);
    ui::type(e.DG1, QStringLiteral("足立"));
    ui::click(e.CancelButton);
    // Cancel restores the cell in the grid as well as leaving the database unchanged.
    EXPECT_EQ(cell(e.DG1, 2), QStringLiteral("練馬"));
    EXPECT_EQ(places().at(2), QStringLiteral("練馬"));
    ui::click(e.cmdEdit);
    ui::clickRow(e.DG1, 2);
    ui::type(e.DG1, QStringLiteral("足立"));
    ui::click(e.OKButton);
    EXPECT_EQ(places(), QStringList({"品川", "札幌", "足立"}));
}

TEST_F(TourokuTest, DeletionIsArmedAskedAndCanBeCalledOff)
{
    auto& e = editorFromSettings();
    ui::click(e.cmdDel);
    ui::clickRow(e.DG1, 2);
    msg.answer(vb::vbNo);
    // With No as the answer nothing is deleted, and OK and Cancel stay enabled so the deletion can
    // still be confirmed or called off.
    ui::click(e.OKButton);
    EXPECT_EQ(msg.last().text, QStringLiteral("削除します。よろしいですか？"));
    EXPECT_EQ(msg.last().style, vb::vbYesNo | vb::vbExclamation);
    EXPECT_EQ(msg.last().title, QStringLiteral("削除"));
    EXPECT_EQ(places().size(), 3);
    EXPECT_TRUE(e.OKButton->isEnabled());
    EXPECT_TRUE(e.CancelButton->isEnabled());
    msg.answer(vb::vbYes);
    ui::click(e.OKButton);
    EXPECT_EQ(places(), QStringList({"品川", "札幌"}));
    EXPECT_EQ(e.DG1->Row(), 1);  // the new last row
    EXPECT_TRUE(e.cmdExit->isEnabled());

    ui::click(e.cmdDel);
    // Arming deletion and then cancelling turns grid deletion off again and enables New.
    ui::click(e.CancelButton);
    EXPECT_TRUE(e.cmdNew->isEnabled());
    EXPECT_FALSE(e.DG1->AllowDelete());

    ui::click(e.cmdExit);  // back to the settings: the flag is cleared, nothing else opens
    processEvents();
    EXPECT_FALSE(gFromSetting);
    EXPECT_FALSE(vb::isLoaded<dlgNewTouroku>());
    EXPECT_FALSE(vb::isLoaded<dlgTouroku>());
}

TEST_F(TourokuTest, TheEditorOpenedFromTheDialogReturnsToItsInput)
{
    auto& d = vb::form<dlgTouroku>();
    d.Show();
    ui::type(d.txtT2, QStringLiteral("300"));
    auto hook = ui::whenShown<dlgNewTouroku>([](dlgNewTouroku& e) {
        ui::click(e.cmdNew);
        ui::type(e.DG1, QStringLiteral("旭川"));
        ui::click(e.OKButton);
        ui::click(e.cmdExit);
    });
    // The new place is stored, but the dialog's list still has 3 entries, it keeps its typed
    // number, and gFromSetting stays false.
    ui::click(d.cmdTuika);
    processEvents();
    EXPECT_FALSE(vb::isLoaded<dlgNewTouroku>());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.txtT2->Text(), QStringLiteral("300"));
    EXPECT_EQ(places().size(), 4);
    EXPECT_EQ(d.cboT1->count(), 3);  // read when the dialog opened
    EXPECT_FALSE(gFromSetting);
}

}  // namespace
