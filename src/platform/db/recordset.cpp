#include "platform/db/recordset.h"

#include "platform/db/connection.h"
#include "platform/db/fieldnames.h"
#include "platform/vb/convert.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <vector>

namespace db {

namespace {

// Column affinity as SQLite derives it from the declared type.
enum class Affinity { Integer, Text, None, Real, Numeric };

Affinity affinityOf(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QStringLiteral("INT"))) return Affinity::Integer;
    if (t.contains(QStringLiteral("CHAR")) || t.contains(QStringLiteral("CLOB")) || t.contains(QStringLiteral("TEXT")))
        return Affinity::Text;
    if (t.isEmpty() || t.contains(QStringLiteral("BLOB"))) return Affinity::None;
    if (t.contains(QStringLiteral("REAL")) || t.contains(QStringLiteral("FLOA")) || t.contains(QStringLiteral("DOUB")))
        return Affinity::Real;
    return Affinity::Numeric;
}

bool isNumericAffinity(Affinity a) { return a == Affinity::Integer || a == Affinity::Real || a == Affinity::Numeric; }

bool isNumberVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return false;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }

std::optional<double> numberOf(const QVariant& v)
{
    if (isNullValue(v)) return std::nullopt;
    if (isNumberVariant(v)) return v.toDouble();
    const QString s = v.toString().trimmed();
    if (s.isEmpty()) return std::nullopt;
    return vb::parseNumber(s);
}

// Texts compare without regard to letter case, as the old database engine compared them; only
// case is folded, so half-width and full-width forms stay different.
bool textEqual(QStringView a, QStringView b)
{
    // simple case folding keeps the length, so a length check settles most rows at once
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y) continue;
        if (x < 128 && y < 128) {  // the common case without the case tables
            const char16_t lx = x | 0x20;
            if (lx != (y | 0x20) || lx < u'a' || lx > u'z') return false;
            continue;
        }
        if (i > 0 && QChar::isLowSurrogate(x)) --i;  // fold the whole character
        return QtPrivate::compareStrings(a.mid(i), b.mid(i), Qt::CaseInsensitive) == 0;
    }
    return true;
}

// A value as a sort orders it: null first, numbers before texts, texts without regard to letter
// case. Texts are case-folded once per row, so sorting many rows compares plain texts.
struct SortValue {
    enum Kind { Null, Number, Text } kind = Null;
    double number = 0;
    QString folded;
};

SortValue sortValueOf(const QVariant& v)
{
    SortValue out;
    if (isNullValue(v)) return out;
    if (isNumberVariant(v)) {
        out.kind = SortValue::Number;
        out.number = v.toDouble();
    } else {
        out.kind = SortValue::Text;
        out.folded = v.toString().toCaseFolded();
    }
    return out;
}

int compareSortValues(const SortValue& a, const SortValue& b)
{
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    if (a.kind == SortValue::Number) return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    if (a.kind == SortValue::Text) return QString::compare(a.folded, b.folded, Qt::CaseSensitive);
    return 0;
}

struct Row {
    qint64 rowid = 0;
    QVariantList values;  // empty while a recordset fetching as shown has not read the row
    bool deleted = false;
    bool gone = false;  // fetching as shown: another connection deleted it before it was read
};

// The columns of the query's current row from position first on.
QVariantList valuesFrom(const QSqlQuery& q, int first, int count)
{
    QVariantList values;
    values.reserve(count);
    for (int i = 0; i < count; ++i) values << q.value(first + i);
    return values;
}

}  // namespace

struct Recordset::Impl {
    std::weak_ptr<Connection::State> cn;
    bool open = false;
    bool isTable = false;
    bool readOnly = false;
    QString table;
    Criteria rowsOf;  // a table recordset holds only these rows
    QString sql;
    QVariantList params;

    QStringList names;
    QVector<Affinity> affinity;

    std::vector<Row> rows;
    int deletedRows = 0;  // rows deleted since the rows were read
    QVector<int> view;   // indices into rows of the filtered and sorted set
    Criteria filter;
    QList<SortKey> sort;

    int pos = 0;         // index into view; -1 before the first row, view.size() past the last
    bool onGap = false;  // the row at this position was deleted

    EditMode mode = EditNone;
    QVariantList buffer;
    QVector<bool> dirty;
    int posBeforeAdd = 0;
    bool gapBeforeAdd = false;

    ErrorRecord error;
    std::function<bool()> writeCheck;

    // Fetching as shown: Open only counts the rows. Their row ids are read in table order as
    // far as rows are asked for, and a row's values with its page of rows when they are first
    // asked for; only the pages asked for last keep their values. So a grid over tens of
    // thousands of rows costs what it shows.
    static constexpr int kPageRows = 64;
    static constexpr std::size_t kPagesKept = 64;
    static constexpr int kIdsAtOnce = 512;
    bool fetchAsShown = false;  // the choice, kept from one opening to the next
    bool partial = false;       // some rows have not been read
    std::deque<int> pagesKept;  // the page asked for last at the back
    QVariantList nullRow;       // what a row that cannot be read shows
    int idsCounted = 0;         // rows counted at opening; rows after them were added here
    int idsKnown = 0;           // rows [0, idsKnown) have their row id; rows holds at least these
    qint64 topId = 0;           // the highest row id at opening
    QSet<qint64> addedIds;      // rows added here whose row id is not above topId

    // Every row of the set's table: rows holds those reached so far.
    int rowTotal() const { return partial ? std::max(int(rows.size()), idsCounted) : int(rows.size()); }

