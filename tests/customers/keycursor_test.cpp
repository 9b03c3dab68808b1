// Reading a table one row at a time in key order, and single-row writes with transactions.
#include "customers_support.h"
#include "dbstates.h"
#include "platform/db/keycursor.h"
#include "platform/db/rowwrite.h"
#include "platform/files/files.h"
#include "rowsread.h"

#include <QStringList>
#include <functional>

namespace {

class KeyCursorTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        ASSERT_TRUE(cn.Open(QStringLiteral("temp\\KokyakuDB.mdb")));
        ASSERT_TRUE(cn.Execute(QStringLiteral("CREATE TABLE T (K INTEGER, Name TEXT, Qty INTEGER)")));
    }
    // Values are bound as parameters, so a null QVariant key stores a NULL K; Qty is left NULL. An
    // ASSERT_TRUE failure here returns only from this helper, and the calling test goes on.
    void add(const QVariant& key, const QString& name)
    {
        ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO T (K, Name) VALUES (?, ?)"), {key, name}));
    }
    // Names from the current row on, moving with next (or previous).
    QStringList walk(db::KeyCursor& c, bool forward)
    {
        QStringList out;
        // The loop stops on the first move that leaves no current row, so the cursor ends past the
        // end (forward) or before the start (backward).
        while (c.HasCurrent()) {
            out << c.Text(QStringLiteral("name"));
            forward ? c.MoveNext() : c.MovePrevious();
        }
        return out;
    }
    db::Connection cn;
};

TEST_F(KeyCursorTest, RowsComeInKeyOrderWithEqualKeysInTableOrderAndNullKeysFirst)
{
    // table order: c(3) a(1) n1(null) d(3) b(2) n2(null)
    add(3, QStringLiteral("c"));
    add(1, QStringLiteral("a"));
    add(QVariant(), QStringLiteral("n1"));
    add(3, QStringLiteral("d"));
    add(2, QStringLiteral("b"));
    add(QVariant(), QStringLiteral("n2"));
    db::KeyCursor c;
    // The table and field are named in lower case here, yet Open succeeds with the upper-case
    // names created in SetUp.
    ASSERT_TRUE(c.Open(cn, QStringLiteral("t"), QStringLiteral("k")));
    // An opened cursor starts before the first row until it is moved.
    EXPECT_TRUE(c.Bof());
    EXPECT_EQ(c.RecordCount(), 6);
    ASSERT_TRUE(c.MoveFirst());
    // The NULL keys come first in table order (n1, n2), then 1 and 2, then the two 3s as inserted:
    // c before d.
    EXPECT_EQ(walk(c, true), QStringList({"n1", "n2", "a", "b", "c", "d"}));
    EXPECT_TRUE(c.Eof());
    c.MovePrevious();  // from past the end: the last row
    EXPECT_EQ(walk(c, false), QStringList({"d", "c", "b", "a", "n2", "n1"}));
    EXPECT_TRUE(c.Bof());
    c.MoveNext();  // from before the start: the first row
    EXPECT_EQ(c.Text(QStringLiteral("Name")), QStringLiteral("n1"));
    // The NULL keys do not raise the maximum; the highest key stored is 3.
    EXPECT_EQ(c.MaxKey(), 3);
}

TEST_F(KeyCursorTest, FindTakesTheLowestKeyAndTreatsAQuoteAsText)
{
    add(5, QStringLiteral("O'Neil"));
    add(2, QStringLiteral("O'Neil"));
    add(9, QStringLiteral("Smith"));
    db::KeyCursor c;
    ASSERT_TRUE(c.Open(cn, QStringLiteral("T"), QStringLiteral("K")));
    ASSERT_TRUE(c.Find(QStringLiteral("Name"), QStringLiteral("O'Neil")));
    // Both O'Neil rows match; Find picks key 2, though that row was inserted after key 5.
    EXPECT_EQ(c.Key().toInt(), 2);
    EXPECT_FALSE(c.HasPrevious());
    EXPECT_TRUE(c.HasNext());
    // The quotes in the sought text are matched literally, so no row matches; a failed Find leaves
    // the cursor past the end with no current row.
    EXPECT_FALSE(c.Find(QStringLiteral("Name"), QStringLiteral("Nobody' OR '1'='1")));
    EXPECT_TRUE(c.Eof());
    EXPECT_FALSE(c.HasCurrent());
    // letter case does not count; half-width and full-width forms stay apart
    struct Case {
        const char* stored;
        const char* sought;
        bool found;
    } cases[] = {{"Smith", "SMITH", true}, {"ａｂｃ商事", "ＡＢＣ商事", true}, {"s/m", "ｓ/m", false}, {"Ωmega", "ωMEGA", true}};
    for (const Case& k : cases) {
        // Each case reuses key 20, so the row from the case before is deleted first and only one
        // row holds that key.
        ASSERT_TRUE(cn.Execute(QStringLiteral("DELETE FROM T WHERE K = 20")));
        add(20, QString::fromUtf8(k.stored));
        EXPECT_EQ(c.Find(QStringLiteral("Name"), QString::fromUtf8(k.sought)), k.found) << k.sought;
    }
    ASSERT_TRUE(cn.Execute(QStringLiteral("DELETE FROM T WHERE K = 20")));
    // Seek needs an exact key. 9 is the highest key, so there is no next row; 4 is absent, so the
    // seek fails and leaves the cursor past the end.
    EXPECT_TRUE(c.Seek(9));
    EXPECT_EQ(c.Text(QStringLiteral("Name")), QStringLiteral("Smith"));
    EXPECT_FALSE(c.HasNext());
    EXPECT_FALSE(c.Seek(4));
    EXPECT_TRUE(c.Eof());
}

