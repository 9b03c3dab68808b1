#pragma once
// Why the database refused a read or a write, sorted by what the user can do about it, and one
// wording of each cause in the user's words. Every message about a database goes through here,
// so a locked file is never called damaged and the driver's English never stands alone.
//
//     if (!rs.Update())
//         vb::MsgBox(QStringLiteral("保存できませんでした。") + vb::vbCrLf + rs.LastError(), ...);
//
// LastError() of a Connection, Recordset or KeyCursor already holds such a reason: the cause in
// the user's words, and only where the cause is none the program knows (Refused) the driver's
// own text on a line of its own (vb::withLibraryText).
#include <QString>
#include <QStringList>

class QSqlError;

namespace db {

enum class Failure {
    None,
    Missing,      // no such file
    InUse,        // another program holds the database (busy, locked)
    NotWritable,  // a read-only file, folder or medium
    Damaged,      // a damaged database, or a file that is no database
    DiskError,    // the disk failed a read or a write
    DiskFull,
    Duplicate,    // a value that must be unique (a key) another row already has
    Refused,      // the database refused the statement itself (a rule of the table, a vanished row)
};

// The cause of a failed statement, by SQLite's result code; by its text where the driver did
// not pass the code on (transactions).
Failure failureOf(const QSqlError& error);

// One sentence per cause: what happened and what to do. Empty for None.
QString failureText(Failure failure);
// A duplicate named by its columns: 「KNo」の値がすでにほかの行にあります。…
QString duplicateText(const QStringList& columns);

// What the user is told: the cause, and for a refusal of no known cause the driver's words.
QString reasonText(Failure failure, const QString& detail);
QString reasonOf(const QSqlError& error);

// The layer's own reasons, in the same words.
QString notOpenReason();                          // the connection is not open
QString noTableReason(const QString& table);
QString noFieldReason(const QString& field);
QString notNumberReason(const QString& value);
QString rowGoneReason();                          // deleted by someone else meanwhile
QString readOnlyReason();                         // opened for reading only
QString noRowReason();                            // no current row
QString notReadReason();                          // the table is not open

// The last failure of a connection, recordset or cursor: its cause and what the user is told.
struct ErrorRecord {
    Failure failure = Failure::None;
    QString reason;

    void set(Failure cause, const QString& why)
    {
        failure = cause;
        reason = why;
    }
    void set(const QSqlError& error);
    void clear() { set(Failure::None, QString()); }
};

// How long a statement waits for another program to let go of the database before it is
// reported as in use. A few seconds; tests shorten it.
int busyTimeoutMs();
void setBusyTimeoutMs(int ms);

}  // namespace db
