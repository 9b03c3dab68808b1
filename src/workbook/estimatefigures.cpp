#include "workbook/estimatefigures.h"

#include "core/documentlines.h"
#include "core/rounding.h"
#include "painting/paintpricing.h"
#include "platform/vb/format.h"
#include "workbook/sheetwords.h"
#include "worklines/linepricing.h"

#include <algorithm>

namespace estimatefigures {

using namespace estimatecells;
using sheetwords::amountWords;
using MV = ModuleVariables;

namespace {

// A line's amount as the editors' grids count it: a figure to whole yen, empty as 0.
qint64 amountOf(const QString& text) { return document::lineAmount(text).value_or(0); }

// The sum of a field over the block's lines.
qint64 fieldSum(const MV& doc, const LineBlock& block, int field)
{
    const vb::StrArray2D& lines = doc.*(block.lines);
    const int n = std::min<int>(doc.*(block.count), lines.ubound1() + 1);
    qint64 sum = 0;
    for (int i = 0; i < n; ++i) sum += amountOf(lines.at(i, field));
    return sum;
}

std::optional<int32_t> asAmount(qint64 v)
{
    if (!painting::fitsAmount(v)) return std::nullopt;
    return static_cast<int32_t>(v);
}

// The work editor's sums: labour, parts, and both together, each within an amount.
std::optional<int32_t> workSum(const MV& doc, bool labour, bool parts)
{
    const qint64 k = fieldSum(doc, workBlock(), 6);
    const qint64 b = fieldSum(doc, workBlock(), 9);
    if (!painting::fitsAmount(k) || !painting::fitsAmount(b) || !painting::fitsAmount(k + b)) return std::nullopt;
    return asAmount((labour ? k : 0) + (parts ? b : 0));
}

// The painting editor's material and subtotal from the painting labour total, the document's
// additions, bumper, coefficient and rounding rule.
std::optional<painting::PaintTotals> paintFigures(const MV& doc)
{
    return painting::paintTotals(doc.gPaintKoutinSum, doc.gKasanSum, doc.gBumpaSum, doc.gZairyoKeisu, doc.gRoundPos, doc.gRoundMode);
}

// A labour typed in by hand stands for the line's labour when the line has no index.
std::optional<DecidedAmount> typedLabour(const vb::StrArray2D& lines, int line, int indexField, int typedField)
{
    if (!lines.at(line, indexField).isEmpty()) return std::nullopt;
    const qint64 typed = amountOf(lines.at(line, typedField));
    if (!painting::fitsAmount(typed)) return std::nullopt;
    return DecidedAmount{typed, lines.at(line, typedField).isEmpty() ? QStringLiteral("指数も入力した工賃もありません")
                                                                    : QStringLiteral("入力した工賃 %1").arg(amountWords(typed))};
}

// The painting material and subtotal are made under the rounding rule of their day, which may
// have changed since: they are taken as they stand when their own figures (the labour total,
// the additions, the bumper and the coefficient) give both of them under one rule the rate
// dialog offers. Anything else was changed by hand.
bool paintFiguresHoldUnderARule(const MV& doc)
{
    static constexpr std::pair<int16_t, int16_t> kRules[] = {{0, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};
    const auto holdsUnder = [&](int16_t pos, int16_t mode) {
        const auto t = painting::paintTotals(doc.gPaintKoutinSum, doc.gKasanSum, doc.gBumpaSum, doc.gZairyoKeisu, pos, mode);
        return t && t->material == doc.gPaintZairyoSum && t->subTotal == doc.gPaintSubTotal;
    };
    if (holdsUnder(doc.gRoundPos, doc.gRoundMode)) return true;
    return std::any_of(std::begin(kRules), std::end(kRules), [&](const auto& r) { return holdsUnder(r.first, r.second); });
}

// How the painting figures give the material or the subtotal, for the user.
QString paintHow(const MV& doc, int32_t MV::*var, int32_t value)
{
    const QString base = QStringLiteral("工賃計 %1 + 加算額 %2 + バンパ %3")
                             .arg(amountWords(doc.gPaintKoutinSum), amountWords(doc.gKasanSum), amountWords(doc.gBumpaSum));
    if (var == &MV::gPaintZairyoSum)
        return QStringLiteral("係数 %1 ×（%2）= %3").arg(doc.gZairyoKeisu.isEmpty() ? QStringLiteral("0") : doc.gZairyoKeisu, base, amountWords(value));
    return base + QStringLiteral(" + 材料費 %1 = %2").arg(amountWords(doc.gPaintZairyoSum), amountWords(value));
}

}  // namespace

const std::vector<LineAmount>& lineAmounts()
{
    static const std::vector<LineAmount> amounts = {
        {&workBlock(), 6, [](const vb::StrArray2D& l, int i) { return typedLabour(l, i, 5, 10); }},
        {&workBlock(), 9,
         [](const vb::StrArray2D& l, int i) -> std::optional<DecidedAmount> {
             const QString& price = l.at(i, 7);
             const QString& quantity = l.at(i, 8);
             const auto parts = worklines::partsAmount(quantity, price);
             if (!parts) return std::nullopt;
             if (price.isEmpty() || quantity.isEmpty()) return DecidedAmount{*parts, QStringLiteral("単価か個数がありません")};
             return DecidedAmount{*parts, QStringLiteral("単価 %1 × 個数 %2 = %3").arg(price, quantity, amountWords(*parts))};
         }},
        {&paintBlock(), 7, [](const vb::StrArray2D& l, int i) { return typedLabour(l, i, 5, 6); }},
    };
    return amounts;
}

const std::vector<LineTotal>& lineTotals()
{
    static const std::vector<LineTotal> totals = {
        {{"D", 2, 2}, "作業の工賃計", &MV::gKoutinSum, false, [](const MV& d) { return workSum(d, true, false); }},
        {{"D", 2, 3}, "作業の部品計", &MV::gBuhinSum, false, [](const MV& d) { return workSum(d, false, true); }},
        {{"D", 2, 4}, "作業の小計", &MV::gWorkSubTotal, false, [](const MV& d) { return workSum(d, true, true); }},
        {{"D", 8, 14}, "非課税項目の小計", &MV::gHikazeiSum, false, [](const MV& d) { return asAmount(fieldSum(d, hikazeiBlock(), 2)); }},
        {{"P", 12, 3}, "塗装の工賃計", &MV::gPaintKoutinSum, false, [](const MV& d) { return asAmount(fieldSum(d, paintBlock(), 7)); }},
        {{"P", 12, 4}, "塗装の材料費", &MV::gPaintZairyoSum, true,
         [](const MV& d) -> std::optional<int32_t> {
             const auto f = paintFigures(d);
             if (!f) return std::nullopt;
             return f->material;
         }},
        {{"P", 12, 5}, "塗装の小計", &MV::gPaintSubTotal, true,
         [](const MV& d) -> std::optional<int32_t> {
             const auto f = paintFigures(d);
             if (!f) return std::nullopt;
             return f->subTotal;
         }},
    };
    return totals;
}

bool roundingRuleHolds(const MV& doc) { return doc.gRoundPos != 2 || (doc.gRoundMode >= 1 && doc.gRoundMode <= 3); }

bool settleFromLines(MV& doc, std::vector<SettledFigure>* changed, QString* why, const std::vector<CellRef>* emptied)
{
    const auto wasEmptied = [&](const CellRef& c) {
        return emptied && std::any_of(emptied->begin(), emptied->end(), [&](const CellRef& e) {
                   return e.sheet[0] == c.sheet[0] && e.row == c.row && e.col == c.col;
               });
    };
    for (const LineAmount& a : lineAmounts()) {
        const LineBlock& b = *a.block;
        vb::StrArray2D& lines = doc.*(b.lines);
        const int n = std::min<int>(doc.*(b.count), lines.ubound1() + 1);
        for (int i = 0; i < n; ++i) {
            const auto decided = a.decide(lines, i);
            if (!decided) continue;
            const QString& held = lines.at(i, a.field);
            const qint64 heldAmount = amountOf(held);
            if (heldAmount == decided->amount) continue;
            if (changed)
                changed->push_back({{b.sheet, b.firstRow + i, b.firstCol + a.field}, b.fieldName(i, a.field), heldAmount, decided->amount,
                                    decided->how});
            lines.set(i, a.field, b.form(a.field) == TextForm::Amount ? vb::amountText(decided->amount) : QString::number(decided->amount));
        }
    }
    bool paintLabourChanged = false;
    // Decided once, before either of the two is put right.
    const bool paintHolds = paintFiguresHoldUnderARule(doc);
    for (const LineTotal& t : lineTotals()) {
        if (t.followsPaintLabour && !paintLabourChanged && paintHolds && !wasEmptied(t.cell)) continue;
        const auto v = t.compute(doc);
        if (!v) {
            if (why) *why = QStringLiteral("明細の金額を合わせると、") + QString::fromUtf8(t.name) + QStringLiteral("が大きすぎます");
            return false;
        }
        int32_t& held = doc.*(t.var);
        const bool empty = wasEmptied(t.cell);
        if (held == *v && !empty) continue;
        if (t.var == &MV::gPaintKoutinSum) paintLabourChanged = true;
        if (changed)
            changed->push_back({t.cell, QString::fromUtf8(t.name), held, *v, t.followsPaintLabour ? paintHow(doc, t.var, *v) : QString(), empty});
        held = *v;
    }
    return true;
}

}  // namespace estimatefigures
