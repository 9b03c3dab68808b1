#include "workbook/estimatefigures.h"

#include "core/documentlines.h"
#include "core/rounding.h"
#include "painting/paintpricing.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "workbook/sheetwords.h"
#include "worklines/linepricing.h"

#include <algorithm>
#include <cmath>
#include <set>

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

// The rounding rules a painting figure may have been made under: the document's own and the
// seven the rate dialog offers. A document's rule that would stop pricing with a message is
// none of them.
std::vector<std::pair<int16_t, int16_t>> paintRules(const MV& doc)
{
    std::vector<std::pair<int16_t, int16_t>> rules = {{0, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};
    if (doc.gRoundPos >= 0 && doc.gRoundPos <= 2 && roundingRuleHolds(doc)) rules.insert(rules.begin(), {doc.gRoundPos, doc.gRoundMode});
    return rules;
}

// An amount worked out and, when the rounding rule changed it, what the rule made of it:
// "18,756、端数処理して 18,800". Every figure shown adds up to the one after it.
QString roundedWords(qint64 exact, qint64 rounded)
{
    if (exact == rounded) return amountWords(rounded);
    return QStringLiteral("%1、端数処理して %2").arg(amountWords(exact), amountWords(rounded));
}

// How the painting figures give the material or the subtotal, for the user. The subtotal is made
// from the material before the rounding rule, and says so where the rule changed it.
QString paintHow(const MV& doc, int32_t MV::*var, int32_t value)
{
    const qint64 base = qint64(doc.gPaintKoutinSum) + doc.gKasanSum + doc.gBumpaSum;
    const qint64 material = painting::materialOf(doc.gZairyoKeisu, base).value_or(0);
    const QString terms = QStringLiteral("工賃計 %1 + 加算額 %2 + バンパ %3")
                              .arg(amountWords(doc.gPaintKoutinSum), amountWords(doc.gKasanSum), amountWords(doc.gBumpaSum));
    if (var == &MV::gPaintZairyoSum)
        return QStringLiteral("係数 %1 ×（%2）= %3")
            .arg(doc.gZairyoKeisu.isEmpty() ? QStringLiteral("0") : doc.gZairyoKeisu, terms, roundedWords(material, value));
    const QString before = material != doc.gPaintZairyoSum ? QStringLiteral("（端数処理前）= ") : QStringLiteral(" = ");
    return terms + QStringLiteral(" + 材料費 ") + amountWords(material) + before + roundedWords(base + material, value);
}

// A product to whole yen as the parts amount makes it: "187.5、円未満を丸めて 188" when the
// quantity leaves a fraction.
QString productWords(const QString& quantity, const QString& price, qint64 amount)
{
    const double exact = vb::CDbl(quantity).value_or(0.0) * static_cast<double>(document::lineAmount(price).value_or(0));
    if (exact == static_cast<double>(amount)) return amountWords(amount);
    return QStringLiteral("%1、円未満を丸めて %2").arg(vb::numberText(exact), amountWords(amount));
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
             return DecidedAmount{*parts, QStringLiteral("単価 %1 × 個数 %2 = %3").arg(price, quantity, productWords(quantity, price, *parts))};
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

bool paintFiguresHoldUnderARule(const MV& doc)
{
    const auto rules = paintRules(doc);
    return std::any_of(rules.begin(), rules.end(), [&](const auto& r) {
        const auto t = painting::paintTotals(doc.gPaintKoutinSum, doc.gKasanSum, doc.gBumpaSum, doc.gZairyoKeisu, r.first, r.second);
        return t && t->material == doc.gPaintZairyoSum && t->subTotal == doc.gPaintSubTotal;
    });
}

std::optional<int32_t> paintFigureThatHolds(const MV& doc, int32_t MV::*figure)
{
    std::set<int32_t> found;
    if (figure == &MV::gPaintZairyoSum || figure == &MV::gPaintSubTotal) {
        // Each rule gives one material and one subtotal.
        for (const auto& [pos, mode] : paintRules(doc)) {
            const auto t = painting::paintTotals(doc.gPaintKoutinSum, doc.gKasanSum, doc.gBumpaSum, doc.gZairyoKeisu, pos, mode);
            if (!t) continue;
            if (figure == &MV::gPaintZairyoSum && t->subTotal == doc.gPaintSubTotal) found.insert(t->material);
            if (figure == &MV::gPaintSubTotal && t->material == doc.gPaintZairyoSum) found.insert(t->subTotal);
        }
    } else {
        // The subtotal is the base and the coefficient times it, rounded at most to the hundred:
        // the base lies within a few hundred yen of the subtotal over one and the coefficient.
        const double k = vb::CSng(doc.gZairyoKeisu).value_or(0.0f);
        if (!std::isfinite(k) || k <= -0.5) return std::nullopt;
        const qint64 others = qint64(doc.gPaintKoutinSum) + doc.gKasanSum + doc.gBumpaSum - doc.*figure;
        const qint64 near = std::llround(static_cast<double>(doc.gPaintSubTotal) / (1.0 + k)) - others;
        MV tried = doc;
        for (qint64 x = near - 400; x <= near + 400; ++x) {
            if (!painting::fitsAmount(x)) continue;
            tried.*figure = static_cast<int32_t>(x);
            if (paintFiguresHoldUnderARule(tried)) found.insert(static_cast<int32_t>(x));
            if (found.size() > 1) return std::nullopt;
        }
    }
    if (found.size() != 1) return std::nullopt;
    return *found.begin();
}

bool settleFromLines(MV& doc, std::vector<SettledFigure>* changed, QString* why, const std::vector<CellRef>* emptied,
                     const std::vector<CellRef>* unread)
{
    const auto wasEmptied = [&](const CellRef& c) {
        return emptied && std::any_of(emptied->begin(), emptied->end(), [&](const CellRef& e) {
                   return e.sheet[0] == c.sheet[0] && e.row == c.row && e.col == c.col;
               });
    };
    const auto lineUnread = [&](const LineBlock& b, int line) {
        return unread && std::any_of(unread->begin(), unread->end(), [&](const CellRef& c) {
                   return c.sheet[0] == b.sheet[0] && c.row == b.firstRow + line && c.col >= b.firstCol && c.col < b.firstCol + b.fields;
               });
    };
    for (const LineAmount& a : lineAmounts()) {
        const LineBlock& b = *a.block;
        vb::StrArray2D& lines = doc.*(b.lines);
        const int n = std::min<int>(doc.*(b.count), lines.ubound1() + 1);
        for (int i = 0; i < n; ++i) {
            if (lineUnread(b, i)) continue;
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
