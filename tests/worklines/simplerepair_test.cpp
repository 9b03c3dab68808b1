// The simple-repair road: work class, vehicle and colour classes, and the price picker with its
// eleven pictures, driven by clicks from the main form to the work-line editor.
#include "core/connections.h"
#include "masterdata/frmKaniSet.h"
#include "platform/db/recordset.h"
#include "platform/forms/msgbox.h"
#include "worklines/dlgCar.h"
#include "worklines/dlgSSelect.h"
#include "worklines/frmKani.h"
#include "worklines/partpicture.h"
#include "worklines/simplerepair.h"
#include "steps.h"
#include "worklines_support.h"

#include <QAbstractItemModel>
#include <QSqlQuery>
#include <set>

namespace {

// Each test starts from the sample document and catalogue; tests that need known prices call
// smallPriceTable, the others read whatever the sample price table holds.
class SimpleRepairTest : public WorkLinesTest {
protected:
    void SetUp() override
    {
        WorkLinesTest::SetUp();
        // The base setup runs first; then data/CarSet.db and data/Testmaker.db are written and the
        // document globals are set, such as the rate 8000 and the maker Testmaker.
        wl::sampleDocument();
    }

    // A small price table: simple repair for A1/B1/colour 1 (codes 1, 3 and 10, code 10 without
    // material), A1/B2/colour 2 and A3/B1/colour 3 (code 1), and full painting for A2/B1/colour 1
    // (code 99).
    static void smallPriceTable()
    {
        db::Connection cn;
        // A connection of its own to the same database the forms read; an ASSERT here returns from
        // this helper only, so the calling test goes on after a failed setup.
        ASSERT_TRUE(cn.Open(QStringLiteral("data/ZadoRadivazi.db")));
        // Emptying the table first leaves exactly the six rows below, which the tests that compare
        // whole lists and totals rely on.
        ASSERT_TRUE(cn.Execute(QStringLiteral("DELETE FROM T_TUnitPrice")));
        // Column order: No, work class, class A, class B, colour, part code, part name, work name,
        // material, labour; material and labour are text, so '' leaves the material empty.
        const char* rows[] = {
            "(1, 1, 1, 1, 1, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3000', '18000')",
            "(2, 1, 1, 1, 1, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '22000')",
            "(3, 1, 1, 1, 1, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '16000')",
            "(4, 1, 1, 2, 2, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3300', '19800')",
            "(5, 2, 2, 1, 1, 99, '全塗装', 'ｵｰﾙﾍﾟｲﾝﾄ', '60000', '240000')",
            "(6, 1, 3, 1, 3, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3600', '21600')",
        };
        for (const char* r : rows)
            ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO T_TUnitPrice VALUES ") + QString::fromUtf8(r)));
    }

    // Index of the first item equal to text, or -1 when none is; chooseClasses uses it to click
    // list rows by their caption.
    static int rowOf(const vb::ListBox* list, const QString& text)
    {
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->List(i) == text) return i;
        return -1;
    }
    static QStringList items(const vb::ListBox* list)
    {
        QStringList out;
        for (int i = 0; i < list->ListCount(); ++i) out << list->List(i);
        return out;
    }

    // Main form → work class → classes, by clicks; leaves dlgCar open.
    dlgCar& chooseClasses(int workOption, const QString& a, const QString& b, const QString& colour)
    {
        // Each click needs the form that the previous click opened: cmdKbankin loads dlgSSelect,
        // and its OK loads dlgCar. dlgCar's OK is left unpressed, so a test can inspect the lists
        // or check a refusal first.
        auto& main = vb::form<frmMitumori>();
        main.Show();
        ui::click(main.cmdKbankin);
        EXPECT_TRUE(vb::isLoaded<dlgSSelect>());
        auto& s = vb::form<dlgSSelect>();
        // Option 1 picks optKH and any other value picks optZP; the tests below show that these
        // set gSagyoKubun to 1 and 2.
        ui::click(workOption == 1 ? s.optKH : s.optZP);
        ui::click(s.OKButton);
        EXPECT_TRUE(vb::isLoaded<dlgCar>());
        auto& car = vb::form<dlgCar>();
        // Class A is clicked before class B and colour, because picking another class A resets and
        // refills those lists.
        ui::clickRow(car.dlstSKA, rowOf(car.dlstSKA, a));
        ui::clickRow(car.dlstSKB, rowOf(car.dlstSKB, b));
        ui::clickRow(car.dlstColor, rowOf(car.dlstColor, colour));
        return car;
    }
};

