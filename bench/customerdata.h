// The customer database at a shop's size, for the benchmarks that open the register or the
// table view.
#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QVariantList>
#include <cstdio>
#include <functional>

inline constexpr int kBenchCustomers = 50000;
inline constexpr int kBenchVehicles = 80000;

inline bool runSql(db::Connection& cn, const QString& sql, const QVariantList& params = {})
{
    if (cn.Execute(sql, params)) return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(cn.LastError()));
    return false;
}

// The installed customer database, its sample rows replaced by 50,000 customers (customer k
// named nameOf(k)), 30,000 of whom own two vehicles.
inline bool fillCustomers(const std::function<QString(int)>& nameOf)
{
    db::Connection cn;
    if (!cn.Open(QStringLiteral("temp\\KokyakuDB.mdb"))) return false;
    if (!runSql(cn, QStringLiteral("BEGIN")) || !runSql(cn, QStringLiteral("DELETE FROM Kokyaku_Syaryou")) ||
        !runSql(cn, QStringLiteral("DELETE FROM Kokyaku_Jyouhou")) || !runSql(cn, QStringLiteral("DELETE FROM LastKeys")))
        return false;
    int sno = 0;
    for (int k = 1; k <= kBenchCustomers; ++k) {
        const int owned = k <= kBenchVehicles - kBenchCustomers ? 2 : 1;
        if (!runSql(cn,
                    QStringLiteral("INSERT INTO Kokyaku_Jyouhou VALUES (?,?,'','','','','','','',?,'144-0000',"
                                   "'東京都大田区蒲田本町','','03-0000-0000','','090-0000-0000',0,'')"),
                    {k, sno + 1, nameOf(k)}))
            return false;
        for (int v = 0; v < owned; ++v) {
            ++sno;
            if (!runSql(cn,
                        QStringLiteral("INSERT INTO Kokyaku_Syaryou VALUES (?,?,'R1','DBA-X','X-1','ﾄﾖﾀ','ｶﾛｰﾗ',"
                                       "'品川500あ1234','1NZ','1100','00001','0001','','070','ｿﾘｯﾄﾞ','','','','1000')"),
                        {sno, k}))
                return false;
        }
    }
    return runSql(cn, QStringLiteral("COMMIT")) && sno == kBenchVehicles;
}
