#include "worklines/readtrouble.h"

#include "platform/db/report.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QWidget>

namespace worklines {

bool ReadTrouble::check(bool ok, db::Connection& cn, const QString& table, const QString& title)
{
    m_failed = !ok;
    if (ok) {
        m_told = false;
        return true;
    }
    failedWith([&] { db::ReportUnreadableTable(cn, table, title); });
    return false;
}

void ReadTrouble::failedWith(const std::function<void()>& report)
{
    m_failed = true;
    if (m_told) return;
    m_told = true;
    report();
}

namespace {

class FocusRetry : public QObject {
public:
    FocusRetry(QWidget* w, const ReadTrouble& trouble, std::function<void()> retry)
        : QObject(w), m_trouble(trouble), m_retry(std::move(retry))
    {
        w->installEventFilter(this);
        // A click on a list that already has the focus lands on its viewport.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) area->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool turnedTo = event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress;
        if (turnedTo && m_trouble.failed() && !m_running) {
            m_running = true;
            m_retry();
            m_running = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const ReadTrouble& m_trouble;
    std::function<void()> m_retry;
    bool m_running = false;
};

}  // namespace

void retryOnFocus(QWidget* w, const ReadTrouble& trouble, std::function<void()> retry)
{
    new FocusRetry(w, trouble, std::move(retry));
}

}  // namespace worklines