    const QVariantList& valuesOf(int i)
    {
        if (!partial) return rows[i].values;
        const int page = i / kPageRows;
        if (i >= int(rows.size()) || rows[i].values.isEmpty()) {
            readPage(page);
            if (i >= int(rows.size()) || rows[i].values.isEmpty()) return nullRow;
        } else if (!pagesKept.empty() && pagesKept.back() != page) {
            const auto it = std::find(pagesKept.begin(), pagesKept.end(), page);
            if (it != pagesKept.end()) {
                pagesKept.erase(it);
                pagesKept.push_back(page);
            }
        }
        return rows[i].values;
    }

    // The rows counted at opening: all of them, the last ones gone, from index from on.
    void markGone(int from)
    {
        if (int(rows.size()) < idsCounted) rows.resize(idsCounted);
        for (int i = from; i < idsCounted; ++i) {
            rows[i].gone = true;
            rows[i].values = nullRow;
        }
        idsKnown = idsCounted;
    }

    // The row ids of the rows before end, read on from the last one known. Rows that another
    // connection deleted since the opening leave the last rows without a row id: they are gone.
    bool readIds(int end)
    {
        end = std::min(end, idsCounted);
        if (!partial || idsKnown >= end) return true;
        QSqlDatabase db = database(error);
        if (!db.isValid()) return false;
        const int limit = std::max(end - idsKnown, kIdsAtOnce);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT rowid FROM ") + quoteIdentifier(table) + QStringLiteral(" WHERE rowid <= ?") +
                       (idsKnown > 0 ? QStringLiteral(" AND rowid > ?") : QString()) +
                       QStringLiteral(" ORDER BY rowid LIMIT ?"))) {
            error.set(q.lastError());
            return false;
        }
        int b = 0;
        q.bindValue(b++, topId);
        if (idsKnown > 0) q.bindValue(b++, rows[idsKnown - 1].rowid);
        q.bindValue(b, limit);
        if (!q.exec()) {
            error.set(q.lastError());
            return false;
        }
        const int reach = std::min(idsKnown + limit, idsCounted);
        if (int(rows.size()) < reach) rows.resize(reach);
        int given = 0;
        while (idsKnown < idsCounted && q.next()) {
            ++given;
            const qint64 id = q.value(0).toLongLong();
            if (!addedIds.contains(id)) rows[idsKnown++].rowid = id;
        }
        if (given < limit && idsKnown < idsCounted) markGone(idsKnown);
        return true;
    }

    // Reads the rows of [begin, end) that have not been read, by row id; a row the table no
    // longer holds is gone and shows nulls. False when the table cannot be read.
    bool readRows(int begin, int end)
    {
        if (!readIds(end)) return false;
        QHash<qint64, int> wanted;
        qint64 low = 0, high = 0;
        for (int i = begin; i < end; ++i) {
            const Row& r = rows[i];
            if (r.deleted || r.gone || !r.values.isEmpty()) continue;
            if (wanted.isEmpty() || r.rowid < low) low = r.rowid;
            if (wanted.isEmpty() || r.rowid > high) high = r.rowid;
            wanted.insert(r.rowid, i);
        }
        if (wanted.isEmpty()) return true;
        QSqlDatabase db = database(error);
        if (!db.isValid()) return false;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT rowid, * FROM ") + quoteIdentifier(table) +
                       QStringLiteral(" WHERE rowid BETWEEN ? AND ? ORDER BY rowid"))) {
            error.set(q.lastError());
            return false;
        }
        q.bindValue(0, low);
        q.bindValue(1, high);
        if (!q.exec()) {
            error.set(q.lastError());
            return false;
        }
        while (q.next()) {
            const auto it = wanted.constFind(q.value(0).toLongLong());
            if (it == wanted.constEnd()) continue;  // a row added since the opening
            rows[*it].values = valuesFrom(q, 1, names.size());
            wanted.erase(it);
        }
        for (const int i : std::as_const(wanted)) {
            rows[i].gone = true;
            rows[i].values = nullRow;
        }
        return true;
    }

    void readPage(int page)
    {
        const int begin = page * kPageRows;
        if (!readRows(begin, std::min(rowTotal(), begin + kPageRows))) return;
        pagesKept.push_back(page);
        while (pagesKept.size() > kPagesKept) {
            const int dropped = pagesKept.front();
            pagesKept.pop_front();
            const int end = std::min<int>(int(rows.size()), (dropped + 1) * kPageRows);
            for (int i = dropped * kPageRows; i < end; ++i)
                if (!rows[i].gone) rows[i].values = QVariantList();
        }
    }

    // Filters, sorts and finds look at every row: the rows not read yet are read now; those
    // that cannot be read show nulls and take no writes.
    void readAll()
    {
        if (!partial) return;
        readRows(0, rowTotal());
        if (int(rows.size()) < idsCounted) rows.resize(idsCounted);
        for (Row& r : rows) {
            if (!r.values.isEmpty()) continue;
            r.values = nullRow;
            r.gone = !r.deleted;
        }
        partial = false;
        pagesKept.clear();
    }

    // The row at index i with its row id (read first when needed); none when it cannot be read.
    Row* rowAt(int i)
    {
        if (!readIds(i + 1) || i >= int(rows.size())) return nullptr;
        return &rows[i];
    }

    // Opening: how many rows the table holds and the highest row id; false with the reason.
    bool countRows(QSqlQuery& q, const QString& quoted, ErrorRecord& failed)
    {
        // Counting goes through every page of an index once: a small page cache meanwhile
        // saves allocating room for pages that are not read again.
        QVariant cacheSize;
        if (q.exec(QStringLiteral("PRAGMA cache_size")) && q.next()) cacheSize = q.value(0);
        if (cacheSize.isValid()) q.exec(QStringLiteral("PRAGMA cache_size = 16"));
        // count and max apart: together they would read the whole table
        const bool counted = q.exec(QStringLiteral("SELECT count(*) FROM ") + quoted) && q.next();
        if (counted) idsCounted = q.value(0).toInt();
        else failed.set(q.lastError());
        if (cacheSize.isValid()) q.exec(QStringLiteral("PRAGMA cache_size = ") + QString::number(cacheSize.toLongLong()));
        if (!counted) return false;
        if (!q.exec(QStringLiteral("SELECT max(rowid) FROM ") + quoted) || !q.next()) {
            failed.set(q.lastError());
            return false;
        }
        topId = q.value(0).toLongLong();
        idsKnown = 0;
        addedIds.clear();
        return true;
    }

    int columnOf(const QString& name) const
    {
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i) == name) return i;
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }

    bool hasStoredCurrent() const { return !onGap && pos >= 0 && pos < view.size(); }

    // A statement on the connection failed, or succeeded: the connection's LastError() tells the
    // same, so a form can name the cause without reading the table again.
    void failSql(const ErrorRecord& why)
    {
        error = why;
        if (auto st = cn.lock(); st && st->open) st->error = why;
    }
    void failSql(const QSqlError& e)
    {
        ErrorRecord why;
        why.set(e);
        failSql(why);
    }
    void sqlSucceeded()
    {
        error.clear();
        if (auto st = cn.lock(); st && st->open) st->error.clear();
    }

    // The connection's database; invalid, with why in failed, when the connection is closed.
    QSqlDatabase database(ErrorRecord& failed) const
    {
        auto st = cn.lock();
        if (!st || !st->open) {
            if (st && st->error.failure != Failure::None) failed = st->error;
            else failed.set(Failure::Refused, notOpenReason());
            return QSqlDatabase();
        }
        return QSqlDatabase::database(st->name, false);
    }

    // The filter with its values converted once, for quick tests of many rows.
    struct CompiledCondition {
        int column = -1;
        QVariant value;
        QString text;
        std::optional<double> number;
        bool valueIsNumber = false;
        bool valueIsNull = false;
    };
    QVector<CompiledCondition> compiled;

    void compileFilter()
    {
        compiled.clear();
        for (const Condition& c : filter) {
            CompiledCondition cc;
            cc.column = columnOf(c.field);
            cc.value = c.value;
            cc.valueIsNull = isNullValue(c.value);
            cc.valueIsNumber = isNumberVariant(c.value);
            cc.text = c.value.toString();
            cc.number = numberOf(c.value);
            compiled << cc;
        }
    }

    bool matches(const Row& r) const
    {
        for (const CompiledCondition& c : compiled) {
            if (c.column < 0 || c.valueIsNull) return false;
            const QVariant& v = r.values.at(c.column);  // every row is read while a filter is set (readAll)
            if (isNullValue(v)) return false;
            if (isNumberVariant(v)) {
                if (!c.number || v.toDouble() != *c.number) return false;
            } else if (c.valueIsNumber) {
                const std::optional<double> n = numberOf(v);
                if (!n || *n != *c.number) return false;
            } else if (!textEqual(v.toString(), c.text)) {
                return false;
            }
        }
        return true;
    }

    // The rows of rowsOf are asked of the database with a condition that lets through every row
    // the filter could take (numbers equal by value, and every text or blob, which the filter
    // compares its own way); keepRowsOf() then leaves exactly the rows the filter takes.
    bool rowsWhere(const QStringList& columns, QString& where, ErrorRecord& failed) const
    {
        for (const Condition& c : rowsOf) {
            const int column = fieldIndexOf(columns, c.field);
            if (column < 0) {
                failed.set(Failure::Refused, noFieldReason(c.field));
                return false;
            }
            const QString quoted = quoteIdentifier(columns.at(column));
            QString test;
            if (isNullValue(c.value)) test = QStringLiteral("0");
            else if (numberOf(c.value)) test = QStringLiteral("(typeof(%1) IN ('text','blob') OR CAST(%1 AS REAL) = ?)").arg(quoted);
            else test = QStringLiteral("typeof(%1) IN ('text','blob')").arg(quoted);
            where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + test;
        }
        return true;
    }
    void bindRowsOf(QSqlQuery& q) const
    {
        int at = 0;
        for (const Condition& c : rowsOf)
            if (!isNullValue(c.value))
                if (const std::optional<double> n = numberOf(c.value)) q.bindValue(at++, *n);
    }
    void keepRowsOf(const QStringList& columns, std::vector<Row>& read)
    {
        if (rowsOf.isEmpty()) return;
        const QStringList keptNames = names;
        const Criteria keptFilter = filter;
        names = columns;
        filter = rowsOf;
        compileFilter();
        read.erase(std::remove_if(read.begin(), read.end(), [&](const Row& r) { return !matches(r); }), read.end());
        names = keptNames;
        filter = keptFilter;
        compileFilter();
    }

    // Every stored row in sort order (table order without a sort); kept up to date as rows
    // are added or changed, so a new filter does not sort again.
    QVector<int> ordered;
    bool orderedValid = false;
    QVector<int> sortColumns;
    QVector<bool> sortDescending;
    std::vector<std::vector<SortValue>> sortValues;  // [sort key][row]

    void computeSortValues(int row)
    {
        for (int k = 0; k < sortColumns.size(); ++k) {
            if (int(sortValues[k].size()) <= row) sortValues[k].resize(rows.size());
            sortValues[k][row] = sortValueOf(rows[row].values.at(sortColumns[k]));
        }
    }

    void compileSort()
    {
        sortColumns.clear();
        sortDescending.clear();
        for (const SortKey& k : sort) {
            const int c = columnOf(k.field);
            if (c < 0) continue;
            sortColumns << c;
            sortDescending << k.descending;
        }
        orderedValid = false;
    }

    bool before(int a, int b) const
    {
        for (int k = 0; k < sortColumns.size(); ++k) {
            int c = compareSortValues(sortValues[k][a], sortValues[k][b]);
            if (sortDescending[k]) c = -c;
            if (c != 0) return c < 0;
        }
        return a < b;  // equal keys keep table order
    }

    void buildOrdered()
    {
        ordered.resize(rowTotal());
        std::iota(ordered.begin(), ordered.end(), 0);
        sortValues.assign(sortColumns.size(), {});
        if (!sortColumns.isEmpty()) {
            for (auto& column : sortValues) column.resize(rows.size());
            for (int i = 0; i < int(rows.size()); ++i) computeSortValues(i);
            std::sort(ordered.begin(), ordered.end(), [this](int a, int b) { return before(a, b); });
        }
        orderedValid = true;
    }

    // Puts row i (new, or with changed values) at its place in the sort order.
    void placeOrdered(int i, bool isNew)
    {
        if (!orderedValid) return;
        if (!isNew) ordered.removeOne(i);
        if (sortColumns.isEmpty()) {
            // table order: by position in rows
            auto it = std::lower_bound(ordered.begin(), ordered.end(), i);
            ordered.insert(it, i);
            return;
        }
        computeSortValues(i);
        auto it = std::upper_bound(ordered.begin(), ordered.end(), i, [this](int a, int b) { return before(a, b); });
        ordered.insert(it, i);
    }
};

