// The maker names, non-taxable items and painting part names editors: numbering, adding,
// changing and deleting rows through their buttons, and nothing stored but by OK or a
// confirmed delete.
#include "core/dlgHikazei.h"
#include "masterdata/frmHikazeiSetting.h"
#include "masterdata/frmNewMeka.h"
#include "masterdata/frmPaintName.h"
#include "masterdata_support.h"
#include "platform/forms/pendingchange.h"

#include <QTableWidget>

namespace {

// kSetting holds the MekaName table and kHikazei the HikazeiDB table; the painting names live in
// partDB().
const QString kSetting = QStringLiteral("temp\\SettingDB.mdb");
const QString kHikazei = QStringLiteral("Data\\Hikazei.mdb");

// The helpers reopen the database files after each UI step, so every expectation compares against
// what was committed, not against what the form shows.
class TableEditorTest : public MasterdataTest {
protected:
    // makers and makerNumbers read two columns of the same table in the same order, so their
    // entries line up row for row.
    static QStringList makers() { return column(kSetting, QStringLiteral("MekaName"), QStringLiteral("メーカー")); }
    static QStringList makerNumbers() { return column(kSetting, QStringLiteral("MekaName"), QStringLiteral("No")); }
    static QStringList items() { return column(kHikazei, QStringLiteral("HikazeiDB"), QStringLiteral("koumoku")); }
    // Replaces the table's rows by these numbers (the names "n<No>").
    static void numbered(const QString& database, const QString& table, const QString& nameField, std::initializer_list<int> numbers)
    {
        // Deleting every row first makes the case's list the whole table; an empty list leaves the
        // table empty.
        exec(database, QStringLiteral("DELETE FROM ") + table);
        // Rows are inserted in list order with the name "n<No>". For example, {9, 2} stores (9,
        // "n9") and then (2, "n2"), so 2 is the last row.
        for (int n : numbers)
            exec(database, QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (No, ") + nameField + QStringLiteral(") VALUES (?, ?)"),
                 {n, QStringLiteral("n%1").arg(n)});
    }
    // Returns one category's rows as "Pno:No:作業内容", filtered on KCode, in table order. For
    // example, a row with Pno 313, No 13 and name ﾘﾔｽﾎﾟｲﾗｰ reads "313:13:ﾘﾔｽﾎﾟｲﾗｰ".
    static QStringList paintNames(int code)
    {
        db::Connection cn;
        EXPECT_TRUE(cn.Open(partDB()));
        db::Recordset rs;
        EXPECT_TRUE(rs.Open(QStringLiteral("PaintDB"), cn));
        rs.SetFilter({{QStringLiteral("KCode"), code}});
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            out << rs.Text(QStringLiteral("Pno")) + u':' + rs.Text(QStringLiteral("No")) + u':' + rs.Text(QStringLiteral("作業内容"));
        return out;
    }
};

// --- numbering

TEST_F(TableEditorTest, NewNumbersFollowTheLastRow)
{
    // Each case gives the rows stored before the editor opens and the number New must show. The
    // new number is the last row's number plus one, not the largest: {9, 2} gives 3, and an empty
    // table gives 1.
    const struct {
        std::initializer_list<int> rows;
        const char* shown;
    } makerCases[] = {{{}, "1"}, {{3, 7}, "8"}, {{9, 2}, "3"}, {{32766}, "32767"}};
    for (const auto& c : makerCases) {
        SCOPED_TRACE(c.shown);
        numbered(kSetting, QStringLiteral("MekaName"), QStringLiteral("メーカー"), c.rows);
        auto& f = shown<frmNewMeka>();
        // Although a row is made current first, the number New shows is still taken from the
        // table's last row.
        if (f.rsMeka.RecordCount() > 0) ui::clickRow(f.DGM, 0);  // whichever row is current
        ui::click(f.cmdNew);
        EXPECT_EQ(f.lblNo->Caption(), QString::fromLatin1(c.shown));
        EXPECT_EQ(f.txtM->Text(), QString());
        ui::type(f.txtM, QStringLiteral("ｽﾊﾞﾙ"));
        ui::click(f.cmdOK);
        // The stored row comes out last and carries the number shown, so New both numbers the row
        // and appends it.
        EXPECT_EQ(makerNumbers().last(), QString::fromLatin1(c.shown));
        EXPECT_EQ(makers().last(), QStringLiteral("ｽﾊﾞﾙ"));
        f.Unload();
        processEvents();
    }
    // beyond 32767 no number can be given
    numbered(kSetting, QStringLiteral("MekaName"), QStringLiteral("メーカー"), {32767});
    // With 32767 as the last number, the next one would not fit. New is refused with a message,
    // the form stays browsing (New enabled, name box locked), and the table keeps its single row.
    auto& f = shown<frmNewMeka>();
    // The answer is queued before the click that raises the box, so the modal box is closed with
    // OK as soon as it appears.
    msg.answer(vb::vbOK);
    ui::click(f.cmdNew);
    EXPECT_EQ(msg.last().text, QStringLiteral("番号が 32767 を超えるため、これ以上は登録できません。"));
    EXPECT_TRUE(f.cmdNew->isEnabled());
    EXPECT_TRUE(f.txtM->Locked());
    EXPECT_EQ(makerNumbers(), QStringList{"32767"});
}

TEST_F(TableEditorTest, NonTaxableItemsAreNumberedUpTo99AndTheLimitIsSaid)
{
    // Items stop at No 99. {98, 99} is refused because the last No is 99, while {99, 50} gives 51
    // because only the last row counts.
    const struct {
        std::initializer_list<int> rows;
        const char* next;  // nullptr: refused
    } cases[] = {{{}, "1"}, {{1, 7}, "8"}, {{97, 98}, "99"}, {{98, 99}, nullptr}, {{99, 50}, "51"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next ? c.next : "refused");
        numbered(kHikazei, QStringLiteral("HikazeiDB"), QStringLiteral("koumoku"), c.rows);
        const QStringList before = items();
        auto& f = shown<frmHikazeiSetting>();
        // Only the refused case raises a box, so only that case gets an answer queued.
        if (!c.next) msg.answer(vb::vbOK);
        ui::click(f.cmdNew);
        if (!c.next) {
            EXPECT_EQ(msg.last().text, QStringLiteral("非課税項目は No 99 まで登録できます。\r\n最後の項目の No が 99 のため、新規作成できません。"));
            EXPECT_EQ(msg.last().title, QStringLiteral("非課税設定"));
            EXPECT_TRUE(f.cmdNew->isEnabled());
            EXPECT_FALSE(f.cmdOK->isEnabled());
        } else {
            EXPECT_EQ(f.lblNo->Caption(), QString::fromLatin1(c.next));
            ui::type(f.txtH, QStringLiteral("車検代行料"));
            // Typed with a thousands comma; the check below shows it stored as 11000.
            ui::type(f.txtHzSum, QStringLiteral("11,000"));
            ui::click(f.cmdOK);
            EXPECT_EQ(column(kHikazei, QStringLiteral("HikazeiDB"), QStringLiteral("No")).last(), QString::fromLatin1(c.next));
            EXPECT_EQ(column(kHikazei, QStringLiteral("HikazeiDB"), QStringLiteral("kingaku")).last(), QStringLiteral("11000"));
        }
        if (!c.next) {
            // A refused New leaves the stored items exactly as they were.
            EXPECT_EQ(items(), before);
        }
        f.Unload();
        processEvents();
    }
}

TEST_F(TableEditorTest, PaintingPartNamesAreKeyedByCategoryAndRunningNumber)
{
    // Gives category 3 a last row with No 12 and Pno 312 (the row whose Pno was 34), and empties
    // category 5 for the numbering-from-one case below.
    exec(partDB(), QStringLiteral("UPDATE PaintDB SET No = 12, Pno = '312' WHERE Pno = '34'"));
    exec(partDB(), QStringLiteral("DELETE FROM PaintDB WHERE KCode = 5"));
    auto& f = shown<frmPaintName>();
    EXPECT_FALSE(f.cmdNew->isEnabled());  // no category yet
    EXPECT_EQ(f.DGPBuhin->model()->rowCount(), 0);
    // TextMatrix row 3 holds リヤ, while table() row 2 chooses it below. TextMatrix therefore counts
    // one row more than the table widget, and its six rows hold five categories.
    ASSERT_EQ(f.HFlgKubun->Rows(), 6);
    EXPECT_EQ(f.HFlgKubun->TextMatrix(3, 1), QStringLiteral("リヤ"));

    // A table() row r chooses category r + 1: row 2 gives KCode 3, and row 4 gives KCode 5 further
    // down.
    ui::clickRow(f.HFlgKubun->table(), 2, 1);  // リヤ: the name cell chooses as the code cell does
    EXPECT_EQ(f.DGPBuhin->model()->rowCount(), 4);
    EXPECT_EQ(f.lblPCode->Caption(), QStringLiteral("312"));  // the category's last row is current
    ui::click(f.cmdNew);
    EXPECT_EQ(f.lblKCode->Caption(), QStringLiteral("3"));
    // The running number follows the category's last No (12 → 13). The part code joins the
    // category and the number: "3" and "13" give "313".
    EXPECT_EQ(f.lblNo->Caption(), QStringLiteral("13"));
    EXPECT_EQ(f.lblPCode->Caption(), QStringLiteral("313"));
    // While a row is being added, neither grid can change the current name or category.
    EXPECT_FALSE(f.DGPBuhin->isEnabled());
    EXPECT_FALSE(f.HFlgKubun->isEnabled());
    ui::type(f.txtBName, QStringLiteral("ﾘﾔｽﾎﾟｲﾗｰ"));
    ui::click(f.cmdOK);
    EXPECT_EQ(paintNames(3).last(), QStringLiteral("313:13:ﾘﾔｽﾎﾟｲﾗｰ"));
    // the next one follows the one just stored
    ui::click(f.cmdNew);
    // 314 is category 3 followed by No 14: the 13 just stored is now the category's last row.
    EXPECT_EQ(f.lblPCode->Caption(), QStringLiteral("314"));
    ui::click(f.cmdCancel);
    // Five rows: the four shown before plus the one stored by OK; the cancelled New added nothing.
    EXPECT_EQ(paintNames(3).size(), 5);

    // Table row 4 is category 5, which was emptied above.
    ui::clickRow(f.HFlgKubun->table(), 4, 0);  // a category without names
    EXPECT_EQ(f.DGPBuhin->model()->rowCount(), 0);
    ui::click(f.cmdNew);
    EXPECT_EQ(f.lblKCode->Caption(), QStringLiteral("5"));
    EXPECT_EQ(f.lblNo->Caption(), QStringLiteral("1"));
    // An empty category starts numbering at 1, so the code is "5" joined with "1", giving "51".
    EXPECT_EQ(f.lblPCode->Caption(), QStringLiteral("51"));
    // Thirty-one characters are typed and thirty are kept, so the box's length limit cuts the name
    // before it is stored.
    ui::type(f.txtBName, QString(31, u'ｱ'));
    EXPECT_EQ(f.txtBName->Text().size(), 30);
    ui::click(f.cmdOK);
    EXPECT_EQ(paintNames(5), QStringList{QStringLiteral("51:1:") + QString(30, u'ｱ')});
    // No message box was raised anywhere in this test.
    EXPECT_TRUE(msg.boxes().empty());
}

// The category list answers Enter and Space as a click, so no mouse is needed.
TEST_F(TableEditorTest, APaintingCategoryIsChosenWithTheKeyboardToo)
{
    auto& f = shown<frmPaintName>();
    QTableWidget* list = f.HFlgKubun->table();
    ui::clickRow(list, 0, 1);  // フロント
    ASSERT_EQ(f.DGPBuhin->model()->rowCount(), paintNames(1).size());
    // Down only moves the current cell; the names grid keeps showing category 1 until Return or
    // Space is pressed.
    ui::key(list, Qt::Key_Down);
    EXPECT_EQ(f.DGPBuhin->model()->rowCount(), paintNames(1).size());  // moving alone chooses nothing
    ui::key(list, Qt::Key_Return);
    EXPECT_EQ(f.DGPBuhin->model()->rowCount(), paintNames(2).size());
    EXPECT_EQ(f.lblKCode->Caption(), QStringLiteral("2"));
    EXPECT_TRUE(f.cmdNew->isEnabled());
    ui::key(list, Qt::Key_Down);
    ui::key(list, Qt::Key_Space);
    EXPECT_EQ(f.DGPBuhin->model()->rowCount(), paintNames(3).size());
    EXPECT_EQ(f.lblKCode->Caption(), QStringLiteral("3"));
}

// --- adding, changing, deleting

TEST_F(TableEditorTest, NothingIsStoredButByOk)
{
    auto& f = shown<frmNewMeka>();
    const QStringList before = makers();
    // browsing: the box is locked
    ui::clickRow(f.DGM, 1);
    // The box is locked while browsing, so typing leaves the clicked row's name in it.
    ui::type(f.txtM, QStringLiteral("X"));
    EXPECT_EQ(f.txtM->Text(), before.at(1));
    // a new row dropped by ｷｬﾝｾﾙ: nothing stored, the table shown afresh from its first row
    ui::click(f.cmdNew);
    EXPECT_FALSE(f.DGM->isEnabled());  // no other row can be chosen meanwhile
    // Exit is disabled as well, so the entry can only end by OK or ｷｬﾝｾﾙ from the buttons; closing
    // by the window box is covered at the end of this test.
    EXPECT_FALSE(f.cmdExit->isEnabled());
    ui::type(f.txtM, QStringLiteral("ｽｽﾞｷ"));
    ui::click(f.cmdCancel);
    EXPECT_EQ(makers(), before);
    // AbsolutePosition counts from 1, so the recordset is back on its first row, and the box shows
    // that row's name.
    EXPECT_EQ(f.rsMeka.AbsolutePosition(), 1);
    EXPECT_EQ(f.txtM->Text(), before.at(0));
    // a change dropped, then a change stored
    ui::clickRow(f.DGM, 2);
    ui::click(f.cmdEdit);
    ui::type(f.txtM, QStringLiteral("ｽｽﾞｷ"));
    ui::click(f.cmdCancel);
    EXPECT_EQ(makers(), before);
    ui::clickRow(f.DGM, 2);
    ui::click(f.cmdEdit);
    // Edit moves the focus into the name box, so typing goes straight into it.
    EXPECT_EQ(ui::focused(), f.txtM);
    ui::type(f.txtM, QStringLiteral("ｽｽﾞｷ"));
    ui::click(f.cmdOK);
    QStringList after = before;
    after[2] = QStringLiteral("ｽｽﾞｷ");
    EXPECT_EQ(makers(), after);
    EXPECT_TRUE(f.txtM->Locked());
    EXPECT_TRUE(msg.boxes().empty());
    // closing while adding stores nothing either when the user says so
    ui::click(f.cmdNew);
    ui::type(f.txtM, QStringLiteral("ﾎﾝﾀﾞ"));
    // Answering No to the unsaved-change question closes the form and drops the typed name.
    msg.answer(vb::vbNo);
    ui::closeBox(f);
    EXPECT_EQ(makers(), after);
    // Exactly one box in the whole test: the question raised on close.
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, vb::unsavedChangeQuestion());
}

