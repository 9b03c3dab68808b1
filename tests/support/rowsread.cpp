/*
 * Counts every row SQLite hands back on a connection while a RowsRead lives. The constructor takes
 * the raw sqlite3 handle out of the Qt driver and installs a row trace, onRow adds one per row,
 * and the destructor removes the trace.
 */
#include "rowsread.h"

#include <QSqlDriver>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

sqlite3* handleOf(const db::Connection& cn)
{
    const QSqlDatabase database = cn.database();
    if (!database.isValid() || !database.driver()) return nullptr;
    const QVariant handle = database.driver()->handle();
    // The driver's handle is a QVariant holding a sqlite3*; any other type name means another
    // driver, and the cast below would not apply.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

}  // namespace

RowsRead::RowsRead(const db::Connection& cn) : m_handle(handleOf(cn))
{
    EXPECT_NE(m_handle, nullptr) << "the connection is no open SQLite database";
    if (m_handle) sqlite3_trace_v2(static_cast<sqlite3*>(m_handle), SQLITE_TRACE_ROW, &RowsRead::onRow, this);
}

RowsRead::~RowsRead()
{
    if (m_handle) sqlite3_trace_v2(static_cast<sqlite3*>(m_handle), 0, nullptr, nullptr);
}

int RowsRead::onRow(unsigned, void* self, void*, void*)
{
    ++static_cast<RowsRead*>(self)->m_count;
    return 0;
}
