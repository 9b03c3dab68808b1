/*
 * Tests for the rate dialog, dlgRato. They cover how showAs opens it for each RatoMode and how its
 * place group opt1 and mode group opt2 are seeded from gRoundPos and gRoundMode. They also check
 * how the typed rate is checked before gRato and gPaintRato change, and where control goes once
 * the dialog closes. A new road goes on to dlgCarType unless a maker is already set. ChangeRate
 * and NeedRate hand activation back to the editor passed in. Every message box reply is queued on
 * msg before the click that raises the box.
 */
#include "core/dlgCarType.h"
#include "core/dlgHajime.h"
#include "core/dlgRato.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "platform/forms/msgbox.h"
#include "road_support.h"
#include "ui.h"

namespace {

class DlgRatoTest : public RoadTest {
protected:
    // The base SetUp runs first. A named document and a shown estimate form are what a cancelled
    // new road is checked against, as it resets the state and leaves the estimate form.
    void SetUp() override
    {
        RoadTest::SetUp();
        road::writeStandardCarSet();
        gDocState = DocStateNamed;
        gFileName = QStringLiteral("山田261214.xlsx");
        vb::form<frmMitumori>().Show();
    }
    // With both the maker and the car table set, a new road's OK finishes in the rate dialog
    // instead of opening dlgCarType.
    static void chooseMaker()
    {
        gMakerDB = QStringLiteral("Toyota");
        gCarTable = QStringLiteral("Sedan");
    }
};

// While opt1[0] (no rounding) is chosen, all three mode options are disabled. Choosing any other
// place enables them and keeps opt2[0] checked.
TEST_F(DlgRatoTest, NewRoadStartsEmptyWithNoRoundingAndHalfUp)
{
    dlgRato::showAs(RatoMode::NewRoad);
    auto& d = vb::form<dlgRato>();
    EXPECT_EQ(d.txtRato->Text(), QString());
    EXPECT_TRUE(d.opt1[0]->Value());
    EXPECT_TRUE(d.opt2[0]->Value());
    for (auto* o : d.opt2) EXPECT_FALSE(o->isEnabled());
    d.opt1[1]->setValue(true);
    for (auto* o : d.opt2) EXPECT_TRUE(o->isEnabled());
    EXPECT_TRUE(d.opt2[0]->Value());
}

TEST_F(DlgRatoTest, NewRoadOkStoresRateAndRuleAndGoesOnToTheMaker)
{
    // Seeded with 3 so that the 1 expected after OK proves the disabled group's checked option was
    // written, not the old value kept.
    gRoundMode = 3;
    dlgRato::showAs(RatoMode::NewRoad);
    auto& d = vb::form<dlgRato>();
    d.txtRato->setText(QStringLiteral("8000"));
    d.OKButton->click();
    EXPECT_EQ(gRato, 8000);
    EXPECT_EQ(gPaintRato, 8000);
    EXPECT_EQ(gRoundPos, 0);
    EXPECT_EQ(gRoundMode, 1);  // the default of the disabled group is read as well
    // OK unloads the rate dialog first, then shows the maker choice in its own NewRoad mode, and
    // leaves the document named.
    EXPECT_FALSE(vb::isLoaded<dlgRato>());
    ASSERT_TRUE(vb::isLoaded<dlgCarType>());
    EXPECT_EQ(vb::form<dlgCarType>().mode(), CarTypeMode::NewRoad);
    EXPECT_TRUE(vb::form<dlgCarType>().isVisible());
    EXPECT_EQ(gDocState, DocStateNamed);
}

TEST_F(DlgRatoTest, NewRoadEndsHereWhenAMakerIsChosen)
{
    chooseMaker();
    dlgRato::showAs(RatoMode::NewRoad);
    auto& d = vb::form<dlgRato>();
    d.opt1[2]->setValue(true);
    d.opt2[1]->setValue(true);
    // Kept to prove that each refused entry leaves the stored rate untouched.
    const auto rateBefore = gRato;
    // A rate is whole yen: one with a fraction would be shown as typed and priced rounded.
    d.txtRato->setText(QStringLiteral("7000.5"));
    // The reply is queued before the click, because the box is raised inside the click.
    msg.answer(vb::vbOK);
    d.OKButton->click();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("レートは円単位の整数で入力してください（小数は使えません）。"));
    EXPECT_EQ(msg.last().title, QStringLiteral("レート"));
    ASSERT_TRUE(vb::isLoaded<dlgRato>());
    EXPECT_EQ(d.txtRato->Text(), QStringLiteral("7000.5"));
    // Typed with a point at the end, the fraction is only begun: still no whole rate.
    ui::key(d.txtRato, Qt::Key_A, Qt::ControlModifier);
    ui::type(d.txtRato, QStringLiteral("7000."));
    msg.answer(vb::vbOK);
    ui::click(d.OKButton);
    ASSERT_EQ(msg.boxes().size(), 2u);
    EXPECT_EQ(msg.last().text, QStringLiteral("レートは円単位の整数で入力してください（小数は使えません）。"));
    ASSERT_TRUE(vb::isLoaded<dlgRato>());
    EXPECT_EQ(d.txtRato->Text(), QStringLiteral("7000."));
    EXPECT_EQ(gRato, rateBefore);
    EXPECT_EQ(d.txtRato->selectedText(), QStringLiteral("7000."));  // to be put right there
    // End then Backspace drops the trailing point, leaving "7000", which is accepted on the next
    // OK.
    ui::key(d.txtRato, Qt::Key_End);
    ui::key(d.txtRato, Qt::Key_Backspace);
    ui::click(d.OKButton);
    EXPECT_EQ(gRato, 7000);
    // The place is the checked opt1 index (2). The mode is the checked opt2 index plus one:
    // opt2[1] gives 2.
    EXPECT_EQ(gRoundPos, 2);
    EXPECT_EQ(gRoundMode, 2);
    // With a maker already chosen, no car type dialog opens and the estimate form becomes active
    // again.
    EXPECT_FALSE(vb::isLoaded<dlgCarType>());
    EXPECT_EQ(vb::FormRegistry::instance().activeForm(), &vb::form<frmMitumori>());
}

