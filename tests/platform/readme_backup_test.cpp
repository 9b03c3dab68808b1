// The README's backup and restore, run as written: the lines of its shell blocks, by bash, in a
// home folder of their own, with and without $MIVOREX_HOME, with the folders reached through
// symbolic links. Every file of the program folder and the settings comes back where the
// program looks for it, and nowhere else; a restore that cannot finish moves nothing, or its
// folders are put back by the README's own lines.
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
    QString output;
    QString errors;
};

BashRun runBash(const QString& script, const QProcessEnvironment& env, const QString& folder)
{
    QProcess bash;
    bash.setProcessEnvironment(env);
    bash.setWorkingDirectory(folder);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    if (!bash.waitForFinished(60000)) return {};
    return {bash.exitStatus() == QProcess::NormalExit ? bash.exitCode() : -1, QString::fromLocal8Bit(bash.readAllStandardOutput()),
            QString::fromLocal8Bit(bash.readAllStandardError())};
}

// The README's three blocks: the backup, the restore and the lines that put the folders back.
struct Readme {
    QString backup;
    QString restore;
    QString putBack;
};

Readme readmeBlocks()
{
    QFile file(QStringLiteral(MIVOREX_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString readme = QString::fromUtf8(file.readAll());
    return {shellBlock(readme, QStringLiteral("**Back up**")), shellBlock(readme, QStringLiteral("**Restore**")),
            shellBlock(readme, QStringLiteral("If it says `NOT restored.`"))};
}

// The name the restore gives a damaged folder it moves aside, on the example's day.
const QString kStamp = QStringLiteral("20261214-100000");

// A program folder in use and its settings, backed up by the README's lines and then damaged,
// in a folder of its own: the home folder, a `date` of the example's day, and whatever setUp
// adds (the program's environment, folders reached through links).
class Shop {
public:
    using SetUp = std::function<void(QProcessEnvironment&, const QString& root)>;

    explicit Shop(const SetUp& setUp)
    {
        if (!root.isValid()) return;
        home = root.filePath(QStringLiteral("home"));
        bin = root.filePath(QStringLiteral("bin"));
        const QString date = QStandardPaths::findExecutable(QStringLiteral("date"));
        if (!QDir().mkpath(home) || date.isEmpty() ||
            !tool(QStringLiteral("date"), QStringLiteral("exec ") + date + QStringLiteral(" -d '2026-12-14 10:00:00' \"$@\"\n")))
            return;
        env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"MIVOREX_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("PATH"), bin + u':' + env.value(QStringLiteral("PATH")));
        setUp(env, root.path());
        const Places places = placesUnder(env);
        data = places.programFolder;
        settingsFile = places.settingsFile;
        conf = QFileInfo(settingsFile).absolutePath();
        for (const auto& [name, bytes] : shop.asKeyValueRange())
            if (!write(data + u'/' + name, bytes)) return;
        if (!write(data + QStringLiteral("/mivorex.lock"), QStringLiteral("a lock left behind"))) return;
        if (!write(settingsFile, settings.first())) return;
        ready = true;
    }

    // A program of this name found before the system's, made of these lines of sh.
    bool tool(const QString& name, const QString& lines) const
    {
        const QString path = bin + u'/' + name;
        return write(path, QStringLiteral("#!/bin/sh\n") + lines) &&
               QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Damaged after the backup: an estimate gone, a database overwritten, the settings changed.
    bool damage()
    {
        if (!QFile::remove(data + QStringLiteral("/Mitsumori/山田様261214.xlsx")) ||
            !write(data + QStringLiteral("/temp/KokyakuDB.db"), QStringLiteral("damaged")) ||
            !write(data + QStringLiteral("/Mitsumori/後から.xlsx"), QStringLiteral("made after the backup")) ||
            !write(settingsFile, QStringLiteral("[Denpyo]\nNo=7\n")))
            return false;
        damagedData = filesUnder(data);
        damagedConf = filesUnder(conf);
        return true;
    }

    BashRun run(const QString& script) const { return runBash(script, env, home); }

    // The folder a place is, a link followed (to a folder that may not be there).
    static QString real(const QString& place)
    {
        const QFileInfo info(place);
        return info.isSymLink() ? info.symLinkTarget() : info.canonicalFilePath();
    }

    // The names in the folder that holds the real folder of a place, and beside a link to it.
    static QStringList beside(const QString& place)
    {
        const QFileInfo folder(place);
        return QDir(folder.absolutePath()).entryList({folder.fileName() + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::CaseSensitive,
                                                          QDir::Name);
    }

    QTemporaryDir root;
    QString home, bin;
    QProcessEnvironment env;
    QString data, conf, settingsFile;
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
    const Files settings = {{QStringLiteral("Mivorex.ini"), QStringLiteral("[Denpyo]\nNo=41\n")}};
    Files damagedData, damagedConf;
    bool ready = false;
};

// Links from the places the program looks in to folders elsewhere, as a shared folder is reached.
void linkProgramFolder(QProcessEnvironment&, const QString& root)
{
    const QString shared = root + QStringLiteral("/share/店の共有/Mivorex");
    QDir().mkpath(shared);
    QDir().mkpath(root + QStringLiteral("/home/.local/share"));
    QFile::link(shared, root + QStringLiteral("/home/.local/share/Mivorex"));
}

void linkSettingsFolder(QProcessEnvironment&, const QString& root)
{
    const QString shared = root + QStringLiteral("/share/settings/Mivorex");
    QDir().mkpath(shared);
    QDir().mkpath(root + QStringLiteral("/home/.config"));
    QFile::link(shared, root + QStringLiteral("/home/.config/Mivorex"));
}

void linkBothFolders(QProcessEnvironment& env, const QString& root)
{
    linkProgramFolder(env, root);
    linkSettingsFolder(env, root);
}

// A disk that fills while the archive whose name holds `archive` is unpacked: a `tar` before the
// system's that fails there, naming the file it could not write.
std::function<bool(Shop&)> diskFullWhileUnpacking(const QString& archive, const QString& file)
{
    return [archive, file](Shop& s) {
        return s.tool(QStringLiteral("tar"), QStringLiteral("case \"$*\" in *xzf*%1*) echo 'tar: %2: Cannot write: No space left on device' >&2; "
                                                            "exit 2;; esac\nexec %3 \"$@\"\n")
                                                 .arg(archive, file, QStandardPaths::findExecutable(QStringLiteral("tar"))));
    };
}

TEST(ReadmeBackup, TheBackupAndRestoreAsWrittenPutEveryFileBackWhereTheProgramLooks)
{
    const Readme readme = readmeBlocks();
    ASSERT_FALSE(readme.backup.isEmpty());
    ASSERT_FALSE(readme.restore.isEmpty());
    // the restore names the backup of its example's day: the backup is made on that day
    ASSERT_TRUE(readme.restore.contains(QStringLiteral("backup=~/mivorex-backup-20261214\n"))) << readme.restore.toStdString();

    const struct {
        const char* what;
        Shop::SetUp setUp;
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
        {"with the program folder a link to a shared folder", linkProgramFolder},
        {"with the program folder and the settings folder links", linkBothFolders},
        {"with MIVOREX_HOME a link to a shared folder",
         [](QProcessEnvironment& env, const QString& root) {
             QDir().mkpath(root + QStringLiteral("/mnt/nas/mivorex"));
             QFile::link(root + QStringLiteral("/mnt/nas/mivorex"), root + QStringLiteral("/home/shop"));
             env.insert(QStringLiteral("MIVOREX_HOME"), root + QStringLiteral("/home/shop"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shop s(c.setUp);
        ASSERT_TRUE(s.ready);
        const QString realData = Shop::real(s.data);
        const QString realConf = Shop::real(s.conf);
        const QString linkData = QFileInfo(s.data).symLinkTarget();
        const QString linkConf = QFileInfo(s.conf).symLinkTarget();

        const BashRun made = s.run(readme.backup);
        EXPECT_EQ(made.exitCode, 0);
        EXPECT_EQ(made.errors, QString());
        EXPECT_TRUE(QFileInfo(s.home + QStringLiteral("/mivorex-backup-20261214")).isDir());
        ASSERT_TRUE(s.damage());

        const BashRun restored = s.run(readme.restore);
        EXPECT_EQ(restored.exitCode, 0);
        EXPECT_EQ(restored.errors, QString());
        EXPECT_TRUE(restored.output.endsWith(QStringLiteral("Restored.\n"))) << restored.output.toStdString();

        // every file in its place as it was backed up, no other, and no lock
        EXPECT_EQ(filesUnder(s.data), s.shop);
        EXPECT_EQ(filesUnder(s.conf), s.settings);
        // a link is kept, leading where it led: the restore is in the shared folder
        EXPECT_EQ(QFileInfo(s.data).symLinkTarget(), linkData);
        EXPECT_EQ(QFileInfo(s.conf).symLinkTarget(), linkConf);
        EXPECT_EQ(Shop::real(s.data), realData);
        EXPECT_EQ(Shop::real(s.conf), realConf);
        // the damaged folders are kept beside the real ones, and nothing else is there
        const QString dataName = QFileInfo(realData).fileName();
        const QString confName = QFileInfo(realConf).fileName();
        EXPECT_EQ(Shop::beside(realData), QStringList({dataName, dataName + QStringLiteral(".damaged-") + kStamp}));
        EXPECT_EQ(Shop::beside(realConf), QStringList({confName, confName + QStringLiteral(".damaged-") + kStamp}));
        EXPECT_EQ(filesUnder(realData + QStringLiteral(".damaged-") + kStamp), s.damagedData);
        EXPECT_EQ(filesUnder(realConf + QStringLiteral(".damaged-") + kStamp), s.damagedConf);
        // nothing moved beside a link
        if (!linkData.isEmpty()) {
            EXPECT_EQ(Shop::beside(s.data), QStringList({QFileInfo(s.data).fileName()}));
        }
        if (!linkConf.isEmpty()) {
            EXPECT_EQ(Shop::beside(s.conf), QStringList({QFileInfo(s.conf).fileName()}));
        }
        // nothing unpacked anywhere else: the home folder holds the backup and what the
        // program itself keeps there
        QStringList expectedHome = {QStringLiteral("mivorex-backup-20261214")};
        for (const QString& place : {s.data, realData + QStringLiteral(".damaged-") + kStamp, s.conf,
                                     realConf + QStringLiteral(".damaged-") + kStamp}) {
            const QString inHome = QDir(s.home).relativeFilePath(place);
            if (!inHome.startsWith(QStringLiteral(".."))) expectedHome << inHome.section(u'/', 0, 0);
        }
        expectedHome.removeDuplicates();
        expectedHome.sort();
        EXPECT_EQ(QDir(s.home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), expectedHome);
    }
}

// A restore that cannot be carried out, run as written but for the case's change, and then the
// README's lines that put the folders back, in the same shell: the folders are as they were
// before the restore, links kept, and what the restore said names the cause.
TEST(ReadmeBackup, ARestoreThatCannotFinishLeavesTheFoldersAsTheyWereOnceTheReadmesLinesAreFollowed)
{
    const Readme readme = readmeBlocks();
    ASSERT_FALSE(readme.backup.isEmpty());
    ASSERT_FALSE(readme.restore.isEmpty());
    ASSERT_FALSE(readme.putBack.isEmpty());

    const QString backupLine = QStringLiteral("backup=~/mivorex-backup-20261214\n");
    const struct {
        const char* what;
        Shop::SetUp setUp;
        // what goes wrong, once the backup is made and the folders damaged
        std::function<bool(Shop&)> spoil;
        // a line of the restore typed otherwise
        QString typed;
        // what the restore's messages name
        QString cause;
        // whether anything was moved before it stopped
        bool moved;
    } cases[] = {
        {"a mistyped backup name", linkProgramFolder, [](Shop&) { return true; },
         QStringLiteral("backup=~/mivorex-backup-20261241\n"), QStringLiteral("mivorex-backup-20261241/program-folder.tar.gz"), false},
        {"the settings archive gone", [](QProcessEnvironment&, const QString&) {},
         [](Shop& s) { return QFile::remove(s.home + QStringLiteral("/mivorex-backup-20261214/settings.tar.gz")); }, QString(),
         QStringLiteral("settings.tar.gz"), false},
        {"the program folder's archive cut short", linkSettingsFolder,
         [](Shop& s) {
             QFile archive(s.home + QStringLiteral("/mivorex-backup-20261214/program-folder.tar.gz"));
             return archive.resize(archive.size() / 2);
         },
         QString(), QStringLiteral("gzip"), false},
        {"the settings folder a link to a folder that is not there", linkBothFolders,
         [](Shop& s) { return QDir(Shop::real(s.conf)).removeRecursively(); }, QString(), QStringLiteral("ls: "), false},
        {"a disk that fills while the settings are unpacked", linkBothFolders,
         diskFullWhileUnpacking(QStringLiteral("settings.tar.gz"), QStringLiteral("Mivorex.ini")), QString(),
         QStringLiteral("No space left on device"), true},
        {"a disk that fills while the program folder is unpacked, the folders not linked", [](QProcessEnvironment&, const QString&) {},
         diskFullWhileUnpacking(QStringLiteral("program-folder.tar.gz"), QStringLiteral("KokyakuDB.db")), QString(),
         QStringLiteral("No space left on device"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same shop twice: the restore alone, and then with the lines that put things back.
        for (const bool followed : {false, true}) {
            SCOPED_TRACE(followed ? "the folders put back" : "the restore alone");
            Shop s(c.setUp);
            ASSERT_TRUE(s.ready);
            ASSERT_EQ(s.run(readme.backup).exitCode, 0);
            ASSERT_TRUE(s.damage());
            const QString linkData = QFileInfo(s.data).symLinkTarget();
            const QString linkConf = QFileInfo(s.conf).symLinkTarget();
            const QString realData = Shop::real(s.data);
            const QString realConf = Shop::real(s.conf);
            ASSERT_TRUE(c.spoil(s));
            const Files conf = filesUnder(s.conf);
            const QStringList besideData = Shop::beside(realData);
            const QStringList besideConf = Shop::beside(realConf);

            QString restore = readme.restore;
            if (!c.typed.isEmpty()) restore.replace(backupLine, c.typed);
            const BashRun run = s.run(followed ? restore + readme.putBack : restore);
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_TRUE(run.output.endsWith(QStringLiteral("NOT restored.\n"))) << run.output.toStdString();
            EXPECT_TRUE(run.errors.contains(c.cause)) << run.errors.toStdString();
            if (!followed && c.moved) continue;
            // nothing moved before the cause was found, or all put back; links kept
            EXPECT_EQ(filesUnder(s.data), s.damagedData);
            EXPECT_EQ(filesUnder(s.conf), conf);
            EXPECT_EQ(QFileInfo(s.data).symLinkTarget(), linkData);
            EXPECT_EQ(QFileInfo(s.conf).symLinkTarget(), linkConf);
            // nothing else beside them but what a failed restore unpacked, kept aside
            for (const auto& [real, before] : {std::pair{realData, besideData}, std::pair{realConf, besideConf}}) {
                QStringList expected = before;
                for (const QString& name : Shop::beside(real))
                    if (followed && name.contains(QStringLiteral(".failed-"))) expected << name;
                expected.sort();
                EXPECT_EQ(Shop::beside(real), expected);
            }
        }
    }
}

}  // namespace
