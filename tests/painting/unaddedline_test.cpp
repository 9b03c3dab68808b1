// The painting editor's OK with a line typed and not added: the line is never dropped without
// a word.
#include "painting_support.h"

namespace {

class UnaddedLineTest : public PaintingTest {
protected:
    void SetUp() override
    {
        PaintingTest::SetUp();
        pt::sampleDocument();
    }
};

TEST_F(UnaddedLineTest, OkAsksToAddTheLineLeaveItOutOrGoBack)
{
    const struct {
        const char* name;
        int answer;
        int storedLines;  // -1: the editor stays open
    } cases[] = {
        {"はい adds it", vb::vbYes, 2},
        {"いいえ leaves it out", vb::vbNo, 1},
        {"キャンセル goes back to it", vb::vbCancel, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gPaintRows = 0;
        gPaintLines.redim(0, 9);
        auto& f = pt::openEditor();
        pt::addLine(f, {.name = "ﾌｰﾄﾞ", .labour = "8000"});
        pt::typeLine(f, {.name = "ﾙｰﾌ", .labour = "9000"});
        msg.clear();
        msg.answer(c.answer);
        ui::click(f.cmdOK);
        processEvents();
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("追加されていない行があります。"))) << msg.last().text.toStdString();
        EXPECT_EQ(msg.last().style, vb::vbYesNoCancel | vb::vbQuestion);
        if (c.storedLines < 0) {
            ASSERT_TRUE(vb::isLoaded<frmPaint>());
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.lineCount(), 1);
            EXPECT_EQ(f.txtBuimei->Text(), QStringLiteral("ﾙｰﾌ"));
            EXPECT_EQ(f.txtKoutin->Text(), QStringLiteral("9000"));
            EXPECT_EQ(gPaintRows, 0);
            ui::click(f.cmdCancel);
            processEvents();
            continue;
        }
        EXPECT_FALSE(vb::isLoaded<frmPaint>());
        EXPECT_EQ(gPaintRows, c.storedLines);
        EXPECT_EQ(gPaintLines.at(c.storedLines - 1, 2), c.storedLines == 2 ? QStringLiteral("ﾙｰﾌ") : QStringLiteral("ﾌｰﾄﾞ"));
    }
}

}  // namespace
