#pragma once
// Shared helpers of the table editor tests: reading and changing the seeded tables directly.
#include "apptest.h"
#include "core/connections.h"
#include "masterdata/frmBuhin.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/form.h"
#include "ui.h"

#include <QApplication>
#include <QStringList>
#include <QVariant>

// The parts editor shown on Toyota's sedans, category フロントボデー, sub-category バンパー
// (parts 1 to 6).
inline frmBuhin& openBumpers()
{
    auto& f = vb::form<frmBuhin>();
    f.Show();
    QApplication::processEvents();
    ui::clickRow(f.dlstCarSec, 0);
    ui::clickRow(f.dlstCType, 0);
    ui::click(f.cmdNext);
    ui::clickRow(f.dlstBunrui, 0);
    ui::clickRow(f.dlstKubun, 0);
    return f;
}

class MasterdataTest : public AppTest {
protected:
    void TearDown() override
    {
        closeSharedConnections();
        AppTest::TearDown();
    }

    // Every row's field as stored, in table order (numbers as the recordsets print them).
    static QStringList column(const QString& database, const QString& table, const QString& field)
    {
        db::Connection cn;
        EXPECT_TRUE(cn.Open(database)) << database.toStdString();
        db::Recordset rs;
        EXPECT_TRUE(rs.Open(table, cn)) << table.toStdString();
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs.Text(field);
        return out;
    }
    static QString cell(const QString& database, const QString& table, const QString& field, int row)
    {
        return column(database, table, field).value(row, QStringLiteral("<no row>"));
    }
    static void exec(const QString& database, const QString& sql, const QVariantList& params = {})
    {
        db::Connection cn;
        ASSERT_TRUE(cn.Open(database)) << database.toStdString();
        ASSERT_TRUE(cn.Execute(sql, params)) << sql.toStdString() << ": " << cn.LastError().toStdString();
    }

    // A database that every form names in its messages.
    static const QString& partDB()
    {
        static const QString name = QStringLiteral("temp\\PartDB.mdb");
        return name;
    }

    // The form shown modeless, as a person sees it.
    template <class F>
    static F& shown()
    {
        auto& f = vb::form<F>();
        f.Show();
        QApplication::processEvents();
        return f;
    }
};
