// Every form of the settings fits a 1280x800 screen. With MIVOREX_SCREENSHOT_DIR set it also
// grabs each form, filled with the sample data, to a PNG for a person to look at:
//   MIVOREX_SCREENSHOT_DIR=out QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24"
//     build/tests/masterdata_tests --gtest_filter='SettingsForms.*'
#include "masterdata/dlgBankinSetting.h"
#include "masterdata/dlgNaibanSetting.h"
#include "masterdata/frmBSetting.h"
#include "masterdata/frmBuhin.h"
#include "masterdata/frmFukaSetting.h"
#include "masterdata/frmHikazeiSetting.h"
#include "masterdata/frmKaniSet.h"
#include "masterdata/frmKisoSetting.h"
#include "masterdata/frmNewMeka.h"
#include "masterdata/frmPaintName.h"
#include "masterdata/frmSetting.h"
#include "masterdata_support.h"
#include "screenshots.h"

#include <QHeaderView>
#include <QScreen>
#include <functional>
#include <optional>
#include <QTableWidget>

namespace {

// Each test gets a fresh Screenshots helper in SetUp. TearDown drops the helper before the base
// TearDown closes the shared connections, so no helper carries over from one test to the next.
class SettingsForms : public MasterdataTest {
protected:
    void SetUp() override
    {
        MasterdataTest::SetUp();
        // The helper sits in a std::optional so that it is built only after the base setup has
        // run, and built anew for each test.
        shots.emplace();
    }
    void TearDown() override
    {
        // Reset comes first so the helper is destroyed while the forms and connections it may have
        // used still exist.
        shots.reset();
        MasterdataTest::TearDown();
    }
    // First lets the form settle. Then bounds its outer frame, title bar and borders included, to
    // 1280 wide and 760 high. Then runs the on-screen check and saves the form as
    // "<objectName>.png".
    void look(vb::Form& f)
    {
        // Several rounds of event processing let layouts, deferred resizes and grid fills finish;
        // after a single round the frame can still have its size from before layout.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QSize size = f.frameGeometry().size();
        EXPECT_LE(size.width(), 1280) << f.objectName().toStdString();
        EXPECT_LE(size.height(), 800 - 40) << f.objectName().toStdString();  // room for a panel
        const QRect screen = f.screen()->availableGeometry();
        // The on-screen check only makes sense where the available area could hold the form; on a
        // smaller screen only the two size bounds above are checked.
        if (screen.width() >= 1280 && screen.height() >= 760) Screenshots::checkOnScreen(f, f.objectName());
        shots->save(f, f.objectName() + QStringLiteral(".png"));
    }
    std::optional<Screenshots> shots;
};

// Each form is looked at with data showing: the basic settings with a section in edit mode, the
// painting names with a category chosen, the parts editor walked down to its sub-category, and the
// simple settings with three lists chosen.
TEST_F(SettingsForms, EveryFormFitsTheScreen)
{
    look(shown<frmSetting>());
    look(shown<frmFukaSetting>());
    auto& kiso = shown<frmKisoSetting>();
    ui::click(kiso.cmdKEdit);  // a section being edited
    look(kiso);
    // Cancelling returns the basic settings to browsing, so no pending edit stays open while the
    // later forms are shown.
    ui::click(kiso.cmdKCancel);
    look(shown<frmBSetting>());
    look(shown<dlgBankinSetting>());
    look(shown<dlgNaibanSetting>());
    auto& paint = shown<frmPaintName>();
    ui::clickRow(paint.HFlgKubun->table(), 0, 0);
    look(paint);
    look(shown<frmNewMeka>());
    look(shown<frmHikazeiSetting>());
    // The same walk as openBumpers: first car section, first type, Next, then first category and
    // first sub-category, so the parts grid is filled before it is measured.
    auto& buhin = shown<frmBuhin>();
    ui::clickRow(buhin.dlstCarSec, 0);
    ui::clickRow(buhin.dlstCType, 0);
    ui::click(buhin.cmdNext);
    ui::clickRow(buhin.dlstBunrui, 0);
    ui::clickRow(buhin.dlstKubun, 0);
    look(buhin);
    auto& kani = shown<frmKaniSet>();
    ui::clickRow(kani.dlstSA, 0);
    ui::clickRow(kani.dlstSB, 0);
    ui::clickRow(kani.dlstColor, 0);
    look(kani);
}

// The index tables show every heading whole and every column side by side: the field names are
// what tells the columns apart.
TEST_F(SettingsForms, IndexTablesShowTheirHeadingsWhole)
{
    // Factories rather than forms, so each editor is shown only when its turn comes and is
    // unloaded before the next one opens.
    const std::function<vb::Form&()> editors[] = {
        []() -> vb::Form& { return shown<frmKisoSetting>(); },    []() -> vb::Form& { return shown<frmFukaSetting>(); },
        []() -> vb::Form& { return shown<frmBSetting>(); },       []() -> vb::Form& { return shown<dlgBankinSetting>(); },
        []() -> vb::Form& { return shown<dlgNaibanSetting>(); },
    };
    for (const auto& open : editors) {
        vb::Form& f = open();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // Every DataGrid found among the form's children is checked, at any depth.
        for (db::DataGrid* grid : f.findChildren<db::DataGrid*>()) {
            SCOPED_TRACE(f.objectName().toStdString() + "." + grid->objectName().toStdString());
            // Running total of the visible column widths; hidden columns are skipped both in the
            // heading check and in this sum.
            int shown = 0;
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                if (grid->isColumnHidden(c)) continue;
                // A column narrower than its heading's size hint would cut the heading text; the
                // failure message names the heading that would be cut.
                EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c))
                    << grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
                shown += grid->columnWidth(c);
            }
            // The visible columns together must fit the viewport, so none sits off to the side;
            // for example, widths 120, 150 and 200 need a viewport at least 470 wide.
            EXPECT_LE(shown, grid->viewport()->width());
        }
        // Unloading before the next factory runs means each editor is measured alone and is shown
        // afresh the next time it is asked for.
        f.Unload();
        QApplication::processEvents();
    }
}

}  // namespace
