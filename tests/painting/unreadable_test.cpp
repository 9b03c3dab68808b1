// The painting editor and its dialogs with a database another program holds: each action of
// the user that needs it says so once, in the user's words, and shows nothing in place of what
// it would have read; the next choice after the hold ends reads again.
#include "dbstates.h"
#include "painting/dlgNaiban.h"
#include "painting/dlgTInpei.h"
#include "painting/dlgToryo.h"
#include "painting/frmBumpa.h"
#include "painting/frmFuka.h"
#include "painting_support.h"
#include "platform/db/report.h"
#include "platform/files/files.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTest>
#include <memory>

namespace {

using pt::choose;

// saidOnce expects this as the second line of each word about a held file, right after the line
// naming the file's path.
const QString kInUse = QStringLiteral("ほかのプログラムがこのデータベースを使用中です。");

// One road of shop staff past a database held by another program.
class Road {
public:
    // The file name is turned into the same full path the program puts at the start of its box
    // text, so saidOnce can compare against it.
    Road(ScriptedMsgBox& msg, const char* file) : m_msg(msg), m_file(files::path(QString::fromLatin1(file))) {}

    // The hold lasts as long as m_held; release, or the Road going out of scope at the end of a
    // case, ends it.
    void hold()
    {
        m_held = std::make_unique<HeldDatabase>(m_file);
        ASSERT_TRUE(m_held->holding());
    }
    void release() { m_held.reset(); }
    // The scripted answers again, after a test answered a word itself.
    void restoreWords()
    {
        // It puts back a responder that forwards every box to m_msg, undoing a responder a case
        // installed for itself.
        vb::setMsgBoxResponder([this](const QString& t, int st, const QString& ti) { return m_msg.respond(t, st, ti); });
    }

    // Before an action that is to say so: the boxes shown so far (its answer is queued).
    size_t expectWord()
    {
        // The OK for the expected box is queued first, and the read-wait counter is noted. The
        // returned box count lets saidOnce demand exactly one more box.
        m_msg.answer(vb::vbOK);
        m_waits = db::reads::waits();
        return m_msg.boxes().size();
    }
    // Since then, one box: the file cannot be read, because another program uses it; and one
    // wait for it.
    void saidOnce(size_t since, const char* title)
    {
        // The action must have waited on the held file exactly once since expectWord, not once per
        // read it tried.
        EXPECT_EQ(db::reads::waits() - m_waits, 1) << "one wait for one action of the user";
        // This is fatal so that last() below can only be the box this action raised.
        ASSERT_EQ(m_msg.boxes().size(), since + 1) << "one word for one action of the user";
        const ShownBox& box = m_msg.last();
        // The text must start with the file path, a CRLF, then kInUse; anything after that is
        // allowed.
        EXPECT_TRUE(box.text.startsWith(m_file + QStringLiteral(" を読み込めません。\r\n") + kInUse)) << box.text.toStdString();
        EXPECT_EQ(box.title, QString::fromUtf8(title));
        EXPECT_EQ(box.style, vb::vbExclamation);
    }
    void saysOnce(const std::function<void()>& action, const char* title)
    {
        const size_t since = expectWord();
        action();
        saidOnce(since, title);
    }
    // Dialog F opened by button while the file is held: said once, then fn drives it.
    template <class F>
    void openedHeld(QAbstractButton* button, const char* title, const std::function<void(F&)>& fn)
    {
        // The hold starts and the box count is noted before the click, so the word raised while
        // the dialog opens is counted. saidOnce then runs inside the hook, when F is shown, before
        // fn drives it.
        hold();
        const size_t opening = expectWord();
        auto hook = ui::whenShown<F>([&](F& d) {
            saidOnce(opening, title);
            fn(d);
        });
        ui::click(button);
    }
    // Dialog F opened by the editor's button while the file is held, on what the estimate kept
    // with its price: check sees it shown, and OK hands the kept amount on without a word.
    template <class F>
    void keptPriceStands(frmPaint& editor, QAbstractButton* button, const char* title, const int32_t& sum, int32_t kept,
                         const std::function<void(F&)>& check)
    {
        // The whole dialog runs under the hold: check sees what the estimate kept, and OK must
        // close it without a box. Since sum is a reference to the stored total, reading it after
        // the click shows what OK handed on.
        openedHeld<F>(button, title, [&](F& d) {
            check(d);
            saysNothing([&] { ui::click(d.cmdOK); });
        });
        EXPECT_FALSE(vb::isLoaded<F>());
        EXPECT_EQ(sum, kept);
        release();
        // The hold ends before Cancel, so closing the editor reads nothing held.
        ui::click(editor.cmdCancel);
    }
    // OK while the file is held says why, keeps the dialog open and stores nothing; once the
    // file is free, OK reads the price and shows it (shown checks it), saying so, and hands
    // nothing on unseen; the next OK stores and closes the dialog.
    void okWaitsForTheRead(vb::Form& dialog, QAbstractButton* ok, const char* title, const bool& stored,
                           const std::function<void()>& shown)
    {
        // The first OK runs under the hold: one word, the dialog stays up, and the stored flag
        // (read live through the reference) stays false.
        saysOnce([&] { ui::click(ok); }, title);
        EXPECT_TRUE(dialog.isVisible()) << "OK waits for the price";
        EXPECT_FALSE(stored);
        release();
        // After release, the second OK reads the price and raises one information box, answered by
        // the queued OK. It still stores nothing, so the user sees the amount first.
        const size_t before = m_msg.boxes().size();
        m_msg.answer(vb::vbOK);
        ui::click(ok);
        ASSERT_EQ(m_msg.boxes().size(), before + 1);
        EXPECT_EQ(m_msg.last().text, QStringLiteral("読み込めなかった指数を読み込み、金額を表示しました。\r\n"
                                                     "金額を確かめてから、もう一度OKをクリックしてください。"));
        EXPECT_EQ(m_msg.last().style, vb::vbInformation);
        EXPECT_EQ(m_msg.last().title, QString::fromUtf8(title));
        EXPECT_TRUE(dialog.isVisible()) << "the price is shown before it is handed on";
        EXPECT_FALSE(stored);
        shown();
        // The third OK reads nothing new: it must store and close silently. Callers check the
        // closing and the stored values.
        saysNothing([&] { ui::click(ok); });
    }
    void saysNothing(const std::function<void()>& action)
    {
        const size_t before = m_msg.boxes().size();
        action();
        EXPECT_EQ(m_msg.boxes().size(), before);
    }

private:
    ScriptedMsgBox& m_msg;
    QString m_file;
    std::unique_ptr<HeldDatabase> m_held;
    // The read-wait count noted by the last expectWord, the base for saidOnce's one-wait check.
    int m_waits = 0;
};

// Opens the drop-down with F4 (a list that could not be read is read then) and clicks the item.
void chooseFromOpenedList(QComboBox* combo, const QString& item)
{
    // F4 opens the drop-down, and a list that failed to read earlier is read at that moment. So
    // after a hold ends, this is what fills the list.
    ui::key(combo, Qt::Key_F4);
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list && list->isVisible());
    const int i = combo->findText(item, Qt::MatchExactly);
    // The item must be in the list, matched exactly; otherwise the helper stops before clicking.
    ASSERT_GE(i, 0) << item.toStdString();
    const QModelIndex index = combo->model()->index(i, combo->modelColumn());
    // The click lands on the centre of the item's rectangle in the list's viewport, as a mouse
    // would, and the events are then processed so the choice reaches the combo.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    QCoreApplication::processEvents();
}

