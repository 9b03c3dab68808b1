// A painting estimate entered in the painting editor reaches the main form, is saved with the
// document, shows on the painting sheet when LibreOffice recalculates the workbook, and comes
// back unchanged in the next run, in the main form and in the editor.
#include "e2e_support.h"
#include "core/connections.h"
#include "core/dlgCarType.h"
#include "core/dlgDay.h"
#include "core/dlgFname.h"
#include "core/dlgHajime.h"
#include "core/dlgOpen.h"
#include "core/dlgRato.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "core/frmSp.h"
#include "core/startup.h"
#include "masterdata/frmKisoSetting.h"
#include "masterdata/frmSetting.h"
#include "painting/dlgToryo.h"
#include "painting/frmBumpa.h"
#include "painting/frmFuka.h"
#include "painting/frmPaint.h"
#include "painting/paintpricing.h"
#include "platform/files/files.h"
#include "platform/sheet/workbook.h"
#include "platform/vb/dates.h"
#include "ui.h"
#include "worklines/frmSakusei.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

class PaintingRoad : public RoadFixture {
protected:
    // The lines as the editor holds them; the workbook gives amounts back grouped ("9,000").
    static std::vector<QStringList> lines(frmPaint& f)
    {
        // Rows are read from 1 to lineCount(). Commas are stripped from the labour, total and
        // material columns, so "9,000" and "9000" compare equal. That lets the lines captured
        // before saving match the lines reloaded from the workbook.
        std::vector<QStringList> out;
        for (int r = 1; r <= f.lineCount(); ++r) {
            QStringList row = f.HFlg3->rowCells(r);
            for (int c : {frmPaint::colKoutin, frmPaint::colTKei, frmPaint::colZairyo}) row[c].remove(u',');
            out.push_back(row);
        }
        return out;
    }
    // The sheets of a workbook as LibreOffice shows them after recalculating: one CSV per sheet.
    static QStringList sheetAsShown(const QString& workbook, const QString& sheet, QString* error)
    {
        // Each call gets its own empty LibreOffice user profile and output directory. Both are
        // removed when the function returns, which is after the CSV has been read into the result.
        QTemporaryDir profile;
        QTemporaryDir out;
        QProcess office;
        office.start(QStringLiteral("soffice"),
                     {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                      QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                      QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"),
                      QStringLiteral("--outdir"), out.path(), workbook});
        // The wait is capped at 180000 ms, three minutes. A timeout or a nonzero exit code returns
        // an empty list and puts LibreOffice's stderr into error, which callers print through
        // their ASSERT on emptiness.
        if (!office.waitForFinished(180000) || office.exitCode() != 0) {
            *error = QStringLiteral("LibreOffice failed: ") + QString::fromLocal8Bit(office.readAllStandardError());
            return {};
        }
        // The expected file is the workbook's base name, a dash, the sheet name and ".csv" in the
        // output directory. When it is absent, the error lists every file that was written, so a
        // naming mismatch is visible.
        QFile f(out.path() + u'/' + QFileInfo(workbook).completeBaseName() + u'-' + sheet + QStringLiteral(".csv"));
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("no CSV for the sheet; files: ") + QDir(out.path()).entryList().join(u' ');
            return {};
        }
        // Each element is one record line of the CSV. Callers only search these lines by substring
        // through lineWith, never by column.
        return QString::fromUtf8(f.readAll()).split(u'\n');
    }
    // 塗装情報 answered: a solid paint on a 普通自動車, colour 040.
    [[nodiscard]] static ui::ShowHook solidPaintInfo()
    {
        // The hook only answers while the caller holds it, so each caller keeps it in a local
        // across the click that opens 塗装情報.
        return ui::whenShown<dlgToryo>([](dlgToryo& d) {
            choose(d.cboJidousya, QStringLiteral("普通自動車"));
            choose(d.cboToryo, QStringLiteral("ｿﾘｯﾄﾞ"));
            ui::type(d.txtIroNo, QStringLiteral("040"));
            ui::click(d.OKButton);
        });
    }
    // The front bumper replaced, in one colour.
    [[nodiscard]] static ui::ShowHook frontBumperReplaced()
    {
        // The hook is held the same way across the click on cmdBumpa. The bumper figure it
        // produces depends on the estimate's rate and rounding.
        return ui::whenShown<frmBumpa>([](frmBumpa& b) {
            ui::click(b.chkFr);
            choose(b.cboFrSagyo, QStringLiteral("取替"));
            choose(b.cboFrNai, QStringLiteral("一色"));
            ui::click(b.cmdOK);
        });
    }
    // This returns the first CSV line containing the text, or an empty string. An empty result
    // makes the following contains or startsWith check fail, and the whole sheet is printed beside
    // it.
    static QString lineWith(const QStringList& csv, const QString& text)
    {
        for (const QString& l : csv)
            if (l.contains(text)) return l;
        return {};
    }
};

