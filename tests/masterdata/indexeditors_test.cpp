// The index table editors as a person uses them: one section at a time with 編集, OK and
// ｷｬﾝｾﾙ, numbers only, the keys never typed into, nothing stored before OK.
#include "masterdata/dlgBankinSetting.h"
#include "masterdata/dlgNaibanSetting.h"
#include "masterdata/frmBSetting.h"
#include "masterdata/frmFukaSetting.h"
#include "masterdata/frmKisoSetting.h"
#include "masterdata_support.h"
#include "platform/files/files.h"
#include "platform/forms/pendingchange.h"
#include "platform/forms/screen.h"

#include <QFile>
#include <functional>

namespace {

using masterdata::IndexEditor;

class IndexEditorTest : public MasterdataTest {
protected:
    static QString kihon(const QString& field, int row) { return cell(partDB(), QStringLiteral("KihonSisuDB"), field, row); }

    // Types text into a grid cell (the key opens the cell's editor) and enters it.
    static void typeIntoCell(db::DataGrid* grid, int row, int column, const QString& text)
    {
        ui::clickRow(grid, row, column);
        ui::type(grid, text);
        ui::enter(grid);
    }

    static std::vector<QString> visibleForms()
    {
        std::vector<QString> out;
        for (vb::Form* f : vb::FormRegistry::instance().loadedForms())
            if (f->isVisible()) out.push_back(f->objectName());
        return out;
    }
};

// Each editor with its sections' buttons, in the order of its sections.
struct EditorCase {
    const char* name;
    std::function<IndexEditor&()> open;
    std::vector<const char*> editButtons;
    std::vector<const char*> okButtons;
    std::vector<const char*> cancelButtons;
    std::vector<const char*> boxes;
    const char* exitButton;
};

std::vector<EditorCase> editorCases()
{
    auto open = [](auto* tag) {
        using F = std::remove_pointer_t<decltype(tag)>;
        return std::function<IndexEditor&()>([] () -> IndexEditor& {
            auto& f = vb::form<F>();
            f.Show();
            return f;
        });
    };
    return {
        {"frmFukaSetting", open((frmFukaSetting*)nullptr),
         {"cmdTEdit", "cmdSaEdit", "cmdSuEdit", "cmdBEdit", "cmdSeEdit", "cmdWEdit"},
         {"cmdTOK", "cmdSaOK", "cmdSuOK", "cmdBOK", "cmdSeOK", "cmdWOK"},
         {"cmdTCancel", "cmdSaCancel", "cmdSuCancel", "cmdBCancel", "cmdSeCancel", "cmdWCancel"},
         {"txtT1", "txtT2", "txtT3", "txtT4", "txtT5", "txtSasyu", "txtSutoraip", "txtBooth", "txtSeel", "txtWax"},
         "cmdExit"},
        {"frmKisoSetting", open((frmKisoSetting*)nullptr),
         {"cmdZEdit", "cmdSEdit", "cmdTEdit", "cmdKoEdit", "cmdKEdit"},
         {"cmdZOK", "cmdSOK", "cmdTOK", "cmdKoOK", "cmdKOK"},
         {"cmdZCancel", "cmdSCancel", "cmdTCancel", "cmdKoCancel", "cmdKCancel"},
         {"txtK1", "txtK5", "txtFuso", "txtTaisuri", "txtKKiso", "txtSorid", "txtTeiinpei", "txtZairyo"},
         "cmdExit"},
        {"frmBSetting", open((frmBSetting*)nullptr),
         {"cmdJEdit", "cmdBEdit", "cmdTEdit"},
         {"cmdJOK", "cmdBOK", "cmdTOK"},
         {"cmdJCancel", "cmdBCancel", "cmdTCancel"},
         {"txtJ", "txtB", "txtT"},
         "cmdExit"},
        {"dlgBankinSetting", open((dlgBankinSetting*)nullptr), {"cmdEdit"}, {"cmdEOK"}, {"cmdECancel"},
         {"txtA", "txtB", "txtC"}, "cmdOK"},
        {"dlgNaibanSetting", open((dlgNaibanSetting*)nullptr), {"cmdEdit"}, {"cmdOK"}, {"cmdCancel"}, {}, "cmdExit"},
    };
}

// The editor of that name, shown; nullptr when there is none.
IndexEditor* openEditor(const char* name)
{
    for (const EditorCase& e : editorCases())
        if (QString::fromLatin1(e.name) == QString::fromLatin1(name)) return &e.open();
    return nullptr;
}

TEST_F(IndexEditorTest, EachSectionMovesBetweenViewAndEditModeAlone)
{
    for (const EditorCase& c : editorCases()) {
        SCOPED_TRACE(c.name);
        IndexEditor& f = c.open();
        auto button = [&](const char* name) { return ui::child<vb::CommandButton>(&f, QString::fromLatin1(name)); };
        auto expectViewMode = [&] {
            for (const char* b : c.editButtons) EXPECT_TRUE(button(b)->isEnabled()) << b;
            for (const char* b : c.okButtons) EXPECT_FALSE(button(b)->isEnabled()) << b;
            for (const char* b : c.cancelButtons) EXPECT_FALSE(button(b)->isEnabled()) << b;
            for (const char* b : c.boxes) EXPECT_TRUE(ui::child<vb::TextBox>(&f, QString::fromLatin1(b))->Locked()) << b;
            EXPECT_TRUE(button(c.exitButton)->isEnabled());
        };
        expectViewMode();
        for (size_t s = 0; s < c.editButtons.size(); ++s) {
            SCOPED_TRACE(c.editButtons[s]);
            ui::click(button(c.editButtons[s]));
            masterdata::IndexSection* editing = f.editingSection();
            ASSERT_NE(editing, nullptr);
            EXPECT_FALSE(button(c.editButtons[s])->isEnabled());
            EXPECT_TRUE(button(c.okButtons[s])->isEnabled());
            EXPECT_TRUE(button(c.cancelButtons[s])->isEnabled());
            EXPECT_FALSE(button(c.exitButton)->isEnabled());
            // the other sections cannot be reached: their buttons sit in disabled frames
            for (size_t o = 0; o < c.editButtons.size(); ++o) {
                if (o == s) continue;
                EXPECT_FALSE(button(c.editButtons[o])->isEnabled()) << c.editButtons[o];
            }
            // OK for the even sections, ｷｬﾝｾﾙ for the odd ones: both lead back to view mode
            ui::click(button(s % 2 == 0 ? c.okButtons[s] : c.cancelButtons[s]));
            EXPECT_EQ(f.editingSection(), nullptr);
            expectViewMode();
        }
        EXPECT_TRUE(msg.boxes().empty());
        ui::click(button(c.exitButton));
        for (vb::Form* loaded : vb::FormRegistry::instance().loadedForms())
            EXPECT_NE(loaded->objectName(), QString::fromLatin1(c.name)) << "still loaded after 閉じる";
        processEvents();
    }
}

// A value typed into a box is stored by OK and only by OK; ｷｬﾝｾﾙ shows the stored value again.
TEST_F(IndexEditorTest, OkStoresAndCancelDiscardsInEveryEditor)
{
    const struct {
        const char* editor;
        const char* table;
        const char* field;
        int row;
        const char* box;
        const char* edit;
        const char* ok;
        const char* cancel;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"frmFukaSetting", "2ToneDB", "3", 0, "txtT3", "cmdTEdit", "cmdTOK", "cmdTCancel", "2.25", "2.25"},
        {"frmFukaSetting", "WaxDB", "Sisu", 0, "txtWax", "cmdWEdit", "cmdWOK", "cmdWCancel", ".5", "0.5"},
        {"frmKisoSetting", "KoukinoDB", "TaisuriSisu", 0, "txtTaisuri", "cmdKoEdit", "cmdKoOK", "cmdKoCancel", "12.125", "12.13"},  // left: two decimals
        {"frmKisoSetting", "PZairyohi", "係数", 0, "txtZairyo", "cmdZEdit", "cmdZOK", "cmdZCancel", "0.5", "0.5"},
        {"frmBSetting", "BampaJyoukenDB", "sisu", 0, "txtJ", "cmdJEdit", "cmdJOK", "cmdJCancel", "-0.2", "-0.2"},
        {"frmBSetting", "BampaTantaiDB", "Sisu", 0, "txtT", "cmdTEdit", "cmdTOK", "cmdTCancel", "1.75", "1.75"},
        {"dlgBankinSetting", "BankinSisu", "B", 0, "txtB", "cmdEdit", "cmdEOK", "cmdECancel", "9.9", "9.9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.box);
        const QString table = QString::fromLatin1(c.table);
        const QString field = QString::fromUtf8(c.field);
        const QString before = cell(partDB(), table, field, c.row);
        IndexEditor* f = openEditor(c.editor);
        ASSERT_NE(f, nullptr);
        auto* box = ui::child<vb::TextBox>(f, QString::fromLatin1(c.box));
        auto button = [&](const char* name) { return ui::child<vb::CommandButton>(f, QString::fromLatin1(name)); };

        // ｷｬﾝｾﾙ: the stored value comes back, nothing is written
        const QString shown = box->Text();
        ui::click(button(c.edit));
        ui::type(box, QString::fromLatin1(c.typed));
        ui::click(button(c.cancel));
        EXPECT_EQ(box->Text(), shown);
        EXPECT_EQ(cell(partDB(), table, field, c.row), before);

        // OK: stored, and the box is locked again
        ui::click(button(c.edit));
        ui::type(box, QString::fromLatin1(c.typed));
        ui::click(button(c.ok));
        EXPECT_EQ(cell(partDB(), table, field, c.row), QString::fromLatin1(c.stored));
        EXPECT_TRUE(box->Locked());
        f->Unload();
        processEvents();
    }
    EXPECT_TRUE(msg.boxes().empty());
}

TEST_F(IndexEditorTest, BoxesShowTwoDecimalsAndDropWhatIsNoNumberWhileTyped)
{
    auto& f = shown<frmKisoSetting>();
    EXPECT_EQ(f.txtK1->Text(), QStringLiteral("0.50"));  // 0.5 as stored
    EXPECT_EQ(f.txtSorid->Text(), QStringLiteral("0.30"));
    ui::click(f.cmdKEdit);
    EXPECT_EQ(ui::focused(), f.txtK1);
    const int beeps = vb::beepCount();
    ui::type(f.txtK1, QStringLiteral("1a"));
    EXPECT_EQ(f.txtK1->Text(), QStringLiteral("1"));
    EXPECT_EQ(vb::beepCount(), beeps + 1);
    ui::type(f.txtK2, QStringLiteral("-1-"));  // "-" only in front
    EXPECT_EQ(f.txtK2->Text(), QStringLiteral("-1"));
    ui::type(f.txtK3, QStringLiteral("1.5"));
    ui::tab(f.txtK3);  // leaving formats
    EXPECT_EQ(f.txtK3->Text(), QStringLiteral("1.50"));
    ui::type(f.txtK4, QStringLiteral("1..5"));  // "." may come twice; OK refuses it
    EXPECT_EQ(f.txtK4->Text(), QStringLiteral("1..5"));
    msg.answer(vb::vbOK);
    ui::click(f.cmdKOK);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("基本指数 の ４枚「1..5」は数字ではありません。\r\n指数を数字で入力してください。（例：1.50、-0.20）"));
    EXPECT_EQ(msg.last().style, vb::vbExclamation);
    EXPECT_EQ(msg.last().title, QStringLiteral("基礎加算指数設定"));
    EXPECT_EQ(ui::focused(), f.txtK4);
    EXPECT_TRUE(f.cmdKOK->isEnabled());  // still editing, with what was typed
    EXPECT_EQ(f.txtK1->Text(), QStringLiteral("1.00"));
    EXPECT_EQ(kihon(QStringLiteral("1"), 0), QStringLiteral("0.5"));
    ui::type(f.txtK4, QStringLiteral("2"));
    ui::click(f.cmdKOK);
    EXPECT_EQ(kihon(QStringLiteral("1"), 0), QStringLiteral("1"));
    EXPECT_EQ(kihon(QStringLiteral("2"), 0), QStringLiteral("-1"));
    EXPECT_EQ(kihon(QStringLiteral("3"), 0), QStringLiteral("1.5"));
    EXPECT_EQ(kihon(QStringLiteral("4"), 0), QStringLiteral("2"));
    EXPECT_EQ(f.txtK1->Text(), QStringLiteral("1.00"));
}

