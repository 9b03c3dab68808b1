/*
 * Converts between text and the windows-31j code page through an ICU converter opened and closed
 * on each call, and reads and writes line files with it. toShiftJis and fromShiftJis fall back to
 * the local 8-bit codec when no converter opens, and give empty text when a conversion fails.
 * decodeStrict instead stops at the first bad sequence and reports where it starts.
 * readShiftJisLines decodes a whole file and cuts it with splitLines; writeShiftJisLines ends each
 * line with CR LF and hands the bytes to the atomic file write.
 */
#include "platform/vb/sjis.h"

#include "platform/files/files.h"

#include <QFile>
#include <unicode/ucnv.h>
#include <algorithm>
#include <vector>

namespace vb {

namespace {

// windows-31j is code page 932 with its vendor characters (①, ㈱, ～ as U+FF5E).
constexpr const char* kCodePage = "windows-31j";

}  // namespace

QByteArray toShiftJis(const QString& text)
{
    if (text.isEmpty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(kCodePage, &status);
    if (U_FAILURE(status)) return text.toLocal8Bit();
    // Two bytes for each UTF-16 unit, plus 16: a text of 3 units gets 22 bytes.
    std::vector<char> out(static_cast<size_t>(text.size()) * 2 + 16);
    const int32_t len = ucnv_fromUChars(cnv, out.data(), static_cast<int32_t>(out.size()),
                                        reinterpret_cast<const UChar*>(text.utf16()), text.size(), &status);
    ucnv_close(cnv);
    if (U_FAILURE(status)) return {};
    return QByteArray(out.data(), len);
}

QString fromShiftJis(const QByteArray& bytes)
{
    if (bytes.isEmpty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(kCodePage, &status);
    if (U_FAILURE(status)) return QString::fromLocal8Bit(bytes);
    // A code page 932 character is one or two bytes and becomes one UTF-16 unit, so one unit per
    // byte, plus 16, is room enough.
    std::vector<UChar> out(static_cast<size_t>(bytes.size()) + 16);
    const int32_t len = ucnv_toUChars(cnv, out.data(), static_cast<int32_t>(out.size()), bytes.constData(),
                                      bytes.size(), &status);
    ucnv_close(cnv);
    if (U_FAILURE(status)) return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(out.data()), len);
}

std::optional<QString> decodeStrict(const QByteArray& bytes, CodePage codePage, qsizetype* badOffset)
{
    if (bytes.isEmpty()) return QString();
    UErrorCode status = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(codePage == CodePage::ShiftJis ? kCodePage : "UTF-8", &status);
    if (U_FAILURE(status)) return std::nullopt;
    // Stop at the first sequence that is no character instead of putting a substitute in.
    ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::vector<UChar> out(static_cast<size_t>(bytes.size()) + 16);
    UChar* target = out.data();
    const char* source = bytes.constData();
    // Passing true means this is all of the input, so a lead byte at the very end is reported as
    // an error rather than held back for more.
    ucnv_toUnicode(cnv, &target, out.data() + out.size(), &source, bytes.constData() + bytes.size(), nullptr, true, &status);
    if (U_FAILURE(status)) {
        char invalid[32];
        int8_t invalidLength = sizeof invalid;
        UErrorCode ignored = U_ZERO_ERROR;
        ucnv_getInvalidChars(cnv, invalid, &invalidLength, &ignored);
        ucnv_close(cnv);
        // By now source has moved past the bad bytes, which getInvalidChars returns; stepping back
        // by their count gives where they start. For example, source 5 bytes in with 2 bad bytes
        // gives offset 3. The result is clamped at 0.
        if (badOffset) *badOffset = std::max<qsizetype>(0, (source - bytes.constData()) - (U_SUCCESS(ignored) ? invalidLength : 0));
        return std::nullopt;
    }
    ucnv_close(cnv);
    // As decoded: fromUtf16 would take a leading U+FEFF for a byte-order mark and drop it.
    return QString(reinterpret_cast<const QChar*>(out.data()), target - out.data());
}

std::optional<QStringList> readShiftJisLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return splitLines(fromShiftJis(f.readAll()));
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    QString cur;
    bool pending = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines << cur;
            cur.clear();
            pending = false;
            // CR followed by LF counts as one break, so "a\r\nb" gives two lines, while "a\r\rb"
            // gives "a", an empty line and "b".
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            cur += c;
            pending = true;
        }
    }
    // Only characters after the last break set pending, so a final break adds no empty line, and
    // empty text gives no lines.
    if (pending) lines << cur;
    return lines;
}

bool writeShiftJisLines(const QString& path, const QStringList& lines, QString* error)
{
    QByteArray data;
    for (const QString& l : lines) {
        // A line that fails to convert adds no bytes, but it still gets its CR LF.
        data += toShiftJis(l);
        data += "\r\n";
    }
    return files::writeFileAtomic(path, data, error);
}

}  // namespace vb