TEST_F(SimpleRepairTest, TheClassListsOfferOnlyCombinationsWithPrices)
{
    // On the sample price table, whatever it holds: every list agrees with the rows.
    db::Connection cn;
    ASSERT_TRUE(cn.Open(QStringLiteral("data/ZadoRadivazi.db")));
    db::Recordset all;
    ASSERT_TRUE(all.Open(QStringLiteral("T_TUnitPrice"), cn));
    // Distinct values of field among the rows of this work class, with a and b used as filters
    // only when nonzero; on smallPriceTable's rows, keysOf(1, 1, 0, "車両区分B") gives {1, 2}, from
    // rows 1 to 3 (B 1) and row 4 (B 2).
    auto keysOf = [&](int sagyo, int a, int b, const char* field) {
        std::set<int> keys;
        for (int r = 0; r < all.RecordCount(); ++r) {
            auto v = [&](const char* f) { return all.RowValue(r, all.FieldIndex(QString::fromUtf8(f))).toInt(); };
            if (v("作業区分") == sagyo && (a == 0 || v("車両区分A") == a) && (b == 0 || v("車両区分B") == b))
                keys.insert(v(field));
        }
        return keys;
    };
    // Keys are read from column 0 of each list into a set, so row order and repeated keys do not
    // affect the comparison.
    auto listKeys = [](const db::Recordset& rs) {
        std::set<int> keys;
        for (int r = 0; r < rs.RecordCount(); ++r) keys.insert(rs.RowValue(r, 0).toInt());
        return keys;
    };
    int combinations = 0;
    // Class A lists are checked for each work class, class B lists for each class A found, and
    // colour lists for each class B found, each against the same filter over all rows.
    for (int sagyo : {1, 2}) {
        db::Recordset as;
        ASSERT_TRUE(worklines::openClassAList(as, cn, sagyo));
        EXPECT_EQ(listKeys(as), keysOf(sagyo, 0, 0, "車両区分A"));
        for (int a : listKeys(as)) {
            db::Recordset bs;
            ASSERT_TRUE(worklines::openClassBList(bs, cn, sagyo, a));
            EXPECT_EQ(listKeys(bs), keysOf(sagyo, a, 0, "車両区分B"));
            for (int b : listKeys(bs)) {
                db::Recordset cs;
                ASSERT_TRUE(worklines::openColourList(cs, cn, sagyo, a, b));
                EXPECT_EQ(listKeys(cs), keysOf(sagyo, a, b, "色区分"));
                combinations += static_cast<int>(cs.RecordCount());
            }
        }
    }
    // At least one colour row must have been found; otherwise every comparison above could have
    // passed on empty sets.
    EXPECT_GT(combinations, 0);
}

TEST_F(SimpleRepairTest, ThePickerShowsTheRowOfEveryPartCode)
{
    // The sample table, for the first combination of work class 1 that it holds.
    db::Connection cn;
    ASSERT_TRUE(cn.Open(QStringLiteral("data/ZadoRadivazi.db")));
    QSqlQuery q(cn.database());
    // The classes come from the first work-class-1 row in rowid order, so this combination has at
    // least one price whatever the sample table holds.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT 車両区分A, 車両区分B, 色区分 FROM T_TUnitPrice WHERE 作業区分 = 1 ORDER BY rowid LIMIT 1")));
    ASSERT_TRUE(q.next());
    // Setting the globals directly counts as having chosen the classes, so cmdEasy opens the
    // picker instead of asking for them.
    gSagyoKubun = 1;
    gSyaryoA = static_cast<int16_t>(q.value(0).toInt());
    gSyaryoB = static_cast<int16_t>(q.value(1).toInt());
    gColorKubun = static_cast<int16_t>(q.value(2).toInt());
    auto& f = wl::openEditorFromMainForm();
    ui::click(f.cmdEasy);
    ASSERT_TRUE(vb::isLoaded<frmKani>());
    auto& k = vb::form<frmKani>();
    EXPECT_EQ(k.lbl2->Caption(), QString::number(gSyaryoA));
    // Picture code-1 is part code code; its fields must match the first row from openPriceRows, or
    // stay empty with OK disabled when there is no row.
    for (int code = 1; code <= 11; ++code) {
        SCOPED_TRACE(code);
        PartPicture* picture = k.pictures[code - 1];
        EXPECT_TRUE(picture->isValid());
        ui::click(picture);
        EXPECT_EQ(k.lbl5->Caption(), QString::number(code));
        db::Recordset rs;
        ASSERT_TRUE(worklines::openPriceRows(rs, cn, 1, gSyaryoA, gSyaryoB, gColorKubun, code));
        EXPECT_EQ(k.lblNo->Caption(), rs.RecordCount() > 0 ? rs.RowText(0, 0) : QString());
        EXPECT_EQ(k.txtSBui->Text(), rs.RecordCount() > 0 ? rs.RowText(0, 1) : QString());
        EXPECT_EQ(k.txtKotin->Text(), rs.RecordCount() > 0 ? rs.RowText(0, 4) : QString());
        EXPECT_EQ(k.cmdOK->isEnabled(), rs.RecordCount() > 0);
    }
    EXPECT_EQ(vb::FormRegistry::instance().loaded<frmKani>()->objectName(), QStringLiteral("frmKani"));
    // The last picture, for code 11, is the child named imgSraidDor.
    EXPECT_EQ(ui::child<PartPicture>(&k, QStringLiteral("imgSraidDor")), k.pictures[10]);
}

