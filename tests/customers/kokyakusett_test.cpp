// The raw customer table view and the conversion form, as the settings screens open them.
#include "core/frmMitumori.h"
#include "customers/frmExp.h"
#include "customers/frmKokyaku.h"
#include "customers/frmKokyakuSett.h"
#include "customers_support.h"
#include "core/startup.h"
#include "dbstates.h"
#include "platform/settings/settings.h"
#include "smalldisk.h"
#include "steps.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "ui.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <iostream>
#include <memory>
#include <utility>

namespace {

using namespace customers;

// Each case gives the form's width and height and the four rectangles expected back. The grids
// take the width less 150 and each takes half of the height less 1000, rounded half to even. For
// 9000 that is (9000 − 1000) / 2 = 4000. For 10801 the half is 4900.5, which gives 4900. For 10803
// it is 4901.5, which gives 4902. The vehicles grid starts right under the customers grid: 10 +
// 4000 = 4010.
TEST(KokyakuSettLayout, GridsButtonAndLabelFollowTheFormSize)
{
    // The button sits at width − 1965 and height − 870, for example 12000 − 1965 = 10035 and 9000
    // − 870 = 8130. The label sits at height − 700 and is width − 1950 wide. A width of 18000.4
    // shows that fractions round away: 18000.4 − 150 = 17850.4, which gives 17850.
    struct Case {
        double w, h;
        QRect customers, vehicles, button, label;
    } cases[] = {
        {12000, 9000, {10, 10, 11850, 4000}, {10, 4010, 11850, 4000}, {10035, 8130, 1800, 350}, {10, 8300, 10050, 300}},
        // half of 10801 less 500 is 4900.5: the even neighbour
        {18000, 10801, {10, 10, 17850, 4900}, {10, 4910, 17850, 4900}, {16035, 9931, 1800, 350}, {10, 10101, 16050, 300}},
        {18000.4, 10803, {10, 10, 17850, 4902}, {10, 4912, 17850, 4902}, {16035, 9933, 1800, 350}, {10, 10103, 16050, 300}},
    };
    for (const Case& c : cases) {
        const KokyakuSettLayout l = kokyakuSettLayout(c.w, c.h);
        // The height is streamed into each failure message, since it is what tells the cases
        // apart.
        EXPECT_EQ(l.customers, c.customers) << c.h;
        EXPECT_EQ(l.vehicles, c.vehicles) << c.h;
        EXPECT_EQ(l.exitButton, c.button) << c.h;
        EXPECT_EQ(l.label, c.label) << c.h;
    }
}

// The fixture reaches the settings view through the vb form registry, so open() shows the one
// instance that registry holds. The tests below use `vb::isLoaded` to check whether that instance
// has been unloaded.
class KokyakuSettTest : public CustomersTest {
protected:
    frmKokyakuSett& open()
    {
        auto& f = vb::form<frmKokyakuSett>();
        f.Show();
        return f;
    }
    // Reads a cell as the grid's model presents it, which is the value on screen and not the
    // stored one. Tests compare it with a SQL read of the database to tell a pending edit from a
    // saved one.
    static QString cell(db::DataGrid* g, int row, int column)
    {
        return g->model()->data(g->model()->index(row, column)).toString();
    }
};

TEST_F(KokyakuSettTest, BothTablesAreShownAndACellEditIsStoredWhenTheRowIsLeft)
{
    auto& f = open();
    EXPECT_EQ(f.Caption(), QStringLiteral("顧客情報編集"));
    EXPECT_EQ(f.Label1->Caption(), QStringLiteral("各データを編集する前に顧客DBのバックアップをしてください。 (Deleteキー：削除)"));
    // These are the fixture's seeded rows: five customers and eight vehicles. The delete and
    // conversion tests below count from these same numbers.
    EXPECT_EQ(f.DGK1->model()->rowCount(), 5);
    EXPECT_EQ(f.DGS1->model()->rowCount(), 8);
    EXPECT_EQ(f.DGK1->model()->columnCount(), 18);
    EXPECT_EQ(f.DGK1->Caption(), QStringLiteral("顧客情報（KNo）"));
    EXPECT_EQ(f.DGS1->Caption(), QStringLiteral("車両情報(SNo)"));
    EXPECT_EQ(f.DGK1->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("〒（会社）"));
    EXPECT_EQ(f.DGS1->model()->headerData(18, Qt::Horizontal).toString(), QStringLiteral("走行距離"));
    EXPECT_EQ(f.DGS1->model()->columnCount(), 19);
    // Widths are given in twips and converted to pixels, so the check does not depend on the
    // screen's resolution.
    EXPECT_EQ(f.DGK1->columnWidth(16), db::DataGrid::twipsToPixels(495));
    EXPECT_EQ(f.DGS1->columnWidth(8), db::DataGrid::twipsToPixels(1005));
    // the grids share the height, the close button sits at the bottom right
    EXPECT_EQ(f.DGK1->height(), f.DGS1->height());
    EXPECT_LT(f.DGS1->geometry().bottom(), f.cmdExit->geometry().top());
    EXPECT_GT(f.cmdExit->geometry().left(), f.width() / 2);

    // Typing and Enter only end the cell edit. The row is saved when another row is clicked, and
    // only then does the SQL read see the new TEL.
    ui::clickRow(f.DGK1, 0, 13);  // TEL of customer 1
    ui::type(f.DGK1, QStringLiteral("03-1111-2222"));
    ui::enter(f.DGK1);
    ui::clickRow(f.DGK1, 1, 13);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEL FROM Kokyaku_Jyouhou WHERE KNo = 1")).toString(), QStringLiteral("03-1111-2222"));
    ui::click(f.cmdExit);
    processEvents();
    // 閉じる unloads the form rather than just hiding it.
    EXPECT_FALSE(vb::isLoaded<frmKokyakuSett>());
}

TEST_F(KokyakuSettTest, ACustomerWithVehiclesIsNotDeleted)
{
    // Customer 6 has no vehicles, so it is the one row that can be deleted without first removing
    // vehicles.
    addCustomer(6, QStringLiteral("車なし"));
    auto& f = open();
    ui::clickRow(f.DGK1, 0);
    // The reply is queued before the key, because the box opens inside the key handler.
    msg.answer(vb::vbOK);
    ui::key(f.DGK1, Qt::Key_Delete);
    EXPECT_EQ(msg.last().text, QStringLiteral("この顧客には車両データがあります。\r\n先に車両データを削除してください。"));
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 6);
    EXPECT_EQ(f.DGK1->model()->rowCount(), 6);

