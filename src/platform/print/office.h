#pragma once
// LibreOffice run headless: converts spreadsheet files to PDF or another spreadsheet format.
// It works on a profile of its own, so it never meets a LibreOffice the user has open, and
// recalculates every formula when a file is loaded (our workbooks are saved without cached
// results). The profile records the installed version: without it LibreOffice takes every start
// for its first after an update and runs its slow graphics self-test again.
//
// The first conversion of a run starts LibreOffice for itself; afterwards one LibreOffice stays
// running in the background until the program ends, and every later conversion is handed to it,
// so it pays no start. One that has died is started again; one that hangs is stopped by the
// conversion's timeout and replaced.
#include <QString>
#include <QStringList>

class QProcess;

namespace office {

// The program that is started: "soffice" from the PATH unless setProgram() named another.
QString program();
// Tests: a program that is missing or fails, to see the failure reported; "" returns to soffice.
void setProgram(const QString& program);
bool available();

// The version of the installed LibreOffice as it records it in a profile ("7.4"); "" when the
// installation does not tell.
QString installedVersion();

struct Result {
    bool ok = false;
    QStringList outputs;  // one file per input, in the order of the inputs
    QString error;        // why nothing (or not everything) was converted, for the user
};

// Converts each input into outDir. filter is LibreOffice's --convert-to argument: the target
// extension ("pdf", "xlsx"), optionally followed by ":" and an export filter with its options.
// Each output is named as its input with the target extension, so the inputs' base names
// must differ. Returns when LibreOffice has finished or timeoutMs has passed (then it and every
// process it started are stopped and the conversion fails); the program's windows stay painted
// meanwhile.
Result convert(const QStringList& inputs, const QString& filter, const QString& outDir, int timeoutMs = 180000);

// Starts the background LibreOffice now, when none runs, so that a conversion soon after finds it
// ready; sample (optional) is a file of the kind that will be converted, which it converts once
// to have everything loaded. Returns at once.
void warmUp(const QString& sample = {});
// Ends the background LibreOffice with every process it started. Called when the program ends;
// a program that ends without it (even by a crash) takes LibreOffice with it all the same.
void shutdown();
// Tests: the process group of the background LibreOffice; 0 when none runs.
long long backgroundGroup();

// Waits until process has finished, at most timeoutMs, with the program's windows painted
// meanwhile; clicks and keys are not taken, so that nothing else starts before it ends. False
// when it had not finished in time.
bool waitForFinished(QProcess& process, int timeoutMs);

}  // namespace office
