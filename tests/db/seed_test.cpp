// A fresh program folder holds every database, and every table answers its readers: opened by
// name, filtered as the forms filter it, read by position or by name.
#include "apptest.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/seed.h"
#include "core/startup.h"
#include "platform/files/files.h"
#include "platform/vb/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// An empty fixture: every test here runs on AppTest as it stands, and the checks below read the
// folder that programPath resolves against.
class SeedTest : public AppTest {};

// Turns a UTF-8 literal into a QString, so the Japanese keys, table names and SQL text in this
// file keep their characters instead of being read byte by byte.
QString s(const char* utf8) { return QString::fromUtf8(utf8); }

// Shared by the table cases and by PaintKindListsExactly, which expects PSyurui to hold exactly
// these four values in this order.
const QStringList kPaintKinds = {s("ｿﾘｯﾄﾞ"), s("ﾒﾀﾘｯｸ"), s("2ｺｰﾄﾊﾟｰﾙ"), s("3ｺｰﾄﾊﾟｰﾙ")};
const QStringList kKinds = {s("小型"), s("普通"), s("軽自")};

TEST_F(SeedTest, FreshProgramFolderHoldsEveryDatabase)
{
    // Each path is relative to the program folder, and this list covers three folders: temp, data
    // and md.
    for (const char* rel : {"temp/KokyakuDB.db", "temp/SettingDB.db", "temp/PartDB.db", "temp/Jisya_Jyouhou.db",
                            "data/CarSet.db", "data/ZadoRadivazi.db", "data/Hikazei.db", "data/Toyota.db",
                            "data/Nissan.db", "md/Kokyaku_Master.db", "temp/kdata.txt"}) {
        EXPECT_TRUE(QFileInfo::exists(programPath(QString::fromLatin1(rel)))) << rel;
    }
    // no half-made files are left behind
    for (const char* dir : {"temp", "data", "md"}) {
        // Lists files whose names begin with the temporary mark in each seeded folder;
        // QDir::Hidden is included so marked files that are also hidden are found too.
        const QStringList left =
            QDir(programPath(QString::fromLatin1(dir))).entryList({files::temporaryMark() + u'*'}, QDir::Files | QDir::Hidden);
        EXPECT_TRUE(left.isEmpty()) << dir;
    }
}

// Changes one seeded database and removes another, then restarts to show that startup leaves
// existing files alone and does not recreate deleted ones.
TEST_F(SeedTest, ExistingDatabaseIsNeverTouched)
{
    db::Connection cn;
    // The old backslash and .mdb spelling must reach the same file as data/Hikazei.db, because the
    // row count read after the restart comes from that file.
    ASSERT_TRUE(cn.Open(QStringLiteral("data\\Hikazei.mdb")));
    // Leaves at most the row with No 1; the later count of exactly 1 also depends on that row
    // being present in the seed.
    ASSERT_TRUE(cn.Execute(QStringLiteral("DELETE FROM HikazeiDB WHERE No > 1")));
    cn.Close();
    QFile::remove(programPath(QStringLiteral("data/CarSet.db")));
    // If startup copied the seeds over again, HikazeiDB would hold its full seeded row count
    // instead of 1, and CarSet.db would open again.
    ASSERT_TRUE(setupProgramFolder());  // the next start
    ASSERT_TRUE(cn.Open(QStringLiteral("data/Hikazei.db")));
    db::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("HikazeiDB"), cn));
    EXPECT_EQ(rs.RecordCount(), 1);
    db::Connection car;
    EXPECT_FALSE(car.Open(QStringLiteral("data/CarSet.db")));  // a missing one is not made again
    // only a new program folder is filled from the seeds
    ASSERT_TRUE(installSeedDatabases());
    EXPECT_TRUE(car.Open(QStringLiteral("data/CarSet.db")));
}

// Each case: database, table (as its reader names it), filter, the rows the filter must find
// (-1: at least one), and a field (name or position) that must hold a number.
struct TableCase {
    // Path relative to the program folder, passed to Connection::Open as it stands.
    const char* database;
    // The name a reader opens it by; its case can differ from the stored table, as with
    // bankinsisu.
    const char* table;
    // Field and value pairs given to SetFilter; an empty list means no filter is set.
    db::Criteria filter;
    // Exact row count after filtering, or -1 to require only that at least one row is found.
    int expectedRows;
    // If not empty, the first row's text in this field must parse as a double.
    QString numericField;
    // With no name, the text at this position must not be empty; with a name, the name must
    // resolve to this position; -1 skips both checks.
    int numericPosition;
};

