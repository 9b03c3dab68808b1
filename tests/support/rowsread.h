#pragma once
// The rows a connection's statements hand back while it lives, each row counted once as SQLite
// gives it: a read of a few rows counts a few, a read of every row of a table at least as many
// as the table holds. The connection stays open while it lives.
//
//     RowsRead rows(cn);
//     ... finds on a cursor of cn ...
//     EXPECT_LT(rows.count(), tableRows);  // no find read the whole table
#include "platform/db/connection.h"

class RowsRead {
public:
    explicit RowsRead(const db::Connection& cn);
    ~RowsRead();
    RowsRead(const RowsRead&) = delete;
    RowsRead& operator=(const RowsRead&) = delete;
    int count() const { return m_count; }

private:
    static int onRow(unsigned event, void* self, void* statement, void* unused);
    void* m_handle = nullptr;
    int m_count = 0;
};
