#include "../worklines/worklines_support.h"
#include "apptest.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "core/inputhelpers.h"
#include "mitumori_support.h"
#include "platform/forms/screen.h"
#include "ui.h"
#include "worklines/frmSakusei.h"

#include <QObject>
#include <QTest>

class InputHelpersTest : public AppTest {
protected:
    void TearDown() override
    {
        closeSharedConnections();
        AppTest::TearDown();
    }
};

TEST_F(InputHelpersTest, KeepNumericRemovesEachBadCharacterWithABeep)
{
    struct Case {
        const char* typed;
        const char* result;
        int beeps;
    } cases[] = {
        {"-12", "-12", 0},   {"1-2", "12", 1},    {"1a2b", "12", 2},   {"1,000", "1000", 1},
        {"1 2", "12", 1},    {"1/2", "12", 1},    {"１２", "12", 0},     {"1.2.3", "1.2.3", 0},
        {".", ".", 0},       {"-", "-", 0},       {"", "", 0},         {"(12)+", "12", 3},
        {"12円", "12", 1},   {"－１．５", "-1.5", 0}, {"１ａ", "1", 1},
    };
    for (const auto& c : cases) {
        vb::TextBox box;
        QObject::connect(&box, &vb::TextBox::Change, [&box] { KeepNumeric(&box); });
        const int before = vb::beepCount();
        box.setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(box.Text(), QString::fromUtf8(c.result)) << c.typed;
        EXPECT_EQ(vb::beepCount() - before, c.beeps) << c.typed;
        EXPECT_EQ(box.SelStart(), box.Text().size()) << c.typed;
    }
}

TEST_F(InputHelpersTest, FormatSisuTextAndSelectAll)
{
    struct Case {
        const char* text;
        const char* formatted;
    } cases[] = {{"1.5", "1.50"}, {"2", "2.00"}, {"", ""}, {"abc", "abc"}, {"1.005", "1.01"}, {"-.5", "-0.50"}, {"-", "-"}};
    for (const auto& c : cases) {
        vb::TextBox box;
        box.setText(QString::fromUtf8(c.text));
        FormatSisuText(&box);
        EXPECT_EQ(box.Text(), QString::fromUtf8(c.formatted));
    }
    vb::TextBox box;
    box.setText(QStringLiteral("12.50"));
    SelectAllTextBox(&box);
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 5);
    SelectAllText(nullptr);  // any control, failures ignored
}

// A box that selects its text when it gets the focus does so for a click as for Tab: what is
// typed after the click takes the place of the figure, not its side. A click into the box that
// has the focus already puts the caret where it lands.
TEST_F(InputHelpersTest, AClickIntoABoxSelectsItsTextAsTabDoes)
{
    wl::sampleDocument();
    mitumori::loadSampleDocument();
    gEditMode = true;
    auto& main = vb::form<frmMitumori>();
    main.Show();
    ShowLoadedEstimate();
    const auto clickAt = [](vb::TextBox* box, QPoint at) {
        if (!ui::reachable(box)) return;
        QTest::mousePress(box, Qt::LeftButton, {}, at);
        QTest::mouseRelease(box, Qt::LeftButton, {}, at);
    };
    // A click into the box from another, then the typed figure.
    const auto clickAndType = [&](vb::TextBox* box, const char* shown, const char* typed, const char* result) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->Text(), QString::fromUtf8(shown));
        EXPECT_FALSE(box->hasFocus());
        clickAt(box, box->rect().center());
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), QString::fromUtf8(shown));
        ui::type(box, QString::fromUtf8(typed));
        EXPECT_EQ(box->Text(), QString::fromUtf8(result));
    };
    clickAndType(main.txtNebiki2, "3380", "1000", "1000");
    clickAndType(main.txtAzukari, "50,000", "5000", "5000");
    EXPECT_EQ(gNebiki, QStringLiteral("1000"));
    EXPECT_EQ(gAzukari, QStringLiteral("5000"));

    // The click that gave the focus selected; the next one, at the end of the text, puts the
    // caret there, and a digit typed then is added.
    vb::TextBox* box = main.txtAzukari;
    clickAt(box, QPoint(box->width() - 3, box->height() / 2));
    EXPECT_FALSE(box->hasSelectedText());
    ui::type(box, QStringLiteral("1"));
    EXPECT_EQ(box->Text(), QStringLiteral("50001"));

    // The work-line editor's index box.
    ui::click(main.cmdSagyo);
    auto& editor = vb::form<frmSakusei>();
    ui::type(editor.txtSisu, QStringLiteral("1.26"));
    ui::focus(editor.txtKoutin);
    clickAndType(editor.txtSisu, "1.26", "2", "2");
    ui::tab(editor.txtSisu);
    EXPECT_EQ(editor.txtSisu->Text(), QStringLiteral("2.00"));
    ui::click(editor.cmdCancel);
}

// A point typed is a fraction begun wherever it stands, alone too ("." on the way to ".5"): it is
// named as a fraction, never read as the whole number before it or as no number at all.
TEST(TypedFraction, APointAloneIsAFractionBegunAsFiveAndAPointIs)
{
    const struct {
        const char* text;
        bool fraction;
    } cases[] = {
        {".", true},  {"-.", true},  {"．", true},  {" . ", true}, {"0.", true},  {"5.", true}, {".5", true},
        {"0.5", true}, {"5", false}, {"0", false}, {"-", false},  {"", false},   {"a.", false}, {"..", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(hasTypedFraction(text), c.fraction) << c.text;
        const QString words = c.fraction ? QStringLiteral("値引き額は円単位の整数で入力してください（小数は使えません）。") : QString();
        EXPECT_EQ(notWholeReason(text, QStringLiteral("値引き額"), true), words) << c.text;
    }
    EXPECT_EQ(notCountReason(QStringLiteral("."), QStringLiteral("たて")), QStringLiteral("たては整数で入力してください（小数は使えません）。"));
}
