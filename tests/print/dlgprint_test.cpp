// The print road as the shop's staff take it: the main form's print button, the print dialog,
// the printer choice and its properties, against the recording print system.
#include "../core/mitumori_support.h"
#include "print_support.h"
#include "../workbook/workbook_support.h"
#include "officelock.h"
#include "smalldisk.h"
#include "steps.h"
#include "screenshots.h"
#include "ui.h"

#include "core/dlgFname.h"
#include "core/document.h"
#include "core/dlgWait.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"
#include "platform/sheet/workbook.h"
#include "workbook/dlgPrint.h"
#include "workbook/estimatexls.h"
#include "workbook/frmPrinter.h"

#include <QApplication>
#include <QDir>
#include <QSysInfo>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace {

const QString kMainA = QStringLiteral("PrintMainA");
const QString kSub = QStringLiteral("PrintSub");
const QString kPaintA = QStringLiteral("PaintA");

class DlgPrintTest : public PrintTest {
protected:
    // The sample document (5 work lines, 3 painting lines) on the main form, opened from its
    // workbook.
    frmMitumori& mainForm()
    {
        mitumori::loadSampleDocument();
        return showOnMainForm();
    }

    // Presses the print button; fn drives the dialog and must close it.
    void printWith(frmMitumori& f, std::function<void(dlgPrint&)> fn)
    {
        auto hook = ui::whenShown<dlgPrint>(std::move(fn));
        ui::click(f.cmdPrint);
        EXPECT_TRUE(hook.ran());
        EXPECT_FALSE(vb::isLoaded<dlgPrint>());
        EXPECT_FALSE(vb::isLoaded<dlgWait>());
    }

    static QString sheetCount(dlgPrint& d) { return d.lbl2->Caption(); }


    bool workbookSaved() const { return QFileInfo::exists(EstimateWorkbookPath()); }
};

TEST_F(DlgPrintTest, OkSavesThenPrintsEverythingWithIndexes)
{
    auto& f = mainForm();
    QString printedFrom;
    printWith(f, [&](dlgPrint& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("印刷"));
        EXPECT_EQ(d.chkHikae->Value(), 1);
        EXPECT_EQ(d.chkPaint->Value(), 1);
        EXPECT_EQ(d.chkPSisu->Value(), 1);
        EXPECT_EQ(sheetCount(d), QStringLiteral("印刷枚数は4枚です。"));  // (1 + 1) x 2
        EXPECT_EQ(d.lblPrinter->Caption(), QStringLiteral("プリンター：Office-Laser"));
        ui::click(d.OKButton);
    });
    ASSERT_EQ(recorder->requests.size(), 1u);
    const print::SheetPrintRequest& r = recorder->requests[0];
    EXPECT_EQ(r.jobs, (std::vector<print::SheetJob>{{kMainA, 1, 1}, {kSub, 1, 1}, {kPaintA, 1, 2}}));
    EXPECT_EQ(r.printer, QStringLiteral("Office-Laser"));
    // The workbook printed is the one just saved, with the pages chosen.
    auto wb = sheet::Workbook::open(r.workbook);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheet(QStringLiteral("D"))->value(1, 18), sheet::CellValue::ofNumber(1));
    EXPECT_EQ(wb->sheet(QStringLiteral("D"))->value(2, 4), sheet::CellValue::ofNumber(89860));
    EXPECT_EQ(gDocState, DocStateNamed);
    EXPECT_TRUE(gPrintHikae && gPrintPaint && gPrintSisu);
    EXPECT_TRUE(msg.boxes().empty());
}