// The front bumper side chosen while its table is held: said once, and priced nothing.
void chooseFrontWhileHeld(Road& r, frmBumpa& b)
{
    ui::click(b.chkFr);
    // Only the 一色 choice below is expected to raise the word; the side check and the 取替 choice
    // come before it.
    choose(b.cboFrSagyo, QStringLiteral("取替"));
    r.saysOnce([&] { choose(b.cboFrNai, QStringLiteral("一色")); }, "バンパー塗装");
    EXPECT_EQ(b.txtFrSisu->Text(), QString());
    EXPECT_EQ(b.lblFrSum->Caption(), QString());
}

// A row of the additional indexes as the estimate kept it.
void keptFuka(int row, const QStringList& cells)
{
    // gFukaSet makes the dialog open on the kept rows. Cells fill from column 0: name, count, then
    // index and amount when given (the columns the stored rows are checked in below). Cells not
    // given are left unwritten.
    gFukaSet = true;
    for (int c = 0; c < cells.size(); ++c) gFuka.set(row, c, cells.at(c));
}

class UnreadableTest : public PaintingTest {
protected:
    // Built with the fixture, so it is in effect for every case of both tests.
    const ShortBusyWait quick;
};

TEST_F(UnreadableTest, AReadThatFailsSaysSoOnceShowsNothingAndIsReadAgainAfterTheHold)
{
    // Each case names itself for the trace, names the file to hold, and scripts the road through
    // the held file.
    const struct {
        const char* what;
        const char* file;
        std::function<void(Road&)> road;
    } cases[] = {
        {"the editor opened while held: coefficient, categories, base index, 2-coat and low-hiding",
         "temp/PartDB.db",
         [](Road& r) {
             // The sample is 5000 a unit, 普通, ｿﾘｯﾄﾞ. The priced values after the hold follow from
             // these numbers.
             pt::sampleDocument(5000, "普通", "ｿﾘｯﾄﾞ");
             r.hold();
             frmPaint* f = nullptr;
             r.saysOnce([&] { f = &pt::openEditor(); }, "塗装作業");
             ASSERT_TRUE(f);
             // The paint combo still shows 速乾 while every caption that needs the file stays blank.
             EXPECT_EQ(f->cboToryo->Text(), QStringLiteral("速乾"));
             EXPECT_EQ(f->lblKsu->Caption(), QString());
             // The list grid keeps its single row: nothing from the file is put in it.
             EXPECT_EQ(f->HFLg1->Rows(), 1);
             r.saysOnce([&] { choose(f->cboMai, QStringLiteral("1")); }, "塗装作業");
             EXPECT_EQ(f->txtKisoSisu->Text(), QString());
             EXPECT_EQ(f->lblKiso->Caption(), QString());
             // The subtotal shows totals::missingText, not blank and not zero, since a zero would
             // read as a real total.
             EXPECT_EQ(f->lblSSum->Caption(), totals::missingText()) << "no coefficient read: no subtotal, never none";
             r.saysOnce([&] { ui::click(f->chk2s); }, "塗装作業");
             EXPECT_EQ(f->txt2Solid->Text(), QString());
             r.saysOnce([&] { ui::click(f->chkT); }, "塗装作業");
             EXPECT_EQ(f->txtTInpei->Text(), QString());
             // Clicking the grid tries the list again; under the hold that is one more word and
             // still one row.
             r.saysOnce([&] { ui::click(f->HFLg1->table()->viewport()); }, "塗装作業");
             EXPECT_EQ(f->HFLg1->Rows(), 1);

             // After release, each control reads again silently. Base 0.80 × 5000 = 4,000,
             // material 4,000 × 0.35 = 1,400, subtotal 5,400.
             r.release();
             r.saysNothing([&] { choose(f->cboMai, QStringLiteral("1")); });
             EXPECT_EQ(f->lblKsu->Caption(), QStringLiteral("0.35"));       // ｿﾘｯﾄﾞ 0.30 + ﾌｯｿｺｰﾄ 0.05
             EXPECT_EQ(f->txtKisoSisu->Text(), QStringLiteral("0.80"));     // 0.60 + 0.20
             EXPECT_EQ(f->lblSSum->Caption(), QStringLiteral("5,400"));     // 4,000 and its material 1,400
             r.saysNothing([&] { ui::click(f->HFLg1->table()->viewport()); });
             EXPECT_EQ(f->HFLg1->Rows(), 6);
             // The two clicks together leave the check box as it was. The read they make after the
             // hold gives the low-hiding index 0.50.
             r.saysNothing([&] {
                 ui::click(f->chkT);
                 ui::click(f->chkT);
             });
             EXPECT_EQ(f->txtTInpei->Text(), QStringLiteral("0.50"));
             ui::click(f->cmdCancel);
         }},
        {"OK while the material coefficient cannot be read", "temp/PartDB.db",
         [](Road& r) {
             pt::sampleDocument(5000, "普通", "ｿﾘｯﾄﾞ");
             // The stored material total is zeroed, so any amount seen after OK comes from this
             // case's OK.
             gPaintZairyoSum = 0;
             r.hold();
             frmPaint* f = nullptr;
             r.saysOnce([&] { f = &pt::openEditor(); }, "塗装作業");
             ASSERT_TRUE(f);
             // Adding a line needs the material coefficient, so it says so; material and subtotal
             // then show the missing text.
             r.saysOnce([&] { pt::addLine(*f, {.bui = "", .name = "ﾌﾛﾝﾄﾄﾞｱ", .index = "1.00"}); }, "塗装作業");
             EXPECT_EQ(f->lblZSum->Caption(), totals::missingText());
             EXPECT_EQ(f->lblSSum->Caption(), totals::missingText());
             // OK under the hold says why and keeps the editor open instead of storing a zero
             // material amount.
             r.saysOnce([&] { ui::click(f->cmdOK); }, "塗装作業");
             EXPECT_TRUE(f->isVisible()) << "OK waits for the material instead of storing none";
             EXPECT_EQ(gPaintZairyoSum, 0);
             r.release();
             r.saysNothing([&] { ui::click(f->cmdOK); });
             EXPECT_FALSE(vb::isLoaded<frmPaint>());
             // 5,000 × 0.35 = 1,750.
             EXPECT_EQ(gPaintZairyoSum, 1750);  // 5,000 at 0.35
         }},
        {"the editor reopened while held: what the estimate stored stands", "temp/PartDB.db",
         [](Road& r) {
             pt::sampleDocument(5000, "普通", "ｿﾘｯﾄﾞ");
             auto& f = pt::openEditor();
             choose(f.cboMai, QStringLiteral("1"));
             pt::addLine(f, {.bui = "", .name = "ﾌﾛﾝﾄﾄﾞｱ", .index = "1.00"});
             // It collects base index, base amount, material, subtotal and every column of row 1
             // of HFlg3: all that the reopened editor must show from the estimate alone.
             const auto shown = [](frmPaint& e) {
                 QStringList out{e.txtKisoSisu->Text(), e.lblKiso->Caption(), e.lblZSum->Caption(), e.lblSSum->Caption()};
                 for (int c = 0; c < e.HFlg3->Cols(); ++c) out << e.HFlg3->TextMatrix(1, c);
                 return out;
             };
             const QStringList stored = shown(f);
             // This OK stores with the file free. The hold comes only after, so the reopening
             // below has only the estimate to show.
             ui::click(f.cmdOK);
             r.hold();
             frmPaint* g = nullptr;
             r.saysOnce([&] { g = &pt::openEditor(); }, "塗装作業");
             ASSERT_TRUE(g);
             // Although the reopening said it could not read, it shows exactly what was stored,
             // not blanks.
             EXPECT_EQ(shown(*g), stored);
             ui::click(g->cmdCancel);
         }},
        {"held while the editor is open: 枚数 2 then 3", "temp/PartDB.db",
         [](Road& r) {
             pt::sampleDocument(5000, "普通", "ｿﾘｯﾄﾞ", "");
             // The hook answers 塗料情報 with OK whenever that dialog is shown, so the editor can open
             // on the sample with an empty fourth argument.
             auto paintInfo = ui::whenShown<dlgToryo>([](dlgToryo& d) { ui::click(d.OKButton); });
             auto& f = pt::openEditor();
             choose(f.cboMai, QStringLiteral("2"));
             EXPECT_EQ(f.txtKisoSisu->Text(), QStringLiteral("0.85"));
             r.hold();
             r.saysOnce([&] { choose(f.cboMai, QStringLiteral("3")); }, "塗装作業");
             EXPECT_EQ(f.txtKisoSisu->Text(), QString());
             EXPECT_EQ(f.lblKiso->Caption(), QString());
             r.release();
             // Choosing the same 3 again still reads, because the held choice left the index
             // blank; 3 gives 1.10.
             r.saysNothing([&] { choose(f.cboMai, QStringLiteral("3")); });
             EXPECT_EQ(f.txtKisoSisu->Text(), QStringLiteral("1.10"));
             ui::click(f.cmdCancel);
         }},
        {"付加指数入力 opened while held", "temp/PartDB.db",
         [](Road& r) {
             pt::sampleDocument();
             auto& f = pt::openEditor();
             r.hold();
             const size_t opening = r.expectWord();
             // The hook drives the dialog while it is shown; the work must be done inside it
             // before the click on cmdFuka returns.
             auto hook = ui::whenShown<frmFuka>([&](frmFuka& d) {
                 r.saidOnce(opening, "塗装付加指数");
                 // The tone list could not be read, so it opens empty.
                 EXPECT_EQ(d.cboTone->count(), 0);
                 // Keys typed one after another into one box are one entry: one word.
                 r.saysOnce([&] {
                     ui::type(d.txtSeelMai, QStringLiteral("12"));
                     ui::key(d.txtSeelMai, Qt::Key_Backspace);
                     ui::key(d.txtSeelMai, Qt::Key_Backspace);
                     ui::type(d.txtSeelMai, QStringLiteral("2"));
                 }, "塗装付加指数");
                 EXPECT_EQ(d.lblSeelSi->Caption(), QString());
                 EXPECT_EQ(d.lblSeelSum->Caption(), QString());
                 // Under the hold the click does not stick: the box stays unchecked and its index
                 // blank.
                 r.saysOnce([&] { ui::click(d.chkBooth); }, "塗装付加指数");
                 EXPECT_EQ(d.chkBooth->Value(), 0);
                 EXPECT_EQ(d.lblBSisu->Caption(), QString());

                 r.release();
                 // Opening the tone list reads it now, silently, and fills 8 tones.
                 r.saysNothing([&] { chooseFromOpenedList(d.cboTone, QStringLiteral("S/M")); });
                 EXPECT_EQ(d.cboTone->count(), 8);
                 // Re-entering the 2 reads the sealing index: 0.20 × 5000 = 1,000.
                 r.saysNothing([&] {
                     ui::key(d.txtSeelMai, Qt::Key_Backspace);
                     ui::type(d.txtSeelMai, QStringLiteral("2"));
                 });
                 EXPECT_EQ(d.lblSeelSi->Caption(), QStringLiteral("0.20"));
                 EXPECT_EQ(d.lblSeelSum->Caption(), QStringLiteral("1,000"));
                 r.saysNothing([&] { ui::click(d.chkBooth); });
                 EXPECT_EQ(d.lblBSisu->Caption(), QStringLiteral("0.5"));
                 ui::click(d.cmdCancel);
             });
             ui::click(f.cmdFuka);
             ui::click(f.cmdCancel);
         }},
        {"バンパー指数入力 opened while held", "temp/PartDB.db",
         [](Road& r) {
             pt::sampleDocument();  // 普通, ﾒﾀﾘｯｸ
             auto& f = pt::openEditor();
             r.openedHeld<frmBumpa>(f.cmdBumpa, "バンパー塗装", [&](frmBumpa& b) {
                 ui::click(b.chkFr);
                 choose(b.cboFrSagyo, QStringLiteral("取替"));
                 r.saysOnce([&] { choose(b.cboFrNai, QStringLiteral("一色")); }, "バンパー塗装");
                 EXPECT_EQ(b.txtFrSisu->Text(), QString());
                 EXPECT_EQ(b.lblFrSum->Caption(), QString());
                 // Both check boxes refuse the click under the hold: each stays 0 and the index
                 // stays blank.
                 r.saysOnce([&] { ui::click(b.chkFrKizu); }, "バンパー塗装");
                 EXPECT_EQ(b.chkFrKizu->Value(), 0);
                 r.saysOnce([&] { ui::click(b.chkTantai); }, "バンパー塗装");
                 EXPECT_EQ(b.chkTantai->Value(), 0);
                 EXPECT_EQ(b.txtFrSisu->Text(), QString());

                 r.release();
                 // With the file free, 二色 gives 2.20; adding the damage check gives 2.40; 2.40 ×
                 // 5000 = 12,000.
                 r.saysNothing([&] { choose(b.cboFrNai, QStringLiteral("二色")); });
                 EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("2.20"));
                 r.saysNothing([&] { ui::click(b.chkFrKizu); });
                 EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("2.40"));
                 EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("12,000"));
                 ui::click(b.cmdCancel);
             });
             ui::click(f.cmdCancel);
         }},
        {"内板塗装指数 opened while held", "temp/PartDB.db",
         [](Road& r) {
             pt::sampleDocument();
             auto& f = pt::openEditor();
             r.hold();
             const size_t opening = r.expectWord();
             {
                 auto hook = ui::whenShown<dlgNaiban>([&](dlgNaiban& d) {
                     r.saidOnce(opening, "内板塗装指数");
                     // Under the hold, none of the dialog's kItems part buttons can be pressed,
                     // and none shows a part name.
                     for (int k = 0; k < dlgNaiban::kItems; ++k) {
                         EXPECT_FALSE(d.cmd1[k]->isEnabled());
                         EXPECT_EQ(d.lblBui[k]->Caption(), QString());
                     }
                     ui::click(d.CancelButton);
                 });
                 ui::click(f.cmdNaiban);
             }
             r.release();
             auto hook = ui::whenShown<dlgNaiban>([](dlgNaiban& d) { ui::click(d.cmd1[0]); });
             // After the hold, the first part button fills the editor's part name and index
             // silently.
             r.saysNothing([&] { ui::click(f.cmdNaiban); });
             EXPECT_EQ(f.txtBuimei->Text(), QStringLiteral("ドア内側"));
             EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("1.50"));
             ui::click(f.cmdCancel);
         }},
        {"低隠蔽性塗料 held while it is open", "temp/PartDB.db",
         [](Road& r) {
             pt::sampleDocument();
             auto& f = pt::openEditor();
             ui::click(f.chkT);
             EXPECT_EQ(f.txtTInpei->Text(), QStringLiteral("0.50"));
             {
                 auto hook = ui::whenShown<dlgTInpei>([&](dlgTInpei& d) {
                     ui::click(d.opt1);
                     EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("0.80"));
                     // The hold starts only after opt1 has read 0.80, so the read that fails is
                     // the one for opt2.
                     r.hold();
                     // The index shown is the 新品 one: it goes rather than stand for 修正.
                     r.saysOnce([&] { ui::click(d.opt2); }, "低隠蔽性塗料");
                     EXPECT_EQ(f.txtSisu->Text(), QString());
                     EXPECT_EQ(f.cboBuhin->Text(), QStringLiteral("修正"));
                     // OK waits for the surcharge index; キャンセル leaves the surcharge as it was.
                     r.saysOnce([&] { ui::click(d.OKButton); }, "低隠蔽性塗料");
                     EXPECT_TRUE(d.isVisible());
                     EXPECT_EQ(f.txtTInpei->Text(), QStringLiteral("0.50"));
                     ui::click(d.CancelButton);
                 });
                 ui::click(f.cmdRTei);
             }
             // After the hold, opt2 reads its own index, 1.00, in place of the blank.
             r.release();
             auto hook = ui::whenShown<dlgTInpei>([&](dlgTInpei& d) {
                 r.saysNothing([&] { ui::click(d.opt2); });
                 EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("1.00"));
                 ui::click(d.CancelButton);
             });
             ui::click(f.cmdRTei);
             ui::click(f.cmdCancel);
         }},
        {"塗料情報 opened while held", "temp/SettingDB.db",
         [](Road& r) {
             pt::sampleDocument(5000, "普通", "ｿﾘｯﾄﾞ", "");
             // Here the paint dialog is reached from the main estimate form's cmdPaint, and the
             // file held is SettingDB.
             auto& main = vb::form<frmMitumori>();
             main.Show();
             r.hold();
             const size_t opening = r.expectWord();
             auto hook = ui::whenShown<dlgToryo>([&](dlgToryo& d) {
                 r.saidOnce(opening, "塗料情報");
                 // Neither list could be read, so both open empty.
                 EXPECT_EQ(d.cboToryo->count(), 0);
                 EXPECT_EQ(d.cboKoukino->count(), 0);
                 // Opening the empty list tries again; it still cannot be read.
                 r.saysOnce([&] { ui::key(d.cboKoukino, Qt::Key_F4); }, "塗料情報");
                 EXPECT_EQ(d.cboKoukino->count(), 0);
                 r.release();
                 // Opening the paint list after the hold reads it silently: 4 entries, and ﾒﾀﾘｯｸ
                 // becomes the choice.
                 r.saysNothing([&] { chooseFromOpenedList(d.cboToryo, QStringLiteral("ﾒﾀﾘｯｸ")); });
                 EXPECT_EQ(d.cboToryo->Text(), QStringLiteral("ﾒﾀﾘｯｸ"));
                 EXPECT_EQ(d.cboToryo->count(), 4);
                 ui::click(d.CancelButton);
             });
             ui::click(main.cmdPaint);
             // Cancelling 塗料情報 still leaves the painting editor loaded; the case closes it.
             ASSERT_TRUE(vb::isLoaded<frmPaint>());
             ui::click(vb::form<frmPaint>().cmdCancel);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        msg.clear();
        // A new Road per case; when it goes out of scope at the end of the iteration, any hold it
        // still has ends.
        Road road(msg, c.file);
        c.road(road);
        processEvents();
        // Every queued answer must have been taken. An answer left over means a word the case
        // expected was never shown.
        EXPECT_EQ(msg.pending(), 0u);
    }
}

}  // namespace

