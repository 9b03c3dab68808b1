// The LibreOffice that stays running in the background for the run: conversions handed to it,
// replaced when it has died or hangs, and gone when the program ends, however it ends.
#include "apptest.h"
#include "officelock.h"

#include "platform/files/files.h"
#include "platform/print/office.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <signal.h>
#include <unistd.h>

namespace {

// The processes of a process group that still run (zombies waiting to be reaped do not).
int runningInGroup(long long group)
{
    int n = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (!pid.front().isDigit()) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        // pid (comm) state ppid pgrp ...
        const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (f.size() > 2 && f[0] != "Z" && f[2].toLongLong() == group) ++n;
    }
    return n;
}

bool groupEnds(long long group, int withinMs = 15000)
{
    QElapsedTimer t;
    t.start();
    while (runningInGroup(group) > 0) {
        if (t.elapsed() > withinMs) return false;
        QThread::msleep(100);
    }
    return true;
}

// A small spreadsheet with Japanese text, as a flat OpenDocument file.
bool writeBook(const QString& path)
{
    QFile f(path);
    const QByteArray data = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet"><office:body><office:spreadsheet><table:table table:name="Sheet1"><table:table-row><table:table-cell office:value-type="string"><text:p>御見積書</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet></office:body></office:document>
)";
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

const char* const kChildEnd = "MIVOREX_TEST_CHILD_END";
const char* const kChildGroupFile = "MIVOREX_TEST_CHILD_GROUP";

}  // namespace

class BackgroundOfficeTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        if (!office::available()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        ASSERT_TRUE(work.isValid());
        book = work.filePath(QStringLiteral("book.fods"));
        ASSERT_TRUE(writeBook(book));
    }

    office::Result convert(int timeoutMs = 180000, const office::Progress& progress = {})
    {
        const QString pdf = work.filePath(QStringLiteral("book.pdf"));
        QFile::remove(pdf);
        office::Result r = office::convert({book}, QStringLiteral("pdf"), work.path(), timeoutMs, progress);
        EXPECT_EQ(r.ok, QFileInfo(pdf).size() > 0) << r.error.toStdString();
        return r;
    }

    QTemporaryDir work;
    QString book;
};

// The version a profile records is the installed one, as LibreOffice itself tells it.
TEST_F(BackgroundOfficeTest, TheInstalledVersionIsReadFromTheInstallation)
{
    QProcess p;
    p.start(office::program(), {QStringLiteral("--version")});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString said = QString::fromLocal8Bit(p.readAllStandardOutput());  // "LibreOffice 7.4.7.2 40(Build:2)"
    const QString version = office::installedVersion();
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+$")).match(version).hasMatch()) << version.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("LibreOffice ") + version + u'.')) << said.toStdString();
}

// After the first conversion LibreOffice stays in the background and takes the next ones; killed,
// it is started again; stopped (it hangs), the conversion handed to it ends it within seconds,
// says so, and is done by another.
TEST_F(BackgroundOfficeTest, IsReplacedWhenKilledOrHung)
{
    office::shutdown();
    ASSERT_TRUE(convert().ok);
    const long long first = office::backgroundGroup();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(convert().ok);
    EXPECT_EQ(office::backgroundGroup(), first);  // handed to the one running

    ::kill(static_cast<pid_t>(-first), SIGKILL);
    ASSERT_TRUE(groupEnds(first));
    ASSERT_TRUE(convert().ok);
    ASSERT_TRUE(convert().ok);
    const long long second = office::backgroundGroup();
    ASSERT_GT(second, 0);
    EXPECT_NE(second, first);

    ::kill(static_cast<pid_t>(-second), SIGSTOP);
    std::vector<std::pair<office::Event, int>> told;
    QElapsedTimer took;
    took.start();
    const office::Result hung = convert(180000, [&](office::Event e, int waited, int) { told.push_back({e, waited}); });
    EXPECT_TRUE(hung.ok) << hung.error.toStdString();
    EXPECT_LT(took.elapsed(), 30000);
    EXPECT_TRUE(groupEnds(second));
    if (runningInGroup(second) > 0) ::kill(static_cast<pid_t>(-second), SIGKILL);
    // Waited for each second, told of the new start once, after the bound of a handed conversion.
    const auto restart = std::find_if(told.begin(), told.end(), [](const auto& t) { return t.first == office::Event::Restarting; });
    ASSERT_NE(restart, told.end());
    EXPECT_EQ(std::count_if(told.begin(), told.end(), [](const auto& t) { return t.first == office::Event::Restarting; }), 1);
    EXPECT_GE(restart->second, office::kHandedLimitMs / 1000);
    EXPECT_GE(std::count_if(told.begin(), told.end(), [](const auto& t) { return t.first == office::Event::Waiting; }), office::kHandedLimitMs / 1000 - 1);
    EXPECT_GT(office::backgroundGroup(), 0);
    EXPECT_NE(office::backgroundGroup(), second);
}

