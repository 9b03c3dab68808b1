// Which texts of the document are stored as numbers, and with which format. The cell map reads
// a text in one pass; the reference below is the way it was decided before, a regular
// expression and a second formatting of the number, on the general ways of the conversions.
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "workbook/estimatecells.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

using estimatecells::PlainNumber;
using estimatecells::TextForm;

namespace {

// Decides whether a text is a plain number and which format reproduces it. The text is filtered,
// matched against a pattern, limited to 15 digits and parsed. A format is then built from its
// commas and decimals, and the number shown in that format must equal the text.
std::optional<PlainNumber> referencePlainNumber(const QString& text)
{
    // Any other character makes it text at once; this rejects "+1", "1e3", " 1" and full-width
    // digits before the pattern is tried.
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || c == u'-' || c == u',' || c == u'.')) return std::nullopt;
    // No leading zero unless the whole part is 0, and comma groups of exactly three digits after a
    // first group of one to three; so "007", "1,2345", "0,123", "1." and ".5" fail, and group 4
    // holds the decimals.
    static const QRegularExpression re(QStringLiteral("^-?(0|[1-9][0-9]*|[1-9][0-9]{0,2}(,[0-9]{3})+)(\\.([0-9]+))?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    int digits = 0;
    for (QChar c : text)
        if (c.isDigit()) ++digits;
    // Only digits are counted, not signs or separators: "123456789012345" (15) passes and
    // "1234567890123456" (16) stays text.
    if (digits > 15) return std::nullopt;
    // Only ASCII characters remain after the filter, so the Latin-1 conversion loses nothing.
    QByteArray plain = text.toLatin1();
    plain.replace(',', QByteArray());
    double value = 0;
    const auto read = std::from_chars(plain.constData(), plain.constData() + plain.size(), value);
    // The parse must consume the whole commaless text, or the text is not a number.
    if (read.ec != std::errc() || read.ptr != plain.constData() + plain.size()) return std::nullopt;
    // Group 4 did not take part when there is no decimal point, so its length is 0.
    const int decimals = static_cast<int>(m.capturedLength(4));
    QString format;
    // For example, "1,234,567.890" gets "#,##0" then ".000", "1.50" gets "0.00" and "12" stays
    // "General".
    if (text.contains(u',')) format = QStringLiteral("#,##0");
    else if (decimals > 0) format = QStringLiteral("0");
    if (decimals > 0) format += u'.' + QString(decimals, u'0');
    if (format.isEmpty()) format = QStringLiteral("General");
    // the number shown in that format must be the text itself
    const QString shown = format == QStringLiteral("General") ? vb::numberText(value) : vb::general::formatNumber(value, format);
    // This round trip rejects what the pattern lets through but the format does not show back:
    // "-0" and "-0.00" are shown without their sign.
    if (shown != text) return std::nullopt;
    return PlainNumber{value, format};
}

QString referencePattern(TextForm form)
{
    switch (form) {
    // A plain field has no display pattern; its number is compared as numberText gives it.
    case TextForm::Plain: return {};
    case TextForm::Index: return QStringLiteral("0.00");
    case TextForm::Amount: return QStringLiteral("#,###");
    case TextForm::Code5: return QStringLiteral("00000");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

// A number is stored when the field reads it back as it would read the text.
std::optional<PlainNumber> referenceStoredNumber(const QString& text, TextForm form)
{
    // Only a text that is a plain number can be stored as one, whatever its form.
    const auto n = referencePlainNumber(text);
    if (!n) return std::nullopt;
    const QString p = referencePattern(form);
    // In a plain field, "1.50" is compared with numberText(1.5), which the test below expects to
    // differ from "1.50", so the text stays text.
    QString fromText = text, fromNumber = vb::numberText(n->value);
    if (!p.isEmpty()) {
        const auto read = vb::general::parseNumber(text);
        // When the text does not parse, the text itself is compared, so any difference keeps it
        // text.
        fromText = read ? vb::general::formatNumber(*read, p) : text;
        // "12,000" in an Amount field gives "12,000" from both sides under "#,###", so it is
        // stored as 12000.
        fromNumber = vb::general::formatNumber(n->value, p);
    }
    if (fromText != fromNumber) return std::nullopt;
    return n;
}

bool same(const std::optional<PlainNumber>& a, const std::optional<PlainNumber>& b)
{
    // The doubles are compared bytewise, so a +0.0 against a -0.0 counts as a difference where ==
    // would not.
    return a.has_value() == b.has_value() && (!a || (std::memcmp(&a->value, &b->value, sizeof(double)) == 0 && a->format == b->format));
}

std::string describe(const std::optional<PlainNumber>& n)
{
    if (!n) return "text";
    char buf[64];
    // 17 significant digits print any double exactly enough to tell two apart in the failure
    // message.
    std::snprintf(buf, sizeof buf, "%.17g", n->value);
    return std::string(buf) + " " + n->format.toStdString();
}

// All four forms, so each text below is decided in every kind of field.
const TextForm kForms[] = {TextForm::Plain, TextForm::Index, TextForm::Amount, TextForm::Code5};

}  // namespace

TEST(StoredNumber, PlainNumbersAndTheirFormats)
{
    struct Case {
        const char* text;
        std::optional<double> value;
        const char* format;
    } cases[] = {
        {"0", 0, "General"},
        {"12", 12, "General"},
        {"-12", -12, "General"},
        {"123456789012345", 123456789012345.0, "General"},
        {"1.5", 1.5, "0.0"},
        {"1.50", 1.5, "0.00"},
        {"0.05", 0.05, "0.00"},
        {"-0.5", -0.5, "0.0"},
        {"12,000", 12000, "#,##0"},
        {"1,234,567.890", 1234567.89, "#,##0.000"},
        {"999,999,999,999.999", 999999999999.999, "#,##0.000"},
        {"0.00000000000001", 1e-14, "0.00000000000000"},
        {"-0", {}, nullptr},  // a minus zero shows without its sign
        {"-0.00", {}, nullptr},
        {"007", {}, nullptr},
        {"1234567890123456", {}, nullptr},  // more digits than a spreadsheet keeps
        {"12,00", {}, nullptr},
        {"1,2345", {}, nullptr},
        {"1234,567", {}, nullptr},
        {"0,123", {}, nullptr},
        {",123", {}, nullptr},
        {"1.", {}, nullptr},
        {".5", {}, nullptr},
        {"+1", {}, nullptr},
        {"1e3", {}, nullptr},
        {" 1", {}, nullptr},
        {"１２", {}, nullptr},
        {"52119-00001", {}, nullptr},
        {"-", {}, nullptr},
        {"", {}, nullptr},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto got = estimatecells::plainNumber(text);
        // An ASSERT, because the value and format checks below dereference the expected value.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << c.text;
        if (got) {
            // Exact equality: the parsed double must be the one the literal in the table gives.
            EXPECT_EQ(got->value, *c.value) << c.text;
            EXPECT_EQ(got->format, QString::fromLatin1(c.format)) << c.text;
        }
        // The shipped cell map must also agree with the reference, the same case by case.
        EXPECT_TRUE(same(got, referencePlainNumber(text))) << c.text;
    }
}

TEST(StoredNumber, TheFieldsFormDecidesAsBefore)
{
    // a plain field reads a number back as its plain decimal text: "1.50" and "12,000" stay text
    EXPECT_FALSE(estimatecells::storedNumber(QStringLiteral("1.50"), TextForm::Plain));
    EXPECT_FALSE(estimatecells::storedNumber(QStringLiteral("12,000"), TextForm::Plain));
    EXPECT_TRUE(estimatecells::storedNumber(QStringLiteral("1.5"), TextForm::Plain));
    EXPECT_TRUE(estimatecells::storedNumber(QStringLiteral("0.00001"), TextForm::Plain));
    // Per the comment beside it, numberText shows 0.000001 as 1e-06, which no longer matches the
    // text.
    EXPECT_FALSE(estimatecells::storedNumber(QStringLiteral("0.000001"), TextForm::Plain));  // read back as 1e-06
    EXPECT_TRUE(estimatecells::storedNumber(QStringLiteral("12,000"), TextForm::Amount));
    EXPECT_TRUE(estimatecells::storedNumber(QStringLiteral("1.5"), TextForm::Index));
    EXPECT_TRUE(estimatecells::storedNumber(QStringLiteral("1234"), TextForm::Code5));

    // Texts that sit at rounding edges or at the 15-digit limit, or that carry grouping, decimals
    // or leading zeros, each crossed with every form.
    const char* const texts[] = {"0", "1", "-1", "1.5", "1.50", "1.005", "2.675", "0.125", "12,000", "8,500", "24,600", "1,234.5",
                                 "0.00001", "0.000001", "0.1", "0.10", "99999.995", "123456789012345", "12345678901234.5",
                                 "1.23456789012345", "0.00000000000001", "-0.05", "-1,000.50", "00", "1,000,000", "100000000000000"};
    for (const char* t : texts)
        for (TextForm f : kForms) {
            const QString text = QString::fromUtf8(t);
            const auto got = estimatecells::storedNumber(text, f);
            const auto want = referenceStoredNumber(text, f);
            EXPECT_TRUE(same(got, want)) << t << " in form " << static_cast<int>(f) << ": " << describe(got) << " vs " << describe(want);
        }
}

// Texts of number characters at random, and the texts numbers are shown in, from a fixed seed.
TEST(StoredNumber, RandomTextsAreDecidedAsBefore)
{
    // A fixed seed makes each run test the same 40000 texts.
    std::mt19937_64 rng(20261214);
    const char* const formats[] = {"#,##0", "0.00", "#,##0.00", "0", "0.0", "#,##0.000", "0.00000"};
    for (int k = 0; k < 40000; ++k) {
        QString text;
        if (k % 2 == 0) {
            const int len = 1 + static_cast<int>(rng() % 18);
            // Picks one of the 13 characters before the literal's terminator, so half the texts
            // are random strings of 1 to 18 such characters.
            for (int i = 0; i < len; ++i) text += QChar(u"0123456789,.-"[rng() % 13]);
        } else {
            // An integer in [-10^12, 10^12) divided by 10^0 to 10^7, so a number with up to seven
            // decimals.
            const double v = static_cast<double>(static_cast<int64_t>(rng() % 2000000000000ULL) - 1000000000000LL) / std::pow(10.0, rng() % 8);
            text = vb::general::formatNumber(v, QString::fromLatin1(formats[rng() % std::size(formats)]));
            // One in four of these is shown by numberText instead of a pattern.
            if (rng() % 4 == 0) text = vb::numberText(v);
        }
        for (TextForm f : kForms) {
            const auto got = estimatecells::storedNumber(text, f);
            const auto want = referenceStoredNumber(text, f);
            // An ASSERT stops at the first disagreement instead of reporting thousands.
            ASSERT_TRUE(same(got, want)) << text.toStdString() << " in form " << static_cast<int>(f) << ": " << describe(got) << " vs "
                                         << describe(want);
        }
    }
}
