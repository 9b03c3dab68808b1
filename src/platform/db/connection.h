#pragma once
// A connection to one of the program's SQLite databases.
//
// The program's databases live in the program folder: "temp\KokyakuDB.mdb" in the old layout is
// files::path("temp/KokyakuDB.db"). Open() takes the path the forms know ("temp\PartDB.mdb",
// "Data\" + maker + ".mdb", "data/CarSet.db") and maps it: "\" becomes "/", ".mdb" becomes ".db",
// the first folder "Data"/"Temp"/"MD" is the lower-case folder. A path that would leave the
// program folder is refused.
//
// Opening never creates a missing file: a missing database leaves the connection closed, and
// every recordset opened on it stays closed too. The layer never shows a message; callers look
// at IsOpen()/LastError() where they want to tell the user: LastError() is the reason in the
// user's words (dberror.h), LastFailure() its cause.
//
// A database that another program holds is waited for (busyTimeoutMs()) before a statement
// fails as in use, once per action of the user (report.h).
//
// Each Connection has its own Qt SQL connection (unique name), so forms can hold their own
// connection to the same file at the same time.
#include "platform/db/dberror.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

namespace db {

// "name" as an SQL identifier: in double quotes, inner quotes doubled.
QString quoteIdentifier(const QString& name);

// The absolute file of a database path as the forms write it (see above); empty when the path
// is empty or would leave the program folder.
QString databaseFilePath(const QString& relativePath);

class Connection {
public:
    enum Mode { ReadWrite, ReadOnly };

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens a database of the program folder (relative path, see above). An open connection is
    // closed first. False (and closed) when the file is missing or cannot be opened.
    bool Open(const QString& relativePath, Mode mode = ReadWrite);
    // Opens a database file by its absolute path (tests, benchmarks, conversion work).
    bool OpenFile(const QString& absolutePath, Mode mode = ReadWrite);
    void Close();
    bool IsOpen() const;
    QString FilePath() const;
    Mode OpenMode() const;
    QString LastError() const;
    Failure LastFailure() const;

    // Tables of the database; names compare without regard to case, as the old databases did.
    // Empty when the list cannot be read (LastError tells why).
    QStringList TableNames() const;
    bool HasTable(const QString& name) const;
    // The table's name as stored ("bankinsisu" gives "BankinSisu"); empty when there is none.
    QString TableName(const QString& name) const;
    // The same, telling a missing table (an empty name) from a list of tables that cannot be
    // read now (nothing; LastError tells why, a locked database is not a missing table).
    std::optional<QString> FindTable(const QString& name) const;

    // Runs a statement that returns no rows (INSERT, UPDATE, DELETE, CREATE ...), values bound
    // to the "?" placeholders in order. False when it failed (LastError tells why).
    bool Execute(const QString& sql, const QVariantList& params = {}, int* rowsAffected = nullptr);

    // The underlying Qt database (invalid when closed). For the layer's own use and for work
    // the layer does not cover.
    QSqlDatabase database() const;

    // Shared state of the connection; recordsets keep a weak reference to it, so a recordset
    // whose connection was closed or destroyed refuses to write instead of crashing.
    struct State {
        QString name;  // Qt connection name, unique per Connection
        QString file;
        Mode mode = ReadWrite;
        bool open = false;
        ErrorRecord error;
        qint64 busySince = 0;  // when the statement now waiting for the file began to wait
        // A statement on the closed connection: why it is closed, when opening it failed.
        void failClosed()
        {
            if (error.failure == Failure::None) error.set(Failure::Refused, notOpenReason());
        }
    };
    std::shared_ptr<State> state() const { return m_state; }

private:
    std::shared_ptr<State> m_state;
};

}  // namespace db
