#pragma once
// The runtime's Format with the patterns this program uses:
// numbers "#,###" (0 gives ""), "0.00", "#.00", "000", "00000", "000-0000", "0";
// dates "yymmdd", "yyyy/mm/dd", "ggge年m月d日".
#include <QDate>
#include <QString>
#include <optional>

namespace vb {

// Rounds half away from zero at the pattern's decimals, as the runtime's Format does.
QString formatNumber(double value, const QString& pattern);

// The walk through any pattern, literals included, that formatNumber takes where its quick way
// for patterns of placeholders does not apply; the tests hold the two to the same text.
namespace general {
QString formatNumber(double value, const QString& pattern);
}

// Format applied to a value held as text: numeric text is formatted as a number (with a date
// pattern it is a day serial); with a date pattern date text is formatted as a date; anything
// else is returned unchanged (a number pattern never reads a date).
// nullopt where the runtime raised an error (a number too large to be a date).
std::optional<QString> Format(const QString& text, const QString& pattern);

QString Format(double value, const QString& pattern);
QString Format(const QDate& date, const QString& pattern);

bool isDatePattern(const QString& pattern);

// Shorthands for the two formats every form uses.
QString amountText(qint64 amount);      // "#,###"
QString indexText(double index);        // "0.00"

}  // namespace vb
