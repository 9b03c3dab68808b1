#pragma once
// Conversions with the old runtime's rules. A conversion that the old runtime would have
// failed on (type mismatch, overflow) returns nullopt; callers leave their target unchanged.
#include <QString>
#include <cstdint>
#include <optional>

namespace vb {

// Typed text with the full-width forms of ASCII ("１２", "Ｒ８．１２．１"), the ideographic space
// and the minus sign U+2212 turned into their ASCII characters: what a clerk types with the
// Japanese input method on reads as what he means. Only for reading typed numbers and dates;
// stored texts and keys are never changed by it.
QString asciiFromFullWidth(const QString& text);

// A string read as a number the way the runtime coerces text: surrounding blanks ignored,
// a leading sign, thousands separators in the whole part, a decimal point, an exponent.
// Full-width digits and signs read as their ASCII forms (asciiFromFullWidth).
std::optional<double> parseNumber(const QString& text);

// parseNumber for every typed form; parseNumber reads plain ASCII numbers itself and hands every
// other text to it. The tests hold the two to the same number.
namespace general {
std::optional<double> parseNumber(const QString& text);
}

bool IsNumeric(const QString& text);

// The leading number of a text: blanks anywhere are skipped, reading stops at the first
// character that cannot continue a number; no number gives 0. Separators are not read.
double Val(const QString& text);

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);

std::optional<int16_t> CInt(double value);
std::optional<int16_t> CInt(const QString& text);
std::optional<int32_t> CLng(double value);
std::optional<int32_t> CLng(const QString& text);
std::optional<float> CSng(const QString& text);
std::optional<double> CDbl(const QString& text);

// Decimal text of a number as the runtime's Str/CStr give it (up to 15 significant digits,
// no exponent for ordinary amounts, "0.5" not ".5").
QString numberText(double value);

// The significant digits of the shortest decimal form that reads back as value. When they are
// at most 15 and no more than asked for, to_chars rounds value as Qt's exact path does.
int shortestDigits(double value);

// QString::number(value, format, precision), to the character. Numbers whose shortest form
// has no more digits than asked for ('e' and 'g', at most 15 digits) skip Qt's slow exact path.
QString numberString(double value, char format, int precision);

}  // namespace vb
