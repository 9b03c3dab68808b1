#include "platform/print/office.h"

#include "platform/files/files.h"
#include "platform/vb/messagetext.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <limits>
#include <memory>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace office {

namespace {

QString g_program;
QString g_processFolder;
std::function<qint64()> g_clock;

qint64 clockMs()
{
    if (g_clock) return g_clock();
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return since.elapsed();
}

// ---------------------------------------------------------------- waiting

// Takes no click, key or close box while LibreOffice works: each would start a second road into
// what is half done. Painting, timers and the processes' own events go on.
class InputBlocker : public QObject {
public:
    InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        case QEvent::Close:
            if (!e->spontaneous()) break;
            e->ignore();
            return true;
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }
};

// Runs the event loop until done() or the deadline; true when done. tick (optional) runs once a
// second meanwhile.
bool waitUntil(const std::function<bool()>& done, const QDeadlineTimer& deadline, const std::function<void()>& tick = {})
{
    if (done()) return true;
    if (!QCoreApplication::instance()) {
        while (!done() && !deadline.hasExpired()) QThread::msleep(20);
        return done();
    }
    InputBlocker blocker;
    QDeadlineTimer nextTick(1000);
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(deadline.isForever() ? 25 : static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, 25)), &loop,
                           &QEventLoop::quit);
        loop.exec();
        if (tick && nextTick.hasExpired()) {
            nextTick = QDeadlineTimer(1000);
            tick();
        }
    }
    return done();
}

// ---------------------------------------------------------------- the installation

QString resolvedProgram()
{
    const QString p = program();
    if (QFileInfo(p).isAbsolute()) return p;
    return QStandardPaths::findExecutable(p);
}

QString notInstalledMessage()
{
    return QStringLiteral("LibreOffice がインストールされていないため、起動できません。\r\n"
                          "パッケージ libreoffice-calc をインストールしてから、もう一度お試しください"
                          "（例：sudo apt install libreoffice-calc）。");
}

QString lastLines(const QByteArray& output)
{
    QStringList lines = QString::fromLocal8Bit(output).split(u'\n', Qt::SkipEmptyParts);
    // What LibreOffice always says and that tells nothing about the failure.
    lines.removeIf([](const QString& l) { return l.contains(QStringLiteral("javaldx")) || l.startsWith(QStringLiteral("convert ")); });
    while (lines.size() > 3) lines.removeFirst();
    return lines.join(QStringLiteral(" / ")).trimmed();
}

// What to do when LibreOffice failed for a reason of its own: a second try usually works.
const QString kTryAgain = QStringLiteral("しばらく待ってから、もう一度お試しください。");
// When the temporary folder could not be written.
// When the temporary folder could not be written.
QString checkTemporaryFolder() { return files::temporaryFolderWords() + QStringLiteral("の空きと書き込みの権限を確かめてください。"); }

QString timeoutMessage(int timeoutMs)
{
    return QStringLiteral("LibreOffice が %1 秒以内に終わりませんでした。").arg(timeoutMs / 1000) + vb::vbCrLf + kTryAgain;
}

// ---------------------------------------------------------------- the profile

// A file that holds one empty sheet: the background LibreOffice keeps it open, as it ends
// itself when a handed-over conversion leaves it without a document.
const char* const kKeepDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet"><office:body><office:spreadsheet><table:table table:name="Sheet1"><table:table-row><table:table-cell/></table:table-row></table:table></office:spreadsheet></office:body></office:document>
)";

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size() && f.flush();
}

// Recalculates formulas of .xlsx and .ods files on every load, without asking, and records the
// installed version as the last one started, so that no start runs the first-start self-test.
QByteArray registry(const QString& version)
{
    QByteArray xcu = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
)";
    if (!version.isEmpty())
        xcu += QStringLiteral(R"(<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" oor:op="fuse"><value>%1</value></prop></item>
)")
                   .arg(version.toHtmlEscaped())
                   .toUtf8();
    xcu += "</oor:items>\n";
    return xcu;
}

bool copyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to)) return false;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi = it.nextFileInfo();
        const QString target = to + u'/' + QDir(from).relativeFilePath(fi.filePath());
        if (fi.isSymLink()) continue;
        if (fi.isDir() ? !QDir().mkpath(target) : !QFile::copy(fi.filePath(), target)) return false;
    }
    return true;
}

