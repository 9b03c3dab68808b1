// What the painting editor hands to the document: OK stores the painting estimate, a reopening
// restores it exactly, and キャンセル leaves the document as it was, whatever was changed.
#include "core/estimatedisplay.h"
#include "painting/dlgToryo.h"
#include "painting_support.h"
#include "platform/forms/msgbox.h"

namespace {

using pt::addLine;
using pt::choose;

// Each test starts from the default sample document, ﾒﾀﾘｯｸ with ﾌｯｿｺｰﾄ at rate 5000;
// enterSampleEstimate stores a known estimate that later tests compare against.
class PaintDocumentTest : public PaintingTest {
protected:
    void SetUp() override
    {
        PaintingTest::SetUp();
        pt::sampleDocument();
    }

    // A painting estimate with a base addition, both check box additions and three kinds of
    // line, stored by OK.
    void enterSampleEstimate()
    {
        auto& f = pt::openEditor();
        choose(f.cboToryo, QStringLiteral("2K"));
        choose(f.cboMai, QStringLiteral("3"));
        // With both check boxes on, the 2-coat and low-hiding additions take their table indexes
        // 0.30 and 0.50.
        ui::click(f.chk2s);
        ui::click(f.chkT);
        addLine(f, {.bui = "右", .name = "ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ", .buhin = "新品", .hani = "1/1", .index = "1.8"});
        addLine(f, {.name = "ﾓｰﾙ", .labour = "2500"});
        // chkZ is on at opening, so this click turns it off; the third line is then given its
        // material, 800, directly.
        ui::click(f.chkZ);
        addLine(f, {.name = "ﾄﾞｱﾐﾗｰ", .index = "0.5", .material = "800"});
        ui::click(f.cmdOK);
        // Pending events run first; the check below needs the editor unloaded after OK.
        processEvents();
        ASSERT_FALSE(vb::isLoaded<frmPaint>());
    }
};

TEST_F(PaintDocumentTest, OkOnAnUntouchedFirstOpeningStoresAnEmptyEstimate)
{
    // A solid paint kind makes the editor preselect 速乾 without a lookup, so the stored type is 速乾
    // with no panel count, index or amount.
    gHeader[14] = QStringLiteral("ｿﾘｯﾄﾞ");
    auto& f = pt::openEditor();
    ui::click(f.cmdOK);
    processEvents();
    EXPECT_FALSE(vb::isLoaded<frmPaint>());
    EXPECT_TRUE(vb::form<frmMitumori>().isVisible());
    EXPECT_TRUE(gPaintEntered);
    EXPECT_EQ(gPaintKoutinSum, 0);
    EXPECT_EQ(gPaintZairyoSum, 0);
    EXPECT_EQ(gPaintSubTotal, 0);
    EXPECT_EQ(gKasanSum, 0);
    EXPECT_EQ(gBumpaSum, 0);
    EXPECT_EQ(gPaintRows, 0);
    // With no lines, the line array still has one row, row 0, of ten columns (0 to 9).
    EXPECT_EQ(gPaintLines.ubound1(), 0);
    EXPECT_EQ(gPaintLines.ubound2(), 9);
    // Settings 0 and 1 are the two check boxes, 2 and 3 the type and panel count, and 4 to 9 the
    // index and amount pairs of the base, low-hiding and 2-coat additions.
    EXPECT_EQ(gPaintSettings, (std::array<QString, 11>{"0", "0", "速乾", "", "", "", "", "", "", "", ""}));
    // These are the ｿﾘｯﾄﾞ figures with ﾌｯｿｺｰﾄ: base surcharge 0.2, material surcharge 0.05, and
    // coefficient 0.35, which is 0.30 + 0.05.
    EXPECT_EQ(gKoukinoKiso, QStringLiteral("0.2"));
    EXPECT_EQ(gKoukinoZairyo, QStringLiteral("0.05"));
    EXPECT_EQ(gZairyoKeisu, QStringLiteral("0.35"));
}

TEST_F(PaintDocumentTest, OkStoresTheSumsLinesAndSettingsAndTheMainFormShowsThem)
{
    enterSampleEstimate();
    // 普通/ﾒﾀﾘｯｸ/2K/3 panels 1.40 + ﾌｯｿｺｰﾄ 0.25 = 1.65 (8,250); 2-coat 0.30 (1,500); low-hiding
    // 0.50 (2,500): additions 12,250. Lines 9,000 + 2,500 + 2,500 = 14,000. Material 0.41 of
    // 26,250 = 10,762. Subtotal 37,012.
    EXPECT_EQ(gKasanSum, 12250);
    EXPECT_EQ(gPaintKoutinSum, 14000);
    EXPECT_EQ(gPaintZairyoSum, 10762);
    EXPECT_EQ(gPaintSubTotal, 37012);
    EXPECT_EQ(gPaintRows, 3);
    EXPECT_EQ(gPaintSettings, (std::array<QString, 11>{"1", "1", "2K", "3", "1.65", "8,250", "0.50", "2,500", "0.30", "1,500", ""}));
    // Line columns used here: 2 the name, 7 the labour as plain digits, 8 the material with
    // separators.
    EXPECT_EQ(gPaintLines.at(0, 2), QStringLiteral("ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ"));
    EXPECT_EQ(gPaintLines.at(0, 7), QStringLiteral("9000"));
    // 3,690 is 9,000 × 0.41, the ﾒﾀﾘｯｸ coefficient with ﾌｯｿｺｰﾄ; the third line keeps its typed 800
    // because its material was entered directly.
    EXPECT_EQ(gPaintLines.at(0, 8), QStringLiteral("3,690"));
    EXPECT_EQ(gPaintLines.at(2, 8), QStringLiteral("800"));
    // Row 3, one past the last line, exists and is empty, as row 0 did for an empty estimate.
    EXPECT_EQ(gPaintLines.at(3, 0), QString());
    EXPECT_EQ(gKoukinoKiso, QStringLiteral("0.25"));
    EXPECT_EQ(gKoukinoZairyo, QStringLiteral("0.06"));

    auto& main = vb::form<frmMitumori>();
    EXPECT_EQ(main.lblPaint->Caption(), QStringLiteral("26,250"));  // labour and additions
    EXPECT_EQ(main.lblZairyo->Caption(), QStringLiteral("10,762"));
    EXPECT_EQ(main.lblPKei->Caption(), QStringLiteral("37,012"));
    // Row 1 of the main grid holds the heading, so the first line is row 2 and the third line is
    // row 4.
    EXPECT_EQ(main.HFlgSS->TextMatrix(1, 2), QStringLiteral("－　塗　装　内　容　－"));
    EXPECT_EQ(main.HFlgSS->TextMatrix(2, 2), QStringLiteral("ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ"));
    EXPECT_EQ(main.HFlgSS->TextMatrix(2, 6), QStringLiteral("9,000"));
    EXPECT_EQ(main.HFlgSS->TextMatrix(4, 9), QStringLiteral("800"));
}

TEST_F(PaintDocumentTest, OkThenReopenThenOkLeavesEveryPaintingVariableUnchanged)
{
    enterSampleEstimate();
    const ModuleVariables stored = moduleVariables();

    auto& f = pt::openEditor();
    EXPECT_EQ(f.lineCount(), 3);
    // The next line number is 4 after three restored lines, where a first opening shows 1.
    EXPECT_EQ(f.lblGNo->Caption(), QStringLiteral("4"));
    EXPECT_EQ(f.chk2s->Value(), 1);
    EXPECT_EQ(f.chkT->Value(), 1);
    EXPECT_TRUE(f.txt2Solid->isEnabled());
    EXPECT_EQ(f.cboToryo->Text(), QStringLiteral("2K"));
    EXPECT_EQ(f.cboMai->Text(), QStringLiteral("3"));
    EXPECT_EQ(f.lblKiso->Caption(), QStringLiteral("8,250"));
    EXPECT_EQ(f.lblKKSisuSum->Caption(), QStringLiteral("12,250"));
    EXPECT_EQ(f.lblTSum->Caption(), QStringLiteral("14,000"));
    EXPECT_EQ(f.lblZSum->Caption(), QStringLiteral("10,762"));
    EXPECT_EQ(f.lblSSum->Caption(), QStringLiteral("37,012"));
    ui::click(f.cmdOK);
    processEvents();
    // paintingDifferences names the variables that differ; an empty list means OK on an unchanged
    // reopening rewrote every one identically.
    EXPECT_EQ(pt::paintingDifferences(stored, moduleVariables()), QStringList());

    // Also after the rate has changed: the stored figures are shown and stored again.
    gRato = 6000;
    gPaintRato = 6000;
    auto& g = pt::openEditor();
    // 8,250 is 1.65 at the old rate 5000, and at 6000 it would be 9,900, so the stored amounts are
    // shown rather than priced again.
    EXPECT_EQ(g.lblKiso->Caption(), QStringLiteral("8,250"));
    EXPECT_EQ(g.lblSSum->Caption(), QStringLiteral("37,012"));
    ui::click(g.cmdOK);
    processEvents();
    QStringList differences = pt::paintingDifferences(stored, moduleVariables());
    // Both rates were changed by the test itself, so only they may differ.
    differences.removeAll(QStringLiteral("gRato"));
    differences.removeAll(QStringLiteral("gPaintRato"));
    EXPECT_EQ(differences, QStringList());
}

TEST_F(PaintDocumentTest, CancelOnAFirstOpeningLeavesTheDocumentAsItWas)
{
    // This is taken before the first opening, so any painting variable the editor changes must be
    // back after キャンセル.
    const ModuleVariables before = moduleVariables();
    auto& f = pt::openEditor();
    choose(f.cboToryo, QStringLiteral("2K"));
    choose(f.cboMai, QStringLiteral("2"));
    addLine(f, {.name = "ﾌｰﾄﾞ", .index = "1"});
    EXPECT_TRUE(gPaintEntered);  // the subtotal showed a value
    ui::click(f.cmdCancel);
    processEvents();
    EXPECT_FALSE(vb::isLoaded<frmPaint>());
    EXPECT_EQ(pt::paintingDifferences(before, moduleVariables()), QStringList());
    EXPECT_FALSE(gPaintEntered);
    auto& main = vb::form<frmMitumori>();
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.lblPaint->Caption().isEmpty());
    EXPECT_TRUE(main.lblPKei->Caption().isEmpty());

