/*
 * Converts an older customer database by copying its customer and vehicle tables, position by
 * position, into a fresh copy of the template. ConvertCustomerDb checks the chosen path, writes a
 * backup, and copies the template to the converted file. It then opens both files and runs
 * copyTable for customers, copyTable for vehicles and copyLastKeys inside one transaction on the
 * target. The ConversionResult holds the counts that complete() compares, and CopyConvertedBack
 * puts the converted file over the chosen one only when they agree.
 */
#include "customers/conversion.h"

#include "customers/customerstore.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/report.h"
#include "platform/db/rowwrite.h"
#include "platform/files/files.h"
#include "platform/vb/format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// The number of leading columns copied per table. The target table must have at least this many,
// and any target column past them is left out of the insert.
constexpr int kCustomerFields = 18;
constexpr int kVehicleFields = 19;
constexpr int kKataSitei = 10;  // vehicle field positions the conversion can reformat
constexpr int kRuibetu = 11;

int countRows(db::Connection& cn, const QString& table)
{
    QSqlQuery q(cn.database());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM ") + db::quoteIdentifier(cn.TableName(table))) || !q.next())
        return 0;
    return q.value(0).toInt();
}

// A canonical path resolves links but is empty for a file that does not exist, so the absolute
// path is used then. Both sides of each comparison go through here, so one file reached by two
// paths compares equal.
QString canonical(const QString& file)
{
    const QFileInfo info(file);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

// A name for the backup that no earlier backup has (two conversions within one second).
QString backupName(const QString& folder, const QString& stamp)
{
    QString name = folder + QStringLiteral("/KokyakuDB_") + stamp + QStringLiteral(".db");
    // With stamp S the names tried are KokyakuDB_S.db, then KokyakuDB_S_2.db, KokyakuDB_S_3.db and
    // so on, until one does not exist.
    for (int i = 2; QFileInfo::exists(name); ++i)
        name = folder + QStringLiteral("/KokyakuDB_%1_%2.db").arg(stamp).arg(i);
    return name;
}

// oldRows is counted before the copy. refusedFields counts values ColumnValue would not turn into
// the column's type, which are bound as null. refusedRows counts inserts that failed.
struct TableCopy {
    int oldRows = 0;
    int refusedFields = 0;
    int refusedRows = 0;
};

// Every row of the old table into the new one, field k to field k, in key order; a position
// the old table lacks gives "". Values go as text; a number column takes text that reads as
// a number and leaves any other text empty (counted).
bool copyTable(db::Connection& from, db::Connection& to, const QString& table, const QString& key, int fields,
               bool reformat, TableCopy& out, QString* error)
{
    const QList<db::ColumnInfo> oldColumns = db::TableColumns(from, table);
    const QList<db::ColumnInfo> newColumns = db::TableColumns(to, table);
    // The target decides the column names. The old table may have fewer columns than fields, but
    // the target may not.
    if (newColumns.size() < fields) {
        *error = QStringLiteral("変換先の表「%1」の項目が %2 個しかありません。").arg(table).arg(newColumns.size());
        return false;
    }
    out.oldRows = countRows(from, table);
    // The key column is matched without case. When the old table lacks it, rows come in rowid
    // order only; when it has it, rowid breaks ties between equal keys.
    bool hasKey = false;
    for (const auto& c : oldColumns) hasKey = hasKey || c.name.compare(key, Qt::CaseInsensitive) == 0;

    QSqlQuery read(from.database());
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT * FROM ") + db::quoteIdentifier(from.TableName(table)) +
                   QStringLiteral(" ORDER BY ") + (hasKey ? db::quoteIdentifier(key) + QStringLiteral(", ") : QString()) +
                   QStringLiteral("rowid"))) {
        *error = db::reasonOf(read.lastError());
        return false;
    }
    QStringList names;
    // The insert names the target's first fields columns, so old column k lands in new column k
    // whatever either is called.
    for (int k = 0; k < fields; ++k) names << newColumns.at(k).name;
    QSqlQuery write(to.database());
    if (!write.prepare(db::InsertStatement(to.TableName(table), names))) {
        *error = db::reasonOf(write.lastError());
        return false;
    }
    const int oldFields = oldColumns.size();
    while (read.next()) {
        for (int k = 0; k < fields; ++k) {
            QString text = k < oldFields ? db::Recordset::valueText(read.value(k)) : QString();
            // Only non-empty text at the two vehicle positions is reformatted, e.g. 123 under
            // "00000" becomes 00123. When Format gives no value, the text goes on unchanged.
            if (reformat && !text.isEmpty() && (k == kKataSitei || k == kRuibetu))
                text = vb::Format(text, k == kKataSitei ? QStringLiteral("00000") : QStringLiteral("0000")).value_or(text);
            // a value the old database did not hold stays one it does not hold
            const bool held = k < oldFields && !read.value(k).isNull();
            std::optional<QVariant> value = held ? db::ColumnValue(newColumns.at(k), text) : std::optional<QVariant>(QVariant());
            if (!value) {
                ++out.refusedFields;
                value = QVariant();
            }
            write.bindValue(k, *value);
        }
        // A failed insert is only counted and the loop goes on, so every row is tried and
        // complete() sees the loss.
        if (!write.exec()) ++out.refusedRows;
    }
    // A read error after the loop means the rows stopped before the end. That fails the whole copy
    // rather than being counted.
    if (read.lastError().isValid()) {
        *error = db::reasonOf(read.lastError());
        return false;
    }
    return true;
}