TEST_F(DlgRatoTest, RateThatCannotBeStoredIsRefusedAndTheDialogStays)
{
    // Values that every refused case below must leave as they are.
    gRato = 7000;
    gPaintRato = 7000;
    gRoundPos = 1;
    gRoundMode = 3;
    dlgRato::showAs(RatoMode::NewRoad);
    auto& d = vb::form<dlgRato>();
    d.opt1[2]->setValue(true);
    // a point alone is a fraction begun, said as "7777.5" is
    const QString range = QStringLiteral("レートには 0 から 32767 までの数字を入力してください。");
    const QString fraction = QStringLiteral("レートは円単位の整数で入力してください（小数は使えません）。");
    // Anything above 32767, any negative value, and more than one point all get the range message.
    // A point standing alone gets the fraction message.
    const std::pair<const char*, QString> cases[] = {{"32768", range}, {"40000", range}, {".", fraction}, {"-", range},
                                                     {"1.2.3", range}, {"-40000", range}, {"-500", range}, {"-1", range}};
    for (const auto& [bad, said] : cases) {
        msg.answer(vb::vbOK);
        d.txtRato->setText(QString::fromLatin1(bad));
        d.OKButton->click();
        EXPECT_EQ(msg.last().text, said) << bad;
        // Every refusal uses the same box style, 48, and the same title.
        EXPECT_EQ(msg.last().style, 48);
        EXPECT_EQ(msg.last().title, QStringLiteral("レート"));
        ASSERT_TRUE(vb::isLoaded<dlgRato>()) << bad;
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(gRato, 7000);
        EXPECT_EQ(gPaintRato, 7000);
        EXPECT_EQ(gRoundPos, 1);  // the rule is taken only with a rate that is taken
        EXPECT_EQ(gRoundMode, 3);
    }
    // No refusal went on to the maker choice.
    EXPECT_FALSE(vb::isLoaded<dlgCarType>());
    // 32767 is the largest rate accepted; taking it closes the dialog.
    d.txtRato->setText(QStringLiteral("32767"));
    d.OKButton->click();
    EXPECT_EQ(gRato, 32767);
    EXPECT_FALSE(vb::isLoaded<dlgRato>());
}

TEST_F(DlgRatoTest, EmptyRateAsksAndYesStaysNoGoesOnToTheMakerAndWaits)
{
    gRato = 6500;
    dlgRato::showAs(RatoMode::NewRoad);
    auto& d = vb::form<dlgRato>();
    // Yes means the user will type a rate, so the dialog stays loaded.
    msg.answer(vb::vbYes);
    d.OKButton->click();
    EXPECT_EQ(msg.last().text, QStringLiteral("レートが入力されておりません。入力しますか？"));
    // The question uses style 36, unlike the 48 of a refused rate.
    EXPECT_EQ(msg.last().style, 36);
    EXPECT_EQ(msg.last().title, QStringLiteral("レート"));
    EXPECT_TRUE(vb::isLoaded<dlgRato>());

    // No goes on without a rate. The car type dialog opens modally over the still-loaded rate
    // dialog.
    msg.answer(vb::vbNo);
    bool makerShown = false;
    // The handler runs while dlgCarType is shown. It picks section 0 and type 1, then presses OK,
    // which lets the rate dialog's click return.
    vb::whenShown<dlgCarType>([&](dlgCarType& c) {
        makerShown = true;
        EXPECT_TRUE(c.isShownModal());
        EXPECT_TRUE(vb::isLoaded<dlgRato>());  // the rate dialog waits for the choice
        c.dlstCarSec->setListIndex(0);
        c.dlstCarType->setListIndex(1);
        c.OKButton->click();
    });
    d.OKButton->click();
    EXPECT_TRUE(makerShown);
    EXPECT_FALSE(vb::isLoaded<dlgRato>());
    // An empty rate is never stored, so the earlier 6500 survives.
    EXPECT_EQ(gRato, 6500);
    EXPECT_EQ(gMakerDB, QStringLiteral("Toyota"));
    // These are the strings the standard car set holds at the chosen list indexes.
    EXPECT_EQ(gCarTable, QStringLiteral("Wagon"));
}

