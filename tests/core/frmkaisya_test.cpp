/*
 * Tests the company profile dialog frmKaisya end to end through the AppTest fixture. Each test
 * seeds or reads the Jisya_Jyouhou table, clicks the dialog's browse, new, edit, delete, OK and
 * cancel buttons or its close box, then checks four things: the table, the active profile in
 * gKData, the company file on disk and the estimate form's labels. Message boxes are answered
 * through msg before the action that raises them, and the tests count msg.boxes() to prove no
 * extra question was shown. The last tests call ReadKData and WriteKData directly to pin the
 * company file's fourteen-line Shift JIS layout.
 */
#include "apptest.h"
#include "closeanswers.h"
#include "core/document.h"
#include "core/estimatetotals.h"
#include "core/frmKaisya.h"
#include "core/frmMitumori.h"
#include "core/kdata.h"
#include "platform/db/connection.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/sjis.h"
#include "ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QSqlQuery>

namespace {

// Helpers for the seeded profile table and the company file; each helper opens its own connection,
// so a check sees only what the dialog actually committed.
class FrmKaisyaTest : public AppTest {
protected:
    // Replaces the profiles of the seeded table: (JNo, company name) in table order.
    void setProfiles(const std::vector<std::pair<int, QString>>& rows)
    {
        // ASSERT_* in a void helper ends only the helper, not the test, so callers that must stop
        // on a failed seed need ASSERT_NO_FATAL_FAILURE around the call.
        db::Connection cn;
        ASSERT_TRUE(cn.Open(QStringLiteral("temp\\Jisya_Jyouhou.mdb")));
        // The table is emptied first, so the highest JNo and the browse order come only from rows.
        ASSERT_TRUE(cn.Execute(QStringLiteral("DELETE FROM Jisya_Jyouhou")));
        // Rows go in vector order, and every row gets MiseNo '7', Zeiritu '10' and KozaPrint 0;
        // that is why an OK on a seeded profile yields "007", "10" and "0" in gKData.
        for (const auto& [no, name] : rows)
            ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO Jisya_Jyouhou (JNo, Jisyamei, MiseNo, Zeiritu, KozaPrint) "
                                                  "VALUES (?, ?, '7', '10', 0)"),
                                   {no, name}));
    }
    // Returns each row as "JNo:Jisyamei" in recordset order, which for these tests is insertion
    // order; EXPECT is used because ASSERT cannot return from a function with a value.
    QStringList tableNames()
    {
        db::Connection cn;
        EXPECT_TRUE(cn.Open(QStringLiteral("temp\\Jisya_Jyouhou.mdb")));
        db::Recordset rs;
        rs.Open(QStringLiteral("Jisya_Jyouhou"), cn);
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            out << rs.Text(QStringLiteral("JNo")) + QStringLiteral(":") + rs.Text(QStringLiteral("Jisyamei"));
        return out;
    }
    // Goes through vb::form each time, so a test can open the dialog again after OK, Cancel or the
    // close box has unloaded it.
    static frmKaisya& open()
    {
        auto& d = vb::form<frmKaisya>();
        return d;
    }
    // The box's text replaced by what is typed, as the user selects it all and types.
    static void retype(vb::TextBox* box, const QString& text)
    {
        ui::focus(box);
        ui::key(box, Qt::Key_A, Qt::ControlModifier);
        ui::type(box, text);
    }
    static QByteArray fileBytes()
    {
        QFile f(KDataFilePath());
        // A path that cannot be opened, such as a folder, gives an empty array, so before and
        // after comparisons still work when no file exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The sample database opens on JNo 1 in browse mode: fields are locked or disabled while OK stays
// available.
TEST_F(FrmKaisyaTest, OpensOnTheFirstProfileLockedForBrowsing)
{
    auto& d = open();
    EXPECT_EQ(d.Caption(), QStringLiteral("会社情報"));
    EXPECT_EQ(d.lblJNo->Caption(), QStringLiteral("1"));
    EXPECT_EQ(d.txtKaisya->Text(), QStringLiteral("株式会社サンプル鈑金塗装"));
    EXPECT_EQ(d.cboKoza->Text(), QStringLiteral("普通"));
    EXPECT_EQ(d.chkKoza->Value(), 1);
    // Locked, not disabled, keeps the text box readable and selectable while browsing.
    EXPECT_TRUE(d.txtKaisya->Locked());
    EXPECT_FALSE(d.cboKoza->isEnabled());
    EXPECT_FALSE(d.chkKoza->isEnabled());
    EXPECT_TRUE(d.cmdOK->isEnabled());
    EXPECT_EQ(d.mLastJNo, 2);  // the sample holds two profiles
}

// Three profiles let the middle one show every browse button enabled and the ends show which pair
// turns off.
TEST_F(FrmKaisyaTest, BrowsingButtons)
{
    setProfiles({{1, QStringLiteral("一")}, {2, QStringLiteral("二")}, {3, QStringLiteral("三")}});
    auto& d = open();
    d.cmdNext->click();
    EXPECT_EQ(d.txtKaisya->Text(), QStringLiteral("二"));
    EXPECT_TRUE(d.cmdFirst->isEnabled());
    d.cmdNext->click();
    d.cmdNext->click();  // past the end: stays on the last
    EXPECT_EQ(d.txtKaisya->Text(), QStringLiteral("三"));
    EXPECT_FALSE(d.cmdNext->isEnabled());
    EXPECT_FALSE(d.cmdLast->isEnabled());
    d.cmdFirst->click();
    EXPECT_EQ(d.txtKaisya->Text(), QStringLiteral("一"));
    EXPECT_FALSE(d.cmdFirst->isEnabled());
    EXPECT_FALSE(d.cmdPrev->isEnabled());
    EXPECT_TRUE(d.cmdNext->isEnabled());
    d.cmdLast->click();
    EXPECT_EQ(d.txtKaisya->Text(), QStringLiteral("三"));
    d.cmdPrev->click();
    EXPECT_EQ(d.txtKaisya->Text(), QStringLiteral("二"));
}

// Rows 9 then 7: the new number is the highest plus one (10), not the last row plus one, which
// would give 8.
TEST_F(FrmKaisyaTest, NewProfilesAreNumberedAfterTheHighestNumber)
{
    setProfiles({{9, QStringLiteral("九")}, {7, QStringLiteral("七")}});
    auto& d = open();
    d.cmdNew->click();
    EXPECT_EQ(d.lblJNo->Caption(), QStringLiteral("10"));
    EXPECT_FALSE(d.txtKaisya->Locked());
    EXPECT_FALSE(d.cmdEdit->isEnabled());
    // While a new profile is typed, the browse frame and Edit are off, so the user cannot leave
    // the unsaved row by browsing.
    EXPECT_FALSE(d.fra1->isEnabled());
    d.txtKaisya->setText(QStringLiteral("十"));
    d.cmdNew->click();  // the first stays, a further one starts
    EXPECT_EQ(d.lblJNo->Caption(), QStringLiteral("11"));
    d.txtKaisya->setText(QStringLiteral("十一"));
    d.txtTNo->setText(QStringLiteral("5"));
    d.txtZeiritu->setText(QStringLiteral("10"));  // a profile the estimate uses has its tax rate
    d.cmdOK->click();
    EXPECT_FALSE(vb::isLoaded<frmKaisya>());
    // Both new profiles are stored, in the order they were started, even though OK was pressed
    // only for the second.
    EXPECT_EQ(tableNames(), (QStringList{"9:九", "7:七", "10:十", "11:十一"}));
    EXPECT_EQ(gKData[0], QStringLiteral("11"));
    EXPECT_EQ(gKData[2], QStringLiteral("十一"));
    // The branch number typed as "5" is kept padded to three digits.
    EXPECT_EQ(gKData[8], QStringLiteral("005"));
}

// A name with quotes and a comma checks that each value of the company file is written and read
// back as one whole line.
TEST_F(FrmKaisyaTest, OkMakesTheShownProfileActive)
{
    setProfiles({{1, QStringLiteral("一")}, {2, QStringLiteral("株式会社\"二\", 本店")}});
    auto& main = vb::form<frmMitumori>();
    auto& d = open();
    d.cmdNext->click();
    d.cmdOK->click();
    EXPECT_EQ(gKData[0], QStringLiteral("2"));
    EXPECT_EQ(gKData[2], QStringLiteral("株式会社\"二\", 本店"));
    EXPECT_EQ(gKData[8], QStringLiteral("007"));
    EXPECT_EQ(gKData[11], QStringLiteral("10"));
    EXPECT_EQ(gKData[13], QStringLiteral("0"));
    EXPECT_EQ(main.lblN->Caption(), QStringLiteral("株式会社\"二\", 本店"));
    EXPECT_EQ(main.lblTN->Caption(), QStringLiteral("007"));
    // Every one of the fourteen file lines must match gKData, so OK rewrites the whole file, not
    // only the changed values.
    const auto lines = vb::readShiftJisLines(KDataFilePath());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 14);
    for (int k = 0; k < 14; ++k) EXPECT_EQ(lines->at(k), gKData[k]) << k;
    EXPECT_EQ(tableNames(), (QStringList{"1:一", "2:株式会社\"二\", 本店"}));  // browsing wrote nothing
}

