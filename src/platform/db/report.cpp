#include "platform/db/report.h"

#include "platform/db/recordset.h"
#include "platform/forms/msgbox.h"

#include <QFileInfo>

namespace db {

QString unreadableReason(Connection& cn, const QString& table)
{
    const QString file = cn.FilePath();
    if (file.isEmpty()) return QStringLiteral("ファイルの場所が正しくありません。");
    if (!QFileInfo::exists(file)) return QStringLiteral("ファイルがありません。");
    if (!QFileInfo(file).isReadable()) return QStringLiteral("ファイルを読み取る権限がありません。");
    if (!cn.IsOpen()) return QStringLiteral("ファイルが壊れているか、データベースではありません。");
    if (!cn.HasTable(table)) return QStringLiteral("表「") + table + QStringLiteral("」がありません。");
    Recordset probe;
    if (!probe.Open(table, cn))
        return QStringLiteral("ファイルが壊れているか、表「") + table + QStringLiteral("」を読み込めません。");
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

}  // namespace db
