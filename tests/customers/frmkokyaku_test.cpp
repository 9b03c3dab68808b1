// The customer register, used as shop staff use it: the main form's customer button, clicks,
// typing, Enter and Tab, the close box; checked against the database, the document variables
// and the main form.
#include "core/dlgDay.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "customers/dlgTouroku.h"
#include "customers/frmKokyaku.h"
#include "closeanswers.h"
#include "customers/frmKokyakuSett.h"
#include "customers_support.h"
#include "platform/db/rowwrite.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/dates.h"
#include "ui.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QStyle>
#include <QTest>
#include <map>

namespace {

using namespace customers;

// Each test opens the register through the main form against the program's own customer database,
// with today fixed so that dates the date dialog writes come out the same on every run.
class KokyakuTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        vb::setTodayForTesting(QDate(2026, 12, 14));
    }
    frmKokyaku& open() { return openRegister(); }
    // The grid's model holds the shown customer's vehicles only, so its row count is that
    // customer's vehicle count.
    static int gridRows(const frmKokyaku& k) { return k.DG1->model()->rowCount(); }
    // "hidden" when the widget would not show inside its own window, even if that window is not
    // yet on screen; otherwise "on" or "off" by its enabled state.
    static QString shown(QWidget* w)
    {
        if (!w->isVisibleTo(w->window())) return QStringLiteral("hidden");
        return w->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
    }
};

TEST_F(KokyakuTest, OpensOnTheFirstCustomerWithItsVehiclesInTheGrid)
{
    auto& k = open();
    EXPECT_EQ(k.Caption(), QStringLiteral("顧客データ編集"));
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("1"));
    EXPECT_EQ(k.txtNamae->Text(), QStringLiteral("山田　太郎"));
    EXPECT_EQ(k.txtSNo->Text(), QStringLiteral("1"));
    EXPECT_EQ(k.txtSyamei->Text(), QStringLiteral("ｶﾛｰﾗｱｸｼｵ"));
    EXPECT_EQ(k.cboMeka->Text(), QStringLiteral("ﾄﾖﾀ"));
    EXPECT_EQ(gridRows(k), 1);
    EXPECT_TRUE(k.lbl1->Caption().isEmpty());  // counted from the first move on
    // One name per customer of the starting register, which holds five.
    EXPECT_EQ(k.cboKName->count(), 5);
    EXPECT_EQ(k.chkKKubun->Value(), 0);
    // SNo narrow, Touroku widest; KNo and the columns after the category hidden, but NyuDay
    EXPECT_GE(k.DG1->columnWidth(0), db::DataGrid::twipsToPixels(460));
    EXPECT_EQ(k.DG1->columnWidth(7), db::DataGrid::twipsToPixels(1610));
    for (int hidden : {1, 12, 13, 14, 15, 16, 18, 19}) EXPECT_EQ(k.DG1->columnTwips(hidden), 0) << hidden;
    EXPECT_GT(k.DG1->columnTwips(17), 0);
}

// The two longest keys must fit in the first column: 100000 and the largest 32-bit number.
TEST_F(KokyakuTest, TheVehicleGridShowsLongKeysWhole)
{
    emptyRegister();
    addCustomer(1, QStringLiteral("大野　茂"));
    for (int sno : {100000, 2147483647}) addVehicle(sno, 1, QStringLiteral("ﾃｨｰﾀﾞ"));
    auto& k = open();
    ASSERT_EQ(gridRows(k), 2);
    const QFontMetrics fm(k.DG1->font());
    // The focus frame margin plus one pixel is kept free on each side; elidedText returning the
    // key unchanged means it fits in what is left.
    const int margin = k.DG1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, k.DG1) + 1;
    for (int r = 0; r < 2; ++r) {
        const QString key = k.DG1->model()->index(r, 0).data().toString();
        EXPECT_EQ(fm.elidedText(key, Qt::ElideRight, k.DG1->columnWidth(0) - 2 * margin), key);
    }
}

TEST_F(KokyakuTest, TheListPrintCaptionIsDrawnOverTwoLines)
{
    auto& k = open();
    EXPECT_EQ(k.cmdCustomers->Caption(), QStringLiteral("顧客ﾃﾞｰﾀ　  一覧印刷"));
    // The caption breaks into two lines, so the hint is at least two line spacings and the button
    // is at least as tall as its hint.
    EXPECT_GE(k.cmdCustomers->sizeHint().height(), 2 * k.cmdCustomers->fontMetrics().lineSpacing());
    EXPECT_GE(k.cmdCustomers->height(), k.cmdCustomers->sizeHint().height());
}

// Table-driven check of every mode: each row is entered from browse, compared, and left again
// before the next row.
TEST_F(KokyakuTest, EveryModeSetsTheButtonsAndLocksOfItsRow)
{
    auto& k = open();
    ui::click(k.cmdNext);  // customer 2, two vehicles
    ASSERT_EQ(k.txtKNo->Text(), QStringLiteral("2"));
    // The order here is the order of the characters in each row's states string, sixteen controls
    // and sixteen characters.
    const std::vector<QWidget*> controls = {k.cmdNew,     k.cmdDel,   k.cmdOK,   k.cmdCancel, k.cmdFirst, k.cmdNext,
                                            k.cmdKensaku, k.cmdEditJ, k.cmdOkJ,  k.cmdSNew,   k.cmdEditS, k.cmdSDel,
                                            k.cmdOkS,     k.cmdSelect, k.cmdClose, k.DG1};
    struct Row {
        const char* mode;
        QWidget* enter;   // the button that starts the mode
        QWidget* leave;   // the button that ends it
        const char* states;  // one per control above: + on, - off, . hidden
        bool customerLocked;
        bool vehicleLocked;
    };
    const Row rows[] = {
        {"browse", nullptr, nullptr, "++..++++.++-.+++", true, true},
        {"new customer", k.cmdNew, k.cmdCancel, "..++----.---.--.", false, false},
        {"customer edit", k.cmdEditJ, k.cmdCancelJ, "--..---.+---.--+", false, true},
        {"new vehicle", k.cmdSNew, k.cmdCancelS, "--..----....+---", true, false},
        {"vehicle edit", k.cmdEditS, k.cmdCancelS, "--..----....+---", true, false},
    };
    // Leaving each mode returns to browse, so every row starts from the same buttons; leaving the
    // new-customer row lands on the last customer, and the following rows run there.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        if (r.enter) ui::click(r.enter);
        QString got;
        for (QWidget* c : controls) {
            const QString s = shown(c);
            // Turns the three words from shown into the one-character code the rows use.
            got += s == QStringLiteral("on") ? u'+' : s == QStringLiteral("off") ? u'-' : u'.';
        }
        EXPECT_EQ(got, QString::fromLatin1(r.states));
        EXPECT_EQ(k.txtNamae->Locked(), r.customerLocked);
        EXPECT_EQ(k.txtMemo->isReadOnly(), r.customerLocked);
        EXPECT_EQ(k.txtSyamei->Locked(), r.vehicleLocked);
        EXPECT_EQ(k.cboMeka->isEnabled(), !r.vehicleLocked);
        // The key boxes stay locked in every mode, new ones included, since keys come from the
        // store and are never typed.
        for (vb::TextBox* key : {k.txtKNo, k.txtSNo, k.txtSNo2, k.txtKNo2}) EXPECT_TRUE(key->Locked());
        if (r.leave) ui::click(r.leave);
    }
    EXPECT_EQ(k.mode(), frmKokyaku::Mode::Browse);
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("5"));  // the new customer's cancel shows the last one
}