// Three rounds on the sample: Edit then OK stores; Edit then Cancel, and New then the close box
// answered No, both leave the table, gKData and the file as they were.
TEST_F(FrmKaisyaTest, EditStoresIntoTheTableAndCancelDiscards)
{
    auto& d = open();
    d.cmdEdit->click();
    EXPECT_FALSE(d.cmdNew->isEnabled());
    d.txtKaisya->setText(QStringLiteral("編集後の会社"));
    d.txtZeiritu->setText(QStringLiteral("8"));
    d.cmdOK->click();
    // Only JNo 1 changes; the second sample profile keeps its name.
    const QStringList edited = {"1:編集後の会社", "2:株式会社サンプル鈑金塗装　羽田工場"};
    EXPECT_EQ(tableNames(), edited);
    EXPECT_EQ(gKData[11], QStringLiteral("8"));

    // Snapshots taken after the first OK, so the later rounds are compared with a state that is
    // already stored.
    const auto before = gKData;
    const QByteArray file = fileBytes();
    auto& again = open();
    again.cmdEdit->click();
    again.txtKaisya->setText(QStringLiteral("取り消す"));
    again.cmdCancel->click();
    EXPECT_EQ(tableNames(), edited);
    EXPECT_EQ(gKData, before);
    EXPECT_EQ(fileBytes(), file);

    auto& third = open();
    third.cmdNew->click();
    third.txtKaisya->setText(QStringLiteral("閉じる"));
    msg.answer(vb::vbNo);  // not stored
    third.close();
    // Exactly one box: the close question, with no second question after No.
    EXPECT_EQ(msg.boxes().size(), 1u);
    EXPECT_FALSE(vb::isLoaded<frmKaisya>());
    EXPECT_EQ(tableNames(), edited);
    EXPECT_EQ(gKData, before);
}

