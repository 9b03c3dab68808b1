// The settings hub: from the start dialog, to each editor and back.
#include "core/dlgHajime.h"
#include "core/document.h"
#include "core/frmKaisya.h"
#include "customers/dlgNewTouroku.h"
#include "customers/dlgTouroku.h"
#include "customers/frmExp.h"
#include "customers/frmKokyakuSett.h"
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
#include "platform/forms/msgbox.h"

namespace {

// Opens the hub from the start dialog, lists the visible forms and checks one editor's round trip
// from the hub.
class HubTest : public MasterdataTest {
protected:
    // processEvents lets the start dialog's unload and the hub's show finish before the hub is
    // returned; the tests then expect the start dialog to be no longer loaded.
    static frmSetting& openHub()
    {
        auto& start = vb::form<dlgHajime>();
        start.Show();
        ui::click(start.cmdSetting);
        processEvents();
        return vb::form<frmSetting>();
    }
    static std::vector<QString> visibleForms()
    {
        // Names of the visible loaded forms, in the registry's order. The tests compare this with
        // a one-name vector, so any other visible form fails the check.
        std::vector<QString> out;
        for (vb::Form* f : vb::FormRegistry::instance().loadedForms())
            if (f->isVisible()) out.push_back(f->objectName());
        return out;
    }

    // Clicks the hub's button, checks that F is shown modally while the hub stays visible behind
    // it (with the hourglass or not), closes F with its close box and checks the hub afterwards.
    template <class F>
    void expectOpens(frmSetting& hub, vb::CommandButton* button, bool hourglass)
    {
        SCOPED_TRACE(button->objectName().toStdString());
        // These are read inside the hook while F is up, because by the time the click returns, F
        // is closed and the hub's cursor is back to the arrow.
        bool modal = false, hubVisible = false;
        Qt::CursorShape during = Qt::ArrowCursor;
        {
            // The hook fires when F is shown and closes it from inside with its close box, which
            // ends the modal display so that ui::click returns. The hook lives only for this
            // block, so it cannot fire during a later expectOpens.
            auto hook = ui::whenShown<F>([&](F& f) {
                modal = f.isShownModal();
                hubVisible = hub.isVisible();
                during = hub.cursor().shape();
                ui::closeBox(f);
            });
            ui::click(button);
        }
        // Lets F's unload finish before the registry and the cursor are checked.
        processEvents();
        EXPECT_TRUE(modal);
        EXPECT_TRUE(hubVisible);
        // Whether the hub showed the wait cursor while F was up depends on the button: frmKaniSet
        // and frmExp are opened without it.
        EXPECT_EQ(during, hourglass ? Qt::WaitCursor : Qt::ArrowCursor);
        EXPECT_EQ(hub.cursor().shape(), Qt::ArrowCursor);
        EXPECT_FALSE(vb::isLoaded<F>());
        EXPECT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("frmSetting")});
        EXPECT_EQ(vb::FormRegistry::instance().activeForm(), &hub);
    }
};

TEST_F(HubTest, TheStartDialogsSettingButtonOpensTheHubInItsPlace)
{
    auto& hub = openHub();
    EXPECT_EQ(hub.Caption(), QStringLiteral("設定"));
    // The start dialog is unloaded, not just hidden, once the hub is shown.
    EXPECT_FALSE(vb::isLoaded<dlgHajime>());
    EXPECT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("frmSetting")});
    EXPECT_EQ(hub.Label1->Caption(), QStringLiteral("設定したい項目のボタンをクリックしてください"));
}

TEST_F(HubTest, EveryWayOfClosingTheHubLeavesOnlyTheStartDialog)
{
    // Each round opens a fresh hub and ends by unloading the start dialog, so the next round
    // starts with nothing loaded.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "閉じる");
        auto& hub = openHub();
        if (closeBox) ui::closeBox(hub);
        else ui::click(hub.cmdExit);
        processEvents();
        EXPECT_FALSE(vb::isLoaded<frmSetting>());
        // Whichever way the hub is closed, the start dialog comes back as the only visible form.
        EXPECT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("dlgHajime")});
        vb::form<dlgHajime>().Unload();
        processEvents();
    }
}

TEST_F(HubTest, EachEditorIsShownModallyAndTheHubIsActiveAgainAfterIt)
{
    auto& hub = openHub();
    // Each call must leave the hub as the only visible form and active again, so a form left over
    // by one editor fails the next call's checks.
    expectOpens<frmKaisya>(hub, hub.Command4, true);
    expectOpens<frmBSetting>(hub, hub.Command3, true);
    expectOpens<frmFukaSetting>(hub, hub.cmdPaintSisu, true);
    expectOpens<frmKisoSetting>(hub, hub.Command7, true);
    expectOpens<dlgBankinSetting>(hub, hub.Command10, true);
    expectOpens<dlgNaibanSetting>(hub, hub.Command9, true);
    expectOpens<frmBuhin>(hub, hub.Command1, true);
    expectOpens<frmNewMeka>(hub, hub.Command11, true);
    expectOpens<frmPaintName>(hub, hub.Command5, true);
    expectOpens<frmHikazeiSetting>(hub, hub.Command6, true);
    expectOpens<frmKaniSet>(hub, hub.cmdKaniSet, false);
    EXPECT_FALSE(gFromSetting);  // only the registration place button raises it
    EXPECT_TRUE(msg.boxes().empty());
}

