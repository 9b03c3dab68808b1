// Estimates the two earlier versions of the program saved, each along its own road through the
// forms (data/earlier/<commit of the version>/), opened on the edit road: every one opens with no
// question and shows the totals the version that saved it showed. The roads on which the earlier
// versions saved additions that contradict their parts (priced again after a rate or rule change)
// are asked about.
#include "apptest.h"
#include "ui.h"

#include "core/connections.h"
#include "core/dlgOpen.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"

#include <QDir>
#include <QFile>

namespace {

// A saved estimate and what the version that saved it showed on its main form.
struct Earlier {
    const char* version;
    const char* file;
    const char* road;
    const char* total;     // 総合計 (lblSeikyu)
    const char* painting;  // 塗装小計 (lblPKei)
    int32_t additions;     // 塗装の加算額
    const char* subtotal;  // 合計 (lblGokei)
};

// Painted: 3 panels of 2K, 2ｺｰﾄ, 低隠蔽, both bumpers, ブース, 2ﾄｰﾝ M/M on ２ and 2 door
// sashes, two lines; with a work line of an index and two parts, at 7,350 yen.
const Earlier kSaved[] = {
    {"d27a6e7", "規則01様261214.xlsx", "everything painted, no rounding", "173,725", "124,671", 32707, "157,932"},
    {"d27a6e7", "規則11様261214.xlsx", "everything painted, ones half up", "173,767", "124,710", 32730, "157,970"},
    {"d27a6e7", "規則12様261214.xlsx", "everything painted, ones up", "173,800", "124,730", 32730, "158,000"},
    {"d27a6e7", "規則13様261214.xlsx", "everything painted, ones down", "173,657", "124,610", 32680, "157,870"},
    {"d27a6e7", "規則21様261214.xlsx", "everything painted, tens half up", "173,910", "124,800", 32700, "158,100"},
    {"d27a6e7", "規則22様261214.xlsx", "everything painted, tens up", "174,570", "125,400", 33100, "158,700"},
    {"d27a6e7", "規則23様261214.xlsx", "everything painted, tens down", "172,810", "123,900", 32500, "157,100"},
    {"d27a6e7", "作業率前様261214.xlsx", "rate and rule changed in 作業作成 before painting", "185,746", "135,600", 35600, "168,860"},
    {"d27a6e7", "作業率後様261214.xlsx", "rate and rule changed in 作業作成 after painting", "173,767", "124,710", 32730, "157,970"},
    {"d27a6e7", "作業率後規則様261214.xlsx", "only the rule changed in 作業作成 after painting", "173,725", "124,671", 32707, "157,932"},
    {"d27a6e7", "塗装率間様261214.xlsx", "rate and rule changed in 塗装作成 between lines", "169,356", "120,700", 32730, "153,960"},
    {"d27a6e7", "塗装率後様261214.xlsx", "rate and rule changed in 塗装作成 after the lines", "173,767", "124,710", 32730, "157,970"},
    {"d27a6e7", "率後閉じる様261214.xlsx", "rate changed after painting, 塗装作成 opened and closed", "137,181", "124,710", 32730, "124,710"},
    {"d27a6e7", "係数様261214.xlsx", "coefficient changed in settings, 2ｺｰﾄ unticked and ticked", "147,818", "134,380", 32490, "134,380"},
    {"d27a6e7", "バンパ取消様261214.xlsx", "both bumpers entered, then taken out", "22,264", "20,240", 0, "20,240"},
    {"d27a6e7", "付加取消様261214.xlsx", "ブース entered, then taken out", "22,264", "20,240", 0, "20,240"},
    {"d27a6e7", "塗装取消様261214.xlsx", "everything painted, then キャンセル", "36,586", "", 0, "33,260"},
    {"d27a6e7", "非課税削除様261214.xlsx", "a non-taxable item entered, then deleted", "36,586", "", 0, "33,260"},
    {"d27a6e7", "値引率預り様261214.xlsx", "non-taxable items, discount rate 5 and deposit 50000", "145,626", "135,330", 32730, "168,590"},
    {"d27a6e7", "値引額様261214.xlsx", "discount 3380 and deposit 20000, tens down", "160,642", "134,400", 32500, "167,600"},
    {"d27a6e7", "作業のみ様261214.xlsx", "a work line only", "36,586", "", 0, "33,260"},
    {"d27a6e7", "チェック外し様261214.xlsx", "2ｺｰﾄ and 低隠蔽 ticked, then unticked", "39,589", "35,990", 10290, "35,990"},
    {"d27a6e7", "指数入力様261214.xlsx", "indexes typed for the base addition 1.55, 2ｺｰﾄ 0.45 and 低隠蔽 0.65, ones down", "55,385", "50,350", 19460, "50,350"},
    {"d27a6e7", "手入力行様261214.xlsx", "lines of typed labour, typed material and 2ｺｰﾄｿﾘｯﾄﾞ加算 ﾙｰﾌ, tens up", "44,660", "40,600", 2300, "40,600"},
    {"d27a6e7", "行全削除様261214.xlsx", "everything painted, then both lines deleted", "97,163", "88,330", 32730, "88,330"},
    {"d27a6e7", "編集道率後様261214.xlsx", "opened again, rate and rule changed in 作業作成, 塗装作成 closed, opened and cancelled", "185,416", "135,300", 32730, "168,560"},
    {"d27a6e7", "リヤ単体様261214.xlsx", "the rear bumper alone, tens up", "25,520", "23,200", 0, "23,200"},
    {"d27a6e7", "塗料変更様261214.xlsx", "ｿﾘｯﾄﾞ painted, then ﾒﾀﾘｯｸ chosen in 塗装情報 and 塗装作成 closed", "103,202", "93,820", 26850, "93,820"},
    {"d27a6e7", "塗料変更トグル様261214.xlsx", "ｿﾘｯﾄﾞ painted, then ﾒﾀﾘｯｸ chosen and 低隠蔽 unticked and ticked", "103,202", "93,820", 26850, "93,820"},
    {"d27a6e7", "塗装箱規則様261214.xlsx", "everything painted, the rule changed to tens up in 塗装作成's rate box", "148,863", "135,330", 32730, "135,330"},
    {"d27a6e7", "付加空け様261214.xlsx", "wax and sealing entered, then the wax count emptied", "25,982", "23,620", 2210, "23,620"},
    {"d27a6e7", "付加全行様261214.xlsx", "one panel, the front bumper alone with a scratch, all six 付加 rows", "109,505", "99,550", 37860, "99,550"},
    {"d27a6e7", "枚数戻し様261214.xlsx", "everything painted, the panel count changed and back", "148,863", "135,330", 32730, "135,330"},
    {"d27a6e7", "率後バンパ様261214.xlsx", "rate changed in 作業作成 after painting, then the front bumper changed", "148,522", "135,020", 32730, "135,020"},
    {"d27a6e7", "率後行追加様261214.xlsx", "rate changed in 作業作成 after painting, then a painting line added", "170,401", "154,910", 32730, "154,910"},
    {"d27a6e7", "塗装率後トグル様261214.xlsx", "rate changed in 塗装作成, then 低隠蔽 unticked and ticked", "149,391", "135,810", 33050, "135,810"},
    {"d27a6e7", "編集道様261214.xlsx", "opened again: wax added, 2ｺｰﾄ unticked, a line and a non-taxable item added", "207,038", "153,320", 32730, "186,580"},
    {"d27a6e7", "塗料なし様261214.xlsx", "塗装情報 cancelled, ブース entered", "4,048", "3,680", 3680, "3,680"},
    {"d27a6e7", "ソリッド様261214.xlsx", "2ｺｰﾄﾊﾟｰﾙ ﾊｲﾚﾌｺｰﾄ on 小型, 4 panels, 低隠蔽, tens half up at 6,800", "86,790", "78,900", 17000, "78,900"},
    // The earlier of the two writes the same workbooks on every road above (only the time of
    // saving in the properties differs): a few of its own stand for it.
    {"a0a83d5", "規則01様261214.xlsx", "everything painted, no rounding", "173,725", "124,671", 32707, "157,932"},
    {"a0a83d5", "係数様261214.xlsx", "coefficient changed in settings, 2ｺｰﾄ unticked and ticked", "147,818", "134,380", 32490, "134,380"},
    {"a0a83d5", "編集道様261214.xlsx", "opened again: wax added, 2ｺｰﾄ unticked, a line and a non-taxable item added", "207,038", "153,320", 32730, "186,580"},
};

class EarlierFilesTest : public AppTest {
protected:
    void TearDown() override
    {
        closeSharedConnections();
        AppTest::TearDown();
    }
    static QString fixture(const char* version, const char* file)
    {
        return QStringLiteral(MIVOREX_SOURCE_DIR "/tests/workbook/data/earlier/") + QString::fromLatin1(version) + u'/' +
               QString::fromUtf8(file);
    }
    // The estimate put into the program folder and picked in the edit road's list, then OK.
    void openOnTheEditRoad(const char* version, const char* file)
    {
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
        resetDocumentForTesting();
        const QString name = QString::fromUtf8(file);
        const QString target = files::path(QStringLiteral("Mitsumori/") + name);
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(fixture(version, file), target)) << fixture(version, file).toStdString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        vb::form<frmMitumori>().Show();
        auto& d = vb::form<dlgOpen>();
        d.Show();
        auto* list = ui::child<vb::ListBox>(&d, QStringLiteral("File1"));
        ASSERT_TRUE(list);
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << file << " is not listed";
        ui::clickRow(list, list->row(items.front()));
        ui::click(ui::child(&d, QStringLiteral("OKButton")));
    }
};

