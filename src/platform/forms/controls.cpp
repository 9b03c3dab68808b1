#include "platform/forms/controls.h"

#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextDocument>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace vb {

void EnterMovesFocus(QWidget* control, int& keyAscii)
{
    if (keyAscii != 13) return;
    keyAscii = 0;
    if (!control) return;
    control->setEnabled(false);
    control->setEnabled(true);
    // A Validate that kept the focus on the control could not give it back while it was disabled.
    if (auto* form = qobject_cast<Form*>(control->window())) form->focusControlEnabledAgain(control);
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

namespace {

// A Click of a label or frame: a left press and a release over it.
bool completesClick(bool& pressed, const QWidget* w, const QMouseEvent* e)
{
    const bool click = pressed && e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint());
    pressed = false;
    return click;
}

}  // namespace

// --- TextBox

// MaxLength limits what is typed; text from code and deletions pass.
class TypedLength : public QValidator {
public:
    explicit TypedLength(TextBox* box) : QValidator(box), m_box(box) {}
    State validate(QString& input, int&) const override
    {
        const int limit = m_box->m_maxLength;
        if (limit <= 0 || m_box->m_settingText || input.size() <= limit) return Acceptable;
        return input.size() > m_box->m_lastText.size() ? Invalid : Acceptable;
    }

private:
    TextBox* m_box;
};

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_lastText = text;
        emit Change();
    });
}

void TextBox::setText(const QString& text)
{
    if (QLineEdit::text() == text) return;
    QScopedValueRollback<bool> guard(m_settingText, true);
    QLineEdit::setText(text);
}

