/*
 * Writes single rows of SQLite tables through a Connection. Each write first finds the table's
 * stored name and its columns (tableOf), then matches each given field to a column and converts
 * its value (prepare, ColumnValue), and last binds the values into one prepared statement (run).
 * Every refusal goes through fail, which records it on the connection as well as in the caller's
 * text, so LastError tells why even when error is null. Transaction wraps QSqlDatabase's
 * transaction and rolls back whatever is left uncommitted when it is destroyed.
 */
#include "platform/db/rowwrite.h"

#include "platform/db/connection.h"
#include "platform/db/fieldnames.h"
#include "platform/vb/convert.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>
#include <optional>

namespace db {

namespace {

using Column = ColumnInfo;

// A declared type gives numbers when SQLite's affinity for it is INTEGER, REAL or NUMERIC.
bool numericType(const QString& declared)
{
    // INT is tested before the text words, so "BIGINT" gives true and "VARCHAR(20)" false. An
    // empty type is false. Other types such as "DOUBLE" or "DATE" fall through to true.
    const QString t = declared.toUpper();
    if (t.contains(QStringLiteral("INT"))) return true;
    if (t.isEmpty() || t.contains(QStringLiteral("CHAR")) || t.contains(QStringLiteral("CLOB")) ||
        t.contains(QStringLiteral("TEXT")) || t.contains(QStringLiteral("BLOB")))
        return false;
    return true;
}

struct Table {
    QString name;  // as stored
    QList<Column> columns;
    // The lookup goes through fieldIndexOf on the stored names. The pointer points into columns
    // and is valid only while this Table lives.
    const Column* column(const QString& field) const
    {
        QStringList names;
        for (const Column& c : columns) names << c.name;
        const int i = fieldIndexOf(names, field);
        return i < 0 ? nullptr : &columns.at(i);
    }
};

// The reason goes to the caller and to the connection (its LastError() and LastFailure()).
bool fail(Connection& cn, QString* error, Failure failure, const QString& text)
{
    // This is recorded on the connection first, so its LastError and LastFailure hold the reason
    // whether or not the caller passed error.
    cn.state()->error.set(failure, text);
    if (error) *error = text;
    return false;
}

bool fail(Connection& cn, QString* error, const QSqlError& e)
{
    return fail(cn, error, failureOf(e), reasonOf(e));
}

std::optional<Table> tableOf(Connection& cn, const QString& table, QString* error)
{
    // a database another program holds is not one without the table
    const std::optional<QString> stored = cn.FindTable(table);
    if (!stored) {
        if (error) *error = cn.LastError();
        return std::nullopt;
    }
    Table t;
    t.name = *stored;
    if (t.name.isEmpty()) {
        fail(cn, error, Failure::Refused, noTableReason(table));
        return std::nullopt;
    }
    QSqlQuery q(cn.database());
    // In each row of table_info, value 1 is the column name and value 2 its declared type, in
    // declared order.
    if (!q.exec(QStringLiteral("PRAGMA table_info(") + quoteIdentifier(t.name) + u')')) {
        fail(cn, error, q.lastError());
        return std::nullopt;
    }
    while (q.next()) t.columns << Column{q.value(1).toString(), numericType(q.value(2).toString())};
    return t;
}

}  // namespace

std::optional<QVariant> ColumnValue(const ColumnInfo& c, const QVariant& value)
{
    // Null or invalid values give null, and values that are not strings pass unchanged. In a
    // numeric column, " 12 " becomes qint64 12, "1.5" becomes 1.5, and "abc" gives nothing if
    // parseNumber finds no number.
    if (!value.isValid() || value.isNull()) return QVariant();
    if (value.metaType().id() != QMetaType::QString) return value;
    // An empty box is stored one way in a text column, whether its text was ever set or not.
    if (!c.numeric) return value.toString().isNull() ? QVariant(QStringLiteral("")) : value;
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) return QVariant();
    const std::optional<double> n = vb::parseNumber(text);
    if (!n) return std::nullopt;
    // A whole number below 9e15 is still exact as a double, so it is stored as an integer. Larger
    // values or fractions stay as doubles.
    if (std::floor(*n) == *n && std::fabs(*n) < 9.0e15) return QVariant(qint64(*n));
    return QVariant(*n);
}

