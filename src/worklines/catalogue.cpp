/*
 * Opens the three catalogue queries on a vehicle type's parts table and creates the indexes they
 * read along. Each opener closes the recordset, resolves the table's stored name through the
 * connection, and returns false when the table is missing. openCategories first tries a walk along
 * the category index, then hands the pairs it found back to SQLite as a VALUES query, so the
 * recordset gets the same BNum and 分類 columns as the GROUP BY query it falls back to. The walk
 * needs the "_category" index that ensureCatalogueIndexes creates.
 */
#include "worklines/catalogue.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QSqlQuery>
#include <optional>

namespace worklines {

namespace {

// The stored name of the table, quoted; empty when the database has no such table.
QString quotedTable(const db::Connection& cn, const QString& table)
{
    if (table.isEmpty() || !cn.IsOpen()) return QString();
    const QString stored = cn.TableName(table);
    return stored.isEmpty() ? QString() : db::quoteIdentifier(stored);
}

bool run(db::Recordset& rs, db::Connection& cn, const QString& table, const QString& select, const QString& rest,
         const QVariantList& params)
{
    // Closed before the lookup, so a missing table leaves the recordset closed and empty rather
    // than holding the previous query's rows.
    rs.Close();
    const QString quoted = quotedTable(cn, table);
    if (quoted.isEmpty()) return false;
    return rs.OpenQuery(cn, select + quoted + rest, params);
}

}  // namespace

namespace {

// The distinct (BNum, 分類) pairs in index order, found by seeking from one pair to the next
// along the category index instead of reading every part: a few dozen seeks for a catalogue of
// tens of thousands of parts. nullopt when the table has no such index or the seeks fail.
std::optional<QVariantList> categoriesBySeeking(const db::Connection& cn, const QString& stored)
{
    QSqlDatabase db = cn.database();
    QSqlQuery hasIndex(db);
    // The index is found only by the name ensureCatalogueIndexes gives it (stored name plus
    // "_category"). An index of another name on the same columns does not count, and the walk is
    // not tried.
    hasIndex.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? AND tbl_name = ?"));
    hasIndex.addBindValue(stored + QStringLiteral("_category"));
    hasIndex.addBindValue(stored);
    if (!hasIndex.exec() || !hasIndex.next()) return std::nullopt;

    const QString from = QStringLiteral("SELECT BNum, \"分類\" FROM ") + db::quoteIdentifier(stored) + QStringLiteral(" WHERE ");
    // The next pair: first within the same BNum, then the first of the next BNum (NULL sorts first).
    auto seek = [&](const QString& where, const QVariantList& values, const QString& order, QVariant& b, QVariant& n) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(from + where + QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT 1"))) return -1;
        for (const QVariant& v : values) q.addBindValue(v);
        if (!q.exec()) return -1;
        if (!q.next()) return 0;
        b = q.value(0);
        n = q.value(1);
        return 1;
    };
    QVariantList pairs;
    QVariant b, n;
    int found = seek(QStringLiteral("1"), {}, QStringLiteral("BNum, \"分類\""), b, n);
    constexpr int kMostCategories = 2000;  // beyond this, reading the whole index is as quick
    while (found == 1) {
        pairs << b << n;
        // Each pair adds two entries, so passing 4000 entries means more than 2000 categories; the
        // caller then uses GROUP BY instead.
        if (pairs.size() > 2 * kMostCategories) return std::nullopt;
        // NULL matches neither = nor >, so those cases are written with IS NULL and IS NOT NULL,
        // and only non-null values are bound. For example, after (3, NULL) the next pair is sought
        // with "BNum = ? AND 分類 IS NOT NULL", binding 3 alone.
        const QString sameB = b.isNull() ? QStringLiteral("BNum IS NULL") : QStringLiteral("BNum = ?");
        const QString laterN = n.isNull() ? QStringLiteral("\"分類\" IS NOT NULL") : QStringLiteral("\"分類\" > ?");
        QVariantList values;
        if (!b.isNull()) values << b;
        if (!n.isNull()) values << n;
        QVariant nb, nn;
        found = seek(sameB + QStringLiteral(" AND ") + laterN, values, QStringLiteral("\"分類\""), nb, nn);
        // When this BNum has no later 分類, the walk moves to the smallest later BNum. After a NULL
        // BNum, that is any non-null BNum, since NULL sorts first.
        if (found == 0) {
            found = seek(b.isNull() ? QStringLiteral("BNum IS NOT NULL") : QStringLiteral("BNum > ?"),
                         b.isNull() ? QVariantList{} : QVariantList{b}, QStringLiteral("BNum, \"分類\""), nb, nn);
        }
        b = nb;
        n = nn;
    }
    if (found < 0) return std::nullopt;
    return pairs;
}

}  // namespace

bool openCategories(db::Recordset& rs, db::Connection& cn, const QString& table)
{
    rs.Close();
    const QString quoted = quotedTable(cn, table);
    if (quoted.isEmpty()) return false;
    if (const auto pairs = categoriesBySeeking(cn, cn.TableName(table))) {
        // "WHERE 0" still opens a query with the same two columns, so no categories gives an open
        // but empty recordset.
        if (pairs->isEmpty())
            return rs.OpenQuery(cn, QStringLiteral("SELECT BNum, \"分類\" FROM ") + quoted + QStringLiteral(" WHERE 0"));
        QStringList rows;
        // One "(?, ?)" per pair: two pairs give "VALUES (?, ?),(?, ?)", bound as b1, n1, b2, n2.
        // SQLite names the columns column1 and column2.
        for (int i = 0; i < pairs->size(); i += 2) rows << QStringLiteral("(?, ?)");
        return rs.OpenQuery(cn,
                            QStringLiteral("SELECT column1 AS BNum, column2 AS \"分類\" FROM (VALUES ") +
                                rows.join(u',') + QStringLiteral(")"),
                            *pairs);
    }
    return rs.OpenQuery(cn, QStringLiteral("SELECT BNum, \"分類\" FROM ") + quoted +
                                QStringLiteral(" GROUP BY BNum, \"分類\" ORDER BY BNum, \"分類\""));
}

bool openClasses(db::Recordset& rs, db::Connection& cn, const QString& table, int bnum)
{
    return run(rs, cn, table, QStringLiteral("SELECT DISTINCT BNum, KNum, \"区分\" FROM "),
               QStringLiteral(" WHERE BNum = ? ORDER BY KNum"), {bnum});
}

bool openParts(db::Recordset& rs, db::Connection& cn, const QString& table, int bnum, int knum)
{
    return run(rs, cn, table, QStringLiteral("SELECT Num, \"部品名\" FROM "),
               QStringLiteral(" WHERE BNum = ? AND KNum = ? ORDER BY Num"), {bnum, knum});
}

void ensureCatalogueIndexes(db::Connection& cn, const QString& table)
{
    // Indexes are made only on an open, writable connection; IF NOT EXISTS makes repeated calls do
    // nothing.
    if (!cn.IsOpen() || cn.OpenMode() != db::Connection::ReadWrite) return;
    const QString stored = cn.TableName(table);
    if (stored.isEmpty()) return;
    const QString quoted = db::quoteIdentifier(stored);
    const struct {
        const char* suffix;
        const char* columns;
    } indexes[] = {
        {"_category", "(BNum, \"分類\")"},
        {"_class", "(BNum, KNum, \"区分\")"},
        {"_part", "(BNum, KNum, Num, \"部品名\")"},
    };
    for (const auto& ix : indexes)
        cn.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + db::quoteIdentifier(stored + QString::fromLatin1(ix.suffix)) +
                   QStringLiteral(" ON ") + quoted + QString::fromUtf8(ix.columns));
}

}  // namespace worklines
