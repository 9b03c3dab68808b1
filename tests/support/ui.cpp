/*
 * Drives Qt widgets as a person would, for tests. Before acting, each action checks through
 * reachable that the control is visible, enabled, not blocked by an unrelated modal form and in
 * the active window; if not, it records a gtest failure naming the control and does nothing.
 * Clicks aim at a check box's indicator or at the middle of the control. Typing and keys first go
 * through focus, then to whichever widget ends up holding the focus. List and grid items are
 * scrolled into view before their viewport is clicked. The last helpers check Enter-key walks and
 * the reading order of controls by their geometry.
 */
#include "ui.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QCoreApplication>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/QSpontaneKeyEvent>
#include <QtTest/QTest>
#include <cxxabi.h>
#include <cstdlib>

namespace ui {

namespace {

// Names a control as window.control in failure messages, using the class name when the control has
// no object name; a top-level window is named alone.
std::string describe(const QWidget* w)
{
    if (!w) return "(no control)";
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    const QWidget* win = w->window();
    if (win && win != w) return (win->objectName() + QLatin1Char('.') + name).toStdString();
    return name.toStdString();
}

// True when modal is window itself or one of the windows it was opened from, so that it does
// not block window.
bool ownedBy(const QWidget* window, const QWidget* modal)
{
    // The first loop returns false when window is among the windows the modal was opened from, so
    // the modal blocks it. The second returns true when the modal is among the windows that window
    // was opened from.
    if (window == modal) return true;
    const QWindow* w = window->windowHandle();
    for (const QWindow* m = modal->windowHandle(); w && m; m = m->transientParent())
        if (m == w) return false;
    // A window opened from the modal form (a message box, a dialog of its own) is not blocked.
    for (const QWindow* p = w ? w->transientParent() : nullptr; p; p = p->transientParent())
        if (p == modal->windowHandle()) return true;
    return false;
}

void sendSpontaneous(QWidget* receiver, QEvent* e)
{
    // Marked spontaneous, the event looks to Qt as if it came from the window system, like a real
    // wheel turn or close from the user; notify delivers it before returning.
    QSpontaneKeyEvent::setSpontaneous(e);
    qApp->notify(receiver, e);
}

// The widget that receives keys typed at w: w, or the widget w hands its focus to.
bool holdsFocus(QWidget* w)
{
    QWidget* f = QApplication::focusWidget();
    if (!f) return false;
    // Also true when the focus sits on a child of w, or when w and the focus widget are tied by a
    // focus proxy in either direction.
    return f == w || w->isAncestorOf(f) || f->focusProxy() == w || w->focusProxy() == f;
}

QModelIndex itemAt(QAbstractItemView* view, int row, int column)
{
    if (!view || !view->model()) {
        ADD_FAILURE() << "no list or grid to click in";
        return {};
    }
    // The index is taken under the view's root index, so a view that shows a subtree counts its
    // rows from there.
    const QModelIndex index = view->model()->index(row, column, view->rootIndex());
    if (!index.isValid()) {
        ADD_FAILURE() << describe(view) << " has no item at row " << row << ", column " << column << " (it has "
                      << view->model()->rowCount(view->rootIndex()) << " rows)";
        return {};
    }
    // The view is scrolled first. The item's visual rect must then be valid and overlap the
    // viewport, or the click is refused.
    view->scrollTo(index);
    const QRect r = view->visualRect(index);
    if (!r.isValid() || !view->viewport()->rect().intersects(r)) {
        ADD_FAILURE() << describe(view) << ": row " << row << ", column " << column << " cannot be brought into view";
        return {};
    }
    return index;
}

}  // namespace

QWidget* findChildWidget(QWidget* root, const QString& objectName, const char* typeName,
                         const std::function<bool(QWidget*)>& isType)
{
    if (!root) {
        ADD_FAILURE() << "no form to look for " << objectName.toStdString() << " in";
        return nullptr;
    }
    // root itself counts when it bears the name; otherwise findChild searches all descendants, and
    // returns one of them when several share the name.
    QWidget* found = root->objectName() == objectName ? root : root->findChild<QWidget*>(objectName);
    if (!found) {
        ADD_FAILURE() << describe(root) << " has no control named " << objectName.toStdString();
        return nullptr;
    }
    if (!isType(found)) {
        ADD_FAILURE() << describe(found) << " is a " << found->metaObject()->className() << ", not a " << typeName;
        return nullptr;
    }
    return found;
}

bool reachable(QWidget* w)
{
    if (!w) {
        ADD_FAILURE() << "no control to use";
        return false;
    }
    if (!w->isVisible()) {
        ADD_FAILURE() << describe(w) << " is not visible";
        return false;
    }
    if (!w->isEnabled()) {
        ADD_FAILURE() << describe(w) << " is disabled";
        return false;
    }
    QWidget* window = w->window();
    // A modal form blocks w unless w's window is that modal form or was opened from it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !ownedBy(window, modal)) {
        ADD_FAILURE() << describe(w) << " cannot be reached: the modal form " << describe(modal) << " is open";
        return false;
    }
    // A closed drop-down can leave the window named active while no window has the focus.
    if (QApplication::activeWindow() != window || !window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
    }
    return true;
}

