// From the start dialog through the settings hub into the table editors and back, and what the
// editors store is what the estimate's own forms read next.
#include "core/dlgCarType.h"
#include "core/dlgDay.h"
#include "core/dlgFname.h"
#include "core/dlgHajime.h"
#include "core/dlgHikazei.h"
#include "core/dlgRato.h"
#include "core/frmMitumori.h"
#include "customers/frmKokyaku.h"
#include "e2e_support.h"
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
#include "painting/dlgNaiban.h"
#include "painting/frmBumpa.h"
#include "painting/frmFuka.h"
#include "painting/frmPaint.h"
#include "worklines/frmBankin.h"
#include "worklines/frmKani.h"
#include "worklines/partpicture.h"
#include "ui.h"
#include "worklines/frmSakusei.h"

#include <QTableWidget>

#include <functional>

namespace {

class SettingsRoad : public RoadFixture {
protected:
    // A new estimate at 5000 yen on Toyota's sedans, through its dialogs.
    static frmMitumori& newEstimate()
    {
        ui::click(vb::form<dlgHajime>().cmdSin);
        auto& fname = vb::form<dlgFname>();
        ui::type(fname.txtFname, QStringLiteral("設定確認"));
        ui::click(fname.OKButton);
        ui::click(vb::form<dlgDay>().OKButton);
        auto& rato = vb::form<dlgRato>();
        ui::type(rato.txtRato, QStringLiteral("5000"));
        ui::click(rato.OKButton);
        auto& car = vb::form<dlgCarType>();
        ui::clickRow(car.dlstCarSec, rowOf(car.dlstCarSec, QStringLiteral("トヨタ")));
        ui::clickRow(car.dlstCarType, 0);
        ui::click(car.OKButton);
        auto& main = vb::form<frmMitumori>();
        EXPECT_TRUE(main.isVisible());
        return main;
    }
    // The painting editor of a new estimate for a 普通 vehicle in ﾒﾀﾘｯｸ with ﾌｯｿｺｰﾄ (the paint
    // facts as the customer register gives them).
    static frmPaint& paintingOfANewEstimate()
    {
        auto& main = newEstimate();
        gSyasyu = QStringLiteral("普通");
        gHeader[13] = QStringLiteral("1F7");
        gHeader[14] = QStringLiteral("ﾒﾀﾘｯｸ");
        gHeader[15] = QStringLiteral("ﾌｯｿｺｰﾄ");
        ui::click(main.cmdPaint);
        EXPECT_TRUE(vb::isLoaded<frmPaint>());
        return vb::form<frmPaint>();
    }
    static void choose(QComboBox* combo, const QString& item)
    {
        const int i = combo->findText(item, Qt::MatchExactly);
        ASSERT_GE(i, 0) << item.toStdString();
        ui::chooseComboItem(combo, i);
    }
    // Opens the hub from the start dialog.
    frmSetting& openHub()
    {
        ui::click(start().cmdSetting);
        return vb::form<frmSetting>();
    }
    // Clicks the hub's button and works in the editor it shows modally.
    template <class F>
    static void inEditor(vb::CommandButton* button, std::function<void(F&)> work)
    {
        auto hook = ui::whenShown<F>(std::move(work));
        ui::click(button);
    }
    // Closes the hub, which was used without a message.
    void closeHub(frmSetting& hub)
    {
        ui::click(hub.cmdExit);
        processEvents();
        EXPECT_TRUE(msg.boxes().empty());
    }
    // Chooses a row in the editor's grid, 編集, a new value in the box, OK.
    static void changeValue(db::DataGrid* grid, int row, int column, vb::CommandButton* edit, vb::TextBox* box,
                            const QString& value, vb::CommandButton* ok)
    {
        ui::clickRow(grid, row, column);
        ui::click(edit);
        retype(box, value);
        ui::click(ok);
    }
    // Replaces a box's text as a person does: select everything, then type.
    static void retype(vb::TextBox* box, const QString& text)
    {
        ui::key(box, Qt::Key_A, Qt::ControlModifier);
        ui::type(box, text);
    }
    static std::vector<QString> visibleForms()
    {
        std::vector<QString> out;
        for (vb::Form* f : vb::FormRegistry::instance().loadedForms())
            if (f->isVisible()) out.push_back(f->objectName());
        return out;
    }
};

TEST_F(SettingsRoad, ANewPartAndANewNonTaxableItemAreOfferedInTheNextEstimate)
{
    ui::click(start().cmdSetting);
    auto& hub = vb::form<frmSetting>();
    ASSERT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("frmSetting")});

    // A part for Toyota's sedans, among the bumper parts.
    {
        auto hook = ui::whenShown<frmBuhin>([](frmBuhin& f) {
            ui::clickRow(f.dlstCarSec, 0);
            ui::clickRow(f.dlstCType, 0);
            ui::click(f.cmdNext);
            ui::clickRow(f.dlstBunrui, 0);
            ui::clickRow(f.dlstKubun, 0);
            ui::click(f.cmdNew);
            ui::type(f.txtBuhin, QStringLiteral("ﾊﾞﾝﾊﾟｰﾓｰﾙ"));
            ui::click(f.cmdOK);
            ui::click(f.cmdExit);
        });
        ui::click(hub.Command1);
    }
    // A non-taxable item with its usual amount.
    {
        auto hook = ui::whenShown<frmHikazeiSetting>([](frmHikazeiSetting& f) {
            ui::click(f.cmdNew);
            ui::type(f.txtH, QStringLiteral("車検代行料"));
            ui::type(f.txtHzSum, QStringLiteral("11,000"));
            ui::click(f.cmdOK);
            ui::closeBox(f);
        });
        ui::click(hub.Command6);
    }
    ui::click(hub.cmdExit);
    processEvents();
    ASSERT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("dlgHajime")});

    auto& main = newEstimate();

    ui::click(main.cmsSyohiyo);
    auto& hikazei = vb::form<dlgHikazei>();
    ASSERT_TRUE(hikazei.isVisible());
    const int item = hikazei.cboHikazei->findText(QStringLiteral("車検代行料"));
    ASSERT_GE(item, 0);
    ui::chooseComboItem(hikazei.cboHikazei, item);
    EXPECT_EQ(hikazei.txtKingaku->Text(), QStringLiteral("11000"));
    ui::click(hikazei.cmdCancel);
    processEvents();

    ui::click(main.cmdSagyo);
    ASSERT_TRUE(vb::isLoaded<frmSakusei>());
    auto& work = vb::form<frmSakusei>();
    ui::clickRow(work.dlstB, 0);
    ui::clickRow(work.dlstK, 0);
    const int last = work.HFlg4->Rows() - 1;
    EXPECT_EQ(work.HFlg4->TextMatrix(last, 0), QStringLiteral("7"));
    EXPECT_EQ(work.HFlg4->TextMatrix(last, 1), QStringLiteral("ﾊﾞﾝﾊﾟｰﾓｰﾙ"));
}

