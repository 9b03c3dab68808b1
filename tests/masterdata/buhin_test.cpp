// The parts catalogue editor: maker and vehicle type first, then the parts of one sub-category.
#include "core/connections.h"
#include "core/document.h"
#include "masterdata/frmBuhin.h"
#include "masterdata/frmPaintName.h"
#include "masterdata_support.h"

#include <QTableWidget>
#include <functional>

namespace {

const QString kToyota = QStringLiteral("Data\\Toyota.mdb");

class BuhinTest : public MasterdataTest {
protected:
    static QStringList parts(int bnum, int knum)
    {
        db::Connection cn;
        EXPECT_TRUE(cn.Open(kToyota));
        db::Recordset rs;
        EXPECT_TRUE(rs.Open(QStringLiteral("Sedan"), cn));
        rs.SetFilter({{QStringLiteral("BNum"), bnum}, {QStringLiteral("KNum"), knum}});
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QStringList fields;
            for (int i = 0; i < 6; ++i) fields << rs.Text(i);
            out << fields.join(u'|');
        }
        return out;
    }
    static QStringList shownNums(frmBuhin& f)
    {
        QStringList out;
        for (int r = 0; r < f.DG1->model()->rowCount(); ++r) out << f.DG1->model()->index(r, 0).data().toString();
        return out;
    }
};

TEST_F(BuhinTest, NextNeedsAMakerAndAVehicleTypeInEitherOrder)
{
    auto& f = shown<frmBuhin>();
    EXPECT_FALSE(f.fra3->isVisible());
    EXPECT_FALSE(f.DG1->isVisible());
    EXPECT_FALSE(f.cmdFarst->isVisible());
    EXPECT_FALSE(f.cmdNext->isEnabled());
    ui::clickRow(f.dlstCType, 1);
    EXPECT_FALSE(f.cmdNext->isEnabled());
    ui::clickRow(f.dlstCarSec, 0);
    EXPECT_TRUE(f.cmdNext->isEnabled());
    ui::click(f.cmdNext);
    EXPECT_TRUE(f.fra3->isVisible());
    EXPECT_FALSE(f.fra1->isEnabled());
    EXPECT_EQ(f.dlstBunrui->List(0), QStringLiteral("フロントボデー"));
    // back to the start: the earlier choices count no more
    ui::click(f.cmdFarst);
    EXPECT_FALSE(f.fra3->isVisible());
    EXPECT_FALSE(f.cmdNext->isEnabled());
    ui::clickRow(f.dlstCarSec, 1);
    EXPECT_FALSE(f.cmdNext->isEnabled());
}

// A maker without a catalogue for the vehicle type is named, and the editor stays at step 1.
TEST_F(BuhinTest, AMissingCatalogueIsNamed)
{
    auto& f = shown<frmBuhin>();
    ui::clickRow(f.dlstCarSec, 1);  // 日産
    ui::clickRow(f.dlstCType, 2);   // 軽自動車
    msg.answer(vb::vbOK);
    ui::click(f.cmdNext);
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("Nissan.db を読み込めません。")));
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("「Kei」がありません")));
    EXPECT_FALSE(f.fra3->isVisible());
    EXPECT_TRUE(f.fra1->isEnabled());
}

TEST_F(BuhinTest, ANewPartFollowsTheHighestNumberOfItsSubCategoryAndCopiesItsNames)
{
    exec(kToyota, QStringLiteral("UPDATE Sedan SET Num = 7 WHERE BNum = 10 AND KNum = 10 AND Num = 3"));
    exec(kToyota, QStringLiteral("DELETE FROM Sedan WHERE BNum = 10 AND KNum = 10 AND Num IN (4, 5, 6)"));
    gMakerDB = QStringLiteral("Nissan");  // the document's maker, its catalogue open
    ASSERT_TRUE(OpenPartsDB());
    auto& f = openBumpers();
    EXPECT_EQ(shownNums(f), (QStringList{"1", "2", "7"}));
    EXPECT_EQ(f.lblBunrui->Caption(), QStringLiteral("フロントボデー"));
    EXPECT_EQ(f.lblKubun->Caption(), QStringLiteral("バンパー"));
    const QRect newPart = f.fra4->geometry();
    const QRect lists = f.fra3->geometry();
    ui::click(f.cmdNew);
    EXPECT_EQ(f.lblNum->Caption(), QStringLiteral("8"));
    EXPECT_FALSE(f.DG1->isVisible());
    processEvents();
    EXPECT_EQ(f.fra4->geometry(), newPart);  // the hidden grid keeps its place
    EXPECT_EQ(f.fra3->geometry(), lists);
    EXPECT_FALSE(f.fra3->isEnabled());
    EXPECT_FALSE(f.cmdExit->isEnabled());
    ui::type(f.txtBuhin, QStringLiteral("ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾓｰﾙ"));
    ui::click(f.cmdOK);
    EXPECT_EQ(shownNums(f), (QStringList{"1", "2", "7", "8"}));
    EXPECT_EQ(parts(10, 10).last(), QStringLiteral("8|10|フロントボデー|10|バンパー|ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾓｰﾙ"));
    // OK without a name stores nothing
    ui::click(f.cmdNew);
    ui::click(f.cmdOK);
    EXPECT_EQ(parts(10, 10).size(), 4);
    EXPECT_TRUE(f.DG1->isVisible());
    EXPECT_TRUE(f.cmdNew->isEnabled());
    // ｷｬﾝｾﾙ stores nothing either
    ui::click(f.cmdNew);
    ui::type(f.txtBuhin, QStringLiteral("ｽﾎﾟｲﾗｰ"));
    ui::click(f.cmdCancel);
    EXPECT_EQ(parts(10, 10).size(), 4);
    ui::closeBox(f);
    // the editor kept its maker and its connection to itself
    EXPECT_EQ(gMakerDB, QStringLiteral("Nissan"));
    EXPECT_TRUE(gCnParts.IsOpen());
    EXPECT_TRUE(gCnParts.FilePath().endsWith(QStringLiteral("/Nissan.db")));
    EXPECT_TRUE(msg.boxes().empty());
}