TEST_F(KeyCursorTest, AnIndexedFieldFindsByTheSameRuleAndFollowsEveryWrite)
{
    add(5, QStringLiteral("ＡＢＣ商事"));
    add(2, QStringLiteral("ａｂｃ商事"));
    add(9, QStringLiteral("ｻﾄｳ"));
    add(7, QStringLiteral("さとう"));
    add(3, QStringLiteral("Smith"));
    add(4, QString());
    ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO T (K) VALUES (8)")));  // no name
    db::KeyCursor c;
    ASSERT_TRUE(c.Open(cn, QStringLiteral("T"), QStringLiteral("K")));
    // The names come in key order 2, 3, 4, 5, 7, 8, 9. Key 4 holds an empty string and key 8 holds
    // NULL, and both show as "".
    EXPECT_EQ(c.IndexField(QStringLiteral("name")),
              QStringList({"ａｂｃ商事", "Smith", "", "ＡＢＣ商事", "さとう", "", "ｻﾄｳ"}));
    // The lambda maps "not found" to 0. No row in these cases uses key 0, so 0 cannot be confused
    // with a real key.
    const auto found = [&c](const char* name) {
        return c.Find(QStringLiteral("Name"), QString::fromUtf8(name)) ? c.Key().toInt() : 0;
    };
    const struct {
        const char* sought;
        int key;  // 0: none
    } cases[] = {{"ＡＢＣ商事", 2}, {"SMITH", 3}, {"ｓｍｉｔｈ", 0}, {"ｻﾄｳ", 9}, {"さとう", 7}, {"サトウ", 0}, {"", 4}};
    for (const auto& k : cases) EXPECT_EQ(found(k.sought), k.key) << k.sought;

    // writes through the cursor's own connection, told after they are stored
    qint64 rowid = -1;
    ASSERT_TRUE(db::InsertRow(cn, QStringLiteral("T"), {{QStringLiteral("K"), 1}, {QStringLiteral("Name"), QStringLiteral("Ａｂｃ商事")}},
                              nullptr, &rowid));
    // The cursor is told about the new row only after InsertRow has stored it; key 1 now beats key
    // 2.
    c.NoteRowWritten(rowid);
    EXPECT_EQ(found("ａｂｃ商事"), 1);
    ASSERT_TRUE(db::UpdateRow(cn, QStringLiteral("T"), rowid, {{QStringLiteral("Name"), QStringLiteral("Jones")}}));
    // The same row id is noted again after the update. Its name is now Jones, so the lowest match
    // falls back to 2.
    c.NoteRowWritten(rowid);
    EXPECT_EQ(found("ａｂｃ商事"), 2);
    EXPECT_EQ(found("jones"), 1);
    ASSERT_TRUE(c.Seek(2));
    const qint64 second = c.RowId();
    ASSERT_TRUE(db::DeleteRow(cn, QStringLiteral("T"), second));
    // Deleting the key 2 row leaves key 5 as the only ＡＢＣ商事.
    c.NoteRowDeleted(second);
    EXPECT_EQ(found("ａｂｃ商事"), 5);

    // a change another connection commits is read at the next find
    db::Connection other;
    ASSERT_TRUE(other.Open(QStringLiteral("temp\\KokyakuDB.mdb")));
    // This write goes through a different connection and no note is given to the cursor.
    ASSERT_TRUE(other.Execute(QStringLiteral("UPDATE T SET Name = 'ＡＢＣ商事' WHERE K = 3")));
    // Key 3 now matches and is lower than 5. Smith has gone, so that search gives 0.
    EXPECT_EQ(found("ａｂｃ商事"), 3);
    EXPECT_EQ(found("smith"), 0);

    // a name many rows hold: the lowest key, though its row was written last
    ASSERT_TRUE(cn.Execute(QStringLiteral("BEGIN")));
    // 1200 rows are written in one transaction, with keys falling from 2000 to 801. None of them
    // is noted to the cursor.
    for (int key = 2000; key > 800; --key) add(key, QStringLiteral("ｄｏｕ"));
    ASSERT_TRUE(cn.Execute(QStringLiteral("COMMIT")));
    c.IndexField(QStringLiteral("Name"));
    // The row written last holds the lowest key, 801, and Find returns it.
    EXPECT_EQ(found("ＤＯＵ"), 801);
}

