// Every total of the estimate is an amount: whatever the user enters that would take one of
// them beyond an amount is refused, with the total named, and nothing of it is kept.
#include "../painting/painting_support.h"
#include "../worklines/worklines_support.h"

#include "core/dlgHikazei.h"
#include "dbstates.h"
#include "platform/files/files.h"
#include "core/estimatetotals.h"
#include "platform/vb/strarray.h"

#include <functional>

namespace {

// Shared connections are closed before the base teardown, the same step the loop below repeats
// before each road, so no road's connections are still open when the test ends.
class TotalsLimitTest : public AppTest {
protected:
    void TearDown() override
    {
        closeSharedConnections();
        AppTest::TearDown();
    }
};

// One case of the test: a trace name, figures that fit, the user's entry with OK already queued
// for the warning, the exact warning text, and checks that the forms and globals still hold the
// figures from before the entry.
struct Road {
    const char* name;
    std::function<void()> document;  // the document's figures, which fit
    std::function<void()> enter;     // the entry, as the user makes it, answering the warning
    const char* message;
    std::function<void()> nothingKept;
};

// Looked up through vb::form on every call rather than kept in a variable, since the loop resets
// the form registry before each road.
frmMitumori& mainForm() { return vb::form<frmMitumori>(); }

// Line k (0-based) of a document's lines: its number and these cells.
void setLine(vb::StrArray2D& lines, int k, std::initializer_list<std::pair<int, const char*>> cells)
{
    // Column 0 takes the 1-based line number, so k = 0 is written as "1"; only the listed columns
    // are set, and the rest keep what redim left in them.
    lines.set(k, 0, QString::number(k + 1));
    for (const auto& [col, text] : cells) lines.set(k, col, QString::fromUtf8(text));
}

TEST_F(TotalsLimitTest, AnEntryThatTakesATotalBeyondAnAmountIsRefused)
{
    const Road roads[] = {
        {"a work line: A+B",
         [] {
             // The painting subtotal is set close to the amount, so one work line can take A+B
             // past it.
             wl::sampleDocument();
             gPaintSubTotal = 1'200'000'000;
         },
         [this] {
             auto& e = wl::openEditorFromMainForm();
             ui::type(e.txtBTan, QStringLiteral("9999999"));
             ui::type(e.txtBKo, QStringLiteral("99"));
             // 9,999,999 × 99 gives the 989,999,901 shown before the add; with the painting's
             // 1,200,000,000, A+B would be 2,189,999,901.
             ASSERT_EQ(e.lblBKei->Caption(), QStringLiteral("989999901"));
             // The OK is queued before the click because the warning appears during it; every road
             // queues its answer ahead of the action that raises the box.
             msg.answer(vb::vbOK);
             ui::click(e.cmdAdd);
         },
         "合計金額(A+B)が大きすぎます。\r\nこの行は書き込めません。",
         [] {
             auto& e = vb::form<frmSakusei>();
             // No line was added and the sum label stays empty, which is how the editor stood
             // before the entry.
             EXPECT_EQ(e.lineCount(), 0);
             EXPECT_EQ(e.lblSSum->Caption(), QString());
         }},
        {"a painting line: A+B",
         [] {
             // The work subtotal plays the A side here, mirroring the first road.
             pt::sampleDocument(32767);
             gWorkSubTotal = 1'200'000'000;
         },
         [this] {
             auto& p = pt::openEditor();
             ui::type(p.txtSisu, QStringLiteral("30000"));
             // 30000 gives a labour line of 983,010,000; with the 1,200,000,000 of work, A+B would
             // be 2,183,010,000.
             ASSERT_EQ(p.lblTKei->Caption(), QStringLiteral("983010000"));
             msg.answer(vb::vbOK);
             ui::click(p.cmdAdd);
         },
         "合計金額(A+B)が大きすぎます。\r\nこの行は書き込めません。",
         [] {
             auto& p = vb::form<frmPaint>();
             EXPECT_EQ(p.lineCount(), 0);
             EXPECT_EQ(p.lblTSum->Caption(), QString());
         }},
        {"a work line of a negative amount deleted: tax included",
         [] {
             wl::sampleDocument();
             gWorkRows = 2;
             gWorkLines.redim(2, 10);
             // Two lines, 2,000,000,000 and a -100,000,000 discount; the parts sum and the work
             // subtotal are both set to the 1,900,000,000 they add up to.
             setLine(gWorkLines, 0, {{frmSakusei::colBuhin, "ﾎﾞﾃﾞｰ"}, {frmSakusei::colBuhinKei, "2,000,000,000"}});
             setLine(gWorkLines, 1, {{frmSakusei::colBuhin, "値引き"}, {frmSakusei::colBuhinKei, "-100,000,000"}});
             gBuhinSum = gWorkSubTotal = 1'900'000'000;
         },
         [this] {
             auto& e = wl::openEditorFromMainForm();
             // With the loop's gKData[11] of "10", the 1,900,000,000 subtotal is shown as
             // 2,090,000,000 tax included.
             ASSERT_EQ(mainForm().lblZkomi->Caption(), QStringLiteral("2,090,000,000"));
             ui::doubleClickRow(e.HFLg1->table(), 1);
             msg.answer(vb::vbOK);
             // Deleting the discount would raise the subtotal back to 2,000,000,000, and the
             // tax-included amount with it.
             ui::click(e.cmdDel);
         },
         "税込み金額が大きすぎます。\r\nこの行は削除できません。",
         [] {
             auto& e = vb::form<frmSakusei>();
             EXPECT_EQ(e.lineCount(), 2);
             EXPECT_EQ(e.HFLg1->TextMatrix(2, frmSakusei::colBuhinKei), QStringLiteral("-100,000,000"));
             EXPECT_EQ(e.lblSSum->Caption(), QStringLiteral("1,900,000,000"));
             // After the refusal both lines remain, the discount is still in grid row 2, and the
             // selected line is still open for editing.
             EXPECT_TRUE(e.lineOpenForEditing());
         }},
        {"a painting line of a negative labour deleted: tax included",
         [] {
             pt::sampleDocument();
             gWorkSubTotal = 600'000'000;
             gPaintEntered = true;
             gPaintRows = 2;
             gPaintLines.redim(2, 9);
             setLine(gPaintLines, 0, {{frmPaint::colBuimei, "ﾙｰﾌ"}, {frmPaint::colTKei, "1,000,000,000"}});
             setLine(gPaintLines, 1, {{frmPaint::colBuimei, "値引き"}, {frmPaint::colTKei, "-100,000,000"}});
             // Labour 900,000,000 (1,000,000,000 less the 100,000,000 discount) plus material
             // 368,999,997 gives the 1,268,999,997 subtotal; with 600,000,000 of work, A+B is
             // 1,868,999,997.
             gPaintKoutinSum = 900'000'000;
             gPaintZairyoSum = 368'999'997;
             gPaintSubTotal = 1'268'999'997;
         },
         [this] {
             auto& p = pt::openEditor();
             ASSERT_EQ(p.lblSSum->Caption(), QStringLiteral("1,268,999,997"));
             ui::doubleClickRow(p.HFlg3->table(), 1);
             msg.answer(vb::vbOK);
             // Removing the discount would lift labour to 1,000,000,000 and A+B to 1,968,999,997,
             // and the road's message says the tax-included amount would then be too large.
             ui::click(p.cmdDel);
         },
         "税込み金額が大きすぎます。\r\nこの行は削除できません。",
         [] {
             auto& p = vb::form<frmPaint>();
             EXPECT_EQ(p.lineCount(), 2);
             EXPECT_EQ(p.HFlg3->TextMatrix(2, frmPaint::colTKei), QStringLiteral("-100,000,000"));
             EXPECT_EQ(p.lblTSum->Caption(), QStringLiteral("900,000,000"));
             EXPECT_TRUE(p.lineOpenForEditing());
         }},
        {"a painting addition of a negative amount emptied: A+B",
         [] {
             pt::sampleDocument();
             gWorkSubTotal = 2'000'000'000;
             // Runs after the loop sets gKData[11] to "10", so this road's "0" is the one in
             // force.
             gKData[11] = QStringLiteral("0");
         },
         [this] {
             auto& p = pt::openEditor();
             ui::type(p.txtKisoSisu, QStringLiteral("-1000"));
             ui::type(p.txtSisu, QStringLiteral("21400"));
             ui::click(p.cmdAdd);
             // After the add the editor shows 143,820,000 as the subtotal, with the -5,000,000
             // that -1000 yields on lblKiso.
             ASSERT_EQ(p.lblSSum->Caption(), QStringLiteral("143,820,000"));
             msg.answer(vb::vbOK);
             // Select-all then Delete empties the field, which would drop the -5,000,000 it
             // contributes.
             ui::key(p.txtKisoSisu, Qt::Key_A, Qt::ControlModifier);
             ui::key(p.txtKisoSisu, Qt::Key_Delete);
         },
         "金額が大きすぎます。\r\n入力を確かめてください。",
         [] {
             auto& p = vb::form<frmPaint>();
             // The refused emptying leaves the field holding -1000, shown with two decimals.
             EXPECT_EQ(p.txtKisoSisu->Text(), QStringLiteral("-1000.00"));
             EXPECT_EQ(p.lblKiso->Caption(), QStringLiteral("-5,000,000"));
             EXPECT_EQ(p.lblSSum->Caption(), QStringLiteral("143,820,000"));
         }},
        {"a painting addition of a negative amount switched off: A+B",
         [] {
             pt::sampleDocument();
             gWorkSubTotal = 2'000'000'000;
             gKData[11] = QStringLiteral("0");
         },
         [this] {
             auto& p = pt::openEditor();
             // The first click turns the option on so txt2Solid can be filled; the second click
             // below tries to turn it off again.
             ui::click(p.chk2s);
             ui::key(p.txt2Solid, Qt::Key_A, Qt::ControlModifier);
             ui::type(p.txt2Solid, QStringLiteral("-1000"));
             ui::type(p.txtSisu, QStringLiteral("21400"));
             ui::click(p.cmdAdd);
             ASSERT_EQ(p.lblSSum->Caption(), QStringLiteral("143,820,000"));
             msg.answer(vb::vbOK);
             ui::click(p.chk2s);
         },
         "合計金額(A+B)が大きすぎます。\r\n入力を確かめてください。",
         [] {
             auto& p = vb::form<frmPaint>();
             // The check stays on and the field enabled, so the -5,000,000 it adds is still
             // counted.
             EXPECT_EQ(p.chk2s->Value(), 1);
             EXPECT_TRUE(p.txt2Solid->isEnabled());
             EXPECT_EQ(p.txt2Solid->Text(), QStringLiteral("-1000.00"));
             EXPECT_EQ(p.lbl2SolidSum->Caption(), QStringLiteral("-5,000,000"));
             EXPECT_EQ(p.lblSSum->Caption(), QStringLiteral("143,820,000"));
         }},
        {"painting lines priced while the material could not be read, then OK: A+B",
         [] {
             pt::sampleDocument();
             gWorkSubTotal = 2'000'000'000;
             gKData[11] = QStringLiteral("0");
         },
         [this] {
             // Declared outside the block so the editor can still be reached after the held
             // database is released at the block's end.
             frmPaint* p = nullptr;
             {
                 // Both objects live only inside the block: while PartDB.db is held, the editor
                 // cannot read its tables, and each box raised on the way is answered with OK.
                 const ShortBusyWait quick;
                 HeldDatabase other(files::path(QStringLiteral("temp/PartDB.db")));
                 ASSERT_TRUE(other.holding());
                 msg.answer(vb::vbOK);  // the tables cannot be read
                 p = &pt::openEditor();
                 msg.answer(vb::vbOK);
                 ui::type(p->txtSisu, QStringLiteral("21400"));
                 ui::click(p->cmdAdd);
                 ASSERT_EQ(p->lineCount(), 1);
                 // With the material unreadable the subtotal cannot be worked out, so the label
                 // shows the missing-value text instead of a number.
                 ASSERT_EQ(p->lblSSum->Caption(), totals::missingText());
             }
             // Boxes from the held-database stage are cleared, so the loop's check of exactly one
             // box sees only the warning raised by cmdOK.
             msg.clear();
             msg.answer(vb::vbOK);
             ui::click(p->cmdOK);
         },
         "合計金額(A+B)が大きすぎます。\r\n入力を確かめてください。",
         [] {
             ASSERT_TRUE(vb::isLoaded<frmPaint>());
             EXPECT_TRUE(vb::form<frmPaint>().isVisible());
             // The painting form stays open and nothing reaches the document: no painting rows and
             // a zero subtotal.
             EXPECT_EQ(gPaintRows, 0);
             EXPECT_EQ(gPaintSubTotal, 0);
         }},
        {"a non-taxable item of a negative amount deleted: the total",
         [] {
             gWorkSubTotal = 1'900'000'000;
             gHikazeiSet = true;
             gHikazeiRows = 2;
             gHikazei.redim(2, 2);
             setLine(gHikazei, 0, {{1, "自賠責保険"}, {2, "57,500,000"}});
             setLine(gHikazei, 1, {{1, "値引き"}, {2, "-1,000,000"}});
             // The item sum is the two lines, 57,500,000 less the 1,000,000 discount; deleting the
             // discount would raise it to 57,500,000.
             gHikazeiSum = 56'500'000;
         },
         [this] {
             ui::click(mainForm().cmsSyohiyo);
             auto& d = vb::form<dlgHikazei>();
             ASSERT_EQ(d.lblHSum->Caption(), QStringLiteral("56,500,000"));
             ui::doubleClickRow(d.HFLg1->table(), 1);
             msg.answer(vb::vbOK);
             ui::click(d.cmdDel);
         },
         "合計金額が大きすぎます。\r\nこの行は削除できません。",
         [] {
             auto& d = vb::form<dlgHikazei>();
             EXPECT_EQ(d.mRows, 2);
             // The discount line is still in grid row 2 and the sum label is unchanged.
             EXPECT_EQ(d.HFLg1->TextMatrix(2, 2), QStringLiteral("-1,000,000"));
             EXPECT_EQ(d.lblHSum->Caption(), QStringLiteral("56,500,000"));
             EXPECT_TRUE(d.cmdEdit->isVisible());
         }},
        {"a discount amount made smaller: tax included",
         [] {
             gWorkSubTotal = 1'953'000'000;
             gNebikiRitu = QStringLiteral("0");
             // A rate of "0" with an amount of 1,000,000 leaves 1,952,000,000 after discount,
             // which the loop's "10" shows as 2,147,200,000 tax included.
             gNebiki = QStringLiteral("1000000");
         },
         [this] {
             ASSERT_EQ(mainForm().lblZkomi->Caption(), QStringLiteral("2,147,200,000"));
             msg.answer(vb::vbOK);
             // A smaller discount would push the amount after discount and the tax-included amount
             // above the figures just shown.
             ui::type(mainForm().txtNebiki2, QStringLiteral("5"));
         },
         "税込み金額が大きすぎます。\r\n入力を確かめてください。",
         [] {
             auto& f = mainForm();
             // The field, the global and both labels all keep their earlier values; no part of the
             // refused entry is kept.
             EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("1000000"));
             EXPECT_EQ(gNebiki, QStringLiteral("1000000"));
             EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("1,952,000,000"));
             EXPECT_EQ(f.lblZkomi->Caption(), QStringLiteral("2,147,200,000"));
         }},
        {"a discount rate made smaller: tax included",
         [] {
             gWorkSubTotal = 2'100'000'000;
             gNebikiRitu = QStringLiteral("10");
             // A 10 percent rate on 2,100,000,000 is the 210,000,000 stored as the amount, leaving
             // 1,890,000,000, or 2,079,000,000 tax included.
             gNebiki = QStringLiteral("210000000");
         },
         [this] {
             ASSERT_EQ(mainForm().lblZkomi->Caption(), QStringLiteral("2,079,000,000"));
             msg.answer(vb::vbOK);
             // A smaller rate would mean a smaller discount, so the tax-included amount would
             // rise.
             ui::type(mainForm().txtNebiki1, QStringLiteral("1"));
         },
         "税込み金額が大きすぎます。\r\n入力を確かめてください。",
         [] {
             auto& f = mainForm();
             EXPECT_EQ(f.txtNebiki1->Text(), QStringLiteral("10"));
             EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("210000000"));
             EXPECT_EQ(gNebikiRitu, QStringLiteral("10"));
             EXPECT_EQ(gNebiki, QStringLiteral("210000000"));
             EXPECT_EQ(f.lblZkomi->Caption(), QStringLiteral("2,079,000,000"));
         }},
        {"a discount amount typed over a rate: tax included",
         [] {
             gWorkSubTotal = 2'100'000'000;
             gNebikiRitu = QStringLiteral("10");
             gNebiki = QStringLiteral("210000000");
         },
         [this] {
             msg.answer(vb::vbOK);
             // Here the amount field is typed over while a rate is set; the checks show neither
             // the rate nor the amount changes.
             ui::type(mainForm().txtNebiki2, QStringLiteral("1"));
         },
         "税込み金額が大きすぎます。\r\n入力を確かめてください。",
         [] {
             auto& f = mainForm();
             EXPECT_EQ(f.txtNebiki1->Text(), QStringLiteral("10"));
             EXPECT_EQ(gNebikiRitu, QStringLiteral("10"));
             EXPECT_EQ(f.txtNebiki2->Text(), QStringLiteral("210000000"));
             EXPECT_EQ(gNebiki, QStringLiteral("210000000"));
             EXPECT_EQ(f.lblNGo->Caption(), QStringLiteral("1,890,000,000"));
             EXPECT_EQ(f.lblZkomi->Caption(), QStringLiteral("2,079,000,000"));
         }},
        {"a non-taxable item: the total",
         [] { gWorkSubTotal = 1'900'000'000; },
         [this] {
             ASSERT_EQ(mainForm().lblKei->Caption(), QStringLiteral("2,090,000,000"));
             ui::click(mainForm().cmsSyohiyo);
             auto& d = vb::form<dlgHikazei>();
             // A 60,000,000 item added to the 1,900,000,000 document would take the total past the
             // amount.
             ui::type(d.txtKoumoku, QStringLiteral("自賠責保険"));
             ui::type(d.txtKingaku, QStringLiteral("60000000"));
             msg.answer(vb::vbOK);
             ui::click(d.cmdAdd);
         },
         "合計金額が大きすぎます。\r\nこの行は追加できません。",
         [this] {
             auto& d = vb::form<dlgHikazei>();
             EXPECT_EQ(d.mRows, 0);
             EXPECT_EQ(d.HFLg1->TextMatrix(1, 2), QString());
             EXPECT_EQ(d.lblHSum->Caption(), QString());
             // With the item refused, the dialog's OK asks a question; No is queued for it, and
             // neither the item sum nor the total changes. These boxes come after the loop's box
             // count was checked.
             msg.answer(vb::vbNo);  // the refused item is left out
             ui::click(d.cmdOK);
             EXPECT_EQ(gHikazeiSum, 0);
             EXPECT_EQ(mainForm().lblKei->Caption(), QStringLiteral("2,090,000,000"));
         }},
        {"a deposit below nothing: the amount to be paid",
         [] {
             gWorkSubTotal = 2'147'000'000;
             // No tax here, so the amount to be paid is the 2,147,000,000 subtotal less the
             // deposit.
             gKData[11] = QStringLiteral("0");
         },
         [this] {
             msg.answer(vb::vbOK);
             ui::type(mainForm().txtAzukari, QStringLiteral("-1000000"));
         },
         "総合計金額が大きすぎます。\r\n入力を確かめてください。",
         [] {
             auto& f = mainForm();
             // The field ends at -100000, not -1000000: each keystroke before the last was kept,
             // giving 2,147,100,000 to pay, and only the final zero, which would make it
             // 2,148,000,000, was refused.
             EXPECT_EQ(f.txtAzukari->Text(), QStringLiteral("-100000"));
             EXPECT_EQ(gAzukari, QStringLiteral("-100000"));
             EXPECT_EQ(f.lblSeikyu->Caption(), QStringLiteral("2,147,100,000"));
         }},
        {"a deposit beyond an amount, though the amount to be paid would fit: the deposit",
         [] {
             gWorkSubTotal = 2'000'000'000;
             gKData[11] = QStringLiteral("0");
         },
         [this] {
             msg.answer(vb::vbOK);
             // The full entry would make the deposit 2,200,000,000; the amount to be paid,
             // -200,000,000, would fit, but the deposit itself is beyond the amount.
             ui::type(mainForm().txtAzukari, QStringLiteral("2200000000"));
         },
         "預かり金額が大きすぎます。\r\n入力を確かめてください。",
         [] {
             auto& f = mainForm();
             // As above, only the last zero is refused: a 220,000,000 deposit is kept and
             // 2,000,000,000 - 220,000,000 leaves 1,780,000,000 to pay.
             EXPECT_EQ(f.txtAzukari->Text(), QStringLiteral("220000000"));
             EXPECT_EQ(gAzukari, QStringLiteral("220000000"));
             EXPECT_EQ(f.lblSeikyu->Caption(), QStringLiteral("1,780,000,000"));
         }},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        // Forms, shared connections, document globals and recorded boxes are all reset, so no road
        // sees what an earlier one left behind.
        vb::FormRegistry::instance().resetForTesting();
        closeSharedConnections();
        resetDocumentForTesting();
        msg.clear();
        gDocState = DocStateNamed;
        // Set before r.document() so a road can override it.
        gKData[11] = QStringLiteral("10");
        r.document();
        // The main form is shown only after the road's figures are in place, so it displays them.
        mainForm().Show();
        // Checks the road's own figures fit, so the warning can only come from the entry.
        ASSERT_TRUE(totals::ofDocument().fit());
        r.enter();
        // Exactly one box, the warning, answered with the OK the road queued.
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, QString::fromUtf8(r.message));
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_EQ(msg.last().title, QStringLiteral("警告"));
        r.nothingKept();
        // After the refusal the document's totals fit again, as they did before the entry.
        EXPECT_TRUE(totals::ofDocument().fit());
    }
}

}  // namespace
