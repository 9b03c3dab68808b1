/*
 * Prints workbook sheets: renderSheets turns each distinct sheet into a one-sheet workbook copy
 * and converts the copies to PDF through office::convert, and SystemBackend::printSheets sends
 * each job's PDF to CUPS with lp. Per-printer sides and colour choices are kept in the settings
 * store, in a section made from the printer name, and become lp "-o" values through cupsOptions.
 * The active backend is a function-local static that backend() fills with the system one on first
 * use unless setBackend installed another. The current printer is a file-level name that is
 * checked against the backend's printer list each time it is read.
 */
#include "platform/print/printing.h"

#include "platform/files/files.h"
#include "platform/vb/messagetext.h"
#include "platform/print/office.h"
#include "platform/settings/settings.h"
#include "platform/sheet/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

namespace print {

namespace {

// The application name the printer options are stored under in the settings store.
const QString kSettingsApp = QStringLiteral("Mivorex");

// A printer name becomes one settings section whatever characters it holds.
QString optionsSection(const QString& printer)
{
    // Percent-encoding leaves only letters, digits and "-._~" as they are, so brackets and "="
    // cannot break the section line. For example, "HP[1]" becomes "Printer_HP%5B1%5D", and two
    // different names never share a section.
    return QStringLiteral("Printer_") + QString::fromLatin1(QUrl::toPercentEncoding(printer));
}

std::unique_ptr<Backend>& installed()
{
    // It is constructed on first call and stays empty until backend() or setBackend fills it.
    static std::unique_ptr<Backend> b;
    return b;
}

// An empty string means no choice. A chosen printer that disappears stays here and becomes current
// again if it is listed again.
QString g_chosenPrinter;

// When the temporary folder could not be written.
QString checkTemporaryFolder() { return files::temporaryFolderWords() + QStringLiteral("の空きを確かめてから、もう一度印刷してください。"); }


// Sends one PDF to CUPS: lp, with the page range, copies and the user's options.
bool submitToCups(const QString& pdf, const QString& printer, const SheetJob& job, const QString& title, QString* error)
{
    // Searches PATH, and gives an empty string when no lp is found.
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty()) {
        *error = QStringLiteral("印刷コマンド lp が見つかりません（CUPS がインストールされていません）。") + vb::vbCrLf +
                 QStringLiteral("パッケージ cups-client をインストールしてから、もう一度印刷してください。");
        return false;
    }
    // Counts below 1 are raised to 1. So pages 0 or 1 give "-P 1", and pages 3 gives "-P 1-3".
    const int pages = std::max(1, job.pages);
    const int copies = std::max(1, job.copies);
    QStringList args = {QStringLiteral("-d"), printer,
                        QStringLiteral("-n"), QString::number(copies),
                        QStringLiteral("-P"), pages == 1 ? QStringLiteral("1") : QStringLiteral("1-%1").arg(pages),
                        QStringLiteral("-t"), title};
    // Collation is asked for only when there is more than one copy.
    if (copies > 1) args << QStringLiteral("-o") << QStringLiteral("collate=true");
    // The printer's options are read from the settings store for each job, after the fixed
    // arguments.
    for (const QString& o : cupsOptions(loadOptions(printer))) args << QStringLiteral("-o") << o;
    args << pdf;
    QProcess p;
    // Merging stderr into stdout lets readAll below hand lp's error message to lpRefusalText.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(lp, args);
    if (!p.waitForStarted(10000)) {
        *error = vb::withLibraryText(QStringLiteral("印刷コマンド lp を起動できません。") + vb::vbCrLf +
                                         QStringLiteral("CUPS のインストールを確かめてから、もう一度印刷してください。"),
                                     p.errorString());
        return false;
    }
    if (!office::waitForFinished(p, 60000)) {
        // lp is killed and then given up to two seconds to exit before the timeout is reported.
        p.kill();
        p.waitForFinished(2000);
        *error = QStringLiteral("印刷コマンド lp が 60 秒たっても終わりません。CUPS が動いているか確かめてください。");
        return false;
    }
    // A crash or a nonzero exit code both count as a refusal, explained from lp's merged output.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = lpRefusalText(printer, QString::fromLocal8Bit(p.readAll()).trimmed());
        return false;
    }
    return true;
}