    // Row 5 is the customer added above. It goes at once, with no question asked, as the box count
    // at the end confirms.
    ui::clickRow(f.DGK1, 5);
    ui::key(f.DGK1, Qt::Key_Delete);
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 5);

    // Once the only vehicle of customer 1 is gone, the same Delete on customer 1 succeeds. This
    // shows that the refusal depends on the vehicle count alone.
    ui::clickRow(f.DGS1, 0);  // the vehicle of customer 1, then customer 1 itself
    ui::key(f.DGS1, Qt::Key_Delete);
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Syaryou")), 7);
    ui::clickRow(f.DGK1, 0);
    ui::key(f.DGK1, Qt::Key_Delete);
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 4);
    // Only the first refusal raised a box; no deletion asked for confirmation.
    EXPECT_EQ(msg.boxes().size(), 1u);
}

// Vehicles that cannot be counted may be there: the customer is not deleted, and why is said.
TEST_F(KokyakuSettTest, ACustomerWhoseVehiclesCannotBeCountedIsNotDeleted)
{
    auto& f = open();
    // Renaming the owner column makes the vehicle count query fail, while the customer table
    // itself still reads.
    exec(QStringLiteral("ALTER TABLE Kokyaku_Syaryou RENAME COLUMN KNo TO KNo_"));
    ui::clickRow(f.DGK1, 0);
    msg.answer(vb::vbOK);
    ui::key(f.DGK1, Qt::Key_Delete);
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 5);
    EXPECT_EQ(f.DGK1->model()->rowCount(), 5);
    ASSERT_EQ(msg.boxes().size(), 1u);
    // The message names the unreadable database, and the next check requires it to name the column
    // the query needed.
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("を読み込めません。"))) << msg.last().text.toStdString();
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("KNo"))) << msg.last().text.toStdString();
}

