#pragma once
// States another program or the system puts a database in, for the tests of what the program
// then says and does.
//
//     const ShortBusyWait quick;                              // statements give up within 0.1 s
//     HeldDatabase other(files::path("temp/PartDB.db"));      // another program's exclusive hold
//     ... the form says the database is in use ...
//     other.release();
#include "platform/db/connection.h"

#include <QString>

// Another program holding a database file with an exclusive transaction (BEGIN EXCLUSIVE on a
// connection of its own), until release() or the end of scope.
class HeldDatabase {
public:
    explicit HeldDatabase(const QString& file);
    ~HeldDatabase() { release(); }
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;
    bool holding() const { return m_holding; }
    void release();

private:
    db::Connection m_cn;
    bool m_holding = false;
};

// While it lives, a statement on a database another program holds waits only this long before
// it fails as in use (connections opened meanwhile).
class ShortBusyWait {
public:
    explicit ShortBusyWait(int ms = 100);
    ~ShortBusyWait();
    ShortBusyWait(const ShortBusyWait&) = delete;
    ShortBusyWait& operator=(const ShortBusyWait&) = delete;

private:
    int m_before;
};

// On the small file system of a runOnSmallDisk child (smalldisk.h): makes it read-only, or
// writable again. False, with why, where the system does not allow it.
bool setReadOnlyMount(const QString& folder, bool readOnly, QString* why);
