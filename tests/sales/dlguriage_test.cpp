// What the sales posting dialog shows of the document, and its dates.
#include "sales_support.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

namespace {

class DlgUriageTest : public SalesTest {
protected:
    // Opens the dialog from the main form, looks at it and cancels it.
    void look(const std::function<void(dlgUriage&)>& check)
    {
        postFromMainForm([&](dlgUriage& d) {
            check(d);
            ui::click(d.CancelButton);
        });
        EXPECT_FALSE(vb::isLoaded<dlgUriage>());
    }
};

TEST_F(DlgUriageTest, DatesDefaultToTodayAndTheFirstOfTheMonth)
{
    look([](dlgUriage& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("売上計上"));
        EXPECT_EQ(d.DTProfits->Value(), QDate(2026, 3, 15));
        EXPECT_EQ(d.DTPin->Value(), QDate(2026, 3, 1));
        EXPECT_EQ(d.DTPout->Value(), QDate(2026, 3, 15));
        EXPECT_EQ(d.lblProfitsY->Caption(), QStringLiteral("2026"));
        EXPECT_EQ(d.lblProfitsM->Caption(), QStringLiteral("3"));
        EXPECT_EQ(d.lblProfitsD->Caption(), QStringLiteral("15"));
        EXPECT_EQ(d.mYear, 2026);
        EXPECT_EQ(d.mMonth, 3);
    });
}

TEST_F(DlgUriageTest, TheSalesDateTypedDecidesYearAndMonth)
{
    postFromMainForm([](dlgUriage& d) {
        // the user types a date into the picker and leaves it
        // the user clicks into the year and types the date
        ui::focus(d.DTProfits);
        ui::key(d.DTProfits, Qt::Key_Home);
        ui::type(d.DTProfits, QStringLiteral("20251231"));
        ui::tab(d.DTProfits);
        EXPECT_EQ(d.DTProfits->Value(), QDate(2025, 12, 31));
        EXPECT_EQ(d.lblProfitsY->Caption(), QStringLiteral("2025"));
        EXPECT_EQ(d.lblProfitsM->Caption(), QStringLiteral("12"));
        EXPECT_EQ(d.lblProfitsD->Caption(), QStringLiteral("31"));
        ui::click(d.OKButton);
    });
    EXPECT_EQ(gUriageYear, 2025);
    EXPECT_EQ(gUriageMonth, 12);
    auto wb = ledger(2025);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheet(12)->value(4, 1), sheet::CellValue::ofNumber(1));
}

TEST_F(DlgUriageTest, TheAddresseeKindChoosesTheName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1", "株式会社山田商事"}, {"0", "山田 太郎"}, {"", "山田 太郎"}, {"x", "山田 太郎"}, {"2", ""}, {"1.0", "株式会社山田商事"},
    };
    for (const auto& [kind, shown] : cases) {
        SCOPED_TRACE(kind);
        gKokyaku[14] = QString::fromUtf8(kind);
        look([shown = shown](dlgUriage& d) { EXPECT_EQ(d.txtKName->Text(), QString::fromUtf8(shown)); });
    }
}

TEST_F(DlgUriageTest, ModelAndChassisNumber)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"ABC", "123", "ABC-123"}, {"", "123", "123"}, {"ABC", "", "ABC"}, {"", "", ""},
    };
    for (const auto& [model, chassis, shown] : cases) {
        gHeader[5] = QString::fromUtf8(model);
        gHeader[6] = QString::fromUtf8(chassis);
        look([shown = shown](dlgUriage& d) {
            EXPECT_EQ(d.lblSyatai->Caption(), QString::fromUtf8(shown));
            EXPECT_EQ(d.lblSName->Caption(), QStringLiteral("ﾌﾟﾘｳｽ"));
            EXPECT_EQ(d.lblTouroku->Caption(), QStringLiteral("練馬 330 さ 12-34"));
        });
    }
}

