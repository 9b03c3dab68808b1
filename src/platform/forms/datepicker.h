#pragma once
// The date picker: a date box with a drop-down calendar. The program sets and reads its value as
// a date (or hands it a typed date text); Change runs whenever the value really changes, from
// code or from the user, as with the other controls. A digit typed where the caret stands
// replaces that part of the date (year, month or day) and moves on when the part is complete.
#include <QDate>
#include <QDateEdit>
#include <QString>

namespace vb {

class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    QDate Value() const { return date(); }
    // Change runs only when the date differs; a date outside the picker's range is refused.
    bool setValue(const QDate& value);
    // A typed date text ("2026 / 03 / 01", "2026/3/1", "令和8年3月1日"); false when it names no
    // date, and the value stays as it was.
    bool setValue(const QString& text);

    int Year() const { return date().year(); }
    int Month() const { return date().month(); }
    int Day() const { return date().day(); }

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
};

}  // namespace vb