// A box that is left shows a number with two decimals and any other text as it stands: a text
// that is no number is never read as a date.
TEST_F(IndexEditorTest, ALeftBoxShowsANumberOrTheTypedTextAndNeverADate)
{
    const struct {
        const char* typed;
        const char* unfiltered;  // frmFukaSetting: any text, 4 characters typed
        const char* filtered;    // frmKisoSetting: only what can be part of a number
    } cases[] = {
        {"1.2.3", "1.2.", "1.2."},         {"1/2", "1/2", "12.00"},  {"2026-12-14", "2026.00", "2026.00"},
        {"12:30", "12:3", "1230.00"},      {"1.5", "1.50", "1.50"},  {"１．５", "1.50", "1.50"},
        {"abc", "abc", ""},
    };
    auto& fuka = shown<frmFukaSetting>();
    ui::click(fuka.cmdTEdit);
    auto& kiso = shown<frmKisoSetting>();
    ui::click(kiso.cmdKEdit);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        for (auto [box, shown] : {std::pair{fuka.txtT1, c.unfiltered}, std::pair{kiso.txtK1, c.filtered}}) {
            ui::key(box, Qt::Key_A, Qt::ControlModifier);
            ui::type(box, QString::fromUtf8(c.typed));
            ui::tab(box);
            EXPECT_EQ(box->Text(), QString::fromUtf8(shown));
        }
    }
    EXPECT_EQ(msg.boxes().size(), 0u);
}