Recordset::Recordset(QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) {}

Recordset::~Recordset() = default;

// ---------------------------------------------------------------------------------------------
// Opening

bool Recordset::Open(const QString& table, Connection& cn) { return Open(table, cn, {}); }

bool Recordset::Open(const QString& table, Connection& cn, const Criteria& rowsOf)
{
    Close();
    d->cn = cn.state();
    d->isTable = true;
    d->rowsOf = rowsOf;
    d->readOnly = cn.OpenMode() == Connection::ReadOnly;
    d->sql.clear();
    d->params.clear();
    // A list of tables that cannot be read (a database another program holds) is not a
    // missing table.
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
    return Requery();
}

bool Recordset::OpenQuery(Connection& cn, const QString& sql, const QVariantList& params)
{
    Close();
    d->cn = cn.state();
    d->isTable = false;
    d->readOnly = true;
    d->table.clear();
    d->rowsOf.clear();
    d->sql = sql;
    d->params = params;
    return Requery();
}

// A read that failed leaves an open recordset with the rows it had, and a new one closed.
bool Recordset::failRequery(const ErrorRecord& why)
{
    d->error = why;
    if (!d->open) {
        d->rows.clear();
        d->deletedRows = 0;
        d->view.clear();
        d->partial = false;
        d->pagesKept.clear();
        d->pos = 0;
    }
    return false;
}

