// Nothing lost, nothing unsafe: the company file on a full disk, damaged or missing databases on
// the forms that open them, and what the start makes of an existing program folder.
#include "apptest.h"
#include "smalldisk.h"
#include "steps.h"
#include "ui.h"

#include "core/document.h"
#include "core/dlgHikazei.h"
#include "core/frmKaisya.h"
#include "core/frmMitumori.h"
#include "core/kdata.h"
#include "core/startup.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

namespace {

class DataSafetyTest : public AppTest {
protected:
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    static frmMitumori& mainForm()
    {
        gDocState = DocStateNamed;
        auto& f = vb::form<frmMitumori>();
        f.Show();
        return f;
    }
    // The company dialog through the main form's button; `inside` runs while it is open.
    void companyDialog(const std::function<void(frmKaisya&)>& inside)
    {
        auto& f = mainForm();
        auto hook = ui::whenShown<frmKaisya>(inside);
        ui::click(f.Command2);
        EXPECT_TRUE(hook.ran());
        EXPECT_FALSE(vb::isLoaded<frmKaisya>());
    }
    // OK on the company dialog while no file can grow: the company file is not replaced, the
    // user reads why in his own words, and the dialog stays open with what was on it; the
    // document keeps its profile until an OK goes through. Then, with what stood in the way put
    // right (mend), the message's step followed on the dialog as it stands writes the profile
    // shown; without a step of its own the dialog is cancelled.
    void okWhileWritesFail(const std::function<void()>& makeWritesFail, const QString& cause,
                           const std::function<void()>& mend = {})
    {
        const QString file = KDataFilePath();
        const QByteArray before = bytes(file);
        ASSERT_GT(before.size(), 100);
        const auto kdata = gKData;
        msg.answer(vb::vbOK);
        QString shown;
        QByteArray kept;
        companyDialog([&](frmKaisya& d) {
            ui::click(d.cmdNext);  // the second profile is to become the active one
            shown = d.txtKaisya->Text();
            makeWritesFail();
            ui::click(d.cmdOK);
            ASSERT_TRUE(vb::isLoaded<frmKaisya>());
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.txtKaisya->Text(), shown);
            EXPECT_EQ(gKData, kdata);
            kept = bytes(file);
            EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList({QStringLiteral("kdata.txt*")}), QStringList{"kdata.txt"});
            if (!mend) {
                ui::click(d.cmdCancel);
                return;
            }
            mend();
            // the step as the message gives it, on the buttons the dialog shows
            steps::clickAgain(d, msg.boxes().empty() ? QString() : msg.last().text, d.cmdCancel);
        });
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, file + QStringLiteral("を保存できませんでした。\r\n") + cause);
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_EQ(kept, before);
        if (!mend) {
            EXPECT_EQ(bytes(file), before);
            return;
        }
        // followed: the profile shown is the active one, in the file and on the estimate
        EXPECT_EQ(gKData[2], shown);
        ReadKData();
        EXPECT_EQ(gKData[2], shown);
        EXPECT_EQ(vb::form<frmMitumori>().lblN->Caption(), shown);
    }
};

// With writes failing half-way (no file may grow past 64 bytes), OK reports the failure.
TEST_F(DataSafetyTest, CompanyFileThatCannotBeWrittenWholeStaysAsItWas)
{
    std::unique_ptr<FileSizeLimit> limit;
    okWhileWritesFail([&] { limit = std::make_unique<FileSizeLimit>(64); },
                      QStringLiteral("ファイルが大きくなりすぎて書き込めません。ディスクの空きと、ファイルの大きさの上限を確かめてください。"));
}

// On a full disk the step is the dialog's own: space made, OK clicked again makes the profile the
// active one.
TEST_F(DataSafetyTest, CompanyFileOnAFullDiskStaysAsItWasAndTheDialogsOKWritesItOnceSpaceIsMade)
{
    const SmallDisk disk = runOnSmallDisk(4096);
    if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
    if (disk.state == SmallDisk::Done) return;
    ASSERT_TRUE(programFolderOn(disk));
    okWhileWritesFail([&] { ASSERT_TRUE(fillDisk(disk.folder)); },
                      QStringLiteral("ディスクがいっぱいです。不要なファイルを削除して空きを作ってから、もう一度OKをクリックしてください。"),
                      [&] { ASSERT_TRUE(QFile::remove(disk.folder + QStringLiteral("/filler"))); });
}