TEST_F(DlgPrintTest, UncheckedSheetsAreNotPrinted)
{
    auto& f = mainForm();
    gWorkRows = 30;  // two pages of work lines
    gWorkLines.redim(30, 10);
    for (int i = 0; i < 30; ++i) gWorkLines.set(i, 0, QString::number(i + 1));
    printWith(f, [&](dlgPrint& d) {
        ui::click(d.chkHikae);
        ui::click(d.chkPaint);
        ui::click(d.chkPSisu);
        EXPECT_EQ(sheetCount(d), QStringLiteral("印刷枚数は2枚です。"));
        ui::click(d.OKButton);
    });
    ASSERT_EQ(recorder->requests.size(), 1u);
    EXPECT_EQ(recorder->requests[0].jobs, (std::vector<print::SheetJob>{{QStringLiteral("PrintMain B"), 2, 1}}));
    EXPECT_FALSE(gPrintHikae || gPrintPaint || gPrintSisu);
}

// The count shown is sheets of paper: main pages plus the painting detail's pages, twice with
// the company copy.
TEST_F(DlgPrintTest, TheSheetCountFollowsTheChoices)
{
    struct Case {
        int work, paint;
        const char* all;          // everything checked
        const char* noCopy;       // "会社控え" unchecked
        const char* noCopyPaint;  // then "塗装明細書" unchecked too
    };
    const Case cases[] = {
        {10, 3, "4", "2", "1"},
        {100, 3, "8", "4", "3"},
        {30, 50, "8", "4", "2"},
        {394, 92, "26", "13", "11"},
    };
    auto& f = mainForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.work << " work lines, " << c.paint << " painting lines");
        gWorkRows = static_cast<int16_t>(c.work);
        gPaintRows = static_cast<int16_t>(c.paint);
        auto count = [](const char* n) { return QStringLiteral("印刷枚数は%1枚です。").arg(QLatin1String(n)); };
        printWith(f, [&](dlgPrint& d) {
            EXPECT_EQ(sheetCount(d), count(c.all));
            ui::click(d.chkHikae);
            EXPECT_EQ(sheetCount(d), count(c.noCopy));
            ui::click(d.chkPaint);
            EXPECT_EQ(sheetCount(d), count(c.noCopyPaint));
            ui::click(d.CancelButton);
        });
    }
    EXPECT_TRUE(recorder->requests.empty());
    EXPECT_FALSE(workbookSaved());
}

TEST_F(DlgPrintTest, RefusedWithoutTitleOrHonorific)
{
    auto& f = mainForm();
    for (const auto& [title, honorific] : {std::pair{QString(), QStringLiteral("様")}, std::pair{QStringLiteral("お見積書"), QString()}}) {
        SCOPED_TRACE(title.toStdString() + "/" + honorific.toStdString());
        gHdai = title;
        gKSyo = honorific;
        msg.clear();
        msg.answer(vb::vbOK);
        printWith(f, [](dlgPrint& d) { ui::click(d.OKButton); });
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, QStringLiteral("帳票の表題か顧客名の敬称が\r\n選択されていません。\r\n印刷を中止します。"));
        EXPECT_EQ(msg.last().style, vb::vbOKOnly + vb::vbCritical);
        EXPECT_EQ(msg.last().title, QStringLiteral("印刷中止"));
    }
    EXPECT_TRUE(recorder->requests.empty());
    EXPECT_FALSE(workbookSaved());
}

TEST_F(DlgPrintTest, CancelAndTheCloseBoxPrintNothing)
{
    auto& f = mainForm();
    printWith(f, [](dlgPrint& d) { ui::click(d.CancelButton); });
    printWith(f, [](dlgPrint& d) { ui::escape(d.OKButton); });
    printWith(f, [](dlgPrint& d) { ui::closeBox(d); });
    EXPECT_TRUE(recorder->requests.empty());
    EXPECT_FALSE(workbookSaved());
}