bool Recordset::Requery()
{
    // pending changes go, whether or not the rows can be read again
    if (d->mode != EditNone) CancelUpdate();
    ErrorRecord failed;
    QSqlDatabase db = d->database(failed);
    if (!db.isValid()) return failRequery(failed);

    QStringList names;
    QVector<Affinity> affinity;
    std::vector<Row> rows;
    bool ok = true;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (d->isTable) {
            const QString quoted = quoteIdentifier(d->table);
            ok = q.exec(QStringLiteral("PRAGMA table_info(") + quoted + u')');
            if (!ok) failed.set(q.lastError());  // a database another program holds has its tables
            while (ok && q.next()) {
                names << q.value(1).toString();
                affinity << affinityOf(q.value(2).toString());
            }
            q.finish();
            if (ok && names.isEmpty()) {
                ok = false;
                failed.set(Failure::Refused, noTableReason(d->table));
            }
            QString where;
            if (!ok) {
                // failed tells why
            } else if (!d->rowsWhere(names, where, failed)) {
                ok = false;
            } else if (d->fetchAsShown && d->rowsOf.isEmpty()) {
                ok = d->countRows(q, quoted, failed);
            } else if (q.prepare(QStringLiteral("SELECT rowid, * FROM ") + quoted + where + QStringLiteral(" ORDER BY rowid")) &&
                       (d->bindRowsOf(q), q.exec())) {
                const int n = names.size();
                while (q.next()) {
                    Row r;
                    r.rowid = q.value(0).toLongLong();
                    r.values = valuesFrom(q, 1, n);
                    rows.push_back(std::move(r));
                }
                // a damaged page further on ends the rows early: that is no whole table
                if (q.lastError().isValid()) {
                    ok = false;
                    failed.set(q.lastError());
                } else {
                    d->keepRowsOf(names, rows);
                }
            } else {
                ok = false;
                failed.set(q.lastError());
            }
        } else {
            if (!q.prepare(d->sql)) {
                ok = false;
                failed.set(q.lastError());
            } else {
                for (int i = 0; i < d->params.size(); ++i) q.bindValue(i, d->params.at(i));
                if (!q.exec()) {
                    ok = false;
                    failed.set(q.lastError());
                } else {
                    const QSqlRecord rec = q.record();
                    for (int i = 0; i < rec.count(); ++i) {
                        // SQLite names a column taken out of a parenthesised join "No:1" when
                        // the join holds several "No"; the statement itself named it "No".
                        QString name = rec.fieldName(i);
                        static const QRegularExpression dup(QStringLiteral("^(.+):\\d+$"));
                        const QRegularExpressionMatch m = dup.match(name);
                        if (m.hasMatch()) name = m.captured(1);
                        names << name;
                        affinity << Affinity::None;
                    }
                    const int n = names.size();
                    qint64 seq = 0;
                    while (q.next()) {
                        Row r;
                        r.rowid = ++seq;
                        r.values = valuesFrom(q, 0, n);
                        rows.push_back(std::move(r));
                    }
                    if (q.lastError().isValid()) {
                        ok = false;
                        failed.set(q.lastError());
                    }
                }
            }
        }
        q.finish();
    }

    if (!ok) {
        d->failSql(failed);
        return failRequery(failed);
    }
    d->names = names;
    d->affinity = affinity;
    d->rows = std::move(rows);
    d->deletedRows = 0;
    d->partial = d->isTable && d->fetchAsShown && d->rowsOf.isEmpty();
    d->pagesKept.clear();
    d->nullRow = QVariantList(names.size());
    d->compileSort();
    d->open = true;
    d->sqlSucceeded();
    applyView(false);
    return true;
}

