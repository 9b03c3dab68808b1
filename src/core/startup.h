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

// Removes the temporary files that writes killed half-way left behind (a save's, the company
// file's, the settings store's, the seeding's), when last changed before `before`. Nothing is
// removed while another running program holds the program folder. Writers with temporary files
// of their own add their folder and patterns to the table in this function.
void removeLeftoverTempFiles(const QDateTime& before = QDateTime::currentDateTime());

// The start-up procedure: slip settings, the hidden main form, the start dialog and the splash.
void Main();
