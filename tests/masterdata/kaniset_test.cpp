// The simple-repair price editor: chained class lists, rows added to a whole combination only.
#include "masterdata/frmKaniSet.h"
#include "masterdata_support.h"

namespace {

const QString kEasy = QStringLiteral("data\\ZadoRadivazi.mdb");

class KaniSetTest : public MasterdataTest {
protected:
    // Copies the list's captions in index order from 0 to ListCount()-1, so an empty list gives an
    // empty QStringList.
    static QStringList listed(db::DataList* list)
    {
        QStringList out;
        for (int i = 0; i < list->ListCount(); ++i) out << list->List(i);
        return out;
    }
    // Counts the rows of T_TUnitPrice that match all four keys through a fresh connection, so it
    // sees only what the form has stored; rowsOf(1, 1, 1, 1) is the first combination, the one
    // openFirstCombination picks. A failed open is recorded by EXPECT and the test goes on.
    static int rowsOf(int sagyo, int a, int b, int color)
    {
        db::Connection cn;
        EXPECT_TRUE(cn.Open(kEasy));
        db::Recordset rs;
        EXPECT_TRUE(rs.Open(QStringLiteral("T_TUnitPrice"), cn));
        rs.SetFilter({{QStringLiteral("作業区分"), sagyo}, {QStringLiteral("車両区分A"), a}, {QStringLiteral("車両区分B"), b},
                      {QStringLiteral("色区分"), color}});
        return rs.RecordCount();
    }
    // Reads every field of the row that MoveLast reaches, as text in column order; the add test
    // expects the No, the four keys, the number, two texts and the two amounts.
    static QStringList lastRow()
    {
        db::Connection cn;
        EXPECT_TRUE(cn.Open(kEasy));
        db::Recordset rs;
        EXPECT_TRUE(rs.Open(QStringLiteral("T_TUnitPrice"), cn));
        rs.MoveLast();
        QStringList out;
        for (int i = 0; i < rs.FieldCount(); ++i) out << rs.Text(i);
        return out;
    }
    // The combination 簡易補修塗装, 軽自動車, セダン・クーペ, ソリッド.
    static frmKaniSet& openFirstCombination()
    {
        // Picks the first entry of A, then B, then colour, in the order the chained lists are
        // filled.
        auto& f = shown<frmKaniSet>();
        ui::clickRow(f.dlstSA, 0);
        ui::clickRow(f.dlstSB, 0);
        ui::clickRow(f.dlstColor, 0);
        return f;
    }
};

TEST_F(KaniSetTest, TheListsOfferOnlyCombinationsThatHavePricesAndTheGridFollowsThem)
{
    auto& f = shown<frmKaniSet>();
    EXPECT_EQ(f.Caption(), QStringLiteral("　簡易補修工賃設定"));
    EXPECT_TRUE(f.optWork1->Value());
    // Before any class is picked, the grid holds every row of work class 1, so picking A must
    // narrow it.
    const int all = f.DG1->model()->rowCount();
    ui::clickRow(f.dlstSA, 0);
    EXPECT_LT(f.DG1->model()->rowCount(), all);
    ui::clickRow(f.dlstSB, 0);
    ui::clickRow(f.dlstColor, 0);
    // With all three picks made, the grid holds exactly the database rows for keys 1, 1, 1, 1.
    EXPECT_EQ(f.DG1->model()->rowCount(), rowsOf(1, 1, 1, 1));
    // another work class starts the choice again, and the grid shows that class only
    ui::click(f.optWork2);
    // Switching the work class resets the chosen A and colour to 0, and the colour list then
    // offers three entries.
    EXPECT_EQ(f.mSyaryoA, 0);
    EXPECT_EQ(f.mColorKubun, 0);
    EXPECT_EQ(f.dlstColor->ListCount(), 3);
    // Column 1 holds the work class, so each row must read "2" after switching.
    for (int r = 0; r < f.DG1->model()->rowCount(); ++r)
        EXPECT_EQ(f.DG1->model()->index(r, 1).data().toString(), QStringLiteral("2")) << r;
    ui::click(f.optWork1);
    EXPECT_EQ(listed(f.dlstSA), (QStringList{"軽自動車", "小型・中型車", "大型車・ミニバン"}));
}

TEST_F(KaniSetTest, ARowIsAddedOnlyToAWholeCombination)
{
    auto& f = shown<frmKaniSet>();
    ui::clickRow(f.dlstSA, 0);
    // Queues the OK answer for the warning cmdNew raises while B and colour are still unpicked;
    // the grid stays visible because no edit starts.
    msg.answer(vb::vbOK);
    ui::click(f.cmdNew);
    EXPECT_EQ(msg.last().text, QStringLiteral("車両A、車両B、色種をすべて選択してから新規作成してください。"));
    EXPECT_TRUE(f.DG1->isVisible());

    ui::clickRow(f.dlstSB, 0);
    ui::clickRow(f.dlstColor, 0);
    const int before = rowsOf(1, 1, 1, 1);
    // The last grid row is at index before-1; the new row's No (column 0) and number (column 5)
    // are each expected one higher, e.g. 41 becomes 42.
    const QString lastNo = f.DG1->model()->index(before - 1, 0).data().toString();
    const QString lastNum = f.DG1->model()->index(before - 1, 5).data().toString();
    // Kept to check that hiding the grid during entry does not shift the list.
    const QRect list = f.dlstSA->geometry();
    ui::click(f.cmdNew);
    processEvents();
    EXPECT_EQ(f.dlstSA->geometry(), list);  // the hidden grid keeps its place
    EXPECT_FALSE(f.DG1->isVisible());
    EXPECT_FALSE(f.fraA->isEnabled());
    EXPECT_FALSE(f.cmdExit->isEnabled());
    EXPECT_EQ(f.lblNo->Caption(), QString::number(lastNo.toInt() + 1));
    EXPECT_EQ(f.lblNum->Caption(), QString::number(lastNum.toInt() + 1));
    // The four key labels of the first combination join to "1111".
    EXPECT_EQ(f.lblKubun->Caption() + f.lblSA->Caption() + f.lblSB->Caption() + f.lblColor->Caption(), QStringLiteral("1111"));
    ui::type(f.txtA, QStringLiteral("ﾄﾞｱﾐﾗｰ"));
    ui::type(f.txtB, QStringLiteral("ｷｽﾞ補修塗装"));
    // The comma is dropped on storing, so "1,000" is saved as 1000.
    ui::type(f.txtZ, QStringLiteral("1,000"));
    ui::type(f.txtK, QStringLiteral("8800"));
    ui::click(f.cmdOK);
    EXPECT_EQ(rowsOf(1, 1, 1, 1), before + 1);
    EXPECT_EQ(lastRow(), (QStringList{QString::number(lastNo.toInt() + 1), "1", "1", "1", "1", QString::number(lastNum.toInt() + 1),
                                      "ﾄﾞｱﾐﾗｰ", "ｷｽﾞ補修塗装", "1000", "8800"}));
    EXPECT_TRUE(f.DG1->isVisible());
    EXPECT_TRUE(f.txtA->Locked());
    // The only box is the warning from the start; storing the row shows none.
    EXPECT_EQ(msg.boxes().size(), 1u);
}

// A box left empty in a new row is stored as every emptied box is, as empty text; an amount left
// empty is no amount.
TEST_F(KaniSetTest, ABoxLeftEmptyInANewRowIsStoredAsEmptyText)
{
    auto& f = openFirstCombination();
    ui::click(f.cmdNew);
    ui::type(f.txtA, QStringLiteral("ﾄﾞｱﾐﾗｰ"));
    ui::click(f.cmdOK);
    db::Connection cn;
    ASSERT_TRUE(cn.Open(kEasy));
    db::Recordset rs;
    ASSERT_TRUE(rs.OpenQuery(cn, QStringLiteral("SELECT quote(作業部位) || quote(作業内容) || quote(\"材料/部品代\") || quote(工賃) "
                                                "FROM T_TUnitPrice ORDER BY rowid DESC LIMIT 1")));
    // quote() tells empty text from NULL: the untouched 作業内容 is stored as '' while both untouched
    // amounts are NULL.
    EXPECT_EQ(rs.Text(0), QStringLiteral("'ﾄﾞｱﾐﾗｰ'''NULLNULL"));
    EXPECT_TRUE(msg.boxes().empty());
}

TEST_F(KaniSetTest, AmountsAreCheckedAndNothingIsStoredButByOk)
{
    auto& f = openFirstCombination();
    const int before = rowsOf(1, 1, 1, 1);
    // Clicking row 0 at column 6 loads that row into the boxes, which stay locked while browsing,
    // so the typed "9" is dropped.
    ui::clickRow(f.DG1, 0, 6);
    const QString labour = f.txtK->Text();
    ui::type(f.txtK, QStringLiteral("9"));  // browsing: locked
    EXPECT_EQ(f.txtK->Text(), labour);
    ui::click(f.cmdEdit);
    // Ctrl+A selects the whole text so the typed value replaces it rather than being appended.
    ui::key(f.txtK, Qt::Key_A, Qt::ControlModifier);
    ui::type(f.txtK, QStringLiteral("19800円"));
    EXPECT_EQ(f.txtK->Text(), QStringLiteral("19800円"));
    msg.answer(vb::vbOK);
    // OK with "19800円" is refused with a single box, and the box stays unlocked for correction;
    // Cancel then restores the stored value.
    ui::click(f.cmdOK);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("工賃「19800円」は円単位の整数ではありません。\r\n"
                                              "円単位の数字で入力してください。（例：1800、1,800）"));
    EXPECT_FALSE(f.txtK->Locked());
    ui::click(f.cmdCancel);
    EXPECT_EQ(f.txtK->Text(), labour);
    // each box by its label, not the table's column
    const QString material = f.txtZ->Text();
    ui::click(f.cmdEdit);
    ui::key(f.txtZ, Qt::Key_A, Qt::ControlModifier);
    ui::type(f.txtZ, QStringLiteral("1,80"));
    msg.answer(vb::vbOK);
    ui::click(f.cmdOK);
    ASSERT_EQ(msg.boxes().size(), 2u);
    EXPECT_EQ(msg.last().text, QStringLiteral("材料費「1,80」は円単位の整数ではありません。\r\n"
                                              "円単位の数字で入力してください。（例：1800、1,800）"));
    ui::click(f.cmdCancel);
    EXPECT_EQ(f.txtZ->Text(), material);
    // A new row abandoned by Cancel must leave the count unchanged.
    ui::click(f.cmdNew);
    ui::type(f.txtA, QStringLiteral("ﾄﾞｱﾐﾗｰ"));
    ui::click(f.cmdCancel);
    EXPECT_EQ(rowsOf(1, 1, 1, 1), before);
    // edit, cancel, new, OK stores a whole row with its keys
    ui::click(f.cmdEdit);
    ui::click(f.cmdCancel);
    ui::click(f.cmdNew);
    ui::type(f.txtA, QStringLiteral("ﾄﾞｱﾐﾗｰ"));
    ui::click(f.cmdOK);
    EXPECT_EQ(rowsOf(1, 1, 1, 1), before + 1);
}

