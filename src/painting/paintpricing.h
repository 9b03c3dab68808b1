#pragma once
// The pricing rules of the painting estimate, kept apart from the forms so the editor, its
// dialogs and the tests price a figure the same way.
#include "core/documentlines.h"
#include "core/estimatetotals.h"
#include "platform/db/recordset.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace painting {

// The most painting lines a document holds.
using document::kMaxPaintLines;

// The paint kind code that keys the base addition table: "ｿﾘｯﾄﾞ" "S", "3ｺｰﾄﾊﾟｰﾙ" "3P",
// "ﾒﾀﾘｯｸ" "M", "2ｺｰﾄﾊﾟｰﾙ" "2P", any other text "" (exact texts: half-width katakana).
// nullopt for an empty paint kind: the code stays as it was.
std::optional<QString> paintKindCode(const QString& paintKind);
// The paint kind that preselects the paint type "速乾".
bool isSolidPaint(const QString& paintKind);

// A single-precision value as text: at most seven significant digits, no trailing zeros,
// "0" for zero (as coefficients and surcharges are kept in the document).
QString singleText(float value);

// An amount priced from an index: index times rate, the product taken without rounding to
// single precision and converted to whole yen with halves to even; then, when the document's
// rounding place is not 0, rounded by the form's copy of the rule. nullopt when the amount
// does not fit a 32-bit integer.
std::optional<int32_t> amountFromIndex(double index, int16_t rate, int16_t documentRoundPos, int16_t roundPos,
                                       int16_t roundMode);
// The same for an index box's text read in single precision (additions, additional indexes,
// bumper). Text that is no number counts 0.
std::optional<int32_t> indexAmount(const QString& index, int16_t rate, int16_t documentRoundPos, int16_t roundPos,
                                   int16_t roundMode);
// The labour of a painting line: its index read in double precision; an index that is no
// number counts 0. nullopt when the amount does not fit.
std::optional<int32_t> lineLabour(const QString& index, int16_t rate, int16_t documentRoundPos, int16_t roundPos,
                                  int16_t roundMode);

// The material coefficient times an amount: the coefficient in single precision, the product
// without rounding to single precision, to whole yen with halves to even (not yet rounded by
// the shop's rule). nullopt when the product does not fit.
std::optional<int32_t> materialOf(const QString& coefficient, qint64 base);

// The painting totals of a labour total, its additions and the bumper total: the material (the
// coefficient times all three) and the subtotal (all three with that material), each rounded by
// the shop's rule as the editor shows them. nullopt when a figure on the way is beyond an amount.
struct PaintTotals {
    int32_t material = 0;
    int32_t subTotal = 0;
};
std::optional<PaintTotals> paintTotals(qint64 labour, qint64 additions, qint64 bumper, const QString& coefficient,
                                       int16_t roundPos, int16_t roundMode);

// The automatic material of a line, as the line shows it: empty when the line has no labour
// (or labour that is no number); else the coefficient times the whole-number labour, through
// the rounding rule when the document has one, formatted "#,###". The same rule prices a line
// when it is entered and when the editor opens again, so reopening never changes a line.
QString lineMaterialText(const QString& coefficient, const QString& labour, int16_t documentRoundPos,
                         int16_t roundPos, int16_t roundMode);

// The value is a 32-bit amount.
using totals::fitsAmount;

// A caption read back as an amount ("12,340" is 12340, halves to even); nullopt when it is
// empty, no number or beyond a 32-bit amount.
std::optional<int32_t> captionAmount(const QString& caption);

// Table lookups: the first row, in table order, meeting every condition (structured
// equalities: a value is never part of any SQL or filter text). nullopt when the recordset is
// closed, no row matches or the field is missing. The recordset keeps the filter.
std::optional<QString> firstRowText(db::Recordset& rs, const db::Criteria& where, int position);
std::optional<QString> firstRowText(db::Recordset& rs, const db::Criteria& where, const QString& field);

// The vehicle kind's long name for its short name ("小型" "小型自動車", "普通" "普通自動車",
// "軽自" "軽自動車"); "" for anything else.
QString vehicleKindLongName(const QString& shortName);
// The short name for a long name; nullopt for a text that is none of the three.
std::optional<QString> vehicleKindShortName(const QString& longName);

}  // namespace painting
