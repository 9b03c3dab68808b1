#pragma once
// LibreOffice's lock file beside a workbook, and the process table the program reads to tell
// whether a LibreOffice of this user runs on this computer.
#include "platform/files/files.h"
#include "platform/print/office.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace officelock {

// The lock LibreOffice writes when it opens path: its user, the login, the computer, the time,
// its profile.
inline void write(const QString& path, const QString& host = QSysInfo::machineHostName(),
                  const QString& when = QStringLiteral("15.12.2026 10:05"))
{
    QFile f(files::lockFilePath(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((QStringLiteral(",佐藤 一郎,") + host + u',' + when + QStringLiteral(",file:///home/s;")).toUtf8());
}

// The question about a lock that a killed LibreOffice left beside `fileName`, as write() makes
// it on this computer; goOn ends it ("売上計上を続けますか？").
inline QString leftBehindQuestion(const QString& fileName, const QString& goOn, const QString& host = QSysInfo::machineHostName())
{
    return QStringLiteral("「") + fileName + QStringLiteral("」の\r\nLibreOffice のロックファイルが残っています。\r\n開いていた人：佐藤 一郎（コンピューター：") +
           host +
           QStringLiteral("）\r\n開いた日時：2026/12/15 10:05\r\nこのコンピューターでは LibreOffice が動いていないため、\r\n"
                          "終了したときに残ったものです。\r\nロックファイルを削除して、") +
           goOn;
}

// The question about the lock of another computer's LibreOffice beside `fileName`, as write()
// makes it with that host; goOn ends it.
inline QString takeOverQuestion(const QString& fileName, const QString& goOn, const QString& host)
{
    return QStringLiteral("「") + fileName + QStringLiteral("」は\r\n別のコンピューターの LibreOffice で開かれています。\r\n開いている人：佐藤 一郎（コンピューター：") +
           host +
           QStringLiteral("）\r\n開いた日時：2026/12/15 10:05\r\n開いたままなら、そのコンピューターで閉じてから、やり直してください。\r\n"
                          "そのコンピューターが止まっていて、ファイルを開いていないときだけ、\r\nロックファイルを削除して続けられます。\r\n"
                          "開いたまま削除すると、あとでその保存がこちらの変更を上書きします。\r\nロックファイルを削除して、") +
           goOn;
}

// A process table in place of /proc for as long as it lives: the processes added to it, none
// else, all of this user.
class ProcessTable {
public:
    ProcessTable() { office::setProcessFolder(m_dir.path()); }
    ~ProcessTable() { office::setProcessFolder(QString()); }
    ProcessTable(const ProcessTable&) = delete;
    ProcessTable& operator=(const ProcessTable&) = delete;

    // Without arguments the process's command line cannot be read.
    void add(int pid, const QByteArray& name, const QList<QByteArray>& arguments)
    {
        const QString dir = m_dir.filePath(QString::number(pid));
        ASSERT_TRUE(QDir().mkpath(dir));
        QFile comm(dir + QStringLiteral("/comm"));
        ASSERT_TRUE(comm.open(QIODevice::WriteOnly));
        comm.write(name + '\n');
        if (arguments.isEmpty()) return;
        QFile cmdline(dir + QStringLiteral("/cmdline"));
        ASSERT_TRUE(cmdline.open(QIODevice::WriteOnly));
        for (const QByteArray& a : arguments) cmdline.write(a + '\0');
    }
    // A LibreOffice the user started on a file.
    void addUsersOffice(int pid = 4242)
    {
        add(pid, "soffice.bin", {"/usr/lib/libreoffice/program/soffice.bin", "--calc", "/home/s/2026年度売上表.xlsx"});
    }
    // The program's own background LibreOffice, on its private profile.
    void addProgramsOffice(int pid = 4343)
    {
        add(pid, "soffice.bin",
            {"/usr/lib/libreoffice/program/soffice.bin", "-env:UserInstallation=file://" + QFile::encodeName(QDir::tempPath()) +
                                                             "/mivorex-office-4300-AbC123",
             "--headless", "--norestore", "--accept=pipe,name=mivorex_4300_1;urp;"});
    }

private:
    QTemporaryDir m_dir;
};

}  // namespace officelock
