#include "apptest.h"
#include "core/inputhelpers.h"
#include "platform/forms/screen.h"

#include <QObject>

class InputHelpersTest : public AppTest {};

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
