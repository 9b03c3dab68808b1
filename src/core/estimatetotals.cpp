/*
 * Works out the estimate's totals from the figures the document keeps. Figures::of reads those
 * figures from the module variables, and build works the totals in a fixed chain: sum, discount,
 * after-discount, tax, tax-included, total, deposit, billed. When an input cannot be read, build
 * sets a flag and leaves every figure that depends on it at 0. beyondAmount checks each result
 * against the 32-bit amount range, and uncounted turns the first flag set into the user's reason
 * and remedy. withWork and withPaint rebuild the totals with one subtotal replaced.
 */
#include "core/estimatetotals.h"

#include "core/document.h"
#include "core/inputhelpers.h"
#include "platform/vb/convert.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace totals {

namespace {

// A whole number of yen from a computed figure; far beyond an amount it is held at a bound that
// is still beyond one, so later sums cannot wrap.
qint64 whole(double v)
{
    // 4.0e15 is far above any 32-bit amount, so a held value still fails fitsAmount, yet several
    // of them add up far below the qint64 limit.
    constexpr double kBound = 4.0e15;
    // NaN and both infinities, negative included, become the positive bound.
    if (!std::isfinite(v)) return static_cast<qint64>(kBound);
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return static_cast<qint64>(vb::roundHalfEven(std::clamp(v, -kBound, kBound)));
}

// A kept or typed text as the totals read it: no number counts 0.
qint64 textAmount(const QString& text)
{
    const auto v = vb::parseNumber(text);
    return v ? whole(*v) : 0;
}

}  // namespace

std::optional<int> taxRatePercent(const QString& text)
{
    const QString t = vb::asciiFromFullWidth(text).trimmed();
    // Accepts up to three ASCII digits after full-width conversion, with no sign, point or inner
    // space: "１０" is taken as 10, while "8.0" and "-5" give nothing.
    if (t.isEmpty() || t.size() > 3 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int rate = t.toInt();
    if (rate > 100) return std::nullopt;
    return rate;
}

QString missingText() { return QStringLiteral("未計算"); }

bool rateInForce(const QString& rate)
{
    // A fractional rate counts as in force even at "0.", so the discount is marked missing instead
    // of falling back to the typed amount.
    if (hasTypedFraction(rate)) return true;
    const auto v = vb::parseNumber(rate);
    return v && *v > 0.0;
}

bool fitsAmount(qint64 value)
{
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

Figures Figures::ofDocument() { return of(moduleVariables()); }

Figures Figures::of(const ModuleVariables& doc)
{
    Figures f;
    f.work = doc.gWorkSubTotal;
    f.paint = doc.gPaintSubTotal;
    f.discountRate = doc.gNebikiRitu;
    f.discount = doc.gNebiki;
    // Slot 11 is the tax rate that CopyKaisyaToKData fills from the company dialog.
    f.taxRate = doc.gKData[11];
    f.nonTaxable = doc.gHikazeiSum;
    f.deposit = doc.gAzukari;
    return f;
}

Totals build(const Figures& f)
{
    Totals t;
    t.sum = f.work + f.paint;
    // While a rate is in force the amount follows the sum; otherwise it stands by itself.
    const bool byRate = rateInForce(f.discountRate);
    // Only the text in force decides whether the discount is missing.
    t.discountMissing = hasTypedFraction(byRate ? f.discountRate : f.discount);
    if (t.afterDiscountCounted()) {
        const auto rate = vb::parseNumber(f.discountRate);
        // Sum 12345 at rate 10 gives whole(1234.5), which is 1234, and afterDiscount is 11111; if
        // CLng gives nothing, the discount is 0.
        const auto r = byRate && rate ? vb::CLng(*rate) : std::nullopt;
        t.discount = !byRate ? textAmount(f.discount) : r ? whole(*r / 100.0 * static_cast<double>(t.sum)) : 0;
        t.afterDiscount = t.sum - t.discount;
    }
    const auto taxRate = taxRatePercent(f.taxRate);
    t.taxRateMissing = !taxRate;
    t.nonTaxable = f.nonTaxable;
    if (t.taxCounted()) {
        // At 10% on 11111 this gives 1111.1, so the tax is 1111 and withTax is 12222.
        t.tax = whole(*taxRate / 100.0 * static_cast<double>(t.afterDiscount));
        t.withTax = t.tax + t.afterDiscount;
        t.total = t.nonTaxable + t.withTax;
    }
    t.depositMissing = hasTypedFraction(f.deposit);
    if (!t.depositMissing) t.deposit = textAmount(f.deposit);
    if (t.billedCounted()) t.billed = t.total - t.deposit;
    return t;
}

QString Totals::beyondAmount() const
{
    // A figure that could not be worked out is no amount too large: it is missing.
    const std::pair<qint64, const char*> figures[] = {
        {sum, "合計金額(A+B)"}, {discount, "値引き額"},   {afterDiscount, "値引き後小計"},
        {tax, "消費税"},        {withTax, "税込み金額"},  {nonTaxable, "非課税金額"},
        {total, "合計金額"},    {deposit, "預かり金額"},  {billed, "総合計金額"},
    };
    // The first figure in this list that does not fit is the one named.
    for (const auto& [value, name] : figures)
        if (!fitsAmount(value)) return QString::fromUtf8(name);
    return {};
}

Uncounted uncounted(const Figures& f)
{
    const Totals t = build(f);
    // Only the first missing figure is reported, checked in the order discount, tax rate, deposit.
    if (t.discountMissing) {
        if (rateInForce(f.discountRate))
            return {QStringLiteral("値引き率「") + f.discountRate + QStringLiteral("」が整数ではないため、"),
                    QStringLiteral("値引き率を整数に直してから、")};
        return {QStringLiteral("値引き額「") + f.discount + QStringLiteral("」が円単位の整数ではないため、"),
                QStringLiteral("値引き額を円単位の整数に直してから、")};
    }
    if (t.taxRateMissing) {
        const QString why = f.taxRate.trimmed().isEmpty()
                                ? QStringLiteral("消費税率が決まっていないため、")
                                : QStringLiteral("消費税率「") + f.taxRate + QStringLiteral("」では消費税を計算できないため、");
        return {why, QStringLiteral("「会社情報変更」で会社情報の消費税率を") + QStringLiteral("\r\n") +
                         QStringLiteral("0 から 100 までの整数に直してから、")};
    }
    if (t.depositMissing)
        return {QStringLiteral("預かり金額「") + f.deposit + QStringLiteral("」が円単位の整数ではないため、"),
                QStringLiteral("預かり金額を円単位の整数に直してから、")};
    return {};
}

Totals ofDocument() { return build(Figures::ofDocument()); }

Totals withWork(qint64 work)
{
    // The document's figures are copied and one subtotal is swapped, so a change can be tested
    // before it is kept.
    Figures f = Figures::ofDocument();
    f.work = work;
    return build(f);
}

Totals withPaint(qint64 paint)
{
    Figures f = Figures::ofDocument();
    f.paint = paint;
    return build(f);
}

}  // namespace totals
