#pragma once
// The rows of one table in the order of a key column, read one row at a time when they are
// needed. A register of tens of thousands of customers opens at once with it, where a
// Recordset reads every row first.
//
//     db::KeyCursor customers;
//     customers.Open(cn, QStringLiteral("Kokyaku_Jyouhou"), QStringLiteral("KNo"));
//     customers.MoveFirst();                                   // the lowest key
//     while (!customers.Eof()) { use(customers.Text(QStringLiteral("Namae"))); customers.MoveNext(); }
//     customers.Find(QStringLiteral("Namae"), name);           // first in key order; none: Eof
//     names = customers.IndexField(QStringLiteral("Namae"));   // later finds by name: in memory
//
// Positions are those of a recordset: Bof before the first row, Eof after the last; MoveNext
// from Bof gives the first row, MovePrevious from Eof the last. Rows with equal keys follow
// each other in table order; rows without a key come first, as the database orders them.
//
// The current row's values are a copy taken when the cursor moved onto it; Requery reads
// them again. Writes go through the row functions of rowwrite.h.
//
// Failure handling: a closed connection, or a missing table or field, leaves the cursor closed
// or without a current row and returns false; LastError() tells why in the user's words,
// LastFailure() the cause. A read that fails (a database another program holds) moves nothing:
// the current row stays as it was. Nothing is shown.
#include "platform/db/dberror.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

namespace db {

class Connection;

class KeyCursor {
public:
    KeyCursor();
    ~KeyCursor();
    KeyCursor(const KeyCursor&) = delete;
    KeyCursor& operator=(const KeyCursor&) = delete;

    // The table (any case) and its key field (any case); no row is current afterwards (Bof).
    bool Open(Connection& cn, const QString& table, const QString& keyField);
    void Close();
    bool IsOpen() const;
    QString TableName() const;  // as stored
    QString KeyField() const;   // as stored
    QStringList FieldNames() const;
    int FieldIndex(const QString& name) const;  // any case; -1 when missing
    QString LastError() const;
    Failure LastFailure() const;

    // Rows of the whole table.
    int RecordCount() const;
    // The highest key of the table; nothing when the table is empty or unreadable.
    std::optional<qint64> MaxKey() const;

    bool Bof() const;
    bool Eof() const;
    bool HasCurrent() const;
    bool MoveFirst();
    bool MoveLast();
    bool MoveNext();
    bool MovePrevious();
    // Whether a row comes before / after the current one (false without a current row; true
    // when that cannot be read now, so moving is not ruled out).
    bool HasPrevious() const;
    bool HasNext() const;
    // The first row, in key order, whose field equals value: numbers by value, text without
    // regard to letter case (half-width and full-width stay different); none: Eof, false.
    bool Find(const QString& field, const QVariant& value);
    // Reads the field of every row in key order and keeps a hash of each case-folded text in
    // memory: a Find of text in that field then reads only the rows with the sought text's hash
    // instead of comparing row by row. Gives the texts as read ("" for null), and each row's id
    // beside its text when asked. A change another connection commits makes the next Find read
    // them again; a write through this cursor's own connection is told with NoteRowWritten or
    // NoteRowDeleted (after its commit), which keep the index right without reading it again,
    // whatever an earlier read met. One field at a time; Close drops it.
    QStringList IndexField(const QString& field, QList<qint64>* rowids = nullptr);
    void DropIndex();  // finds compare in the database again
    void NoteRowWritten(qint64 rowid);
    void NoteRowDeleted(qint64 rowid);
    // The first row with this key; none: Eof, false.
    bool Seek(const QVariant& key);
    // Reads the current row again. A row that has gone leaves the row that follows it current
    // (Eof after the last). When it cannot be read, the row stays as it was (false).
    bool Requery();

    qint64 RowId() const;  // -1 without a current row
    QVariant Key() const;
    QVariant Value(int position) const;
    QVariant Value(const QString& name) const;
    // As Recordset::Text: "" for null or missing, numbers as the old runtime printed them.
    QString Text(int position) const;
    QString Text(const QString& name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace db
