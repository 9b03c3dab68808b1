// Recordset behaviour on a small fixture database.
#include "apptest.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <functional>

namespace {

// Turns the UTF-8 literals used in the cases, such as the Japanese names, into QString.
QString s(const char* utf8) { return QString::fromUtf8(utf8); }

class RecordsetTest : public AppTest {
protected:
    // An empty file is created at temp/Fixture.db and then opened as "temp\\Fixture.mdb". This
    // relies on the name mapping checked in the path test: backslashes become slashes and .mdb
    // becomes .db under the program folder.
    void SetUp() override
    {
        AppTest::SetUp();
        // A fixture database in the program folder: items with numeric and text keys.
        QFile f(programPath(QStringLiteral("temp/Fixture.db")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        ASSERT_TRUE(cn.Open(QStringLiteral("temp\\Fixture.mdb")));
        // In table order, Items holds No 3, 1, 7, 10, 2. Rows 3 and 2 share a half-width name, row
        // 1 has the full-width form of that name, and row 10 has a null Code and a null Price.
        // Tones holds letter-case and width variants for the comparison test.
        const char* script[] = {
            "CREATE TABLE Items (No INTEGER NOT NULL, Name TEXT, Code TEXT, Price REAL, Kind INTEGER)",
            "INSERT INTO Items VALUES (3, 'ﾙｰﾌ', '10', 1.5, 1)",
            "INSERT INTO Items VALUES (1, 'ルーフ', '2', 2.25, 2)",
            "INSERT INTO Items VALUES (7, 'Bob''s part', '007', 3, 1)",
            "INSERT INTO Items VALUES (10, 'ドア', NULL, NULL, 2)",
            "INSERT INTO Items VALUES (2, 'ﾙｰﾌ', 'x', 0.5, 1)",
            "CREATE TABLE Uniq (K INTEGER UNIQUE, V TEXT)",
            "INSERT INTO Uniq VALUES (1, 'a')",
            "CREATE TABLE Empty (No INTEGER, Name TEXT)",
            "CREATE TABLE Tones (No INTEGER, Tone TEXT)",
            "INSERT INTO Tones VALUES (1, 'S/M')",
            "INSERT INTO Tones VALUES (2, 's/s')",
            "INSERT INTO Tones VALUES (3, 'Ｓ／Ｍ')",
            "INSERT INTO Tones VALUES (4, '2P')",
            "INSERT INTO Tones VALUES (5, 'm/m')",
            "INSERT INTO Tones VALUES (6, 'abc')",
            "INSERT INTO Tones VALUES (7, 'ABC')",
        };
        // The whole script runs inside one BEGIN and COMMIT.
        ASSERT_TRUE(cn.Execute(QStringLiteral("BEGIN")));
        for (const char* sql : script) ASSERT_TRUE(cn.Execute(QString::fromUtf8(sql))) << sql;
        ASSERT_TRUE(cn.Execute(QStringLiteral("COMMIT")));
    }

    // Walks the set from the first row to Eof, collecting No in set order. It moves the current
    // row and leaves it at Eof, so callers that check the position afterwards set it again.
    QList<int> numbers(db::Recordset& rs)
    {
        QList<int> out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs.Value(QStringLiteral("No")).toInt();
        return out;
    }

    db::Connection cn;
};

TEST_F(RecordsetTest, MissingFileOrTableLeavesItClosed)
{
    db::Connection missing;
    EXPECT_FALSE(missing.Open(QStringLiteral("temp\\Nothing.mdb")));
    // A failed Open does not create the file. A recordset opened on that connection stays closed,
    // reports both Bof and Eof, has no rows, returns invalid values and refuses AddNew and Update.
    EXPECT_FALSE(QFileInfo::exists(programPath(QStringLiteral("temp/Nothing.db"))));  // never created
    db::Recordset rs;
    EXPECT_FALSE(rs.Open(QStringLiteral("Items"), missing));
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_FALSE(rs.Value(0).isValid());
    EXPECT_FALSE(rs.Open(QStringLiteral("NoSuchTable"), cn));
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_FALSE(rs.AddNew());
    EXPECT_FALSE(rs.Update());
}

TEST_F(RecordsetTest, FileNamesWithUriCharactersOpenAsThemselves)
{
    // "#", "?", "%", blanks and Japanese in a path are part of the file name, not of the URI
    const QString dir = programPath(s("data/見積 #1?%20"));
    ASSERT_TRUE(QDir().mkpath(dir));
    QFile f(dir + s("/顧客 %41.db"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    db::Connection c;
    ASSERT_TRUE(c.OpenFile(dir + s("/顧客 %41.db"))) << c.LastError().toStdString();
    ASSERT_TRUE(c.Execute(QStringLiteral("CREATE TABLE T (A INTEGER)")));
    c.Close();
    EXPECT_GT(QFileInfo(dir + s("/顧客 %41.db")).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(dir + s("/顧客 A.db")));
    // a file that is no database does not open
    QFile junk(programPath(QStringLiteral("temp/Junk.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    // 4096 bytes of 'x' are not a database. The connection was open on another file before this
    // call, and after the failed Open it reports itself closed.
    EXPECT_FALSE(c.Open(QStringLiteral("temp/Junk.db")));
    EXPECT_FALSE(c.IsOpen());
}

TEST_F(RecordsetTest, PathsThatLeaveTheProgramFolderAreRefused)
{
    // Covers a parent escape, a nested parent escape, an absolute path, an empty path and
    // backslash escapes. Each is refused by Open, and databaseFilePath returns empty text for it.
    for (const char* p : {"../x.db", "data/../../x.db", "/etc/passwd", "", "data\\..\\..\\x.mdb"}) {
        db::Connection c;
        EXPECT_FALSE(c.Open(QString::fromLatin1(p))) << p;
        EXPECT_TRUE(db::databaseFilePath(QString::fromLatin1(p)).isEmpty()) << p;
    }
    // The mapping turns backslashes into slashes, the folder name into lower case and .mdb into
    // .db, all under the program folder.
    EXPECT_EQ(db::databaseFilePath(QStringLiteral("Data\\Toyota.mdb")), programPath(QStringLiteral("data/Toyota.db")));
    EXPECT_EQ(db::databaseFilePath(QStringLiteral("Temp\\PartDB.mdb")), programPath(QStringLiteral("temp/PartDB.db")));
}

TEST_F(RecordsetTest, WholeTableInTableOrderAndPositions)
{
    db::Recordset rs;
    // The table is found in any letter case, and TableName() returns the name as the table stores
    // it. FieldIndex is also case-insensitive and returns -1 for a field that is not there.
    ASSERT_TRUE(rs.Open(QStringLiteral("items"), cn));  // any case
    EXPECT_EQ(rs.TableName(), QStringLiteral("Items"));
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_EQ(numbers(rs), (QList<int>{3, 1, 7, 10, 2}));
    EXPECT_EQ(rs.FieldNames(), (QStringList{"No", "Name", "Code", "Price", "Kind"}));
    EXPECT_EQ(rs.FieldIndex(QStringLiteral("pRiCe")), 3);
    EXPECT_EQ(rs.FieldIndex(QStringLiteral("nothing")), -1);

    rs.MoveFirst();
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    // Moving back from the first row gives Bof with no current row, while Eof stays false.
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_FALSE(rs.Eof());
    EXPECT_FALSE(rs.HasCurrent());
    rs.MoveLast();
    EXPECT_EQ(rs.AbsolutePosition(), 5);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_FALSE(rs.Value(0).isValid());
    // Positions are 1-based, so position 3 is No 7. Column 3 is Price, whose 3.0 prints as "3".
    // Position 4 is No 10, whose Code is null.
    EXPECT_TRUE(rs.SetAbsolutePosition(3));
    EXPECT_EQ(rs.Text(QStringLiteral("Name")), QStringLiteral("Bob's part"));
    EXPECT_EQ(rs.Text(3), QStringLiteral("3"));     // 3.0 prints as 3
    rs.MoveFirst();
    EXPECT_EQ(rs.Text(3), QStringLiteral("1.5"));
    rs.SetAbsolutePosition(4);
    EXPECT_EQ(rs.Text(QStringLiteral("Code")), QString());  // null reads as empty text

    // An empty table is both Bof and Eof, with position 0.
    db::Recordset empty;
    ASSERT_TRUE(empty.Open(QStringLiteral("Empty"), cn));
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
    EXPECT_EQ(empty.AbsolutePosition(), 0);
}

// Each criterion pairs a field with a value. expected lists the No values in set order, and an
// empty list means no row matches.
struct FilterCase {
    const char* name;
    db::Criteria criteria;
    QList<int> expected;
};

// These cases are shared by Filters and by the test that opens only a filter's rows. The notable
// ones: " 3 " is trimmed against the numeric No; the text "7" does not match Code "007", but the
// number 7 does, because it compares by value; half-width and full-width names stay apart; a
// doubled apostrophe is a different text; empty text does not match the null Code.
const std::vector<FilterCase>& filterCases()
{
    static const std::vector<FilterCase> cases = {
        {"quoted number matches numeric column", {{"No", "7"}}, {7}},
        {"number matches numeric column", {{"No", 10}}, {10}},
        {"number text with blanks", {{"No", " 3 "}}, {3}},
        {"text column compares text exactly", {{"Code", "7"}}, {}},
        {"text column with its own text", {{"Code", "007"}}, {7}},
        {"number against text column by value", {{"Code", 7}}, {7}},
        {"half-width key", {{"Name", s("ﾙｰﾌ")}}, {3, 2}},
        {"full-width key", {{"Name", s("ルーフ")}}, {1}},
        {"apostrophe in a value", {{"Name", "Bob's part"}}, {7}},
        {"apostrophe doubled is another text", {{"Name", "Bob''s part"}}, {}},
        {"two conditions", {{"Name", s("ﾙｰﾌ")}, {"Kind", "1"}}, {3, 2}},
        {"two conditions, none", {{"Name", s("ﾙｰﾌ")}, {"Kind", 2}}, {}},
        {"decimal column", {{"Price", "2.25"}}, {1}},
        {"null matches nothing", {{"Code", ""}}, {}},
        {"sql text is just text", {{"Name", "x' OR '1'='1"}}, {}},
        {"non-number against numeric column", {{"No", "abc"}}, {}},
    };
    return cases;
}

TEST_F(RecordsetTest, Filters)
{
    const std::vector<FilterCase>& cases = filterCases();
    db::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("Items"), cn));
    for (const FilterCase& c : cases) {
        // The filter is set a second time after numbers() has left the set at Eof. This shows that
        // setting a filter makes the set's first row current, or leaves Bof and Eof both true when
        // nothing matches.
        rs.SetFilter(c.criteria);
        EXPECT_EQ(numbers(rs), c.expected) << c.name;
        EXPECT_EQ(rs.RecordCount(), c.expected.size()) << c.name;
        rs.SetFilter(c.criteria);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(rs.Eof() && rs.Bof()) << c.name;
        } else {
            EXPECT_EQ(rs.AbsolutePosition(), 1) << c.name;  // the first row of the set is current
        }
    }
    rs.ClearFilter();
    EXPECT_FALSE(rs.IsFiltered());
    EXPECT_EQ(rs.RecordCount(), 5);
}

TEST_F(RecordsetTest, SortAndFind)
{
    db::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("Items"), cn));
    rs.SetSort(QStringLiteral("No"));
    EXPECT_EQ(numbers(rs), (QList<int>{1, 2, 3, 7, 10}));  // numerically, 10 after 7
    rs.SetSort(QStringLiteral("No DESC"));
    EXPECT_EQ(numbers(rs), (QList<int>{10, 7, 3, 2, 1}));
    rs.SetSort(QStringLiteral("Kind ASC, No DESC"));
    // Kind 1 rows (3, 7, 2) in descending No give 7, 3, 2, followed by the Kind 2 rows (1, 10) as
    // 10, 1.
    EXPECT_EQ(numbers(rs), (QList<int>{7, 3, 2, 10, 1}));
    rs.SetSort(QList<db::SortKey>{{QStringLiteral("Kind"), false}});
    EXPECT_EQ(numbers(rs), (QList<int>{3, 7, 2, 1, 10}));  // equal keys keep table order
    // filter and sort together
    rs.SetFilter({{QStringLiteral("Kind"), QStringLiteral("1")}});
    rs.SetSort(QStringLiteral("No ASC"));
    EXPECT_EQ(numbers(rs), (QList<int>{2, 3, 7}));
    rs.ClearFilter();
    rs.ClearSort();
    EXPECT_EQ(numbers(rs), (QList<int>{3, 1, 7, 10, 2}));

    // Find searches forward from the current row, the current row included
    rs.MoveFirst();
    EXPECT_TRUE(rs.Find(QStringLiteral("Name"), s("ﾙｰﾌ")));
    EXPECT_EQ(rs.Value(QStringLiteral("No")).toInt(), 3);
    // Because the current row is included, a second Find stays on No 3. After MoveNext the current
    // row is No 1, and Find reaches No 2 at position 5. Field names are matched in any case.
    EXPECT_TRUE(rs.Find(QStringLiteral("Name"), s("ﾙｰﾌ")));
    EXPECT_EQ(rs.Value(QStringLiteral("No")).toInt(), 3);
    rs.MoveNext();
    EXPECT_TRUE(rs.Find(QStringLiteral("Name"), s("ﾙｰﾌ")));
    EXPECT_EQ(rs.Value(QStringLiteral("No")).toInt(), 2);
    rs.MoveFirst();
    EXPECT_TRUE(rs.Find(QStringLiteral("NAME"), QStringLiteral("Bob's part")));
    EXPECT_EQ(rs.Value(QStringLiteral("No")).toInt(), 7);
    rs.MoveFirst();
    // When nothing is found, the set is left at Eof with no current row.
    EXPECT_FALSE(rs.Find(QStringLiteral("Name"), QStringLiteral("nobody")));
    EXPECT_TRUE(rs.Eof());
    EXPECT_FALSE(rs.HasCurrent());
}

// Texts compare without regard to letter case, as the old engine compared them; half-width and
// full-width forms stay different.
TEST_F(RecordsetTest, TextComparisonsIgnoreLetterCaseOnly)
{
    db::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("Tones"), cn));
    const std::vector<FilterCase> cases = {
        {"lower case finds upper case", {{"Tone", "s/m"}}, {1}},
        {"mixed case", {{"Tone", "S/s"}}, {2}},
        {"full-width lower finds full-width upper", {{"Tone", s("ｓ／ｍ")}}, {3}},
        {"half-width is not full-width", {{"Tone", s("Ｓ/Ｍ")}}, {}},
        {"both cases of one word", {{"Tone", "Abc"}}, {6, 7}},
        {"digits and letters", {{"Tone", "2p"}}, {4}},
        {"length differs", {{"Tone", "s/m "}}, {}},
    };
    for (const FilterCase& c : cases) {
        EXPECT_TRUE(rs.SetFilter(c.criteria)) << c.name;
        EXPECT_EQ(numbers(rs), c.expected) << c.name;
    }
    rs.ClearFilter();

