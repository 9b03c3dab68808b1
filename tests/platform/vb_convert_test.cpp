/*
 * Tests the VB-style conversions: CInt and CLng round halves to even and give no value on overflow
 * or bad text, while IsNumeric and Val each read text by their own rules, and CSng and CDbl parse.
 * numberString must match QString::number to the character. parseNumber, the quick reader, must
 * give the same bits as general::parseNumber, for a fixed list and for fifty thousand random
 * texts.
 */
#include "platform/vb/convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace vb;

TEST(Convert, CIntRoundsHalfToEvenAndFailsOnOverflow)
{
    // Ties go to the even neighbour (1.5 → 2, 2.5 → 2), and the Int16 range is checked after
    // rounding, so 32767.4 gives 32767 but 32767.5 rounds to 32768 and gives nothing.
    struct Case {
        const char* text;
        std::optional<int16_t> expected;
    } cases[] = {
        {"2.5", 2},       {"3.5", 4},       {"-2.5", -2},     {"-3.5", -4},   {"2.51", 3},
        {"1,234", 1234},  {" 12 ", 12},     {"32767", 32767}, {"32768", {}},  {"-32768", -32768},
        {"-32769", {}},   {"32767.4", 32767}, {"32767.5", {}}, {"", {}},       {"abc", {}},
        {"-", {}},        {".", {}},        {"1.2.3", {}},    {"1e3", 1000},  {"+7", 7},
        {"12a", {}},      {"0.5", 0},       {"1.5", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(CInt(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Convert, CLngRangeAndSeparators)
{
    // Grouping commas are ignored, so 2,147,483,647 is the Int32 maximum and one more overflows.
    EXPECT_EQ(CLng(QStringLiteral("2,147,483,647")), 2147483647);
    EXPECT_EQ(CLng(QStringLiteral("2147483648")), std::nullopt);
    EXPECT_EQ(CLng(QStringLiteral("12,345")), 12345);
    EXPECT_EQ(CLng(1234.5), 1234);
    // 1234.5 and 1235.5 both round to the even neighbour, and -0.5 lies between -1 and 0 and goes
    // to the even 0.
    EXPECT_EQ(CLng(1235.5), 1236);
    EXPECT_EQ(CLng(-0.5), 0);
    // Full-width digits, comma and spaces are read as well, as when typed with the input method
    // on.
    EXPECT_EQ(CLng(QStringLiteral("１２，３４５")), 12345);
    EXPECT_EQ(CInt(QStringLiteral("　８０００　")), 8000);
}

TEST(Convert, IsNumericAndVal)
{
    struct Case {
        const char* text;
        bool numeric;
        double val;
    } cases[] = {
        {"1,234", true, 1},   {"", false, 0},        {" ", false, 0},     {"-", false, 0},
        {"-12", true, -12},   {"1.5", true, 1.5},    {"12abc", false, 12}, {"1 2 3", false, 123},
        {".5", true, 0.5},    {"1.2.3", false, 1.2}, {"abc", false, 0},   {"1e3", true, 1000},
        {"１２", true, 0},  // full-width digits, as typed with the input method on; Val reads ASCII only
        {"－１，２３４．５", true, 0}, {"１２円", false, 0},
    };
    // Val reads only the leading ASCII number and skips spaces, so "1 2 3" gives 123, "1,234"
    // stops at the comma with 1, and "1.2.3" gives 1.2. IsNumeric instead accepts grouped and
    // full-width forms and rejects any trailing text.
    for (const auto& c : cases) {
        EXPECT_EQ(IsNumeric(QString::fromUtf8(c.text)), c.numeric) << c.text;
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.val) << c.text;
    }
}

TEST(Convert, SingleAndDouble)
{
    EXPECT_FLOAT_EQ(*CSng(QStringLiteral("1.25")), 1.25f);
    EXPECT_DOUBLE_EQ(*CDbl(QStringLiteral("1,000.5")), 1000.5);
    EXPECT_FALSE(CDbl(QStringLiteral("x")).has_value());
}

TEST(NumberString, IsQtsTextToTheCharacter)
{
    // ties at the last digit, subnormals, zeros, the largest and smallest, typed amounts
    const double values[] = {0.0, -0.0, 1.0, -1.5, 12000.0, 1.005, 2.675, 0.1, 1e15, 1e16, 1e-5, 123456789012345.0, 999999999999999.0,
                             308589308733472.5, 3705359732531025.0, 99999999999999.95, 9.999999999999995, 5e-324, 1.6414512359191209e-310,
                             1.7976931348623157e308, 2.2250738585072014e-308, 1e100, 123456.789, 0.125, 2.5, -0.05, 1.0 / 3.0};
    for (double v : values) {
        // 'e' with 14 and 'g' with 15 both give fifteen significant digits, and 'f' with 10 gives
        // ten decimals; each must equal QString::number exactly.
        EXPECT_EQ(vb::numberString(v, 'e', 14), QString::number(v, 'e', 14)) << v;
        EXPECT_EQ(vb::numberString(v, 'g', 15), QString::number(v, 'g', 15)) << v;
        EXPECT_EQ(vb::numberString(v, 'f', 10), QString::number(v, 'f', 10)) << v;
    }
}

namespace {
// Compares bits, not with ==, so -0.0 differs from 0.0; two empty values count as equal.
bool sameNumber(const std::optional<double>& a, const std::optional<double>& b)
{
    return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof(double)) == 0);
}
}  // namespace

// parseNumber reads plain ASCII numbers itself and hands every other text to the general way;
// both read one number, to the bit (a minus zero keeps its sign).
TEST(Convert, PlainNumbersReadAsTheGeneralWayReadsThem)
{
    // Edge texts: stray and doubled signs, commas at either end, leading zeros, exponents,
    // full-width and mixed digits, more digits than a double holds, and the empty text.
    const char* const texts[] = {"0", "-0", "+0", "0.0", "-0.00", "1", "12,000", "-12,000", "1,2,3", ",5", "5,", ",", "-,", "1.5", "-1.50",
                                 ".5", "5.", ".", "-", "+", "+7", "+-7", "--7", "1.2.3", "1,234.5,6", "0001", "00.10", "1e3", "1E-2",
                                 " 12 ", "12 ", "\t1", "１２", "－１", "1２", "123456789012345", "1234567890123456789",
                                 "0.1000000000000000055511151231257827", "9007199254740993", "179769313486231570000000000000000000000",
                                 "0.000000000000000000000000000000000001", "99999999999999999999999999999999999999999",
                                 "2.675", "1.005", "8,500", "24,600", "0.30000000000000004", ""};
    for (const char* t : texts)
        EXPECT_TRUE(sameNumber(parseNumber(QString::fromUtf8(t)), general::parseNumber(QString::fromUtf8(t)))) << t;

    // random texts of number characters, from a fixed seed
    std::mt19937_64 rng(20261214);
    // Digits are repeated so that most texts look like numbers, with commas, points, signs, a
    // space and e mixed in.
    const QString alphabet = QStringLiteral("0123456789012345678901234567890123456789,,..--+ e");
    for (int k = 0; k < 50000; ++k) {
        QString t;
        // Lengths run from 0 to 44 characters.
        const int len = static_cast<int>(rng() % 45);
        for (int i = 0; i < len; ++i) t += alphabet[static_cast<qsizetype>(rng() % static_cast<uint64_t>(alphabet.size()))];
        ASSERT_TRUE(sameNumber(parseNumber(t), general::parseNumber(t))) << t.toStdString();
    }
}