// Choosing another category shows no parts until one of its sub-categories is chosen, so a new
// part cannot go to the sub-category shown before.
TEST_F(BuhinTest, ANewPartGoesWhereTheListsPoint)
{
    auto& f = openBumpers();
    ui::clickRow(f.dlstBunrui, 1);  // サイドボデー
    EXPECT_EQ(f.DG1->model()->rowCount(), 0);
    EXPECT_FALSE(f.cmdNew->isEnabled());
    EXPECT_EQ(f.lblKubun->Caption(), QString());
    ui::clickRow(f.dlstKubun, 1);  // リヤドア
    ui::click(f.cmdNew);
    ui::type(f.txtBuhin, QStringLiteral("ﾘﾔﾄﾞｱﾓｰﾙ"));
    ui::click(f.cmdOK);
    EXPECT_TRUE(parts(20, 20).last().endsWith(QStringLiteral("|20|サイドボデー|20|リヤドア|ﾘﾔﾄﾞｱﾓｰﾙ")));
    EXPECT_EQ(parts(10, 10).size(), 6);

    // a sub-category whose parts were all deleted takes no new part
    exec(kToyota, QStringLiteral("DELETE FROM Sedan WHERE BNum = 20 AND KNum = 10"));
    ui::clickRow(f.dlstKubun, 0);
    msg.answer(vb::vbOK);
    ui::click(f.cmdNew);
    EXPECT_EQ(msg.last().text, QStringLiteral("この部品区分には部品がありません。\r\n部品のある部品区分を選択してください。"));
    EXPECT_TRUE(parts(20, 10).isEmpty());
}

TEST_F(BuhinTest, NamesAreChangedInTheGridAndStoredOrDroppedTogether)
{
    auto& f = openBumpers();
    auto typeName = [&](int row, const QString& name) {
        ui::clickRow(f.DG1, row, 5);
        ui::type(f.DG1, name);
        ui::enter(f.DG1);
    };
    typeName(0, QStringLiteral("X"));  // browsing: the grid takes no typing
    EXPECT_EQ(parts(10, 10).first(), QStringLiteral("1|10|フロントボデー|10|バンパー|ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｶﾊﾞｰ"));
    ui::click(f.cmdEdit);
    typeName(0, QStringLiteral("ｶﾊﾞｰA"));
    typeName(2, QStringLiteral("ｶﾊﾞｰC"));
    EXPECT_FALSE(f.DG1->model()->flags(f.DG1->model()->index(1, 0)) & Qt::ItemIsEditable);  // Num
    ui::click(f.cmdCancel);
    EXPECT_TRUE(parts(10, 10).first().endsWith(QStringLiteral("|ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｶﾊﾞｰ")));
    EXPECT_TRUE(parts(10, 10).at(2).endsWith(QStringLiteral("|ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｱﾌﾞｿｰﾊﾞｰ")));
    EXPECT_EQ(f.DG1->model()->index(0, 5).data().toString(), QStringLiteral("ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｶﾊﾞｰ"));
    ui::click(f.cmdEdit);
    typeName(0, QStringLiteral("ｶﾊﾞｰA"));
    typeName(2, QStringLiteral("ｶﾊﾞｰC"));
    ui::click(f.cmdOK);
    EXPECT_TRUE(parts(10, 10).first().endsWith(QStringLiteral("|ｶﾊﾞｰA")));
    EXPECT_TRUE(parts(10, 10).at(2).endsWith(QStringLiteral("|ｶﾊﾞｰC")));
    EXPECT_FALSE(f.DG1->model()->flags(f.DG1->model()->index(0, 5)) & Qt::ItemIsEditable);
}

