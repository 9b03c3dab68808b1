// The work-line editor driven as shop staff use it: clicks on the catalogue lists and the line
// grid, typing, Tab, the buttons and the close box.
#include "core/dlgRato.h"
#include "core/estimatedisplay.h"
#include "platform/forms/msgbox.h"
#include "worklines/linepricing.h"
#include "typedfigures.h"
#include "worklines_support.h"
#include "unaddedline.h"

#include <optional>

namespace {

using wl::addLine;
using wl::gridRow;
using wl::LineInput;

class FrmSakuseiTest : public WorkLinesTest {
protected:
    void SetUp() override
    {
        WorkLinesTest::SetUp();
        wl::sampleDocument();
    }

    // Line numbers 1..n, the next number n + 1 and the subtotals equal to the column totals.
    static void expectConsistent(frmSakusei& f, int lines)
    {
        EXPECT_EQ(f.lineCount(), lines);
        EXPECT_EQ(f.HFLg1->Rows(), std::max(lines, 1) + 1);
        for (int r = 1; r <= lines; ++r) EXPECT_EQ(f.HFLg1->TextMatrix(r, 0), QString::number(r)) << "row " << r;
        EXPECT_EQ(f.lblGNo->Caption(), QString::number(lines + 1));
        const qint64 k = f.HFLg1->columnSum(frmSakusei::colKoutinKei, lines);
        const qint64 b = f.HFLg1->columnSum(frmSakusei::colBuhinKei, lines);
        EXPECT_EQ(f.koutinSum(), k);
        EXPECT_EQ(f.buhinSum(), b);
        EXPECT_EQ(f.subTotal(), k + b);
        EXPECT_EQ(f.lblSSum->Caption(), vb::amountText(k + b));
    }

    static QStringList names(frmSakusei& f, int lines)
    {
        QStringList out;
        for (int r = 1; r <= lines; ++r) out << f.HFLg1->TextMatrix(r, frmSakusei::colBuhin);
        return out;
    }
};

TEST_F(FrmSakuseiTest, OpensFromTheMainFormWithTheCatalogueOfTheChosenType)
{
    auto& f = wl::openEditorFromMainForm();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(vb::form<frmMitumori>().isVisible());
    EXPECT_EQ(f.Caption(), QStringLiteral("作業作成 - テスト自動車/セダン"));
    EXPECT_EQ(f.txtRato->Text(), QStringLiteral("8000"));
    EXPECT_TRUE(f.txtRato->Locked());
    EXPECT_EQ(f.lblGNo->Caption(), QStringLiteral("1"));
    EXPECT_EQ(f.HFLg1->Rows(), 2);
    EXPECT_TRUE(f.lblSSum->Caption().isEmpty());
    EXPECT_FALSE(f.fra2->isVisible());
    EXPECT_FALSE(f.cmdInsRow->isEnabled());

    // Categories; the classes and parts of category 10, class 10, in catalogue-number order.
    ASSERT_EQ(f.dlstB->ListCount(), 2);
    EXPECT_EQ(f.dlstB->List(0), QStringLiteral("フロント"));
    EXPECT_EQ(f.dlstB->List(1), QStringLiteral("サイド"));
    ASSERT_EQ(f.dlstK->ListCount(), 2);
    EXPECT_EQ(f.dlstK->List(1), QStringLiteral("ランプ"));
    ASSERT_EQ(f.HFlg4->Rows(), 4);
    EXPECT_EQ(f.HFlg4->TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(f.HFlg4->TextMatrix(3, 1), QStringLiteral("ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘﾃｰﾅｰ"));

    // A picked part is highlighted; the parts of another class show none picked.
    ui::clickRow(f.HFlg4->table(), 1);
    EXPECT_FALSE(f.HFlg4->table()->selectedItems().isEmpty());
    ui::clickRow(f.dlstK, 1);
    EXPECT_TRUE(f.HFlg4->table()->selectedItems().isEmpty());
    ui::clickRow(f.dlstK, 0);
    f.txtBuhin->setText(QString());
    f.lblNum->setCaption(QString());

    // Another category fills the classes and leaves the parts until a class is clicked.
    ui::clickRow(f.dlstB, 1);
    ASSERT_EQ(f.dlstK->ListCount(), 1);
    EXPECT_EQ(f.dlstK->List(0), QStringLiteral("ドア"));
    EXPECT_EQ(f.HFlg4->Rows(), 4);
    ui::clickRow(f.dlstK, 0);
    ASSERT_EQ(f.HFlg4->Rows(), 3);
    EXPECT_EQ(f.HFlg4->TextMatrix(1, 1), QStringLiteral("ﾌﾛﾝﾄﾄﾞｱ(左)"));

    // A part fills the part name and the sort key; the part number stays.
    ui::type(f.txtBuhinT, QStringLiteral("67002"));
    ui::clickRow(f.HFlg4->table(), 1);
    EXPECT_EQ(f.txtBuhin->Text(), QStringLiteral("ﾌﾛﾝﾄﾄﾞｱ(右)"));
    EXPECT_EQ(f.lblNum->Caption(), QStringLiteral("5"));
    EXPECT_EQ(f.txtBuhinT->Text(), QStringLiteral("67002"));
}

TEST_F(FrmSakuseiTest, AVehicleTypeWithoutATableGivesEmptyListsAndAnUnlistedOneIsNeverQueried)
{
    // A listed vehicle type whose table the maker's file lacks is said once, by its name.
    gCarTable = QStringLiteral("NoTable");
    msg.answer(vb::vbOK);
    auto& f = wl::openEditorFromMainForm();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("NoTable"))) << msg.last().text.toStdString();
    EXPECT_EQ(f.dlstB->ListCount(), 0);
    EXPECT_EQ(f.dlstK->ListCount(), 0);
    EXPECT_EQ(f.HFlg4->Rows(), 1);
    ui::click(f.cmdCancel);
    processEvents();