// A company file that is missing is offered to be made when a new estimate comes onto the main
// form; on a full disk it cannot be, and the way named is the main form's own: space made, the
// company profile's button and its OK write the profile shown, with no further word.
TEST_F(DataSafetyTest, AMissingCompanyFileThatCannotBeMadeIsMadeByTheStepTheMessageNames)
{
    const SmallDisk disk = runOnSmallDisk(4096);
    if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
    if (disk.state == SmallDisk::Done) return;
    ASSERT_TRUE(programFolderOn(disk));
    const QString file = KDataFilePath();
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(fillDisk(disk.folder));
    msg.answer(vb::vbYes);  // make it
    msg.answer(vb::vbOK);
    gDocState = DocStateNew;
    auto& f = vb::form<frmMitumori>();
    f.Show();
    processEvents();
    ASSERT_EQ(msg.boxes().size(), 2u);
    EXPECT_EQ(msg.boxes()[0].text, file + QStringLiteral("は存在していません。\r\n自社情報を作成してください。"));
    const QString said = msg.last().text;
    EXPECT_EQ(said, file + QStringLiteral("を保存できませんでした。\r\nディスクがいっぱいです。不要なファイルを削除して空きを作ってから、"
                                          "「会社情報変更」で会社情報を選んで、OKをクリックしてください。"));
    EXPECT_FALSE(QFileInfo::exists(file));

    // followed: space made, then the buttons it names as the forms show them
    ASSERT_TRUE(QFile::remove(disk.folder + QStringLiteral("/filler")));
    static const QRegularExpression step(QStringLiteral("、(\\S+)で会社情報を選んで、(\\S+)をクリックしてください。$"));
    const auto named = step.match(said);
    ASSERT_TRUE(named.hasMatch()) << said.toStdString();
    vb::CommandButton* opener = steps::shownButton(f, named.captured(1));
    ASSERT_TRUE(opener) << "no button " << named.captured(1).toStdString();
    QString company;
    auto hook = ui::whenShown<frmKaisya>([&](frmKaisya& d) {
        company = d.txtKaisya->Text();
        vb::CommandButton* ok = steps::shownButton(d, named.captured(2));
        if (!ok) {
            ADD_FAILURE() << "no button " << named.captured(2).toStdString();
            ok = d.cmdCancel;
        }
        ui::click(ok);
    });
    ui::click(opener);
    processEvents();
    EXPECT_FALSE(vb::isLoaded<frmKaisya>());
    EXPECT_EQ(msg.boxes().size(), 2u);
    ASSERT_TRUE(QFileInfo::exists(file));
    ASSERT_FALSE(company.isEmpty());
    gKData = {};
    ReadKData();
    EXPECT_EQ(gKData[2], company);
    EXPECT_EQ(f.lblN->Caption(), company);
}

// A database that cannot be used is named on the form that opens it, with the reason.
struct Damage {
    const char* name;
    std::function<void(const QString& file)> apply;
    const char* reason;
};

std::vector<Damage> damages()
{
    return {
        {"missing", [](const QString& f) { QFile::remove(f); }, "ファイルがありません。"},
        {"not a database",
         [](const QString& f) {
             QFile out(f);
             out.open(QIODevice::WriteOnly | QIODevice::Truncate);
             out.write(QByteArray(8192, 'x'));
         },
         "ファイルが壊れているか、データベースではありません。"},
        {"truncated after its first page", [](const QString& f) { QFile(f).resize(4096); }, "ファイルが壊れているか"},
        {"emptied", [](const QString& f) { QFile(f).resize(0); }, "」がありません。"},
    };
}

TEST_F(DataSafetyTest, DamagedCompanyDatabaseIsNamedOnTheCompanyDialog)
{
    const QString file = files::path(QStringLiteral("temp/Jisya_Jyouhou.db"));
    const QByteArray good = bytes(file);
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.name);
        QFile::remove(file);
        QFile restore(file);
        ASSERT_TRUE(restore.open(QIODevice::WriteOnly));
        restore.write(good);
        restore.close();
        damage.apply(file);
        msg.clear();
        msg.answer(vb::vbOK);
        companyDialog([](frmKaisya& d) {
            EXPECT_EQ(d.txtKaisya->Text(), QString());
            ui::click(d.cmdCancel);
        });
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_TRUE(msg.last().text.startsWith(file + QStringLiteral(" を読み込めません。\r\n"))) << msg.last().text.toStdString();
        EXPECT_TRUE(msg.last().text.contains(QString::fromUtf8(damage.reason))) << msg.last().text.toStdString();
        EXPECT_EQ(msg.last().title, QStringLiteral("会社情報"));
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
    }
}

TEST_F(DataSafetyTest, DamagedItemDatabaseIsNamedOnTheNonTaxableDialog)
{
    const QString file = files::path(QStringLiteral("data/Hikazei.db"));
    auto& f = mainForm();
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.name);
        damage.apply(file);
        msg.clear();
        msg.answer(vb::vbOK);
        ui::click(f.cmsSyohiyo);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_TRUE(msg.last().text.startsWith(file + QStringLiteral(" を読み込めません。\r\n"))) << msg.last().text.toStdString();
        EXPECT_TRUE(msg.last().text.contains(QString::fromUtf8(damage.reason))) << msg.last().text.toStdString();
        EXPECT_EQ(msg.last().title, QStringLiteral("非課税項目"));
        auto& d = vb::form<dlgHikazei>();
        EXPECT_EQ(d.cboHikazei->ItemCount(), 0);
        ui::click(d.cmdCancel);
        processEvents();
        ASSERT_FALSE(vb::isLoaded<dlgHikazei>());
    }
}

