// The paint information dialog shown by the painting editor when a paint fact is missing.
#include "painting/dlgToryo.h"
#include "painting_support.h"
#include "platform/forms/msgbox.h"

#include <QRegularExpression>

namespace {

using pt::choose;

// Every test starts from a sample document at rate 5000 with no vehicle kind, paint kind ﾒﾀﾘｯｸ and
// no high-function paint; each hook below relies on pt::openEditor asking for the paint
// information on such a document.
class DlgToryoTest : public PaintingTest {
protected:
    void SetUp() override
    {
        PaintingTest::SetUp();
        pt::sampleDocument(5000, "", "ﾒﾀﾘｯｸ", "");
    }
};

TEST_F(DlgToryoTest, OkWritesThePaintFactsIntoTheHeaderAndTheEditor)
{
    // The hook runs while the dialog is shown, before pt::openEditor returns, so every check of
    // the dialog's controls and the click that ends it sit inside it.
    auto hook = ui::whenShown<dlgToryo>([](dlgToryo& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("塗料情報"));
        // No vehicle kind is selected because the document has none; the colour 1F7 and the paint
        // kind come from the sample document.
        EXPECT_EQ(d.cboJidousya->ListIndex(), -1);
        EXPECT_EQ(d.txtIroNo->Text(), QStringLiteral("1F7"));
        EXPECT_EQ(d.cboToryo->Text(), QStringLiteral("ﾒﾀﾘｯｸ"));
        EXPECT_EQ(d.cboKoukino->Text(), QString());
        // The lists of paint kinds and high-function paints, in table order.
        ASSERT_EQ(d.cboToryo->ItemCount(), 4);
        EXPECT_EQ(d.cboToryo->List(3), QStringLiteral("3ｺｰﾄﾊﾟｰﾙ"));
        ASSERT_EQ(d.cboKoukino->ItemCount(), 2);
        choose(d.cboJidousya, QStringLiteral("軽自動車"));
        choose(d.cboToryo, QStringLiteral("2ｺｰﾄﾊﾟｰﾙ"));
        choose(d.cboKoukino, QStringLiteral("ﾊｲﾚﾌｺｰﾄ"));
        // Nothing reaches the document before OK.
        EXPECT_EQ(gSyasyu, QString());
        // Header 14 holds the paint kind and 15 the high-function paint; both still show the
        // document's values although the dialog now shows others.
        EXPECT_EQ(gHeader[14], QStringLiteral("ﾒﾀﾘｯｸ"));
        EXPECT_EQ(gHeader[15], QString());
        // Ctrl+A selects the shown 1F7 so that the typed 070 replaces it instead of being added to
        // it.
        ui::key(d.txtIroNo, Qt::Key_A, Qt::ControlModifier);
        ui::type(d.txtIroNo, QStringLiteral("070"));
        ui::click(d.OKButton);
    });
    auto& f = pt::openEditor();
    EXPECT_FALSE(vb::isLoaded<dlgToryo>());
    // OK stores the vehicle kind in the short form the editor shows, 軽自 for the list entry 軽自動車,
    // and the colour in header 13.
    EXPECT_EQ(gSyasyu, QStringLiteral("軽自"));
    EXPECT_EQ(gHeader[13], QStringLiteral("070"));
    EXPECT_EQ(gHeader[14], QStringLiteral("2ｺｰﾄﾊﾟｰﾙ"));
    EXPECT_EQ(gHeader[15], QStringLiteral("ﾊｲﾚﾌｺｰﾄ"));
    EXPECT_EQ(f.lblSyasyu->Caption(), QStringLiteral("軽自"));
    EXPECT_EQ(f.lbl3->Caption(), QStringLiteral("070"));
    EXPECT_EQ(f.lbl4->Caption(), QStringLiteral("2ｺｰﾄﾊﾟｰﾙ"));
    EXPECT_EQ(f.lbl5->Caption(), QStringLiteral("ﾊｲﾚﾌｺｰﾄ"));
    // The editor goes on loading with them: 0.40 + 0.10 and the base index of 軽自/2P.
    EXPECT_EQ(f.lblKsu->Caption(), QStringLiteral("0.50"));
    EXPECT_TRUE(f.lblKoukino->isVisible());
    choose(f.cboToryo, QStringLiteral("速乾"));
    choose(f.cboMai, QStringLiteral("1"));
    EXPECT_EQ(f.txtKisoSisu->Text(), QStringLiteral("1.10"));  // 0.80 + 0.30
    ui::click(f.cmdOK);
    // The main form's colour box shows the new colour number and keeps it.
    auto& main = vb::form<frmMitumori>();
    EXPECT_EQ(main.txtColer->Text(), QStringLiteral("070"));
    ui::click(main.cmdSave);
    EXPECT_EQ(gHeader[13], QStringLiteral("070"));
}