// The highest keys ever handed out go with the data, so that none is given out twice.
bool copyLastKeys(db::Connection& from, db::Connection& to, QString* error)
{
    if (!from.HasTable(kLastKeysTable)) return true;
    QSqlQuery read(from.database());
    if (!read.exec(QStringLiteral("SELECT TableName, LastKey FROM ") + db::quoteIdentifier(from.TableName(kLastKeysTable))))
        return true;  // a counter of another layout is not ours to carry
    if (!to.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + db::quoteIdentifier(kLastKeysTable) +
                    QStringLiteral(" (TableName TEXT PRIMARY KEY, LastKey INTEGER)"))) {
        *error = to.LastError();
        return false;
    }
    while (read.next()) {
        // INSERT OR REPLACE lets the old file's value overwrite a row with the same table name
        // that the target already held.
        if (!to.Execute(QStringLiteral("INSERT OR REPLACE INTO ") + db::quoteIdentifier(to.TableName(kLastKeysTable)) +
                            QStringLiteral(" (TableName, LastKey) VALUES (?, ?)"),
                        {read.value(0), read.value(1)})) {
            *error = to.LastError();
            return false;
        }
    }
    return true;
}

// Returns the result so far with the reason. ran stays false, and any field already set, such as
// backupFile, goes back with it.
ConversionResult stop(ConversionResult r, const QString& error)
{
    r.error = error;
    return r;
}

}  // namespace

QString ConversionResult::countsText() const
{
    // E.g. 120 old and 118 new customers with 2 failed inserts give "120 / 118  :  150 / 150", the
    // not-converted note and the row count of 2.
    QString text = QStringLiteral("%1 / %2  :  %3 / %4").arg(oldCustomers).arg(newCustomers).arg(oldVehicles).arg(newVehicles);
    if (complete()) return text + QStringLiteral("　　変換完了");
    text += QStringLiteral("　　変換できないデータがあります");
    if (refusedRows > 0) text += QStringLiteral("（行 %1 件）").arg(refusedRows);
    if (refusedFields > 0) text += QStringLiteral("（項目 %1 件）").arg(refusedFields);
    return text;
}

bool CopyFileReplacing(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error) *error = files::readErrorText(in);
        return false;
    }
    // The whole source is read into memory. A short read is caught by comparing the bytes read
    // with the file's size before anything is written.
    const QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError || data.size() != in.size()) {
        if (error) *error = files::readErrorText(in);
        return false;
    }
    return files::writeFileAtomic(target, data, error);
}