// The close box while a profile is entered or changed: with nothing typed the dialog closes;
// with something typed it asks, はい stores the profile, いいえ drops it, キャンセル stays with
// what was typed, and a store the table refuses keeps the dialog open with it. Storing there
// leaves the active profile and the company file as they were: that is OK's work.
TEST_F(FrmKaisyaTest, TheCloseBoxStoresOrDropsATypedProfileAsTheUserAnswers)
{
    // The close-box cases run for a new profile and for an edited one; stored is a query whose
    // single text shows what the table holds for that profile.
    const struct {
        const char* name;
        vb::CommandButton* frmKaisya::*opens;
        const char* stored;  // what the table holds of the profile, as one text
        const char* before;
        const char* typed;
    } profiles[] = {
        {"新規作成", &frmKaisya::cmdNew, "SELECT count(*) || ifnull(group_concat(Jisyamei), '') FROM Jisya_Jyouhou WHERE JNo = 3",
         "0", "1羽田鈑金"},
        {"編集", &frmKaisya::cmdEdit, "SELECT Jisyamei FROM Jisya_Jyouhou WHERE JNo = 1", nullptr, "羽田鈑金"},
    };
    // Both lambdas open a fresh connection so they see committed rows; run can ASSERT because it
    // returns nothing, and stored only EXPECTs because it returns a value.
    const auto run = [](const QString& sql) {
        db::Connection cn;
        ASSERT_TRUE(cn.Open(QStringLiteral("temp\\Jisya_Jyouhou.mdb")));
        ASSERT_TRUE(cn.Execute(sql)) << sql.toStdString();
    };
    const auto stored = [](const char* sql) {
        db::Connection cn;
        EXPECT_TRUE(cn.Open(QStringLiteral("temp\\Jisya_Jyouhou.mdb")));
        QSqlQuery q(cn.database());
        EXPECT_TRUE(q.exec(QString::fromUtf8(sql)) && q.next()) << sql;
        return q.value(0).toString();
    };
    // Taken once at the start and used in cleanup to rename profile 1 back after each case.
    const QString firstName = stored(profiles[1].stored);
    // The active profile and file bytes are kept so each case can compare with them and restore
    // them.
    const auto active = gKData;
    const QByteArray file = fileBytes();
    for (const auto& p : profiles) {
        const QString before = p.before ? QString::fromUtf8(p.before) : firstName;
        // Each CloseAnswer gives the answer queued, whether the table refuses the write, and
        // whether the dialog is expected to close.
        for (const CloseAnswer& a : closeAnswers()) {
            SCOPED_TRACE(std::string(p.name) + ": " + a.name);
            auto& d = open();
            d.Show();
            ui::click(d.*p.opens);
            // An answer of 0 stands for the case with nothing typed, so the text boxes stay as the
            // button left them.
            if (a.answer != 0) {
                retype(d.txtKaisya, QStringLiteral("羽田鈑金"));
                // a new profile the estimate can use has its tax rate
                if (p.opens == &frmKaisya::cmdNew) retype(d.txtZeiritu, QStringLiteral("10"));
            }
            // Queued before the close box is pressed, since the question box is shown during the
            // close.
            queueCloseAnswer(msg, a);
            // Writes are refused only for the refused cases, and only around the close, so the
            // cleanup writes after it still go through.
            const auto refuseWrites = [&](bool on) {
                if (a.refused)
                    for (const QString& sql : refuseWritesSql(QStringLiteral("Jisya_Jyouhou"), on)) run(sql);
            };
            refuseWrites(true);
            ui::closeBox(d);
            // Lets any close the dialog defers finish before the state is checked.
            processEvents();
            refuseWrites(false);
            ASSERT_NO_FATAL_FAILURE(expectCloseBoxes(msg, a, QStringLiteral("会社情報を保存できませんでした。")));
            // Only はい without a refusal changes the stored text; every other answer leaves the
            // before value.
            EXPECT_EQ(stored(p.stored), a.answer == vb::vbYes && !a.refused ? QString::fromUtf8(p.typed) : before);
            EXPECT_EQ(vb::isLoaded<frmKaisya>(), !a.closes);
            // A dialog kept open must still hold the typed name unlocked; closing it again with はい
            // must show just one question and store it.
            if (!a.closes) {
                EXPECT_EQ(d.txtKaisya->Text(), QStringLiteral("羽田鈑金"));
                EXPECT_FALSE(d.txtKaisya->Locked());
                msg.clear();
                msg.answer(vb::vbYes);
                ui::closeBox(d);
                processEvents();
                EXPECT_EQ(msg.boxes().size(), 1u);
                EXPECT_EQ(stored(p.stored), QString::fromUtf8(p.typed));
                EXPECT_FALSE(vb::isLoaded<frmKaisya>());
            }
            // a profile stored is, as with OK, the one the estimate uses; one not stored changes nothing
            if (a.answer == vb::vbYes || !a.closes) {  // a dialog kept open was closed with はい above
                EXPECT_EQ(gKData[2], QStringLiteral("羽田鈑金"));
                EXPECT_NE(fileBytes(), file);
            } else {
                EXPECT_EQ(gKData, active);
                EXPECT_EQ(fileBytes(), file);
            }
            // Restore gKData, the file bytes, profile 1's name and remove any JNo 3, so the next
            // answer starts from the same state.
            gKData = active;
            ASSERT_TRUE(files::writeFileAtomic(KDataFilePath(), file));
            run(QStringLiteral("DELETE FROM Jisya_Jyouhou WHERE JNo = 3"));
            db::Connection cn;
            ASSERT_TRUE(cn.Open(QStringLiteral("temp\\Jisya_Jyouhou.mdb")));
            ASSERT_TRUE(cn.Execute(QStringLiteral("UPDATE Jisya_Jyouhou SET Jisyamei = ? WHERE JNo = 1"), {firstName}));
        }
    }
}

