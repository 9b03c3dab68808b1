#include "platform/files/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace files {

QString programFolder()
{
    const QByteArray home = qgetenv("MIVOREX_HOME");
    if (!home.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(home));
    QByteArray xdg = qgetenv("XDG_DATA_HOME");
    if (!xdg.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(xdg) + QStringLiteral("/Mivorex"));
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share/Mivorex"));
}

QString path(const QString& relative)
{
    QString rel = relative;
    rel.replace(u'\\', u'/');
    while (rel.startsWith(u'/')) rel.remove(0, 1);
    return programFolder() + u'/' + rel;
}

bool ensureProgramFolder()
{
    QDir root(programFolder());
    bool ok = root.mkpath(QStringLiteral("."));
    for (const char* sub : {"temp", "data", "Mitsumori", "md", "md/NewData", "md/BUP"})
        ok = root.mkpath(QString::fromLatin1(sub)) && ok;
    return ok;
}

bool installIfMissing(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target)) return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!writeFileAtomic(target, in.readAll())) return false;
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ReadOther);
    return true;
}

bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    if (f.write(data) != data.size()) {
        if (error) *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

bool isSafeFileName(const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return false;
    if (name.contains(QStringLiteral(".."))) return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 32 || c.unicode() == 127) return false;
    }
    return true;
}

bool exists(const QString& path) { return QFileInfo::exists(path); }

bool startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

}  // namespace files
