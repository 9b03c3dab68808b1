#include "platform/files/files.h"

#include "platform/vb/messagetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <algorithm>
#include <limits>
#include <csignal>
#include <fcntl.h>
#include <sys/uio.h>
#include <sys/stat.h>
#include <unistd.h>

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

QStringList programSubfolders()
{
    return {QStringLiteral("temp"), QStringLiteral("data"), QStringLiteral("Mitsumori"),
            QStringLiteral("md"),   QStringLiteral("md/NewData"), QStringLiteral("md/BUP")};
}

bool ensureProgramFolder()
{
    QDir root(programFolder());
    bool ok = root.mkpath(QStringLiteral("."));
    for (const QString& sub : programSubfolders()) ok = root.mkpath(sub) && ok;
    return ok;
}

bool installIfMissing(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target)) return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!writeFileAtomic(target, in.readAll(), nullptr, Sync::Later)) return false;
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ReadOther);
    return true;
}

namespace {

// The temporary copies' names: temporaryMark() + "<name>." + kSuffixLength letters or digits.
constexpr int kSuffixLength = 6;
// The longest name a folder entry may have, in bytes of its encoding.
constexpr qsizetype kMaxNameBytes = 255;

// The mark and the target's name, cut short (by whole characters) where the copy's name would
// be longer than a name may be; then the dot before the suffix.
QString temporaryStem(const QString& fileName)
{
    QString name = fileName;
    const auto bytes = [](const QString& n) { return QFile::encodeName(temporaryMark() + n + u'.').size() + kSuffixLength; };
    while (!name.isEmpty() && bytes(name) > kMaxNameBytes) name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    return temporaryMark() + name + u'.';
}

QString temporaryName(const QString& target)
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QFileInfo t(target);
    QString out = t.path() + u'/' + temporaryStem(t.fileName());
    for (int i = 0; i < kSuffixLength; ++i) out += QLatin1Char(kChars[QRandomGenerator::global()->bounded(62)]);
    return out;
}

// Why, in the user's words (the caller names the file).
bool fail(QString* error, int code)
{
    if (error) *error = errorText(code);
    return false;
}

}  // namespace

QString temporaryMark() { return QStringLiteral(".~mivorex."); }

QString temporaryPathFor(const QString& target)
{
    for (;;) {
        const QString candidate = temporaryName(target);
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

bool isTemporaryName(const QString& fileName)
{
    static const QRegularExpression kName(QStringLiteral("^") + QRegularExpression::escape(temporaryMark()) +
                                          QStringLiteral(".+\\.[A-Za-z0-9]{%1}$").arg(kSuffixLength));
    return kName.match(fileName).hasMatch();
}

namespace {

// writev() until every chunk is written; the error number of the first failure, else 0.
int writeAll(int fd, const Chunks& chunks)
{
    constexpr size_t kBatch = 256;
    size_t next = 0, done = 0;  // the first chunk not written through, and its bytes written
    const auto passWritten = [&] {
        while (next < chunks.size() && done == chunks[next].second) {
            ++next;
            done = 0;
        }
    };
    passWritten();
    while (next < chunks.size()) {
        iovec iov[kBatch];
        int n = 0;
        for (size_t k = next; k < chunks.size() && n < static_cast<int>(kBatch); ++k, ++n) {
            const size_t skip = k == next ? done : 0;
            iov[n].iov_base = const_cast<char*>(chunks[k].first + skip);
            iov[n].iov_len = chunks[k].second - skip;
        }
        const ssize_t w = ::writev(fd, iov, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (w == 0) return EIO;  // the first chunk has bytes left, yet nothing went
        for (auto left = static_cast<size_t>(w); left > 0;) {
            const size_t step = std::min(left, chunks[next].second - done);
            done += step;
            left -= step;
            passWritten();
        }
    }
    return 0;
}

}  // namespace

bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error, Sync sync, const ReadBack& readBack)
{
    return writeFileAtomic(path, Chunks{{data.constData(), static_cast<size_t>(data.size())}}, error, sync, readBack);
}

bool writeFileAtomic(const QString& path, const Chunks& data, QString* error, Sync sync, const ReadBack& readBack)
{
    // A link is followed, so the file it names is replaced and the link stays.
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink()) target = info.symLinkTarget();
    struct stat old {};
    const bool hadOld = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    if (hadOld && S_ISDIR(old.st_mode)) return fail(error, EISDIR);

    // O_EXCL: never write into a file someone else made under the chosen name.
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = QFile::encodeName(temporaryName(target));
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(error, errno);

    const auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(temp.constData());
        return fail(error, code);
    };
    if (hadOld && ::fchmod(fd, old.st_mode & 07777) != 0) return abandon(errno);
    if (const int code = writeAll(fd, data)) return abandon(code);
    // A full disk or a failing device may only show here.
    if (sync == Sync::ToDisk && ::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        return fail(error, code);
    }
    // What was written must read back as meant, from the disk, before it replaces anything.
    if (readBack) {
        const QString why = readBack(QFile::decodeName(temp));
        if (!why.isEmpty()) {
            ::unlink(temp.constData());
            if (error) *error = why;
            return false;
        }
    }
    if (::rename(temp.constData(), QFile::encodeName(target).constData()) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        return fail(error, code);
    }
    if (sync == Sync::Later) return true;
    // The rename itself reaches the disk with the folder; a folder that cannot be synced (some
    // file systems refuse) still holds the new file.
    const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

int removeStaleTemporaryFiles(const QString& folder, const QDateTime& before, const QString& of)
{
    int removed = 0;
    const QFileInfoList found = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : found) {
        if (f.isSymLink() || !f.isFile() || !isTemporaryName(f.fileName())) continue;
        // only the copies of <of>, never another file's
        if (!of.isEmpty() && (!f.fileName().startsWith(temporaryStem(of)) ||
                              f.fileName().size() != temporaryStem(of).size() + kSuffixLength))
            continue;
        if (f.lastModified() >= before) continue;  // this run's own, or a write under way
        if (QFile::remove(f.absoluteFilePath())) ++removed;
    }
    return removed;
}

