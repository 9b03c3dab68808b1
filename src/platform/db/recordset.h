#pragma once
// A recordset: the rows of a whole table (in table order) or of a query, held in memory with a
// current row, as the forms used them (static, client-side rows with optimistic writes).
//
// Usage:
//
//     db::Connection cn;
//     cn.Open(QStringLiteral("temp\\PartDB.mdb"));            // temp/PartDB.db; false if missing
//     db::Recordset rs;
//     rs.Open(QStringLiteral("bankinsisu"), cn);               // whole table, table order
//     rs.SetFilter({{QStringLiteral("Area"), QStringLiteral("12")}});   // "12" matches 12
//     if (!rs.Eof()) label->setText(rs.Text(QStringLiteral("A")));
//
//     rs.OpenQuery(cn, QStringLiteral("SELECT Num,部品名 FROM ") + db::quoteIdentifier(table) +
//                      QStringLiteral(" WHERE BNum=? AND KNum=? ORDER BY Num"), {bnum, knum});
//     for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) grid->add(rs.Text(0), rs.Text(1));
//
//     const qint64 no = rs.NextKey(QStringLiteral("No"));     // last row's No + 1, 1 when empty
//     rs.AddNew();
//     rs.SetValue(QStringLiteral("No"), no);
//     rs.SetValue(QStringLiteral("koumoku"), name);
//     if (!rs.Update()) vb::MsgBox(...);                       // refused writes are reported
//
// Failure handling: a missing connection, table or field leaves the recordset closed or the
// value unchanged and returns false / an invalid value; nothing is shown. LastError() tells why
// in the user's words, LastFailure() the cause (a database in use is no missing table).
//
// Positions: Bof() and Eof() as the old recordsets had them (both true when there is no row).
// Moving off a row that has pending changes stores them first (as the old recordsets did); when
// that store fails the move does not happen and the move returns false.
//
// Filter: an AND of equalities. A value compares with a numeric column by value ("1" equals 1),
// otherwise as text without regard to letter case ("s/m" finds "S/M"), as the old engine did;
// half-width and full-width forms stay different ("ｓ" is not "s"). Null equals nothing. Sorts
// and Find compare texts the same way.
// Values are data, never SQL text: an apostrophe in a name is just a character.
//
// Rows are identified by their rowid for Update and Delete; a query recordset is read-only.
#include "platform/db/dberror.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

namespace db {

class Connection;

// One equality of a filter: field (any case) = value.
struct Condition {
    QString field;
    QVariant value;
};
using Criteria = QList<Condition>;

struct SortKey {
    QString field;
    bool descending = false;
};

class Recordset : public QObject {
    Q_OBJECT
public:
    enum EditMode { EditNone = 0, EditInProgress = 1, EditAdd = 2 };

    explicit Recordset(QObject* parent = nullptr);
    ~Recordset() override;

    // --- opening -------------------------------------------------------------------------
    // Every row of a table, in table order. The name is checked against the tables of the
    // connection (any case). False (closed) when the connection is closed or has no such table.
    bool Open(const QString& table, Connection& cn);
    // Only the rows of the table that meet rowsOf (compared as SetFilter compares), in table
    // order: the others are never read, so a big table opens in the time its wanted rows take.
    // Otherwise as Open(table, cn); a row added stays in the set until the next Requery.
    bool Open(const QString& table, Connection& cn, const Criteria& rowsOf);
    // The rows of a query, values bound to its "?" placeholders. Read-only.
    bool OpenQuery(Connection& cn, const QString& sql, const QVariantList& params = {});
    // Reads the rows again (pending changes are dropped); filter and sort stay; first row current.
    // When they cannot be read, the rows and the current row stay as they were (false).
    bool Requery();
    // Drops pending changes and every row.
    void Close();
    // A whole table of tens of thousands of rows shown in a grid: Open reads only which rows
    // there are, and a row's values are read (with the rows around it) when they are first
    // asked for, as a grid asks for the rows it shows; only the rows asked for last are kept.
    // Everything else works as before: a filter, a sort or a find reads every row first. Set
    // before Open; it holds for every later opening.
    void setFetchAsShown(bool on);
    bool IsOpen() const;
    bool IsReadOnly() const;   // query recordsets, read-only connections
    QString TableName() const; // the table as stored; empty for a query

    // --- position ------------------------------------------------------------------------
    int RecordCount() const;          // rows of the filtered set (a new unsaved row not counted)
    bool Bof() const;
    bool Eof() const;
    bool HasCurrent() const;          // a row (or a new row being added) is current
    int AbsolutePosition() const;     // 1-based position in the set; 0 when no row is current
    bool SetAbsolutePosition(int position);
    bool MoveFirst();
    bool MoveLast();
    bool MoveNext();
    bool MovePrevious();

