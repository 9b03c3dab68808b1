#include "platform/forms/form.h"

#include "platform/forms/screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QScreen>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>

namespace vb {

Form::Form(const char* name, Kind kind)
    : QWidget(nullptr, kind == Kind::Dialog ? (Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                 Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint)
                                              : Qt::Window)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_DeleteOnClose, false);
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
    // Forms open in the middle of their owner, or of the screen, as they were designed to.
    QRect area;
    if (owner && owner->isVisible()) area = owner->frameGeometry();
    else if (QScreen* s = screen()) area = s->availableGeometry();
    if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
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
        if (!reg.testMode()) activateWindow();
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
    if (!reg.testMode()) activateWindow();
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
    form->deleteLater();
    if (wasActive) passActivation(form);
    return true;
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
    if (m_testMode || m_ending || form->m_unloaded) return;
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
        f->deleteLater();
    }
    resetScreenPointer();
    if (m_endHandler) {
        m_endHandler();
    } else {
        QCoreApplication::exit(0);
        // An end before the event loop runs (a second instance at start-up) quits as soon as it does.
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
