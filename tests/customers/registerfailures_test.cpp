// The customer register while another program holds the customer database: it is named as in
// use when the register opens, when a save is refused and when moving to another customer
// cannot read it; ｷｬﾝｾﾙ then shows the stored customer and its vehicles again, never an empty
// form.
#include "core/frmMitumori.h"
#include "customers/frmKokyaku.h"
#include "customers_support.h"
#include "dbstates.h"
#include "platform/db/recordset.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "ui.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <memory>
#include <QStringList>
#include <QTest>

namespace {

using namespace customers;

const QString kInUse = QStringLiteral("ほかのプログラムがこのデータベースを使用中です。");

class RegisterFailureTest : public CustomersTest {
protected:
    frmKokyaku& open() { return openRegister(); }
    static QString file() { return files::path(QStringLiteral("temp/KokyakuDB.db")); }
    const ShortBusyWait quick;
};

TEST_F(RegisterFailureTest, OpeningWhileAnotherProgramHoldsTheDatabaseSaysItIsInUse)
{
    HeldDatabase other(file());
    msg.answer(vb::vbOK);
    auto& k = open();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text.left(msg.last().text.indexOf(u'\r')), file() + QStringLiteral(" を読み込めません。"));
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("\r\n") + kInUse)) << msg.last().text.toStdString();
    EXPECT_FALSE(msg.last().text.contains(QStringLiteral("壊れている")));
    EXPECT_EQ(msg.last().title, QStringLiteral("顧客データ編集"));
    ui::click(k.cmdClose);
}