    // --- fields --------------------------------------------------------------------------
    int FieldCount() const;
    QStringList FieldNames() const;   // in declared column order
    QString FieldName(int position) const;
    int FieldIndex(const QString& name) const;  // any case; -1 when missing
    bool IsNumericField(int position) const;    // declared INTEGER/REAL/NUMERIC (or numeric data)
    // Value of the current row (pending changes included); invalid QVariant when there is no
    // current row or no such field.
    QVariant Value(const QString& name) const;
    QVariant Value(int position) const;
    // The value as text: "" for null or missing, numbers as the old runtime printed them
    // (1.5 -> "1.5", 2.0 -> "2").
    QString Text(const QString& name) const;
    QString Text(int position) const;
    // Puts a value into the current row's edit buffer (starts an edit). A numeric column refuses
    // text that is no number (also an empty text): false, value unchanged. Null (an invalid
    // QVariant) is accepted; empty text in any other column is stored as '', never as null.
    bool SetValue(const QString& name, const QVariant& value);
    bool SetValue(int position, const QVariant& value);

    // --- selection -----------------------------------------------------------------------
    // Narrows the rows to those that meet every condition; the first row becomes current.
    // A condition on a field the table does not have is an error: false, and the rows, the
    // filter and the current row stay as they were (LastError tells which field).
    bool SetFilter(const Criteria& criteria);
    void ClearFilter();
    bool IsFiltered() const;
    Criteria Filter() const;
    // Orders the rows (stable: equal keys keep table order); the first row becomes current.
    // A field the table does not have is an error, as for SetFilter.
    bool SetSort(const QList<SortKey>& keys);
    // "KNo", "KNo ASC", "Num ASC, Name DESC": a fixed order written in code.
    bool SetSort(const QString& order);
    void ClearSort();
    // From the current row forward (the current row included): the first row whose field
    // equals value (compared as Filter does) becomes current; none: Eof, false. A field the
    // table does not have: false, and the current row stays.
    bool Find(const QString& field, const QVariant& value);

    // --- editing -------------------------------------------------------------------------
    EditMode GetEditMode() const;
    // Starts a new row (values null or the column default), which becomes current. Pending
    // changes of the previous row are stored first.
    bool AddNew();
    // Stores the current row's pending changes (a new row is inserted and stays current).
    // False when nothing could be written (read-only, constraint, vanished row, closed file);
    // the changes then stay pending.
    bool Update();
    // Drops the pending changes; a new row is dropped and the row current before it returns.
    void CancelUpdate();
    // The old "cancel the pending changes of every row": rows are stored one at a time, so
    // only the current row can have pending changes.
    void CancelBatch() { CancelUpdate(); }
    // Deletes the current row from the table at once. The position stays on the gap: MoveNext
    // goes to the row that followed it, MovePrevious to the row before.
    bool Delete();
    // Why the last operation failed, as the user is told it (dberror.h), and its cause.
    QString LastError() const;
    Failure LastFailure() const;
    // The form's last word before pending changes are stored (Update, or a move, AddNew or
    // find that stores them first), asked before the bound controls give their values: false
    // refuses the store, the changes stay pending and a move does not happen. Asked also when
    // only bound controls hold changes. The check tells the user why itself. None by default.
    void setWriteCheck(std::function<bool()> check);

    // --- numbering -----------------------------------------------------------------------
    // The key of the last row of the set as it stands (filter and sort applied) plus 1;
    // 1 when the set is empty or the last key is no number. Moves to the last row, as the
    // forms did before reading it (pending changes are stored first).
    qint64 NextKey(const QString& keyField);
    // The same without moving.
    qint64 PeekNextKey(const QString& keyField) const;

    // --- rows of the set, for grids and lists (index 0-based in the filtered/sorted set) ----
    QVariant RowValue(int row, int position) const;
    QString RowText(int row, int position) const;
    int CurrentIndex() const;   // -1 when no stored row is current (Bof, Eof, new row, gap)
    bool IsAddingNew() const;

    // Compares a stored value with a filter value the way Filter does.
    static bool valuesEqual(const QVariant& stored, const QVariant& wanted);
    // Text of a value as Text() gives it.
    static QString valueText(const QVariant& value);

signals:
    // Bound controls put their changed values into the row buffer (before Update or a move).
    void aboutToCommit();
    // The current row changed, or its values did (after Update, CancelUpdate, a SetValue).
    void currentChanged();
    // The set of rows changed as a whole (open, requery, filter, sort, close).
    void rowsReset();
    // One row inserted into, removed from or changed in the set (index in the set).
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);

private:
    friend class HeldChanges;
    // The stored rows as they stand, to be put back after writes made since were rolled back
    // and the table cannot be read again (filter and sort stay, the current row by its id).
    struct SavedRows;
    std::shared_ptr<const SavedRows> saveRows() const;
    void restoreRows(const SavedRows& saved);

    struct Impl;
    std::unique_ptr<Impl> d;
    bool commitPending();
    bool passesWriteCheck();
    bool failRequery(const ErrorRecord& why);
    void applyView(bool keepCurrent);
    void emitCurrent();
};

}  // namespace db
