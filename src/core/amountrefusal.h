#pragma once
// An amount that does not fit a 32-bit amount is refused rather than shown wrong or left stale:
// the user is told, and the input that caused it goes back to its last value that priced.
#include "core/estimatetotals.h"
#include "platform/forms/controls.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

// A figure too large: what is too large and what the user is to do, on two lines, with the
// exclamation icon and the title 警告.
void tellTooLarge(const QString& what, const QString& then);

// When a figure of the estimate's totals t is beyond an amount the user is told which one
// ("合計金額(A+B)が大きすぎます。") and then; true when told, so the caller takes nothing in.
bool refusedTotals(const totals::Totals& t, const QString& then);

// Saving, printing and posting take the document's totals as the main form shows them: while
// one of them cannot be worked out (no usable tax rate, a discount or deposit with a fraction)
// the user is told why, that the action ("保存", "印刷", "売上計上") cannot be done, where to
// put it right, and then again, the step that does it on the main form; true then, and the
// caller does nothing. What is put right is on the main form: it is asked before a dialog covers it.
bool refusedUncountedTotals(const QString& action, const QString& again);

// What some controls show (texts, captions, list choices, check values), to be shown again. A
// text box is set as code sets it, so its own handler prices it again; the other controls are
// put back without running their handlers.
class ShownControls {
public:
    ShownControls() = default;
    explicit ShownControls(const QList<QWidget*>& controls);
    void putBack() const;

private:
    struct Shown {
        QPointer<QWidget> control;
        QString text;
        int value = 0;
    };
    QList<Shown> m_shown;
};

class AmountRefusal {
public:
    // "金額が大きすぎます。" and "入力を確かめてください。", then takeBack. A refusal that taking
    // back runs into again is not told twice.
    void refuse(const std::function<void()>& takeBack);
    // The box gets back lastGood, the caret at its end (its Change handler prices it again).
    void refuse(vb::TextBox* box, QString lastGood);
    // Only told: there is no value that priced to go back to.
    static void tell();

private:
    bool m_refusing = false;
};