// Builds every reader case. For example, the KihonSisuDB loops alone give 3 kinds × 4 colour codes
// × 2 paint types × 5 indexes = 120 cases, and index 3 must sit at position 6.
std::vector<TableCase> tableCases()
{
    std::vector<TableCase> cases;
    // Base addition index: every vehicle kind, paint kind code and paint type; fields "1".."5" at 4..8.
    for (const QString& kind : kKinds)
        for (const char* iro : {"S", "M", "2P", "3P"})
            for (const char* toryo : {"速乾", "2K"})
                for (int n = 1; n <= 5; ++n)
                    cases.push_back({"temp/PartDB.db", "KihonSisuDB",
                                     {{QStringLiteral("Syaryo"), kind},
                                      {QStringLiteral("Iro"), QString::fromLatin1(iro)},
                                      {QStringLiteral("Toryo"), s(toryo)}},
                                     1, QString::number(n), n + 3});
    // Each paint kind adds 6 single cases plus 2 works × 3 kinds × 3 contents = 18 BanpaDB cases,
    // so 24 per kind and 96 in total.
    for (const QString& pk : kPaintKinds) {
        // Position 2 is the 係数 column in the PZairyohi layout checked by ColumnOrders.
        cases.push_back({"temp/PartDB.db", "PZairyohi", {{s("塗装種類"), pk}}, 1, QString(), 2});
        cases.push_back({"temp/PartDB.db", "KoukinoDB", {{QStringLiteral("Iro"), pk}}, 1, QStringLiteral("KisoSisu"), -1});
        cases.push_back({"temp/PartDB.db", "KoukinoDB", {{QStringLiteral("Iro"), pk}}, 1, QStringLiteral("FusoSisu"), -1});
        cases.push_back({"temp/PartDB.db", "KoukinoDB", {{QStringLiteral("Iro"), pk}}, 1, QStringLiteral("TaisuriSisu"), -1});
        cases.push_back({"temp/PartDB.db", "BampaTantaiDB", {{QStringLiteral("Colr"), pk}}, 1, QStringLiteral("Sisu"), -1});
        // PSyurui sits in SettingDB, not PartDB, but it is filtered on the same 塗装種類 values.
        cases.push_back({"temp/SettingDB.db", "PSyurui", {{s("塗装種類"), pk}}, 1, QString(), -1});
        // Every combination of work, kind, paint kind and content must match exactly one row, and
        // position 5 is 指数.
        for (const char* work : {"X", "S"})
            for (const QString& kind : kKinds)
                for (const char* naiyo : {"一色", "二色", "黒ﾗｲﾝ"})
                    cases.push_back({"temp/PartDB.db", "BanpaDB",
                                     {{s("作業"), QString::fromLatin1(work)},
                                      {s("車種"), kind},
                                      {s("色種"), pk},
                                      {s("内容"), s(naiyo)}},
                                     1, QString(), 5});
    }
    // These are full-width spellings, and each must find exactly one row.
    for (const char* bui : {"加算指数", "ルーフ", "ルーフ以外"})
        cases.push_back({"temp/PartDB.db", "SoridTone", {{QStringLiteral("Bui"), s(bui)}}, 1, QString(), 2});
    // TeiInpeiDB uses the half-width roof spellings: each of the 2 × 3 Bui/Syu pairs finds one
    // row.
    for (const char* bui : {"ﾙｰﾌ", "ﾙｰﾌ以外"})
        for (const char* syu : {"新品", "修正", "加算指数"})
            cases.push_back({"temp/PartDB.db", "TeiInpeiDB", {{QStringLiteral("Bui"), s(bui)}, {QStringLiteral("Syu"), s(syu)}},
                             1, QString(), 3});
    cases.push_back({"temp/PartDB.db", "TeiInpeiDB", {{QStringLiteral("Syu"), s("加算指数")}}, 2, QString(), 3});
    // the half-width and full-width roof keys are different keys
    cases.push_back({"temp/PartDB.db", "SoridTone", {{QStringLiteral("Bui"), s("ﾙｰﾌ")}}, 0, QString(), 2});
    // The mirror case: TeiInpeiDB has no row under the full-width spelling that SoridTone uses.
    cases.push_back({"temp/PartDB.db", "TeiInpeiDB", {{QStringLiteral("Bui"), s("ルーフ")}}, 0, QString(), 3});
    // the sheet-metal calculator filters "Area ='n'" for every area 1 to 40, under a lower-case name
    for (int area = 1; area <= 40; ++area) {
        // Areas are given as text; each must find one row whose A and C fields hold numbers. That
        // gives 40 areas in all, and InnerPanelRowsAndSheetMetalAreas also counts exactly 40 rows.
        cases.push_back({"temp/PartDB.db", "bankinsisu", {{QStringLiteral("Area"), QString::number(area)}}, 1, QStringLiteral("A"), -1});
        cases.push_back({"temp/PartDB.db", "bankinsisu", {{QStringLiteral("Area"), QString::number(area)}}, 1, QStringLiteral("C"), -1});
    }
    // Mai runs from 1 to 4 in both tables, and position 2 is Sisu in each layout.
    for (const char* mai : {"1", "2", "3", "4"}) {
        cases.push_back({"temp/PartDB.db", "SasyuDB", {{QStringLiteral("Mai"), QString::fromLatin1(mai)}}, 1, QString(), 2});
        cases.push_back({"temp/PartDB.db", "Sutoraip", {{QStringLiteral("Mai"), QString::fromLatin1(mai)}}, 1, QString(), 2});
    }
    // Unfiltered single-row tables; position 1 is their Sisu column.
    for (const char* t : {"BoothDB", "SeelingDB", "WaxDB"}) cases.push_back({"temp/PartDB.db", t, {}, 1, QString(), 1});
    // Each tone finds one row, and positions 2 to 6 hold the columns named 1 to 5. For example, n
    // = 3 checks position 4.
    for (const char* tone : {"S/S", "S/M", "M/M", "S/2P"})
        for (int n = 1; n <= 5; ++n)
            cases.push_back({"temp/PartDB.db", "2ToneDB", {{QStringLiteral("Tone"), QString::fromLatin1(tone)}}, 1, QString(), n + 1});
    // Exactly three rows, the same three that BumperConditionsInTheirOrder reads in order.
    cases.push_back({"temp/PartDB.db", "BampaJyoukenDB", {}, 3, QString(), 2});
    // The filter says KCode while ColumnOrders lists the column as Kcode, so this case finds rows
    // only if filter field names match without regard to case.
    for (int k = 1; k <= 5; ++k) cases.push_back({"temp/PartDB.db", "PaintDB", {{QStringLiteral("KCode"), QString::number(k)}}, -1, QStringLiteral("No"), -1});
    cases.push_back({"temp/PartDB.db", "TKubunDB", {}, -1, QString(), 0});
    // Positions 3 and 4 are FutuSisu and KeiSisu, which InnerPanelRowsAndSheetMetalAreas also
    // requires to be numeric.
    cases.push_back({"temp/PartDB.db", "NaibanPaintDB", {}, -1, QString(), 3});
    cases.push_back({"temp/PartDB.db", "NaibanPaintDB", {}, -1, QString(), 4});
    for (const char* hf : {"ﾌｯｿｺｰﾄ", "ﾊｲﾚﾌｺｰﾄ"})
        cases.push_back({"temp/SettingDB.db", "PKoukino", {{s("高機能塗装"), s(hf)}}, 1, QString(), -1});
    cases.push_back({"temp/SettingDB.db", "TourokuDB", {}, -1, QString(), -1});
    cases.push_back({"temp/SettingDB.db", "MekaName", {}, -1, QStringLiteral("No"), -1});
    // Both company profiles carry a tax rate of 10, so this filter finds 2 rows.
    cases.push_back({"temp/Jisya_Jyouhou.db", "Jisya_Jyouhou", {{QStringLiteral("Zeiritu"), QStringLiteral("10")}}, 2, QStringLiteral("JNo"), -1});
    cases.push_back({"data/Hikazei.db", "HikazeiDB", {}, -1, QStringLiteral("kingaku"), -1});
    // Two makers; CatalogueQueriesOnEveryMakerAndType opens one parts file for each of them.
    cases.push_back({"data/CarSet.db", "M_TCarSec", {}, 2, QString(), -1});
    cases.push_back({"data/CarSet.db", "M_TCarType", {}, -1, QString(), -1});
    for (const char* t : {"M_TSKubun", "M_TSyaryoA", "M_TSyaryoB", "M_TColor"})
        cases.push_back({"data/ZadoRadivazi.db", t, {}, -1, QStringLiteral("No"), -1});
    // A name together with position 0 checks that KNo resolves to the first column.
    cases.push_back({"temp/KokyakuDB.db", "Kokyaku_Jyouhou", {}, -1, QStringLiteral("KNo"), 0});
    // Customer 5 has exactly three vehicles.
    cases.push_back({"temp/KokyakuDB.db", "Kokyaku_Syaryou", {{QStringLiteral("KNo"), QStringLiteral("5")}}, 3, QStringLiteral("SNo"), 0});
    // The master copies ship with no rows, so the numeric and position checks are skipped for
    // them.
    cases.push_back({"md/Kokyaku_Master.db", "Kokyaku_Jyouhou", {}, 0, QString(), -1});
    cases.push_back({"md/Kokyaku_Master.db", "Kokyaku_Syaryou", {}, 0, QString(), -1});
    return cases;
}