    rs.SetSort(QStringLiteral("Tone"));
    // Ignoring case, the order runs "2P" < "abc" = "ABC" < "m/m" < "S/M" < "s/s", and the
    // full-width row 3 comes last. Rows 6 and 7 keep table order in DESC as well.
    EXPECT_EQ(numbers(rs), (QList<int>{4, 6, 7, 5, 1, 2, 3}));  // "abc" and "ABC" keep table order
    rs.SetSort(QStringLiteral("Tone DESC"));
    EXPECT_EQ(numbers(rs), (QList<int>{3, 2, 1, 5, 6, 7, 4}));

    rs.ClearSort();
    rs.MoveFirst();
    // Find uses the same case-insensitive comparison, so "M/M" finds No 5. valuesEqual applies it
    // directly: letter case is ignored, width is not.
    EXPECT_TRUE(rs.Find(QStringLiteral("Tone"), QStringLiteral("M/M")));
    EXPECT_EQ(rs.Value(QStringLiteral("No")).toInt(), 5);
    EXPECT_TRUE(db::Recordset::valuesEqual(QStringLiteral("S/M"), QStringLiteral("s/m")));
    EXPECT_FALSE(db::Recordset::valuesEqual(s("Ｓ／Ｍ"), QStringLiteral("S/M")));
}

// A field the table does not have is an error that leaves the set as it was.
TEST_F(RecordsetTest, AMissingFieldLeavesRowsFilterAndPosition)
{
    db::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("Items"), cn));
    // Kind 1 sorted by No gives 2, 3, 7, and MoveNext puts position 2 (No 3) current before the
    // failing calls.
    ASSERT_TRUE(rs.SetFilter({{QStringLiteral("Kind"), QStringLiteral("1")}}));
    ASSERT_TRUE(rs.SetSort(QStringLiteral("No")));
    rs.MoveNext();
    const db::Criteria filter = rs.Filter();

    // The second criterion names a field the table lacks, so the whole filter is refused.
    // LastError names that field, and the earlier Kind 1 filter stays in place.
    EXPECT_FALSE(rs.SetFilter({{QStringLiteral("Kind"), QStringLiteral("2")}, {QStringLiteral("Nope"), QStringLiteral("1")}}));
    EXPECT_TRUE(rs.LastError().contains(QStringLiteral("Nope")));
    EXPECT_FALSE(rs.SetSort(QStringLiteral("Kind, Nope DESC")));
    EXPECT_FALSE(rs.Find(QStringLiteral("Nope"), QStringLiteral("x")));
    EXPECT_TRUE(rs.LastError().contains(QStringLiteral("Nope")));

    EXPECT_EQ(rs.Filter().size(), filter.size());
    EXPECT_EQ(rs.Filter().first().value, filter.first().value);
    EXPECT_EQ(numbers(rs), (QList<int>{2, 3, 7}));
    rs.MoveFirst();
    rs.MoveNext();
    // A Find that fails on a missing field keeps the current row. A Find that simply finds nothing
    // moves to Eof instead, as in SortAndFind.
    EXPECT_FALSE(rs.Find(QStringLiteral("Nope"), QStringLiteral("x")));
    EXPECT_EQ(rs.AbsolutePosition(), 2);  // the current row stays
    EXPECT_EQ(rs.Value(QStringLiteral("No")).toInt(), 3);
}

