/*
 * Keeps one connection to the customer database and serves the register: new keys, writes in
 * transactions, one customer's vehicles, and the names for the name search. open() opens the
 * customer table, requires the vehicle table and adds the lookup indexes. customerNames() fills
 * two lists in step, names and their rowids, and nameAdded, nameChanged and nameRemoved keep them
 * in step after each successful write. Each key is one above the highest of its own table, the
 * other table and the last-keys counter, and each add records the key it used in the same
 * transaction.
 */
#include "customers/customerstore.h"

#include "platform/db/report.h"

#include <QSqlError>
#include <QSqlQuery>
#include <limits>

namespace {

const QString kKNo = QStringLiteral("KNo");
const QString kSNo = QStringLiteral("SNo");
const QString kNamae = QStringLiteral("Namae");

// The highest whole-number value of a column; 0 for an empty or missing table. Nothing, with
// the reason, when the table cannot be read now: a key made from a guess could be in use.
std::optional<qint64> highest(db::Connection& cn, const QString& table, const QString& field, QString* error)
{
    const auto fail = [&](const QString& why) -> std::optional<qint64> {
        if (error) *error = why;
        return std::nullopt;
    };
    // FindTable gives nothing when the lookup failed, and an empty name when there is no such
    // table; the latter counts as 0.
    const std::optional<QString> name = cn.FindTable(table);
    if (!name) return fail(cn.LastError());
    if (name->isEmpty()) return 0;
    QSqlQuery q(cn.database());
    const QString from = QStringLiteral(" FROM ") + db::quoteIdentifier(*name);
    const QString col = db::quoteIdentifier(field);
    if (!q.exec(QStringLiteral("SELECT max(") + col + u')' + from) || !q.next()) return fail(db::reasonOf(q.lastError()));
    bool ok = false;
    const qint64 n = q.value(0).toLongLong(&ok);
    // ok means max() read as a whole number, and a null max means no rows, which gives 0. Any
    // other value falls through to the second query.
    if (ok || q.value(0).isNull()) return ok ? n : 0;
    // Text sorts above numbers: look at the values that read as numbers.
    q.finish();
    // Only values whose integer cast equals themselves take part. With 5, 12 and A1 in the column,
    // max() above gives A1 and this query gives 12. If no value qualifies, the result is null and
    // toLongLong gives 0.
    if (!q.exec(QStringLiteral("SELECT max(CAST(") + col + QStringLiteral(" AS INTEGER))") + from +
                QStringLiteral(" WHERE CAST(") + col + QStringLiteral(" AS INTEGER) = ") + col) ||
        !q.next())
        return fail(db::reasonOf(q.lastError()));
    return q.value(0).toLongLong();
}

}  // namespace

bool CustomerStore::open()
{
    close();
    // m_failedTable names the table the failure is reported for. It stays the customer table until
    // the vehicle table is checked.
    m_failedTable = kCustomerTable;
    if (!m_cn.Open(kCustomerDbPath)) {
        m_error = m_cn.LastError();
        return false;
    }
    if (!m_customers.Open(m_cn, kCustomerTable, kKNo)) {
        m_error = m_customers.LastError();
        return false;
    }
    const std::optional<QString> vehicles = m_cn.FindTable(kVehicleTable);
    if (!vehicles || vehicles->isEmpty()) {
        m_failedTable = kVehicleTable;
        // A vehicle table that is not there gets its own reason, while a failed lookup gives the
        // connection's error. The customer table opened above is closed again.
        m_error = vehicles ? db::noTableReason(kVehicleTable) : m_cn.LastError();
        m_customers.Close();
        return false;
    }
    // The lookups of the register (a customer's vehicles, the name search) stay quick on tens
    // of thousands of rows; a database from before gets its indexes the first time.
    m_cn.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS \"Kokyaku_Syaryou_KNo\" ON ") +
                 db::quoteIdentifier(m_cn.TableName(kVehicleTable)) + QStringLiteral(" (KNo)"));
    m_cn.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS \"Kokyaku_Jyouhou_Namae\" ON ") +
                 db::quoteIdentifier(m_customers.TableName()) + QStringLiteral(" (Namae COLLATE NOCASE)"));
    m_error.clear();
    m_failedTable.clear();
    return true;
}