// A profile LibreOffice has filled once, kept in the program folder: a profile made from it
// spares the next runs LibreOffice's own filling of an empty one.
QString seedFolder(const QString& version)
{
    if (version.isEmpty() || !QFileInfo(files::path(QStringLiteral("temp"))).isDir()) return {};
    return files::path(QStringLiteral("temp/office-profile-") + version);
}

// The profile of this run: made once, lives until the program ends (or shutdown()).
struct Profile {
    std::unique_ptr<QTemporaryDir> dir;
    QString version;
    QString path() const { return dir->path(); }
    QString url() const { return QUrl::fromLocalFile(dir->path()).toString(QUrl::FullyEncoded); }
};

// ---------------------------------------------------------------- the background LibreOffice

// Starts the office as its child and ends the whole group with it, or when our program is gone
// (it is told by the parent-death signal, even after a crash).
const char* const kWatcher = R"(trap 'kill -KILL 0' TERM HUP INT; "$0" "$@" & wait $!; kill -KILL 0)";

struct Background {
    QProcess* process = nullptr;  // the watcher, leader of the group
    qint64 group = 0;
    QString pipe;        // name of its listening pipe, there once it has started
    QString profileUrl;  // what it runs on
    bool ready = false;
    QDeadlineTimer startDeadline;
    QString sample;  // converted once when it is ready
    QString sampleFilter;
    QProcess* warmer = nullptr;
    QTimer* poll = nullptr;
};

struct State {
    Profile profile;
    Background bg;
    bool busy = false;
    bool backgroundBroken = false;  // it never came up: the run converts without it
    int started = 0;
    QTimer* idle = nullptr;  // ends the background LibreOffice when it has long had nothing to do
    int idleLimitMs = kIdleLimitMs;
    ~State();
} g;

void keepSeed();

// LibreOffice reads the profile's settings when it starts (and rewrites them as it ends).
bool writeSettings()
{
    return writeFile(g.profile.path() + QStringLiteral("/user/registrymodifications.xcu"), registry(g.profile.version));
}

QString pipePath(const QString& dir, const QString& name) { return dir + QStringLiteral("/OSL_PIPE_%1_%2").arg(::getuid()).arg(name); }

bool isSocket(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// LibreOffice's pipes live in /tmp (or /var/tmp when /tmp cannot be written).
bool pipeListening(const QString& name)
{
    return isSocket(pipePath(QStringLiteral("/tmp"), name)) || isSocket(pipePath(QStringLiteral("/var/tmp"), name));
}

// A killed LibreOffice leaves its pipes behind: its listening pipe and the pipe through which a
// second start hands its work over (named from the profile's address).
void removePipes(const QString& name, const QString& profileUrl)
{
    QByteArray hash = QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(profileUrl.utf16()), profileUrl.size() * 2),
                                               QCryptographicHash::Md5);
    QString hex;
    for (unsigned char b : hash) hex += QString::number(b, 16);
    for (const QString& dir : {QStringLiteral("/tmp"), QStringLiteral("/var/tmp")})
        for (const QString& n : {name, profileUrl.isEmpty() ? QString() : QStringLiteral("SingleOfficeIPC_") + hex})
            if (!n.isEmpty() && isSocket(pipePath(dir, n))) QFile::remove(pipePath(dir, n));
}

void stopBackground()
{
    Background& bg = g.bg;
    if (bg.group > 0) ::kill(static_cast<pid_t>(-bg.group), SIGKILL);
    for (QProcess* p : {bg.warmer, bg.process}) {
        if (!p) continue;
        p->waitForFinished(5000);
        delete p;
    }
    if (bg.poll) bg.poll->stop();
    if (g.idle) g.idle->stop();
    if (!bg.pipe.isEmpty()) removePipes(bg.pipe, bg.profileUrl);
    QTimer* poll = bg.poll;
    bg = Background();
    bg.poll = poll;
}