TEST_F(PaintingRoad, APaintingEstimateIsSavedPrintedByLibreOfficeAndComesBackUnchanged)
{
    auto& main = newEstimate(QStringLiteral("塗装様"));
    ASSERT_TRUE(main.isVisible());

    // The painting button: the paint facts are asked for first.
    auto info = ui::whenShown<dlgToryo>([](dlgToryo& d) {
        choose(d.cboJidousya, QStringLiteral("普通自動車"));
        choose(d.cboToryo, QStringLiteral("ﾒﾀﾘｯｸ"));
        choose(d.cboKoukino, QStringLiteral("ﾌｯｿｺｰﾄ"));
        ui::type(d.txtIroNo, QStringLiteral("1F7"));
        ui::click(d.OKButton);
    });
    ASSERT_TRUE(main.cmdPaint->isEnabled());
    ui::click(main.cmdPaint);
    ASSERT_TRUE(vb::isLoaded<frmPaint>());
    auto& f = vb::form<frmPaint>();
    // While the painting editor is open the main form is hidden. The vehicle class chosen in the
    // dialog is already stored in gSyasyu in its short form.
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(gSyasyu, QStringLiteral("普通"));

    choose(f.cboToryo, QStringLiteral("2K"));
    choose(f.cboMai, QStringLiteral("3"));
    ui::click(f.chk2s);
    ui::click(f.chkT);
    // Picking a row in each list fills txtBuimei with a part name. The assertion guards the list
    // order that the CSV checks further down rely on.
    ui::clickRow(f.HFLg1->table(), 0);
    ui::clickRow(f.HFlg2->table(), 2);
    ASSERT_EQ(f.txtBuimei->Text(), QStringLiteral("ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ"));
    ui::type(f.cboBui, QStringLiteral("右"));
    ui::type(f.cboBuhin, QStringLiteral("新品"));
    ui::type(f.cboHani, QStringLiteral("1/1"));
    ui::type(f.txtSisu, QStringLiteral("1.8"));
    // After each index a tab leaves the field before cmdAdd, so the index is taken in the same way
    // as when a person moves on.
    ui::tab(f.txtSisu);
    ui::click(f.cmdAdd);
    // The second line has no index and carries its labour typed directly. The third line ticks
    // chkZ and carries a typed material of 800.
    ui::type(f.txtBuimei, QStringLiteral("ﾓｰﾙ"));
    ui::type(f.txtKoutin, QStringLiteral("2500"));
    ui::click(f.cmdAdd);
    ui::click(f.chkZ);
    ui::type(f.txtBuimei, QStringLiteral("ﾄﾞｱﾐﾗｰ"));
    ui::type(f.txtSisu, QStringLiteral("0.5"));
    ui::tab(f.txtSisu);
    ui::type(f.txtZairyo, QStringLiteral("800"));
    ui::click(f.cmdAdd);
    // The grand total adds the three figures: 14,000 + 12,250 + 10,762 = 37,012.
    EXPECT_EQ(f.lblTSum->Caption(), QStringLiteral("14,000"));
    EXPECT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("12,250"));
    EXPECT_EQ(f.lblZSum->Caption(), QStringLiteral("10,762"));
    EXPECT_EQ(f.lblSSum->Caption(), QStringLiteral("37,012"));
    // The lines are captured before OK, to be compared with the editor's lines after the workbook
    // is reopened.
    const auto entered = lines(f);
    ui::click(f.cmdOK);
    processEvents();

    ASSERT_TRUE(main.isVisible());
    // The painting labour is 14,000 + 12,250 = 26,250. The subtotal is 26,250 + 10,762 = 37,012.
    // With no work lines, the grand total equals the painting subtotal.
    EXPECT_EQ(main.lblPaint->Caption(), QStringLiteral("26,250"));
    EXPECT_EQ(main.lblZairyo->Caption(), QStringLiteral("10,762"));
    EXPECT_EQ(main.lblPKei->Caption(), QStringLiteral("37,012"));
    EXPECT_EQ(main.lblGokei->Caption(), QStringLiteral("37,012"));
    EXPECT_EQ(main.HFlgSS->TextMatrix(2, 2), QStringLiteral("ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ"));
    // The bill amount is kept as shown and not recomputed here. Only its survival across save and
    // reopen is checked.
    const QString seikyu = main.lblSeikyu->Caption();

    ui::click(main.cmdSave);
    const QString saved = files::path(QStringLiteral("Mitsumori/塗装様261214.xlsx"));
    ASSERT_TRUE(QFile::exists(saved));

    // The painting sheet as LibreOffice shows it.
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        std::printf("LibreOffice (soffice) is not installed; the painting sheet is not checked\n");
    } else {
        QString error;
        const QStringList paintA = sheetAsShown(saved, QStringLiteral("PaintA"), &error);
        ASSERT_FALSE(paintA.isEmpty()) << error.toStdString();
        const QString all = paintA.join(u'\n');
        // Grouped amounts contain the CSV separator, so LibreOffice writes them quoted. The checks
        // therefore look for "26,250" with its quotes.
        EXPECT_TRUE(lineWith(paintA, QStringLiteral("塗装工賃計")).contains(QStringLiteral("\"26,250\""))) << all.toStdString();
        EXPECT_TRUE(lineWith(paintA, QStringLiteral("塗装材料費")).contains(QStringLiteral("\"10,762\""))) << all.toStdString();
        EXPECT_TRUE(lineWith(paintA, QStringLiteral("塗装小計(B)")).contains(QStringLiteral("\"37,012\""))) << all.toStdString();
        const QString first = lineWith(paintA, QStringLiteral("ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ"));
        EXPECT_TRUE(first.startsWith(QStringLiteral("1,右,ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ,新品,1/1,1.80,,"))) << first.toStdString();
        EXPECT_TRUE(first.contains(QStringLiteral("\"9,000\",\"3,690\""))) << first.toStdString();
        const QString third = lineWith(paintA, QStringLiteral("ﾄﾞｱﾐﾗｰ"));
        EXPECT_TRUE(third.contains(QStringLiteral("\"2,500\",800"))) << third.toStdString();
        EXPECT_TRUE(lineWith(paintA, QStringLiteral("ﾓｰﾙ")).contains(QStringLiteral("\"2,500\",\"2,500\",\"1,025\"")))
            << all.toStdString();
    }

    // Opened again in the next run.
    reopen(QStringLiteral("塗装様261214.xlsx"));
    auto& again = vb::form<frmMitumori>();
    ASSERT_TRUE(again.isVisible());
    EXPECT_EQ(again.lblPaint->Caption(), QStringLiteral("26,250"));
    EXPECT_EQ(again.lblPKei->Caption(), QStringLiteral("37,012"));
    EXPECT_EQ(again.lblSeikyu->Caption(), seikyu);

    ui::click(again.cmdPaint);
    ASSERT_TRUE(vb::isLoaded<frmPaint>());
    auto& g = vb::form<frmPaint>();
    // lbl4 shows the paint type answered in 塗装情報, restored from the file.
    EXPECT_EQ(g.lbl4->Caption(), QStringLiteral("ﾒﾀﾘｯｸ"));
    EXPECT_EQ(lines(g), entered);
    EXPECT_EQ(g.chk2s->Value(), 1);
    EXPECT_EQ(g.cboMai->Text(), QStringLiteral("3"));
    EXPECT_EQ(g.lblKKSisuSum->Caption(), QStringLiteral("12,250"));
    EXPECT_EQ(g.lblSSum->Caption(), QStringLiteral("37,012"));
    ui::click(g.cmdOK);
    // Pressing OK again without a change must leave the subtotal at 37,012 and keep the typed
    // material of the door-mirror line as the text 800.
    EXPECT_EQ(gPaintSubTotal, 37012);
    EXPECT_EQ(gPaintLines.at(2, 8), QStringLiteral("800"));
}