    // A table name that the vehicle-type list does not hold is not used, even if it exists.
    gCarTable = QStringLiteral("Sedan\" --");
    auto& g = wl::openEditorFromMainForm();
    EXPECT_EQ(g.dlstB->ListCount(), 0);
    gCarTable = QStringLiteral("sedan");  // listed only as "Sedan": names from data compare exactly
    ui::click(g.cmdCancel);
    processEvents();
    auto& h = wl::openEditorFromMainForm();
    EXPECT_EQ(h.dlstB->ListCount(), 0);
}

TEST_F(FrmSakuseiTest, TypingPricesTheLine)
{
    gRato = 3450;
    auto& f = wl::openEditorFromMainForm();
    ui::type(f.txtSisu, QStringLiteral("1.25"));
    EXPECT_EQ(f.lblKKei->Caption(), QStringLiteral("4312"));
    ui::tab(f.txtSisu);
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("1.25"));

    // A typed labour replaces the index and stands as typed.
    ui::type(f.txtKoutin, QStringLiteral("5000"));
    EXPECT_TRUE(f.txtSisu->Text().isEmpty());
    EXPECT_EQ(f.lblKKei->Caption(), QStringLiteral("5000"));
    // An index replaces the typed labour and keeps what is being typed.
    ui::type(f.txtSisu, QStringLiteral(".5"));
    EXPECT_TRUE(f.txtKoutin->Text().isEmpty());
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral(".5"));
    EXPECT_EQ(f.lblKKei->Caption(), QStringLiteral("1725"));
    ui::tab(f.txtSisu);
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("0.50"));

    // Parts: nothing until both are there, then quantity times unit price.
    ui::type(f.txtBTan, QStringLiteral("1235"));
    EXPECT_EQ(f.lblBKei->Caption(), QStringLiteral("0"));
    ui::type(f.txtBKo, QStringLiteral("1.5"));
    EXPECT_EQ(f.lblBKei->Caption(), QStringLiteral("1852"));
    // Letters never reach a number box.
    ui::type(f.txtBKo, QStringLiteral("x"));
    EXPECT_EQ(f.txtBKo->Text(), QStringLiteral("1.5"));

    // Enter moves along the line.
    ui::enter(f.txtSisu);
    EXPECT_EQ(ui::focused(), f.txtKoutin);
}

// What the index box keeps of a typed text and shows when it is left; a text that is no number
// (a dotted one included) is never read as a date and prices nothing.
TEST_F(FrmSakuseiTest, AnIndexIsLeftAsANumberOrAsTypedAndNeverAsADate)
{
    gRato = 7350;
    const struct {
        const char* typed;
        const char* shown;
        const char* labour;
    } cases[] = {
        {"1.2.3", "1.2.3", "0"},         {"1/2", "12.00", "88200"},  {"2026-12-14", "20261.00", "148918350"},
        {"12:30", "1230.00", "9040500"}, {"1.5", "1.50", "11025"},   {"１．５", "1.50", "11025"},
        {"abc", "", ""},                 {".", "0.00", "0"},        {"-.5", "-0.50", "-3675"},
    };
    auto& f = wl::openEditorFromMainForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f.txtSisu->setText(QString());
        ui::type(f.txtSisu, QString::fromUtf8(c.typed));
        ui::tab(f.txtSisu);
        EXPECT_EQ(f.txtSisu->Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(f.lblKKei->Caption(), QString::fromUtf8(c.labour));
    }
    // The grid shows the widest index whole.
    const int needed = f.HFLg1->table()->fontMetrics().horizontalAdvance(QStringLiteral("20261.00")) + 8;
    EXPECT_GE(f.HFLg1->table()->columnWidth(frmSakusei::colSisu), needed);
    // The line stores the index as shown with the labour it priced.
    f.txtSisu->setText(QString());
    ui::type(f.txtSisu, QStringLiteral("1.2.3"));
    ui::click(f.cmdAdd);
    EXPECT_EQ(gridRow(f, 1)[frmSakusei::colSisu], QStringLiteral("1.2.3"));
    EXPECT_EQ(gridRow(f, 1)[frmSakusei::colKoutinKei], QStringLiteral("0"));
    EXPECT_EQ(f.koutinSum(), 0);
}