State::~State()
{
    // The program ends without shutdown(): no Qt is left to wait with, only the group to end.
    if (bg.group > 0) ::kill(static_cast<pid_t>(-bg.group), SIGKILL);
    if (!bg.pipe.isEmpty()) removePipes(bg.pipe, bg.profileUrl);
}

bool backgroundAlive()
{
    Background& bg = g.bg;
    if (!bg.process) return false;
    bg.process->waitForFinished(0);
    if (bg.process->state() != QProcess::NotRunning) return true;
    stopBackground();
    return false;
}

// Counts the time without a conversion afresh; when it has passed, the background LibreOffice
// ends (a conversion after that, or the print dialog, starts another).
void restartIdleCount()
{
    if (!QCoreApplication::instance() || !g.bg.process) return;
    if (!g.idle) {
        g.idle = new QTimer;
        g.idle->setSingleShot(true);
        QObject::connect(g.idle, &QTimer::timeout, [] {
            if (g.busy) restartIdleCount();
            else stopBackground();
        });
    }
    g.idle->start(g.idleLimitMs);
}

QStringList commonArguments(const QString& profileUrl)
{
    return {QStringLiteral("-env:UserInstallation=") + profileUrl, QStringLiteral("--headless"), QStringLiteral("--norestore"),
            QStringLiteral("--nolockcheck"), QStringLiteral("--nodefault"), QStringLiteral("--nologo")};
}

QStringList conversionArguments(const QString& profileUrl, const QString& filter, const QString& outDir, const QStringList& inputs)
{
    QStringList args = commonArguments(profileUrl);
    args << QStringLiteral("--convert-to") << filter << QStringLiteral("--outdir") << QFileInfo(outDir).absoluteFilePath();
    for (const QString& in : inputs) args << QFileInfo(in).absoluteFilePath();
    return args;
}

// Converts the sample once in the background LibreOffice, so that the first real conversion
// finds its filters and fonts loaded. It belongs to the group and ends with it.
void startWarmer()
{
    Background& bg = g.bg;
    const QString sample = bg.sample;
    bg.sample.clear();
    if (sample.isEmpty() || bg.warmer || !QFileInfo(sample).isFile()) return;
    const QString dir = g.profile.path() + QStringLiteral("/warm");
    QDir(dir).removeRecursively();
    const QString copy = dir + QStringLiteral("/warm.") + QFileInfo(sample).suffix();
    if (!QDir().mkpath(dir) || !QFile::copy(sample, copy)) return;
    bg.warmer = new QProcess;
    bg.warmer->setStandardOutputFile(QProcess::nullDevice());
    bg.warmer->setStandardErrorFile(QProcess::nullDevice());
    const pid_t group = static_cast<pid_t>(bg.group);
    bg.warmer->setChildProcessModifier([group] { ::setpgid(0, group); });
    bg.warmer->start(program(), conversionArguments(bg.profileUrl, bg.sampleFilter, dir, {copy}));
}

// Notices, while the program waits for its user, that the background LibreOffice has come up,
// or that it died or never comes up.
void pollBackground()
{
    Background& bg = g.bg;
    if (!bg.process) {
        if (bg.poll) bg.poll->stop();
        return;
    }
    if (!backgroundAlive()) return;
    if (bg.warmer && bg.warmer->state() == QProcess::NotRunning) {
        delete bg.warmer;
        bg.warmer = nullptr;
    }
    if (!bg.ready && pipeListening(bg.pipe)) {
        bg.ready = true;
        keepSeed();
        if (!g.busy) startWarmer();
    }
    if (!bg.ready && bg.startDeadline.hasExpired()) {
        g.backgroundBroken = true;
        stopBackground();
        return;
    }
    if (bg.ready && !bg.warmer && bg.poll) bg.poll->stop();
}

