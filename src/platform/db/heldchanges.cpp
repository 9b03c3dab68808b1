/*
 * Holds a recordset's edits inside one transaction of its connection. Begin opens the transaction
 * and records the rows and the connection's written-row count; Commit stores the pending row, then
 * commits. HasChanges compares that count, and Rollback drops the transaction, then rereads the
 * rows or restores the ones saved at Begin.
 */
#include "platform/db/heldchanges.h"

#include "platform/db/connection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

HeldChanges::HeldChanges(Connection& cn, Recordset& rs) : m_cn(cn), m_rs(rs) {}

HeldChanges::~HeldChanges() = default;

QSqlDatabase HeldChanges::database()
{
    QSqlDatabase db = m_cn.database();
    if (!db.isValid()) {
        m_cn.state()->failClosed();
        m_error.set(m_cn.LastFailure(), m_cn.LastError());
    }
    return db;
}

bool HeldChanges::Begin()
{
    if (m_active) return true;
    QSqlDatabase db = database();
    if (!db.isValid()) return false;
    if (!db.transaction()) {
        m_error.set(db.lastError());
        return false;
    }
    // Both snapshots are taken only after the transaction starts: HasChanges compares against the
    // count, and Rollback falls back on the rows.
    m_before = m_rs.saveRows();
    m_writtenAtBegin = writtenRows();
    m_active = true;
    m_error.clear();
    return true;
}

bool HeldChanges::Commit()
{
    if (!m_active) return true;
    if (!m_rs.Update()) {
        m_error.set(m_rs.LastFailure(), m_rs.LastError());
        return false;
    }
    QSqlDatabase db = database();
    if (!db.isValid()) return false;
    if (!db.commit()) {
        m_error.set(db.lastError());
        return false;
    }
    m_active = false;
    m_before.reset();
    m_error.clear();
    return true;
}

qint64 HeldChanges::writtenRows()
{
    QSqlQuery q(m_cn.database());
    if (!q.exec(QStringLiteral("SELECT total_changes()")) || !q.next()) return -1;
    return q.value(0).toLongLong();
}

bool HeldChanges::HasChanges()
{
    if (!m_active) return false;
    if (m_rs.GetEditMode() != Recordset::EditNone) return true;
    const qint64 written = writtenRows();
    // An unreadable count (-1) counts as a change; begun at 10, one stored row gives 11, so true.
    return written < 0 || written != m_writtenAtBegin;
}

void HeldChanges::Drop()
{
    // The pending edit is cancelled even when nothing is held.
    m_rs.CancelUpdate();
    if (!m_active) return;
    m_active = false;
    m_before.reset();
    QSqlDatabase db = m_cn.database();
    if (db.isValid()) db.rollback();
}

void HeldChanges::Rollback()
{
    const bool held = m_active;
    // Taken before Drop, which resets m_before.
    const std::shared_ptr<const Recordset::SavedRows> before = std::move(m_before);
    Drop();
    if (!held) return;
    const int position = m_rs.AbsolutePosition();
    if (m_rs.Requery()) {
        // Only a real position (above 0) is restored; the requery left another row current.
        if (position > 0) m_rs.SetAbsolutePosition(position);
    } else if (before) {
        m_rs.restoreRows(*before);  // what was stored when the changes began
    }
}

}  // namespace db
