// The register's database rules: new keys, paired writes stored whole or not at all.
#include "customers/customerstore.h"
#include "customers_support.h"

#include <functional>

namespace {

using namespace customers;

// Every test starts from an empty register (both tables and the key record) and a store that is
// not yet open; each test writes its own rows through the direct helpers and only then opens the
// store.
class CustomerStoreTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // Emptied before anything opens the store, so the store reads only the rows the test
        // writes.
        emptyRegister();
    }
    CustomerStore store;
};

// One row of the key table: a trace name, a step run on the opened store, and the next customer
// and vehicle keys expected afterwards.
struct KeyCase {
    const char* name;
    std::function<void(CustomerStore&)> prepare;
    int customer;  // the next keys
    int vehicle;
};

// Each case empties the register, reopens the store, prepares rows and checks both next keys, then
// closes, so no case sees another's rows or handed-out keys.
TEST_F(CustomerStoreTest, NewKeysAreOneAboveEveryKeyInUseOrEverHandedOut)
{
    const KeyCase cases[] = {
        {"empty tables", [](CustomerStore&) {}, 1, 1},
        {"customer 1 owns vehicles 1 and 2",
         [](CustomerStore&) {
             // Highest customer key is 1 and highest vehicle key is 2, so the next keys are 2 and
             // 3.
             addCustomer(1, QStringLiteral("a"));
             addVehicle(1, 1);
             addVehicle(2, 1);
         },
         2, 3},
        {"the highest customer deleted: its number is not given again",
         [](CustomerStore& s) {
             addCustomer(1, QStringLiteral("a"));
             addVehicle(1, 1);
             // The store hands out customer 2 with vehicle number 2; deleting it leaves only
             // customer 1 and vehicle 1, yet the next keys are 3 and 3 because both handed-out
             // numbers stay recorded.
             const auto keys = s.addCustomer({{"Namae", "b"}}, {}, nullptr);
             ASSERT_TRUE(keys);
             ASSERT_TRUE(s.customers().Seek(keys->customer));
             ASSERT_TRUE(s.deleteCustomer(s.customers().RowId(), keys->customer, 1, nullptr));
         },
         3, 3},
        {"vehicles left without their customer are not adopted",
         [](CustomerStore&) {
             addCustomer(1, QStringLiteral("a"));
             addVehicle(1, 1);
             // Owner 7 counts towards the customer key (7 + 1 = 8), so a new customer never takes
             // the number an orphaned vehicle still names.
             addVehicle(2, 7);  // owner 7 no longer exists
         },
         8, 3},
        {"a customer's vehicle number counts even when that vehicle is gone",
         [](CustomerStore&) { addCustomer(4, QStringLiteral("a")); },  // its SNo is 4
         5, 5},
        {"keys stored as text that reads as a number",
         [](CustomerStore&) {
             // '12' is read as 12 and gives 13; 'abc' counts for nothing, and with no SNo anywhere
             // the vehicle key starts at 1.
             exec(QStringLiteral("INSERT INTO Kokyaku_Jyouhou (KNo, Namae) VALUES ('12', 'x')"));
             exec(QStringLiteral("INSERT INTO Kokyaku_Jyouhou (KNo, Namae) VALUES ('abc', 'y')"));
         },
         13, 1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        emptyRegister();
        ASSERT_TRUE(store.open()) << store.lastError().toStdString();
        c.prepare(store);
        EXPECT_EQ(store.nextCustomerKey(), c.customer);
        EXPECT_EQ(store.nextVehicleKey(), c.vehicle);
        store.close();
    }
}

// Customers 1 and vehicles 1 and 2 exist, so the new pair takes 2 and 3, and each row holds the
// other's number.
TEST_F(CustomerStoreTest, ACustomerAndItsFirstVehicleCarryEachOthersNumbers)
{
    addCustomer(1, QStringLiteral("a"));
    addVehicle(1, 1);
    addVehicle(2, 1);
    ASSERT_TRUE(store.open());
    const auto keys = store.addCustomer({{"Namae", "新規"}, {"KKubun", 1}}, {{"Syamei", "ﾌｨｯﾄ"}}, nullptr);
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->customer, 2);
    EXPECT_EQ(keys->vehicle, 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SNo FROM Kokyaku_Jyouhou WHERE KNo = 2")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KNo FROM Kokyaku_Syaryou WHERE SNo = 3")).toInt(), 2);
    // a further vehicle of customer 1
    EXPECT_EQ(store.addVehicle(1, {{"Syamei", "ﾉｰﾄ"}}, nullptr), 4);
    // Customer 1 now owns vehicles 1, 2 and 4.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Kokyaku_Syaryou WHERE KNo = 1")).toInt(), 3);
}

