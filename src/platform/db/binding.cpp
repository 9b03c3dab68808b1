/*
 * Ties one form control to one field of a recordset's current row. The constructor marks the
 * control with a dynamic property pointing at the binding, listens to the control's edit signals
 * and to the recordset's row and commit signals, then shows the current value. refresh writes the
 * row's value into the control and remembers what the control then shows; controlChanged marks the
 * binding changed only while the control's text differs from that; commit, run on the recordset's
 * aboutToCommit, writes the text into the field. bind removes any earlier binding of the same
 * control first, so a control has one binding at a time.
 */
#include "platform/db/binding.h"

#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/vb/format.h"

#include <QVariant>

namespace db {

namespace {

// Dynamic property under which a control holds its Binding; bindingOf reads it back and the
// destructor clears it.
const char* const kBindingProperty = "mivorexDbBinding";

// The recordset's own text of the value, passed through vb::Format only when both the format and
// the text are non-empty; a format that yields nothing keeps the plain text.
QString displayText(const QVariant& value, const QString& format)
{
    QString text = Recordset::valueText(value);
    if (!format.isEmpty() && !text.isEmpty()) {
        if (const std::optional<QString> f = vb::Format(text, format)) text = *f;
    }
    return text;
}

}  // namespace

// As a QObject child of the control the binding is deleted with it. A combo box reports through
// both Change and Click; a null recordset leaves the control tracked but never refreshed or stored
// by row signals.
Binding::Binding(QWidget* control, Recordset* rs, const QString& field, const QString& format)
    : QObject(control), m_control(control), m_rs(rs), m_field(field), m_format(format)
{
    control->setProperty(kBindingProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    if (auto* t = qobject_cast<vb::TextBox*>(control)) {
        connect(t, &vb::TextBox::Change, this, &Binding::controlChanged);
    } else if (auto* m = qobject_cast<vb::MemoBox*>(control)) {
        connect(m, &vb::MemoBox::Change, this, &Binding::controlChanged);
    } else if (auto* l = qobject_cast<vb::Label*>(control)) {
        connect(l, &vb::Label::Change, this, &Binding::controlChanged);
    } else if (auto* c = qobject_cast<vb::CheckBox*>(control)) {
        connect(c, &vb::CheckBox::Click, this, &Binding::controlChanged);
    } else if (auto* cb = qobject_cast<vb::ComboBox*>(control)) {
        connect(cb, &vb::ComboBox::Change, this, &Binding::controlChanged);
        connect(cb, &vb::ComboBox::Click, this, &Binding::controlChanged);
    }
    if (rs) {
        connect(rs, &Recordset::currentChanged, this, &Binding::refresh);
        connect(rs, &Recordset::rowsReset, this, &Binding::refresh);
        connect(rs, &Recordset::aboutToCommit, this, &Binding::commit);
    }
    // This first refresh also sets m_shown, the text that later edits are compared with.
    refresh();
}

// The property is cleared only while it still names this binding, so another binding's mark on the
// same control is left alone.
Binding::~Binding()
{
    if (m_control && m_control->property(kBindingProperty).value<QObject*>() == this)
        m_control->setProperty(kBindingProperty, QVariant());
}

// A check box gives its Value as a number (0, 1 or 2); a destroyed control or one of no listed
// type gives empty.
QString Binding::controlText() const
{
    if (!m_control) return QString();
    if (auto* t = qobject_cast<vb::TextBox*>(m_control)) return t->Text();
    if (auto* m = qobject_cast<vb::MemoBox*>(m_control)) return m->Text();
    if (auto* l = qobject_cast<vb::Label*>(m_control)) return l->Caption();
    if (auto* c = qobject_cast<vb::CheckBox*>(m_control)) return QString::number(c->Value());
    if (auto* cb = qobject_cast<vb::ComboBox*>(m_control)) return cb->Text();
    return QString();
}

void Binding::setControlText(const QString& text)
{
    if (!m_control) return;
    if (auto* t = qobject_cast<vb::TextBox*>(m_control)) {
        t->setText(text);
    } else if (auto* m = qobject_cast<vb::MemoBox*>(m_control)) {
        m->setText(text);
    } else if (auto* l = qobject_cast<vb::Label*>(m_control)) {
        l->setCaption(text);
    } else if (auto* c = qobject_cast<vb::CheckBox*>(m_control)) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        // A non-number or zero unchecks, 2 keeps the grey state, any other number checks: "-1"
        // sets 1, "abc" sets 0.
        c->setValue(!ok || v == 0 ? 0 : (v == 2 ? 2 : 1));
    } else if (auto* cb = qobject_cast<vb::ComboBox*>(m_control)) {
        // A text the combo will not take leaves no item selected.
        if (!cb->setText(text)) cb->setListIndex(-1);
    }
}

// With no recordset or no current row the control shows empty.
void Binding::refresh()
{
    if (!m_control) return;
    QString text;
    if (m_rs && m_rs->HasCurrent()) text = displayText(m_rs->Value(m_field), m_format);
    // Field values are reduced to 0, 1 or 2 before display, so a stored 5 shows as checked and
    // text that is no number as unchecked.
    if (qobject_cast<vb::CheckBox*>(m_control)) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        text = QString::number(!ok || v == 0 ? 0 : (v == 2 ? 2 : 1));
    }
    // m_refreshing makes controlChanged ignore the Change signal that setControlText itself
    // raises.
    m_refreshing = true;
    setControlText(text);
    m_refreshing = false;
    // Read back from the control, not taken from text, because the control may show something else
    // (a refused combo text shows empty); edits must be compared with what is really shown.
    m_shown = controlText();
    m_changed = false;
}