// The register holds customers up to 5 and vehicles up to 8, so the new pair gets 6 and 9.
TEST_F(KokyakuTest, NewCustomerWithItsFirstVehicleTypedAndSaved)
{
    auto& k = open();
    ui::click(k.cmdNew);
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("6"));
    EXPECT_EQ(k.txtSNo->Text(), QStringLiteral("9"));
    EXPECT_TRUE(k.txtNamae->Text().isEmpty());
    EXPECT_EQ(k.chkKKubun->Value(), 0);  // the person, not the company
    // The flag is set while a new customer is being entered and must be cleared once it is saved.
    EXPECT_TRUE(gDayForKokyaku);
    ui::type(k.txtNamae, QStringLiteral("新井　一"));
    // Enter moves on to the post code box, not to the next control the widget stack would pick.
    ui::enter(k.txtNamae);
    EXPECT_EQ(ui::focused(), k.txtPost);
    ui::type(k.txtPost, QStringLiteral("1500001"));
    ui::tab(k.txtPost);
    // Seven digits get a hyphen after the third when the box is left.
    EXPECT_EQ(k.txtPost->Text(), QStringLiteral("150-0001"));
    ui::type(k.txtSyamei, QStringLiteral("ﾌｨｯﾄ"));
    // The first maker in the list is chosen and read back so the test does not depend on the
    // list's contents.
    ui::chooseComboItem(k.cboMeka, 0);
    const QString maker = k.cboMeka->Text();
    ui::click(k.cmdOK);

    EXPECT_EQ(k.mode(), frmKokyaku::Mode::Browse);
    EXPECT_FALSE(gDayForKokyaku);
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("6"));
    EXPECT_EQ(k.txtNamae->Text(), QStringLiteral("新井　一"));
    EXPECT_EQ(k.lbl1->Caption(), QStringLiteral("車輌データの台数は 1 台です。"));
    // Concatenated: vehicle number 9, post code 150-0001, kind 0, giving "9150-00010".
    EXPECT_EQ(scalar(QStringLiteral("SELECT SNo || Post || KKubun FROM Kokyaku_Jyouhou WHERE KNo = 6")).toString(),
              QStringLiteral("9150-00010"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KNo || Syamei || Meka FROM Kokyaku_Syaryou WHERE SNo = 9")).toString(),
              QStringLiteral("6ﾌｨｯﾄ") + maker);
    // The search list gains the new name, six in all.
    EXPECT_EQ(k.cboKName->count(), 6);
    EXPECT_FALSE(k.cmdNext->isEnabled());  // the new customer is the last one
}

// The trigger refuses the vehicle insert, so the new customer row must not be kept either; both
// counts stay at the starting 5 and 8.
TEST_F(KokyakuTest, ARefusedSaveIsReportedAndKeepsTheInputAndTheMode)
{
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Kokyaku_Syaryou BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    auto& k = open();
    ui::click(k.cmdNew);
    ui::type(k.txtNamae, QStringLiteral("新井　一"));
    msg.answer(vb::vbOK);
    ui::click(k.cmdOK);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("顧客データを保存できませんでした。")));
    EXPECT_EQ(msg.last().style, vb::vbExclamation);
    EXPECT_EQ(k.mode(), frmKokyaku::Mode::NewCustomer);
    EXPECT_EQ(k.txtNamae->Text(), QStringLiteral("新井　一"));
    EXPECT_TRUE(k.cmdOK->isVisible());
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 5);
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Syaryou")), 8);
    // Cancel drops the new customer, shows the last one (5) and clears the flag.
    ui::click(k.cmdCancel);
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("5"));
    EXPECT_FALSE(gDayForKokyaku);
}

