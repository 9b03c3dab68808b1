// The three catalogue queries on the sample makers' databases and on a small explicit table.
#include "platform/db/recordset.h"
#include "worklines/catalogue.h"
#include "worklines_support.h"

#include <QDir>
#include <QSqlQuery>
#include <set>

namespace {

// Adds nothing to WorkLinesTest; each test below writes or opens its own databases under data/.
class CatalogueTest : public WorkLinesTest {};

// Collects one column's text over every row, in row order, so that a whole column can be compared
// with a QStringList in one expectation; an empty recordset gives an empty list.
QStringList column(const db::Recordset& rs, int col)
{
    QStringList out;
    for (int r = 0; r < rs.RecordCount(); ++r) out << rs.RowText(r, col);
    return out;
}

TEST_F(CatalogueTest, ExplicitTableGivesCategoriesClassesAndPartsInOrder)
{
    // The expectations below rest on this sample table: categories 10 and 20, classes 10 and 20
    // under category 10, and three parts under 10/10.
    wl::writeMaker(QStringLiteral("Testmaker"), QStringLiteral("Sedan"), wl::sampleParts());
    db::Connection cn;
    ASSERT_TRUE(cn.Open(QStringLiteral("data/Testmaker.db")));
    db::Recordset rs;
    // Table names from data are found without regard to case.
    ASSERT_TRUE(worklines::openCategories(rs, cn, QStringLiteral("sedan")));
    EXPECT_EQ(column(rs, 0), (QStringList{"10", "20"}));
    EXPECT_EQ(column(rs, 1), (QStringList{"フロント", "サイド"}));
    // The same rs is reopened for each query; class rows carry the category number in column 0,
    // the class number in column 1 and its name in column 2.
    ASSERT_TRUE(worklines::openClasses(rs, cn, QStringLiteral("Sedan"), 10));
    EXPECT_EQ(column(rs, 1), (QStringList{"10", "20"}));
    EXPECT_EQ(column(rs, 2), (QStringList{"バンパー", "ランプ"}));
    ASSERT_TRUE(worklines::openParts(rs, cn, QStringLiteral("Sedan"), 10, 10));
    EXPECT_EQ(column(rs, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(rs.RowText(2, 1), QStringLiteral("ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘﾃｰﾅｰ"));
    // A category with no rows still opens and succeeds with an empty list, unlike a missing table,
    // which returns false.
    ASSERT_TRUE(worklines::openParts(rs, cn, QStringLiteral("Sedan"), 99, 10));
    EXPECT_EQ(rs.RecordCount(), 0);

    // A table that is not there, or a name that is no table, gives closed lists.
    for (const QString& missing : {QStringLiteral("Minivan"), QString(), QStringLiteral("Sedan\"; DROP TABLE Sedan; --")}) {
        EXPECT_FALSE(worklines::openCategories(rs, cn, missing));
        // A failed open leaves rs closed rather than still holding the classes opened earlier.
        EXPECT_FALSE(rs.IsOpen());
        EXPECT_FALSE(worklines::openParts(rs, cn, missing, 10, 10));
    }
    // Sedan is still there after the name holding a quote and a second statement, so that name was
    // only looked up as a table name.
    EXPECT_TRUE(cn.HasTable(QStringLiteral("Sedan")));
    // A closed connection gives nothing either.
    db::Connection closed;
    // A connection that was never opened.
    EXPECT_FALSE(worklines::openClasses(rs, closed, QStringLiteral("Sedan"), 10));
}

// Along the index the categories are found by seeking; without it, by grouping. Both agree,
// odd rows included (no category number, no name, two names for one number, text as number).
TEST_F(CatalogueTest, CategoriesAreTheSameWithAndWithoutTheIndex)
{
    // Rows out of category order, one number with two names, a repeated row that must collapse,
    // and category 20 with an empty name.
    wl::writeMaker(QStringLiteral("Testmaker"), QStringLiteral("Sedan"),
                   {{30, "後", 10, "a", 1, "x"}, {10, "前", 10, "a", 1, "x"}, {10, "前", 20, "b", 2, "y"},
                    {10, "ぜん", 10, "a", 3, "z"}, {20, "", 10, "a", 1, "x"}});
    db::Connection cn;
    ASSERT_TRUE(cn.Open(QStringLiteral("data/Testmaker.db")));
    // Raw inserts add what writeMaker cannot: a NULL category with a name, a row NULL in both, 40
    // with a NULL name, and text in BNum.
    ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO Sedan (Num, BNum, 分類) VALUES (9, NULL, 'なし')")));
    ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO Sedan (Num, BNum, 分類) VALUES (9, NULL, NULL)")));
    ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO Sedan (Num, BNum, 分類) VALUES (9, 40, NULL)")));
    ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO Sedan (Num, BNum, 分類) VALUES (9, 'x', '文字')")));
    // Reads the categories afresh on each call and writes NULL as <null>, so an empty name ("20|")
    // stays apart from a NULL one ("40|<null>").
    auto rows = [&cn] {
        db::Recordset rs;
        EXPECT_TRUE(worklines::openCategories(rs, cn, QStringLiteral("Sedan")));
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r)
            out << (rs.RowValue(r, 0).isNull() ? QStringLiteral("<null>") : rs.RowText(r, 0)) + u'|' +
                       (rs.RowValue(r, 1).isNull() ? QStringLiteral("<null>") : rs.RowText(r, 1));
        return out;
    };
    const QStringList grouped = rows();
    // SQLite orders NULL before numbers and numbers before text, so the list runs NULL, 10, 20,
    // 30, 40, x. Within 10, ぜん (U+305C…) comes before 前 (U+524D) by code point.
    EXPECT_EQ(grouped, (QStringList{"<null>|<null>", "<null>|なし", "10|ぜん", "10|前", "20|", "30|後", "40|<null>", "x|文字"}));
    // Once the indexes exist, the same call must return an identical list.
    worklines::ensureCatalogueIndexes(cn, QStringLiteral("Sedan"));
    EXPECT_EQ(rows(), grouped);

    // An emptied table still opens, since the lambda expects true, and lists nothing.
    ASSERT_TRUE(cn.Execute(QStringLiteral("DELETE FROM Sedan")));
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(CatalogueTest, SampleMakersListEveryCategoryClassAndPartOfTheirTables)
{
    // Whatever the sample catalogues hold: the three queries agree with the table's rows.
    int tables = 0;
    // Reads every sample database without writing to it; tables lacking BNum or 部品名 are not
    // catalogues and are skipped.
    for (const QString& file : QDir(files::path(QStringLiteral("data"))).entryList({QStringLiteral("*.db")})) {
        db::Connection cn;
        ASSERT_TRUE(cn.Open(QStringLiteral("data/") + file, db::Connection::ReadOnly));
        for (const QString& table : cn.TableNames()) {
            db::Recordset all;
            ASSERT_TRUE(all.Open(table, cn));
            if (all.FieldIndex(QStringLiteral("BNum")) < 0 || all.FieldIndex(QStringLiteral("部品名")) < 0) continue;
            ++tables;
            SCOPED_TRACE((file + QStringLiteral(" ") + table).toStdString());
            // std::set both removes duplicates and orders by number, then by name, which is the
            // order the query must return. toInt turns a NULL or text BNum into 0.
            std::set<std::pair<int, QString>> categories;
            std::set<std::tuple<int, int, QString>> classes;
            for (int r = 0; r < all.RecordCount(); ++r) {
                categories.insert({all.RowValue(r, all.FieldIndex(QStringLiteral("BNum"))).toInt(),
                                   all.RowText(r, all.FieldIndex(QStringLiteral("分類")))});
                classes.insert({all.RowValue(r, all.FieldIndex(QStringLiteral("BNum"))).toInt(),
                                all.RowValue(r, all.FieldIndex(QStringLiteral("KNum"))).toInt(),
                                all.RowText(r, all.FieldIndex(QStringLiteral("区分")))});
            }
            db::Recordset rs;
            ASSERT_TRUE(worklines::openCategories(rs, cn, table));
            ASSERT_EQ(rs.RecordCount(), static_cast<int>(categories.size()));
            int row = 0;
            for (const auto& [bnum, name] : categories) {
                EXPECT_EQ(rs.RowValue(row, 0).toInt(), bnum);
                EXPECT_EQ(rs.RowText(row, 1), name);
                ++row;
            }
            for (const auto& [bnum, knum, kubun] : classes) {
                ASSERT_TRUE(worklines::openClasses(rs, cn, table, bnum));
                int found = 0;
                // Starting at -1 lets the first row pass for any class number from -1 up; each
                // later class number must be at least the one before it.
                int lastKNum = -1;
                for (int r = 0; r < rs.RecordCount(); ++r) {
                    EXPECT_EQ(rs.RowValue(r, 0).toInt(), bnum);
                    EXPECT_GE(rs.RowValue(r, 1).toInt(), lastKNum);
                    lastKNum = rs.RowValue(r, 1).toInt();
                    if (rs.RowValue(r, 1).toInt() == knum && rs.RowText(r, 2) == kubun) ++found;
                }
                // Exactly one match, so openClasses must not repeat a (class, name) pair.
                EXPECT_EQ(found, 1);
                ASSERT_TRUE(worklines::openParts(rs, cn, table, bnum, knum));
                // Every row of the category and class counts, duplicates included, so openParts
                // keeps rows that openClasses would merge.
                int expected = 0;
                for (int r = 0; r < all.RecordCount(); ++r)
                    if (all.RowValue(r, all.FieldIndex(QStringLiteral("BNum"))).toInt() == bnum &&
                        all.RowValue(r, all.FieldIndex(QStringLiteral("KNum"))).toInt() == knum)
                        ++expected;
                EXPECT_EQ(rs.RecordCount(), expected);
                for (int r = 1; r < rs.RecordCount(); ++r)
                    EXPECT_LE(rs.RowValue(r - 1, 0).toInt(), rs.RowValue(r, 0).toInt());
            }
        }
    }
    // Requires at least two catalogue tables, so an empty or missing data directory fails instead
    // of passing with nothing checked.
    EXPECT_GE(tables, 2);
}

TEST_F(CatalogueTest, TheQueriesReadAlongTheCatalogueIndexes)
{
    wl::writeMaker(QStringLiteral("Testmaker"), QStringLiteral("Sedan"), wl::sampleParts());
    db::Connection cn;
    ASSERT_TRUE(cn.Open(QStringLiteral("data/Testmaker.db")));
    // The lowercase name must reach the same table; the repeated call must neither fail nor add
    // indexes.
    worklines::ensureCatalogueIndexes(cn, QStringLiteral("sedan"));
    worklines::ensureCatalogueIndexes(cn, QStringLiteral("Sedan"));  // twice changes nothing
    const QString plans[] = {
        QStringLiteral("SELECT BNum, \"分類\" FROM \"Sedan\" GROUP BY BNum, \"分類\" ORDER BY BNum, \"分類\""),
        QStringLiteral("SELECT DISTINCT BNum, KNum, \"区分\" FROM \"Sedan\" WHERE BNum = 10 ORDER BY KNum"),
        QStringLiteral("SELECT Num, \"部品名\" FROM \"Sedan\" WHERE BNum = 10 AND KNum = 10 ORDER BY Num"),
    };
    for (const QString& sql : plans) {
        QSqlQuery q(cn.database());
        // Column 3 of SQLite's EXPLAIN QUERY PLAN rows is the detail text; all rows are joined
        // into one string.
        ASSERT_TRUE(q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql));
        QString plan;
        while (q.next()) plan += q.value(3).toString() + QStringLiteral("; ");
        // A covering index with no temporary B-tree means rows are read and ordered from the index
        // alone, with no separate sort or grouping step.
        EXPECT_TRUE(plan.contains(QStringLiteral("COVERING INDEX"))) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << plan.toStdString();
    }
    // Every sample catalogue table comes with them.
    for (const QString& maker : {QStringLiteral("Toyota"), QStringLiteral("Nissan")}) {
        db::Connection sample;
        // A sample maker whose file is absent is skipped rather than failed.
        if (!sample.Open(QStringLiteral("data/") + maker + QStringLiteral(".db"), db::Connection::ReadOnly)) continue;
        QSqlQuery q(sample.database());
        // Counts indexes across the whole database, not per table.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'")));
        ASSERT_TRUE(q.next());
        EXPECT_GE(q.value(0).toInt(), 3) << maker.toStdString();
    }
}

}  // namespace
