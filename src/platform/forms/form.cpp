#include "platform/forms/form.h"

#include "platform/forms/controls.h"
#include "platform/forms/screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace vb {

// Follows the focus within each form for the controls' focus events and Validate (see
// controls.h), and holds back the click whose focus Validate refused.
class FocusTracker : public QObject {
public:
    static void install()
    {
        static QPointer<FocusTracker> tracker;
        if (!tracker && qApp) tracker = new FocusTracker(qApp);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusTracker(QApplication* app) : QObject(app)
    {
        connect(app, &QApplication::focusChanged, this, &FocusTracker::focusChanged);
        app->installEventFilter(this);
    }
    static FocusSupport* support(QWidget* w) { return dynamic_cast<FocusSupport*>(w); }
    static QWidget* controlOf(QWidget* w, Form* form);
    void focusChanged(QWidget* old, QWidget* now);
    bool m_validating = false;
};

// The control a focused widget belongs to: the outermost of our controls around it (a grid's
// inner table, a combo's text box), else the list or grid whose editor it is, else itself.
QWidget* FocusTracker::controlOf(QWidget* w, Form* form)
{
    QWidget* control = nullptr;
    QWidget* view = nullptr;
    for (QWidget* p = w; p && p != form; p = p->parentWidget()) {
        if (support(p)) control = p;
        if (!view && qobject_cast<QAbstractItemView*>(p)) view = p;
    }
    return control ? control : view ? view : w;
}

void FocusTracker::focusChanged(QWidget* old, QWidget* now)
{
    (void)old;
    if (!now || m_validating) return;
    auto* form = qobject_cast<Form*>(now->window());
    if (!form || !form->isVisible() || form->m_unloading || form->m_unloaded || FormRegistry::instance().ending())
        return;
    // The control that has the focus is always marked, however the focus got there (Qt marks it
    // only after the Tab key, not after a click or the Enter idiom; showing a window unmarks it).
    if (!form->testAttribute(Qt::WA_KeyboardFocusChange)) {
        form->setAttribute(Qt::WA_KeyboardFocusChange, true);
        now->update();
    }
    QWidget* control = controlOf(now, form);
    QPointer<QWidget> prev = form->m_focusControl;
    if (control == prev) return;
    form->m_refusedClick = nullptr;
    form->m_refocusPending = nullptr;
    if (prev && prev->window() == form) {
        FocusSupport* leaving = support(prev);
        FocusSupport* coming = support(control);
        if (leaving && leaving->onValidate && (!coming || coming->CausesValidation())) {
            bool cancel = false;
            {
                QScopedValueRollback<bool> guard(m_validating, true);
                leaving->onValidate(cancel);
            }
            if (cancel && prev) {
                form->m_refusedClick = control;
                if (prev->isEnabled() && prev->isVisible()) prev->setFocus(Qt::OtherFocusReason);
                else form->m_refocusPending = prev;
                return;
            }
        }
    }
    form->m_focusControl = control;
    QPointer<QWidget> coming(control);
    if (prev && prev->window() == form)
        if (FocusSupport* s = support(prev)) s->emitLostFocus();
    if (coming && form->m_focusControl == coming)
        if (FocusSupport* s = support(coming)) s->emitGotFocus();
}

bool FocusTracker::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    auto* form = w ? qobject_cast<Form*>(w->window()) : nullptr;
    if (!form || !form->m_refusedClick) return false;
    QWidget* refused = form->m_refusedClick;
    if (w != refused && !refused->isAncestorOf(w)) return false;
    // The press whose focus Validate refused does not reach its control, nor does its release.
    if (t == QEvent::MouseButtonRelease) form->m_refusedClick = nullptr;
    return true;
}

void SetFocus(QWidget* control)
{
    if (!control) return;
    // On a form that is not active this only notes the control; activating the form then gives
    // it the focus (and its GotFocus).
    control->setFocus(Qt::OtherFocusReason);
    auto* form = qobject_cast<Form*>(control->window());
    auto& reg = FormRegistry::instance();
    if (form && form->isVisible() && reg.activeForm() != form) reg.activateByProgram(form);
}

QRect placeWithin(const QRect& available, const QSize& size, const QMargins& frame, const QPoint& centre)
{
    const int w = std::max(1, std::min(size.width(), available.width() - frame.left() - frame.right()));
    const int h = std::max(1, std::min(size.height(), available.height() - frame.top() - frame.bottom()));
    QRect r(QPoint(centre.x() - w / 2, centre.y() - h / 2), QSize(w, h));
    // The frame's right and bottom edges first, so that the title bar wins when nothing fits.
    if (r.right() + frame.right() > available.right()) r.moveRight(available.right() - frame.right());
    if (r.bottom() + frame.bottom() > available.bottom()) r.moveBottom(available.bottom() - frame.bottom());
    if (r.left() - frame.left() < available.left()) r.moveLeft(available.left() + frame.left());
    if (r.top() - frame.top() < available.top()) r.moveTop(available.top() + frame.top());
    return r;
}