TEST_F(PaintingRoad, BumperAndAdditionalIndexesAreSavedAndComeBackUnchanged)
{
    auto& main = newEstimate(QStringLiteral("バンパー様"));
    auto info = ui::whenShown<dlgToryo>([](dlgToryo& d) {
        choose(d.cboJidousya, QStringLiteral("小型自動車"));
        choose(d.cboToryo, QStringLiteral("2ｺｰﾄﾊﾟｰﾙ"));
        choose(d.cboKoukino, QStringLiteral("ﾊｲﾚﾌｺｰﾄ"));
        ui::type(d.txtIroNo, QStringLiteral("070"));
        ui::click(d.OKButton);
    });
    ui::click(main.cmdPaint);
    auto& f = vb::form<frmPaint>();

    // Front replaced in one colour with a scratch repair, rear repaired with a black line;
    // bumper-only work on both.
    auto bumper = ui::whenShown<frmBumpa>([](frmBumpa& b) {
        // chkTantai marks bumper-only work. Ticking it before the sides means both the front and
        // the rear indexes are worked out with it.
        ui::click(b.chkTantai);
        ui::click(b.chkFr);
        choose(b.cboFrSagyo, QStringLiteral("取替"));
        choose(b.cboFrNai, QStringLiteral("一色"));
        ui::click(b.chkFrKizu);
        ui::click(b.chkRr);
        choose(b.cboRrSagyo, QStringLiteral("修理"));
        choose(b.cboRrNai, QStringLiteral("黒ﾗｲﾝ"));
        EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("2.30"));  // 1.70 + 0.40 + 0.20
        EXPECT_EQ(b.txtRrSisu->Text(), QStringLiteral("2.10"));  // 1.70 + 0.40
        ui::click(b.cmdOK);
    });
    ui::click(f.cmdBumpa);
    // The bumper sum is the front plus the rear at 5000 yen an index point: 2.30 × 5000 = 11,500
    // and 2.10 × 5000 = 10,500, giving 22,000.
    EXPECT_EQ(f.lblBumpaSum->Caption(), QStringLiteral("22,000"));
    auto fuka = ui::whenShown<frmFuka>([](frmFuka& d) {
        // The additional-index dialog is answered with a tone, two panels, four colours, two waxed
        // panels and the booth. Together they make the four terms summed below.
        ui::type(d.cboTone, QStringLiteral("S/2P"));
        choose(d.cboMai, QStringLiteral("２"));
        choose(d.cboSasyu, QStringLiteral("4"));
        ui::type(d.txtWaxMai, QStringLiteral("2"));
        ui::click(d.chkBooth);
        ui::click(d.cmdOK);
    });
    ui::click(f.cmdFuka);
    // 1.00 + 1.10 + 0.30 + 0.50 at 5000 yen
    EXPECT_EQ(f.lblFukaSum->Caption(), QStringLiteral("14,500"));
    // The estimate has no painting lines and the bumper is counted apart, so lblKKSisuSum equals
    // the additional-index sum alone.
    EXPECT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("14,500"));
    const QString subtotal = f.lblSSum->Caption();
    ui::click(f.cmdOK);
    processEvents();
    EXPECT_EQ(main.lblBumpa->Caption(), QStringLiteral("22,000"));
    EXPECT_EQ(main.lblPKei->Caption(), subtotal);
    ui::click(main.cmdSave);
    // Module variables are snapshotted right after the save, so that what reopen loads can be
    // compared field by field.
    const ModuleVariables saved = moduleVariables();

    reopen(QStringLiteral("バンパー様261214.xlsx"));
    auto& again = vb::form<frmMitumori>();
    ASSERT_TRUE(again.isVisible());
    EXPECT_EQ(again.lblBumpa->Caption(), QStringLiteral("22,000"));
    EXPECT_EQ(again.lblPKei->Caption(), subtotal);
    // gBumpaParams and gFuka are compared whole, so every bumper and additional-index setting must
    // survive the round trip, not just the sums.
    EXPECT_EQ(gBumpaParams, saved.gBumpaParams);
    EXPECT_EQ(gFuka, saved.gFuka);
    EXPECT_EQ(gFukaSum, 14500);

    ui::click(again.cmdPaint);
    auto& g = vb::form<frmPaint>();
    EXPECT_EQ(g.lblBumpaSum->Caption(), QStringLiteral("22,000"));
    EXPECT_EQ(g.lblFukaSum->Caption(), QStringLiteral("14,500"));
    EXPECT_EQ(g.lblSSum->Caption(), subtotal);
    // The reopened bumper dialog must show its saved settings, with each side priced at 5000 yen a
    // point. It is cancelled so that nothing is re-priced.
    auto shownBumper = ui::whenShown<frmBumpa>([](frmBumpa& b) {
        EXPECT_EQ(b.chkTantai->Value(), 1);
        EXPECT_EQ(b.cboRrNai->Text(), QStringLiteral("黒ﾗｲﾝ"));
        EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("2.30"));
        EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("11,500"));
        EXPECT_EQ(b.lblRrSum->Caption(), QStringLiteral("10,500"));
        ui::click(b.cmdCancel);
    });
    ui::click(g.cmdBumpa);
    auto shownFuka = ui::whenShown<frmFuka>([](frmFuka& d) {
        EXPECT_EQ(d.cboTone->Text(), QStringLiteral("S/2P"));
        EXPECT_EQ(d.lblSaSi->Caption(), QStringLiteral("1.10"));
        EXPECT_EQ(d.lblWaxSum->Caption(), QStringLiteral("1,500"));
        EXPECT_EQ(d.chkBooth->Value(), 1);
        ui::click(d.cmdCancel);
    });
    ui::click(g.cmdFuka);
    // Both dialogs were cancelled, so OK must leave every painting global equal to the snapshot
    // taken after the save.
    ui::click(g.cmdOK);
    EXPECT_EQ(gBumpaSum, 22000);
    EXPECT_EQ(gFukaSum, 14500);
    EXPECT_EQ(gKasanSum, saved.gKasanSum);
    EXPECT_EQ(gPaintSubTotal, saved.gPaintSubTotal);
}