TEST_F(TableEditorTest, RowsGoOnlyByTheConfirmedDelete)
{
    // The confirmation text of a delete; its first line also serves as the box's title.
    const QString question = QStringLiteral("削除します。\r\nこのデータは失われます。\r\nよろしいですか？");
    auto& f = shown<frmHikazeiSetting>();
    const QStringList before = items();
    ui::clickRow(f.DGH, 2);
    // Cancel on the confirmation keeps the row.
    msg.answer(vb::vbCancel);
    ui::click(f.cmdDel);
    EXPECT_EQ(msg.last().text, question);
    EXPECT_EQ(msg.last().style, vb::vbOKCancel + vb::vbExclamation);
    EXPECT_EQ(msg.last().title, QStringLiteral("削除します。"));
    EXPECT_EQ(items(), before);
    ui::key(f.DGH, Qt::Key_Delete);  // the grid's own delete key deletes nothing
    EXPECT_EQ(items(), before);
    msg.answer(vb::vbOK);
    ui::click(f.cmdDel);
    QStringList after = before;
    after.removeAt(2);
    EXPECT_EQ(items(), after);
    EXPECT_TRUE(f.cmdNew->isEnabled());  // still browsing
    // After a delete the following row becomes current: old index 3 now sits at index 2.
    EXPECT_EQ(f.txtH->Text(), before.at(3));  // on the row that followed
    ui::clickRow(f.DGH, 0);  // the first row as well
    msg.answer(vb::vbOK);
    ui::click(f.cmdDel);
    // Deleting the first row makes the next one current, at grid row 0.
    EXPECT_EQ(items(), after.mid(1));
    EXPECT_EQ(f.txtH->Text(), after.at(1));
    EXPECT_EQ(f.DGH->Row(), 0);

    // the painting part names wait for OK or ｷｬﾝｾﾙ after a delete; neither brings the row back
    auto& p = shown<frmPaintName>();
    // Category 1 is chosen, then its second name row is made current for the delete.
    ui::clickRow(p.HFlgKubun->table(), 0, 0);
    ui::clickRow(p.DGPBuhin, 1);
    msg.answer(vb::vbOK);
    ui::click(p.cmdDel);
    EXPECT_FALSE(p.cmdNew->isEnabled());
    EXPECT_FALSE(p.DGPBuhin->isEnabled());
    EXPECT_TRUE(p.cmdOK->isEnabled());
    ui::click(p.cmdCancel);
    EXPECT_TRUE(p.cmdNew->isEnabled());
    // Cancel after the confirmed delete still leaves four rows and no ﾌｰﾄﾞ, so the row went at the
    // confirmation and was not held back for OK.
    EXPECT_EQ(paintNames(1).size(), 4);
    EXPECT_FALSE(paintNames(1).join(u',').contains(QStringLiteral("ﾌｰﾄﾞ")));
}

