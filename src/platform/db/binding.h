#pragma once
// Binding of single controls to a field of a recordset's current row.
//
//     db::bind(txtA, &rsBankin, QStringLiteral("A"));                  // text box
//     db::bind(lblTantai, &rsTantai, QStringLiteral("Sisu"), QStringLiteral("0.00"));
//     db::bind(chkKoza, &rsJisya, QStringLiteral("KozaPrint"));        // check box 0/1
//
// A bound control shows the field of the current row (formatted when a display format is
// given; null shows empty) and is refreshed whenever the row moves or its values change; the
// refresh runs the control's Change handlers as any other assignment does.
// What the user types, or what the program puts into the control (a label's caption too),
// stays in the control as the row's pending value; it goes into the field when the row is
// stored (Update, or a move that stores pending changes). So a number put into a bound label of
// a new row becomes that row's field value. CancelUpdate shows the stored values again.
//
// A control has at most one binding; binding it again replaces the old one. The binding lives
// as long as the control (or until unbind / the recordset is destroyed).
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace vb {
class TextBox;
class MemoBox;
class Label;
class CheckBox;
class ComboBox;
}  // namespace vb

namespace db {

class Recordset;

class Binding : public QObject {
    Q_OBJECT
public:
    Binding(QWidget* control, Recordset* rs, const QString& field, const QString& format);
    ~Binding() override;

    QWidget* control() const { return m_control; }
    Recordset* recordset() const { return m_rs; }
    QString field() const { return m_field; }
    QString format() const { return m_format; }
    // The control's value differs from what the row showed (it will be stored on Update).
    bool dataChanged() const { return m_changed; }
    // Shows the current row's value again (drops the control's pending value).
    void refresh();

private:
    void controlChanged();
    void commit();
    QString controlText() const;
    void setControlText(const QString& text);

    QPointer<QWidget> m_control;
    QPointer<Recordset> m_rs;
    QString m_field;
    QString m_format;
    QString m_shown;
    bool m_changed = false;
    bool m_refreshing = false;
};

// Binds the control to the field (display format optional: "0.00", "#,###", ...).
Binding* bind(vb::TextBox* control, Recordset* rs, const QString& field, const QString& format = QString());
Binding* bind(vb::MemoBox* control, Recordset* rs, const QString& field, const QString& format = QString());
Binding* bind(vb::Label* control, Recordset* rs, const QString& field, const QString& format = QString());
Binding* bind(vb::CheckBox* control, Recordset* rs, const QString& field);
// A combo shows the field as its text (a list-style combo only when the value is an item).
Binding* bind(vb::ComboBox* control, Recordset* rs, const QString& field);
// Removes the control's binding; the control keeps what it shows.
void unbind(QWidget* control);
// The control's binding, or nullptr.
Binding* bindingOf(QWidget* control);

}  // namespace db
