#include "platform/vb/format.h"

#include "platform/vb/convert.h"
#include "platform/vb/dates.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace vb {

namespace {

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

// Decimal digits of |value| rounded half away from zero to `decimals` places, computed on the
// 15-significant-digit decimal form so that 1.005 rounds like the text it was typed as.
void roundedDigits(double value, int decimals, QString& whole, QString& frac)
{
    QString s = numberString(std::fabs(value), 'e', 14);  // d.dddddddddddddde±x
    const int ePos = s.indexOf(u'e');
    const int exp = s.mid(ePos + 1).toInt();
    QString mant = s.left(ePos);
    mant.remove(u'.');
    // value = 0.mant * 10^(exp+1)
    int pointPos = exp + 1;  // digits before the decimal point
    QString digits = mant;
    if (pointPos <= 0) {
        digits = QString(-pointPos, u'0') + digits;
        pointPos = 0;
    }
    if (digits.size() < pointPos + decimals + 1) digits += QString(pointPos + decimals + 1 - digits.size(), u'0');
    const int keep = pointPos + decimals;
    const bool up = digits[keep] >= u'5';
    QString kept = digits.left(keep);
    if (up) {
        int i = kept.size() - 1;
        while (i >= 0) {
            if (kept[i] == u'9') {
                kept[i] = u'0';
                --i;
            } else {
                kept[i] = QChar(kept[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            kept.prepend(u'1');
            ++pointPos;
        }
    }
    whole = kept.left(pointPos);
    frac = kept.mid(pointPos);
    int lead = 0;
    while (lead < whole.size() && whole[lead] == u'0') ++lead;
    whole = whole.mid(lead);
}

}  // namespace

bool isDatePattern(const QString& pattern)
{
    for (QChar c : pattern) {
        const QChar l = c.toLower();
        if (l == u'y' || l == u'm' || l == u'd' || l == u'g' || l == u'e') return true;
    }
    return false;
}

namespace {

// A pattern made of placeholders only, "#,###", "0.00", "#.00", "00000", with commas between
// placeholders for digit grouping. The patterns the forms and the workbook use are all of this
// kind; their numbers are laid out without the general walk through the pattern.
struct PlainPattern {
    bool point = false;
    int fracPlaces = 0;
    int fracMin = 0;  // decimals shown even when they are zeros
    int intZeros = 0;
    bool thousands = false;
};

bool readPlainPattern(QStringView pattern, PlainPattern& out)
{
    const qsizetype n = pattern.size();
    qsizetype i = 0;
    int placeholders = 0;
    bool commaPending = false;  // a comma waits for a placeholder after it
    for (; i < n && pattern[i] != u'.'; ++i) {
        const char16_t c = pattern[i].unicode();
        if (c == u'0' || c == u'#') {
            ++placeholders;
            if (c == u'0') ++out.intZeros;
            commaPending = false;
        } else if (c == u',' && placeholders > 0) {
            out.thousands = true;
            commaPending = true;
        } else {
            return false;
        }
    }
    if (commaPending) return false;
    if (i < n) {
        out.point = true;
        for (++i; i < n; ++i) {
            const char16_t c = pattern[i].unicode();
            if (c != u'0' && c != u'#') return false;
            ++out.fracPlaces;
            if (c == u'0') out.fracMin = out.fracPlaces;
        }
    }
    return out.fracPlaces <= 20 && out.intZeros <= 20;
}

// formatNumber for a plain pattern, on the same 15-digit decimal form as roundedDigits takes
// from numberString; nullopt for numbers that form needs Qt's exact path for, and for very
// large or small ones.
std::optional<QString> formatPlain(double value, const PlainPattern& p)
{
    const double a = std::fabs(value);
    char digits[96];  // the mantissa's digits, with zeros before or after it
    int count = 0;
    int pointPos = 0;  // digits before the decimal point
    if (a == 0.0) {
        pointPos = 1;
        digits[count++] = '0';
    } else {
        if (!std::isnormal(a)) return std::nullopt;
        if (shortestDigits(a) > 15) return std::nullopt;
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);  // d.dddddddddddddde±xx
        if (r.ec != std::errc() || r.ptr - buf < 20 || buf[16] != 'e') return std::nullopt;
        int exp = 0;
        const char* e = buf + 17;
        const bool negativeExp = *e == '-';
        if (*e == '+' || *e == '-') ++e;
        if (std::from_chars(e, r.ptr, exp).ec != std::errc()) return std::nullopt;
        if (negativeExp) exp = -exp;
        if (exp > 30 || exp < -30) return std::nullopt;
        pointPos = exp + 1;
        if (pointPos <= 0) {
            for (int k = 0; k < -pointPos; ++k) digits[count++] = '0';
            pointPos = 0;
        }
        digits[count++] = buf[0];
        for (int k = 2; k < 16; ++k) digits[count++] = buf[k];
    }
    const int keep = pointPos + p.fracPlaces;
    while (count < keep + 1) digits[count++] = '0';
    bool carry = digits[keep] >= '5';
    for (int k = keep - 1; carry && k >= 0; --k) {
        if (digits[k] == '9') {
            digits[k] = '0';
        } else {
            ++digits[k];
            carry = false;
        }
    }
    // whole part: the kept digits before the point without leading zeros, and a carry out of
    // the first digit before them
    char whole[64];
    int wholeLen = 0;
    if (carry) whole[wholeLen++] = '1';
    int lead = 0;
    if (!carry)
        while (lead < pointPos && digits[lead] == '0') ++lead;
    for (int k = lead; k < pointPos; ++k) whole[wholeLen++] = digits[k];
    const char* frac = digits + pointPos;
    int fracLen = p.fracPlaces;
    while (fracLen > p.fracMin && frac[fracLen - 1] == '0') --fracLen;
    const int pad = std::max(0, p.intZeros - wholeLen);
    bool allZero = true;
    for (int k = 0; k < wholeLen && allZero; ++k) allZero = whole[k] == '0';
    for (int k = 0; k < fracLen && allZero; ++k) allZero = frac[k] == '0';

    char out[160];
    int len = 0;
    if (value < 0 && !allZero) out[len++] = '-';
    const int shown = pad + wholeLen;
    for (int k = 0; k < shown; ++k) {
        if (p.thousands && k > 0 && (shown - k) % 3 == 0) out[len++] = ',';
        out[len++] = k < pad ? '0' : whole[k - pad];
    }
    if (p.point) {
        out[len++] = '.';
        for (int k = 0; k < fracLen; ++k) out[len++] = frac[k];
    }
    return QString::fromLatin1(out, len);
}

}  // namespace

QString formatNumber(double value, const QString& pattern)
{
    PlainPattern plain;
    if (readPlainPattern(pattern, plain))
        if (auto text = formatPlain(value, plain)) return *text;
    return general::formatNumber(value, pattern);
}

QString general::formatNumber(double value, const QString& pattern)
{
    const int pointAt = pattern.indexOf(u'.');
    const QString intPat = pointAt < 0 ? pattern : pattern.left(pointAt);
    const QString fracPat = pointAt < 0 ? QString() : pattern.mid(pointAt + 1);

    int fracPlaces = 0, fracMin = 0;
    for (QChar c : fracPat) {
        if (isPlaceholder(c)) {
            ++fracPlaces;
            if (c == u'0') fracMin = fracPlaces;
        }
    }
    int intZeros = 0;
    bool thousands = false;
    {
        int firstPh = -1, lastPh = -1;
        for (int i = 0; i < intPat.size(); ++i) {
            if (isPlaceholder(intPat[i])) {
                if (firstPh < 0) firstPh = i;
                lastPh = i;
            }
        }
        for (int i = 0; i < intPat.size(); ++i) {
            if (intPat[i] == u'0') ++intZeros;
            if (intPat[i] == u',' && i > firstPh && i < lastPh) thousands = true;
        }
    }

    QString whole, frac;
    roundedDigits(value, fracPlaces, whole, frac);
    while (frac.size() > fracMin && frac.endsWith(u'0')) frac.chop(1);
    if (whole.size() < intZeros) whole = QString(intZeros - whole.size(), u'0') + whole;
    const bool allZero = [&] {
        for (QChar c : whole + frac)
            if (c != u'0') return false;
        return true;
    }();

    QString intOut;
    if (thousands) {
        for (int i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0) intOut += u',';
            intOut += whole[i];
        }
        // literal characters before the first placeholder (a currency sign) are kept
        for (int i = intPat.size() - 1; i >= 0; --i) {
            if (isPlaceholder(intPat[i]) || intPat[i] == u',') continue;
            bool beforeAll = true;
            for (int j = 0; j < i; ++j)
                if (isPlaceholder(intPat[j])) beforeAll = false;
            if (beforeAll) intOut.prepend(intPat[i]);
        }
    } else {
        // lay the digits into the placeholders from the right; literals stay in place and
        // digits beyond the placeholders go in front of the first one
        int d = whole.size() - 1;
        int firstPh = -1;
        for (int i = 0; i < intPat.size(); ++i)
            if (isPlaceholder(intPat[i])) {
                firstPh = i;
                break;
            }
        for (int i = intPat.size() - 1; i >= 0; --i) {
            const QChar c = intPat[i];
            if (isPlaceholder(c)) {
                if (d >= 0) {
                    if (i == firstPh) {
                        intOut.prepend(whole.left(d + 1));
                        d = -1;
                    } else {
                        intOut.prepend(whole[d--]);
                    }
                }
            } else {
                // a literal between placeholders shows only when digits reach it
                bool phBefore = false;
                for (int j = 0; j < i; ++j)
                    if (isPlaceholder(intPat[j])) phBefore = true;
                if (!phBefore || d >= 0) intOut.prepend(c);
            }
        }
        if (firstPh < 0 && d >= 0) intOut += whole;
    }

    QString out = intOut;
    if (pointAt >= 0) {
        out += u'.';
        out += frac;
    }
    if (value < 0 && !allZero) out.prepend(u'-');
    return out;
}

QString Format(double value, const QString& pattern)
{
    if (pattern.isEmpty()) return numberText(value);
    if (isDatePattern(pattern)) {
        const auto d = dateFromSerial(value);
        return d ? formatDate(*d, pattern) : QString();
    }
    return formatNumber(value, pattern);
}

QString Format(const QDate& date, const QString& pattern)
{
    if (isDatePattern(pattern)) return formatDate(date, pattern);
    return formatNumber(dateSerial(date), pattern);
}

std::optional<QString> Format(const QString& text, const QString& pattern)
{
    if (const auto n = parseNumber(text)) {
        if (isDatePattern(pattern)) {
            const auto d = dateFromSerial(*n);
            if (!d) return std::nullopt;
            return formatDate(*d, pattern);
        }
        if (pattern.isEmpty()) return text;
        return formatNumber(*n, pattern);
    }
    // Only a date pattern reads a date out of text: with a number pattern "1.2.3" or "1/2" is
    // text that is no number, not the day serial of a date.
    if (!isDatePattern(pattern)) return text;
    if (const auto d = parseDate(text)) return formatDate(*d, pattern);
    return text;
}

QString amountText(qint64 amount) { return formatNumber(static_cast<double>(amount), QStringLiteral("#,###")); }

QString indexText(double index) { return formatNumber(index, QStringLiteral("0.00")); }

}  // namespace vb