// The rounding rule and the rates an estimate was begun with may be changed in either line
// editor's rate box, before or after painting lines; the painting material and subtotal keep
// the rule they were made with. Whatever was changed, the workbook the program saves opens
// again without a question and shows the same figures.
TEST_F(PaintingRoad, AnEstimateSavedAfterTheRuleChangedOpensWithoutAQuestion)
{
    struct Rule {
        // For place 0 the mode is never clicked in the rate dialog.
        int place;  // 0 none, 1 ones, 2 tens
        int mode;   // 1 half up, 2 up, 3 down
    };
    // There are seven rules and five points at which the rule is changed, giving 35 estimates in
    // all.
    const Rule rules[] = {{0, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};
    enum class Change { None, WorkBoxBeforePainting, PaintBoxBetweenLines, WorkBoxAfterPainting, PaintBoxAfterLines };
    const Change changes[] = {Change::None, Change::WorkBoxBeforePainting, Change::PaintBoxBetweenLines, Change::WorkBoxAfterPainting,
                              Change::PaintBoxAfterLines};
    // The rate dialog as a person answers it: a rate, a place, a mode.
    const auto answerRate = [](const QString& rate, const Rule& r) {
        auto& rato = vb::form<dlgRato>();
        // Ctrl+A selects the rate already shown, so the typed rate replaces it instead of being
        // appended.
        ui::key(rato.txtRato, Qt::Key_A, Qt::ControlModifier);  // over the rate shown
        ui::type(rato.txtRato, rate);
        ui::click(rato.opt1[static_cast<size_t>(r.place)]);
        // opt2 is indexed from zero, so mode 1 clicks opt2[0]. With place 0, no rounding, the mode
        // buttons are left as they are.
        if (r.place != 0) ui::click(rato.opt2[static_cast<size_t>(r.mode - 1)]);
        ui::click(rato.OKButton);
    };
    // Ten captions are collected in a fixed order. Index 6 is lblPKei, the painting subtotal,
    // which must not be empty before the estimate is reopened.
    const auto totals = [](const frmMitumori& m) {
        QStringList out;
        for (const vb::Label* l : {m.lblKoutin, m.lblBuhin, m.lblSkei, m.lblPaint, m.lblZairyo, m.lblBumpa, m.lblPKei, m.lblGokei,
                                   m.lblSZei, m.lblSeikyu})
            out << l->Caption();
        return out;
    };
    int n = 0;
    for (size_t k = 0; k < std::size(rules); ++k)
        for (const Change change : changes) {
            const Rule begun = rules[k];
            // The changed rule is three places on, wrapping at seven, so it always differs from
            // the begun rule. For example, k = 5 begins with {2, 2} and changes to rules[1], {1,
            // 1}.
            const Rule changed = rules[(k + 3) % std::size(rules)];
            SCOPED_TRACE(QStringLiteral("begun %1/%2, change %3 to %4/%5")
                             .arg(begun.place).arg(begun.mode).arg(static_cast<int>(change)).arg(changed.place).arg(changed.mode)
                             .toStdString());
            // Each combination starts a fresh run. ++n gives every estimate its own customer name
            // and so its own file.
            restart();
            const QString name = QStringLiteral("規則%1様").arg(++n);
            ui::click(start().cmdSin);
            ui::type(vb::form<dlgFname>().txtFname, name);
            ui::click(vb::form<dlgFname>().OKButton);
            ui::click(vb::form<dlgDay>().OKButton);
            answerRate(QStringLiteral("8500"), begun);
            auto& car = vb::form<dlgCarType>();
            // The maker is picked by its name through setListIndex, so the order of rows in the
            // list does not matter.
            car.dlstCarSec->setListIndex(rowOf(car.dlstCarSec, QStringLiteral("トヨタ")));
            car.dlstCarType->setListIndex(0);
            ui::click(car.OKButton);
            auto& main = vb::form<frmMitumori>();

            // work: a line priced from its index and a part
            const auto changeInWorkEditor = [&] {
                ui::click(main.cmdSagyo);
                auto& work = vb::form<frmSakusei>();
                ui::doubleClick(work.txtRato);
                answerRate(QStringLiteral("7300"), changed);
                ui::click(work.cmdOK);
                processEvents();
            };
            // The work line carries an index of 1.26 and a part priced at 12000 twice. This gives
            // the work totals a value that the rounding rule can affect.
            ui::click(main.cmdSagyo);
            auto& work = vb::form<frmSakusei>();
            ui::type(work.txtBuhin, QStringLiteral("ﾎﾞﾝﾈｯﾄ"));
            ui::type(work.txtSisu, QStringLiteral("1.26"));
            ui::tab(work.txtSisu);
            ui::type(work.txtBTan, QStringLiteral("12000"));
            ui::type(work.txtBKo, QStringLiteral("2"));
            ui::click(work.cmdAdd);
            ui::click(work.cmdOK);
            processEvents();
            if (change == Change::WorkBoxBeforePainting) changeInWorkEditor();

            // painting: solid, two panels, 2-coat solid, the bumper, two lines
            auto info = solidPaintInfo();
            ui::click(main.cmdPaint);
            auto& paint = vb::form<frmPaint>();
            choose(paint.cboMai, QStringLiteral("2"));
            ui::click(paint.chk2s);
            auto bumper = frontBumperReplaced();
            ui::click(paint.cmdBumpa);
            const auto addPaintLine = [&](const char* part, const char* index) {
                ui::type(paint.txtBuimei, QString::fromUtf8(part));
                ui::type(paint.txtSisu, QString::fromUtf8(index));
                ui::tab(paint.txtSisu);
                ui::click(paint.cmdAdd);
            };
            // The painting editor stays open after the rate dialog. Lines added afterwards are
            // priced with the new rate and rule, while earlier lines keep the old ones.
            const auto changeInPaintEditor = [&] {
                ui::doubleClick(paint.txtRato);
                answerRate(QStringLiteral("6100"), changed);
            };
            addPaintLine("ﾌｰﾄﾞ", "1.8");
            if (change == Change::PaintBoxBetweenLines) changeInPaintEditor();
            addPaintLine("ﾙｰﾌ", "2.35");
            if (change == Change::PaintBoxAfterLines) changeInPaintEditor();
            ui::click(paint.cmdOK);
            processEvents();
            if (change == Change::WorkBoxAfterPainting) changeInWorkEditor();

            ui::click(main.cmdSave);
            ASSERT_TRUE(main.isVisible());
            const QStringList shown = totals(main);
            ASSERT_FALSE(shown[6].isEmpty());

            // Clearing the message log first means any box found after reopen came from opening
            // the file. The last box's text is printed if one appears.
            msg.clear();
            reopen(name + QStringLiteral("261214.xlsx"));
            EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
            auto& again = vb::form<frmMitumori>();
            ASSERT_TRUE(again.isVisible());
            EXPECT_EQ(totals(again), shown);
        }
}

// The painting figures of an estimate change after painting without the painting lines: the
// material coefficient changed in 基礎加算指数設定 and the estimate painted again, or the
// bumper changed. The workbook saved then opens again without a question, showing what it
// showed.
TEST_F(PaintingRoad, PaintingFiguresChangedAfterPaintingOpenWithoutAQuestion)
{
    // Only the painting-related captions are compared here, plus the grand total and the bill.
    const auto totals = [](const frmMitumori& m) {
        QStringList out;
        for (const vb::Label* l : {m.lblPaint, m.lblZairyo, m.lblBumpa, m.lblPKei, m.lblGokei, m.lblSeikyu}) out << l->Caption();
        return out;
    };
    // An estimate rounded to tens upwards, painted with the bumper and two lines, then saved.
    const auto paintedEstimate = [&](const QString& name) -> frmMitumori& {
        auto& main = newEstimate(name, QStringLiteral("7300"), 1, 2);
        auto info = solidPaintInfo();
        ui::click(main.cmdPaint);
        auto& paint = vb::form<frmPaint>();
        choose(paint.cboMai, QStringLiteral("2"));
        auto bumper = frontBumperReplaced();
        ui::click(paint.cmdBumpa);
        // The two lines are added in the same way as addPaintLine in the previous test, each index
        // followed by a tab.
        for (const auto& [part, index] : {std::pair{"ﾌｰﾄﾞ", "1.83"}, std::pair{"ﾙｰﾌ", "2.35"}}) {
            ui::type(paint.txtBuimei, QString::fromUtf8(part));
            ui::type(paint.txtSisu, QString::fromUtf8(index));
            ui::tab(paint.txtSisu);
            ui::click(paint.cmdAdd);
        }
        ui::click(paint.cmdOK);
        processEvents();
        return main;
    };
    // The painting editor opened again asks for the paint information, which stays as it was.
    const auto paintAgain = [](frmMitumori& main) -> frmPaint& {
        // OK alone in 塗装情報 keeps the paint information answered before. The editor then re-prices
        // from the current settings.
        auto info = ui::whenShown<dlgToryo>([](dlgToryo& d) { ui::click(d.OKButton); });
        ui::click(main.cmdPaint);
        return vb::form<frmPaint>();
    };
    // The estimate is saved and its figures captured. After the message log is cleared, reopening
    // must show no box and the same six captions.
    const auto savedAndOpenedAgain = [&](frmMitumori& main, const QString& file) {
        ui::click(main.cmdSave);
        const QStringList shown = totals(main);
        msg.clear();
        reopen(file);
        EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
        auto& again = vb::form<frmMitumori>();
        ASSERT_TRUE(again.isVisible());
        EXPECT_EQ(totals(again), shown);
    };

    {
        SCOPED_TRACE("the coefficient changed in its editor, then painted again");
        // The estimate is saved once, and its material sum is kept to prove that painting it again
        // with the new coefficient changes the sum.
        ui::click(paintedEstimate(QStringLiteral("係数様")).cmdSave);
        const int32_t material = gPaintZairyoSum;
        restart();
        // The coefficient is edited through frmSetting's Command7. The hook sits in an inner
        // block, so it is released before frmSetting is closed.
        ui::click(start().cmdSetting);
        {
            auto hook = ui::whenShown<frmKisoSetting>([](frmKisoSetting& f) {
                ui::clickRow(f.DGZairyo, 0, 1);  // ｿﾘｯﾄﾞ 0.30
                ui::click(f.cmdZEdit);
                ui::type(f.txtZairyo, QStringLiteral("0.47"));
                ui::click(f.cmdZOK);
                ui::click(f.cmdExit);
            });
            ui::click(vb::form<frmSetting>().Command7);
        }
        ui::click(vb::form<frmSetting>().cmdExit);
        processEvents();
        ui::click(vb::form<dlgHajime>().cmdHen);
        auto& open = vb::form<dlgOpen>();
        // The file is picked by its name, so earlier saves in the same directory cannot shift it.
        open.File1->setListIndex(rowOf(open.File1, QStringLiteral("係数様261214.xlsx")));
        ui::click(open.OKButton);
        auto& main = vb::form<frmMitumori>();
        ui::click(paintAgain(main).cmdOK);
        processEvents();
        EXPECT_NE(gPaintZairyoSum, material);  // painted again with the new coefficient
        savedAndOpenedAgain(main, QStringLiteral("係数様261214.xlsx"));
    }
    {
        SCOPED_TRACE("the bumper changed after painting");
        restart();
        auto& main = paintedEstimate(QStringLiteral("バンパ変更様"));
        const int32_t bumper = gBumpaSum;
        auto& paint = paintAgain(main);
        auto changed = ui::whenShown<frmBumpa>([](frmBumpa& b) {
            // Switching the front from 取替 to 修理 must change gBumpaSum. It does so without touching
            // any painting line.
            choose(b.cboFrSagyo, QStringLiteral("修理"));
            ui::click(b.cmdOK);
        });
        ui::click(paint.cmdBumpa);
        ui::click(paint.cmdOK);
        processEvents();
        EXPECT_NE(gBumpaSum, bumper);
        savedAndOpenedAgain(main, QStringLiteral("バンパ変更様261214.xlsx"));
    }
}

// Painted at 7,350 yen, the rate changed to 8,000 in 作業作成's rate box, then the low-hiding
// paint unticked and ticked in 塗装作成: the editor shows the base addition and the 2-coat solid
// as they were priced and the low-hiding paint at the new rate, and counts exactly those three;
// the main form, the file and the estimate opened again agree with it.
TEST_F(PaintingRoad, AfterARateChangeThePaintingEditorCountsTheAdditionsItShows)
{
    auto& main = newEstimate(QStringLiteral("加算様"), QStringLiteral("7350"), 1, 1);
    {
        auto info = solidPaintInfo();
        ui::click(main.cmdPaint);
    }
    auto& f = vb::form<frmPaint>();
    choose(f.cboToryo, QStringLiteral("2K"));
    choose(f.cboMai, QStringLiteral("2"));
    ui::click(f.chk2s);
    ui::click(f.chkT);
    // The three additions make up the index sum: 6,980 + 2,210 + 3,680 = 12,870.
    EXPECT_EQ(f.lblKiso->Caption(), QStringLiteral("6,980"));
    EXPECT_EQ(f.lbl2SolidSum->Caption(), QStringLiteral("2,210"));
    EXPECT_EQ(f.lblTinpeiSum->Caption(), QStringLiteral("3,680"));
    EXPECT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("12,870"));
    ui::click(f.cmdOK);
    processEvents();

    ui::click(main.cmdSagyo);
    auto& work = vb::form<frmSakusei>();
    // Only the rate is retyped, and no rounding button is clicked, so the rule stays as the
    // estimate began.
    ui::doubleClick(work.txtRato);
    auto& rato = vb::form<dlgRato>();
    ui::key(rato.txtRato, Qt::Key_A, Qt::ControlModifier);
    ui::type(rato.txtRato, QStringLiteral("8000"));
    ui::click(rato.OKButton);
    processEvents();
    ui::click(work.cmdOK);
    processEvents();

    const auto paintAgain = [](frmMitumori& m) -> frmPaint& {
        auto info = ui::whenShown<dlgToryo>([](dlgToryo& d) { ui::click(d.OKButton); });
        ui::click(m.cmdPaint);
        return vb::form<frmPaint>();
    };
    auto& g = paintAgain(main);
    // Reopened after the rate change, the editor still shows the total priced at 7,350 until
    // something is re-ticked.
    EXPECT_EQ(g.lblKKSisuSum->Caption(), QStringLiteral("12,870"));
    ui::click(g.chkT);
    EXPECT_EQ(g.lblKKSisuSum->Caption(), QStringLiteral("9,190"));  // 6,980 + 2,210
    // Ticked again, the low-hiding paint is priced at 8,000 as 4,000, while the other two keep
    // their amounts: 6,980 + 2,210 + 4,000 = 13,190.
    ui::click(g.chkT);
    EXPECT_EQ(g.lblKiso->Caption(), QStringLiteral("6,980"));
    EXPECT_EQ(g.lbl2SolidSum->Caption(), QStringLiteral("2,210"));
    EXPECT_EQ(g.lblTinpeiSum->Caption(), QStringLiteral("4,000"));
    EXPECT_EQ(g.lblKKSisuSum->Caption(), QStringLiteral("13,190"));
    EXPECT_EQ(g.lblZSum->Caption(), QStringLiteral("3,960"));   // 0.30 x 13,190 = 3,957
    EXPECT_EQ(g.lblSSum->Caption(), QStringLiteral("17,150"));  // 13,190 + 3,957 = 17,147
    ui::click(g.cmdOK);
    processEvents();
    EXPECT_EQ(main.lblPaint->Caption(), QStringLiteral("13,190"));
    EXPECT_EQ(main.lblZairyo->Caption(), QStringLiteral("3,960"));
    EXPECT_EQ(main.lblPKei->Caption(), QStringLiteral("17,150"));
    const QString seikyu = main.lblSeikyu->Caption();

    ui::click(main.cmdSave);
    {
        auto wb = sheet::Workbook::open(files::path(QStringLiteral("Mitsumori/加算様261214.xlsx")));
        ASSERT_TRUE(wb);
        // The saved file carries 13,190, not the 12,870 priced before the rate change.
        EXPECT_EQ(wb->sheet(QStringLiteral("P"))->value(10, 2).number, 13190.0);  // P!B10
    }

    msg.clear();
    reopen(QStringLiteral("加算様261214.xlsx"));
    EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
    auto& again = vb::form<frmMitumori>();
    ASSERT_TRUE(again.isVisible());
    EXPECT_EQ(again.lblPaint->Caption(), QStringLiteral("13,190"));
    EXPECT_EQ(again.lblPKei->Caption(), QStringLiteral("17,150"));
    EXPECT_EQ(again.lblSeikyu->Caption(), seikyu);
    auto& h = paintAgain(again);
    EXPECT_EQ(h.lblKiso->Caption(), QStringLiteral("6,980"));
    EXPECT_EQ(h.lbl2SolidSum->Caption(), QStringLiteral("2,210"));
    EXPECT_EQ(h.lblTinpeiSum->Caption(), QStringLiteral("4,000"));
    EXPECT_EQ(h.lblKKSisuSum->Caption(), QStringLiteral("13,190"));
    // Unticked there, the 2-coat solid goes with the amount shown.
    ui::click(h.chk2s);
    // 13,190 − 2,210 = 10,980. Cancel then leaves the estimate as it was saved.
    EXPECT_EQ(h.lblKKSisuSum->Caption(), QStringLiteral("10,980"));
    ui::click(h.cmdCancel);
}