void TextBox::setMaxLength(int length)
{
    m_maxLength = std::max(0, length);
    if (m_maxLength > 0 && !validator()) setValidator(new TypedLength(this));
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

void TextBox::keyPressEvent(QKeyEvent* e)
{
    if (handleLineKey(this, this, *this, e)) return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->ignore();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// A box whose GotFocus selects its whole text does so for a click as for Tab: the press that
// brings the focus would put the caret where it landed and drop that selection, so that press
// (and a drag of it) leaves the selection alone. A click into a box that has the focus already
// places the caret.
void TextBox::focusInEvent(QFocusEvent* e)
{
    m_pressGivesFocus = e->reason() == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton);
    QLineEdit::focusInEvent(e);
    // Qt selects the text of a box that Tab brings the focus to; the click that brings it does
    // the same, and its press then keeps the selection.
    if (m_pressGivesFocus && (focusPolicy() & Qt::TabFocus) && inputMask().isEmpty() && !hasSelectedText()) selectAll();
}

void TextBox::focusOutEvent(QFocusEvent* e)
{
    m_pressGivesFocus = false;
    m_keepingSelection = false;
    QLineEdit::focusOutEvent(e);
}

void TextBox::mousePressEvent(QMouseEvent* e)
{
    const bool focusPress = std::exchange(m_pressGivesFocus, false) && e->button() == Qt::LeftButton;
    if (focusPress && hasSelectedText() && selectedText() == text()) {
        m_keepingSelection = true;
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void TextBox::mouseMoveEvent(QMouseEvent* e)
{
    if (m_keepingSelection) {
        e->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(e);
}

void TextBox::mouseReleaseEvent(QMouseEvent* e)
{
    // Qt's release of a press it was not given keeps the selection.
    if (e->button() == Qt::LeftButton) m_keepingSelection = false;
    QLineEdit::mouseReleaseEvent(e);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    emit DblClick();
}

// --- MemoBox

MemoBox::MemoBox(QWidget* parent) : QPlainTextEdit(parent)
{
    enterMovesFocus = false;
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { emit Change(); });
}

void MemoBox::setText(const QString& text)
{
    if (toPlainText() == text) return;
    setPlainText(text);
}

void MemoBox::keyPressEvent(QKeyEvent* e)
{
    const int key = keyAsciiOf(e->text(), e->key());
    if (key != 0 && key != 9 && key != 27 && !(e->modifiers() & Qt::ControlModifier)) {
        const int out = filter(this, key);
        if (out == 0) {
            e->accept();
            return;
        }
        if (out != key) {
            insertPlainText(out == 13 ? QStringLiteral("\n") : QString(QChar(out)));
            e->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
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
    m_pressed = e->button() == Qt::LeftButton;
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (completesClick(m_pressed, this, e)) emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double-click is no second Click.
    if (e->button() == Qt::LeftButton) emit DblClick();
}

bool Label::byPhrases() const
{
    return wordWrap() && !text().isEmpty() && textFormat() != Qt::RichText &&
           !(textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
}

int Label::textWidth(int width) const
{
    const QMargins m = contentsMargins();
    // A pixel to spare: the lines are measured a character at a time.
    return std::max(1, width - m.left() - m.right() - 2 * margin() - 1);
}

QString Label::shownLines(int width) const
{
    if (!byPhrases()) return text();
    // A caption may break its lines with LF alone, or CR alone, as well as with CR LF.
    QString lines = text();
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return phraseLines(lines.split(u'\n').join(vbCrLf), fontMetrics(), textWidth(width));
}

int Label::heightForWidth(int width) const
{
    if (!byPhrases()) return QLabel::heightForWidth(width);
    const int w = textWidth(width);
    // A line with no place to break is wrapped all the same rather than cut off.
    const QRect lines = fontMetrics().boundingRect(QRect(0, 0, w, 1 << 20), Qt::TextWordWrap | alignment(),
                                                   QString(shownLines(width)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const QMargins m = contentsMargins();
    return lines.height() + m.top() + m.bottom() + 2 * margin();
}

QSize Label::sizeHint() const
{
    const QSize hint = QLabel::sizeHint();
    if (!byPhrases()) return hint;
    return {hint.width(), heightForWidth(hint.width())};
}

void Label::paintEvent(QPaintEvent* e)
{
    if (!byPhrases()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextWordWrap;
    const QString lines = QString(shownLines(width())).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    style()->drawItemText(&painter, room, flags, palette(), isEnabled(), lines, foregroundRole());
}

// --- CommandButton

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat() &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        e->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

QString TwoLineButton::displayText(const QString& caption)
{
    QString out;
    bool inBlank = false;
    for (QChar c : caption.trimmed()) {
        if (c.isSpace()) {
            if (!inBlank) out += u'\n';
            inBlank = true;
        } else {
            out += c;
            inBlank = false;
        }
    }
    return out;
}

QSize TwoLineButton::sizeHint() const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text = displayText(text());
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, opt.text);
    return style()->sizeFromContents(QStyle::CT_PushButton, &opt, textSize, this);
}

void TwoLineButton::paintEvent(QPaintEvent* e)
{
    (void)e;
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text = displayText(text());
    p.drawControl(QStyle::CE_PushButton, opt);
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
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void CheckBox::nextCheckState()
{
    // The user toggles between checked and unchecked only; grey is for code.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    setTristate(false);
}

// --- OptionButton

namespace {
// Clicks of option buttons chosen by an arrow key, sent once the focus has moved to them.
QList<QPointer<OptionButton>>* g_arrowClicks = nullptr;
}  // namespace

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        if (g_arrowClicks) g_arrowClicks->append(this);
        else emit Click();
    });
}

void OptionButton::keyPressEvent(QKeyEvent* e)
{
    const int k = e->key();
    if ((k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Left && k != Qt::Key_Right) || g_arrowClicks) {
        QRadioButton::keyPressEvent(e);
        return;
    }
    // An arrow key moves the focus to the next button of the group and chooses it: GotFocus
    // first, then Click.
    QList<QPointer<OptionButton>> clicks;
    g_arrowClicks = &clicks;
    QRadioButton::keyPressEvent(e);
    g_arrowClicks = nullptr;
    for (const auto& b : clicks)
        if (b) emit b->Click();
}

void OptionButton::setValue(bool value)
{
    if (value || !isChecked()) {
        setChecked(value);
        return;
    }
    // An exclusive group refuses to uncheck its chosen button; code may leave the group empty.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

// --- ComboBox

ComboBox::ComboBox(Style style, QWidget* parent) : QComboBox(parent)
{
    setEditable(style == DropDownCombo);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(16);
    // The wheel over a combo does not take the focus (and so changes nothing).
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && !m_editingFinished) emit Click();
    });
    if (lineEdit()) {
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { emit Change(); });
        lineEdit()->installEventFilter(this);
    }
}

void ComboBox::AddItem(const QString& item, int index)
{
    // Adding an item chooses nothing (Qt would choose the first item of an empty combo).
    const QSignalBlocker block(count() == 0 ? this : nullptr);
    const QString typed = isEditable() ? currentText() : QString();
    if (index < 0 || index >= count()) addItem(item);
    else insertItem(index, item);
    if (count() == 1) {
        setCurrentIndex(-1);
        if (isEditable()) setEditText(typed);
    }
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
    m_pressGivesFocus =
        lineEdit() && e->reason() == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton);
    QComboBox::focusInEvent(e);
    if (m_pressGivesFocus && (focusPolicy() & Qt::TabFocus) && !lineEdit()->hasSelectedText()) lineEdit()->selectAll();
}

void ComboBox::mousePressEvent(QMouseEvent* e)
{
    // A press on the arrow, not on the text: a later click on the text places the caret.
    m_pressGivesFocus = false;
    QComboBox::mousePressEvent(e);
}

bool ComboBox::textMouseEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* e = static_cast<QMouseEvent*>(event);
        const bool focusPress = std::exchange(m_pressGivesFocus, false) && e->button() == Qt::LeftButton;
        QLineEdit* text = lineEdit();
        m_keepingSelection = focusPress && text->hasSelectedText() && text->selectedText() == text->text();
        return m_keepingSelection;
    }
    case QEvent::MouseMove: return m_keepingSelection;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) m_keepingSelection = false;
        return false;
    default: return false;
    }
}

