#pragma once
// The data control of a form: its own connection and a recordset on one whole table, which
// grids bind to. Refresh opens both (again).
//
//     adoKokyaku->setDatabaseName(QStringLiteral("temp\\KokyakuDB.mdb"));
//     adoKokyaku->setRecordSource(QStringLiteral("Kokyaku_Jyouhou"));
//     if (!adoKokyaku->Refresh()) report(adoKokyaku->LastError());
//     DGK1->setDataSource(adoKokyaku->recordset());
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QObject>
#include <QString>

namespace db {

class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(QObject* parent = nullptr);
    ~DataControl() override;

    // A database path as the forms write it ("temp\KokyakuDB.mdb"), see Connection::Open.
    void setDatabaseName(const QString& relativePath) { m_database = relativePath; }
    QString DatabaseName() const { return m_database; }
    // The table the recordset holds.
    void setRecordSource(const QString& table) { m_source = table; }
    QString RecordSource() const { return m_source; }

    // Opens the connection and reads the whole table; false (recordset closed) with the reason
    // in LastError when the file or the table is missing or unreadable.
    bool Refresh();
    // Drops the recordset's rows and closes the connection (the file can then be copied).
    void Close();

    Recordset* recordset() { return &m_rs; }
    Connection& connection() { return m_cn; }
    QString LastError() const { return m_error; }

private:
    QString m_database;
    QString m_source;
    QString m_error;
    Connection m_cn;
    Recordset m_rs;
};

}  // namespace db
