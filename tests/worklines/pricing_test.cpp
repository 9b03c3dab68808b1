// Pricing rules of a work line and the sheet-metal area, as tables.
#include "core/documentlines.h"
#include "core/lineeditor.h"
#include "worklines/linepricing.h"

#include <gtest/gtest.h>

namespace {

using worklines::labourFromIndex;
using worklines::partsAmount;

TEST(LinePricing, LabourIsIndexTimesRateByTheShopsRule)
{
    const struct {
        const char* index;
        int16_t rate;
        int16_t pos, mode;
        std::optional<int32_t> labour;
    } table[] = {
        {"1.25", 3450, 0, 1, 4312},    // 4312.5: halves to even
        {"1.35", 3450, 0, 1, 4658},    // 4657.5 (4657.4999..): the double product decides
        {"0.50", 8000, 0, 1, 4000},
        {"1.25", 3450, 1, 1, 4310},    // ones place, half up
        {"1.25", 3450, 1, 2, 4320},    // ones place, up
        {"1.25", 3450, 1, 3, 4310},    // ones place, down
        {"1.25", 3450, 2, 1, 4300},    // tens place, half up (tens digit 1)
        {"1.25", 3450, 2, 2, 4400},    // tens place, up
        {"2.00", 6250, 2, 1, 12500},   // 12500: tens digit 0, no change
        {"", 8000, 0, 1, 0},           // no index
        {".", 8000, 0, 1, 0},          // no number counts 0
        {"-", 8000, 1, 1, 0},
        {"-1.5", 1000, 0, 1, -1500},
        {"99999", 32767, 0, 1, std::nullopt},  // beyond a 32-bit amount
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.index);
        EXPECT_EQ(labourFromIndex(QString::fromUtf8(t.index), t.rate, t.pos, t.pos, t.mode), t.labour);
    }
    // The editor's copy of the rule rounds, but only while the document has a rounding place.
    EXPECT_EQ(labourFromIndex(QStringLiteral("1.25"), 3450, 0, 1, 1), 4312);
}

TEST(LinePricing, PartsAmountIsQuantityTimesUnitPrice)
{
    const struct {
        const char* quantity;
        const char* price;
        std::optional<int32_t> amount;
    } table[] = {
        {"1.5", "1235", 1852},       // 1852.5 to even
        {"2", "1000", 2000},
        {"", "1000", 0},             // no quantity
        {"2", "", 0},                // no price
        {"1.5", "1000", 1500},
        {".", "1000", 0},            // no number counts 0
        {"2", "-", 0},
        {"3", "100.5", 300},         // the price to whole yen first (100, to even)
        {"999", "9999999", std::nullopt},  // 9,989,999,001 does not fit an amount
        {"1", "99999999999", std::nullopt},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(std::string(t.quantity) + " x " + t.price);
        EXPECT_EQ(partsAmount(QString::fromUtf8(t.quantity), QString::fromUtf8(t.price)), t.amount);
    }
}

TEST(LinePricing, TypedAmountsMustBeWholeYen)
{
    for (const char* good : {"", "12000", "-40000", "1,200"})
        EXPECT_EQ(typedFigureRefusal(QString::fromUtf8(good), QStringLiteral("工賃")), QString()) << good;
    for (const char* bad : {".", "-", "1.2.3", "1-2"})
        EXPECT_EQ(typedFigureRefusal(QString::fromUtf8(bad), QStringLiteral("工賃")), QStringLiteral("工賃には数字を入力してください。")) << bad;
    for (const char* fraction : {"1234.5", "0.1", "-0.5", "1234.", "１２．"})
        EXPECT_EQ(typedFigureRefusal(QString::fromUtf8(fraction), QStringLiteral("部品単価")),
                  QStringLiteral("部品単価は円単位の整数で入力してください（小数は使えません）。"))
            << fraction;
    EXPECT_EQ(typedFigureRefusal(QStringLiteral("1.5"), QStringLiteral("個数"), false), QString());
    EXPECT_EQ(typedFigureRefusal(QStringLiteral("."), QStringLiteral("個数"), false), QStringLiteral("個数には数字を入力してください。"));
}

TEST(LinePricing, SubtotalCellsReadWithOrWithoutSeparators)
{
    EXPECT_EQ(document::lineAmount(QStringLiteral("1,234")), 1234);
    EXPECT_EQ(document::lineAmount(QStringLiteral("1234")), 1234);
    EXPECT_EQ(document::lineAmount(QStringLiteral("1234.5")), 1234);  // halves to even, as the totals count
    EXPECT_EQ(document::lineAmount(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(document::lineAmount(QStringLiteral(".")), std::nullopt);
    EXPECT_EQ(document::lineAmount(QStringLiteral("1e300")), std::nullopt);
}

TEST(SheetMetalArea, LengthsGiveAnAreaWithinOneToForty)
{
    const struct {
        const char* tate;
        const char* yoko;
        int area;
        const char* note;
    } table[] = {
        {"", "", 1, "以下"},       {"10", "", 1, "以下"},     {"5", "10", 1, "以下"},   // 50 \ 100 = 0
        {"10", "10", 1, ""},       {"15", "19", 2, ""},       {"100", "40", 40, ""},
        {"100", "41", 40, "以上"}, {"200", "200", 40, "以上"}, {"-50", "10", 1, "以下"},
        {"12.5", "100", 12, ""},   // 12.5 to even is 12
        {"999", "999", 40, "以上"}, {"1a", "10", 1, "以下"},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(std::string(t.tate) + " x " + t.yoko);
        const auto a = worklines::sheetMetalArea(QString::fromUtf8(t.tate), QString::fromUtf8(t.yoko));
        EXPECT_EQ(a.area, t.area);
        EXPECT_EQ(a.note, QString::fromUtf8(t.note));
    }
}

}  // namespace
