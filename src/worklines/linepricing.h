#pragma once
// Pricing of one work or parts line, shared by the work-line editor and the CSV import so that
// a line is priced the same wherever it comes from and whenever it is reopened.
#include "core/documentlines.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace worklines {

// The most lines a document holds.
using document::kMaxWorkLines;

// The indexes a line holds, to two decimals: what the index box takes and the grids show whole
// (at most five digits before the point, four with a minus sign).
constexpr double kMaxIndex = 99999.99;
constexpr double kMinIndex = -9999.99;
// The largest quantity of a line either way (the old program's quantity was a 16-bit number).
constexpr double kMaxQuantity = 32767;

// Labour of a line from its index: the index (double precision) times the rate, to whole yen
// with halves to even; then, when the document's rounding place is not 0, rounded by the
// editor's copy of the rule. An index that is no number counts 0. nullopt when the amount does
// not fit a 32-bit integer.
std::optional<int32_t> labourFromIndex(const QString& index, int16_t rate, int16_t documentRoundPos, int16_t roundPos,
                                       int16_t roundMode);

// Parts amount: quantity (double precision, decimals allowed) times the unit price taken to
// whole yen, the product to whole yen with halves to even; 0 when either is empty or no
// number. nullopt when the unit price or the amount does not fit a 32-bit integer.
std::optional<int32_t> partsAmount(const QString& quantity, const QString& unitPrice);

}  // namespace worklines

namespace worklines {

// The damaged area of the sheet-metal calculator from its two lengths in centimetres: each
// length a 16-bit whole number (halves to even; empty or no number counts 0), the area their
// product divided by 100 and truncated, shown within 1 to 40 square decimetres with the note
// "以下" below 1 and "以上" above 40.
struct SheetMetalArea {
    int area = 1;
    QString note;
};
SheetMetalArea sheetMetalArea(const QString& tate, const QString& yoko);

}  // namespace worklines
