#pragma once
// A read of a database that failed for a cause other than "no such row" (the file held by
// another program, damaged, missing, or without the table): the user is told why once, in the
// words of db::ReportUnreadableTable, and nothing is taken from it; the form leaves the list or
// amount it fed empty. The next read tries again; it is told again only after a read went well
// or after the user made a new choice, so a run of reads on one held file says it once.
//
//     mTrouble.newChoice();                                   // a click on a list
//     if (!mTrouble.check(openClasses(rs, cn, table, b), cn, table, Caption())) ...   // list stays empty
#include "platform/db/connection.h"

#include <QString>
#include <functional>

class QWidget;

namespace worklines {

class ReadTrouble {
public:
    // A choice of the user: a failure of the reads it makes is told again.
    void newChoice() { m_told = false; }
    // ok: the read went well (a result without rows included). Otherwise the user is told why,
    // unless that was already said. Returns ok.
    bool check(bool ok, db::Connection& cn, const QString& table, const QString& title);
    // A read that failed and whose report the caller makes: report runs unless that was said.
    void failedWith(const std::function<void()>& report);
    // The last read failed: what it fed is empty, not read.
    bool failed() const { return m_failed; }

private:
    bool m_told = false;
    bool m_failed = false;
};

// Runs retry when w gets the focus or a click while trouble says the last read failed: a list
// left empty by a read that failed is read again when the user turns to it.
void retryOnFocus(QWidget* w, const ReadTrouble& trouble, std::function<void()> retry);

}  // namespace worklines
