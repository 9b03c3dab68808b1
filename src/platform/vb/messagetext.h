#pragma once
// The text of a message as every layer builds it: its line breaks, and the words of a library
// or of the system that the program adds to its own. Lower layers build messages that the
// forms show, so this lives below the forms.
#include <QString>

namespace vb {

// A line break inside a message is CR LF, as the messages are built; it shows as a new line.
inline const QString vbCrLf = QStringLiteral("\r\n");

// The words of a library or of the system that the program has no words of its own for: on a
// line of their own after the message, behind a Japanese lead, the same way in every message.
// The text alone when there are none.
QString withLibraryText(const QString& text, const QString& libraryText);

// Why something failed, as the last lines of a message: each line of the program's own words
// closed as a sentence (。), a line of a library's words kept as it is.
QString reasonLines(const QString& why);

// The step that ends what the file layer says of a write that failed for a cause the clerk can
// put right ("…空きを作ってから、もう一度保存してください"): saving again, as on the main form.
QString saveAgainStep();

// That step said as the clerk's own on the form at hand ("もう一度OKをクリックしてください"),
// where the message is shown on another road than the main form's save. With no step of its own
// (the program tries again by itself) what is to be done first is all that is said
// ("…空きを作ってください").
QString withOwnStep(const QString& why, const QString& again);

}  // namespace vb
