#pragma once
// The estimate's totals, worked out from the figures the document keeps: the sum of the work (A)
// and painting (B) subtotals, the discount, the total after it, the consumption tax, the
// tax-included amount, the non-taxable items, their total, the deposit and the amount to be
// paid. The main form shows these figures and the sales ledger takes them; every one of them is
// an amount (a 32-bit whole number of yen), so whatever would take one beyond it is refused.
#include <QString>
#include <QtGlobal>

struct ModuleVariables;

namespace totals {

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

    // The first figure that is no amount, by the name the main form gives it; empty when all are.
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

}  // namespace totals
