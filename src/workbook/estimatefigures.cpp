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
#include <QStringList>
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

// A stored amount as the painting editor and its dialogs count it: empty is none.
qint64 storedAmount(const QString& text) { return painting::captionAmount(text).value_or(0); }

// The parts and their sum as they add up: "基礎加算 6,980 + 2ｺｰﾄ 2,210 + 低隠蔽 3,680 + 付加 0 =
// 12,870"; one part alone is named with its amount.
QString detailHow(const DetailTotal& t, const MV& doc, qint64 sum)
{
    QStringList terms;
    for (const DetailPart& p : t.parts) terms << QString::fromUtf8(p.name) + u' ' + amountWords(p.amount(doc));
    if (terms.size() == 1) return terms.front();
    return terms.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + amountWords(sum);
}

// Each amount made from its detail as the editors would give it, in the order one is made from
// another; those that differ are added to changed. False when a sum would be beyond an amount.
bool settleFromDetail(MV& doc, std::vector<SettledFigure>* changed, QString* why)
{
    for (const DetailTotal& t : detailTotals()) {
        const QString name = fixedCellAt(t.cell.sheet, t.cell.row, t.cell.col)->what;
        const auto sum = detailSum(t, doc);
        if (!sum) {
            if (why) *why = QStringLiteral("明細の金額を合わせると、") + name + QStringLiteral("が大きすぎます");
            return false;
        }
        const qint64 held = t.held(doc);
        if (held == *sum) continue;
        if (changed) changed->push_back({t.cell, name, held, *sum, detailHow(t, doc, *sum)});
        t.set(doc, *sum);
    }
    return true;
}

}  // namespace

const std::vector<DetailTotal>& detailTotals()
{
    const auto setting = [](size_t k) { return [k](const MV& d) { return storedAmount(d.gPaintSettings[k]); }; };
    const auto bumper = [](size_t k) { return [k](const MV& d) { return storedAmount(d.gBumpaParams[k]); }; };
    const auto fuka = [](int r, int c) { return [r, c](const MV& d) { return storedAmount(d.gFuka.at(r, c)); }; };
    static const std::vector<DetailTotal> totals = {
        {{"P", 3, 3},
         {{"2ﾄｰﾝ色", {"P", 4, 5}, fuka(0, 4)},
          {"ドアサッシュ", {"P", 5, 4}, fuka(1, 3)},
          {"ボデーストライプ", {"P", 6, 4}, fuka(2, 3)},
          {"ボデーシーリング", {"P", 7, 4}, fuka(3, 3)},
          {"防錆ワックス", {"P", 8, 4}, fuka(4, 3)},
          {"ブース加算", {"P", 9, 4}, fuka(5, 3)}},
         "付加指数の各行の金額の合計",
         [](const MV& d) -> qint64 { return d.gFukaSum; },
         [](MV& d, int32_t v) { d.gFukaSum = v; }},
        // The painting editor shows and counts its own copy of the additional indexes' amount.
        {{"P", 16, 11},
         {{"付加指数の金額", {"P", 3, 3}, [](const MV& d) -> qint64 { return d.gFukaSum; }}},
         "付加指数の金額と同じ",
         setting(10),
         [](MV& d, int32_t v) { d.gPaintSettings[10] = vb::amountText(v); }},
        {{"P", 10, 2},
         {{"基礎加算", {"P", 16, 6}, setting(5)},
          {"2ｺｰﾄ", {"P", 16, 10}, setting(9)},
          {"低隠蔽", {"P", 16, 8}, setting(7)},
          {"付加", {"P", 16, 11}, setting(10)}},
         "塗装作成の基礎加算、2ｺｰﾄ、低隠蔽、付加の金額の合計",
         [](const MV& d) -> qint64 { return d.gKasanSum; },
         [](MV& d, int32_t v) { d.gKasanSum = v; }},
        {{"P", 1, 3},
         {{"Frバンパー", {"P", 2, 12}, bumper(11)}, {"Rrバンパー", {"P", 2, 25}, bumper(24)}},
         "バンパー塗装の Fr と Rr の金額の合計",
         [](const MV& d) -> qint64 { return d.gBumpaSum; },
         [](MV& d, int32_t v) { d.gBumpaSum = v; }},
    };
    return totals;
}

std::optional<int32_t> detailSum(const DetailTotal& total, const MV& doc)
{
    qint64 sum = 0;
    for (const DetailPart& p : total.parts) sum += p.amount(doc);
    return asAmount(sum);
}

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
    // Each rule gives one material and one subtotal.
    std::set<int32_t> found;
    for (const auto& [pos, mode] : paintRules(doc)) {
        const auto t = painting::paintTotals(doc.gPaintKoutinSum, doc.gKasanSum, doc.gBumpaSum, doc.gZairyoKeisu, pos, mode);
        if (!t) continue;
        if (figure == &MV::gPaintZairyoSum && t->subTotal == doc.gPaintSubTotal) found.insert(t->material);
        if (figure == &MV::gPaintSubTotal && t->material == doc.gPaintZairyoSum) found.insert(t->subTotal);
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
    std::optional<bool> paintHolds;
    for (const LineTotal& t : lineTotals()) {
        if (t.followsPaintLabour && !paintHolds) {
            // The additions and the bumper first: the material and subtotal are made from them.
            if (!settleFromDetail(doc, changed, why)) return false;
            // Decided once, before either of the two is put right.
            paintHolds = paintFiguresHoldUnderARule(doc);
        }
        if (t.followsPaintLabour && !paintLabourChanged && *paintHolds && !wasEmptied(t.cell)) continue;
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