class SystemBackend : public Backend {
public:
    QStringList printers() override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultPrinter() override { return QPrinterInfo::defaultPrinterName(); }

    Capabilities capabilities(const QString& printer) override
    {
        Capabilities c;
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        // An unknown printer gives empty Capabilities: no paper sizes, and no duplex or colour.
        if (info.isNull()) return c;
        for (const QPageSize& s : info.supportedPageSizes()) c.paperSizes.push_back({s.key(), s.name(), s.id()});
        c.defaultPaperSize = info.defaultPageSize().key();
        // One duplex mode other than DuplexNone is enough to report duplex.
        for (QPrinter::DuplexMode d : info.supportedDuplexModes())
            if (d != QPrinter::DuplexNone) c.duplex = true;
        c.color = info.supportedColorModes().contains(QPrinter::Color);
        return c;
    }

    // Hands the workbook to office::warmUp and does not print anything.
    void prepare(const QString& workbook) override { office::warmUp(workbook); }

    bool printSheets(const SheetPrintRequest& request, QString* error) override
    {
        // With no jobs it succeeds without creating a work folder.
        if (request.jobs.empty()) return true;
        // QTemporaryDir removes the folder and the PDFs in it when printSheets returns, which is
        // after every job has been sent.
        QTemporaryDir work(files::workFolderTemplate(files::WorkFolder::Print));
        if (!work.isValid()) {
            *error = vb::withLibraryText(QStringLiteral("印刷の作業用フォルダーを作れません。") + vb::vbCrLf + checkTemporaryFolder(),
                                         work.errorString());
            return false;
        }
        // Only the pages that are printed are rendered.
        std::vector<SheetPages> sheets;
        // Gives sheets.size() when the name has not been seen yet.
        auto indexOf = [&](const QString& name) {
            return std::find_if(sheets.begin(), sheets.end(), [&](const SheetPages& s) { return s.sheet == name; }) - sheets.begin();
        };
        for (const SheetJob& job : request.jobs) {
            const auto i = indexOf(job.sheet);
            // Each sheet is rendered once, at the most pages any of its jobs asks for. For
            // example, jobs A(2), B(1), A(5) give sheets A:5 and B:1.
            if (i == static_cast<qsizetype>(sheets.size())) sheets.push_back({job.sheet, std::max(1, job.pages)});
            else sheets[static_cast<size_t>(i)].pages = std::max(sheets[static_cast<size_t>(i)].pages, job.pages);
        }
        const int jobs = static_cast<int>(request.jobs.size());
        // Reports 0 of the job count before rendering starts.
        if (request.progress) request.progress({PrintStep::Rendering, 0, jobs});
        // The states renderSheets reports leave jobs at 0, so the total is filled in here before
        // passing them on.
        const PrintProgress rendering = [&](const PrintState& state) {
            if (!request.progress) return;
            PrintState s = state;
            s.jobs = jobs;
            request.progress(s);
        };
        QStringList pdfs;
        // The PDFs come back in the order of sheets, so indexOf(job.sheet) also indexes pdfs.
        if (!renderSheets(request.workbook, sheets, work.path(), &pdfs, error, rendering)) return false;
        int sent = 0;
        for (const SheetJob& job : request.jobs) {
            ++sent;
            if (request.progress) request.progress({PrintStep::Sending, sent, jobs});
            // A job may get a PDF with more pages than it wants. With A rendered to 5 pages, a job
            // for 2 pages sends "-P 1-2" from the same file.
            const QString& file = pdfs[static_cast<qsizetype>(indexOf(job.sheet))];
            // The queue title is the request title and the sheet name, separated by a space.
            if (!submitToCups(file, request.printer, job, request.title + QStringLiteral(" ") + job.sheet, error)) return false;
        }
        return true;
    }
};

}  // namespace

namespace {

// LibreOffice's PDF export of the first pages only ("1-3").
QString pdfFilter(int pages)
{
    // A count of 0 or less exports the whole print area.
    if (pages <= 0) return QStringLiteral("pdf");
    // For example, 3 pages gives the PageRange "1-3".
    return QStringLiteral(R"(pdf:calc_pdf_Export:{"PageRange":{"type":"string","value":"1-%1"}})").arg(pages);
}

}  // namespace

