#pragma once
// A change typed and not yet stored when its window is closed is never dropped without the
// user's word: the window asks, and stays open until the user has chosen.
//
//     void Form_QueryUnload(bool& cancel, int) override
//     {
//         if (!vb::settleChangeOnClose(edit->HasChanges(), [this] { return store(); }, [this] { drop(); }))
//             cancel = true;
//     }
#include <QString>
#include <functional>

namespace vb {

// The question of a window closed with a change not stored: はい, いいえ, キャンセル.
QString unsavedChangeQuestion();

// Without a change, drop runs and the window may close. With one the question is asked: はい
// runs store (true when it stored; a refused store has told the user why and keeps what was
// typed), いいえ runs drop, キャンセル goes back. True when the window may close.
bool settleChangeOnClose(bool changed, const std::function<bool()>& store, const std::function<void()>& drop);

// The question after a change could not be stored as its window was closed (refusal says what
// and why): はい drops the change and the window closes, いいえ keeps it, with the window, to be
// put right. True when the change is to be dropped.
bool dropRefusedChange(const QString& refusal, const QString& title);

}  // namespace vb
