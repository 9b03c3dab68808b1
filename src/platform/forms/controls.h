#pragma once
// Controls with the old runtime's events. Setting a value from code runs the control's change
// handler at once, nested, and only when the value really changes; handlers connected to
// Change/Click therefore behave as the old event handlers did.
//
// Focus events follow the focus as it moves between the controls of one form (Tab, Enter, a
// click, SetFocus in code); a drop-down, a context menu, another window or the form closing are
// no focus moves. Before the focus leaves a control for one whose CausesValidation is true, the
// control's Validate runs and can keep the focus there:
//
//     txtKNo->onValidate = [this](bool& cancel) { txtKNo_Validate(cancel); };
//     cmdCancel->setCausesValidation(false);   // leaving for Cancel validates nothing
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <initializer_list>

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

// Gives the focus to a control as SetFocus did: when its form is not the active one, that form
// is activated first. GotFocus runs once the control has the focus.
void SetFocus(QWidget* control);

// Validate and CausesValidation of a control, and the hooks its GotFocus and LostFocus signals
// are sent through (by the form, see above).
class FocusSupport {
public:
    virtual ~FocusSupport() = default;
    // Validate(cancel): setting cancel keeps the focus on this control.
    std::function<void(bool& cancel)> onValidate;
    bool CausesValidation() const { return m_causesValidation; }
    void setCausesValidation(bool on) { m_causesValidation = on; }

    virtual void emitGotFocus() = 0;
    virtual void emitLostFocus() = 0;

private:
    bool m_causesValidation = true;
};

// A box that Tab can reach selects its text when a left press brings the focus, as Qt does for
// Tab, and that press keeps the whole-text selection (its own or one its GotFocus made), so
// every box selects its text on focus for a click as for Tab; a click into the box that has
// the focus places the caret.
class TextBox : public QLineEdit, public KeyPressSupport, public FocusSupport {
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
    // The longest text that can be typed (0: no limit). Text set by code is never cut, and
    // deleting always works.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    int maxLength() const { return m_maxLength; }
    void SetFocus() { vb::SetFocus(this); }

    void emitGotFocus() override { emit GotFocus(); }
    void emitLostFocus() override { emit LostFocus(); }

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void DblClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    friend class TypedLength;
    int m_maxLength = 0;
    bool m_settingText = false;
    QString m_lastText;  // the text before the edit being checked against MaxLength
    bool m_pressGivesFocus = false;  // the focus came with a left press not yet delivered
    bool m_keepingSelection = false;  // that press is held until its release
};

// A multi-line text box (memo). Enter makes a new line unless the KeyPress handler takes it
// (enterMovesFocus is off here; a handler can still run the Enter idiom).
class MemoBox : public QPlainTextEdit, public KeyPressSupport, public FocusSupport {
    Q_OBJECT
public:
    explicit MemoBox(QWidget* parent = nullptr);
    QString Text() const { return toPlainText(); }
    void setText(const QString& text);
    void SetFocus() { vb::SetFocus(this); }

    void emitGotFocus() override { emit GotFocus(); }
    void emitLostFocus() override { emit LostFocus(); }

signals:
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// A word-wrapped label breaks its lines between phrases as a message box does (phraseLines),
// never inside a word as Qt's wrapping of Japanese would ("登録地で／す。"); the caption itself
// stays as set.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption = QString(), QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption);  // Change runs only when the caption differs
    void setText(const QString& caption) { setCaption(caption); }
    // The lines as drawn at this width of the label (its frame and margins included).
    QString shownLines(int width) const;

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
signals:
    void Change();
    // A click is a press and a release on the label; a double-click gives Click, then DblClick.
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Plain text wrapped over lines: drawn by phrases.
    bool byPhrases() const;
    // The room for text at this width of the label.
    int textWidth(int width) const;
    bool m_pressed = false;
};

// Click runs when the button is pressed: a click, Space, or Enter while it has the focus.
class CommandButton : public QPushButton, public FocusSupport {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption = QString(), QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    void SetFocus() { vb::SetFocus(this); }