TEST_F(SeedTest, EveryReaderFindsItsRows)
{
    const std::vector<TableCase> cases = tableCases();
    for (const TableCase& c : cases) {
        // The same database and table pair appears many times, so each failure is tagged with both
        // names.
        SCOPED_TRACE(std::string(c.database) + " " + c.table);
        db::Connection cn;
        // An ASSERT inside the loop ends the whole test at the first database or table that fails
        // to open, and the remaining cases are not run.
        ASSERT_TRUE(cn.Open(QString::fromLatin1(c.database))) << cn.LastError().toStdString();
        db::Recordset rs;
        ASSERT_TRUE(rs.Open(QString::fromLatin1(c.table), cn)) << rs.LastError().toStdString();
        // An empty criteria list leaves the recordset unfiltered; calling SetFilter with it is
        // never tested.
        if (!c.filter.isEmpty()) rs.SetFilter(c.filter);
        if (c.expectedRows >= 0) {
            EXPECT_EQ(rs.RecordCount(), c.expectedRows);
        } else {
            EXPECT_GT(rs.RecordCount(), 0);
        }
        // With no rows there is no record to read, so the field checks would have nothing to act
        // on.
        if (rs.RecordCount() == 0) continue;
        rs.MoveFirst();
        if (!c.numericField.isEmpty()) {
            bool ok = false;
            // Only the parse result matters; the parsed value itself is discarded.
            rs.Text(c.numericField).toDouble(&ok);
            EXPECT_TRUE(ok) << c.numericField.toStdString() << " = " << rs.Text(c.numericField).toStdString();
        }
        // With no field name, the position is used by itself to read text from the first row.
        if (c.numericPosition >= 0 && c.numericField.isEmpty()) {
            EXPECT_FALSE(rs.Text(c.numericPosition).isEmpty()) << "position " << c.numericPosition;
        }
        // With a field name, the position instead checks where that name resolves, not the content
        // stored there.
        if (c.numericPosition >= 0 && !c.numericField.isEmpty()) {
            EXPECT_EQ(rs.FieldIndex(c.numericField), c.numericPosition) << c.numericField.toStdString();
        }
    }
}