// The key column of the 2-coat solid table tells its rows apart only when "ルーフ以外" shows whole.
TEST_F(IndexEditorTest, TheTwoCoatSolidKeysShowWhole)
{
    auto& f = shown<frmKisoSetting>();
    processEvents();
    const QAbstractItemView* grid = f.DGSorid;
    ASSERT_GE(grid->model()->rowCount(), 3);
    EXPECT_GE(f.DGSorid->columnWidth(1), grid->sizeHintForColumn(1));
}

// Boxes without an input filter take any text; what is no number never reaches the table.
TEST_F(IndexEditorTest, UnfilteredBoxesRefuseWhatIsNoNumberAtOk)
{
    auto& f = shown<dlgBankinSetting>();
    EXPECT_EQ(f.txtA->Text(), QStringLiteral("0.3"));  // shown as stored
    ui::click(f.cmdEdit);
    ui::type(f.txtA, QStringLiteral("abcde"));
    EXPECT_EQ(f.txtA->Text(), QStringLiteral("abcd"));  // at most 4 typed
    ui::type(f.txtB, QStringLiteral("1.5"));
    ui::tab(f.txtB);
    EXPECT_EQ(f.txtB->Text(), QStringLiteral("1.5"));  // not reformatted
    msg.answer(vb::vbOK);
    ui::click(f.cmdEOK);
    EXPECT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(ui::focused(), f.txtA);
    EXPECT_EQ(cell(partDB(), QStringLiteral("BankinSisu"), QStringLiteral("A"), 0), QStringLiteral("0.3"));
    EXPECT_EQ(cell(partDB(), QStringLiteral("BankinSisu"), QStringLiteral("B"), 0), QStringLiteral("0.45"));
    ui::click(f.cmdECancel);
    EXPECT_EQ(f.txtA->Text(), QStringLiteral("0.3"));

    auto& fuka = shown<frmFukaSetting>();
    ui::click(fuka.cmdSeEdit);
    ui::type(fuka.txtSeel, QStringLiteral("-"));
    msg.answer(vb::vbOK);
    ui::click(fuka.cmdSeOK);
    EXPECT_EQ(msg.boxes().size(), 2u);
    ui::key(fuka.txtSeel, Qt::Key_Backspace);  // the refused text is selected: it goes
    EXPECT_EQ(fuka.txtSeel->Text(), QString());
    msg.answer(vb::vbOK);
    ui::click(fuka.cmdSeOK);  // an empty box is no number either
    EXPECT_EQ(msg.boxes().size(), 3u);
    EXPECT_EQ(cell(partDB(), QStringLiteral("SeelingDB"), QStringLiteral("Sisu"), 0), QStringLiteral("0.1"));
}

