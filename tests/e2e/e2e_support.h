#pragma once
// The fixture of the whole-road tests: a run of the program on a fresh program folder, on
// 14 December 2026, that can end and start again with only its files left.
#include "apptest.h"
#include "core/connections.h"
#include "core/dlgHajime.h"
#include "core/document.h"
#include "core/frmSp.h"
#include "core/startup.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/vb/dates.h"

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
};
