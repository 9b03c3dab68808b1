#include "platform/db/report.h"

#include "platform/db/recordset.h"
#include "platform/forms/msgbox.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QSet>
#include <QThread>
#include <algorithm>

namespace db {

namespace {

// Causes that stop the whole file, not one table of it.
bool stopsTheFile(Failure failure)
{
    return failure == Failure::Missing || failure == Failure::InUse || failure == Failure::Damaged ||
           failure == Failure::DiskError || failure == Failure::DiskFull || failure == Failure::NotWritable;
}

bool isMessage(const QWidget* w) { return w && qobject_cast<const QMessageBox*>(w->window()); }

// A box the user types a value into.
bool takesTyping(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           (qobject_cast<const QComboBox*>(w) && static_cast<const QComboBox*>(w)->isEditable());
}

bool within(const QWidget* w, const QWidget* box) { return box && w && (w == box || box->isAncestorOf(w)); }

// Keys that edit the text of a box; anything else typed during a wait (Enter, Tab, a shortcut)
// could answer the message or move on, and is dropped.
bool editsText(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) return true;
    return !key->text().isEmpty() && key->text().at(0).isPrint();
}

class Record : public QObject {
public:
    quint64 action = 1;
    int waits = 0;
    bool waitedThisAction = false;
    bool oneWait = true;
    QHash<QString, quint64> held;  // file -> the action that found it held
    QSet<QString> said;            // what this action has said (files, files with a table)
    QPointer<QWidget> keyBox;      // the box the key that began this action went to
    QPointer<QWidget> typingBox;   // keys into it go on with this action
    std::function<void(const QString&)> observer;

    static Record& instance()
    {
        static Record* record = new Record;  // never destroyed: connections may close late
        record->watch();
        return *record;
    }

    void newAction()
    {
        ++action;
        said.clear();
        waitedThisAction = false;
        keyBox = nullptr;
        typingBox = nullptr;
    }

    void markSaid(const QString& key)
    {
        said.insert(key);
        if (keyBox) typingBox = keyBox;
    }

    // Keys typed into the box during the wait are handled now, so that they are in the box as
    // typed and none of them reaches the message; other input of that time is dropped.
    void deliverTypedKeys()
    {
        if (m_delivering) return;
        m_delivering = true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_delivering = false;
    }

    bool showing = false;  // a message of a read is up: its answers are no input to drop

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (m_delivering && !showing) return w && dropWhileDelivering(w, event);
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        if (!w || !event->spontaneous() || isMessage(w)) return false;
        // An event that went to a child first and is offered to its parents is the same action.
        if (event == m_lastEvent && m_lastReceiver && m_lastReceiver != w && w->isAncestorOf(m_lastReceiver)) return false;
        m_lastEvent = event;
        m_lastReceiver = w;
        if (event->type() == QEvent::KeyPress && within(w, typingBox)) return false;
        newAction();
        if (event->type() == QEvent::KeyPress && takesTyping(w)) keyBox = w;
        return false;
    }

private:
    Record() = default;

    void watch()
    {
        if (m_watching || !qApp) return;
        m_watching = true;
        qApp->installEventFilter(this);
        // Typing ends when the focus goes to another control (a message box taking it and
        // giving it back is no move).
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (typingBox && now && !within(now, typingBox) && !isMessage(now)) typingBox = nullptr;
        });
    }

    bool dropWhileDelivering(QWidget* w, QEvent* event)
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return !(within(w, typingBox) && editsText(static_cast<QKeyEvent*>(event)));
        case QEvent::InputMethod:
            return !within(w, typingBox);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        case QEvent::Close:
            return event->spontaneous();
        default:
            return false;
        }
    }

    bool m_watching = false;
    bool m_delivering = false;
    const QEvent* m_lastEvent = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

QString saidKey(const ReadFailure& f) { return f.wholeFile() ? f.file : f.file + u'\n' + f.table; }

// The file was found held in this action: its statements fail at once.
bool heldNow(const Record& r, const QString& file) { return r.oneWait && r.held.value(file) == r.action; }

}  // namespace

bool ReadFailure::wholeFile() const { return table.isEmpty() || stopsTheFile(error.failure); }

ReadFailure readFailure(const Connection& cn, const QString& table, const Recordset* rs)
{
    ReadFailure f;
    f.file = cn.FilePath();
    f.table = table;
    if (!cn.IsOpen()) {
        // The connection itself could not be opened: its own record tells why.
        if (f.file.isEmpty()) f.error.set(Failure::Refused, QStringLiteral("ファイルの場所が正しくありません。"));
        else if (!QFileInfo::exists(f.file)) f.error.set(Failure::Missing, failureText(Failure::Missing));
        else if (!QFileInfo(f.file).isReadable()) f.error.set(Failure::NotWritable, QStringLiteral("ファイルを読み取る権限がありません。"));
        else if (cn.LastFailure() != Failure::None) f.error.set(cn.LastFailure(), cn.LastError());
        else f.error.set(Failure::Refused, notOpenReason());
        f.table.clear();
        return f;
    }
    if (rs && rs->LastFailure() != Failure::None) f.error.set(rs->LastFailure(), rs->LastError());
    else if (cn.LastFailure() != Failure::None) f.error.set(cn.LastFailure(), cn.LastError());
    // The last statement went well: it found the list of tables without this one.
    else f.error.set(Failure::Refused, noTableReason(table));
    return f;
}

