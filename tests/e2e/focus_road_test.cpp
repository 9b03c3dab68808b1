// Where the keyboard focus stands on the main form when a road or an editor hands it back: at
// the start of its tab order after a road, on the opening button after an editor.
#include "../core/road_support.h"
#include "core/dlgCarType.h"
#include "core/dlgDay.h"
#include "core/dlgFname.h"
#include "core/dlgHajime.h"
#include "core/dlgHikazei.h"
#include "core/dlgOpen.h"
#include "core/dlgRato.h"
#include "core/document.h"
#include "core/frmKaisya.h"
#include "core/frmMitumori.h"
#include "core/frmSp.h"
#include "core/startup.h"
#include "customers/frmKokyaku.h"
#include "painting/dlgToryo.h"
#include "painting/frmPaint.h"
#include "platform/vb/dates.h"
#include "ui.h"
#include "workbook/estimatexls.h"
#include "worklines/dlgSSelect.h"
#include "worklines/frmSakusei.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <functional>

namespace {

class FocusRoad : public RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        vb::setTodayForTesting(QDate(2026, 12, 14));
        road::writeStandardCarSet();
    }
    static void start()
    {
        Main();
        ui::click(vb::form<frmSp>().Frame1);
    }
    // The new road up to the maker dialog's OK.
    static frmMitumori& newEstimate()
    {
        start();
        ui::click(vb::form<dlgHajime>().cmdSin);
        ui::type(vb::form<dlgFname>().txtFname, QStringLiteral("山田様"));
        ui::click(vb::form<dlgFname>().OKButton);
        ui::click(vb::form<dlgDay>().OKButton);
        ui::type(vb::form<dlgRato>().txtRato, QStringLiteral("8000"));
        ui::click(vb::form<dlgRato>().OKButton);
        auto& car = vb::form<dlgCarType>();
        ui::clickRow(car.dlstCarSec, 0);
        ui::clickRow(car.dlstCarType, 0);
        ui::click(car.OKButton);
        processEvents();
        return vb::form<frmMitumori>();
    }
};

QString nameOf(QWidget* w)
{
    if (!w) return QStringLiteral("nothing");
    return w->objectName() + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) + u')';
}

TEST_F(FocusRoad, ARoadEndsAtTheStartOfTheTabOrder)
{
    {
        SCOPED_TRACE("new road");
        auto& main = newEstimate();
        EXPECT_EQ(nameOf(ui::focused()), nameOf(main.cmdKDB));
    }
    for (const bool withMakerQuestion : {false, true}) {
        SCOPED_TRACE(withMakerQuestion ? "edit road, the maker asked" : "edit road");
        closeSharedConnections();
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
        resetDocumentForTesting();
        gDocState = DocStateNamed;
        gFileName = QStringLiteral("佐藤様261201.xlsx");
        if (!withMakerQuestion) {
            gMakerDB = QStringLiteral("Toyota");
            gCarTable = QStringLiteral("Sedan");
        }
        gWorkRows = 1;
        gWorkLines.redim(1, 10);
        gWorkLines.set(0, 0, QStringLiteral("1"));
        gWorkLines.set(0, 2, QStringLiteral("ﾌﾛﾝﾄﾊﾞﾝﾊﾟ"));
        if (withMakerQuestion) msg.answer(vb::vbOK);  // saved without a maker: the save says so
        ASSERT_TRUE(SaveEstimateXls());
        vb::FormRegistry::instance().resetForTesting();
        resetDocumentForTesting();
        start();
        ui::click(vb::form<dlgHajime>().cmdHen);
        auto& open = vb::form<dlgOpen>();
        std::unique_ptr<ui::ShowHook> maker;
        if (withMakerQuestion)
            maker = std::make_unique<ui::ShowHook>(ui::whenShown<dlgCarType>([](dlgCarType& c) {
                ui::clickRow(c.dlstCarSec, 0);
                ui::clickRow(c.dlstCarType, 0);
                ui::click(c.OKButton);
            }));
        ui::clickRow(open.File1, 0);
        ui::click(open.OKButton);
        processEvents();
        EXPECT_EQ(nameOf(ui::focused()), nameOf(vb::form<frmMitumori>().cmdKDB));
    }
}

TEST_F(FocusRoad, AnEditorClosedGivesTheFocusBackToItsButton)
{
    auto& main = newEstimate();
    // Under a window system (xvfb-run with openbox) the activations come from it, as in the
    // program: there the paint question on opening the painting editor moved the focus on to
    // 非課税項目. Offscreen, the tests' own activations stand in.
    const bool windowSystem = QGuiApplication::platformName() == QLatin1String("xcb");
    if (windowSystem) vb::FormRegistry::instance().setTestMode(false);
    auto settle = [windowSystem] {
        processEvents();
        for (int i = 0; windowSystem && i < 30; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
    };
    const struct {
        vb::CommandButton* button;
        std::function<void()> close;  // a person's way out of what the button opened
    } cases[] = {
        {main.cmdPaint, [] { ui::click(vb::form<frmPaint>().cmdCancel); }},
        {main.cmdPaint, [] { ui::click(vb::form<frmPaint>().cmdOK); }},
        {main.cmdSagyo, [] { ui::click(vb::form<frmSakusei>().cmdOK); }},
        {main.cmdSagyo, [] { ui::click(vb::form<frmSakusei>().cmdCancel); }},
        {main.cmdKDB, [] { ui::click(vb::form<frmKokyaku>().cmdClose); }},
        {main.cmsSyohiyo, [] { ui::click(vb::form<dlgHikazei>().cmdCancel); }},
        {main.cmdKbankin, [] { ui::click(vb::form<dlgSSelect>().CancelButton); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        ASSERT_TRUE(ui::focus(main.txtMemo));  // the focus starts elsewhere
        // The painting editor asks for the paint first, the first time.
        auto paint = c.button == main.cmdPaint && gSyasyu.isEmpty()
                         ? std::make_unique<ui::ShowHook>(ui::whenShown<dlgToryo>([](dlgToryo& d) { ui::click(d.CancelButton); }))
                         : nullptr;
        settle();
        ui::enter(c.button);
        settle();
        c.close();
        settle();
        ASSERT_TRUE(main.isVisible());
        EXPECT_EQ(nameOf(ui::focused()), nameOf(c.button));
    }
}

}  // namespace