TEST_F(TableEditorTest, AmountsAreWholeYenAndARefusedStoreKeepsTheEditorInItsMode)
{
    auto& f = shown<frmHikazeiSetting>();
    ui::clickRow(f.DGH, 0);
    ui::click(f.cmdEdit);
    // The amount is not whole yen. The stored amount stays 17650, as the check below reads.
    ui::type(f.txtHzSum, QStringLiteral("17650.5"));
    msg.answer(vb::vbOK);
    ui::click(f.cmdOK);
    EXPECT_EQ(msg.last().text, QStringLiteral("金額「17650.5」は円単位の整数ではありません。\r\n"
                                              "円単位の数字で入力してください。（例：1800、1,800）"));
    EXPECT_EQ(ui::focused(), f.txtHzSum);
    EXPECT_TRUE(f.cmdOK->isEnabled());
    EXPECT_EQ(f.txtHzSum->Text(), QStringLiteral("17650.5"));
    EXPECT_EQ(column(kHikazei, QStringLiteral("HikazeiDB"), QStringLiteral("kingaku")).first(), QStringLiteral("17650"));
    // With the amount box emptied, OK stores no value, and the null reads back as an empty string.
    ui::key(f.txtHzSum, Qt::Key_Backspace);  // no usual amount
    ui::click(f.cmdOK);
    EXPECT_EQ(column(kHikazei, QStringLiteral("HikazeiDB"), QStringLiteral("kingaku")).first(), QString());
    // A successful store returns the editor to browsing, where OK is disabled.
    EXPECT_FALSE(f.cmdOK->isEnabled());

    // The trigger makes every insert into HikazeiDB fail with 'full disk', so OK goes down the
    // failed-save path; the box carries the database's own error text.
    exec(kHikazei, QStringLiteral("CREATE TRIGGER no_insert BEFORE INSERT ON HikazeiDB BEGIN SELECT RAISE(ABORT, 'full disk'); END"));
    ui::click(f.cmdNew);
    ui::type(f.txtH, QStringLiteral("印紙代"));
    msg.answer(vb::vbOK);
    ui::click(f.cmdOK);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("保存できませんでした。\r\n")));
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("full disk")));
    EXPECT_FALSE(f.txtH->Locked());  // still adding, with what was typed
    EXPECT_EQ(f.txtH->Text(), QStringLiteral("印紙代"));
    ui::click(f.cmdCancel);
    // Still the seven seeded items (the dialog test finds eight after one is added), so cancelling
    // after the failed store adds nothing.
    EXPECT_EQ(items().size(), 7);
}