void Recordset::Close()
{
    const bool wasOpen = d->open;
    d->open = false;
    d->mode = EditNone;
    d->buffer.clear();
    d->dirty.clear();
    d->rows.clear();
    d->deletedRows = 0;
    d->view.clear();
    d->partial = false;
    d->pagesKept.clear();
    d->names.clear();
    d->affinity.clear();
    d->filter.clear();
    d->sort.clear();
    d->ordered.clear();
    d->orderedValid = false;
    d->pos = 0;
    d->onGap = false;
    if (wasOpen) {
        emit rowsReset();
        emit currentChanged();
    }
}

void Recordset::setFetchAsShown(bool on) { d->fetchAsShown = on; }

bool Recordset::IsOpen() const { return d->open; }
bool Recordset::IsReadOnly() const { return d->readOnly; }
QString Recordset::TableName() const { return d->isTable ? d->table : QString(); }

// Rebuilds the set from the rows, the filter and the sort; the first row becomes current.
void Recordset::applyView(bool keepCurrent)
{
    qint64 keepRowid = -1;
    if (keepCurrent) d->readIds(d->rowTotal());
    if (keepCurrent && d->hasStoredCurrent()) keepRowid = d->rows[d->view[d->pos]].rowid;
    if (!d->filter.isEmpty() || !d->sortColumns.isEmpty()) d->readAll();
    if (!d->orderedValid) d->buildOrdered();
    d->compileFilter();
    if (d->compiled.isEmpty() && d->deletedRows == 0) {
        d->view = d->ordered;  // every row: shared until either changes
    } else {
        d->view.clear();
        d->view.reserve(d->ordered.size());
        for (const int i : std::as_const(d->ordered)) {
            if (i < int(d->rows.size())) {  // rows not reached yet are neither deleted nor filtered
                const Row& r = d->rows[i];
                if (r.deleted) continue;
                if (!d->compiled.isEmpty() && !d->matches(r)) continue;
            }
            d->view << i;
        }
    }
    d->onGap = false;
    d->pos = 0;
    if (keepRowid >= 0) {
        for (int i = 0; i < d->view.size(); ++i)
            if (d->rows[d->view[i]].rowid == keepRowid) {
                d->pos = i;
                break;
            }
    }
    emit rowsReset();
    emit currentChanged();
}

void Recordset::emitCurrent() { emit currentChanged(); }

struct Recordset::SavedRows {
    QStringList names;
    std::vector<Row> rows;
};

std::shared_ptr<const Recordset::SavedRows> Recordset::saveRows() const
{
    return std::make_shared<const SavedRows>(SavedRows{d->names, d->rows});
}

void Recordset::restoreRows(const SavedRows& saved)
{
    if (!d->open || saved.names != d->names) return;  // another table since
    if (d->mode != EditNone) CancelUpdate();
    d->rows = saved.rows;
    d->orderedValid = false;
    applyView(true);
}

// ---------------------------------------------------------------------------------------------
// Position

int Recordset::RecordCount() const { return d->open ? d->view.size() : 0; }

bool Recordset::Bof() const
{
    if (!d->open) return true;
    if (d->mode == EditAdd || d->onGap) return false;
    return d->view.isEmpty() || d->pos < 0;
}

bool Recordset::Eof() const
{
    if (!d->open) return true;
    if (d->mode == EditAdd || d->onGap) return false;
    return d->view.isEmpty() || d->pos >= d->view.size();
}

bool Recordset::HasCurrent() const { return d->open && (d->mode == EditAdd || d->hasStoredCurrent()); }

int Recordset::AbsolutePosition() const
{
    if (!d->open) return 0;
    if (d->mode == EditAdd) return d->view.size() + 1;
    return d->hasStoredCurrent() ? d->pos + 1 : 0;
}

int Recordset::CurrentIndex() const { return d->open && d->mode != EditAdd && d->hasStoredCurrent() ? d->pos : -1; }

bool Recordset::IsAddingNew() const { return d->mode == EditAdd; }

bool Recordset::passesWriteCheck()
{
    if (!d->writeCheck || d->writeCheck()) return true;
    d->error.set(Failure::Refused, QStringLiteral("入力された値を確かめてください。"));
    return false;
}

void Recordset::setWriteCheck(std::function<bool()> check) { d->writeCheck = std::move(check); }

bool Recordset::commitPending()
{
    if (!d->open) return true;
    if (!passesWriteCheck()) return false;
    emit aboutToCommit();
    if (d->mode == EditNone) return true;
    if (d->readOnly) {
        CancelUpdate();
        return true;
    }
    // Update() emits aboutToCommit again; the bound controls have nothing new to give then.
    return Update();
}