// The printer chosen in the printer form is the one printed on.
TEST_F(DlgPrintTest, TheChosenPrinterIsPrintedOn)
{
    auto& f = mainForm();
    printWith(f, [](dlgPrint& d) {
        auto choose = ui::whenShown<frmPrinter>([](frmPrinter& p) {
            EXPECT_EQ(p.Caption(), QStringLiteral("プリンター情報"));
            ASSERT_EQ(p.cmbPrinter->ListCount(), 2);
            EXPECT_EQ(p.cmbPrinter->Text(), QStringLiteral("Office-Laser"));
            ui::chooseComboItem(p.cmbPrinter, 1);
            EXPECT_EQ(p.cmbPrinter->Text(), QStringLiteral("Shop-Inkjet"));
            ui::click(p.cmdExit);
        });
        ui::click(d.Command1);
        EXPECT_EQ(d.lblPrinter->Caption(), QStringLiteral("プリンター：Shop-Inkjet"));
        ui::click(d.OKButton);
    });
    ASSERT_EQ(recorder->requests.size(), 1u);
    EXPECT_EQ(recorder->requests[0].printer, QStringLiteral("Shop-Inkjet"));
}

// A typed name that no printer has changes nothing, and has no properties to show.
TEST_F(DlgPrintTest, ATypedNameOfNoPrinterKeepsTheCurrentOne)
{
    auto& f = mainForm();
    printWith(f, [&](dlgPrint& d) {
        auto choose = ui::whenShown<frmPrinter>([&](frmPrinter& p) {
            ui::type(p.cmbPrinter, QStringLiteral("-2F"));
            EXPECT_EQ(p.cmbPrinter->Text(), QStringLiteral("Office-Laser-2F"));
            msg.answer(vb::vbOK);
            ui::click(p.cmdPro);
            ui::click(p.cmdExit);
        });
        ui::click(d.Command1);
        ui::click(d.OKButton);
    });
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("プリンター「Office-Laser-2F」は見つかりません。\r\n一覧からプリンターを選んでください。"));
    ASSERT_EQ(recorder->requests.size(), 1u);
    EXPECT_EQ(recorder->requests[0].printer, QStringLiteral("Office-Laser"));
}

// The properties dialog offers what the printer can do and keeps the user's choice per printer;
// the paper is A4, as the print sheets are, whatever the printer's own setting.
TEST_F(DlgPrintTest, PrinterPropertiesAreKeptPerPrinter)
{
    recorder->caps.paperSizes = {{QStringLiteral("Letter"), QStringLiteral("US Letter"), QPageSize::Letter},
                                 {QStringLiteral("A4"), QStringLiteral("A4"), QPageSize::A4}};
    recorder->caps.defaultPaperSize = QStringLiteral("Letter");
    recorder->caps.duplex = true;
    recorder->caps.color = false;
    auto& f = mainForm();
    auto properties = [&](std::function<void(dlgPrinterProperties&)> fn) {
        printWith(f, [&](dlgPrint& d) {
            auto printer = ui::whenShown<frmPrinter>([&](frmPrinter& p) {
                auto props = ui::whenShown<dlgPrinterProperties>(fn);
                ui::click(p.cmdPro);
                ui::click(p.cmdExit);
            });
            ui::click(d.Command1);
            ui::click(d.CancelButton);
        });
    };
    const QString usedFor = QStringLiteral("この設定は、このプログラムからこのプリンターへの印刷に使われます。");
    properties([&](dlgPrinterProperties& p) {
        EXPECT_EQ(p.lblPrinter->Caption(), QStringLiteral("Office-Laser"));
        EXPECT_EQ(p.lblPaper->Caption(), QStringLiteral("A4"));
        EXPECT_EQ(p.Label4->Caption(), usedFor);
        EXPECT_EQ(p.cboDuplex->ListCount(), 4);
        EXPECT_EQ(p.cboColor->ListCount(), 2);  // no colour on this printer: its own setting or black and white
        ui::chooseComboItem(p.cboDuplex, 2);
        ui::chooseComboItem(p.cboColor, 1);
        ui::click(p.OKButton);
    });
    using O = print::Options;
    EXPECT_EQ(print::loadOptions(QStringLiteral("Office-Laser")), (O{O::Duplex::LongEdge, O::Color::Monochrome}));
    EXPECT_EQ(print::loadOptions(QStringLiteral("Shop-Inkjet")), O{});
    // shown again with the choice; cancel keeps it
    properties([](dlgPrinterProperties& p) {
        EXPECT_EQ(p.lblPaper->Caption(), QStringLiteral("A4"));
        EXPECT_EQ(p.cboDuplex->Text(), QStringLiteral("両面（長辺とじ）"));
        EXPECT_EQ(p.cboColor->Text(), QStringLiteral("白黒"));
        ui::chooseComboItem(p.cboDuplex, 0);
        ui::click(p.CancelButton);
    });
    EXPECT_EQ(print::loadOptions(QStringLiteral("Office-Laser")).duplex, O::Duplex::LongEdge);

    // A printer whose sizes do not include A4 is said to be one that may not print the sheets.
    recorder->caps.paperSizes = {{QStringLiteral("Letter"), QStringLiteral("US Letter"), QPageSize::Letter}};
    properties([&](dlgPrinterProperties& p) {
        EXPECT_EQ(p.lblPaper->Caption(), QStringLiteral("A4"));
        EXPECT_EQ(p.Label4->Caption(), usedFor + QStringLiteral("このプリンターの用紙の一覧に A4 がありません。"
                                                                "A4 の使えるプリンターを選んでください。"));
        ui::click(p.CancelButton);
    });
}

