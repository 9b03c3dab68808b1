#include "platform/vb/dates.h"
#include "platform/vb/format.h"

#include <gtest/gtest.h>

using namespace vb;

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
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.value << " " << c.pattern;
}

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
        if (!c.expected) EXPECT_FALSE(got.has_value()) << c.text;
        else {
            ASSERT_TRUE(got.has_value()) << c.text;
            EXPECT_EQ(*got, QString::fromUtf8(*c.expected)) << c.text;
        }
    }
}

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
    EXPECT_EQ(formatDate(QDate(2026, 12, 13), QStringLiteral("yymmdd")), QStringLiteral("261213"));
    EXPECT_EQ(formatDate(QDate(2026, 1, 5), QStringLiteral("yyyy/mm/dd")), QStringLiteral("2026/01/05"));
}

TEST(Format, TypedDates)
{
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
    for (const auto& c : cases) {
        const auto got = parseDate(QString::fromUtf8(c.text), today);
        if (!c.expected.isValid()) EXPECT_FALSE(got.has_value()) << c.text;
        else EXPECT_EQ(got.value_or(QDate()), c.expected) << c.text;
    }
}