bool Recordset::SetAbsolutePosition(int position)
{
    if (!d->open || position < 1 || position > d->view.size()) return false;
    if (d->mode == EditNone && d->hasStoredCurrent() && d->pos == position - 1) return true;
    if (!commitPending()) return false;
    d->pos = position - 1;
    d->onGap = false;
    emitCurrent();
    return true;
}

bool Recordset::MoveFirst()
{
    if (!d->open) return false;
    if (!commitPending()) return false;
    d->pos = 0;
    d->onGap = false;
    emitCurrent();
    return true;
}

bool Recordset::MoveLast()
{
    if (!d->open) return false;
    if (!commitPending()) return false;
    d->pos = d->view.isEmpty() ? 0 : d->view.size() - 1;
    d->onGap = false;
    emitCurrent();
    return true;
}

bool Recordset::MoveNext()
{
    if (!d->open) return false;
    if (!commitPending()) return false;
    if (d->onGap) {
        d->onGap = false;  // the row that followed the deleted one now stands at this position
    } else if (d->pos < d->view.size()) {
        ++d->pos;
    }
    if (d->pos < 0) d->pos = 0;
    emitCurrent();
    return true;
}

bool Recordset::MovePrevious()
{
    if (!d->open) return false;
    if (!commitPending()) return false;
    d->onGap = false;
    if (d->pos >= 0) --d->pos;
    if (d->pos > d->view.size()) d->pos = d->view.size();
    emitCurrent();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Fields

int Recordset::FieldCount() const { return d->names.size(); }
QStringList Recordset::FieldNames() const { return d->names; }
QString Recordset::FieldName(int position) const { return d->names.value(position); }
int Recordset::FieldIndex(const QString& name) const { return d->columnOf(name); }

bool Recordset::IsNumericField(int position) const
{
    if (position < 0 || position >= d->names.size()) return false;
    const Affinity a = d->affinity.at(position);
    if (isNumericAffinity(a)) return true;
    if (a != Affinity::None) return false;
    for (const int i : d->view) {
        const QVariant& v = d->valuesOf(i).at(position);
        if (!isNullValue(v)) return isNumberVariant(v);
    }
    return false;
}

QVariant Recordset::Value(int position) const
{
    if (!d->open || position < 0 || position >= d->names.size()) return QVariant();
    if (d->mode != EditNone) return d->buffer.value(position);
    if (!d->hasStoredCurrent()) return QVariant();
    return d->valuesOf(d->view[d->pos]).at(position);
}

QVariant Recordset::Value(const QString& name) const { return Value(d->columnOf(name)); }

QString Recordset::valueText(const QVariant& value)
{
    if (isNullValue(value)) return QString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return vb::numberText(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    default:
        return value.toString();
    }
}

QString Recordset::Text(int position) const { return valueText(Value(position)); }
QString Recordset::Text(const QString& name) const { return valueText(Value(name)); }

bool Recordset::SetValue(int position, const QVariant& value)
{
    if (!d->open) {
        d->error.set(Failure::Refused, notReadReason());
        return false;
    }
    if (position < 0 || position >= d->names.size()) {
        d->error.set(Failure::Refused, noFieldReason(QString::number(position)));
        return false;
    }
    if (d->readOnly) {
        d->error.set(Failure::Refused, readOnlyReason());
        return false;
    }
    if (d->mode == EditNone && !d->hasStoredCurrent()) {
        d->error.set(Failure::Refused, noRowReason());
        return false;
    }
    // The value as the column takes it; a numeric column refuses what is no number.
    QVariant v = value;
    const Affinity a = d->affinity.at(position);
    if (isNullValue(v)) {
        v = QVariant();
    } else if (isNumericAffinity(a)) {
        const std::optional<double> n = numberOf(v);
        if (!n) {
            d->error.set(Failure::Refused, notNumberReason(value.toString()));
            return false;
        }
        if (a == Affinity::Integer) {
            const double r = vb::roundHalfEven(*n);
            if (std::fabs(r) > 9.0e18) {
                d->error.set(Failure::Refused, QStringLiteral("「") + value.toString() + QStringLiteral("」は大きすぎます。"));
                return false;
            }
            v = QVariant(qint64(r));
        } else if (std::floor(*n) == *n && std::fabs(*n) < 9.0e15 && a == Affinity::Numeric) {
            v = QVariant(qint64(*n));
        } else {
            v = QVariant(*n);
        }
    } else if (a == Affinity::Text && isNumberVariant(v)) {
        v = QVariant(valueText(v));
    } else if (v.metaType().id() == QMetaType::QString && v.toString().isNull()) {
        // an empty box is stored one way, whether its text was ever set or not
        v = QVariant(QStringLiteral(""));
    }
    if (d->mode == EditNone) {
        d->mode = EditInProgress;
        d->buffer = d->valuesOf(d->view[d->pos]);
        d->dirty = QVector<bool>(d->names.size(), false);
    }
    d->buffer[position] = v;
    d->dirty[position] = true;
    const int row = d->mode == EditAdd ? d->view.size() : d->pos;
    emit rowChanged(row);
    return true;
}

bool Recordset::SetValue(const QString& name, const QVariant& value)
{
    const int col = d->columnOf(name);
    if (col < 0) {
        d->error.set(Failure::Refused, noFieldReason(name));
        return false;
    }
    return SetValue(col, value);
}

// ---------------------------------------------------------------------------------------------
// Selection

bool Recordset::valuesEqual(const QVariant& stored, const QVariant& wanted)
{
    if (isNullValue(stored) || isNullValue(wanted)) return false;
    const bool sNum = isNumberVariant(stored), wNum = isNumberVariant(wanted);
    if (sNum || wNum) {
        const std::optional<double> a = numberOf(stored);
        const std::optional<double> b = numberOf(wanted);
        if (a && b) return *a == *b;
        return false;
    }
    return textEqual(stored.toString(), wanted.toString());
}

bool Recordset::SetFilter(const Criteria& criteria)
{
    if (!d->open) {
        d->filter = criteria;
        return true;
    }
    for (const Condition& c : criteria) {
        if (d->columnOf(c.field) < 0) {
            d->error.set(Failure::Refused, noFieldReason(c.field));
            return false;
        }
    }
    commitPending();
    if (d->mode != EditNone) CancelUpdate();  // a refused store is not carried into another set
    d->filter = criteria;
    applyView(false);
    return true;
}

void Recordset::ClearFilter() { SetFilter({}); }
bool Recordset::IsFiltered() const { return !d->filter.isEmpty(); }
Criteria Recordset::Filter() const { return d->filter; }

bool Recordset::SetSort(const QList<SortKey>& keys)
{
    if (!d->open) {
        d->sort = keys;
        return true;
    }
    for (const SortKey& k : keys) {
        if (d->columnOf(k.field) < 0) {
            d->error.set(Failure::Refused, noFieldReason(k.field));
            return false;
        }
    }
    commitPending();
    if (d->mode != EditNone) CancelUpdate();
    const QVector<int> oldColumns = d->sortColumns;
    const QVector<bool> oldDescending = d->sortDescending;
    const bool wasValid = d->orderedValid;
    d->sort = keys;
    d->compileSort();
    // the same order again ("KNo ASC", then "KNo") keeps the sorted rows
    if (wasValid && d->sortColumns == oldColumns && d->sortDescending == oldDescending) d->orderedValid = true;
    applyView(false);
    return true;
}

bool Recordset::SetSort(const QString& order)
{
    QList<SortKey> keys;
    const QStringList parts = order.split(u',', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QStringList words = part.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        SortKey k;
        bool desc = false;
        if (words.size() > 1) {
            const QString dir = words.last().toUpper();
            if (dir == QStringLiteral("DESC")) {
                desc = true;
                words.removeLast();
            } else if (dir == QStringLiteral("ASC")) {
                words.removeLast();
            }
        }
        k.field = words.join(u' ');
        if (k.field.startsWith(u'[') && k.field.endsWith(u']')) k.field = k.field.mid(1, k.field.size() - 2);
        k.descending = desc;
        keys << k;
    }
    return SetSort(keys);
}

void Recordset::ClearSort() { SetSort(QList<SortKey>()); }

bool Recordset::Find(const QString& field, const QVariant& value)
{
    if (!d->open) return false;
    const int col = d->columnOf(field);
    if (col < 0) {
        d->error.set(Failure::Refused, noFieldReason(field));
        return false;
    }
    if (!commitPending()) return false;
    d->readAll();
    int start = d->pos < 0 ? 0 : d->pos;
    d->onGap = false;
    for (int i = start; i < d->view.size(); ++i) {
        if (valuesEqual(d->rows[d->view[i]].values.at(col), value)) {
            d->pos = i;
            emitCurrent();
            return true;
        }
    }
    d->pos = d->view.size();
    emitCurrent();
    return false;
}

// ---------------------------------------------------------------------------------------------
// Editing

Recordset::EditMode Recordset::GetEditMode() const { return d->mode; }
QString Recordset::LastError() const { return d->error.reason; }
Failure Recordset::LastFailure() const { return d->error.failure; }

bool Recordset::AddNew()
{
    if (!d->open) {
        d->error.set(Failure::Refused, notReadReason());
        return false;
    }
    if (d->readOnly) {
        d->error.set(Failure::Refused, readOnlyReason());
        return false;
    }
    if (!commitPending()) return false;
    d->posBeforeAdd = d->pos;
    d->gapBeforeAdd = d->onGap;
    d->mode = EditAdd;
    d->buffer = QVariantList();
    for (int i = 0; i < d->names.size(); ++i) d->buffer << QVariant();
    d->dirty = QVector<bool>(d->names.size(), false);
    emit rowInserted(d->view.size());
    emitCurrent();
    return true;
}

bool Recordset::Update()
{
    if (!d->open) {
        d->error.set(Failure::Refused, notReadReason());
        return false;
    }
    if (!passesWriteCheck()) return false;
    emit aboutToCommit();
    if (d->mode == EditNone) return true;
    if (d->readOnly) {
        d->error.set(Failure::Refused, readOnlyReason());
        return false;
    }
    QSqlDatabase db = d->database(d->error);
    if (!db.isValid()) return false;
    const QString quoted = quoteIdentifier(d->table);
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < d->names.size(); ++i) {
        if (!d->dirty.value(i)) continue;
        cols << quoteIdentifier(d->names.at(i));
        vals << d->buffer.at(i);
    }
    qint64 rowid = -1;
    {
        QSqlQuery q(db);
        if (d->mode == EditAdd) {
            QString sql = QStringLiteral("INSERT INTO ") + quoted;
            if (cols.isEmpty()) {
                sql += QStringLiteral(" DEFAULT VALUES");
            } else {
                QStringList marks;
                for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
                sql += QStringLiteral(" (") + cols.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')';
            }
            if (!q.prepare(sql)) {
                d->failSql(q.lastError());
                return false;
            }
            for (int i = 0; i < vals.size(); ++i) q.bindValue(i, vals.at(i));
            if (!q.exec()) {
                d->failSql(q.lastError());
                return false;
            }
            rowid = q.lastInsertId().toLongLong();
        } else {
            const Row& current = d->rows[d->view[d->pos]];
            if (current.gone) {
                d->error.set(Failure::Refused, rowGoneReason());
                return false;
            }
            rowid = current.rowid;
            if (!cols.isEmpty()) {
                QStringList sets;
                for (const QString& c : cols) sets << c + QStringLiteral("=?");
                if (!q.prepare(QStringLiteral("UPDATE ") + quoted + QStringLiteral(" SET ") + sets.join(u',') +
                               QStringLiteral(" WHERE rowid=?"))) {
                    d->failSql(q.lastError());
                    return false;
                }
                int i = 0;
                for (; i < vals.size(); ++i) q.bindValue(i, vals.at(i));
                q.bindValue(i, rowid);
                if (!q.exec()) {
                    d->failSql(q.lastError());
                    return false;
                }
                if (q.numRowsAffected() != 1) {
                    d->error.set(Failure::Refused, rowGoneReason());
                    return false;
                }
            }
        }
        q.finish();
    }
    // The row as stored (column defaults, the column's own conversions).
    QVariantList stored = d->buffer;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (q.prepare(QStringLiteral("SELECT * FROM ") + quoted + QStringLiteral(" WHERE rowid=?"))) {
            q.bindValue(0, rowid);
            if (q.exec() && q.next()) {
                stored.clear();
                for (int i = 0; i < d->names.size(); ++i) stored << q.value(i);
            }
        }
        q.finish();
    }
    const EditMode was = d->mode;
    d->mode = EditNone;
    d->buffer.clear();
    d->dirty.clear();
    d->sqlSucceeded();
    if (was == EditAdd) {
        Row r;
        r.rowid = rowid;
        r.values = stored;
        if (d->partial) {
            // after every row counted at opening; a row id among theirs is not read twice
            if (int(d->rows.size()) < d->idsCounted) d->rows.resize(d->idsCounted);
            if (rowid <= d->topId) d->addedIds.insert(rowid);
        }
        d->rows.push_back(std::move(r));
        d->placeOrdered(int(d->rows.size()) - 1, true);
        d->view << int(d->rows.size()) - 1;
        d->pos = d->view.size() - 1;
        d->onGap = false;
    } else {
        d->rows[d->view[d->pos]].values = stored;
        d->placeOrdered(d->view[d->pos], false);
    }
    emit rowChanged(d->pos);
    emitCurrent();
    return true;
}

