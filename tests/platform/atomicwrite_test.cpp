// Writing a file by temporary file and rename: a failed write (a full disk, a file that may not
// grow) is reported and leaves the old file as it was, with no temporary file behind.
#include "apptest.h"
#include "smalldisk.h"

#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"

#include "core/denpyo.h"
#include "core/document.h"
#include "core/kdata.h"
#include "core/startup.h"
#include "customers/conversion.h"
#include "platform/sheet/workbook.h"
#include "workbook/salesxls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class AtomicWriteTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(dir));
    }
    // a folder of its own, beside the program folder's files
    const QString dir = home.filePath(QStringLiteral("probe"));

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QStringList entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(AtomicWriteTest, ReplacesTheFileAndKeepsItsPermissions)
{
    const QString file = dir + QStringLiteral("/a.txt");
    write(file, "old");
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QString error;
    ASSERT_TRUE(files::writeFileAtomic(file, "new contents", &error)) << error.toStdString();
    EXPECT_EQ(read(file), QByteArray("new contents"));
    EXPECT_EQ(QFile::permissions(file) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(files::writeFileAtomic(dir + QStringLiteral("/b.txt"), QByteArray()));
    EXPECT_EQ(entries(dir), (QStringList{"a.txt", "b.txt"}));
}

TEST_F(AtomicWriteTest, AFolderInTheWayIsAnError)
{
    const QString file = dir + QStringLiteral("/dir");
    ASSERT_TRUE(QDir().mkpath(file));
    QString error;
    EXPECT_FALSE(files::writeFileAtomic(file, "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(file).isDir());
}

// A write that fails half-way (here: a file may not grow past 100 bytes) leaves the old file.
TEST_F(AtomicWriteTest, AFailedWriteKeepsTheOldFile)
{
    const QString file = dir + QStringLiteral("/c.txt");
    write(file, "the old contents");
    QString error;
    bool written = true;
    {
        FileSizeLimit limit(100);
        written = files::writeFileAtomic(file, QByteArray(5000, 'n'), &error);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(read(file), QByteArray("the old contents"));
    EXPECT_EQ(entries(dir), QStringList{"c.txt"});
}

// The same on a full disk: the write is buffered nowhere that hides the failure.
TEST_F(AtomicWriteTest, AFullDiskKeepsTheOldFile)
{
    const SmallDisk disk = runOnSmallDisk(256);
    if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
    if (disk.state == SmallDisk::Done) return;
    const QString file = disk.folder + QStringLiteral("/kdata.txt");
    write(file, "the old contents\r\n");
    ASSERT_TRUE(fillDisk(disk.folder));
    for (const qsizetype size : {qsizetype(10), qsizetype(3000), qsizetype(100000)}) {
        QString error;
        EXPECT_FALSE(files::writeFileAtomic(file, QByteArray(size, 'n'), &error)) << size;
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(read(file), QByteArray("the old contents\r\n"));
    }
    EXPECT_EQ(entries(disk.folder), (QStringList{"filler", "kdata.txt"}));
}

TEST_F(AtomicWriteTest, StaleFilesAreRemovedByPatternAndAge)
{
    const QDateTime start = QDateTime::currentDateTime();
    const QDateTime earlier = start.addSecs(-3600);
    struct Case {
        QString name;
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {QStringLiteral(".~mivorex.kdata.txt.Ab3xYz"), true, true},    // a killed write
        {QFileInfo(files::temporaryPathFor(dir + QStringLiteral("/見積.xlsx"))).fileName(), true, true},
        {QStringLiteral(".~mivorex.kdata.txt.Qr5tUv"), false, false},  // a write under way since the start
        {QStringLiteral("kdata.txt"), true, false},                    // the file itself
        {QStringLiteral("kdata.txt.backup"), true, false},             // the shop's own copies
        {QStringLiteral("kdata.txt.tmp.Ab3xYz"), true, false},
        {QStringLiteral(".kdata.txt.tmp.1a2b3c4d"), true, false},
        {QStringLiteral("~mivorex.kdata.txt.Ab3xYz"), true, false},
        {QStringLiteral("Toyota.db"), true, false},
    };
    for (const Case& c : cases) {
        const QString path = dir + u'/' + c.name;
        write(path, "x");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(c.old ? earlier : start.addSecs(60), QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/.~mivorex.sub.folder")));
    const int removed =
        files::removeStaleTemporaryFiles(dir, start);
    int expected = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(QFileInfo::exists(dir + u'/' + c.name), !c.removed) << c.name.toStdString();
        expected += c.removed ? 1 : 0;
    }
    EXPECT_EQ(removed, expected);
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/.~mivorex.sub.folder")).isDir());
}

// The longest name a folder takes is written too: the copy's name is cut short, not refused.
TEST_F(AtomicWriteTest, TheLongestNamesAreWritten)
{
    for (const QString& name : {QString(250, u'a') + QStringLiteral(".xlsx"), QString(83, u'見') + QStringLiteral(".xlsx")}) {
        ASSERT_EQ(QFile::encodeName(name).size(), name.front() == u'a' ? 255 : 254);
        QString error;
        EXPECT_TRUE(files::writeFileAtomic(dir + u'/' + name, "contents", &error)) << error.toStdString();
        EXPECT_EQ(read(dir + u'/' + name), QByteArray("contents"));
    }
    EXPECT_EQ(entries(dir).size(), 2);
}

// --- the settings store

class SettingsStoreTest : public AtomicWriteTest {};

TEST_F(SettingsStoreTest, ValuesComeBackExactly)
{
    const QString app = QStringLiteral("Probe");
    const QStringList values = {QStringLiteral("004"),        QStringLiteral(""),           QStringLiteral("a, b; c"),
                                QStringLiteral("@Variant(x)"), QStringLiteral(" 前後に空白 "), QStringLiteral("x=y[z]\\w"),
                                QStringLiteral("二行\r\n目"),  QStringLiteral("ﾊﾝｶｸ／全角")};
    for (int i = 0; i < values.size(); ++i)
        ASSERT_TRUE(settings::SaveSetting(app, QStringLiteral("Sec%1").arg(i % 3), QStringLiteral("K%1").arg(i), values[i]));
    ASSERT_TRUE(settings::SaveSetting(app, QStringLiteral("Sec0"), QStringLiteral("K0"), QStringLiteral("005")));
    for (int i = 0; i < values.size(); ++i) {
        const auto v = settings::get(app, QStringLiteral("Sec%1").arg(i % 3), QStringLiteral("K%1").arg(i));
        ASSERT_TRUE(v.has_value()) << i;
        EXPECT_EQ(*v, i == 0 ? QStringLiteral("005") : values[i]) << i;
    }
    EXPECT_FALSE(settings::get(app, QStringLiteral("Sec0"), QStringLiteral("K1")).has_value());
    EXPECT_FALSE(settings::get(QStringLiteral("Other"), QStringLiteral("Sec0"), QStringLiteral("K0")).has_value());
}

// A store the old program wrote ("[section]" and "key=value" lines) is read as it stands.
TEST_F(SettingsStoreTest, ReadsAPlainIniStore)
{
    write(settings::storeFile(QStringLiteral("Mivorex")),
          "[DenpyoNo]\r\nDNo=007\r\n\r\n[DenpyoDDay]\r\nDDay=261214\r\n");
    EXPECT_EQ(settings::GetSetting(QStringLiteral("Mivorex"), QStringLiteral("DenpyoNo"), QStringLiteral("DNo")),
              QStringLiteral("007"));
    EXPECT_EQ(settings::GetSetting(QStringLiteral("Mivorex"), QStringLiteral("DenpyoDDay"), QStringLiteral("DDay")),
              QStringLiteral("261214"));
}

TEST_F(SettingsStoreTest, AFailedSaveIsReportedAndKeepsTheStoredValues)
{
    const QString app = QStringLiteral("Probe");
    ASSERT_TRUE(settings::SaveSetting(app, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"), QStringLiteral("004")));
    const QByteArray before = read(settings::storeFile(app));
    bool saved = true;
    msg.answer(vb::vbOK);
    {
        FileSizeLimit limit(8);
        saved = settings::SaveSetting(app, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"), QStringLiteral("005"));
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("設定を保存できませんでした。\r\n") + settings::storeFile(app)));
    EXPECT_EQ(msg.last().style, vb::vbExclamation);
    EXPECT_EQ(read(settings::storeFile(app)), before);
    EXPECT_EQ(settings::GetSetting(app, QStringLiteral("DenpyoNo"), QStringLiteral("DNo")), QStringLiteral("004"));
    EXPECT_EQ(entries(QFileInfo(settings::storeFile(app)).absolutePath()), QStringList{"Probe.ini"});
}

// A store that is there but cannot be read is never replaced by one that lost its values.
TEST_F(SettingsStoreTest, AnUnreadableStoreIsNotOverwritten)
{
    const QString file = settings::storeFile(QStringLiteral("Probe"));
    ASSERT_TRUE(QDir().mkpath(file));  // a folder where the file should be
    msg.answer(vb::vbOK);
    EXPECT_FALSE(settings::SaveSetting(QStringLiteral("Probe"), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    ASSERT_EQ(msg.boxes().size(), 1u);
    // why, in the user's words: no system words where the cause is known
    EXPECT_EQ(msg.last().text, QStringLiteral("設定を保存できませんでした。\r\n") + file + QStringLiteral("\r\n同じ名前のフォルダーがあります。"));
    EXPECT_TRUE(QFileInfo(file).isDir());
}

// Why a file could not be written or read: a cause known here in the user's words alone, any
// other with the system's words on a line of their own behind a Japanese lead.
TEST_F(AtomicWriteTest, FileFailuresAreSaidInTheUsersWords)
{
    EXPECT_EQ(files::errorText(ENOSPC), QStringLiteral("ディスクがいっぱいです。不要なファイルを削除して空きを作ってから、もう一度保存してください。"));
    // and what to do before the system's words
    EXPECT_EQ(files::errorText(EXDEV), QStringLiteral("ファイルを書き込めませんでした。\r\nもう一度やり直してください。同じことが起きるなら、"
                                                      "ディスクの空きと、保存先のフォルダーに書き込めるかを確かめてください。\r\n詳細：") +
                                           qt_error_string(EXDEV));
    const QString folder = home.path() + QStringLiteral("/folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QString path;
        const char* text;
    } reads[] = {
        {home.path() + QStringLiteral("/none.txt"), "ファイルがありません。"},
        {folder, "同じ名前のフォルダーがあります。"},
    };
    for (const auto& r : reads) {
        QFile f(r.path);
        EXPECT_FALSE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(files::readErrorText(f), QString::fromUtf8(r.text));
    }
}

TEST_F(SettingsStoreTest, AFullDiskIsReportedAndKeepsTheStoredValues)
{
    const SmallDisk disk = runOnSmallDisk(256);
    if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
    if (disk.state == SmallDisk::Done) return;
    settings::setStoreFolderForTesting(disk.folder);
    const QString app = QStringLiteral("Mivorex");
    ASSERT_TRUE(settings::SaveSetting(app, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"), QStringLiteral("004")));
    ASSERT_TRUE(fillDisk(disk.folder));
    msg.answer(vb::vbOK);
    EXPECT_FALSE(settings::SaveSetting(app, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"), QStringLiteral("005")));
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("設定を保存できませんでした。\r\n") + settings::storeFile(app) +
                                   QStringLiteral("\r\nディスクがいっぱいです。不要なファイルを削除して空きを作ってから、もう一度保存してください。"));
    EXPECT_EQ(settings::GetSetting(app, QStringLiteral("DenpyoNo"), QStringLiteral("DNo")), QStringLiteral("004"));
    EXPECT_EQ(entries(disk.folder), (QStringList{"Mivorex.ini", "filler"}));
}

// --- what killed writes leave behind

// Runs write in a child process that the system kills as soon as it has written a few bytes
// to any file, as a kill in the middle of a save does; true when it died so.
bool killedDuring(const std::function<void()>& write)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit limit{512, 512};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_DFL);
        write();
        ::_exit(0);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

// The copies beside target that its writers make.
QStringList copiesOf(const QString& target)
{
    const QFileInfo t(target);
    return QDir(t.absolutePath()).entryList({files::temporaryMark() + t.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

// Every writer's copy that a kill left is removed at the next start, whatever folder it is in,
// and nothing else: not the files themselves, not the shop's files with like names, not
// another program's files beside the settings store, not a copy written since the start.
TEST_F(AtomicWriteTest, EveryWritersCopyLeftByAKillGoesAtTheNextStartAndNothingElse)
{
    const QByteArray big(256 * 1024, 'x');
    const auto workbookSave = [](const QString& templ, const QString& target) {
        return [templ, target] {
            auto wb = sheet::Workbook::openTemplate(files::path(templ));
            if (wb) wb->saveAs(target);
        };
    };
    const auto atomic = [&](const QString& target) { return [target, &big] { files::writeFileAtomic(target, big); }; };
    struct Writer {
        const char* name;
        QString target;
        std::function<void()> write;
    };
    const QString estimate = files::path(QStringLiteral("Mitsumori/見積261214.xlsx"));
    const QString store = settings::storeFile(kAppName);
    const QString customers = files::path(QStringLiteral("temp/KokyakuDB.db"));
    const std::vector<Writer> writers = {
        {"estimate save", estimate, workbookSave(QStringLiteral("temp/newfile.xlsx"), estimate)},
        {"sales ledger", sales::workbookPath(2026), workbookSave(QStringLiteral("temp/Profits.xlsx"), sales::workbookPath(2026))},
        {"settings store", store, [&big] { settings::SaveSetting(kAppName, QStringLiteral("s"), QStringLiteral("k"), QString::fromLatin1(big)); }},
        {"company file", KDataFilePath(), [&big] {
             gKData[2] = QString::fromLatin1(big);
             WriteKData();
         }},
        {"conversion backup", files::path(QStringLiteral("md/BUP/KokyakuDB.db")),
         [customers] { CopyFileReplacing(customers, files::path(QStringLiteral("md/BUP/KokyakuDB.db")), nullptr); }},
        {"conversion result", files::path(QStringLiteral("md/NewData/KokyakuDB.db")),
         [customers] { CopyFileReplacing(customers, files::path(QStringLiteral("md/NewData/KokyakuDB.db")), nullptr); }},
        {"catalogue", files::path(QStringLiteral("data/Toyota.db")), atomic(files::path(QStringLiteral("data/Toyota.db")))},
        {"spreadsheet path", files::path(QStringLiteral("temp/xlsPath.txt")), atomic(files::path(QStringLiteral("temp/xlsPath.txt")))},
        {"set-up mark", files::path(QStringLiteral("mivorex.setup")), atomic(files::path(QStringLiteral("mivorex.setup")))},
    };
    // the customer database is larger than a killed write lets through
    ASSERT_TRUE(files::writeFileAtomic(customers, big));
    QStringList left;
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        const QStringList before = copiesOf(w.target);
        ASSERT_TRUE(killedDuring(w.write));
        const QStringList copies = copiesOf(w.target);
        ASSERT_EQ(copies.size(), before.size() + 1) << copies.join(u' ').toStdString();
        for (const QString& c : copies)
            if (!before.contains(c)) left << QFileInfo(w.target).absolutePath() + u'/' + c;
    }
    QStringList kept = {
        estimate + QStringLiteral(".tmp.txt"),
        files::path(QStringLiteral("Mitsumori/.~lock.見積261214.xlsx#")),
        files::path(QStringLiteral("Mitsumori/notes.tmp.AbCdEf.xlsx")),
        files::path(QStringLiteral("temp/kdata.txt.backup")),
        files::path(QStringLiteral("temp/kdata.txt.tmp.Ab12Cd")),      // the form of earlier versions' copies
        files::path(QStringLiteral("temp/.~mivorex.kdata.txt.Ab12C")),  // not one of ours: five letters
        QFileInfo(store).absolutePath() + QStringLiteral("/.~mivorex.other.ini.Ab12Cd"),  // not the store's
        QFileInfo(store).absolutePath() + QStringLiteral("/other.ini.tmp.Ab12Cd"),
    };
    // The shop's own names that look like copies, in every folder that is cleaned.
    QStringList cleaned = {files::programFolder(), QFileInfo(store).absolutePath()};
    for (const QString& sub : files::programSubfolders()) cleaned << files::path(sub);
    for (const QString& folder : cleaned)
        for (const char* name : {"見積_田中.tmp.202612", "見積.tmp.backup", "顧客.tmp.202612", "台帳.tmp.final1", "Mivorex.ini.tmp.202612"})
            kept << folder + u'/' + QString::fromUtf8(name);
    for (const QString& k : kept) write(k, "kept");
    const QDateTime start = QDateTime::currentDateTime();
    for (const QString& path : left + kept) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
        ASSERT_TRUE(f.setFileTime(start.addSecs(-600), QFileDevice::FileModificationTime));
    }
    const QString fresh = files::path(QStringLiteral("temp/.~mivorex.kdata.txt.Zz99Yy"));  // a write since the start
    write(fresh, "fresh");
    {
        QFile f(fresh);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(start.addSecs(600), QFileDevice::FileModificationTime));
    }

    ASSERT_TRUE(setupProgramFolder());
    for (const QString& path : left) EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString& path : kept + QStringList{fresh}) EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

// The work folders that a killed run left in the system's temporary folder (a print's sheets and
// PDFs, an old workbook's conversion) go at the next start; those of a living run, and other
// names, stay.
TEST_F(AtomicWriteTest, WorkFoldersOfKilledRunsGoAtTheNextStart)
{
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const files::WorkFolder kind : {files::WorkFolder::Print, files::WorkFolder::Conversion}) {
            QTemporaryDir work(files::workFolderTemplate(kind));
            work.setAutoRemove(false);
            const QByteArray line = QFile::encodeName(work.path()) + '\n';
            if (!work.isValid() || ::write(channel[1], line.constData(), static_cast<size_t>(line.size())) != line.size()) ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QFile fromChild;
    ASSERT_TRUE(fromChild.open(channel[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    const QStringList gone = QString::fromLocal8Bit(fromChild.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(gone.size(), 2);

    QTemporaryDir living(files::workFolderTemplate(files::WorkFolder::Print));
    const QString tmp = QDir::tempPath() + u'/';
    const QStringList stay = {living.path(), tmp + QStringLiteral("mivorex-print-%1-notes").arg(pid),
                              tmp + QStringLiteral("mivorex-printer-%1-Ab12Cd").arg(pid), tmp + QStringLiteral("見積-print-%1-Ab12Cd").arg(pid)};
    for (const QString& folder : stay) ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();

    ASSERT_TRUE(setupProgramFolder());
    for (const QString& folder : gone) EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
    for (const QString& folder : stay) {
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
        QDir(folder).removeRecursively();
    }
}

}  // namespace

namespace {

// The work folders of another run that is still printing or converting stay at a start, however
// many starts there are meanwhile; they go at the first start after that run has ended.
TEST_F(AtomicWriteTest, WorkFoldersOfALivingRunStayUntilItEnds)
{
    int paths[2], hold[2];
    ASSERT_EQ(::pipe(paths), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(paths[0]);
        ::close(hold[1]);
        for (const files::WorkFolder kind : {files::WorkFolder::Print, files::WorkFolder::Conversion}) {
            QTemporaryDir work(files::workFolderTemplate(kind));
            work.setAutoRemove(false);
            const QByteArray line = QFile::encodeName(work.path()) + '\n';
            if (!work.isValid() || ::write(paths[1], line.constData(), static_cast<size_t>(line.size())) != line.size()) ::_exit(1);
        }
        ::close(paths[1]);
        char c = 0;
        while (::read(hold[0], &c, 1) > 0) {
        }
        ::_exit(0);  // the run ends once the test lets it
    }
    ::close(paths[1]);
    ::close(hold[0]);
    QFile fromChild;
    ASSERT_TRUE(fromChild.open(paths[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    const QStringList folders = QString::fromLocal8Bit(fromChild.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const auto end = [&] {
        ::close(hold[1]);
        int status = 0;
        return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    if (folders.size() != 2) {
        end();
        FAIL() << "the other run made no work folders";
    }

    ASSERT_TRUE(setupProgramFolder());
    ASSERT_TRUE(setupProgramFolder());
    for (const QString& folder : folders) EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();

    ASSERT_TRUE(end());
    ASSERT_TRUE(setupProgramFolder());
    for (const QString& folder : folders) {
        EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
        QDir(folder).removeRecursively();
    }
}

}  // namespace