TEST_F(KokyakuSettTest, TextInANumberColumnIsRefusedWithItsReason)
{
    struct Case {
        const char* name;
        // True picks the customers' grid (DGK1), false the vehicles' grid (DGS1).
        bool customers;  // which grid
        int column;
        const char* typed;
        const char* message;
        const char* check;  // the stored value, read back
    } cases[] = {
        {"customer number", true, 0, "abc",
         "「KNo」には数値しか入力できません。「abc」は数値ではありません。\r\n元の値「1」のままです。",
         "SELECT KNo FROM Kokyaku_Jyouhou WHERE rowid = 1"},
        {"owner of a vehicle", false, 1, "ｘ",
         "「KNo」には数値しか入力できません。「ｘ」は数値ではありません。\r\n元の値「1」のままです。",
         "SELECT KNo FROM Kokyaku_Syaryou WHERE rowid = 1"},
        {"addressee kind emptied", true, 16, "",
         "「区分」は空欄にできません。数値を入力してください。\r\n元の値「0」のままです。",
         "SELECT KKubun FROM Kokyaku_Jyouhou WHERE rowid = 1"},
    };
    auto& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::DataGrid* grid = c.customers ? f.DGK1 : f.DGS1;
        // The value on screen before editing. Both the grid and the database must end up with it
        // again.
        const QString before = cell(grid, 0, c.column);
        ui::clickRow(grid, 0, c.column);
        ui::key(grid, Qt::Key_F2);  // the cell's editor with its text selected
        // An empty case clears the selected editor text with Delete, because typing an empty
        // string would change nothing.
        if (QString::fromUtf8(c.typed).isEmpty()) ui::key(ui::focused(), Qt::Key_Delete);
        else ui::type(ui::focused(), QString::fromUtf8(c.typed));
        // The box opens when the row is left, so its reply must be queued before that click.
        msg.answer(vb::vbOK);
        ui::enter(ui::focused());
        ui::clickRow(grid, 1, c.column);  // leaving the row
        processEvents();
        ASSERT_FALSE(msg.boxes().empty());
        EXPECT_EQ(msg.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_EQ(msg.last().title, QStringLiteral("顧客情報編集"));
        // A refused value is put back in the grid itself, not only left unstored.
        EXPECT_EQ(cell(grid, 0, c.column), before);
        EXPECT_EQ(scalar(QString::fromUtf8(c.check)).toString(), before);
    }
    // Exactly one box per case: nothing else in the loop raised one.
    EXPECT_EQ(msg.boxes().size(), std::size(cases));
}