// Column order exactly as the readers by position rely on it.
TEST_F(SeedTest, ColumnOrders)
{
    struct Layout {
        const char* database;
        const char* table;
        QStringList columns;
    };
    // Each list gives the full column set in stored order; a reordered or renamed column fails
    // FieldNames equality.
    const std::vector<Layout> layouts = {
        {"temp/PartDB.db", "2ToneDB", {"ID", "Tone", "1", "2", "3", "4", "5"}},
        {"temp/PartDB.db", "SasyuDB", {"ID", "Mai", "Sisu"}},
        {"temp/PartDB.db", "Sutoraip", {"ID", "Mai", "Sisu"}},
        {"temp/PartDB.db", "BoothDB", {"ID", "Sisu"}},
        {"temp/PartDB.db", "SeelingDB", {"ID", "Sisu"}},
        {"temp/PartDB.db", "WaxDB", {"ID", "Sisu"}},
        {"temp/PartDB.db", "PZairyohi", {"ID", s("塗装種類"), s("係数")}},
        {"temp/PartDB.db", "SoridTone", {"ID", "Bui", "Sisu"}},
        {"temp/PartDB.db", "BanpaDB", {"ID", s("作業"), s("車種"), s("色種"), s("内容"), s("指数")}},
        {"temp/PartDB.db", "BampaJyoukenDB", {"ID", "Jyouken", "sisu"}},
        {"temp/PartDB.db", "BampaTantaiDB", {"ID", "Colr", "Sisu"}},
        {"temp/PartDB.db", "PaintDB", {"Pno", "Kcode", "No", s("作業内容")}},
        {"temp/PartDB.db", "TKubunDB", {"KCode", s("区分名")}},
        {"temp/PartDB.db", "NaibanPaintDB", {"ID", "Buimei", "Naiyo", "FutuSisu", "KeiSisu", "Setumei"}},
        {"temp/SettingDB.db", "MekaName", {"No", s("メーカー")}},
        {"data/Hikazei.db", "HikazeiDB", {"No", "koumoku", "kingaku"}},
        {"data/ZadoRadivazi.db", "T_TUnitPrice",
         {"No", s("作業区分"), s("車両区分A"), s("車両区分B"), s("色区分"), "Num", s("作業部位"), s("作業内容"), s("材料/部品代"), s("工賃")}},
        {"data/Toyota.db", "Sedan", {"Num", "BNum", s("分類"), "KNum", s("区分"), s("部品名")}},
        {"temp/KokyakuDB.db", "Kokyaku_Jyouhou",
         {"KNo", "SNo", "KaisyaN", "KaisyaPost", "KaisyaJ1", "KaisyaJ2", "KaisyaTEL", "KaisyaFAX", "KaisyaCell", "Namae",
          "Post", "Jyusyo1", "Jyusyo2", "TEL", "FAX", "Cell", "KKubun", "Memo"}},
        {"temp/KokyakuDB.db", "Kokyaku_Syaryou",
         {"SNo", "KNo", "Syonendo", "Katasiki", "SyataiNo", "Meka", "Syamei", "Touroku", "Eg", "Syajyu", "KataSitei",
          "Ruibetu", "Yuko", "IroNo", "IroSyurui", "Koukinou", "Bikou", "NyuDay", "Soukou"}},
        {"md/Kokyaku_Master.db", "Kokyaku_Syaryou",
         {"SNo", "KNo", "Syonendo", "Katasiki", "SyataiNo", "Meka", "Syamei", "Touroku", "Eg", "Syajyu", "KataSitei",
          "Ruibetu", "Yuko", "IroNo", "IroSyurui", "Koukinou", "Bikou", "NyuDay", "Soukou"}},
    };
    for (const Layout& l : layouts) {
        db::Connection cn;
        ASSERT_TRUE(cn.Open(QString::fromLatin1(l.database)));
        db::Recordset rs;
        ASSERT_TRUE(rs.Open(QString::fromLatin1(l.table), cn)) << l.table;
        // Compares all names at once, so an extra column also fails.
        EXPECT_EQ(rs.FieldNames(), l.columns) << l.table;
    }
    // the base addition keys sit at 1..3, the five indexes at 4..8
    db::Connection cn;
    ASSERT_TRUE(cn.Open(QStringLiteral("temp/PartDB.db")));
    db::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("KihonSisuDB"), cn));
    // For n = 1 the name at position 4 must be "1", and for n = 5 the name at position 8 must be
    // "5".
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(rs.FieldName(n + 3), QString::number(n));
    // Positions 1 to 3 only need to hold the three key names; sorting them lets those keys appear
    // in any order.
    QStringList keys = {rs.FieldName(1), rs.FieldName(2), rs.FieldName(3)};
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"Iro", "Syaryo", "Toryo"}));
}

