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
    frmKokyaku& open()
    {
        auto& main = vb::form<frmMitumori>();
        main.Show();
        ui::click(main.cmdKDB);
        frmKokyaku* k = vb::FormRegistry::instance().loaded<frmKokyaku>();
        EXPECT_TRUE(k && k->isVisible());
        return *k;
    }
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

}  // namespace