// A change the database refuses when its row is left: one box names the cause and says how to
// go on; the row stays current with what was typed until it is put right, or Escape takes it
// back. A read-only medium needs a small disk of the test's own; where none can be made the
// other cases still run.
TEST_F(KokyakuSettTest, ARowTheDatabaseRefusesIsSaidAndKeptUntilPutRightOrEscaped)
{
    // The small disk remounted read-only while it lives.
    struct ReadOnlyDisk {
        // The mount is made read-only for as long as this object lives. The destructor makes it
        // writable again even when a check fails in between.
        explicit ReadOnlyDisk(const QString& f) : folder(f)
        {
            EXPECT_TRUE(setReadOnlyMount(folder, true, &why)) << why.toStdString();
        }
        ~ReadOnlyDisk() { EXPECT_TRUE(setReadOnlyMount(folder, false, &why)) << why.toStdString(); }
        QString folder, why;
    };
    // A disk of 4096 (in units set by runOnSmallDisk) is needed only for the read-only case. In
    // the Done state this run stops here. In the Inside state the program folder, with its
    // settings store, is set up again on that disk.
    const SmallDisk disk = runOnSmallDisk(4096);
    if (disk.state == SmallDisk::Done) return;
    const QString folder = disk.folder + QStringLiteral("/Mivorex");
    if (disk.state == SmallDisk::Inside) {  // the program folder on the small disk
        qputenv("MIVOREX_HOME", folder.toLocal8Bit());
        settings::setStoreFolderForTesting(folder + QStringLiteral("/.settings"));
        ASSERT_TRUE(setupProgramFolder());
    }
    // Kept alive for the whole test, so it covers every case in the loop.
    const ShortBusyWait quick;
    // The database the HeldDatabase case holds while the row is left.
    const QString file = programPath(QStringLiteral("temp/KokyakuDB.db"));
    // The last line of the message for refusals the clerk can fix by editing. A held database
    // instead asks the clerk to wait and retry.
    const char* const kPutRight = "入力した値はこの行に残っています。値を直してから行を移るか、Escキーで変更を取り消してください。";
    // Each hook returns an owner whose lifetime keeps its condition in force: a hold on the file
    // or a read-only mount. Resetting the pointer ends the condition.
    const struct {
        const char* name;
        int column;
        const char* typed;
        const char* putRight;  // typed next, and then stored; none: Escape
        const char* cause;
        const char* next;  // what to do, the message's last line
        std::function<std::shared_ptr<void>()> beforeOpening, beforeLeaving;
    } cases[] = {
        {"a number another customer has", 0, "2", "6", "「KNo」の値がすでにほかの行にあります。", kPutRight, {}, {}},
        {"held by another program", 13, "03-9999-9999", nullptr, "ほかのプログラムがこのデータベースを使用中です。",
         "入力した値はこの行に残っています。しばらく待ってからもう一度行を移るか、Escキーで変更を取り消してください。", {},
         [&] { return std::make_shared<HeldDatabase>(file); }},
        {"a read-only medium", 13, "03-9999-9999", nullptr, "このデータベースには書き込めません", kPutRight,
         [&]() -> std::shared_ptr<void> {
             // Without the small disk in the Inside state, nullptr tells the loop to skip this
             // case.
             if (disk.state != SmallDisk::Inside) return nullptr;
             return std::make_shared<ReadOnlyDisk>(disk.folder);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The medium is set up before the form opens, so the view is opened from a medium it
        // cannot write.
        const std::shared_ptr<void> medium = c.beforeOpening ? c.beforeOpening() : nullptr;
        if (c.beforeOpening && !medium) {
            std::cout << "skipped: " << c.name << " (no small disk: " << disk.why.toStdString() << ")\n";
            continue;
        }
        auto& f = open();
        // The stored value and its column's field name are taken before editing. They are used to
        // read the database directly afterwards.
        const QString stored = cell(f.DGK1, 0, c.column);
        const QString field = f.DGK1->DataSource()->FieldName(c.column);
        ui::clickRow(f.DGK1, 0, c.column);
        ui::key(f.DGK1, Qt::Key_F2);
        ui::type(ui::focused(), QString::fromUtf8(c.typed));
        ui::enter(ui::focused());
        processEvents();  // the editor hands its text over, as before any next click
        // The hold starts after the cell edit has been handed over but before the row is left.
        // That way only the save meets it.
        std::shared_ptr<void> state = c.beforeLeaving ? c.beforeLeaving() : nullptr;
        // Clearing here means only boxes raised by leaving the row are counted.
        msg.clear();
        msg.answer(vb::vbOK);
        ui::clickRow(f.DGK1, 1, c.column);
        processEvents();
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("この行の変更を保存できませんでした。\r\n") +
                                               QString::fromUtf8(c.cause)))
            << msg.last().text.toStdString();
        EXPECT_TRUE(msg.last().text.endsWith(QStringLiteral("\r\n") + QString::fromUtf8(c.next)))
            << msg.last().text.toStdString();
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_EQ(msg.last().title, QStringLiteral("顧客情報編集"));
        // After the refusal the grid keeps row 0 current and selected, and it still shows the
        // typed text.
        EXPECT_EQ(f.DGK1->Row(), 0);
        EXPECT_TRUE(f.DGK1->selectionModel()->isRowSelected(0, QModelIndex()));
        EXPECT_EQ(cell(f.DGK1, 0, c.column), QString::fromUtf8(c.typed));
        // The hold or mount is released before reading, so the SQL read itself cannot fail.
        state.reset();
        const QString read = QStringLiteral("SELECT %1 FROM Kokyaku_Jyouhou WHERE rowid = 1").arg(field);
        // The database still has the stored value: the refused change was never written.
        EXPECT_EQ(scalar(read).toString(), stored);

        // The duplicate number 2 is replaced by 6, which no customer among the five seeded ones
        // has.
        if (c.putRight) {
            ui::clickRow(f.DGK1, 0, c.column);
            ui::key(f.DGK1, Qt::Key_F2);
            ui::type(ui::focused(), QString::fromUtf8(c.putRight));
            ui::enter(ui::focused());
            processEvents();
        } else {
            // Escape drops the pending change and brings back the stored value at once.
            ui::escape(f.DGK1);
            EXPECT_EQ(cell(f.DGK1, 0, c.column), stored);
        }
        // Leaving the row now raises no new box, and the current row moves to 1.
        ui::clickRow(f.DGK1, 1, c.column);
        processEvents();
        EXPECT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(f.DGK1->Row(), 1);
        const QString now = c.putRight ? QString::fromUtf8(c.putRight) : stored;
        EXPECT_EQ(cell(f.DGK1, 0, c.column), now);
        // Unloading flushes nothing further. The read after it checks that what was stored
        // survives the form closing.
        f.Unload();
        processEvents();
        EXPECT_EQ(scalar(read).toString(), now);
    }
}