QList<ColumnInfo> TableColumns(Connection& cn, const QString& table)
{
    const std::optional<Table> t = tableOf(cn, table, nullptr);
    return t ? t->columns : QList<ColumnInfo>();
}

namespace {

// "a" = ?, "b" = ? ... with the values converted; false with the reason when one is refused.
bool prepare(Connection& cn, const Table& t, const FieldValues& values, QStringList& columns, QVariantList& params,
             QString* error)
{
    // Fields are taken in the caller's order, and the first unknown field or refused value stops
    // the write before any SQL runs.
    for (const auto& [field, value] : values) {
        const Column* c = t.column(field);
        if (!c) return fail(cn, error, Failure::Refused, noFieldReason(field));
        const std::optional<QVariant> v = ColumnValue(*c, value);
        if (!v)
            return fail(cn, error, Failure::Refused,
                        QStringLiteral("項目「") + c->name + QStringLiteral("」の") + notNumberReason(value.toString()));
        columns << c->name;
        params << *v;
    }
    return true;
}

bool run(Connection& cn, const QString& sql, const QVariantList& params, QString* error, int* affected,
         qint64* rowid = nullptr)
{
    QSqlQuery q(cn.database());
    if (!q.prepare(sql)) return fail(cn, error, q.lastError());
    // Parameters are bound by position, so params must follow the order of the ? marks. In
    // UpdateRow the rowid comes last, after the SET values.
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    if (!q.exec()) return fail(cn, error, q.lastError());
    if (affected) *affected = q.numRowsAffected();
    if (rowid) *rowid = q.lastInsertId().toLongLong();
    q.finish();
    return true;
}

}  // namespace

// On a closed connection, failClosed records why, and m_active stays false, so Commit later
// returns that reason.
Transaction::Transaction(Connection& cn) : m_cn(cn)
{
    if (!cn.IsOpen()) {
        cn.state()->failClosed();
        return;
    }
    QSqlDatabase db = cn.database();
    m_active = db.transaction();
    // Only the reason the transaction could not begin is kept here; writes still run but outside
    // any transaction.
    if (!m_active) cn.state()->error.set(db.lastError());
}

Transaction::~Transaction() { Rollback(); }

bool Transaction::Commit(QString* error)
{
    if (!m_active) {
        if (error) *error = m_cn.LastError();
        return false;
    }
    QSqlDatabase db = m_cn.database();
    // The connection was removed while the transaction was open, so there is nothing left to
    // commit or roll back.
    if (!db.isValid()) {
        m_active = false;
        m_cn.state()->failClosed();
        if (error) *error = m_cn.LastError();
        return false;
    }
    if (!db.commit()) {
        // The commit error is taken before Rollback, because the rollback could replace
        // db.lastError().
        const QSqlError why = db.lastError();
        Rollback();
        return fail(m_cn, error, why);
    }
    m_active = false;
    return true;
}

void Transaction::Rollback()
{
    // Rollback can be called more than once. After a Commit or an earlier Rollback, the
    // destructor's call does nothing.
    if (!m_active) return;
    m_active = false;
    QSqlDatabase db = m_cn.database();
    if (db.isValid()) db.rollback();
}

bool InsertRow(Connection& cn, const QString& table, const FieldValues& values, QString* error, qint64* rowid)
{
    const std::optional<Table> t = tableOf(cn, table, error);
    if (!t) return false;
    QStringList columns;
    QVariantList params;
    if (!prepare(cn, *t, values, columns, params, error)) return false;
    return run(cn, InsertStatement(t->name, columns), params, error, nullptr, rowid);
}