Form::Form(const char* name, Kind kind)
    : QWidget(nullptr, kind == Kind::Dialog ? (Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                 Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint)
                                              : Qt::Window)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_DeleteOnClose, false);
    FocusTracker::install();
}

Form::~Form() { FormRegistry::instance().hidden(this); }

void Form::setOwner(Form* owner)
{
    if (!owner || owner == this) return;
    winId();
    owner->winId();
    if (windowHandle() && owner->windowHandle()) windowHandle()->setTransientParent(owner->windowHandle());
}

void Form::placeOnFirstShow(Form* owner)
{
    if (m_placed) return;
    m_placed = true;
    if (!testAttribute(Qt::WA_Resized)) adjustSize();
    // Forms open in the middle of their owner, or of the screen, as they were designed to, and
    // always wholly inside the screen's available area, title bar included.
    QScreen* s = owner && owner->isVisible() ? owner->screen() : screen();
    if (!s) return;
    const QRect available = s->availableGeometry();
    const QPoint centre = owner && owner->isVisible() ? owner->frameGeometry().center() : available.center();
    // Before the first show the window manager has not told us the frame: take the style's
    // title bar and a thin border, or what another window of ours already has.
    QMargins frame(4, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4, 4, 4);
    if (owner && owner->isVisible()) {
        const QRect outer = owner->frameGeometry();
        const QRect inner = owner->geometry();
        if (outer != inner)
            frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
    }
    const QRect r = placeWithin(available, size(), frame, centre);
    if (r.size() != size()) resize(r.size());
    // A form whose layout cannot shrink that far keeps its title bar on the screen.
    const QRect placed = size() == r.size() ? r : placeWithin(available, size(), frame, centre);
    move(placed.topLeft() - QPoint(frame.left(), frame.top()));
}

void Form::focusControlEnabledAgain(QWidget* control)
{
    if (!control || m_refocusPending != control) return;
    m_refocusPending = nullptr;
    control->setFocus(Qt::OtherFocusReason);
}

void Form::Show(int style, Form* owner)
{
    auto& reg = FormRegistry::instance();
    if (reg.ending() || m_unloaded) return;
    placeOnFirstShow(owner);
    if (style != vbModal) {
        setOwner(owner);
        if (!isVisible()) show();
        raise();
        activateWindow();
        reg.shown(this);
        return;
    }
    if (isShownModal()) return;
    if (isVisible()) hide();
    setOwner(owner ? owner : reg.activeForm());
    setWindowModality(Qt::ApplicationModal);
    m_shownModal = true;
    QPointer<Form> self(this);
    show();
    raise();
    activateWindow();
    reg.shown(this);
    if (self && isVisible() && !m_unloaded) {
        if (reg.testMode()) {
            reg.reportUnansweredModal(this);
            if (self && !m_unloaded) reg.unload(this, vbFormCode);
            if (self && isVisible()) hide();
        } else {
            QEventLoop loop;
            m_modalLoop = &loop;
            loop.exec();
            if (self) m_modalLoop = nullptr;
        }
    }
    if (self) {
        m_shownModal = false;
        if (!isVisible()) setWindowModality(Qt::NonModal);
    }
}

void Form::Hide()
{
    if (isVisible()) hide();
    if (m_modalLoop) m_modalLoop->quit();
    FormRegistry::instance().hidden(this);
}

bool Form::Unload() { return FormRegistry::instance().unload(this, vbFormCode); }

void Form::setMousePointer(int pointer)
{
    if (pointer == vbHourglass) setCursor(Qt::WaitCursor);
    else unsetCursor();
}