// はい on the close box stores only a rate OK would take: another rate is refused as OK refuses
// it, and the dialog stays with what was typed; キャンセル still drops it without a question.
TEST_F(FrmKaisyaTest, TheCloseBoxStoresNoRateThatOkWouldRefuse)
{
    // Edit with rate 8.5, then the close box: はい triggers the same rate check as OK.
    const QStringList stored = tableNames();
    auto& d = open();
    d.Show();
    ui::click(d.cmdEdit);
    retype(d.txtZeiritu, QStringLiteral("8.5"));
    msg.answer(vb::vbYes);
    // Two answers are queued because two boxes follow: the close question, then the refusal.
    msg.answer(vb::vbOK);  // the refusal
    ui::closeBox(d);
    processEvents();
    ASSERT_EQ(msg.boxes().size(), 2u);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("消費税率「8.5」は使えません。")));
    ASSERT_TRUE(vb::isLoaded<frmKaisya>());
    EXPECT_EQ(d.txtZeiritu->Text(), QStringLiteral("8.5"));
    ui::click(d.cmdCancel);
    processEvents();
    // Still two boxes: Cancel drops the typed rate without asking again.
    EXPECT_EQ(msg.boxes().size(), 2u);
    EXPECT_FALSE(vb::isLoaded<frmKaisya>());
    EXPECT_EQ(tableNames(), stored);
}

// Delete asks first; No leaves both rows, and each はい removes the profile shown.
TEST_F(FrmKaisyaTest, DeleteAsksAndReturnsToBrowsing)
{
    setProfiles({{1, QStringLiteral("一")}, {2, QStringLiteral("二")}});
    auto& d = open();
    msg.answer(vb::vbNo);
    d.cmdDel->click();
    EXPECT_EQ(msg.last().text, QStringLiteral("データが失われます。よろしいですか？"));
    EXPECT_EQ(msg.last().style, 52);
    EXPECT_EQ(msg.last().title, QStringLiteral("削除"));
    EXPECT_EQ(tableNames(), (QStringList{"1:一", "2:二"}));

    msg.answer(vb::vbYes);
    d.cmdDel->click();
    // Deleting the first profile shows the one that follows it and returns every control to browse
    // mode.
    EXPECT_EQ(tableNames(), (QStringList{"2:二"}));
    EXPECT_EQ(d.txtKaisya->Text(), QStringLiteral("二"));
    EXPECT_TRUE(d.txtKaisya->Locked());
    for (QWidget* w : std::initializer_list<QWidget*>{d.fra1, d.cmdNew, d.cmdEdit, d.cmdOK, d.cmdCancel, d.cmdDel})
        EXPECT_TRUE(w->isEnabled());

    msg.answer(vb::vbYes);
    d.cmdDel->click();
    // With the table empty there is no profile for OK to make active.
    EXPECT_TRUE(tableNames().isEmpty());
    EXPECT_FALSE(d.cmdOK->isEnabled());
    // A delete on an empty table reports and asks nothing, so the box is answered with OK.
    msg.answer(vb::vbOK);
    d.cmdDel->click();
    EXPECT_EQ(msg.last().text, QStringLiteral("削除するデータがありません。"));
    EXPECT_EQ(msg.last().style, 0);
    EXPECT_EQ(msg.last().title, QStringLiteral("Mivorex"));

    d.cmdNew->click();  // numbering does not go back after a delete
    EXPECT_EQ(d.lblJNo->Caption(), QStringLiteral("3"));
}

// With no rows the first new number is 1, and a new profile re-enables OK.
TEST_F(FrmKaisyaTest, EmptyTableStartsAtOne)
{
    setProfiles({});
    auto& d = open();
    EXPECT_FALSE(d.cmdOK->isEnabled());
    d.cmdNew->click();
    EXPECT_EQ(d.lblJNo->Caption(), QStringLiteral("1"));
    EXPECT_TRUE(d.cmdOK->isEnabled());
}

