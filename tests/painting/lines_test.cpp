// Painting lines entered, inserted, edited and deleted through the editor's inputs, buttons and
// grid, with the labour total kept equal to the lines' labour.
#include "core/dlgRato.h"
#include "painting_support.h"
#include "typedfigures.h"
#include "platform/forms/msgbox.h"

namespace {

using pt::addLine;
using pt::gridRow;

class PaintLinesTest : public PaintingTest {
protected:
    void SetUp() override
    {
        PaintingTest::SetUp();
        pt::sampleDocument();
    }

    // Line numbers 1..n, the next number n + 1, and the labour total equal to the lines' labour.
    static void expectConsistent(frmPaint& f, int lines)
    {
        EXPECT_EQ(f.lineCount(), lines);
        EXPECT_EQ(f.HFlg3->Rows(), std::max(lines, 1) + 1);
        for (int r = 1; r <= lines; ++r) EXPECT_EQ(f.HFlg3->TextMatrix(r, 0), QString::number(r)) << "row " << r;
        EXPECT_EQ(f.lblGNo->Caption(), QString::number(lines + 1));
        const qint64 sum = f.HFlg3->columnSum(frmPaint::colTKei, lines);
        EXPECT_EQ(f.labourTotal(), sum);
        EXPECT_EQ(f.lblTSum->Caption(), vb::amountText(sum));
    }
};

TEST_F(PaintLinesTest, TypingPricesTheLineAndItsMaterial)
{
    gRato = 4000;
    gHeader[14] = QStringLiteral("ｿﾘｯﾄﾞ");
    gHeader[15] = QStringLiteral("ｾﾗﾐｯｸ");  // coefficient 0.30, shown "0.30"
    auto& f = pt::openEditor();
    ui::type(f.txtSisu, QStringLiteral("1.5"));
    EXPECT_EQ(f.lblTKei->Caption(), QStringLiteral("6000"));
    EXPECT_EQ(f.txtZairyo->Text(), QStringLiteral("1,800"));
    ui::tab(f.txtSisu);
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("1.50"));

    // A typed labour replaces the index and stands as typed.
    ui::type(f.txtKoutin, QStringLiteral("1234.5"));
    EXPECT_TRUE(f.txtSisu->Text().isEmpty());
    EXPECT_EQ(f.lblTKei->Caption(), QStringLiteral("1234.5"));
    EXPECT_EQ(f.txtZairyo->Text(), QStringLiteral("370"));
    // An index replaces the typed labour and keeps what is being typed.
    ui::type(f.txtSisu, QStringLiteral(".5"));
    EXPECT_TRUE(f.txtKoutin->Text().isEmpty());
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral(".5"));
    EXPECT_EQ(f.lblTKei->Caption(), QStringLiteral("2000"));
    ui::tab(f.txtSisu);
    EXPECT_EQ(f.txtSisu->Text(), QStringLiteral("0.50"));

    // An index of 0 gives 0 and no material; an emptied index empties both.
    ui::key(f.txtSisu, Qt::Key_A, Qt::ControlModifier);
    ui::type(f.txtSisu, QStringLiteral("0"));
    EXPECT_EQ(f.lblTKei->Caption(), QStringLiteral("0"));
    EXPECT_TRUE(f.txtZairyo->Text().isEmpty());
    ui::key(f.txtSisu, Qt::Key_Backspace);
    EXPECT_TRUE(f.lblTKei->Caption().isEmpty());
    EXPECT_TRUE(f.txtZairyo->Text().isEmpty());

    // Enter moves along the line.
    ui::enter(f.txtSisu);
    EXPECT_EQ(ui::focused(), f.txtKoutin);
}

