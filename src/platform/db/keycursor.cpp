#include "platform/db/keycursor.h"

#include "platform/db/connection.h"
#include "platform/db/fieldnames.h"
#include "platform/db/recordset.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <vector>

namespace db {

namespace {

enum class Place { Before, On, After };

bool hasCaseBeyondAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 128 && (c.toLower() != c || c.toUpper() != c || c.toCaseFolded() != c)) return true;
    return false;
}

struct Row {
    qint64 rowid = -1;
    QVariantList values;  // in column order
};

}  // namespace

struct KeyCursor::Impl {
    std::weak_ptr<Connection::State> cn;
    bool open = false;
    QString table;
    QString key;
    QStringList names;
    int keyColumn = -1;
    mutable ErrorRecord error;
    // The last read failed: the cursor stays where it was.
    mutable bool readFailed = false;

    Place place = Place::Before;
    Row row;

    // The folded texts of one field, for Find (see IndexField), as a hash of each row's text:
    // a few bytes a row, the texts themselves stay in the table. Sorted by hash, then row id.
    struct Index {
        int column = -1;  // none
        std::vector<std::pair<size_t, qint64>> rows;
        qint64 version = -1;  // the database's data_version when read
    } index;

    QSqlDatabase database() const
    {
        auto st = cn.lock();
        if (!st || !st->open) {
            if (st && st->error.failure != Failure::None) error = st->error;
            else error.set(Failure::Refused, notOpenReason());
            readFailed = true;
            return QSqlDatabase();
        }
        return QSqlDatabase::database(st->name, false);
    }

    // A move or a look starts afresh: only its own reads tell.
    void startRead() const
    {
        readFailed = false;
        error.clear();
    }

    void failRead(const QSqlError& e) const
    {
        error.set(e);
        readFailed = true;
    }

    int columnOf(const QString& name) const { return fieldIndexOf(names, name); }

    QString from() const { return QStringLiteral(" FROM ") + quoteIdentifier(table); }
    QString k() const { return quoteIdentifier(key); }

    // The first row the statement gives ("SELECT rowid, * ..."); nothing when there is none or
    // the read failed (readFailed and error then tell).
    std::optional<Row> fetch(const QString& where, const QString& order, const QVariantList& params) const
    {
        if (!open || readFailed) return std::nullopt;  // one wait for a held database is enough
        QSqlDatabase db = database();
        if (!db.isValid()) return std::nullopt;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        QString sql = QStringLiteral("SELECT rowid, *") + from();
        if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
        sql += QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT 1");
        if (!q.prepare(sql)) {
            failRead(q.lastError());
            return std::nullopt;
        }
        for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
        if (!q.exec()) {
            failRead(q.lastError());
            return std::nullopt;
        }
        if (!q.next()) {
            if (q.lastError().isValid()) failRead(q.lastError());
            return std::nullopt;
        }
        Row r;
        r.rowid = q.value(0).toLongLong();
        const int n = names.size();
        r.values.reserve(n);
        for (int i = 0; i < n; ++i) r.values << q.value(i + 1);
        return r;
    }

    QString ascending() const { return k() + QStringLiteral(", rowid"); }
    QString descending() const { return k() + QStringLiteral(" DESC, rowid DESC"); }