TEST_F(SimpleRepairTest, FromTheMainFormToAPickedPriceInTheMainFormsTotals)
{
    smallPriceTable();
    auto& car = chooseClasses(1, QStringLiteral("軽自動車"), QStringLiteral("セダン・クーペ"), QStringLiteral("ソリッド"));
    ui::click(car.OKButton);
    // Lets queued events run before checking which forms are loaded and shown.
    processEvents();
    EXPECT_EQ(gSagyoKubun, 1);
    EXPECT_EQ(gSyaryoA, 1);
    EXPECT_EQ(gSyaryoB, 1);
    EXPECT_EQ(gColorKubun, 1);
    EXPECT_FALSE(vb::isLoaded<dlgCar>());
    ASSERT_TRUE(vb::isLoaded<frmSakusei>());
    auto& f = vb::form<frmSakusei>();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(vb::form<frmMitumori>().isVisible());  // the simple-repair road leaves it shown

    // A part with material: unit price = material, quantity 1, labour as a typed amount.
    ui::click(f.cmdEasy);
    auto& k = vb::form<frmKani>();
    EXPECT_FALSE(k.cmdOK->isEnabled());
    ui::click(k.pictures[2]);  // Fドア
    EXPECT_EQ(k.txtSBui->Text(), QStringLiteral("Fﾄﾞｱ"));
    EXPECT_EQ(k.txtZairyo->Text(), QStringLiteral("3500"));
    ui::click(k.cmdOK);
    processEvents();
    EXPECT_FALSE(vb::isLoaded<frmKani>());
    EXPECT_EQ(f.lblNum->Caption(), QStringLiteral("2"));
    EXPECT_EQ(f.txtBuhin->Text(), QStringLiteral("Fﾄﾞｱ"));
    EXPECT_EQ(f.txtBuhinT->Text(), QStringLiteral("ｷｽﾞ補修塗装"));
    EXPECT_EQ(f.lblKKei->Caption(), QStringLiteral("22000"));
    // Material 3500 becomes the unit price at quantity 1, so the part total is 3500; the labour of
    // 22000 goes to lblKKei.
    EXPECT_EQ(f.txtBTan->Text(), QStringLiteral("3500"));
    EXPECT_EQ(f.txtBKo->Text(), QStringLiteral("1"));
    EXPECT_EQ(f.lblBKei->Caption(), QStringLiteral("3500"));
    ui::click(f.cmdAdd);

    // A part without material leaves the unit price and quantity the user typed.
    ui::type(f.txtBTan, QStringLiteral("200"));
    ui::type(f.txtBKo, QStringLiteral("2"));
    ui::click(f.cmdEasy);
    auto& k2 = vb::form<frmKani>();
    ui::click(k2.pictures[9]);  // フードマスクパネル
    EXPECT_TRUE(k2.txtZairyo->Text().isEmpty());
    ui::click(k2.cmdOK);
    EXPECT_EQ(f.txtBuhin->Text(), QStringLiteral("ﾌｰﾄﾞﾏｽｸ"));
    EXPECT_EQ(f.lblKKei->Caption(), QStringLiteral("16000"));
    EXPECT_EQ(f.lblBKei->Caption(), QStringLiteral("400"));
    ui::click(f.cmdAdd);

    // A part without a price shows nothing and OK cannot wipe the line being typed.
    ui::type(f.txtBuhin, QStringLiteral("ﾒﾓ"));
    ui::click(f.cmdEasy);
    auto& k3 = vb::form<frmKani>();
    ui::click(k3.pictures[6]);  // ルーフ: no row
    EXPECT_TRUE(k3.txtSBui->Text().isEmpty());
    EXPECT_FALSE(k3.cmdOK->isEnabled());
    ui::click(k3.cmdCancel);
    EXPECT_EQ(f.txtBuhin->Text(), QStringLiteral("ﾒﾓ"));
    // The name typed for this check is emptied before the editor's OK.
    f.txtBuhin->setText(QString());

    ui::click(f.cmdOK);
    processEvents();
    auto& main = vb::form<frmMitumori>();
    // Labour 22000 + 16000 = 38000, parts 3500 + 400 = 3900, and their sum is 41900, each shown
    // with thousands separators.
    EXPECT_EQ(main.lblKoutin->Caption(), QStringLiteral("38,000"));
    EXPECT_EQ(main.lblBuhin->Caption(), QStringLiteral("3,900"));
    EXPECT_EQ(main.lblSkei->Caption(), QStringLiteral("41,900"));
    EXPECT_EQ(main.HFlgSS->TextMatrix(1, 2), QStringLiteral("Fﾄﾞｱ"));
}