void startBackground(const QString& sample, const QString& sampleFilter)
{
    if (g.backgroundBroken || !g.profile.dir) return;
    Background& bg = g.bg;
    const QString base = g.profile.path();
    const QString keep = base + QStringLiteral("/keep");
    QDir(keep).removeRecursively();  // a lock file a killed one left would refuse the document
    if (!QDir().mkpath(keep) || !writeFile(keep + QStringLiteral("/keep.fods"), kKeepDocument) || !writeSettings()) return;
    bg.pipe = QStringLiteral("mivorex_%1_%2").arg(::getpid()).arg(++g.started);
    bg.profileUrl = g.profile.url();
    removePipes(bg.pipe, QString());
    bg.process = new QProcess;
    bg.process->setProcessChannelMode(QProcess::MergedChannels);
    bg.process->setStandardOutputFile(base + QStringLiteral("/office.log"));
    bg.process->setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    QStringList args = {QStringLiteral("-c"), QString::fromLatin1(kWatcher), program()};
    args += commonArguments(bg.profileUrl);
    args << QStringLiteral("--accept=pipe,name=%1;urp;").arg(bg.pipe) << keep + QStringLiteral("/keep.fods");
    bg.process->start(QStringLiteral("/bin/sh"), args);
    if (!bg.process->waitForStarted(10000)) {
        delete bg.process;
        bg = Background();
        return;
    }
    bg.group = bg.process->processId();
    bg.startDeadline = QDeadlineTimer(120000);
    restartIdleCount();
    bg.sample = sample;
    bg.sampleFilter = sampleFilter;
    if (QCoreApplication::instance()) {
        if (!bg.poll) {
            bg.poll = new QTimer;
            bg.poll->setInterval(100);
            QObject::connect(bg.poll, &QTimer::timeout, [] { pollBackground(); });
        }
        bg.poll->start();
    }
}

enum class Startup { Ready, Died, TimedOut };

// Waits until the background LibreOffice listens; a conversion is handed to it only then, as one
// handed over earlier would make the handing program the office itself.
Startup waitForBackground(const QDeadlineTimer& deadline, const std::function<void()>& tick)
{
    Background& bg = g.bg;
    bg.sample.clear();  // a conversion is waiting: no warming before it
    const QDeadlineTimer until = std::min(deadline, bg.startDeadline);
    waitUntil([&] { return bg.ready || !bg.process || bg.process->state() == QProcess::NotRunning || pipeListening(bg.pipe); }, until,
              tick);
    if (!backgroundAlive()) return Startup::Died;
    if (bg.ready || pipeListening(bg.pipe)) {
        if (!bg.ready) keepSeed();
        bg.ready = true;
        return Startup::Ready;
    }
    if (bg.startDeadline.hasExpired()) {
        g.backgroundBroken = true;
        stopBackground();
        return Startup::Died;
    }
    return Startup::TimedOut;
}

// The private profiles of this program's runs: "mivorex-office-<process id>-XXXXXX" in the
// temporary folder.
const QRegularExpression& profileName()
{
    static const QRegularExpression name(QStringLiteral("^mivorex-office-(\\d+)-"));
    return name;
}

// What a run that was killed left behind: its profile (named with its process id) and pipes.
void removeLeftovers()
{
    static const QRegularExpression pipeName(QStringLiteral("^OSL_PIPE_%1_(mivorex_(\\d+)_\\d+)$").arg(::getuid()));
    auto gone = [](const QString& pid) { return pid.toLongLong() != ::getpid() && ::kill(static_cast<pid_t>(pid.toLongLong()), 0) != 0 && errno == ESRCH; };
    for (const QString& profile : files::abandonedWorkFolders(files::WorkFolder::OfficeProfile)) {
        removePipes(QString(), QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded));
        QDir(profile).removeRecursively();
    }
    for (const QString& dir : {QStringLiteral("/tmp"), QStringLiteral("/var/tmp")})
        for (const QString& name : QDir(dir).entryList({QStringLiteral("OSL_PIPE_*_mivorex_*")}, QDir::System | QDir::Files)) {
            const auto m = pipeName.match(name);
            if (m.hasMatch() && gone(m.captured(2))) removePipes(m.captured(1), QString());
        }
}