TEST_F(FrmKaisyaTest, MissingDatabaseLeavesTheActiveProfileAlone)
{
    // Removing the database file makes opening the dialog report it by its path.
    ASSERT_TRUE(QFile::remove(files::path(QStringLiteral("temp/Jisya_Jyouhou.db"))));
    ReadKData();
    const auto before = gKData;
    const QByteArray file = fileBytes();
    msg.answer(vb::vbOK);  // the missing file is named
    auto& d = open();
    EXPECT_TRUE(msg.last().text.startsWith(files::path(QStringLiteral("temp/Jisya_Jyouhou.db"))));
    EXPECT_FALSE(d.cmdOK->isEnabled());
    // The handler is called directly because QAbstractButton::click does nothing on a disabled
    // button, and the test must prove that the handler also keeps gKData and the file.
    d.cmdOK_Click();
    EXPECT_EQ(gKData, before);
    EXPECT_EQ(fileBytes(), file);
    // Guards against the comparison passing only because both sides are empty.
    EXPECT_FALSE(before[2].isEmpty());
    d.cmdCancel->click();
}

// A refused company file keeps the dialog open with the edit typed; the next OK that goes
// through makes it the active profile.
TEST_F(FrmKaisyaTest, CompanyFileThatCannotBeWrittenIsReported)
{
    // A folder at the company file's path makes every write there fail.
    ASSERT_TRUE(QFile::remove(KDataFilePath()));
    ASSERT_TRUE(QDir().mkpath(KDataFilePath()));  // a folder where the file should be
    auto& d = open();
    d.cmdEdit->click();
    d.txtKaisya->setText(QStringLiteral("有限会社テスト板金"));
    msg.answer(vb::vbOK);
    d.cmdOK->click();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.startsWith(KDataFilePath() + QStringLiteral("を保存できませんでした。")));
    EXPECT_EQ(msg.last().style, 48);
    ASSERT_TRUE(vb::isLoaded<frmKaisya>());
    EXPECT_EQ(d.txtKaisya->Text(), QStringLiteral("有限会社テスト板金"));
    EXPECT_FALSE(d.txtKaisya->Locked());
    // The active profile was empty before and stays empty, both in gKData and on the estimate
    // form.
    EXPECT_EQ(gKData[2], QString());  // the document keeps the profile it had
    EXPECT_EQ(vb::form<frmMitumori>().lblN->Caption(), QString());

    // With the folder gone, the same OK now writes the file, shows no further box and closes the
    // dialog.
    ASSERT_TRUE(QDir().rmdir(KDataFilePath()));
    d.cmdOK->click();
    EXPECT_EQ(msg.boxes().size(), 1u);
    EXPECT_FALSE(vb::isLoaded<frmKaisya>());
    EXPECT_EQ(gKData[2], QStringLiteral("有限会社テスト板金"));
    EXPECT_EQ(vb::form<frmMitumori>().lblN->Caption(), QStringLiteral("有限会社テスト板金"));
    // The name is looked for as Shift JIS bytes, the encoding the file is written in.
    EXPECT_TRUE(fileBytes().contains(vb::toShiftJis(QStringLiteral("有限会社テスト板金"))));
}

// A rate whose tax pushes the estimate total beyond what it can hold is refused at OK, with the
// table and gKData untouched.
TEST_F(FrmKaisyaTest, ATaxRateThatTakesTheEstimatesTotalsBeyondAnAmountIsRefused)
{
    gWorkSubTotal = 2'000'000'000;
    auto& d = open();
    d.Show();
    const auto before = gKData;
    const QStringList stored = tableNames();
    ui::click(d.cmdEdit);
    ui::focus(d.txtZeiritu);
    // 10% of 2,000,000,000 adds 200,000,000, giving a total of 2,200,000,000, which is refused.
    ui::type(d.txtZeiritu, QStringLiteral("10"));  // tax 200,000,000: 2,200,000,000 with it
    msg.answer(vb::vbOK);
    ui::click(d.cmdOK);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("税込み金額が大きすぎます。\r\nこの税率では見積の合計を計算できません。税率を確かめてください。"));
    ASSERT_TRUE(vb::isLoaded<frmKaisya>());
    EXPECT_EQ(d.txtZeiritu->Text(), QStringLiteral("10"));
    EXPECT_EQ(gKData, before);
    EXPECT_EQ(tableNames(), stored);

    // 1% adds 20,000,000, giving 2,020,000,000, which is accepted, so the limit lies between the
    // two totals.
    ui::type(d.txtZeiritu, QStringLiteral("1"));  // over the rate, selected again: 2,020,000,000 fits
    ui::click(d.cmdOK);
    EXPECT_EQ(msg.boxes().size(), 1u);
    EXPECT_FALSE(vb::isLoaded<frmKaisya>());
    EXPECT_EQ(gKData[11], QStringLiteral("1"));
}

