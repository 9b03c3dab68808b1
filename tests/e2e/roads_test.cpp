// Whole roads from the start dialog to the main form, walked with a person's mouse and keyboard.
#include "../core/road_support.h"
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
#include "customers/frmKokyaku.h"
#include "worklines/frmSakusei.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"
#include "platform/vb/dates.h"
#include "ui.h"
#include "workbook/estimatexls.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <functional>

namespace {

// A person's click on w through the window system, which keeps it from a window that a modal
// form blocks (ui::click fails the test on such a window instead of trying).
void clickThroughTheWindowSystem(QWidget* w)
{
    QWidget* window = w->window();
    ASSERT_TRUE(window->isVisible());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, w->mapTo(window, w->rect().center()));
    QCoreApplication::processEvents();
}

class RoadsTest : public RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        vb::setTodayForTesting(QDate(2026, 12, 14));
        settings::SaveSetting(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"), QStringLiteral("004"));
        settings::SaveSetting(kAppName, QStringLiteral("DenpyoDDay"), QStringLiteral("DDay"), QStringLiteral("261214"));
        road::writeStandardCarSet();  // トヨタ自動車/Toyota, 日産自動車/Nissan; セダン/Sedan, ワゴン/Wagon
    }
    // Starts the program; the user clicks the splash away and is on the start dialog.
    static dlgHajime& start()
    {
        Main();
        ui::click(vb::form<frmSp>().Frame1);
        EXPECT_FALSE(vb::isLoaded<frmSp>());
        return vb::form<dlgHajime>();
    }
    static std::vector<QString> visibleForms()
    {
        std::vector<QString> out;
        for (vb::Form* f : vb::FormRegistry::instance().loadedForms())
            if (f->isVisible()) out.push_back(f->objectName());
        return out;
    }
    static int rowOf(const QListWidget* list, const QString& text)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text) return i;
        ADD_FAILURE() << "no row " << text.toStdString();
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
    // The document the new road leaves behind, as the main form shows it.
    void expectNewEstimate(const QString& fileName, const QString& slipNo, int16_t rate, int16_t pos, int16_t mode,
                           const QString& maker, const QString& table)
    {
        EXPECT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("frmMitumori")});
        auto& main = vb::form<frmMitumori>();
        EXPECT_EQ(vb::FormRegistry::instance().activeForm(), &main);
        EXPECT_EQ(main.Caption(), QStringLiteral("Mivorex - ") + fileName);
        EXPECT_EQ(main.lblBango->Caption(), slipNo);
        EXPECT_EQ(main.lblDay->Caption(), QStringLiteral("令和8年12月14日"));
        EXPECT_EQ(gDocState, DocStateNamed);
        EXPECT_EQ(gFileName, fileName);
        EXPECT_EQ(gDenpyoNo, slipNo);
        EXPECT_EQ(gRato, rate);
        EXPECT_EQ(gPaintRato, rate);
        EXPECT_EQ(gRoundPos, pos);
        EXPECT_EQ(gRoundMode, mode);
        EXPECT_EQ(gMakerDB, maker);
        EXPECT_EQ(gCarTable, table);
        EXPECT_TRUE(msg.boxes().empty());
    }
};