TEST_F(FrmSakuseiTest, TheRoundingRuleIsTakenAtActivation)
{
    gRato = 3450;
    gRoundPos = 1;
    gRoundMode = 2;
    auto& f = wl::openEditorFromMainForm();
    ui::type(f.txtSisu, QStringLiteral("1.25"));
    EXPECT_EQ(f.lblKKei->Caption(), QStringLiteral("4320"));
}

TEST_F(FrmSakuseiTest, AddInsertEditDeleteAndSortKeepTheLinesConsistent)
{
    auto& f = wl::openEditorFromMainForm();
    ui::clickRow(f.HFlg4->table(), 2);  // key 3
    addLine(f, {.bui = "右", .number = "52119", .work = "取替", .index = "1.2", .price = "38500", .quantity = "1"});
    expectConsistent(f, 1);
    EXPECT_EQ(gridRow(f, 1),
              (QStringList{"1", "右", "ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘﾃｰﾅｰ", "52119", "取替", "1.20", "9600", "38500", "1", "38500", "", "3"}));
    EXPECT_EQ(f.lblSSum->Caption(), QStringLiteral("48,100"));

    ui::clickRow(f.HFlg4->table(), 0);  // key 1
    addLine(f, {.work = "脱着", .index = "0.6"});
    addLine(f, {.name = "ｸﾘｯﾌﾟ", .price = "120", .quantity = "8"});  // no sort key
    expectConsistent(f, 3);
    EXPECT_EQ(f.lblKSum->Caption(), QStringLiteral("14,400"));
    EXPECT_EQ(f.lblBSum->Caption(), QStringLiteral("39,460"));

    // 行の挿入 needs a click on a line; the empty row takes its place and 追加 fills it.
    ui::clickRow(f.HFLg1->table(), 1);
    ASSERT_TRUE(f.cmdInsRow->isEnabled());
    ui::click(f.cmdInsRow);
    EXPECT_EQ(f.lblGNo->Caption(), QStringLiteral("2"));
    EXPECT_FALSE(f.HFLg1->isEnabled());
    EXPECT_FALSE(f.cmdSort->isEnabled());  // sorting would move the row away from its number
    EXPECT_TRUE(f.HFLg1->rowIsEmpty(2) == false);  // numbered
    EXPECT_TRUE(f.HFLg1->TextMatrix(2, frmSakusei::colBuhin).isEmpty());
    addLine(f, {.name = "ﾎﾞﾙﾄ", .labour = "500"});
    EXPECT_TRUE(f.HFLg1->isEnabled());
    EXPECT_TRUE(f.cmdSort->isEnabled());
    expectConsistent(f, 4);
    EXPECT_EQ(names(f, 4), (QStringList{"ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘﾃｰﾅｰ", "ﾎﾞﾙﾄ", "ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｶﾊﾞｰ", "ｸﾘｯﾌﾟ"}));
    EXPECT_EQ(f.HFLg1->TextMatrix(2, frmSakusei::colKoutin), QStringLiteral("500"));

    // Opening a line locks the rest until it is written back.
    ui::doubleClickRow(f.HFLg1->table(), 2);
    EXPECT_TRUE(f.lineOpenForEditing());
    EXPECT_TRUE(f.fra2->isVisible());
    EXPECT_FALSE(f.fra1->isEnabled());
    EXPECT_FALSE(f.cmdAdd->isEnabled());
    EXPECT_FALSE(f.cmdSort->isEnabled());
    EXPECT_FALSE(f.HFLg1->isEnabled());
    EXPECT_EQ(f.lblGNo->Caption(), QStringLiteral("3"));
    EXPECT_EQ(f.lblKKei->Caption(), QStringLiteral("4800"));
    f.txtSisu->selectAll();
    ui::type(f.txtSisu, QStringLiteral("0.8"));
    ui::click(f.cmdEdit);
    EXPECT_FALSE(f.fra2->isVisible());
    EXPECT_TRUE(f.fra1->isEnabled());
    EXPECT_TRUE(f.cmdSort->isEnabled());
    EXPECT_EQ(f.HFLg1->TextMatrix(3, frmSakusei::colKoutinKei), QStringLiteral("6400"));
    expectConsistent(f, 4);

    // Delete answered No keeps the line; Yes removes it and renumbers.
    ui::doubleClickRow(f.HFLg1->table(), 0);
    msg.answer(vb::vbNo);
    ui::click(f.cmdDel);
    EXPECT_EQ(msg.last().text, QStringLiteral("このデータは失われます。\r\nよろしいですか？"));
    EXPECT_EQ(msg.last().style, 52);
    EXPECT_EQ(msg.last().title, QStringLiteral("削除します。"));
    expectConsistent(f, 4);
    ui::doubleClickRow(f.HFLg1->table(), 0);
    msg.answer(vb::vbYes);
    ui::click(f.cmdDel);
    expectConsistent(f, 3);
    EXPECT_EQ(names(f, 3), (QStringList{"ﾎﾞﾙﾄ", "ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｶﾊﾞｰ", "ｸﾘｯﾌﾟ"}));

    // The edit frame's キャンセル leaves the line as it was.
    ui::doubleClickRow(f.HFLg1->table(), 1);
    ui::type(f.txtSisu, QStringLiteral("5"));
    ui::click(f.cmdECancel);
    EXPECT_EQ(f.HFLg1->TextMatrix(2, frmSakusei::colKoutinKei), QStringLiteral("6400"));
    expectConsistent(f, 3);

    // Sorting by the catalogue number puts the lines without one last, in their order.
    ui::clickRow(f.HFlg4->table(), 1);  // key 2
    addLine(f, {.index = "1"});
    ui::click(f.cmdSort);
    expectConsistent(f, 4);
    EXPECT_EQ(f.HFLg1->TextMatrix(1, frmSakusei::colSortKey), QStringLiteral("1"));
    EXPECT_EQ(f.HFLg1->TextMatrix(2, frmSakusei::colSortKey), QStringLiteral("2"));
    EXPECT_EQ(names(f, 4).mid(2), (QStringList{"ﾎﾞﾙﾄ", "ｸﾘｯﾌﾟ"}));

    // Deleting down to the last line leaves one empty row and no lines.
    for (int n = 4; n > 0; --n) {
        ui::doubleClickRow(f.HFLg1->table(), 0);
        msg.answer(vb::vbYes);
        ui::click(f.cmdDel);
    }
    expectConsistent(f, 0);
    EXPECT_TRUE(f.HFLg1->rowIsEmpty(1));
    EXPECT_TRUE(f.lblSSum->Caption().isEmpty());
}

