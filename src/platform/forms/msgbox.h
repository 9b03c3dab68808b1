#pragma once
// Message boxes by the old style numbers: buttons 0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No;
// icons 16 stop, 32 question, 48 exclamation, 64 information; 256/512 second/third default.
#include "platform/vb/messagetext.h"

#include <QString>

class QFontMetrics;
#include <functional>

namespace vb {

class CommandButton;

enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The title of a box that names none.
QString applicationTitle();


int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// A button as a message names it: its caption as the button shows it ("ファイルの保存" for a
// caption drawn over two lines), in 「」 unless it is a word of Latin letters ("OK").
QString buttonWords(const CommandButton* button);
// The step of clicking that button again: "もう一度OKをクリックしてください".
QString clickAgainStep(const CommandButton* button);


// The lines of a message as a box shows them: a line wider than width (in columns, two for a
// full-width character) is broken after the last clause that ends within it (、。), else after
// the last word or phrase that does (）」 a blank, a slash, a phrase's kana before the next
// word: "行を|選択し"), or before a bracket that opens one, so that no line is cut inside a
// word; a compound is one word ("読み込め", "保存し直し", "値引き額"). A clause may run a third past the width rather than be broken. A line without such a
// place stays whole.
QString phraseLines(const QString& text, int width = 48);
// The same rule for text drawn in a font, as a word-wrapped label draws it: width in pixels,
// which no line passes where a place to break allows.
QString phraseLines(const QString& text, const QFontMetrics& metrics, int width);

// Tests answer boxes from a script instead of showing them. The responder gets the text as
// built (CR LF kept), the style and the title (the application title when none was given).
using MsgBoxResponder = std::function<int(const QString& prompt, int style, const QString& title)>;
void setMsgBoxResponder(MsgBoxResponder responder);

}  // namespace vb