// Where a person aims: the box of a check box or option button (their widget may be far wider
// than box and caption), else the middle.
QPoint aimAt(QWidget* w)
{
    const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
    if (check || qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(w);
        o.text = static_cast<QAbstractButton*>(w)->text();
        // The style's indicator rectangle for this button's options; its centre is where the click
        // lands, and an invalid rectangle falls back to the widget's middle.
        const QRect box = w->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &o, w);
        if (box.isValid()) return box.center();
    }
    return w->rect().center();
}

void click(QWidget* w)
{
    if (!reachable(w)) return;
    QTest::mouseClick(w, Qt::LeftButton, {}, aimAt(w));
}

void doubleClick(QWidget* w)
{
    if (!reachable(w)) return;
    const QPoint p = aimAt(w);
    // Press, release, double-click, release is the sequence a real double-click produces, so
    // widgets that act on the first click or on a release see it too.
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    QTest::mouseDClick(w, Qt::LeftButton, {}, p);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
}

void clickRow(QAbstractItemView* view, int row, int column)
{
    if (!reachable(view)) return;
    const QModelIndex index = itemAt(view, row, column);
    if (!index.isValid()) return;
    // The click goes to the viewport, because visualRect is given in viewport coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void doubleClickRow(QAbstractItemView* view, int row, int column)
{
    if (!reachable(view)) return;
    const QModelIndex index = itemAt(view, row, column);
    if (!index.isValid()) return;
    const QPoint p = view->visualRect(index).center();
    QWidget* vp = view->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, p);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, p);
    QTest::mouseDClick(vp, Qt::LeftButton, {}, p);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, p);
}

bool focus(QWidget* w)
{
    if (!reachable(w)) return false;
    if (holdsFocus(w)) return true;
    // A widget without click focus can still take the focus through its proxy; one with neither is
    // refused before setFocus.
    if (!(w->focusPolicy() & Qt::ClickFocus) && !w->focusProxy()) {
        ADD_FAILURE() << describe(w) << " does not take the focus";
        return false;
    }
    w->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    if (!holdsFocus(w)) {
        ADD_FAILURE() << describe(w) << " did not get the focus; " << describe(QApplication::focusWidget()) << " has it";
        return false;
    }
    return true;
}

void type(QWidget* w, const QString& text)
{
    if (!focus(w)) return;
    // One key event per character with the character as its text, as a keyboard or the input
    // method hands each committed character over.
    for (int i = 0; i < text.size(); ++i) {
        QString ch(text.at(i));
        // A surrogate pair is sent as one event holding both halves, so a character outside the
        // BMP arrives whole; a lone high surrogate at the end is sent alone.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) ch += text.at(++i);
        // The focus widget is looked up again for each character, since a typed character may move
        // the focus.
        QWidget* target = QApplication::focusWidget();
        if (!target) {
            ADD_FAILURE() << "the focus went away while typing into " << describe(w);
            return;
        }
        const ushort u = ch.at(0).unicode();
        // Only ASCII characters get a key code ('a' gives Qt::Key_A); others, such as kana, travel
        // as text with Qt::Key_unknown.
        const Qt::Key code = u < 128 ? QTest::asciiToKey(static_cast<char>(u)) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, target, code, ch, Qt::NoModifier);
    }
}

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m)
{
    if (!focus(w)) return;
    QTest::keyClick(QApplication::focusWidget(), k, m);
}