// Closing the view stores a row's change still pending, as leaving the row would; a change the
// database refuses keeps the window open until the clerk drops it or puts it right.
TEST_F(KokyakuSettTest, ClosingStoresAPendingRowAndAsksAboutARefusedOne)
{
    const struct {
        const char* name;
        // True closes through the window's close box, false through the 閉じる button (cmdExit).
        bool closeBox;    // else 閉じる
        int row, column;  // of the customers' grid
        const char* typed;
        bool enter;       // Enter hands the cell over; without it the cell is still being typed
        bool leaveFirst;  // the row was left (and refused) before the window was closed
        int answer;       // to the question about a refused change; 0: none is asked
        const char* stored;
    } cases[] = {
        {"〒 typed, Enter, 閉じる", false, 1, 10, "100-0001", true, false, 0, "100-0001"},
        {"〒 still being typed, close box", true, 1, 10, "100-0002", false, false, 0, "100-0002"},
        {"KNo 2 for customer 3, 閉じる, put right", false, 2, 0, "2", true, false, vb::vbNo, "3"},
        {"KNo 2 refused on leaving, close box, dropped", true, 2, 0, "2", true, true, vb::vbYes, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = open();
        const QString field = f.DGK1->DataSource()->FieldName(c.column);
        // The read assumes rowid follows grid order, so grid row r is rowid r + 1.
        const QString read = QStringLiteral("SELECT %1 FROM Kokyaku_Jyouhou WHERE rowid = %2").arg(field).arg(c.row + 1);
        ui::clickRow(f.DGK1, c.row, c.column);
        ui::key(f.DGK1, Qt::Key_F2);
        ui::type(ui::focused(), QString::fromUtf8(c.typed));
        // Without Enter the text is still in the editor when the window closes, and closing must
        // take it from there.
        if (c.enter) ui::enter(ui::focused());
        processEvents();
        // Here the row is left first and refused with an OK. The close that follows then meets a
        // change already known to be refused.
        if (c.leaveFirst) {
            msg.answer(vb::vbOK);
            ui::clickRow(f.DGK1, c.row + 1, c.column);
            processEvents();
        }
        msg.clear();
        // An answer of 0 queues nothing, so any unexpected box would go unanswered and be counted.
        if (c.answer) msg.answer(c.answer);
        if (c.closeBox) ui::closeBox(f);
        else ui::click(f.cmdExit);
        processEvents();
        if (c.answer) {
            ASSERT_EQ(msg.boxes().size(), 1u);
            EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("この行の変更を保存できませんでした。\r\n「KNo」の値がすでにほかの行にあります。")))
                << msg.last().text.toStdString();
            EXPECT_TRUE(msg.last().text.endsWith(QStringLiteral("\r\n\r\n変更を取り消して閉じますか？\r\nはい：変更を取り消して閉じる\r\n"
                                                                 "いいえ：閉じずに値を直す")))
                << msg.last().text.toStdString();
            // No is the default button, so Enter keeps the window and the typed value.
            EXPECT_EQ(msg.last().style, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
            EXPECT_EQ(msg.last().title, QStringLiteral("顧客情報編集"));
        } else {
            EXPECT_TRUE(msg.boxes().empty());
        }
        // For the refused duplicate the database keeps 3, the customer's own number, whatever the
        // answer.
        EXPECT_EQ(scalar(read).toString(), QString::fromUtf8(c.stored));
        // Only No keeps the window open. Yes drops the change and closes it.
        const bool kept = c.answer == vb::vbNo;
        EXPECT_EQ(vb::isLoaded<frmKokyakuSett>(), kept);
        if (!kept) continue;
        EXPECT_EQ(cell(f.DGK1, c.row, c.column), QString::fromUtf8(c.typed));
        EXPECT_EQ(f.DGK1->Row(), c.row);
        // A second close answered Yes leaves the stored value untouched.
        msg.answer(vb::vbYes);  // dropped after all
        ui::click(f.cmdExit);
        processEvents();
        EXPECT_FALSE(vb::isLoaded<frmKokyakuSett>());
        EXPECT_EQ(scalar(read).toString(), QString::fromUtf8(c.stored));
    }
}

TEST_F(KokyakuSettTest, AMissingDatabaseIsReported)
{
    // Removing the file first lets the check below show that opening the view does not create it
    // again.
    ASSERT_TRUE(QFile::remove(programPath(QStringLiteral("temp/KokyakuDB.db"))));
    msg.answer(vb::vbOK);
    auto& f = open();
    EXPECT_TRUE(msg.last().text.endsWith(QStringLiteral("KokyakuDB.db を読み込めません。\r\nファイルがありません。")))
        << msg.last().text.toStdString();
    // With no database the grid opens empty instead of failing.
    EXPECT_EQ(f.DGK1->model()->rowCount(), 0);
    EXPECT_FALSE(QFile::exists(programPath(QStringLiteral("temp/KokyakuDB.db"))));
}