TEST_F(RecordsetTest, NextKeyIsLastKeyOfTheSetPlusOne)
{
    struct Case {
        const char* name;
        db::Criteria filter;
        QString sort;
        qint64 expected;
    };
    // The key is the set's last row in set order, plus one. In table order the last row is No 2,
    // giving 3. Sorted, it is 10, giving 11. Filtering Kind 2 gives 1, 10, so 11. Kind 1 in
    // descending order gives 7, 3, 2, so 3. An empty set gives 1.
    const std::vector<Case> cases = {
        {"table order: last row counts, not the largest", {}, QString(), 3},
        {"sorted by key", {}, QStringLiteral("No"), 11},
        {"filtered set", {{"Kind", "2"}}, QString(), 11},
        {"filtered and sorted descending", {{"Kind", "1"}}, QStringLiteral("No DESC"), 3},
        {"empty set", {{"Kind", "9"}}, QString(), 1},
    };
    for (const Case& c : cases) {
        db::Recordset rs;
        ASSERT_TRUE(rs.Open(QStringLiteral("Items"), cn));
        if (!c.filter.isEmpty()) rs.SetFilter(c.filter);
        if (!c.sort.isEmpty()) rs.SetSort(c.sort);
        // PeekNextKey and NextKey return the same value. NextKey also leaves the last row current
        // in a set that has rows.
        EXPECT_EQ(rs.PeekNextKey(QStringLiteral("No")), c.expected) << c.name;
        EXPECT_EQ(rs.NextKey(QStringLiteral("No")), c.expected) << c.name;
        if (rs.RecordCount() > 0) {
            EXPECT_EQ(rs.AbsolutePosition(), rs.RecordCount()) << c.name;
        }
    }
    db::Recordset empty;
    ASSERT_TRUE(empty.Open(QStringLiteral("Empty"), cn));
    EXPECT_EQ(empty.NextKey(QStringLiteral("No")), 1);
}

