#pragma once
// LibreOffice run headless: converts spreadsheet files to PDF or another spreadsheet format.
// Every run uses a profile of its own in a temporary folder, so it never meets a LibreOffice
// the user has open, and recalculates every formula when a file is loaded (our workbooks are
// saved without cached results).
#include <QString>
#include <QStringList>

namespace office {

// The program that is started: "soffice" from the PATH unless setProgram() named another.
QString program();
// Tests: a program that is missing or fails, to see the failure reported; "" returns to soffice.
void setProgram(const QString& program);
bool available();

struct Result {
    bool ok = false;
    QStringList outputs;  // one file per input, in the order of the inputs
    QString error;        // why nothing (or not everything) was converted, for the user
};

// Converts each input into outDir. filter is LibreOffice's --convert-to argument: the target
// extension ("pdf", "xlsx"), optionally followed by ":" and an export filter with its options.
// Each output is named as its input with the target extension, so the inputs' base names
// must differ. Blocks until LibreOffice has finished or timeoutMs has passed (then it and every
// process it started are stopped and the conversion fails).
Result convert(const QStringList& inputs, const QString& filter, const QString& outDir, int timeoutMs = 180000);

}  // namespace office