// An empty register opens with the customer frame and every button that needs a current customer
// off; the first saved customer must turn them on without reopening the register.
TEST_F(KokyakuTest, TheFirstCustomerOfAnEmptyRegisterMakesSearchAndEditUsable)
{
    emptyRegister();
    auto& k = open();
    EXPECT_FALSE(k.FraK->isEnabled());
    for (QWidget* off : {static_cast<QWidget*>(k.cmdEditJ), static_cast<QWidget*>(k.cmdSNew),
                         static_cast<QWidget*>(k.cmdEditS), static_cast<QWidget*>(k.cmdSDel),
                         static_cast<QWidget*>(k.cmdDel), static_cast<QWidget*>(k.cmdSelect)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    ui::click(k.cmdNew);
    // An empty register starts both keys at 1.
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("1"));
    EXPECT_EQ(k.txtSNo->Text(), QStringLiteral("1"));
    ui::type(k.txtNamae, QStringLiteral("最初の顧客"));
    ui::click(k.cmdOK);
    EXPECT_EQ(k.customerCount(), 1);
    EXPECT_TRUE(k.FraK->isEnabled());
    EXPECT_TRUE(k.cmdEditJ->isEnabled());
    EXPECT_TRUE(k.cmdSNew->isEnabled());
    EXPECT_TRUE(k.cmdSelect->isEnabled());
    EXPECT_EQ(scalar(QStringLiteral("SELECT SNo FROM Kokyaku_Jyouhou WHERE KNo = 1")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KNo FROM Kokyaku_Syaryou WHERE SNo = 1")).toInt(), 1);
}

// A customer may be deleted only while it has at most one vehicle, which goes with it; otherwise
// the clerk is told to delete vehicles first.
TEST_F(KokyakuTest, CustomersAreDeletedOnlyWithTheirLastVehicle)
{
    auto& k = open();
    // customer 1 has one vehicle: asked, No keeps it
    msg.answer(vb::vbNo);
    ui::click(k.cmdDel);
    EXPECT_EQ(msg.last().text, QStringLiteral("削除します。\r\nこのデータは失われます。\r\nよろしいですか？"));
    EXPECT_EQ(msg.last().style, vb::vbYesNo | vb::vbExclamation);
    EXPECT_EQ(msg.last().title, QStringLiteral("削除します"));
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 5);
    msg.answer(vb::vbYes);
    ui::click(k.cmdDel);
    // Yes deletes customer 1 and its single vehicle; the register moves to customer 2.
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Kokyaku_Syaryou WHERE KNo = 1")).toInt(), 0);
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("2"));  // the first one now

    // customer 2 has two: only the message
    msg.answer(vb::vbOK);
    ui::click(k.cmdDel);
    EXPECT_EQ(msg.last().text, QStringLiteral("登録している自動車が2台以上あります。\r\n車両を削除してください。"));
    EXPECT_EQ(msg.last().style, vb::vbOKOnly);
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 4);

    // one vehicle deleted: the list and its count follow at once
    EXPECT_FALSE(k.cmdSDel->isEnabled());
    // The second row of customer 2 is vehicle 3; choosing it turns on the vehicle delete, which
    // stays off on a first row.
    ui::clickRow(k.DG1, 1);
    EXPECT_EQ(k.txtSNo->Text(), QStringLiteral("3"));
    ASSERT_TRUE(k.cmdSDel->isEnabled());
    msg.answer(vb::vbYes);
    ui::click(k.cmdSDel);
    EXPECT_EQ(msg.last().text, QStringLiteral("車両データを削除します。よろしいですか？"));
    EXPECT_EQ(msg.last().title, QStringLiteral("削除"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Kokyaku_Syaryou WHERE SNo = 3")).toInt(), 0);
    // The grid is re-read from the table, so it and the count label show one vehicle at once.
    EXPECT_EQ(gridRows(k), 1);
    EXPECT_EQ(k.lbl1->Caption(), QStringLiteral("車輌データの台数は 1 台です。"));
    EXPECT_FALSE(k.cmdSDel->isEnabled());
    ui::clickRow(k.DG1, 0);  // a single vehicle cannot be deleted
    EXPECT_FALSE(k.cmdSDel->isEnabled());

    msg.answer(vb::vbYes);
    ui::click(k.cmdDel);
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 3);
    // Of the starting eight vehicles, 1, 3 and 2 are gone, leaving five.
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Syaryou")), 5);
}

// 削除 and 車両削除 count the customer's vehicles in the table, not on the grid: a vehicle another
// program added or took away since the grid was read counts, and vehicles that cannot be counted
// keep the customer, with why said.
TEST_F(KokyakuTest, DeletesCountTheVehiclesInTheTableNotOnTheGrid)
{
    // Vehicle 20 is written behind the register's back, so the grid still shows one vehicle while
    // the table holds two, and the delete must refuse.
    auto& k = open();
    ASSERT_EQ(gridRows(k), 1);
    addVehicle(20, 1, QStringLiteral("ﾌﾟﾛﾎﾞｯｸｽ"));  // another program's new vehicle of customer 1
    msg.answer(vb::vbOK);
    ui::click(k.cmdDel);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("登録している自動車が2台以上あります。\r\n車両を削除してください。"));
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Kokyaku_Syaryou WHERE KNo = 1")).toInt(), 2);

    // vehicles that cannot be counted: nothing is asked or deleted
    exec(QStringLiteral("DELETE FROM Kokyaku_Syaryou WHERE SNo = 20"));
    // With the owner column renamed the vehicles cannot be counted; the message names the missing
    // column and nothing is asked or deleted.
    exec(QStringLiteral("ALTER TABLE Kokyaku_Syaryou RENAME COLUMN KNo TO Owner"));
    msg.answer(vb::vbOK);
    ui::click(k.cmdDel);
    ASSERT_EQ(msg.boxes().size(), 2u);
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("KokyakuDB.db を読み込めません。\r\n"))) << msg.last().text.toStdString();
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("KNo"))) << msg.last().text.toStdString();
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 5);
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Syaryou")), 8);
    // The column is put back so the rest of the test runs on a readable table.
    exec(QStringLiteral("ALTER TABLE Kokyaku_Syaryou RENAME COLUMN Owner TO KNo"));

    // customer 2's grid shows two vehicles; another program added a third: the chosen one goes
    ui::click(k.cmdNext);
    ASSERT_EQ(gridRows(k), 2);
    ui::clickRow(k.DG1, 1);
    ASSERT_EQ(k.txtSNo->Text(), QStringLiteral("3"));
    // The table now holds three vehicles of customer 2, so vehicle 3 is not the last and may be
    // deleted; the grid re-read shows 2 and 21.
    addVehicle(21, 2, QStringLiteral("ｾﾚﾅ"));
    msg.answer(vb::vbYes);
    ui::click(k.cmdSDel);
    ASSERT_EQ(msg.boxes().size(), 3u);
    EXPECT_EQ(msg.last().text, QStringLiteral("車両データを削除します。よろしいですか？"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(SNo) FROM Kokyaku_Syaryou WHERE KNo = 2")).toString(), QStringLiteral("2,21"));
    EXPECT_EQ(gridRows(k), 2);

    // another program took one of the two away: the other stays
    ui::clickRow(k.DG1, 1);
    ASSERT_TRUE(k.cmdSDel->isEnabled());
    exec(QStringLiteral("DELETE FROM Kokyaku_Syaryou WHERE SNo = 2"));
    ui::click(k.cmdSDel);
    EXPECT_EQ(msg.boxes().size(), 3u);  // nothing asked
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Kokyaku_Syaryou WHERE KNo = 2")).toInt(), 1);
    EXPECT_EQ(gridRows(k), 1);
    EXPECT_FALSE(k.cmdSDel->isEnabled());
}

// What another program changes while a delete asks is not lost unseen: a vehicle added to the
// customer keeps the customer, a vehicle taken away keeps the customer's last; the clerk is told.
TEST_F(KokyakuTest, AVehicleChangedWhileADeleteAsksIsNotLostUnseen)
{
    const struct {
        const char* question;
        const char* meanwhile;
        bool secondCustomer;  // customer 2, its second vehicle chosen
        const char* button;
        const char* refused;
        int customers;
        const char* vehicles;  // the customer's vehicles afterwards
    } cases[] = {
        {"削除します。", "INSERT INTO Kokyaku_Syaryou (SNo, KNo, Syamei) VALUES (20, 1, 'ﾌﾟﾛﾎﾞｯｸｽ')", false, "cmdDel",
         "顧客データを削除できませんでした。", 5, "1,20"},
        {"車両データを削除します。", "DELETE FROM Kokyaku_Syaryou WHERE SNo = 2", true, "cmdSDel", "車両データを削除できませんでした。", 5,
         "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A fresh register per case; the previous one is closed by its close button at the end of
        // the loop.
        auto& k = open();
        if (c.secondCustomer) {
            ui::click(k.cmdNext);
            ui::clickRow(k.DG1, 1);
        }
        // Taken before the click so the checks afterwards refer to the customer the delete started
        // on.
        const int kno = k.txtKNo->Text().toInt();
        // The responder runs the case's statement when the question appears, then answers from the
        // queue: Yes to the question, OK to the refusal.
        vb::setMsgBoxResponder([this, &c](const QString& text, int style, const QString& title) {
            if (text.startsWith(QString::fromUtf8(c.question))) exec(QString::fromUtf8(c.meanwhile));
            return msg.respond(text, style, title);
        });
        msg.clear();
        msg.answer(vb::vbYes);
        msg.answer(vb::vbOK);
        // Looked up by object name because each case holds the button's name, not the widget.
        ui::click(ui::child(&k, QString::fromLatin1(c.button)));
        // Exactly two boxes: the question and the refusal, nothing more.
        ASSERT_EQ(msg.boxes().size(), 2u);
        EXPECT_TRUE(msg.last().text.startsWith(QString::fromUtf8(c.refused) + QStringLiteral("\r\n"))) << msg.last().text.toStdString();
        EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), c.customers);
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(SNo) FROM (SELECT SNo FROM Kokyaku_Syaryou WHERE KNo = ? ORDER BY SNo)"),
                         {kno})
                      .toString(),
                  QString::fromLatin1(c.vehicles));
        EXPECT_EQ(k.txtKNo->Text(), QString::number(kno));
        ui::click(k.cmdClose);
        // Lets the close finish before the next case opens the register.
        processEvents();
    }
}