// The trigger aborts every vehicle insert, so the customer row written before it must be rolled
// back with it.
TEST_F(CustomerStoreTest, AFailedVehicleInsertStoresNeitherRow)
{
    addCustomer(1, QStringLiteral("a"));
    addVehicle(1, 1);
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Kokyaku_Syaryou BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    ASSERT_TRUE(store.open());
    QString error;
    EXPECT_FALSE(store.addCustomer({{"Namae", "b"}}, {{"Syamei", "x"}}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("disk full"))) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 1);
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Syaryou")), 1);
    // No LastKeys row means scalar finds no row and returns an invalid QVariant.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LastKey FROM LastKeys WHERE TableName = 'Kokyaku_Jyouhou'")), QVariant());
    EXPECT_EQ(store.nextCustomerKey(), 2);  // the failed try used up no number
}

// The trigger makes the paired vehicle delete fail; the customer row must stay until the trigger
// is dropped.
TEST_F(CustomerStoreTest, DeletingACustomerTakesItsVehicleAndAFailureKeepsBoth)
{
    addCustomer(1, QStringLiteral("a"));
    addVehicle(1, 1);
    addCustomer(2, QStringLiteral("b"));
    addVehicle(2, 2);
    ASSERT_TRUE(store.open());
    // Seek puts the cursor on customer 2, so RowId names that row for the delete.
    ASSERT_TRUE(store.customers().Seek(2));
    exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Kokyaku_Syaryou BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    EXPECT_FALSE(store.deleteCustomer(store.customers().RowId(), 2, 1, nullptr));
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 2);
    exec(QStringLiteral("DROP TRIGGER keep"));
    ASSERT_TRUE(store.deleteCustomer(store.customers().RowId(), 2, 1, nullptr));
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 1);
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Syaryou")), 1);
}

// Every write of the store must be seen by the cursor's Find at once; Find matches letter case
// loosely, as "ＳＡＴＯ" finding "ｓａｔｏ" shows.
TEST_F(CustomerStoreTest, TheNameSearchFollowsEveryWriteOfTheStore)
{
    addCustomer(1, QStringLiteral("ＸＹＺ商事"));
    addVehicle(1, 1);
    ASSERT_TRUE(store.open());
    EXPECT_EQ(store.customerNames(), QStringList({"ＸＹＺ商事"}));
    db::KeyCursor& c = store.customers();
    // Yields the key of the row Find lands on, or 0 when nothing matches.
    const auto found = [&c](const QString& name) { return c.Find(QStringLiteral("Namae"), name) ? c.Key().toInt() : 0; };
    const auto keys = store.addCustomer({{"Namae", "ｓａｔｏ"}}, {}, nullptr);
    ASSERT_TRUE(keys);
    EXPECT_EQ(found(QStringLiteral("ＳＡＴＯ")), keys->customer);
    // The cursor still stands on the row Find reached, the new customer, so it is the one renamed.
    ASSERT_TRUE(store.updateCustomer(c.RowId(), {{"Namae", "ｘｙｚ商事"}}, nullptr));
    EXPECT_EQ(found(QStringLiteral("ＳＡＴＯ")), 0);
    ASSERT_TRUE(c.Seek(1));
    ASSERT_TRUE(store.deleteCustomer(c.RowId(), 1, 1, nullptr));
    // With customer 1 deleted, only the renamed customer answers "ＸＹＺ商事", its name differing only
    // in letter case.
    EXPECT_EQ(found(QStringLiteral("ＸＹＺ商事")), keys->customer);
}

TEST_F(CustomerStoreTest, KeysStopAtTheLargest32BitNumber)
{
    // One above 2147483647 does not fit in 32 bits, so no next key exists and nothing is inserted.
    addCustomer(2147483647, QStringLiteral("last"));
    ASSERT_TRUE(store.open());
    QString error;
    EXPECT_FALSE(store.nextCustomerKey(&error));
    EXPECT_FALSE(store.addCustomer({{"Namae", "b"}}, {}, &error));
    EXPECT_EQ(count(QStringLiteral("Kokyaku_Jyouhou")), 1);
}

// A store whose vehicle table is missing stays closed; with the file removed, open fails again and
// does not create the file.
TEST_F(CustomerStoreTest, AMissingDatabaseOrTableLeavesTheStoreClosed)
{
    exec(QStringLiteral("DROP TABLE Kokyaku_Syaryou"));
    EXPECT_FALSE(store.open());
    EXPECT_FALSE(store.isOpen());
    ASSERT_TRUE(QFile::remove(programPath(QStringLiteral("temp/KokyakuDB.db"))));
    EXPECT_FALSE(store.open());
    EXPECT_FALSE(QFile::exists(programPath(QStringLiteral("temp/KokyakuDB.db"))));
}

}  // namespace