// The printer's settings on a full disk: said once, the dialog stays with what was chosen, and
// its step followed once space is made (the button it names clicked) keeps them.
TEST_F(DlgPrintTest, PrinterPropertiesOnAFullDiskAreKeptByTheStepTheMessageNames)
{
    const SmallDisk disk = runOnSmallDisk(4096);
    if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
    if (disk.state == SmallDisk::Done) return;
    ASSERT_TRUE(programFolderOn(disk));
    recorder->caps.duplex = true;
    auto& f = mainForm();
    ASSERT_TRUE(fillDisk(disk.folder));
    msg.answer(vb::vbOK);
    bool stayed = false;
    printWith(f, [&](dlgPrint& d) {
        auto printer = ui::whenShown<frmPrinter>([&](frmPrinter& p) {
            auto props = ui::whenShown<dlgPrinterProperties>([&](dlgPrinterProperties& pp) {
                ui::chooseComboItem(pp.cboDuplex, 2);
                ui::click(pp.OKButton);
                stayed = pp.isVisible() && pp.cboDuplex->Text() == QStringLiteral("両面（長辺とじ）");
                ASSERT_TRUE(QFile::remove(disk.folder + QStringLiteral("/filler")));
                steps::clickAgain(pp, msg.boxes().empty() ? QString() : msg.last().text, pp.CancelButton);
            });
            ui::click(p.cmdPro);
            EXPECT_FALSE(vb::isLoaded<dlgPrinterProperties>());
            ui::click(p.cmdExit);
        });
        ui::click(d.Command1);
        ui::click(d.CancelButton);
    });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("設定を保存できませんでした。\r\n") + settings::storeFile(QStringLiteral("Mivorex")) +
                                   QStringLiteral("\r\nディスクがいっぱいです。不要なファイルを削除して空きを作ってから、もう一度OKをクリックしてください。"));
    EXPECT_EQ(print::loadOptions(QStringLiteral("Office-Laser")).duplex, print::Options::Duplex::LongEdge);
}