// A rate is charged as the whole percent it is shown as: only 0 to 100 is taken, anything else
// is refused at OK with the dialog left as typed.
TEST_F(FrmKaisyaTest, OnlyAWholePercentFrom0To100IsTakenAsTheTaxRate)
{
    // Cases refused at OK, then cases taken; "8." is refused even though it ends in a point with
    // no fraction.
    const struct {
        const char* typed;
        bool taken;
    } cases[] = {{"8.5", false}, {"-5", false}, {"150", false}, {"101", false}, {"8.", false},
                 {"100", true},  {"0", true},   {"8", true}};
    auto& main = vb::form<frmMitumori>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        const auto before = gKData;
        const QStringList stored = tableNames();
        auto& d = open();
        d.Show();
        ui::click(d.cmdEdit);
        retype(d.txtZeiritu, typed);
        const size_t shown = msg.boxes().size();
        // A refusal box is answered only when one is expected; for a taken rate the count must not
        // change.
        if (!c.taken) msg.answer(vb::vbOK);
        ui::click(d.cmdOK);
        if (c.taken) {
            EXPECT_EQ(msg.boxes().size(), shown);
            EXPECT_FALSE(vb::isLoaded<frmKaisya>());
            // A taken rate is stored exactly as typed and shown on the estimate form.
            EXPECT_EQ(gKData[11], typed);
            EXPECT_EQ(main.lblZeiritu->Caption(), typed);
            continue;
        }
        ASSERT_EQ(msg.boxes().size(), shown + 1);
        EXPECT_EQ(msg.last().text, QStringLiteral("消費税率「") + typed +
                                       QStringLiteral("」は使えません。\r\n消費税率は 0 から 100 までの整数（%）で入力してください。"));
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_EQ(msg.last().title, QStringLiteral("会社情報"));
        ASSERT_TRUE(vb::isLoaded<frmKaisya>());
        EXPECT_EQ(d.txtZeiritu->Text(), typed);
        EXPECT_FALSE(d.txtZeiritu->Locked());
        // After a refusal, focus returns to the rate box so the user can correct it at once.
        EXPECT_EQ(ui::focused(), d.txtZeiritu);
        EXPECT_EQ(gKData, before);
        EXPECT_EQ(tableNames(), stored);
        // Cancel unloads the dialog so the next case opens it fresh from the table.
        ui::click(d.cmdCancel);
    }
}

// A blank rate is no rate: OK refuses it as it refuses 8.5, naming the box, the dialog open with
// the box as it was left. Full-width digits typed with the input method on are the digits they
// are, as in every number box.
TEST_F(FrmKaisyaTest, ABlankRateIsRefusedAndFullWidthDigitsAreTakenAsDigits)
{
    auto& main = vb::form<frmMitumori>();
    const auto before = gKData;
    const QStringList stored = tableNames();
    auto& d = open();
    d.Show();
    ui::click(d.cmdEdit);
    ui::focus(d.txtZeiritu);
    // Select all, then Delete, empties the box by key the way the user would.
    ui::key(d.txtZeiritu, Qt::Key_A, Qt::ControlModifier);
    ui::key(d.txtZeiritu, Qt::Key_Delete);
    // ASSERT, since the refusal checks below mean nothing unless the box is really empty.
    ASSERT_EQ(d.txtZeiritu->Text(), QString());
    msg.answer(vb::vbOK);
    ui::click(d.cmdOK);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("消費税率が入力されていません。\r\n消費税率は 0 から 100 までの整数（%）で入力してください。"));
    EXPECT_EQ(msg.last().style, vb::vbExclamation);
    EXPECT_EQ(msg.last().title, QStringLiteral("会社情報"));
    ASSERT_TRUE(vb::isLoaded<frmKaisya>());
    EXPECT_EQ(d.txtZeiritu->Text(), QString());
    EXPECT_EQ(ui::focused(), d.txtZeiritu);
    EXPECT_EQ(gKData, before);
    EXPECT_EQ(tableNames(), stored);

    for (const char* typed : {"８", "１０"}) {
        SCOPED_TRACE(typed);
        retype(d.txtZeiritu, QString::fromUtf8(typed));
        // Full-width digits typed directly become their NFKC forms, "８" becoming "8".
        EXPECT_EQ(d.txtZeiritu->Text(), QString::fromUtf8(typed).normalized(QString::NormalizationForm_KC));
    }
    // as the input method hands them over: composed, then committed
    retype(d.txtZeiritu, QString());
    // A preedit with no attributes, then a commit of the same text, is the order in which an input
    // method delivers composed text.
    QInputMethodEvent composing(QStringLiteral("１０"), {});
    QCoreApplication::sendEvent(d.txtZeiritu, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("１０"));
    QCoreApplication::sendEvent(d.txtZeiritu, &committed);
    EXPECT_EQ(d.txtZeiritu->Text(), QStringLiteral("10"));
    ui::click(d.cmdOK);
    // Still one box: the committed "10" passes the check without a new refusal.
    EXPECT_EQ(msg.boxes().size(), 1u);
    EXPECT_FALSE(vb::isLoaded<frmKaisya>());
    EXPECT_EQ(gKData[11], QStringLiteral("10"));
    EXPECT_EQ(main.lblZeiritu->Caption(), QStringLiteral("10"));
}

