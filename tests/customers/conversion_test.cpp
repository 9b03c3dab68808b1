// The customer data conversion: backup first, field copy by position, counts, copy back.
#include "customers/conversion.h"
#include "customers_support.h"
#include "platform/db/rowwrite.h"
#include "platform/files/files.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {

using namespace customers;

// Each test builds its own old-layout source at old/KokyakuDB.db under the program path; SetUp
// only makes sure the folder exists.
class ConversionTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        source = programPath(QStringLiteral("old/KokyakuDB.db"));
        QDir().mkpath(programPath(QStringLiteral("old")));
    }
    // An old-layout database: fields named differently, read by position only.
    void makeSource(int customers, int vehicles, const QString& kataSitei = QStringLiteral("123"),
                    const QString& ruibetu = QStringLiteral("45"))
    {
        // An empty file is created before cn.OpenFile opens it as a database.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        db::Connection cn;
        ASSERT_TRUE(cn.OpenFile(source));
        QStringList k, s;
        // 18 customer and 19 vehicle fields, all text except the integer key in the first position
        // of each.
        for (int i = 0; i < 18; ++i) k << QStringLiteral("c%1 TEXT").arg(i);
        for (int i = 0; i < 19; ++i) s << QStringLiteral("v%1 TEXT").arg(i);
        k[0] = QStringLiteral("KNo INTEGER");
        s[0] = QStringLiteral("SNo INTEGER");
        ASSERT_TRUE(cn.Execute(QStringLiteral("CREATE TABLE Kokyaku_Jyouhou (") + k.join(u',') + u')'));
        ASSERT_TRUE(cn.Execute(QStringLiteral("CREATE TABLE Kokyaku_Syaryou (") + s.join(u',') + u')'));
        db::Transaction t(cn);
        // Column c9 comes out as Namae and c16 as KKubun in the converted file, as the checks
        // below read them.
        for (int i = customers; i >= 1; --i)  // stored in reverse: copied in key order
            ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO Kokyaku_Jyouhou (KNo, c9, c16) VALUES (?, ?, 0)"),
                                   {i, QStringLiteral("顧客%1").arg(i)}));
        // Vehicle i belongs to customer (i - 1) % customers + 1: with 120 customers, vehicle 121
        // goes back to customer 1; qMax keeps the divisor at least 1 when customers is 0.
        for (int i = 1; i <= vehicles; ++i)
            ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO Kokyaku_Syaryou (SNo, v1, v10, v11) VALUES (?, ?, ?, ?)"),
                                   {i, (i - 1) % qMax(customers, 1) + 1, kataSitei, ruibetu}));
        ASSERT_TRUE(t.Commit());
    }
    // A file that cannot be opened reads as an empty array, so a missing file compares equal to an
    // empty one.
    static QByteArray bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns the first column of the first row from the converted file, or an invalid QVariant if
    // the file does not open, the query fails or no row comes back.
    static QVariant converted(const QString& sql)
    {
        db::Connection cn;
        if (!cn.OpenFile(files::path(QStringLiteral("md/NewData/KokyakuDB.db")))) return QVariant();
        QSqlQuery q(cn.database());
        if (!q.exec(sql) || !q.next()) return QVariant();
        return q.value(0);
    }
    QString source;
};

TEST_F(ConversionTest, EveryRowArrivesWithTheCountsAndABackupOfTheChosenFile)
{
    makeSource(120, 150);
    const QByteArray before = bytes(source);
    const ConversionResult r = ConvertCustomerDb(source, true, QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)));
    ASSERT_TRUE(r.ran) << r.error.toStdString();
    EXPECT_TRUE(r.complete());
    // Both customers and vehicles are counted as read against written.
    EXPECT_EQ(r.countsText(), QStringLiteral("120 / 120  :  150 / 150　　変換完了"));
    EXPECT_EQ(r.backupFile, programPath(QStringLiteral("md/BUP/KokyakuDB_20261214-090507.db")));
    // The backup is byte for byte the chosen file, and its name carries the time passed in,
    // formatted as date-time.
    EXPECT_EQ(bytes(r.backupFile), before);
    EXPECT_EQ(bytes(source), before);  // only read
    // Customers were inserted from 120 down to 1, yet the first converted row is customer 1.
    EXPECT_EQ(converted(QStringLiteral("SELECT Namae FROM Kokyaku_Jyouhou ORDER BY rowid LIMIT 1")).toString(),
              QStringLiteral("顧客1"));
    // c16 was inserted as 0 into a TEXT field; the converted KKubun must hold it as an integer.
    EXPECT_EQ(converted(QStringLiteral("SELECT typeof(KKubun) || KKubun FROM Kokyaku_Jyouhou LIMIT 1")).toString(),
              QStringLiteral("integer0"));

    QString error;
    ASSERT_TRUE(CopyConvertedBack(r, source, &error)) << error.toStdString();
    // Copying back removes the converted file and leaves the source in the current layout, with
    // the LastKeys table.
    EXPECT_FALSE(QFile::exists(r.convertedFile));
    db::Connection cn;
    ASSERT_TRUE(cn.OpenFile(source));
    EXPECT_TRUE(cn.HasTable(QStringLiteral("LastKeys")));  // the current layout
}