// A read that failed while another program held the database says nothing of the reads after
// it: a row written once the hold ended is found by its new name, without reading every name
// again. A written row that could not be read itself is found too: every name is read again.
TEST_F(KeyCursorTest, ARowWrittenAfterAFailedReadIsFoundByItsNewName)
{
    // The final check compares the rows read against this count to tell whether every name was
    // read again.
    constexpr int kRows = 300;
    const struct {
        const char* name;
        bool heldAtNote;  // the hold came between the write and its note, not before the write
    } roads[] = {{"the hold ended before the write", false}, {"the hold came between the write and its note", true}};
    const ShortBusyWait quick;
    // The held database lasts only while act runs and is released when the lambda returns. An
    // ASSERT failure skips act.
    const auto whileHeld = [](const std::function<void()>& act) {
        HeldDatabase other(files::path(QStringLiteral("temp/KokyakuDB.db")));
        ASSERT_TRUE(other.holding());
        act();
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        ASSERT_TRUE(cn.Execute(QStringLiteral("DELETE FROM T")));
        ASSERT_TRUE(cn.Execute(QStringLiteral("BEGIN")));
        // Keys 1 and 2 are named a and b; the others are n3 to n300.
        for (int key = 1; key <= kRows; ++key) add(key, key <= 2 ? QString(QChar(u'a' + key - 1)) : QStringLiteral("n%1").arg(key));
        ASSERT_TRUE(cn.Execute(QStringLiteral("COMMIT")));
        db::Connection own;  // waits briefly for a held database
        ASSERT_TRUE(own.Open(QStringLiteral("temp\\KokyakuDB.mdb")));
        db::KeyCursor c;
        ASSERT_TRUE(c.Open(own, QStringLiteral("T"), QStringLiteral("K")));
        // The names are read here, before any hold, so later finds start from this reading.
        c.IndexField(QStringLiteral("Name"));
        ASSERT_TRUE(c.Seek(1));
        const qint64 first = c.RowId();
        if (!road.heldAtNote) {
            whileHeld([&c] {
                // While the database is held, MoveNext fails with InUse and the cursor stays on
                // key 1.
                EXPECT_FALSE(c.MoveNext());
                EXPECT_EQ(c.LastFailure(), db::Failure::InUse);
                EXPECT_EQ(c.Key().toInt(), 1);
            });
        }
        // From here on, rows counts the rows read through own, for the check at the end of this
        // road.
        const RowsRead rows(own);
        ASSERT_TRUE(db::UpdateRow(own, QStringLiteral("T"), first, {{QStringLiteral("Name"), QStringLiteral("ＸＹＺ商事")}}));
        // On this road the note itself comes while the database is held, so the written row cannot
        // be read at that moment.
        if (road.heldAtNote) whileHeld([&c, first] { c.NoteRowWritten(first); });
        else c.NoteRowWritten(first);
        qint64 added = -1;
        ASSERT_TRUE(db::InsertRow(own, QStringLiteral("T"),
                                  {{QStringLiteral("K"), kRows + 1}, {QStringLiteral("Name"), QStringLiteral("ｻﾄｳ")}}, nullptr, &added));
        c.NoteRowWritten(added);
        const struct {
            const char* sought;
            int key;  // 0: none
        } cases[] = {{"ｘｙｚ商事", 1}, {"a", 0}, {"ｻﾄｳ", kRows + 1}, {"b", 2}};
        for (const auto& k : cases)
            EXPECT_EQ(c.Find(QStringLiteral("Name"), QString::fromUtf8(k.sought)) ? c.Key().toInt() : 0, k.key) << k.sought;
        // Only the road with the held note should read at least kRows rows, meaning every name was
        // read again.
        EXPECT_EQ(rows.count() >= kRows, road.heldAtNote) << rows.count() << " rows read";
    }
}