TEST_F(SeedTest, BumperConditionsInTheirOrder)
{
    db::Connection cn;
    ASSERT_TRUE(cn.Open(QStringLiteral("temp/PartDB.db")));
    db::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("BampaJyoukenDB"), cn));
    QStringList names;
    // Position 1 is Jyouken in this table's layout, and the expected order is the table's own row
    // order.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) names << rs.Text(1);
    EXPECT_EQ(names, (QStringList{s("標準バンパー"), s("絞模様"), s("キズ修理")}));
}

TEST_F(SeedTest, PaintKindListsExactly)
{
    db::Connection cn;
    ASSERT_TRUE(cn.Open(QStringLiteral("temp/SettingDB.db")));
    db::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("PSyurui"), cn));
    QStringList kinds;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) kinds << rs.Text(s("塗装種類"));
    // An exact match fixes both the number of paint kinds and their order.
    EXPECT_EQ(kinds, kPaintKinds);
    db::Recordset hf;
    ASSERT_TRUE(hf.Open(QStringLiteral("PKoukino"), cn));
    QStringList high;
    for (hf.MoveFirst(); !hf.Eof(); hf.MoveNext()) high << hf.Text(s("高機能塗装"));
    // Only membership is checked here, so PKoukino may hold more values than these two.
    EXPECT_TRUE(high.contains(s("ﾌｯｿｺｰﾄ")));
    EXPECT_TRUE(high.contains(s("ﾊｲﾚﾌｺｰﾄ")));
}

TEST_F(SeedTest, InnerPanelRowsAndSheetMetalAreas)
{
    db::Connection cn;
    ASSERT_TRUE(cn.Open(QStringLiteral("temp/PartDB.db")));
    db::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("NaibanPaintDB"), cn));
    // Only the first seven rows are checked, and each must have a part name and contents at
    // positions 1 and 2 and numbers at positions 3 and 4.
    ASSERT_GE(rs.RecordCount(), 7);
    rs.MoveFirst();
    // The Eof assert stops the loop if fewer rows remain than the count above promised.
    for (int k = 0; k < 7; ++k, rs.MoveNext()) {
        ASSERT_FALSE(rs.Eof());
        EXPECT_FALSE(rs.Text(1).isEmpty());
        EXPECT_FALSE(rs.Text(2).isEmpty());
        EXPECT_TRUE(rs.IsNumericField(3) && rs.IsNumericField(4));
    }
    db::Recordset bank;
    // The same table that tableCases opens as bankinsisu, here under a different case; it holds
    // one row per area from 1 to 40.
    ASSERT_TRUE(bank.Open(QStringLiteral("BankinSisu"), cn));
    EXPECT_EQ(bank.RecordCount(), 40);
}

