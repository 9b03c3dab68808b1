/*
 * Helpers for numeric entry boxes. They turn full-width digits into ASCII, strip characters a
 * number cannot hold, select or format a box's text, and build the Japanese message that tells the
 * user why a typed figure is refused. notWholeReason and notCountReason rest on hasTypedFraction
 * and vb::parseNumber, so a figure is judged the same way wherever it is entered.
 */
#include "core/inputhelpers.h"

#include "platform/forms/screen.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"

#include <algorithm>
#include <cmath>

bool KeepNumeric(vb::TextBox* box)
{
    if (!box) return false;
    const QString text = box->Text();
    // Digits, point and minus typed in full width (the input method on) are the same digits.
    if (const QString narrow = vb::asciiFromFullWidth(text); narrow != text) {
        box->setText(narrow);
        box->setSelStart(static_cast<int>(box->Text().size()));
        return false;
    }
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Only a leading minus, the point (46), digits (48 to 57) and control codes below 32 pass.
        // Space to comma and '/' are refused. For example, "12a3" loses the 'a' and becomes "123",
        // and the call returns true. Only the first bad character is removed in each call.
        const bool bad = (i > 0 && c == u'-') || (c >= 32 && c <= 44) || c == 47 || c > 57;
        if (bad) {
            box->setText(text.left(i) + text.mid(i + 1));
            vb::Beep();
            box->setSelStart(static_cast<int>(box->Text().size()));
            box->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

void SelectAllText(QWidget* control)
{
    if (!control) return;
    control->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->setSelection(0, static_cast<int>(box->text().size()));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->lineEdit()) combo->lineEdit()->selectAll();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->selectAll();
    }
}

void SelectAllTextBox(vb::TextBox* box)
{
    // Unlike SelectAllText, this does not move the focus.
    box->setSelStart(0);
    box->setSelLength(static_cast<int>(box->Text().size()));
}

void FormatSisuText(vb::TextBox* box)
{
    box->setSelStart(static_cast<int>(box->Text().size()));
    // When Format gives nothing because the text is not a number, the box keeps its text.
    if (const auto formatted = vb::Format(box->Text(), QStringLiteral("0.00"))) box->setText(*formatted);
}

void FormatPricedIndex(vb::TextBox* box)
{
    const QString text = box->Text();
    // A box holding only points and minuses, such as "-." or "..", becomes "0.00" instead of being
    // passed to Format.
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'.' || c == u'-'; })) {
        box->setSelStart(static_cast<int>(text.size()));
        box->setText(QStringLiteral("0.00"));
        return;
    }
    FormatSisuText(box);
}

int NumericKey(int keyAscii)
{
    // Full-width digits, minus and point sit 0xFEE0 above ASCII. For example, 0xFF11 becomes 0x31,
    // the digit '1'.
    if ((keyAscii >= 0xFF10 && keyAscii <= 0xFF19) || keyAscii == 0xFF0D || keyAscii == 0xFF0E) return keyAscii - 0xFEE0;
    return keyAscii;
}

bool hasTypedFraction(const QString& text)
{
    const QString typed = vb::asciiFromFullWidth(text).trimmed();
    // A point typed first ("." on the way to ".5", "0.5" whose "0" a box took for nothing) is a
    // fraction begun as much as "5." is.
    if (typed == u"." || typed == u"-.") return true;
    const auto v = vb::parseNumber(text);
    if (!v) return false;
    // "2.5" and "5." count as fractions, but "3.0" does not, because it equals its whole part and
    // does not end in a point.
    return *v != std::trunc(*v) || typed.endsWith(u'.');
}

namespace {

QString fractionReason(const QString& name, bool yen)
{
    return name + (yen ? QStringLiteral("は円単位の整数で入力してください（小数は使えません）。")
                       : QStringLiteral("は整数で入力してください（小数は使えません）。"));
}

}  // namespace

QString notWholeReason(const QString& text, const QString& name, bool yen, bool negative)
{
    if (hasTypedFraction(text)) return fractionReason(name, yen);
    const auto v = vb::parseNumber(text);
    // A negative number is refused only when the caller does not allow negatives.
    if (v && !negative && *v < 0) return name + QStringLiteral("にマイナスは使えません。");
    return {};
}

QString notCountReason(const QString& text, const QString& name)
{
    // For counts, any point in a number is refused, so "3.0" is rejected here even though
    // notWholeReason would accept it.
    if (vb::parseNumber(text) && vb::asciiFromFullWidth(text).contains(u'.')) return fractionReason(name, false);
    return notWholeReason(text, name, false, false);
}
