#include "platform/forms/controls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vb {

void EnterMovesFocus(QWidget* control, int& keyAscii)
{
    if (keyAscii != 13) return;
    keyAscii = 0;
    if (!control) return;
    control->setEnabled(false);
    control->setEnabled(true);
}

int keyAsciiOf(const QString& text, int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    if (text.isEmpty()) return 0;
    return text.at(0).unicode();
}

int KeyPressSupport::filter(QWidget* self, int keyAscii)
{
    if (onKeyPress) onKeyPress(keyAscii);
    if (keyAscii == 13 && enterMovesFocus) EnterMovesFocus(self, keyAscii);
    return keyAscii;
}

namespace {

// Runs the KeyPress plumbing for a line edit; true when the event was dealt with here.
bool handleLineKey(QWidget* owner, QLineEdit* edit, KeyPressSupport& support, QKeyEvent* e)
{
    const int key = keyAsciiOf(e->text(), e->key());
    if (key == 0 || key == 9 || key == 27) return false;
    const int out = support.filter(owner, key);
    if (out == 0) {
        e->accept();
        return true;
    }
    if (out != key) {
        edit->insert(QString(QChar(out)));
        e->accept();
        return true;
    }
    return false;
}

}  // namespace

// --- TextBox

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

void TextBox::setText(const QString& text)
{
    if (QLineEdit::text() == text) return;
    QLineEdit::setText(text);
}

int TextBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TextBox::setSelStart(int start)
{
    start = std::clamp(start, 0, static_cast<int>(text().size()));
    setCursorPosition(start);
}

int TextBox::SelLength() const { return static_cast<int>(selectedText().size()); }

void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    length = std::clamp(length, 0, static_cast<int>(text().size()) - start);
    if (length == 0) setCursorPosition(start);
    else setSelection(start, length);
}

void TextBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    emit LostFocus();
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    if (handleLineKey(this, this, *this, e)) return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->ignore();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    emit DblClick();
}

// --- MemoBox

MemoBox::MemoBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { emit Change(); });
}

void MemoBox::setText(const QString& text)
{
    if (toPlainText() == text) return;
    setPlainText(text);
}

void MemoBox::focusInEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusInEvent(e);
    emit GotFocus();
}

void MemoBox::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    emit LostFocus();
}

// --- Label

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

void Label::setCaption(const QString& caption)
{
    if (text() == caption) return;
    QLabel::setText(caption);
    emit Change();
}

void Label::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLabel::mouseDoubleClickEvent(e);
    emit DblClick();
}

// --- CommandButton

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

// --- CheckBox

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::stateChanged, this, [this] { emit Click(); });
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int value)
{
    if (value == 2) setTristate(true);
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// --- OptionButton

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) emit Click();
    });
}

void OptionButton::setValue(bool value) { setChecked(value); }

// --- ComboBox

ComboBox::ComboBox(Style style, QWidget* parent) : QComboBox(parent)
{
    setEditable(style == DropDownCombo);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(16);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) emit Click();
    });
    if (lineEdit()) {
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { emit Change(); });
        lineEdit()->installEventFilter(this);
    }
}

void ComboBox::AddItem(const QString& item, int index)
{
    if (index < 0 || index >= count()) addItem(item);
    else insertItem(index, item);
}

void ComboBox::RemoveItem(int index) { removeItem(index); }

void ComboBox::Clear()
{
    clear();
    if (isEditable()) setEditText(QString());
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count()) return;
    setCurrentIndex(index);
    if (index < 0 && isEditable()) setEditText(QString());
}

bool ComboBox::setText(const QString& text)
{
    if (isEditable()) {
        if (currentText() == text) return true;
        setEditText(text);
        emit Change();
        return true;
    }
    const int i = findText(text, Qt::MatchExactly);
    if (i < 0) return false;
    setCurrentIndex(i);
    return true;
}

void ComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    emit GotFocus();
}

void ComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    emit LostFocus();
}

void ComboBox::keyPressEvent(QKeyEvent* e)
{
    const int key = keyAsciiOf(e->text(), e->key());
    if (key != 0 && key != 9 && key != 27) {
        const int out = filter(this, key);
        if (out == 0) {
            e->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(e);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        if (handleLineKey(this, lineEdit(), *this, e)) return true;
    }
    return QComboBox::eventFilter(watched, event);
}

// --- ListBox

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) emit Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

QString ListBox::List(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

QString ListBox::Text() const { return List(currentRow()); }

// --- Frame

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void Frame::mousePressEvent(QMouseEvent* e)
{
    QGroupBox::mousePressEvent(e);
    emit Click();
}

// --- Timer

Timer::Timer(QObject* parent) : QTimer(parent)
{
    connect(this, &QTimer::timeout, this, [this] { emit Fire(); });
}

void Timer::setEnabled(bool on)
{
    if (on) start();
    else stop();
}

}  // namespace vb