TEST_F(FrmSakuseiTest, OkStoresTheLinesAndSumsAndTheMainFormShowsThem)
{
    auto& f = wl::openEditorFromMainForm();
    addLine(f, {.name = "ﾌｰﾄﾞ", .work = "脱着", .index = "1.5"});
    addLine(f, {.name = "ｸﾘｯﾌﾟ", .price = "120", .quantity = "8"});
    ui::click(f.cmdOK);
    processEvents();
    EXPECT_FALSE(vb::isLoaded<frmSakusei>());
    EXPECT_EQ(gWorkRows, 2);
    EXPECT_EQ(gWorkLines.ubound1(), 2);
    EXPECT_EQ(gWorkLines.ubound2(), 10);
    EXPECT_EQ(gWorkLines.at(0, 6), QStringLiteral("12000"));
    EXPECT_EQ(gWorkLines.at(1, 9), QStringLiteral("960"));
    EXPECT_TRUE(gWorkLines.at(2, 0).isEmpty());
    EXPECT_EQ(gKoutinSum, 12000);
    EXPECT_EQ(gBuhinSum, 960);
    EXPECT_EQ(gWorkSubTotal, 12960);
    auto& main = vb::form<frmMitumori>();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.HFlgSS->TextMatrix(1, 2), QStringLiteral("ﾌｰﾄﾞ"));
    EXPECT_EQ(main.HFlgSS->TextMatrix(2, 9), QStringLiteral("960"));
    EXPECT_EQ(main.lblKoutin->Caption(), QStringLiteral("12,000"));
    EXPECT_EQ(main.lblSkei->Caption(), QStringLiteral("12,960"));

    // Reopened, the editor shows the stored lines and sums; キャンセル after changes keeps them.
    auto& g = wl::openEditorFromMainForm();
    EXPECT_EQ(g.lineCount(), 2);
    EXPECT_EQ(g.lblGNo->Caption(), QStringLiteral("3"));
    EXPECT_EQ(g.lblSSum->Caption(), QStringLiteral("12,960"));
    EXPECT_EQ(gridRow(g, 1).mid(0, 11), (QStringList{"1", "", "ﾌｰﾄﾞ", "", "脱着", "1.50", "12000", "", "", "", ""}));
    EXPECT_EQ(gridRow(g, 2).mid(0, 11), (QStringList{"2", "", "ｸﾘｯﾌﾟ", "", "", "", "", "120", "8", "960", ""}));
    EXPECT_TRUE(g.HFLg1->TextMatrix(1, frmSakusei::colSortKey).isEmpty());
    addLine(g, {.name = "ﾎﾞﾙﾄ", .labour = "300"});
    ui::click(g.cmdCancel);
    processEvents();
    EXPECT_EQ(gWorkRows, 2);
    EXPECT_EQ(gWorkSubTotal, 12960);
}