TEST_F(SeedTest, CompanyFileMatchesCompanyRow)
{
    const auto lines = vb::readShiftJisLines(programPath(QStringLiteral("temp/kdata.txt")));
    // An empty optional means the file could not be read or decoded as Shift JIS.
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 14);
    QFile raw(programPath(QStringLiteral("temp/kdata.txt")));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // CRLF count and LF count both being 14 means every line end is CRLF, including one after the
    // last of the 14 lines.
    EXPECT_EQ(bytes.count("\r\n"), 14);
    EXPECT_EQ(bytes.count('\n'), 14);

    db::Connection cn;
    // Opened through the legacy backslash and .mdb spelling, as the forms open it.
    ASSERT_TRUE(cn.Open(QStringLiteral("temp\\Jisya_Jyouhou.mdb")));
    db::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("Jisya_Jyouhou"), cn));
    // two profiles, to try browsing and a new profile's number; the file holds the first
    ASSERT_EQ(rs.RecordCount(), 2);
    const char* fields[] = {"JNo", "Coment", "Jisyamei", "JJyusyo", "JTEL", "JFAX", "Ginkou",
                            "Siten", "MiseNo", "Kouza", "KozaNo", "Zeiritu", "KozaName", "KozaPrint"};
    rs.MoveFirst();
    // Line k of the file is the field fields[k] of the first profile row.
    for (int k = 0; k < 14; ++k) {
        QString expected = rs.Text(QString::fromLatin1(fields[k]));
        // Index 8 is MiseNo, which the file stores zero-padded to three digits. For example, 5
        // becomes 005.
        if (k == 8) expected = QStringLiteral("%1").arg(expected.toInt(), 3, 10, QLatin1Char('0'));
        EXPECT_EQ(lines->at(k), expected) << fields[k];
    }
    EXPECT_EQ(lines->at(11), QStringLiteral("10"));
    // The second profile must differ from the first in name and in KozaNo, so the checks above can
    // only pass against the first row.
    const QString first = rs.Text(QStringLiteral("Jisyamei"));
    rs.MoveNext();
    EXPECT_EQ(rs.Text(QStringLiteral("JNo")), QStringLiteral("2"));
    EXPECT_NE(rs.Text(QStringLiteral("Jisyamei")), first);
    EXPECT_NE(rs.Text(QStringLiteral("KozaNo")), lines->at(10));
}

// The catalogue statements of the work-line editor, on every maker's file and vehicle type. One
// vehicle type has no table in one maker's file: the empty-catalogue road.
TEST_F(SeedTest, CatalogueQueriesOnEveryMakerAndType)
{
    db::Connection carset;
    ASSERT_TRUE(carset.Open(QStringLiteral("data\\CarSet.mdb")));
    db::Recordset makers, types;
    ASSERT_TRUE(makers.Open(QStringLiteral("M_TCarSec"), carset));
    ASSERT_TRUE(types.Open(QStringLiteral("M_TCarType"), carset));
    ASSERT_GE(makers.RecordCount(), 2);
    QStringList withoutTable;
    for (makers.MoveFirst(); !makers.Eof(); makers.MoveNext()) {
        db::Connection parts;
        // The parts file name is built from the maker row's DBName under Data, with .mdb appended.
        ASSERT_TRUE(parts.Open(QStringLiteral("Data\\") + makers.Text(QStringLiteral("DBName")) + QStringLiteral(".mdb")))
            << makers.Text(QStringLiteral("DBName")).toStdString();
        for (types.MoveFirst(); !types.Eof(); types.MoveNext()) {
            // Resolves the vehicle type's TName to the table name stored in this parts file; an
            // empty result means the file has no such table, and the pair is recorded instead of
            // queried.
            const QString table = parts.TableName(types.Text(QStringLiteral("TName")));
            if (table.isEmpty()) {
                withoutTable << makers.Text(QStringLiteral("DBName")) + u'/' + types.Text(QStringLiteral("TName"));
                continue;
            }
            // The resolved name is quoted before being placed into the SQL text.
            const QString t = db::quoteIdentifier(table);
            db::Recordset bunrui, kubun, buhin;
            // Each table must have at least three BNum and 分類 groups, and the column name 分類 must
            // come back at position 1.
            ASSERT_TRUE(bunrui.OpenQuery(parts, QStringLiteral("SELECT BNum,分類 FROM ") + t + QStringLiteral(" GROUP BY BNum,分類 ")));
            EXPECT_GE(bunrui.RecordCount(), 3);
            EXPECT_EQ(bunrui.FieldName(1), s("分類"));
            // The value 10 is bound to the placeholder for BNum; at least two KNum values must
            // exist under it.
            ASSERT_TRUE(kubun.OpenQuery(parts, QStringLiteral("SELECT DISTINCT BNum, KNum, 区分 FROM ") + t +
                                                   QStringLiteral(" WHERE BNum=? ORDER BY KNum "), {10}));
            EXPECT_GE(kubun.RecordCount(), 2);
            ASSERT_TRUE(buhin.OpenQuery(parts, QStringLiteral("SELECT Num,部品名 FROM ") + t +
                                                   QStringLiteral(" WHERE BNum=? AND KNum=? ORDER BY Num "), {10, 10}));
            EXPECT_GE(buhin.RecordCount(), 3);
            buhin.MoveFirst();
            // The part with Num 1 must exist under BNum 10 and KNum 10, because Num sorts first.
            EXPECT_EQ(buhin.Text(0), QStringLiteral("1"));
        }
    }
    // Exactly one maker and type pair lacks a table, so every other pair runs the three queries.
    EXPECT_EQ(withoutTable, QStringList{"Nissan/Kei"});
}

