#pragma once
// Real input for form tests: every helper sends the events a person's mouse, keyboard or the
// window's close box send, to the widget a person would aim at, and fails the test when that
// person could not do it (control missing, hidden, disabled, or its window blocked by a modal
// form). Controls are found by their object names, which are their control names.
//
//     auto& d = vb::form<dlgCarType>();
//     ui::clickRow(ui::child<db::DataList>(&d, "dlstCarSec"), 1);
//     ui::click(ui::child(&d, "OKButton"));
//
//     auto hook = ui::whenShown<dlgDay>([](dlgDay& d) { ui::type(d.txtHiduke, "2026/12/1"); ui::enter(d.OKButton); });
//     ... the code that opens dlgDay modal ...
//     EXPECT_TRUE(hook.ran());
#include "platform/forms/form.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace ui {

// The widget named objectName under root (root itself included); fails and gives nullptr when
// there is none, or when it is not a W.
QWidget* findChildWidget(QWidget* root, const QString& objectName, const char* typeName,
                         const std::function<bool(QWidget*)>& isType);
template <class W = QWidget>
W* child(QWidget* root, const QString& objectName)
{
    QWidget* w = findChildWidget(root, objectName, W::staticMetaObject.className(),
                                 [](QWidget* x) { return qobject_cast<W*>(x) != nullptr; });
    return qobject_cast<W*>(w);
}

// Fails unless w can take a person's input: it exists, is visible and enabled, and no modal
// form blocks its window. Then makes its window the active one, as a click on it would.
bool reachable(QWidget* w);

// A left click at the centre of w (buttons, labels, frames, boxes), or on the box of a check box
// or option button.
void click(QWidget* w);
// A person's double-click at the centre of w: press, release, second press (double-click), release.
void doubleClick(QWidget* w);
// Scrolls row into view and clicks the view's viewport at the item's visual rectangle.
void clickRow(QAbstractItemView* view, int row, int column = 0);
// The same with a double-click.
void doubleClickRow(QAbstractItemView* view, int row, int column = 0);

// Gives w the focus as a click on it would, when it does not have it; fails when it cannot.
bool focus(QWidget* w);
// Focuses w, then types text key by key (any text, Japanese included).
void type(QWidget* w, const QString& text);
// Focuses w, then presses one key (with modifiers) on it.
void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = {});
// Tab, Enter and Escape pressed on w (focused first).
void tab(QWidget* from);
void backtab(QWidget* from);
void enter(QWidget* w);
void escape(QWidget* w);
// The mouse wheel turned over w: steps > 0 away from the user (up), < 0 towards (down).
void wheel(QWidget* w, int steps);
// Opens the combo's drop-down with the keyboard and clicks the item at index in it.
void chooseComboItem(QComboBox* combo, int index);

// The close box of the form's window (a spontaneous close event).
void closeBox(vb::Form& f);

// The widget that has the keyboard focus now (nullptr when none).
QWidget* focused();
// Presses Enter in from and in each box it reaches, steps times in all; gives the boxes reached.
std::vector<QWidget*> enterWalk(QWidget* from, int steps);
// True when b stands after a as a person reads the window: on a lower row, or further right
// on the same row.
bool readsAfter(QWidget* a, QWidget* b);
// Fails for each widget of next that does not read after the one before it (first before all).
void expectReadingOrder(QWidget* first, const std::vector<QWidget*>& next);

std::string typeName(const std::type_info& type);

// Drives a modal form from code queued before it opens: fn runs when the form of class F is
// next shown. The hook fails the test at its end of scope when the form was never shown.
class ShowHook {
public:
    explicit ShowHook(std::string formClass) : m_ran(std::make_shared<bool>(false)), m_formClass(std::move(formClass)) {}
    ShowHook(ShowHook&&) = default;
    ~ShowHook()
    {
        if (m_ran && !*m_ran) ADD_FAILURE() << "the form " << m_formClass << " was never shown";
    }
    bool ran() const { return *m_ran; }
    std::shared_ptr<bool> flag() const { return m_ran; }

private:
    std::shared_ptr<bool> m_ran;
    std::string m_formClass;
};

template <class F>
[[nodiscard]] ShowHook whenShown(std::function<void(F&)> fn)
{
    ShowHook hook(typeName(typeid(F)));
    auto ran = hook.flag();
    vb::whenShown<F>([fn, ran](F& f) {
        *ran = true;
        fn(f);
    });
    return hook;
}

}  // namespace ui
