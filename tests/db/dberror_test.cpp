// What the database layer says when a database cannot be used: each cause by its own name in
// the user's words (held by another program, not writable, damaged, a failing or full disk, a
// key another row has), never a locked database called damaged or without its tables, and what
// was read stays.
#include "apptest.h"
#include "dbstates.h"
#include "smalldisk.h"

#include "platform/db/connection.h"
#include "platform/db/heldchanges.h"
#include "platform/db/keycursor.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"

#include <QFile>
#include <QFileInfo>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace {

using db::Failure;

const QString kInUse = QStringLiteral("ほかのプログラムがこのデータベースを使用中です。");
const QString kNotWritable = QStringLiteral("このデータベースには書き込めません");
const QString kDamaged = QStringLiteral("ファイルが壊れているか、データベースではありません。");
const QString kDiskError = QStringLiteral("ディスクの読み書きに失敗しました。");
const QString kDiskFull = QStringLiteral("ディスクの空き容量が足りません。");
const QString kRefused = QStringLiteral("データベースがこの操作を受け付けませんでした。");

// Writes a small database of items; the folder must exist.
void makeItems(const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    db::Connection cn;
    ASSERT_TRUE(cn.OpenFile(file));
    ASSERT_TRUE(cn.Execute(QStringLiteral("CREATE TABLE Items (No INTEGER, Name TEXT)")));
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO Items VALUES (?, ?)"), {i, QStringLiteral("n%1").arg(i)}));
}

// A reason the user reads: the cause in Japanese first, the driver's words only after it.
void expectReason(const QString& reason, const QString& cause)
{
    EXPECT_TRUE(reason.startsWith(cause)) << reason.toStdString();
    EXPECT_FALSE(reason.contains(QStringLiteral("がありません"))) << reason.toStdString();
}

class DbErrorTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        file = programPath(QStringLiteral("temp/Items.db"));
        makeItems(file);
    }
    QString file;
    const ShortBusyWait quick;
};

// Each state as another program or the system leaves it, and what reading, writing and opening
// the database then say.
struct Cause {
    const char* name;
    std::function<std::shared_ptr<void>(const QString& file)> apply;
    std::optional<Failure> read, write, open;  // nothing: the operation works
    QString text;
    const char* detail;  // the driver's words: shown only for a cause of its own, on a line of their own
};

std::vector<Cause> causes()
{
    return {
        {"held by another program", [](const QString& f) { return std::make_shared<HeldDatabase>(f); },
         Failure::InUse, Failure::InUse, Failure::InUse, kInUse, "database is locked"},
        {"damaged",
         [](const QString& f) {
             QFile out(f);
             EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
             out.write(QByteArray(8192, 'x'));
             return std::shared_ptr<void>();
         },
         Failure::Damaged, Failure::Damaged, Failure::Damaged, kDamaged, "file is not a database"},
        {"a disk that fails writes", [](const QString&) { return std::make_shared<FileSizeLimit>(64); }, std::nullopt,
         Failure::DiskError, std::nullopt, kDiskError, "disk I/O error"},
        {"a rule of the table",
         [](const QString& f) {
             db::Connection cn;
             EXPECT_TRUE(cn.OpenFile(f));
             EXPECT_TRUE(cn.Execute(QStringLiteral(
                 "CREATE TRIGGER refuse BEFORE INSERT ON Items BEGIN SELECT RAISE(ABORT, 'no more items'); END")));
             return std::shared_ptr<void>();
         },
         std::nullopt, Failure::Refused, std::nullopt, kRefused, "no more items"},
        {"a key another row has",
         [](const QString& f) {
             db::Connection cn;
             EXPECT_TRUE(cn.OpenFile(f));
             EXPECT_TRUE(cn.Execute(QStringLiteral("INSERT INTO Items VALUES (4, 'n4')")));
             EXPECT_TRUE(cn.Execute(QStringLiteral("CREATE UNIQUE INDEX ItemsNo ON Items (No)")));
             return std::shared_ptr<void>();
         },
         std::nullopt, Failure::Duplicate, std::nullopt,
         QStringLiteral("「No」の値がすでにほかの行にあります。ほかの行と重ならない値にしてください。"),
         "UNIQUE constraint failed: Items.No"},
    };
}

