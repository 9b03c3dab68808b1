/*
 * Checks masterdata::valueToStore, which turns typed text into the value a field stores, or into
 * no value when the text is refused, for three kinds of field. Index text must be a plain decimal
 * with at most five whole digits and two decimals. Amounts must be whole yen within the signed
 * 32-bit range; they may have thousands commas and full-width characters. Text is stored exactly
 * as typed. Each table case feeds one string through valueToStore and compares both whether it was
 * accepted and what was stored.
 */
#include "masterdata/valueinput.h"

#include <gtest/gtest.h>

using masterdata::ValueKind;
using masterdata::valueToStore;

TEST(ValueInput, IndexesAreDecimalNumbers)
{
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},   {"12", true, 12},     {"-0.2", true, -0.2}, {".5", true, 0.5},  {"1.", true, 1},
        {" 2.25 ", true, 2.25}, {"1.2.3", false, 0}, {"-", false, 0},      {".", false, 0},    {"", false, 0},
        {"1a", false, 0},     {"1,5", false, 0},    {"--1", false, 0},    {"1-", false, 0},   {"１.５", true, 1.5},
        {"1e3", false, 0},
        // what an estimate can use as shown: two decimals, five digits before them
        {"99999.99", true, 99999.99}, {"-99999.99", true, -99999.99}, {"100000", false, 0}, {"1.255", false, 0},
        {"99999.999", false, 0},
    };
    // A refused text gives an empty optional. An accepted one is compared as a double, so 99999.99
    // is matched within double tolerance.
    for (const auto& c : cases) {
        const auto v = valueToStore(ValueKind::Index, QString::fromUtf8(c.text));
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (v && c.ok) {
            EXPECT_DOUBLE_EQ(v->toDouble(), c.value) << c.text;
        }
    }
}

TEST(ValueInput, AmountsAreWholeYen)
{
    const struct {
        const char* text;
        bool ok;
        QVariant value;
    } cases[] = {
        {"1800", true, QVariant(qlonglong(1800))},
        {"1,800", true, QVariant(qlonglong(1800))},
        {"12,345,678", true, QVariant(qlonglong(12345678))},
        {"0", true, QVariant(qlonglong(0))},
        {"", true, QVariant()},  // no usual amount
        {"2147483647", true, QVariant(qlonglong(2147483647))},
        {"2147483648", false, {}},
        {"18.5", false, {}},
        {"-100", false, {}},
        {"1,80", false, {}},
        {"1800円", false, {}},
        {"abc", false, {}},
        {"99999999999", false, {}},
        {"99999999999999999999999", false, {}},
        // typed with the input method on
        {"１８００", true, QVariant(qlonglong(1800))},
        {"１，８００", true, QVariant(qlonglong(1800))},
        {"　１８００　", true, QVariant(qlonglong(1800))},
        {"１８．５", false, {}},
    };
    // Empty text is accepted as a null QVariant (no usual amount). This differs from a refusal:
    // the optional holds a value, but that value is null.
    for (const auto& c : cases) {
        const auto v = valueToStore(ValueKind::Amount, QString::fromUtf8(c.text));
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (v && c.ok) {
            EXPECT_EQ(v->isNull(), c.value.isNull()) << c.text;
            if (!c.value.isNull()) {
                EXPECT_EQ(v->toLongLong(), c.value.toLongLong()) << c.text;
            }
        }
    }
}

TEST(ValueInput, TextIsStoredAsTyped)
{
    // Leading and trailing spaces are kept, and half-width kana are stored unchanged.
    EXPECT_EQ(valueToStore(ValueKind::Text, QStringLiteral(" ﾊﾞﾝﾊﾟｰ ")), QVariant(QStringLiteral(" ﾊﾞﾝﾊﾟｰ ")));
}