// A price row whose labour or material is no whole yen is not taken into the line, where it
// would be shown one way and counted another: the picker names the table and stays open.
TEST_F(SimpleRepairTest, APriceThatIsNoWholeYenIsNotTaken)
{
    smallPriceTable();
    db::Connection cn;
    ASSERT_TRUE(cn.Open(QStringLiteral("data/ZadoRadivazi.db")));
    // Row 2 is the Fドア price; its material becomes 3500.5, and the column name is quoted because
    // it contains a slash.
    ASSERT_TRUE(cn.Execute(QStringLiteral("UPDATE T_TUnitPrice SET \"材料/部品代\" = '3500.5' WHERE No = 2")));
    gSagyoKubun = 1;
    gSyaryoA = 1;
    gSyaryoB = 1;
    gColorKubun = 1;
    auto& f = wl::openEditorFromMainForm();
    ui::click(f.cmdEasy);
    auto& k = vb::form<frmKani>();
    ui::click(k.pictures[2]);  // Fドア
    EXPECT_EQ(k.txtZairyo->Text(), QStringLiteral("3500.5"));
    // The answer to the box that OK raises is queued before the click.
    msg.answer(vb::vbOK);
    ui::click(k.cmdOK);
    ASSERT_EQ(msg.boxes().size(), 1u);
    // The text is kept because the settings road below follows it.
    const QString said = msg.last().text;
    EXPECT_EQ(said, QStringLiteral("簡易補修単価（T_TUnitPrice）の材料費「3500.5」は円単位の整数ではありません。\r\n"
                                   "単価は、終了して次に起動したときに、「はじめに！」の「設定」から「簡易補修指数設定」を開いて直してください。"));
    EXPECT_EQ(msg.last().style, vb::vbExclamation);
    EXPECT_TRUE(vb::isLoaded<frmKani>());
    EXPECT_TRUE(f.txtBuhin->Text().isEmpty());
    EXPECT_TRUE(f.txtBTan->Text().isEmpty());
    ui::click(k.cmdCancel);

    // followed: ended (without saving), started again, then the forms and buttons it names
    ui::click(f.cmdCancel);
    processEvents();
    // The save question comes from cmdEnd, so its answer is queued before that click.
    msg.answer(vb::vbNo);  // ファイルを保存しますか？
    ui::click(vb::form<frmMitumori>().cmdEnd);
    EXPECT_EQ(endCount, 1);
    bool listed = false;
    steps::followSettingsRoad<frmKaniSet>(said, [&](frmKaniSet& e) {
        // Every cell of DG1's model is searched for 3500.5, so the price editor that the road
        // reaches must list the bad value; cmdExit then closes it.
        const QAbstractItemModel* rows = e.DG1->model();
        for (int r = 0; r < rows->rowCount(); ++r)
            for (int c = 0; c < rows->columnCount(); ++c) listed = listed || rows->index(r, c).data().toString() == QStringLiteral("3500.5");
        ui::click(e.cmdExit);
    });
    EXPECT_TRUE(listed);
    EXPECT_EQ(msg.boxes().size(), 2u);  // and the end's question
}

