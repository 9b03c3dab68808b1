#pragma once
// Forms as the old runtime had them: one default instance per form class, loaded on first use,
// shown modal or modeless (with or without owner), hidden, unloaded (QueryUnload tells the
// close box from an unload by code), and an Activate event that fires when activation passes
// from another form of this program to the form.
#include <QAbstractButton>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <map>
#include <typeindex>
#include <vector>

class QEventLoop;
class QAbstractButton;

namespace vb {

enum ShowStyle { vbModeless = 0, vbModal = 1 };
enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3, vbFormOwner = 5 };
enum MousePointer { vbDefault = 0, vbHourglass = 11 };

class Form : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Window, Dialog };
    Form(const char* name, Kind kind);
    ~Form() override;

    // Show modeless returns at once; Show modal returns when the form is hidden or unloaded.
    void Show(int style = vbModeless, Form* owner = nullptr);
    void Hide();
    // "Unload Me": QueryUnload and Unload handlers run (unload mode: by code); the form is
    // destroyed later and the next use of its class makes a fresh default instance.
    bool Unload();

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    bool Visible() const { return isVisible(); }
    void setMousePointer(int pointer);
    bool isUnloading() const { return m_unloading; }
    bool isShownModal() const { return m_modalLoop != nullptr || m_shownModal; }

    // Esc clicks this button, as a button marked Cancel did.
    void setCancelButton(QAbstractButton* button) { m_cancelButton = button; }

    // The control that has the focus as the form's events see it (it keeps it while another
    // window or a drop-down has the keyboard).
    QWidget* focusControl() const { return m_focusControl; }
    // Called by the Enter idiom once the control that had the focus is enabled again.
    void focusControlEnabledAgain(QWidget* control);

    // Handlers the forms override.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(bool& cancel, int unloadMode) { (void)cancel; (void)unloadMode; }
    virtual void Form_Unload(bool& cancel) { (void)cancel; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class FormRegistry;
    friend class FocusTracker;
    void setOwner(Form* owner);
    void placeOnFirstShow(Form* owner);
    QPointer<QWidget> m_focusControl;
    QPointer<QWidget> m_refocusPending;  // Validate kept the focus on this disabled control
    QPointer<QWidget> m_refusedClick;    // Validate refused this control the focus of a click
    QEventLoop* m_modalLoop = nullptr;
    bool m_placed = false;
    bool m_shownModal = false;
    bool m_unloading = false;
    bool m_unloaded = false;
    QPointer<QAbstractButton> m_cancelButton;
};

class FormRegistry {
public:
    static FormRegistry& instance();

    template <class F>
    F& get()
    {
        if (Form* f = find(typeid(F))) return static_cast<F&>(*f);
        F* f = new F();
        add(typeid(F), f);
        load(f);
        return *f;
    }
    template <class F>
    F* loaded() const
    {
        return static_cast<F*>(find(typeid(F)));
    }

    Form* find(const std::type_index& type) const;
    std::vector<Form*> loadedForms() const;  // in load order
    bool unload(Form* form, int unloadMode);
    void unloadAll();
    Form* activeForm() const { return m_active; }

    // Activation bookkeeping (called by Form).
    void shown(Form* form);
    // The program activates a form (SetFocus on one of its controls).
    void activateByProgram(Form* form);
    void hidden(Form* form);
    void windowSystemActivated(Form* form);

    // The end of the program: forms go without their unload handlers and the event loop quits.
    void end();
    bool ending() const { return m_ending; }
    void setEndHandler(std::function<void()> handler) { m_endHandler = std::move(handler); }

    // Tests: "when form X is shown, do this" (once), and a modal form nobody answered is
    // reported and unloaded instead of blocking. A form the program activates is made the
    // active window at once, as a window manager would.
    void whenShown(const std::type_index& type, std::function<void(Form&)> hook);
    void setTestMode(bool on) { m_testMode = on; }
    bool testMode() const { return m_testMode; }
    void setUnansweredModalHandler(std::function<void(const QString& formName)> handler)
    {
        m_unanswered = std::move(handler);
    }
    void reportUnansweredModal(Form* form)
    {
        if (m_unanswered) m_unanswered(form->objectName());
    }
    const std::vector<QString>& showLog() const { return m_showLog; }
    void clearShowLog() { m_showLog.clear(); }
    // Destroys every form at once without handlers and forgets all test state.
    void resetForTesting();

private:
    FormRegistry() = default;
    void add(const std::type_index& type, Form* form);
    void load(Form* form);
    void activate(Form* form);
    void forget(Form* form);
    void passActivation(Form* from);
    void activateWindow(Form* form);
    void dispose(Form* form);

    std::vector<std::pair<std::type_index, Form*>> m_forms;
    std::vector<Form*> m_recent;  // most recently activated first
    Form* m_active = nullptr;
    std::vector<Form*> m_expectedSystemActivation;
    std::vector<QPointer<Form>> m_disposing;  // unloaded, kept until the focus has left their window
    std::map<std::type_index, std::vector<std::function<void(Form&)>>> m_hooks;
    std::vector<QString> m_showLog;
    std::function<void(const QString&)> m_unanswered;
    std::function<void()> m_endHandler;
    bool m_testMode = false;
    bool m_ending = false;
    bool m_activatingWindow = false;
};

// Where a window of the given size opens on first show: centred on centre, moved and shrunk so
// that the window and its frame (title bar included) lie inside the available area.
QRect placeWithin(const QRect& available, const QSize& size, const QMargins& frame, const QPoint& centre);

// The default instance of a form class, loaded on first use (the "frmX." of the old code).
template <class F>
F& form()
{
    return FormRegistry::instance().get<F>();
}
template <class F>
bool isLoaded()
{
    return FormRegistry::instance().loaded<F>() != nullptr;
}
// "Unload frmX" from another form: nothing happens when it is not loaded.
template <class F>
bool unloadForm()
{
    F* f = FormRegistry::instance().loaded<F>();
    return f ? f->Unload() : true;
}
template <class F>
void whenShown(std::function<void(F&)> hook)
{
    FormRegistry::instance().whenShown(typeid(F), [hook](Form& f) { hook(static_cast<F&>(f)); });
}

void UnloadAllForms();
void End();

// Gives each control its member name as its object name, so tests and screenshots find
// controls by the names a person reads in the code (written once, after the controls exist):
//     VB_NAMES(Label1, txtRato, OKButton);
//     VB_ARRAY_NAMES(opt1);             // opt1[0] becomes "opt1(0)", as a control array
#define VB_NAMES(...) ::vb::setObjectNames(#__VA_ARGS__, {__VA_ARGS__})
#define VB_ARRAY_NAMES(array) ::vb::setArrayNames(#array, array)
// names: the controls' names separated by commas, one for each control.
void setObjectNames(const char* names, std::initializer_list<QObject*> controls);
template <class Array>
void setArrayNames(const char* name, const Array& controls)
{
    int i = 0;
    for (QObject* c : controls) {
        if (c) c->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        ++i;
    }
}

}  // namespace vb