TEST_F(EarlierFilesTest, EveryEstimateAnEarlierVersionSavedOpensWithoutAQuestionAndTheSameTotals)
{
    for (const Earlier& e : kSaved) {
        SCOPED_TRACE(std::string(e.version) + " " + e.file + ": " + e.road);
        msg.clear();
        openOnTheEditRoad(e.version, e.file);
        EXPECT_TRUE(msg.boxes().empty());
        const auto& main = vb::form<frmMitumori>();
        if (vb::isLoaded<dlgOpen>() || !main.isVisible()) {
            ADD_FAILURE() << "not opened";
            continue;
        }
        EXPECT_EQ(main.lblSeikyu->Caption(), QString::fromUtf8(e.total));
        EXPECT_EQ(main.lblPKei->Caption(), QString::fromUtf8(e.painting));
        EXPECT_EQ(main.lblGokei->Caption(), QString::fromUtf8(e.subtotal));
        EXPECT_EQ(gKasanSum, e.additions);
    }
}

// The earlier versions priced the additions again at the rate and rule of the moment when a box
// of 塗装作成 or its 付加 dialog changed after the rate or rule had changed in 作業作成, and stored
// that sum beside the amounts priced before: B10 contradicts its parts. Opening such an estimate
// names B10 with its parts and what the file holds.
TEST_F(EarlierFilesTest, AdditionsTheEarlierVersionsPricedAgainBesideTheirPartsAreAskedAbout)
{
    struct Case {
        const char* version;
        const char* file;
        const char* road;
        const char* b10;  // B10's line of the question
    };
    const Case cases[] = {
        {"d27a6e7", "不一致様261214.xlsx", "rate 7,350 to 8,000 after painting, 低隠蔽 unticked and ticked",
         "基礎加算 10,290 + 2ｺｰﾄ 2,210 + 低隠蔽 4,000 + 付加 0 = 16,500、ファイルでは 17,600"},
        {"a0a83d5", "不一致様261214.xlsx", "rate 7,350 to 8,000 after painting, 低隠蔽 unticked and ticked",
         "基礎加算 10,290 + 2ｺｰﾄ 2,210 + 低隠蔽 4,000 + 付加 0 = 16,500、ファイルでは 17,600"},
        {"d27a6e7", "率後付加様261214.xlsx", "rate 7,350 to 8,000 after painting, ブース entered",
         "基礎加算 10,290 + 2ｺｰﾄ 2,210 + 低隠蔽 3,680 + 付加 4,000 = 20,180、ファイルでは 21,600"},
        {"d27a6e7", "規則後トグル様261214.xlsx", "rule changed to tens down after painting, 低隠蔽 unticked and ticked",
         "基礎加算 10,290 + 2ｺｰﾄ 2,210 + 低隠蔽 3,600 + 付加 0 = 16,100、ファイルでは 16,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.file + ": " + c.road);
        msg.clear();
        msg.answer(vb::vbNo);
        openOnTheEditRoad(c.version, c.file);
        ASSERT_EQ(msg.boxes().size(), 1u);
        const QString asked = msg.last().text;
        EXPECT_TRUE(asked.contains(QStringLiteral("・塗装の加算額（シート「P」のセル B10）\r\n　") + QString::fromUtf8(c.b10))) << asked.toStdString();
        EXPECT_EQ(msg.last().style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
        EXPECT_TRUE(vb::isLoaded<dlgOpen>());
    }
}

}  // namespace