// A count typed while its table is held stays as typed, and a dialog that hands an amount to the
// painting editor never hands on a count or choice without its price: with the table held, OK
// says why and waits; after the hold OK prices it (付加指数入力 shows the price first, for
// another OK). A count kept without its price (stored so before) is priced when the dialog
// opens, or at the next choice of any row after a hold.
TEST_F(UnreadableTest, ACountTypedWhileItsTableIsHeldIsKeptAsTypedAndNeverHandedOnWithoutItsPrice)
{
    const struct {
        const char* what;
        std::function<void(Road&)> road;
    } cases[] = {
        {"付加指数入力: a sealing count typed while held", [](Road& r) {
             pt::sampleDocument();
             auto& f = pt::openEditor();
             r.openedHeld<frmFuka>(f.cmdFuka, "塗装付加指数", [&](frmFuka& d) {
                 // Typing 12 while the table is held says so once and keeps 12 in the box.
                 r.saysOnce([&] { ui::type(d.txtSeelMai, QStringLiteral("12")); }, "塗装付加指数");
                 r.okWaitsForTheRead(d, d.cmdOK, "塗装付加指数", gFukaSet, [&] {
                     EXPECT_EQ(d.lblSeelSi->Caption(), QStringLiteral("1.20"));
                     EXPECT_EQ(d.lblSeelSum->Caption(), QStringLiteral("6,000"));
                 });
             });
             EXPECT_FALSE(vb::isLoaded<frmFuka>());
             // Row 3 stores count, index and amount: 1.20 × 5000 = 6,000, and the total is that
             // alone.
             EXPECT_EQ(gFuka.at(3, 1), QStringLiteral("12"));
             EXPECT_EQ(gFuka.at(3, 2), QStringLiteral("1.20"));
             EXPECT_EQ(gFuka.at(3, 3), QStringLiteral("6,000"));
             EXPECT_EQ(gFukaSum, 6000);
             ui::click(f.cmdCancel);
         }},
        {"付加指数入力 opened on counts kept without their price", [](Road& r) {
             pt::sampleDocument();
             keptFuka(3, {QStringLiteral("ﾎﾞﾃﾞｰｼｰﾘﾝｸﾞ"), QStringLiteral("12")});
             keptFuka(4, {QStringLiteral("防錆ﾜｯｸｽ"), QStringLiteral("2")});
             // a door-sash count priced when it was kept: its list cannot be read now
             keptFuka(1, {QStringLiteral("ﾄﾞｱｻｯｼｭ黒塗装"), QStringLiteral("2"), QStringLiteral("0.60"), QStringLiteral("3,000")});
             auto& f = pt::openEditor();
             r.openedHeld<frmFuka>(f.cmdFuka, "塗装付加指数", [&](frmFuka& d) {
                 EXPECT_EQ(d.txtSeelMai->Text(), QStringLiteral("12"));
                 EXPECT_EQ(d.cboSasyu->Text(), QStringLiteral("2"));
                 // The door-sash amount shows the kept 3,000 although its list cannot be read now.
                 EXPECT_EQ(d.lblSasyuSum->Caption(), QStringLiteral("3,000"));
                 // OK under the hold says why, since rows 3 and 4 have no price; Cancel then
                 // leaves the kept rows as they were.
                 r.saysOnce([&] { ui::click(d.cmdOK); }, "塗装付加指数");
                 ui::click(d.cmdCancel);
             });
             r.release();
             // Reopened with the file free, the dialog prices the kept counts as it opens. OK then
             // stores silently.
             auto hook = ui::whenShown<frmFuka>([&](frmFuka& d) {
                 EXPECT_EQ(d.lblSeelSi->Caption(), QStringLiteral("1.20"));
                 EXPECT_EQ(d.lblSeelSum->Caption(), QStringLiteral("6,000"));
                 EXPECT_FALSE(d.lblWaxSi->Caption().isEmpty());
                 ui::click(d.cmdOK);
             });
             r.saysNothing([&] { ui::click(f.cmdFuka); });
             EXPECT_EQ(gFuka.at(1, 1), QStringLiteral("2"));
             EXPECT_EQ(gFuka.at(1, 3), QStringLiteral("3,000"));
             // The total holds sealing 6,000 and door-sash 3,000, plus a priced wax row, so it is
             // above 9,000.
             EXPECT_GT(gFukaSum, 9000);
             ui::click(f.cmdCancel);
         }},
        {"付加指数入力 opened while held on a count kept without its price: the next choice of any row prices it",
         [](Road& r) {
             pt::sampleDocument();
             keptFuka(3, {QStringLiteral("ﾎﾞﾃﾞｰｼｰﾘﾝｸﾞ"), QStringLiteral("12")});
             auto& f = pt::openEditor();
             r.openedHeld<frmFuka>(f.cmdFuka, "塗装付加指数", [&](frmFuka& d) {
                 EXPECT_EQ(d.txtSeelMai->Text(), QStringLiteral("12"));
                 EXPECT_EQ(d.lblSeelSum->Caption(), QString());
                 r.release();
                 // Clicking the booth row, another row entirely, also prices the sealing count
                 // kept without a price.
                 r.saysNothing([&] { ui::click(d.chkBooth); });  // another row
                 EXPECT_EQ(d.lblBSisu->Caption(), QStringLiteral("0.5"));
                 EXPECT_EQ(d.lblSeelSi->Caption(), QStringLiteral("1.20"));
                 EXPECT_EQ(d.lblSeelSum->Caption(), QStringLiteral("6,000"));
                 r.saysNothing([&] { ui::click(d.cmdOK); });
             });
             EXPECT_FALSE(vb::isLoaded<frmFuka>());
             EXPECT_EQ(gFuka.at(3, 3), QStringLiteral("6,000"));
             // Sealing 6,000 plus booth 0.5 × 5000 = 2,500, giving 8,500.
             EXPECT_EQ(gFukaSum, 8500);
             ui::click(f.cmdCancel);
         }},
        {"付加指数入力 opened while held on counts kept with their price", [](Road& r) {
             pt::sampleDocument();
             keptFuka(3, {QStringLiteral("ﾎﾞﾃﾞｰｼｰﾘﾝｸﾞ"), QStringLiteral("12"), QStringLiteral("1.20"), QStringLiteral("6,000")});
             auto& f = pt::openEditor();
             // The sum is passed as the live total, so keptPriceStands reads it after OK; it must
             // still be the kept 6,000.
             r.keptPriceStands<frmFuka>(f, f.cmdFuka, "塗装付加指数", gFukaSum, 6000,
                                        [](frmFuka& d) { EXPECT_EQ(d.lblSeelSum->Caption(), QStringLiteral("6,000")); });
         }},
        {"バンパー指数入力: a side chosen while held", [](Road& r) {
             pt::sampleDocument();
             auto& f = pt::openEditor();
             r.openedHeld<frmBumpa>(f.cmdBumpa, "バンパー塗装", [&](frmBumpa& b) {
                 chooseFrontWhileHeld(r, b);
                 r.okWaitsForTheRead(b, b.cmdOK, "バンパー塗装", gBumpaSet, [&] {
                     EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("1.70"));
                     EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("8,500"));
                 });
             });
             EXPECT_FALSE(vb::isLoaded<frmBumpa>());
             EXPECT_TRUE(gBumpaSet);
             // 1.70 × 5,000 = 8,500.
             EXPECT_EQ(gBumpaSum, 8500);  // 取替 一色 1.70 at 5,000
             ui::click(f.cmdCancel);
         }},
        {"バンパー指数入力: a side chosen while held is priced at the next choice after the hold", [](Road& r) {
             pt::sampleDocument();
             auto& f = pt::openEditor();
             r.openedHeld<frmBumpa>(f.cmdBumpa, "バンパー塗装", [&](frmBumpa& b) {
                 chooseFrontWhileHeld(r, b);
                 r.release();
                 // Checking the rear side reads again and prices the front side chosen under the
                 // hold.
                 r.saysNothing([&] { ui::click(b.chkRr); });  // the other side
                 EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("1.70"));
                 EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("8,500"));
                 // The rear side is unchecked again, so only the front side is stored.
                 ui::click(b.chkRr);
                 r.saysNothing([&] { ui::click(b.cmdOK); });
             });
             EXPECT_FALSE(vb::isLoaded<frmBumpa>());
             EXPECT_EQ(gBumpaSum, 8500);
             ui::click(f.cmdCancel);
         }},
        {"バンパー指数入力 opened while held on a side kept with its price", [](Road& r) {
             pt::sampleDocument();
             auto& f = pt::openEditor();
             {
                 auto hook = ui::whenShown<frmBumpa>([](frmBumpa& b) {
                     ui::click(b.chkFr);
                     choose(b.cboFrSagyo, QStringLiteral("取替"));
                     choose(b.cboFrNai, QStringLiteral("一色"));
                     ui::click(b.cmdOK);
                 });
                 ui::click(f.cmdBumpa);
             }
             ASSERT_EQ(gBumpaSum, 8500);
             r.keptPriceStands<frmBumpa>(f, f.cmdBumpa, "バンパー塗装", gBumpaSum, 8500, [](frmBumpa& b) {
                 EXPECT_EQ(b.txtFrSisu->Text(), QStringLiteral("1.70"));
                 EXPECT_EQ(b.lblFrSum->Caption(), QStringLiteral("8,500"));
             });
         }},
        {"付加指数入力: 12 typed fast into ボデーシーリング while held", [](Road& r) {
             pt::sampleDocument();
             auto& f = pt::openEditor();
             r.openedHeld<frmFuka>(f.cmdFuka, "塗装付加指数", [&](frmFuka& d) {
                 // The 2 is typed while the program waits for the held file after the 1.
                 QStringList shownAtWord;
                 // This responder records the box's text at the moment each word is shown and
                 // answers OK itself, taking no queued answer.
                 vb::setMsgBoxResponder([&](const QString&, int, const QString&) {
                     shownAtWord << d.txtSeelMai->Text();
                     return int(vb::vbOK);
                 });
                 // When the program waits on the held file, a key press and release for 2 are
                 // posted to the box. This stands for the user typing on during the wait.
                 db::reads::setWaitObserver([&](const QString&) {
                     for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
                         QCoreApplication::postEvent(d.txtSeelMai, new QKeyEvent(t, Qt::Key_2, Qt::NoModifier, QStringLiteral("2")));
                 });
                 const int waits = db::reads::waits();
                 ui::type(d.txtSeelMai, QStringLiteral("1"));
                 // The observer is removed before pending events run, so the posted keys are not
                 // posted again.
                 db::reads::setWaitObserver(nullptr);
                 QCoreApplication::processEvents();
                 EXPECT_EQ(shownAtWord, QStringList{QStringLiteral("12")}) << "the keys typed are in the box before the word";
                 EXPECT_EQ(d.txtSeelMai->Text(), QStringLiteral("12"));
                 EXPECT_EQ(db::reads::waits() - waits, 1) << "the second key does not wait again";
                 // The scripted answers go back to m_msg, so any box after this is checked as
                 // usual.
                 r.restoreWords();
                 r.release();
                 ui::click(d.cmdCancel);
             });
             ui::click(f.cmdCancel);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases store into the shared totals and rows, so the document is reset before each one.
        resetDocumentForTesting();
        msg.clear();
        // Every case in this test holds the parts database.
        Road road(msg, "temp/PartDB.db");
        c.road(road);
        processEvents();
        EXPECT_EQ(msg.pending(), 0u);
    }
}
