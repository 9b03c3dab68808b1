#pragma once
// The fixture of the whole-road tests: a run of the program on a fresh program folder, on
// 14 December 2026, that can end and start again with only its files left.
#include "apptest.h"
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
#include "painting/dlgToryo.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/vb/dates.h"
#include "ui.h"

#include <QComboBox>

class RoadFixture : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        vb::setTodayForTesting(QDate(2026, 12, 14));
    }
    void TearDown() override
    {
        closeSharedConnections();
        AppTest::TearDown();
    }
    // Starts the program and lets the splash go.
    static dlgHajime& start()
    {
        Main();
        vb::form<frmSp>().Timer1_Timer();
        return vb::form<dlgHajime>();
    }
    // The program ends and a new process starts: nothing of the run survives but the files.
    void restart()
    {
        closeSharedConnections();
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
        resetDocumentForTesting();
    }
    static int rowOf(const vb::ListBox* list, const QString& text)
    {
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->List(i) == text) return i;
        return -1;
    }
    static void choose(QComboBox* combo, const QString& item)
    {
        const int i = combo->findText(item, Qt::MatchExactly);
        ASSERT_GE(i, 0) << item.toStdString();
        ui::chooseComboItem(combo, i);
    }
    // The new road up to the main form: name, slip, rate (5000 without rounding unless a place
    // and mode are given), maker and type.
    static frmMitumori& newEstimate(const QString& name, const QString& rate = QStringLiteral("5000"), int place = 0, int mode = 1)
    {
        ui::click(start().cmdSin);
        return throughNewRoad(name, rate, place, mode);
    }
    // The same from the file-name dialog on.
    static frmMitumori& throughNewRoad(const QString& name, const QString& rate = QStringLiteral("5000"), int place = 0, int mode = 1)
    {
        auto& fname = vb::form<dlgFname>();
        ui::type(fname.txtFname, name);
        ui::click(fname.OKButton);
        ui::click(vb::form<dlgDay>().OKButton);
        auto& rato = vb::form<dlgRato>();
        ui::type(rato.txtRato, rate);
        if (place != 0) {
            ui::click(rato.opt1[static_cast<size_t>(place)]);
            ui::click(rato.opt2[static_cast<size_t>(mode - 1)]);
        }
        ui::click(rato.OKButton);
        auto& car = vb::form<dlgCarType>();
        car.dlstCarSec->setListIndex(rowOf(car.dlstCarSec, QStringLiteral("トヨタ")));
        car.dlstCarType->setListIndex(0);
        ui::click(car.OKButton);
        return vb::form<frmMitumori>();
    }
    // 塗装情報 answered when it is next shown: vehicle kind, paint kind, high-function paint
    // (none when empty) and colour number.
    [[nodiscard]] static ui::ShowHook paintInfo(const QString& vehicle, const QString& kind, const QString& highFunction, const QString& colour)
    {
        return ui::whenShown<dlgToryo>([=](dlgToryo& d) {
            choose(d.cboJidousya, vehicle);
            choose(d.cboToryo, kind);
            if (!highFunction.isEmpty()) choose(d.cboKoukino, highFunction);
            ui::type(d.txtIroNo, colour);
            ui::click(d.OKButton);
        });
    }
    // The next run opens the estimate on the edit road.
    void reopen(const QString& file)
    {
        restart();
        ui::click(start().cmdHen);
        auto& open = vb::form<dlgOpen>();
        open.File1->setListIndex(rowOf(open.File1, file));
        ui::click(open.OKButton);
    }
};
