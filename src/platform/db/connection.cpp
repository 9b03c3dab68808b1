/*
 * Opens SQLite database files through Qt's QSQLITE driver, each Connection under its own Qt
 * connection name. Open maps a form's relative path with databaseFilePath and hands it to
 * OpenFile, which refuses a missing file, opens by URI so no file is created, installs the
 * program's busy handler and proves the file with a first query. The State shared with recordsets
 * holds the open flag, file, mode and last error, which each call below sets on failure and clears
 * on success. Every QSqlDatabase copy is kept in an inner block so it is gone before
 * removeDatabase runs.
 */
#include "platform/db/connection.h"

#include "platform/db/report.h"
#include "platform/files/files.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QUrl>
#include <sqlite3.h>

namespace db {

namespace {

// Process-wide atomic counter: the first Connection gets suffix 1, the next 2, so names never
// clash even across threads.
QString newConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("mivorex-db-%1").arg(++counter);
}

// SQLite busy handler: nonzero asks SQLite to try again, zero lets the statement fail as busy; the
// decision is reads::busyWait's, from the file, the retry count and the time the wait began.
int waitForHeldFile(void* state, int count)
{
    auto* s = static_cast<Connection::State*>(state);
    return reads::busyWait(s->file, count, s->busySince);
}

// A held file is waited for by the program's own rule (once per action), not SQLite's.
void waitByOurRule(QSqlDatabase& db, Connection::State* state)
{
    // Only the QSQLITE driver's handle has type name "sqlite3*"; other handles are left alone.
    // Installing a handler replaces the busy timeout given in the connect options.
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return;
    if (sqlite3* h = *static_cast<sqlite3* const*>(handle.constData())) sqlite3_busy_handler(h, waitForHeldFile, state);
}

}  // namespace

// Example: a"b becomes "a""b".
QString quoteIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

// Example: " Data\X.mdb " becomes "data/X.db" under files::path. An empty or absolute path, a "."
// or ".." part, a control character or ':' (so also a drive letter) gives empty.
QString databaseFilePath(const QString& relativePath)
{
    QString rel = relativePath.trimmed();
    rel.replace(u'\\', u'/');
    if (rel.isEmpty() || rel.startsWith(u'/')) return QString();
    // Empty parts are skipped, so "temp//A.db" reads as "temp/A.db".
    QStringList parts = rel.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return QString();
    for (const QString& p : parts) {
        if (p == QStringLiteral(".") || p == QStringLiteral("..")) return QString();
        for (QChar c : p)
            if (c.unicode() < 32 || c.unicode() == 127 || c == u':') return QString();
    }
    // "data\" and "Data\" are one folder; the writer of the company file spells "Temp".
    if (parts.size() > 1) {
        // Only the first folder of a path with a file below it is lowered; a lone name is kept as
        // written.
        const QString first = parts.first().toLower();
        if (first == QStringLiteral("data") || first == QStringLiteral("temp") || first == QStringLiteral("md"))
            parts.first() = first;
    }
    QString& last = parts.last();
    // Only the extension changes, in any case: "A.MDB" becomes "A.db".
    if (last.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive)) last = last.left(last.size() - 4) + QStringLiteral(".db");
    return files::path(parts.join(u'/'));
}

// The name is fixed for the Connection's life and reused by every Open.
Connection::Connection() : m_state(std::make_shared<State>()) { m_state->name = newConnectionName(); }

Connection::~Connection() { Close(); }

// An unusable path closes any open database and clears the file, so FilePath is empty and
// LastFailure is Refused.
bool Connection::Open(const QString& relativePath, Mode mode)
{
    const QString file = databaseFilePath(relativePath);
    if (file.isEmpty()) {
        Close();
        m_state->file.clear();
        m_state->error.set(Failure::Refused, QStringLiteral("データベースの場所「") + relativePath + QStringLiteral("」が正しくありません。"));
        return false;
    }
    return OpenFile(file, mode);
}