// Enter after 個数 goes to OK as the tab order says; OK then does not drop the typed line
// silently: はい adds it, いいえ leaves it out, キャンセル goes back to it.
TEST_F(FrmSakuseiTest, OkWithALineTypedAndNotAddedAsksWhatToDoWithIt)
{
    for (const UnaddedAnswer& c : kUnaddedAnswers) {
        SCOPED_TRACE(c.name);
        gWorkRows = 0;
        gWorkLines.redim(0, 10);
        auto& f = wl::openEditorFromMainForm();
        addLine(f, {.name = "ﾌｰﾄﾞ", .labour = "1000"});
        std::optional<NoRoomForMore> full;
        if (c.refused) full.emplace(gPaintSubTotal, f.subTotal());
        wl::typeLine(f, {.name = "ｸﾘｯﾌﾟ", .price = "120", .quantity = "8"});
        ui::enter(f.txtBKo);
        ASSERT_EQ(ui::focused(), f.cmdOK);
        msg.clear();
        msg.answer(c.answer);
        if (c.refused) msg.answer(vb::vbOK);
        ui::enter(f.cmdOK);
        processEvents();
        expectAskedAboutUnaddedLine(msg, c.refused);
        if (HasFatalFailure()) return;
        if (c.storedLines < 0) {
            ASSERT_TRUE(vb::isLoaded<frmSakusei>());
            EXPECT_EQ(f.lineCount(), 1);
            EXPECT_EQ(f.txtBuhin->Text(), QStringLiteral("ｸﾘｯﾌﾟ"));
            EXPECT_EQ(f.lblBKei->Caption(), QStringLiteral("960"));
            // back to the line, where Enter adds it; after a refusal, where the warning came from
            EXPECT_EQ(ui::focused(), c.refused ? f.cmdOK : f.cmdAdd);
            EXPECT_EQ(gWorkRows, 0);
            ui::click(f.cmdCancel);
            processEvents();
            continue;
        }
        EXPECT_FALSE(vb::isLoaded<frmSakusei>());
        EXPECT_EQ(gWorkRows, c.storedLines);
        EXPECT_EQ(gWorkLines.at(c.storedLines - 1, frmSakusei::colBuhin),
                  c.storedLines == 2 ? QStringLiteral("ｸﾘｯﾌﾟ") : QStringLiteral("ﾌｰﾄﾞ"));
        EXPECT_EQ(gWorkSubTotal, c.storedLines == 2 ? 1960 : 1000);
    }
    // Nothing typed: OK asks nothing.
    auto& f = wl::openEditorFromMainForm();
    msg.clear();
    ui::click(f.cmdOK);
    processEvents();
    EXPECT_TRUE(msg.boxes().empty());
    EXPECT_FALSE(vb::isLoaded<frmSakusei>());
}

TEST_F(FrmSakuseiTest, OkWithoutLinesStoresAnEmptyDocument)
{
    gWorkRows = 1;
    gWorkLines.redim(1, 10);
    gWorkLines.set(0, 0, QStringLiteral("1"));
    gWorkLines.set(0, 6, QStringLiteral("1,234"));
    gKoutinSum = gWorkSubTotal = 1234;
    auto& f = wl::openEditorFromMainForm();
    EXPECT_EQ(f.lblKSum->Caption(), QStringLiteral("1,234"));
    ui::doubleClickRow(f.HFLg1->table(), 0);
    msg.answer(vb::vbYes);
    ui::click(f.cmdDel);
    ui::click(f.cmdOK);
    EXPECT_EQ(gWorkRows, 0);
    EXPECT_EQ(gWorkLines.ubound1(), 0);
    EXPECT_EQ(gWorkSubTotal, 0);
    EXPECT_EQ(vb::form<frmMitumori>().HFlgSS->TextMatrix(1, 0), QString());
}

TEST_F(FrmSakuseiTest, TheCloseBoxIsRefused)
{
    auto& f = wl::openEditorFromMainForm();
    msg.answer(vb::vbOK);
    ui::closeBox(f);
    EXPECT_EQ(msg.last().text, QStringLiteral("中止する場合、キャンセルボタンをクリックしてください"));
    EXPECT_EQ(msg.last().style, 0);
    EXPECT_EQ(msg.last().title, QStringLiteral("注意"));
    EXPECT_TRUE(vb::isLoaded<frmSakusei>());
    EXPECT_TRUE(f.isVisible());
}