class FrmExpTest : public CustomersTest {
protected:
    // The file dialog responder is cleared so that later tests get the normal dialog again.
    void TearDown() override
    {
        vb::setOpenFileResponder(nullptr);
        CustomersTest::TearDown();
    }
    frmExp& open()
    {
        auto& f = vb::form<frmExp>();
        f.Show();
        return f;
    }
    // Returns an empty array when the file cannot be opened, so a missing file compares unequal to
    // real content.
    static QByteArray bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(FrmExpTest, TheConvertButtonFollowsThePathAndTheChooserFillsIt)
{
    auto& f = open();
    EXPECT_EQ(f.Caption(), QStringLiteral("ミボレクス-顧客データ変換"));
    // The chkRui box starts checked.
    EXPECT_EQ(f.chkRui->Value(), 1);
    EXPECT_FALSE(f.cmdExp->isEnabled());
    EXPECT_TRUE(f.lbl2->Caption().isEmpty());
    // The convert button and the hint label follow whether the path box has text. Emptying the box
    // disables the button and blanks the hint again.
    ui::type(f.Text1, QStringLiteral("/tmp/x.db"));
    EXPECT_TRUE(f.cmdExp->isEnabled());
    EXPECT_TRUE(f.lbl2->Caption().startsWith(QStringLiteral("変換ボタンで新しい顧客データファイルを作成します。")));
    f.Text1->selectAll();
    ui::key(f.Text1, Qt::Key_Delete);
    EXPECT_FALSE(f.cmdExp->isEnabled());
    EXPECT_TRUE(f.lbl2->Caption().isEmpty());

    QString offered;
    // The responder stands in for the file dialog and records the name it was offered. A nullopt
    // result acts as Cancel.
    vb::setOpenFileResponder([&](const vb::CommonDialog& d) -> std::optional<QString> {
        offered = d.FileName;
        EXPECT_EQ(d.qtFilter(), QStringLiteral("*.db (*.db)"));
        return std::nullopt;  // cancelled
    });
    ui::click(f.cmdFiles);
    // The dialog is offered the database in use as its starting file.
    EXPECT_EQ(offered, programPath(QStringLiteral("temp/KokyakuDB.db")));
    // A cancelled dialog leaves the path box as it was.
    EXPECT_TRUE(f.Text1->Text().isEmpty());
    vb::setOpenFileResponder([](const vb::CommonDialog&) -> std::optional<QString> { return QStringLiteral("/data/KokyakuDB.db"); });
    ui::click(f.cmdFiles);
    EXPECT_EQ(f.Text1->Text(), QStringLiteral("/data/KokyakuDB.db"));
}

TEST_F(FrmExpTest, AConversionCopiedBackReplacesTheChosenFileAfterTheQuestion)
{
    const QString chosen = programPath(QStringLiteral("temp/KokyakuDB.db"));
    // The two values must come back zero-padded after conversion: 12 becomes 00012 and 3 becomes
    // 0003.
    exec(QStringLiteral("UPDATE Kokyaku_Syaryou SET KataSitei = '12', Ruibetu = '3' WHERE SNo = 1"));
    exec(QStringLiteral("DROP TABLE LastKeys"));  // a database of the earlier layout
    const QByteArray before = bytes(chosen);
    auto& f = open();
    vb::setOpenFileResponder([&](const vb::CommonDialog&) -> std::optional<QString> { return chosen; });
    ui::click(f.cmdFiles);
    QString counts;
    // The counts label is captured at the moment the question box is shown, because the form is
    // unloaded right after Yes.
    vb::setMsgBoxResponder([&](const QString& text, int style, const QString& title) {
        counts = f.lblK->Caption();
        return msg.respond(text, style, title);
    });
    msg.answer(vb::vbYes);
    ui::click(f.cmdExp);
    EXPECT_EQ(msg.last().text, QStringLiteral("変換致しました。ミボレクスフォルダへデータを貼り付けますか？"));
    EXPECT_EQ(msg.last().style, vb::vbYesNo | vb::vbQuestion);
    EXPECT_EQ(msg.last().title, QStringLiteral("データの移動"));
    // Rows converted out of rows read: five of five customers and eight of eight vehicles.
    EXPECT_EQ(counts, QStringLiteral("5 / 5  :  8 / 8　　変換完了"));
    processEvents();
    EXPECT_FALSE(vb::isLoaded<frmExp>());
    // Yes copies the result back and removes the working copy in md/NewData. It also leaves
    // exactly one backup, byte for byte the file as it was before.
    EXPECT_FALSE(QFile::exists(programPath(QStringLiteral("md/NewData/KokyakuDB.db"))));
    const QStringList backups = QDir(programPath(QStringLiteral("md/BUP"))).entryList(QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(bytes(programPath(QStringLiteral("md/BUP/")) + backups.first()), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KataSitei || Ruibetu FROM Kokyaku_Syaryou WHERE SNo = 1")).toString(),
              QStringLiteral("000120003"));
    EXPECT_EQ(count(QStringLiteral("LastKeys")), 0);  // the current layout, with nothing carried
}

// A conversion that cannot write on a full disk, at its backup or at the copy back, stays open
// and names its own button: space made and that button clicked again, the database in use is
// converted and copied back.
TEST_F(FrmExpTest, AConversionOnAFullDiskIsDoneByTheStepTheMessageNames)
{
    const SmallDisk disk = runOnSmallDisk(4096);
    // Without a small disk the test is skipped. In the Done state it stops here.
    if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
    if (disk.state == SmallDisk::Done) return;
    ASSERT_TRUE(programFolderOn(disk));
    const QString chosen = files::path(QStringLiteral("temp/KokyakuDB.db"));
    const QString filler = disk.folder + QStringLiteral("/filler");
    const QString question = QStringLiteral("変換致しました。ミボレクスフォルダへデータを貼り付けますか？");
    const struct {
        const char* when;
        bool atQuestion;  // else before the conversion starts
        const char* what;
    } cases[] = {
        {"the backup", false, "バックアップを作れません。"},
        {"the copy back", true, "データを貼り付けられませんでした。元のファイルはそのままです。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        msg.clear();
        // With LastKeys dropped, the database is again of the earlier layout, so each case has a
        // conversion to do.
        exec(QStringLiteral("DROP TABLE IF EXISTS LastKeys"));  // a database of the earlier layout
        const QByteArray before = bytes(chosen);
        auto& f = open();
        ui::type(f.Text1, chosen);
        // For the backup case the disk is filled before the click. For the copy-back case it is
        // filled when the question first shows.
        if (!c.atQuestion) {
            ASSERT_TRUE(fillDisk(disk.folder));
        }
        // `std::exchange` makes the disk fill only once, at the first question. When the retried
        // conversion asks again, the disk is left free.
        bool filled = !c.atQuestion;
        vb::setMsgBoxResponder([&](const QString& text, int style, const QString& title) {
            if (text == question && !std::exchange(filled, true)) {
                EXPECT_TRUE(fillDisk(disk.folder));
            }
            return msg.respond(text, style, title);
        });
        // Replies are used in order: Yes to the question when it comes, then OK to the full-disk
        // message.
        if (c.atQuestion) msg.answer(vb::vbYes);
        msg.answer(vb::vbOK);
        ui::click(f.cmdExp);
        ASSERT_FALSE(msg.boxes().empty());
        const QString said = msg.last().text;
        EXPECT_EQ(said, QString::fromUtf8(c.what) +
                            QStringLiteral("\r\nディスクがいっぱいです。不要なファイルを削除して空きを作ってから、もう一度「変　　換」をクリックしてください。"));
        EXPECT_TRUE(f.isVisible());
        // Neither failure touched the chosen file.
        EXPECT_EQ(bytes(chosen), before);

        // followed: space made, then the button it names as the form shows it
        ASSERT_TRUE(QFile::remove(filler));
        // The button is looked up from the wording of the message itself, as the form shows that
        // button.
        vb::CommandButton* button = steps::clickAgainButton(f, said);
        ASSERT_TRUE(button);
        // The retry raises exactly one new box, the question, and the queued Yes completes the
        // copy back.
        const size_t told = msg.boxes().size();
        msg.answer(vb::vbYes);
        ui::click(button);
        ASSERT_EQ(msg.boxes().size(), told + 1);
        EXPECT_EQ(msg.last().text, question);
        processEvents();
        EXPECT_FALSE(vb::isLoaded<frmExp>());
        EXPECT_FALSE(QFileInfo::exists(files::path(QStringLiteral("md/NewData/KokyakuDB.db"))));
        EXPECT_EQ(count(QStringLiteral("LastKeys")), 0);  // the current layout
        EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 5);
    }
}

TEST_F(FrmExpTest, AnIncompleteConversionIsShownAndNeverCopiedBack)
{
    const QString chosen = programPath(QStringLiteral("temp/KokyakuDB.db"));
    // A non-numeric value in KKubun is the single field that cannot be converted.
    exec(QStringLiteral("UPDATE Kokyaku_Jyouhou SET KKubun = 'はい' WHERE KNo = 2"));
    const QByteArray before = bytes(chosen);
    auto& f = open();
    ui::type(f.Text1, chosen);
    msg.answer(vb::vbOK);
    ui::click(f.cmdExp);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("変換できないデータがありました。")));
    // Only the report box appears: an incomplete result is never offered for copying back.
    EXPECT_EQ(msg.boxes().size(), 1u);  // no offer to copy back
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.lblK->Caption(), QStringLiteral("5 / 5  :  8 / 8　　変換できないデータがあります（項目 1 件）"));
    EXPECT_EQ(bytes(chosen), before);
    // The working copy is left in md/NewData while the chosen file stays as it was.
    EXPECT_TRUE(QFile::exists(programPath(QStringLiteral("md/NewData/KokyakuDB.db"))));

    msg.answer(vb::vbOK);
    // Choosing that working copy as the input is refused with its own message.
    f.Text1->setText(programPath(QStringLiteral("md/NewData/KokyakuDB.db")));  // the output itself
    ui::click(f.cmdExp);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("このファイルは変換の作業用ファイルです。")));
    // Command1 closes the form.
    ui::click(f.Command1);
    processEvents();
    EXPECT_FALSE(vb::isLoaded<frmExp>());
}

