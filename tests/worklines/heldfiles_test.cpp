// The forms of the work lines when another program holds a database they read: the cause is
// said once in the user's words, nothing read from it is shown, and the next choice after the
// hold ends reads again.
#include "dbstates.h"
#include "platform/db/report.h"
#include "platform/forms/msgbox.h"
#include "worklines/dlgCar.h"
#include "worklines/dlgSSelect.h"
#include "worklines/frmBankin.h"
#include "worklines/frmKani.h"
#include "worklines/partpicture.h"
#include "worklines_support.h"

#include <QSqlQuery>
#include <functional>

namespace {

const QString kInUse = QStringLiteral("ほかのプログラムがこのデータベースを使用中です。");

// Fixture for the held-file cases. SetUp loads the sample document before each test, and the msg
// recorder keeps every box shown so that each case can count and read them.
class HeldFileTest : public WorkLinesTest {
protected:
    void SetUp() override
    {
        WorkLinesTest::SetUp();
        // The sample document is loaded once per test, so every case in the loop below starts from
        // the same document.
        wl::sampleDocument();
    }

public:
    // Counts the boxes since the last msg.clear(), which the loop runs at the start of each case.
    // The Bankin case uses it to check that each typing adds exactly one box.
    size_t boxesShown() const { return msg.boxes().size(); }
    // The next message is answered (a word is expected).
    void expectWord() { msg.answer(vb::vbOK); }

