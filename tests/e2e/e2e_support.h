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
#include "painting/frmBumpa.h"
#include "painting/frmFuka.h"
#include "painting/frmPaint.h"
#include "platform/forms/controls.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/sheet/workbook.h"
#include "platform/vb/dates.h"
#include "ui.h"
#include "worklines/frmSakusei.h"

#include <QComboBox>
#include <QFile>
#include <functional>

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
    // The rate dialog as a person answers it: the rate typed over the one shown, and a place and
    // a mode when a place is given (else the rule shown stays).
    static void answerRate(const QString& rate, int place = -1, int mode = 1)
    {
        auto& rato = vb::form<dlgRato>();
        ui::key(rato.txtRato, Qt::Key_A, Qt::ControlModifier);
        ui::type(rato.txtRato, rate);
        if (place >= 0) {
            ui::click(rato.opt1[static_cast<size_t>(place)]);
            if (place != 0) ui::click(rato.opt2[static_cast<size_t>(mode - 1)]);
        }
        ui::click(rato.OKButton);
    }
    // 作業作成 opened, its rate box double-clicked and the rate dialog answered, 作業作成 closed.
    static void rateInWorkEditor(frmMitumori& main, const QString& rate, int place = -1, int mode = 1)
    {
        ui::click(main.cmdSagyo);
        auto& work = vb::form<frmSakusei>();
        ui::doubleClick(work.txtRato);
        answerRate(rate, place, mode);
        processEvents();
        ui::click(work.cmdOK);
        processEvents();
    }

    // 塗装作成 opened; the paint information is asked for only while it lacks something (a
    // metallic paint with a high-function coat on a 普通自動車 then).
    static frmPaint& openPainting(frmMitumori& main)
    {
        if (gHeader[14].isEmpty()) {
            auto info = paintInfo(QStringLiteral("普通自動車"), QStringLiteral("ﾒﾀﾘｯｸ"), QStringLiteral("ﾌｯｿｺｰﾄ"), QStringLiteral("1F7"));
            ui::click(main.cmdPaint);
        } else {
            ui::click(main.cmdPaint);
        }
        return vb::form<frmPaint>();
    }
    static void addPaintLine(frmPaint& f, const char* part, const char* index)
    {
        ui::type(f.txtBuimei, QString::fromUtf8(part));
        ui::type(f.txtSisu, QString::fromUtf8(index));
        ui::tab(f.txtSisu);
        ui::click(f.cmdAdd);
    }
    // A dialog of the painting editor, filled and closed with OK (or キャンセル).
    enum class Closed { OK, Cancel };
    template <class D>
    static void answered(QWidget* opener, const std::function<void(D&)>& fill, Closed closed)
    {
        auto hook = ui::whenShown<D>([fill, closed](D& d) {
            fill(d);
            ui::click(closed == Closed::OK ? d.cmdOK : d.cmdCancel);
        });
        ui::click(opener);
    }
    static void bumper(frmPaint& f, const std::function<void(frmBumpa&)>& fill, Closed closed = Closed::OK)
    {
        answered<frmBumpa>(f.cmdBumpa, fill, closed);
    }
    static void additions(frmPaint& f, const std::function<void(frmFuka&)>& fill, Closed closed = Closed::OK)
    {
        answered<frmFuka>(f.cmdFuka, fill, closed);
    }
    static void frontReplaced(frmBumpa& b)
    {
        ui::click(b.chkFr);
        choose(b.cboFrSagyo, QStringLiteral("取替"));
        choose(b.cboFrNai, QStringLiteral("一色"));
    }
    static void closePainting(frmPaint& f)
    {
        ui::click(f.cmdOK);
        processEvents();
    }

    static QString estimatePath(const QString& file) { return files::path(QStringLiteral("Mitsumori/") + file); }
    static QByteArray bytesOf(const QString& file)
    {
        QFile f(estimatePath(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The saved estimate changed as a clerk changes it in a spreadsheet program, and saved.
    static void changedByHand(const QString& file, const std::function<void(sheet::Workbook&)>& change)
    {
        auto wb = sheet::Workbook::open(estimatePath(file));
        ASSERT_TRUE(wb);
        change(*wb);
        ASSERT_TRUE(wb->saveAs(estimatePath(file)));
    }
    // The estimate opened on the edit road asks `asked` once: いいえ leaves it unopened and the
    // file as it was; はい opens it.
    void askedWhenOpened(const QString& file, const QString& asked)
    {
        const QByteArray changed = bytesOf(file);
        msg.clear();
        msg.answer(vb::vbNo);
        reopen(file);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, asked);
        EXPECT_EQ(msg.last().style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
        EXPECT_TRUE(vb::isLoaded<dlgOpen>());
        EXPECT_EQ(gPaintRows + gHikazeiRows, 0);
        EXPECT_EQ(bytesOf(file), changed);

        msg.clear();
        msg.answer(vb::vbYes);
        reopen(file);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, asked);
        ASSERT_TRUE(vb::form<frmMitumori>().isVisible());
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