TEST_F(RoadsTest, NewEstimateWithTheMouse)
{
    // The mouse makes every choice and presses every button; the keyboard only types the name
    // and the rate.
    ui::click(start().cmdSin);
    EXPECT_FALSE(vb::isLoaded<dlgHajime>());
    EXPECT_EQ(gDocState, DocStateNew);
    EXPECT_TRUE(vb::form<frmMitumori>().isVisible());

    auto& fname = vb::form<dlgFname>();
    ASSERT_TRUE(fname.isVisible());
    ui::type(fname.txtFname, QStringLiteral("山田様"));  // the default name is selected: typing replaces it
    EXPECT_EQ(fname.lblFname->Caption(), QStringLiteral("山田様261214.xlsx"));
    ui::click(fname.OKButton);

    auto& day = vb::form<dlgDay>();
    ASSERT_TRUE(day.isVisible());
    EXPECT_EQ(day.lblDNo->Caption(), QStringLiteral("新規伝票番号は 261214005 です。"));
    ui::click(day.OKButton);

    auto& rato = vb::form<dlgRato>();
    ASSERT_TRUE(rato.isVisible());
    ui::type(rato.txtRato, QStringLiteral("8000"));
    ui::click(rato.opt1[1]);  // １の位
    ui::click(rato.opt2[2]);  // 切捨て
    ui::click(rato.OKButton);

    auto& car = vb::form<dlgCarType>();
    ASSERT_TRUE(car.isVisible());
    EXPECT_FALSE(car.OKButton->isEnabled());
    ui::clickRow(car.dlstCarSec, rowOf(car.dlstCarSec, QStringLiteral("日産自動車")));
    EXPECT_EQ(car.lblM->Caption(), QStringLiteral("メーカー名は Nissan"));
    EXPECT_FALSE(car.OKButton->isEnabled());
    ui::clickRow(car.dlstCarType, rowOf(car.dlstCarType, QStringLiteral("セダン")));
    EXPECT_EQ(car.lblT->Caption(), QStringLiteral("車両タイプは Sedan"));
    ui::click(car.OKButton);

    expectNewEstimate(QStringLiteral("山田様261214.xlsx"), QStringLiteral("261214005"), 8000, 1, 3, QStringLiteral("Nissan"),
                      QStringLiteral("Sedan"));
    EXPECT_EQ(gMakerName, QStringLiteral("日産自動車"));
    EXPECT_EQ(gCarTypeName, QStringLiteral("セダン"));
    EXPECT_EQ(settings::GetSetting(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo")), QStringLiteral("005"));
    OpenPartsDB();
    EXPECT_TRUE(gCnParts.IsOpen());

    // Ending asks to save; the file-name dialog saves under the name and the program ends.
    msg.answer(vb::vbYes);
    auto hook = ui::whenShown<dlgFname>([](dlgFname& d) {
        EXPECT_EQ(d.lblFname->Caption(), QStringLiteral("山田様261214.xlsx"));
        ui::click(d.OKButton);
    });
    ui::click(vb::form<frmMitumori>().cmdEnd);
    EXPECT_EQ(msg.last().text, QStringLiteral("ファイルを保存しますか？"));
    EXPECT_EQ(endCount, 1);
    EXPECT_TRUE(QFile::exists(files::path(QStringLiteral("Mitsumori/山田様261214.xlsx"))));
}

TEST_F(RoadsTest, NewEstimateWithTheKeyboard)
{
    // Tab, Enter, the arrow keys and Space, on whatever has the focus: no mouse at all.
    Main();
    auto press = [](Qt::Key k) {
        QWidget* w = ui::focused();
        ASSERT_NE(w, nullptr) << "nothing has the focus";
        ui::key(w, k);
    };
    // The splash takes a key and goes; the start dialog's first button has the focus.
    ASSERT_TRUE(ui::focus(&vb::form<frmSp>()));
    press(Qt::Key_Escape);
    EXPECT_FALSE(vb::isLoaded<frmSp>());
    auto& hajime = vb::form<dlgHajime>();
    ASSERT_TRUE(ui::focus(&hajime));  // the window the user comes back to
    ASSERT_EQ(ui::focused(), hajime.cmdSin);
    press(Qt::Key_Return);

    auto& fname = vb::form<dlgFname>();
    ASSERT_EQ(ui::focused(), fname.txtFname);
    ui::type(ui::focused(), QStringLiteral("鈴木様"));
    press(Qt::Key_Return);  // Enter moves on, to OK
    ASSERT_EQ(ui::focused(), fname.OKButton);
    press(Qt::Key_Return);

    auto& day = vb::form<dlgDay>();
    ASSERT_TRUE(day.isVisible());
    while (ui::focused() != day.OKButton && ui::focused()) press(Qt::Key_Tab);
    press(Qt::Key_Space);

    auto& rato = vb::form<dlgRato>();
    ASSERT_EQ(ui::focused(), rato.txtRato);
    ui::type(ui::focused(), QStringLiteral("7500"));
    press(Qt::Key_Tab);  // into the places, at the chosen one
    ASSERT_EQ(ui::focused(), rato.opt1[0]);
    press(Qt::Key_Down);
    press(Qt::Key_Down);  // １０の位
    EXPECT_TRUE(rato.opt1[2]->Value());
    press(Qt::Key_Tab);  // into the modes, at the chosen one
    ASSERT_EQ(ui::focused(), rato.opt2[0]);
    press(Qt::Key_Down);  // 切上げ
    EXPECT_TRUE(rato.opt2[1]->Value());
    press(Qt::Key_Tab);
    ASSERT_EQ(ui::focused(), rato.OKButton);
    press(Qt::Key_Space);

    auto& car = vb::form<dlgCarType>();
    ASSERT_TRUE(car.isVisible());
    ASSERT_EQ(ui::focused(), car.dlstCarSec);
    EXPECT_EQ(car.lblM->Caption(), QString());  // the focus alone chooses nothing
    press(Qt::Key_Space);  // the item under the focus: the first maker
    EXPECT_EQ(car.lblM->Caption(), QStringLiteral("メーカー名は Toyota"));
    press(Qt::Key_Tab);
    ASSERT_EQ(ui::focused(), car.dlstCarType);
    EXPECT_EQ(car.lblT->Caption(), QString());
    press(Qt::Key_Down);  // from the first type to the second
    EXPECT_EQ(car.lblT->Caption(), QStringLiteral("車両タイプは Wagon"));
    press(Qt::Key_Tab);
    ASSERT_EQ(ui::focused(), car.OKButton);
    press(Qt::Key_Return);

    expectNewEstimate(QStringLiteral("鈴木様261214.xlsx"), QStringLiteral("261214005"), 7500, 2, 2, QStringLiteral("Toyota"),
                      QStringLiteral("Wagon"));
}

TEST_F(RoadsTest, CancelOnTheRoadGoesBackToTheStartAndASecondEstimateGoesThrough)
{
    ui::click(start().cmdSin);
    ui::type(vb::form<dlgFname>().txtFname, QStringLiteral("一件目"));
    ui::click(vb::form<dlgFname>().OKButton);
    ui::click(vb::form<dlgDay>().OKButton);
    ui::click(vb::form<dlgRato>().CancelButton);
    EXPECT_EQ(gDocState, DocStateNone);
    EXPECT_EQ(gFileName, QString());  // the abandoned road leaves no name behind
    ASSERT_TRUE(vb::isLoaded<dlgHajime>());
    EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
    EXPECT_TRUE(vb::form<frmMitumori>().isVisible());
    EXPECT_EQ(vb::form<frmMitumori>().Caption(), QStringLiteral("Mivorex"));

    ui::click(vb::form<dlgHajime>().cmdSin);
    auto& fname = vb::form<dlgFname>();
    ui::type(fname.txtFname, QStringLiteral("二件目"));
    ui::click(fname.OKButton);
    // The first slip number was consumed by its OK; the second estimate gets the next one.
    EXPECT_EQ(vb::form<dlgDay>().lblDNo->Caption(), QStringLiteral("新規伝票番号は 261214006 です。"));
    ui::click(vb::form<dlgDay>().OKButton);
    ui::type(vb::form<dlgRato>().txtRato, QStringLiteral("7000"));
    ui::click(vb::form<dlgRato>().OKButton);
    auto& car = vb::form<dlgCarType>();
    ui::clickRow(car.dlstCarSec, 0);
    ui::clickRow(car.dlstCarType, 0);
    ui::click(car.OKButton);
    expectNewEstimate(QStringLiteral("二件目261214.xlsx"), QStringLiteral("261214006"), 7000, 0, 1, QStringLiteral("Toyota"),
                      QStringLiteral("Sedan"));
}

TEST_F(RoadsTest, SaveWhileTheNameIsStillBeingEnteredWaitsForTheName)
{
    // Road 1 is named and abandoned at the rate; on road 2 the user tries 保存 while the name
    // dialog still asks for a name.
    ui::click(start().cmdSin);
    ui::type(vb::form<dlgFname>().txtFname, QStringLiteral("A"));
    ui::click(vb::form<dlgFname>().OKButton);
    ui::click(vb::form<dlgDay>().OKButton);
    ui::click(vb::form<dlgRato>().CancelButton);
    EXPECT_EQ(gFileName, QString());  // the abandoned road leaves no name behind
    EXPECT_EQ(vb::form<frmMitumori>().Caption(), QStringLiteral("Mivorex"));
    ui::click(vb::form<dlgHajime>().cmdSin);
    ASSERT_TRUE(vb::form<dlgFname>().isVisible());

    // The main form waits for the name: the click reaches nothing.
    clickThroughTheWindowSystem(vb::form<frmMitumori>().cmdSave);
    EXPECT_TRUE(msg.boxes().empty());
    EXPECT_TRUE(QDir(files::path(QStringLiteral("Mitsumori"))).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(gDocState, DocStateNew);

    // The name dialog goes on with the new road; nothing ends.
    ui::type(vb::form<dlgFname>().txtFname, QStringLiteral("B"));
    ui::click(vb::form<dlgFname>().OKButton);
    EXPECT_EQ(endCount, 0);
    EXPECT_EQ(gFileName, QStringLiteral("B261214.xlsx"));
    EXPECT_TRUE(vb::form<dlgDay>().isVisible());
    EXPECT_TRUE(QDir(files::path(QStringLiteral("Mitsumori"))).entryList(QDir::Files).isEmpty());
}

TEST_F(RoadsTest, EditRoadOpensTheChosenWorkbookOntoTheMainForm)
{
    savedEstimate(QStringLiteral("佐藤様261201.xlsx"), QStringLiteral("261201003"), QStringLiteral("Toyota"), QStringLiteral("Wagon"));
    savedEstimate(QStringLiteral("伊藤様261202.xlsx"), QStringLiteral("261202001"), QStringLiteral("Nissan"), QStringLiteral("Sedan"));
    ui::click(start().cmdHen);
    EXPECT_FALSE(vb::isLoaded<dlgHajime>());
    auto& open = vb::form<dlgOpen>();
    ASSERT_TRUE(open.isVisible());

    // The workbook the list shows chosen as the dialog opens is the one chosen.
    EXPECT_EQ(open.File1->FileName(), QStringLiteral("伊藤様261202.xlsx"));
    EXPECT_FALSE(gEditMode);

    ui::clickRow(open.File1, rowOf(open.File1, QStringLiteral("佐藤様261201.xlsx")));
    ui::click(open.OKButton);
    EXPECT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("frmMitumori")});
    auto& main = vb::form<frmMitumori>();
    EXPECT_EQ(main.Caption(), QStringLiteral("Mivorex - 佐藤様261201.xlsx"));
    EXPECT_EQ(main.lblBango->Caption(), QStringLiteral("261201003"));
    EXPECT_EQ(main.lblDay->Caption(), QStringLiteral("令和8年12月1日"));
    EXPECT_TRUE(gEditMode);
    EXPECT_EQ(gFileName, QStringLiteral("佐藤様261201.xlsx"));
    EXPECT_EQ(gRato, 7800);
    EXPECT_EQ(gMakerDB, QStringLiteral("Toyota"));
    EXPECT_EQ(gCarTable, QStringLiteral("Wagon"));
    EXPECT_EQ(main.txtKm->Text(), QString());  // no mileage: no lone "km"
}

TEST_F(RoadsTest, EditRoadAsksForTheMakerWhenTheWorkbookNamesNoneAndRestoresTheLeadingZero)
{
    savedEstimate(QStringLiteral("古い見積.xlsx"), QStringLiteral("091201012"), QString(), QString());
    ui::click(start().cmdHen);
    auto& open = vb::form<dlgOpen>();
    auto hook = ui::whenShown<dlgCarType>([&](dlgCarType& c) {
        ui::clickRow(c.dlstCarSec, rowOf(c.dlstCarSec, QStringLiteral("トヨタ自動車")));
        ui::clickRow(c.dlstCarType, rowOf(c.dlstCarType, QStringLiteral("ワゴン")));
        ui::click(c.OKButton);
    });
    ui::doubleClickRow(open.File1, rowOf(open.File1, QStringLiteral("古い見積.xlsx")));
    EXPECT_TRUE(hook.ran());
    EXPECT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("frmMitumori")});
    EXPECT_EQ(vb::form<frmMitumori>().lblBango->Caption(), QStringLiteral("091201012"));
    EXPECT_EQ(gMakerDB, QStringLiteral("Toyota"));
    EXPECT_EQ(gCarTable, QStringLiteral("Wagon"));
    EXPECT_TRUE(gEditMode);
}

