#pragma once
// Text files in the Japanese ANSI code page (Shift-JIS, code page 932) with CR LF line ends.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vb {

QByteArray toShiftJis(const QString& text);
QString fromShiftJis(const QByteArray& bytes);

// Text that must be in the code page, decoded without substitutes: nullopt when a byte sequence
// is no character of it; *badOffset, when given, is then where the first such sequence starts.
enum class CodePage { ShiftJis, Utf8 };
std::optional<QString> decodeStrict(const QByteArray& bytes, CodePage codePage, qsizetype* badOffset = nullptr);

// Lines of a file; CR LF, CR or LF end a line; a missing file gives nullopt.
std::optional<QStringList> readShiftJisLines(const QString& path);
// Lines of a text the same way (a final line break makes no empty last line).
QStringList splitLines(const QString& text);

// Writes each line followed by CR LF, by temporary file and rename. False when it failed;
// the old file is then left as it was.
bool writeShiftJisLines(const QString& path, const QStringList& lines, QString* error = nullptr);

}  // namespace vb