TEST_F(IndexEditorTest, BumperBoxesTakeFiveCharactersAndShowTheConditionDeltaWithTwoDecimals)
{
    auto& f = shown<frmBSetting>();
    EXPECT_EQ(f.txtJ->Text(), QStringLiteral("-0.20"));
    ui::click(f.cmdJEdit);
    ui::type(f.txtJ, QStringLiteral("-0.355"));
    EXPECT_EQ(f.txtJ->Text(), QStringLiteral("-0.35"));  // no sixth character
    ui::tab(f.txtJ);
    ui::type(f.txtJ, QStringLiteral("-0.2"));  // entering the box again selects its text
    ui::tab(f.txtJ);
    EXPECT_EQ(f.txtJ->Text(), QStringLiteral("-0.20"));
    const int beeps = vb::beepCount();
    ui::type(f.txtJ, QStringLiteral("1,5"));
    EXPECT_EQ(f.txtJ->Text(), QStringLiteral("15"));
    EXPECT_EQ(vb::beepCount(), beeps + 1);
    ui::click(f.cmdJOK);
    EXPECT_EQ(cell(partDB(), QStringLiteral("BampaJyoukenDB"), QStringLiteral("sisu"), 0), QStringLiteral("15"));
    EXPECT_EQ(f.DGBJyoken->model()->index(0, 2).data().toString(), QStringLiteral("15"));
}

