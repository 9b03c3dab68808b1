// What the customer holds: the print sheets of a saved estimate rendered by LibreOffice, read
// back from the PDF.
#include "../core/mitumori_support.h"
#include "../workbook/workbook_support.h"
#include "print_support.h"

#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "platform/forms/form.h"
#include "platform/vb/format.h"
#include "workbook/estimatexls.h"
#include "workbook/printestimate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>

namespace {

// The printed text with every run of blanks made one blank, so that a name printed in one
// cell is found whatever spacing the layout gave it.
QString squeezed(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\x{3000}]+"));
    return QString(text).replace(blanks, QStringLiteral(" "));
}

// The printed text without blanks, for texts whose spacing the layout decides.
QString compact(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\x{3000}]+"));
    return QString(text).remove(blanks);
}

// An amount typed into a box, as an amount is printed.
QString asAmount(const QString& typed) { return vb::Format(QString(typed).remove(u','), QStringLiteral("#,###")).value_or(typed); }

}  // namespace

class PrintSheetTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        if (!printtest::toolsAvailable()) GTEST_SKIP() << "LibreOffice (soffice) or poppler-utils is not installed; print sheets not rendered";
    }

    void showAndSave()
    {
        showOnMainForm();
        ASSERT_TRUE(SaveEstimateXls());
    }

    QString render(const QString& sheet)
    {
        QStringList pdfs;
        QString error;
        if (!print::renderSheets(EstimateWorkbookPath(), {{sheet, 0}}, out.path(), &pdfs, &error)) {
            ADD_FAILURE() << error.toStdString();
            return {};
        }
        const QString pdf = out.path() + u'/' + QString(sheet).remove(u' ') + QStringLiteral(".pdf");
        QFile::remove(pdf);
        QFile::rename(pdfs.first(), pdf);
        return pdf;
    }

    // Keeps one page as a PNG beside the build (build/screenshots/<name>.png), for review by eye.
    static QString keepPage(const QString& pdf, int page, const QString& name)
    {
        const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
        QDir().mkpath(dir);
        const QString base = dir + u'/' + name;
        printtest::run(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                                                    QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-png"),
                                                    QStringLiteral("-singlefile"), pdf, base});
        std::printf("print sheet: %s.png\n", qPrintable(base));
        return base + QStringLiteral(".png");
    }

    QTemporaryDir out;
};

