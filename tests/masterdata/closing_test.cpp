// Every editor of the settings closed with a change typed and not stored: the change is stored
// or dropped as the user answers, and the editor stays open until the user has chosen.
#include "customers/dlgNewTouroku.h"
#include "dbstates.h"
#include "masterdata/dlgBankinSetting.h"
#include "masterdata/dlgNaibanSetting.h"
#include "masterdata/frmBSetting.h"
#include "masterdata/frmBuhin.h"
#include "masterdata/frmFukaSetting.h"
#include "masterdata/frmHikazeiSetting.h"
#include "masterdata/frmKaniSet.h"
#include "masterdata/frmKisoSetting.h"
#include "masterdata/frmNewMeka.h"
#include "masterdata/frmPaintName.h"
#include "masterdata_support.h"
#include "platform/files/files.h"
#include "platform/forms/pendingchange.h"

#include <QTableWidget>
#include <functional>

namespace {

// An editor with a change typed into it and not stored, and where that change goes.
struct ChangedEditor {
    const char* name;
    const char* file;  // the database, as another program holds it
    std::function<vb::Form&()> change;
    QString database, table, field;
    int row;  // of the table as stored
    const char* before;
    const char* typed;
    const char* exit = "cmdExit";  // its 閉じる
};

// Types into a grid's cell (the first key opens its editor) and enters it.
void typeIntoCell(db::DataGrid* grid, int row, int column, const QString& text)
{
    ui::clickRow(grid, row, column);
    ui::type(grid, text);
    ui::enter(grid);
}

using ClosingTest = MasterdataTest;

// A list editor: a row of its grid chosen, 編集, and text typed into one of its boxes.
template <class F>
std::function<vb::Form&()> editInBox(db::DataGrid* F::*grid, int row, vb::TextBox* F::*box, const char* typed)
{
    return [=]() -> vb::Form& {
        auto& f = vb::form<F>();
        f.Show();
        ui::clickRow(f.*grid, row);
        ui::click(f.cmdEdit);
        ui::type(f.*box, QString::fromUtf8(typed));
        return f;
    };
}

// An editor that is changed in its grid: 編集, and text typed into a cell of the first row.
template <class F>
std::function<vb::Form&()> editInCell(int column, const char* typed)
{
    return [=]() -> vb::Form& {
        auto& f = vb::form<F>();
        f.Show();
        ui::click(f.cmdEdit);
        typeIntoCell(f.DG1, 0, column, QString::fromUtf8(typed));
        return f;
    };
}

std::vector<ChangedEditor> changedEditors()
{
    const QString part = QStringLiteral("temp\\PartDB.mdb");
    const QString setting = QStringLiteral("temp\\SettingDB.mdb");
    // an index section: 編集, then the box typed into
    auto indexBox = [](auto* tag, const char* edit, const char* box, const char* typed) {
        using F = std::remove_pointer_t<decltype(tag)>;
        return std::function<vb::Form&()>([edit, box, typed]() -> vb::Form& {
            auto& f = vb::form<F>();
            f.Show();
            ui::click(ui::child<vb::CommandButton>(&f, QString::fromLatin1(edit)));
            ui::type(ui::child<vb::TextBox>(&f, QString::fromLatin1(box)), QString::fromUtf8(typed));
            return f;
        });
    };
    return {
        {"付加指数設定", "temp/PartDB.db", indexBox((frmFukaSetting*)nullptr, "cmdSaEdit", "txtSasyu", "2.5"), part,
         QStringLiteral("SasyuDB"), QStringLiteral("Sisu"), 0, "0.3", "2.5"},
        {"基礎加算指数設定", "temp/PartDB.db", indexBox((frmKisoSetting*)nullptr, "cmdZEdit", "txtZairyo", "0.5"), part,
         QStringLiteral("PZairyohi"), QStringLiteral("係数"), 0, "0.3", "0.5"},
        {"バンパー設定", "temp/PartDB.db", indexBox((frmBSetting*)nullptr, "cmdBEdit", "txtB", "4.5"), part,
         QStringLiteral("BanpaDB"), QStringLiteral("指数"), 0, "1.5", "4.5"},
        {"鈑金指数設定", "temp/PartDB.db", indexBox((dlgBankinSetting*)nullptr, "cmdEdit", "txtC", "5"), part,
         QStringLiteral("BankinSisu"), QStringLiteral("C"), 0, "0.6", "5", "cmdOK"},
        {"内板指数設定", "temp/PartDB.db", editInCell<dlgNaibanSetting>(2, "外側"), part, QStringLiteral("NaibanPaintDB"), QStringLiteral("Naiyo"), 0, "内側", "外側"},
        {"メーカー名設定", "temp/SettingDB.db", editInBox(&frmNewMeka::DGM, 1, &frmNewMeka::txtM, "ﾀﾞｲﾊﾂ"), setting,
         QStringLiteral("MekaName"), QStringLiteral("メーカー"), 1, "ﾆｯｻﾝ", "ﾀﾞｲﾊﾂ"},
        {"非課税設定", "data/Hikazei.db", editInBox(&frmHikazeiSetting::DGH, 0, &frmHikazeiSetting::txtH, "車検代行料"),
         QStringLiteral("Data\\Hikazei.mdb"), QStringLiteral("HikazeiDB"), QStringLiteral("koumoku"), 0, "自賠責保険料",
         "車検代行料"},
        {"塗装部品名編集", "temp/PartDB.db",
         []() -> vb::Form& {
             auto& f = vb::form<frmPaintName>();
             f.Show();
             ui::clickRow(f.HFlgKubun->table(), 0, 1);  // フロント
             ui::clickRow(f.DGPBuhin, 0);
             ui::click(f.cmdEdit);
             ui::type(f.txtBName, QStringLiteral("ﾌﾛﾝﾄｽﾎﾟｲﾗｰ"));
             return f;
         },
         part, QStringLiteral("PaintDB"), QStringLiteral("作業内容"), 0, "ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ", "ﾌﾛﾝﾄｽﾎﾟｲﾗｰ"},
        {"簡易補修工賃設定", "data/ZadoRadivazi.db", editInBox(&frmKaniSet::DG1, 0, &frmKaniSet::txtK, "19000"),
         QStringLiteral("data\\ZadoRadivazi.mdb"), QStringLiteral("T_TUnitPrice"), QStringLiteral("工賃"), 0, "18000", "19000"},
        {"部品名編集", "data/Toyota.db",
         []() -> vb::Form& {
             auto& f = openBumpers();
             ui::click(f.cmdEdit);
             typeIntoCell(f.DG1, 0, 5, QStringLiteral("ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ"));
             return f;
         },
         QStringLiteral("Data\\Toyota.mdb"), QStringLiteral("Sedan"), QStringLiteral("部品名"), 0, "ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｶﾊﾞｰ",
         "ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ"},
        {"新規登録地", "temp/SettingDB.db", editInCell<dlgNewTouroku>(0, "札幌"), setting, QStringLiteral("TourokuDB"), QStringLiteral("Touroku"), 0, "品川", "札幌"},
    };
}

// The close box is the one way out while a change is being made: 閉じる waits for OK or ｷｬﾝｾﾙ.
// After キャンセル, or a store another program refused, the change is still there: closing
// again with はい stores it.
TEST_F(ClosingTest, AChangeNotStoredIsStoredOrDroppedAsTheUserAnswers)
{
    const struct {
        const char* name;
        int answer;
        bool held;  // another program holds the database: the store is refused
        bool closes;
    } answers[] = {
        {"はい stores it", vb::vbYes, false, true},
        {"いいえ drops it", vb::vbNo, false, true},
        {"キャンセル goes back to it", vb::vbCancel, false, false},
        {"はい refused, the change kept", vb::vbYes, true, false},
    };
    const ShortBusyWait quick;
    for (const ChangedEditor& e : changedEditors()) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(e.name) + ": " + a.name);
            const auto stored = [&] { return cell(e.database, e.table, e.field, e.row); };
            vb::Form& f = e.change();
            EXPECT_FALSE(ui::child<vb::CommandButton>(&f, QString::fromLatin1(e.exit))->isEnabled()) << "閉じる while editing";
            auto other = a.held ? std::make_unique<HeldDatabase>(files::path(QString::fromLatin1(e.file))) : nullptr;
            if (other) {
                ASSERT_TRUE(other->holding());
            }
            msg.clear();
            msg.answer(a.answer);
            if (a.held) msg.answer(vb::vbOK);  // the refusal
            ui::closeBox(f);
            processEvents();
            ASSERT_EQ(msg.boxes().size(), a.held ? 2u : 1u);
            EXPECT_EQ(msg.boxes().front().text, vb::unsavedChangeQuestion());
            EXPECT_EQ(msg.boxes().front().style, vb::vbYesNoCancel | vb::vbQuestion);
            EXPECT_EQ(msg.boxes().front().title, QStringLiteral("確認"));
            if (a.held) {
                EXPECT_TRUE(msg.last().text.contains(QStringLiteral("ほかのプログラムがこのデータベースを使用中です。")))
                    << msg.last().text.toStdString();
            }
            other.reset();
            const bool storedNow = a.answer == vb::vbYes && !a.held;
            EXPECT_EQ(stored(), QString::fromUtf8(storedNow ? e.typed : e.before));
            EXPECT_EQ(vb::FormRegistry::instance().find(typeid(f)) != nullptr, !a.closes);
            if (!a.closes) {
                msg.clear();
                msg.answer(vb::vbYes);
                ui::closeBox(f);
                processEvents();
                EXPECT_EQ(msg.boxes().size(), 1u);
                EXPECT_EQ(stored(), QString::fromUtf8(e.typed));
                EXPECT_FALSE(vb::FormRegistry::instance().find(typeid(f)));
            }
            exec(e.database, QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE rowid = ?").arg(e.table, e.field),
                 {QString::fromUtf8(e.before), e.row + 1});
        }
    }
}

// An editor closed while editing with nothing typed closes without a question and stores nothing.
TEST_F(ClosingTest, AnEditWithNothingTypedClosesWithoutAQuestion)
{
    const auto makers = [] {
        return column(QStringLiteral("temp\\SettingDB.mdb"), QStringLiteral("MekaName"), QStringLiteral("メーカー"));
    };
    const QStringList before = makers();
    auto& index = shown<dlgBankinSetting>();
    ui::click(index.cmdEdit);
    ui::closeBox(index);
    auto& list = shown<frmNewMeka>();
    ui::click(list.cmdNew);
    ui::closeBox(list);
    processEvents();
    EXPECT_TRUE(msg.boxes().empty());
    EXPECT_FALSE(vb::isLoaded<dlgBankinSetting>());
    EXPECT_FALSE(vb::isLoaded<frmNewMeka>());
    EXPECT_EQ(makers(), before);
}

}  // namespace