QString lpRefusalText(const QString& printer, const QString& output)
{
    // Known causes are matched in lp's English or Japanese wording. Anything else falls through to
    // the general message with lp's own text.
    if (output.contains(QStringLiteral("does not exist"), Qt::CaseInsensitive) || output.contains(QStringLiteral("存在しません")))
        return QStringLiteral("プリンター「%1」が見つかりません。プリンターの設定を確かめてください。").arg(printer);
    if (output.contains(QStringLiteral("not accepting jobs"), Qt::CaseInsensitive) || output.contains(QStringLiteral("受け付けていません")))
        return QStringLiteral("プリンター「%1」が印刷を受け付けていません。プリンターの状態を確かめてください。").arg(printer);
    return vb::withLibraryText(QStringLiteral("プリンター「%1」に送れませんでした。").arg(printer) + vb::vbCrLf +
                                   QStringLiteral("プリンターの設定と状態を確かめてから、もう一度印刷してください。"),
                               output);
}

bool renderSheets(const QString& workbook, const std::vector<SheetPages>& sheets, const QString& outDir, QStringList* pdfs, QString* error,
                  const PrintProgress& progress)
{
    // Holds the workbook copies, one per entry of sheets and at the same index.
    QStringList copies;
    for (const SheetPages& s : sheets) {
        QString why;
        // The workbook is reopened from its file for each sheet, so every copy starts from the
        // full workbook and not from a copy that kept another sheet.
        std::unique_ptr<sheet::Workbook> wb = sheet::Workbook::open(workbook, &why);
        if (!wb) {
            *error = QStringLiteral("%1 を開けません。").arg(QFileInfo(workbook).fileName()) + vb::vbCrLf + vb::reasonLines(why) +
                     vb::vbCrLf + QStringLiteral("見積を保存し直してから、もう一度印刷してください。");
            return false;
        }
        if (!wb->keepOnlySheetForPrinting(s.sheet)) {
            *error = QStringLiteral("見積書にシート「%1」がありません。").arg(s.sheet) + vb::vbCrLf +
                     QStringLiteral("見積書のひな形 temp/newfile.xlsx にそのシートがあるか確かめてください。");
            return false;
        }
        // Copies are named by position (sheet1.xlsx, sheet2.xlsx and so on), so sheet names never
        // reach the file system.
        const QString copy = QDir(outDir).filePath(QStringLiteral("sheet%1.xlsx").arg(copies.size() + 1));
        if (!wb->saveAs(copy, &why)) {
            // The step is printing again, said once after the folder to look at.
            *error = QStringLiteral("印刷用のコピーを書けません。") + vb::vbCrLf + vb::reasonLines(vb::withOwnStep(why, QString())) +
                     vb::vbCrLf + checkTemporaryFolder();
            return false;
        }
        copies << copy;
    }
    // One conversion renders every sheet of one page count; a one-page estimate takes one.
    std::vector<int> counts;
    for (const SheetPages& s : sheets)
        if (std::find(counts.begin(), counts.end(), s.pages) == counts.end()) counts.push_back(s.pages);
    // One slot per copy, filled by position as each conversion returns.
    QStringList made(copies.size());
    // Turns office events into PrintState, with Restarting passed on and everything else shown as
    // Rendering; job and jobs stay 0.
    const office::Progress told = [&](office::Event e, int waited, int limit) {
        if (!progress) return;
        PrintState state;
        state.step = e == office::Event::Restarting ? PrintStep::Restarting : PrintStep::Rendering;
        state.waitedSeconds = waited;
        state.limitSeconds = limit;
        progress(state);
    };
    // The limit and the count the user is told of are the print's, however many conversions.
    const office::Wait wait;
    bool ok = true;
    for (int pages : counts) {
        QStringList inputs;
        // Records each input's index in sheets, so output k can be put back in the slot of the
        // sheet it came from.
        std::vector<qsizetype> at;
        for (size_t i = 0; i < sheets.size(); ++i)
            if (sheets[i].pages == pages) {
                inputs << copies[static_cast<qsizetype>(i)];
                at.push_back(static_cast<qsizetype>(i));
            }
        const office::Result pdf = office::convert(inputs, pdfFilter(pages), outDir, wait, told);
        if (!pdf.ok) {
            *error = pdf.error;
            ok = false;
            // The first failed conversion stops the rest, and its message is the error.
            break;
        }
        for (size_t k = 0; k < at.size(); ++k) made[at[k]] = pdf.outputs[static_cast<qsizetype>(k)];
    }
    // The workbook copies are removed whether the rendering succeeded or failed; any PDFs made
    // stay in outDir.
    for (const QString& copy : copies) QFile::remove(copy);
    // On failure *pdfs is left untouched.
    if (ok) *pdfs = made;
    return ok;
}

