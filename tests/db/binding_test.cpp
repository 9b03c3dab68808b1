// Binding of controls, the data grid and the data lists over a small fixture database.
#include "apptest.h"

#include "platform/db/binding.h"
#include "platform/db/connection.h"
#include "platform/db/datagrid.h"
#include "platform/db/datalist.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"

#include <QFile>
#include <QKeyEvent>
#include <QApplication>

namespace {

// Each test starts with three Makers rows, numbered 1 to 3. One row has a NULL Sisu and one has a
// name containing a quote. rs is opened on the whole table.
class BindingTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Opening the file WriteOnly truncates it to zero bytes, so every test starts with an
        // empty database and CREATE TABLE never finds the table already there.
        QFile f(programPath(QStringLiteral("temp/Bind.db")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        ASSERT_TRUE(cn.Open(QStringLiteral("temp/Bind.db")));
        const char* script[] = {
            "CREATE TABLE Makers (No INTEGER, Name TEXT, Sisu REAL, Flag INTEGER)",
            "INSERT INTO Makers VALUES (1, 'ﾄﾖﾀ', 1.5, 0)",
            "INSERT INTO Makers VALUES (2, 'ﾆｯｻﾝ', 2, 1)",
            "INSERT INTO Makers VALUES (3, 'O''Brien', NULL, 0)",
        };
        // All the inserts commit as one transaction. If a statement fails, SetUp stops there and
        // prints that statement.
        ASSERT_TRUE(cn.Execute(QStringLiteral("BEGIN")));
        for (const char* sql : script) ASSERT_TRUE(cn.Execute(QString::fromUtf8(sql))) << sql;
        ASSERT_TRUE(cn.Execute(QStringLiteral("COMMIT")));
        ASSERT_TRUE(rs.Open(QStringLiteral("Makers"), cn));
    }

    QString storedName(int no)
    {
        db::Recordset check;
        check.Open(QStringLiteral("Makers"), cn);
        check.SetFilter({{QStringLiteral("No"), no}});
        return check.Eof() ? QStringLiteral("<none>") : check.Text(QStringLiteral("Name"));
    }

    db::Connection cn;
    db::Recordset rs;
};

TEST_F(BindingTest, ControlsShowTheCurrentRow)
{
    vb::TextBox name;
    vb::Label sisu;
    vb::CheckBox flag;
    int changes = 0;
    QObject::connect(&name, &vb::TextBox::Change, [&] { ++changes; });
    // The lower-case "name" still binds to Name, so field names are matched regardless of case.
    db::bind(&name, &rs, QStringLiteral("name"));
    // The "0.00" format shows the value 1.5 as "1.50".
    db::bind(&sisu, &rs, QStringLiteral("Sisu"), QStringLiteral("0.00"));
    db::bind(&flag, &rs, QStringLiteral("Flag"));
    EXPECT_EQ(name.Text(), QString::fromUtf8("ﾄﾖﾀ"));
    EXPECT_EQ(sisu.Caption(), QStringLiteral("1.50"));
    EXPECT_EQ(flag.Value(), 0);
    EXPECT_EQ(changes, 1);  // showing a row runs the box's Change handler
    rs.MoveNext();
    EXPECT_EQ(name.Text(), QString::fromUtf8("ﾆｯｻﾝ"));
    EXPECT_EQ(sisu.Caption(), QStringLiteral("2.00"));
    EXPECT_EQ(flag.Value(), 1);
    rs.MoveNext();
    // The third row's Sisu is NULL.
    EXPECT_EQ(sisu.Caption(), QString());  // null shows empty
    rs.MoveNext();                         // past the end: nothing to show
    EXPECT_EQ(name.Text(), QString());
    // The filter moves to the O'Brien row, and the quote in the value is matched as it stands.
    rs.SetFilter({{QStringLiteral("Name"), QStringLiteral("O'Brien")}});
    EXPECT_EQ(name.Text(), QStringLiteral("O'Brien"));
}

TEST_F(BindingTest, EditsReachTheFieldOnlyWhenTheRowIsStored)
{
    vb::TextBox name;
    vb::TextBox sisu;
    db::bind(&name, &rs, QStringLiteral("Name"));
    db::bind(&sisu, &rs, QStringLiteral("Sisu"), QStringLiteral("0.00"));
    name.setText(QStringLiteral("ﾄﾖﾀ自動車"));
    EXPECT_EQ(storedName(1), QString::fromUtf8("ﾄﾖﾀ"));  // pending only
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(storedName(1), QString::fromUtf8("ﾄﾖﾀ自動車"));

    // CancelUpdate shows the stored value again
    name.setText(QStringLiteral("typo"));
    // After CancelUpdate there is nothing pending, so the next Update leaves the stored name as it
    // was.
    rs.CancelUpdate();
    EXPECT_EQ(name.Text(), QString::fromUtf8("ﾄﾖﾀ自動車"));
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(storedName(1), QString::fromUtf8("ﾄﾖﾀ自動車"));

    // moving to another row stores the pending edit
    name.setText(QStringLiteral("first"));
    // Leaving row 1 stores its pending edit before row 2 is shown.
    rs.MoveNext();
    EXPECT_EQ(storedName(1), QStringLiteral("first"));
    EXPECT_EQ(name.Text(), QString::fromUtf8("ﾆｯｻﾝ"));

    // an unchanged formatted box writes nothing; a typed index is stored as a number
    sisu.setText(QStringLiteral("2.75"));
    ASSERT_TRUE(rs.Update());
    EXPECT_DOUBLE_EQ(rs.Value(QStringLiteral("Sisu")).toDouble(), 2.75);
    EXPECT_EQ(sisu.Text(), QStringLiteral("2.75"));
    // text that is no number is refused by the numeric field: the row keeps its value
    sisu.setText(QStringLiteral("abc"));
    // Update still reports success even though the numeric field refused the text.
    EXPECT_TRUE(rs.Update());
    EXPECT_DOUBLE_EQ(rs.Value(QStringLiteral("Sisu")).toDouble(), 2.75);
}

TEST_F(BindingTest, LabelValueOfANewRowBecomesItsField)
{
    vb::Label no;
    vb::TextBox name;
    vb::CheckBox flag;
    db::bind(&no, &rs, QStringLiteral("No"));
    db::bind(&name, &rs, QStringLiteral("Name"));
    db::bind(&flag, &rs, QStringLiteral("Flag"));
    // NextKey is taken before AddNew. With keys 1 to 3 it gives 4, as the caption check below
    // shows.
    const qint64 next = rs.NextKey(QStringLiteral("No"));
    ASSERT_TRUE(rs.AddNew());
    EXPECT_EQ(no.Caption(), QString());
    EXPECT_EQ(name.Text(), QString());
    // On Update the label's caption is written to the No field, just as a text box's text is
    // written to its field.
    no.setCaption(QString::number(next));
    name.setText(QStringLiteral("ﾎﾝﾀﾞ"));
    flag.setValue(1);
    ASSERT_TRUE(rs.Update()) << rs.LastError().toStdString();
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(storedName(4), QString::fromUtf8("ﾎﾝﾀﾞ"));
    EXPECT_EQ(rs.Value(QStringLiteral("Flag")).toInt(), 1);
    EXPECT_EQ(no.Caption(), QStringLiteral("4"));

    // a new row cancelled leaves nothing and shows the row current before
    rs.MoveFirst();
    ASSERT_TRUE(rs.AddNew());
    name.setText(QStringLiteral("dropped"));
    // The cancelled new row is not counted, and the row made current by MoveFirst (No 1) is shown
    // again.
    rs.CancelUpdate();
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(no.Caption(), QStringLiteral("1"));
}

TEST_F(BindingTest, DataGridFollowsTheRecordset)
{
    db::DataGrid grid;
    grid.resize(600, 300);
    grid.setDataSource(&rs);
    auto* model = grid.recordsetModel();
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    // Without a format the REAL value 1.5 is shown as it is, as "1.5".
    EXPECT_EQ(model->data(model->index(0, 2)).toString(), QStringLiteral("1.5"));

    // widths in twips; 0 hides
    grid.setColumnTwips(0, 0);
    grid.setColumnTwips(1, 1500);
    EXPECT_TRUE(grid.isColumnHidden(0));
    // 1500 twips gives 100 pixels here, that is 15 twips per pixel. columnTwips returns the value
    // that was set.
    EXPECT_EQ(grid.columnWidth(1), 100);
    EXPECT_EQ(grid.columnTwips(1), 1500);

    // the grid follows the recordset and the recordset the grid
    rs.MoveLast();
    // Grid rows count from 0 and AbsolutePosition counts from 1, so grid row 1 is position 2.
    EXPECT_EQ(grid.Row(), 2);
    grid.setCurrentIndex(model->index(1, 1));
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_EQ(grid.Text(), QString::fromUtf8("ﾆｯｻﾝ"));

    // a filter narrows the rows shown
    rs.SetFilter({{QStringLiteral("Flag"), QStringLiteral("0")}});
    EXPECT_EQ(model->rowCount(), 2);
    rs.ClearFilter();
    EXPECT_EQ(model->rowCount(), 3);

    // permissions switch at run time
    const QModelIndex cell = model->index(0, 1);
    // The grid is read-only until updates are allowed.
    EXPECT_FALSE(model->flags(cell) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->setData(cell, QStringLiteral("x")));
    grid.setAllowUpdate(true);
    grid.setColumnLocked(0, true);
    EXPECT_TRUE(model->flags(cell) & Qt::ItemIsEditable);
    // A locked column stays read-only even while updates are allowed.
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->setData(cell, QStringLiteral("ﾄﾖﾀ改")));
    // Writing the cell moves the recordset to that cell's row, position 1, while the change stays
    // pending.
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(storedName(1), QString::fromUtf8("ﾄﾖﾀ"));  // stored with the row
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(storedName(1), QString::fromUtf8("ﾄﾖﾀ改"));
    grid.setAllowUpdate(false);
    EXPECT_FALSE(model->flags(cell) & Qt::ItemIsEditable);

