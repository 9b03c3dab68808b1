// The painting editor's OK with a line typed and not added: the line is never dropped without
// a word.
#include "core/documentlines.h"
#include "painting_support.h"
#include "unaddedline.h"

#include <optional>

namespace {

class UnaddedLineTest : public PaintingTest {
protected:
    // The sample estimate is loaded once per test, so each answer below starts its editor on the
    // same document.
    void SetUp() override
    {
        PaintingTest::SetUp();
        pt::sampleDocument();
    }
};

TEST_F(UnaddedLineTest, OkAsksToAddTheLineLeaveItOutOrGoBack)
{
    // Each scripted answer runs one round: one line added, a second typed but not added, then OK.
    // The answer's own fields give the expected outcome.
    for (const UnaddedAnswer& c : kUnaddedAnswers) {
        SCOPED_TRACE(c.name);
        // Stored rows are cleared before each round, so gPaintRows and the last stored row come
        // from this round's OK alone.
        gPaintRows = 0;
        gPaintLines.redim(0, 9);
        auto& f = pt::openEditor();
        pt::addLine(f, {.name = "ﾌｰﾄﾞ", .labour = "8000"});
        std::optional<NoRoomForMore> full;
        // For a refused answer, a NoRoomForMore is set up from the work subtotal and the editor's
        // subtotal caption (0 when it does not parse as an amount). It is set up before the second
        // line is typed and kept until the round ends.
        if (c.refused) full.emplace(gWorkSubTotal, document::lineAmount(f.lblSSum->Caption()).value_or(0));
        pt::typeLine(f, {.name = "ﾙｰﾌ", .labour = "9000"});
        msg.clear();
        msg.answer(c.answer);
        // A refused answer raises one more box, so a second answer, OK, is queued behind the
        // first.
        if (c.refused) msg.answer(vb::vbOK);
        ui::click(f.cmdOK);
        processEvents();
        expectAskedAboutUnaddedLine(msg, c.refused);
        if (HasFatalFailure()) return;
        // A negative stored count marks the answer that goes back: the editor stays open with the
        // typed line still in its boxes and nothing stored. Cancel then closes it before the next
        // round.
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
        // Column 2 of the last stored row holds the name. With 2 rows the typed ﾙｰﾌ was added;
        // with 1 only ﾌｰﾄﾞ was stored.
        EXPECT_EQ(gPaintLines.at(c.storedLines - 1, 2), c.storedLines == 2 ? QStringLiteral("ﾙｰﾌ") : QStringLiteral("ﾌｰﾄﾞ"));
    }
}

}  // namespace