TEST_F(RecordsetTest, AddUpdateCancelDelete)
{
    db::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("Items"), cn));
    // Position 2 is No 1. A cancelled AddNew brings this position back and leaves the count at 5.
    rs.SetAbsolutePosition(2);

    // a new row, cancelled: nothing stored, the row current before comes back
    ASSERT_TRUE(rs.AddNew());
    EXPECT_EQ(rs.GetEditMode(), db::Recordset::EditAdd);
    EXPECT_TRUE(rs.SetValue(QStringLiteral("No"), 99));
    rs.CancelUpdate();
    EXPECT_EQ(rs.GetEditMode(), db::Recordset::EditNone);
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_EQ(rs.RecordCount(), 5);

    // a new row, stored: it is the last row and current; a text number goes in as a number
    const qint64 key = rs.NextKey(QStringLiteral("No"));
    ASSERT_TRUE(rs.AddNew());
    EXPECT_TRUE(rs.SetValue(QStringLiteral("No"), QString::number(key)));
    EXPECT_TRUE(rs.SetValue(QStringLiteral("Name"), QStringLiteral("O'Neil")));
    EXPECT_TRUE(rs.SetValue(QStringLiteral("Price"), QStringLiteral("1,234.5")));
    EXPECT_TRUE(rs.Update()) << rs.LastError().toStdString();
    EXPECT_EQ(rs.RecordCount(), 6);
    EXPECT_EQ(rs.AbsolutePosition(), 6);
    EXPECT_EQ(rs.Value(QStringLiteral("No")).toLongLong(), 3);
    EXPECT_EQ(rs.Text(QStringLiteral("Price")), QStringLiteral("1234.5"));

    // edit, then cancel: the stored value comes back
    rs.MoveFirst();
    EXPECT_TRUE(rs.SetValue(QStringLiteral("Name"), QStringLiteral("changed")));
    EXPECT_EQ(rs.Text(QStringLiteral("Name")), QStringLiteral("changed"));  // pending value is read back
    rs.CancelUpdate();
    EXPECT_EQ(rs.Text(QStringLiteral("Name")), s("ﾙｰﾌ"));

    // edit, then move: the change is stored (as the old recordsets did)
    EXPECT_TRUE(rs.SetValue(QStringLiteral("Name"), QStringLiteral("moved")));
    EXPECT_TRUE(rs.MoveNext());
    db::Recordset check;
    ASSERT_TRUE(check.Open(QStringLiteral("Items"), cn));
    check.MoveFirst();
    EXPECT_EQ(check.Text(QStringLiteral("Name")), QStringLiteral("moved"));
    EXPECT_EQ(check.RecordCount(), 6);

    // a numeric column refuses what is no number; the value stays
    rs.MoveFirst();
    // Text that is not a number, and empty text, are both refused for the real Price, and the
    // stored 1.5 stays. For the whole-number Kind, "2.5" rounds to 2.
    EXPECT_FALSE(rs.SetValue(QStringLiteral("Price"), QStringLiteral("abc")));
    EXPECT_FALSE(rs.SetValue(QStringLiteral("Price"), QString()));
    EXPECT_EQ(rs.Text(QStringLiteral("Price")), QStringLiteral("1.5"));
    EXPECT_TRUE(rs.SetValue(QStringLiteral("Kind"), QStringLiteral("2.5")));  // whole-number column: half to even
    EXPECT_TRUE(rs.Update());
    EXPECT_EQ(rs.Value(QStringLiteral("Kind")).toLongLong(), 2);
    EXPECT_FALSE(rs.SetValue(QStringLiteral("NoSuchField"), 1));

    // delete: gone at once; the position stays on the gap
    rs.SetAbsolutePosition(2);
    ASSERT_EQ(rs.Value(QStringLiteral("No")).toInt(), 1);
    ASSERT_TRUE(rs.Delete());
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_FALSE(rs.HasCurrent());
    EXPECT_FALSE(rs.Eof());
    rs.MoveNext();
    EXPECT_EQ(rs.Value(QStringLiteral("No")).toInt(), 7);  // the row that followed
    rs.MoveLast();
    ASSERT_TRUE(rs.Delete());
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());  // deleting the last row and moving on passes the end
    rs.MoveLast();
    EXPECT_EQ(rs.Value(QStringLiteral("No")).toInt(), 2);
    rs.Requery();
    // Requery returns the stored rows: the original No 3 (renamed), 7, 10, 2. No 1 and the added
    // No 3 are gone.
    EXPECT_EQ(numbers(rs), (QList<int>{3, 7, 10, 2}));
}