TEST_F(DbErrorTest, EachCauseIsNamedInTheUsersWords)
{
    for (const Cause& c : causes()) {
        SCOPED_TRACE(c.name);
        makeItems(file);
        db::Connection cn;  // opened before, as a form's connection is
        ASSERT_TRUE(cn.OpenFile(file));
        const std::shared_ptr<void> state = c.apply(file);

        db::Recordset rs;
        EXPECT_EQ(rs.Open(QStringLiteral("Items"), cn), !c.read);
        if (c.read) {
            EXPECT_EQ(rs.LastFailure(), *c.read);
            expectReason(rs.LastError(), c.text);  // a locked database still has its tables
        }

        QString error;
        EXPECT_EQ(db::InsertRow(cn, QStringLiteral("Items"), {{QStringLiteral("No"), 4}}, &error), !c.write);
        if (c.write) {
            EXPECT_EQ(cn.LastFailure(), *c.write);
            expectReason(error, c.text);
            const QString driver = QString::fromLatin1(c.detail);
            if (*c.write == Failure::Refused) EXPECT_TRUE(error.endsWith(QStringLiteral("\r\n詳細：") + driver)) << error.toStdString();
            else EXPECT_FALSE(error.contains(driver)) << error.toStdString();
        }

        db::Connection later;
        EXPECT_EQ(later.OpenFile(file), !c.open);
        if (c.open) {
            EXPECT_EQ(later.LastFailure(), *c.open);
            expectReason(later.LastError(), c.text);
        }
    }
}

// A read-only medium and a full disk, on a small file system of the test's own.
TEST_F(DbErrorTest, ReadOnlyAndFullDisksAreNamed)
{
    const SmallDisk disk = runOnSmallDisk(2048);
    if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
    if (disk.state == SmallDisk::Done) return;
    const QString onDisk = disk.folder + QStringLiteral("/Items.db");
    makeItems(onDisk);

    QString why;
    if (!setReadOnlyMount(disk.folder, true, &why)) GTEST_SKIP() << why.toStdString();
    {
        db::Connection cn;
        ASSERT_TRUE(cn.OpenFile(onDisk));  // reading works
        db::Recordset rs;
        ASSERT_TRUE(rs.Open(QStringLiteral("Items"), cn));
        rs.MoveFirst();
        ASSERT_TRUE(rs.SetValue(QStringLiteral("Name"), QStringLiteral("x")));
        EXPECT_FALSE(rs.Update());
        EXPECT_EQ(rs.LastFailure(), Failure::NotWritable);
        expectReason(rs.LastError(), kNotWritable);
    }
    ASSERT_TRUE(setReadOnlyMount(disk.folder, false, &why)) << why.toStdString();

    db::Connection cn;
    ASSERT_TRUE(cn.OpenFile(onDisk));
    ASSERT_TRUE(fillDisk(disk.folder));
    QString error;
    EXPECT_FALSE(db::InsertRow(cn, QStringLiteral("Items"), {{QStringLiteral("Name"), QString(20000, u'x')}}, &error));
    EXPECT_EQ(cn.LastFailure(), Failure::DiskFull);
    expectReason(error, kDiskFull);
}

// A database another program holds for a moment is waited for, not reported.
TEST_F(DbErrorTest, AShortHoldIsWaitedFor)
{
    db::setBusyTimeoutMs(5000);
    std::promise<void> holding;
    std::thread other([&] {
        HeldDatabase held(file);
        holding.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    });
    holding.get_future().wait();
    db::Connection cn;
    db::Recordset rs;
    EXPECT_TRUE(cn.OpenFile(file) && rs.Open(QStringLiteral("Items"), cn)) << cn.LastError().toStdString();
    EXPECT_EQ(rs.RecordCount(), 3);
    other.join();
}