// Tab from the customer edit button lands on the grid; Down chooses vehicle 3, three more Tabs
// reach the vehicle delete and Enter presses it.
TEST_F(KokyakuTest, AVehicleIsChosenAndDeletedWithTheKeyboardAlone)
{
    auto& k = open();
    ui::click(k.cmdNext);  // customer 2, two vehicles
    k.cmdEditJ->setFocus();
    ui::tab(k.cmdEditJ);
    ASSERT_EQ(ui::focused(), k.DG1);
    EXPECT_FALSE(k.cmdSDel->isEnabled());
    ui::key(k.DG1, Qt::Key_Down);
    EXPECT_EQ(k.txtSNo->Text(), QStringLiteral("3"));
    ASSERT_TRUE(k.cmdSDel->isEnabled());
    ui::tab(k.DG1);
    ui::tab(ui::focused());
    ui::tab(ui::focused());
    ASSERT_EQ(ui::focused(), k.cmdSDel);
    msg.answer(vb::vbYes);
    ui::enter(k.cmdSDel);
    EXPECT_EQ(msg.last().text, QStringLiteral("車両データを削除します。よろしいですか？"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Kokyaku_Syaryou WHERE KNo = 2")).toInt(), 1);
}

TEST_F(KokyakuTest, ANewVehicleKeepsTheGridFilteredAndTakesTheNextNumberOfAll)
{
    auto& k = open();
    ui::click(k.cmdNext);
    // A new vehicle takes one above the highest of all vehicles (8 + 1 = 9), not of this
    // customer's.
    ui::click(k.cmdNext);  // customer 3, one vehicle (4); the highest vehicle number is 8
    ui::click(k.cmdSNew);
    EXPECT_EQ(k.txtSNo->Text(), QStringLiteral("9"));
    // The grid is disabled while the vehicle is entered but still lists only customer 3's vehicle.
    EXPECT_FALSE(k.DG1->isEnabled());
    EXPECT_EQ(gridRows(k), 1);
    ui::type(k.txtSyamei, QStringLiteral("ｼﾞﾑﾆｰ"));
    // The hook answers the date dialog with OK and checks it was opened for the entry date.
    auto hook = ui::whenShown<dlgDay>([](dlgDay& d) {
        EXPECT_EQ(d.mode(), DayMode::EntryDate);
        ui::click(d.cmdOk2);
    });
    ui::doubleClick(k.txtNyuDay);
    // The fixed today, written in the Japanese era form the box uses.
    EXPECT_EQ(k.txtNyuDay->Text(), QStringLiteral("令和8年12月14日"));
    EXPECT_FALSE(gDayForKokyaku);
    ui::doubleClick(k.txtNyuDay);  // once only: a second dialog would fail the test
    ui::click(k.cmdOkS);
    EXPECT_EQ(k.mode(), frmKokyaku::Mode::Browse);
    EXPECT_EQ(k.txtSNo->Text(), QStringLiteral("9"));  // the new vehicle stays on screen
    EXPECT_EQ(k.lbl1->Caption(), QStringLiteral("車輌データの台数は 2 台です。"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KNo || Syamei || NyuDay FROM Kokyaku_Syaryou WHERE SNo = 9")).toString(),
              QStringLiteral("3ｼﾞﾑﾆｰ令和8年12月14日"));
    EXPECT_TRUE(k.DG1->isEnabled());
}

// A cancelled edit shows the stored colour again; a saved one stores the new colour on vehicle 3
// only, vehicle 2 keeping its own.
TEST_F(KokyakuTest, AVehicleEditIsStoredAndItsCancelShowsTheStoredValues)
{
    auto& k = open();
    ui::click(k.cmdNext);
    ui::clickRow(k.DG1, 1);  // vehicle 3 of customer 2
    ui::click(k.cmdEditS);
    ui::type(k.txtColer, QStringLiteral("QM1X"));
    ui::click(k.cmdCancelS);
    EXPECT_EQ(k.txtSNo->Text(), QStringLiteral("3"));
    EXPECT_EQ(k.txtColer->Text(), QStringLiteral("QM1"));
    ui::click(k.cmdEditS);
    // Selecting everything first makes the typed text replace the old value rather than add to it.
    k.txtColer->selectAll();
    ui::type(k.txtColer, QStringLiteral("KH4"));
    ui::click(k.cmdOkS);
    EXPECT_EQ(k.txtSNo->Text(), QStringLiteral("3"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT IroNo FROM Kokyaku_Syaryou WHERE SNo = 3")).toString(), QStringLiteral("KH4"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT IroNo FROM Kokyaku_Syaryou WHERE SNo = 2")).toString(), QStringLiteral("218"));
}

// A save writes what the clerk changed: a box left as it was keeps what is stored, empty or
// null, and every empty box of a new row is stored as ''.
TEST_F(KokyakuTest, ASaveWritesWhatWasChangedAndStoresEmptyOneWay)
{
    // Stored nulls and a kind of -1 let the checks tell a box left untouched, which keeps what is
    // stored, from one written back.
    exec(QStringLiteral("UPDATE Kokyaku_Syaryou SET Bikou = NULL WHERE SNo = 3"));
    exec(QStringLiteral("UPDATE Kokyaku_Jyouhou SET Memo = NULL, KKubun = -1 WHERE KNo = 2"));
    auto& k = open();
    ui::click(k.cmdNext);    // customer 2
    ui::clickRow(k.DG1, 1);  // vehicle 3: no high-function paint ('') and no remarks (null)
    ui::click(k.cmdEditS);
    ui::key(k.txtSoukou, Qt::Key_A, Qt::ControlModifier);
    ui::type(k.txtSoukou, QStringLiteral("120500"));
    ui::click(k.cmdOkS);
    // quote() tells '' from NULL: the untouched empty box stays '', the untouched null stays NULL,
    // and only the typed mileage changes.
    EXPECT_EQ(scalar(QStringLiteral("SELECT quote(Koukinou) || quote(Bikou) || Soukou FROM Kokyaku_Syaryou WHERE SNo = 3")).toString(),
              QStringLiteral("''NULL120500"));

    ui::click(k.cmdEditJ);
    ui::key(k.txtTEL, Qt::Key_A, Qt::ControlModifier);
    ui::type(k.txtTEL, QStringLiteral("03-1111-2222"));
    ui::click(k.cmdOkJ);
    // Memo stays NULL and the kind stays -1 because neither box was touched; only the phone number
    // is written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT quote(Memo) || KKubun || TEL FROM Kokyaku_Jyouhou WHERE KNo = 2")).toString(),
              QStringLiteral("NULL-103-1111-2222"));

    // new rows with nothing chosen or typed but a name
    const auto nulls = [](const QString& table, const QString& where) {
        db::Connection cn;
        EXPECT_TRUE(cn.Open(customerDb()));
        QStringList tests;
        for (const db::ColumnInfo& c : db::TableColumns(cn, table))
            if (!c.numeric) tests << QStringLiteral("(") + db::quoteIdentifier(c.name) + QStringLiteral(" IS NULL)");
        return scalar(QStringLiteral("SELECT ") + tests.join(u'+') + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + where).toInt();
    };
    ui::click(k.cmdSNew);
    ui::type(k.txtSyamei, QStringLiteral("ﾉｰﾄ"));
    ui::click(k.cmdOkS);
    EXPECT_EQ(nulls(QStringLiteral("Kokyaku_Syaryou"), QStringLiteral("Syamei = 'ﾉｰﾄ'")), 0);
    // Maker and paint were never chosen, so both are stored as '' and quote() gives four quote
    // marks.
    EXPECT_EQ(scalar(QStringLiteral("SELECT quote(Meka) || quote(Koukinou) FROM Kokyaku_Syaryou WHERE Syamei = 'ﾉｰﾄ'")).toString(),
              QStringLiteral("''''"));
    ui::click(k.cmdNew);
    ui::type(k.txtNamae, QStringLiteral("新井　一"));
    ui::click(k.cmdOK);
    // Both rows of the new customer, its own and its first vehicle's, hold no NULL text.
    EXPECT_EQ(nulls(QStringLiteral("Kokyaku_Jyouhou"), QStringLiteral("KNo = 6")), 0);
    EXPECT_EQ(nulls(QStringLiteral("Kokyaku_Syaryou"), QStringLiteral("KNo = 6")), 0);
    EXPECT_TRUE(msg.boxes().empty());
}

// The addressee kind is stored by a customer edit and restored by a cancel; the check box follows
// the stored kind each time a vehicle row is shown.
TEST_F(KokyakuTest, ACustomerEditStoresTheAddresseeKind)
{
    auto& k = open();
    ui::click(k.cmdEditJ);
    ui::click(k.chkKKubun);
    ui::type(k.txtKaisyaN, QStringLiteral("山田商店"));
    ui::click(k.cmdOkJ);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KKubun || KaisyaN FROM Kokyaku_Jyouhou WHERE KNo = 1")).toString(),
              QStringLiteral("1山田商店"));
    // After the save every button left off by the edit mode is back on.
    EXPECT_TRUE(k.cmdSNew->isEnabled());
    EXPECT_TRUE(k.cmdEditS->isEnabled());
    EXPECT_TRUE(k.cmdSelect->isEnabled());
    EXPECT_TRUE(k.cmdClose->isEnabled());
    ui::click(k.cmdEditJ);
    ui::click(k.chkKKubun);
    ui::click(k.cmdCancelJ);
    EXPECT_EQ(k.chkKKubun->Value(), 1);  // the stored value again
    ui::click(k.cmdNext);  // customer 2, addressed to the company, two vehicles
    ui::click(k.chkKKubun);
    EXPECT_EQ(k.chkKKubun->Value(), 0);
    ui::clickRow(k.DG1, 1);  // each vehicle shown brings the customer's own kind back
    EXPECT_EQ(k.chkKKubun->Value(), 1);
}