// A typed labour or material is whole yen (one with a fraction would be shown rounded one way
// and counted another): it is refused at 追加 and at 編集, naming its box, with the line left as
// typed, and the labour total stays that of the lines.
TEST_F(PaintLinesTest, ATypedFigureThatCannotBeWrittenIsRefusedNamingItsBox)
{
    auto& f = pt::openEditor();
    ui::click(f.chkZ);  // the material typed in
    addLine(f, {.name = "ﾌｰﾄﾞ", .labour = "18334", .material = "999"});
    const LineRoad road{
        [&] { pt::typeLine(f, {.name = "ﾙｰﾌ", .labour = "2000", .material = "100"}); },
        [&] { ui::doubleClickRow(f.HFlg3->table(), 0); },
        f.cmdAdd,
        f.cmdEdit,
        [&](bool editing) {
            if (editing) ui::click(f.cmdECancel);
            else f.ClearLineInputs();
        },
        [&] { return gridRow(f, 1); },
        [&] { return f.lineCount(); },
        [&] { return f.lineOpenForEditing(); },
    };
    expectFiguresRefused(msg, road,
                         {{f.txtKoutin, "1234.5", "工賃は円単位の整数で入力してください（小数は使えません）。"},
                          {f.txtZairyo, "99.5", "材料費は円単位の整数で入力してください（小数は使えません）。"},
                          {f.txtKoutin, "1234.", "工賃は円単位の整数で入力してください（小数は使えません）。"},
                          {f.txtZairyo, "99.", "材料費は円単位の整数で入力してください（小数は使えません）。"},
                          {f.txtKoutin, "1..5", "工賃には数字を入力してください。"},
                          {f.txtZairyo, "99999999999", "材料費が大きすぎます。\r\n入力を確かめてください。"}});
    EXPECT_EQ(f.lblTSum->Caption(), QStringLiteral("18,334"));
}

TEST_F(PaintLinesTest, WithARoundingPlaceTheLabourShowsGrouped)
{
    gRato = 4000;
    gRoundPos = 1;
    gRoundMode = 2;
    auto& f = pt::openEditor();
    ui::type(f.txtSisu, QStringLiteral("1.501"));
    EXPECT_EQ(f.lblTKei->Caption(), QStringLiteral("6,010"));
    ui::key(f.txtSisu, Qt::Key_A, Qt::ControlModifier);
    ui::type(f.txtSisu, QStringLiteral("0"));
    EXPECT_TRUE(f.lblTKei->Caption().isEmpty());
}

TEST_F(PaintLinesTest, WithoutARateAnIndexIsRefusedWhenLeft)
{
    gRato = 0;
    gPaintRato = 0;
    auto hook = ui::whenShown<dlgRato>([](dlgRato& d) { ui::click(d.CancelButton); });
    auto& f = pt::openEditor();
    EXPECT_TRUE(f.txtRato->Text().isEmpty());
    ui::type(f.txtSisu, QStringLiteral("1.5"));
    EXPECT_TRUE(f.lblTKei->Caption().isEmpty());
    msg.answer(vb::vbOK);
    ui::tab(f.txtSisu);
    EXPECT_EQ(msg.last().text, QStringLiteral("レーバーレートに金額が入力されておりません。"));
    EXPECT_EQ(msg.last().style, 16);
    EXPECT_EQ(msg.last().title, QStringLiteral("注意"));
    EXPECT_TRUE(f.txtSisu->Text().isEmpty());
    EXPECT_EQ(ui::focused(), f.txtRato);
}