TEST_F(DlgRatoTest, OpenedFromAnEditorItShowsTheDocumentsRateAndRule)
{
    chooseMaker();
    gRato = 7500;
    gPaintRato = 7500;
    gRoundPos = 2;
    gRoundMode = 3;
    auto& editor = vb::form<road::FakeEditor>();
    editor.Show();
    // The paint-editor flag is set as a double-click in that editor would set it. OK must clear it
    // again.
    gRatoFromPaint = true;
    dlgRato::showAs(RatoMode::ChangeRate, &editor);
    auto& d = vb::form<dlgRato>();
    // The rate box shows gRato. opt1[2] follows place 2 and opt2[2] follows mode 3 (index plus
    // one).
    EXPECT_EQ(d.txtRato->Text(), QStringLiteral("7500"));
    EXPECT_TRUE(d.opt1[2]->Value());
    EXPECT_TRUE(d.opt2[2]->Value());
    EXPECT_TRUE(d.opt2[2]->isEnabled());
    d.txtRato->setText(QStringLiteral("7600"));
    d.OKButton->click();
    EXPECT_EQ(gRato, 7600);
    EXPECT_EQ(gPaintRato, 7600);
    EXPECT_EQ(gRoundPos, 2);
    EXPECT_EQ(gRoundMode, 3);
    EXPECT_FALSE(gRatoFromPaint);
    EXPECT_EQ(gDocState, DocStateNamed);
    // OK in ChangeRate mode stores the rate in both globals and makes the passed editor the active
    // form again.
    EXPECT_EQ(vb::FormRegistry::instance().activeForm(), &editor);
}

// An estimate without a rate yet (an editor's rate dialog cancelled) shows none when the rate box
// is double-clicked, not a rate of 0; OK on the empty box asks for one.
TEST_F(DlgRatoTest, OpenedFromAnEditorWithoutARateItShowsNone)
{
    chooseMaker();
    // A stored rate of 0 is shown as an empty box, which then raises the empty-rate question on
    // OK.
    gRato = 0;
    gPaintRato = 0;
    auto& editor = vb::form<road::FakeEditor>();
    editor.Show();
    gRatoFromPaint = true;
    dlgRato::showAs(RatoMode::ChangeRate, &editor);
    auto& d = vb::form<dlgRato>();
    EXPECT_EQ(d.txtRato->Text(), QString());
    msg.answer(vb::vbYes);
    ui::click(d.OKButton);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("レートが入力されておりません。入力しますか？"));
    EXPECT_TRUE(vb::isLoaded<dlgRato>());
    // Closes the dialog left open by the Yes answer.
    ui::click(d.CancelButton);
}

TEST_F(DlgRatoTest, RuleOutsideTheOptionsLeavesThatGroupUncheckedAndUnchanged)
{
    chooseMaker();
    gPaintRato = 7500;
    gRoundPos = 1;
    // No mode option has the value 7, so no opt2 button can stand for it.
    gRoundMode = 7;
    gRatoFromSakusei = true;
    dlgRato::showAs(RatoMode::ChangeRate);
    auto& d = vb::form<dlgRato>();
    // With no mode option checked, OK has nothing to read from that group and keeps 7.
    for (auto* o : d.opt2) EXPECT_FALSE(o->Value());
    d.OKButton->click();
    EXPECT_EQ(gRoundPos, 1);
    EXPECT_EQ(gRoundMode, 7);
}

