#include "worklines/catalogue.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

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
    rs.Close();
    const QString quoted = quotedTable(cn, table);
    if (quoted.isEmpty()) return false;
    return rs.OpenQuery(cn, select + quoted + rest, params);
}

}  // namespace

bool openCategories(db::Recordset& rs, db::Connection& cn, const QString& table)
{
    return run(rs, cn, table, QStringLiteral("SELECT BNum, \"分類\" FROM "),
               QStringLiteral(" GROUP BY BNum, \"分類\" ORDER BY BNum, \"分類\""), {});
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
