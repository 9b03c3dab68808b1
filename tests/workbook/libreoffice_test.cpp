// Renders print sheets of saved estimates with LibreOffice, as printing does, and reads the PDF.
#include "apptest.h"
#include "workbook_support.h"

#include "core/document.h"
#include "core/frmMitumori.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/print/office.h"
#include "platform/print/printing.h"
#include "workbook/estimatexls.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Renders one sheet as printing does and reads the text of each page.
class Office {
public:
    // Passes the single sheet to print::renderSheets with the object's temporary directory as
    // output, so the PDF outlives this call. On failure it records a non-fatal gtest failure
    // carrying the returned error and returns an empty string, which every test checks with
    // ASSERT_FALSE before going on. On success it returns the first reported path.
    QString renderSheet(const QString& workbook, const QString& sheetName)
    {
        QStringList pdfs;
        QString error;
        if (!print::renderSheets(workbook, {{sheetName, 0}}, out.path(), &pdfs, &error)) {
            ADD_FAILURE() << error.toStdString();
            return {};
        }
        return pdfs.first();
    }

    // Turns a PDF into one string per page by running pdftotext with layout kept and text sent to
    // standard output ("-"), waiting at most 60 seconds for it to end.
    static QStringList pages(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        // pdftotext puts a form feed after each page, so splitting "p1\fp2\f" gives "p1", "p2" and
        // an empty last piece.
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
        // Dropping that whitespace-only tail makes the list length equal the page count, which the
        // tests assert exactly.
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }

    // Both LibreOffice and pdftotext are needed; SetUp skips every test of the fixture when either
    // is missing.
    static bool available() { return office::available() && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

private:
    // Owned by the Office object and deleted with it, so rendered PDFs stay readable for the rest
    // of the test that made them.
    QTemporaryDir out;
};

}  // namespace

// Every test starts from the one estimate SetUp builds in the module globals, so the numbers the
// tests look for on the pages follow from the values set there.
class LibreOfficeTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Skipping from SetUp keeps the test body from running, so no test fails only because the
        // tools are absent.
        if (!Office::available()) GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed; print sheets not rendered";
        // The workbook name also fixes the names of the CSV files LibreOffice writes in the totals
        // test, "印刷-<sheet>.csv".
        gFileName = QStringLiteral("印刷.xlsx");
        gEditMode = true;
        gDenpyoNo = QStringLiteral("261214007");
        gDenpyoDate = QStringLiteral("令和8年12月14日");
        gHdai = QStringLiteral("お見積書");
        gKSyo = QStringLiteral("様");
        gBun1 = QStringLiteral("下記の通りお見積もりいたします。");
        gKBun = QStringLiteral("御見積金額");
        gKokyaku[2] = QStringLiteral("山田太郎");
        gKokyaku[8] = QStringLiteral("山田運送株式会社");
        // The addressee test sets these two values the other way round, to "1" and "0", to make
        // the company the addressee.
        gKokyaku[14] = QStringLiteral("0");
        gHeader[4] = QStringLiteral("ﾌﾟﾘｳｽ");
        gKData[2] = QStringLiteral("ミボレックス自動車");
        gKData[6] = QStringLiteral("みずほ銀行");
        gKData[10] = QStringLiteral("0012345");
        gKData[13] = QStringLiteral("1");
        // Together with the tax, the non-taxable sum and the deposit these give the total the
        // pages must show: 15,000 + 5,000 + 2,000 + 3,000 − 1,000 = 24,000.
        gWorkSubTotal = 15000;
        gPaintSubTotal = 5000;
        gNebiki = QStringLiteral("0");
        gHikazeiSum = 3000;
        gAzukari = QStringLiteral("1,000");
        // The tax is not a global here; it is the caption of the main form's tax label, written as
        // formatted text.
        vb::form<frmMitumori>().lblSZei->setCaption(QStringLiteral("2,000"));
    }
    // gtest builds a new fixture for each test, so each test renders into its own temporary
    // directory.
    Office office;
};

