#pragma once
// Printing tests: a recording print system in place of the real one, and rendering of print
// sheets with LibreOffice for the tests that read what is printed.
#include "apptest.h"
#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "platform/forms/form.h"
#include "platform/print/office.h"
#include "platform/print/printing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <vector>

namespace print {
inline void PrintTo(const SheetJob& j, std::ostream* os) { *os << "{" << j.sheet.toStdString() << ", pages 1-" << j.pages << ", x" << j.copies << "}"; }
inline void PrintTo(const Options& o, std::ostream* os)
{
    *os << "{duplex " << int(o.duplex) << ", colour " << int(o.color) << "}";
}
}  // namespace print

namespace printtest {

// Records every request instead of printing it.
class RecordingBackend : public print::Backend {
public:
    QStringList printerNames = {QStringLiteral("Office-Laser"), QStringLiteral("Shop-Inkjet")};
    QString defaultName = QStringLiteral("Office-Laser");
    print::Capabilities caps;
    QString failWith;  // a reason makes every request fail
    std::vector<print::SheetPrintRequest> requests;
    std::function<void()> whilePrinting;  // runs while a request is printed

    QStringList printers() override { return printerNames; }
    QString defaultPrinter() override { return defaultName; }
    print::Capabilities capabilities(const QString&) override { return caps; }
    bool printSheets(const print::SheetPrintRequest& request, QString* error) override
    {
        requests.push_back(request);
        if (whilePrinting) whilePrinting();
        if (failWith.isEmpty()) return true;
        *error = failWith;
        return false;
    }
};

// Sheets rendered with the whole of their print area.
inline std::vector<print::SheetPages> wholeSheets(const QStringList& sheets)
{
    std::vector<print::SheetPages> all;
    for (const QString& s : sheets) all.push_back({s, 0});
    return all;
}

// A shell script at path that the test runs in place of a program.
inline void writeScript(const QString& path, const QByteArray& body)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

inline bool toolsAvailable()
{
    return office::available() && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

inline QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page of a PDF, laid out as printed.
inline QStringList pdfPages(const QString& pdf)
{
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

inline int pdfPageCount(const QString& pdf)
{
    for (const QString& line : run(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// A printed word and where it stands on its page.
struct Word {
    int page;
    double x1, y1, x2, y2;
    QString text;
};
inline std::vector<Word> pdfWords(const QString& pdf)
{
    std::vector<Word> words;
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    int page = 0;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(),
                         m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&"))});
    }
    return words;
}

}  // namespace printtest

// The document in memory on the main form as an opened workbook is shown: the totals are
// computed there (the consumption tax the workbook keeps is the main form's).
inline frmMitumori& showOnMainForm()
{
    gEditMode = true;
    auto& f = vb::form<frmMitumori>();
    f.Show();
    ShowLoadedEstimate();
    QApplication::processEvents();
    return f;
}

// Tests of the print dialog and the printing: a fresh program folder, the recording print
// system and no printer chosen yet.
class PrintTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        auto b = std::make_unique<printtest::RecordingBackend>();
        recorder = b.get();
        print::setBackend(std::move(b));
        print::resetCurrentPrinter();
    }
    void TearDown() override
    {
        AppTest::TearDown();
        print::setBackend(nullptr);
        print::resetCurrentPrinter();
    }
    printtest::RecordingBackend* recorder = nullptr;
};