// A print whose save fails on a full disk is said after the print dialog has gone, with the main
// form's step: space made, 印刷 again and the dialog's 印　刷 save the estimate and print it.
TEST_F(DlgPrintTest, ASaveThatFailsOnAFullDiskIsPrintedByTheStepTheMessageNames)
{
    const SmallDisk disk = runOnSmallDisk(4096);
    if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
    if (disk.state == SmallDisk::Done) return;
    ASSERT_TRUE(programFolderOn(disk));
    auto& f = mainForm();
    ASSERT_TRUE(fillDisk(disk.folder));
    msg.answer(vb::vbOK);
    printWith(f, [&](dlgPrint& d) { ui::click(d.OKButton); });
    ASSERT_EQ(msg.boxes().size(), 1u);
    const QString said = msg.last().text;
    EXPECT_EQ(said, QStringLiteral("ファイル名　") + EstimateWorkbookPath() +
                        QStringLiteral("を保存できませんでした。\r\n見積書は保存されていません。\r\n"
                                       "ディスクがいっぱいです。不要なファイルを削除して空きを作ってから、もう一度印刷してください。"));
    EXPECT_TRUE(recorder->requests.empty());

    // followed: space made, the main form's button of that name, then the dialog's own
    ASSERT_TRUE(QFile::remove(disk.folder + QStringLiteral("/filler")));
    static const QRegularExpression again(QStringLiteral("もう一度(\\S+)してください。$"));
    const auto named = again.match(said);
    ASSERT_TRUE(named.hasMatch()) << said.toStdString();
    vb::CommandButton* button = steps::shownButton(f, QStringLiteral("「") + named.captured(1) + QStringLiteral("」"));
    ASSERT_TRUE(button) << "no button " << named.captured(1).toStdString();
    auto hook = ui::whenShown<dlgPrint>([](dlgPrint& d) { ui::click(d.OKButton); });
    ui::click(button);
    EXPECT_TRUE(hook.ran());
    EXPECT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(recorder->requests.size(), 1u);
    EXPECT_TRUE(workbookSaved());
}

TEST_F(DlgPrintTest, NoPrinterInstalledIsSaidAndNothingIsSaved)
{
    recorder->printerNames.clear();
    recorder->defaultName.clear();
    auto& f = mainForm();
    printWith(f, [&](dlgPrint& d) {
        EXPECT_EQ(d.lblPrinter->Caption(), QStringLiteral("プリンター：（見つかりません）"));
        auto printer = ui::whenShown<frmPrinter>([&](frmPrinter& p) {
            EXPECT_EQ(p.cmbPrinter->ListCount(), 0);
            msg.answer(vb::vbOK);  // プロパティ says where to add a printer, as the form did
            ui::click(p.cmdPro);
            ui::click(p.cmdExit);
        });
        msg.answer(vb::vbOK);  // the printer form's notice
        ui::click(d.Command1);
        msg.answer(vb::vbOK);  // OK's notice; the dialog stays
        ui::click(d.OKButton);
        EXPECT_TRUE(d.isVisible());
        ui::click(d.CancelButton);
    });
    ASSERT_EQ(msg.boxes().size(), 3u);
    for (const ShownBox& b : msg.boxes())
        EXPECT_EQ(b.text, QStringLiteral("プリンターが見つかりません。\r\nプリンターを接続し、パソコンの設定の「プリンター」で追加してから、\r\n"
                                         "もう一度お試しください。"));
    EXPECT_TRUE(recorder->requests.empty());
    EXPECT_FALSE(workbookSaved());
}

// Printing happens only after a successful save; a save that wrote nothing leaves the
// document's state as it was.
TEST_F(DlgPrintTest, NothingIsPrintedWhenTheSaveFails)
{
    auto& f = mainForm();
    gEditMode = false;
    gDocState = DocStateNew;
    gFileName = QStringLiteral("../外.xlsx");
    msg.answer(vb::vbOK);  // the save's refusal of the name
    printWith(f, [](dlgPrint& d) { ui::click(d.OKButton); });
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("ファイル名「../外.xlsx」は使えません。")));
    EXPECT_TRUE(recorder->requests.empty());
    EXPECT_EQ(gDocState, DocStateNew);
}