// Page 1 of "PrintMainA" for the sample document, kept beside the build for review by eye; it
// must show every figure and name that the main form shows.
TEST_F(PrintSheetTest, PageOneShowsWhatTheMainFormShows)
{
    mitumori::loadSampleDocument();
    gPrintPages = 1;
    showAndSave();
    const QString pdf = render(QStringLiteral("PrintMainA"));
    ASSERT_FALSE(pdf.isEmpty());

    EXPECT_TRUE(QFileInfo::exists(keepPage(pdf, 1, QStringLiteral("PrintMainA-page1"))));

    const QString page = squeezed(printtest::pdfPages(pdf).value(0));
    auto& f = vb::form<frmMitumori>();
    std::vector<std::pair<const char*, QString>> shown = {
        {"lblBango", f.lblBango->Caption()},   {"lblDay", f.lblDay->Caption()},         {"cboHdai", f.cboHdai->Text()},
        {"cboKSyo", f.cboKSyo->Text()},        {"lblBun1", f.lblBun1->Caption()},       {"lblBun2", f.lblBun2->Caption()},
        {"lblKBun", f.lblKBun->Caption()},     {"lblGKei", f.lblGKei->Caption()},       {"txtName", f.txtName->Text()},
        {"txtKaisya", f.txtKaisya->Text()},    {"txtSname", f.txtSname->Text()},        {"txtSyatai", f.txtSyatai->Text()},
        {"txtSnen", f.txtSnen->Text()},        {"txtKm", f.txtKm->Text()},              {"txtTouroku", f.txtTouroku->Text()},
        {"txtKata", f.txtKata->Text()},        {"txtRui", f.txtRui->Text()},            {"txtColer", f.txtColer->Text()},
        {"txtEg", f.txtEg->Text()},            {"txtMemo", f.txtMemo->Text()},          {"lblKoutin", f.lblKoutin->Caption()},
        {"lblBuhin", f.lblBuhin->Caption()},   {"lblSkei", f.lblSkei->Caption()},       {"lblPaint", f.lblPaint->Caption()},
        {"lblZairyo", f.lblZairyo->Caption()}, {"lblBumpa", f.lblBumpa->Caption()},     {"lblPKei", f.lblPKei->Caption()},
        {"lblGokei", f.lblGokei->Caption()},   {"txtNebiki2", asAmount(f.txtNebiki2->Text())},    {"lblNGo", f.lblNGo->Caption()},
        {"lblZeiritu", f.lblZeiritu->Caption() + QStringLiteral("%")},                  {"lblSZei", f.lblSZei->Caption()},
        {"lblZkomi", f.lblZkomi->Caption()},   {"lblHZei", f.lblHZei->Caption()},       {"lblKei", f.lblKei->Caption()},
        {"txtAzukari", asAmount(f.txtAzukari->Text())},  {"lblSeikyu", f.lblSeikyu->Caption()},   {"lblK", f.lblK->Caption()},
        {"lblN", f.lblN->Caption()},           {"lblJ", f.lblJ->Caption()},             {"lblT", f.lblT->Caption()},
        {"lblF", f.lblF->Caption()},           {"lblG", f.lblG->Caption()},             {"lblS", f.lblS->Caption()},
        {"lblTN", f.lblTN->Caption()},         {"lblKz", f.lblKz->Caption()},           {"lblKzn", f.lblKzn->Caption()},
        {"lblKzNameB", f.lblKzNameB->Caption()},
    };
    for (int k = 1; k <= 9; ++k) {
        shown.push_back({"lblHikazei", f.lblHikazei[k]->Caption()});
        shown.push_back({"lblHika", f.lblHika[k]->Caption()});
    }
    for (int r = 1; r <= gWorkRows; ++r)
        for (int c = 1; c <= 9; ++c) shown.push_back({"HFlgSS", f.HFlgSS->TextMatrix(r, c)});
    int checked = 0;
    for (const auto& [control, caption] : shown) {
        const QString want = squeezed(caption.trimmed());
        if (want.isEmpty()) continue;
        ++checked;
        EXPECT_TRUE(page.contains(want)) << control << " shows \"" << want.toStdString() << "\", not on page 1";
    }
    EXPECT_GT(checked, 60);

    // The sample's totals worked out by hand, so that a wrong cascade on the form cannot pass
    // unseen: 163,380 less the discount 3,380 is 160,000; tax 10% 16,000; with the non-taxable
    // 34,050 it is 210,050; less the deposit 50,000 there remain 160,050 to pay.
    const std::pair<const char*, const char*> totals[] = {
        {"lblKoutin", "37,600"}, {"lblBuhin", "52,260"},   {"lblSkei", "89,860"},    {"lblPaint", "58,400"},
        {"lblZairyo", "15,120"}, {"lblPKei", "73,520"},    {"lblGokei", "163,380"},  {"txtNebiki2", "3,380"},
        {"lblNGo", "160,000"},   {"lblZeiritu", "10%"},    {"lblSZei", "16,000"},    {"lblZkomi", "176,000"},
        {"lblHZei", "34,050"},   {"lblKei", "210,050"},    {"txtAzukari", "50,000"}, {"lblSeikyu", "160,050"},
        {"lblGKei", "160,050"},
    };
    for (const auto& [control, amount] : totals) {
        const auto it = std::find_if(shown.begin(), shown.end(), [&](const auto& s) { return std::strcmp(s.first, control) == 0; });
        ASSERT_NE(it, shown.end()) << control;
        EXPECT_EQ(it->second, QString::fromUtf8(amount)) << control << " on the main form";
        EXPECT_TRUE(page.contains(QString::fromUtf8(amount))) << control << ": " << amount << " is not on page 1";
    }
}