void CustomerStore::close()
{
    m_vehicles.Close();
    m_customers.Close();
    m_cn.Close();
    // an empty list is left alone: a reset would empty the search box a clerk is typing into
    if (m_nameList.rowCount() > 0) m_nameList.setStringList({});
    m_nameRows.clear();
}

// The same read keeps the names in memory for the name search, so that a name in full-width
// letters is not compared row by row.
QStringList CustomerStore::customerNames()
{
    // IndexField returns the Namae values and fills m_nameRows with their rowids in the same
    // order, so entry i of each list belongs to the same customer row.
    QStringList names = m_customers.IndexField(kNamae, &m_nameRows);
    // Without holdNamesInMemory, the recordset's index is dropped once the list has been built.
    if (!holdNamesInMemory) m_customers.DropIndex();
    m_nameList.setStringList(names);
    return names;
}

namespace {

// The name among the values written; nothing when the write left it as it was.
std::optional<QString> writtenName(const db::FieldValues& values)
{
    // Field names match without case. When no Namae is among the written values, the name list is
    // left unchanged.
    for (const auto& [field, value] : values)
        if (field.compare(kNamae, Qt::CaseInsensitive) == 0) return value.toString();
    return std::nullopt;
}

}  // namespace

void CustomerStore::nameAdded(qint64 rowid, const db::FieldValues& values)
{
    const int row = m_nameList.rowCount();
    // A new row goes at the end of both lists. If the model refuses the row, the rowid is not
    // added either, so the positions stay paired. A customer written without a name gets an empty
    // entry.
    if (!m_nameList.insertRows(row, 1)) return;
    m_nameList.setData(m_nameList.index(row), writtenName(values).value_or(QString()));
    m_nameRows << rowid;
}

void CustomerStore::nameChanged(qint64 rowid, const db::FieldValues& values)
{
    const std::optional<QString> name = writtenName(values);
    // The position in m_nameRows is the position in the name list. A rowid that was never loaded
    // is ignored.
    const int row = int(m_nameRows.indexOf(rowid));
    if (name && row >= 0) m_nameList.setData(m_nameList.index(row), *name);
}

void CustomerStore::nameRemoved(qint64 rowid)
{
    const int row = int(m_nameRows.indexOf(rowid));
    if (row < 0) return;
    m_nameList.removeRows(row, 1);
    m_nameRows.removeAt(row);
}

bool CustomerStore::showVehicles(const QVariant& customerKey)
{
    // The same customer's vehicles again: a read that fails keeps those shown.
    if (m_vehicles.IsOpen() && m_vehiclesKey == customerKey)
        return m_vehicles.Requery();
    // For another customer, the vehicle table is looked up each time, and if it is gone the
    // vehicles shown are closed.
    const std::optional<QString> table = m_cn.FindTable(kVehicleTable);
    if (!table || table->isEmpty()) {
        m_vehicles.Close();
        return false;
    }
    m_vehiclesKey = customerKey;
    // A customer without a number has no vehicles (null equals nothing).
    return m_vehicles.OpenQuery(m_cn,
                                QStringLiteral("SELECT *, rowid FROM ") + db::quoteIdentifier(*table) +
                                    QStringLiteral(" WHERE KNo = ? ORDER BY SNo, rowid"),
                                {customerKey.isValid() ? customerKey : QVariant(QMetaType(QMetaType::QString))});
}

qint64 CustomerStore::vehicleRowId() const
{
    if (!m_vehicles.HasCurrent()) return -1;
    bool ok = false;
    // rowid is the last field because showVehicles selects *, rowid. A value that is not a number
    // gives -1.
    const qint64 id = m_vehicles.Value(m_vehicles.FieldCount() - 1).toLongLong(&ok);
    return ok ? id : -1;
}