// Empty text is stored one way, as '', whether a box's text was ever set or not, by a recordset
// and by the row writes alike; null only as null, and a number column takes empty text as null.
TEST_F(RecordsetTest, EmptyTextIsStoredAsEmptyTextAndNullOnlyAsNull)
{
    const struct {
        const char* column;
        QVariant value;
        const char* stored;
    } cases[] = {
        {"Name", QVariant(QString()), "''"},
        {"Name", QVariant(QStringLiteral("")), "''"},
        {"Name", QVariant(), "NULL"},
        {"Code", QVariant(QStringLiteral("7")), "'7'"},
    };
    // Each case uses two new keys from 101 upward: one for the row the recordset writes and one
    // for the row InsertRow writes.
    int no = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.stored);
        const QString column = QString::fromLatin1(c.column);
        // SQL quote() shows how the value is stored, so '' and NULL can be told apart. A missing
        // row reads as "<no row>".
        const auto stored = [&](int key) {
            QSqlQuery q(cn.database());
            q.exec(QStringLiteral("SELECT quote(%1) FROM Items WHERE No = %2").arg(column).arg(key));
            return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
        };
        db::Recordset rs;
        ASSERT_TRUE(rs.Open(QStringLiteral("Items"), cn));
        ASSERT_TRUE(rs.AddNew());
        rs.SetValue(QStringLiteral("No"), ++no);
        ASSERT_TRUE(rs.SetValue(column, c.value));
        ASSERT_TRUE(rs.Update()) << rs.LastError().toStdString();
        EXPECT_EQ(stored(no), QString::fromLatin1(c.stored));

        QString error;
        ASSERT_TRUE(db::InsertRow(cn, QStringLiteral("Items"), {{QStringLiteral("No"), ++no}, {column, c.value}}, &error))
            << error.toStdString();
        EXPECT_EQ(stored(no), QString::fromLatin1(c.stored));
    }
}

