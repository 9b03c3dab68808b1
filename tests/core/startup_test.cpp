#include "apptest.h"
#include "core/denpyo.h"
#include "core/dlgDay.h"
#include "core/dlgFname.h"
#include "core/dlgHajime.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "core/frmSp.h"
#include "core/startup.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/settings/settings.h"
#include "platform/vb/dates.h"
#include "smalldisk.h"
#include "ui.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

class StartupTest : public AppTest {
protected:
    QString stored(const char* section, const char* key)
    {
        return settings::GetSetting(kAppName, QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
    }
};

TEST_F(StartupTest, FirstStartStoresSerial000AndToday)
{
    vb::setTodayForTesting(QDate(2026, 12, 14));
    Main();
    EXPECT_EQ(gDocState, DocStateNone);
    EXPECT_EQ(gDenpyoSerial, QStringLiteral("000"));
    EXPECT_EQ(gDenpyoDay, QStringLiteral("261214"));
    EXPECT_EQ(stored("DenpyoNo", "DNo"), QStringLiteral("000"));
    EXPECT_EQ(stored("DenpyoDDay", "DDay"), QStringLiteral("261214"));
}

TEST_F(StartupTest, LaterStartsReadTheStore)
{
    vb::setTodayForTesting(QDate(2026, 12, 14));
    settings::SaveSetting(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"), QStringLiteral("004"));
    settings::SaveSetting(kAppName, QStringLiteral("DenpyoDDay"), QStringLiteral("DDay"), QStringLiteral("261201"));
    Main();
    EXPECT_EQ(gDenpyoSerial, QStringLiteral("004"));
    EXPECT_EQ(gDenpyoDay, QStringLiteral("261201"));
    EXPECT_EQ(stored("DenpyoNo", "DNo"), QStringLiteral("004"));
}

TEST_F(StartupTest, MainLoadsTheHiddenMainFormAndShowsStartDialogAndSplash)
{
    Main();
    ASSERT_TRUE(vb::isLoaded<frmMitumori>());
    EXPECT_FALSE(vb::form<frmMitumori>().isVisible());
    EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
    EXPECT_TRUE(vb::form<frmSp>().isVisible());
    EXPECT_EQ(vb::FormRegistry::instance().activeForm(), &vb::form<frmSp>());
    EXPECT_TRUE(vb::form<frmSp>().lblVersion->Caption().startsWith(QStringLiteral("ﾊﾞｰｼﾞｮﾝ ")));
    EXPECT_EQ(vb::form<frmSp>().lblProductName->Caption(), QStringLiteral("Mivorex"));
}

TEST_F(StartupTest, CaptionsWrittenOverTwoLinesAreDrawnOverTwoLines)
{
    Main();
    auto& d = vb::form<dlgHajime>();
    const std::pair<vb::CommandButton*, const char*> buttons[] = {{d.cmdXls, " 売上表を      　開く"},
                                                                   {d.CancelButton, "　ｷｬﾝｾﾙ 　　（終了）"}};
    for (const auto& [button, caption] : buttons) {
        EXPECT_EQ(button->Caption(), QString::fromUtf8(caption));
        EXPECT_GE(button->sizeHint().height(), 2 * button->fontMetrics().lineSpacing()) << caption;
        EXPECT_GE(button->height(), button->sizeHint().height()) << caption;
    }
}

TEST_F(StartupTest, SplashTimerBringsTheStartDialogAndClosesTheSplash)
{
    Main();
    vb::form<frmSp>().Timer1_Timer();
    EXPECT_FALSE(vb::isLoaded<frmSp>());
    EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
    EXPECT_EQ(vb::FormRegistry::instance().activeForm(), &vb::form<dlgHajime>());
}

TEST_F(StartupTest, ExitButtonAndCloseBoxEndTheProgram)
{
    Main();
    gEditMode = true;
    vb::form<dlgHajime>().CancelButton->click();
    EXPECT_EQ(endCount, 1);
    EXPECT_FALSE(gEditMode);
    EXPECT_EQ(gDocState, DocStateNone);

    vb::FormRegistry::instance().resetForTesting();
    endCount = 0;
    Main();
    vb::form<dlgHajime>().close();
    EXPECT_EQ(endCount, 1);
}

TEST_F(StartupTest, WaitDialogSetsTheHourglassWhileLoaded)
{
    showWait();
    showWait();
    EXPECT_EQ(vb::screenPointer(), vb::vbHourglass);
    hideWait();
    hideWait();
    EXPECT_EQ(vb::screenPointer(), vb::vbDefault);
}

TEST_F(StartupTest, ProgramFolderIsMadeWithItsFolders)
{
    for (const char* sub : {"temp", "data", "Mitsumori", "md", "md/NewData", "md/BUP"})
        EXPECT_TRUE(QDir(programPath(QString::fromLatin1(sub))).exists()) << sub;
    EXPECT_TRUE(files::isSafeFileName(QStringLiteral("山田様261214.xlsx")));
    for (const char* bad : {"", "..", "a/b", "a\\b", "..x", "a\tb"})
        EXPECT_FALSE(files::isSafeFileName(QString::fromUtf8(bad))) << bad;
}

// A slip-number store that cannot be written says so once, not once for each of its values.
TEST_F(StartupTest, AnUnwritableSlipStoreIsReportedOnce)
{
    ASSERT_TRUE(QDir().mkpath(settings::storeFile(kAppName)));  // a folder where the file should be
    gDenpyoSerial = QStringLiteral("005");
    gDenpyoDay = QStringLiteral("261214");
    msg.answer(vb::vbOK);
    SaveDenpyoSettings();
    EXPECT_EQ(msg.boxes().size(), 1u);
}

// A start whose slip store cannot be written on a full disk asks only for space: nothing is to be
// saved again by hand. With space made, the next slip number handed out stores the serial.
TEST_F(StartupTest, AStartOnAFullDiskAsksForSpaceAndTheNextNumberIsStored)
{
    const SmallDisk disk = runOnSmallDisk(1024);
    if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
    if (disk.state == SmallDisk::Done) return;
    vb::setTodayForTesting(QDate(2026, 12, 14));
    settings::setStoreFolderForTesting(disk.folder + QStringLiteral("/.settings"));
    ASSERT_TRUE(fillDisk(disk.folder));
    msg.answer(vb::vbOK);
    Main();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("設定を保存できませんでした。\r\n") + settings::storeFile(kAppName) +
                                   QStringLiteral("\r\nディスクがいっぱいです。不要なファイルを削除して空きを作ってください。"));

    ASSERT_TRUE(QFile::remove(disk.folder + QStringLiteral("/filler")));
    ui::click(vb::form<dlgHajime>().cmdSin);
    auto& name = vb::form<dlgFname>();
    ui::type(name.txtFname, QStringLiteral("山田"));
    ui::click(name.OKButton);
    ASSERT_TRUE(vb::isLoaded<dlgDay>());
    ui::click(vb::form<dlgDay>().OKButton);
    EXPECT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(gDenpyoNo, QStringLiteral("261214001"));
    EXPECT_EQ(stored("DenpyoNo", "DNo"), QStringLiteral("001"));
    EXPECT_EQ(stored("DenpyoDDay", "DDay"), QStringLiteral("261214"));
}

// One running program per program folder. A start while another program holds the folder says
// that the program runs already, reads and writes nothing, and ends; when the running one is
// this program, its window comes to the front as well.
TEST_F(StartupTest, ASecondStartBringsTheRunningWindowForwardAndWritesNothing)
{
    const QString store = settings::storeFile(kAppName);
    const QString already = QStringLiteral("Mivorex は既に起動しています。\r\n起動している画面をお使いください。");
    {
        QLockFile other(files::path(QStringLiteral("mivorex.lock")));  // a program that does not answer
        ASSERT_TRUE(other.tryLock(0));
        msg.answer(vb::vbOK);
        EXPECT_FALSE(StartProgram());
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, already);
        EXPECT_EQ(msg.last().style, vb::vbInformation);
        EXPECT_FALSE(vb::isLoaded<frmMitumori>());
        EXPECT_FALSE(QFileInfo::exists(store));
    }