void tab(QWidget* from) { key(from, Qt::Key_Tab); }

void backtab(QWidget* from) { key(from, Qt::Key_Backtab, Qt::ShiftModifier); }

void enter(QWidget* w) { key(w, Qt::Key_Return); }

void escape(QWidget* w) { key(w, Qt::Key_Escape); }

void wheel(QWidget* w, int steps)
{
    if (!reachable(w) || steps == 0) return;
    const QPointF local = QPointF(w->rect().center());
    // One notch is 120 units of vertical angle delta, and positive steps turn the wheel away from
    // the user; steps -2 gives a delta of -240.
    QWheelEvent e(local, QPointF(w->mapToGlobal(local.toPoint())), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    sendSpontaneous(w, &e);
}

void chooseComboItem(QComboBox* combo, int index)
{
    if (!focus(combo)) return;
    if (index < 0 || index >= combo->count()) {
        ADD_FAILURE() << describe(combo) << " has no item " << index << " (it has " << combo->count() << ")";
        return;
    }
    // F4 opens the combo box's popup, and the list must be visible afterwards.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QAbstractItemView* list = combo->view();
    if (!list || !list->isVisible()) {
        ADD_FAILURE() << "the drop-down of " << describe(combo) << " did not open";
        return;
    }
    // The item is taken from the column the combo box shows, so the row matches index.
    const QModelIndex item = itemAt(list, index, combo->modelColumn());
    if (!item.isValid()) return;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    // A click on an item closes the popup; a list that is still visible means the choice did not
    // take.
    if (list->isVisible()) ADD_FAILURE() << "the drop-down of " << describe(combo) << " stayed open";
    // The closed drop-down hands activation back to the form through posted events; let them
    // arrive now, so that the next control's window is not deactivated under it.
    QCoreApplication::processEvents();
}

void closeBox(vb::Form& f)
{
    if (!f.isVisible()) {
        ADD_FAILURE() << describe(&f) << " is not shown: it has no close box to click";
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !ownedBy(&f, modal)) {
        ADD_FAILURE() << "the close box of " << describe(&f) << " cannot be reached: the modal form "
                      << describe(modal) << " is open";
        return;
    }
    // The close event is spontaneous, as one from the title bar's close box is, so the form's
    // closeEvent can tell it apart from a call to close().
    QCloseEvent e;
    sendSpontaneous(&f, &e);
}

std::string typeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, hence the free. When demangling fails (status not 0),
    // the mangled name is kept, and free(nullptr) does nothing.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

QWidget* focused() { return QApplication::focusWidget(); }

std::vector<QWidget*> enterWalk(QWidget* from, int steps)
{
    std::vector<QWidget*> reached;
    QWidget* at = from;
    // The walk stops early once Enter leaves no focus widget; that null is still pushed, so the
    // vector then ends with nullptr.
    for (int i = 0; i < steps && at; ++i) {
        enter(at);
        at = focused();
        reached.push_back(at);
    }
    return reached;
}

bool readsAfter(QWidget* a, QWidget* b)
{
    // A null control, or two controls in different windows, never count as reading after each
    // other.
    if (!a || !b || a->window() != b->window()) return false;
    const QRect ra(a->mapTo(a->window(), QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(b->window(), QPoint(0, 0)), b->size());
    // Boxes of one row may differ a little in height; their centres share the row.
    const bool sameRow = rb.top() < ra.bottom() && ra.top() < rb.bottom();
    // Two boxes share a row when their vertical ranges overlap; then b must start right of a,
    // otherwise b must start at or below a's bottom. With a at y 10–30 and b at y 12–32, 12 < 30
    // and 10 < 32, so they are one row.
    return sameRow ? rb.left() > ra.left() : rb.top() >= ra.bottom();
}

void expectReadingOrder(QWidget* first, const std::vector<QWidget*>& next)
{
    QWidget* previous = first;
    for (QWidget* w : next) {
        // Each control is compared with the one before it, starting from first, so the whole chain
        // must read in order.
        EXPECT_TRUE(readsAfter(previous, w)) << previous->objectName().toStdString() << " -> " << w->objectName().toStdString();
        previous = w;
    }
}

}  // namespace ui