void Recordset::CancelUpdate()
{
    if (d->mode == EditNone) {
        emitCurrent();  // bound controls show the stored values again
        return;
    }
    const EditMode was = d->mode;
    d->mode = EditNone;
    d->buffer.clear();
    d->dirty.clear();
    if (was == EditAdd) {
        emit rowRemoved(d->view.size());
        d->pos = d->posBeforeAdd;
        d->onGap = d->gapBeforeAdd;
    } else {
        emit rowChanged(d->pos);
    }
    emitCurrent();
}

bool Recordset::Delete()
{
    if (!d->open) {
        d->error.set(Failure::Refused, notReadReason());
        return false;
    }
    if (d->mode == EditAdd) {
        CancelUpdate();
        return true;
    }
    if (!d->hasStoredCurrent()) {
        d->error.set(Failure::Refused, noRowReason());
        return false;
    }
    if (d->readOnly) {
        d->error.set(Failure::Refused, readOnlyReason());
        return false;
    }
    QSqlDatabase db = d->database(d->error);
    if (!db.isValid()) return false;
    Row* current = d->rowAt(d->view[d->pos]);
    if (!current) return false;
    Row& row = *current;
    if (row.gone) {
        d->error.set(Failure::Refused, rowGoneReason());
        return false;
    }
    {
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("DELETE FROM ") + quoteIdentifier(d->table) + QStringLiteral(" WHERE rowid=?"))) {
            d->failSql(q.lastError());
            return false;
        }
        q.bindValue(0, row.rowid);
        if (!q.exec()) {
            d->failSql(q.lastError());
            return false;
        }
        if (q.numRowsAffected() != 1) {
            d->error.set(Failure::Refused, rowGoneReason());
            return false;
        }
        q.finish();
    }
    d->mode = EditNone;
    d->buffer.clear();
    d->dirty.clear();
    row.deleted = true;
    ++d->deletedRows;
    const int removed = d->pos;
    d->view.remove(removed);
    d->onGap = true;
    d->sqlSucceeded();
    emit rowRemoved(removed);
    emitCurrent();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Numbering and row access

qint64 Recordset::PeekNextKey(const QString& keyField) const
{
    const int col = d->columnOf(keyField);
    if (!d->open || col < 0 || d->view.isEmpty()) return 1;
    const std::optional<double> n = numberOf(d->valuesOf(d->view.last()).at(col));
    if (!n) return 1;
    return qint64(vb::roundHalfEven(*n)) + 1;
}

qint64 Recordset::NextKey(const QString& keyField)
{
    if (d->open && !d->view.isEmpty()) MoveLast();
    return PeekNextKey(keyField);
}

QVariant Recordset::RowValue(int row, int position) const
{
    if (!d->open || position < 0 || position >= d->names.size()) return QVariant();
    if (d->mode == EditAdd && row == d->view.size()) return d->buffer.value(position);
    if (row < 0 || row >= d->view.size()) return QVariant();
    if (d->mode == EditInProgress && row == d->pos && !d->onGap) return d->buffer.value(position);
    return d->valuesOf(d->view[row]).at(position);
}

QString Recordset::RowText(int row, int position) const { return valueText(RowValue(row, position)); }

}  // namespace db