// Opened while another program holds the database: said once, nothing shown, and the search,
// the moving buttons and 新規作成 stay usable. After the hold the clerk's next choice reads the
// register, with no further message, and goes on as chosen; still held, the choice says so once
// more and does nothing else.
TEST_F(RegisterFailureTest, ARegisterOpenedWhileHeldIsReadAgainAtTheNextChoice)
{
    const struct {
        const char* choice;
        const char* name;     // typed into the name box first, or none
        const char* shown;    // the customer shown afterwards
        frmKokyaku::Mode mode;
    } choices[] = {
        {"txtNamae", nullptr, "1", frmKokyaku::Mode::Browse},
        {"txtSyamei", nullptr, "1", frmKokyaku::Mode::Browse},
        {"DG1", nullptr, "1", frmKokyaku::Mode::Browse},
        {"cmdKensaku", "鈴木　一郎", "3", frmKokyaku::Mode::Browse},
        {"cmdNext", nullptr, "2", frmKokyaku::Mode::Browse},
        {"cmdLast", nullptr, "5", frmKokyaku::Mode::Browse},
        {"cmdNew", nullptr, "6", frmKokyaku::Mode::NewCustomer},
    };
    for (const auto& c : choices) {
        SCOPED_TRACE(c.choice);
        auto other = std::make_unique<HeldDatabase>(file());
        msg.clear();
        msg.answer(vb::vbOK);
        auto& k = open();
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_TRUE(msg.last().text.contains(kInUse)) << msg.last().text.toStdString();
        EXPECT_EQ(k.txtKNo->Text(), QString());
        EXPECT_EQ(k.DG1->model()->rowCount(), 0);
        EXPECT_EQ(k.lbl1->Caption(), QString());
        EXPECT_FALSE(k.cmdSelect->isEnabled());
        EXPECT_FALSE(k.cmdEditJ->isEnabled());
        QWidget* choice = ui::child(&k, QString::fromLatin1(c.choice));

        // still held: each action says so once more, and the choice does nothing else
        if (c.name) {
            msg.answer(vb::vbOK);
            ui::type(k.cboKName, QString::fromUtf8(c.name));
            EXPECT_EQ(k.cboKName->Text(), QString::fromUtf8(c.name));  // every key typed stays
        }
        msg.answer(vb::vbOK);
        const size_t said = msg.boxes().size() + 1;
        const int waits = db::reads::waits();
        ui::click(choice);
        EXPECT_EQ(msg.boxes().size(), said);
        EXPECT_LE(db::reads::waits() - waits, 1);
        EXPECT_EQ(k.txtKNo->Text(), QString());
        EXPECT_EQ(k.mode(), frmKokyaku::Mode::Browse);

        other.reset();
        ui::click(choice);
        processEvents();
        EXPECT_EQ(msg.boxes().size(), said);
        EXPECT_EQ(k.mode(), c.mode);
        EXPECT_EQ(k.txtKNo->Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(k.cboKName->count(), 5);
        if (c.mode == frmKokyaku::Mode::Browse) {
            EXPECT_FALSE(k.txtNamae->Text().isEmpty());
            EXPECT_GE(k.DG1->model()->rowCount(), 1);
            EXPECT_TRUE(k.cmdSelect->isEnabled());
            EXPECT_TRUE(k.cmdEditJ->isEnabled());
        } else {
            ui::click(k.cmdCancel);
        }
        ui::click(k.cmdClose);
        processEvents();
    }
}

// Vehicles that cannot be read are said, and neither listed nor counted: the grid stays empty
// and the count text says nothing. The clerk's next turn to the grid, or to 削除, reads them
// again; nothing is deleted that was not read.
TEST_F(RegisterFailureTest, VehiclesThatCannotBeReadAreSaidAndReadAgainAtTheNextChoice)
{
    exec(QStringLiteral("ALTER TABLE Kokyaku_Syaryou RENAME COLUMN KNo TO Owner"));
    msg.answer(vb::vbOK);
    auto& k = open();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.startsWith(file() + QStringLiteral(" を読み込めません。\r\n"))) << msg.last().text.toStdString();
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("KNo"))) << msg.last().text.toStdString();
    EXPECT_EQ(k.txtNamae->Text(), QStringLiteral("山田　太郎"));  // the customer is read
    EXPECT_EQ(k.DG1->model()->rowCount(), 0);
    EXPECT_EQ(k.txtSyamei->Text(), QString());

    msg.answer(vb::vbOK);
    ui::click(k.cmdNext);
    ASSERT_EQ(msg.boxes().size(), 2u);
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("2"));
    EXPECT_EQ(k.DG1->model()->rowCount(), 0);
    EXPECT_EQ(k.lbl1->Caption(), QString());  // not "0 台"
    EXPECT_EQ(k.txtSyamei->Text(), QString());

    msg.answer(vb::vbOK);
    ui::click(k.cmdDel);  // still unread: said, and nothing asked or deleted
    ASSERT_EQ(msg.boxes().size(), 3u);
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("を読み込めません。")));
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 5);
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Syaryou")), 8);

    exec(QStringLiteral("ALTER TABLE Kokyaku_Syaryou RENAME COLUMN Owner TO KNo"));
    ui::click(k.DG1);
    EXPECT_EQ(msg.boxes().size(), 3u);
    EXPECT_EQ(k.DG1->model()->rowCount(), 2);
    EXPECT_EQ(k.txtSyamei->Text(), QStringLiteral("ｳﾞｫｸｼｰ"));
    EXPECT_EQ(k.lbl1->Caption(), QStringLiteral("車輌データの台数は 2 台です。"));
    ui::click(k.cmdClose);
}

// 削除 while another program holds the database: the vehicles cannot be counted, so nothing is
// asked or deleted, and why is said once.
TEST_F(RegisterFailureTest, ADeleteWhileTheDatabaseIsHeldAsksNothingAndDeletesNothing)
{
    auto& k = open();
    HeldDatabase other(file());
    msg.answer(vb::vbOK);
    ui::click(k.cmdDel);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.startsWith(file() + QStringLiteral(" を読み込めません。\r\n") + kInUse))
        << msg.last().text.toStdString();
    other.release();
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 5);
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Syaryou")), 8);
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("1"));
    ui::click(k.cmdClose);
}

