// The table editors when a database cannot be used as usual: a database another program holds
// is named as in use (never as damaged), a refused save names its cause in Japanese, and ｷｬﾝｾﾙ
// afterwards shows the stored values again.
#include "dbstates.h"
#include "masterdata/dlgBankinSetting.h"
#include "masterdata/frmBuhin.h"
#include "masterdata/frmHikazeiSetting.h"
#include "masterdata/frmKisoSetting.h"
#include "masterdata/frmNewMeka.h"
#include "masterdata/frmPaintName.h"
#include "masterdata_support.h"
#include "platform/files/files.h"
#include "smalldisk.h"

#include <functional>
#include <memory>

namespace {

const QString kInUse = QStringLiteral("ほかのプログラムがこのデータベースを使用中です。");
const QString kDiskError = QStringLiteral("ディスクの読み書きに失敗しました。");

class DbFailureTest : public MasterdataTest {
protected:
    const ShortBusyWait quick;
};

TEST_F(DbFailureTest, ADatabaseAnotherProgramHoldsIsNamedInUse)
{
    const struct {
        const char* file;
        std::function<vb::Form&()> open;
    } cases[] = {
        {"temp/PartDB.db", [] () -> vb::Form& { return shown<dlgBankinSetting>(); }},
        {"temp/PartDB.db", [] () -> vb::Form& { return shown<frmKisoSetting>(); }},
        {"temp/PartDB.db", [] () -> vb::Form& { return shown<frmPaintName>(); }},
        {"temp/SettingDB.db", [] () -> vb::Form& { return shown<frmNewMeka>(); }},
        {"data/Hikazei.db", [] () -> vb::Form& { return shown<frmHikazeiSetting>(); }},
        {"data/CarSet.db", [] () -> vb::Form& { return shown<frmBuhin>(); }},
    };
    for (const auto& c : cases) {
        const QString file = files::path(QString::fromLatin1(c.file));
        HeldDatabase other(file);
        msg.clear();
        msg.answer(vb::vbOK);
        vb::Form& f = c.open();
        SCOPED_TRACE(f.objectName().toStdString());
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text.left(msg.last().text.indexOf(u'\r')), file + QStringLiteral(" を読み込めません。"));
        EXPECT_TRUE(msg.last().text.contains(QStringLiteral("\r\n") + kInUse)) << msg.last().text.toStdString();
        EXPECT_FALSE(msg.last().text.contains(QStringLiteral("壊れている"))) << msg.last().text.toStdString();
        EXPECT_EQ(msg.last().title, f.Caption());
        f.Unload();
        processEvents();
    }
}

}  // namespace