TEST_F(FrmSakuseiTest, ALabourThatIsNoNumberIsRefused)
{
    auto& f = wl::openEditorFromMainForm();
    for (const char* typed : {".", "1.2.3", "-"}) {
        f.txtKoutin->setText(QString());
        ui::type(f.txtKoutin, QString::fromUtf8(typed));
        msg.answer(vb::vbOK);
        ui::click(f.cmdAdd);
        EXPECT_EQ(msg.last().text, QStringLiteral("工賃には数字を入力してください。")) << typed;
        EXPECT_EQ(f.lineCount(), 0);
        EXPECT_EQ(ui::focused(), f.txtKoutin);
    }
    // A line opened for editing is not written back with it either.
    f.txtKoutin->setText(QStringLiteral("1500"));
    ui::click(f.cmdAdd);
    ui::doubleClickRow(f.HFLg1->table(), 0);
    f.txtKoutin->setText(QStringLiteral("1..5"));
    msg.answer(vb::vbOK);
    ui::click(f.cmdEdit);
    EXPECT_TRUE(f.lineOpenForEditing());
    EXPECT_EQ(f.HFLg1->TextMatrix(1, frmSakusei::colKoutinKei), QStringLiteral("1500"));
    EXPECT_EQ(f.koutinSum(), 1500);
}

// A typed labour or unit price is whole yen (one with a fraction would be shown rounded one way
// and counted another), a quantity a number: anything else is refused at 追加 and at 編集,
// naming its box, with the line left as typed.
TEST_F(FrmSakuseiTest, ATypedFigureThatCannotBeWrittenIsRefusedNamingItsBox)
{
    auto& f = wl::openEditorFromMainForm();
    wl::addLine(f, {.name = "ﾄﾞｱ", .labour = "1500", .price = "1000", .quantity = "2"});
    const LineRoad road{
        [&] { wl::typeLine(f, {.name = "ﾌｪﾝﾀﾞｰ", .price = "500", .quantity = "1"}); },
        [&] { ui::doubleClickRow(f.HFLg1->table(), 0); },
        f.cmdAdd,
        f.cmdEdit,
        [&](bool editing) {
            if (editing) ui::click(f.cmdECancel);
            else f.ClearInputs();
        },
        [&] { return wl::gridRow(f, 1); },
        [&] { return f.lineCount(); },
        [&] { return f.lineOpenForEditing(); },
    };
    expectFiguresRefused(msg, road,
                         {{f.txtKoutin, "1234.5", "工賃は円単位の整数で入力してください（小数は使えません）。"},
                          {f.txtBTan, "1000.5", "部品単価は円単位の整数で入力してください（小数は使えません）。"},
                          {f.txtKoutin, "1234.", "工賃は円単位の整数で入力してください（小数は使えません）。"},
                          {f.txtBTan, "1000.", "部品単価は円単位の整数で入力してください（小数は使えません）。"},
                          {f.txtBKo, ".", "個数には数字を入力してください。"}});
    EXPECT_EQ(f.koutinSum(), 1500);
}

TEST_F(FrmSakuseiTest, AnAmountBeyondTheRangeIsRefusedAndTheTypedCharacterTakenBack)
{
    gRato = 30000;
    auto& f = wl::openEditorFromMainForm();
    ui::type(f.txtBTan, QStringLiteral("9999999"));
    ui::type(f.txtBKo, QStringLiteral("99"));
    EXPECT_EQ(f.lblBKei->Caption(), QStringLiteral("989999901"));
    msg.answer(vb::vbOK);
    ui::type(f.txtBKo, QStringLiteral("9"));
    EXPECT_EQ(msg.last().text, QStringLiteral("金額が大きすぎます。\r\n入力を確かめてください。"));
    EXPECT_EQ(f.txtBKo->Text(), QStringLiteral("99"));
    EXPECT_EQ(f.lblBKei->Caption(), QStringLiteral("989999901"));

    // The index too: 99999 at 30000 yen does not fit; 9999 does.
    f.txtBTan->setText(QString());
    f.txtBKo->setText(QString());
    ui::type(f.txtSisu, QStringLiteral("9999"));
    EXPECT_EQ(f.lblKKei->Caption(), QStringLiteral("299970000"));
    msg.answer(vb::vbOK);
    ui::type(f.txtSisu, QStringLiteral("9"));
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("9999"));
    EXPECT_EQ(f.lblKKei->Caption(), QStringLiteral("299970000"));

    // Lines whose subtotal would leave the range are not added.
    ui::click(f.cmdAdd);
    ui::type(f.txtBTan, QStringLiteral("9999999"));
    ui::type(f.txtBKo, QStringLiteral("99"));
    ui::click(f.cmdAdd);
    ui::type(f.txtBTan, QStringLiteral("9999999"));
    ui::type(f.txtBKo, QStringLiteral("99"));
    msg.answer(vb::vbOK);
    ui::click(f.cmdAdd);
    EXPECT_EQ(msg.last().text, QStringLiteral("小計が大きすぎます。\r\nこの行は書き込めません。"));
    EXPECT_EQ(f.lineCount(), 2);
}