// The maker names, the non-taxable items and the painting part names keep no empty name: OK
// with none says so, stores nothing and leaves the name to be typed or the entry to be cancelled.
TEST_F(TableEditorTest, AnEmptyNameIsRefused)
{
    // Both editors are shown as masterdata::NumberedListForm, and their name box and grid are
    // found by object name, so one loop drives both.
    const struct {
        const char* name;
        std::function<masterdata::NumberedListForm&()> show;
        const char* box;
        const char* grid;
        std::function<QStringList()> stored;
        const char* message;
        const char* title;
        const char* given;
    } lists[] = {
        {"maker", []() -> masterdata::NumberedListForm& { return shown<frmNewMeka>(); }, "txtM", "DGM", makers,
         "メーカー名が空欄です。\r\nメーカー名を入力してください。", "メーカー名設定", "ｽｽﾞｷ"},
        {"non-taxable item", []() -> masterdata::NumberedListForm& { return shown<frmHikazeiSetting>(); }, "txtH",
         "DGH", items, "非課税項目が空欄です。\r\n非課税項目を入力してください。", "非課税設定", "印紙代"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        auto& f = l.show();
        // The box is looked up by its object name, which must match the form's child exactly.
        auto* box = ui::child<vb::TextBox>(&f, QString::fromLatin1(l.box));
        const QStringList before = l.stored();
        // Cleared so that the box counts below count only this list's boxes.
        msg.clear();
        ui::click(f.cmdNew);
        msg.answer(vb::vbOK);
        ui::click(f.cmdOK);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, QString::fromUtf8(l.message));
        EXPECT_EQ(msg.last().title, QString::fromUtf8(l.title));
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_EQ(ui::focused(), box);
        // A full-width blank alone is treated as no name, so this OK is refused like the empty
        // one.
        ui::type(box, QStringLiteral("　"));  // blanks alone are no name either
        msg.answer(vb::vbOK);
        ui::click(f.cmdOK);
        // The count rises to 2: the blank attempt raised the same refusal again.
        EXPECT_EQ(msg.boxes().size(), 2u);
        EXPECT_EQ(l.stored(), before);
        ui::type(box, QString::fromUtf8(l.given));
        ui::click(f.cmdOK);
        // The accepted name is appended as the last stored row.
        EXPECT_EQ(l.stored(), before + QStringList{QString::fromUtf8(l.given)});
        // a name emptied while editing is refused the same way
        ui::clickRow(ui::child<db::DataGrid>(&f, QString::fromLatin1(l.grid)), 0);
        ui::click(f.cmdEdit);
        // Ctrl+A selects the whole name so Backspace empties the box.
        ui::key(box, Qt::Key_A, Qt::ControlModifier);
        ui::key(box, Qt::Key_Backspace);
        msg.answer(vb::vbOK);
        ui::click(f.cmdOK);
        EXPECT_EQ(msg.boxes().size(), 3u);
        ui::click(f.cmdCancel);
        // Cancel after the refusal keeps the stored first name and shows it in the box again.
        EXPECT_EQ(l.stored().first(), before.first());
        EXPECT_EQ(box->Text(), before.first());
        f.Unload();
        processEvents();
    }
    {
        // The painting part names are driven on their own, since New there needs a category chosen
        // first.
        SCOPED_TRACE("painting part name");
        auto& f = shown<frmPaintName>();
        const QStringList before = paintNames(3);
        ui::clickRow(f.HFlgKubun->table(), 3, 1);
        ui::click(f.cmdNew);
        msg.clear();
        msg.answer(vb::vbOK);
        ui::click(f.cmdOK);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, QStringLiteral("部品名が空欄です。\r\n部品名を入力してください。"));
        EXPECT_EQ(msg.last().title, QStringLiteral("塗装部品名編集"));
        // After the refusal the name box stays open for typing.
        EXPECT_FALSE(f.txtBName->Locked());
        ui::click(f.cmdCancel);
        EXPECT_EQ(paintNames(3), before);
        EXPECT_TRUE(f.cmdNew->isEnabled());
    }
}