    // The first row in key order whose column, as text, folds to folded.
    std::optional<Row> findFolded(const QString& column, const QString& folded) const
    {
        QSqlDatabase db = database();
        if (!db.isValid()) return std::nullopt;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT rowid, ") + column + from() + QStringLiteral(" ORDER BY ") + ascending())) {
            failRead(q.lastError());
            return std::nullopt;
        }
        while (q.next()) {
            const QVariant v = q.value(1);
            if (v.metaType().id() == QMetaType::QString && v.toString().toCaseFolded() == folded)
                return fetch(QStringLiteral("rowid = ?"), QStringLiteral("rowid"), {q.value(0)});
        }
        if (q.lastError().isValid()) failRead(q.lastError());
        return std::nullopt;
    }

    int countRows() const
    {
        QSqlDatabase db = database();
        if (!db.isValid()) return 0;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT count(*)") + from()) || !q.next()) {
            error.set(q.lastError());
            return 0;
        }
        return q.value(0).toInt();
    }

    // Changes committed by other connections show as a new data_version.
    std::optional<qint64> dataVersion() const
    {
        QSqlDatabase db = database();
        if (!db.isValid()) return std::nullopt;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA data_version")) || !q.next()) return std::nullopt;
        return q.value(0).toLongLong();
    }

    // Null (or a blob) is no text and equals none.
    static bool isText(const QVariant& value) { return value.metaType().id() == QMetaType::QString; }
    static size_t foldedHash(const QString& text) { return qHash(text.toCaseFolded()); }

    void indexText(qint64 rowid, const QVariant& value)
    {
        if (!isText(value)) return;
        const std::pair<size_t, qint64> entry(foldedHash(value.toString()), rowid);
        index.rows.insert(std::upper_bound(index.rows.begin(), index.rows.end(), entry), entry);
    }

    void unindexRow(qint64 rowid)
    {
        const auto it = std::find_if(index.rows.begin(), index.rows.end(), [rowid](const auto& e) { return e.second == rowid; });
        if (it != index.rows.end()) index.rows.erase(it);
    }

    // Reads the indexed field of every row in key order; false (and no index) when it cannot.
    bool readIndex(QStringList* texts, QList<qint64>* rowids = nullptr)
    {
        const int column = index.column;
        index = Index();
        const std::optional<qint64> version = dataVersion();  // before the read: a later commit reads again
        QSqlDatabase db = database();
        if (!version || !db.isValid()) return false;
        const int count = countRows();
        index.rows.reserve(count);
        if (texts) texts->reserve(count);
        if (rowids) rowids->reserve(count);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT rowid, ") + quoteIdentifier(names.at(column)) + from() +
                    QStringLiteral(" ORDER BY ") + ascending())) {
            error.set(q.lastError());
            return false;
        }
        while (q.next()) {
            const QVariant value = q.value(1);
            if (isText(value)) index.rows.emplace_back(foldedHash(value.toString()), q.value(0).toLongLong());
            if (texts) *texts << value.toString();
            if (rowids) *rowids << q.value(0).toLongLong();
        }
        std::sort(index.rows.begin(), index.rows.end());
        index.column = column;
        index.version = *version;
        return true;
    }

    // "SELECT <what> FROM t WHERE rowid IN (...) ORDER BY key, rowid" run on the given rows.
    bool selectIn(QSqlQuery& q, const QString& what, const QList<qint64>& rowids) const
    {
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT ") + what + from() + QStringLiteral(" WHERE rowid IN (") +
                       QStringLiteral("?,").repeated(rowids.size()).chopped(1) + QStringLiteral(") ORDER BY ") +
                       ascending())) {
            error.set(q.lastError());
            return false;
        }
        for (int i = 0; i < rowids.size(); ++i) q.bindValue(i, rowids.at(i));
        if (q.exec()) return true;
        error.set(q.lastError());
        return false;
    }

    // Find through the index: the first row in key order among those whose text has the
    // sought text's hash and really is that text. Nothing when the column has no index (or it
    // cannot be read); an empty row when no row holds the text.
    std::optional<std::optional<Row>> findIndexed(int column, const QString& text)
    {
        if (column < 0 || index.column != column) return std::nullopt;
        const std::optional<qint64> version = dataVersion();
        if ((!version || *version != index.version) && !readIndex(nullptr)) {
            index.column = column;  // the next find tries to read it again
            return std::nullopt;
        }
        QSqlDatabase db = database();
        if (!db.isValid()) return std::nullopt;
        const QString folded = text.toCaseFolded();
        const size_t hash = qHash(folded);
        QList<qint64> candidates;
        for (auto it = std::lower_bound(index.rows.begin(), index.rows.end(), std::make_pair(hash, std::numeric_limits<qint64>::min()));
             it != index.rows.end() && it->first == hash; ++it)
            candidates << it->second;
        constexpr int kAtOnce = 500;  // bound values in one statement
        QList<qint64> firsts;         // of every kAtOnce candidates, the first that holds the text
        for (int i = 0; i < candidates.size(); i += kAtOnce) {
            QSqlQuery q(db);
            if (!selectIn(q, QStringLiteral("rowid, ") + quoteIdentifier(names.at(column)), candidates.mid(i, kAtOnce)))
                return std::nullopt;
            while (q.next()) {
                const QVariant v = q.value(1);
                if (isText(v) && v.toString().toCaseFolded() == folded) {
                    firsts << q.value(0).toLongLong();
                    break;
                }
            }
        }
        if (firsts.isEmpty()) return std::optional<Row>();
        if (firsts.size() > 1) {
            QSqlQuery q(db);
            if (!selectIn(q, QStringLiteral("rowid"), firsts) || !q.next()) return std::nullopt;
            firsts = {q.value(0).toLongLong()};
        }
        return std::optional<Row>(fetch(QStringLiteral("rowid = ?"), QStringLiteral("rowid"), {firsts.first()}));
    }

    std::optional<Row> first() const { return fetch(QString(), ascending(), {}); }
    std::optional<Row> last() const { return fetch(QString(), descending(), {}); }

    // The row after / before the given one in (key, rowid) order. A null key sorts first.
    std::optional<Row> after(const Row& r) const
    {
        const QVariant key = r.values.value(keyColumn);
        if (key.isNull())
            return fetch(k() + QStringLiteral(" IS NULL AND rowid > ? OR ") + k() + QStringLiteral(" IS NOT NULL"),
                         ascending(), {r.rowid});
        if (auto same = fetch(k() + QStringLiteral(" = ? AND rowid > ?"), QStringLiteral("rowid"), {key, r.rowid}))
            return same;
        return fetch(k() + QStringLiteral(" > ?"), ascending(), {key});
    }

    std::optional<Row> before(const Row& r) const
    {
        const QVariant key = r.values.value(keyColumn);
        if (key.isNull())
            return fetch(k() + QStringLiteral(" IS NULL AND rowid < ?"), QStringLiteral("rowid DESC"), {r.rowid});
        if (auto same = fetch(k() + QStringLiteral(" = ? AND rowid < ?"), QStringLiteral("rowid DESC"), {key, r.rowid}))
            return same;
        if (auto lower = fetch(k() + QStringLiteral(" < ?"), descending(), {key})) return lower;
        return fetch(k() + QStringLiteral(" IS NULL"), QStringLiteral("rowid DESC"), {});
    }

    // Onto the row found, or past the end it was looked for from; a read that failed moves
    // nothing, so the row shown stays.
    bool land(std::optional<Row> r, Place otherwise)
    {
        if (readFailed) return false;
        if (r) {
            row = std::move(*r);
            place = Place::On;
            return true;
        }
        row = Row();
        place = otherwise;
        return false;
    }
};

