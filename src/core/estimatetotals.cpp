#include "core/estimatetotals.h"

#include "core/document.h"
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
    constexpr double kBound = 4.0e15;
    if (!std::isfinite(v)) return static_cast<qint64>(kBound);
    return static_cast<qint64>(vb::roundHalfEven(std::clamp(v, -kBound, kBound)));
}

// A kept or typed text as the totals read it: no number counts 0.
qint64 textAmount(const QString& text)
{
    const auto v = vb::parseNumber(text);
    return v ? whole(*v) : 0;
}

}  // namespace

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
    const auto rate = vb::parseNumber(f.discountRate);
    if (rate && *rate > 0.0) {
        const auto r = vb::CLng(*rate);
        t.discount = r ? whole(*r / 100.0 * static_cast<double>(t.sum)) : 0;
    } else {
        t.discount = textAmount(f.discount);
    }
    t.afterDiscount = t.sum - t.discount;
    const int16_t taxRate = vb::CInt(f.taxRate).value_or(0);
    t.tax = whole(taxRate / 100.0 * static_cast<double>(t.afterDiscount));
    t.withTax = t.tax + t.afterDiscount;
    t.nonTaxable = f.nonTaxable;
    t.total = t.nonTaxable + t.withTax;
    t.deposit = textAmount(f.deposit);
    t.billed = t.total - t.deposit;
    return t;
}

QString Totals::beyondAmount() const
{
    const std::pair<qint64, const char*> figures[] = {
        {sum, "合計金額(A+B)"}, {discount, "値引き額"},   {afterDiscount, "値引き後小計"},
        {tax, "消費税"},        {withTax, "税込み金額"},  {nonTaxable, "非課税金額"},
        {total, "合計金額"},    {deposit, "預かり金額"},  {billed, "総合計金額"},
    };
    for (const auto& [value, name] : figures)
        if (!fitsAmount(value)) return QString::fromUtf8(name);
    return {};
}

Totals ofDocument() { return build(Figures::ofDocument()); }

Totals withWork(qint64 work)
{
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