// LibreOffice's lock beside the workbook (the sales workbook dialog opens any workbook): nothing
// is saved, which LibreOffice would undo, nor printed under its feet. A lock someone may hold
// says who and since when and offers another name, from which the document is printed; a lock
// a killed LibreOffice left behind is removed on the clerk's word and the print goes on.
// Declined, the dialog stays for another try.
TEST_F(DlgPrintTest, ALockedWorkbookIsPrintedOnceFreeOrUnderAnotherName)
{
    const QString held = QStringLiteral("「山田様261214.xlsx」は\r\nLibreOffice で開かれています。\r\n開いている人：佐藤 一郎（コンピューター：") +
                         QSysInfo::machineHostName() +
                         QStringLiteral("）\r\n開いた日時：2026/12/15 10:05\r\n"
                                        "見積書は印刷されていません。\r\nLibreOffice でこのファイルを閉じてから、\r\nもう一度「印　刷」をクリックしてください。\r\n"
                                        "別の名前で保存しますか？");
    const QString leftBehind = officelock::leftBehindQuestion(QStringLiteral("山田様261214.xlsx"), QStringLiteral("印刷を続けますか？"));
    const struct {
        const char* name;
        bool leftBehind;  // else open in a LibreOffice of this user here
        int answer;
        QString box;
        const char* printedFrom;  // the workbook's name; "" when nothing is printed
    } cases[] = {
        {"held, kept", false, vb::vbNo, held, ""},
        {"held, another name", false, vb::vbYes, held, "山田様控え"},
        {"left behind, kept", true, vb::vbNo, leftBehind, ""},
        {"left behind, removed", true, vb::vbYes, leftBehind, "山田様2612"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = mainForm();
        gFileName = QStringLiteral("山田様261214.xlsx");
        ASSERT_TRUE(SaveEstimateXls());
        const QString workbook = EstimateWorkbookPath();
        const QByteArray before = wbtest::fileBytes(workbook);
        officelock::write(workbook);
        officelock::ProcessTable running;
        if (!c.leftBehind) running.addUsersOffice();
        gDocState = DocStateNew;
        gPrintHikae = true;  // what an earlier print chose
        recorder->requests.clear();
        msg.clear();
        msg.answer(c.answer);
        std::unique_ptr<ui::ShowHook> anotherName;
        if (!c.leftBehind && c.answer == vb::vbYes)
            anotherName = std::make_unique<ui::ShowHook>(ui::whenShown<dlgFname>([](dlgFname& d) {
                ui::type(d.txtFname, QStringLiteral("山田様控え"));
                ui::click(d.OKButton);
            }));
        const QString printedFrom = QString::fromUtf8(c.printedFrom);
        const bool prints = !printedFrom.isEmpty();
        printWith(f, [&](dlgPrint& d) {
            ui::click(d.chkHikae);
            ui::click(d.OKButton);
            EXPECT_EQ(d.isVisible(), !prints);
            EXPECT_FALSE(vb::isLoaded<dlgWait>());
            if (!prints) ui::click(d.CancelButton);
        });
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, c.box);
        EXPECT_EQ(msg.last().style, vb::vbYesNo | (c.leftBehind ? vb::vbQuestion : vb::vbExclamation));
        EXPECT_EQ(msg.last().title, QStringLiteral("印刷"));
        EXPECT_EQ(QFileInfo::exists(files::lockFilePath(workbook)), !(c.leftBehind && prints));
        if (prints) {
            ASSERT_EQ(recorder->requests.size(), 1u);
            EXPECT_EQ(recorder->requests[0].workbook, EstimateWorkbookPath());
            EXPECT_TRUE(gFileName.startsWith(printedFrom)) << gFileName.toStdString();
            EXPECT_EQ(recorder->requests[0].jobs.size(), 2u);  // without the company copy
            EXPECT_EQ(gDocState, DocStateNamed);
        } else {
            EXPECT_TRUE(recorder->requests.empty());
            EXPECT_EQ(gDocState, DocStateNew);
            EXPECT_TRUE(gPrintHikae);
        }
        if (!(c.leftBehind && prints)) {
            EXPECT_EQ(wbtest::fileBytes(workbook), before);
        }
        for (const QString& name : QDir(files::path(QStringLiteral("Mitsumori"))).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(files::path(QStringLiteral("Mitsumori/") + name)));
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
        forgetCurrentEstimateWorkbook();
    }
}

