/*
 * Warns when an amount is too large and helps put controls back as they were. refusedTotals and
 * refusedUncountedTotals check the document's figures, show one warning box and return true so the
 * caller stops its action. ShownControls records what a set of controls shows, and putBack
 * restores it later. AmountRefusal shows its warning and then runs a take-back step, and it will
 * not start a second refusal while one is running.
 */
#include "core/amountrefusal.h"

#include "platform/forms/msgbox.h"

#include <QComboBox>
#include <QSignalBlocker>

void tellTooLarge(const QString& what, const QString& then)
{
    vb::MsgBox(what + vb::vbCrLf + then, vb::vbExclamation, QStringLiteral("警告"));
}

bool refusedTotals(const totals::Totals& t, const QString& then)
{
    const QString figure = t.beyondAmount();
    // An empty name means no figure is beyond its limit. Otherwise that name starts the message.
    if (figure.isEmpty()) return false;
    tellTooLarge(figure + QStringLiteral("が大きすぎます。"), then);
    return true;
}

bool refusedUncountedTotals(const QString& action, const QString& again)
{
    const totals::Uncounted u = totals::uncounted(totals::Figures::ofDocument());
    if (u.empty()) return false;
    vb::MsgBox(u.why + vb::vbCrLf + action + QStringLiteral("できません。") + vb::vbCrLf + u.what + vb::vbCrLf + again + u'。',
               vb::vbExclamation, action + QStringLiteral("できません"));
    return true;
}

ShownControls::ShownControls(const QList<QWidget*>& controls)
{
    for (QWidget* w : controls) {
        // Text starts empty and value at 0. Boxes and labels keep only text, check boxes only
        // their state, and combos both.
        Shown s{w, {}, 0};
        if (auto* box = qobject_cast<vb::TextBox*>(w)) {
            s.text = box->Text();
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            s.text = label->text();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            s.text = combo->currentText();
            s.value = combo->currentIndex();
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            s.value = check->checkState();
        }
        m_shown << s;
    }
}

void ShownControls::putBack() const
{
    // Text boxes first: what their handlers show on the way is put back after them.
    for (const Shown& s : m_shown)
        if (auto* box = qobject_cast<vb::TextBox*>(s.control.data())) box->setText(s.text);
    for (const Shown& s : m_shown) {
        QWidget* w = s.control.data();
        // Text boxes were restored in the first loop. A control that has been deleted since reads
        // as null and is skipped.
        if (!w || qobject_cast<vb::TextBox*>(w)) continue;
        // Signals are blocked so that restoring a control does not run its handlers.
        const QSignalBlocker quiet(w);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(s.text);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->setCurrentIndex(s.value);
            if (combo->isEditable()) combo->setEditText(s.text);
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            check->setCheckState(static_cast<Qt::CheckState>(s.value));
        }
    }
}

void AmountRefusal::tell()
{
    tellTooLarge(QStringLiteral("金額が大きすぎます。"), QStringLiteral("入力を確かめてください。"));
}

void AmountRefusal::refuse(const std::function<void()>& takeBack)
{
    // takeBack can run handlers that refuse again. A nested call returns at once, so only one box
    // is shown.
    if (m_refusing) return;
    m_refusing = true;
    tell();
    takeBack();
    m_refusing = false;
}

void AmountRefusal::refuse(vb::TextBox* box, QString lastGood)
{
    refuse([box, lastGood] {
        box->setText(lastGood);
        // Puts the caret after the restored text.
        box->setSelStart(static_cast<int>(box->Text().size()));
    });
}