TEST_F(RecordsetTest, RefusedWritesAreReported)
{
    // constraint: a NOT NULL column left empty, a duplicate unique key
    db::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("Items"), cn));
    // No is NOT NULL and is left unset, so Update fails. The edit mode stays EditAdd so the caller
    // can correct the row or cancel it.
    ASSERT_TRUE(rs.AddNew());
    rs.SetValue(QStringLiteral("Name"), QStringLiteral("no number"));
    EXPECT_FALSE(rs.Update());
    EXPECT_FALSE(rs.LastError().isEmpty());
    EXPECT_EQ(rs.GetEditMode(), db::Recordset::EditAdd);  // the change stays pending
    rs.CancelUpdate();
    EXPECT_EQ(rs.RecordCount(), 5);

    db::Recordset u;
    ASSERT_TRUE(u.Open(QStringLiteral("Uniq"), cn));
    ASSERT_TRUE(u.AddNew());
    u.SetValue(QStringLiteral("K"), 1);
    EXPECT_FALSE(u.Update());
    u.CancelUpdate();

    // a move away from a row whose change is refused does not happen
    u.MoveFirst();
    ASSERT_TRUE(u.AddNew());
    u.SetValue(QStringLiteral("K"), 1);
    EXPECT_FALSE(u.MoveFirst());
    EXPECT_TRUE(u.IsAddingNew());
    u.CancelUpdate();

    // a read-only database: every write is refused and reported
    db::Connection ro;
    // The same fixture file is opened read-only through its forward-slash name. The recordset
    // reports itself read-only, and every write through it, or through Execute, is refused.
    ASSERT_TRUE(ro.Open(QStringLiteral("temp/Fixture.db"), db::Connection::ReadOnly));
    db::Recordset r;
    ASSERT_TRUE(r.Open(QStringLiteral("Items"), ro));
    EXPECT_TRUE(r.IsReadOnly());
    EXPECT_FALSE(r.AddNew());
    r.MoveFirst();
    EXPECT_FALSE(r.SetValue(QStringLiteral("Name"), QStringLiteral("x")));
    EXPECT_FALSE(r.Delete());
    EXPECT_FALSE(ro.Execute(QStringLiteral("DELETE FROM Items")));
    EXPECT_EQ(r.RecordCount(), 5);

    // a row deleted behind the recordset's back: the update fails instead of writing nothing
    db::Recordset a;
    ASSERT_TRUE(a.Open(QStringLiteral("Items"), cn));
    a.MoveFirst();
    // The first row, No 3, is deleted through the connection. Update and Delete on the recordset's
    // current row then both fail.
    ASSERT_TRUE(cn.Execute(QStringLiteral("DELETE FROM Items WHERE No=3")));
    a.SetValue(QStringLiteral("Name"), QStringLiteral("gone"));
    EXPECT_FALSE(a.Update());
    a.CancelUpdate();
    EXPECT_FALSE(a.Delete());

    // a closed connection
    db::Recordset b;
    ASSERT_TRUE(b.Open(QStringLiteral("Items"), cn));
    b.MoveFirst();
    // After the connection is closed, both writes through a recordset opened on it fail.
    cn.Close();
    b.SetValue(QStringLiteral("Name"), QStringLiteral("late"));
    EXPECT_FALSE(b.Update());
    EXPECT_FALSE(b.Delete());
}

TEST_F(RecordsetTest, QueriesWithBoundValues)
{
    db::Recordset rs;
    // A recordset from a query with bound values is read-only. The text "Bob's part" is passed as
    // a value, so its apostrophe needs no doubling.
    ASSERT_TRUE(rs.OpenQuery(cn, QStringLiteral("SELECT No, Name FROM Items WHERE Name=? ORDER BY No"), {QStringLiteral("Bob's part")}));
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_TRUE(rs.IsReadOnly());
    rs.MoveFirst();
    EXPECT_FALSE(rs.SetValue(0, 5));
    EXPECT_FALSE(rs.AddNew());
    // a text parameter against a numeric column compares by value
    ASSERT_TRUE(rs.OpenQuery(cn, QStringLiteral("SELECT [No] FROM [Items] WHERE No=?"), {QStringLiteral("10")}));
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_FALSE(rs.OpenQuery(cn, QStringLiteral("SELECT nonsense FROM")));
    EXPECT_FALSE(rs.IsOpen());
    // Requery runs the query again
    ASSERT_TRUE(rs.OpenQuery(cn, QStringLiteral("SELECT No FROM Items WHERE Kind=?"), {1}));
    EXPECT_EQ(rs.RecordCount(), 3);
    ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO Items (No, Kind) VALUES (?, ?)"), {50, 1}));
    ASSERT_TRUE(rs.Requery());
    EXPECT_EQ(rs.RecordCount(), 4);
}