void ComboBox::focusOutEvent(QFocusEvent* e)
{
    m_pressGivesFocus = false;
    m_keepingSelection = false;
    // Leaving an editable combo makes Qt choose the item its text names; that is no Click.
    QScopedValueRollback<bool> guard(m_editingFinished, true);
    QComboBox::focusOutEvent(e);
}

bool ComboBox::stepFromText(const QKeyEvent* e)
{
    // A free-text list steps from the item its text names (an empty text names an empty first
    // item); Qt's own step starts from the item chosen last, or stays on an empty first item.
    const bool down = e->key() == Qt::Key_Down;
    if (!isEditable() || (!down && e->key() != Qt::Key_Up) || (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
        return false;
    const int at = findText(Text(), Qt::MatchExactly);
    const int next = std::clamp(at < 0 ? (down ? 0 : ListCount() - 1) : at + (down ? 1 : -1), 0, ListCount() - 1);
    if (next != at) {
        setListIndex(next);
        setText(List(next));
        lineEdit()->selectAll();
    }
    return true;
}

void ComboBox::keyPressEvent(QKeyEvent* e)
{
    if (stepFromText(e)) {
        e->accept();
        return;
    }
    const int key = keyAsciiOf(e->text(), e->key());
    if (key != 0 && key != 9 && key != 27) {
        const int out = filter(this, key);
        if (out == 0) {
            e->accept();
            return;
        }
    }
    QScopedValueRollback<bool> guard(m_editingFinished,
                                     isEditable() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter));
    QComboBox::keyPressEvent(e);
}

void ComboBox::wheelEvent(QWheelEvent* e)
{
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        if (textMouseEvent(event)) return true;
        if (event->type() == QEvent::KeyPress) {
            auto* e = static_cast<QKeyEvent*>(event);
            if (stepFromText(e)) return true;
            if (handleLineKey(this, lineEdit(), *this, e)) return true;
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
                QScopedValueRollback<bool> guard(m_editingFinished, true);
                return static_cast<QObject*>(lineEdit())->event(event);
            }
        } else if (event->type() == QEvent::FocusOut) {
            QScopedValueRollback<bool> guard(m_editingFinished, true);
            return static_cast<QObject*>(lineEdit())->event(event);
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// --- ListBox

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection is the choice: a press first moves the current row and then selects, the
    // focus moves the current row without selecting, so only a change of selection is a Click.
    connect(this, &QListWidget::itemSelectionChanged, this, &ListBox::selectionMoved);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

void ListBox::Clear()
{
    clear();
    forgetChoice();
}

void ListBox::forgetChoice() { m_chosen = QPersistentModelIndex(); }

QString ListBox::List(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

int ListBox::ListIndex() const
{
    const QModelIndexList chosen = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    return chosen.isEmpty() ? -1 : chosen.first().row();
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count()) return;
    if (index < 0) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

QString ListBox::Text() const { return List(ListIndex()); }

void ListBox::keyPressEvent(QKeyEvent* e)
{
    const bool nothingChosen = ListIndex() < 0;
    const QModelIndex before = currentIndex();
    QListWidget::keyPressEvent(e);
    // An arrow key that has nowhere to go (a list of one item, or the marked item at the end)
    // chooses the item the focus marks, so every list can be chosen from with the arrows.
    const bool arrow = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Home ||
                       e->key() == Qt::Key_End || e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown;
    if (arrow && nothingChosen && ListIndex() < 0 && before.isValid() && currentIndex() == before)
        setCurrentRow(before.row(), QItemSelectionModel::ClearAndSelect);
}

void ListBox::selectionMoved()
{
    const int row = ListIndex();
    const QModelIndex chosen = row >= 0 ? model()->index(row, 0) : QModelIndex();
    if (chosen == QModelIndex(m_chosen)) return;
    m_chosen = chosen;
    if (row >= 0) emit Click();
}

// --- Frame

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void Frame::mousePressEvent(QMouseEvent* e)
{
    QGroupBox::mousePressEvent(e);
    m_pressed = e->button() == Qt::LeftButton;
}

void Frame::mouseReleaseEvent(QMouseEvent* e)
{
    QGroupBox::mouseReleaseEvent(e);
    if (completesClick(m_pressed, this, e)) emit Click();
}

void Frame::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) emit DblClick();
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