TEST_F(SimpleRepairTest, FullPaintingShowsItsOneRowWithoutPictures)
{
    smallPriceTable();
    // Work class 2 picks optZP; 小型・中型車, セダン・クーペ and ソリッド are class A 2, B 1 and colour 1, matching
    // row 5, the only full-painting row.
    auto& car = chooseClasses(2, QStringLiteral("小型・中型車"), QStringLiteral("セダン・クーペ"), QStringLiteral("ソリッド"));
    ui::click(car.OKButton);
    auto& f = vb::form<frmSakusei>();
    ui::click(f.cmdEasy);
    auto& k = vb::form<frmKani>();
    // With full painting, every picture is disabled and row 5 is shown without any click.
    for (auto* p : k.pictures) EXPECT_FALSE(p->isEnabled());
    EXPECT_EQ(k.lblNo->Caption(), QStringLiteral("5"));
    EXPECT_EQ(k.txtSBui->Text(), QStringLiteral("全塗装"));
    ui::click(k.cmdOK);
    EXPECT_EQ(f.lblKKei->Caption(), QStringLiteral("240000"));
    EXPECT_EQ(f.lblBKei->Caption(), QStringLiteral("60000"));
}

TEST_F(SimpleRepairTest, AnotherClassAAsksForClassBAndColourAgain)
{
    smallPriceTable();
    auto& car = chooseClasses(1, QStringLiteral("軽自動車"), QStringLiteral("セダン・クーペ"), QStringLiteral("ソリッド"));
    // On smallPriceTable, work class 1 has class A 1 and 3, class A 1 has class B 1 and 2, and
    // A1/B1 has colour 1 only.
    EXPECT_EQ(items(car.dlstSKA), (QStringList{"軽自動車", "大型車・ミニバン"}));
    EXPECT_EQ(items(car.dlstSKB), (QStringList{"セダン・クーペ", "ハッチバック・ワゴン"}));
    EXPECT_EQ(items(car.dlstColor), (QStringList{"ソリッド"}));
    // Another class A: class B and colour are to be chosen again.
    ui::clickRow(car.dlstSKA, 1);
    EXPECT_EQ(items(car.dlstSKB), (QStringList{"セダン・クーペ"}));
    EXPECT_EQ(car.m_iSyaryoB, 0);
    EXPECT_EQ(car.m_iColor, 0);
    EXPECT_EQ(car.dlstColor->ListCount(), 0);
    // OK with class B and colour unchosen is refused, and dlgCar stays open.
    msg.answer(vb::vbOK);
    ui::click(car.OKButton);
    EXPECT_EQ(msg.last().text, QStringLiteral("選択項目が選択されていません。お確かめ下さい。"));
    EXPECT_EQ(msg.last().title, QStringLiteral("お確かめ下さい。"));
    EXPECT_TRUE(vb::isLoaded<dlgCar>());
    ui::clickRow(car.dlstSKB, 0);
    EXPECT_EQ(items(car.dlstColor), (QStringList{"パール"}));
    ui::clickRow(car.dlstColor, 0);
    // A combination whose prices went meanwhile (the price editor) is not taken.
    {
        db::Connection cn;
        ASSERT_TRUE(cn.Open(QStringLiteral("data/ZadoRadivazi.db")));
        // Moving row 6 to colour 9 leaves A3/B1/colour 3 without a price while the dialog still
        // shows it as chosen; OK refuses it and gSyaryoA stays 0.
        ASSERT_TRUE(cn.Execute(QStringLiteral("UPDATE T_TUnitPrice SET 色区分 = 9 WHERE No = 6")));
        msg.answer(vb::vbOK);
        ui::click(car.OKButton);
        EXPECT_EQ(msg.last().text, QStringLiteral("選択された組み合わせの単価が登録されていません。お確かめ下さい。"));
        EXPECT_EQ(gSyaryoA, 0);
        // Row 6 gets colour 3 back, so the next OK succeeds with 3, 1 and 3.
        ASSERT_TRUE(cn.Execute(QStringLiteral("UPDATE T_TUnitPrice SET 色区分 = 3 WHERE No = 6")));
    }
    ui::click(car.OKButton);
    EXPECT_EQ(gSyaryoA, 3);
    EXPECT_EQ(gSyaryoB, 1);
    EXPECT_EQ(gColorKubun, 3);
}