TEST_F(LibreOfficeTest, ThePrintSheetShowsTheDocument)
{
    // Three lines are enough to fill the first page; the first line's columns 2 and 6 are then
    // replaced with text the page is searched for.
    wbtest::fillLines(moduleVariables(), 3, 0, 0);
    gWorkLines.set(0, 2, QStringLiteral("ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ"));
    gWorkLines.set(0, 6, QStringLiteral("12,345"));
    ASSERT_TRUE(SaveEstimateXls());
    const QString pdf = office.renderSheet(EstimateWorkbookPath(), QStringLiteral("PrintMain B"));
    ASSERT_FALSE(pdf.isEmpty());
    const QStringList pages = Office::pages(pdf);
    // Eleven pages even for three lines, because the whole print area of the sheet is rendered, as
    // the page-count test also notes.
    ASSERT_EQ(pages.size(), 11);
    const QString first = pages[0];
    EXPECT_TRUE(first.contains(QStringLiteral("261214007"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("山田太郎"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("山田運送株式会社")));  // the customer's company, above the name
    EXPECT_TRUE(first.contains(QStringLiteral("お見積書")));
    EXPECT_FALSE(first.contains(QStringLiteral("指数")));  // the sheet without indexes
    EXPECT_TRUE(first.contains(QStringLiteral("ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ")));
    EXPECT_TRUE(first.contains(QStringLiteral("12,345")));
    // 15,000 + 5,000 + tax 2,000 + non-taxable 3,000 - deposit 1,000
    EXPECT_TRUE(first.contains(QStringLiteral("24,000"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("0012345")));  // the account number
    // an empty line shows nothing, not zeros
    EXPECT_FALSE(pages[1].contains(QStringLiteral(" 0 ")));
}

TEST_F(LibreOfficeTest, TheCompanyIsTheAddresseeByTheAddresseeKind)
{
    // Swaps the addressee kind to the company and gives the account a holder name, so the page can
    // show that the holder is left out.
    gKokyaku[14] = QStringLiteral("1");
    gKData[13] = QStringLiteral("0");
    gKData[12] = QStringLiteral("ﾐﾎﾞﾚｯｸｽ");
    ASSERT_TRUE(SaveEstimateXls());
    // This test reads the other main print sheet, "PrintMainA", rather than "PrintMain B".
    const QString pdf = office.renderSheet(EstimateWorkbookPath(), QStringLiteral("PrintMainA"));
    ASSERT_FALSE(pdf.isEmpty());
    const QStringList pages = Office::pages(pdf);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages[0].contains(QStringLiteral("山田運送株式会社")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("0012345")));   // the account, as the main form shows it
    EXPECT_FALSE(pages[0].contains(QStringLiteral("ﾐﾎﾞﾚｯｸｽ")));  // its holder is not to be printed
}

TEST_F(LibreOfficeTest, ThreeHundredNinetyThreeLinesPrintOnTenPages)
{
    wbtest::fillLines(moduleVariables(), 393, 0, 0);
    ASSERT_TRUE(SaveEstimateXls());
    const QString pdf = office.renderSheet(EstimateWorkbookPath(), QStringLiteral("PrintMain B"));
    ASSERT_FALSE(pdf.isEmpty());
    const QStringList pages = Office::pages(pdf);
    ASSERT_EQ(pages.size(), 11);  // the whole print area; printing sends the first 10
    auto shows = [](const QString& page, int line) { return page.contains(QStringLiteral("部品%1 ").arg(line)) || page.contains(QStringLiteral("部品%1\n").arg(line)); };
    EXPECT_TRUE(shows(pages[0], 24));
    EXPECT_FALSE(shows(pages[0], 25));
    EXPECT_TRUE(shows(pages[1], 25));
    EXPECT_TRUE(shows(pages[1], 65));
    EXPECT_TRUE(shows(pages[9], 353));
    EXPECT_TRUE(shows(pages[9], 393)) << pages[9].toStdString();
}

// Cells that shared the formula of a cell the program wrote over are computed by LibreOffice,
// not shown empty.
TEST_F(LibreOfficeTest, CellsThatSharedAnOverwrittenFormulaAreComputed)
{
    // Builds a minimal xlsx by hand: B1 holds the shared formula A1*1000+7 for B1:B3 with cached
    // values, while B2 and B3 only point to it through si="0".
    const QString path = programPath(QStringLiteral("shared.xlsx"));
    const char* const rel = "http://schemas.openxmlformats.org/package/2006/relationships";
    const std::string ws = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
    ASSERT_TRUE(wbtest::writePackage(
        path, {{"[Content_Types].xml",
                R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>)"},
               {"_rels/.rels", std::string(R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns=")") + rel +
                                   R"("><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
               {"xl/workbook.xml",
                R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="売上" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
               {"xl/_rels/workbook.xml.rels", std::string(R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns=")") + rel +
                                                  R"("><Relationship Id="rId1" Type=")" + ws + R"(" Target="worksheets/sheet1.xml"/></Relationships>)"},
               {"xl/worksheets/sheet1.xml",
                R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1"><v>11</v></c><c r="B1"><f t="shared" ref="B1:B3" si="0">A1*1000+7</f><v>11007</v></c></row><row r="2"><c r="A2"><v>22</v></c><c r="B2"><f t="shared" si="0"/><v>22007</v></c></row><row r="3"><c r="A3"><v>33</v></c><c r="B3"><f t="shared" si="0"/><v>33007</v></c></row></sheetData></worksheet>)"}}));
    {
        // The inner braces end the workbook object before LibreOffice reads the saved file.
        auto wb = sheet::Workbook::open(path);
        ASSERT_TRUE(wb);
        // Writes text over one cell; the checks below require B2 and B3 still to come out as 22007
        // and 33007, so their shared formula must survive that cell being replaced.
        ASSERT_TRUE(wb->sheet(1)->putText(1, 2, QStringLiteral("上書き")));
        ASSERT_TRUE(wb->saveAs(path));
    }
    const QString pdf = office.renderSheet(path, QStringLiteral("売上"));
    ASSERT_FALSE(pdf.isEmpty());
    // Only the content matters here, so all pages are joined into one text.
    const QString text = Office::pages(pdf).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("上書き"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("22007"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("33007"))) << text.toStdString();
}

// A saved estimate opened by the user in LibreOffice, with its default settings (which do not
// recalculate workbooks on load unless the file asks): the print sheets show the real totals.
TEST_F(LibreOfficeTest, ASavedEstimateOpenedInLibreOfficeShowsItsTotals)
{
    wbtest::fillLines(moduleVariables(), 3, 0, 0);
    gWorkLines.set(0, 6, QStringLiteral("12,345"));
    ASSERT_TRUE(SaveEstimateXls());

    // A fresh, empty profile makes LibreOffice run with its default settings instead of any
    // installed user profile.
    QTemporaryDir profile;
    QTemporaryDir out;
    QProcess soffice;
    // The conversion writes one CSV per sheet, named from the workbook and the sheet, which the
    // loop below opens by name.
    soffice.start(office::program(),
                  {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"), QStringLiteral("--norestore"),
                   QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"),
                   QStringLiteral("--outdir"), out.path(), EstimateWorkbookPath()});
    // Allows up to three minutes, since a first start on a new profile is slow; a timeout fails
    // the test before any CSV is read.
    ASSERT_TRUE(soffice.waitForFinished(180000)) << "LibreOffice did not finish";
    ASSERT_EQ(soffice.exitCode(), 0) << soffice.readAllStandardError().toStdString();
    for (const QString& sheetName : {QStringLiteral("PrintMainA"), QStringLiteral("PrintMain B"), QStringLiteral("PrintSub")}) {
        QFile csv(out.path() + QStringLiteral("/印刷-") + sheetName + QStringLiteral(".csv"));
        // On a missing file the message lists the output directory so the actual file names can be
        // compared.
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << sheetName.toStdString() << ": " << QDir(out.path()).entryList().join(u' ').toStdString();
        const QString text = QString::fromUtf8(csv.readAll());
        // 15,000 + 5,000 + tax 2,000 + non-taxable 3,000 - deposit 1,000
        EXPECT_TRUE(text.contains(QStringLiteral("24,000"))) << sheetName.toStdString() << "\n" << text.left(3000).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("12,345"))) << sheetName.toStdString();
    }
}

// A shop changes its template in LibreOffice and saves it there: estimates made from it still
// carry the document into the print sheets and come back whole.
TEST_F(LibreOfficeTest, ATemplateSavedByLibreOfficeStillWorks)
{
    // The template in the program directory is replaced by LibreOffice's own resave of it, so the
    // estimate below is built from a LibreOffice-written file.
    const QString templatePath = programPath(QStringLiteral("temp/newfile.xlsx"));
    {
        QTemporaryDir work;
        const QString copy = work.filePath(QStringLiteral("newfile.xlsx"));
        // Converting a copy in a temporary directory leaves the output in a separate "out" folder,
        // away from the source.
        ASSERT_TRUE(QFile::copy(templatePath, copy));
        const office::Result r = office::convert({copy}, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), work.filePath(QStringLiteral("out")));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // QFile::copy does not overwrite an existing file, so the template is removed first.
        ASSERT_TRUE(QFile::remove(templatePath));
        ASSERT_TRUE(QFile::copy(r.outputs.first(), templatePath));
    }
    wbtest::fillLines(moduleVariables(), 3, 2, 1);
    gWorkLines.set(0, 5, QStringLiteral("1.00"));
    gWorkLines.set(0, 6, QStringLiteral("12,345"));
    // Snapshot taken after the lines are set and before saving, to compare against what loading
    // brings back.
    const ModuleVariables saved = moduleVariables();
    ASSERT_TRUE(SaveEstimateXls());

    const QString pdf = office.renderSheet(EstimateWorkbookPath(), QStringLiteral("PrintMainA"));
    ASSERT_FALSE(pdf.isEmpty());
    const QStringList pages = Office::pages(pdf);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages[0].contains(QStringLiteral("24,000"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("12,345")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("山田太郎")));

    // Clears every module variable, then restores only the file name so LoadEstimateXls reads back
    // the same workbook.
    moduleVariables() = ModuleVariables();
    gFileName = saved.gFileName;
    msg.answer(vb::vbYes);  // the totals set up are not the lines': they are computed again
    ASSERT_TRUE(LoadEstimateXls());
    // The round trip checks a line cell, the bank data, the customer and the row counts of two
    // further sections.
    EXPECT_EQ(gWorkLines.at(0, 6), QStringLiteral("12,345"));
    EXPECT_EQ(gKData[10], saved.gKData[10]);
    EXPECT_EQ(gKokyaku[2], saved.gKokyaku[2]);
    EXPECT_EQ(gPaintRows, saved.gPaintRows);
    EXPECT_EQ(gHikazeiRows, saved.gHikazeiRows);
}