QString InsertStatement(const QString& table, const QStringList& columns)
{
    QString sql = QStringLiteral("INSERT INTO ") + quoteIdentifier(table);
    // With no values, the row gets each column's default.
    if (columns.isEmpty()) return sql + QStringLiteral(" DEFAULT VALUES");
    QStringList quoted, marks;
    for (const QString& c : columns) {
        quoted << quoteIdentifier(c);
        marks << QStringLiteral("?");
    }
    return sql + QStringLiteral(" (") + quoted.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')';
}

bool UpdateRow(Connection& cn, const QString& table, qint64 rowid, const FieldValues& values, QString* error)
{
    const std::optional<Table> t = tableOf(cn, table, error);
    if (!t) return false;
    QStringList columns;
    QVariantList params;
    if (!prepare(cn, *t, values, columns, params, error)) return false;
    QStringList sets;
    for (const QString& c : columns) sets << quoteIdentifier(c) + QStringLiteral(" = ?");
    // "rowid = rowid" keeps the statement valid, and tells whether the row exists, with no field
    const QString assignments = sets.isEmpty() ? QStringLiteral("rowid = rowid") : sets.join(u',');
    params << rowid;
    int affected = 0;
    if (!run(cn, QStringLiteral("UPDATE ") + quoteIdentifier(t->name) + QStringLiteral(" SET ") + assignments +
                     QStringLiteral(" WHERE rowid = ?"),
             params, error, &affected))
        return false;
    return affected == 1 || fail(cn, error, Failure::Refused, rowGoneReason());
}

bool DeleteRow(Connection& cn, const QString& table, qint64 rowid, QString* error)
{
    const std::optional<Table> t = tableOf(cn, table, error);
    if (!t) return false;
    int affected = 0;
    if (!run(cn, QStringLiteral("DELETE FROM ") + quoteIdentifier(t->name) + QStringLiteral(" WHERE rowid = ?"),
             {rowid}, error, &affected))
        return false;
    return affected == 1 || fail(cn, error, Failure::Refused, rowGoneReason());
}

bool DeleteRowsWhere(Connection& cn, const QString& table, const QString& field, const QVariant& value,
                     QString* error, int* deleted)
{
    // Zeroed first, so a failure reports 0 deleted. No matching rows is still success.
    if (deleted) *deleted = 0;
    const std::optional<Table> t = tableOf(cn, table, error);
    if (!t) return false;
    const Column* c = t->column(field);
    if (!c) return fail(cn, error, Failure::Refused, noFieldReason(field));
    // The value is bound as given, without ColumnValue's conversion.
    return run(cn,
               QStringLiteral("DELETE FROM ") + quoteIdentifier(t->name) + QStringLiteral(" WHERE ") +
                   quoteIdentifier(c->name) + QStringLiteral(" = ?"),
               {value}, error, deleted);
}

std::optional<int> CountRowsWhere(Connection& cn, const QString& table, const QString& field, const QVariant& value)
{
    const std::optional<Table> t = tableOf(cn, table, nullptr);
    if (!t) return std::nullopt;
    const Column* c = t->column(field);
    if (!c) {
        fail(cn, nullptr, Failure::Refused, noFieldReason(field));
        return std::nullopt;
    }
    QSqlQuery q(cn.database());
    q.prepare(QStringLiteral("SELECT count(*) FROM ") + quoteIdentifier(t->name) + QStringLiteral(" WHERE ") +
              quoteIdentifier(c->name) + QStringLiteral(" = ?"));
    q.bindValue(0, value);
    // count(*) with no GROUP BY yields one row, so a missing row is handled like a failed exec.
    if (!q.exec() || !q.next()) {
        fail(cn, nullptr, q.lastError());
        return std::nullopt;
    }
    return q.value(0).toInt();
}

}  // namespace db