// A table larger than the rows a recordset fetching as shown keeps, with gaps in its row ids.
class FetchAsShownTest : public RecordsetTest {
protected:
    // Rows 1 to 6060 are inserted (kRows plus kRows/100). Every No divisible by 101 is then
    // deleted: 60 rows, from 101 to 6060. That leaves exactly 6000 rows with gaps in their
    // numbers. Every seventh row is named "ＡＢＣ" and Kind is i % 3.
    static constexpr int kRows = 6000;
    void SetUp() override
    {
        RecordsetTest::SetUp();
        ASSERT_TRUE(cn.Execute(QStringLiteral("CREATE TABLE Big (No INTEGER, Name TEXT, Kind INTEGER)")));
        ASSERT_TRUE(cn.Execute(QStringLiteral("BEGIN")));
        for (int i = 1; i <= kRows + kRows / 100; ++i)
            ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO Big VALUES (?, ?, ?)"),
                                   {i, i % 7 ? QStringLiteral("名前%1").arg(i) : QStringLiteral("ＡＢＣ"), i % 3}));
        ASSERT_TRUE(cn.Execute(QStringLiteral("DELETE FROM Big WHERE No % 101 = 0")));
        ASSERT_TRUE(cn.Execute(QStringLiteral("COMMIT")));
        // A second connection to the same file, opened through the .mdb name like the first.
        ASSERT_TRUE(other.Open(QStringLiteral("temp\\Fixture.mdb")));
    }
    void open(db::Recordset& rs, bool fetchAsShown)
    {
        rs.setFetchAsShown(fetchAsShown);
        ASSERT_TRUE(rs.Open(QStringLiteral("Big"), cn));
    }
    // The rows of the set as text, asked for from the last to the first: every page is read,
    // dropped and, for the first rows, read again.
    static QStringList rowsOf(const db::Recordset& rs)
    {
        // Walks from the last row to the first, prepending each row as "No|Name|Kind". Row 0's
        // name is then read once more at the front, after the walk, so the result has
        // RecordCount() + 1 entries.
        QStringList out;
        for (int r = rs.RecordCount() - 1; r >= 0; --r)
            out.prepend(rs.RowText(r, 0) + u'|' + rs.RowText(r, 1) + u'|' + rs.RowText(r, 2));
        out.prepend(rs.RowText(0, 1));
        return out;
    }
    db::Connection other;  // another form's connection to the same file
};