// The mode alone (no called-from flag) must start from the document's rule just the same: a
// place or mode the options cannot show leaves its group without a choice, and OK keeps both.
TEST_F(DlgRatoTest, EditorModeWithoutAFlagShowsOnlyTheDocumentsRule)
{
    // checkedPlace and checkedMode are the option indexes expected to be on, or -1 for none.
    struct Case {
        int16_t pos;
        int16_t mode;
        int checkedPlace;  // -1: none
        int checkedMode;   // -1: none
    };
    // {1, 7}: place 1 checks opt1[1] and mode 7 checks nothing. {5, 2}: place 5 checks nothing and
    // mode 2 checks opt2[1]. {2, 3}: both groups check index 2.
    const Case cases[] = {{1, 7, 1, -1}, {5, 2, -1, 1}, {2, 3, 2, 2}};
    chooseMaker();
    auto& editor = vb::form<road::FakeEditor>();
    editor.Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pos) + "/" + std::to_string(c.mode));
        gPaintRato = 7500;
        gRoundPos = c.pos;
        gRoundMode = c.mode;
        dlgRato::showAs(RatoMode::ChangeRate, &editor);
        auto& d = vb::form<dlgRato>();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(d.opt1[i]->Value(), i == c.checkedPlace) << "place " << i;
            EXPECT_EQ(d.opt2[i]->Value(), i == c.checkedMode) << "mode " << i;
        }
        // "なし" not chosen: the mode options are usable
        for (auto* o : d.opt2) EXPECT_TRUE(o->isEnabled());
        d.OKButton->click();
        EXPECT_EQ(gRoundPos, c.pos);
        EXPECT_EQ(gRoundMode, c.mode);
    }
}

// Cancel and the close box return to whoever asked; only the new road abandons the estimate.
TEST_F(DlgRatoTest, CancelAndCloseBoxByCaller)
{
    // Each caller is run once with Cancel and once with the close box, making ten cases.
    enum class Caller { NewRoad, WorkEditorDoubleClick, PaintEditorDoubleClick, EditorWithoutRate, PlainModal };
    struct Case {
        Caller caller;
        bool closeBox;
    };
    std::vector<Case> cases;
    for (Caller c : {Caller::NewRoad, Caller::WorkEditorDoubleClick, Caller::PaintEditorDoubleClick, Caller::EditorWithoutRate,
                     Caller::PlainModal})
        for (bool closeBox : {false, true}) cases.push_back({c, closeBox});

    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.caller)) + (c.closeBox ? " close box" : " cancel"));
        // The registry is reset so no form or handler carries over from the previous case.
        vb::FormRegistry::instance().resetForTesting();
        gDocState = DocStateNamed;
        gRato = 7000;
        gPaintRato = 7000;
        gRoundPos = 1;
        gRoundMode = 2;
        vb::form<frmMitumori>().Show();
        auto& editor = vb::form<road::FakeEditor>();
        editor.Show();
        // Kept so that a later activation count can prove the editor was activated again.
        const int activationsBefore = editor.activations;
        // Types a new rate and changes the place before leaving, so the unchanged globals prove
        // nothing typed was stored.
        auto answer = [&c](dlgRato& d) {
            d.txtRato->setText(QStringLiteral("9000"));
            d.opt1[0]->setValue(true);
            if (c.closeBox) d.close();
            else d.CancelButton->click();
        };
        switch (c.caller) {
        case Caller::NewRoad:
            dlgRato::showAs(RatoMode::NewRoad);
            answer(vb::form<dlgRato>());
            break;
        case Caller::WorkEditorDoubleClick:
            gRatoFromSakusei = true;
            dlgRato::showAs(RatoMode::ChangeRate, &editor);
            answer(vb::form<dlgRato>());
            break;
        case Caller::PaintEditorDoubleClick:
            gRatoFromPaint = true;
            dlgRato::showAs(RatoMode::ChangeRate, &editor);
            answer(vb::form<dlgRato>());
            break;
        case Caller::EditorWithoutRate:
            // NeedRate and a plain modal Show block until the dialog closes, so the answer is
            // registered to run when it is shown.
            vb::whenShown<dlgRato>(answer);
            dlgRato::showAs(RatoMode::NeedRate, &editor);
            break;
        case Caller::PlainModal:  // an editor that shows the dialog itself, without a mode
            vb::whenShown<dlgRato>(answer);
            vb::form<dlgRato>().Show(vb::vbModal, &editor);
            break;
        }
        EXPECT_FALSE(vb::isLoaded<dlgRato>());
        EXPECT_FALSE(gRatoFromSakusei);
        EXPECT_FALSE(gRatoFromPaint);
        EXPECT_EQ(gRato, 7000);
        EXPECT_EQ(gPaintRato, 7000);
        EXPECT_EQ(gRoundPos, 1);
        EXPECT_EQ(gRoundMode, 2);
        EXPECT_FALSE(vb::isLoaded<dlgCarType>());
        // Only an abandoned new road drops the document state to none and shows dlgHajime. Every
        // other caller goes back to its editor.
        if (c.caller == Caller::NewRoad) {
            EXPECT_EQ(gDocState, DocStateNone);
            EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
        } else {
            EXPECT_EQ(gDocState, DocStateNamed);
            EXPECT_FALSE(vb::isLoaded<dlgHajime>());
            EXPECT_EQ(vb::FormRegistry::instance().activeForm(), &editor);
            EXPECT_GT(editor.activations, activationsBefore);
        }
    }
}

}  // namespace