TEST_F(KokyakuTest, SearchFindsANameWithAQuoteAndAMissingNameShowsNoCustomer)
{
    // A name with an apostrophe must be found as a whole name, not break the search.
    addCustomer(6, QStringLiteral("O'Brien"));
    addVehicle(9, 6);
    auto& k = open();
    ui::type(k.cboKName, QStringLiteral("O'Brien"));
    EXPECT_EQ(k.cboKName->Text(), QStringLiteral("O'Brien"));
    ui::click(k.cmdKensaku);
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("6"));
    EXPECT_EQ(k.lbl1->Caption(), QStringLiteral("車輌データの台数は 1 台です。"));

    // The reset shows the first customer and empties the name box.
    ui::click(k.Command1);  // reset: the first customer, an empty name
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("1"));
    EXPECT_TRUE(k.cboKName->Text().isEmpty());
    msg.answer(vb::vbOK);
    ui::click(k.cmdKensaku);
    EXPECT_EQ(msg.last().text, QStringLiteral("検索する名前が選択されてません。"));
    // An empty name gets an OK/Cancel critical message titled as a search error.
    EXPECT_EQ(msg.last().style, vb::vbOKCancel | vb::vbCritical);
    EXPECT_EQ(msg.last().title, QStringLiteral("検索エラー"));

    ui::type(k.cboKName, QStringLiteral("居ない人"));
    ui::click(k.cmdKensaku);
    // A name that is not there gets no message: the box count is still one, the customer fields
    // empty, the vehicle count 0, and the buttons that need a customer go off.
    EXPECT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(k.txtKNo->Text().isEmpty());
    EXPECT_TRUE(k.txtNamae->Text().isEmpty());
    EXPECT_EQ(k.lbl1->Caption(), QStringLiteral("車輌データの台数は 0 台です。"));
    for (QWidget* off : {static_cast<QWidget*>(k.cmdSelect), static_cast<QWidget*>(k.cmdDel),
                         static_cast<QWidget*>(k.cmdEditJ), static_cast<QWidget*>(k.cmdSNew)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    // From no customer, the next button goes to the last one.
    ui::click(k.cmdNext);
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("6"));  // the last customer
}

// The name box keeps what the clerk typed; the search itself ignores letter case.
TEST_F(KokyakuTest, TheNameBoxKeepsTheTypedLetterCase)
{
    // Two customers whose names differ only in letter width: full-width "ａｂｃ" finds "ＡＢＣ" and not
    // "abc", so letter case is folded but width is not.
    addCustomer(6, QStringLiteral("abc"));
    addVehicle(9, 6);
    addCustomer(7, QStringLiteral("ＡＢＣ"));
    addVehicle(10, 7);
    auto& k = open();
    const struct {
        const char* typed;
        const char* kept;  // the box's text from Enter on
        const char* found;
    } cases[] = {{"ABC", "ABC", "abc"}, {"ａｂｃ", "ａｂｃ", "ＡＢＣ"}, {"ab", "abc", "abc"}};  // a name completed as typed
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString kept = QString::fromUtf8(c.kept);
        // The reset empties the box before each case so typing starts from nothing.
        ui::click(k.Command1);  // an empty box
        ui::type(k.cboKName, QString::fromUtf8(c.typed));
        // Enter must leave the typed text as it is, apart from the name the list completes it to.
        ui::enter(k.cboKName);  // Enter moves on to "検索"
        EXPECT_EQ(k.cboKName->Text(), kept);
        ui::click(k.cmdKensaku);
        EXPECT_EQ(k.cboKName->Text(), kept);
        EXPECT_EQ(k.txtNamae->Text(), QString::fromUtf8(c.found));
    }
}

// The table view is another connection to the same database: a name it changes while the
// register is open is found by the register's next search.
TEST_F(KokyakuTest, TheSearchFindsANameTheTableViewChanged)
{
    // The table view is opened beside the register and edits customer 3's name in its own grid.
    auto& k = open();
    auto& view = vb::form<frmKokyakuSett>();
    view.Show();
    // Row 2, column 9 of the view's grid holds customer 3's name.
    ui::clickRow(view.DGK1, 2, 9);  // 顧客名 of customer 3
    ui::type(view.DGK1, QStringLiteral("ＸＹＺ商事"));
    ui::enter(view.DGK1);
    // Moving to another row commits the edited cell before the view closes.
    ui::clickRow(view.DGK1, 3, 9);
    ui::click(view.cmdExit);
    // Lets the view close before the register searches.
    processEvents();
    ui::type(k.cboKName, QStringLiteral("ｘｙｚ商事"));
    ui::click(k.cmdKensaku);
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("3"));
    EXPECT_EQ(k.txtNamae->Text(), QStringLiteral("ＸＹＺ商事"));
}

// At the first customer the back buttons are off; at the last, customer 5 with three vehicles, the
// forward ones are.
TEST_F(KokyakuTest, MovingStopsAtBothEnds)
{
    auto& k = open();
    EXPECT_FALSE(k.cmdPrev->isEnabled());
    EXPECT_FALSE(k.cmdFirst->isEnabled());
    ui::click(k.cmdLast);
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("5"));
    EXPECT_EQ(k.lbl1->Caption(), QStringLiteral("車輌データの台数は 3 台です。"));
    EXPECT_FALSE(k.cmdNext->isEnabled());
    EXPECT_FALSE(k.cmdLast->isEnabled());
    ui::click(k.cmdPrev);
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("4"));
    EXPECT_TRUE(k.cmdNext->isEnabled());
    ui::click(k.cmdFirst);
    EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("1"));
}

