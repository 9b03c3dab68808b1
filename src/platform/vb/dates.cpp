/*
 * Reads and writes dates as the old runtime did. parseDate cleans typed text, then tries era
 * dates, year-month-day, month-day in the given year, and bare six- or eight-digit forms, in that
 * order. Each result passes through checked, which drops invalid days and days before 1873-01-01.
 * Parsing takes era start years from the fixed kEras table, while eraName, eraLetter, eraYear and
 * formatDate ask ICU's Japanese calendar through eraOf. Day serials are day offsets from
 * 1899-12-30.
 */
#include "platform/vb/dates.h"

#include "platform/vb/convert.h"

#include <QRegularExpression>
#include <memory>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

namespace vb {

namespace {

// Invalid until a test sets it, so today() reads the real clock by default.
QDate g_today;

const QDate kSerialZero(1899, 12, 30);

// ICU's era of one date: its name, its narrow form and the year within the era.
struct EraInfo {
    QString name;
    QString letter;
    int year = 0;
    int startYear = 0;  // Gregorian year in which the era began
};

std::optional<EraInfo> eraOf(const QDate& date)
{
    if (!date.isValid()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("ja_JP@calendar=japanese");
    // The calendar and the formatter share the GMT zone, so the instant from getTime formats back
    // to the same day.
    std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
    if (U_FAILURE(status)) return std::nullopt;
    // Clears the fields taken from the creation time so that only the date set below counts.
    cal->clear();
    cal->set(UCAL_EXTENDED_YEAR, date.year());
    // Extended year in the Japanese calendar is the Gregorian year.
    cal->set(UCAL_MONTH, date.month() - 1);
    cal->set(UCAL_DATE, date.day());
    EraInfo info;
    // In the Japanese calendar UCAL_YEAR is the year within the era, for example 8 for 2026-12-01.
    info.year = cal->get(UCAL_YEAR, status);
    if (U_FAILURE(status)) return std::nullopt;
    const UDate when = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    // Formats the same instant on a copy of the same calendar. An ICU failure gives an empty
    // string.
    auto fmt = [&](const char16_t* pattern) -> QString {
        UErrorCode st = U_ZERO_ERROR;
        icu::SimpleDateFormat f(icu::UnicodeString(pattern), locale, st);
        if (U_FAILURE(st)) return {};
        f.setCalendar(*cal);
        icu::UnicodeString out;
        f.format(when, out);
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(out.getBuffer()), out.length());
    };
    info.name = fmt(u"GGGG");
    // The narrow era form (GGGGG) is used as the letter.
    info.letter = fmt(u"GGGGG");
    info.startYear = date.year() - info.year + 1;
    return info;
}

struct EraPrefix {
    QString name;
    QString letter;
    int startYear;
};

// Start years for parsing. An era year maps to startYear + year - 1, so 令和8 becomes 2019 + 8 - 1 =
// 2026.
const EraPrefix kEras[] = {
    {QStringLiteral("令和"), QStringLiteral("R"), 2019},
    {QStringLiteral("平成"), QStringLiteral("H"), 1989},
    {QStringLiteral("昭和"), QStringLiteral("S"), 1926},
    {QStringLiteral("大正"), QStringLiteral("T"), 1912},
    {QStringLiteral("明治"), QStringLiteral("M"), 1868},
};

// Japan counts its days by this calendar from 明治6年1月1日 on; an earlier date typed into the
// program is a slip of the hand, and its era could not be written.
const QDate kFirstDate(1873, 1, 1);

std::optional<QDate> checked(const QDate& d)
{
    // Invalid days such as 2/30 and days before kFirstDate give nullopt.
    if (!d.isValid() || d < kFirstDate) return std::nullopt;
    return d;
}

// With the input method on, "。" and "ー" come where "." and "-" were meant.
QString typedDateText(const QString& input)
{
    // The full-width forms are turned to ASCII first. Then 。 and ー are replaced, and outer blanks
    // are trimmed.
    QString text = asciiFromFullWidth(input);
    text.replace(u'。', u'.');
    text.replace(u'ー', u'-');
    return text.trimmed();
}

int fullYear(int y, int digits)
{
    // Three- or four-digit years are taken as typed, so "126" stays year 126 and checked rejects
    // it. Shorter years are windowed: "26" gives 2026, "95" gives 1995 and "5" gives 2005.
    if (digits > 2) return y;
    // two-digit years: 00-29 are this century, 30-99 the last one
    return y < 30 ? 2000 + y : 1900 + y;
}

}  // namespace

QDate today() { return g_today.isValid() ? g_today : QDate::currentDate(); }

void setTodayForTesting(const QDate& date) { g_today = date; }

std::optional<QDate> parseDate(const QString& input, const QDate& todayDate)
{
    const QString text = typedDateText(input);
    if (text.isEmpty()) return std::nullopt;

    // The era is a name or one letter in either case, and the year is one or two digits or 元, the
    // first year.
    static const QRegularExpression eraRe(
        QStringLiteral("^(令和|平成|昭和|大正|明治|[RHSTMrhstm])\\s*(\\d{1,2}|元)\\s*[年/.\\-]\\s*(\\d{1,2})\\s*[月/.\\-]\\s*(\\d{1,2})\\s*日?$"));
    static const QRegularExpression ymdRe(
        QStringLiteral("^(\\d{1,4})\\s*[年/.\\-]\\s*(\\d{1,2})\\s*[月/.\\-]\\s*(\\d{1,2})\\s*日?$"));
    static const QRegularExpression mdRe(QStringLiteral("^(\\d{1,2})\\s*[月/\\-]\\s*(\\d{1,2})\\s*日?$"));
    // Only two- or four-digit years are allowed, so the text must have six or eight digits:
    // "261201" gives 2026-12-01.
    static const QRegularExpression digitsRe(QStringLiteral("^(\\d{2}|\\d{4})(\\d{2})(\\d{2})$"));

    if (auto m = eraRe.match(text); m.hasMatch()) {
        // Upper-casing lets "r8.12.1" match the letter R; kanji are unchanged.
        const QString era = m.captured(1).toUpper();
        for (const auto& e : kEras) {
            if (era == e.name || era == e.letter) {
                const int ey = m.captured(2) == QStringLiteral("元") ? 1 : m.captured(2).toInt();
                // An era year of 0 is no date.
                if (ey < 1) return std::nullopt;
                return checked(QDate(e.startYear + ey - 1, m.captured(3).toInt(), m.captured(4).toInt()));
            }
        }
        return std::nullopt;
    }
    // Tried before the month-day form, so "1/2/3" is a year, month and day; year 1 then fails
    // checked.
    if (auto m = ymdRe.match(text); m.hasMatch()) {
        const int year = fullYear(m.captured(1).toInt(), m.captured(1).size());
        return checked(QDate(year, m.captured(2).toInt(), m.captured(3).toInt()));
    }
    // '.' is not a separator here, so "1.2" is no date. The year comes from todayDate.
    if (auto m = mdRe.match(text); m.hasMatch()) return checked(QDate(todayDate.year(), m.captured(1).toInt(), m.captured(2).toInt()));
    // Six or eight digits typed without separators: yymmdd or yyyymmdd.
    if (auto m = digitsRe.match(text); m.hasMatch()) {
        const int year = fullYear(m.captured(1).toInt(), m.captured(1).size());
        return checked(QDate(year, m.captured(2).toInt(), m.captured(3).toInt()));
    }
    return std::nullopt;
}

bool IsDate(const QString& text) { return parseDate(text).has_value(); }

std::optional<QDate> dateFromSerial(double serial)
{
    // The negated test also rejects NaN. The bounds are the runtime's date range.
    if (!(serial >= -657434.0 && serial < 2958466.0)) return std::nullopt;
    // The fraction, the time of day, is dropped by flooring, so -0.5 gives 1899-12-29.
    return kSerialZero.addDays(static_cast<qint64>(std::floor(serial)));
}

// For example, 1900-01-01 gives 2.
double dateSerial(const QDate& date) { return static_cast<double>(kSerialZero.daysTo(date)); }

QString eraName(const QDate& date)
{
    const auto e = eraOf(date);
    // An invalid date or an ICU failure gives an empty string here, and 0 from eraYear.
    return e ? e->name : QString();
}

QString eraLetter(const QDate& date)
{
    const auto e = eraOf(date);
    return e ? e->letter : QString();
}

int eraYear(const QDate& date)
{
    const auto e = eraOf(date);
    return e ? e->year : 0;
}

QString formatDate(const QDate& date, const QString& pattern)
{
    if (!date.isValid()) return {};
    std::optional<EraInfo> era;
    // eraOf is called at most once per formatDate call and only when a g or e field appears. A
    // failure gives empty names and year 0.
    auto needEra = [&]() -> const EraInfo& {
        if (!era) era = eraOf(date).value_or(EraInfo{});
        return *era;
    };
    QString out;
    int i = 0;
    const int n = pattern.size();
    auto run = [&](QChar c) {
        int k = 0;
        while (i + k < n && pattern[i + k].toLower() == c) ++k;
        return k;
    };
    while (i < n) {
        const QChar c = pattern[i].toLower();
        if (c == u'y') {
            const int k = run(u'y');
            // Three or more y give a zero-padded four-digit year. One or two give its last two
            // digits, so "y" gives "26" for 2026.
            if (k >= 3) out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            else out += QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
            i += k;
        } else if (c == u'm') {
            const int k = run(u'm');
            // m is always the month; this pattern language has no minutes.
            if (k >= 2) out += QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
            else out += QString::number(date.month());
            i += k;
        } else if (c == u'd') {
            const int k = run(u'd');
            if (k >= 2) out += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
            else out += QString::number(date.day());
            i += k;
        } else if (c == u'g') {
            const int k = run(u'g');
            const EraInfo& e = needEra();
            // ggg gives the full name and gg its first character (令 for 令和). A single g gives the
            // narrow letter.
            if (k >= 3) out += e.name;
            else if (k == 2) out += e.name.left(1);
            else out += e.letter;
            i += k;
        } else if (c == u'e') {
            const int k = run(u'e');
            const EraInfo& e = needEra();
            // ee pads to two digits, so era year 8 gives "08".
            if (k >= 2) out += QStringLiteral("%1").arg(e.year, 2, 10, QLatin1Char('0'));
            else out += QString::number(e.year);
            i += k;
        } else {
            // Every other character, such as '/' or 年, is copied as it is.
            out += pattern[i];
            ++i;
        }
    }
    return out;
}

}  // namespace vb
