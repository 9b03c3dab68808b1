// A sales workbook as another program wrote it, or as this one did, takes the next sale and stays
// a workbook that every reader opens: LibreOffice, and this program's own reader.
#include "sales_support.h"
#include "../workbook/workbook_support.h"
#include "package.h"

#include "platform/files/files.h"
#include "workbook/dlgOpenXls.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <pugixml.hpp>

using sheet::CellValue;

namespace {

bool isXmlPart(const QString& name) { return name.endsWith(QStringLiteral(".xml")) || name.endsWith(QStringLiteral(".rels")); }

// Every part of a package, unpacked, by name.
std::map<QString, QByteArray> packageParts(const QString& path)
{
    std::map<QString, QByteArray> out;
    for (const auto& [name, data] : package::read(path)) out[QString::fromStdString(name)] = QByteArray::fromStdString(data);
    return out;
}

// Each XML part of the package as change makes it.
void rewriteXmlParts(const QString& path, const std::function<QByteArray(QByteArray)>& change)
{
    for (const auto& [name, data] : packageParts(path))
        if (isXmlPart(name)) {
            ASSERT_TRUE(wbtest::replacePart(path, name, change(data))) << name.toStdString();
        }
}

qsizetype declarationEnd(const QByteArray& xml) { return xml.startsWith("<?xml") ? xml.indexOf("?>") + 2 : -1; }

// Parts as openpyxl writes them: no declaration.
QByteArray withoutDeclaration(QByteArray xml)
{
    const qsizetype end = declarationEnd(xml);
    if (end > 0) xml.remove(0, end);
    return xml.trimmed();
}

// Parts as an earlier version of this program wrote them: its declaration, then the library's.
QByteArray withSecondDeclaration(QByteArray xml)
{
    const qsizetype end = declarationEnd(xml);
    return end > 0 ? xml.insert(end, "\n<?xml version=\"1.0\"?>") : xml;
}

// Why a part is no XML that every reader takes ("" when it is): it must parse, and hold one
// declaration at most, at its very beginning.
QString xmlFault(const QByteArray& xml)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size()))) return QStringLiteral("does not parse");
    const qsizetype declarations = xml.count("<?xml ");
    if (declarations > 1) return QStringLiteral("%1 declarations").arg(declarations);
    if (declarations == 1 && !xml.startsWith("<?xml ")) return QStringLiteral("a declaration that is not at the beginning");
    return {};
}

// LibreOffice, headless with a profile of its own, converts the files into outDir.
bool officeConverts(const QStringList& inputs, const QString& filter, const QString& outDir)
{
    QTemporaryDir profile;
    QProcess office;
    office.start(xlspath::kDefaultProgram, QStringList{QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                                                       QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                                       QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), outDir} +
                                               inputs);
    return office.waitForFinished(300000) && office.exitCode() == 0;
}

bool officeInstalled() { return !QStandardPaths::findExecutable(xlspath::kDefaultProgram).isEmpty(); }

class ForeignLedgerTest : public SalesTest {};

TEST_F(ForeignLedgerTest, ALedgerAnyProgramWroteTakesTheSaleAndEveryReaderOpensIt)
{
    const QString ledgerPath = sales::workbookPath(2026);
    const QString name = QFileInfo(ledgerPath).fileName();
    // LibreOffice saves the ledger in the format of filter; the file it writes takes its place.
    const auto savedByOffice = [&](const QStringList& filters) {
        QString current = ledgerPath;
        QTemporaryDir out;
        for (int i = 0; i < filters.size(); ++i) {
            const QString dir = out.path() + QStringLiteral("/%1").arg(i);
            ASSERT_TRUE(officeConverts({current}, filters[i], dir)) << filters[i].toStdString();
            const QStringList made = QDir(dir).entryList(QDir::Files);
            ASSERT_EQ(made.size(), 1);
            current = dir + u'/' + made.front();
        }
        ASSERT_TRUE(QFile::remove(ledgerPath));
        ASSERT_TRUE(QFile::copy(current, ledgerPath));
    };
    const QString xlsx = QStringLiteral("xlsx:Calc MS Excel 2007 XML");
    const struct {
        const char* name;
        std::function<void()> make;
        bool byOffice;
    } cases[] = {
        {"as this program writes it", [] {}, false},
        {"as openpyxl writes it, without declarations", [&] { rewriteXmlParts(ledgerPath, withoutDeclaration); }, false},
        {"as an earlier version left it, two declarations a part", [&] { rewriteXmlParts(ledgerPath, withSecondDeclaration); }, false},
        {"saved by LibreOffice as .xlsx", [&] { savedByOffice({xlsx}); }, true},
        {"saved by LibreOffice as .ods, then as .xlsx", [&] { savedByOffice({QStringLiteral("ods"), xlsx}); }, true},
    };
    QTemporaryDir posted;  // each case's ledger after the sale, for LibreOffice to open
    QStringList toOpen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.byOffice && !officeInstalled()) {
            std::printf("LibreOffice (soffice) is not installed; not tried: %s\n", c.name);
            continue;
        }
        QFile::remove(ledgerPath);
        post(QDate(2026, 3, 20));
        c.make();
        msg.clear();
        post(QDate(2026, 3, 21));
        EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();

        for (const auto& [part, data] : packageParts(ledgerPath))
            if (isXmlPart(part)) {
                EXPECT_EQ(xmlFault(data), QString()) << part.toStdString();
            }
        auto wb = ledger(2026);
        ASSERT_TRUE(wb);
        EXPECT_EQ(wb->sheet(14)->value(1, 3), CellValue::ofNumber(2));
        EXPECT_EQ(wb->sheet(3)->value(5, 1), CellValue::ofNumber(2));
        EXPECT_EQ(wb->sheet(3)->value(5, 2), CellValue::ofText(QStringLiteral("山田 太郎")));
        EXPECT_EQ(wb->sheet(3)->value(5, 8), CellValue::ofNumber(vb::dateSerial(QDate(2026, 3, 21))));
        const QString copy = posted.filePath(QStringLiteral("case%1.xlsx").arg(toOpen.size() + 1));
        ASSERT_TRUE(QFile::copy(ledgerPath, copy));
        toOpen << copy;
        vb::FormRegistry::instance().resetForTesting();
    }
    EXPECT_EQ(QFileInfo(ledgerPath).fileName(), name);

    if (!officeInstalled()) GTEST_SKIP() << "LibreOffice (soffice) is not installed; the posted ledgers were not opened in it";
    // LibreOffice opens each and shows both sales of March: every sheet exported as CSV.
    QTemporaryDir csv;
    ASSERT_TRUE(officeConverts(toOpen, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"),
                               csv.path()));
    for (int i = 0; i < toOpen.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        QFile march(csv.filePath(QStringLiteral("case%1-3月.csv").arg(i + 1)));
        ASSERT_TRUE(march.open(QIODevice::ReadOnly)) << "LibreOffice could not open the ledger";
        const QString text = QString::fromUtf8(march.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("\n1,山田 太郎,"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\n2,山田 太郎,"))) << text.toStdString();
    }
}

}  // namespace
