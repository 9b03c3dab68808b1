#include "workbook/workbookfiles.h"

#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/print/office.h"
#include "platform/sheet/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace workbookfiles {

namespace {

// Who had `path` open and since when, as the lock file says, one line each after a line break
// (`who`: the heading of the name).
QString holderLines(const std::optional<files::LockHolder>& holder, const QString& who)
{
    QString text;
    if (holder && !holder->user.isEmpty()) {
        text += vb::vbCrLf + who + holder->user;
        if (!holder->host.isEmpty()) text += QStringLiteral("（コンピューター：") + holder->host + QStringLiteral("）");
    }
    if (holder && holder->since.isValid())
        text += vb::vbCrLf + QStringLiteral("開いた日時：") + holder->since.toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    if (!holder || (holder->user.isEmpty() && !holder->since.isValid()))
        text += vb::vbCrLf + QStringLiteral("誰がいつ開いたかは分かりません。");
    return text;
}

}  // namespace

QString openElsewhereText(const QString& path, const QString& nextStep)
{
    return QStringLiteral("「") + QFileInfo(path).fileName() + QStringLiteral("」は") + vb::vbCrLf +
           QStringLiteral("LibreOffice で開かれています。") + holderLines(files::lockHolder(path), QStringLiteral("開いている人：")) +
           vb::vbCrLf + vb::phraseLines(nextStep);
}

Lock lockOn(const QString& path)
{
    const std::optional<files::LockHolder> holder = files::lockHolder(path);
    if (!holder) return Lock::None;
    // Only a lock that says it was made here can be known to be stale: a LibreOffice of this
    // user would be running here. The program's own LibreOffice opens copies only.
    if (!files::isThisComputer(holder->host) || office::userOfficeRuns()) return Lock::Held;
    return Lock::LeftBehind;
}

Lock removeLockLeftBehind(const QString& path, const QString& goOn, const QString& title)
{
    const Lock lock = lockOn(path);
    if (lock == Lock::None) return lock;
    const std::optional<files::LockHolder> holder = files::lockHolder(path);
    QString text;
    if (lock == Lock::LeftBehind) {
        text = QStringLiteral("「") + QFileInfo(path).fileName() + QStringLiteral("」の") + vb::vbCrLf +
               QStringLiteral("LibreOffice のロックファイルが残っています。") + holderLines(holder, QStringLiteral("開いていた人：")) +
               vb::vbCrLf + QStringLiteral("このコンピューターでは LibreOffice が動いていないため、") + vb::vbCrLf +
               QStringLiteral("終了したときに残ったものです。") + vb::vbCrLf + QStringLiteral("ロックファイルを削除して、") + goOn;
        if (vb::MsgBox(text, vb::vbYesNo | vb::vbQuestion, title) != vb::vbYes) return Lock::LeftBehind;
    } else {
        // This computer's own LibreOffice has the file: it is open here.
        if (!holder || (!holder->host.isEmpty() && files::isThisComputer(holder->host))) return Lock::Held;
        // Another computer's (or one the lock does not name), which may have been switched off
        // with the file open: its lock would stop this road for good. The clerk may take the file
        // over, knowing what that risks.
        text = QStringLiteral("「") + QFileInfo(path).fileName() + QStringLiteral("」は") + vb::vbCrLf +
               QStringLiteral("別のコンピューターの LibreOffice で開かれています。") + holderLines(holder, QStringLiteral("開いている人：")) +
               vb::vbCrLf + QStringLiteral("開いたままなら、そのコンピューターで閉じてから、やり直してください。") + vb::vbCrLf +
               QStringLiteral("そのコンピューターが止まっていて、ファイルを開いていないときだけ、") + vb::vbCrLf +
               QStringLiteral("ロックファイルを削除して続けられます。") + vb::vbCrLf +
               QStringLiteral("開いたまま削除すると、あとでその保存がこちらの変更を上書きします。") + vb::vbCrLf +
               QStringLiteral("ロックファイルを削除して、") + goOn;
        if (vb::MsgBox(text, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2, title) != vb::vbYes) return Lock::Held;
    }
    // LibreOffice may have opened or closed the file while the question was up.
    const Lock now = lockOn(path);
    if (now == Lock::None) return now;
    const std::optional<files::LockHolder> nowHolder = files::lockHolder(path);
    const bool sameHolder = holder && nowHolder && holder->user == nowHolder->user && holder->host == nowHolder->host &&
                            holder->since == nowHolder->since;
    if (now != lock || !sameHolder) return now;
    QString why;
    if (!files::removeLockFile(path, &why)) {
        vb::MsgBox(QStringLiteral("「") + files::lockFilePath(path) + QStringLiteral("」を削除できませんでした。") + vb::vbCrLf + why,
                   vb::vbOKOnly | vb::vbExclamation, title);
        return lock;
    }
    return Lock::None;
}

QString convertOldWorkbook(const QString& xls, const QString& xlsx, const std::function<QString(sheet::Workbook&)>& check)
{
    // Made meanwhile by another road: the same step again takes it.
    const QString exists = QStringLiteral("「") + QFileInfo(xlsx).fileName() + QStringLiteral("」が既にあります。") + vb::vbCrLf +
                           QStringLiteral("もう一度やり直すと、そのファイルが使われます");
    if (files::exists(xlsx)) return exists;
    // The copy and the conversion work in the system's temporary folder.
    const QString checkWork = files::temporaryFolderWords() + QStringLiteral("の空きを確かめてから、もう一度やり直してください");
    QTemporaryDir work(files::workFolderTemplate(files::WorkFolder::Conversion));
    const QString copy = work.filePath(QStringLiteral("old.xls"));
    if (!work.isValid() || !QFile::copy(xls, copy))
        return QStringLiteral("「") + QFileInfo(xls).fileName() + QStringLiteral("」を一時フォルダーに写せません。") + vb::vbCrLf +
               QStringLiteral("ファイルを読み取る権限と、") + checkWork;
    const office::Result converted = office::convert({copy}, QStringLiteral("xlsx"), work.filePath(QStringLiteral("out")));
    if (!converted.ok || converted.outputs.isEmpty()) return converted.error;
    QFile result(converted.outputs.front());
    if (!result.open(QIODevice::ReadOnly)) return QStringLiteral("変換したファイルを読み取れません。") + vb::vbCrLf + checkWork;
    const QByteArray data = result.readAll();
    result.close();
    QString why;
    auto wb = sheet::Workbook::fromData(data, &why);
    if (!wb)
        return vb::withLibraryText(QStringLiteral("LibreOffice が変換したファイルをブックとして読めません。") + vb::vbCrLf +
                                       QStringLiteral("もう一度やり直してください。"),
                                   why);
    why = check(*wb);
    if (!why.isEmpty()) return why;
    // LibreOffice takes its time: someone may have made the file meanwhile.
    if (files::exists(xlsx)) return exists;
    // Checked as every workbook written is, read back before it counts as made.
    if (!sheet::Workbook::saveDataAs(data, xlsx, &why)) return why;
    return {};
}

QString conversionFailureText(const QString& xlsName, const QString& consequence, const QString& why)
{
    return QStringLiteral("「") + xlsName + QStringLiteral("」を .xlsx に変換できませんでした。") + vb::vbCrLf +
           QStringLiteral("元のファイルはそのまま残っています。") + consequence + vb::vbCrLf + vb::reasonLines(why);
}

}  // namespace workbookfiles