// Each road that saves: started, typed, then another program takes the database; OK names the
// cause, ｷｬﾝｾﾙ shows the first customer with its vehicle as stored.
TEST_F(RegisterFailureTest, ARefusedSaveNamesTheCauseAndCancelShowsTheStoredData)
{
    const struct {
        const char* start;
        const char* box;
        const char* ok;
        const char* cancel;
        const char* refused;
    } roads[] = {
        {"cmdEditJ", "txtNamae", "cmdOkJ", "cmdCancelJ", "顧客データを保存できませんでした。"},
        {"cmdNew", "txtNamae", "cmdOK", "cmdCancel", "顧客データを保存できませんでした。"},
        {"cmdEditS", "txtSyamei", "cmdOkS", "cmdCancelS", "車両データを保存できませんでした。"},
        {"cmdSNew", "txtSyamei", "cmdOkS", "cmdCancelS", "車両データを保存できませんでした。"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.start);
        auto& k = open();
        ui::click(ui::child(&k, QString::fromLatin1(road.start)));
        ui::type(ui::child(&k, QString::fromLatin1(road.box)), QStringLiteral("ﾃｽﾄ"));
        HeldDatabase other(file());
        msg.clear();
        msg.answer(vb::vbOK);
        ui::click(ui::child(&k, QString::fromLatin1(road.ok)));
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_TRUE(msg.last().text.startsWith(QString::fromUtf8(road.refused) + QStringLiteral("\r\n") + kInUse))
            << msg.last().text.toStdString();
        EXPECT_FALSE(msg.last().text.contains(QStringLiteral("no such table")));
        EXPECT_NE(k.mode(), frmKokyaku::Mode::Browse);  // the input stays for another try

        ui::click(ui::child(&k, QString::fromLatin1(road.cancel)));
        EXPECT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(k.mode(), frmKokyaku::Mode::Browse);
        EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("1"));
        EXPECT_EQ(k.txtNamae->Text(), QStringLiteral("山田　太郎"));
        EXPECT_EQ(k.txtSyamei->Text(), QStringLiteral("ｶﾛｰﾗｱｸｼｵ"));
        EXPECT_EQ(k.lbl1->Caption(), QStringLiteral("車輌データの台数は 1 台です。"));
        EXPECT_EQ(k.DG1->model()->rowCount(), 1);
        EXPECT_TRUE(k.cmdEditJ->isEnabled());
        EXPECT_TRUE(k.cmdEditS->isEnabled());
        EXPECT_TRUE(k.cmdSelect->isEnabled());
        other.release();
        EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 5);
        EXPECT_EQ(count(QStringLiteral("Kokyaku_Syaryou")), 8);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Kokyaku_Jyouhou WHERE Namae LIKE '%ﾃｽﾄ%'")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Kokyaku_Syaryou WHERE Syamei LIKE '%ﾃｽﾄ%'")).toInt(), 0);
        ui::click(k.cmdClose);
        processEvents();
    }
}

// Each way to another customer while another program holds the database: one box names the
// cause, the customer shown stays; once the database is free the same click moves.
TEST_F(RegisterFailureTest, MovingWhileTheDatabaseIsHeldSaysItIsInUseOnce)
{
    const struct {
        const char* button;
        const char* before;  // a button clicked first, or none
        const char* name;    // typed into the name box first, or none
        const char* shown;   // the customer shown before the click
        const char* reached;
        const char* refused;
    } roads[] = {
        {"cmdNext", nullptr, nullptr, "1", "2", "ほかの顧客を表示できませんでした。"},
        {"cmdLast", nullptr, nullptr, "1", "5", "ほかの顧客を表示できませんでした。"},
        {"cmdPrev", "cmdLast", nullptr, "5", "4", "ほかの顧客を表示できませんでした。"},
        {"cmdFirst", "cmdLast", nullptr, "5", "1", "ほかの顧客を表示できませんでした。"},
        {"Command1", "cmdLast", nullptr, "5", "1", "ほかの顧客を表示できませんでした。"},
        {"cmdKensaku", nullptr, "鈴木　一郎", "1", "3", "顧客を検索できませんでした。"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.button);
        auto& k = open();
        if (road.before) ui::click(ui::child(&k, QString::fromLatin1(road.before)));
        if (road.name) ui::type(k.cboKName, QString::fromUtf8(road.name));
        const QString count = k.lbl1->Caption();
        HeldDatabase other(file());
        msg.clear();
        msg.answer(vb::vbOK);
        ui::click(ui::child(&k, QString::fromLatin1(road.button)));
        processEvents();
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_TRUE(msg.last().text.startsWith(QString::fromUtf8(road.refused) + QStringLiteral("\r\n") + kInUse))
            << msg.last().text.toStdString();
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_EQ(k.txtKNo->Text(), QString::fromLatin1(road.shown));
        EXPECT_EQ(k.lbl1->Caption(), count);
        other.release();
        ui::click(ui::child(&k, QString::fromLatin1(road.button)));
        EXPECT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(k.txtKNo->Text(), QString::fromLatin1(road.reached));
        ui::click(k.cmdClose);
        processEvents();
    }
}

