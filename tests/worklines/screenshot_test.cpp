// Not a check: grabs the forms of the work lines with sample data to PNGs for a person to look
// at. Runs only when MIVOREX_SCREENSHOT_DIR names a folder:
//   MIVOREX_SCREENSHOT_DIR=out QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24"
//     build/tests/worklines_tests --gtest_filter='WorkLinesScreenshot.*'
#include "platform/vb/sjis.h"
#include "worklines/dlgCar.h"
#include "worklines/dlgSSelect.h"
#include "worklines/frmBankin.h"
#include "worklines/frmCSV.h"
#include "worklines/frmKani.h"
#include "worklines/partpicture.h"
#include "screenshots.h"
#include "worklines_support.h"

#include <optional>

// Fixture for grabbing pictures. shots exists only between SetUp and TearDown and is reset before
// the base class tears down.
class WorkLinesScreenshot : public WorkLinesTest {
protected:
    void SetUp() override
    {
        WorkLinesTest::SetUp();
        shots.emplace();
    }
    void TearDown() override
    {
        shots.reset();
        WorkLinesTest::TearDown();
    }
    void grab(QWidget& w, const QString& name) { shots->grab(w, name); }
    // False when shots is not engaged or the Screenshots object reports itself disabled. Both
    // tests then skip before touching any form.
    bool enabled() const { return shots && shots->enabled(); }
    std::optional<Screenshots> shots;
};

TEST_F(WorkLinesScreenshot, WorkLineEditor)
{
    if (!enabled()) GTEST_SKIP() << "MIVOREX_SCREENSHOT_DIR is not set";
    wl::sampleDocument();
    auto& f = wl::openEditorFromMainForm();
    // The first row is selected before the lines are added.
    ui::clickRow(f.HFlg4->table(), 0);
    wl::addLine(f, {.bui = "右Fr", .number = "52119-47905", .work = "取替", .index = "1.2", .price = "38500", .quantity = "1"});
    wl::addLine(f, {.name = "ﾍｯﾄﾞﾗﾝﾌﾟ(右)", .number = "81130-47370", .work = "脱着", .index = "0.6"});
    wl::addLine(f, {.name = "ｸﾘｯﾌﾟ", .number = "90467-10188", .price = "120", .quantity = "8"});
    wl::addLine(f, {.bui = "左", .name = "ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ", .number = " B : 12d㎡", .work = "鈑金", .index = "2.1"});
    // typeLine enters a line whose labour is typed as a figure, where the addLine calls above give
    // an index instead.
    wl::typeLine(f, {.name = "ｴｱｸﾘｰﾅｰ", .work = "交換", .labour = "1500", .price = "3200", .quantity = "1"});
    grab(f, QStringLiteral("frmSakusei.png"));

    // The hook fills both lengths so the form shows an area before it is grabbed. It then cancels,
    // so the click that opened it can return.
    auto hook = ui::whenShown<frmBankin>([this](frmBankin& b) {
        ui::type(b.txtTate, QStringLiteral("30"));
        ui::type(b.txtYoko, QStringLiteral("40"));
        grab(b, QStringLiteral("frmBankin.png"));
        ui::click(b.cmdCancel);
    });
    ui::click(f.cmdBankin);
}

TEST_F(WorkLinesScreenshot, SimpleRepairAndImport)
{
    if (!enabled()) GTEST_SKIP() << "MIVOREX_SCREENSHOT_DIR is not set";
    wl::sampleDocument();
    auto& main = vb::form<frmMitumori>();
    main.Show();
    ui::click(main.cmdKbankin);
    auto& s = vb::form<dlgSSelect>();
    ui::click(s.optKH);
    grab(s, QStringLiteral("dlgSSelect.png"));
    ui::click(s.OKButton);
    auto& car = vb::form<dlgCar>();
    // The first row of each list is chosen so the dialog has a full vehicle and colour choice
    // before OK.
    ui::clickRow(car.dlstSKA, 0);
    ui::clickRow(car.dlstSKB, 0);
    ui::clickRow(car.dlstColor, 0);
    grab(car, QStringLiteral("dlgCar.png"));
    ui::click(car.OKButton);
    auto& f = vb::form<frmSakusei>();
    ui::click(f.cmdEasy);
    auto& k = vb::form<frmKani>();
    ui::click(k.pictures[2]);
    grab(k, QStringLiteral("frmKani.png"));
    // Cancel returns to the editor, whose CSV button is used next.
    ui::click(k.cmdCancel);

    // The import file is written in Shift JIS with CR LF line ends. Each line carries the same
    // vehicle fields followed by a work or part line.
    const QString path = files::path(QStringLiteral("temp/sample.csv"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QString v = QStringLiteral("ﾄﾖﾀ,ﾌﾟﾘｳｽ,DAA-ZVW30,ZVW30-1234567,1800,S,2ZR,CVT,前部");
        for (const QString& l : {v + QStringLiteral(",作業,,ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ脱着,$1.5"), v + QStringLiteral(",部品,,ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｶﾊﾞｰ,52119-47905,1,38500"),
                                 v + QStringLiteral(",作業,,ﾍｯﾄﾞﾗﾝﾌﾟ脱着,0.6"), v + QStringLiteral(",部品,,ｸﾘｯﾌﾟ,90467-10188,8,120")})
            file.write(vb::toShiftJis(l) + "\r\n");
    }
    ui::click(f.cmdCSV);
    auto& csv = vb::form<frmCSV>();
    // chooseFile is replaced so the import reads the file written above without asking for one.
    csv.chooseFile = [path] { return path; };
    // Answer 1 is queued for the box the import raises.
    msg.answer(1);
    ui::click(csv.Command1);
    grab(csv, QStringLiteral("frmCSV.png"));
}
