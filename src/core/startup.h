#pragma once
#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLockFile;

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

// This run's hold on its program folder: while it lives, a start on the same folder finds the
// program running, and asks it to bring its window to the front.
class RunningProgram {
public:
    RunningProgram();
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // How often another start has had the window brought to the front.
    int broughtForward() const { return m_broughtForward; }

private:
    friend std::unique_ptr<RunningProgram> StartProgram();
    void answerLaterStarts();
    void bringForward();

    std::unique_ptr<QLockFile> m_lock;
    QPointer<QLocalServer> m_server;
    int m_broughtForward = 0;
};

// A run's start once its program folder is ready. When another running program of this computer
// holds the folder, it is asked to bring its window to the front, the user is told that the
// program is running already, nothing is read or written, and the result is nullptr: this run
// ends. A folder held by another computer (a shared folder; that computer may be switched off or
// have crashed) is named with that computer and since when, and the user may take it over after
// a question that says what two computers writing one folder risk; No ends this run as above.
// Else the folder is this run's for as long as the result lives (a folder where no lock can be
// made stops nobody), and Main() has run.
std::unique_ptr<RunningProgram> StartProgram();