// What a form shows stays when reading again fails: the rows of a recordset, a cursor's row,
// and the rows a cancelled edit leaves.
TEST_F(DbErrorTest, AReadThatFailsKeepsWhatWasShown)
{
    db::Connection cn;
    ASSERT_TRUE(cn.OpenFile(file));
    db::Recordset rs;
    ASSERT_TRUE(rs.Open(QStringLiteral("Items"), cn));
    rs.MoveLast();
    db::KeyCursor cursor;
    ASSERT_TRUE(cursor.Open(cn, QStringLiteral("Items"), QStringLiteral("No")));
    ASSERT_TRUE(cursor.MoveFirst());

    HeldDatabase other(file);
    EXPECT_FALSE(rs.Requery());
    EXPECT_EQ(rs.LastFailure(), Failure::InUse);
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.Text(QStringLiteral("Name")), QStringLiteral("n3"));

    EXPECT_FALSE(cursor.MoveNext());
    EXPECT_EQ(cursor.LastFailure(), Failure::InUse);
    EXPECT_EQ(cursor.Text(QStringLiteral("Name")), QStringLiteral("n1"));
    EXPECT_FALSE(cursor.Requery());
    EXPECT_EQ(cursor.Text(QStringLiteral("Name")), QStringLiteral("n1"));
    EXPECT_TRUE(cursor.HasNext());  // not ruled out: moving stays possible
    other.release();
    EXPECT_TRUE(cursor.MoveNext());
    EXPECT_EQ(cursor.Text(QStringLiteral("Name")), QStringLiteral("n2"));
}

// Changes held in a transaction and refused at the commit, then dropped: the rows as stored
// come back, read again or, where they cannot be read now, as they were when the changes began.
TEST_F(DbErrorTest, DroppedHeldChangesShowTheStoredRows)
{
    const struct {
        const char* name;
        bool storeARowFirst;  // moving on stores the row into the transaction
        std::function<std::shared_ptr<void>()> fail;
        Failure failure;
        QString text;
    } cases[] = {
        {"held by another program", false, [this] { return std::make_shared<HeldDatabase>(file); }, Failure::InUse, kInUse},
        {"a disk that fails writes", true, [] { return std::make_shared<FileSizeLimit>(64); }, Failure::DiskError,
         kDiskError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db::Connection cn;
        ASSERT_TRUE(cn.OpenFile(file));
        db::Recordset rs;
        ASSERT_TRUE(rs.Open(QStringLiteral("Items"), cn));
        db::HeldChanges held(cn, rs);
        ASSERT_TRUE(held.Begin());
        rs.MoveFirst();
        if (c.storeARowFirst) {
            ASSERT_TRUE(rs.SetValue(QStringLiteral("Name"), QStringLiteral("changed")));
            ASSERT_TRUE(rs.MoveNext());
        }
        ASSERT_TRUE(rs.SetValue(QStringLiteral("Name"), QStringLiteral("pending")));
        {
            const std::shared_ptr<void> failing = c.fail();
            EXPECT_FALSE(held.Commit());
            EXPECT_EQ(held.LastFailure(), c.failure);
            expectReason(held.LastError(), c.text);
            held.Rollback();
        }
        EXPECT_FALSE(held.IsActive());
        EXPECT_EQ(rs.RecordCount(), 3);
        EXPECT_EQ(rs.AbsolutePosition(), c.storeARowFirst ? 2 : 1);
        QStringList names;
        for (int row = 0; row < rs.RecordCount(); ++row) names << rs.RowText(row, 1);
        EXPECT_EQ(names, (QStringList{"n1", "n2", "n3"}));
    }
}

}  // namespace