TEST_F(FetchAsShownTest, RowsFilterSortAndFindAsAWholeRead)
{
    const struct {
        const char* name;
        std::function<void(db::Recordset&)> use;
    } cases[] = {
        {"table order", [](db::Recordset&) {}},
        {"a jump to the middle", [](db::Recordset& rs) { rs.SetAbsolutePosition(3100); }},
        {"filter", [](db::Recordset& rs) { rs.SetFilter({{QStringLiteral("Kind"), 2}}); }},
        {"sort", [](db::Recordset& rs) { rs.SetSort(QStringLiteral("Name DESC, No")); }},
        {"find", [](db::Recordset& rs) { rs.SetAbsolutePosition(20); rs.Find(QStringLiteral("Name"), QStringLiteral("ａｂｃ")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db::Recordset whole, shown;
        open(whole, false);
        open(shown, true);
        // The same steps run on a recordset that reads the whole table and one that fetches as
        // shown. Count, position, current name and every row must match between them.
        c.use(whole);
        c.use(shown);
        EXPECT_EQ(shown.RecordCount(), whole.RecordCount());
        EXPECT_EQ(shown.AbsolutePosition(), whole.AbsolutePosition());
        EXPECT_EQ(shown.Text(QStringLiteral("Name")), whole.Text(QStringLiteral("Name")));
        EXPECT_EQ(rowsOf(shown), rowsOf(whole));
    }
}

TEST_F(FetchAsShownTest, WritesGoToTheirRowAndRowsDeletedElsewhereAreEmpty)
{
    db::Recordset rs;
    open(rs, true);
    ASSERT_EQ(rs.RecordCount(), kRows);

    // a change far down is stored when the row is left; a deleted row leaves the next current
    ASSERT_TRUE(rs.SetAbsolutePosition(4000));
    const QVariant no = rs.Value(QStringLiteral("No"));
    ASSERT_TRUE(rs.SetValue(QStringLiteral("Name"), QStringLiteral("変更")));
    ASSERT_TRUE(rs.MoveNext());
    QSqlQuery q(other.database());
    ASSERT_TRUE(q.prepare(QStringLiteral("SELECT Name FROM Big WHERE No = ?")));
    q.bindValue(0, no);
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("変更"));
    q.finish();
    // After MoveNext the current row is index 4000, so index 4001 is the row after it. Deleting
    // the current row and moving on must reach that row, leaving 5999 rows.
    const QString following = rs.RowText(4001, 0);
    ASSERT_TRUE(rs.Delete());
    rs.MoveNext();
    EXPECT_EQ(rs.Text(0), following);
    EXPECT_EQ(rs.RecordCount(), kRows - 1);

    // rows another connection deletes before they are shown show empty and take no writes
    ASSERT_TRUE(other.Execute(QStringLiteral("DELETE FROM Big WHERE No IN (5500, 6059)")));
    const int last = rs.RecordCount() - 1;
    EXPECT_EQ(rs.RowText(last, 0), QString());
    ASSERT_TRUE(rs.SetAbsolutePosition(last + 1));
    EXPECT_FALSE(rs.SetValue(QStringLiteral("No"), 1) && rs.Update());
    rs.CancelUpdate();
    EXPECT_FALSE(rs.Delete());
    EXPECT_EQ(rs.RecordCount(), kRows - 1);

    // a new row comes after every other, once, even with the row id of a row deleted elsewhere
    db::Recordset fresh;
    open(fresh, true);
    ASSERT_TRUE(other.Execute(QStringLiteral("DELETE FROM Big WHERE No = 6058")));  // the highest row id
    ASSERT_TRUE(fresh.AddNew());
    ASSERT_TRUE(fresh.SetValue(QStringLiteral("No"), 9999));
    ASSERT_TRUE(fresh.Update()) << fresh.LastError().toStdString();
    EXPECT_EQ(fresh.RecordCount(), kRows - 2);
    const QStringList rows = rowsOf(fresh);
    EXPECT_EQ(rows.last(), QStringLiteral("9999||"));
    EXPECT_EQ(rows.filter(QStringLiteral("9999|")).size(), 1);
}

TEST_F(RecordsetTest, TableNamesAndQuoting)
{
    // HasTable ignores case and treats the whole text as one name, so text that carries an extra
    // statement is not a table.
    EXPECT_TRUE(cn.HasTable(QStringLiteral("ITEMS")));
    EXPECT_FALSE(cn.HasTable(QStringLiteral("Items; DROP TABLE Items")));
    // An identifier is wrapped in double quotes with any inner quote doubled. This lets a table
    // name start with a digit and lets a column be named "1".
    EXPECT_EQ(db::quoteIdentifier(QStringLiteral("2ToneDB")), QStringLiteral("\"2ToneDB\""));
    EXPECT_EQ(db::quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    ASSERT_TRUE(cn.Execute(QStringLiteral("CREATE TABLE ") + db::quoteIdentifier(QStringLiteral("2ToneDB")) +
                           QStringLiteral(" (ID INTEGER, \"1\" REAL)")));
    ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO \"2ToneDB\" VALUES (1, 0.5)")));
    db::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("2tonedb"), cn));
    rs.MoveFirst();
    EXPECT_EQ(rs.Text(QStringLiteral("1")), QStringLiteral("0.5"));
}

}  // namespace

TEST_F(RecordsetTest, OpeningOnlyTheRowsOfAFilterHoldsWhatTheFilterTakes)
{
    // texts, a blob and a real in the numeric column, which the filter compares its own way
    ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO Items VALUES (' 3 ', 'blank', 'y', 1, 1)")));
    // Three extra rows put text, a real and a blob into the numeric No column, all with Kind 1.
    // Each shared filter case must give the same names in the same order whether the filter is
    // applied to the whole table or passed to Open.
    ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO Items VALUES (7.0, 'real', 'z', 1, 1)")));
    ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO Items VALUES (X'37', 'blob', 'w', 1, 1)")));
    db::Recordset whole;
    ASSERT_TRUE(whole.Open(QStringLiteral("Items"), cn));
    for (const FilterCase& c : filterCases()) {
        whole.SetFilter(c.criteria);
        QList<QVariant> expected;
        for (whole.MoveFirst(); !whole.Eof(); whole.MoveNext()) expected << whole.Value(QStringLiteral("Name"));
        db::Recordset rs;
        ASSERT_TRUE(rs.Open(QStringLiteral("Items"), cn, c.criteria)) << c.name;
        QList<QVariant> got;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) got << rs.Value(QStringLiteral("Name"));
        EXPECT_EQ(got, expected) << c.name;
    }
    // writable as the whole table; a row added that belongs to the set is there after a requery
    db::Recordset kind;
    // Opened with Kind 2, the set holds No 1 and 10 and still takes writes. A row added with Kind
    // 2 appears after Requery, and a filter on a field the table lacks makes Open fail and leaves
    // the recordset closed.
    ASSERT_TRUE(kind.Open(QStringLiteral("Items"), cn, {{QStringLiteral("Kind"), 2}}));
    EXPECT_EQ(numbers(kind), (QList<int>{1, 10}));
    ASSERT_TRUE(kind.AddNew());
    ASSERT_TRUE(kind.SetValue(QStringLiteral("No"), 11));
    ASSERT_TRUE(kind.SetValue(QStringLiteral("Kind"), 2));
    ASSERT_TRUE(kind.Update());
    ASSERT_TRUE(kind.Requery());
    EXPECT_EQ(numbers(kind), (QList<int>{1, 10, 11}));
    db::Recordset missing;
    EXPECT_FALSE(missing.Open(QStringLiteral("Items"), cn, {{QStringLiteral("NoSuchField"), 1}}));
    EXPECT_FALSE(missing.IsOpen());
}
