// The start of the benchmark programs that need the program's forms: a fresh program folder in
// a temporary directory, offscreen windows, message boxes printed instead of shown.
#pragma once

#include "core/connections.h"
#include "core/startup.h"
#include "platform/db/connection.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

// The customer register of a shop with many customers.
inline constexpr int kCustomers = 50000;
inline constexpr int kVehicles = 80000;

inline bool run(db::Connection& cn, const QString& sql, const QVariantList& params = {})
{
    if (cn.Execute(sql, params)) return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(cn.LastError()));
    return false;
}

// The installed customer database, its sample rows replaced by 50,000 customers, 30,000 of
// whom own two vehicles.
inline bool fillCustomers()
{
    db::Connection cn;
    if (!cn.Open(QStringLiteral("temp\\KokyakuDB.mdb"))) return false;
    if (!run(cn, QStringLiteral("BEGIN")) || !run(cn, QStringLiteral("DELETE FROM Kokyaku_Syaryou")) ||
        !run(cn, QStringLiteral("DELETE FROM Kokyaku_Jyouhou")) || !run(cn, QStringLiteral("DELETE FROM LastKeys")))
        return false;
    int sno = 0;
    for (int k = 1; k <= kCustomers; ++k) {
        const int owned = k <= kVehicles - kCustomers ? 2 : 1;
        if (!run(cn,
                 QStringLiteral("INSERT INTO Kokyaku_Jyouhou VALUES (?,?,'','','','','','','',?,'144-0000',"
                                "'東京都大田区蒲田本町','','03-0000-0000','','090-0000-0000',0,'')"),
                 {k, sno + 1, QStringLiteral("顧客%1").arg(k)}))
            return false;
        for (int v = 0; v < owned; ++v) {
            ++sno;
            if (!run(cn,
                     QStringLiteral("INSERT INTO Kokyaku_Syaryou VALUES (?,?,'R1','DBA-X','X-1','ﾄﾖﾀ','ｶﾛｰﾗ',"
                                    "'品川500あ1234','1NZ','1100','00001','0001','','070','ｿﾘｯﾄﾞ','','','','1000')"),
                     {sno, k}))
                return false;
        }
    }
    return run(cn, QStringLiteral("COMMIT")) && sno == kVehicles;
}

// `prepare` fills the program folder after it is set up; a false return ends the program.
// `reporter`, when given, reports the runs in place of the console (and may print more after).
inline int runAppBenchmarks(int argc, char** argv, const std::function<bool()>& prepare = {},
                            benchmark::BenchmarkReporter* reporter = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QTemporaryDir home;
    qputenv("MIVOREX_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    vb::FormRegistry::instance().setTestMode(true);
    vb::setMsgBoxResponder([](const QString& text, int, const QString&) {
        std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
        return static_cast<int>(vb::vbOK);
    });
    if (!setupProgramFolder() || (prepare && !prepare())) {
        std::fprintf(stderr, "cannot prepare the program folder\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (reporter) benchmark::RunSpecifiedBenchmarks(reporter);
    else benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    closeSharedConnections();
    vb::FormRegistry::instance().resetForTesting();
    return 0;
}