    // Exactly one message so far, naming the file and saying it is in use (never damaged).
    void expectToldInUseOnce(const QString& file, const QString& title)
    {
        // ASSERT rather than EXPECT, because with no box there is no last() to read and the test
        // must stop here.
        ASSERT_EQ(msg.boxes().size(), 1u);
        const QString text = msg.last().text;
        // The first line, up to the first CR, must be exactly the file name followed by the
        // cannot-read phrase. If there is no CR, indexOf gives -1 and left(-1) returns the whole
        // text, so a one-line text is compared whole and fails.
        EXPECT_EQ(text.left(text.indexOf(u'\r')), file + QStringLiteral(" を読み込めません。"));
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n") + kInUse)) << text.toStdString();
        // A held file must never be reported with the damaged-file wording, even though reading it
        // failed.
        EXPECT_FALSE(text.contains(QStringLiteral("壊れている"))) << text.toStdString();
        EXPECT_EQ(msg.last().title, title);
    }

protected:
    // As a const member it lives as long as the fixture, so it covers every case the loop runs.
    const ShortBusyWait quick;
};

TEST_F(HeldFileTest, AHeldDatabaseIsSaidOnceAndReadAgainWhenTheHoldEnds)
{
    // The first combination of simple-repair prices that has a bumper row.
    QString bumper;
    {
        // The connection is scoped to this block, so it is closed before any case puts a hold on
        // the same file.
        db::Connection cn;
        ASSERT_TRUE(cn.Open(QStringLiteral("data/ZadoRadivazi.db")));
        QSqlQuery q(cn.database());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT 車両区分A, 車両区分B, 色区分, 作業部位 FROM T_TUnitPrice "
                                          "WHERE 作業区分 = 1 AND Num = 1 ORDER BY rowid LIMIT 1")));
        ASSERT_TRUE(q.next());
        // These globals pick the vehicle and colour classes of the first simple-repair price row.
        // The 簡易補修 case then expects this row's part name, bumper, in txtSBui once the hold ends.
        gSagyoKubun = 1;
        gSyaryoA = static_cast<int16_t>(q.value(0).toInt());
        gSyaryoB = static_cast<int16_t>(q.value(1).toInt());
        gColorKubun = static_cast<int16_t>(q.value(2).toInt());
        bumper = q.value(3).toString();
    }
    // These paths are relative. The loop resolves them with files::path before they are held or
    // passed to a road.
    const QString maker = QStringLiteral("data/Testmaker.db");
    const QString parts = QStringLiteral("temp/PartDB.db");
    const QString easy = QStringLiteral("data/ZadoRadivazi.db");

    const struct {
        const char* name;
        QString file;
        bool holdFirst;  // held before the road starts, else after its first step
        // The road takes the held pointer by reference. Cases that hold only after their first
        // step create it there, and the loop deletes it afterwards.
        std::function<void(HeldFileTest&, HeldDatabase*&, const QString&)> road;
        size_t words = 1;  // one word and one wait for each action of the user while the file was held
    } cases[] = {
        {"作業作成 opened on a held catalogue", maker, true,
         [](HeldFileTest& t, HeldDatabase*& held, const QString& file) {
             auto& f = wl::openEditorFromMainForm();
             t.expectToldInUseOnce(file, f.Caption());
             EXPECT_EQ(f.dlstB->ListCount(), 0);
             EXPECT_EQ(f.dlstK->ListCount(), 0);
             EXPECT_EQ(f.HFlg4->Rows(), 1);
             held->release();
             // Nothing is read again on release alone. The click is the next choice, and it must
             // fill all three controls with the sample document's counts.
             ui::click(f.dlstB);  // the user turns to the empty list: it is read again
             EXPECT_EQ(f.dlstB->ListCount(), 2);
             EXPECT_EQ(f.dlstK->ListCount(), 2);
             EXPECT_EQ(f.HFlg4->Rows(), 4);
         }},
        {"作業作成 opened on a held maker and vehicle-type list", QStringLiteral("data/CarSet.db"), true,
         [](HeldFileTest& t, HeldDatabase*& held, const QString& file) {
             auto& f = wl::openEditorFromMainForm();
             t.expectToldInUseOnce(file, f.Caption());
             EXPECT_EQ(f.dlstB->ListCount(), 0);
             EXPECT_EQ(f.HFlg4->Rows(), 1);
             held->release();
             ui::click(f.dlstB);
             EXPECT_EQ(f.dlstB->ListCount(), 2);
             EXPECT_EQ(f.dlstK->ListCount(), 2);
             EXPECT_EQ(f.HFlg4->Rows(), 4);
         }},
        {"作業作成, the catalogue held while it is open", maker, false,
         [](HeldFileTest& t, HeldDatabase*& held, const QString& file) {
             auto& f = wl::openEditorFromMainForm();
             ASSERT_EQ(f.dlstK->ListCount(), 2);
             // The hold starts only after the editor has filled its lists, so the box comes from
             // the row click and not from the opening.
             held = new HeldDatabase(file);
             ui::clickRow(f.dlstB, 1);
             t.expectToldInUseOnce(file, f.Caption());
             EXPECT_EQ(f.dlstK->ListCount(), 0);  // not the classes of the other category
             held->release();
             ui::clickRow(f.dlstB, 0);
             EXPECT_EQ(f.dlstK->ListCount(), 2);
         }},
        {"鈑金指数計算 on a held index table", parts, false,
         [](HeldFileTest& t, HeldDatabase*& held, const QString& file) {
             auto& f = wl::openEditorFromMainForm();
             held = new HeldDatabase(file);
             // The hook's body runs while frmBankin is shown, before the click at the end of this
             // road returns. hook.ran() then shows that the form really appeared.
             auto hook = ui::whenShown<frmBankin>([&](frmBankin& b) {
                 t.expectToldInUseOnce(file, b.Caption());
                 // Each box typed into is an action of its own: one word for each typing.
                 t.expectWord();
                 ui::type(b.txtTate, QStringLiteral("30"));
                 EXPECT_EQ(t.boxesShown(), 2u);
                 t.expectWord();
                 ui::type(b.txtYoko, QStringLiteral("40"));
                 EXPECT_EQ(t.boxesShown(), 3u);
                 EXPECT_EQ(b.lbldm->Caption(), QStringLiteral("12"));
                 EXPECT_TRUE(b.lblA->Caption().isEmpty());
                 EXPECT_FALSE(b.cmdA->isEnabled());
                 held->release();
                 // Another length giving the same area reads the indexes.
                 ui::type(b.txtTate, QStringLiteral("31"));
                 EXPECT_EQ(b.lbldm->Caption(), QStringLiteral("12"));
                 EXPECT_FALSE(b.lblA->Caption().isEmpty());
                 EXPECT_TRUE(b.cmdA->isEnabled());
                 ui::click(b.cmdCancel);
             });
             ui::click(f.cmdBankin);
             EXPECT_TRUE(hook.ran());
         },
         3},
        {"簡易補修見積, the prices held after it opened", easy, false,
         [&bumper](HeldFileTest& t, HeldDatabase*& held, const QString& file) {
             auto& f = wl::openEditorFromMainForm();
             ui::click(f.cmdEasy);
             // ASSERT stops the case if the button did not load the simple-repair form.
             ASSERT_TRUE(vb::isLoaded<frmKani>());
             auto& k = vb::form<frmKani>();
             held = new HeldDatabase(file);
             // Clicking the first picture looks up its price while the file is held, so the fields
             // stay empty and OK stays disabled.
             ui::click(k.pictures[0]);
             t.expectToldInUseOnce(file, k.Caption());
             EXPECT_TRUE(k.txtSBui->Text().isEmpty());
             EXPECT_TRUE(k.txtKotin->Text().isEmpty());
             EXPECT_FALSE(k.cmdOK->isEnabled());
             held->release();
             ui::click(k.pictures[0]);
             EXPECT_EQ(k.txtSBui->Text(), bumper);
             EXPECT_TRUE(k.cmdOK->isEnabled());
         }},
        {"車種選択 opened on held classes", easy, true,
         [](HeldFileTest& t, HeldDatabase*& held, const QString& file) {
             // The path to the car dialog is the main form, the sheet-metal button, the optKH
             // choice and OK. The file is already held, so dlgCar opens with empty lists.
             auto& main = vb::form<frmMitumori>();
             main.Show();
             ui::click(main.cmdKbankin);
             auto& s = vb::form<dlgSSelect>();
             ui::click(s.optKH);
             ui::click(s.OKButton);
             ASSERT_TRUE(vb::isLoaded<dlgCar>());
             auto& car = vb::form<dlgCar>();
             t.expectToldInUseOnce(file, car.Caption());
             EXPECT_EQ(car.dlstSKA->ListCount(), 0);
             EXPECT_EQ(car.dlstSKB->ListCount(), 0);
             EXPECT_EQ(car.dlstColor->ListCount(), 0);
             held->release();
             ui::click(car.dlstSKA);
             // Only non-empty is checked, since the number of classes depends on the sample
             // database.
             EXPECT_GT(car.dlstSKA->ListCount(), 0);
             EXPECT_GT(car.dlstSKB->ListCount(), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msg.clear();
        // One OK answer is queued for the first box of every case. Cases with more words queue the
        // others through expectWord.
        msg.answer(vb::vbOK);
        HeldDatabase* held = c.holdFirst ? new HeldDatabase(files::path(c.file)) : nullptr;
        // The change in the read-wait counter over the road must equal the word count, so that
        // each held action waits exactly once.
        const int waitsBefore = db::reads::waits();
        c.road(*this, held, files::path(c.file));
        EXPECT_EQ(msg.boxes().size(), c.words);  // nothing more once the file was free
        EXPECT_EQ(db::reads::waits() - waitsBefore, static_cast<int>(c.words)) << "one wait for each action";
        // held may still be null if a road stopped early. Deleting a null pointer does nothing.
        delete held;
        // Every form but the main one is unloaded, and events are processed before the shared
        // connections close, so the next case starts with no form or connection left from this
        // one.
        for (vb::Form* f : vb::FormRegistry::instance().loadedForms())
            if (f->objectName() != QStringLiteral("frmMitumori")) f->Unload();
        processEvents();
        closeSharedConnections();
    }
}

}  // namespace