    // adding: the last line starts a new row
    grid.setAllowAddNew(true);
    grid.setColumnLocked(0, false);
    // The add line counts as an extra model row: 3 rows plus 1.
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_TRUE(model->setData(model->index(3, 1), QStringLiteral("ﾏﾂﾀﾞ")));
    // Writing into the add line starts a new row on the recordset.
    EXPECT_TRUE(rs.IsAddingNew());
    EXPECT_TRUE(model->setData(model->index(3, 0), QStringLiteral("4")));
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(model->rowCount(), 5);  // four rows and the add line
    EXPECT_EQ(storedName(4), QString::fromUtf8("ﾏﾂﾀﾞ"));
    grid.setAllowAddNew(false);
    EXPECT_EQ(model->rowCount(), 4);

    // deleting with the Delete key only while allowed
    rs.SetAbsolutePosition(2);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&grid, &del);
    EXPECT_EQ(rs.RecordCount(), 4);
    grid.setAllowDelete(true);
    QKeyEvent del2(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&grid, &del2);
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(storedName(2), QStringLiteral("<none>"));
    EXPECT_EQ(rs.AbsolutePosition(), 2);  // stays on a row
}

TEST_F(BindingTest, DataListAndDataCombo)
{
    db::DataList list;
    int clicks = 0;
    QObject::connect(&list, &db::DataList::Click, [&] { ++clicks; });
    // The bound column is given as lower-case "no" and still matches No, as BoundText "2" shows.
    list.setRowSource(&rs, QStringLiteral("Name"), QStringLiteral("no"));
    ASSERT_EQ(list.ItemCount(), 3);
    // At the start no item is chosen, BoundText is empty and no Click has fired.
    EXPECT_EQ(list.BoundText(), QString());
    EXPECT_EQ(clicks, 0);
    list.setCurrentRow(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.Text(), QString::fromUtf8("ﾆｯｻﾝ"));
    EXPECT_EQ(list.BoundText(), QStringLiteral("2"));
    EXPECT_EQ(rs.AbsolutePosition(), 1);  // choosing an item does not move the row source
    // later filters on the row source leave the list as it was
    rs.SetFilter({{QStringLiteral("Name"), QStringLiteral("O'Brien")}});
    EXPECT_EQ(list.ItemCount(), 3);
    // Only ReFill reads the row source again under its filter, leaving 1 item.
    list.ReFill();
    EXPECT_EQ(list.ItemCount(), 1);

    rs.ClearFilter();
    // A DropDownCombo also accepts text that is not in the list.
    db::DataCombo combo(vb::ComboBox::DropDownCombo);
    int comboClicks = 0;
    QObject::connect(&combo, &db::DataCombo::Click, [&] { ++comboClicks; });
    combo.setRowSource(&rs, QStringLiteral("Name"), QStringLiteral("Sisu"));
    EXPECT_EQ(combo.ItemCount(), 3);
    EXPECT_EQ(combo.Text(), QString());
    combo.setListIndex(0);
    EXPECT_EQ(comboClicks, 1);
    // The bound column is Sisu, so the first item gives 1.5.
    EXPECT_EQ(combo.BoundText(), QStringLiteral("1.5"));
    combo.setText(QStringLiteral("typed"));
    // Text that matches no item leaves BoundText empty.
    EXPECT_EQ(combo.BoundText(), QString());
    // setBoundText finds the item whose Sisu is 2 and shows its name.
    EXPECT_TRUE(combo.setBoundText(QStringLiteral("2")));
    EXPECT_EQ(combo.Text(), QString::fromUtf8("ﾆｯｻﾝ"));
}

}  // namespace
