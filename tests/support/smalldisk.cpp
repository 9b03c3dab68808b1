/*
 * Runs the current test again in a child process on a tmpfs of a chosen size, and offers ways to
 * make writes fail as on a full disk. runOnSmallDisk first probes whether unshare can mount, then
 * starts this test binary filtered to the current test under the working flags, handing the mount
 * point over in MIVOREX_SMALL_DISK. Inside the child that variable makes runOnSmallDisk report
 * Inside at once. programFolderOn moves the program's folders onto that disk, fillDisk uses up its
 * space, and FileSizeLimit makes writes fail through the process's file size limit instead.
 */
#include "smalldisk.h"

#include "core/startup.h"
#include "platform/settings/settings.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char* kEnv = "MIVOREX_SMALL_DISK";
constexpr int kCannotMount = 77;

// Runs `unshare <flags> sh -c script sh args...`, where the literal "sh" becomes $0 so that args
// start at $1. The result is -1 when the process does not start within 10 s or does not exit
// normally, otherwise its exit code. The wait for it to finish lasts at most 300 s.
int runShell(const QStringList& unshareArgs, const QString& script, const QStringList& args, QString* output,
             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("unshare"), unshareArgs + QStringList{QStringLiteral("sh"), QStringLiteral("-c"), script,
                                                                 QStringLiteral("sh")} + args);
    if (!p.waitForStarted(10000)) return -1;
    p.waitForFinished(300000);
    if (output) *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

SmallDisk runOnSmallDisk(int kibibytes)
{
    SmallDisk result;
    const QByteArray inside = qgetenv(kEnv);
    if (!inside.isEmpty()) {
        result.state = SmallDisk::Inside;
        result.folder = QString::fromLocal8Bit(inside);
        return result;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty()) {
        result.why = QStringLiteral("no unshare program: a small file system cannot be mounted here");
        return result;
    }
    QTemporaryDir mountPoint;
    if (!mountPoint.isValid()) {
        result.why = QStringLiteral("no temporary folder");
        return result;
    }
    // The script mounts a tmpfs of the given size on $1, exits 77 when the mount fails, then drops
    // $1 and execs the remaining arguments as the command; with 2048 the option reads size=2048k.
    const QString mount = QStringLiteral("mount -t tmpfs -o size=%1k tmpfs \"$1\" || exit %2; shift; exec \"$@\"")
                              .arg(kibibytes)
                              .arg(kCannotMount);
    // As a user: a user namespace of its own; as root, a mount namespace is enough.
    QStringList how;
    // Each candidate runs the script with the command `true`, so an exit code of 0 proves that
    // this way of unsharing can mount. A user namespace with the user mapped to root (-rm) is
    // tried before a plain mount namespace (-m).
    for (const QStringList& candidate : {QStringList{QStringLiteral("-rm")}, QStringList{QStringLiteral("-m")}}) {
        if (runShell(candidate, mount, {mountPoint.path(), QStringLiteral("true")}, nullptr) == 0) {
            how = candidate;
            break;
        }
    }
    if (how.isEmpty()) {
        result.why = QStringLiteral("mounting a small file system is not allowed here (unshare -rm / -m)");
        return result;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The child runs only this test: suite Save with test FullDisk gives
    // --gtest_filter=Save.FullDisk.
    const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kEnv), mountPoint.path());
    QString output;
    // The child finds the mount point in the environment and takes the Inside branch. Its merged
    // output is shown whenever the code is not 0, which also covers a failed mount (77) and an
    // abnormal end (-1).
    const int code = runShell(how, mount, {mountPoint.path(), QCoreApplication::applicationFilePath(), filter}, &output, env);
    result.state = SmallDisk::Done;
    EXPECT_EQ(code, 0) << "the test on a small file system failed:\n" << output.toStdString();
    return result;
}

bool programFolderOn(const SmallDisk& disk)
{
    // MIVOREX_HOME and the settings store both point below the small disk before
    // setupProgramFolder runs, so the first-start setup writes there.
    const QString folder = disk.folder + QStringLiteral("/Mivorex");
    qputenv("MIVOREX_HOME", folder.toLocal8Bit());
    settings::setStoreFolderForTesting(folder + QStringLiteral("/.settings"));
    return setupProgramFolder();
}

bool fillDisk(const QString& folder)
{
    const QByteArray path = (folder + QStringLiteral("/filler")).toLocal8Bit();
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const QByteArray block(65536, 'x');
    bool full = false;
    // Writes 64 KiB blocks until a write fails, then halves the chunk (32768, 16384, … 1) and
    // writes again, so even the last few free bytes are taken. A write cut off by EINTR is retried
    // at the same size.
    for (qsizetype chunk = block.size(); chunk >= 1; chunk /= 2) {
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), size_t(chunk));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                // Once any chunk size has hit ENOSPC, full stays true; if every size fails with
                // some other error, such as EFBIG, the result is false.
                full = full || errno == ENOSPC;
                break;
            }
        }
    }
    ::close(fd);
    return full;
}

FileSizeLimit::FileSizeLimit(long long bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is changed and remembered, and the hard limit stays. A value above the
    // hard limit makes setrlimit fail, which the expectation below reports.
    m_soft = static_cast<long long>(limit.rlim_cur);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    // the signal would end the process; ignored, the write fails instead
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Restores the soft limit read in the constructor, then the SIGXFSZ handler that was replaced
    // there.
    limit.rlim_cur = static_cast<rlim_t>(m_soft);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_handler);
}
