// Whole roads from the start dialog to the main form, as a user walks them.
#include "apptest.h"
#include "core/connections.h"
#include "core/denpyo.h"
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
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"
#include "platform/vb/dates.h"
#include "workbook/estimatexls.h"

#include <QFile>

namespace {

class RoadsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        vb::setTodayForTesting(QDate(2026, 12, 14));
        settings::SaveSetting(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"), QStringLiteral("004"));
        settings::SaveSetting(kAppName, QStringLiteral("DenpyoDDay"), QStringLiteral("DDay"), QStringLiteral("261214"));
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
    static std::vector<QString> visibleForms()
    {
        std::vector<QString> out;
        for (vb::Form* f : vb::FormRegistry::instance().loadedForms())
            if (f->isVisible()) out.push_back(f->objectName());
        return out;
    }
    static int rowOf(const vb::ListBox* list, const QString& text)
    {
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->List(i) == text) return i;
        return -1;
    }
    // A workbook in Mitsumori/ written by the workbook service; the run then starts afresh.
    static void savedEstimate(const QString& fileName, const QString& slipNo, const QString& maker, const QString& carTable)
    {
        gDocState = DocStateNamed;
        gFileName = fileName;
        gDenpyoNo = slipNo;
        gDenpyoDate = QStringLiteral("令和8年12月1日");
        gKSyo = QStringLiteral("様");
        gHdai = QStringLiteral("御見積書");
        gRato = 7800;
        gPaintRato = 7800;
        gRoundPos = 1;
        gRoundMode = 1;
        gMakerDB = maker;
        gCarTable = carTable;
        ASSERT_TRUE(SaveEstimateXls());
        vb::FormRegistry::instance().resetForTesting();
        resetDocumentForTesting();
    }
};

TEST_F(RoadsTest, NewEstimateThroughEveryDialogToTheMainFormAndSavedAtTheEnd)
{
    auto& hajime = start();
    ASSERT_TRUE(hajime.cmdSin->isEnabled());
    hajime.cmdSin->click();
    EXPECT_FALSE(vb::isLoaded<dlgHajime>());
    EXPECT_EQ(gDocState, DocStateNew);
    EXPECT_TRUE(vb::form<frmMitumori>().isVisible());

    // file name
    ASSERT_TRUE(vb::isLoaded<dlgFname>());
    auto& fname = vb::form<dlgFname>();
    EXPECT_TRUE(fname.isVisible());
    fname.txtFname->setText(QStringLiteral("山田様"));
    EXPECT_EQ(fname.lblFname->Caption(), QStringLiteral("山田様261214.xlsx"));
    fname.OKButton->click();
    EXPECT_EQ(gDocState, DocStateNamed);

    // slip date and number
    ASSERT_TRUE(vb::isLoaded<dlgDay>());
    auto& day = vb::form<dlgDay>();
    EXPECT_TRUE(day.isVisible());
    EXPECT_EQ(day.lblDNo->Caption(), QStringLiteral("新規伝票番号は 261214005 です。"));
    day.OKButton->click();

    // labour rate and rounding rule
    ASSERT_TRUE(vb::isLoaded<dlgRato>());
    auto& rato = vb::form<dlgRato>();
    EXPECT_TRUE(rato.isVisible());
    rato.txtRato->setText(QStringLiteral("8000"));
    rato.opt1[1]->setValue(true);
    rato.opt2[2]->setValue(true);
    rato.OKButton->click();

    // maker and vehicle type
    ASSERT_TRUE(vb::isLoaded<dlgCarType>());
    auto& car = vb::form<dlgCarType>();
    EXPECT_TRUE(car.isVisible());
    EXPECT_FALSE(car.OKButton->isEnabled());
    const int maker = rowOf(car.dlstCarSec, QStringLiteral("日産"));
    const int type = rowOf(car.dlstCarType, QStringLiteral("セダン"));
    ASSERT_GE(maker, 0);
    ASSERT_GE(type, 0);
    car.dlstCarSec->setListIndex(maker);
    car.dlstCarType->setListIndex(type);
    car.OKButton->click();

    // The user is left on the main form with the document under way.
    EXPECT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("frmMitumori")});
    auto& main = vb::form<frmMitumori>();
    EXPECT_EQ(vb::FormRegistry::instance().activeForm(), &main);
    EXPECT_EQ(main.Caption(), QStringLiteral("Mivorex - 山田様261214.xlsx"));
    EXPECT_EQ(main.lblBango->Caption(), QStringLiteral("261214005"));
    EXPECT_EQ(main.lblDay->Caption(), QStringLiteral("令和8年12月14日"));
    EXPECT_EQ(gFileName, QStringLiteral("山田様261214.xlsx"));
    EXPECT_EQ(gDenpyoNo, QStringLiteral("261214005"));
    EXPECT_EQ(gRato, 8000);
    EXPECT_EQ(gPaintRato, 8000);
    EXPECT_EQ(gRoundPos, 1);
    EXPECT_EQ(gRoundMode, 3);
    EXPECT_EQ(gMakerDB, QStringLiteral("Nissan"));
    EXPECT_EQ(gCarTable, QStringLiteral("Sedan"));
    EXPECT_EQ(settings::GetSetting(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo")), QStringLiteral("005"));
    OpenPartsDB();
    EXPECT_TRUE(gCnParts.IsOpen());

    // Ending asks to save; the file-name dialog saves under the name and the program ends.
    msg.answer(vb::vbYes);
    vb::whenShown<dlgFname>([](dlgFname& d) {
        EXPECT_EQ(d.lblFname->Caption(), QStringLiteral("山田様261214.xlsx"));
        d.OKButton->click();
    });
    main.cmdEnd->click();
    EXPECT_EQ(msg.last().text, QStringLiteral("ファイルを保存しますか？"));
    EXPECT_EQ(endCount, 1);
    EXPECT_TRUE(QFile::exists(files::path(QStringLiteral("Mitsumori/山田様261214.xlsx"))));
}

TEST_F(RoadsTest, CancelOnTheRoadGoesBackToTheStartAndASecondEstimateGoesThrough)
{
    auto& hajime = start();
    hajime.cmdSin->click();
    vb::form<dlgFname>().OKButton->click();
    vb::form<dlgDay>().OKButton->click();
    vb::form<dlgRato>().CancelButton->click();
    EXPECT_EQ(gDocState, DocStateNone);
    ASSERT_TRUE(vb::isLoaded<dlgHajime>());
    EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
    EXPECT_TRUE(vb::form<frmMitumori>().isVisible());

    vb::form<dlgHajime>().cmdSin->click();
    auto& fname = vb::form<dlgFname>();
    fname.txtFname->setText(QStringLiteral("二件目"));
    fname.OKButton->click();
    // The first slip number was consumed by its OK; the second estimate gets the next one.
    EXPECT_EQ(vb::form<dlgDay>().m_No, QStringLiteral("261214006"));
    vb::form<dlgDay>().OKButton->click();
    vb::form<dlgRato>().txtRato->setText(QStringLiteral("7000"));
    vb::form<dlgRato>().OKButton->click();
    auto& car = vb::form<dlgCarType>();
    car.dlstCarSec->setListIndex(0);
    car.dlstCarType->setListIndex(0);
    car.OKButton->click();
    EXPECT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("frmMitumori")});
    EXPECT_EQ(gDocState, DocStateNamed);
    EXPECT_EQ(gFileName, QStringLiteral("二件目261214.xlsx"));
    EXPECT_EQ(vb::form<frmMitumori>().lblBango->Caption(), QStringLiteral("261214006"));
}