// Add, insert, edit and delete, with a rate change between: the labour total is always the
// sum of the lines' labour.
TEST_F(PaintLinesTest, EveryOperationKeepsTheLabourTotalEqualToTheLines)
{
    auto& f = pt::openEditor();
    addLine(f, {.bui = "左", .name = "ﾌﾛﾝﾄﾄﾞｱ", .buhin = "修正", .hani = "1/2", .index = "1.5"});
    EXPECT_EQ(gridRow(f, 1).mid(0, 9),
              (QStringList{"1", "左", "ﾌﾛﾝﾄﾄﾞｱ", "修正", "1/2", "1.50", "", "7500", "3,075"}));
    expectConsistent(f, 1);
    addLine(f, {.name = "ﾓｰﾙ", .labour = "1234"});
    EXPECT_EQ(gridRow(f, 2)[frmPaint::colKoutin], QStringLiteral("1234"));
    EXPECT_EQ(gridRow(f, 2)[frmPaint::colTKei], QStringLiteral("1234"));
    EXPECT_EQ(f.lblTSum->Caption(), QStringLiteral("8,734"));
    addLine(f, {});
    EXPECT_EQ(gridRow(f, 3).mid(0, 9), (QStringList{"3", "", "", "", "", "", "", "", ""}));
    expectConsistent(f, 3);

    // An inserted row above line 1, filled by 追加.
    ui::clickRow(f.HFlg3->table(), 0);
    ASSERT_TRUE(f.cmdInsRow->isEnabled());
    ui::click(f.cmdInsRow);
    EXPECT_FALSE(f.HFlg3->isEnabled());
    EXPECT_EQ(f.lblGNo->Caption(), QStringLiteral("1"));
    EXPECT_EQ(gridRow(f, 2)[frmPaint::colBuimei], QStringLiteral("ﾌﾛﾝﾄﾄﾞｱ"));
    EXPECT_EQ(gridRow(f, 2)[0], QStringLiteral("2"));
    addLine(f, {.name = "ﾌｰﾄﾞ", .index = "2"});
    EXPECT_TRUE(f.HFlg3->isEnabled());
    EXPECT_EQ(gridRow(f, 1)[frmPaint::colBuimei], QStringLiteral("ﾌｰﾄﾞ"));
    expectConsistent(f, 4);
    EXPECT_EQ(f.lblTSum->Caption(), QStringLiteral("18,734"));

    // A new rate: a line opened shows the labour it holds, and 編集 without a change writes it
    // back as it was; its index typed again is priced at the new rate, and the total follows.
    pt::changeRate(f, "6000");
    ui::doubleClickRow(f.HFlg3->table(), 1);
    ASSERT_TRUE(f.lineOpenForEditing());
    EXPECT_TRUE(f.fra2->isVisible());
    EXPECT_FALSE(f.cmdOK->isEnabled());
    EXPECT_FALSE(f.cmdAdd->isEnabled());
    EXPECT_EQ(f.lblTKei->Caption(), QStringLiteral("7500"));
    ui::click(f.cmdEdit);
    EXPECT_EQ(gridRow(f, 2)[frmPaint::colTKei], QStringLiteral("7500"));
    EXPECT_EQ(f.lblTSum->Caption(), QStringLiteral("18,734"));
    ui::doubleClickRow(f.HFlg3->table(), 1);
    ui::type(f.txtSisu, QStringLiteral("1.5"));
    ui::tab(f.txtSisu);
    EXPECT_EQ(f.lblTKei->Caption(), QStringLiteral("9000"));
    ui::click(f.cmdEdit);
    EXPECT_EQ(gridRow(f, 2)[frmPaint::colTKei], QStringLiteral("9000"));
    expectConsistent(f, 4);
    EXPECT_EQ(f.lblTSum->Caption(), QStringLiteral("20,234"));

    // Deleting the line still at the old rate takes its stored labour away.
    ui::doubleClickRow(f.HFlg3->table(), 0);
    msg.answer(vb::vbYes);
    ui::click(f.cmdDel);
    EXPECT_EQ(msg.last().text, QStringLiteral("データが失われます。\r\nよろしいですか？"));
    EXPECT_EQ(msg.last().style, 52);
    EXPECT_EQ(msg.last().title, QStringLiteral("削除します。"));
    expectConsistent(f, 3);
    EXPECT_EQ(f.lblTSum->Caption(), QStringLiteral("10,234"));
    EXPECT_EQ(gridRow(f, 1)[frmPaint::colBuimei], QStringLiteral("ﾌﾛﾝﾄﾄﾞｱ"));

    // No to the question, or the edit's キャンセル, change nothing.
    ui::doubleClickRow(f.HFlg3->table(), 1);
    msg.answer(vb::vbNo);
    ui::click(f.cmdDel);
    ui::doubleClickRow(f.HFlg3->table(), 0);
    ui::click(f.cmdECancel);
    EXPECT_FALSE(f.fra2->isVisible());
    EXPECT_TRUE(f.cmdOK->isEnabled());
    expectConsistent(f, 3);
    EXPECT_EQ(f.lblTSum->Caption(), QStringLiteral("10,234"));

    // The material total follows the labour total.
    EXPECT_EQ(f.lblZSum->Caption(), vb::amountText(*painting::materialOf(QStringLiteral("0.41"), 10234)));
}