TEST_F(FrmSakuseiTest, TheLineLimitRefusesAddAndInsert)
{
    gWorkRows = worklines::kMaxWorkLines - 1;
    gWorkLines.redim(gWorkRows, 10);
    for (int i = 0; i < gWorkRows; ++i) {
        gWorkLines.set(i, 0, QString::number(i + 1));
        gWorkLines.set(i, 6, QStringLiteral("100"));
    }
    gKoutinSum = gWorkSubTotal = 100 * gWorkRows;
    auto& f = wl::openEditorFromMainForm();
    EXPECT_EQ(f.lineCount(), 393);

    // The 394th line can be made by inserting; the inserted row is then filled.
    ui::clickRow(f.HFLg1->table(), 0);
    ui::click(f.cmdInsRow);
    EXPECT_EQ(f.lineCount(), 394);
    addLine(f, {.labour = "700"});
    EXPECT_EQ(f.HFLg1->TextMatrix(1, frmSakusei::colKoutinKei), QStringLiteral("700"));
    EXPECT_EQ(f.koutinSum(), 100 * 393 + 700);

    // At 394 both 追加 and 行の挿入 are refused.
    ui::type(f.txtKoutin, QStringLiteral("1"));
    msg.answer(vb::vbOK);
    ui::click(f.cmdAdd);
    EXPECT_EQ(msg.last().text, QStringLiteral("行の上限です。\r\nこれ以上書き込めません。"));
    EXPECT_EQ(msg.last().style, 16);
    EXPECT_EQ(msg.last().title, QStringLiteral("警告"));
    EXPECT_FALSE(f.cmdAdd->isEnabled());
    EXPECT_TRUE(f.txtKoutin->Text().isEmpty());
    ui::clickRow(f.HFLg1->table(), 5);
    msg.answer(vb::vbOK);
    ui::click(f.cmdInsRow);
    EXPECT_EQ(f.lineCount(), 394);
    EXPECT_FALSE(f.insertPending());
    EXPECT_TRUE(f.HFLg1->isEnabled());

    // Deleting a line makes room again.
    ui::doubleClickRow(f.HFLg1->table(), 10);
    msg.answer(vb::vbYes);
    ui::click(f.cmdDel);
    EXPECT_TRUE(f.cmdAdd->isEnabled());
    expectConsistent(f, 393);
}

TEST_F(FrmSakuseiTest, OkNeverStoresAnInsertedRowThatWasNotFilled)
{
    auto& f = wl::openEditorFromMainForm();
    addLine(f, {.name = "A", .labour = "100"});
    addLine(f, {.name = "B", .labour = "200"});
    ui::clickRow(f.HFLg1->table(), 1);
    ui::click(f.cmdInsRow);
    EXPECT_EQ(f.lineCount(), 3);
    ui::click(f.cmdOK);
    EXPECT_EQ(gWorkRows, 2);
    EXPECT_EQ(gWorkLines.at(0, 2), QStringLiteral("A"));
    EXPECT_EQ(gWorkLines.at(1, 2), QStringLiteral("B"));
    EXPECT_EQ(gWorkLines.at(1, 0), QStringLiteral("2"));
    EXPECT_EQ(gKoutinSum, 300);
}

TEST_F(FrmSakuseiTest, ReturningFromTheRateDialogKeepsALineOpenForEditing)
{
    auto& f = wl::openEditorFromMainForm();
    addLine(f, {.name = "ﾌｰﾄﾞ", .index = "1"});
    ui::doubleClickRow(f.HFLg1->table(), 0);
    ASSERT_TRUE(f.lineOpenForEditing());

    ui::doubleClick(f.txtRato);
    ASSERT_TRUE(vb::isLoaded<dlgRato>());
    auto& rato = vb::form<dlgRato>();
    EXPECT_TRUE(gRatoFromSakusei);
    EXPECT_EQ(rato.txtRato->Text(), QStringLiteral("8000"));
    rato.txtRato->selectAll();
    ui::type(rato.txtRato, QStringLiteral("9000"));
    ui::click(rato.OKButton);
    processEvents();

    // The editor is active again: the new rate shows, and the open line can be finished.
    EXPECT_EQ(vb::FormRegistry::instance().activeForm(), &f);
    EXPECT_EQ(f.txtRato->Text(), QStringLiteral("9000"));
    EXPECT_FALSE(gRatoFromSakusei);
    EXPECT_TRUE(f.fra2->isVisible());
    EXPECT_TRUE(f.cmdEdit->isEnabled());
    ui::click(f.cmdEdit);
    EXPECT_FALSE(f.lineOpenForEditing());
    EXPECT_TRUE(f.fra1->isEnabled());
    EXPECT_TRUE(f.cmdAdd->isEnabled());
    EXPECT_TRUE(f.HFLg1->isEnabled());
    // Written back, the line carries the labour at the rate it was opened with.
    EXPECT_EQ(f.HFLg1->TextMatrix(1, frmSakusei::colKoutinKei), QStringLiteral("8000"));
}