TEST_F(SimpleRepairTest, WorkClassIsNeededAndCancelGoesBack)
{
    smallPriceTable();
    auto& main = vb::form<frmMitumori>();
    main.Show();
    ui::click(main.cmdKbankin);
    auto& s = vb::form<dlgSSelect>();
    // Neither work class is preselected, so OK alone is refused and gSagyoKubun stays 0.
    EXPECT_FALSE(s.optKH->isChecked());
    EXPECT_FALSE(s.optZP->isChecked());
    msg.answer(vb::vbOK);
    ui::click(s.OKButton);
    EXPECT_EQ(msg.last().text, QStringLiteral("選択項目が選択されていません。お確かめ下さい。"));
    EXPECT_FALSE(vb::isLoaded<dlgCar>());
    EXPECT_EQ(gSagyoKubun, 0);

    // dlgCar's cancel and close box lead back to the work class; its cancel ends the road.
    ui::click(s.optZP);
    ui::click(s.OKButton);
    // gSagyoKubun is already set when dlgSSelect's OK opens dlgCar.
    EXPECT_EQ(gSagyoKubun, 2);
    ui::click(vb::form<dlgCar>().CancelButton);
    processEvents();
    ASSERT_TRUE(vb::isLoaded<dlgSSelect>());
    ui::click(vb::form<dlgSSelect>().optKH);
    ui::click(vb::form<dlgSSelect>().OKButton);
    auto& car = vb::form<dlgCar>();
    // A dlgCar opened again starts with no class A chosen.
    EXPECT_EQ(car.m_iSyaryoA, 0);
    ui::closeBox(car);
    processEvents();
    ASSERT_TRUE(vb::isLoaded<dlgSSelect>());
    ui::click(vb::form<dlgSSelect>().CancelButton);
    processEvents();
    EXPECT_FALSE(vb::isLoaded<dlgSSelect>());
    EXPECT_FALSE(vb::isLoaded<dlgCar>());
    EXPECT_FALSE(vb::isLoaded<frmSakusei>());

    // An opened estimate shows its stored work class.
    gEditMode = true;
    ui::click(main.cmdKbankin);
    EXPECT_TRUE(vb::form<dlgSSelect>().optKH->isChecked());
}

TEST_F(SimpleRepairTest, TheEditorAsksForTheClassesWhenNoneAreChosen)
{
    smallPriceTable();
    auto& f = wl::openEditorFromMainForm();
    msg.answer(vb::vbNo);
    ui::click(f.cmdEasy);
    EXPECT_EQ(msg.last().text, QStringLiteral("メーカー名と車種が設定されていません。設定しますか？"));
    // Style 4 is the Visual Basic yes/no button set.
    EXPECT_EQ(msg.last().style, 4);
    EXPECT_FALSE(vb::isLoaded<dlgSSelect>());
    msg.answer(vb::vbYes);
    ui::click(f.cmdEasy);
    ASSERT_TRUE(vb::isLoaded<dlgSSelect>());
    ui::click(vb::form<dlgSSelect>().optKH);
    ui::click(vb::form<dlgSSelect>().OKButton);
    auto& car = vb::form<dlgCar>();
    ui::clickRow(car.dlstSKA, 0);
    ui::clickRow(car.dlstSKB, 0);
    ui::clickRow(car.dlstColor, 0);
    ui::click(car.OKButton);
    processEvents();
    // The same editor, now with its picker.
    EXPECT_EQ(&vb::form<frmSakusei>(), &f);
    ui::click(f.cmdEasy);
    EXPECT_TRUE(vb::isLoaded<frmKani>());
}

TEST_F(SimpleRepairTest, EachFormKeepsItsOwnConnection)
{
    smallPriceTable();
    gSagyoKubun = 1;
    gSyaryoA = 1;
    gSyaryoB = 1;
    gColorKubun = 1;
    auto& f = wl::openEditorFromMainForm();
    ui::click(f.cmdEasy);
    auto& k = vb::form<frmKani>();
    // Another form closing its connection (the class dialog, the unit-price editor's gCnEasy).
    auto& main = vb::form<frmMitumori>();
    main.Show();
    ui::click(main.cmdKbankin);
    ui::click(vb::form<dlgSSelect>().optKH);
    ui::click(vb::form<dlgSSelect>().OKButton);
    // Both dialogs are cancelled after loading, so their connection is opened and closed while the
    // picker stays open.
    ui::click(vb::form<dlgCar>().CancelButton);
    ui::click(vb::form<dlgSSelect>().CancelButton);
    // The shared gCnEasy is opened and closed as well; the picker's next click must still read the
    // price of code 1.
    OpenEasyDB();
    gCnEasy.Close();
    processEvents();
    ui::click(k.pictures[0]);
    EXPECT_EQ(k.txtSBui->Text(), QStringLiteral("ﾊﾞﾝﾊﾟｰ"));
}

}  // namespace