// A program folder set up before never gets the sample data again: what went missing is
// reported by name, at the start and on the form that opens it.
TEST_F(DataSafetyTest, MissingDatabaseOfAnExistingFolderIsReportedNotMadeAgain)
{
    ASSERT_TRUE(QFile::remove(files::path(QStringLiteral("temp/Jisya_Jyouhou.db"))));
    ASSERT_TRUE(QFile::remove(files::path(QStringLiteral("data/CarSet.db"))));
    ASSERT_TRUE(QFile::remove(KDataFilePath()));
    ASSERT_TRUE(setupProgramFolder());  // the next start
    EXPECT_FALSE(QFileInfo::exists(files::path(QStringLiteral("temp/Jisya_Jyouhou.db"))));
    EXPECT_FALSE(QFileInfo::exists(files::path(QStringLiteral("data/CarSet.db"))));
    EXPECT_FALSE(QFileInfo::exists(KDataFilePath()));  // the sample company neither
    EXPECT_TRUE(QFileInfo::exists(files::path(QStringLiteral("data/Hikazei.db"))));
    EXPECT_EQ(missingDatabases(), (QStringList{"temp/Jisya_Jyouhou.db", "data/CarSet.db"}));

    msg.answer(vb::vbOK);
    Main();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("次のデータベースがありません。\r\n") +
                                   files::path(QStringLiteral("temp/Jisya_Jyouhou.db")) + QStringLiteral("\r\n") +
                                   files::path(QStringLiteral("data/CarSet.db")) +
                                   QStringLiteral("\r\nバックアップから元に戻してください。"));
    EXPECT_EQ(msg.last().style, vb::vbExclamation);
}

TEST_F(DataSafetyTest, ANewFolderGetsTheSampleDataOnce)
{
    EXPECT_TRUE(missingDatabases().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(files::path(QStringLiteral("mivorex.setup"))));
    // a folder whose first start was cut short gets what it lacks at the next
    ASSERT_TRUE(QFile::remove(files::path(QStringLiteral("mivorex.setup"))));
    ASSERT_TRUE(QFile::remove(files::path(QStringLiteral("data/Hikazei.db"))));
    ASSERT_TRUE(setupProgramFolder());
    EXPECT_TRUE(missingDatabases().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(files::path(QStringLiteral("mivorex.setup"))));
}

// What writes killed half-way left behind is removed at the next start, when older than it.
TEST_F(DataSafetyTest, LeftoversOfKilledWritesGoAtTheNextStart)
{
    const QDateTime start = QDateTime::currentDateTime();
    const QString store = settings::storeFile(QStringLiteral("Mivorex"));
    struct Leftover {
        QString path;
        bool old;
        bool removed;
    };
    const std::vector<Leftover> leftovers = {
        {files::path(QStringLiteral("temp/.~mivorex.kdata.txt.Ab12Cd")), true, true},
        {files::path(QStringLiteral("data/.~mivorex.Toyota.db.Ef34Gh")), true, true},
        {files::path(QStringLiteral("md/.~mivorex.Kokyaku_Master.db.Ij56Kl")), true, true},
        {files::path(QStringLiteral(".~mivorex.mivorex.setup.Mn78Op")), true, true},
        {QFileInfo(store).absolutePath() + QStringLiteral("/.~mivorex.") + QFileInfo(store).fileName() + QStringLiteral(".Qr90St"), true, true},
        {files::path(QStringLiteral("temp/.~mivorex.kdata.txt.Uv12Wx")), false, false},  // written since the start
        {files::path(QStringLiteral("temp/kdata.txt.backup")), true, false},             // the shop's own copies
        {files::path(QStringLiteral("temp/kdata.txt.tmp.Ab12Cd")), true, false},
    };
    for (const Leftover& l : leftovers) {
        QFile f(l.path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << l.path.toStdString();
        f.write("half");
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(l.old ? start.addSecs(-600) : start.addSecs(600), QFileDevice::FileModificationTime));
    }
    // nothing goes while another program runs on the folder
    {
        QLockFile other(files::path(QStringLiteral("mivorex.lock")));
        ASSERT_TRUE(other.tryLock(0));
        removeLeftoverTempFiles(start);
        for (const Leftover& l : leftovers) EXPECT_TRUE(QFileInfo::exists(l.path)) << l.path.toStdString();
    }
    ASSERT_TRUE(setupProgramFolder());
    for (const Leftover& l : leftovers) EXPECT_EQ(QFileInfo::exists(l.path), !l.removed) << l.path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(KDataFilePath()));
}

}  // namespace
