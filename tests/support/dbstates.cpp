/*
 * Puts a database into the states other programs or the system cause. HeldDatabase keeps an
 * exclusive transaction open on its own connection, ShortBusyWait swaps the global busy timeout
 * for its lifetime, and setReadOnlyMount remounts a folder through the mount command.
 */
#include "dbstates.h"

#include "platform/db/dberror.h"

#include <QProcess>
#include <gtest/gtest.h>

HeldDatabase::HeldDatabase(const QString& file)
{
    EXPECT_TRUE(m_cn.OpenFile(file)) << file.toStdString() << ": " << m_cn.LastError().toStdString();
    m_holding = m_cn.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
    EXPECT_TRUE(m_holding) << file.toStdString() << ": " << m_cn.LastError().toStdString();
}

void HeldDatabase::release()
{
    // Rolls back only if the hold was taken, and clears the flag, so the destructor's second call
    // only closes.
    if (m_holding) m_cn.Execute(QStringLiteral("ROLLBACK"));
    m_holding = false;
    m_cn.Close();
}

ShortBusyWait::ShortBusyWait(int ms) : m_before(db::busyTimeoutMs()) { db::setBusyTimeoutMs(ms); }
ShortBusyWait::~ShortBusyWait() { db::setBusyTimeoutMs(m_before); }

bool setReadOnlyMount(const QString& folder, bool readOnly, QString* why)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("mount"),
            {QStringLiteral("-o"), readOnly ? QStringLiteral("remount,ro") : QStringLiteral("remount,rw"), folder});
    // Fails on a 30 s timeout, a crash or a nonzero exit.
    const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok && why) *why = QStringLiteral("mount -o remount: ") + QString::fromLocal8Bit(p.readAll());
    return ok;
}