TEST_F(DlgUriageTest, AmountsOfTheDocumentAndTheMainForm)
{
    auto& main = mainForm();
    look([&main](dlgUriage& d) {
        EXPECT_EQ(d.lblBuhin->Caption(), QStringLiteral("52,260"));
        EXPECT_EQ(d.lblKoutin->Caption(), QStringLiteral("37,600"));
        EXPECT_EQ(d.lblSumA->Caption(), QStringLiteral("89,860"));
        EXPECT_EQ(d.lblPaint->Caption(), QStringLiteral("64,400"));
        EXPECT_EQ(d.lblZairyo->Caption(), QStringLiteral("15,120"));
        EXPECT_EQ(d.lblSumB->Caption(), QStringLiteral("79,520"));
        EXPECT_EQ(d.lblGoukei->Caption(), QStringLiteral("169,380"));
        EXPECT_EQ(d.lblHZei->Caption(), QStringLiteral("3,000"));
        EXPECT_EQ(d.lblAzukari->Caption(), QStringLiteral("10,000"));
        // a document without a discount
        EXPECT_EQ(d.lblNebikiG->Caption(), QString());
        EXPECT_EQ(d.lblNebikiP->Caption(), QString());
        // the main form shows no total after discount without a discount: the total stands in
        EXPECT_EQ(main.lblNGo->Caption(), QString());
        EXPECT_EQ(d.lblNSum->Caption(), QStringLiteral("169,380"));
        EXPECT_EQ(d.lblSZei->Caption(), main.lblSZei->Caption());
        EXPECT_EQ(d.lblZkomi->Caption(), main.lblZkomi->Caption());
        EXPECT_EQ(d.lblSeikyu->Caption(), main.lblSeikyu->Caption());
        EXPECT_FALSE(d.lblSeikyu->Caption().isEmpty());
    });
    gNebikiRitu = QStringLiteral("5");
    gNebiki = QStringLiteral("8469");
    gAzukari = QStringLiteral("0");
    look([](dlgUriage& d) {
        EXPECT_EQ(d.lblNebikiP->Caption(), QStringLiteral("5"));
        EXPECT_EQ(d.lblNebikiG->Caption(), QStringLiteral("8,469"));
        EXPECT_EQ(d.lblNSum->Caption(), QStringLiteral("160,911"));
        EXPECT_EQ(d.lblAzukari->Caption(), QString());
    });
}

TEST_F(DlgUriageTest, OpensInsideTheScreen)
{
    look([](dlgUriage& d) {
        // within the 1280 x 800 of the smallest screen the shops use, title bar and task bar left
        EXPECT_LE(d.width(), 1200);
        EXPECT_LE(d.height(), 700);
    });
}

}  // namespace

// Whichever way the dialog closes, the focus is back on 売上げ, so Tab and Space go on from
// there: after a sale was posted too, and after a refused one was cancelled.
TEST_F(DlgUriageTest, TheFocusComesBackToTheSalesButton)
{
    auto& f = mainForm();
    // Under a window system (xvfb-run with openbox) the activations come from it, as in the
    // program; offscreen, the tests' own stand in.
    const bool windowSystem = QGuiApplication::platformName() == QLatin1String("xcb");
    if (windowSystem) vb::FormRegistry::instance().setTestMode(false);
    const auto settle = [windowSystem] {
        processEvents();
        for (int i = 0; windowSystem && i < 30; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
    };
    const struct {
        const char* name;
        std::function<void(dlgUriage&)> close;
    } cases[] = {
        {"OK, posted", [](dlgUriage& d) { ui::click(d.OKButton); }},
        {"Cancel", [](dlgUriage& d) { ui::click(d.CancelButton); }},
        {"OK refused, then Cancel",
         [this](dlgUriage& d) {
             ASSERT_TRUE(QFile::copy(programPath(QStringLiteral("temp/newfile.xlsx")), sales::workbookPath(2026)));
             msg.answer(vb::vbOK);
             ui::click(d.OKButton);
             ui::click(d.CancelButton);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(sales::workbookPath(2026));
        ASSERT_TRUE(ui::focus(f.txtMemo));  // the focus starts elsewhere
        settle();
        // Under the window system the dialog is closed once it has come up, from its own loop.
        auto hook = ui::whenShown<dlgUriage>([&](dlgUriage& d) {
            if (!windowSystem) return c.close(d);
            QTimer::singleShot(0, &d, [&, dialog = &d] {
                settle();
                c.close(*dialog);
            });
        });
        ui::enter(f.cmdUriage);
        settle();
        EXPECT_FALSE(vb::isLoaded<dlgUriage>());
        EXPECT_EQ(ui::focused(), f.cmdUriage) << (ui::focused() ? ui::focused()->objectName().toStdString() : "nothing");
    }
}