KeyCursor::KeyCursor() : d(std::make_unique<Impl>()) {}
KeyCursor::~KeyCursor() = default;

bool KeyCursor::Open(Connection& cn, const QString& table, const QString& keyField)
{
    Close();
    d->cn = cn.state();
    // a list of tables that cannot be read now is no missing table
    const std::optional<QString> stored = cn.FindTable(table);
    if (!stored) {
        d->error.set(cn.LastFailure(), cn.LastError());
        return false;
    }
    d->table = *stored;
    if (d->table.isEmpty()) {
        d->error.set(Failure::Refused, noTableReason(table));
        return false;
    }
    QSqlQuery q(cn.database());
    if (!q.exec(QStringLiteral("PRAGMA table_info(") + quoteIdentifier(d->table) + u')')) {
        d->error.set(q.lastError());
        return false;
    }
    while (q.next()) d->names << q.value(1).toString();
    q.finish();
    d->keyColumn = d->columnOf(keyField);
    if (d->keyColumn < 0) {
        d->error.set(Failure::Refused, noFieldReason(keyField));
        d->names.clear();
        return false;
    }
    d->key = d->names.at(d->keyColumn);
    d->open = true;
    d->place = Place::Before;
    d->error.clear();
    return true;
}

void KeyCursor::Close()
{
    d->index = Impl::Index();
    d->open = false;
    d->names.clear();
    d->keyColumn = -1;
    d->row = Row();
    d->place = Place::Before;
}

bool KeyCursor::IsOpen() const { return d->open; }
QString KeyCursor::TableName() const { return d->table; }
QString KeyCursor::KeyField() const { return d->key; }
QStringList KeyCursor::FieldNames() const { return d->names; }
int KeyCursor::FieldIndex(const QString& name) const { return d->columnOf(name); }
QString KeyCursor::LastError() const { return d->error.reason; }
Failure KeyCursor::LastFailure() const { return d->error.failure; }

int KeyCursor::RecordCount() const { return d->open ? d->countRows() : 0; }