TEST_F(PaintLinesTest, DeletingTheOnlyLineLeavesAnEmptyRow)
{
    auto& f = pt::openEditor();
    addLine(f, {.name = "ﾌｰﾄﾞ", .index = "1"});
    ui::doubleClickRow(f.HFlg3->table(), 0);
    msg.answer(vb::vbYes);
    ui::click(f.cmdDel);
    expectConsistent(f, 0);
    EXPECT_TRUE(f.HFlg3->rowIsEmpty(1));
    EXPECT_EQ(f.lblGNo->Caption(), QStringLiteral("1"));
    EXPECT_TRUE(f.lblTSum->Caption().isEmpty());
}

TEST_F(PaintLinesTest, SeventyThreeLinesAreTheLimitForAddingAndInserting)
{
    auto& f = pt::openEditor();
    for (int i = 0; i < 73; ++i) addLine(f, {.index = "0.1"});
    expectConsistent(f, 73);
    EXPECT_EQ(f.lblTSum->Caption(), QStringLiteral("36,500"));

    // The 74th line is refused and its inputs discarded.
    pt::typeLine(f, {.name = "ﾄﾞｱﾐﾗｰ", .index = "1"});
    msg.answer(vb::vbOK);
    ui::click(f.cmdAdd);
    EXPECT_EQ(msg.last().text, QStringLiteral("行の上限です。\r\nこれ以上書き込めません。"));
    EXPECT_EQ(msg.last().style, 16);
    EXPECT_EQ(msg.last().title, QStringLiteral("行の上限"));
    EXPECT_FALSE(f.cmdAdd->isEnabled());
    EXPECT_TRUE(f.txtBuimei->Text().isEmpty());
    EXPECT_EQ(f.lineCount(), 73);

    // Inserting is refused too; the grid stays usable and holds no empty row.
    ui::clickRow(f.HFlg3->table(), 4);
    ASSERT_TRUE(f.cmdInsRow->isEnabled());
    msg.answer(vb::vbOK);
    ui::click(f.cmdInsRow);
    EXPECT_EQ(msg.last().title, QStringLiteral("行の上限"));
    EXPECT_FALSE(f.insertPending());
    EXPECT_TRUE(f.HFlg3->isEnabled());
    EXPECT_EQ(f.lineCount(), 73);
    EXPECT_EQ(f.HFlg3->Rows(), 74);
    EXPECT_FALSE(f.HFlg3->rowIsEmpty(5));

    // A deleted line makes room: 追加 is usable again and an insertion fills the 73rd line.
    ui::doubleClickRow(f.HFlg3->table(), 72);
    msg.answer(vb::vbYes);
    ui::click(f.cmdDel);
    EXPECT_TRUE(f.cmdAdd->isEnabled());
    expectConsistent(f, 72);
    ui::clickRow(f.HFlg3->table(), 0);
    ui::click(f.cmdInsRow);
    EXPECT_TRUE(f.insertPending());
    addLine(f, {.name = "ﾙｰﾌﾊﾟﾈﾙ", .index = "1"});
    expectConsistent(f, 73);
    EXPECT_EQ(gridRow(f, 1)[frmPaint::colBuimei], QStringLiteral("ﾙｰﾌﾊﾟﾈﾙ"));
    ui::click(f.cmdOK);
    EXPECT_EQ(gPaintRows, 73);
    EXPECT_EQ(gPaintKoutinSum, 72 * 500 + 5000);
}