// The branch number is kept as three digits: one typed with a point or a sign is refused at OK as
// typed, never kept as another number ("1.5" as "002").
TEST_F(FrmKaisyaTest, ABranchNumberWithAPointOrASignIsRefusedAsTyped)
{
    // Edit stays open throughout: each refused branch number keeps the dialog, the text as typed
    // and the focus on the box.
    const auto before = gKData;
    const QStringList stored = tableNames();
    auto& d = open();
    d.Show();
    ui::click(d.cmdEdit);
    for (const char* typed : {"1.5", "-7", "12."}) {
        SCOPED_TRACE(typed);
        retype(d.txtTNo, QString::fromUtf8(typed));
        const size_t shown = msg.boxes().size();
        msg.answer(vb::vbOK);
        ui::click(d.cmdOK);
        ASSERT_EQ(msg.boxes().size(), shown + 1);
        EXPECT_EQ(msg.last().text, QStringLiteral("店番「") + QString::fromUtf8(typed) +
                                       QStringLiteral("」は使えません。\r\n店番は 3 桁までの数字で入力してください。"));
        ASSERT_TRUE(vb::isLoaded<frmKaisya>());
        EXPECT_EQ(d.txtTNo->Text(), QString::fromUtf8(typed));
        EXPECT_EQ(ui::focused(), d.txtTNo);
        EXPECT_EQ(gKData, before);
        EXPECT_EQ(tableNames(), stored);
    }
    // A plain "7" is taken and padded to "007".
    retype(d.txtTNo, QStringLiteral("7"));
    ui::click(d.cmdOK);
    EXPECT_FALSE(vb::isLoaded<frmKaisya>());
    EXPECT_EQ(gKData[8], QStringLiteral("007"));
}