std::optional<qint32> CustomerStore::nextKey(const QString& table, const QString& key, const QString& otherTable,
                                             const QString& otherKey, QString* error)
{
    // The own table is read first, and the other only when that worked. Either failure returns
    // nothing, with error holding the reason of the one that failed.
    const std::optional<qint64> own = highest(m_cn, table, key, error);
    const std::optional<qint64> other = own ? highest(m_cn, otherTable, otherKey, error) : std::nullopt;
    if (!other) return std::nullopt;
    qint64 top = std::max(*own, *other);
    const std::optional<QString> lastKeys = m_cn.FindTable(kLastKeysTable);
    if (!lastKeys) {
        if (error) *error = m_cn.LastError();
        return std::nullopt;
    }
    if (!lastKeys->isEmpty()) {
        QSqlQuery q(m_cn.database());
        q.prepare(QStringLiteral("SELECT LastKey FROM ") + db::quoteIdentifier(*lastKeys) +
                  QStringLiteral(" WHERE TableName = ?"));
        q.bindValue(0, table);
        if (!q.exec()) {
            if (error) *error = db::reasonOf(q.lastError());
            return std::nullopt;
        }
        // The counter keeps the keys of deleted rows from coming back: with 38 the highest in both
        // tables and 41 recorded, top becomes 41 and the next key is 42.
        if (q.next()) top = std::max(top, q.value(0).toLongLong());
    }
    // The key must fit qint32, and at its maximum one more would not, so adding stops with a
    // message naming the number.
    if (top >= std::numeric_limits<qint32>::max()) {
        if (error) *error = QStringLiteral("番号が %1 に達したため、これ以上は登録できません。").arg(top);
        return std::nullopt;
    }
    return qint32(std::max<qint64>(top, 0) + 1);
}

std::optional<qint32> CustomerStore::nextCustomerKey(QString* error)
{
    // Vehicle rows carry KNo too, so customer keys are checked against both tables. Vehicle keys
    // are likewise checked against the SNo held in customer rows.
    return nextKey(kCustomerTable, kKNo, kVehicleTable, kKNo, error);
}

std::optional<qint32> CustomerStore::nextVehicleKey(QString* error)
{
    return nextKey(kVehicleTable, kSNo, kCustomerTable, kSNo, error);
}

bool CustomerStore::recordKey(const QString& table, qint32 key, QString* error)
{
    if (!m_cn.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + db::quoteIdentifier(kLastKeysTable) +
                      QStringLiteral(" (TableName TEXT PRIMARY KEY, LastKey INTEGER)")) ||
        !m_cn.Execute(QStringLiteral("INSERT OR REPLACE INTO ") + db::quoteIdentifier(m_cn.TableName(kLastKeysTable)) +
                          QStringLiteral(" (TableName, LastKey) VALUES (?, ?)"),
                      {table, key})) {
        if (error) *error = m_cn.LastError();
        return false;
    }
    return true;
}

std::optional<CustomerStore::NewKeys> CustomerStore::addCustomer(const db::FieldValues& customer,
                                                                 const db::FieldValues& vehicle, QString* error)
{
    // Both keys, both rows and both counters go in one transaction. A failure returns before
    // Commit, so nothing of the add is committed.
    db::Transaction t(m_cn);
    if (!t.IsActive()) {
        if (error) *error = m_cn.LastError();
        return std::nullopt;
    }
    const std::optional<qint32> kno = nextCustomerKey(error);
    const std::optional<qint32> sno = kno ? nextVehicleKey(error) : std::nullopt;
    if (!kno || !sno) return std::nullopt;
    db::FieldValues c = customer, v = vehicle;
    // The customer row also holds its first vehicle's SNo, and the vehicle row holds its
    // customer's KNo.
    c << qMakePair(kKNo, QVariant(*kno)) << qMakePair(kSNo, QVariant(*sno));
    v << qMakePair(kSNo, QVariant(*sno)) << qMakePair(kKNo, QVariant(*kno));
    qint64 rowid = -1;
    if (!db::InsertRow(m_cn, kCustomerTable, c, error, &rowid) || !db::InsertRow(m_cn, kVehicleTable, v, error) ||
        !recordKey(kCustomerTable, *kno, error) || !recordKey(kVehicleTable, *sno, error) || !t.Commit(error))
        return std::nullopt;
    // The in-memory name list changes only after the commit, so a failed add leaves it matching
    // the database.
    m_customers.NoteRowWritten(rowid);
    nameAdded(rowid, c);
    return NewKeys{*kno, *sno};
}

