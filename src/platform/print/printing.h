#pragma once
// Printers and printing of workbook sheets. The printer list and the system's default printer
// come from Qt (CUPS underneath); the application's current printer starts as the default and
// changes only by choice. A sheet is printed from a copy of the workbook that keeps only that
// sheet, rendered to PDF by LibreOffice and sent to CUPS with its page range and copies.
#include "platform/vb/messagetext.h"

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace print {

// What a printer offers for the properties dialog.
struct PaperSize {
    QString key;   // the printer's own name of the size ("A4")
    QString name;  // the printer system's name of it (English)
    QPageSize::PageSizeId id = QPageSize::Custom;  // the standard size it is, if any
};
struct Capabilities {
    std::vector<PaperSize> paperSizes;
    QString defaultPaperSize;  // key
    bool duplex = false;       // can print on both sides
    bool color = false;        // can print in colour
};

// The paper every job asks for, whatever the queue's default: the print sheets are A4 pages, and
// a queue set to another size would scale them onto it.
inline const QString kPaperSize = QStringLiteral("A4");

// The user's own settings of a printer, saved per user; Default means the printer's own setting.
// The paper is not among them: it is always kPaperSize.
struct Options {
    enum class Duplex { Default, OneSided, LongEdge, ShortEdge };
    enum class Color { Default, Color, Monochrome };
    Duplex duplex = Duplex::Default;
    Color color = Color::Default;
    bool operator==(const Options&) const = default;
};
Options loadOptions(const QString& printer);
// False when they could not be stored: the user has been told once, with again as the way to
// store them (settings::SaveSetting).
bool saveOptions(const QString& printer, const Options& options, const QString& again = vb::saveAgainStep());
// The CUPS job options ("-o" values) of a job: media=A4 first, then sides= and
// print-color-mode= as the options have them.
QStringList cupsOptions(const Options& options);

// One sheet to print: its pages 1 to pages, in copies (collated).
struct SheetJob {
    QString sheet;
    int pages = 1;
    int copies = 1;
    bool operator==(const SheetJob&) const = default;
};
// What the printing is doing, for the one who waits: rendering the sheets (Restarting: the
// background LibreOffice did not answer and another renders them), then sending job `job`
// (from 1) of `jobs` to the printer. While rendering, waitedSeconds says how long LibreOffice
// has been waited for and limitSeconds how long it will be at most.
enum class PrintStep { Rendering, Restarting, Sending };
struct PrintState {
    PrintStep step = PrintStep::Rendering;
    int job = 0;
    int jobs = 0;
    int waitedSeconds = 0;
    int limitSeconds = 0;
};
using PrintProgress = std::function<void(const PrintState& state)>;

struct SheetPrintRequest {
    QString workbook;  // .xlsx path
    QString printer;
    QString title;     // job name shown in the print queue
    std::vector<SheetJob> jobs;  // printed in this order
    PrintProgress progress;  // optional
};

// A sheet to render and how many of its first pages (0: its whole print area).
struct SheetPages {
    QString sheet;
    int pages = 0;
};
// Why lp refused a job, from what it wrote: in the user's words where lp names a cause known
// here (in English or in Japanese, as the system's language has it), else with lp's own words.
QString lpRefusalText(const QString& printer, const QString& output);

// Renders sheets of a workbook to PDF files in outDir, one per sheet in the order given, each
// from a copy of the workbook in which only that sheet can be printed (a spreadsheet program
// prints hidden sheets that have a print area), with only the pages asked for. LibreOffice is
// waited for at most office::kConversionLimitMs in all. False with a reason for the user on
// failure.
bool renderSheets(const QString& workbook, const std::vector<SheetPages>& sheets, const QString& outDir, QStringList* pdfs,
                  QString* error, const PrintProgress& progress = {});

// The printing system. The program uses the system one; tests install their own.
class Backend {
public:
    virtual ~Backend() = default;
    virtual QStringList printers() = 0;  // device names in the order the system lists them
    virtual QString defaultPrinter() = 0;  // "" when the system has none
    virtual Capabilities capabilities(const QString& printer) = 0;
    // Prints every job; false with a reason for the user when a job could not be printed
    // (jobs before it may have been sent).
    virtual bool printSheets(const SheetPrintRequest& request, QString* error) = 0;
    // Gets ready to print sheets of workbooks like this one, so that the print soon after is
    // quick; returns at once.
    virtual void prepare(const QString& workbook) { (void)workbook; }
};

Backend& backend();
// Installs a backend (nullptr: the system's again); returns the one it replaces.
std::unique_ptr<Backend> setBackend(std::unique_ptr<Backend> backend);

// The system's printing: Qt's printer list, LibreOffice and CUPS (lp).
std::unique_ptr<Backend> systemBackend();

// The application's current printer: the one chosen by setCurrentPrinter while it is still
// installed, else the system's default, else the first printer listed; "" when none is
// installed.
QString currentPrinter();
// Makes the installed printer of exactly this name (case counts) current; false and no change
// when no printer has that name.
bool setCurrentPrinter(const QString& name);
// Tests: forget the choice.
void resetCurrentPrinter();

}  // namespace print