std::optional<qint64> KeyCursor::MaxKey() const
{
    if (!d->open) return std::nullopt;
    QSqlDatabase db = d->database();
    if (!db.isValid()) return std::nullopt;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT max(") + d->k() + u')' + d->from()) || !q.next()) {
        d->error.set(q.lastError());
        return std::nullopt;
    }
    const QVariant v = q.value(0);
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

bool KeyCursor::Bof() const { return !d->open || d->place == Place::Before; }
bool KeyCursor::Eof() const { return !d->open || d->place == Place::After; }
bool KeyCursor::HasCurrent() const { return d->open && d->place == Place::On; }

bool KeyCursor::MoveFirst()
{
    if (!d->open) return false;
    d->startRead();
    return d->land(d->first(), Place::After);
}

bool KeyCursor::MoveLast()
{
    if (!d->open) return false;
    d->startRead();
    return d->land(d->last(), Place::Before);
}

bool KeyCursor::MoveNext()
{
    if (!d->open) return false;
    d->startRead();
    switch (d->place) {
    case Place::Before: return d->land(d->first(), Place::After);
    case Place::On: return d->land(d->after(d->row), Place::After);
    case Place::After: return false;
    }
    return false;
}

bool KeyCursor::MovePrevious()
{
    if (!d->open) return false;
    d->startRead();
    switch (d->place) {
    case Place::After: return d->land(d->last(), Place::Before);
    case Place::On: return d->land(d->before(d->row), Place::Before);
    case Place::Before: return false;
    }
    return false;
}

// A neighbour that cannot be read now is not ruled out: moving stays possible.
bool KeyCursor::HasPrevious() const
{
    if (!HasCurrent()) return false;
    d->startRead();
    return d->before(d->row).has_value() || d->readFailed;
}

bool KeyCursor::HasNext() const
{
    if (!HasCurrent()) return false;
    d->startRead();
    return d->after(d->row).has_value() || d->readFailed;
}

bool KeyCursor::Find(const QString& field, const QVariant& value)
{
    if (!d->open) return false;
    d->startRead();
    const int col = d->columnOf(field);
    if (col < 0 || value.isNull()) {
        if (col < 0) d->error.set(Failure::Refused, noFieldReason(field));
        return d->land(std::nullopt, Place::After);
    }
    const QString column = quoteIdentifier(d->names.at(col));
    if (value.metaType().id() != QMetaType::QString)
        return d->land(d->fetch(column + QStringLiteral(" = ?"), d->ascending(), {value}), Place::After);
    // Text compares without regard to letter case: through the held texts when the field has
    // them, else in the database, which folds only A to Z; a text with other letters that have
    // a case (full-width Ａ, Greek ...) is then compared here, row by row.
    const QString text = value.toString();
    if (auto indexed = d->findIndexed(col, text)) return d->land(*indexed, Place::After);
    if (!hasCaseBeyondAscii(text))
        return d->land(d->fetch(column + QStringLiteral(" = ? COLLATE NOCASE"), d->ascending(), {text}), Place::After);
    return d->land(d->findFolded(column, text.toCaseFolded()), Place::After);
}

QStringList KeyCursor::IndexField(const QString& field, QList<qint64>* rowids)
{
    QStringList texts;
    if (rowids) rowids->clear();
    d->index = Impl::Index();
    if (!d->open) return texts;
    d->index.column = d->columnOf(field);
    if (d->index.column < 0) {
        d->error.set(Failure::Refused, noFieldReason(field));
        return texts;
    }
    if (!d->readIndex(&texts, rowids)) {
        d->index = Impl::Index();
        if (rowids) rowids->clear();
        texts.clear();
    }
    return texts;
}

void KeyCursor::DropIndex() { d->index = Impl::Index(); }

void KeyCursor::NoteRowWritten(qint64 rowid)
{
    if (d->index.column < 0) return;
    d->unindexRow(rowid);
    // A read of its own: one that failed before (a hold since ended) says nothing of this one.
    d->startRead();
    if (auto r = d->fetch(QStringLiteral("rowid = ?"), QStringLiteral("rowid"), {rowid}))
        d->indexText(rowid, r->values.value(d->index.column));
    else if (d->readFailed)
        d->index.version = -1;  // the row's text is not known: the next find reads them all again
}

void KeyCursor::NoteRowDeleted(qint64 rowid) { d->unindexRow(rowid); }

bool KeyCursor::Seek(const QVariant& key)
{
    if (!d->open) return false;
    d->startRead();
    if (key.isNull()) return d->land(std::nullopt, Place::After);
    return d->land(d->fetch(d->k() + QStringLiteral(" = ?"), QStringLiteral("rowid"), {key}), Place::After);
}

bool KeyCursor::Requery()
{
    if (!d->open || d->place != Place::On) return false;
    d->startRead();
    if (auto same = d->fetch(QStringLiteral("rowid = ?"), QStringLiteral("rowid"), {d->row.rowid})) {
        d->row = std::move(*same);
        return true;
    }
    return d->land(d->after(d->row), Place::After);
}

qint64 KeyCursor::RowId() const { return HasCurrent() ? d->row.rowid : -1; }
QVariant KeyCursor::Key() const { return Value(d->keyColumn); }

QVariant KeyCursor::Value(int position) const
{
    if (!HasCurrent() || position < 0 || position >= d->row.values.size()) return QVariant();
    return d->row.values.at(position);
}

QVariant KeyCursor::Value(const QString& name) const { return Value(d->columnOf(name)); }
QString KeyCursor::Text(int position) const { return Recordset::valueText(Value(position)); }
QString KeyCursor::Text(const QString& name) const { return Recordset::valueText(Value(name)); }

}  // namespace db