TEST_F(ConversionTest, TheModelDesignationAndCategoryAreReformattedOnlyWhenAsked)
{
    struct Case {
        bool reformat;
        const char* kata;
        const char* rui;
        const char* wantKata;
        const char* wantRui;
    } cases[] = {
        {true, "123", "45", "00123", "0045"},
        {false, "123", "45", "123", "45"},
        {true, "", "", "", ""},
        {true, "12A", "x7", "12A", "x7"},
        {true, "0", "0", "00000", "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kata) + (c.reformat ? " reformatted" : " as it is"));
        // The source is removed first so makeSource builds a fresh one for each case.
        QFile::remove(source);
        makeSource(1, 1, QString::fromUtf8(c.kata), QString::fromUtf8(c.rui));
        const ConversionResult r = ConvertCustomerDb(source, c.reformat, QDateTime::currentDateTime());
        ASSERT_TRUE(r.complete()) << r.error.toStdString();
        EXPECT_EQ(converted(QStringLiteral("SELECT KataSitei FROM Kokyaku_Syaryou")).toString(), QString::fromUtf8(c.wantKata));
        EXPECT_EQ(converted(QStringLiteral("SELECT Ruibetu FROM Kokyaku_Syaryou")).toString(), QString::fromUtf8(c.wantRui));
    }
    // two conversions within one second keep both backups
    EXPECT_EQ(QDir(programPath(QStringLiteral("md/BUP"))).entryList(QDir::Files).size(), 5);
}

TEST_F(ConversionTest, RefusedValuesAreCountedAndTheResultIsNotOfferedForCopyingBack)
{
    makeSource(2, 2);
    {
        db::Connection cn;
        ASSERT_TRUE(cn.OpenFile(source));
        // c16 feeds the integer KKubun, so a value without a number is one refused field; two
        // vehicles sharing number 1 make one refused row, hence 2 read and 1 written.
        ASSERT_TRUE(cn.Execute(QStringLiteral("UPDATE Kokyaku_Jyouhou SET c16 = 'はい' WHERE KNo = 1")));  // no number
        ASSERT_TRUE(cn.Execute(QStringLiteral("UPDATE Kokyaku_Syaryou SET SNo = 1")));  // two vehicles numbered 1
    }
    const QByteArray before = bytes(source);
    const ConversionResult r = ConvertCustomerDb(source, true, QDateTime::currentDateTime());
    ASSERT_TRUE(r.ran);
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(r.refusedFields, 1);
    EXPECT_EQ(r.refusedRows, 1);
    EXPECT_EQ(r.countsText(), QStringLiteral("2 / 2  :  2 / 1　　変換できないデータがあります（行 1 件）（項目 1 件）"));
    QString error;
    // An incomplete result is not copied back, and the source keeps its bytes.
    EXPECT_FALSE(CopyConvertedBack(r, source, &error));
    EXPECT_EQ(bytes(source), before);
}

TEST_F(ConversionTest, AnUnreadableSourceStopsTheConversionAndStaysUntouched)
{
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database at all");
    f.close();
    const ConversionResult r = ConvertCustomerDb(source, true, QDateTime::currentDateTime());
    EXPECT_FALSE(r.ran);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(bytes(source), QByteArray("not a database at all"));
    // The backup is taken before the source is read, so it exists even though the conversion
    // stopped.
    EXPECT_TRUE(QFile::exists(r.backupFile));  // the backup still came first

    // a database without the customer tables
    QFile::remove(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    {
        db::Connection cn;
        ASSERT_TRUE(cn.OpenFile(source));
        ASSERT_TRUE(cn.Execute(QStringLiteral("CREATE TABLE Other (x)")));
    }
    // A database without the customer tables, and a file that does not exist, both stop the
    // conversion.
    EXPECT_FALSE(ConvertCustomerDb(source, true, QDateTime::currentDateTime()).ran);
    EXPECT_FALSE(ConvertCustomerDb(programPath(QStringLiteral("old/none.db")), true, QDateTime::currentDateTime()).ran);
}

TEST_F(ConversionTest, TheWorkingFilesThemselvesAreRefused)
{
    makeSource(1, 1);
    ASSERT_TRUE(ConvertCustomerDb(source, true, QDateTime::currentDateTime()).complete());
    const QString output = programPath(QStringLiteral("md/NewData/KokyakuDB.db"));
    const QByteArray before = bytes(output);
    // The converted output itself and the master file are refused as sources, and the output keeps
    // its contents.
    const ConversionResult r = ConvertCustomerDb(output, true, QDateTime::currentDateTime());
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(bytes(output), before);  // not emptied
    EXPECT_FALSE(ConvertCustomerDb(programPath(QStringLiteral("md/Kokyaku_Master.db")), true, QDateTime::currentDateTime()).ran);
}

}  // namespace
