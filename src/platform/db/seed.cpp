#include "platform/db/seed.h"

#include "platform/files/files.h"
#include "platform/vb/sjis.h"

#include <QAtomicInteger>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

// Seeds are the files of data/seed/, built into the program under ":/seed/".
//  - "<name>.sql": an SQL script whose first line names the database it makes, relative to the
//    program folder: "-- target: temp/PartDB.db".
//  - "kdata.txt": the company file, kept as UTF-8 in the source; installed as temp/kdata.txt in
//    Shift-JIS with CR LF line ends.
// Nothing that already exists is touched.

namespace {

const QString kSeedRoot = QStringLiteral(":/seed");

// Splits a script into statements at ";" outside quotes, brackets and comments.
QStringList splitStatements(const QString& script)
{
    QStringList out;
    QString current;
    enum { Normal, Single, Double, Bracket, LineComment, BlockComment } state = Normal;
    const int n = script.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        switch (state) {
        case Normal:
            if (c == u'-' && next == u'-') {
                state = LineComment;
                ++i;
                continue;
            }
            if (c == u'/' && next == u'*') {
                state = BlockComment;
                ++i;
                continue;
            }
            if (c == u';') {
                if (!current.trimmed().isEmpty()) out << current.trimmed();
                current.clear();
                continue;
            }
            if (c == u'\'') state = Single;
            else if (c == u'"') state = Double;
            else if (c == u'[') state = Bracket;
            current += c;
            break;
        case Single:
            current += c;
            if (c == u'\'') state = Normal;  // a doubled quote re-enters at once
            break;
        case Double:
            current += c;
            if (c == u'"') state = Normal;
            break;
        case Bracket:
            current += c;
            if (c == u']') state = Normal;
            break;
        case LineComment:
            if (c == u'\n') {
                state = Normal;
                current += c;
            }
            break;
        case BlockComment:
            if (c == u'*' && next == u'/') {
                state = Normal;
                ++i;
            }
            break;
        }
    }
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

// The target named by the first line ("-- target: temp/X.db"), checked to stay in the folder.
QString targetOf(const QString& script)
{
    const QString first = script.section(u'\n', 0, 0).trimmed();
    const QString prefix = QStringLiteral("-- target:");
    if (!first.startsWith(prefix)) return QString();
    const QString rel = first.mid(prefix.size()).trimmed();
    if (rel.isEmpty() || rel.startsWith(u'/') || rel.contains(u'\\')) return QString();
    for (const QString& part : rel.split(u'/'))
        if (part.isEmpty() || part == QStringLiteral(".") || part == QStringLiteral("..")) return QString();
    return rel;
}

// Runs the script into a new file and renames it to target; a failed seed leaves no file.
bool buildDatabase(const QString& script, const QString& target)
{
    static QAtomicInteger<quint64> counter;
    const QString name = QStringLiteral("mivorex-seed-%1").arg(++counter);
    bool ok = QDir().mkpath(QFileInfo(target).absolutePath());
    const QString temp = files::temporaryPathFor(target);
    if (ok) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(temp);
        ok = db.open();
        if (ok) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("PRAGMA journal_mode=OFF")) && db.transaction();
            q.finish();
            if (ok) {
                for (const QString& stmt : splitStatements(script)) {
                    if (!q.exec(stmt)) {
                        qWarning("seed %s: %s", qPrintable(target), qPrintable(q.lastError().text()));
                        ok = false;
                        break;
                    }
                    q.finish();
                }
                if (ok) ok = db.commit();
                else db.rollback();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // QFile::rename never replaces an existing file.
    ok = ok && QFile::rename(temp, target);
    if (!ok) QFile::remove(temp);
    return ok || QFileInfo::exists(target);
}

// Writes a built database under a temporary name and renames it into place.
bool copyDatabase(const QByteArray& bytes, const QString& target)
{
    if (QFileInfo::exists(target)) return true;
    QDir().mkpath(QFileInfo(target).absolutePath());
    return files::writeFileAtomic(target, bytes, nullptr, files::Sync::Later) || QFileInfo::exists(target);
}

bool installCompanyFile(const QString& source)
{
    const QString target = files::path(QStringLiteral("temp/kdata.txt"));
    if (QFileInfo::exists(target)) return true;
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QString text = QString::fromUtf8(f.readAll());
    text.remove(u'\r');
    QStringList lines = text.split(u'\n');
    if (text.endsWith(u'\n')) lines.removeLast();
    while (lines.size() < 14) lines << QString();
    while (lines.size() > 14) lines.removeLast();
    QDir().mkpath(QFileInfo(target).absolutePath());
    return vb::writeShiftJisLines(target, lines);
}

}  // namespace

bool installSeedDatabases()
{
    bool ok = true;
    QDirIterator it(kSeedRoot, QDir::Files);
    QStringList seeds;
    while (it.hasNext()) seeds << it.next();
    seeds.sort();
    for (const QString& seed : seeds) {
        const QString fileName = QFileInfo(seed).fileName();
        if (fileName == QStringLiteral("kdata.txt")) {
            ok = installCompanyFile(seed) && ok;
            continue;
        }
        if (!fileName.endsWith(QStringLiteral(".sql"))) continue;
        QFile f(seed);
        if (!f.open(QIODevice::ReadOnly)) {
            ok = false;
            continue;
        }
        const QString script = QString::fromUtf8(f.readAll());
        const QString rel = targetOf(script);
        if (rel.isEmpty()) {
            qWarning("seed %s names no target", qPrintable(fileName));
            ok = false;
            continue;
        }
        const QString target = files::path(rel);
        if (QFileInfo::exists(target)) continue;
        // A seed is built once per run; later program folders (tests make many) get a copy.
        static QHash<QString, QByteArray> built;
        const auto cached = built.constFind(fileName);
        if (cached != built.constEnd()) {
            ok = copyDatabase(*cached, target) && ok;
            continue;
        }
        const bool made = buildDatabase(script, target);
        ok = made && ok;
        if (made) {
            QFile out(target);
            if (out.open(QIODevice::ReadOnly)) built.insert(fileName, out.readAll());
        }
    }
    return ok;
}