TEST_F(PaintLinesTest, AnInsertedRowLeftEmptyIsNotStored)
{
    auto& f = pt::openEditor();
    addLine(f, {.name = "ﾌｰﾄﾞ", .index = "1"});
    addLine(f, {.name = "ﾙｰﾌﾊﾟﾈﾙ", .index = "2"});
    ui::clickRow(f.HFlg3->table(), 1);
    ui::click(f.cmdInsRow);
    ASSERT_TRUE(f.insertPending());
    ui::click(f.cmdOK);
    EXPECT_EQ(gPaintRows, 2);
    EXPECT_EQ(gPaintLines.at(0, 2), QStringLiteral("ﾌｰﾄﾞ"));
    EXPECT_EQ(gPaintLines.at(1, 0), QStringLiteral("2"));
    EXPECT_EQ(gPaintLines.at(1, 2), QStringLiteral("ﾙｰﾌﾊﾟﾈﾙ"));
    EXPECT_EQ(gPaintKoutinSum, 15000);
}

// A material typed in stays as typed when the editor is opened again; automatic materials
// follow the coefficient of the paint kind.
TEST_F(PaintLinesTest, ATypedMaterialSurvivesReopening)
{
    auto& f = pt::openEditor();
    addLine(f, {.name = "ﾌｰﾄﾞ", .index = "1"});  // 5000, material 0.41 -> 2,050
    ui::click(f.chkZ);
    EXPECT_TRUE(f.txtZairyo->isVisible());
    addLine(f, {.name = "ﾄﾗﾝｸﾘｯﾄﾞ", .index = "2", .material = "999"});
    EXPECT_EQ(gridRow(f, 2)[frmPaint::colZairyo], QStringLiteral("999"));
    // Typed as the automatic value would be, a material stays automatic.
    addLine(f, {.name = "ﾊﾞｯｸﾄﾞｱ", .index = "1", .material = "2,050"});
    ui::click(f.cmdOK);
    EXPECT_EQ(gPaintLines.at(0, frmPaint::colTyped), QString());
    EXPECT_EQ(gPaintLines.at(1, frmPaint::colTyped), QStringLiteral("1"));
    EXPECT_EQ(gPaintLines.at(2, frmPaint::colTyped), QString());

    // The same paint kind: every material as it was.
    auto& g = pt::openEditor();
    EXPECT_EQ(g.chkZ->Value(), 1);
    EXPECT_EQ(gridRow(g, 1)[frmPaint::colZairyo], QStringLiteral("2,050"));
    EXPECT_EQ(gridRow(g, 2)[frmPaint::colZairyo], QStringLiteral("999"));
    // Opened and written back with the automatic material on, the typed material stays typed.
    ui::doubleClickRow(g.HFlg3->table(), 1);
    EXPECT_EQ(g.txtZairyo->Text(), QStringLiteral("999"));
    ui::click(g.cmdEdit);
    EXPECT_EQ(gridRow(g, 2)[frmPaint::colTyped], QStringLiteral("1"));
    ui::click(g.cmdOK);

    // Another paint kind: the automatic materials follow its coefficient (ｿﾘｯﾄﾞ with ﾌｯｿｺｰﾄ, 0.35).
    gHeader[14] = QStringLiteral("ｿﾘｯﾄﾞ");
    auto& h = pt::openEditor();
    EXPECT_EQ(gridRow(h, 1)[frmPaint::colZairyo], QStringLiteral("1,750"));
    EXPECT_EQ(gridRow(h, 2)[frmPaint::colZairyo], QStringLiteral("999"));
    EXPECT_EQ(gridRow(h, 3)[frmPaint::colZairyo], QStringLiteral("1,750"));
}

}  // namespace
