// The README's backup and restore, run as written: the lines of its two shell blocks, by bash, in
// a home folder of their own, with and without $MIVOREX_HOME. Every file of the program folder
// and the settings comes back where the program looks for it, and nowhere else.
#include "platform/files/files.h"
#include "platform/settings/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace {

// The first ```sh block after the paragraph that begins with `lead`.
QString shellBlock(const QString& readme, const QString& lead)
{
    const qsizetype at = readme.indexOf(QStringLiteral("\n") + lead);
    if (at < 0) return {};
    const QString open = QStringLiteral("```sh\n");
    const qsizetype start = readme.indexOf(open, at);
    const qsizetype end = readme.indexOf(QStringLiteral("\n```"), start + open.size());
    if (start < 0 || end < 0) return {};
    return readme.mid(start + open.size(), end - start - open.size() + 1);
}

// Every file under folder by its path there, with what it holds.
using Files = QMap<QString, QString>;

Files filesUnder(const QString& folder)
{
    Files files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) files.insert(QDir(folder).relativeFilePath(path), QString::fromUtf8(f.readAll()));
    }
    return files;
}

bool write(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    const QByteArray bytes = text.toUtf8();
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The folders the program uses under an environment, found by the program's own functions.
struct Places {
    QString programFolder;
    QString settingsFile;
};

Places placesUnder(const QProcessEnvironment& env)
{
    const char* const names[] = {"HOME", "MIVOREX_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
    QMap<QByteArray, std::optional<QByteArray>> before;
    for (const char* name : names) {
        before[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        if (env.contains(QString::fromLatin1(name))) qputenv(name, env.value(QString::fromLatin1(name)).toLocal8Bit());
        else qunsetenv(name);
    }
    settings::setStoreFolderForTesting(QString());
    const Places places{files::programFolder(), settings::storeFile(QStringLiteral("Mivorex"))};
    for (const auto& [name, value] : before.asKeyValueRange()) {
        if (value) qputenv(name.constData(), *value);
        else qunsetenv(name.constData());
    }
    return places;
}

struct BashRun {
    int exitCode = -1;
    QString errors;
};

BashRun runBash(const QString& script, const QProcessEnvironment& env, const QString& folder)
{
    QProcess bash;
    bash.setProcessEnvironment(env);
    bash.setWorkingDirectory(folder);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    if (!bash.waitForFinished(60000)) return {};
    return {bash.exitStatus() == QProcess::NormalExit ? bash.exitCode() : -1, QString::fromLocal8Bit(bash.readAllStandardError())};
}

TEST(ReadmeBackup, TheBackupAndRestoreAsWrittenPutEveryFileBackWhereTheProgramLooks)
{
    QFile file(QStringLiteral(MIVOREX_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString readme = QString::fromUtf8(file.readAll());
    const QString backup = shellBlock(readme, QStringLiteral("**Back up**"));
    const QString restore = shellBlock(readme, QStringLiteral("**Restore**"));
    ASSERT_FALSE(backup.isEmpty());
    ASSERT_FALSE(restore.isEmpty());
    // the restore names the backup of its example's day: the backup is made on that day
    ASSERT_TRUE(restore.contains(QStringLiteral("backup=~/mivorex-backup-20261214\n"))) << restore.toStdString();
    const QString date = QStandardPaths::findExecutable(QStringLiteral("date"));
    ASSERT_FALSE(date.isEmpty());

    const struct {
        const char* what;
        std::function<void(QProcessEnvironment&, const QString& root)> setUp;
    } cases[] = {
        {"without MIVOREX_HOME", [](QProcessEnvironment&, const QString&) {}},
        {"with MIVOREX_HOME outside the home folder",
         [](QProcessEnvironment& env, const QString& root) { env.insert(QStringLiteral("MIVOREX_HOME"), root + QStringLiteral("/shop data/見積")); }},
        {"with MIVOREX_HOME ending in a slash",
         [](QProcessEnvironment& env, const QString& root) { env.insert(QStringLiteral("MIVOREX_HOME"), root + QStringLiteral("/srv/mivorex/")); }},
        {"with MIVOREX_HOME inside the home folder and the XDG folders set",
         [](QProcessEnvironment& env, const QString& root) {
             env.insert(QStringLiteral("MIVOREX_HOME"), root + QStringLiteral("/home/Mivorex"));
             env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/xdg/data"));
             env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/xdg/config"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString home = root.filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(home));
        // a `date` of the example's day, before the system's
        const QString bin = root.filePath(QStringLiteral("bin"));
        ASSERT_TRUE(write(bin + QStringLiteral("/date"), QStringLiteral("#!/bin/sh\nexec ") + date + QStringLiteral(" -d '2026-12-14 10:00:00' \"$@\"\n")));
        ASSERT_TRUE(QFile::setPermissions(bin + QStringLiteral("/date"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"MIVOREX_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("PATH"), bin + u':' + env.value(QStringLiteral("PATH")));
        c.setUp(env, root.path());
        const Places places = placesUnder(env);
        const QString data = places.programFolder;
        const QString conf = QFileInfo(places.settingsFile).absolutePath();

        // a program folder in use, and its settings
        const Files shop = {
            {QStringLiteral("temp/KokyakuDB.db"), "customers"},
            {QStringLiteral("temp/kdata.txt"), "company"},
            {QStringLiteral("temp/newfile.xlsx"), "template"},
            {QStringLiteral("data/CarSet.db"), "makers"},
            {QStringLiteral("Mitsumori/山田様261214.xlsx"), "estimate"},
            {QStringLiteral("md/BUP/KokyakuDB_20261201-101010.db"), "conversion backup"},
            {QStringLiteral("2026年度売上表.xlsx"), "ledger"},
            {QStringLiteral("mivorex.setup"), "2026-12-01T10:00:00\n"},
        };
        for (const auto& [name, bytes] : shop.asKeyValueRange()) ASSERT_TRUE(write(data + u'/' + name, bytes));
        ASSERT_TRUE(write(data + QStringLiteral("/mivorex.lock"), "a lock left behind"));
        const Files settings = {{QStringLiteral("Mivorex.ini"), QStringLiteral("[Denpyo]\nNo=41\n")}};
        ASSERT_TRUE(write(places.settingsFile, settings.first()));

        const BashRun made = runBash(backup, env, home);
        EXPECT_EQ(made.exitCode, 0);
        EXPECT_EQ(made.errors, QString());
        EXPECT_TRUE(QFileInfo(home + QStringLiteral("/mivorex-backup-20261214")).isDir());

        // damaged after the backup: an estimate gone, a database overwritten, the settings lost
        ASSERT_TRUE(QFile::remove(data + QStringLiteral("/Mitsumori/山田様261214.xlsx")));
        ASSERT_TRUE(write(data + QStringLiteral("/temp/KokyakuDB.db"), "damaged"));
        ASSERT_TRUE(write(data + QStringLiteral("/Mitsumori/後から.xlsx"), "made after the backup"));
        ASSERT_TRUE(QFile::remove(places.settingsFile));
        const Files damaged = filesUnder(data);

        const BashRun restored = runBash(restore, env, home);
        EXPECT_EQ(restored.exitCode, 0);
        EXPECT_EQ(restored.errors, QString());

        // every file in its place as it was backed up, no other, and no lock
        EXPECT_EQ(filesUnder(data), shop);
        EXPECT_EQ(filesUnder(conf), settings);
        // the damaged folders are kept beside them
        const QStringList aside =
            QDir(QFileInfo(data).absolutePath()).entryList({QFileInfo(data).fileName() + QStringLiteral(".damaged-*")}, QDir::Dirs);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(aside.first(), QFileInfo(data).fileName() + QStringLiteral(".damaged-20261214-100000"));
        EXPECT_EQ(filesUnder(QFileInfo(data).absolutePath() + u'/' + aside.first()), damaged);
        EXPECT_TRUE(QFileInfo(conf + QStringLiteral(".damaged-20261214-100000")).isDir());
        // nothing unpacked anywhere else: the home folder holds the backup and what the
        // program itself keeps there
        QStringList expectedHome = {QStringLiteral("mivorex-backup-20261214")};
        const QString stamp = QStringLiteral(".damaged-20261214-100000");
        for (const QString& place : {data, data + stamp, conf, conf + stamp}) {
            const QString inHome = QDir(home).relativeFilePath(place);
            if (!inHome.startsWith(QStringLiteral(".."))) expectedHome << inHome.section(u'/', 0, 0);
        }
        expectedHome.removeDuplicates();
        expectedHome.sort();
        EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), expectedHome);
    }
}

}  // namespace