TEST_F(RoadsTest, WhileARoadAsksNothingElseCanBeOpenedAndTheEntryDateWritesOnlyItsBox)
{
    savedEstimate(QStringLiteral("佐藤様261201.xlsx"), QStringLiteral("261201003"), QStringLiteral("Toyota"), QStringLiteral("Wagon"));
    // The question stays in front: the main form's buttons that lead to the customer register or
    // to another date question reach nothing until it is answered.
    auto expectOnlyTheQuestion = [this](vb::Form& question) {
        SCOPED_TRACE(question.objectName().toStdString());
        ASSERT_TRUE(question.isVisible());
        auto& main = vb::form<frmMitumori>();
        clickThroughTheWindowSystem(main.cmdKDB);
        if (main.isVisible()) clickThroughTheWindowSystem(main.Command1);
        EXPECT_FALSE(vb::isLoaded<frmKokyaku>());
        EXPECT_EQ(visibleForms(), (std::vector<QString>{QStringLiteral("frmMitumori"), question.objectName()}));
        EXPECT_EQ(QApplication::activeModalWidget(), &question);
        EXPECT_TRUE(msg.boxes().empty());
    };
    const struct {
        const char* road;
        std::function<void()> walk;       // from the start dialog to the main form, question by question
        vb::CommandButton* frmKokyaku::*entry;  // how the register comes to ask for an entry date
        frmKokyaku::Mode entryMode;
    } roads[] = {
        {"new estimate, new customer",
         [&] {
             ui::click(start().cmdSin);
             expectOnlyTheQuestion(vb::form<dlgFname>());
             ui::click(vb::form<dlgFname>().OKButton);
             expectOnlyTheQuestion(vb::form<dlgDay>());
             ui::click(vb::form<dlgDay>().OKButton);
             expectOnlyTheQuestion(vb::form<dlgRato>());
             ui::type(vb::form<dlgRato>().txtRato, QStringLiteral("8000"));
             ui::click(vb::form<dlgRato>().OKButton);
             auto& car = vb::form<dlgCarType>();
             expectOnlyTheQuestion(car);
             ui::clickRow(car.dlstCarSec, 0);
             ui::clickRow(car.dlstCarType, 0);
             ui::click(car.OKButton);
         },
         &frmKokyaku::cmdNew, frmKokyaku::Mode::NewCustomer},
        {"edit, vehicle edit",
         [&] {
             ui::click(start().cmdHen);
             auto& open = vb::form<dlgOpen>();
             expectOnlyTheQuestion(open);
             ui::doubleClickRow(open.File1, rowOf(open.File1, QStringLiteral("佐藤様261201.xlsx")));
         },
         &frmKokyaku::cmdEditS, frmKokyaku::Mode::VehicleEdit},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        vb::FormRegistry::instance().resetForTesting();
        resetDocumentForTesting();
        road.walk();
        auto& main = vb::form<frmMitumori>();
        ASSERT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("frmMitumori")});
        const QString slipNo = main.lblBango->Caption();
        const QString serial = settings::GetSetting(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"), QString());

        ui::click(main.cmdKDB);
        auto& k = vb::form<frmKokyaku>();
        ui::click(k.*road.entry);
        auto hook = ui::whenShown<dlgDay>([](dlgDay& d) {
            EXPECT_EQ(d.mode(), DayMode::EntryDate);
            ui::click(d.cmdOk2);
        });
        ui::doubleClick(k.txtNyuDay);
        EXPECT_EQ(k.txtNyuDay->Text(), QStringLiteral("令和8年12月14日"));
        EXPECT_EQ(k.mode(), road.entryMode);
        EXPECT_EQ(visibleForms(), std::vector<QString>{QStringLiteral("frmKokyaku")});
        // The slip is not touched: no serial is used and no labour rate is asked.
        EXPECT_EQ(main.lblBango->Caption(), slipNo);
        EXPECT_EQ(gDenpyoNo, slipNo);
        EXPECT_EQ(settings::GetSetting(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"), QString()), serial);
        EXPECT_FALSE(vb::isLoaded<dlgRato>());
        EXPECT_TRUE(msg.boxes().empty());
    }
}

TEST_F(RoadsTest, ANewEstimateWaitsWhileALineEditorAsksForTheRate)
{
    // An abandoned road leaves the start dialog beside the main form, whose work-line editor
    // then asks for its rate.
    ui::click(start().cmdSin);
    ui::click(vb::form<dlgFname>().OKButton);
    ui::click(vb::form<dlgDay>().OKButton);
    ui::click(vb::form<dlgRato>().CancelButton);
    gRato = 8000;
    gPaintRato = 8000;
    gMakerDB = QStringLiteral("Toyota");
    gCarTable = QStringLiteral("Sedan");
    ui::click(vb::form<frmMitumori>().cmdSagyo);
    ui::doubleClick(vb::form<frmSakusei>().txtRato);
    auto& rato = vb::form<dlgRato>();
    ASSERT_EQ(rato.mode(), RatoMode::ChangeRate);

    msg.answer(vb::vbOK);
    ui::click(vb::form<dlgHajime>().cmdSin);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("作業画面のレーバーレートを入力中です。\r\n"
                                              "開いている「レーバーレート」を終えてから、もう一度やり直してください。"));
    EXPECT_EQ(msg.last().style, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_FALSE(vb::isLoaded<dlgFname>());
    EXPECT_EQ(gDocState, DocStateNone);
    EXPECT_EQ(rato.mode(), RatoMode::ChangeRate);

    // Once the rate is answered the new estimate starts.
    ui::click(rato.CancelButton);
    ui::click(vb::form<dlgHajime>().cmdSin);
    EXPECT_TRUE(vb::form<dlgFname>().isVisible());
    EXPECT_EQ(gDocState, DocStateNew);
}

TEST_F(RoadsTest, EditRoadCancelledGoesBackToTheStart)
{
    ui::click(start().cmdHen);
    ui::closeBox(vb::form<dlgOpen>());
    EXPECT_FALSE(gEditMode);
    EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
    ui::click(vb::form<dlgHajime>().cmdHen);
    ui::escape(vb::form<dlgOpen>().File1);
    EXPECT_FALSE(vb::isLoaded<dlgOpen>());
    EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
    ui::click(vb::form<dlgHajime>().CancelButton);
    EXPECT_EQ(endCount, 1);
}

}  // namespace