    const std::unique_ptr<RunningProgram> first = StartProgram();
    ASSERT_TRUE(first);
    ASSERT_TRUE(vb::isLoaded<frmMitumori>());
    {
        QLockFile other(files::path(QStringLiteral("mivorex.lock")));
        EXPECT_FALSE(other.tryLock(0));  // held for the run
    }
    vb::form<frmSp>().Timer1_Timer();
    auto& start = vb::form<dlgHajime>();
    start.showMinimized();
    processEvents();
    ASSERT_TRUE(QFile::remove(store));
    msg.answer(vb::vbOK);
    EXPECT_FALSE(StartProgram());
    ASSERT_EQ(msg.boxes().size(), 2u);
    EXPECT_EQ(msg.last().text, already);
    EXPECT_FALSE(QFileInfo::exists(store));  // the slip settings are the running program's
    for (int round = 0; round < 100 && first->broughtForward() == 0; ++round) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(first->broughtForward(), 1);
    EXPECT_FALSE(start.isMinimized());
    EXPECT_EQ(QApplication::activeWindow(), &start);
}

// The lock of a program folder shared by several computers, left by one that was switched off or
// crashed: the start names that computer and since when, and asks before it takes the folder
// over, saying what two computers writing one folder risk. No ends the start with nothing read
// or written; Yes makes the folder this run's. A lock that names no computer is asked about the
// same way; one of this computer whose program is gone is no lock at all.
TEST_F(StartupTest, AFolderHeldByAnotherComputerIsTakenOverOnlyAfterAQuestion)
{
    const QString lockPath = files::path(QStringLiteral("mivorex.lock"));
    const QString store = settings::storeFile(kAppName);
    const QString tail = QStringLiteral("「はい」でこのコンピューターに切り替えられます。\r\n"
                                        "二台で同時に使うと、見積や顧客のデータが壊れることがあります。\r\n"
                                        "このコンピューターに切り替えますか？");
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const QByteArray thisComputer = QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
                                    QSysInfo::bootUniqueId() + '\n';
    const struct {
        const char* what;
        QByteArray lock;
        QString question;  // empty: the start asks nothing
    } cases[] = {
        {"another computer", "4242\nmivorex\nPC-JIMUSHO\n0123456789abcdef0123456789abcdef\n6bec9832-314b-4eff-ab62-2f0b2599dc57\n",
         QStringLiteral("Mivorex のデータは、別のコンピューター「PC-JIMUSHO」で\r\n2026年5月1日 9:12 から使われています。\r\n"
                        "そのコンピューターで Mivorex を終了してから、\r\nもう一度起動してください。\r\n"
                        "そのコンピューターが止まっていて Mivorex を使っていないときだけ、\r\n") + tail},
        {"no computer named", "\x01\x02 not a lock\n",
         QStringLiteral("Mivorex のデータを使っているコンピューターの印（mivorex.lock）が\r\n"
                        "2026年5月1日 9:12 から残っていますが、どのコンピューターか読めません。\r\n"
                        "ほかのコンピューターで Mivorex を使っていれば終了してから、\r\nもう一度起動してください。\r\n"
                        "どのコンピューターでも Mivorex を使っていないときだけ、\r\n") + tail},
        {"this computer, its program gone", QByteArray::number(gone) + "\nmivorex\n" + thisComputer, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto leave = [&] {
            QFile f(lockPath);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(c.lock), c.lock.size());
            ASSERT_TRUE(f.flush());
            ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 5, 1), QTime(9, 12)), QFileDevice::FileModificationTime));
        };
        if (!c.question.isEmpty()) {
            leave();
            msg.answer(vb::vbNo);
            EXPECT_FALSE(StartProgram());
            ASSERT_EQ(msg.boxes().size(), 1u);
            EXPECT_EQ(msg.last().text, c.question);
            EXPECT_EQ(msg.last().style, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
            EXPECT_EQ(msg.last().title, QStringLiteral("注意"));
            QFile f(lockPath);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.lock);  // still the other computer's
            EXPECT_FALSE(vb::isLoaded<frmMitumori>());
            EXPECT_FALSE(QFileInfo::exists(store));
            msg.answer(vb::vbYes);
        }
        leave();
        std::unique_ptr<RunningProgram> running = StartProgram();
        ASSERT_TRUE(running);
        EXPECT_EQ(msg.boxes().size(), c.question.isEmpty() ? 0u : 2u);
        EXPECT_TRUE(vb::isLoaded<frmMitumori>());
        qint64 pid = 0;
        QString computer;
        EXPECT_TRUE(QLockFile(lockPath).getLockInfo(&pid, &computer, nullptr));
        EXPECT_EQ(pid, QCoreApplication::applicationPid());  // the folder is this run's
        running.reset();
        vb::FormRegistry::instance().resetForTesting();
        msg.clear();
        QFile::remove(store);
    }
}
