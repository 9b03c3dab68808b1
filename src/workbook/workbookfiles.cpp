#include "workbook/workbookfiles.h"

#include "platform/files/files.h"
#include "platform/forms/msgbox.h"

#include <QFileInfo>

namespace workbookfiles {

QString openElsewhereText(const QString& path, const QString& nextStep)
{
    return QFileInfo(path).fileName() + QStringLiteral("は表計算ソフトで開かれています。") + vb::vbCrLf + nextStep + vb::vbCrLf +
           QStringLiteral("（閉じてもこの表示が出るときは、") + files::lockFilePath(path) + QStringLiteral("を削除してください。）");
}

bool refuseIfOpenElsewhere(const QString& path, const QString& nextStep, const QString& title)
{
    if (!files::isOpenElsewhere(path)) return false;
    vb::MsgBox(openElsewhereText(path, nextStep), vb::vbOKOnly | vb::vbExclamation, title);
    return true;
}

}  // namespace workbookfiles
