#pragma once
// The customer data conversion: a customer database of an earlier layout copied, field by
// position, into a fresh copy of the template md/Kokyaku_Master.db, as md/NewData/KokyakuDB.db,
// after a backup of the chosen file in md/BUP.
#include <QDateTime>
#include <QString>

struct ConversionResult {
    bool ran = false;      // false: stopped before copying rows (error tells why)
    QString error;
    QString backupFile;    // the copy of the chosen file taken before anything else
    QString convertedFile; // md/NewData/KokyakuDB.db
    int oldCustomers = 0;
    int newCustomers = 0;
    int oldVehicles = 0;
    int newVehicles = 0;
    int refusedFields = 0;  // values the new table would not take (they are left empty)
    int refusedRows = 0;    // rows the new table would not take
    // Every row and every value arrived: only then may the result replace the chosen file.
    bool complete() const
    {
        return ran && oldCustomers == newCustomers && oldVehicles == newVehicles && refusedFields == 0 &&
               refusedRows == 0;
    }
    // "120 / 120  :  150 / 150" and the outcome.
    QString countsText() const;
};

// Runs the conversion of the chosen database file. With reformat, the model designation
// (vehicle field 10) becomes five digits and the category (field 11) four, where they are
// numbers. The chosen file is only read.
ConversionResult ConvertCustomerDb(const QString& chosenFile, bool reformat, const QDateTime& now);

// The converted database over the chosen file (by a temporary file and rename), then the
// converted file removed.
bool CopyConvertedBack(const ConversionResult& result, const QString& chosenFile, QString* error);

// Copies a file by a temporary file in the target's folder and a rename; the old target stays
// whole when anything fails.
bool CopyFileReplacing(const QString& source, const QString& target, QString* error);
