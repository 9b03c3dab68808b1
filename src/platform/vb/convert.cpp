/*
 * Converts between text and numbers under the old runtime's rules. parseNumber reads short plain
 * ASCII numbers itself and hands every other text to general::parseNumber, which first maps
 * full-width characters through asciiFromFullWidth. IsNumeric, CInt, CLng, CSng and CDbl are built
 * on parseNumber, while Val reads leniently and gives 0 rather than failing. The integer
 * conversions round with roundHalfEven before checking the range. numberString and numberText turn
 * doubles back into text, using to_chars when shortestDigits allows it and QString::number
 * otherwise.
 */
#include "platform/vb/convert.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vb {

namespace {

// U+3000 counts as a blank here, as do space and tab.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

}  // namespace

QString asciiFromFullWidth(const QString& text)
{
    // Works on a copy, so the caller's text is left as it was.
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // The full-width block U+FF01..U+FF5E lies 0xFEE0 above ASCII 0x21..0x7E, so '１' (U+FF11)
        // becomes '1' (U+0031).
        if (u >= 0xFF01 && u <= 0xFF5E) c = QChar(static_cast<char16_t>(u - 0xFEE0));
        else if (u == 0x3000) c = QChar(u' ');
        else if (u == 0x2212) c = QChar(u'-');
    }
    return out;
}

std::optional<double> parseNumber(const QString& text)
{
    // A plain ASCII number ("12,000", "-1.50"), as nearly every stored number is, is read at
    // once: from_chars reads its digits to the nearest double, as QString::toDouble does.
    constexpr qsizetype kQuick = 40;
    const qsizetype n = text.size();
    // Empty texts and texts longer than 40 characters skip the quick path. Every kept character
    // comes from one input character and the sign is not stored, so len never exceeds the 40-byte
    // buffer.
    if (n > 0 && n <= kQuick) {
        char digits[kQuick];
        int len = 0;
        qsizetype i = 0;
        const QChar* s = text.constData();
        // The sign stays out of the buffer and is applied to the result at the end.
        const bool negative = s[0] == u'-';
        if (negative || s[0] == u'+') ++i;
        int whole = 0, decimals = 0;
        bool point = false, plain = true;
        for (; i < n && plain; ++i) {
            const char16_t c = s[i].unicode();
            if (c >= u'0' && c <= u'9') {
                digits[len++] = static_cast<char>(c);
                ++(point ? decimals : whole);
            } else if (c == u'.' && !point) {
                digits[len++] = '.';
                point = true;
            } else {
                // A comma is skipped, not copied, so "1,000.5" leaves "1000.5". Any other
                // character, including a comma after the point, a second point, a blank or an
                // exponent, ends the loop with plain false.
                plain = c == u',' && !point;  // separators anywhere in the whole part
            }
        }
        // A point needs digits on both sides, so ".5", "5." and a lone "-" are left to the general
        // reading.
        if (plain && whole > 0 && (!point || decimals > 0)) {
            double v = 0;
            const auto r = std::from_chars(digits, digits + len, v);
            // from_chars must use up the whole buffer, and an out-of-range or infinite value also
            // falls through to the general reading.
            if (r.ec == std::errc() && r.ptr == digits + len && std::isfinite(v)) return negative ? -v : v;
        }
    }
    return general::parseNumber(text);
}

std::optional<double> general::parseNumber(const QString& typed)
{
    // "１２" and "−5" become "12" and "-5" before anything is read.
    const QString text = asciiFromFullWidth(typed);
    int i = 0;
    int n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    while (n > i && isBlank(text[n - 1])) --n;
    // An empty or all-blank text is no number.
    if (i >= n) return std::nullopt;

    bool negative = false;
    // Only one sign is taken. In "--5" the second '-' ends the digit loop with no digit seen, so
    // the result is nullopt.
    if (text[i] == u'+' || text[i] == u'-') {
        negative = text[i] == u'-';
        ++i;
    }
    QString digits;
    bool anyDigit = false;
    bool sawPoint = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits += c;
            anyDigit = true;
        } else if (c == u',' && !sawPoint) {
            // thousands separators are accepted anywhere in the whole part
        } else if (c == u'.' && !sawPoint) {
            sawPoint = true;
            digits += c;
        } else {
            break;
        }
    }
    if (!anyDigit) return std::nullopt;
    // An exponent is read only after the mantissa. "1e" and "1e+" are rejected at the digit check
    // below.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        QString exp = QStringLiteral("e");
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) exp += text[i++];
        bool expDigit = false;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            exp += text[i++];
            expDigit = true;
        }
        if (!expDigit) return std::nullopt;
        digits += exp;
    }
    // Anything left over, as in "12abc" or "1.2.3", makes the whole text no number.
    if (i != n) return std::nullopt;
    bool ok = false;
    double v = digits.toDouble(&ok);
    // An overflow such as "1e400" is rejected, not returned as infinity.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    // The sign is applied after parsing, so "-0" gives -0.0.
    return negative ? -v : v;
}

bool IsNumeric(const QString& text) { return parseNumber(text).has_value(); }