// Select closes the register, shows the main form and fills the document arrays; the addressee box
// takes the company only when the kind is 1, and a null kind counts as 0.
TEST_F(KokyakuTest, SelectFillsTheDocumentAndTheMainFormForEachAddresseeKind)
{
    struct Case {
        QVariant kubun;
        const char* element14;
        const char* name;     // the main form's addressee box
        const char* company;  // and its company box
    } cases[] = {
        {0, "0", "山田　太郎", "山田商店"},
        {1, "1", "山田商店", "山田商店"},
        {QVariant(), "0", "山田　太郎", "山田商店"},
    };
    // A company name lets each case tell whether the addressee box got the person or the company.
    exec(QStringLiteral("UPDATE Kokyaku_Jyouhou SET KaisyaN = '山田商店' WHERE KNo = 1"));
    // Customer 1's vehicle loses its model code for the chassis check at the end.
    exec(QStringLiteral("UPDATE Kokyaku_Syaryou SET Katasiki = '' WHERE SNo = 1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element14);
        // QVariant() binds NULL for the third case.
        exec(QStringLiteral("UPDATE Kokyaku_Jyouhou SET KKubun = ? WHERE KNo = 1"), {c.kubun});
        auto& main = vb::form<frmMitumori>();
        // Both main-form boxes are emptied so each case's values come from this Select alone.
        main.txtName->setText(QString());
        main.txtKaisya->setText(QString());
        auto& k = open();
        ui::click(k.cmdSelect);
        processEvents();
        EXPECT_FALSE(vb::isLoaded<frmKokyaku>());
        EXPECT_TRUE(main.isVisible());
        EXPECT_EQ(gKokyaku[14], QString::fromUtf8(c.element14));
        EXPECT_EQ(main.txtName->Text(), QString::fromUtf8(c.name));
        EXPECT_EQ(main.txtKaisya->Text(), QString::fromUtf8(c.company));
    }
    // Checked after the loop, so these are the arrays from the last case, the null kind, which
    // stores element 14 as 0.
    const char* customer[18] = {"1", "1", "山田　太郎", "東京都大田区蒲田本町９－１", "サンプルハイツ１０１", "03-0000-0001", "",
                                "090-0000-0001", "山田商店", "", "", "", "", "", "0", "土曜日の来店希望", "", "144-0000"};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(gKokyaku[i], QString::fromUtf8(customer[i])) << i;
    const char* vehicle[19] = {"1", "1", "令和7年4月1日", "ﾄﾖﾀ", "ｶﾛｰﾗｱｸｼｵ", "", "NZE161-0000001", "品川500あ1234", "H28", "00001",
                               "0001", "1NZ", "68000", "070", "ｿﾘｯﾄﾞ", "", "", "1100", "令和8年10月31日"};
    for (int i = 0; i < 19; ++i) EXPECT_EQ(gHeader[i], QString::fromUtf8(vehicle[i])) << i;
    auto& main = vb::form<frmMitumori>();
    // Maker and car name are joined with one space.
    EXPECT_EQ(main.txtSname->Text(), QStringLiteral("ﾄﾖﾀ ｶﾛｰﾗｱｸｼｵ"));
    EXPECT_EQ(main.txtSyatai->Text(), QStringLiteral("NZE161-0000001"));  // no model code: the chassis alone
    // The mileage is shown with " km" after it.
    EXPECT_EQ(main.txtKm->Text(), QStringLiteral("68000 km"));
    EXPECT_EQ(main.txtTouroku->Text(), QStringLiteral("品川500あ1234"));
}

// The rules of the boxes while typing and after Tab, checked on a new customer where every box is
// open.
TEST_F(KokyakuTest, FieldRulesOfTheBoxes)
{
    auto& k = open();
    ui::click(k.cmdNew);
    struct Case {
        vb::TextBox* box;
        const char* typed;
        const char* whileTyping;
        const char* afterLeaving;
    } cases[] = {
        {k.txtPost, "1500001", "1500001", "150-0001"},
        {k.txtPost, "12345", "12345", "001-2345"},
        {k.txtPost, "150-0001", "150-0001", "150-0001"},
        {k.txtPost, "", "", ""},
        {k.txtKPost, "1000005", "1000005", "100-0005"},
        {k.txtKSitei, "12a3", "123", "00123"},  // Tab validates
        {k.txtKSitei, "", "", ""},
        {k.txtRui, "7", "7", "0007"},
        {k.txtRui, "", "", ""},
        {k.txtSoukou, "-5", "-5", "-5"},
        {k.txtSoukou, "12.5", "12.5", "12.5"},
        {k.txtSoukou, "1,000", "1000", "1000"},
        {k.txtSWeit, "12ab34", "12ab3", "12ab3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.typed);
        // The boxes repeat across cases, so each is emptied first.
        c.box->setText(QString());
        ui::type(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.box->Text(), QString::fromUtf8(c.whileTyping));
        ui::tab(c.box);
        EXPECT_EQ(c.box->Text(), QString::fromUtf8(c.afterLeaving));
    }
}

// 型式指定 and 類別区分 are whole numbers shown with leading zeros: one typed with a point (a
// fraction, or one begun) would be formatted into another number ("12.5" as 00012). It is kept
// as typed, said once naming the box, and left unformatted; put right, it gets its zeros.
TEST_F(KokyakuTest, ADesignationTypedWithAPointIsKeptAsTypedAndSaidOnce)
{
    // Each case types a number with a point, expects one exclamation naming the box, no reformat
    // or second message on Tab, and padding once the point is removed.
    auto& k = open();
    ui::click(k.cmdNew);
    const struct {
        vb::TextBox* box;
        const char* typed;
        const char* message;
        const char* putRight;  // after the point is taken out and the box left
    } cases[] = {
        {k.txtKSitei, "12.5", "型式指定は整数で入力してください（小数は使えません）。", "00012"},
        {k.txtKSitei, "12.", "型式指定は整数で入力してください（小数は使えません）。", "00012"},
        {k.txtRui, "7.", "類別区分は整数で入力してください（小数は使えません）。", "0007"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box->objectName().toStdString()) + " " + c.typed);
        msg.clear();
        // Emptied by keys, as the clerk would, before the case is typed.
        ui::key(c.box, Qt::Key_A, Qt::ControlModifier);
        ui::key(c.box, Qt::Key_Delete);
        msg.answer(vb::vbOK);
        ui::type(c.box, QString::fromUtf8(c.typed));
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        ui::tab(c.box);
        EXPECT_EQ(c.box->Text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(msg.boxes().size(), 1u);

        // Backspacing from the end until no point is left turns "12.5" and "12." into 12 and "7."
        // into 7, which padding makes 00012 and 0007.
        ui::key(c.box, Qt::Key_End);
        while (c.box->Text().contains(u'.')) ui::key(c.box, Qt::Key_Backspace);
        ui::tab(c.box);
        EXPECT_EQ(c.box->Text(), QString::fromUtf8(c.putRight));
        EXPECT_EQ(msg.boxes().size(), 1u);
    }
    // Cancel drops the new customer the cases were typed into.
    ui::click(k.cmdCancel);
}

// In 顧客住所編集 and 車両編集 the click that gives a box the focus selects its text, as Tab
// does, so that what is typed next takes its place; the next click into it places the caret.
TEST_F(KokyakuTest, AClickThatGivesABoxTheFocusSelectsItsText)
{
    // The click that gives a box the focus selects all of its text; a second press near its right
    // edge clears the selection and puts the caret at the end.
    auto& k = open();
    const auto pressAt = [](QWidget* w, QPoint at) {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    };
    const auto clickSelects = [&](vb::TextBox* box, const char* shown) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_FALSE(box->Locked());
        EXPECT_FALSE(box->hasFocus());
        EXPECT_EQ(box->Text(), QString::fromUtf8(shown));
        ui::click(box);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), QString::fromUtf8(shown));
        // Three pixels inside the right edge at mid height, past the end of the text.
        pressAt(box, QPoint(box->width() - 3, box->height() / 2));
        EXPECT_FALSE(box->hasSelectedText());
        EXPECT_EQ(box->cursorPosition(), box->Text().size());
    };
    ui::click(k.cmdEditJ);
    clickSelects(k.txtTEL, "03-0000-0001");
    clickSelects(k.txtJyusyo1, "東京都大田区蒲田本町９－１");
    clickSelects(k.txtNamae, "山田　太郎");
    // The click selects the old number, so the typed one replaces it whole.
    ui::click(k.txtTEL);
    ui::type(k.txtTEL, QStringLiteral("03-1111-2222"));
    EXPECT_EQ(k.txtTEL->Text(), QStringLiteral("03-1111-2222"));
    ui::click(k.cmdCancelJ);

    // Vehicle 1 is chosen before its edit so the boxes hold known values.
    ui::clickRow(k.DG1, 0);
    ui::click(k.cmdEditS);
    clickSelects(k.txtSyamei, "ｶﾛｰﾗｱｸｼｵ");
    clickSelects(k.txtKSitei, "00001");
    clickSelects(k.txtColer, "070");
    ui::click(k.cmdCancelS);
}