// The grid of the section being edited takes typing in its value cells of any row, never in its
// keys; the changes of every row are stored together by OK, or dropped together by ｷｬﾝｾﾙ.
TEST_F(IndexEditorTest, ChangesOfSeveralRowsAreHeldUntilOkOrCancel)
{
    auto& f = shown<frmKisoSetting>();
    ui::clickRow(f.DGKiso, 2, 4);
    EXPECT_EQ(f.txtK1->Text(), QStringLiteral("0.70"));
    ui::type(f.DGKiso, QStringLiteral("9"));  // view mode: no typing
    EXPECT_EQ(kihon(QStringLiteral("1"), 2), QStringLiteral("0.7"));

    ui::click(f.cmdKEdit);
    ui::type(f.txtK1, QStringLiteral("3.5"));
    typeIntoCell(f.DGKiso, 5, 8, QStringLiteral("7.25"));  // another row, by the grid
    typeIntoCell(f.DGKiso, 5, 1, QStringLiteral("X"));  // a key: nothing taken
    EXPECT_EQ(f.DGKiso->model()->index(5, 8).data().toString(), QStringLiteral("7.25"));
    EXPECT_FALSE(f.DGKiso->model()->flags(f.DGKiso->model()->index(5, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(f.DGKiso->model()->flags(f.DGKiso->model()->index(5, 0)) & Qt::ItemIsEditable);
    // moving to another row stored nothing yet
    EXPECT_EQ(kihon(QStringLiteral("1"), 2), QStringLiteral("0.7"));
    EXPECT_EQ(kihon(QStringLiteral("5"), 5), QStringLiteral("2"));
    ui::click(f.cmdKCancel);
    EXPECT_EQ(f.DGKiso->model()->index(2, 4).data().toString(), QStringLiteral("0.7"));
    EXPECT_EQ(f.DGKiso->model()->index(5, 8).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(kihon(QStringLiteral("Syaryo"), 5), QStringLiteral("小型"));

    ui::clickRow(f.DGKiso, 2, 4);
    ui::click(f.cmdKEdit);
    ui::type(f.txtK1, QStringLiteral("3.5"));
    typeIntoCell(f.DGKiso, 5, 8, QStringLiteral("7.25"));
    ui::click(f.cmdKOK);
    EXPECT_EQ(kihon(QStringLiteral("1"), 2), QStringLiteral("3.5"));
    EXPECT_EQ(kihon(QStringLiteral("5"), 5), QStringLiteral("7.25"));
    EXPECT_FALSE(f.DGKiso->model()->flags(f.DGKiso->model()->index(5, 8)) & Qt::ItemIsEditable);
    EXPECT_TRUE(msg.boxes().empty());
}

TEST_F(IndexEditorTest, GridCellsOfIndexesTakeOnlyNumbers)
{
    auto& f = shown<dlgNaibanSetting>();
    ui::click(f.cmdEdit);
    typeIntoCell(f.DG1, 0, 2, QStringLiteral("外側"));
    typeIntoCell(f.DG1, 2, 4, QStringLiteral("3"));
    ui::click(f.cmdCancel);  // both rows as stored
    EXPECT_EQ(f.DG1->model()->index(0, 2).data().toString(), QStringLiteral("内側"));
    EXPECT_EQ(f.DG1->model()->index(2, 4).data().toString(), QStringLiteral("1.3"));
    EXPECT_EQ(cell(partDB(), QStringLiteral("NaibanPaintDB"), QStringLiteral("Naiyo"), 0), QStringLiteral("内側"));
    ui::click(f.cmdEdit);
    typeIntoCell(f.DG1, 1, 3, QStringLiteral("2.a.5"));  // the letter and the second "." cannot be typed
    typeIntoCell(f.DG1, 1, 1, QStringLiteral("ボンネット"));  // names and memos are text
    typeIntoCell(f.DG1, 1, 0, QStringLiteral("99"));  // the row identifier is never typed into
    ui::click(f.cmdOK);
    EXPECT_EQ(cell(partDB(), QStringLiteral("NaibanPaintDB"), QStringLiteral("FutuSisu"), 1), QStringLiteral("2.5"));
    EXPECT_EQ(cell(partDB(), QStringLiteral("NaibanPaintDB"), QStringLiteral("Buimei"), 1), QStringLiteral("ボンネット"));
    EXPECT_EQ(cell(partDB(), QStringLiteral("NaibanPaintDB"), QStringLiteral("ID"), 1), QStringLiteral("2"));
    // after OK the grid takes no typing
    typeIntoCell(f.DG1, 1, 4, QStringLiteral("5"));
    EXPECT_EQ(cell(partDB(), QStringLiteral("NaibanPaintDB"), QStringLiteral("KeiSisu"), 1), QStringLiteral("1.5"));
    EXPECT_TRUE(msg.boxes().empty());
}

// A box left empty or holding no number is refused at OK naming it as the form shows it (its
// frame and its label), never by the table's names, so the clerk knows which of the form's boxes
// to put right; the box keeps the focus and nothing is stored.
TEST_F(IndexEditorTest, ARefusedBoxIsNamedAsTheFormShowsIt)
{
    const QString example = QStringLiteral("\r\n指数を数字で入力してください。（例：1.50、-0.20）");
    const struct {
        const char* editor;
        const char* box;
        const char* edit;
        const char* ok;
        const char* cancel;
        const char* typed;  // after the box is emptied
        QString said;
    } cases[] = {
        {"frmKisoSetting", "txtK1", "cmdKEdit", "cmdKOK", "cmdKCancel", "", QStringLiteral("基本指数 の １枚が空欄です。") + example},
        {"frmKisoSetting", "txtZairyo", "cmdZEdit", "cmdZOK", "cmdZCancel", "", QStringLiteral("塗装材料費 の 指数が空欄です。") + example},
        {"frmKisoSetting", "txtKKiso", "cmdKoEdit", "cmdKoOK", "cmdKoCancel", "",
         QStringLiteral("高機能塗料割増指数 の 基礎加算指数が空欄です。") + example},
        {"frmKisoSetting", "txtTeiinpei", "cmdTEdit", "cmdTOK", "cmdTCancel", "-",
         QStringLiteral("低隠蔽塗料割増指数 の 指数「-」は数字ではありません。") + example},
        {"frmFukaSetting", "txtWax", "cmdWEdit", "cmdWOK", "cmdWCancel", "abc", QStringLiteral("防錆ワックス指数「abc」は数字ではありません。") + example},
        {"frmFukaSetting", "txtT2", "cmdTEdit", "cmdTOK", "cmdTCancel", "", QStringLiteral("２トーンカラー塗装割増 の ２枚が空欄です。") + example},
        {"frmFukaSetting", "txtSasyu", "cmdSaEdit", "cmdSaOK", "cmdSaCancel", "", QStringLiteral("サッシュ指数 の 指数が空欄です。") + example},
        {"frmBSetting", "txtJ", "cmdJEdit", "cmdJOK", "cmdJCancel", "-", QStringLiteral("バンパー条件テーブル の 指数「-」は数字ではありません。") + example},
        {"frmBSetting", "txtB", "cmdBEdit", "cmdBOK", "cmdBCancel", "", QStringLiteral("バンパー塗装指数テーブル の 指数が空欄です。") + example},
        {"dlgBankinSetting", "txtA", "cmdEdit", "cmdEOK", "cmdECancel", "", QStringLiteral("鈑金指数 の ﾗﾝｸ　A が空欄です。") + example},
        {"dlgBankinSetting", "txtC", "cmdEdit", "cmdEOK", "cmdECancel", "x", QStringLiteral("鈑金指数 の ﾗﾝｸ　C「x」は数字ではありません。") + example},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.box);
        IndexEditor* f = openEditor(c.editor);
        ASSERT_NE(f, nullptr);
        auto* box = ui::child<vb::TextBox>(f, QString::fromLatin1(c.box));
        auto button = [&](const char* name) { return ui::child<vb::CommandButton>(f, QString::fromLatin1(name)); };
        const QString shown = box->Text();
        ui::click(button(c.edit));
        ui::key(box, Qt::Key_A, Qt::ControlModifier);
        ui::key(box, Qt::Key_Backspace);
        ui::type(box, QString::fromLatin1(c.typed));
        msg.clear();
        msg.answer(vb::vbOK);
        ui::click(button(c.ok));
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, c.said);
        EXPECT_EQ(msg.last().title, f->Caption());
        EXPECT_EQ(ui::focused(), box);
        EXPECT_TRUE(button(c.ok)->isEnabled());  // still editing, with what was typed
        ui::click(button(c.cancel));
        EXPECT_EQ(box->Text(), shown);
        f->Unload();
        processEvents();
    }
}

// An index or coefficient that no estimate can use as it is shown (more than five digits before
// the point, more than two after it) is not taken: a box refuses it at OK naming it as the form
// shows it, and a grid cell does not take the key that would make it so.
TEST_F(IndexEditorTest, AnIndexNoEstimateCanUseIsNotTaken)
{
    auto& f = shown<frmKisoSetting>();
    const QString stored = cell(partDB(), QStringLiteral("KoukinoDB"), QStringLiteral("FusoSisu"), 0);
    ui::click(f.cmdKoEdit);
    ui::type(f.txtFuso, QStringLiteral("123456"));
    msg.answer(vb::vbOK);
    ui::click(f.cmdKoOK);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("高機能塗料割増指数 の ﾌｯｿｺｰﾄ「123456.00」は見積に使えません。\r\n"
                                              "-99999.99 から 99999.99 まで、小数は2桁までで入力してください。"));
    EXPECT_EQ(msg.last().style, vb::vbExclamation);
    EXPECT_EQ(ui::focused(), f.txtFuso);
    EXPECT_EQ(f.editingSection(), f.rsKoukino);
    EXPECT_EQ(cell(partDB(), QStringLiteral("KoukinoDB"), QStringLiteral("FusoSisu"), 0), stored);
    ui::type(f.txtFuso, QStringLiteral("99999.99"));
    ui::click(f.cmdKoOK);
    EXPECT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(cell(partDB(), QStringLiteral("KoukinoDB"), QStringLiteral("FusoSisu"), 0), QStringLiteral("99999.99"));

    ui::click(f.cmdZEdit);
    typeIntoCell(f.DGZairyo, 1, 2, QStringLiteral("1234567.125"));  // the sixth digit and third decimal are not taken
    ui::click(f.cmdZOK);
    EXPECT_EQ(cell(partDB(), QStringLiteral("PZairyohi"), QStringLiteral("係数"), 1), QStringLiteral("12345.12"));
    EXPECT_EQ(msg.boxes().size(), 1u);
}

TEST_F(IndexEditorTest, ARowWhoseBoxHoldsNoNumberIsNotLeft)
{
    auto& f = shown<frmFukaSetting>();
    ui::clickRow(f.DGSasyu, 1, 2);
    ui::click(f.cmdSaEdit);
    ui::type(f.txtSasyu, QStringLiteral("x"));
    msg.answer(vb::vbOK);
    ui::clickRow(f.DGSasyu, 3, 2);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(f.rsSasyu->rs.AbsolutePosition(), 2);
    EXPECT_EQ(f.DGSasyu->Row(), 1);
    EXPECT_EQ(f.txtSasyu->Text(), QStringLiteral("x"));
    ui::type(f.txtSasyu, QStringLiteral("0.7"));
    ui::clickRow(f.DGSasyu, 3, 2);
    ui::type(f.txtSasyu, QStringLiteral("1.2"));
    ui::click(f.cmdSaOK);
    EXPECT_EQ(column(partDB(), QStringLiteral("SasyuDB"), QStringLiteral("Sisu")),
              (QStringList{"0.3", "0.7", "0.85", "1.2"}));
    // after OK the section shows its first row again
    EXPECT_EQ(f.txtSasyu->Text(), QStringLiteral("0.30"));
}

TEST_F(IndexEditorTest, ARefusedStoreIsReportedAndTheSectionKeepsWhatWasTyped)
{
    exec(partDB(), QStringLiteral("CREATE TRIGGER no_change BEFORE UPDATE ON BanpaDB BEGIN SELECT RAISE(ABORT, 'read only'); END"));
    auto& f = shown<frmBSetting>();
    ui::clickRow(f.DGBampa, 3, 5);
    ui::click(f.cmdBEdit);
    ui::type(f.txtB, QStringLiteral("4.5"));
    msg.answer(vb::vbOK);
    ui::click(f.cmdBOK);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("変更を保存できませんでした。\r\n"))) << msg.last().text.toStdString();
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("read only")));
    EXPECT_EQ(msg.last().title, QStringLiteral("バンパー設定"));
    EXPECT_EQ(f.editingSection(), f.rsBampa);
    EXPECT_EQ(f.txtB->Text(), QStringLiteral("4.50"));
    EXPECT_FALSE(f.txtB->Locked());
    EXPECT_FALSE(f.cmdExit->isEnabled());
    ui::click(f.cmdBCancel);
    EXPECT_EQ(f.txtB->Text(), QStringLiteral("1.60"));
    EXPECT_EQ(cell(partDB(), QStringLiteral("BanpaDB"), QStringLiteral("指数"), 3), QStringLiteral("1.6"));
}

