// Lines entered in the work-line editor reach the main form's grid and totals, are saved with
// the document, and come back unchanged in the next run, in the main form and in the editor.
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
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "ui.h"
#include "platform/vb/sjis.h"
#include "worklines/dlgCar.h"
#include "worklines/dlgSSelect.h"
#include "worklines/frmCSV.h"
#include "worklines/frmKani.h"
#include "worklines/frmSakusei.h"
#include "worklines/partpicture.h"

#include <QFile>
#include <QTableWidget>

namespace {

class WorkLinesRoad : public RoadFixture {
protected:
    // Returns the editor's lines as shown, one list per line, so a later read can be compared with
    // the lines as first entered.
    static std::vector<QStringList> lines(frmSakusei& f)
    {
        std::vector<QStringList> out;
        // Grid rows start at 1, and only the first eleven cells of each row are compared.
        for (int r = 1; r <= f.lineCount(); ++r) out.push_back(f.HFLg1->rowCells(r).mid(0, 11));
        return out;
    }
    // The workbook keeps amounts as numbers and gives them back grouped ("1,235").
    static std::vector<QStringList> ungrouped(std::vector<QStringList> rows)
    {
        // Only the three amount columns are stripped, so text cells that hold commas stay as they
        // were.
        for (QStringList& row : rows)
            for (int c : {frmSakusei::colKoutinKei, frmSakusei::colTanka, frmSakusei::colBuhinKei})
                row[c].remove(u',');
        return rows;
    }
    static QStringList summaryRow(frmMitumori& m, int row)
    {
        QStringList out;
        // Takes the first ten columns of one row of the main grid, to match the ten-item lists the
        // test expects.
        for (int c = 0; c <= 9; ++c) out << m.HFlgSS->TextMatrix(row, c);
        return out;
    }
};

TEST_F(WorkLinesRoad, LinesFromTheEditorAreSavedAndComeBackUnchanged)
{
    // A new estimate: name, slip, rate 8000 with ones rounded half up, maker and type.
    ui::click(start().cmdSin);
    auto& fname = vb::form<dlgFname>();
    ui::type(fname.txtFname, QStringLiteral("高橋様"));
    ui::click(fname.OKButton);
    ui::click(vb::form<dlgDay>().OKButton);
    auto& rato = vb::form<dlgRato>();
    ui::type(rato.txtRato, QStringLiteral("8000"));
    ui::click(rato.opt1[1]);
    ui::click(rato.OKButton);
    auto& car = vb::form<dlgCarType>();
    car.dlstCarSec->setListIndex(rowOf(car.dlstCarSec, QStringLiteral("トヨタ")));
    car.dlstCarType->setListIndex(0);
    ui::click(car.OKButton);
    auto& main = vb::form<frmMitumori>();
    ASSERT_TRUE(main.isVisible());

    // The work button opens the editor on the chosen catalogue.
    ui::click(main.cmdSagyo);
    ASSERT_TRUE(vb::isLoaded<frmSakusei>());
    auto& f = vb::form<frmSakusei>();
    EXPECT_FALSE(main.isVisible());
    ASSERT_GT(f.dlstB->ListCount(), 0);
    ui::clickRow(f.dlstB, 0);
    ASSERT_GT(f.dlstK->ListCount(), 0);
    ui::clickRow(f.dlstK, 0);
    ASSERT_GT(f.HFlg4->Rows(), 1);
    // Clicking a catalogue row copies its part name into txtBuhin, which the next check relies on.
    ui::clickRow(f.HFlg4->table(), 0);
    const QString part = f.HFlg4->TextMatrix(1, 1);
    EXPECT_EQ(f.txtBuhin->Text(), part);
    ui::type(f.cboBui, QStringLiteral("右"));
    ui::type(f.cboSagyo, QStringLiteral("取替"));
    ui::type(f.txtSisu, QStringLiteral("1.25"));
    // Tab leaves the index box before cmdAdd is clicked.
    ui::tab(f.txtSisu);
    ui::click(f.cmdAdd);
    ui::type(f.txtBuhin, QStringLiteral("ｸﾘｯﾌﾟ"));
    ui::type(f.txtBTan, QStringLiteral("1235"));
    ui::type(f.txtBKo, QStringLiteral("1.5"));
    ui::click(f.cmdAdd);
    ui::type(f.txtBuhin, QStringLiteral("洗車"));
    ui::type(f.txtKoutin, QStringLiteral("3333"));
    ui::click(f.cmdAdd);
    // The expected sum is labour 10,000 plus 3,333, plus the part 1,235 × 1.5 shown as 1,852:
    // 13,333 + 1,852 = 15,185.
    EXPECT_EQ(f.lblSSum->Caption(), QStringLiteral("15,185"));
    // Captured before OK, as the reference for the lines read back after the restart.
    const auto entered = lines(f);
    ui::click(f.cmdOK);
    processEvents();

    // The main form shows them in its grid and its totals.
    ASSERT_TRUE(main.isVisible());
    // The third line, the car wash, has only a labour amount, so only column 6 of row 3 is checked
    // below.
    EXPECT_EQ(summaryRow(main, 1), (QStringList{"1", "右", part, "", "取替", "1.25", "10,000", "", "", ""}));
    EXPECT_EQ(summaryRow(main, 2), (QStringList{"2", "", "ｸﾘｯﾌﾟ", "", "", "", "", "1,235", "1.5", "1,852"}));
    EXPECT_EQ(main.HFlgSS->TextMatrix(3, 6), QStringLiteral("3,333"));
    EXPECT_EQ(main.lblKoutin->Caption(), QStringLiteral("13,333"));
    EXPECT_EQ(main.lblBuhin->Caption(), QStringLiteral("1,852"));
    EXPECT_EQ(main.lblSkei->Caption(), QStringLiteral("15,185"));
    EXPECT_EQ(main.lblGokei->Caption(), QStringLiteral("15,185"));
    // The billed amount is not worked out here; it is kept so the reopened document can be
    // compared with it.
    const QString seikyu = main.lblSeikyu->Caption();

    // Saved, and opened again in the next run.
    ui::click(main.cmdSave);
    // The workbook is named after the name typed into dlgFname and is expected to exist as soon as
    // save is clicked.
    ASSERT_TRUE(QFile::exists(files::path(QStringLiteral("Mitsumori/高橋様261214.xlsx"))));
    // A restart drops the open forms, so everything checked from here on comes from the saved
    // file.
    restart();
    ui::click(start().cmdHen);
    auto& open = vb::form<dlgOpen>();
    open.File1->setListIndex(rowOf(open.File1, QStringLiteral("高橋様261214.xlsx")));
    ui::click(open.OKButton);
    auto& again = vb::form<frmMitumori>();
    ASSERT_TRUE(again.isVisible());
    EXPECT_EQ(summaryRow(again, 2), (QStringList{"2", "", "ｸﾘｯﾌﾟ", "", "", "", "", "1,235", "1.5", "1,852"}));
    EXPECT_EQ(again.lblSkei->Caption(), QStringLiteral("15,185"));
    EXPECT_EQ(again.lblSeikyu->Caption(), seikyu);

    // The editor shows the same lines and sums; reopening a line prices it as before.
    ui::click(again.cmdSagyo);
    auto& g = vb::form<frmSakusei>();
    // Lines read back from the workbook carry grouped amounts, so the commas are stripped before
    // comparing.
    EXPECT_EQ(ungrouped(lines(g)), entered);
    EXPECT_EQ(g.lblSSum->Caption(), QStringLiteral("15,185"));
    EXPECT_EQ(g.lblGNo->Caption(), QStringLiteral("4"));
    // Double-clicking a line loads it back into the boxes, and cmdEdit prices it again and writes
    // it back; all three lines go through this.
    for (int row = 0; row < 3; ++row) {
        ui::doubleClickRow(g.HFLg1->table(), row);
        ui::click(g.cmdEdit);
    }
    // After being priced again, the lines must match the entered ones exactly, commas and all, and
    // the sum must stay the same.
    EXPECT_EQ(lines(g), entered);
    EXPECT_EQ(g.lblSSum->Caption(), QStringLiteral("15,185"));
    ui::click(g.cmdOK);
    // OK passes the editor's sum on as the plain integer 15185.
    EXPECT_EQ(gWorkSubTotal, 15185);
}

TEST_F(WorkLinesRoad, ASimpleRepairPriceAndImportedLinesReachTheTotals)
{
    ui::click(start().cmdSin);
    ui::type(vb::form<dlgFname>().txtFname, QStringLiteral("伊藤様"));
    ui::click(vb::form<dlgFname>().OKButton);
    ui::click(vb::form<dlgDay>().OKButton);
    ui::type(vb::form<dlgRato>().txtRato, QStringLiteral("6000"));
    ui::click(vb::form<dlgRato>().OKButton);
    auto& car = vb::form<dlgCarType>();
    car.dlstCarSec->setListIndex(0);
    car.dlstCarType->setListIndex(0);
    ui::click(car.OKButton);
    auto& main = vb::form<frmMitumori>();
    ASSERT_TRUE(main.isVisible());

    // The simple-repair road: the first classes the price table offers.
    ui::click(main.cmdKbankin);
    ui::click(vb::form<dlgSSelect>().optKH);
    ui::click(vb::form<dlgSSelect>().OKButton);
    auto& classes = vb::form<dlgCar>();
    ui::clickRow(classes.dlstSKA, 0);
    ui::clickRow(classes.dlstSKB, 0);
    ui::clickRow(classes.dlstColor, 0);
    ui::click(classes.OKButton);
    ASSERT_TRUE(vb::isLoaded<frmSakusei>());
    auto& f = vb::form<frmSakusei>();
    ui::click(f.cmdEasy);
    auto& picker = vb::form<frmKani>();
    int picked = 0;
    // Tries up to eleven pictures and keeps the first one that enables OK; the number is stored
    // one higher, so 0 means none worked.
    for (int i = 0; i < 11 && !picked; ++i) {
        ui::click(picker.pictures[i]);
        if (picker.cmdOK->isEnabled()) picked = i + 1;
    }
    ASSERT_GT(picked, 0) << "the sample prices have no row for the first classes";
    // The offered prices are read before OK, because the expected totals at the end are built on
    // them.
    const qint64 labour = picker.txtKotin->Text().toLongLong();
    const qint64 material = picker.txtZairyo->Text().toLongLong();
    ui::click(picker.cmdOK);
    ui::click(f.cmdAdd);

    // Two lines from a CSV file.
    const QString path = files::path(QStringLiteral("temp/import.csv"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is written in Shift JIS. The labour line's index 1.5 at rate 6000 gives 9000,
        // and the part at 1000 × 1.5 gives 1500.
        file.write(vb::toShiftJis(QStringLiteral(",,,,,,,,,作業,,ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ脱着,$1.5\r\n,,,,,,,,,部品,,ｸﾘｯﾌﾟ,90467,1.5,1000\r\n")));
    }
    ui::click(f.cmdCSV);
    auto& csv = vb::form<frmCSV>();
    // Returning the path directly means no file dialog is opened.
    csv.chooseFile = [path] { return path; };
    // The OK answer is queued before the click, so the message box the import shows is answered.
    msg.answer(vb::vbOK);
    ui::click(csv.Command1);
    ui::click(csv.Command3);
    // The simple-repair line plus the two imported lines.
    EXPECT_EQ(f.lineCount(), 3);
    ui::click(f.cmdOK);
    processEvents();

    EXPECT_EQ(main.lblKoutin->Caption(), vb::amountText(labour + 9000));
    EXPECT_EQ(main.lblBuhin->Caption(), vb::amountText(material + 1500));
    // 10500 is the imported 9000 of labour plus 1500 of parts.
    EXPECT_EQ(main.lblSkei->Caption(), vb::amountText(labour + material + 10500));
    // Row 2 of the main grid is the first imported line, right after the simple-repair line.
    EXPECT_EQ(main.HFlgSS->TextMatrix(2, 2), QStringLiteral("ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ脱着"));
    EXPECT_EQ(gSagyoKubun, 1);
}

}  // namespace
