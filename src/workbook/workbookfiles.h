#pragma once
// What the estimate and sales workbooks share about their files on disk: a workbook that the
// spreadsheet program has open is never written.
#include <QString>

namespace workbookfiles {

// The box that says LibreOffice has `path` open: its name, nextStep (what nothing was done and
// what to do once it is closed), and the lock file to remove when it stands after all.
QString openElsewhereText(const QString& path, const QString& nextStep);

// True, after telling the user (OK only, exclamation icon), when LibreOffice has `path` open:
// what we wrote now would be lost when it saves its own copy over it.
bool refuseIfOpenElsewhere(const QString& path, const QString& nextStep, const QString& title = QString());

}  // namespace workbookfiles