Options loadOptions(const QString& printer)
{
    Options o;
    const QString section = optionsSection(printer);
    // A missing or non-numeric value reads as 0, which is Default.
    const int duplex = settings::GetSetting(kSettingsApp, section, QStringLiteral("Duplex")).toInt();
    const int color = settings::GetSetting(kSettingsApp, section, QStringLiteral("Color")).toInt();
    // Stored numbers outside the enum, such as "7", are ignored and leave Default.
    if (duplex >= 0 && duplex <= static_cast<int>(Options::Duplex::ShortEdge)) o.duplex = static_cast<Options::Duplex>(duplex);
    if (color >= 0 && color <= static_cast<int>(Options::Color::Monochrome)) o.color = static_cast<Options::Color>(color);
    return o;
}

bool saveOptions(const QString& printer, const Options& options, const QString& again)
{
    const QString section = optionsSection(printer);
    // A store that cannot be written has said so once: the colour is not tried after the sides.
    return settings::SaveSetting(kSettingsApp, section, QStringLiteral("Duplex"), QString::number(static_cast<int>(options.duplex)), again) &&
           settings::SaveSetting(kSettingsApp, section, QStringLiteral("Color"), QString::number(static_cast<int>(options.color)), again);
}

QStringList cupsOptions(const Options& options)
{
    // The sheets are A4 pages: a paper size the settings file may still hold is not asked for.
    QStringList o{QStringLiteral("media=") + kPaperSize};
    // Default adds nothing, so the queue's own setting applies.
    switch (options.duplex) {
    case Options::Duplex::Default: break;
    case Options::Duplex::OneSided: o << QStringLiteral("sides=one-sided"); break;
    case Options::Duplex::LongEdge: o << QStringLiteral("sides=two-sided-long-edge"); break;
    case Options::Duplex::ShortEdge: o << QStringLiteral("sides=two-sided-short-edge"); break;
    }
    switch (options.color) {
    case Options::Color::Default: break;
    case Options::Color::Color: o << QStringLiteral("print-color-mode=color"); break;
    case Options::Color::Monochrome: o << QStringLiteral("print-color-mode=monochrome"); break;
    }
    return o;
}

Backend& backend()
{
    std::unique_ptr<Backend>& b = installed();
    // Installs the system backend the first time it is needed, and again after
    // setBackend(nullptr).
    if (!b) b = systemBackend();
    return *b;
}

std::unique_ptr<Backend> setBackend(std::unique_ptr<Backend> b)
{
    // Moving out of the static leaves it empty until the new backend is moved in.
    std::unique_ptr<Backend> old = std::move(installed());
    installed() = std::move(b);
    return old;
}

std::unique_ptr<Backend> systemBackend() { return std::make_unique<SystemBackend>(); }

QString currentPrinter()
{
    const QStringList all = backend().printers();
    // The choice counts only while the backend lists it, compared with case.
    if (!g_chosenPrinter.isEmpty() && all.contains(g_chosenPrinter)) return g_chosenPrinter;
    const QString def = backend().defaultPrinter();
    if (!def.isEmpty() && all.contains(def)) return def;
    // With no choice and no listed default, the first listed printer is used; with none listed,
    // "".
    return all.isEmpty() ? QString() : all.first();
}

bool setCurrentPrinter(const QString& name)
{
    // A name that is not listed leaves the previous choice in place.
    if (!backend().printers().contains(name)) return false;
    g_chosenPrinter = name;
    return true;
}

// After this, currentPrinter falls back to the system default.
void resetCurrentPrinter() { g_chosenPrinter.clear(); }

}  // namespace print