namespace {

// Every amount at its largest, every name long.
void loadLargestDocument()
{
    mitumori::loadSampleDocument();
    const QString big = QStringLiteral("99,999,999");
    gKokyaku[2] = QStringLiteral("長谷川　左右衛門之介");
    gKokyaku[8] = QStringLiteral("株式会社ミボレックス総合自動車販売サービス");
    gKokyaku[17] = QStringLiteral("123-4567");
    gKokyaku[3] = QStringLiteral("東京都板橋区舟渡三丁目十二番五号　ミボレックスビル");
    gKokyaku[4] = QStringLiteral("第二別館四階");
    gKokyaku[5] = QStringLiteral("03-5555-1234");
    gKData[2] = QStringLiteral("有限会社ミボレックス自動車鈑金塗装工業");
    gKData[3] = QStringLiteral("東京都板橋区舟渡三丁目十二番五号　工場棟");
    gKData[12] = QStringLiteral("ﾕｳｹﾞﾝｶﾞｲｼｬ ﾐﾎﾞﾚｯｸｽｼﾞﾄﾞｳｼｬﾊﾞﾝｷﾝﾄｿｳ");
    gKBun = QStringLiteral("御見積金額");
    for (int i = 0; i < gWorkRows; ++i)
        for (int c : {6, 7, 9}) gWorkLines.set(i, c, big);
    for (int i = 0; i < gWorkRows; ++i) gWorkLines.set(i, 8, QStringLiteral("999"));
    gKoutinSum = gBuhinSum = gWorkSubTotal = 99999999;
    gPaintKoutinSum = gPaintZairyoSum = gBumpaSum = gPaintSubTotal = 99999999;
    gKasanSum = 0;
    for (int j = 0; j < gPaintRows; ++j)
        for (int c : {6, 7, 8}) gPaintLines.set(j, c, big);
    gHikazeiRows = 9;
    gHikazei.redim(9, 2);
    for (int k = 0; k < 9; ++k) {
        gHikazei.set(k, 0, QString::number(k + 1));
        gHikazei.set(k, 1, QStringLiteral("自動車損害賠償責任保険料%1").arg(k + 1));
        gHikazei.set(k, 2, big);
    }
    gHikazeiSum = 99999999;
    gNebikiRitu = QStringLiteral("99");  // the widest rate a document can hold: whole, two digits
    gNebiki = QStringLiteral("99999999");
    gAzukari = QStringLiteral("99999999");
}

}  // namespace

// At the largest amounts and long names every figure is printed whole and no two printed words
// overlap, on page 1 of every print sheet.
TEST_F(PrintSheetTest, NothingOverlapsAtTheLargestAmounts)
{
    loadLargestDocument();
    auto& f = vb::form<frmMitumori>();
    f.lblSZei->setCaption(QStringLiteral("9,999,999"));
    ASSERT_TRUE(SaveEstimateXls());
    const QStringList sheets = {QStringLiteral("PrintMainA"), QStringLiteral("PrintMain B"), QStringLiteral("PrintSub"),
                                QStringLiteral("PaintA"), QStringLiteral("PaintB")};
    QStringList pdfs;
    QString error;
    ASSERT_TRUE(print::renderSheets(EstimateWorkbookPath(), printtest::wholeSheets(sheets), out.path(), &pdfs, &error)) << error.toStdString();
    for (int i = 0; i < sheets.size(); ++i) {
        SCOPED_TRACE(sheets[i].toStdString());
        std::vector<printtest::Word> words;
        for (const auto& w : printtest::pdfWords(pdfs[i]))
            if (w.page == 1) words.push_back(w);
        ASSERT_FALSE(words.empty());
        int whole = 0;
        for (const auto& w : words)
            if (w.text.contains(QStringLiteral("99,999,999"))) ++whole;
        EXPECT_GE(whole, sheets[i].startsWith(QStringLiteral("Paint")) ? 4 : 20);
        const bool companyCopy = std::any_of(words.begin(), words.end(), [](const auto& w) { return w.text.contains(QStringLiteral("（控）")); });
        EXPECT_EQ(companyCopy, sheets[i] == QStringLiteral("PrintSub"));
        for (size_t a = 0; a < words.size(); ++a)
            for (size_t b = a + 1; b < words.size(); ++b) {
                const auto& p = words[a];
                const auto& q = words[b];
                const double dx = std::min(p.x2, q.x2) - std::max(p.x1, q.x1);
                const double dy = std::min(p.y2, q.y2) - std::max(p.y1, q.y1);
                EXPECT_FALSE(dx > 0.5 && dy > 0.5) << "\"" << p.text.toStdString() << "\" overlaps \"" << q.text.toStdString() << "\"";
            }
    }
    keepPage(pdfs[1], 1, QStringLiteral("PrintMainB-largest"));
    keepPage(pdfs[3], 1, QStringLiteral("PaintA-largest"));
}