TEST_F(KaniSetTest, AmountsTypedInFullWidthAreStored)
{
    auto& f = openFirstCombination();
    ui::click(f.cmdNew);
    ui::type(f.txtA, QStringLiteral("ﾄﾞｱﾐﾗｰ"));
    // Full-width digits and comma are accepted without a box and stored as plain digits.
    ui::type(f.txtZ, QStringLiteral("１，０００"));
    ui::type(f.txtK, QStringLiteral("８８００"));
    ui::click(f.cmdOK);
    EXPECT_EQ(msg.boxes().size(), 0u);
    EXPECT_EQ(lastRow().mid(8), (QStringList{"1000", "8800"}));
}

TEST_F(KaniSetTest, ARowGoesOnlyByTheConfirmedDelete)
{
    auto& f = openFirstCombination();
    const int before = rowsOf(1, 1, 1, 1);
    ui::clickRow(f.DG1, 0, 6);
    // The grid's Delete key removes nothing; only cmdDel answered with Yes does.
    ui::key(f.DG1, Qt::Key_Delete);
    EXPECT_EQ(rowsOf(1, 1, 1, 1), before);
    msg.answer(vb::vbNo);
    ui::click(f.cmdDel);
    EXPECT_EQ(msg.last().text, QStringLiteral("削除します。よろしいですか？"));
    EXPECT_EQ(msg.last().style, vb::vbYesNo);
    EXPECT_EQ(msg.last().title, QStringLiteral("注意！"));
    EXPECT_EQ(rowsOf(1, 1, 1, 1), before);
    msg.answer(vb::vbYes);
    ui::click(f.cmdDel);
    EXPECT_EQ(rowsOf(1, 1, 1, 1), before - 1);
    EXPECT_EQ(f.DG1->model()->rowCount(), before - 1);
    // After the delete, column 6 of the grid still cannot be edited in place.
    EXPECT_FALSE(f.DG1->model()->flags(f.DG1->model()->index(0, 6)) & Qt::ItemIsEditable);
}

}  // namespace
