// A form's write check: asked before pending changes are stored, it can keep them pending.
#include "apptest.h"

#include "platform/db/binding.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"

#include <QFile>

namespace {

class WriteCheckTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        QFile f(programPath(QStringLiteral("temp/Fixture.db")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        ASSERT_TRUE(cn.Open(QStringLiteral("temp\\Fixture.mdb")));
        for (const char* sql : {"CREATE TABLE T (No INTEGER, V REAL)", "INSERT INTO T VALUES (1, 1.5)",
                                "INSERT INTO T VALUES (2, 2.5)"})
            ASSERT_TRUE(cn.Execute(QString::fromLatin1(sql)));
        ASSERT_TRUE(rs.Open(QStringLiteral("T"), cn));
    }
    QString stored(int row)
    {
        db::Recordset check;
        EXPECT_TRUE(check.Open(QStringLiteral("T"), cn));
        check.SetAbsolutePosition(row);
        return check.Text(QStringLiteral("V"));
    }
    db::Connection cn;
    db::Recordset rs;
};

TEST_F(WriteCheckTest, ARefusedCheckKeepsTheChangesPendingAndTheRowCurrent)
{
    bool allow = false;
    int asked = 0;
    rs.setWriteCheck([&] {
        ++asked;
        return allow;
    });
    ASSERT_TRUE(rs.SetValue(QStringLiteral("V"), 9));
    EXPECT_FALSE(rs.MoveNext());
    EXPECT_FALSE(rs.Update());
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(rs.GetEditMode(), db::Recordset::EditInProgress);
    EXPECT_EQ(stored(1), QStringLiteral("1.5"));
    allow = true;
    EXPECT_TRUE(rs.MoveNext());
    EXPECT_EQ(stored(1), QStringLiteral("9"));
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_GE(asked, 3);
}

// The check is asked before bound controls hand over their values, also when only a control holds
// a change, so a form can look at what was typed before anything of it is taken.
TEST_F(WriteCheckTest, ItIsAskedBeforeBoundControlsGiveTheirValues)
{
    vb::TextBox box;
    db::bind(&box, &rs, QStringLiteral("V"));
    box.setText(QStringLiteral("1.2.3"));
    QString seen;
    rs.setWriteCheck([&] {
        seen = rs.Text(QStringLiteral("V"));
        return box.Text() != QStringLiteral("1.2.3");
    });
    EXPECT_FALSE(rs.MoveNext());
    EXPECT_EQ(seen, QStringLiteral("1.5"));
    EXPECT_EQ(box.Text(), QStringLiteral("1.2.3"));
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    box.setText(QStringLiteral("4"));
    EXPECT_TRUE(rs.MoveNext());
    EXPECT_EQ(stored(1), QStringLiteral("4"));
}

}  // namespace