// The maker and paint lists come from the settings database: held by another program when the
// register opens, that is said once and the lists stay empty; the next list opened after the
// hold has ended reads them all again.
TEST_F(RegisterFailureTest, ListsThatCannotBeReadAreSaidOnceAndReadAgainWhenOpened)
{
    const QString settings = files::path(QStringLiteral("temp/SettingDB.db"));
    auto other = std::make_unique<HeldDatabase>(settings);
    msg.answer(vb::vbOK);
    auto& k = open();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.startsWith(settings + QStringLiteral(" を読み込めません。\r\n") + kInUse))
        << msg.last().text.toStdString();
    EXPECT_EQ(msg.last().title, QStringLiteral("顧客データ編集"));
    EXPECT_EQ(k.txtNamae->Text(), QStringLiteral("山田　太郎"));  // the register itself is read
    ui::click(k.cmdEditS);
    // at most the shown vehicle's own value
    for (db::DataCombo* list : {k.cboMeka, k.cboSyokusyu, k.cboKoukinou}) EXPECT_LE(list->count(), 1);
    msg.answer(vb::vbOK);
    ui::key(k.cboMeka, Qt::Key_Down);  // still held: said again
    EXPECT_EQ(msg.boxes().size(), 2u);
    EXPECT_LE(k.cboMeka->count(), 1);
    other.reset();
    ui::key(k.cboSyokusyu, Qt::Key_Down);
    EXPECT_EQ(msg.boxes().size(), 2u);
    for (db::DataCombo* list : {k.cboMeka, k.cboSyokusyu, k.cboKoukinou}) EXPECT_GE(list->count(), 2);
    ui::click(k.cmdCancelS);
    ui::click(k.cmdClose);
}