TEST_F(RoadsTest, EditRoadOpensAWorkbookOntoTheMainForm)
{
    savedEstimate(QStringLiteral("佐藤様261201.xlsx"), QStringLiteral("261201003"), QStringLiteral("Toyota"),
                  QStringLiteral("Kei"));
    auto& hajime = start();
    ASSERT_TRUE(hajime.cmdHen->isEnabled());
    hajime.cmdHen->click();
    EXPECT_FALSE(vb::isLoaded<dlgHajime>());
    ASSERT_TRUE(vb::isLoaded<dlgOpen>());
    auto& open = vb::form<dlgOpen>();
    EXPECT_TRUE(open.isVisible());
    const int row = rowOf(open.File1, QStringLiteral("佐藤様261201.xlsx"));
    ASSERT_GE(row, 0);
    open.File1->setListIndex(row);
    open.OKButton->click();

    EXPECT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("frmMitumori")});
    auto& main = vb::form<frmMitumori>();
    EXPECT_EQ(main.Caption(), QStringLiteral("Mivorex - 佐藤様261201.xlsx"));
    EXPECT_EQ(main.lblBango->Caption(), QStringLiteral("261201003"));
    EXPECT_EQ(main.lblDay->Caption(), QStringLiteral("令和8年12月1日"));
    EXPECT_TRUE(gEditMode);
    EXPECT_EQ(gFileName, QStringLiteral("佐藤様261201.xlsx"));
    EXPECT_EQ(gRato, 7800);
    EXPECT_EQ(gMakerDB, QStringLiteral("Toyota"));
    EXPECT_EQ(gCarTable, QStringLiteral("Kei"));
}

TEST_F(RoadsTest, EditRoadAsksForTheMakerWhenTheWorkbookNamesNoneAndRestoresTheLeadingZero)
{
    savedEstimate(QStringLiteral("古い見積.xlsx"), QStringLiteral("091201012"), QString(), QString());
    auto& hajime = start();
    hajime.cmdHen->click();
    auto& open = vb::form<dlgOpen>();
    const int row = rowOf(open.File1, QStringLiteral("古い見積.xlsx"));
    ASSERT_GE(row, 0);
    open.File1->setListIndex(row);
    bool asked = false;
    vb::whenShown<dlgCarType>([&](dlgCarType& c) {
        asked = true;
        c.dlstCarSec->setListIndex(rowOf(c.dlstCarSec, QStringLiteral("トヨタ")));
        c.dlstCarType->setListIndex(rowOf(c.dlstCarType, QStringLiteral("ミニバン")));
        c.OKButton->click();
    });
    open.File1_DblClick();
    EXPECT_TRUE(asked);
    EXPECT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("frmMitumori")});
    EXPECT_EQ(vb::form<frmMitumori>().lblBango->Caption(), QStringLiteral("091201012"));
    EXPECT_EQ(gMakerDB, QStringLiteral("Toyota"));
    EXPECT_EQ(gCarTable, QStringLiteral("Minivan"));
    EXPECT_TRUE(gEditMode);
}

}  // namespace
