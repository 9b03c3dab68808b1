/*
 * Tests text formatting: formatNumber against worked results and against general::formatNumber
 * over many values and patterns, Format on text that may be a number or a date, formatDate with
 * Japanese era names, and parseDate on the ways a date is typed. The quick and the general number
 * path must agree to the character, so the randomized comparison catches a change to either.
 */
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

using namespace vb;

// # prints no digit where the value has none, so 0 and 0.4 give "" under #,### and 0.5 gives ".50"
// under #.00; 0 fills from the right, so 234567 under 000-0000 gives 023-4567.
TEST(Format, NumberPatterns)
{
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {0, "#,###", ""},
        {1234, "#,###", "1,234"},
        {-1234, "#,###", "-1,234"},
        {1234567, "#,###", "1,234,567"},
        {999.5, "#,###", "1,000"},
        {0.4, "#,###", ""},
        {12, "#,###", "12"},
        {1.5, "0.00", "1.50"},
        {2, "0.00", "2.00"},
        {0, "0.00", "0.00"},
        {-1.5, "0.00", "-1.50"},
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {0.125, "0.00", "0.13"},
        {0.5, "#.00", ".50"},
        {12.345, "#.00", "12.35"},
        {0, "#.00", ".00"},
        {5, "000", "005"},
        {1234, "000", "1234"},
        {12, "00000", "00012"},
        {1234567, "000-0000", "123-4567"},
        {234567, "000-0000", "023-4567"},
        {2.5, "0", "3"},
    };
    // Halves round away from zero (2.5 → 3, 0.125 → 0.13), and 1.005 and 2.675, whose doubles lie
    // just below the tie, still round up as their decimal text reads.
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.value << " " << c.pattern;
}

// formatNumber lays out numbers for patterns of placeholders itself; every other pattern, and
// numbers whose 15-digit form needs Qt's exact path, go the general way. Both give one text.
TEST(Format, QuickPatternsGiveTheGeneralText)
{
    // The patterns before the comment are placeholders only, including the empty pattern and long
    // runs of zeros.
    const char* const patterns[] = {"#,###", "0.00", "#.00", "000", "00000", "0", "#,##0", "0.0", "#,##0.00", "0.000", "", "#",
                                    ".00", "0.##", "#,##0.0#", "#,#,##0", "00.0000000", "0.00000000000000000000",
                                    // left to the general way: literals, a comma at either end, a second point
                                    "000-0000", "￥#,###", ",##0", "#,", "0.0.0", "0.00x"};
    // Values cluster at rounding ties, at the 15- and 16-digit limits, on either side of 1e30 and
    // 1e-30, at the double extremes, and include NaN and both infinities.
    const double values[] = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 0.4, 0.05, 0.005, 0.0049999, 1.005, 2.675, 0.125, 1.5, -1.5, 9.995, 99.995,
                             999.5, 999.4999, 0.995, 0.9999999, 9.5, 99999.995, 12000.0, 1234567.0, -1234567.0, 8500.0, 1e15, 1e16, 1e-5,
                             1e-7, 123456789012345.0, 999999999999999.0, 999999999999999.5, 308589308733472.5, 9.999999999999995,
                             99999999999999.95, 0.1 + 0.2, 1.1 * 3, 1.0 / 3.0, 2.0 / 3.0, -2.0 / 3.0, 1e30, 1e31, 1e-30, 1e-31, 1e300,
                             5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 4503599627370495.5, 9007199254740993.0,
                             std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (const char* p : patterns)
        for (double v : values)
            EXPECT_EQ(formatNumber(v, QString::fromUtf8(p)), general::formatNumber(v, QString::fromUtf8(p))) << v << " " << p;

    // and numbers of the kinds the program holds, from a fixed seed
    std::mt19937_64 rng(20261214);
    std::uniform_int_distribution<int> any(0, 1 << 30);
    for (int k = 0; k < 20000; ++k) {
        double v = 0;
        // Six kinds in turn: whole numbers within ±2e9, amounts with up to five decimals, exact
        // ties, products of cents, doubles spread from 2^-111 to 2^109, and raw bit patterns,
        // which can be NaNs, infinities or subnormals.
        switch (k % 6) {
        case 0: v = std::uniform_int_distribution<long long>(-2000000000LL, 2000000000LL)(rng); break;
        case 1: v = static_cast<double>(any(rng) % 10000000) / std::pow(10.0, any(rng) % 6) * (any(rng) % 2 ? 1 : -1); break;
        // For example 12 gives 125 / 1000 = 0.125.
        case 2: v = (any(rng) % 100000000 * 10 + 5) / 1000.0; break;  // a tie at the second decimal
        case 3: v = any(rng) % 100000 / 100.0 * (any(rng) % 20000); break;
        case 4: v = std::ldexp(std::uniform_real_distribution<double>(0.5, 1.0)(rng), any(rng) % 220 - 110); break;
        default: {
            const uint64_t bits = rng();
            std::memcpy(&v, &bits, sizeof v);
        }
        }
        // Patterns are taken in turn by k.
        const QString p = QString::fromUtf8(patterns[static_cast<size_t>(k) % std::size(patterns)]);
        ASSERT_EQ(formatNumber(v, p), general::formatNumber(v, p)) << v << " " << p.toStdString();
    }
}