// Amounts typed with the input method on are the same amounts; one beyond every amount is said
// to be too large.
TEST_F(TableEditorTest, NonTaxableAmountsInFullWidthAreStoredAndTooLargeOnesSaidToBe)
{
    // The message repeats the text as typed, full-width digits included.
    const auto tooLarge = [](const char* typed) {
        return QStringLiteral("金額「") + QString::fromUtf8(typed) +
               QStringLiteral("」は大きすぎます。\r\n2,147,483,647 円以下で入力してください。");
    };
    // Full-width digits and comma convert to 1800. 2147483647, the largest signed 32-bit value, is
    // accepted, while one more is refused as too large. A full-width decimal point is refused as
    // not whole yen.
    const struct {
        const char* typed;
        const char* stored;   // nullptr: refused with the message
        QString message;
    } cases[] = {
        {"１，８００", "1800", {}},
        {"２１４７４８３６４７", "2147483647", {}},
        {"99999999999", nullptr, tooLarge("99999999999")},
        {"２１４７４８３６４８", nullptr, tooLarge("２１４７４８３６４８")},
        {"１８．５", nullptr, QStringLiteral("金額「１８．５」は円単位の整数ではありません。\r\n"
                                            "円単位の数字で入力してください。（例：1800、1,800）")},
    };
    auto& f = shown<frmHikazeiSetting>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The amount before this case, so a refusal can be shown to leave it untouched.
        const QString before = column(kHikazei, QStringLiteral("HikazeiDB"), QStringLiteral("kingaku")).first();
        ui::clickRow(f.DGH, 0);
        ui::click(f.cmdEdit);
        // Select all, so the typed text replaces the previous amount instead of adding to it.
        ui::key(f.txtHzSum, Qt::Key_A, Qt::ControlModifier);
        ui::type(f.txtHzSum, QString::fromUtf8(c.typed));
        if (!c.stored) msg.answer(vb::vbOK);
        ui::click(f.cmdOK);
        if (c.stored) {
            EXPECT_EQ(column(kHikazei, QStringLiteral("HikazeiDB"), QStringLiteral("kingaku")).first(), QString::fromUtf8(c.stored));
            EXPECT_FALSE(f.cmdOK->isEnabled());
        } else {
            EXPECT_EQ(msg.last().text, c.message);
            EXPECT_EQ(ui::focused(), f.txtHzSum);
            EXPECT_EQ(column(kHikazei, QStringLiteral("HikazeiDB"), QStringLiteral("kingaku")).first(), before);
            // Cancel leaves the refused entry, so the next case starts again from browsing.
            ui::click(f.cmdCancel);
        }
    }
}