void reportFailure(const ReadFailure& failure, const QString& title)
{
    Record& r = Record::instance();
    const QString key = saidKey(failure);
    if (r.said.contains(key)) return;
    r.markSaid(key);
    if (r.waitedThisAction) r.deliverTypedKeys();
    const QString file = failure.file.isEmpty() ? failure.table : failure.file;
    const bool before = r.showing;
    r.showing = true;
    vb::MsgBox(file + QStringLiteral(" を読み込めません。") + vb::vbCrLf + failure.error.reason, vb::vbExclamation, title);
    r.showing = before;
}

void ReportUnreadableTable(Connection& cn, const QString& table, const QString& title)
{
    reportFailure(readFailure(cn, table), title);
}

bool OpenTableOrReport(Connection& cn, const QString& relativePath, Recordset& rs, const QString& table,
                       const QString& title, Connection::Mode mode)
{
    if (cn.Open(relativePath, mode) && rs.Open(table, cn)) return true;
    reportFailure(readFailure(cn, table, &rs), title);
    return false;
}

QString unreadableReason(Connection& cn, const QString& table)
{
    if (!cn.IsOpen()) return readFailure(cn, table).error.reason;
    const std::optional<QString> stored = cn.FindTable(table);
    if (!stored) return cn.LastError();
    if (stored->isEmpty()) return noTableReason(table);
    Recordset probe;
    if (!probe.Open(table, cn)) return probe.LastError();
    return QString();
}

// ---------------------------------------------------------------------------------------------
// Reads

Reads::Reads(const QWidget* window) : m_window(window) { Record::instance(); }

bool Reads::open(Connection& cn, const QString& relativePath, Recordset& rs, const QString& table, Connection::Mode mode)
{
    if (rs.IsOpen()) return true;
    return check((cn.IsOpen() || cn.Open(relativePath, mode)) && rs.Open(table, cn), cn, table, &rs);
}

bool Reads::check(bool ok, const Connection& cn, const QString& table, const Recordset* rs)
{
    Record& r = Record::instance();
    if (ok) {
        // The file can be read again: the next key into the box is a new action.
        if (r.typingBox && std::any_of(r.said.cbegin(), r.said.cend(), [&](const QString& k) { return k.startsWith(cn.FilePath()); }))
            r.typingBox = nullptr;
        return true;
    }
    report(readFailure(cn, table, rs));
    return false;
}

void Reads::report(const ReadFailure& failure) const
{
    reportFailure(failure, m_window ? m_window->windowTitle() : QString());
}

// ---------------------------------------------------------------------------------------------
// ReadAgain

namespace {

// Keys that open a list, step through it or choose in it by the first letter; Tab and Enter
// only move on.
bool choosesAnItem(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_F4:
    case Qt::Key_Space:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return false;
    default:
        return !key->text().isEmpty() && key->text().at(0).isPrint();
    }
}

// The user turned to the control: a click, a choosing key, or the focus by Tab (a click gives
// the focus with its own press).
bool turnsTo(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress:
        return choosesAnItem(static_cast<const QKeyEvent*>(event));
    case QEvent::FocusIn: {
        const Qt::FocusReason why = static_cast<const QFocusEvent*>(event)->reason();
        return why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::ShortcutFocusReason;
    }
    default:
        return false;
    }
}

}  // namespace

ReadAgain::ReadAgain(const std::vector<QWidget*>& controls, std::function<bool()> unread, std::function<void()> read,
                     QObject* parent, Opening opening)
    : QObject(parent), m_unread(std::move(unread)), m_read(std::move(read)), m_opening(opening)
{
    Record::instance();
    for (QWidget* c : controls) {
        m_controls.emplace_back(c);
        // The parts take the user's clicks and keys: a list view's viewport, a combo's text box.
        c->installEventFilter(this);
        for (QWidget* part : c->findChildren<QWidget*>()) part->installEventFilter(this);
    }
}

bool ReadAgain::eventFilter(QObject* watched, QEvent* event)
{
    if (m_reading || !turnsTo(event) || !m_unread()) return false;
    const bool ours = std::any_of(m_controls.begin(), m_controls.end(), [watched](const QPointer<QWidget>& c) {
        return c && (c == watched || c->isAncestorOf(qobject_cast<QWidget*>(watched)));
    });
    if (!ours) return false;
    // The read may move the focus back to the control: that is no new turn to it.
    m_reading = true;
    m_read();
    m_reading = false;
    return m_opening == StaysClosed && event->type() != QEvent::FocusIn && m_unread();
}

// ---------------------------------------------------------------------------------------------
// the record

namespace reads {

void newAction() { Record::instance().newAction(); }

int waits() { return Record::instance().waits; }

void setWaitObserver(std::function<void(const QString&)> observer) { Record::instance().observer = std::move(observer); }

void setOneWaitPerAction(bool on) { Record::instance().oneWait = on; }

int busyWait(const QString& file, int count, qint64& since)
{
    Record& r = Record::instance();
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    const int timeout = busyTimeoutMs();
    if (count == 0) {
        if (heldNow(r, file) || timeout <= 0) {
            r.held.insert(file, r.action);
            return 0;
        }
        ++r.waits;
        r.waitedThisAction = true;
        since = clock.elapsed();
        if (r.observer) r.observer(file);
    }
    const qint64 waited = clock.elapsed() - since;
    if (waited >= timeout) {
        r.held.insert(file, r.action);
        return 0;
    }
    // Short steps first, as SQLite's own wait does: a hold that ends at once costs little.
    static const int steps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const int step = steps[std::min<size_t>(static_cast<size_t>(count), std::size(steps) - 1)];
    QThread::msleep(static_cast<unsigned long>(std::min<qint64>(step, timeout - waited)));
    return 1;
}

}  // namespace reads

}  // namespace db