// Every stored value of a table, row by row in key order, with its storage class.
QStringList dump(const QString& table, const QString& key)
{
    // Each value is written as its Qt type name, or null, followed by its text, and fields are
    // joined with '|'. Two dumps are therefore equal only if every value and every storage class
    // matches.
    QStringList rows;
    db::Connection cn;
    // A database that fails to open, or a query that fails, gives an empty list. The size checks
    // below keep two empty dumps from passing as equal.
    if (!cn.Open(customerDb())) return rows;
    QSqlQuery q(cn.database());
    // The table and key are pasted into the SQL text, so they must be plain identifiers.
    if (!q.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY ") + key)) return rows;
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << QString::fromLatin1(q.value(i).isNull() ? "null" : q.value(i).typeName()) + u':' + q.value(i).toString();
        rows << fields.join(u'|');
    }
    return rows;
}

TEST_F(FrmExpTest, TheDatabaseInUseIsConvertedWholeAndTheRegisterWorksOnTheResult)
{
    const QString chosen = programPath(QStringLiteral("temp/KokyakuDB.db"));
    // numbers handed out once and deleted since: never to be given again
    exec(QStringLiteral("UPDATE LastKeys SET LastKey = 40 WHERE TableName = 'Kokyaku_Jyouhou'"));
    exec(QStringLiteral("UPDATE LastKeys SET LastKey = 60 WHERE TableName = 'Kokyaku_Syaryou'"));
    const QStringList customersBefore = dump(QStringLiteral("Kokyaku_Jyouhou"), QStringLiteral("KNo"));
    const QStringList vehiclesBefore = dump(QStringLiteral("Kokyaku_Syaryou"), QStringLiteral("SNo"));
    ASSERT_EQ(customersBefore.size(), 5);
    ASSERT_EQ(vehiclesBefore.size(), 8);

    auto& f = open();
    vb::setOpenFileResponder([&](const vb::CommonDialog&) -> std::optional<QString> { return chosen; });
    ui::click(f.cmdFiles);
    msg.answer(vb::vbYes);
    ui::click(f.cmdExp);
    // A single box, the question answered Yes, shows the conversion reported nothing.
    ASSERT_EQ(msg.boxes().size(), 1u) << msg.last().text.toStdString();
    EXPECT_EQ(msg.last().title, QStringLiteral("データの移動"));
    processEvents();
    EXPECT_FALSE(vb::isLoaded<frmExp>());

    // the same rows, value for value and type for type
    EXPECT_EQ(dump(QStringLiteral("Kokyaku_Jyouhou"), QStringLiteral("KNo")), customersBefore);
    EXPECT_EQ(dump(QStringLiteral("Kokyaku_Syaryou"), QStringLiteral("SNo")), vehiclesBefore);

    // the register opens on the converted file and goes on numbering above every number given out
    auto& main = vb::form<frmMitumori>();
    main.Show();
    ui::click(main.cmdKDB);
    // The registry returns null when no register is loaded, and the check covers that case too.
    frmKokyaku* k = vb::FormRegistry::instance().loaded<frmKokyaku>();
    ASSERT_TRUE(k && k->isVisible());
    EXPECT_EQ(k->txtNamae->Text(), QStringLiteral("山田　太郎"));
    EXPECT_EQ(k->cboKName->count(), 5);
    // A new customer gets LastKey + 1: 40 + 1 = 41 for the customer and 60 + 1 = 61 for the
    // vehicle. The numbers start above the ones given out earlier, not above the rows now present.
    ui::click(k->cmdNew);
    EXPECT_EQ(k->txtKNo->Text(), QStringLiteral("41"));
    EXPECT_EQ(k->txtSNo->Text(), QStringLiteral("61"));
    // Cancel leaves the new numbers unsaved before the register closes.
    ui::click(k->cmdCancel);
    ui::click(k->cmdClose);
    processEvents();
    EXPECT_TRUE(main.isVisible());
}

}  // namespace