QString profileFolder(QString* error)
{
    Profile& p = g.profile;
    if (p.dir && p.dir->isValid()) return p.path();
    removeLeftovers();
    p.dir = std::make_unique<QTemporaryDir>(files::workFolderTemplate(files::WorkFolder::OfficeProfile));
    if (!p.dir->isValid()) {
        *error = vb::withLibraryText(QStringLiteral("LibreOffice の作業用フォルダーを作れません。") + vb::vbCrLf + checkTemporaryFolder(),
                                     p.dir->errorString());
        p.dir.reset();
        return {};
    }
    p.version = installedVersion();
    const QString user = p.path() + QStringLiteral("/user");
    const QString seed = seedFolder(p.version);
    if (!seed.isEmpty() && QFileInfo(seed).isDir() && !copyTree(seed, user)) QDir(user).removeRecursively();
    if (!QDir().mkpath(user) || !writeSettings()) {
        *error = QStringLiteral("LibreOffice の設定を書けません：") + user + vb::vbCrLf + checkTemporaryFolder();
        p.dir.reset();
        return {};
    }
    return p.path();
}

// The name of a kept profile's copy while it is being made: the program's mark, the profile's
// name and the number of the process that makes it.
QString seedCopyName(const QString& seed, qint64 pid)
{
    const QFileInfo f(seed);
    return f.path() + u'/' + files::temporaryMark() + f.fileName() + QStringLiteral(".%1").arg(pid);
}

// The half-made copies of a kept profile that a killed run left in temp/: each goes once no
// living process of that number is copying it.
void removeAbandonedSeedCopies()
{
    static const QRegularExpression copyName(QStringLiteral("^") + QRegularExpression::escape(files::temporaryMark()) +
                                             QStringLiteral(R"re(office-profile-[0-9.]+\.([0-9]+)$)re"));
    const QDir temp(files::path(QStringLiteral("temp")));
    for (const QFileInfo& f : temp.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QRegularExpressionMatch m = copyName.match(f.fileName());
        if (!m.hasMatch() || f.isSymLink()) continue;
        bool ok = false;
        const qint64 pid = m.captured(1).toLongLong(&ok);
        if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) continue;
        if (pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
        QDir(f.absoluteFilePath()).removeRecursively();
    }
}

// Keeps the profile LibreOffice has filled on starting for the runs after this one. A copy taken
// while it runs is whole but for its settings file, which every profile made from it writes anew.
void keepSeed()
{
    const QString seed = seedFolder(g.profile.version);
    if (seed.isEmpty() || QFileInfo::exists(seed)) return;
    const QString made = seedCopyName(seed, ::getpid());
    removeAbandonedSeedCopies();
    QDir(made).removeRecursively();
    if (!copyTree(g.profile.path() + QStringLiteral("/user"), made) || !QDir().rename(made, seed)) QDir(made).removeRecursively();
}

qint64 logSize() { return QFileInfo(g.profile.path() + QStringLiteral("/office.log")).size(); }

QByteArray logSince(qint64 from)
{
    QFile f(g.profile.path() + QStringLiteral("/office.log"));
    if (!f.open(QIODevice::ReadOnly) || !f.seek(from)) return {};
    return f.readAll();
}

}  // namespace

QString program()
{
    if (!g_program.isEmpty()) return g_program;
    const QString found = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    return found.isEmpty() ? QStringLiteral("soffice") : found;
}

void setProgram(const QString& p)
{
    if (p == g_program) return;
    shutdown();
    g_program = p;
    g.backgroundBroken = false;
}

bool available()
{
    const QString p = program();
    return QFileInfo(p).isExecutable() || !QStandardPaths::findExecutable(p).isEmpty();
}

QString installedVersion()
{
    static QHash<QString, QString> known;
    const QString real = QFileInfo(resolvedProgram()).canonicalFilePath();
    if (real.isEmpty()) return {};
    if (auto it = known.constFind(real); it != known.constEnd()) return *it;
    // soffice lives in <installation>/program; the installation's settings say its version.
    QString version;
    QFile xcd(QFileInfo(real).dir().filePath(QStringLiteral("../share/registry/main.xcd")));
    if (xcd.open(QIODevice::ReadOnly)) {
        static const QRegularExpression setupVersion(QStringLiteral(R"re(oor:name="ooSetupVersion">\s*<value>([0-9][0-9.]*)</value>)re"));
        version = setupVersion.match(QString::fromUtf8(xcd.readAll())).captured(1);
    }
    known.insert(real, version);
    return version;
}

