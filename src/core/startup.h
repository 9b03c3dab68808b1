#pragma once
#include <QDateTime>
#include <QStringList>

// Makes the program folder ready on every start: its folders and workbook templates, and the
// removal of what killed writes left behind. A new program folder (never set up before) also
// gets every database and the company file with the sample data; an existing one never does,
// so a database missing from it stays missing and is reported by name (missingDatabases()).
bool setupProgramFolder();

// The program's own databases (relative to the program folder) that are not there.
QStringList missingDatabases();

// One message naming every missing database; nothing when none is missing.
void ReportMissingDatabases();

// Removes the temporary copies that writes killed half-way left behind (files::isTemporaryName,
// names with the program's own mark only: a workbook save's, the sales ledger's, the company
// file's, the settings store's, the seeding's, the conversion's), when last changed before
// `before`, in every folder the program writes to; and the work folders of killed runs in the
// system's temporary folder. Nothing in the program folder is removed while another running
// program holds it.
void removeLeftoverTempFiles(const QDateTime& before = QDateTime::currentDateTime());

// The start-up procedure: slip settings, the hidden main form, the start dialog and the splash.
void Main();
