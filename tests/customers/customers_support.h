#pragma once
// The customer database of a test's program folder, written and read directly.
#include "apptest.h"
#include "core/connections.h"
#include "core/frmMitumori.h"
#include "customers/frmKokyaku.h"
#include "platform/db/connection.h"
#include "ui.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace customers {

inline QString customerDb() { return QStringLiteral("temp\\KokyakuDB.mdb"); }

// Runs statements on temp/KokyakuDB.db; a failure fails the test.
inline void exec(const QString& sql, const QVariantList& params = {})
{
    db::Connection cn;
    ASSERT_TRUE(cn.Open(customerDb()));
    ASSERT_TRUE(cn.Execute(sql, params)) << sql.toStdString() << ": " << cn.LastError().toStdString();
}

// One value of a statement's first row (invalid when there is none).
inline QVariant scalar(const QString& sql, const QVariantList& params = {})
{
    db::Connection cn;
    if (!cn.Open(customerDb())) return QVariant();
    QSqlQuery q(cn.database());
    q.prepare(sql);
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    if (!q.exec() || !q.next()) return QVariant();
    return q.value(0);
}

inline int count(const QString& table) { return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }

// Both tables and the key record emptied.
inline void emptyRegister()
{
    exec(QStringLiteral("DELETE FROM Kokyaku_Syaryou"));
    exec(QStringLiteral("DELETE FROM Kokyaku_Jyouhou"));
    exec(QStringLiteral("DELETE FROM LastKeys"));
}

inline void addCustomer(int kno, const QString& name, const QVariant& kubun = 0, const QString& company = QString())
{
    exec(QStringLiteral("INSERT INTO Kokyaku_Jyouhou (KNo, SNo, KaisyaN, Namae, KKubun, Memo) VALUES (?, ?, ?, ?, ?, '')"),
         {kno, kno, company, name, kubun});
}

inline void addVehicle(int sno, int kno, const QString& carName = QString())
{
    exec(QStringLiteral("INSERT INTO Kokyaku_Syaryou (SNo, KNo, Syamei, Meka) VALUES (?, ?, ?, '')"), {sno, kno, carName});
}

}  // namespace customers

// The register as the main form's customer button opens it.
inline frmKokyaku& openRegister()
{
    auto& main = vb::form<frmMitumori>();
    main.Show();
    ui::click(main.cmdKDB);
    frmKokyaku* k = vb::FormRegistry::instance().loaded<frmKokyaku>();
    EXPECT_TRUE(k && k->isVisible());
    EXPECT_FALSE(main.isVisible());
    return *k;
}

class CustomersTest : public AppTest {
protected:
    void TearDown() override
    {
        closeSharedConnections();
        AppTest::TearDown();
    }
};