TEST_F(HubTest, TheCompanyProfileOpenedFromTheHubReturnsToItByEveryButton)
{
    auto& hub = openHub();
    // The hook clicks the button by its object name as soon as the profile is shown, so both OK
    // and ｷｬﾝｾﾙ are tried from the same hub.
    for (const char* button : {"cmdOK", "cmdCancel"}) {
        SCOPED_TRACE(button);
        auto hook = ui::whenShown<frmKaisya>([&](frmKaisya& f) { ui::click(ui::child<vb::CommandButton>(&f, QString::fromLatin1(button))); });
        ui::click(hub.Command4);
        processEvents();
        EXPECT_FALSE(vb::isLoaded<frmKaisya>());
        EXPECT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("frmSetting")});
        EXPECT_EQ(vb::FormRegistry::instance().activeForm(), &hub);
    }
}

// The customer register's editors: the registration places learn from gFromSetting that the hub
// opened them and leave the user there.
TEST_F(HubTest, TheCustomerEditorsAreShownModallyAndTheRegistrationPlacesReturnToTheHub)
{
    auto& hub = openHub();
    expectOpens<frmKokyakuSett>(hub, hub.cmdKokyakuSet, true);
    expectOpens<frmExp>(hub, hub.cmdExp, false);
    EXPECT_FALSE(gFromSetting);
    bool raised = false;
    {
        // The flag is read inside the hook because it is raised only while the dialog is up; after
        // the dialog closes it is expected to be clear again.
        auto hook = ui::whenShown<dlgNewTouroku>([&](dlgNewTouroku& f) {
            raised = gFromSetting;
            ui::click(ui::child<vb::CommandButton>(&f, QStringLiteral("cmdExit")));
        });
        ui::click(hub.Command2);
    }
    processEvents();
    EXPECT_TRUE(raised);
    EXPECT_FALSE(gFromSetting);
    EXPECT_FALSE(vb::isLoaded<dlgNewTouroku>());
    // After cmdExit neither registration dialog stays loaded, and the hub is the only visible form
    // and active again.
    EXPECT_FALSE(vb::isLoaded<dlgTouroku>());
    EXPECT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("frmSetting")});
    EXPECT_EQ(vb::FormRegistry::instance().activeForm(), &hub);
    expectOpens<dlgNewTouroku>(hub, hub.Command2, true);  // the close box as well
    EXPECT_FALSE(gFromSetting);
    EXPECT_TRUE(msg.boxes().empty());
}

TEST_F(HubTest, TheButtonsFollowTheDesignedLayoutAndTabOrder)
{
    auto& hub = openHub();
    // One vector per row as the buttons stand on screen, each listed left to right; the bottom row
    // has three buttons.
    const std::vector<std::vector<vb::CommandButton*>> rows = {
        {hub.Command1, hub.Command2, hub.Command4, hub.Command11},
        {hub.Command5, hub.Command3, hub.cmdPaintSisu, hub.Command7},
        {hub.Command6, hub.Command10, hub.Command9, hub.cmdKaniSet},
        {hub.cmdExp, hub.cmdKokyakuSet, hub.cmdExit},
    };
    // Rows are compared by the y of their last buttons, top to bottom; within each row, x must
    // rise from button to button.
    for (size_t r = 1; r < rows.size(); ++r) EXPECT_GT(rows[r].back()->y(), rows[r - 1].back()->y());
    for (const auto& row : rows)
        for (size_t c = 1; c < row.size(); ++c) EXPECT_GT(row[c]->x(), row[c - 1]->x());
    EXPECT_GT(hub.cmdExp->x(), hub.Command6->x());  // the bottom row starts in the second column
    // Tab from the first button walks the rows, then 閉じる and the late additions.
    const std::vector<vb::CommandButton*> order = {hub.Command1, hub.Command2, hub.Command4, hub.Command11, hub.Command5,
                                                   hub.Command3, hub.cmdPaintSisu, hub.Command7, hub.Command6,
                                                   hub.Command10, hub.Command9, hub.cmdExit, hub.cmdKaniSet,
                                                   hub.cmdKokyakuSet, hub.cmdExp};
    // The walk follows the focus chain from the first button and skips widgets without Tab focus,
    // so only buttons are counted. On a failure, the index of the wrong step is printed. The
    // expected order differs from the layout: cmdExit comes before cmdKaniSet.
    QWidget* w = order.front();
    for (size_t i = 1; i < order.size(); ++i) {
        w = w->nextInFocusChain();
        while (w && !(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        EXPECT_EQ(w, order[i]) << i;
    }
}

}  // namespace
