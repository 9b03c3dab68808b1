#pragma once
// The estimate's totals, worked out from the figures the document keeps: the sum of the work (A)
// and painting (B) subtotals, the discount, the total after it, the consumption tax, the
// tax-included amount, the non-taxable items, their total, the deposit and the amount to be
// paid. The main form shows these figures and the sales ledger takes them; every one of them is
// an amount (a 32-bit whole number of yen), so whatever would take one beyond it is refused.
#include <QString>
#include <QtGlobal>
#include <optional>

struct ModuleVariables;

namespace totals {

// The consumption-tax rate a text gives: a whole percent from 0 to 100, full-width digits read
// as the digits they are. Nothing for any other text, a blank one included: no tax can be
// worked out at it.
std::optional<int> taxRatePercent(const QString& text);

// What a total shows in place of an amount that could not be worked out: never 0, never empty.
QString missingText();

// Whether a kept discount rate is in force, the amount following the sum: a rate above 0, or one
// typed with a fraction, begun too ("." or "0." as much as "5."), which counts nothing until it
// is whole. Otherwise ("0", empty) the discount amount stands by itself.
bool rateInForce(const QString& rate);

// What the totals are built from, as the document keeps it.
struct Figures {
    qint64 work = 0;         // the work subtotal (A)
    qint64 paint = 0;        // the painting subtotal (B)
    QString discountRate;    // the discount rate as kept; "0" or empty: none
    QString discount;        // the discount amount as kept; "0" or empty: none
    QString taxRate;         // the shop's tax rate, whole percent
    qint64 nonTaxable = 0;   // the total of the non-taxable items
    QString deposit;         // the deposit as typed; no number counts 0

    // The document's figures as they stand, or those of a document read apart.
    static Figures ofDocument();
    static Figures of(const ModuleVariables& doc);
};

// Each figure as the main form works it out.
struct Totals {
    qint64 sum = 0;            // 合計金額(A+B)
    qint64 discount = 0;       // 値引き額 (derived from the rate while one is in force)
    qint64 afterDiscount = 0;  // 値引き後小計: the sum when there is no discount
    qint64 tax = 0;            // 消費税
    qint64 withTax = 0;        // 税込み金額
    qint64 nonTaxable = 0;     // 非課税金額
    qint64 total = 0;          // 合計金額
    qint64 deposit = 0;        // 預かり金額
    qint64 billed = 0;         // 総合計金額

    // Figures that could not be worked out: the discount (a rate or an amount with a fraction),
    // the tax (no usable tax rate) and the deposit (with a fraction). What is worked out from a
    // missing figure is missing too; it holds 0 here and is never counted as 0.
    bool discountMissing = false;
    bool taxRateMissing = false;
    bool depositMissing = false;
    bool afterDiscountCounted() const { return !discountMissing; }
    bool taxCounted() const { return !discountMissing && !taxRateMissing; }
    bool billedCounted() const { return taxCounted() && !depositMissing; }

    // The first figure worked out that is no amount, by the name the main form gives it; empty
    // when all are.
    QString beyondAmount() const;
    bool fit() const { return beyondAmount().isEmpty(); }
};

Totals build(const Figures& f);

// The document's totals with its own figures, or with the work or the painting subtotal it
// would have after a change.
Totals ofDocument();
Totals withWork(qint64 work);
Totals withPaint(qint64 paint);

bool fitsAmount(qint64 value);

// Why the document's totals cannot all be worked out, as a phrase ending in "ため、" that names
// the figure; the place to put it right in what; empty when they can.
struct Uncounted {
    QString why;
    QString what;
    bool empty() const { return why.isEmpty(); }
};
Uncounted uncounted(const Figures& f);

}  // namespace totals
