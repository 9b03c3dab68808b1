/*
 * Prices one work or parts line and sizes the sheet-metal calculator's area, turning the typed
 * text through the vb conversions. Empty or non-numeric text counts 0. Amounts beyond 32 bits come
 * back as nullopt so the caller can refuse the line.
 */
#include "worklines/linepricing.h"

#include "core/rounding.h"
#include "platform/vb/convert.h"

namespace worklines {

std::optional<int32_t> labourFromIndex(const QString& index, int16_t rate, int16_t documentRoundPos, int16_t roundPos,
                                       int16_t roundMode)
{
    const double sisu = vb::CDbl(index).value_or(0.0);
    const auto v = vb::CLng(sisu * rate);
    // An overflowing product gives nullopt before any rounding: index 99999.99 at rate 32767 is
    // about 3.28 billion, beyond 2,147,483,647.
    if (!v) return std::nullopt;
    if (documentRoundPos == 0) return v;
    return RoundAmount(*v, roundPos, roundMode);
}

std::optional<int32_t> partsAmount(const QString& quantity, const QString& unitPrice)
{
    if (quantity.isEmpty() || unitPrice.isEmpty()) return 0;
    const auto price = vb::CDbl(unitPrice);
    if (!price) return 0;
    const auto wholePrice = vb::CLng(*price);
    if (!wholePrice) return std::nullopt;
    const double qty = vb::CDbl(quantity).value_or(0.0);
    return vb::CLng(qty * static_cast<double>(*wholePrice));
}

}  // namespace worklines

namespace worklines {

SheetMetalArea sheetMetalArea(const QString& tate, const QString& yoko)
{
    const qint64 t = vb::CInt(tate).value_or(0);
    const qint64 y = vb::CInt(yoko).value_or(0);
    // For example, 35 × 48 gives 1680 / 100 = 16, and 5 × 15 gives 0, shown as 1 以下.
    const qint64 area = (t * y) / 100;
    if (area < 1) return {1, QStringLiteral("以下")};
    if (area < 41) return {static_cast<int>(area), QString()};
    return {40, QStringLiteral("以上")};
}

}  // namespace worklines