double Val(const QString& text)
{
    QString clean;
    for (QChar c : text) {
        // Blanks anywhere are dropped before reading, so "1 2 3" gives 123.
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') continue;
        clean += c;
    }
    int i = 0;
    const int n = clean.size();
    QString num;
    if (i < n && (clean[i] == u'+' || clean[i] == u'-')) num += clean[i++];
    bool point = false;
    bool digit = false;
    for (; i < n; ++i) {
        const QChar c = clean[i];
        if (c >= u'0' && c <= u'9') {
            num += c;
            digit = true;
        } else if (c == u'.' && !point) {
            num += c;
            point = true;
        } else {
            // Commas stop the reading, so "1,000" gives 1.
            break;
        }
    }
    // "abc" or a lone "-" gives 0.
    if (!digit) return 0.0;
    // 'd' and 'D' also mark an exponent and are rewritten as 'e'.
    if (i < n && (clean[i] == u'e' || clean[i] == u'E' || clean[i] == u'd' || clean[i] == u'D')) {
        QString exp = QStringLiteral("e");
        int j = i + 1;
        if (j < n && (clean[j] == u'+' || clean[j] == u'-')) exp += clean[j++];
        bool expDigit = false;
        while (j < n && clean[j] >= u'0' && clean[j] <= u'9') {
            exp += clean[j++];
            expDigit = true;
        }
        // An exponent without digits is dropped, so "5e" gives 5.
        if (expDigit) num += exp;
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    // An overflow such as "1e400" gives 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

double roundHalfEven(double value)
{
    const double fl = std::floor(value);
    const double diff = value - fl;
    if (diff > 0.5) return fl + 1.0;
    if (diff < 0.5) return fl;
    // diff is taken from the floor, so negatives work too: -2.5 has floor -3 and diff 0.5, and
    // fmod(-3, 2) is -1, so the result is -2.
    return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
}

std::optional<int16_t> CInt(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    const double r = roundHalfEven(value);
    // The range is checked after rounding. 32767.4 gives 32767, but 32767.5 rounds to the even
    // 32768 and fails.
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int16_t> CInt(const QString& text)
{
    const auto v = parseNumber(text);
    if (!v) return std::nullopt;
    return CInt(*v);
}

std::optional<int32_t> CLng(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    const double r = roundHalfEven(value);
    if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(r);
}

std::optional<int32_t> CLng(const QString& text)
{
    const auto v = parseNumber(text);
    if (!v) return std::nullopt;
    return CLng(*v);
}

std::optional<float> CSng(const QString& text)
{
    const auto v = parseNumber(text);
    if (!v) return std::nullopt;
    // Values beyond the float range fail instead of becoming infinity. Smaller ones just lose
    // precision.
    if (std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<double> CDbl(const QString& text) { return parseNumber(text); }

int shortestDigits(double value)
{
    char buf[64];
    // Without a precision, to_chars writes the shortest form that round-trips. Counting digits
    // before 'e' gives 1 for 0.1 ("1e-01") and 5 for 1234.5 ("1.2345e+03").
    const auto shortest = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    // On failure, the large count makes callers' "no more digits than asked" tests fail, so they
    // take Qt's path.
    if (shortest.ec != std::errc()) return std::numeric_limits<int>::max();
    int digits = 0;
    for (const char* p = buf; p < shortest.ptr && *p != 'e'; ++p) digits += *p >= '0' && *p <= '9';
    return digits;
}

QString numberString(double value, char format, int precision)
{
    // A normal double lies closer to its shortest decimal form than half a unit in the 15th
    // digit, so when that form has no more digits than asked for it is also the rounded one,
    // and never a tie: to_chars rounds exactly as Qt does there.
    const int significant = format == 'e' ? precision + 1 : precision;
    // For 'e', the precision counts digits after the point, so significant is one more. Zero,
    // subnormals, infinities and NaN always go to Qt.
    if ((format == 'e' || format == 'g') && significant >= 1 && significant <= 15 && std::isnormal(value) &&
        shortestDigits(value) <= significant) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, value, format == 'e' ? std::chars_format::scientific : std::chars_format::general,
                                     precision);
        if (r.ec == std::errc()) return QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf));
    }
    return QString::number(value, format, precision);
}

QString numberText(double value)
{
    // -0.0 also compares equal to zero, so it gives "0" too.
    if (value == 0.0) return QStringLiteral("0");
    QString s = numberString(value, 'g', 15);
    if (s.contains(u'e')) {
        // ordinary amounts never reach here; keep the plain form for mid-sized values
        if (std::fabs(value) < 1e15 && std::fabs(value) >= 1e-5) s = QString::number(value, 'f', 10);
        // 'g' turns to an exponent below 1e-4. For 0.00005, "5e-05" becomes "0.0000500000" and is
        // trimmed to "0.00005". Values at or above 1e15 or below 1e-5 keep the exponent form.
        if (s.contains(u'.')) {
            while (s.endsWith(u'0')) s.chop(1);
            if (s.endsWith(u'.')) s.chop(1);
        }
    }
    return s;
}

}  // namespace vb
