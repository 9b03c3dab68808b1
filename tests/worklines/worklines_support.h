/*
 * Builds throwaway SQLite catalogues and document state for the work-line editor tests, and drives
 * the editor the way a person does. sampleDocument writes data/CarSet.db naming one maker, then
 * that maker's database with one parts table, then sets the globals of a named document.
 * writeCarSet and writeMaker close the shared connections first, since createDatabase deletes and
 * recreates the file. WorkLinesTest closes them again at teardown, so the next test can rewrite
 * the files.
 */
#pragma once
// Small, explicit catalogues and documents for the tests of the work-line editor.
#include "apptest.h"
#include "core/connections.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "platform/db/connection.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "ui.h"
#include "worklines/frmSakusei.h"

#include "platform/vb/format.h"

#include <QFile>
#include <QTableWidget>
#include <vector>

namespace wl {

// One parts-table row; the fields fill BNum, 分類, KNum, 区分, Num and 部品名, though writeMaker binds
// Num first.
struct Part {
    int bnum;
    const char* bunrui;
    int knum;
    const char* kubun;
    int num;
    const char* name;
};

// Deletes any earlier file, creates it empty and opens cn on it, so each writer starts from a
// database without tables; failures here are only EXPECTs, so the caller goes on.
inline db::Connection& createDatabase(db::Connection& cn, const QString& relative)
{
    const QString file = files::path(relative);
    QFile::remove(file);
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(cn.OpenFile(file));
    return cn;
}

// data/<dbName>.db with one parts table holding exactly these parts, in this order.
inline void writeMaker(const QString& dbName, const QString& table, const std::vector<Part>& parts)
{
    closeSharedConnections();
    db::Connection cn;
    createDatabase(cn, QStringLiteral("data/") + dbName + QStringLiteral(".db"));
    // The table name comes from the caller, so it is quoted as an identifier.
    ASSERT_TRUE(cn.Execute(QStringLiteral("CREATE TABLE ") + db::quoteIdentifier(table) +
                           QStringLiteral(" (Num INTEGER, BNum INTEGER, 分類 TEXT, KNum INTEGER, 区分 TEXT, 部品名 TEXT)")));
    // Values are bound in the column order Num, BNum, 分類, KNum, 区分, 部品名, not in the field order of
    // Part.
    for (const Part& p : parts)
        ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO ") + db::quoteIdentifier(table) + QStringLiteral(" VALUES (?,?,?,?,?,?)"),
                               {p.num, p.bnum, QString::fromUtf8(p.bunrui), p.knum, QString::fromUtf8(p.kubun),
                                QString::fromUtf8(p.name)}));
}

// data/CarSet.db naming one maker and these vehicle types (TName = Type).
inline void writeCarSet(const QString& makerDb, const QStringList& tables)
{
    closeSharedConnections();
    db::Connection cn;
    createDatabase(cn, QStringLiteral("data/CarSet.db"));
    ASSERT_TRUE(cn.Execute(QStringLiteral("CREATE TABLE M_TCarSec (Name TEXT, DBName TEXT)")));
    ASSERT_TRUE(cn.Execute(QStringLiteral("CREATE TABLE M_TCarType (Type TEXT, TName TEXT)")));
    ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO M_TCarSec VALUES (?, ?)"), {QStringLiteral("テスト自動車"), makerDb}));
    for (const QString& t : tables)
        ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO M_TCarType VALUES (?, ?)"), {t, t}));
}

// A small catalogue: category 10 with classes 10 and 20, category 20 with class 10.
inline const std::vector<Part>& sampleParts()
{
    // Built once and returned by reference; within category 10, class 10 the Num values come 3, 1,
    // 2, so insertion order and Num order differ.
    static const std::vector<Part> parts = {
        {10, "フロント", 10, "バンパー", 3, "ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘﾃｰﾅｰ"},
        {10, "フロント", 10, "バンパー", 1, "ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｶﾊﾞｰ"},
        {10, "フロント", 10, "バンパー", 2, "ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘｲﾝﾌｫｰｽ"},
        {10, "フロント", 20, "ランプ", 1, "ﾍｯﾄﾞﾗﾝﾌﾟ(右)"},
        {20, "サイド", 10, "ドア", 5, "ﾌﾛﾝﾄﾄﾞｱ(右)"},
        {20, "サイド", 10, "ドア", 4, "ﾌﾛﾝﾄﾄﾞｱ(左)"},
    };
    return parts;
}

// A document under way with a rate, no rounding, and the small catalogue chosen.
inline void sampleDocument(int16_t rate = 8000)
{
    // NoTable is listed as a type, but writeMaker creates only the Sedan table, so that type has
    // no parts table.
    writeCarSet(QStringLiteral("Testmaker"), {QStringLiteral("Sedan"), QStringLiteral("NoTable")});
    writeMaker(QStringLiteral("Testmaker"), QStringLiteral("Sedan"), sampleParts());
    gDocState = DocStateNamed;
    gFileName = QStringLiteral("テスト261214.xlsx");
    gRato = rate;
    gPaintRato = rate;
    gRoundPos = 0;
    gRoundMode = 1;
    gMakerDB = QStringLiteral("Testmaker");
    gMakerName = QStringLiteral("テスト自動車");
    gCarTable = QStringLiteral("Sedan");
    gCarTypeName = QStringLiteral("セダン");
}

// The main form is shown and its work button opens the editor.
inline frmSakusei& openEditorFromMainForm()
{
    auto& main = vb::form<frmMitumori>();
    main.Show();
    ui::click(main.cmdSagyo);
    EXPECT_TRUE(vb::isLoaded<frmSakusei>());
    return vb::form<frmSakusei>();
}

// Types a line into the editor's inputs the way a person does, leaving each box with Tab.
struct LineInput {
    // An empty string means that box is not typed into at all.
    const char* bui = "";
    const char* name = "";
    const char* number = "";
    const char* work = "";
    const char* index = "";
    const char* labour = "";
    const char* price = "";
    const char* quantity = "";
};

inline void typeLine(frmSakusei& f, const LineInput& in)
{
    auto put = [](QWidget* w, const char* text) {
        if (*text) ui::type(w, QString::fromUtf8(text));
    };
    put(f.cboBui, in.bui);
    put(f.txtBuhin, in.name);
    put(f.txtBuhinT, in.number);
    put(f.cboSagyo, in.work);
    // Only the index box gets an explicit ui::tab after typing, so leaving it is finished before
    // the labour box is typed.
    if (*in.index) {
        ui::type(f.txtSisu, QString::fromUtf8(in.index));
        ui::tab(f.txtSisu);
    }
    put(f.txtKoutin, in.labour);
    put(f.txtBTan, in.price);
    put(f.txtBKo, in.quantity);
}

inline void addLine(frmSakusei& f, const LineInput& in)
{
    typeLine(f, in);
    ui::click(f.cmdAdd);
}

inline QStringList gridRow(frmSakusei& f, int row) { return f.HFLg1->rowCells(row); }

}  // namespace wl

// The shared connections are closed before the base teardown, so no database file stays open into
// the next test.
class WorkLinesTest : public AppTest {
protected:
    void TearDown() override
    {
        closeSharedConnections();
        AppTest::TearDown();
    }
};