namespace {

QString workFolderKind(WorkFolder kind)
{
    switch (kind) {
    case WorkFolder::OfficeProfile: return QStringLiteral("office");
    case WorkFolder::Print: return QStringLiteral("print");
    case WorkFolder::Conversion: return QStringLiteral("convert");
    }
    return {};
}

}  // namespace

QString workFolderTemplate(WorkFolder kind)
{
    return QDir::tempPath() + QStringLiteral("/mivorex-%1-%2-XXXXXX").arg(workFolderKind(kind)).arg(::getpid());
}

QString temporaryFolderWords()
{
    return QStringLiteral("一時フォルダー（") + QDir::toNativeSeparators(QDir::tempPath()) + QStringLiteral("）");
}

QStringList abandonedWorkFolders(WorkFolder kind)
{
    const QString prefix = QStringLiteral("mivorex-") + workFolderKind(kind) + u'-';
    static const QRegularExpression rest(QStringLiteral("^([0-9]{1,10})-[A-Za-z0-9]{6}$"));
    QStringList out;
    const QFileInfoList found = QDir(QDir::tempPath()).entryInfoList({prefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : found) {
        const QRegularExpressionMatch m = rest.match(f.fileName().mid(prefix.size()));
        if (!f.fileName().startsWith(prefix) || !m.hasMatch() || f.isSymLink() || !f.isDir() || f.ownerId() != ::getuid()) continue;
        const qint64 pid = m.captured(1).toLongLong();
        if (pid <= 0 || pid > std::numeric_limits<pid_t>::max() || pid == ::getpid()) continue;
        // a process of that number may still be using it
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        out << f.absoluteFilePath();
    }
    return out;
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

QString lockFilePath(const QString& path)
{
    const QFileInfo fi(path);
    return fi.absolutePath() + QStringLiteral("/.~lock.") + fi.fileName() + QStringLiteral("#");
}

bool isOpenElsewhere(const QString& path) { return QFileInfo::exists(lockFilePath(path)); }

namespace {

// A lock file holds one entry of a few short fields; anything much larger is not one.
constexpr qint64 kMaxLockFileBytes = 4096;
constexpr int kMaxLockField = 64;

// The fields of the entry: separated by ",", ended by ";", "\" taking the next character as it is.
QStringList lockFields(const QString& text)
{
    QStringList fields{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) fields.back() += text[++i];
        else if (c == u',') fields << QString();
        else if (c == u';') break;
        else fields.back() += c;
    }
    return fields;
}

// A field as it may be shown: printable characters only, and not longer than a name is.
QString shownField(const QString& field)
{
    QString out;
    for (const QChar c : field)
        if (c.isPrint() && c.category() != QChar::Other_Format && c != QChar::ReplacementCharacter) out += c;
    out = out.trimmed();
    return out.size() > kMaxLockField ? QString() : out;
}

}  // namespace

std::optional<LockHolder> lockHolder(const QString& path)
{
    QFile f(lockFilePath(path));
    const QFileInfo info(f.fileName());
    if (!info.exists()) return std::nullopt;
    LockHolder holder;
    if (!info.isFile() || info.size() > kMaxLockFileBytes || !f.open(QIODevice::ReadOnly)) return holder;
    // LibreOffice's fields: its user name, the login name, the computer, the time, its profile.
    const QStringList fields = lockFields(QString::fromUtf8(f.read(kMaxLockFileBytes)));
    const auto field = [&](int k) { return k < fields.size() ? shownField(fields[k]) : QString(); };
    holder.user = field(0).isEmpty() ? field(1) : field(0);
    holder.host = field(2);
    holder.since = QDateTime::fromString(field(3), QStringLiteral("dd.MM.yyyy HH:mm"));
    return holder;
}

bool isThisComputer(const QString& host)
{
    const QString here = QSysInfo::machineHostName();
    if (host.isEmpty() || here.isEmpty()) return false;
    if (host.compare(here, Qt::CaseInsensitive) == 0) return true;
    // "office-pc" and "office-pc.local"; two dotted names (addresses too) must be equal.
    const bool hostDotted = host.contains(u'.'), hereDotted = here.contains(u'.');
    if (hostDotted == hereDotted) return false;
    return host.section(u'.', 0, 0).compare(here.section(u'.', 0, 0), Qt::CaseInsensitive) == 0;
}

bool removeLockFile(const QString& path, QString* error)
{
    const QByteArray lock = QFile::encodeName(lockFilePath(path));
    struct stat st {};
    if (::lstat(lock.constData(), &st) != 0) return errno == ENOENT || fail(error, errno);
    if (!S_ISREG(st.st_mode)) return fail(error, S_ISDIR(st.st_mode) ? EISDIR : EPERM);
    return ::unlink(lock.constData()) == 0 || errno == ENOENT || fail(error, errno);
}

QString errorText(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクがいっぱいです。不要なファイルを削除して空きを作ってから、") + vb::saveAgainStep() + u'。';
    case EFBIG:
        return QStringLiteral("ファイルが大きくなりすぎて書き込めません。ディスクの空きと、ファイルの大きさの上限を確かめてください。");
    case EACCES:
    case EPERM:
        return QStringLiteral("書き込む権限がありません。フォルダーとファイルの権限を確かめてください。");
    case EROFS:
        return QStringLiteral("ディスクが読み取り専用のため書き込めません。書き込めるディスクか設定にしてください。");
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダーがあります。そのフォルダーの名前を変えるか、移してください。");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("保存先のフォルダーがありません。フォルダーを確かめてください。");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名か保存先のパスが長すぎます。短い名前にしてください。");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます。ほかのプログラムを閉じてから、") + vb::saveAgainStep() + u'。';
    case EIO:
        return QStringLiteral("ディスクへの読み書きに失敗しました。ディスクや接続の状態を確かめてください。");
    default:
        // A cause this program has no words for: the system's own, after ours and what to do.
        return vb::withLibraryText(QStringLiteral("ファイルを書き込めませんでした。") + vb::vbCrLf +
                                       QStringLiteral("もう一度やり直してください。同じことが起きるなら、ディスクの空きと、"
                                                      "保存先のフォルダーに書き込めるかを確かめてください。"),
                                   qt_error_string(code));
    }
}

QString readErrorText(const QFile& file)
{
    const QFileInfo info(file.fileName());
    if (!info.exists()) return QStringLiteral("ファイルがありません。");
    if (info.isDir()) return QStringLiteral("同じ名前のフォルダーがあります。");
    if (!info.isReadable()) return QStringLiteral("読み取る権限がありません。ファイルとフォルダーの権限を確かめてください。");
    switch (file.error()) {
    case QFileDevice::ReadError:
        return QStringLiteral("ディスクからの読み取りに失敗しました。ディスクや接続の状態を確かめてください。");
    case QFileDevice::ResourceError:
        return QStringLiteral("開いているファイルが多すぎるか、メモリが足りません。ほかのプログラムを閉じてから、もう一度やり直してください。");
    default:
        return vb::withLibraryText(QStringLiteral("ファイルを読み取れませんでした。"), file.errorString());
    }
}

bool startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

}  // namespace files