// The base addition index changed in its editor is the one the painting editor prices with next,
// and a new painting part name is offered there under its category.
TEST_F(SettingsRoad, AChangedBaseAdditionIndexPricesTheNextPainting)
{
    ui::click(start().cmdSetting);
    auto& hub = vb::form<frmSetting>();
    {
        auto hook = ui::whenShown<frmKisoSetting>([](frmKisoSetting& f) {
            ui::clickRow(f.DGKiso, 11, 6);  // 普通, M, 2K: 3 panels 1.40
            ASSERT_EQ(f.txtK3->Text(), QStringLiteral("1.40"));
            ui::click(f.cmdKEdit);
            ui::type(f.txtK3, QStringLiteral("2"));
            ui::click(f.cmdKOK);
            ui::click(f.cmdExit);
        });
        ui::click(hub.Command7);
    }
    {
        auto hook = ui::whenShown<frmPaintName>([](frmPaintName& f) {
            ui::clickRow(f.HFlgKubun->table(), 2, 1);  // リヤ
            ui::click(f.cmdNew);
            ui::type(f.txtBName, QStringLiteral("ﾘﾔｽﾎﾟｲﾗｰ"));
            ui::click(f.cmdOK);
            ui::closeBox(f);
        });
        ui::click(hub.Command5);
    }
    ui::click(hub.cmdExit);
    processEvents();

    auto& paint = paintingOfANewEstimate();
    choose(paint.cboToryo, QStringLiteral("2K"));
    choose(paint.cboMai, QStringLiteral("3"));
    EXPECT_EQ(paint.txtKisoSisu->Text(), QStringLiteral("2.25"));  // 2.00 and the high-function 0.25
    EXPECT_EQ(paint.lblKiso->Caption(), QStringLiteral("11,250"));
    ui::clickRow(paint.HFLg1->table(), 2, 1);
    ASSERT_EQ(paint.HFlg2->Rows(), 6);
    EXPECT_EQ(paint.HFlg2->TextMatrix(5, 0), QStringLiteral("ﾘﾔｽﾎﾟｲﾗｰ"));
}