// Choices made and then cancelled leave the globals and the editor's labels on the document's
// values: no vehicle kind and ﾒﾀﾘｯｸ.
TEST_F(DlgToryoTest, CancelLeavesTheDocumentAndTheEditorAsTheyWere)
{
    auto hook = ui::whenShown<dlgToryo>([](dlgToryo& d) {
        choose(d.cboJidousya, QStringLiteral("小型自動車"));
        choose(d.cboToryo, QStringLiteral("ｿﾘｯﾄﾞ"));
        choose(d.cboKoukino, QStringLiteral("ﾌｯｿｺｰﾄ"));
        ui::click(d.CancelButton);
    });
    auto& f = pt::openEditor();
    EXPECT_EQ(gSyasyu, QString());
    EXPECT_EQ(gHeader[14], QStringLiteral("ﾒﾀﾘｯｸ"));
    EXPECT_EQ(gHeader[15], QString());
    EXPECT_TRUE(f.lblSyasyu->Caption().isEmpty());
    EXPECT_EQ(f.lbl4->Caption(), QStringLiteral("ﾒﾀﾘｯｸ"));
}

// The close box is refused naming the button that stops, as the dialog shows it; clicked, it
// closes the dialog.
TEST_F(DlgToryoTest, TheCloseBoxIsRefusedNamingTheButtonThatStops)
{
    bool closed = false;
    auto hook = ui::whenShown<dlgToryo>([&](dlgToryo& d) {
        // The answer is queued before the close box is pressed, because the message box it brings
        // up waits for one.
        msg.answer(vb::vbOK);
        ui::closeBox(d);
        EXPECT_EQ(msg.last().text, QStringLiteral("中止する場合、ｷｬﾝｾﾙボタンをクリックしてください"));
        EXPECT_EQ(msg.last().title, QStringLiteral("注意"));
        EXPECT_EQ(msg.last().style, 0);
        EXPECT_TRUE(d.isVisible());
        // The button is found from the message's own words, so the test follows whatever caption
        // the message names rather than a fixed one.
        static const QRegularExpression stop(QStringLiteral("^中止する場合、(\\S+)ボタンをクリックしてください$"));
        const auto named = stop.match(msg.last().text);
        // CancelButton is only a fallback so the click below always has a target; found records
        // whether a visible, enabled button carried the named caption.
        vb::CommandButton* button = d.CancelButton;
        bool found = false;
        for (auto* b : d.findChildren<vb::CommandButton*>())
            if (named.hasMatch() && b->Caption() == named.captured(1) && b->isVisible() && b->isEnabled()) {
                button = b;
                found = true;
            }
        EXPECT_TRUE(found) << "no button named in: " << msg.last().text.toStdString();
        ui::click(button);
        closed = !vb::isLoaded<dlgToryo>();
    });
    pt::openEditor();
    EXPECT_TRUE(closed);
}

TEST_F(DlgToryoTest, TheVehicleKindIsPreselectedAndTypedTextsCountOnOk)
{
    // With gSyasyu set to 軽自 the dialog opens on the list entry 軽自動車, and header 14 is emptied for
    // the paint kind typed below.
    gSyasyu = QStringLiteral("軽自");
    gHeader[14].clear();
    auto hook = ui::whenShown<dlgToryo>([](dlgToryo& d) {
        EXPECT_EQ(d.cboJidousya->Text(), QStringLiteral("軽自動車"));
        ui::type(d.cboToryo, QStringLiteral("ﾏｲｶ"));
        EXPECT_EQ(gHeader[14], QString());
        // The empty vehicle kind is a choice too.
        choose(d.cboJidousya, QString());
        ui::click(d.OKButton);
    });
    auto& f = pt::openEditor();
    // OK took the typed ﾏｲｶ and the empty vehicle choice, which empties gSyasyu and the editor's
    // vehicle label.
    EXPECT_EQ(gHeader[14], QStringLiteral("ﾏｲｶ"));
    EXPECT_EQ(gSyasyu, QString());
    EXPECT_TRUE(f.lblSyasyu->Caption().isEmpty());
}

}  // namespace