    void emitGotFocus() override { emit GotFocus(); }
    void emitLostFocus() override { emit LostFocus(); }

signals:
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// A button whose caption was written with blanks that wrap it over two lines on the button
// ("ファイルの　    保存", "顧客ﾃﾞｰﾀ　  一覧印刷"): drawn so, a line break for each run of
// blanks, while Caption keeps the caption exactly.
class TwoLineButton : public CommandButton {
    Q_OBJECT
public:
    using CommandButton::CommandButton;
    // The caption as drawn: outer blanks dropped, each inner run of blanks a line break.
    static QString displayText(const QString& caption);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* e) override;
};

// Value 0 unchecked, 1 checked, 2 grey. Click runs on every change of the value, from code too.
// Only code sets grey; a click or Space on a grey box checks it.
class CheckBox : public QCheckBox, public FocusSupport {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
    int Value() const;
    void setValue(int value);
    void SetFocus() { vb::SetFocus(this); }

    void emitGotFocus() override { emit GotFocus(); }
    void emitLostFocus() override { emit LostFocus(); }

signals:
    void Click();
    void GotFocus();
    void LostFocus();

protected:
    void nextCheckState() override;
};

// Click runs when the button becomes the chosen one, from code too. Setting the chosen one to
// false leaves its group with none chosen. Tab enters a group at its chosen button (at the first
// when none is chosen) and leaves it; the arrow keys move and choose within the group.
class OptionButton : public QRadioButton, public FocusSupport {
    Q_OBJECT
public:
    explicit OptionButton(const QString& caption = QString(), QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void setValue(bool value);
    void SetFocus() { vb::SetFocus(this); }

    void emitGotFocus() override { emit GotFocus(); }
    void emitLostFocus() override { emit LostFocus(); }

signals:
    void Click();
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// Style 0: a drop-down combo whose text can be typed (Change runs on typing and on setText);
// style 2: a drop-down list. Click runs when an item is chosen (the list, the arrow keys, or
// code); typing an item's text chooses nothing. The mouse wheel changes the choice only while
// the combo has the focus. The text of style 0 is selected by the click that brings the focus,
// as by Tab (see TextBox).
class ComboBox : public QComboBox, public KeyPressSupport, public FocusSupport {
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
    void SetFocus() { vb::SetFocus(this); }

    void emitGotFocus() override { emit GotFocus(); }
    void emitLostFocus() override { emit LostFocus(); }

signals:
    void Click();
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Up or Down in a free-text list; true when it was one.
    bool stepFromText(const QKeyEvent* e);
    // A press, move or release on the text of a free-text list: true when it is taken here.
    bool textMouseEvent(QEvent* event);

    bool m_settingText = false;
    bool m_editingFinished = false;  // Qt matching typed text to an item: no Click
    bool m_pressGivesFocus = false;  // as TextBox: the focus came with a left press on the text
    bool m_keepingSelection = false;
};

// A single-choice list. ListIndex is the chosen (selected) item, -1 when none. Click runs once
// when an item becomes the chosen one: a click, Space or an arrow key, or ListIndex set by code;
// getting the focus chooses nothing.
class ListBox : public QListWidget, public FocusSupport {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    void AddItem(const QString& item) { addItem(item); }
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const;
    int ListIndex() const;
    void setListIndex(int index);
    QString Text() const;
    void SetFocus() { vb::SetFocus(this); }

    void emitGotFocus() override { emit GotFocus(); }
    void emitLostFocus() override { emit LostFocus(); }

signals:
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();

protected:
    // Forgets the chosen item without a Click (the items are being replaced).
    void forgetChoice();
    void keyPressEvent(QKeyEvent* e) override;

private:
    void selectionMoved();
    QPersistentModelIndex m_chosen;
};

// A click is a press and a release on the frame; a double-click gives Click, then DblClick.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    explicit Frame(const QString& caption = QString(), QWidget* parent = nullptr);
    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
signals:
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool m_pressed = false;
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
