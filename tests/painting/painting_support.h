#pragma once
// Documents and helpers for the tests of the painting editor and its dialogs. The painting
// tables are the sample rows of data/seed/partdb.sql and settingdb.sql.
#include "apptest.h"
#include "core/connections.h"
#include "core/dlgRato.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "painting/frmBumpa.h"
#include "painting/frmFuka.h"
#include "painting/frmPaint.h"
#include "painting/paintpricing.h"
#include "platform/db/connection.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/format.h"
#include "ui.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QTableWidget>

namespace pt {

// A document under way with a customer, a vehicle whose paint facts are all known (so the
// paint information dialog stays closed), a rate and no rounding.
inline void sampleDocument(int16_t rate = 5000, const char* vehicleKind = "普通", const char* paintKind = "ﾒﾀﾘｯｸ",
                           const char* highFunction = "ﾌｯｿｺｰﾄ")
{
    gDocState = DocStateNamed;
    gFileName = QStringLiteral("塗装261214.xlsx");
    gRato = rate;
    gPaintRato = rate;
    gRoundPos = 0;
    gRoundMode = 1;
    gMakerDB = QStringLiteral("toyota");
    gCarTable = QStringLiteral("Sedan");
    gKokyaku[2] = QStringLiteral("高橋 一郎");
    gHeader[4] = QStringLiteral("プリウス");
    gHeader[13] = QStringLiteral("1F7");
    gHeader[14] = QString::fromUtf8(paintKind);
    gHeader[15] = QString::fromUtf8(highFunction);
    gSyasyu = QString::fromUtf8(vehicleKind);
}

// Changes the sample tables of temp\PartDB.mdb before a form reads them.
inline void changePartTables(std::initializer_list<const char*> statements)
{
    closeSharedConnections();
    db::Connection cn;
    ASSERT_TRUE(cn.Open(QStringLiteral("temp\\PartDB.mdb")));
    for (const char* sql : statements) ASSERT_TRUE(cn.Execute(QString::fromUtf8(sql))) << sql;
}

// The main form is shown and its painting button opens the editor.
inline frmPaint& openEditor()
{
    auto& main = vb::form<frmMitumori>();
    main.Show();
    ui::click(main.cmdPaint);
    EXPECT_TRUE(vb::isLoaded<frmPaint>());
    return vb::form<frmPaint>();
}

// The item of the combo with this text, chosen from its drop-down as a person does.
inline void choose(QComboBox* combo, const QString& item)
{
    const int i = combo->findText(item, Qt::MatchExactly);
    ASSERT_GE(i, 0) << item.toStdString();
    ui::chooseComboItem(combo, i);
}

// The rate dialog of the editor's rate box answered with a rate over the one shown, and, when
// place is 0 to 2, a rounding place (なし, １の位, １０の位) and mode (1 四捨五入, 2 切上げ, 3 切捨て).
inline void changeRate(frmPaint& f, const char* rate, int place = -1, int mode = 1)
{
    ui::doubleClick(f.txtRato);
    ASSERT_TRUE(vb::isLoaded<dlgRato>());
    auto& rato = vb::form<dlgRato>();
    ui::key(rato.txtRato, Qt::Key_A, Qt::ControlModifier);
    ui::type(rato.txtRato, QString::fromUtf8(rate));
    if (place >= 0) {
        ui::click(rato.opt1[static_cast<size_t>(place)]);
        if (place != 0) ui::click(rato.opt2[static_cast<size_t>(mode - 1)]);
    }
    ui::click(rato.OKButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The additional indexes or the bumper dialog opened from the editor, fn driving it.
inline void fuka(frmPaint& f, std::function<void(frmFuka&)> fn)
{
    auto hook = ui::whenShown<frmFuka>(std::move(fn));
    ui::click(f.cmdFuka);
}
inline void bumper(frmPaint& f, std::function<void(frmBumpa&)> fn)
{
    auto hook = ui::whenShown<frmBumpa>(std::move(fn));
    ui::click(f.cmdBumpa);
}

// Types a line the way a person does, leaving the index box with Tab.
struct LineInput {
    const char* bui = "";
    const char* name = "";
    const char* buhin = "";
    const char* hani = "";
    const char* index = "";
    const char* labour = "";
    const char* material = "";
};

inline void typeLine(frmPaint& f, const LineInput& in)
{
    auto put = [](QWidget* w, const char* text) {
        if (*text) ui::type(w, QString::fromUtf8(text));
    };
    put(f.cboBui, in.bui);
    put(f.txtBuimei, in.name);
    put(f.cboBuhin, in.buhin);
    put(f.cboHani, in.hani);
    if (*in.index) {
        ui::type(f.txtSisu, QString::fromUtf8(in.index));
        ui::tab(f.txtSisu);
    }
    put(f.txtKoutin, in.labour);
    put(f.txtZairyo, in.material);
}

inline void addLine(frmPaint& f, const LineInput& in)
{
    typeLine(f, in);
    ui::click(f.cmdAdd);
}

// Grid row r, columns 0 to 9.
inline QStringList gridRow(frmPaint& f, int r) { return f.HFlg3->rowCells(r); }

}  // namespace pt

class PaintingTest : public AppTest {
protected:
    // The step shows one box, answered OK: the warning with this text.
    void expectWarning(const std::function<void()>& step, const char* text)
    {
        const size_t shown = msg.boxes().size();
        msg.answer(vb::vbOK);
        step();
        ASSERT_EQ(msg.boxes().size(), shown + 1);
        EXPECT_EQ(msg.last().text, QString::fromUtf8(text));
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_EQ(msg.last().title, QStringLiteral("警告"));
    }

    void TearDown() override
    {
        closeSharedConnections();
        AppTest::TearDown();
    }
};

namespace pt {

// The names of the painting variables (and the paint facts of the header) that differ.
inline QStringList paintingDifferences(const ModuleVariables& a, const ModuleVariables& b)
{
    QStringList d;
#define PT_CMP(name) \
    if (!(a.name == b.name)) d << QStringLiteral(#name);
    PT_CMP(gPaintLines)
    PT_CMP(gPaintRows)
    PT_CMP(gPaintKoutinSum)
    PT_CMP(gPaintZairyoSum)
    PT_CMP(gZairyoKeisu)
    PT_CMP(gPaintSubTotal)
    PT_CMP(gKasanSum)
    PT_CMP(gPaintSettings)
    PT_CMP(gPaintEntered)
    PT_CMP(gKoukinoKiso)
    PT_CMP(gKoukinoZairyo)
    PT_CMP(gRoofKind)
    PT_CMP(gFuka)
    PT_CMP(gFukaSum)
    PT_CMP(gFukaSet)
    PT_CMP(gBumpaParams)
    PT_CMP(gBumpaSet)
    PT_CMP(gBumpaSum)
    PT_CMP(gSyasyu)
    PT_CMP(gHeader)
    PT_CMP(gPaintRato)
    PT_CMP(gRato)
#undef PT_CMP
    return d;
}

}  // namespace pt