bool Connection::OpenFile(const QString& absolutePath, Mode mode)
{
    // File and mode are recorded before any check, so FilePath shows what was tried even when
    // opening fails.
    Close();
    m_state->file = absolutePath;
    m_state->mode = mode;
    // A missing path or a folder fails as Missing before any Qt connection is added.
    if (!QFileInfo(absolutePath).isFile()) {
        m_state->error.set(Failure::Missing, failureText(Failure::Missing));
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_state->name);
        // A URI with mode=rw (or ro) never creates a missing file.
        const QByteArray encoded = QUrl::toPercentEncoding(QFileInfo(absolutePath).absoluteFilePath(), "/");
        db.setDatabaseName(QStringLiteral("file:") + QString::fromLatin1(encoded) +
                           (mode == ReadOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
        // The busy timeout stays in force only when waitByOurRule cannot install its handler.
        QString options = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs());
        // Read-only is asked both by the URI's mode=ro and by the driver option.
        if (mode == ReadOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options);
        if (!db.open()) {
            m_state->error.set(db.lastError());
        } else {
            waitByOurRule(db, m_state.get());
            // A file that is not a database opens fine and fails at the first read; so does one
            // that another program holds.
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                m_state->error.set(q.lastError());
                q.finish();
                db.close();
            } else {
                q.finish();
                m_state->open = true;
                m_state->error.clear();
            }
        }
    }
    // A failed open drops the registered name so the next Open can add it again.
    if (!m_state->open) QSqlDatabase::removeDatabase(m_state->name);
    return m_state->open;
}

// A closed connection returns at once and keeps its last error, so the reason of a failed Open
// stays readable after the Close that starts the next one.
void Connection::Close()
{
    if (!m_state->open) return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_state->name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_state->name);
    m_state->open = false;
    m_state->error.clear();
}

bool Connection::IsOpen() const { return m_state->open; }
QString Connection::FilePath() const { return m_state->file; }
Connection::Mode Connection::OpenMode() const { return m_state->mode; }
QString Connection::LastError() const { return m_state->error.reason; }
Failure Connection::LastFailure() const { return m_state->error.failure; }

QSqlDatabase Connection::database() const
{
    // Never reopens: a closed connection gives an invalid database.
    if (!m_state->open) return QSqlDatabase();
    return QSqlDatabase::database(m_state->name, false);
}

namespace {

// User tables in rowid order, skipping SQLite's own sqlite_ tables; the underscore is escaped
// because LIKE treats it as any one character. A failure while stepping rows is caught as well as
// one at exec.
std::optional<QStringList> readTableNames(QSqlDatabase db, Connection::State& state)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"))) {
        state.error.set(q.lastError());
        return std::nullopt;
    }
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    if (q.lastError().isValid()) {
        state.error.set(q.lastError());
        return std::nullopt;
    }
    state.error.clear();
    return names;
}

}  // namespace

QStringList Connection::TableNames() const
{
    if (!m_state->open) return QStringList();
    // Empty both when closed and when the list cannot be read.
    return readTableNames(database(), *m_state).value_or(QStringList());
}

// nullopt when closed (failClosed records why) or unreadable; empty when missing; otherwise the
// stored name. An empty name gives empty without a read. An exact match wins over a
// case-insensitive one, so with tables "a" and "A", asking for "A" gives "A".
std::optional<QString> Connection::FindTable(const QString& name) const
{
    if (!m_state->open) {
        m_state->failClosed();
        return std::nullopt;
    }
    if (name.isEmpty()) return QString();
    const std::optional<QStringList> names = readTableNames(database(), *m_state);
    if (!names) return std::nullopt;
    for (const QString& n : *names)
        if (n == name) return n;
    for (const QString& n : *names)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
    return QString();
}

QString Connection::TableName(const QString& name) const
{
    // The closed case returns before FindTable, so it records no error.
    if (!m_state->open) return QString();
    return FindTable(name).value_or(QString());
}

bool Connection::HasTable(const QString& name) const { return !TableName(name).isEmpty(); }

bool Connection::Execute(const QString& sql, const QVariantList& params, int* rowsAffected)
{
    // Zeroed first, so a failed statement reports 0 rows.
    if (rowsAffected) *rowsAffected = 0;
    if (!m_state->open) {
        m_state->failClosed();
        return false;
    }
    QSqlQuery q(database());
    if (!q.prepare(sql)) {
        m_state->error.set(q.lastError());
        return false;
    }
    // Values are bound by position, the first to the first "?".
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    if (!q.exec()) {
        m_state->error.set(q.lastError());
        return false;
    }
    if (rowsAffected) *rowsAffected = q.numRowsAffected();
    q.finish();
    m_state->error.clear();
    return true;
}

}  // namespace db