// Declined, the message's step is the dialog's own, which stays: the file closed in LibreOffice,
// OK clicked again prints it.
TEST_F(DlgPrintTest, AHeldWorkbookIsPrintedByTheStepTheMessageNamesOnceItIsClosed)
{
    auto& f = mainForm();
    gFileName = QStringLiteral("山田様261214.xlsx");
    ASSERT_TRUE(SaveEstimateXls());
    const QString workbook = EstimateWorkbookPath();
    officelock::write(workbook);
    officelock::ProcessTable running;
    running.addUsersOffice();
    msg.answer(vb::vbNo);  // not under another name
    bool stayed = false;
    printWith(f, [&](dlgPrint& d) {
        ui::click(d.OKButton);
        stayed = d.isVisible() && d.isEnabled();
        // as the message says: the file closed in LibreOffice, then the button it names
        ASSERT_TRUE(QFile::remove(files::lockFilePath(workbook)));
        steps::clickAgain(d, msg.boxes().empty() ? QString() : msg.last().text, d.CancelButton);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(msg.boxes().size(), 1u);
    ASSERT_EQ(recorder->requests.size(), 1u);
    EXPECT_EQ(recorder->requests[0].workbook, workbook);
}

TEST_F(DlgPrintTest, AFailedPrintIsReported)
{
    recorder->failWith = QStringLiteral("LibreOffice が異常終了しました（終了コード 1）");
    auto& f = mainForm();
    msg.answer(vb::vbOK);
    printWith(f, [](dlgPrint& d) { ui::click(d.OKButton); });
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("プリンター「Office-Laser」で印刷できませんでした。\r\nLibreOffice が異常終了しました（終了コード 1）"));
    EXPECT_EQ(msg.last().title, QStringLiteral("印刷"));
    EXPECT_TRUE(workbookSaved());  // the document itself is safe
}

// More lines than a document holds (only a workbook from elsewhere has them) are not saved, so
// nothing is printed from them: the save says why, and nothing more is said.
TEST_F(DlgPrintTest, LinesBeyondTheSheetsAreNotPrinted)
{
    auto& f = mainForm();
    gWorkRows = 435;
    gWorkLines.redim(435, 10);
    msg.answer(vb::vbOK);
    printWith(f, [](dlgPrint& d) { ui::click(d.OKButton); });
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("作業明細の行数「435」は、0 から 394 までの整数ではありません"))) << msg.last().text.toStdString();
    EXPECT_TRUE(recorder->requests.empty());
}

}  // namespace

// The note on the painting detail reads whole, one phrase a line, not broken inside a line.
TEST_F(DlgPrintTest, TheNoteOnThePaintingDetailReadsWhole)
{
    const Screenshots shots;  // the program's font
    auto& f = mainForm();
    printWith(f, [&](dlgPrint& d) {
        const QStringList lines = d.Label2->Caption().split(u'\n');
        EXPECT_EQ(lines, (QStringList{QStringLiteral("簡易塗装の場合は塗装明細書を選択しても"), QStringLiteral("塗装明細の内容が印刷されないことがあります。")}));
        for (const QString& line : lines)
            EXPECT_LE(d.Label2->fontMetrics().horizontalAdvance(line), d.Label2->contentsRect().width()) << line.toStdString();
        ui::click(d.CancelButton);
    });
}