// What the editor stores is what the non-taxable items dialog offers the next time it opens.
TEST_F(TableEditorTest, ANewNonTaxableItemIsOfferedByTheNonTaxableDialog)
{
    auto& f = shown<frmHikazeiSetting>();
    ui::click(f.cmdNew);
    ui::type(f.txtH, QStringLiteral("車検代行料"));
    ui::type(f.txtHzSum, QStringLiteral("11000"));
    ui::click(f.cmdOK);
    // Exit closes the editor; the dialog opened next reads the stored table, so it sees the item
    // just added.
    ui::click(f.cmdExit);
    processEvents();
    auto& d = vb::form<dlgHikazei>();
    d.Show();
    // Seven seeded items plus the one just stored, which comes last at index 7.
    ASSERT_EQ(d.cboHikazei->ItemCount(), 8);
    EXPECT_EQ(d.cboHikazei->List(7), QStringLiteral("車検代行料"));
    // Choosing the item fills the amount field from its stored kingaku.
    ui::chooseComboItem(d.cboHikazei, 7);
    EXPECT_EQ(d.txtKingaku->Text(), QStringLiteral("11000"));
}

TEST_F(TableEditorTest, ARefusedDeleteIsReportedAndTheRowStays)
{
    // The trigger makes every delete from MekaName fail with 'in use', so the editor reports the
    // error instead of removing the row.
    exec(kSetting, QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON MekaName BEGIN SELECT RAISE(ABORT, 'in use'); END"));
    auto& f = shown<frmNewMeka>();
    const QStringList before = makers();
    ui::clickRow(f.DGM, 1);
    // Two answers are queued: the first for the delete confirmation, the second for the failure
    // report.
    msg.answer(vb::vbOK);
    msg.answer(vb::vbOK);
    ui::click(f.cmdDel);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("削除できませんでした。\r\n")));
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("in use")));
    EXPECT_EQ(makers(), before);
    // The row stays current and the form stays browsing.
    EXPECT_EQ(f.txtM->Text(), before.at(1));
    EXPECT_TRUE(f.cmdNew->isEnabled());
}

}  // namespace