// Enter moves to the next control of the tab order, in browse, where the boxes are locked, and
// while entering.
TEST_F(KokyakuTest, EnterMovesAlongTheTabOrderInEveryMode)
{
    auto& k = open();
    struct Step {
        QWidget* from;
        QWidget* to;
    };
    const Step steps[] = {
        {k.txtNamae, k.txtPost},        {k.txtJyusyo1, k.txtTEL},    {k.txtKaisyaJ1, k.txtKaisyaTEL},
        {k.cboKName, k.cmdKensaku},     {k.txtSyatai, k.txtTouroku}, {k.txtRui, k.txtEg},
    };
    // Each Enter starts from the named box and must land on the one after it.
    for (const Step& s : steps) {  // browse: the boxes are locked and Enter still moves
        ui::enter(s.from);
        EXPECT_EQ(ui::focused(), s.to) << s.from->objectName().toStdString();
    }
    ui::click(k.cmdNew);
    ui::type(k.txtNamae, QStringLiteral("新井"));
    ui::enter(k.txtNamae);
    EXPECT_EQ(ui::focused(), k.txtPost);
    EXPECT_EQ(k.txtNamae->Text(), QStringLiteral("新井"));
    ui::type(k.txtMemo, QStringLiteral("土曜"));
    ui::enter(k.txtMemo);  // no line break in the remarks
    EXPECT_EQ(ui::focused(), k.txtSNo);
    EXPECT_EQ(k.txtMemo->Text(), QStringLiteral("土曜"));
    ui::type(k.txtBikou, QStringLiteral("社用"));
    ui::enter(k.txtBikou);
    EXPECT_EQ(k.txtBikou->Text(), QStringLiteral("社用"));
    EXPECT_NE(ui::focused(), k.txtBikou);
    ui::enter(k.txtColer);  // the list combos take the focus once they are open for input
    // The combos are open for input only in an entry mode, so only then does Enter stop on them.
    EXPECT_EQ(ui::focused(), k.cboSyokusyu);
    ui::enter(k.cboSyokusyu);
    EXPECT_EQ(ui::focused(), k.cboKoukinou);
}

TEST_F(KokyakuTest, TheDateOpenerWorksWhileAVehicleIsEnteredAndTheRegistrationOpenerOnAnyEmptyNumber)
{
    // Set before opening to check that opening the register clears it.
    gDayForKokyaku = true;  // as a workbook may restore it
    auto& k = open();
    EXPECT_FALSE(gDayForKokyaku);
    ui::doubleClick(k.txtNyuDay);  // browse: nothing opens (a modal nobody answers fails)
    // Two vehicles of customer 1 with empty registration numbers, written behind the register's
    // back.
    exec(QStringLiteral("INSERT INTO Kokyaku_Syaryou (SNo, KNo, Touroku) VALUES (20, 1, '')"));
    exec(QStringLiteral("INSERT INTO Kokyaku_Syaryou (SNo, KNo, Touroku) VALUES (21, 1, '')"));
    // Moving away and back re-reads customer 1, so the grid lists vehicles 1, 20 and 21.
    ui::click(k.cmdNext);
    ui::click(k.cmdPrev);
    ui::clickRow(k.DG1, 1);  // vehicle 20, no registration number
    {
        // The hook's scope ends at the brace, so it answers this dialog only.
        auto hook = ui::whenShown<dlgTouroku>([](dlgTouroku& d) {
            ui::type(d.txtT2, QStringLiteral("300"));
            ui::type(d.txtT3, QStringLiteral("さ"));
            ui::type(d.txtT4, QStringLiteral("5678"));
            ui::click(d.OKButton);
        });
        ui::doubleClick(k.txtTouroku);  // browsing: the shown vehicle gets the number at once
    }
    EXPECT_EQ(k.mode(), frmKokyaku::Mode::Browse);
    EXPECT_EQ(k.txtSNo->Text(), QStringLiteral("20"));
    EXPECT_EQ(k.txtTouroku->Text(), QStringLiteral("300さ5678"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Touroku FROM Kokyaku_Syaryou WHERE SNo = 20")).toString(),
              QStringLiteral("300さ5678"));
    {
        auto hook = ui::whenShown<dlgTouroku>([](dlgTouroku& d) { ui::click(d.CancelButton); });
        ui::clickRow(k.DG1, 2);  // vehicle 21: a cancelled dialog stores nothing
        ui::doubleClick(k.txtTouroku);
    }
    // The cancelled dialog leaves the stored '' as it was.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Touroku FROM Kokyaku_Syaryou WHERE SNo = 21")).toString(), QString());
    ui::click(k.cmdEditS);
    auto hook = ui::whenShown<dlgTouroku>([](dlgTouroku& d) {
        ui::type(d.txtT2, QStringLiteral("500"));
        ui::type(d.txtT3, QStringLiteral("ま"));
        ui::type(d.txtT4, QStringLiteral("1234"));
        ui::click(d.OKButton);
    });
    // In a vehicle edit the dialog's number goes into the box and is stored only when the edit is
    // saved.
    ui::doubleClick(k.txtTouroku);
    EXPECT_EQ(k.txtTouroku->Text(), QStringLiteral("500ま1234"));
    ui::doubleClick(k.txtTouroku);  // filled: nothing opens
    ui::click(k.cmdOkS);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Touroku FROM Kokyaku_Syaryou WHERE SNo = 21")).toString(),
              QStringLiteral("500ま1234"));
}