bool userOfficeRuns()
{
    // soffice is a script that starts oosplash, which runs soffice.bin; the wrapper is there
    // while it starts.
    static const QList<QByteArray> kNames = {"soffice.bin", "soffice", "oosplash", "libreoffice"};
    static const QByteArray kProfileArgument = "-env:UserInstallation=";
    const QDir table(g_processFolder.isEmpty() ? QStringLiteral("/proc") : g_processFolder);
    for (const QString& pid : table.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.isEmpty() || !pid.front().isDigit()) continue;
        const QString dir = table.filePath(pid);
        struct stat st {};
        if (::stat(QFile::encodeName(dir).constData(), &st) != 0 || st.st_uid != ::getuid()) continue;
        QFile comm(dir + QStringLiteral("/comm"));
        if (!comm.open(QIODevice::ReadOnly) || !kNames.contains(comm.read(64).trimmed())) continue;
        // A process whose command line cannot be read may be anyone's LibreOffice: it counts.
        QFile cmdline(dir + QStringLiteral("/cmdline"));
        bool ours = false;
        if (cmdline.open(QIODevice::ReadOnly))
            for (const QByteArray& arg : cmdline.read(1 << 20).split('\0'))
                if (arg.startsWith(kProfileArgument)) {
                    const QUrl profile(QString::fromUtf8(arg.mid(kProfileArgument.size())));
                    ours = profile.isLocalFile() && profileName().match(QFileInfo(profile.toLocalFile()).fileName()).hasMatch();
                }
        if (!ours) return true;
    }
    return false;
}

void setProcessFolder(const QString& folder) { g_processFolder = folder; }

bool waitForFinished(QProcess& process, int timeoutMs)
{
    return waitUntil([&] { return process.state() == QProcess::NotRunning; }, QDeadlineTimer(timeoutMs));
}

Wait::Wait(int limitMs) : m_start(clockMs()), m_limitMs(std::max(limitMs, 0)) {}

int Wait::waitedSeconds() const { return static_cast<int>(std::max<qint64>(clockMs() - m_start, 0) / 1000); }

qint64 Wait::remainingMs() const { return std::max<qint64>(m_start + m_limitMs - clockMs(), 0); }

void setClock(std::function<qint64()> clock) { g_clock = std::move(clock); }

Result convert(const QStringList& inputs, const QString& filter, const QString& outDir, int timeoutMs, const Progress& progress)
{
    return convert(inputs, filter, outDir, Wait(timeoutMs), progress);
}

