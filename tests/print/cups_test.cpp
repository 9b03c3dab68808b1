// Printing for real: a CUPS scheduler of the test's own, with its configuration, spool and
// programs in a temporary folder, receives the jobs through the real filters; a backend of its
// own turns each job's PostScript into a PDF in a folder per queue, and the PDFs are read. It
// needs no root: an ordinary user's scheduler runs it as well as root's.
#include "../core/mitumori_support.h"
#include "../workbook/workbook_support.h"
#include "print_support.h"
#include "ui.h"

#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "platform/forms/msgbox.h"
#include "workbook/dlgPrint.h"
#include "workbook/estimatexls.h"
#include "workbook/frmPrinter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString cupsFolder()
{
    static const QString folder = QDir::tempPath() + QStringLiteral("/mivorex-cups-%1").arg(::getpid());
    return folder;
}

// Every CUPS client call of this test program (Qt's printer list, lp) goes to the scheduler
// started below, or finds no printer while it is not running; never to the machine's own
// printers. Set before anything asks CUPS, which remembers its server.
const bool g_privateServer = [] {
    qputenv("CUPS_SERVER", (cupsFolder() + QStringLiteral("/cups.sock")).toLocal8Bit());
    return true;
}();

bool writeText(const QString& path, const QString& text)
{
    QFile f(path);
    const QByteArray data = text.toUtf8();
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

QString output(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(60000);
    if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll()).trimmed();
}

// The backend of the test's queues: one PDF per job in the folder its device URI names, called
// after the job's title, as cups-pdf makes them (cups-pdf itself runs only under root's
// scheduler). Each PDF is written under a hidden name and then renamed, so a PDF seen is whole.
const char* const kBackend = R"(#!/bin/sh
[ $# -eq 0 ] && { echo 'file mivorex-pdf "Unknown" "PDF files in a folder"'; exit 0; }
out="${DEVICE_URI#*:}"
name="$(printf '%s' "$3" | tr -c 'A-Za-z0-9._-' '_')-job$1"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile="$out/.$name.pdf" "${6:--}" || exit 1
mv "$out/.$name.pdf" "$out/$name.pdf"
)";

// A scheduler with PDF queues, stopped by its process id when the test ends. Its programs are
// the system's filters and the backend above.
class PrivateCups {
public:
    ~PrivateCups() { stop(); }

