#pragma once
// LibreOffice run headless: converts spreadsheet files to PDF or another spreadsheet format.
// It works on a profile of its own, so it never meets a LibreOffice the user has open, and
// recalculates every formula when a file is loaded (our workbooks are saved without cached
// results). The profile records the installed version: without it LibreOffice takes every start
// for its first after an update and runs its slow graphics self-test again.
//
// The first conversion of a run starts LibreOffice for itself; afterwards one LibreOffice stays
// running in the background, and every later conversion is handed to it, so it pays no start.
// It ends with the program, or after some minutes without a conversion (it holds a few hundred
// MB); the print dialog starts it again. One that has died is started again; one that does not
// finish a handed conversion within a few seconds hangs: it is ended and the conversion runs once
// more on a LibreOffice of its own.
//
// The profile LibreOffice fills on its first start is kept in the program folder
// (temp/office-profile-<version>) and copied for the later runs: a start on it is about twice as
// quick as on an empty one.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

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

// What a conversion tells the one who waits: as it begins and every second how long the wait
// has lasted and will at most (seconds), and when the background LibreOffice did not answer and
// another is started.
enum class Event { Waiting, Restarting };
using Progress = std::function<void(Event event, int waitedSeconds, int limitSeconds)>;

// How long a conversion waits for LibreOffice at most.
constexpr int kConversionLimitMs = 180000;

// One wait for LibreOffice, over one conversion or several (a print renders the sheets of each
// page count in a conversion of its own): its limit and how long it has lasted are the whole
// wait's, from when it began.
class Wait {
public:
    explicit Wait(int limitMs = kConversionLimitMs);
    int limitMs() const { return m_limitMs; }
    int waitedSeconds() const;
    // What is left of the limit; 0 once it has passed.
    qint64 remainingMs() const;
    bool expired() const { return remainingMs() == 0; }

private:
    qint64 m_start;
    int m_limitMs;
};
// Tests: the clock waits are counted by (milliseconds, from any start); empty: the system's.
void setClock(std::function<qint64()> clock);

// A conversion handed to the background LibreOffice takes under a second, a few on a busy
// machine; one not done within this bound will not be: that LibreOffice hangs.
constexpr int kHandedLimitMs = 8000;
// The wait for a background LibreOffice that is still starting (a start takes 2 to 4 s).
constexpr int kStartLimitMs = 20000;
// The background LibreOffice ends after this long without a conversion: it holds some 275 MB,
// and a start again (2 to 4 s) is mostly over while the user chooses in the print dialog; a
// reprint after a quick correction still finds it.
constexpr int kIdleLimitMs = 5 * 60 * 1000;

// Converts each input into outDir. filter is LibreOffice's --convert-to argument: the target
// extension ("pdf", "xlsx"), optionally followed by ":" and an export filter with its options.
// Each output is named as its input with the target extension, so the inputs' base names
// must differ. Returns when LibreOffice has finished or timeoutMs has passed (then it and every
// process it started are stopped and the conversion fails); the program's windows stay painted
// meanwhile.
Result convert(const QStringList& inputs, const QString& filter, const QString& outDir, int timeoutMs = kConversionLimitMs,
               const Progress& progress = {});
// The same as part of a longer wait: the conversion fails at once when the wait's limit has
// passed, and tells the wait's count and limit.
Result convert(const QStringList& inputs, const QString& filter, const QString& outDir, const Wait& wait, const Progress& progress = {});

// Starts the background LibreOffice now, when none runs, so that a conversion soon after finds it
// ready; sample (optional) is a file of the kind that will be converted, which it converts once
// to have everything loaded. Returns at once.
void warmUp(const QString& sample = {});
// Ends the background LibreOffice with every process it started. Called when the program ends;
// a program that ends without it (even by a crash) takes LibreOffice with it all the same.
void shutdown();
// Tests: the process group of the background LibreOffice; 0 when none runs.
long long backgroundGroup();
// Tests: the time without a conversion after which the background LibreOffice ends; 0 is
// kIdleLimitMs.
void setIdleLimit(int ms);

// Whether a LibreOffice of this user runs on this computer, one of this program's own aside:
// those run on the program's private profiles and only ever open copies in folders of their
// own, so they hold no file of the user's open. Read from the process table.
bool userOfficeRuns();
// Tests: the folder the process table is read from ("" is /proc).
void setProcessFolder(const QString& folder);

// Waits until process has finished, at most timeoutMs, with the program's windows painted
// meanwhile; clicks and keys are not taken, so that nothing else starts before it ends. False
// when it had not finished in time.
bool waitForFinished(QProcess& process, int timeoutMs);

}  // namespace office
