#pragma once
// Writing single rows of a table outside a Recordset, and transactions that keep several
// writes together (a customer and its first vehicle are stored both or neither).
//
//     db::Transaction t(cn);
//     QString error;
//     if (!db::InsertRow(cn, QStringLiteral("Kokyaku_Jyouhou"), {{QStringLiteral("KNo"), kno}, ...}, &error) ||
//         !db::InsertRow(cn, QStringLiteral("Kokyaku_Syaryou"), {...}, &error) || !t.Commit(&error))
//         return report(error);           // leaving the scope uncommitted rolls everything back
//
// Field and table names are checked against the table (any case) and quoted; values are
// bound. A numeric column (declared INTEGER, REAL, NUMERIC ...) takes numbers, and text that
// reads as a number; empty text there is stored as null; other text is refused. In any other
// column empty text is stored as '', never as null; null is stored only as an invalid QVariant.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {

class Connection;

using FieldValues = QList<QPair<QString, QVariant>>;

class Transaction {
public:
    explicit Transaction(Connection& cn);
    ~Transaction();  // rolls back what was not committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool IsActive() const { return m_active; }
    bool Commit(QString* error = nullptr);
    void Rollback();

private:
    Connection& m_cn;
    bool m_active = false;
};

// Inserts one row; rowid receives its row id.
bool InsertRow(Connection& cn, const QString& table, const FieldValues& values, QString* error = nullptr,
               qint64* rowid = nullptr);
// Changes the given fields of the row with this row id; false when no such row exists.
bool UpdateRow(Connection& cn, const QString& table, qint64 rowid, const FieldValues& values, QString* error = nullptr);
// Deletes the row with this row id; false when no such row exists.
bool DeleteRow(Connection& cn, const QString& table, qint64 rowid, QString* error = nullptr);
// Deletes every row whose field equals value; deleted receives their number.
bool DeleteRowsWhere(Connection& cn, const QString& table, const QString& field, const QVariant& value,
                     QString* error = nullptr, int* deleted = nullptr);
// Rows whose field equals value; nothing when they cannot be counted (LastError of cn tells why).
std::optional<int> CountRowsWhere(Connection& cn, const QString& table, const QString& field, const QVariant& value);

// "INSERT INTO "t" ("a","b") VALUES (?,?)" for the table and columns as stored (quoted here);
// DEFAULT VALUES without columns.
QString InsertStatement(const QString& table, const QStringList& columns);

// A column of a table, as the writes above treat it.
struct ColumnInfo {
    QString name;
    bool numeric = false;  // INTEGER, REAL, NUMERIC ... affinity
};
// The columns in declared order; empty when the table is missing.
QList<ColumnInfo> TableColumns(Connection& cn, const QString& table);
// The value as the column stores it (empty text is null in a numeric column, '' in any other);
// nothing when a numeric column is given text that is no number.
std::optional<QVariant> ColumnValue(const ColumnInfo& column, const QVariant& value);

}  // namespace db