// Continuation pages carry the addressee, the slip number and "page / pages" of what the lines
// fill; a painting detail of two pages the same.
TEST_F(PrintSheetTest, ContinuationPagesCarryTheSlipNumberAndPage)
{
    mitumori::loadSampleDocument();
    wbtest::fillLines(moduleVariables(), 100, 50, 2);
    ASSERT_TRUE(SaveEstimateXls());
    const QStringList sheets = {QStringLiteral("PrintMain B"), QStringLiteral("PaintA")};
    QStringList pdfs;
    QString error;
    ASSERT_TRUE(print::renderSheets(EstimateWorkbookPath(), printtest::wholeSheets(sheets), out.path(), &pdfs, &error)) << error.toStdString();
    const QStringList main = printtest::pdfPages(pdfs[0]);
    ASSERT_EQ(main.size(), 11);  // the whole print area; printing sends pages 1 to 3
    EXPECT_TRUE(compact(main[0]).contains(compact(QStringLiteral("No. 261214003 1 / 3 頁"))));
    EXPECT_TRUE(compact(main[1]).contains(compact(QStringLiteral("No. 261214003 2 / 3 頁")))) << main[1].toStdString();
    EXPECT_TRUE(compact(main[1]).contains(compact(QStringLiteral("お見積書（続き） 山田 太郎 様"))));
    EXPECT_TRUE(compact(main[2]).contains(compact(QStringLiteral("No. 261214003 3 / 3 頁"))));
    EXPECT_TRUE(main[2].contains(QStringLiteral("部品100")));
    const QStringList paint = printtest::pdfPages(pdfs[1]);
    ASSERT_EQ(paint.size(), 2);
    EXPECT_TRUE(compact(paint[0]).contains(compact(QStringLiteral("No. 261214003 1 / 2 頁"))));
    EXPECT_TRUE(compact(paint[1]).contains(compact(QStringLiteral("No. 261214003 2 / 2 頁"))));
    EXPECT_TRUE(paint[1].contains(QStringLiteral("ﾄﾞｱ50")));
    keepPage(pdfs[0], 2, QStringLiteral("PrintMainB-page2"));
}

// A print renders only the pages it sends to the printer: what reaches lp has as many pages as
// the document fills, not the sheets' whole print area.
TEST_F(PrintSheetTest, OnlyThePagesThatPrintAreRendered)
{
    mitumori::loadSampleDocument();
    wbtest::fillLines(moduleVariables(), 30, 3, 2);  // two pages of work lines, one of painting
    ASSERT_TRUE(SaveEstimateXls());
    // An lp that keeps what it is given, in the order given.
    QTemporaryDir bin;
    const QString lp = bin.filePath(QStringLiteral("lp"));
    QFile f(lp);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do last=\"$a\"; done\ncp \"$last\" \"%1/job$(ls '%1' | wc -l).pdf\"\n").arg(out.path()).toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);

    print::SheetPrintRequest request;
    request.workbook = EstimateWorkbookPath();
    request.printer = QStringLiteral("Office-Laser");
    request.title = QStringLiteral("御見積書");
    PrintChoice choice;
    choice.pages = MainPagesFor(gWorkRows);
    choice.paintPages = PaintPagesFor(gPaintRows);
    choice.companyCopy = choice.paintDetail = choice.withIndexes = true;
    request.jobs = PrintPlan(choice);
    QString error;
    const bool printed = print::systemBackend()->printSheets(request, &error);
    qputenv("PATH", path);
    ASSERT_TRUE(printed) << error.toStdString();
    const int pages[] = {2, 2, 1};  // PrintMainA, PrintSub, PaintA
    for (int job = 0; job < 3; ++job) {
        SCOPED_TRACE(request.jobs[static_cast<size_t>(job)].sheet.toStdString());
        EXPECT_EQ(printtest::pdfPageCount(out.filePath(QStringLiteral("job%1.pdf").arg(job))), pages[job]);
    }
}