bool CustomerStore::updateCustomer(qint64 rowid, const db::FieldValues& values, QString* error)
{
    if (!db::UpdateRow(m_cn, kCustomerTable, rowid, values, error)) return false;
    m_customers.NoteRowWritten(rowid);
    nameChanged(rowid, values);
    return true;
}

std::optional<qint32> CustomerStore::addVehicle(const QVariant& customerKey, const db::FieldValues& vehicle,
                                                QString* error)
{
    db::Transaction t(m_cn);
    if (!t.IsActive()) {
        if (error) *error = m_cn.LastError();
        return std::nullopt;
    }
    const std::optional<qint32> sno = nextVehicleKey(error);
    if (!sno) return std::nullopt;
    db::FieldValues v = vehicle;
    v << qMakePair(kSNo, QVariant(*sno)) << qMakePair(kKNo, customerKey);
    if (!db::InsertRow(m_cn, kVehicleTable, v, error) || !recordKey(kVehicleTable, *sno, error) || !t.Commit(error))
        return std::nullopt;
    return sno;
}

bool CustomerStore::updateVehicle(qint64 rowid, const db::FieldValues& values, QString* error)
{
    return db::UpdateRow(m_cn, kVehicleTable, rowid, values, error);
}

bool CustomerStore::deleteCustomer(qint64 rowid, const QVariant& customerKey, int vehiclesSeen, QString* error)
{
    db::Transaction t(m_cn);
    if (!t.IsActive()) {
        if (error) *error = m_cn.LastError();
        return false;
    }
    int vehicles = 0;
    // A customer without a key deletes no vehicles, as null matches no row. vehicles receives the
    // number of vehicle rows removed.
    if (!db::DeleteRow(m_cn, kCustomerTable, rowid, error) ||
        (!customerKey.isNull() && !db::DeleteRowsWhere(m_cn, kVehicleTable, kKNo, customerKey, error, &vehicles)))
        return false;
    // More vehicles deleted than the form showed means one was added elsewhere meanwhile. The
    // method returns before Commit, so neither deletion is committed.
    if (vehicles > vehiclesSeen) {
        if (error)
            *error = QStringLiteral("この顧客の車両がほかで登録されたため、削除しませんでした。") + QStringLiteral("\r\n") +
                     QStringLiteral("車両を確かめてから、もう一度削除してください。");
        return false;
    }
    if (!t.Commit(error)) return false;
    m_customers.NoteRowDeleted(rowid);
    nameRemoved(rowid);
    return true;
}

bool CustomerStore::deleteVehicle(qint64 rowid, const QVariant& customerKey, QString* error)
{
    db::Transaction t(m_cn);
    if (!t.IsActive()) {
        if (error) *error = m_cn.LastError();
        return false;
    }
    // The count is read inside the same transaction as the delete, so it includes changes made
    // elsewhere up to now.
    const std::optional<int> vehicles = db::CountRowsWhere(m_cn, kVehicleTable, kKNo, customerKey);
    if (!vehicles) {
        if (error) *error = m_cn.LastError();
        return false;
    }
    // A customer keeps at least one vehicle, so with one left the delete is refused.
    if (*vehicles < 2) {
        if (error)
            *error = QStringLiteral("この顧客の車両はほかで削除され、この1台だけになりました。") + QStringLiteral("\r\n") +
                     QStringLiteral("顧客には車両が1台以上必要です。");
        return false;
    }
    return db::DeleteRow(m_cn, kVehicleTable, rowid, error) && t.Commit(error);
}

std::optional<int> countCustomerVehicles(db::Connection& cn, const QVariant& customerKey, const QString& title)
{
    if (customerKey.isNull()) return 0;  // null equals nothing
    const std::optional<int> vehicles = db::CountRowsWhere(cn, kVehicleTable, kKNo, customerKey);
    // A failed count is reported to the user under title, and nothing is returned.
    if (!vehicles) db::ReportUnreadableTable(cn, kVehicleTable, title);
    return vehicles;
}
