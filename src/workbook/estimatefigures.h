#pragma once
// The figures of an estimate that its lines decide: each line's amount that its own cells give,
// the totals that sum them, and whether the painting material and subtotal hold under a rounding
// rule. Opening an estimate holds the file to them; the editors give the same figures.
#include "core/document.h"
#include "workbook/estimatecells.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace estimatefigures {

using estimatecells::CellRef;
using estimatecells::LineBlock;

// An amount of a line that the line's own cells decide whatever the rate or the rounding rule:
// what the editor gives the line when it is opened and written back unchanged. A labour priced
// from an index keeps the rate and rule of its day and is no such amount.
struct DecidedAmount {
    qint64 amount;
    QString how;  // how the cells give it, for the user: "単価 2,000 × 個数 2 = 4,000"
};
struct LineAmount {
    const LineBlock* block;
    int field;
    // nullopt when the line's cells do not decide the amount (or it is beyond an amount)
    std::function<std::optional<DecidedAmount>(const vb::StrArray2D& lines, int line)> decide;
};
const std::vector<LineAmount>& lineAmounts();

// A total the lines decide whatever the rate or the rounding rule: a sum of line amounts or of
// other totals. The painting material and subtotal are made under the rounding rule of their
// day; they are worked out again only when the painting labour under them changes.
struct LineTotal {
    CellRef cell;
    const char* name;  // what the user calls it: "作業の工賃計"
    int32_t ModuleVariables::*var;
    bool followsPaintLabour;  // the painting material and subtotal
    // nullopt when the total would be beyond an amount.
    std::function<std::optional<int32_t>(const ModuleVariables&)> compute;
};
const std::vector<LineTotal>& lineTotals();

// An amount the painting totals are made from that the detail stored beside it decides: the
// additional indexes' amount is their six rows' (P!C3), the painting editor's copy of it that
// amount (P!K16), the additions the four amounts the painting editor shows (P!B10), and the
// bumper its two sides' (P!C1). The detail's amounts were priced at the rate and rule of their
// day, so their sum is decided whatever the rate or rule is now; the editors show and count the
// parts, and give their sum at their next OK.
struct DetailPart {
    const char* name;  // as the question names it: "基礎加算"
    CellRef cell;      // where it is stored
    std::function<qint64(const ModuleVariables&)> amount;
};
struct DetailTotal {
    CellRef cell;
    std::vector<DetailPart> parts;
    const char* from;  // where a step that puts it in says it comes from: "付加指数の各行の金額の合計"
    std::function<qint64(const ModuleVariables&)> held;
    std::function<void(ModuleVariables&, int32_t)> set;
};
// In the order one is made from another.
const std::vector<DetailTotal>& detailTotals();
// The sum of the parts as the document holds them; nullopt beyond an amount.
std::optional<int32_t> detailSum(const DetailTotal& total, const ModuleVariables& doc);

// A figure the document holds that its lines decide, as the document holds it and as the lines
// give it.
struct SettledFigure {
    CellRef cell;
    QString name;      // "作業 1 行目の部品計", "作業の部品計"
    qint64 held;
    qint64 fromLines;
    QString how;       // for a line's amount: how its cells give it
    bool heldEmpty = false;  // the cell was emptied: nothing is held
};
// Works out every line amount and total that the lines decide, and every amount the painting
// totals are made from that its detail decides, as the editors would; the figures that differ
// from what the document held are added to changed (in the order of the lines, the totals, and
// the painting's detail before the material and subtotal made from it). False when a figure
// would be beyond an amount (named in why).
// A total whose cell is among emptied holds nothing, and is added to changed whatever the lines
// give. A line with a cell among unread (one the user is still to type) decides none of its
// amounts.
bool settleFromLines(ModuleVariables& doc, std::vector<SettledFigure>* changed, QString* why,
                     const std::vector<CellRef>* emptied = nullptr, const std::vector<CellRef>* unread = nullptr);

// Whether the painting material and subtotal are what their own figures (the labour total, the
// additions, the bumper and the coefficient) give under the document's rounding rule or one the
// rate dialog offers: a rule may have changed since they were made.
bool paintFiguresHoldUnderARule(const ModuleVariables& doc);

// The one amount that the material (gPaintZairyoSum) or the subtotal (gPaintSubTotal) may hold
// for both to hold under a rule, the other as the document holds it; nullopt when no amount or
// more than one would.
std::optional<int32_t> paintFigureThatHolds(const ModuleVariables& doc, int32_t ModuleVariables::*figure);

// Tens rounded by no mode would stop every price with a message.
bool roundingRuleHolds(const ModuleVariables& doc);

}  // namespace estimatefigures
