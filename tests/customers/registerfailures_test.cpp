// The customer register while another program holds the customer database: it is named as in
// use when the register opens and when a save is refused, and ｷｬﾝｾﾙ then shows the stored
// customer and its vehicles again, never an empty form.
#include "core/frmMitumori.h"
#include "customers/frmKokyaku.h"
#include "customers_support.h"
#include "dbstates.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "ui.h"

#include <QAbstractItemModel>

namespace {

using namespace customers;

const QString kInUse = QStringLiteral("ほかのプログラムがこのデータベースを使用中です。");

class RegisterFailureTest : public CustomersTest {
protected:
    frmKokyaku& open() { return openRegister(); }
    static QString file() { return files::path(QStringLiteral("temp/KokyakuDB.db")); }
    const ShortBusyWait quick;
};

TEST_F(RegisterFailureTest, OpeningWhileAnotherProgramHoldsTheDatabaseSaysItIsInUse)
{
    HeldDatabase other(file());
    msg.answer(vb::vbOK);
    auto& k = open();
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text.left(msg.last().text.indexOf(u'\r')), file() + QStringLiteral(" を読み込めません。"));
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("\r\n") + kInUse)) << msg.last().text.toStdString();
    EXPECT_FALSE(msg.last().text.contains(QStringLiteral("壊れている")));
    EXPECT_EQ(msg.last().title, QStringLiteral("顧客データ編集"));
    ui::click(k.cmdClose);
}

// Each road that saves: started, typed, then another program takes the database; OK names the
// cause, ｷｬﾝｾﾙ shows the first customer with its vehicle as stored.
TEST_F(RegisterFailureTest, ARefusedSaveNamesTheCauseAndCancelShowsTheStoredData)
{
    const struct {
        const char* start;
        const char* box;
        const char* ok;
        const char* cancel;
        const char* refused;
    } roads[] = {
        {"cmdEditJ", "txtNamae", "cmdOkJ", "cmdCancelJ", "顧客データを保存できませんでした。"},
        {"cmdNew", "txtNamae", "cmdOK", "cmdCancel", "顧客データを保存できませんでした。"},
        {"cmdEditS", "txtSyamei", "cmdOkS", "cmdCancelS", "車両データを保存できませんでした。"},
        {"cmdSNew", "txtSyamei", "cmdOkS", "cmdCancelS", "車両データを保存できませんでした。"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.start);
        auto& k = open();
        ui::click(ui::child(&k, QString::fromLatin1(road.start)));
        ui::type(ui::child(&k, QString::fromLatin1(road.box)), QStringLiteral("ﾃｽﾄ"));
        HeldDatabase other(file());
        msg.clear();
        msg.answer(vb::vbOK);
        ui::click(ui::child(&k, QString::fromLatin1(road.ok)));
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_TRUE(msg.last().text.startsWith(QString::fromUtf8(road.refused) + QStringLiteral("\r\n") + kInUse))
            << msg.last().text.toStdString();
        EXPECT_FALSE(msg.last().text.contains(QStringLiteral("no such table")));
        EXPECT_NE(k.mode(), frmKokyaku::Mode::Browse);  // the input stays for another try

        ui::click(ui::child(&k, QString::fromLatin1(road.cancel)));
        EXPECT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(k.mode(), frmKokyaku::Mode::Browse);
        EXPECT_EQ(k.txtKNo->Text(), QStringLiteral("1"));
        EXPECT_EQ(k.txtNamae->Text(), QStringLiteral("山田　太郎"));
        EXPECT_EQ(k.txtSyamei->Text(), QStringLiteral("ｶﾛｰﾗｱｸｼｵ"));
        EXPECT_EQ(k.lbl1->Caption(), QStringLiteral("車輌データの台数は 1 台です。"));
        EXPECT_EQ(k.DG1->model()->rowCount(), 1);
        EXPECT_TRUE(k.cmdEditJ->isEnabled());
        EXPECT_TRUE(k.cmdEditS->isEnabled());
        EXPECT_TRUE(k.cmdSelect->isEnabled());
        other.release();
        EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 5);
        EXPECT_EQ(count(QStringLiteral("Kokyaku_Syaryou")), 8);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Kokyaku_Jyouhou WHERE Namae LIKE '%ﾃｽﾄ%'")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Kokyaku_Syaryou WHERE Syamei LIKE '%ﾃｽﾄ%'")).toInt(), 0);
        ui::click(k.cmdClose);
        processEvents();
    }
}

}  // namespace
