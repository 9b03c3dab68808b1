#include "platform/db/report.h"

#include "platform/db/recordset.h"
#include "platform/forms/msgbox.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QWidget>

namespace db {

namespace {

// Causes that the last statement on the connection already named: reading the table again
// would only wait for the same answer.
bool namesTheCause(Failure failure)
{
    return failure == Failure::InUse || failure == Failure::Damaged || failure == Failure::DiskError ||
           failure == Failure::DiskFull || failure == Failure::NotWritable;
}

}  // namespace

QString unreadableReason(Connection& cn, const QString& table)
{
    const QString file = cn.FilePath();
    if (file.isEmpty()) return QStringLiteral("ファイルの場所が正しくありません。");
    if (!QFileInfo::exists(file)) return failureText(Failure::Missing);
    if (!QFileInfo(file).isReadable()) return QStringLiteral("ファイルを読み取る権限がありません。");
    if (!cn.IsOpen()) return cn.LastError().isEmpty() ? failureText(Failure::Damaged) : cn.LastError();
    if (namesTheCause(cn.LastFailure())) return cn.LastError();
    const std::optional<QString> stored = cn.FindTable(table);
    if (!stored) return cn.LastError();
    if (stored->isEmpty()) return noTableReason(table);
    Recordset probe;
    if (!probe.Open(table, cn)) return probe.LastError();
    return QString();
}

void ReportUnreadableTable(Connection& cn, const QString& table, const QString& title)
{
    QString reason = unreadableReason(cn, table);
    if (reason.isEmpty()) reason = QStringLiteral("表「") + table + QStringLiteral("」を読み込めません。");
    const QString file = cn.FilePath().isEmpty() ? table : cn.FilePath();
    vb::MsgBox(file + QStringLiteral(" を読み込めません。") + vb::vbCrLf + reason, vb::vbExclamation, title);
}

bool OpenTableOrReport(Connection& cn, const QString& relativePath, Recordset& rs, const QString& table,
                       const QString& title, Connection::Mode mode)
{
    if (cn.Open(relativePath, mode) && rs.Open(table, cn)) return true;
    ReportUnreadableTable(cn, table, title);
    return false;
}

UnreadableReports::UnreadableReports(const QWidget* window) : m_window(window)
{
    // A message box takes the focus and gives it back: only a move to another control of this
    // form ends the typing.
    m_focusWatch = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
        if (now && now != m_typedIn && now->window() == m_window) m_typedIn = nullptr;
    });
}

UnreadableReports::~UnreadableReports() { QObject::disconnect(m_focusWatch); }

UnreadableReports::Action::~Action()
{
    if (--m_reports.m_depth == 0) m_reports.m_failed.clear();
}

bool UnreadableReports::open(Connection& cn, const QString& relativePath, Recordset& rs, const QString& table,
                             Connection::Mode mode)
{
    if (rs.IsOpen()) return true;
    const QString file = databaseFilePath(relativePath);
    if (m_depth > 0 && (m_failed.contains(file) || m_failed.contains(file + u'\n' + table))) return false;
    if ((cn.IsOpen() || cn.Open(relativePath, mode)) && rs.Open(table, cn)) {
        if (m_typedKey.startsWith(file)) m_typedIn = nullptr;
        return true;
    }
    report(cn, table);
    return false;
}

void UnreadableReports::report(Connection& cn, const QString& table)
{
    // A file that cannot be used at all is said once; a table missing from it, once per table.
    const bool wholeFile = !cn.IsOpen() || namesTheCause(cn.LastFailure());
    const QString key = wholeFile ? cn.FilePath() : cn.FilePath() + u'\n' + table;
    if (m_depth > 0) {
        if (m_failed.contains(key)) return;
        m_failed << key;
    }
    auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (typing && typing->window() == m_window) {
        if (typing == m_typedIn && key == m_typedKey) return;
        m_typedIn = typing;
        m_typedKey = key;
    }
    ReportUnreadableTable(cn, table, m_window ? m_window->windowTitle() : QString());
}

}  // namespace db
