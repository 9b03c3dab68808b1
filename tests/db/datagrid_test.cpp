// The data grid's headings and caption, as the customer table view shows them.
#include "apptest.h"
#include "ui.h"

#include "platform/db/connection.h"
#include "platform/db/datagrid.h"
#include "platform/db/recordset.h"

#include <QHeaderView>
#include <QLabel>
#include <QTest>

namespace {

class DataGridTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(cn.Open(QStringLiteral("temp\\KokyakuDB.mdb")));
        ASSERT_TRUE(rs.Open(QStringLiteral("Kokyaku_Jyouhou"), cn));
        ASSERT_GE(rs.RecordCount(), 3);
    }
    db::Connection cn;
    db::Recordset rs;
};

TEST_F(DataGridTest, HeadingsAndCaptionGivenByTheForm)
{
    db::DataGrid grid;
    grid.resize(900, 300);
    grid.setDataSource(&rs);
    grid.setColumnCaptions({QStringLiteral("KNo"), QStringLiteral("SNo"), QStringLiteral("会社名")});
    grid.setColumnCaption(9, QStringLiteral("顧客名"));
    grid.setCaption(QStringLiteral("顧客情報（KNo）"));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    auto* model = grid.recordsetModel();
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("会社名"));
    EXPECT_EQ(model->headerData(9, Qt::Horizontal).toString(), QStringLiteral("顧客名"));
    EXPECT_EQ(grid.ColumnCaption(9), QStringLiteral("顧客名"));
    EXPECT_EQ(grid.ColumnCaption(3), QStringLiteral("KaisyaPost"));  // no heading given: the field name
    EXPECT_EQ(grid.Caption(), QStringLiteral("顧客情報（KNo）"));

    // the caption bar lies above the headings, and the headings above the first row
    auto* caption = grid.findChild<QLabel*>(QStringLiteral("caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isVisible());
    EXPECT_EQ(caption->text(), QStringLiteral("顧客情報（KNo）"));
    const QRect firstRow = grid.visualRect(model->index(0, 0)).translated(grid.viewport()->pos());
    const QRect header = grid.horizontalHeader()->geometry();
    EXPECT_LE(caption->geometry().bottom(), firstRow.top());
    EXPECT_GE(caption->geometry().height(), caption->sizeHint().height());
    EXPECT_LT(caption->geometry().bottom(), header.bottom() - grid.horizontalHeader()->QHeaderView::sizeHint().height() / 2);
    EXPECT_GE(caption->width(), grid.viewport()->width());

    // a click on a row still reaches that row
    ui::clickRow(&grid, 1, 9);
    EXPECT_EQ(rs.AbsolutePosition(), 2);

    // no caption: no bar, the headings at the top
    const int withCaption = header.height();
    grid.setCaption(QString());
    EXPECT_FALSE(caption->isVisible());
    EXPECT_LT(grid.horizontalHeader()->geometry().height(), withCaption);
}

// The Delete key removes the current row and leaves the row that followed it current, or the
// new last row; where the view puts its own current cell meanwhile must not move the recordset.
TEST_F(DataGridTest, DeleteKeyLeavesTheFollowingRowCurrent)
{
    db::DataGrid grid;
    grid.resize(600, 300);
    grid.setDataSource(&rs);
    grid.setAllowDelete(true);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    ASSERT_GE(rs.RecordCount(), 4);
    const auto keyAt = [this](int row) { return rs.RowText(row, 0); };
    struct Case {
        const char* what;
        int row;       // 0-based row deleted
        int followed;  // 0-based row, before the delete, that must be current after it
    };
    const Case cases[] = {{"first", 0, 1}, {"middle", 1, 2}, {"last", -1, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int count = rs.RecordCount();
        const int row = c.row < 0 ? count + c.row : c.row;
        const QString expected = keyAt(c.followed < 0 ? count + c.followed : c.followed);
        ui::clickRow(&grid, row, 1);
        ASSERT_EQ(rs.AbsolutePosition(), row + 1);
        ui::key(&grid, Qt::Key_Delete);
        ASSERT_EQ(rs.RecordCount(), count - 1);
        EXPECT_EQ(rs.Text(0), expected);
        EXPECT_EQ(grid.Row(), rs.AbsolutePosition() - 1);
    }
}

}  // namespace