// A workbook of an older version holds a labour typed with a fraction (1234.5), which its
// editors counted as 1,234. Opened now, the line shows and counts that same whole yen: no
// question about the totals, and OK or 編集 without a change in either editor moves no amount.
TEST_F(PaintingRoad, AFractionalLabourOfAnOlderWorkbookShowsAndCountsAsItsTotals)
{
    auto& main = newEstimate(QStringLiteral("端数様"));
    ui::click(main.cmdSagyo);
    auto& work = vb::form<frmSakusei>();
    ui::type(work.txtBuhin, QStringLiteral("ﾎﾞﾝﾈｯﾄ"));
    ui::type(work.txtSisu, QStringLiteral("1.25"));
    ui::tab(work.txtSisu);
    ui::click(work.cmdAdd);
    ui::click(work.cmdOK);
    processEvents();
    auto info = ui::whenShown<dlgToryo>([](dlgToryo& d) {
        choose(d.cboJidousya, QStringLiteral("普通自動車"));
        choose(d.cboToryo, QStringLiteral("ｿﾘｯﾄﾞ"));
        choose(d.cboKoukino, QStringLiteral("ﾊｲﾚﾌｺｰﾄ"));
        ui::type(d.txtIroNo, QStringLiteral("040"));
        ui::click(d.OKButton);
    });
    ui::click(main.cmdPaint);
    auto& paint = vb::form<frmPaint>();
    ui::type(paint.txtBuimei, QStringLiteral("ﾌｰﾄﾞ"));
    ui::type(paint.txtSisu, QStringLiteral("2.2"));
    ui::tab(paint.txtSisu);
    ui::click(paint.cmdAdd);
    ui::click(paint.cmdOK);
    processEvents();
    // At 5000 yen a point, 1.25 gives 6,250 and 2.2 gives 11,000. The rewritten file below adds
    // 1,234 to each.
    ASSERT_EQ(gKoutinSum, 6250);
    ASSERT_EQ(gPaintKoutinSum, 11000);
    ui::click(main.cmdSave);

    // The older version wrote a second line of each with the labour as typed, and totals that
    // count it 1,234.
    const QString path = files::path(QStringLiteral("Mitsumori/端数様261214.xlsx"));
    // These are the painting material and subtotal the older version would have stored, computed
    // from the labour counted as 11,000 + 1,234 with the estimate's current additions, bumper,
    // coefficient and rounding.
    const auto paintTotals = painting::paintTotals(11000 + 1234, gKasanSum, gBumpaSum, gZairyoKeisu, gRoundPos, gRoundMode);
    ASSERT_TRUE(paintTotals);
    {
        auto wb = sheet::Workbook::open(path);
        ASSERT_TRUE(wb);
        sheet::Worksheet& d = *wb->sheet(QStringLiteral("D"));
        // A second work line is written with the fractional labour in two columns. The line count
        // and two totals of the work sheet's header row are raised to 2 and 6,250 + 1,234.
        d.putText(7, 1, QStringLiteral("2"));
        d.putText(7, 3, QStringLiteral("工賃"));
        d.putNumber(7, 7, 1234.5);
        d.putNumber(7, 11, 1234.5);
        d.putNumber(2, 1, 2);
        d.putNumber(2, 2, 6250 + 1234);
        d.putNumber(2, 4, 6250 + 1234);
        sheet::Worksheet& p = *wb->sheet(QStringLiteral("P"));
        // The painting sheet is changed the same way: a second line with 1234.5, the line count
        // set to 2, and labour, material and subtotal matching paintTotals.
        p.putText(19, 1, QStringLiteral("2"));
        p.putText(19, 3, QStringLiteral("ﾓｰﾙ"));
        p.putNumber(19, 7, 1234.5);
        p.putNumber(19, 8, 1234.5);
        p.putNumber(12, 2, 2);
        p.putNumber(12, 3, 11000 + 1234);
        p.putNumber(12, 4, paintTotals->material);
        p.putNumber(12, 5, paintTotals->subTotal);
        ASSERT_TRUE(wb->saveAs(path));
    }

    reopen(QStringLiteral("端数様261214.xlsx"));
    EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
    auto& again = vb::form<frmMitumori>();
    ASSERT_TRUE(again.isVisible());
    // The fractional labour shows as whole yen, and the labour total is 6,250 + 1,234 = 7,484.
    EXPECT_EQ(again.HFlgSS->TextMatrix(2, 6), QStringLiteral("1,234"));
    EXPECT_EQ(again.lblKoutin->Caption(), QStringLiteral("7,484"));

    ui::click(again.cmdSagyo);
    auto& g = vb::form<frmSakusei>();
    // 編集 on the second line with no change, then OK, must leave the work totals at 7,484 and not
    // recount 1234.5.
    ui::doubleClickRow(g.HFLg1->table(), 1);
    ui::click(g.cmdEdit);
    ui::click(g.cmdOK);
    processEvents();
    EXPECT_EQ(gKoutinSum, 7484);
    EXPECT_EQ(gWorkSubTotal, 7484);

    ui::click(again.cmdPaint);
    auto& h = vb::form<frmPaint>();
    ui::doubleClickRow(h.HFlg3->table(), 1);
    ui::click(h.cmdEdit);
    ui::click(h.cmdOK);
    processEvents();
    // 11,000 + 1,234 = 12,234. The subtotal must equal the one paintTotals gave for the rewritten
    // file.
    EXPECT_EQ(gPaintKoutinSum, 12234);
    EXPECT_EQ(gPaintSubTotal, paintTotals->subTotal);
}

}  // namespace