// A name emptied in the grid is not stored: neither leaving its row nor OK takes it, and
// キャンセル brings the name back.
TEST_F(BuhinTest, ANameEmptiedInTheGridIsRefused)
{
    auto& f = openBumpers();
    const QStringList before = parts(10, 10);
    ui::click(f.cmdEdit);
    ui::clickRow(f.DG1, 1, 5);
    ui::key(f.DG1, Qt::Key_F2);
    ui::key(ui::focused(), Qt::Key_A, Qt::ControlModifier);
    ui::key(ui::focused(), Qt::Key_Backspace);
    ui::enter(ui::focused());
    msg.answer(vb::vbOK);
    ui::clickRow(f.DG1, 3, 5);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("部品名が空欄です。\r\n部品名を入力してください。"));
    EXPECT_EQ(msg.last().title, QStringLiteral("部品名編集"));
    EXPECT_EQ(f.rsParts.AbsolutePosition(), 2);
    msg.answer(vb::vbOK);
    ui::click(f.cmdOK);
    EXPECT_EQ(msg.boxes().size(), 2u);
    EXPECT_TRUE(f.cmdCancel->isEnabled());  // still editing
    EXPECT_EQ(parts(10, 10), before);
    ui::click(f.cmdCancel);
    EXPECT_EQ(parts(10, 10), before);
    EXPECT_EQ(f.DG1->model()->index(1, 5).data().toString(), before.at(1).section(u'|', 5));
}

// A new name of blanks alone is refused at OK as a name emptied in the grid is, in the parts
// catalogue and in the painting part names alike: nothing stored, the name left to be put right.
TEST_F(BuhinTest, ANewNameOfBlanksAloneIsRefused)
{
    const struct {
        const char* name;
        std::function<vb::Form&()> open;  // on a list of names, ready for 新規
        std::function<QStringList()> stored;
        const char* newButton;
        const char* box;
        const char* title;
    } editors[] = {
        {"parts catalogue", [this]() -> vb::Form& { return openBumpers(); }, [] { return parts(10, 10); }, "cmdNew",
         "txtBuhin", "部品名編集"},
        {"painting part names",
         []() -> vb::Form& {
             auto& f = shown<frmPaintName>();
             ui::clickRow(f.HFlgKubun->table(), 3, 1);
             return f;
         },
         [] { return column(partDB(), QStringLiteral("PaintDB"), QStringLiteral("作業内容")); }, "cmdNew", "txtBName",
         "塗装部品名編集"},
    };
    for (const auto& e : editors) {
        SCOPED_TRACE(e.name);
        vb::Form& f = e.open();
        auto* box = ui::child<vb::TextBox>(&f, QString::fromLatin1(e.box));
        auto* ok = ui::child<vb::CommandButton>(&f, QStringLiteral("cmdOK"));
        const QStringList before = e.stored();
        msg.clear();
        ui::click(ui::child<vb::CommandButton>(&f, QString::fromLatin1(e.newButton)));
        ui::type(box, QStringLiteral("  "));
        msg.answer(vb::vbOK);
        ui::click(ok);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, QStringLiteral("部品名が空欄です。\r\n部品名を入力してください。"));
        EXPECT_EQ(msg.last().title, QString::fromUtf8(e.title));
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_EQ(ui::focused(), box);
        EXPECT_EQ(e.stored(), before);
        EXPECT_TRUE(ok->isEnabled());  // still adding
        ui::type(box, QStringLiteral("ﾓｰﾙ"));  // the blanks were selected: typing replaces them
        ui::click(ok);
        EXPECT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(e.stored().size(), before.size() + 1);
        EXPECT_TRUE(e.stored().last().endsWith(QStringLiteral("ﾓｰﾙ"))) << e.stored().last().toStdString();
        f.Unload();
        processEvents();
    }
}

TEST_F(BuhinTest, APartGoesOnlyByTheConfirmedDelete)
{
    auto& f = openBumpers();
    ui::clickRow(f.DG1, 1);
    ui::key(f.DG1, Qt::Key_Delete);  // the grid's own delete key deletes nothing
    EXPECT_EQ(parts(10, 10).size(), 6);
    ui::click(f.cmdDel);
    EXPECT_FALSE(f.cmdNew->isEnabled());
    ui::clickRow(f.DG1, 3);
    ui::key(f.DG1, Qt::Key_Delete);
    EXPECT_EQ(parts(10, 10).size(), 6);
    msg.answer(vb::vbNo);
    ui::click(f.cmdOK);
    EXPECT_EQ(msg.last().text, QStringLiteral("データを削除します。\rよろしいですか？"));
    EXPECT_EQ(msg.last().style, vb::vbYesNo);
    EXPECT_EQ(msg.last().title, QStringLiteral("削除"));
    EXPECT_EQ(parts(10, 10).size(), 6);
    EXPECT_TRUE(f.cmdNew->isEnabled());
    // edit, cancel, delete, OK asks the delete question
    ui::click(f.cmdEdit);
    ui::click(f.cmdCancel);
    ui::click(f.cmdDel);
    ui::clickRow(f.DG1, 3);
    msg.answer(vb::vbYes);
    ui::click(f.cmdOK);
    EXPECT_EQ(msg.boxes().size(), 2u);
    EXPECT_EQ(shownNums(f), (QStringList{"1", "2", "3", "5", "6"}));
    EXPECT_EQ(parts(10, 10).size(), 5);
}

}  // namespace