// Every part name of a vehicle type's table, in table order.
QStringList partNames(const char* maker, const char* type)
{
    db::Connection cn;
    EXPECT_TRUE(cn.Open(QStringLiteral("data/") + QString::fromLatin1(maker) + QStringLiteral(".db")));
    db::Recordset rs;
    EXPECT_TRUE(rs.Open(QString::fromLatin1(type), cn)) << maker << "/" << type;
    QStringList names;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) names << rs.Text(s("部品名"));
    return names;
}

// Switching maker or vehicle type visibly changes the catalogue; slide doors only on minivans.
TEST_F(SeedTest, MakersAndVehicleTypesDiffer)
{
    const std::vector<std::pair<const char*, const char*>> tables = {
        {"Toyota", "Sedan"}, {"Toyota", "Minivan"}, {"Toyota", "Kei"}, {"Nissan", "Sedan"}, {"Nissan", "Minivan"}};
    std::vector<QStringList> names;
    for (const auto& [maker, type] : tables) names.push_back(partNames(maker, type));
    // Every pair of the five lists must differ: 10 comparisons.
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_NE(names[i], names[j]) << tables[i].first << "/" << tables[i].second << " = " << tables[j].first << "/"
                                          << tables[j].second;
        const bool minivan = QString::fromLatin1(tables[i].second) == QStringLiteral("Minivan");
        // QStringList::filter keeps entries containing the text, so the result is non-empty
        // exactly when at least one part name contains the slide door name, which must hold only
        // for minivans.
        EXPECT_EQ(names[i].filter(s("ｽﾗｲﾄﾞﾄﾞｱ")).isEmpty(), !minivan) << tables[i].first << "/" << tables[i].second;
    }
}

