#include "worklines/readtrouble.h"

#include "platform/db/report.h"
#include "platform/forms/controls.h"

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

void retryOnFocus(QWidget* w, const ReadTrouble& trouble, std::function<void()> retry)
{
    // The retry itself may move the focus back to the list: that is no new turn to it.
    vb::onEvents(w, {QEvent::FocusIn, QEvent::MouseButtonPress},
                 [&trouble, retry = std::move(retry), running = false]() mutable {
                     if (!trouble.failed() || running) return;
                     running = true;
                     retry();
                     running = false;
                 });
}

}  // namespace worklines
