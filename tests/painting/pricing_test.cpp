// The pricing rules of the painting estimate as tables of cases.
#include "painting/paintpricing.h"
#include "painting_support.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <gtest/gtest.h>

namespace {

using painting::amountFromIndex;
using painting::indexAmount;
using painting::lineLabour;
using painting::lineMaterialText;
using painting::materialOf;

// Each half-width paint kind gives its code, and only ｿﾘｯﾄﾞ counts as solid. An unknown text gives
// an empty QString, which is not the same as std::nullopt. std::nullopt is the answer only for an
// empty kind.
TEST(PaintPricing, PaintKindNamesGiveTheirCodes)
{
    const struct {
        const char* kind;
        std::optional<QString> code;
        bool solid;
    } cases[] = {
        {"ｿﾘｯﾄﾞ", QStringLiteral("S"), true},
        {"3ｺｰﾄﾊﾟｰﾙ", QStringLiteral("3P"), false},
        {"ﾒﾀﾘｯｸ", QStringLiteral("M"), false},
        {"2ｺｰﾄﾊﾟｰﾙ", QStringLiteral("2P"), false},
        {"ソリッド", QString(), false},  // full-width katakana is another text
        {"ﾊﾟｰﾙ", QString(), false},
        {"", std::nullopt, false},       // no paint kind: the code stays
    };
    for (const auto& c : cases) {
        const QString kind = QString::fromUtf8(c.kind);
        EXPECT_EQ(painting::paintKindCode(kind), c.code) << c.kind;
        EXPECT_EQ(painting::isSolidPaint(kind), c.solid) << c.kind;
    }
}

// The amount is index x rate, first rounded half to even. For example, 2.50 x 4001 = 10002.5 gives
// 10002, and 3.50 x 4001 = 14003.5 gives 14004. Place 1 then rounds at the tens (10002 gives
// 10000, or 10010 with mode 2 up) and place 2 at the hundreds (7750 gives 7800 with mode 1, or
// 7700 with mode 3). Text that is not a number gives 0. 99999 x 32767 is beyond int32, so the
// result is nullopt.
TEST(PaintPricing, IndexAmountsRoundHalfToEvenThenByTheShopsRule)
{
    const struct {
        const char* index;
        int16_t rate;
        int16_t pos;
        int16_t mode;
        std::optional<int32_t> amount;
    } cases[] = {
        {"2.50", 4001, 0, 1, 10002},  // 10002.5
        {"3.50", 4001, 0, 1, 14004},  // 14003.5
        {"2.50", 4001, 1, 1, 10000},
        {"2.50", 4001, 1, 2, 10010},
        {"2.50", 4001, 1, 3, 10000},
        {"2.50", 4001, 2, 1, 10000},
        {"2.50", 4001, 2, 2, 10100},
        {"2.50", 4001, 2, 3, 10000},
        {"1.55", 5000, 0, 1, 7750},
        {"1.55", 5000, 2, 1, 7800},
        {"1.55", 5000, 2, 3, 7700},
        {"0.35", 10, 0, 1, 3},        // single precision: 3.4999999
        {"0.25", 6, 0, 1, 2},         // 1.5
        {"", 5000, 0, 1, 0},
        {"abc", 5000, 0, 1, 0},
        {"-0.20", 5000, 0, 1, -1000},
        {"99999", 32767, 0, 1, std::nullopt},
    };
    // Passing the same place as both the document's and the form's place means the rounding rule
    // applies whenever the place is above 0.
    for (const auto& c : cases)
        EXPECT_EQ(indexAmount(QString::fromUtf8(c.index), c.rate, c.pos, c.pos, c.mode), c.amount)
            << c.index << " x " << c.rate << " pos " << c.pos << " mode " << c.mode;

    // A line's labour reads its index in double precision.
    EXPECT_EQ(lineLabour(QStringLiteral("0.35"), 10, 0, 0, 1), 4);  // 3.5, half to even
    // 1.5 x 4000 = 6000 exactly, so neither rounding step changes it.
    EXPECT_EQ(lineLabour(QStringLiteral("1.5"), 4000, 0, 0, 1), 6000);
    EXPECT_EQ(lineLabour(QStringLiteral("."), 4000, 0, 0, 1), 0);  // no number: counts 0
    // A text with two points is not a number, so, like ".", it counts as 0 rather than failing.
    EXPECT_EQ(lineLabour(QStringLiteral("1.2.3"), 4000, 0, 0, 1), 0);
    // 999999 x 4002 = 4,001,995,998, which is over the int32 maximum, so no amount results.
    EXPECT_EQ(lineLabour(QStringLiteral("999999"), 4002, 0, 0, 1), std::nullopt);
    // The document's place decides whether the rule applies; the form's copy how.
    EXPECT_EQ(amountFromIndex(1.234, 1000, 0, 1, 2), 1234);
    EXPECT_EQ(amountFromIndex(1.234, 1000, 1, 1, 2), 1240);
}

TEST(PaintPricing, MaterialIsTheCoefficientTimesTheBase)
{
    // 0.25 x 40002 = 10000.5 and 0.25 x 40006 = 10001.5 round half to even, to 10000 and 10002.
    EXPECT_EQ(materialOf(QStringLiteral("0.25"), 40002), 10000);  // 10000.5
    EXPECT_EQ(materialOf(QStringLiteral("0.25"), 40006), 10002);  // 10001.5
    EXPECT_EQ(materialOf(QStringLiteral("0.35"), 10000), 3500);
    EXPECT_EQ(materialOf(QStringLiteral(""), 10000), 0);
    // 3 x 2,000,000,000 overflows int32, so the material is nullopt rather than a wrapped number.
    EXPECT_EQ(materialOf(QStringLiteral("3"), 2000000000), std::nullopt);

    // The labour text may carry thousands separators. For example, 0.41 x 7,500 = 3,075, which
    // becomes 3,080 rounded up at the tens or 3,000 cut at the hundreds. A zero, empty or "-"
    // labour, or an empty coefficient, gives an empty text, not "0".
    const struct {
        const char* coefficient;
        const char* labour;
        int16_t pos;
        int16_t mode;
        const char* material;
    } lines[] = {
        {"0.1", "6000", 0, 1, "600"},
        {"0.41", "7,500", 0, 1, "3,075"},
        {"0.41", "7,500", 1, 2, "3,080"},
        {"0.41", "7,500", 2, 3, "3,000"},
        {"0.3", "1234.5", 0, 1, "370"},  // the labour as a whole number: 1234
        {"0.3", "0", 0, 1, ""},
        {"0.3", "", 0, 1, ""},
        {"0.3", "-", 0, 1, ""},
        {"", "6000", 0, 1, ""},
    };
    for (const auto& l : lines)
        EXPECT_EQ(lineMaterialText(QString::fromUtf8(l.coefficient), QString::fromUtf8(l.labour), l.pos, l.pos, l.mode),
                  QString::fromUtf8(l.material))
            << l.coefficient << " x " << l.labour;
}

TEST(PaintPricing, SinglesAsTextKeepSevenDigits)
{
    EXPECT_EQ(painting::singleText(0.3f), QStringLiteral("0.3"));
    EXPECT_EQ(painting::singleText(0.35f + 0.06f), QStringLiteral("0.41"));
    EXPECT_EQ(painting::singleText(1.5f), QStringLiteral("1.5"));
    EXPECT_EQ(painting::singleText(2.0f), QStringLiteral("2"));
    EXPECT_EQ(painting::singleText(0.0f), QStringLiteral("0"));
    EXPECT_EQ(painting::singleText(-0.2f), QStringLiteral("-0.2"));
    EXPECT_EQ(painting::singleText(1234567.0f), QStringLiteral("1234567"));
}

TEST(PaintPricing, CaptionsAndVehicleKinds)
{
    // Captions are read through their separators, and a fraction is cut off, so 1234.5 gives 1234.
    // Empty, "-" or values past int32 give nullopt.
    EXPECT_EQ(painting::captionAmount(QStringLiteral("12,340")), 12340);
    EXPECT_EQ(painting::captionAmount(QStringLiteral("1234.5")), 1234);
    EXPECT_EQ(painting::captionAmount(QString()), std::nullopt);
    EXPECT_EQ(painting::captionAmount(QStringLiteral("-")), std::nullopt);
    EXPECT_EQ(painting::captionAmount(QStringLiteral("3000000000")), std::nullopt);

    // Each short vehicle kind and its long name map both ways.
    for (const auto& [shortName, longName] : {std::pair{"小型", "小型自動車"}, std::pair{"普通", "普通自動車"}, std::pair{"軽自", "軽自動車"}}) {
        EXPECT_EQ(painting::vehicleKindLongName(QString::fromUtf8(shortName)), QString::fromUtf8(longName));
        EXPECT_EQ(painting::vehicleKindShortName(QString::fromUtf8(longName)), QString::fromUtf8(shortName));
    }
    // An unknown short name gives an empty long name. An empty long name gives an empty short
    // name, but a short name passed as a long one gives nullopt.
    EXPECT_EQ(painting::vehicleKindLongName(QStringLiteral("ﾄﾗｯｸ")), QString());
    EXPECT_EQ(painting::vehicleKindShortName(QString()), QString());
    EXPECT_EQ(painting::vehicleKindShortName(QStringLiteral("小型")), std::nullopt);
}

// Deriving from PaintingTest makes TearDown close the shared connections after these direct table
// reads.
class PaintTablesTest : public PaintingTest {};

// The lookups match whole texts exactly: a quote is a character, and half-width and
// full-width keys stay apart.
TEST_F(PaintTablesTest, LookupsMatchExactTexts)
{
    db::Connection cn;
    ASSERT_TRUE(cn.Open(QStringLiteral("temp\\PartDB.mdb")));
    db::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("SoridTone"), cn));
    // The criteria are field and text pairs, and the last argument picks the column whose text of
    // the first matching row is returned.
    EXPECT_EQ(painting::firstRowText(rs, {{QStringLiteral("Bui"), QStringLiteral("ルーフ")}}, 2), QStringLiteral("0.6"));
    EXPECT_EQ(painting::firstRowText(rs, {{QStringLiteral("Bui"), QStringLiteral("ﾙｰﾌ")}}, 2), std::nullopt);
    EXPECT_EQ(painting::firstRowText(rs, {{QStringLiteral("Bui"), QStringLiteral("ルーフ' OR '1'='1")}}, 2), std::nullopt);
    EXPECT_EQ(painting::firstRowText(rs, {{QStringLiteral("Bui"), QStringLiteral("加算指数")}}, 7), std::nullopt);

    db::Recordset tei;
    ASSERT_TRUE(tei.Open(QStringLiteral("TeiInpeiDB"), cn));
    // With two criteria both must match. The half-width ﾙｰﾌ以外 finds its row, and the full-width
    // key does not.
    EXPECT_EQ(painting::firstRowText(tei, {{QStringLiteral("Bui"), QStringLiteral("ﾙｰﾌ以外")}, {QStringLiteral("Syu"), QStringLiteral("修正")}}, 3),
              QStringLiteral("0.7"));
    EXPECT_EQ(painting::firstRowText(tei, {{QStringLiteral("Bui"), QStringLiteral("ルーフ以外")}, {QStringLiteral("Syu"), QStringLiteral("修正")}}, 3),
              std::nullopt);

    db::Recordset koukino;
    ASSERT_TRUE(koukino.Open(QStringLiteral("KoukinoDB"), cn));
    // The column may also be named by its field, and an unknown field name gives nullopt.
    EXPECT_EQ(painting::firstRowText(koukino, {{QStringLiteral("Iro"), QStringLiteral("2ｺｰﾄﾊﾟｰﾙ")}}, QStringLiteral("taisurisisu")),
              QStringLiteral("0.1"));
    EXPECT_EQ(painting::firstRowText(koukino, {{QStringLiteral("Iro"), QStringLiteral("2ｺｰﾄﾊﾟｰﾙ")}}, QStringLiteral("NoSuchField")),
              std::nullopt);
    db::Recordset closed;
    // A recordset that was never opened gives nullopt even with no criteria.
    EXPECT_EQ(painting::firstRowText(closed, {}, 0), std::nullopt);
}

}  // namespace