Result convert(const QStringList& inputs, const QString& filter, const QString& outDir, const Wait& wait, const Progress& progress)
{
    Result r;
    if (inputs.isEmpty()) {
        r.ok = true;
        return r;
    }
    if (g.busy) {
        r.error = QStringLiteral("LibreOffice が別の変換をしています。終わってから、もう一度お試しください。");
        return r;
    }
    const int timeoutMs = wait.limitMs();
    if (wait.expired()) {
        r.error = timeoutMessage(timeoutMs);
        return r;
    }
    QScopedValueRollback<bool> busy(g.busy, true);
    // The deadline as the wait has it now; a limit already nearly spent stays spent.
    const QDeadlineTimer deadline(wait.remainingMs());
    auto tell = [&](Event e) {
        if (progress) progress(e, wait.waitedSeconds(), timeoutMs / 1000);
    };
    const std::function<void()> tick = [&] { tell(Event::Waiting); };
    tell(Event::Waiting);
    const QString extension = filter.section(u':', 0, 0);
    QStringList expected;
    for (const QString& in : inputs) {
        const QString out = QDir(outDir).filePath(QFileInfo(in).completeBaseName() + u'.' + extension);
        if (expected.contains(out)) {
            r.error = QStringLiteral("同じ名前のファイルを一度に変換できません: ") + QFileInfo(in).fileName();
            return r;
        }
        QFile::remove(out);  // a stale file must not pass for a result
        expected << out;
    }
    if (!available()) {
        r.error = notInstalledMessage();
        return r;
    }
    const QString profile = profileFolder(&r.error);
    if (profile.isEmpty()) return r;

    bool handed = false;
    if (backgroundAlive()) {
        switch (waitForBackground(std::min(deadline, QDeadlineTimer(kStartLimitMs)), tick)) {
        case Startup::Ready: handed = true; break;
        case Startup::Died: break;  // this conversion starts a LibreOffice of its own
        case Startup::TimedOut:
            // One that does not come up in this time is stuck: this conversion starts its own.
            stopBackground();
            if (deadline.hasExpired()) {
                r.error = timeoutMessage(timeoutMs);
                return r;
            }
            tell(Event::Restarting);
            break;
        }
    }

    QByteArray output;
    for (;;) {
        // No LibreOffice runs on the profile: the one started below reads the settings afresh.
        if (!handed && !writeSettings()) {
            r.error = QStringLiteral("LibreOffice の設定を書けません：") + profile + vb::vbCrLf + checkTemporaryFolder();
            return r;
        }
        const qint64 logStart = handed ? logSize() : 0;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // soffice is a script that starts the real office as its child: a group of its own lets a
        // timeout stop all of them, not only the script.
        p.setChildProcessModifier([] { ::setpgid(0, 0); });
        p.start(program(), conversionArguments(g.profile.url(), filter, outDir, inputs));
        if (!p.waitForStarted(30000)) {
            r.error = vb::withLibraryText(QStringLiteral("LibreOffice（%1）を起動できません。実行できるファイルか確かめてください。").arg(program()),
                                          p.errorString());
            return r;
        }
        const qint64 remaining = deadline.isForever() ? -1 : std::max<qint64>(deadline.remainingTime(), 0);
        const int limit = static_cast<int>(handed ? (remaining < 0 ? kHandedLimitMs : std::min<qint64>(remaining, kHandedLimitMs)) : remaining);
        if (!waitUntil([&] { return p.state() == QProcess::NotRunning; }, QDeadlineTimer(limit), tick)) {
            const qint64 group = p.processId();
            if (group > 0) ::kill(static_cast<pid_t>(-group), SIGKILL);
            p.kill();
            p.waitForFinished(5000);
            if (handed) {
                // The background one hangs: it is ended, and the conversion runs once more on a
                // LibreOffice of its own while time is left.
                stopBackground();
                if (!deadline.hasExpired()) {
                    for (const QString& out : expected) QFile::remove(out);
                    handed = false;
                    tell(Event::Restarting);
                    continue;
                }
            }
            r.error = timeoutMessage(timeoutMs);
            return r;
        }
        // Handed over, LibreOffice's own words are in the background one's log.
        output = p.readAll() + (handed ? logSince(logStart) : QByteArray());
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            r.error = vb::withLibraryText(QStringLiteral("LibreOffice が異常終了しました（終了コード %1）。").arg(p.exitCode()) + vb::vbCrLf + kTryAgain,
                                          lastLines(output));
            return r;
        }
        break;
    }
    for (const QString& out : expected) {
        if (!QFileInfo(out).isFile() || QFileInfo(out).size() == 0) {
            r.error = vb::withLibraryText(QStringLiteral("LibreOffice が %1 を作りませんでした。").arg(QFileInfo(out).fileName()) + vb::vbCrLf + kTryAgain,
                                          lastLines(output));
            r.outputs.clear();
            return r;
        }
        r.outputs << out;
    }
    r.ok = true;
    if (handed) {
        restartIdleCount();
    } else {
        keepSeed();
        startBackground(inputs.first(), filter);
    }
    return r;
}

void warmUp(const QString& sample)
{
    if (g.busy || g.backgroundBroken || !available()) return;
    QString error;
    if (profileFolder(&error).isEmpty()) return;
    if (backgroundAlive()) {
        restartIdleCount();  // a conversion is near
        if (g.bg.ready && !sample.isEmpty()) {
            g.bg.sample = sample;
            g.bg.sampleFilter = QStringLiteral("pdf");
            startWarmer();
        }
        return;
    }
    startBackground(sample, QStringLiteral("pdf"));
}

void shutdown()
{
    stopBackground();
    g.profile.dir.reset();
}

long long backgroundGroup()
{
    backgroundAlive();
    return g.bg.group;
}

void setIdleLimit(int ms)
{
    g.idleLimitMs = ms > 0 ? ms : kIdleLimitMs;
    if (g.idle && g.idle->isActive()) g.idle->start(g.idleLimitMs);
}

}  // namespace office