    // The next opening is a first opening again.
    auto& g = pt::openEditor();
    // No line, no base index and a disabled 2-coat box: nothing of the cancelled entry is shown
    // again.
    EXPECT_EQ(g.lineCount(), 0);
    EXPECT_TRUE(g.txtKisoSisu->Text().isEmpty());
    EXPECT_FALSE(g.txt2Solid->isEnabled());
}

TEST_F(PaintDocumentTest, CancelAfterChangesLeavesTheDocumentExactlyAsItWas)
{
    enterSampleEstimate();
    // This is taken after the stored estimate, so the comparison checks that キャンセル restores it
    // rather than an empty document.
    const ModuleVariables before = moduleVariables();
    auto& f = pt::openEditor();
    ui::click(f.chk2s);
    choose(f.cboMai, QString());
    // Opening row 0 and answering Yes deletes the first stored line; the answer is queued before
    // the click because the confirmation waits for one.
    ui::doubleClickRow(f.HFlg3->table(), 0);
    msg.answer(vb::vbYes);
    ui::click(f.cmdDel);
    addLine(f, {.name = "ﾙｰﾌﾊﾟﾈﾙ", .index = "3"});
    // This checks that the edits really changed the subtotal, so the comparison after キャンセル proves
    // something.
    EXPECT_NE(f.lblSSum->Caption(), QStringLiteral("37,012"));
    ui::click(f.cmdCancel);
    processEvents();
    EXPECT_EQ(pt::paintingDifferences(before, moduleVariables()), QStringList());
    EXPECT_EQ(vb::form<frmMitumori>().lblPKei->Caption(), QStringLiteral("37,012"));
}