    // "" when the scheduler runs, else why it cannot.
    QString start()
    {
        const char* const needed[] = {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/lib/cups/filter/pstops",
                                      "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd"};
        for (const char* f : needed)
            if (!QFileInfo::exists(QString::fromLatin1(f))) return QStringLiteral("%1 is not installed").arg(QLatin1String(f));
        for (const char* program : {"lp", "gs"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) return QStringLiteral("%1 is not installed").arg(QLatin1String(program));
        // Root's scheduler runs the filters as the user lp, who must reach the folder.
        const bool root = ::geteuid() == 0;
        if (root && !(QFileInfo(QDir::tempPath()).permissions() & QFileDevice::ExeOther))
            return QStringLiteral("the scheduler's helpers cannot enter the temporary folder ") + QDir::tempPath();

        const QString f = cupsFolder();
        QDir(f).removeRecursively();
        for (const char* sub : {"spool/tmp", "cache", "state", "log", "ppd", "pdf", "bin/backend"}) QDir().mkpath(f + u'/' + QLatin1String(sub));
        for (const char* sub : {"", "/spool", "/cache", "/state", "/log", "/ppd", "/pdf", "/bin", "/bin/backend"})
            ::chmod((f + QLatin1String(sub)).toLocal8Bit().constData(), 0755);
        ::chmod((f + QStringLiteral("/spool/tmp")).toLocal8Bit().constData(), 01777);
        for (const char* sub : {"filter", "daemon", "cgi-bin", "monitor", "notifier", "driver"})
            QFile::link(QStringLiteral("/usr/lib/cups/") + QLatin1String(sub), f + QStringLiteral("/bin/") + QLatin1String(sub));
        // Under root a backend that only root may run runs as root, and so can write the PDFs.
        const QString backend = f + QStringLiteral("/bin/backend/mivorex-pdf");
        if (!writeText(backend, QString::fromLatin1(kBackend)) || ::chmod(backend.toLocal8Bit().constData(), root ? 0700 : 0755) != 0)
            return QStringLiteral("cannot write the backend ") + backend;
        const bool configured =
            writeText(f + QStringLiteral("/cupsd.conf"), QStringLiteral("Listen %1/cups.sock\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                                                        "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                                        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                                                             .arg(f)) &&
            writeText(f + QStringLiteral("/cups-files.conf"),
                      QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
                                     "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                     "ServerBin %1/bin\nDataDir /usr/share/cups\n")
                          .arg(f));
        if (!configured) return QStringLiteral("cannot write the scheduler's configuration in ") + f;

        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        m_daemon.start(QStringLiteral("/usr/sbin/cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), f + QStringLiteral("/cupsd.conf"),
                                                           QStringLiteral("-s"), f + QStringLiteral("/cups-files.conf")});
        if (!m_daemon.waitForStarted(10000)) return QStringLiteral("cupsd did not start: ") + m_daemon.errorString();
        QElapsedTimer t;
        t.start();
        while (output(QStringLiteral("lpstat"), {QStringLiteral("-r")}) != QStringLiteral("scheduler is running")) {
            if (m_daemon.state() != QProcess::Running || t.elapsed() > 20000)
                return QStringLiteral("cupsd did not come up: ") + QString::fromLocal8Bit(m_daemon.readAll()) + log();
            QThread::msleep(100);
        }
        return {};
    }

    // Adds a queue whose PDFs arrive in pdf/<queue>, of that paper unless a job asks for another;
    // "" or why not.
    QString addQueue(const QString& name, bool makeDefault, const QString& paper = QStringLiteral("A4"))
    {
        const QString out = cupsFolder() + QStringLiteral("/pdf/") + name;
        QDir().mkpath(out);
        ::chmod(out.toLocal8Bit().constData(), 0755);
        int rc = 0;
        // cups-pdf's own description of a PDF printer, rendered to PostScript through cairo, so
        // that the PDF made from it keeps its Latin text readable.
        const QString result = output(QStringLiteral("/usr/sbin/lpadmin"),
                                      {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("mivorex-pdf:") + out,
                                       QStringLiteral("-P"), QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd"), QStringLiteral("-o"),
                                       QStringLiteral("pdftops-renderer-default=pdftocairo"), QStringLiteral("-o"),
                                       QStringLiteral("PageSize=") + paper},
                                      &rc);
        if (rc != 0) return QStringLiteral("lpadmin: ") + result;
        if (makeDefault && (output(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-d"), name}, &rc), rc != 0))
            return QStringLiteral("lpadmin cannot make %1 the default").arg(name);
        return {};
    }

    QString outFolder(const QString& queue) const { return cupsFolder() + QStringLiteral("/pdf/") + queue; }

    // Waits until no job is pending and n PDFs have arrived for the queue; they, newest last.
    QStringList waitForPdfs(const QString& queue, int n, int timeoutMs = 180000)
    {
        QElapsedTimer t;
        t.start();
        QStringList pdfs;
        while (t.elapsed() < timeoutMs) {
            pdfs.clear();
            for (const QFileInfo& fi : QDir(outFolder(queue)).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
                pdfs << fi.absoluteFilePath();
            if (pdfs.size() >= n && output(QStringLiteral("lpstat"), {QStringLiteral("-o")}).isEmpty()) break;
            QThread::msleep(250);
        }
        return pdfs;
    }

    QString log() const
    {
        QFile f(cupsFolder() + QStringLiteral("/log/error_log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000)) : QString();
    }

    void stop()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();  // SIGTERM to the scheduler's process id
            if (!m_daemon.waitForFinished(15000)) {
                m_daemon.kill();
                m_daemon.waitForFinished(5000);
            }
        }
        QDir(cupsFolder()).removeRecursively();
    }

private:
    QProcess m_daemon;
};

QString queueName(const char* what) { return QStringLiteral("Mivorex_%1_%2").arg(QLatin1String(what)).arg(::getpid()); }

// The PDF of one sheet among those that arrived: each is named after its job title.
QString pdfOf(const QStringList& pdfs, const QString& sheet)
{
    const QString tag = QString(sheet).remove(u' ');
    for (const QString& p : pdfs)
        if (QFileInfo(p).fileName().contains(tag)) return p;
    return {};
}

QString compact(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(text).remove(blanks);
}

}  // namespace

class CupsTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        if (!printtest::toolsAvailable()) GTEST_SKIP() << "LibreOffice (soffice) or poppler-utils is not installed; nothing rendered to print";
        const QString why = cups.start();
        if (!why.isEmpty()) GTEST_SKIP() << "no CUPS scheduler of our own: " << why.toStdString();
        front = queueName("Front");
        office = queueName("Office");
        QString failed = cups.addQueue(front, true);
        if (failed.isEmpty()) failed = cups.addQueue(office, false, QStringLiteral("Letter"));
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString() << "\n" << cups.log().toStdString();
        print::setBackend(print::systemBackend());
    }
    void TearDown() override
    {
        PrintTest::TearDown();
        cups.stop();
    }

    frmMitumori& mainForm()
    {
        mitumori::loadSampleDocument();
        wbtest::fillLines(moduleVariables(), 30, 3, 2);  // two pages of work lines, one of painting
        return showOnMainForm();
    }

    PrivateCups cups;
    QString front;
    QString office;
};

// The whole road on real printers: the non-default queue, set to Letter, chosen in the printer
// form, whose properties show A4, everything printed; the PDFs arrive on that queue only, on A4
// paper, each sheet with the pages the document fills, the painting detail twice.
TEST_F(CupsTest, PrintsTheChosenSheetsOnTheChosenPrinter)
{
    EXPECT_EQ(QPrinterInfo::availablePrinterNames(), (QStringList{front, office}));
    EXPECT_EQ(print::currentPrinter(), front);
    auto& f = mainForm();
    auto hook = ui::whenShown<dlgPrint>([&](dlgPrint& d) {
        auto printer = ui::whenShown<frmPrinter>([&](frmPrinter& p) {
            ASSERT_EQ(p.cmbPrinter->ListCount(), 2);
            ui::chooseComboItem(p.cmbPrinter, 1);
            auto props = ui::whenShown<dlgPrinterProperties>([](dlgPrinterProperties& pp) {
                EXPECT_EQ(pp.lblPaper->Caption(), QStringLiteral("A4"));
                ui::click(pp.OKButton);
            });
            ui::click(p.cmdPro);
            ui::click(p.cmdExit);
        });
        ui::click(d.Command1);
        ui::click(d.OKButton);
    });
    ui::click(f.cmdPrint);
    ASSERT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();

    const QStringList pdfs = cups.waitForPdfs(office, 3);
    ASSERT_EQ(pdfs.size(), 3) << cups.log().toStdString();
    EXPECT_TRUE(QDir(cups.outFolder(front)).entryList({QStringLiteral("*.pdf")}).isEmpty());
    struct Expect {
        const char* sheet;
        int pages;  // pages times copies
        const char* text;
    };
    for (const Expect& e : {Expect{"PrintMainA", 2, "No. 261214003"}, Expect{"PrintSub", 2, "No. 261214003"}, Expect{"PaintA", 2, "No. 261214003"}}) {
        SCOPED_TRACE(e.sheet);
        const QString pdf = pdfOf(pdfs, QString::fromLatin1(e.sheet));
        ASSERT_FALSE(pdf.isEmpty()) << pdfs.join(u' ').toStdString();
        EXPECT_EQ(printtest::pdfPageCount(pdf), e.pages);
        const QString info = printtest::run(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();  // not the queue's Letter
        const QStringList pages = printtest::pdfPages(pdf);
        ASSERT_EQ(pages.size(), e.pages);
        EXPECT_TRUE(pages[0].contains(QLatin1String(e.text))) << pages[0].toStdString();
    }
    // The main sheets: page 1 of 2, then the continuation page. (What passes through the
    // PostScript stage keeps its Latin text readable; the Japanese text does not.)
    for (const char* sheet : {"PrintMainA", "PrintSub"}) {
        const QStringList main = printtest::pdfPages(pdfOf(pdfs, QString::fromLatin1(sheet)));
        ASSERT_EQ(main.size(), 2);
        EXPECT_TRUE(main[0].contains(QStringLiteral("1 / 2"))) << main[0].toStdString();
        EXPECT_TRUE(main[1].contains(QStringLiteral("No. 261214003")) && main[1].contains(QStringLiteral("2 / 2"))) << main[1].toStdString();
    }
    // the painting detail in two copies of its one page
    const QStringList paint = printtest::pdfPages(pdfOf(pdfs, QStringLiteral("PaintA")));
    EXPECT_EQ(compact(paint[0]), compact(paint[1]));
}

// A queue that refuses jobs: the user is told why, with the scheduler's words.
TEST_F(CupsTest, ARefusedJobIsReported)
{
    int rc = 0;
    output(QStringLiteral("/usr/sbin/cupsreject"), {front}, &rc);
    ASSERT_EQ(rc, 0);
    auto& f = mainForm();
    msg.answer(vb::vbOK);
    auto hook = ui::whenShown<dlgPrint>([](dlgPrint& d) {
        ui::click(d.chkHikae);
        ui::click(d.chkPaint);
        ui::click(d.OKButton);
    });
    ui::click(f.cmdPrint);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("プリンター「%1」で印刷できませんでした。").arg(front))) << msg.last().text.toStdString();
    // then why, in the user's words
    EXPECT_GT(msg.last().text.section(QStringLiteral("\r\n"), 1).size(), 10) << msg.last().text.toStdString();
    EXPECT_TRUE(QDir(cups.outFolder(front)).entryList({QStringLiteral("*.pdf")}).isEmpty());
}