// The print dialog starts the background LibreOffice before any conversion of the run; once it
// has come up, the profile it filled is kept for the runs after this one.
TEST_F(BackgroundOfficeTest, TheFilledProfileIsKeptOnThePrintRoad)
{
    office::shutdown();
    const QString seed = files::path(QStringLiteral("temp/office-profile-") + office::installedVersion());
    ASSERT_FALSE(QFileInfo::exists(seed));
    // Half-made copies: one of a run that was killed, one of a run still copying.
    const QString copy = files::path(QStringLiteral("temp/")) + files::temporaryMark() + QFileInfo(seed).fileName();
    const QString abandoned = copy + QStringLiteral(".2147483646");
    const QString underWay = copy + QStringLiteral(".%1").arg(::getppid());
    for (const QString& copy : {abandoned, underWay}) ASSERT_TRUE(QDir().mkpath(copy + QStringLiteral("/user")));
    office::warmUp(book);
    ASSERT_TRUE(convert().ok);
    EXPECT_GT(office::backgroundGroup(), 0);
    EXPECT_TRUE(QFileInfo(seed + QStringLiteral("/registrymodifications.xcu")).isFile());
    EXPECT_TRUE(QFileInfo(seed + QStringLiteral("/extensions")).isDir());  // what LibreOffice fills on its first start
    EXPECT_FALSE(QFileInfo::exists(abandoned));
    EXPECT_TRUE(QFileInfo::exists(underWay));
}

// The process table as the program reads it: its own background LibreOffice, with every process
// it started, is no LibreOffice of the user's; any other LibreOffice of this user is one.
TEST_F(BackgroundOfficeTest, ItsOwnLibreOfficeIsNoneOfTheUsers)
{
    ASSERT_TRUE(convert().ok);
    const long long group = office::backgroundGroup();
    ASSERT_GT(group, 0);
    {
        // the background one's processes as /proc shows them, and nothing else
        officelock::ProcessTable table;
        int copied = 0;
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!pid.front().isDigit() || !stat.open(QIODevice::ReadOnly)) continue;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (f.size() < 3 || f[2].toLongLong() != group) continue;
            QFile comm(QStringLiteral("/proc/%1/comm").arg(pid)), cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (!comm.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly)) continue;
            QList<QByteArray> args = cmdline.readAll().split('\0');
            if (!args.isEmpty() && args.last().isEmpty()) args.removeLast();
            table.add(pid.toInt(), comm.readAll().trimmed(), args);
            ++copied;
        }
        ASSERT_GT(copied, 0);
        EXPECT_FALSE(office::userOfficeRuns());
    }
    // a LibreOffice of the user's, as the process table names it
    QTemporaryDir bin;
    const QString fake = bin.filePath(QStringLiteral("soffice.bin"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), fake));
    QProcess user;
    user.start(fake, {QStringLiteral("30")});
    ASSERT_TRUE(user.waitForStarted());
    EXPECT_TRUE(office::userOfficeRuns());
    user.kill();
    user.waitForFinished();
}

namespace {

class IdleOfficeTest : public AppTest {
protected:
    void TearDown() override
    {
        office::setIdleLimit(0);
        office::setProgram(QString());
        AppTest::TearDown();
    }
};

}  // namespace

// The background LibreOffice ends with everything it started after a while without a conversion;
// the print dialog's opening starts it again.
TEST_F(IdleOfficeTest, TheBackgroundOneEndsWhenIdle)
{
    // A LibreOffice that only runs.
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("soffice"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexec sleep 120\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    office::setProgram(script);
    office::setIdleLimit(300);
    long long last = 0;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        office::warmUp();  // as the print dialog opens
        const long long group = office::backgroundGroup();
        ASSERT_GT(group, 0);
        EXPECT_NE(group, last);
        QElapsedTimer t;
        t.start();
        while (office::backgroundGroup() != 0 && t.elapsed() < 5000) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        EXPECT_EQ(office::backgroundGroup(), 0);
        EXPECT_TRUE(groupEnds(group));
        last = group;
    }
}

// Run by EndsWithTheProgram as a program of its own: converts (so that the background
// LibreOffice runs and has taken a conversion), tells its group, then ends as asked.
TEST_F(BackgroundOfficeTest, DISABLED_ChildConvertsThenEnds)
{
    const QByteArray end = qgetenv(kChildEnd);
    ASSERT_FALSE(end.isEmpty());
    ASSERT_TRUE(convert().ok);
    ASSERT_TRUE(convert().ok);
    QFile f(QString::fromLocal8Bit(qgetenv(kChildGroupFile)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(office::backgroundGroup()));
    f.close();
    if (end == "killed") ::kill(::getpid(), SIGKILL);
}

// No LibreOffice is left when the program ends, whether it ends as it should or is killed.
TEST_F(BackgroundOfficeTest, EndsWithTheProgram)
{
    for (const char* end : {"returns", "killed"}) {
        SCOPED_TRACE(end);
        const QString groupFile = work.filePath(QStringLiteral("group-%1").arg(QLatin1String(end)));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildEnd), QString::fromLatin1(end));
        env.insert(QString::fromLatin1(kChildGroupFile), groupFile);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=BackgroundOfficeTest.DISABLED_ChildConvertsThenEnds"), QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForFinished(600000));
        QFile f(groupFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << child.readAll().toStdString();
        const long long group = f.readAll().toLongLong();
        ASSERT_GT(group, 0) << child.readAll().toStdString();
        EXPECT_TRUE(groupEnds(group)) << runningInGroup(group) << " processes of LibreOffice left";
        if (runningInGroup(group) > 0) ::kill(static_cast<pid_t>(-group), SIGKILL);
    }
}