// An edit of a row left for another is still asked about when the window is closed.
TEST_F(IndexEditorTest, TheCloseBoxDropsAnEditWhenTheUserSaysSo)
{
    auto& f = shown<dlgBankinSetting>();
    ui::click(f.cmdEdit);
    ui::type(f.txtC, QStringLiteral("5"));
    ui::clickRow(f.DG1, 4, 1);  // held, not stored
    msg.answer(vb::vbNo);
    ui::closeBox(f);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, vb::unsavedChangeQuestion());
    EXPECT_FALSE(vb::isLoaded<dlgBankinSetting>());
    EXPECT_EQ(cell(partDB(), QStringLiteral("BankinSisu"), QStringLiteral("C"), 0), QStringLiteral("0.6"));
    processEvents();
    auto& again = shown<dlgBankinSetting>();
    EXPECT_EQ(again.txtC->Text(), QStringLiteral("0.6"));
    EXPECT_TRUE(again.cmdEdit->isEnabled());
}

TEST_F(IndexEditorTest, AMissingDatabaseIsNamedOnceAndNothingCanBeEdited)
{
    ASSERT_TRUE(QFile::remove(files::path(QStringLiteral("temp/PartDB.db"))));
    msg.answer(vb::vbOK);
    auto& f = shown<frmKisoSetting>();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("PartDB.db を読み込めません。")));
    EXPECT_EQ(msg.last().title, QStringLiteral("基礎加算指数設定"));
    for (vb::CommandButton* b : {f.cmdKEdit, f.cmdKoEdit, f.cmdSEdit, f.cmdTEdit, f.cmdZEdit}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(f.cmdExit->isEnabled());
}

TEST_F(IndexEditorTest, AMissingTableIsNamedAndTheOtherSectionsWork)
{
    exec(partDB(), QStringLiteral("DROP TABLE WaxDB"));
    msg.answer(vb::vbOK);
    auto& f = shown<frmFukaSetting>();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("「WaxDB」がありません")));
    EXPECT_FALSE(f.cmdWEdit->isEnabled());
    EXPECT_TRUE(f.cmdBEdit->isEnabled());
    EXPECT_EQ(f.txtWax->Text(), QString());
}

}  // namespace
