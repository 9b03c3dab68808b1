/*
 * Builds the questions a window asks when it closes with a change not yet stored, and turns the
 * answer into whether it may close. settleChangeOnClose asks Yes/No/Cancel and runs store or drop.
 * dropRefusedChange asks Yes/No once a store was refused, with No as the default.
 */
#include "platform/forms/pendingchange.h"

#include "platform/forms/msgbox.h"

namespace vb {

QString unsavedChangeQuestion()
{
    return QStringLiteral("保存されていない変更があります。変更を保存しますか？") + vbCrLf + vbCrLf +
           QStringLiteral("はい：保存して閉じる") + vbCrLf + QStringLiteral("いいえ：保存せずに閉じる") + vbCrLf +
           QStringLiteral("キャンセル：編集に戻る");
}

bool settleChangeOnClose(bool changed, const std::function<bool()>& store, const std::function<void()>& drop)
{
    if (!changed) {
        drop();
        return true;
    }
    // Cancel, a box closed without an answer, and any other responder value reach default and keep
    // the window open.
    switch (MsgBox(unsavedChangeQuestion(), vbYesNoCancel | vbQuestion, QStringLiteral("確認"))) {
    case vbYes:
        // The window closes only when store reports that it stored.
        return store();
    case vbNo:
        drop();
        return true;
    default:
        return false;
    }
}

bool dropRefusedChange(const QString& refusal, const QString& title)
{
    const QString question = refusal + vbCrLf + vbCrLf + QStringLiteral("変更を取り消して閉じますか？") + vbCrLf +
                             QStringLiteral("はい：変更を取り消して閉じる") + vbCrLf +
                             QStringLiteral("いいえ：閉じずに値を直す");
    // staying is the answer that loses nothing
    return MsgBox(question, vbYesNo | vbExclamation | vbDefaultButton2, title) == vbYes;
}

}  // namespace vb