TEST_F(FrmSakuseiTest, WithoutARateTheRateDialogAsksFirst)
{
    gRato = 0;
    gPaintRato = 0;
    auto hook = ui::whenShown<dlgRato>([](dlgRato& d) {
        ui::type(d.txtRato, QStringLiteral("7500"));
        ui::click(d.OKButton);
    });
    auto& f = wl::openEditorFromMainForm();
    processEvents();
    EXPECT_EQ(gRato, 7500);
    EXPECT_EQ(f.txtRato->Text(), QStringLiteral("7500"));
    ui::type(f.txtSisu, QStringLiteral("2"));
    EXPECT_EQ(f.lblKKei->Caption(), QStringLiteral("15000"));
}

TEST_F(FrmSakuseiTest, LeavingAnIndexWithoutARateTellsTheUser)
{
    gRato = 0;
    auto hook = ui::whenShown<dlgRato>([](dlgRato& d) { ui::click(d.CancelButton); });
    auto& f = wl::openEditorFromMainForm();
    EXPECT_TRUE(f.txtRato->Text().isEmpty());
    ui::type(f.txtSisu, QStringLiteral("1.5"));
    EXPECT_TRUE(f.lblKKei->Caption().isEmpty());
    msg.answer(vb::vbOK);
    ui::tab(f.txtSisu);
    EXPECT_EQ(msg.last().text, QStringLiteral("レーバーレートに金額が入力されておりません。"));
    EXPECT_EQ(msg.last().style, 16);
    EXPECT_TRUE(f.txtSisu->Text().isEmpty());
    EXPECT_EQ(ui::focused(), f.txtRato);
}

}  // namespace

TEST_F(FrmSakuseiTest, TheGridsWorkFromTheKeyboard)
{
    auto& f = wl::openEditorFromMainForm();
    // Typing starts in the line's first input.
    QWidget* first = ui::focused();
    EXPECT_TRUE(first == f.cboBui || f.cboBui->isAncestorOf(first));

    // The part grid: the keys move along the parts, Enter takes the current one.
    ui::clickRow(f.HFlg4->table(), 0);
    ui::key(f.HFlg4->table(), Qt::Key_Down);
    ui::key(f.HFlg4->table(), Qt::Key_Down);
    EXPECT_EQ(f.txtBuhin->Text(), QStringLiteral("ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｶﾊﾞｰ"));
    ui::enter(f.HFlg4->table());
    EXPECT_EQ(f.txtBuhin->Text(), QStringLiteral("ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘﾃｰﾅｰ"));
    EXPECT_EQ(f.lblNum->Caption(), QStringLiteral("3"));
    ui::click(f.cmdAdd);
    addLine(f, {.name = "B", .labour = "200"});
    addLine(f, {.name = "C", .labour = "300"});

    // The line grid: moving to a line chooses it for 行の挿入, Enter opens it.
    ui::clickRow(f.HFLg1->table(), 0);
    ui::key(f.HFLg1->table(), Qt::Key_Down);
    EXPECT_TRUE(f.cmdInsRow->isEnabled());
    ui::enter(f.HFLg1->table());
    ASSERT_TRUE(f.lineOpenForEditing());
    EXPECT_EQ(f.lblGNo->Caption(), QStringLiteral("2"));
    EXPECT_EQ(f.txtBuhin->Text(), QStringLiteral("B"));
    ui::click(f.cmdECancel);

    // Up and Down step through 部位 and 作業 from the item their text names, as in every list.
    const struct {
        vb::ComboBox* combo;
        std::vector<Qt::Key> keys;
        QString shown;
    } steps[] = {
        {f.cboBui, {Qt::Key_Down}, QStringLiteral("右")},
        {f.cboBui, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, QStringLiteral("右")},
        {f.cboBui, {Qt::Key_Down, Qt::Key_Up}, QString()},
        {f.cboSagyo, {Qt::Key_Down, Qt::Key_Down}, QStringLiteral("修理")},
        {f.cboSagyo, {Qt::Key_Up}, QString()},  // at the first item, as a list stays
    };
    for (const auto& s : steps) {
        s.combo->setText(QString());
        for (Qt::Key k : s.keys) ui::key(s.combo, k);
        EXPECT_EQ(s.combo->Text(), s.shown) << s.combo->objectName().toStdString() << " after " << s.keys.size() << " keys";
    }
    ui::type(f.cboBui, QStringLiteral("左"));
    ui::key(f.cboBui, Qt::Key_Down);
    EXPECT_EQ(f.cboBui->Text(), QStringLiteral("左Fr"));
    f.cboBui->setText(QString());

    // Tab leaves the grids instead of walking their cells.
    for (QWidget* grid : {static_cast<QWidget*>(f.HFLg1), static_cast<QWidget*>(f.HFlg4)}) {
        auto* table = static_cast<vb::FlexGrid*>(grid)->table();
        ASSERT_TRUE(ui::focus(table));
        ui::tab(table);
        EXPECT_NE(ui::focused(), table);
    }
}
