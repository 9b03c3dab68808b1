#pragma once
// The customer database as the register uses it: customers read one at a time in key order,
// the shown customer's vehicles, new keys, and writes that are stored whole or not at all.
#include "platform/db/connection.h"
#include "platform/db/keycursor.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"

#include <QList>
#include <QString>
#include <QStringListModel>
#include <QStringList>
#include <QVariant>
#include <optional>

inline const QString kCustomerDbPath = QStringLiteral("temp\\KokyakuDB.mdb");
inline const QString kCustomerTable = QStringLiteral("Kokyaku_Jyouhou");
inline const QString kVehicleTable = QStringLiteral("Kokyaku_Syaryou");
// The highest key ever handed out per table, so that a deleted customer's or vehicle's number
// is never given to a new one (vehicles left without their customer must not be adopted).
inline const QString kLastKeysTable = QStringLiteral("LastKeys");

// The vehicles of the customer with this key, counted in the table, not on a grid that may show
// fewer (a read that failed, another program's change); a customer without a number has none.
// Nothing when they cannot be counted: that is said under title, and nothing that depends on the
// count may be done.
std::optional<int> countCustomerVehicles(db::Connection& cn, const QVariant& customerKey, const QString& title);

class CustomerStore {
public:
    // Opens temp/KokyakuDB.db and its two tables; false (lastError, in the user's words) when
    // one is missing or cannot be read.
    bool open();
    void close();
    bool isOpen() const { return m_cn.IsOpen() && m_customers.IsOpen(); }
    QString lastError() const { return m_error; }
    // The table that could not be read when open() failed.
    QString failedTable() const { return m_failedTable; }
    db::Connection& connection() { return m_cn; }

    // Customers in key order ("KNo"); the register's current customer.
    db::KeyCursor& customers() { return m_customers; }
    const db::KeyCursor& customers() const { return m_customers; }
    int customerCount() const { return m_customers.RecordCount(); }
    // Every customer's name, in key order, read again into the search list (nameList); the
    // name search then finds them in memory. The writes below keep the list and the search
    // right from then on without reading every name again; a change another connection (the
    // table view) commits is read again by the next search.
    QStringList customerNames();
    QStringListModel* nameList() { return &m_nameList; }
    // Off only to measure the search as it was, every name compared in the database.
    static inline bool holdNamesInMemory = true;

    // The vehicles of one customer in vehicle-number order (read-only rows for the grid); the
    // column "rowid" after the table's own columns identifies each for writing.
    db::Recordset& vehicles() { return m_vehicles; }
    const db::Recordset& vehicles() const { return m_vehicles; }
    // False when they cannot be read; the vehicles shown before stay when they were this
    // customer's.
    bool showVehicles(const QVariant& customerKey);
    qint64 vehicleRowId() const;

    // The keys a new customer and a new vehicle get: one above every key in use or ever
    // handed out; nothing (with the reason) past the largest 32-bit number.
    std::optional<qint32> nextCustomerKey(QString* error = nullptr);
    std::optional<qint32> nextVehicleKey(QString* error = nullptr);

    struct NewKeys {
        qint32 customer = 0;
        qint32 vehicle = 0;
    };
    // A new customer together with its first vehicle, in one transaction. The keys are taken
    // at the moment of the write; the customer's SNo and the vehicle's KNo are set from them.
    std::optional<NewKeys> addCustomer(const db::FieldValues& customer, const db::FieldValues& vehicle,
                                       QString* error);
    bool updateCustomer(qint64 rowid, const db::FieldValues& values, QString* error);
    // A further vehicle of a customer; its new key.
    std::optional<qint32> addVehicle(const QVariant& customerKey, const db::FieldValues& vehicle, QString* error);
    bool updateVehicle(qint64 rowid, const db::FieldValues& values, QString* error);
    // The customer and its vehicles, in one transaction; refused when the customer has more
    // vehicles now than the vehiclesSeen the clerk was shown (another program added one).
    bool deleteCustomer(qint64 rowid, const QVariant& customerKey, int vehiclesSeen, QString* error);
    // One vehicle of the customer, in one transaction; refused when it is the customer's last
    // (another program took the others away), since every customer keeps a vehicle.
    bool deleteVehicle(qint64 rowid, const QVariant& customerKey, QString* error);

private:
    std::optional<qint32> nextKey(const QString& table, const QString& key, const QString& otherTable,
                                  const QString& otherKey, QString* error);
    bool recordKey(const QString& table, qint32 key, QString* error);
    // The search list after a write of a customer row: its name added last (a new customer has
    // the highest number), changed in its place, or taken out.
    void nameAdded(qint64 rowid, const db::FieldValues& values);
    void nameChanged(qint64 rowid, const db::FieldValues& values);
    void nameRemoved(qint64 rowid);

    db::Connection m_cn;
    db::KeyCursor m_customers;
    db::Recordset m_vehicles;
    QVariant m_vehiclesKey;  // whose vehicles m_vehicles holds
    QString m_error;
    QString m_failedTable;
    QStringListModel m_nameList;
    QList<qint64> m_nameRows;  // the row of each name of the list
};
