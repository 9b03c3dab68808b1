// Not a check: grabs the painting forms with sample data to PNGs for a person to look at. Runs
// only when MIVOREX_SCREENSHOT_DIR names a folder:
//   MIVOREX_SCREENSHOT_DIR=out QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24"
//     build/tests/painting_tests --gtest_filter='PaintingScreenshot.*'
#include "painting/dlgNaiban.h"
#include "painting/dlgTInpei.h"
#include "painting/dlgToryo.h"
#include "painting/frmBumpa.h"
#include "painting/frmFuka.h"
#include "painting_support.h"
#include "screenshots.h"

#include <optional>

// The Screenshots object lives in an optional that is built after the base SetUp and destroyed
// before the base TearDown. Grabs therefore happen only while the application fixture is up.
class PaintingScreenshot : public PaintingTest {
protected:
    void SetUp() override
    {
        PaintingTest::SetUp();
        shots.emplace();
    }
    void TearDown() override
    {
        shots.reset();
        PaintingTest::TearDown();
    }
    void grab(QWidget& w, const QString& name) { shots->grab(w, name); }
    // Before SetUp or after TearDown the optional is empty, so no grab is attempted.
    bool enabled() const { return shots && shots->enabled(); }
    std::optional<Screenshots> shots;
};

TEST_F(PaintingScreenshot, PaintingEditor)
{
    if (!enabled()) GTEST_SKIP() << "MIVOREX_SCREENSHOT_DIR is not set";
    // With no high-function paint the paint information dialog opens with the editor. Its hook
    // must therefore be in place before openEditor.
    pt::sampleDocument(5000, "普通", "ﾒﾀﾘｯｸ", "");
    // The hook stays active while `info` is in scope. It picks ﾌｯｿｺｰﾄ and grabs the dialog before
    // confirming it.
    auto info = ui::whenShown<dlgToryo>([this](dlgToryo& d) {
        pt::choose(d.cboKoukino, QStringLiteral("ﾌｯｿｺｰﾄ"));
        grab(d, QStringLiteral("dlgToryo.png"));
        ui::click(d.OKButton);
    });
    auto& f = pt::openEditor();
    pt::choose(f.cboToryo, QStringLiteral("2K"));
    pt::choose(f.cboMai, QStringLiteral("3"));
    ui::click(f.chk2s);
    ui::clickRow(f.HFLg1->table(), 0);
    pt::addLine(f, {.bui = "右", .name = "ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ", .buhin = "新品", .hani = "1/1", .index = "1.8"});
    pt::addLine(f, {.name = "ﾌｰﾄﾞ", .buhin = "修正", .hani = "1/2", .index = "2.2"});
    pt::addLine(f, {.name = "ﾓｰﾙ", .labour = "2500"});
    // The fourth line is only typed, not added, so the picture shows the entry boxes filled in.
    pt::typeLine(f, {.bui = "左", .name = "ﾌﾛﾝﾄﾄﾞｱ", .buhin = "修正", .hani = "1/3", .index = "1.2"});
    grab(f, QStringLiteral("frmPaint.png"));

    // Each dialog hook is registered before the button that opens the dialog is clicked.
    auto bumper = ui::whenShown<frmBumpa>([this](frmBumpa& b) {
        ui::click(b.chkTantai);
        ui::click(b.chkFr);
        pt::choose(b.cboFrSagyo, QStringLiteral("取替"));
        pt::choose(b.cboFrNai, QStringLiteral("一色"));
        ui::click(b.chkFrKizu);
        ui::click(b.chkRr);
        pt::choose(b.cboRrSagyo, QStringLiteral("修理"));
        pt::choose(b.cboRrNai, QStringLiteral("黒ﾗｲﾝ"));
        grab(b, QStringLiteral("frmBumpa.png"));
        ui::click(b.cmdOK);
    });
    ui::click(f.cmdBumpa);
    auto fuka = ui::whenShown<frmFuka>([this](frmFuka& d) {
        ui::type(d.cboTone, QStringLiteral("S/2P"));
        pt::choose(d.cboMai, QStringLiteral("２"));
        pt::choose(d.cboSasyu, QStringLiteral("4"));
        ui::type(d.txtSeelMai, QStringLiteral("6"));
        ui::click(d.chkBooth);
        grab(d, QStringLiteral("frmFuka.png"));
        ui::click(d.cmdOK);
    });
    ui::click(f.cmdFuka);
    // The dialog is cancelled after the grab, so the estimate is left as the earlier steps made
    // it.
    auto naiban = ui::whenShown<dlgNaiban>([this](dlgNaiban& d) {
        grab(d, QStringLiteral("dlgNaiban.png"));
        ui::click(d.CancelButton);
    });
    ui::click(f.cmdNaiban);
    ui::click(f.chkT);
    auto tinpei = ui::whenShown<dlgTInpei>([this](dlgTInpei& d) {
        ui::click(d.opt1);
        grab(d, QStringLiteral("dlgTInpei.png"));
        ui::click(d.CancelButton);
    });
    ui::click(f.cmdRTei);
    // This last grab comes after the bumper and additional-index dialogs were confirmed, so the
    // editor's totals include their sums.
    grab(f, QStringLiteral("frmPaint-totals.png"));
}
