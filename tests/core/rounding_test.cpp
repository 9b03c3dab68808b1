/*
 * Checks RoundAmount(amount, pos, mode), which gives an optional. A place of zero or below leaves
 * the amount as it is, place 1 rounds to tens and place 2 rounds to hundreds. Modes 1, 2 and 3
 * round half up, up and down, and "up" means away from zero. Combinations the rule does not allow
 * show one box each and give 0, and a result beyond 32 bits gives no value. The fixture's msg
 * queues answers and records every box shown.
 */
#include "apptest.h"
#include "core/rounding.h"
#include "platform/forms/msgbox.h"

#include <limits>

namespace {

struct RoundCase {
    int32_t amount;
    int16_t pos;
    int16_t mode;
    int32_t expected;
};

class RoundAmountTest : public AppTest {};

TEST_F(RoundAmountTest, PlaceByModeTable)
{
    // Worked case: 1205 at place 2 gives 1200 under half up, because the tens digit is 0, but 1300
    // under up, because the remainder of 5 is not zero.
    const RoundCase cases[] = {
        // no rounding, whatever the mode
        {1234, 0, 1, 1234}, {1235, 0, 2, 1235}, {1239, 0, 3, 1239}, {-1234, 0, 1, -1234}, {77, -1, 2, 77},
        // ones place
        {1234, 1, 1, 1230}, {1234, 1, 2, 1240}, {1234, 1, 3, 1230},
        {1235, 1, 1, 1240}, {1235, 1, 2, 1240}, {1235, 1, 3, 1230},
        {1200, 1, 1, 1200}, {1200, 1, 2, 1200}, {1200, 1, 3, 1200},
        {1239, 1, 0, 1230}, {1239, 1, 9, 1230},  // any other mode rounds down at the ones place
        {0, 1, 2, 0},
        // tens place: the tens digit alone decides half up
        {1205, 2, 1, 1200}, {1205, 2, 2, 1300}, {1205, 2, 3, 1200},
        {1249, 2, 1, 1200}, {1250, 2, 1, 1300}, {1299, 2, 3, 1200},
        {1200, 2, 1, 1200}, {1200, 2, 2, 1200}, {1200, 2, 3, 1200},
        {7, 2, 1, 0}, {7, 2, 2, 100}, {7, 2, 3, 0}, {0, 2, 2, 0},
        // negative amounts: the magnitude is rounded, "up" away from zero, "down" towards it
        {-1234, 1, 1, -1230}, {-1235, 1, 1, -1240}, {-1234, 1, 2, -1240}, {-1239, 1, 3, -1230},
        {-1250, 2, 1, -1300}, {-1249, 2, 1, -1200}, {-1201, 2, 2, -1300}, {-1299, 2, 3, -1200},
        // the largest amounts that still fit
        {std::numeric_limits<int32_t>::max(), 1, 3, 2147483640},
        {std::numeric_limits<int32_t>::min(), 1, 3, -2147483640},
    };
    for (const auto& c : cases) {
        const auto got = RoundAmount(c.amount, c.pos, c.mode);
        ASSERT_TRUE(got.has_value()) << c.amount << " pos " << c.pos << " mode " << c.mode;
        EXPECT_EQ(*got, c.expected) << c.amount << " pos " << c.pos << " mode " << c.mode;
    }
    // Valid input never shows a box.
    EXPECT_TRUE(msg.boxes().empty());
}

TEST_F(RoundAmountTest, PlacesAndModesTheRuleCannotHoldAreReportedAndGiveZero)
{
    // Each invalid call shows one box, so an answer is queued before every call.
    msg.answer(vb::vbOK);
    // Mode 0 is accepted at place 1, where it rounds down, but at place 2 it is reported like mode
    // 4.
    EXPECT_EQ(RoundAmount(1234, 2, 0), 0);
    msg.answer(vb::vbOK);
    EXPECT_EQ(RoundAmount(1234, 2, 4), 0);
    msg.answer(vb::vbOK);
    EXPECT_EQ(RoundAmount(1234, 3, 1), 0);
    ASSERT_EQ(msg.boxes().size(), 3u);
    EXPECT_EQ(msg.boxes()[0].text, QStringLiteral("指定数は３までです。"));
    EXPECT_EQ(msg.boxes()[1].text, QStringLiteral("指定数は３までです。"));
    EXPECT_EQ(msg.boxes()[2].text, QStringLiteral("指定数は１０の位までです。"));
    for (const auto& b : msg.boxes()) {
        EXPECT_EQ(b.style, 0);
        EXPECT_EQ(b.title, QStringLiteral("Mivorex"));
    }
}

TEST_F(RoundAmountTest, ResultBeyondThirtyTwoBitsFails)
{
    // 2147483647 rounded up or half up at the ones place becomes 2147483650, which does not fit.
    // The minimum goes away from zero to -2147483650.
    EXPECT_FALSE(RoundAmount(std::numeric_limits<int32_t>::max(), 1, 2).has_value());
    EXPECT_FALSE(RoundAmount(std::numeric_limits<int32_t>::max(), 1, 1).has_value());
    EXPECT_FALSE(RoundAmount(std::numeric_limits<int32_t>::max(), 2, 2).has_value());
    EXPECT_FALSE(RoundAmount(std::numeric_limits<int32_t>::min(), 1, 2).has_value());
}

}  // namespace