// The simple-repair list statements run as written. Every combination prices the panels every car
// has; some lack a price row for a part code (the "no price" road).
TEST_F(SeedTest, SimpleRepairStatementsAndPrices)
{
    db::Connection cn;
    ASSERT_TRUE(cn.Open(QStringLiteral("data\\ZadoRadivazi.mdb")));
    db::Recordset a;
    // Vehicle class A values that have at least one price row for work 1; the bracketed [No] must
    // still be found by the plain name No at position 0.
    ASSERT_TRUE(a.OpenQuery(cn, s("SELECT DISTINCT M_TSyaryoA.[No],M_TSyaryoA.車両区分A "
                                  "FROM M_TSyaryoA INNER JOIN T_TUnitPrice ON M_TSyaryoA.[No] = T_TUnitPrice.車両区分A "
                                  "WHERE T_TUnitPrice.作業区分=1")))
        << a.LastError().toStdString();
    ASSERT_GE(a.RecordCount(), 2);
    EXPECT_EQ(a.FieldIndex(QStringLiteral("No")), 0);
    EXPECT_EQ(a.FieldIndex(s("車両区分A")), 1);
    int priced = 0, unpriced = 0;
    db::Recordset allB;
    ASSERT_TRUE(allB.OpenQuery(cn, QStringLiteral("SELECT * FROM M_TSyaryoB")));
    // Looks up NO against the column No, so field lookup must ignore case.
    EXPECT_EQ(allB.FieldIndex(QStringLiteral("NO")), 0);
    for (a.MoveFirst(); !a.Eof(); a.MoveNext()) {
        const int ka = a.Value(QStringLiteral("No")).toInt();
        db::Recordset b;
        ASSERT_TRUE(b.OpenQuery(cn, s("SELECT DISTINCT M_TSyaryoB.[No],M_TSyaryoB.車両区分B "
                                      "FROM M_TSyaryoB INNER JOIN (M_TSyaryoA INNER JOIN (M_TSKubun INNER JOIN T_TUnitPrice ON M_TSKubun.[No] = T_TUnitPrice.作業区分) ON M_TSyaryoA.[No] = T_TUnitPrice.車両区分A) ON M_TSyaryoB.[No] = T_TUnitPrice.車両区分B "
                                      "WHERE (((T_TUnitPrice.作業区分)=?) AND ((T_TUnitPrice.車両区分A)=?))"),
                                {1, ka}))
            << b.LastError().toStdString();
        ASSERT_GE(b.RecordCount(), 1);
        for (b.MoveFirst(); !b.Eof(); b.MoveNext()) {
            // Lower-case no reads the same No column.
            const int kb = b.Value(QStringLiteral("no")).toInt();
            db::Recordset c;
            ASSERT_TRUE(c.OpenQuery(cn, s("SELECT DISTINCT M_TColor.[No], M_TColor.色区分 "
                                          "FROM M_TSyaryoB INNER JOIN (M_TSyaryoA INNER JOIN (M_TColor INNER JOIN (M_TSKubun INNER JOIN T_TUnitPrice ON M_TSKubun.[No] = T_TUnitPrice.作業区分) ON M_TColor.[No] = T_TUnitPrice.色区分) ON M_TSyaryoA.[No] = T_TUnitPrice.車両区分A) ON M_TSyaryoB.[No] = T_TUnitPrice.車両区分B "
                                          "WHERE (((T_TUnitPrice.作業区分)=?) AND ((T_TUnitPrice.車両区分A)=?) AND ((T_TUnitPrice.車両区分B)=?))"),
                                    {1, ka, kb}));
            ASSERT_GE(c.RecordCount(), 1);
            EXPECT_EQ(c.FieldNames(), (QStringList{QStringLiteral("No"), s("色区分")}));
            for (c.MoveFirst(); !c.Eof(); c.MoveNext()) {
                const int kc = c.Value(QStringLiteral("No")).toInt();
                // Part codes 1 to 11 are tried for each class A, class B and colour combination.
                for (int num = 1; num <= 11; ++num) {
                    db::Recordset price;
                    ASSERT_TRUE(price.OpenQuery(cn, s("SELECT [No], 作業部位, 作業内容, [材料/部品代], 工賃 FROM T_TUnitPrice"
                                                      " WHERE 作業区分=? AND 車両区分A=? AND 車両区分B=? AND 色区分=? AND Num=?"),
                                                {1, ka, kb, kc, num}));
                    const bool everyCarHasIt = num != 8 && num != 11;  // not every body has a trunk lid or a slide door
                    // A combination and part code never match more than one price row.
                    ASSERT_LE(price.RecordCount(), 1) << ka << "/" << kb << "/" << kc << "/" << num;
                    if (everyCarHasIt) {
                        // Codes other than 8 and 11 must be priced for every combination that is
                        // reached.
                        ASSERT_EQ(price.RecordCount(), 1) << ka << "/" << kb << "/" << kc << "/" << num;
                    }
                    // Adds one to priced when a row was found and to unpriced otherwise.
                    ++(price.RecordCount() == 1 ? priced : unpriced);
                    if (price.RecordCount() == 0) continue;
                    price.MoveFirst();
                    EXPECT_FALSE(price.Text(s("作業部位")).isEmpty());
                    EXPECT_GT(price.Text(s("工賃")).toInt(), 0);
                    // The column selected as [材料/部品代] comes back named without brackets at
                    // position 3.
                    EXPECT_EQ(price.FieldName(3), s("材料/部品代"));
                }
            }
        }
    }
    // At least one combination must lack a price for code 8 or 11, and priced results must
    // outnumber unpriced ones.
    EXPECT_GT(unpriced, 0);
    EXPECT_GT(priced, unpriced);
}

TEST_F(SeedTest, CustomersHaveVehicles)
{
    db::Connection cn;
    ASSERT_TRUE(cn.Open(QStringLiteral("temp\\KokyakuDB.mdb")));
    db::Recordset k, v;
    ASSERT_TRUE(k.Open(QStringLiteral("Kokyaku_Jyouhou"), cn));
    ASSERT_TRUE(v.Open(QStringLiteral("Kokyaku_Syaryou"), cn));
    ASSERT_GE(k.RecordCount(), 3);
    // Both sorts are set before the loop; the filter set on v for each customer keeps the SNo
    // ascending order.
    k.SetSort(QStringLiteral("KNo ASC"));
    v.SetSort(QStringLiteral("SNo ASC"));
    for (k.MoveFirst(); !k.Eof(); k.MoveNext()) {
        // Replaces the previous customer's filter, so v shows only the vehicles of the customer at
        // hand.
        v.SetFilter({{QStringLiteral("KNo"), k.Text(QStringLiteral("KNo"))}});
        EXPECT_GE(v.RecordCount(), 1) << k.Text(QStringLiteral("Namae")).toStdString();
        // the customer's SNo is the number of its first vehicle
        v.MoveFirst();
        // With vehicles in SNo order, the first vehicle's SNo must equal the SNo stored on the
        // customer row.
        EXPECT_EQ(v.Text(QStringLiteral("SNo")), k.Text(QStringLiteral("SNo")));
    }
}

}  // namespace