ConversionResult ConvertCustomerDb(const QString& chosenFile, bool reformat, const QDateTime& now)
{
    ConversionResult r;
    const QString md = files::path(QStringLiteral("md"));
    const QString templateFile = md + QStringLiteral("/Kokyaku_Master.db");
    r.convertedFile = md + QStringLiteral("/NewData/KokyakuDB.db");
    QString error;

    if (!QFileInfo(chosenFile).isFile()) return stop(r, QStringLiteral("選択したファイルがありません。"));
    const QString chosen = canonical(chosenFile);
    // Converting the converted file or the template would mean overwriting the very file being
    // read, since both are replaced further on.
    if (chosen == canonical(r.convertedFile) || chosen == canonical(templateFile))
        return stop(r, QStringLiteral("このファイルは変換の作業用ファイルです。変換するファイルを選択してください。"));
    if (!QFileInfo(templateFile).isFile()) return stop(r, QStringLiteral("変換用の顧客データ（Kokyaku_Master）がありません。"));
    if (!QDir().mkpath(md + QStringLiteral("/NewData")) || !QDir().mkpath(md + QStringLiteral("/BUP")))
        return stop(r, QStringLiteral("作業用のフォルダを作れません。"));

    // The backup comes before anything else is written.
    const QString backup = backupName(md + QStringLiteral("/BUP"), now.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    // A failed backup ends the run with nothing else written. r.backupFile is set only once the
    // copy has succeeded.
    if (!CopyFileReplacing(chosenFile, backup, &error))
        return stop(r, QStringLiteral("バックアップを作れません。") + QStringLiteral("\r\n") + error);
    r.backupFile = backup;
    // The template copy replaces any converted file left by an earlier run, so each run starts
    // from the template.
    if (!CopyFileReplacing(templateFile, r.convertedFile, &error))
        return stop(r, QStringLiteral("変換先のファイルを作れません。") + QStringLiteral("\r\n") + error);

    {
        // why the customer tables of a file cannot be read; empty when they can
        const auto unreadable = [](db::Connection& cn, const QString& file, db::Connection::Mode mode) {
            if (!cn.OpenFile(file, mode)) return cn.LastError();
            const QString why = db::unreadableReason(cn, kCustomerTable);
            return why.isEmpty() ? db::unreadableReason(cn, kVehicleTable) : why;
        };
        db::Connection from;
        if (const QString why = unreadable(from, chosenFile, db::Connection::ReadOnly); !why.isEmpty())
            return stop(r, QStringLiteral("選択したファイルの顧客データを開けません。") + QStringLiteral("\r\n") + why);
        db::Connection to;
        if (const QString why = unreadable(to, r.convertedFile, db::Connection::ReadWrite); !why.isEmpty())
            return stop(r, QStringLiteral("変換先のファイルを開けません。") + QStringLiteral("\r\n") + why);

        TableCopy customers, vehicles;
        // The three copies and the commit must all succeed. The first failure ends the run with
        // its error, and ran is still false.
        db::Transaction t(to);
        if (!copyTable(from, to, kCustomerTable, QStringLiteral("KNo"), kCustomerFields, false, customers, &error) ||
            !copyTable(from, to, kVehicleTable, QStringLiteral("SNo"), kVehicleFields, reformat, vehicles, &error) ||
            !copyLastKeys(from, to, &error) || !t.Commit(&error))
            return stop(r, QStringLiteral("変換できませんでした。") + QStringLiteral("\r\n") + error);
        r.oldCustomers = customers.oldRows;
        r.oldVehicles = vehicles.oldRows;
        r.refusedFields = customers.refusedFields + vehicles.refusedFields;
        r.refusedRows = customers.refusedRows + vehicles.refusedRows;
        // The new counts are read from the target after the commit, so they count what the file
        // now holds rather than what was tried.
        r.newCustomers = countRows(to, kCustomerTable);
        r.newVehicles = countRows(to, kVehicleTable);
    }  // both connections closed: the files may be copied now
    r.ran = true;
    return r;
}

bool CopyConvertedBack(const ConversionResult& result, const QString& chosenFile, QString* error)
{
    if (!result.complete()) {
        if (error) *error = QStringLiteral("変換できなかったデータがあるため、貼り付けません。");
        return false;
    }
    if (!CopyFileReplacing(result.convertedFile, chosenFile, error)) return false;
    // The converted file is removed only after the chosen file has been replaced.
    QFile::remove(result.convertedFile);
    return true;
}