TEST_F(KeyCursorTest, RequeryReadsTheRowAgainAndMovesOnWhenItWasDeleted)
{
    add(1, QStringLiteral("a"));
    add(2, QStringLiteral("b"));
    add(3, QStringLiteral("c"));
    db::KeyCursor c;
    ASSERT_TRUE(c.Open(cn, QStringLiteral("T"), QStringLiteral("K")));
    ASSERT_TRUE(c.Seek(2));
    ASSERT_TRUE(db::UpdateRow(cn, QStringLiteral("T"), c.RowId(), {{QStringLiteral("Name"), QStringLiteral("B")}}));
    // Text still returns the name as it was read at Seek, because the update has not yet been
    // read.
    EXPECT_EQ(c.Text(QStringLiteral("Name")), QStringLiteral("b"));  // a copy until read again
    ASSERT_TRUE(c.Requery());
    EXPECT_EQ(c.Text(QStringLiteral("Name")), QStringLiteral("B"));
    ASSERT_TRUE(db::DeleteRow(cn, QStringLiteral("T"), c.RowId()));
    // The current row is gone, so Requery moves on to the next key, 3.
    ASSERT_TRUE(c.Requery());
    EXPECT_EQ(c.Key().toInt(), 3);
}

TEST_F(KeyCursorTest, MissingTablesFieldsAndConnectionsLeaveTheCursorClosed)
{
    db::KeyCursor c;
    EXPECT_FALSE(c.Open(cn, QStringLiteral("Nothing"), QStringLiteral("K")));
    // Neither failed Open leaves the cursor open.
    EXPECT_FALSE(c.Open(cn, QStringLiteral("T"), QStringLiteral("Nothing")));
    EXPECT_FALSE(c.IsOpen());
    // A closed cursor fails to move, reports Eof and counts 0 rows.
    EXPECT_FALSE(c.MoveFirst());
    EXPECT_TRUE(c.Eof());
    EXPECT_EQ(c.RecordCount(), 0);
    ASSERT_TRUE(c.Open(cn, QStringLiteral("T"), QStringLiteral("K")));
    EXPECT_FALSE(c.MoveFirst());  // an empty table
    EXPECT_FALSE(c.MaxKey().has_value());
    // After the connection closes under an open cursor, moves fail and there is no current row.
    cn.Close();
    EXPECT_FALSE(c.MoveFirst());
    EXPECT_FALSE(c.HasCurrent());
}

TEST_F(KeyCursorTest, WritesCheckNumbersAndATransactionKeepsAllOrNothing)
{
    QString error;
    // Text that is not a number is refused for the integer Qty, and an unknown column is refused
    // too.
    EXPECT_FALSE(db::InsertRow(cn, QStringLiteral("T"), {{QStringLiteral("Qty"), QStringLiteral("twelve")}}, &error));
    EXPECT_FALSE(db::InsertRow(cn, QStringLiteral("T"), {{QStringLiteral("Nope"), 1}}, &error));
    // The text "7" is stored as an integer, and the empty QString for qty is stored as NULL; the
    // query below checks both.
    ASSERT_TRUE(db::InsertRow(cn, QStringLiteral("T"), {{QStringLiteral("K"), QStringLiteral("7")}, {QStringLiteral("qty"), QString()}}, &error))
        << error.toStdString();
    {
        // This transaction is never committed, so the row with K 8 is gone once t leaves scope.
        db::Transaction t(cn);
        ASSERT_TRUE(t.IsActive());
        ASSERT_TRUE(db::InsertRow(cn, QStringLiteral("T"), {{QStringLiteral("K"), 8}}));
    }  // not committed
    {
        db::Transaction t(cn);
        ASSERT_TRUE(db::InsertRow(cn, QStringLiteral("T"), {{QStringLiteral("K"), 9}}));
        ASSERT_TRUE(t.Commit());
    }
    QSqlQuery q(cn.database());
    // Only K 7 and K 9 should remain; the uncommitted 8 should not appear.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT K, typeof(K), Qty IS NULL FROM T ORDER BY K")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("integer"));
    EXPECT_TRUE(q.value(2).toBool());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 9);
    EXPECT_FALSE(q.next());
    // No row has id 999, so the update and the delete both fail.
    EXPECT_FALSE(db::UpdateRow(cn, QStringLiteral("T"), 999, {{QStringLiteral("K"), 1}}, &error));
    EXPECT_FALSE(db::DeleteRow(cn, QStringLiteral("T"), 999, &error));
}

}  // namespace
