/*
 * Opens the recordsets the simple-repair picker chains through. It gives class A for a work class,
 * then class B for that class A, then colours for A and B, and finally the price rows of one
 * combination. Each list joins the unit-price table so only combinations with prices appear. Every
 * key is a bound parameter. Each function returns OpenQuery's outcome and leaves reporting a
 * failure to the caller.
 */
#include "worklines/simplerepair.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace worklines {

namespace {

// Unit-price table under alias P, spliced into each list query's join.
const QString kPrices = QStringLiteral("\"T_TUnitPrice\" P");

}  // namespace

bool openClassAList(db::Recordset& rs, db::Connection& cn, int sagyo)
{
    // DISTINCT collapses the many price rows of one class A to a single list entry. The inner join
    // leaves out classes without a price for the work class.
    return rs.OpenQuery(cn,
                        QStringLiteral("SELECT DISTINCT A.\"No\", A.\"車両区分A\" FROM \"M_TSyaryoA\" A INNER JOIN ") + kPrices +
                            QStringLiteral(" ON A.\"No\" = P.\"車両区分A\" WHERE P.\"作業区分\" = ? ORDER BY A.\"No\""),
                        {sagyo});
}

bool openAllClassB(db::Recordset& rs, db::Connection& cn)
{
    return rs.OpenQuery(cn, QStringLiteral("SELECT * FROM \"M_TSyaryoB\" ORDER BY \"No\""));
}

bool openAllColours(db::Recordset& rs, db::Connection& cn)
{
    return rs.OpenQuery(cn, QStringLiteral("SELECT * FROM \"M_TColor\" ORDER BY \"No\""));
}

bool openClassBList(db::Recordset& rs, db::Connection& cn, int sagyo, int syaryoA)
{
    // The extra joins to A and K also drop price rows whose class A or work class has no master
    // row.
    return rs.OpenQuery(cn,
                        QStringLiteral("SELECT DISTINCT B.\"No\", B.\"車両区分B\" FROM \"M_TSyaryoB\" B INNER JOIN ") + kPrices +
                            QStringLiteral(" ON B.\"No\" = P.\"車両区分B\""
                                           " INNER JOIN \"M_TSyaryoA\" A ON A.\"No\" = P.\"車両区分A\""
                                           " INNER JOIN \"M_TSKubun\" K ON K.\"No\" = P.\"作業区分\""
                                           " WHERE P.\"作業区分\" = ? AND P.\"車両区分A\" = ? ORDER BY B.\"No\""),
                        {sagyo, syaryoA});
}

bool openColourList(db::Recordset& rs, db::Connection& cn, int sagyo, int syaryoA, int syaryoB)
{
    // Narrowed by all three keys, so a colour appears only where a price exists for this exact
    // work class, class A and class B.
    return rs.OpenQuery(cn,
                        QStringLiteral("SELECT DISTINCT C.\"No\", C.\"色区分\" FROM \"M_TColor\" C INNER JOIN ") + kPrices +
                            QStringLiteral(" ON C.\"No\" = P.\"色区分\""
                                           " INNER JOIN \"M_TSyaryoA\" A ON A.\"No\" = P.\"車両区分A\""
                                           " INNER JOIN \"M_TSyaryoB\" B ON B.\"No\" = P.\"車両区分B\""
                                           " INNER JOIN \"M_TSKubun\" K ON K.\"No\" = P.\"作業区分\""
                                           " WHERE P.\"作業区分\" = ? AND P.\"車両区分A\" = ? AND P.\"車両区分B\" = ?"
                                           " ORDER BY C.\"No\""),
                        {sagyo, syaryoA, syaryoB});
}

bool openPriceRows(db::Recordset& rs, db::Connection& cn, int sagyo, int syaryoA, int syaryoB, int colour, int partCode)
{
    QString sql = QStringLiteral(
        "SELECT \"No\", \"作業部位\", \"作業内容\", \"材料/部品代\", \"工賃\" FROM \"T_TUnitPrice\""
        " WHERE \"作業区分\" = ? AND \"車両区分A\" = ? AND \"車両区分B\" = ? AND \"色区分\" = ?");
    QVariantList params{sagyo, syaryoA, syaryoB, colour};
    // Part code 0 adds no Num condition, so every row of the combination comes back.
    if (partCode != 0) {
        sql += QStringLiteral(" AND \"Num\" = ?");
        params << partCode;
    }
    // Ordering by rowid keeps the rows in the table's stored order.
    return rs.OpenQuery(cn, sql + QStringLiteral(" ORDER BY rowid"), params);
}

}  // namespace worklines