// The booth index, an inner-panel index and the bumper-only surcharge changed in their editors are
// what the painting editor's dialogs offer next.
TEST_F(SettingsRoad, ChangedPaintingIndexesAreWhatThePaintingDialogsOfferNext)
{
    auto& hub = openHub();
    inEditor<frmFukaSetting>(hub.cmdPaintSisu, [](frmFukaSetting& f) {
        ui::click(f.cmdBEdit);
        retype(f.txtBooth, QStringLiteral("0.75"));
        ui::click(f.cmdBOK);
        ui::click(f.cmdExit);
    });
    inEditor<dlgNaibanSetting>(hub.Command9, [](dlgNaibanSetting& f) {
        ui::click(f.cmdEdit);
        ui::clickRow(f.DG1, 0, 3);  // ドア 内側, other than light vehicles
        ui::type(f.DG1, QStringLiteral("1.7"));
        ui::enter(f.DG1);
        ui::click(f.cmdOK);
        ui::click(f.cmdExit);
    });
    inEditor<frmBSetting>(hub.Command3, [](frmBSetting& f) {
        changeValue(f.DGBTantai, 1, 1, f.cmdTEdit, f.txtT, QStringLiteral("0.45"), f.cmdTOK);  // ﾒﾀﾘｯｸ
        ui::click(f.cmdExit);
    });
    closeHub(hub);

    auto& paint = paintingOfANewEstimate();
    QString booth, naiban, tantai;
    inEditor<frmFuka>(paint.cmdFuka, [&](frmFuka& d) {
        ui::click(d.chkBooth);
        booth = d.lblBSisu->Caption();
        ui::click(d.cmdCancel);
    });
    inEditor<dlgNaiban>(paint.cmdNaiban, [&](dlgNaiban& d) {
        naiban = d.cmd1[0]->Caption();
        ui::click(d.CancelButton);
    });
    inEditor<frmBumpa>(paint.cmdBumpa, [&](frmBumpa& d) {
        ui::click(d.chkTantai);
        tantai = d.lblTantai->Caption();
        ui::click(d.cmdCancel);
    });
    EXPECT_EQ(booth.toDouble(), 0.75) << booth.toStdString();
    EXPECT_EQ(naiban.toDouble(), 1.7) << naiban.toStdString();
    EXPECT_EQ(tantai, QStringLiteral("0.45"));
}

// A sheet-metal index changed in its editor is what the sheet-metal calculator offers next.
TEST_F(SettingsRoad, AChangedSheetMetalIndexIsWhatTheCalculatorOffersNext)
{
    auto& hub = openHub();
    inEditor<dlgBankinSetting>(hub.Command10, [](dlgBankinSetting& f) {
        changeValue(f.DG1, 11, 1, f.cmdEdit, f.txtB, QStringLiteral("2.5"), f.cmdEOK);  // 12 d㎡
        ui::click(f.cmdOK);
    });
    closeHub(hub);

    auto& main = newEstimate();
    ui::click(main.cmdSagyo);
    ASSERT_TRUE(vb::isLoaded<frmSakusei>());
    auto& work = vb::form<frmSakusei>();
    QString rankB;
    inEditor<frmBankin>(work.cmdBankin, [&](frmBankin& b) {
        ui::type(b.txtTate, QStringLiteral("30"));
        ui::enter(b.txtTate);
        ui::type(b.txtYoko, QStringLiteral("40"));
        rankB = b.lblB->Caption();
        ui::click(b.cmdB);
    });
    EXPECT_EQ(rankB, QStringLiteral("2.5"));
    EXPECT_EQ(work.txtSisu->Text(), QStringLiteral("2.50"));
}

// A maker name added in its editor is offered by the customer register's maker list.
TEST_F(SettingsRoad, ANewMakerIsOfferedByTheCustomerRegister)
{
    auto& hub = openHub();
    inEditor<frmNewMeka>(hub.Command11, [](frmNewMeka& f) {
        ui::click(f.cmdNew);
        ui::type(f.txtM, QStringLiteral("ﾚｸｻｽ"));
        ui::click(f.cmdOK);
        ui::click(f.cmdExit);
    });
    closeHub(hub);

    auto& main = newEstimate();
    ui::click(main.cmdKDB);
    ASSERT_TRUE(vb::isLoaded<frmKokyaku>());
    EXPECT_GE(vb::form<frmKokyaku>().cboMeka->findText(QStringLiteral("ﾚｸｻｽ"), Qt::MatchExactly), 0);
}

// A simple-repair labour amount changed in its editor is what the simple-repair picker shows next.
TEST_F(SettingsRoad, AChangedSimpleRepairPriceIsWhatThePickerShowsNext)
{
    auto& hub = openHub();
    QString a, b, colour, part;
    inEditor<frmKaniSet>(hub.cmdKaniSet, [&](frmKaniSet& f) {
        ui::clickRow(f.dlstSA, 0);
        ui::clickRow(f.dlstSB, 0);
        ui::clickRow(f.dlstColor, 0);
        ui::clickRow(f.DG1, 0, 6);  // picture code 1
        ui::click(f.cmdEdit);
        a = f.lblSA->Caption();
        b = f.lblSB->Caption();
        colour = f.lblColor->Caption();
        part = f.txtA->Text();
        retype(f.txtK, QStringLiteral("19500"));
        ui::click(f.cmdOK);
        ui::click(f.cmdExit);
    });
    closeHub(hub);

    auto& main = newEstimate();
    gSagyoKubun = 1;
    gSyaryoA = static_cast<int16_t>(a.toInt());
    gSyaryoB = static_cast<int16_t>(b.toInt());
    gColorKubun = static_cast<int16_t>(colour.toInt());
    ui::click(main.cmdSagyo);
    ASSERT_TRUE(vb::isLoaded<frmSakusei>());
    ui::click(vb::form<frmSakusei>().cmdEasy);
    ASSERT_TRUE(vb::isLoaded<frmKani>());
    auto& k = vb::form<frmKani>();
    ui::click(k.pictures[0]);
    EXPECT_EQ(k.txtSBui->Text(), part);
    EXPECT_EQ(k.txtKotin->Text(), QStringLiteral("19500"));
}

}  // namespace
