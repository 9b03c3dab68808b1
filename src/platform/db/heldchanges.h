#pragma once
// Changes to the rows of one recordset held back in a transaction of its connection, so that
// they are stored together or dropped together (the index table editors, the part names typed
// into the catalogue grid).
//
//     db::HeldChanges held(cn, rs);
//     if (!held.Begin()) return report(QStringLiteral("編集できません。"), held.LastError());
//     ... the user changes rows; moving between them stores into the transaction ...
//     if (!held.Commit()) report(QStringLiteral("保存できませんでした。"), held.LastError());  // still held
//     held.Rollback();   // every change goes; the rows as stored are shown again
//
// Rollback reads the rows again; when they cannot be read now (another program holds the
// database, the disk fails), the rows as they were at Begin are shown again, so a cancelled
// edit never leaves the rows empty or showing what was dropped.
#include "platform/db/dberror.h"
#include "platform/db/recordset.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace db {

class Connection;

class HeldChanges {
public:
    HeldChanges(Connection& cn, Recordset& rs);
    // What was not committed goes with the connection's transaction when the connection closes.
    ~HeldChanges();
    HeldChanges(const HeldChanges&) = delete;
    HeldChanges& operator=(const HeldChanges&) = delete;

    bool IsActive() const { return m_active; }
    // Starts holding changes; false (LastError) when the database refuses a transaction.
    bool Begin();
    // Stores the current row's pending change, then every held change; false (LastError) with
    // the changes still held and pending.
    bool Commit();
    // Drops every change: the rows as stored again, the same row current.
    void Rollback();
    // Drops every change without showing the rows again (the form is closing).
    void Drop();
    // A row was stored into the held changes since Begin, or the current row has a change
    // pending (one that cannot be told counts as one).
    bool HasChanges();
    QString LastError() const { return m_error.reason; }
    Failure LastFailure() const { return m_error.failure; }

private:
    // The connection's database; invalid, with why in LastError(), when it is closed.
    QSqlDatabase database();

    Connection& m_cn;
    Recordset& m_rs;
    // The rows the connection has written since it opened.
    qint64 writtenRows();

    bool m_active = false;
    qint64 m_writtenAtBegin = 0;
    ErrorRecord m_error;
    std::shared_ptr<const Recordset::SavedRows> m_before;  // the rows as stored at Begin
};

}  // namespace db