// A list of the settings database that cannot be read never changes what its box shows: a
// vehicle saved meanwhile keeps its maker, paint kind and high-function paint as stored, with
// the change the clerk made; read after the hold, each list still shows the stored value.
TEST_F(RegisterFailureTest, AListThatCannotBeReadKeepsTheStoredValueOfItsBox)
{
    const QString settings = files::path(QStringLiteral("temp/SettingDB.db"));
    const struct {
        const char* list;
        bool readAfterTheHold;  // opened again once the other program let go, before OK
    } cases[] = {{"cboMeka", false}, {"cboSyokusyu", false}, {"cboKoukinou", false}, {"cboMeka", true}, {"cboSyokusyu", true}};
    const QStringList stored = {QStringLiteral("ﾄﾖﾀ"), QStringLiteral("ｿﾘｯﾄﾞ"), QString()};
    int distance = 70000;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + (c.readAfterTheHold ? ", read after the hold" : ""));
        msg.clear();
        auto other = std::make_unique<HeldDatabase>(settings);
        msg.answer(vb::vbOK);
        auto& k = open();
        const auto shown = [&k] { return QStringList{k.cboMeka->Text(), k.cboSyokusyu->Text(), k.cboKoukinou->Text()}; };
        EXPECT_EQ(shown(), stored);
        ui::click(k.cmdEditS);
        auto* list = ui::child<db::DataCombo>(&k, QString::fromLatin1(c.list));
        msg.answer(vb::vbOK);
        ui::key(list, Qt::Key_F4);  // read again, still held: said, and the list stays closed
        EXPECT_EQ(msg.boxes().size(), 2u);
        EXPECT_FALSE(list->view()->isVisible());
        EXPECT_EQ(shown(), stored);
        if (c.readAfterTheHold) {
            other.reset();
            ui::key(list, Qt::Key_F4);
            ASSERT_TRUE(list->view()->isVisible());
            EXPECT_GE(list->count(), 2);
            EXPECT_EQ(shown(), stored);
            // the stored value, chosen again from the list read now
            const QModelIndex item = list->model()->index(list->findText(list->Text()), list->modelColumn());
            ASSERT_TRUE(item.isValid());
            QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, list->view()->visualRect(item).center());
            QCoreApplication::processEvents();
        }
        ui::key(k.txtSoukou, Qt::Key_A, Qt::ControlModifier);
        ui::type(k.txtSoukou, QString::number(++distance));
        ui::click(k.cmdOkS);
        db::Connection cn;
        db::Recordset row;
        ASSERT_TRUE(cn.Open(QStringLiteral("temp/KokyakuDB.db")));
        ASSERT_TRUE(row.OpenQuery(cn, QStringLiteral("SELECT Meka, IroSyurui, Koukinou, Soukou FROM Kokyaku_Syaryou WHERE SNo = 1")));
        ASSERT_EQ(row.RecordCount(), 1);
        EXPECT_EQ((QStringList{row.Text(0), row.Text(1), row.Text(2)}), stored);
        EXPECT_EQ(row.Text(3), QString::number(distance));
        ui::click(k.cmdClose);
        processEvents();
    }
}

// A move refused while another program held the database leaves nothing behind: once the hold
// ends, a customer renamed or added is in the search list, in its place, and found by its name.
TEST_F(RegisterFailureTest, NamesWrittenAfterARefusedMoveAreListedAndFound)
{
    auto& k = open();
    auto names = [&k] {
        QStringList out;
        for (int i = 0; i < k.cboKName->count(); ++i) out << k.cboKName->itemText(i);
        return out;
    };
    const QStringList before = names();
    {
        HeldDatabase other(file());
        msg.answer(vb::vbOK);
        ui::click(k.cmdNext);
        processEvents();
        ASSERT_EQ(msg.boxes().size(), 1u);
    }
    ui::click(k.cmdEditJ);
    ui::key(k.txtNamae, Qt::Key_A, Qt::ControlModifier);
    ui::type(k.txtNamae, QStringLiteral("ＸＹＺ商事"));
    ui::click(k.cmdOkJ);
    ui::click(k.cmdNew);
    ui::type(k.txtNamae, QStringLiteral("ｻﾄｳ ﾊﾅｺ"));
    ui::click(k.cmdOK);
    const QString added = k.txtKNo->Text();
    EXPECT_EQ(msg.boxes().size(), 1u);
    QStringList expected = before;
    expected[0] = QStringLiteral("ＸＹＺ商事");
    expected << QStringLiteral("ｻﾄｳ ﾊﾅｺ");
    EXPECT_EQ(names(), expected);
    const struct {
        const char* typed;
        QString found;  // the customer number
    } searches[] = {{"ｘｙｚ商事", QStringLiteral("1")}, {"ｻﾄｳ ﾊﾅｺ", added}, {"山田　太郎", QString()}};
    for (const auto& s : searches) {
        SCOPED_TRACE(s.typed);
        ui::click(k.Command1);
        ui::type(k.cboKName, QString::fromUtf8(s.typed));
        ui::click(k.cmdKensaku);
        EXPECT_EQ(k.txtKNo->Text(), s.found);
    }
    EXPECT_EQ(msg.boxes().size(), 1u);
}

}  // namespace