// A company file whose rate no tax can be worked out at (no whole percent, or none): the estimate
// takes the rate as the file holds it and shows its tax, and every total after it, as missing,
// never as none; that is said once for each such rate, not at every activation. 会社情報変更
// puts it right.
TEST_F(FrmKaisyaTest, ACompanyFileRateNoTaxCanBeWorkedOutAtLeavesTheTaxMissing)
{
    // A valid file first: fourteen blank lines with name and rate 10, so the estimate shows tax
    // before the bad rates are tried.
    QStringList lines;
    for (int k = 0; k < 14; ++k) lines << QString();
    lines[2] = QStringLiteral("会社");
    lines[11] = QStringLiteral("10");
    ASSERT_TRUE(vb::writeShiftJisLines(KDataFilePath(), lines));
    gDocState = DocStateNew;
    // 53,498 at 10% is 5,349.8, shown as 5,350.
    gWorkSubTotal = 53498;
    auto& main = vb::form<frmMitumori>();
    main.Show();
    EXPECT_EQ(main.lblSZei->Caption(), QStringLiteral("5,350"));
    const QString missing = totals::missingText();
    const struct {
        const char* rate;
        const char* said;
    } cases[] = {
        {"8.5", "の12行目の消費税率「8.5」は\r\n0 から 100 までの整数ではありません。"},
        {"-5", "の12行目の消費税率「-5」は\r\n0 から 100 までの整数ではありません。"},
        {"150", "の12行目の消費税率「150」は\r\n0 から 100 までの整数ではありません。"},
        {"", "の12行目に消費税率がありません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        // The name carries the rate so each case proves the rest of the profile was read with it.
        lines[2] = QString::fromUtf8(c.rate) + QStringLiteral("の会社");
        lines[11] = QString::fromUtf8(c.rate);
        ASSERT_TRUE(vb::writeShiftJisLines(KDataFilePath(), lines));
        const size_t shown = msg.boxes().size();
        msg.answer(vb::vbOK);
        // Each activation rereads the file; a new bad rate is reported once here.
        main.Form_Activate();
        ASSERT_EQ(msg.boxes().size(), shown + 1);
        EXPECT_EQ(msg.last().text, KDataFilePath() + QString::fromUtf8(c.said) +
                                       QStringLiteral("\r\n消費税は未計算となり、\r\n見積の保存、印刷、売上計上はできません。"
                                                      "\r\n「会社情報変更」で会社情報の消費税率を直してください。"));
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_EQ(msg.last().title, QStringLiteral("会社情報"));
        EXPECT_EQ(main.lblN->Caption(), lines[2]);  // the rest of the profile is read
        EXPECT_EQ(gKData[11], lines[11]);
        EXPECT_EQ(main.lblZeiritu->Caption(), lines[11]);
        for (vb::Label* l : {main.lblSZei, main.lblZkomi, main.lblKei, main.lblSeikyu, main.lblGKei})
            EXPECT_EQ(l->Caption(), missing) << l->objectName().toStdString();
        // The subtotal does not depend on the rate and stays shown.
        EXPECT_EQ(main.lblGokei->Caption(), QStringLiteral("53,498"));
        // A second activation with the same rate shows no further box.
        main.Form_Activate();
        EXPECT_EQ(msg.boxes().size(), shown + 1);
    }

    // 会社情報変更: the shown profile's rate is put right, and the tax is worked out again.
    auto hook = ui::whenShown<frmKaisya>([&](frmKaisya& d) {
        ui::click(d.cmdEdit);
        retype(d.txtZeiritu, QStringLiteral("10"));
        ui::click(d.cmdOK);
    });
    ui::click(main.Command2);
    EXPECT_EQ(gKData[11], QStringLiteral("10"));
    EXPECT_EQ(vb::readShiftJisLines(KDataFilePath()).value_or(QStringList()).value(11), QStringLiteral("10"));
    EXPECT_EQ(main.lblSZei->Caption(), QStringLiteral("5,350"));
    // 53,498 plus 5,350 tax is 58,848.
    EXPECT_EQ(main.lblSeikyu->Caption(), QStringLiteral("58,848"));
    EXPECT_EQ(main.lblGKei->Caption(), QStringLiteral("58,848"));
}

// --- the company file itself

TEST_F(FrmKaisyaTest, CompanyFileRoundTripInShiftJisWithCrLf)
{
    // Values chosen to test the file: a leading space, quotes and a comma, full-width digits, an
    // empty line, a padded number and half-width kana.
    const char* values[] = {"3", " 先頭に空白", "株式会社\"鈑金\",塗装", "東京都大田区１－２－３", "03-1234-5678", "",
                            "みずほ銀行", "蒲田支店", "007", "当座", "0012345", "10", "ｶ)ﾊﾞﾝｷﾝ", "1"};
    for (int k = 0; k < 14; ++k) gKData[k] = QString::fromUtf8(values[k]);
    ASSERT_TRUE(WriteKData());
    const QByteArray bytes = fileBytes();
    // Fourteen CRLFs with one at the end means each value ends its own line, the last one
    // included.
    EXPECT_EQ(bytes.count("\r\n"), 14);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_TRUE(bytes.contains(vb::toShiftJis(QStringLiteral("株式会社\"鈑金\",塗装")) + "\r\n"));
    // The branch number is written as text, so its leading zeros stay in the file.
    EXPECT_TRUE(bytes.contains("\r\n007\r\n"));

    // Every value is overwritten before reading, so the checks below prove they came from the
    // file.
    for (auto& v : gKData) v = QStringLiteral("x");
    ReadKData();
    for (int k = 0; k < 14; ++k) EXPECT_EQ(gKData[k], QString::fromUtf8(values[k])) << k;
}

TEST_F(FrmKaisyaTest, UnreadableCompanyFileIsReportedNotReplaced)
{
    ASSERT_TRUE(QFile::remove(KDataFilePath()));
    // The path exists but is a folder, so the read fails without the file being replaced.
    ASSERT_TRUE(QDir().mkpath(KDataFilePath()));  // there, but no file that can be read
    for (auto& v : gKData) v = QStringLiteral("old");
    msg.answer(vb::vbOK);
    ReadKData();
    EXPECT_EQ(msg.last().text, KDataFilePath() + QStringLiteral("を読み込めませんでした。\r\nファイルの読み取り権限を確認してください。"));
    EXPECT_EQ(msg.last().style, vb::vbExclamation);
    // A failed read keeps the values already in memory.
    EXPECT_EQ(gKData[2], QStringLiteral("old"));
    EXPECT_TRUE(QFileInfo(KDataFilePath()).isDir());
}

TEST_F(FrmKaisyaTest, ShortCompanyFileKeepsTheRest)
{
    // A two-line file replaces only the first two values; the twelve after them keep what they
    // held.
    ASSERT_TRUE(vb::writeShiftJisLines(KDataFilePath(), {QStringLiteral("5"), QStringLiteral("comment")}));
    for (auto& v : gKData) v = QStringLiteral("old");
    ReadKData();
    EXPECT_EQ(gKData[0], QStringLiteral("5"));
    EXPECT_EQ(gKData[1], QStringLiteral("comment"));
    EXPECT_EQ(gKData[2], QStringLiteral("old"));
    EXPECT_EQ(gKData[13], QStringLiteral("old"));
}

TEST_F(FrmKaisyaTest, LineBreakInAValueDoesNotShiftTheFile)
{
    // The line break inside the value becomes one space, so the file still has fourteen lines and
    // each value stays on its own line.
    gKData[3] = QStringLiteral("東京都\r\n大田区");
    ASSERT_TRUE(WriteKData());
    const auto lines = vb::readShiftJisLines(KDataFilePath());
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 14);
    EXPECT_EQ(lines->at(3), QStringLiteral("東京都 大田区"));
}

TEST_F(FrmKaisyaTest, MainFormButtonOpensTheDialogModally)
{
    gDocState = DocStateNamed;
    auto& main = vb::form<frmMitumori>();
    main.Show();
    bool shown = false;
    // The callback runs while the dialog is shown; clicking OK there ends it, so Command2's click
    // returns.
    vb::whenShown<frmKaisya>([&](frmKaisya& d) {
        shown = true;
        EXPECT_TRUE(d.isShownModal());
        d.cmdOK->click();
    });
    main.Command2->click();
    EXPECT_TRUE(shown);
    // After OK, the estimate form shows the sample's first profile name and its rate.
    EXPECT_EQ(main.lblN->Caption(), QStringLiteral("株式会社サンプル鈑金塗装"));
    EXPECT_EQ(main.lblZeiritu->Caption(), QStringLiteral("10"));
}

}  // namespace