TEST_F(PaintDocumentTest, CancelWhileALineIsOpenLeavesTheDocumentAsItWas)
{
    enterSampleEstimate();
    const ModuleVariables before = moduleVariables();
    auto& f = pt::openEditor();
    ui::doubleClickRow(f.HFlg3->table(), 0);
    // While a line is open for editing, OK is disabled but キャンセル stays usable, and the index typed
    // into that line must not reach the document.
    ASSERT_TRUE(f.lineOpenForEditing());
    EXPECT_FALSE(f.cmdOK->isEnabled());
    ASSERT_TRUE(f.cmdCancel->isEnabled());
    ui::type(f.txtSisu, QStringLiteral("9"));
    ui::click(f.cmdCancel);
    processEvents();
    EXPECT_FALSE(vb::isLoaded<frmPaint>());
    EXPECT_EQ(pt::paintingDifferences(before, moduleVariables()), QStringList());
}

TEST_F(PaintDocumentTest, CancelKeepsThePaintInformationConfirmedAtTheOpening)
{
    // Only the paint information stays; the next opening shows it (and asks only while the
    // high-function paint is still empty).
    const struct {
        const char* how;
        const char* highFunction;
        bool askedAgain;
    } cases[] = {{"without high-function paint", "", true}, {"with high-function paint", "ﾊｲﾚﾌｺｰﾄ", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        gSyasyu.clear();
        // The vehicle kind, colour, paint kind, high-function paint and the main form's colour box
        // are emptied, so every value seen afterwards came from the dialog.
        for (int i : {13, 14, 15}) gHeader[i].clear();
        vb::form<frmMitumori>().txtColer->setText(QString());
        const ModuleVariables before = moduleVariables();
        auto hook = ui::whenShown<dlgToryo>([&c](dlgToryo& d) {
            choose(d.cboJidousya, QStringLiteral("小型自動車"));
            choose(d.cboToryo, QStringLiteral("ﾒﾀﾘｯｸ"));
            if (*c.highFunction) choose(d.cboKoukino, QString::fromUtf8(c.highFunction));
            ui::type(d.txtIroNo, QStringLiteral("202"));
            ui::click(d.OKButton);
        });
        auto& f = pt::openEditor();
        EXPECT_EQ(f.lblSyasyu->Caption(), QStringLiteral("小型"));
        addLine(f, {.name = "ﾌｰﾄﾞ", .index = "1"});
        ui::click(f.cmdCancel);
        processEvents();
        // Only gSyasyu and gHeader differ: the dialog's facts stay while the line added in the
        // editor is dropped.
        EXPECT_EQ(pt::paintingDifferences(before, moduleVariables()), (QStringList{"gSyasyu", "gHeader"}));
        EXPECT_EQ(gSyasyu, QStringLiteral("小型"));
        EXPECT_EQ(gHeader[13], QStringLiteral("202"));
        EXPECT_EQ(gHeader[14], QStringLiteral("ﾒﾀﾘｯｸ"));
        EXPECT_EQ(gHeader[15], QString::fromUtf8(c.highFunction));
        EXPECT_EQ(vb::form<frmMitumori>().txtColer->Text(), QStringLiteral("202"));

        bool asked = false;
        vb::whenShown<dlgToryo>([&asked](dlgToryo& d) {
            asked = true;
            EXPECT_EQ(d.cboJidousya->Text(), QStringLiteral("小型自動車"));
            EXPECT_EQ(d.cboToryo->Text(), QStringLiteral("ﾒﾀﾘｯｸ"));
            EXPECT_EQ(d.txtIroNo->Text(), QStringLiteral("202"));
            ui::click(d.CancelButton);
        });
        auto& g = pt::openEditor();
        // asked stays false when the dialog is not shown; when it is shown, it opens on the
        // confirmed values and is cancelled.
        EXPECT_EQ(asked, c.askedAgain);
        EXPECT_EQ(g.lbl3->Caption(), QStringLiteral("202"));
        EXPECT_EQ(g.lbl4->Caption(), QStringLiteral("ﾒﾀﾘｯｸ"));
        EXPECT_EQ(g.lblSyasyu->Caption(), QStringLiteral("小型"));
        ui::click(g.cmdCancel);
        processEvents();
        vb::FormRegistry::instance().resetForTesting();
    }
}

}  // namespace
