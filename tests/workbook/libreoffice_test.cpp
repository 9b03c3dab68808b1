// Renders print sheets of saved estimates with LibreOffice, as printing does, and reads the PDF.
#include "apptest.h"
#include "workbook_support.h"

#include "core/document.h"
#include "core/frmMitumori.h"
#include "platform/forms/form.h"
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
    QString renderSheet(const QString& workbook, const QString& sheetName)
    {
        QStringList pdfs;
        QString error;
        if (!print::renderSheets(workbook, {sheetName}, out.path(), &pdfs, &error)) {
            ADD_FAILURE() << error.toStdString();
            return {};
        }
        return pdfs.first();
    }

    static QStringList pages(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }

    static bool available() { return office::available() && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

private:
    QTemporaryDir out;
};

}  // namespace

class LibreOfficeTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        if (!Office::available()) GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed; print sheets not rendered";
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
        gKokyaku[14] = QStringLiteral("0");
        gHeader[4] = QStringLiteral("ﾌﾟﾘｳｽ");
        gKData[2] = QStringLiteral("ミボレックス自動車");
        gKData[6] = QStringLiteral("みずほ銀行");
        gKData[10] = QStringLiteral("0012345");
        gKData[13] = QStringLiteral("1");
        gWorkSubTotal = 15000;
        gPaintSubTotal = 5000;
        gNebiki = QStringLiteral("0");
        gHikazeiSum = 3000;
        gAzukari = QStringLiteral("1,000");
        vb::form<frmMitumori>().lblSZei->setCaption(QStringLiteral("2,000"));
    }
    Office office;
};

TEST_F(LibreOfficeTest, ThePrintSheetShowsTheDocument)
{
    wbtest::fillLines(moduleVariables(), 3, 0, 0);
    gWorkLines.set(0, 2, QStringLiteral("ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ"));
    gWorkLines.set(0, 6, QStringLiteral("12,345"));
    ASSERT_TRUE(SaveEstimateXls());
    const QString pdf = office.renderSheet(EstimateWorkbookPath(), QStringLiteral("PrintMain B"));
    ASSERT_FALSE(pdf.isEmpty());
    const QStringList pages = Office::pages(pdf);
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
    gKokyaku[14] = QStringLiteral("1");
    gKData[13] = QStringLiteral("0");
    gKData[12] = QStringLiteral("ﾐﾎﾞﾚｯｸｽ");
    ASSERT_TRUE(SaveEstimateXls());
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