void Form::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (m_unloading || m_unloaded) return;
    FormRegistry::instance().unload(this, vbFormControlMenu);
}

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) FormRegistry::instance().windowSystemActivated(this);
    return QWidget::event(event);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_cancelButton && m_cancelButton->isEnabled() &&
        m_cancelButton->isVisible()) {
        m_cancelButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {

bool takesTabFocus(QWidget* w, QWidget* window)
{
    // Qt takes the tab stop from the buttons of an option group; the group is a stop here.
    const Qt::FocusPolicy needed = qobject_cast<QRadioButton*>(w) ? Qt::ClickFocus : Qt::TabFocus;
    return w && w->window() == window && (w->focusPolicy() & needed) && w->isEnabled() &&
           w->isVisibleTo(window) && !w->focusProxy();
}

// The group of an option button: the auto-exclusive option buttons of its parent.
bool sameGroup(const QRadioButton* a, const QWidget* b)
{
    auto* rb = qobject_cast<const QRadioButton*>(b);
    return rb && rb != a && a->autoExclusive() && rb->autoExclusive() && rb->parentWidget() == a->parentWidget();
}

std::vector<QRadioButton*> groupOf(QRadioButton* r, QWidget* window)
{
    std::vector<QRadioButton*> out;
    if (!r->autoExclusive() || !r->parentWidget()) return {r};
    for (QRadioButton* o : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if ((o == r || sameGroup(r, o)) && takesTabFocus(o, window)) out.push_back(o);
    return out;
}

// The button at which a group stands in the tab chain: its first in the form's chain.
QRadioButton* anchorOf(QRadioButton* r, QWidget* window)
{
    const std::vector<QRadioButton*> group = groupOf(r, window);
    int guard = 0;
    for (QWidget* w = window->nextInFocusChain(); w && w != window && guard < 100000; w = w->nextInFocusChain(), ++guard)
        if (std::find(group.begin(), group.end(), w) != group.end()) return static_cast<QRadioButton*>(w);
    return r;
}

}  // namespace

bool Form::focusNextPrevChild(bool next)
{
    // A group of option buttons is one stop of the tab chain, where its first button stands,
    // and is entered at its chosen button.
    QWidget* from = focusWidget();
    if (!from) return QWidget::focusNextPrevChild(next);
    auto* fromOption = qobject_cast<QRadioButton*>(from);
    // Leaving a group goes on from where the group stands.
    QWidget* start = fromOption ? anchorOf(fromOption, this) : from;
    QWidget* w = start;
    for (int guard = 0; guard < 100000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start) break;
        if (!takesTabFocus(w, this)) continue;
        QWidget* target = w;
        if (auto* option = qobject_cast<QRadioButton*>(w)) {
            if (fromOption && sameGroup(fromOption, option)) continue;
            if (anchorOf(option, this) != option) continue;
            for (QRadioButton* o : groupOf(option, this))
                if (o->isChecked()) target = o;
        }
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

FormRegistry& FormRegistry::instance()
{
    static FormRegistry registry;
    return registry;
}

Form* FormRegistry::find(const std::type_index& type) const
{
    for (const auto& [t, f] : m_forms)
        if (t == type) return f;
    return nullptr;
}

std::vector<Form*> FormRegistry::loadedForms() const
{
    std::vector<Form*> out;
    for (const auto& entry : m_forms) out.push_back(entry.second);
    return out;
}

void FormRegistry::add(const std::type_index& type, Form* form) { m_forms.emplace_back(type, form); }

void FormRegistry::load(Form* form) { form->Form_Load(); }

void FormRegistry::forget(Form* form)
{
    m_forms.erase(std::remove_if(m_forms.begin(), m_forms.end(), [form](const auto& e) { return e.second == form; }),
                  m_forms.end());
    m_recent.erase(std::remove(m_recent.begin(), m_recent.end(), form), m_recent.end());
    m_expectedSystemActivation.erase(
        std::remove(m_expectedSystemActivation.begin(), m_expectedSystemActivation.end(), form),
        m_expectedSystemActivation.end());
    if (m_active == form) m_active = nullptr;
}

bool FormRegistry::unload(Form* form, int unloadMode)
{
    if (!form || form->m_unloading || form->m_unloaded) return true;
    if (m_ending) return true;
    QPointer<Form> guard(form);
    form->m_unloading = true;
    bool cancel = false;
    form->Form_QueryUnload(cancel, unloadMode);
    if (guard && !cancel && !form->m_unloaded && !m_ending) form->Form_Unload(cancel);
    if (!guard) return true;
    form->m_unloading = false;
    if (form->m_unloaded) return true;
    if (m_ending) return true;
    if (cancel) return false;
    form->m_unloaded = true;
    const bool wasActive = m_active == form;
    forget(form);
    if (form->isVisible()) form->hide();
    if (form->m_modalLoop) form->m_modalLoop->quit();
    dispose(form);
    if (wasActive) passActivation(form);
    return true;
}

void FormRegistry::dispose(Form* form)
{
    // Qt goes on using the window it takes the focus from until it has told everyone of the
    // change, the Activate of the form that gets the focus included. A form unloaded outside any
    // event (by a test or the start-up code) would be deleted by the first events run inside that
    // Activate; while the focus is on its window it waits for Qt's last word on the change.
    QWindow* window = form->windowHandle();
    if (!window || QGuiApplication::focusWindow() != window) {
        form->deleteLater();
        return;
    }
    m_disposing.emplace_back(form);
    QObject::connect(window, &QWindow::activeChanged, form, [this, form, window] {
        if (QGuiApplication::focusWindow() == window) return;
        std::erase(m_disposing, form);
        form->deleteLater();
    });
}

void FormRegistry::unloadAll()
{
    // In load order; a form's unload handler may unload others, so look again each time.
    std::vector<Form*> pending = loadedForms();
    for (Form* f : pending) {
        if (m_ending) return;
        if (find(typeid(*f)) == f) unload(f, vbFormCode);
    }
}

void FormRegistry::activate(Form* form)
{
    if (form == m_active || m_ending) return;
    m_active = form;
    m_recent.erase(std::remove(m_recent.begin(), m_recent.end(), form), m_recent.end());
    m_recent.insert(m_recent.begin(), form);
    QPointer<Form> guard(form);
    form->Form_Activate();
    if (m_testMode && guard && m_active == form && form->isVisible() && !form->m_unloaded) activateWindow(form);
}

void FormRegistry::activateWindow(Form* form)
{
    // Tests have no window manager: the window is made active at once, and the window system's
    // own late activations are taken in here, not later in the middle of a test.
    QScopedValueRollback<bool> guard(m_activatingWindow, true);
    QPointer<Form> f(form);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (f && f->isVisible() && QApplication::activeWindow() != f) {
        QApplication::setActiveWindow(f);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void FormRegistry::activateByProgram(Form* form)
{
    if (!form || m_ending || form->m_unloaded) return;
    if (!m_testMode) {
        m_expectedSystemActivation.push_back(form);
        form->activateWindow();
    }
    activate(form);
}

void FormRegistry::shown(Form* form)
{
    if (m_ending) return;
    m_showLog.push_back(form->objectName());
    if (!m_testMode) m_expectedSystemActivation.push_back(form);
    QPointer<Form> guard(form);
    activate(form);
    if (!guard || form->m_unloaded) return;
    auto it = m_hooks.find(typeid(*form));
    if (it != m_hooks.end() && !it->second.empty()) {
        auto hook = std::move(it->second.front());
        it->second.erase(it->second.begin());
        hook(*form);
    }
}

void FormRegistry::hidden(Form* form)
{
    if (m_active != form) return;
    passActivation(form);
}

void FormRegistry::passActivation(Form* form)
{
    m_active = nullptr;
    if (m_ending) return;
    // Activation passes to the form that was active before, as the window system does.
    for (Form* f : m_recent) {
        if (f != form && f->isVisible() && !f->m_unloaded) {
            activate(f);
            return;
        }
    }
}

void FormRegistry::windowSystemActivated(Form* form)
{
    if (m_activatingWindow || m_ending || form->m_unloaded || !form->isVisible()) return;
    auto it = std::find(m_expectedSystemActivation.begin(), m_expectedSystemActivation.end(), form);
    if (it != m_expectedSystemActivation.end()) {
        m_expectedSystemActivation.erase(it);
        return;
    }
    // Coming back from another application to the same form is no activation.
    activate(form);
}

void FormRegistry::end()
{
    if (m_ending) return;
    m_ending = true;
    std::vector<Form*> all = loadedForms();
    m_forms.clear();
    m_recent.clear();
    m_active = nullptr;
    for (Form* f : all) {
        f->m_unloaded = true;
        f->hide();
        if (f->m_modalLoop) f->m_modalLoop->quit();
        dispose(f);
    }
    resetScreenPointer();
    if (m_endHandler) {
        m_endHandler();
    } else {
        QCoreApplication::exit(0);
        // An end before the event loop runs quits as soon as it does.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

void FormRegistry::whenShown(const std::type_index& type, std::function<void(Form&)> hook)
{
    m_hooks[type].push_back(std::move(hook));
}

void FormRegistry::resetForTesting()
{
    std::vector<Form*> all = loadedForms();
    m_forms.clear();
    m_recent.clear();
    m_active = nullptr;
    m_expectedSystemActivation.clear();
    for (Form* f : all) {
        f->m_unloaded = true;
        if (f->m_modalLoop) f->m_modalLoop->quit();
        delete f;
    }
    for (const QPointer<Form>& f : std::exchange(m_disposing, {})) delete f.data();
    m_hooks.clear();
    m_showLog.clear();
    m_ending = false;
    resetScreenPointer();
}

void setObjectNames(const char* names, std::initializer_list<QObject*> controls)
{
    const QStringList list = QString::fromLatin1(names).split(QLatin1Char(','));
    Q_ASSERT(list.size() == static_cast<qsizetype>(controls.size()));
    int i = 0;
    for (QObject* c : controls) {
        if (c && i < list.size()) c->setObjectName(list.at(i).trimmed());
        ++i;
    }
}

void UnloadAllForms() { FormRegistry::instance().unloadAll(); }

void End() { FormRegistry::instance().end(); }

}  // namespace vb