// The close box while a customer or vehicle is being entered or changed: with nothing typed the
// register closes; with something typed it asks, はい stores, いいえ drops, キャンセル stays with
// what was typed, and a refused store keeps the register open with it. Each way out shows the
// main form again.
TEST_F(KokyakuTest, TheCloseBoxStoresOrDropsWhatWasTypedAsTheUserAnswers)
{
    // One row per entry mode: the button that opens it, the box typed into, the keys, a query
    // giving what is stored as one text, and that text before and after a stored save.
    const struct {
        const char* name;
        vb::CommandButton* frmKokyaku::*opens;
        vb::TextBox* frmKokyaku::*box;
        const char* keys;
        const char* stored;  // what the register holds of the box, as one text
        const char* before;
        const char* typed;
        const char* record;  // as a refused store names it
    } records[] = {
        {"新規作成", &frmKokyaku::cmdNew, &frmKokyaku::txtNamae, "新井　一",
         "SELECT count(*) || ifnull(group_concat(Namae), '') FROM Kokyaku_Jyouhou WHERE KNo = 6", "0", "1新井　一", "顧客"},
        {"顧客住所編集", &frmKokyaku::cmdEditJ, &frmKokyaku::txtKaisyaN, "山田商店",
         "SELECT ifnull(KaisyaN, '') FROM Kokyaku_Jyouhou WHERE KNo = 1", "", "山田商店", "顧客"},
        {"車両新規作成", &frmKokyaku::cmdSNew, &frmKokyaku::txtSyamei, "ｼﾞﾑﾆｰ",
         "SELECT count(*) || ifnull(group_concat(Syamei), '') FROM Kokyaku_Syaryou WHERE SNo = 9", "0", "1ｼﾞﾑﾆｰ", "車両"},
        {"車両編集", &frmKokyaku::cmdEditS, &frmKokyaku::txtSyamei, "X",
         "SELECT Syamei FROM Kokyaku_Syaryou WHERE SNo = 1", "ｶﾛｰﾗｱｸｼｵ", "ｶﾛｰﾗｱｸｼｵX", "車両"},
    };
    // Adds or removes the statements refuseWritesSql gives for both tables.
    const auto refuseWrites = [](bool on) {
        for (const char* table : {"Kokyaku_Jyouhou", "Kokyaku_Syaryou"})
            for (const QString& sql : refuseWritesSql(QLatin1String(table), on)) exec(sql);
    };
    for (const auto& r : records) {
        // Every record is closed with every answer.
        for (const CloseAnswer& a : closeAnswers()) {
            SCOPED_TRACE(std::string(r.name) + ": " + a.name);
            const auto stored = [&] { return scalar(QString::fromUtf8(r.stored)).toString(); };
            auto& k = open();
            ui::click(k.*r.opens);
            vb::TextBox* box = k.*r.box;
            // Nothing is typed when the answer is 0, the case where the register must close
            // without asking.
            if (a.answer != 0) {
                // The caret goes to the end so the keys are added: the vehicle edit turns
                // "ｶﾛｰﾗｱｸｼｵ" into "ｶﾛｰﾗｱｸｼｵX".
                box->setCursorPosition(box->Text().size());
                ui::type(box, QString::fromUtf8(r.keys));
            }
            const QString onScreen = box->Text();
            queueCloseAnswer(msg, a);
            // Writes are refused only around the close, so the register opens and the mode starts
            // normally.
            if (a.refused) refuseWrites(true);
            ui::closeBox(k);
            processEvents();
            if (a.refused) refuseWrites(false);
            ASSERT_NO_FATAL_FAILURE(expectCloseBoxes(msg, a, QString::fromUtf8(r.record) + QStringLiteral("データを保存できませんでした。")));
            // The typed text is stored only on Yes with writes allowed; every other answer leaves
            // the stored value as it was.
            EXPECT_EQ(stored(), QString::fromUtf8(a.answer == vb::vbYes && !a.refused ? r.typed : r.before));
            EXPECT_EQ(vb::isLoaded<frmKokyaku>(), !a.closes);
            // A register that stays open keeps the typed text and the mode; closing again with Yes
            // stores the text and closes.
            if (!a.closes) {
                EXPECT_EQ(box->Text(), onScreen);
                EXPECT_NE(k.mode(), frmKokyaku::Mode::Browse);
                msg.clear();
                msg.answer(vb::vbYes);
                ui::closeBox(k);
                processEvents();
                EXPECT_EQ(msg.boxes().size(), 1u);
                EXPECT_EQ(stored(), QString::fromUtf8(r.typed));
                EXPECT_FALSE(vb::isLoaded<frmKokyaku>());
            }
            EXPECT_TRUE(vb::form<frmMitumori>().isVisible());
            EXPECT_FALSE(gDayForKokyaku);
            // the register as it was, for the next answer
            exec(QStringLiteral("DELETE FROM Kokyaku_Jyouhou WHERE KNo = 6"));
            exec(QStringLiteral("DELETE FROM Kokyaku_Syaryou WHERE SNo >= 9"));
            exec(QStringLiteral("UPDATE Kokyaku_Jyouhou SET KaisyaN = '' WHERE KNo = 1"));
            exec(QStringLiteral("UPDATE Kokyaku_Syaryou SET Syamei = ? WHERE SNo = 1"), {QStringLiteral("ｶﾛｰﾗｱｸｼｵ")});
            exec(QStringLiteral("DELETE FROM LastKeys"));
        }
    }
}

// A missing database is said, and nothing is shown; the search, the moving buttons and 新規作成
// stay offered, and each reads the database again first: still missing, that is said once more
// and nothing else happens; put back from a backup, the register is read.
TEST_F(KokyakuTest, AMissingDatabaseIsReportedAndReadAgainOncePutBack)
{
    // The database is moved to the backup folder, so the register opens on a missing file.
    const QString file = programPath(QStringLiteral("temp/KokyakuDB.db"));
    const QString backup = programPath(QStringLiteral("md/BUP/KokyakuDB.db"));
    ASSERT_TRUE(QFile::rename(file, backup));
    msg.answer(vb::vbOK);
    auto& k = open();
    EXPECT_TRUE(msg.last().text.endsWith(QStringLiteral("KokyakuDB.db を読み込めません。\r\nファイルがありません。")))
        << msg.last().text.toStdString();
    for (QWidget* off : {static_cast<QWidget*>(k.cmdSelect), static_cast<QWidget*>(k.cmdSNew), static_cast<QWidget*>(k.cmdEditJ),
                         static_cast<QWidget*>(k.cmdDel)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    for (QWidget* on : {static_cast<QWidget*>(k.cmdNew), static_cast<QWidget*>(k.cmdKensaku), static_cast<QWidget*>(k.cmdNext)})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    msg.answer(vb::vbOK);
    ui::click(k.cmdNew);
    ASSERT_EQ(msg.boxes().size(), 2u);
    EXPECT_TRUE(msg.last().text.endsWith(QStringLiteral("ファイルがありません。"))) << msg.last().text.toStdString();
    EXPECT_EQ(k.mode(), frmKokyaku::Mode::Browse);
    // Re-reading after the press reports the file again and enters no mode.
    EXPECT_FALSE(QFile::exists(file));  // opening never creates it

    // With the file back, a click on the name box is enough for the register to be read, with no
    // further message.
    ASSERT_TRUE(QFile::rename(backup, file));
    ui::click(k.txtNamae);
    EXPECT_EQ(msg.boxes().size(), 2u);
    EXPECT_EQ(k.txtNamae->Text(), QStringLiteral("山田　太郎"));
    EXPECT_TRUE(k.cmdSelect->isEnabled());
    ui::click(k.cmdClose);
    processEvents();
    EXPECT_TRUE(vb::form<frmMitumori>().isVisible());
}

}  // namespace
