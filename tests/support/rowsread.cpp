#include "rowsread.h"

#include <QLibrary>
#include <QSqlDriver>
#include <gtest/gtest.h>

namespace {

// sqlite3_trace_v2 of the SQLite library Qt's driver runs on, taken from that library itself,
// so that the handle the driver gives is its own.
using TraceFunction = int (*)(void* handle, unsigned mask, int (*callback)(unsigned, void*, void*, void*), void* context);
constexpr unsigned kTraceRow = 0x04;  // SQLITE_TRACE_ROW: each row a statement gives

TraceFunction traceFunction()
{
    static QLibrary sqlite(QStringLiteral("sqlite3"), 0);
    static const auto trace = reinterpret_cast<TraceFunction>(sqlite.resolve("sqlite3_trace_v2"));
    return trace;
}

void* handleOf(const db::Connection& cn)
{
    const QSqlDatabase database = cn.database();
    if (!database.isValid() || !database.driver()) return nullptr;
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<void* const*>(handle.constData());
}

}  // namespace

RowsRead::RowsRead(const db::Connection& cn) : m_handle(handleOf(cn))
{
    EXPECT_NE(m_handle, nullptr) << "the connection is no open SQLite database";
    EXPECT_NE(traceFunction(), nullptr) << "the SQLite library cannot be reached";
    if (m_handle && traceFunction()) traceFunction()(m_handle, kTraceRow, &RowsRead::onRow, this);
}

RowsRead::~RowsRead()
{
    if (m_handle && traceFunction()) traceFunction()(m_handle, 0, nullptr, nullptr);
}

int RowsRead::onRow(unsigned, void* self, void*, void*)
{
    ++static_cast<RowsRead*>(self)->m_count;
    return 0;
}
