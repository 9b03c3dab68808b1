#include "platform/forms/datepicker.h"

#include "platform/vb/dates.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace vb {

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    setDate(vb::today());
    // As a combo: the wheel over the picker neither takes the focus nor changes the date.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QDateEdit::dateChanged, this, [this] { emit Change(); });
}

void DatePicker::wheelEvent(QWheelEvent* e)
{
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    QDateEdit::wheelEvent(e);
}

bool DatePicker::setValue(const QDate& value)
{
    if (!value.isValid() || value < minimumDate() || value > maximumDate()) return false;
    if (value != date()) setDate(value);
    return true;
}

bool DatePicker::setValue(const QString& text)
{
    // The blanks of a text such as "2026 / 03 / 01" are no part of the date.
    QString compact = text;
    compact.remove(u' ');
    const std::optional<QDate> d = vb::parseDate(compact, vb::today());
    return d && setValue(*d);
}

}  // namespace vb

namespace vb {

void DatePicker::keyPressEvent(QKeyEvent* e)
{
    // A digit typed into a complete part of the date (year, month or day) starts it anew, as
    // after tabbing in; a digit put beside the old ones would make no date and be refused.
    if (!e->text().isEmpty() && e->text().at(0).isDigit() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        !lineEdit()->hasSelectedText()) {
        const Section part = currentSection();
        const int width = part == YearSection ? 4 : 2;
        if (sectionText(part).size() >= width) setSelectedSection(part);
    }
    QDateEdit::keyPressEvent(e);
}

}  // namespace vb