void Binding::controlChanged()
{
    // Typing a value back to what was shown clears the changed mark again.
    if (m_refreshing || !m_control) return;
    m_changed = controlText() != m_shown;
}

void Binding::commit()
{
    // Nothing is written when the control is unchanged or destroyed, or when the recordset or its
    // current row is gone.
    if (!m_changed || !m_rs || !m_control || !m_rs->HasCurrent()) return;
    const QString text = controlText();
    // A value the field refuses (text that is no number in a numeric column) is not stored.
    if (qobject_cast<vb::CheckBox*>(m_control))
        m_rs->SetValue(m_field, text.toInt());
    else
        m_rs->SetValue(m_field, text);
    // The stored text becomes the new baseline, so the next commit does not write it again unless
    // it is edited.
    m_changed = false;
    m_shown = text;
}

// nullptr for a null control or one without the property; qobject_cast also rejects a property
// object that is no Binding.
Binding* bindingOf(QWidget* control)
{
    if (!control) return nullptr;
    return qobject_cast<Binding*>(control->property(kBindingProperty).value<QObject*>());
}

// Deleting the binding runs its destructor, which clears the property; the control keeps its text.
void unbind(QWidget* control)
{
    if (Binding* b = bindingOf(control)) delete b;
}

namespace {

// The earlier binding is deleted before the new one is made, so its signals no longer write into
// the control or its field.
Binding* makeBinding(QWidget* control, Recordset* rs, const QString& field, const QString& format)
{
    if (!control) return nullptr;
    unbind(control);
    return new Binding(control, rs, field, format);
}

}  // namespace

Binding* bind(vb::TextBox* control, Recordset* rs, const QString& field, const QString& format)
{
    return makeBinding(control, rs, field, format);
}

Binding* bind(vb::MemoBox* control, Recordset* rs, const QString& field, const QString& format)
{
    return makeBinding(control, rs, field, format);
}

Binding* bind(vb::Label* control, Recordset* rs, const QString& field, const QString& format)
{
    return makeBinding(control, rs, field, format);
}

// Check boxes and combos take no display format.
Binding* bind(vb::CheckBox* control, Recordset* rs, const QString& field)
{
    return makeBinding(control, rs, field, QString());
}

Binding* bind(vb::ComboBox* control, Recordset* rs, const QString& field)
{
    return makeBinding(control, rs, field, QString());
}

}  // namespace db
