#pragma once
// Controls with the old runtime's events. Setting a value from code runs the control's change
// handler at once, nested, and only when the value really changes; handlers connected to
// Change/Click therefore behave as the old event handlers did.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace vb {

// The key idiom of nearly every key-press handler: Enter (13) is swallowed and the focus moves
// to the next control, by disabling the control that has it and enabling it again.
void EnterMovesFocus(QWidget* control, int& keyAscii);

// Key code of a key event as the KeyPress event gave it (0 when the key has no character).
int keyAsciiOf(const QString& text, int qtKey);

// Shared KeyPress plumbing: onKeyPress may change or clear the key; while the key is still
// Enter afterwards and enterMovesFocus is on, the Enter idiom runs.
struct KeyPressSupport {
    std::function<void(int& keyAscii)> onKeyPress;
    bool enterMovesFocus = true;
    // Returns the key to pass on (0: swallow).
    int filter(QWidget* self, int keyAscii);
};

class TextBox : public QLineEdit, public KeyPressSupport {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    void setText(const QString& text);  // Change runs only when the text differs
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
    void SetFocus() { setFocus(Qt::OtherFocusReason); }

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void DblClick();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// A multi-line text box (memo); Enter makes a new line.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoBox(QWidget* parent = nullptr);
    QString Text() const { return toPlainText(); }
    void setText(const QString& text);
signals:
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption = QString(), QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption);  // Change runs only when the caption differs
    void setText(const QString& caption) { setCaption(caption); }
signals:
    void Change();
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption = QString(), QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
};

// Value 0 unchecked, 1 checked, 2 grey. Click runs on every change of the value, from code too.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
    int Value() const;
    void setValue(int value);
signals:
    void Click();
};

// Click runs when the button becomes the chosen one, from code too.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(const QString& caption = QString(), QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void setValue(bool value);
signals:
    void Click();
};

// Style 0: a drop-down combo whose text can be typed (Change runs on typing and on setText);
// style 2: a drop-down list. Click runs when the chosen item changes, from code too.
class ComboBox : public QComboBox, public KeyPressSupport {
    Q_OBJECT
public:
    enum Style { DropDownCombo = 0, DropDownList = 2 };
    explicit ComboBox(Style style = DropDownList, QWidget* parent = nullptr);
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index);
    QString Text() const { return currentText(); }
    // For a list style combo the text must name an item (false otherwise, nothing changes).
    bool setText(const QString& text);
    void setItemData(int index, int data) { QComboBox::setItemData(index, data); }
    int ItemData(int index) const { return itemData(index).toInt(); }
signals:
    void Click();
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_settingText = false;
};

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    void AddItem(const QString& item) { addItem(item); }
    void Clear() { clear(); }
    int ListCount() const { return count(); }
    QString List(int index) const;
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index) { setCurrentRow(index); }
    QString Text() const;
signals:
    void Click();
    void DblClick();
};

class Frame : public QGroupBox {
    Q_OBJECT
public:
    explicit Frame(const QString& caption = QString(), QWidget* parent = nullptr);
    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// Interval in milliseconds; Timer runs on the interface thread.
class Timer : public QTimer {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    void setEnabled(bool on);
    bool Enabled() const { return isActive(); }
signals:
    void Fire();
};

}  // namespace vb