// With a number pattern, text that is no number comes back as typed. With a date pattern, a date
// text or a number taken as a day serial is formatted, and other text comes back as typed; a
// number beyond the date range gives no value.
TEST(Format, TextArguments)
{
    struct Case {
        const char* text;
        const char* pattern;
        std::optional<const char*> expected;
    } cases[] = {
        {"1.5", "0.00", "1.50"},
        {"abc", "0.00", "abc"},
        {"", "0.00", ""},
        {"12,000", "#,###", "12,000"},
        {"2026/12/01", "yymmdd", "261201"},
        {"2026-12-1", "yymmdd", "261201"},
        {"20261201", "yymmdd", std::nullopt},  // a number too large to be a date
        {"45000", "yymmdd", "230315"},         // numbers are day serials
        {"abc", "yymmdd", "abc"},
        // a number pattern reads no date: what is no number stays as typed
        {"1.2.3", "#.00", "1.2.3"},
        {"1.2.3", "0.00", "1.2.3"},
        {"1/2", "0.00", "1/2"},
        {"2026-12-14", "#,###", "2026-12-14"},
        {"2026/12/14", "0.00", "2026/12/14"},
        {"12:30", "0.00", "12:30"},
        {"1.5", "#.00", "1.50"},
        {"１．５", "0.00", "1.50"},
        {"abc", "#,###", "abc"},
        {"2026-12-14", "yymmdd", "261214"},
    };
    for (const auto& c : cases) {
        const auto got = Format(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern));
        // An expected nullopt checks only that no value came back.
        if (!c.expected) EXPECT_FALSE(got.has_value()) << c.text;
        else {
            ASSERT_TRUE(got.has_value()) << c.text;
            EXPECT_EQ(*got, QString::fromUtf8(*c.expected)) << c.text;
        }
    }
}

// Each era change is checked on its last and its first day; ggg gives the era name and e the year
// within the era, so an era's first year prints as 1 (平成1年).
TEST(Format, EraDates)
{
    const QString era = QStringLiteral("ggge年m月d日");
    struct Case {
        QDate date;
        const char* expected;
    } cases[] = {
        {QDate(1989, 1, 7), "昭和64年1月7日"},
        {QDate(1989, 1, 8), "平成1年1月8日"},
        {QDate(2019, 4, 30), "平成31年4月30日"},
        {QDate(2019, 5, 1), "令和1年5月1日"},
        {QDate(2026, 12, 1), "令和8年12月1日"},
        {QDate(2026, 12, 14), "令和8年12月14日"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDate(c.date, era), QString::fromUtf8(c.expected));
    // In date patterns mm is the month, zero-padded, as 2026/01/05 shows.
    EXPECT_EQ(formatDate(QDate(2026, 12, 13), QStringLiteral("yymmdd")), QStringLiteral("261213"));
    EXPECT_EQ(formatDate(QDate(2026, 1, 5), QStringLiteral("yyyy/mm/dd")), QStringLiteral("2026/01/05"));
}

TEST(Format, TypedDates)
{
    // today supplies the year when the text has none, so 12/1 becomes 2026/12/1; two-digit years
    // 26 and 99 read as 2026 and 1999.
    const QDate today(2026, 12, 14);
    struct Case {
        const char* text;
        QDate expected;
    } cases[] = {
        {"2026/12/1", QDate(2026, 12, 1)},
        {"2026-12-01", QDate(2026, 12, 1)},
        {"26/12/1", QDate(2026, 12, 1)},
        {"12/1", QDate(2026, 12, 1)},
        {"2026年12月1日", QDate(2026, 12, 1)},
        {"令和8年12月1日", QDate(2026, 12, 1)},
        {"R8.12.1", QDate(2026, 12, 1)},
        {"H31/4/30", QDate(2019, 4, 30)},
        {"平成元年1月8日", QDate(1989, 1, 8)},
        {"2026/2/30", QDate()},
        {"abc", QDate()},
        // six and eight digits: yymmdd and yyyymmdd; other bare numbers are no date
        {"261201", QDate(2026, 12, 1)},
        {"991231", QDate(1999, 12, 31)},
        {"20261201", QDate(2026, 12, 1)},
        {"261301", QDate()},
        {"5", QDate()},
        {"2612", QDate()},
        {"1234567", QDate()},
        // typed with the input method on
        {"２０２６/１２/１", QDate(2026, 12, 1)},
        {"２０２６／１２／１", QDate(2026, 12, 1)},
        {"令和８年１２月１日", QDate(2026, 12, 1)},
        {"Ｒ８．１２．１", QDate(2026, 12, 1)},
        {"ｒ８。１２。１", QDate(2026, 12, 1)},
        {"２０２６ー１２ー１", QDate(2026, 12, 1)},
        {"２６１２０１", QDate(2026, 12, 1)},
        // nothing before 明治6年1月1日
        {"1873/1/1", QDate(1873, 1, 1)},
        {"明治6年1月1日", QDate(1873, 1, 1)},
        {"1872/12/31", QDate()},
        {"明治5年12月2日", QDate()},
        {"126/1/1", QDate()},
        {"0126/1/1", QDate()},
        {"18721231", QDate()},
    };
    // An invalid expected date means parseDate must give no value at all. Dates before the first
    // day of 明治6年 are refused, so three-digit years and 1872 fail too.
    for (const auto& c : cases) {
        const auto got = parseDate(QString::fromUtf8(c.text), today);
        if (!c.expected.isValid()) EXPECT_FALSE(got.has_value()) << c.text;
        else EXPECT_EQ(got.value_or(QDate()), c.expected) << c.text;
    }
}