// While the sheets are printed the wait dialog stands in front of the main form, which the print
// dialog was opened over: owned by it, and under a window manager (tools/screenshot.sh) what the
// screen shows there.
TEST_F(DlgPrintTest, TheWaitStandsInFrontOfTheMainForm)
{
    const Screenshots shots;
    auto& f = mainForm();
    bool ran = false;
    recorder->whilePrinting = [&] {
        ran = true;
        ASSERT_TRUE(vb::isLoaded<dlgWait>());
        dlgWait& w = vb::form<dlgWait>();
        ASSERT_TRUE(w.isVisible());
        ASSERT_TRUE(w.windowHandle() && f.windowHandle());
        EXPECT_EQ(w.windowHandle()->transientParent(), f.windowHandle());
        EXPECT_TRUE(f.isVisible());
        if (QGuiApplication::platformName() == QStringLiteral("offscreen")) return;
        // What the screen shows where the wait dialog is, once the window manager has framed
        // and stacked the windows, even after the main form is raised (as when the window manager
        // gives it the focus back from the hidden print dialog).
        Screenshots::checkOnScreen(w, QStringLiteral("dlgWait"));
        f.raise();
        const QImage own = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage shown;
        QElapsedTimer t;
        t.start();
        double same = 0;
        do {
            QApplication::processEvents();
            QThread::msleep(20);
            const QPoint at = w.mapToGlobal(QPoint(0, 0));
            shown = w.screen()->grabWindow(0, at.x(), at.y(), w.width(), w.height()).toImage().convertToFormat(QImage::Format_RGB32);
            int equal = 0;
            for (int y = 0; y < own.height() && y < shown.height(); ++y)
                for (int x = 0; x < own.width() && x < shown.width(); ++x) equal += own.pixel(x, y) == shown.pixel(x, y);
            same = double(equal) / (own.width() * own.height());
        } while (same < 0.95 && t.elapsed() < 3000);
        EXPECT_GE(same, 0.95) << "the screen does not show the wait dialog where it stands";
        if (shots.enabled()) {
            const QString path = QDir(qEnvironmentVariable("MIVOREX_SCREENSHOT_DIR")).filePath(QStringLiteral("dlgWait-printing.png"));
            EXPECT_TRUE(w.screen()->grabWindow(0).save(path));
            std::printf("screenshot: %s\n", qPrintable(path));
        }
    };
    printWith(f, [](dlgPrint& d) { ui::click(d.OKButton); });
    EXPECT_TRUE(ran);
    EXPECT_EQ(recorder->requests.size(), 1u);
}

// The print dialog, the printer form and the properties dialog open inside the screen, and,
// when MIVOREX_SCREENSHOT_DIR names a folder (tools/screenshot.sh), are grabbed for a look.
TEST_F(DlgPrintTest, TheFormsOpenInsideTheScreen)
{
    recorder->caps.paperSizes = {{QStringLiteral("A4"), QStringLiteral("A4")}, {QStringLiteral("Letter"), QStringLiteral("US Letter")}};
    recorder->caps.defaultPaperSize = QStringLiteral("A4");
    recorder->caps.duplex = true;
    recorder->caps.color = true;
    const Screenshots shots;
    auto look = [&](QWidget& w, const char* name) { shots.grab(w, QString::fromLatin1(name) + QStringLiteral(".png")); };
    auto& f = mainForm();
    printWith(f, [&](dlgPrint& d) {
        look(d, "dlgPrint");
        auto printer = ui::whenShown<frmPrinter>([&](frmPrinter& p) {
            look(p, "frmPrinter");
            for (const char* name : {"Label1", "cmbPrinter", "cmdPro", "cmdExit"}) EXPECT_TRUE(ui::child(&p, QString::fromLatin1(name))) << name;
            auto props = ui::whenShown<dlgPrinterProperties>([&](dlgPrinterProperties& pp) {
                look(pp, "dlgPrinterProperties");
                ui::click(pp.CancelButton);
            });
            ui::click(p.cmdPro);
            ui::click(p.cmdExit);
        });
        ui::click(d.Command1);
        ui::click(d.CancelButton);
    });
}
