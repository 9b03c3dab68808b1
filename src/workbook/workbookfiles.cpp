#include "workbook/workbookfiles.h"

#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/print/office.h"
#include "platform/sheet/workbook.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace workbookfiles {

QString phraseLines(const QString& text, int width) { return vb::phraseLines(text, width); }

QString openElsewhereText(const QString& path, const QString& nextStep)
{
    QString text = QStringLiteral("「") + QFileInfo(path).fileName() + QStringLiteral("」は") + vb::vbCrLf +
                   QStringLiteral("LibreOffice で開かれています。");
    const std::optional<files::LockHolder> holder = files::lockHolder(path);
    if (holder && !holder->user.isEmpty()) {
        text += vb::vbCrLf + QStringLiteral("開いている人：") + holder->user;
        if (!holder->host.isEmpty()) text += QStringLiteral("（コンピューター：") + holder->host + QStringLiteral("）");
    }
    if (holder && holder->since.isValid())
        text += vb::vbCrLf + QStringLiteral("開いた日時：") + holder->since.toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    if (!holder || (holder->user.isEmpty() && !holder->since.isValid()))
        text += vb::vbCrLf + QStringLiteral("誰がいつ開いたかは分かりません。");
    return text + vb::vbCrLf + phraseLines(nextStep);
}

bool refuseIfOpenElsewhere(const QString& path, const QString& nextStep, const QString& title)
{
    if (!files::isOpenElsewhere(path)) return false;
    vb::MsgBox(openElsewhereText(path, nextStep), vb::vbOKOnly | vb::vbExclamation, title);
    return true;
}

QString convertOldWorkbook(const QString& xls, const QString& xlsx, const std::function<QString(sheet::Workbook&)>& check)
{
    const QString exists = QStringLiteral("「") + QFileInfo(xlsx).fileName() + QStringLiteral("」が既にあります");
    if (files::exists(xlsx)) return exists;
    QTemporaryDir work;
    const QString copy = work.filePath(QStringLiteral("old.xls"));
    if (!work.isValid() || !QFile::copy(xls, copy)) return QStringLiteral("ファイルを読み取れません");
    const office::Result converted = office::convert({copy}, QStringLiteral("xlsx"), work.filePath(QStringLiteral("out")));
    if (!converted.ok || converted.outputs.isEmpty()) return converted.error;
    QFile result(converted.outputs.front());
    if (!result.open(QIODevice::ReadOnly)) return QStringLiteral("変換したファイルを読み取れません");
    const QByteArray data = result.readAll();
    result.close();
    QString why;
    auto wb = sheet::Workbook::fromData(data, &why);
    if (!wb) return why;
    why = check(*wb);
    if (!why.isEmpty()) return why;
    // LibreOffice takes its time: someone may have made the file meanwhile.
    if (files::exists(xlsx)) return exists;
    if (!files::writeFileAtomic(xlsx, data, &why)) return why;
    return {};
}

QString conversionFailureText(const QString& xlsName, const QString& consequence, const QString& why)
{
    return QStringLiteral("「") + xlsName + QStringLiteral("」を .xlsx に変換できませんでした。") + vb::vbCrLf +
           QStringLiteral("元のファイルはそのまま残っています。") + consequence + vb::vbCrLf + vb::reasonLines(why);
}

}  // namespace workbookfiles
