/*
 * Exercises vb::FlexGrid, a grid widget over a QTableWidget whose row indexes count the fixed
 * heading row, which sits in the table's header and not in its body. Sizes are set and read in
 * twips and shown as pixels at 15 twips per pixel, and moving the current cell emits RowColChange.
 * Each test builds a fresh grid, drives it through its setters, and checks both the grid's own
 * getters and the underlying table reached through table().
 */
#include "platform/forms/flexgrid.h"

#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Reads column c from top to bottom with the heading row included, so the list has Rows() entries;
// tests compare whole columns to show that rows moved together.
QStringList column(const vb::FlexGrid& g, int c)
{
    QStringList out;
    for (int r = 0; r < g.Rows(); ++r) out << g.TextMatrix(r, c);
    return out;
}

TEST(FlexGrid, DefaultsOfTheOldGrid)
{
    // A fresh grid has one heading row, one fixed column and one body row, and the current row
    // starts on that body row because row 0 cannot be current.
    vb::FlexGrid g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Row(), 1);
}

TEST(FlexGrid, CellsCountTheHeadingRow)
{
    vb::FlexGrid g;
    g.setCols(3);
    g.setRows(4);
    g.setTextMatrix(0, 1, QStringLiteral("品名"));
    g.setTextMatrix(3, 2, QStringLiteral("1,200"));
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("品名"));
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("1,200"));
    EXPECT_EQ(g.table()->rowCount(), 3);  // the heading row is the table's heading
    // outside the grid: reading gives "", writing does nothing
    g.setTextMatrix(4, 0, QStringLiteral("x"));
    // Column 3 is one past the last of three columns and row -1 is below zero; neither write grows
    // the grid, as the checks that follow show.
    g.setTextMatrix(0, 3, QStringLiteral("x"));
    g.setTextMatrix(-1, 0, QStringLiteral("x"));
    EXPECT_EQ(g.TextMatrix(4, 0), QString());
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Cols(), 3);

    // without a fixed row, row 0 is a body row and keeps its text
    g.setFixedRows(0);
    // Turning the fixed row off and back on keeps 4 rows and moves no text, so a cell's text
    // follows its row index and not whether that row is heading or body.
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("品名"));
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("1,200"));
    g.setFixedRows(1);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("品名"));
    EXPECT_EQ(g.Rows(), 4);
}

TEST(FlexGrid, RowsGrowAndShrink)
{
    vb::FlexGrid g;
    g.setRows(3);
    g.setTextMatrix(2, 1, QStringLiteral("b"));
    // Growing from 3 to 10 rows keeps row 2's text and leaves the new rows 3 to 9 empty.
    g.setRows(10);
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("b"));
    EXPECT_EQ(g.TextMatrix(9, 1), QString());
    g.setRows(2);
    EXPECT_EQ(g.Rows(), 2);
    g.setRows(0);  // fewer rows than fixed rows: refused
    EXPECT_EQ(g.Rows(), 2);
}

TEST(FlexGrid, FormatStringSetsCaptionsAlignmentsAndColumns)
{
    vb::FlexGrid g;
    // Fields split on '|' and the trailing bar adds an empty fifth field, so Cols becomes 5. A
    // leading <, ^ or > sets left, centre or right alignment and is stripped from the caption,
    // while a field without one, such as No, keeps general alignment.
    g.setFormatString(QStringLiteral("No|<部品名|^作業|>金額|"));
    EXPECT_EQ(g.Cols(), 5);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("No"));
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("部品名"));
    EXPECT_EQ(g.TextMatrix(0, 4), QString());
    EXPECT_EQ(g.ColAlignment(0), vb::flexAlignGeneral);
    EXPECT_EQ(g.ColAlignment(1), vb::flexAlignLeftCenter);
    EXPECT_EQ(g.ColAlignment(2), vb::flexAlignCenterCenter);
    EXPECT_EQ(g.ColAlignment(3), vb::flexAlignRightCenter);
}

TEST(FlexGrid, WidthsAndHeightsInTwips)
{
    vb::FlexGrid g;
    g.setCols(3);
    g.setColWidth(0, 1500);
    // Width 0 hides the column instead of sizing it to zero pixels; a later nonzero width shows it
    // again, with 750 twips giving 750/15 = 50 pixels.
    g.setColWidth(2, 0);
    EXPECT_EQ(g.ColWidth(0), 1500);
    EXPECT_EQ(g.table()->columnWidth(0), 100);  // 15 twips per pixel
    EXPECT_EQ(g.ColWidth(2), 0);
    EXPECT_TRUE(g.table()->isColumnHidden(2));
    g.setColWidth(2, 750);
    EXPECT_FALSE(g.table()->isColumnHidden(2));
    EXPECT_EQ(g.table()->columnWidth(2), 50);

    g.setRows(5);
    // 600 twips is 600/15 = 40 pixels for every row, and the grid remembers that height so rows
    // added later by setRows take it too.
    g.setAllRowHeights(600);
    EXPECT_EQ(g.table()->rowHeight(3), 40);
    g.setRows(8);  // rows added later get the same height
    EXPECT_EQ(g.table()->rowHeight(6), 40);
    EXPECT_EQ(g.RowHeight(6), 600);
}

TEST(FlexGrid, StretchColumnTakesTheRoomLeftButReportsItsWidth)
{
    vb::FlexGrid g;
    g.setFixedCols(0);
    g.setCols(2);
    g.setColWidth(0, 1500);
    g.setColWidth(1, 1500);
    g.resize(600, 200);
    g.setStretchColumn(1);
    g.show();
    // The table is 600 pixels wide while both columns ask for 1500/15 = 100 pixels, so once shown
    // the stretch column grows past 100, yet ColWidth still returns the 1500 twips that were set.
    EXPECT_GT(g.table()->columnWidth(1), 100);
    EXPECT_EQ(g.ColWidth(1), 1500);
}

TEST(FlexGrid, AddItemRemoveItemAndClear)
{
    vb::FlexGrid g;
    g.setFixedCols(0);
    g.setCols(3);
    g.setRows(2);
    g.setTextMatrix(1, 0, QStringLiteral("1"));
    // AddItem splits its text on tabs, one field per column; with no index it appends, so row 2
    // gets 2, b and 200.
    g.AddItem(QStringLiteral("2\tb\t200"));
    g.AddItem(QStringLiteral("0\ta\t100"), 1);  // before row 1
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(column(g, 0), (QStringList{"", "0", "1", "2"}));
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("200"));
    // Removing row 2 drops the row holding 1, and the rows below it move up.
    EXPECT_TRUE(g.RemoveItem(2));
    EXPECT_EQ(column(g, 0), (QStringList{"", "0", "2"}));
    EXPECT_FALSE(g.RemoveItem(0));  // the heading stays
    EXPECT_TRUE(g.RemoveItem(1));
    EXPECT_FALSE(g.RemoveItem(1));  // the last body row cannot go
    EXPECT_EQ(g.Rows(), 2);

    g.setTextMatrix(0, 0, QStringLiteral("No"));
    g.Clear();
    EXPECT_EQ(g.TextMatrix(0, 0), QString());
    EXPECT_EQ(g.TextMatrix(1, 0), QString());
    EXPECT_EQ(g.Rows(), 2);
}

TEST(FlexGrid, GenericSortComparesNumbersAsNumbers)
{
    vb::FlexGrid g;
    g.setFixedCols(0);
    g.setCols(2);
    g.setRows(6);
    const char* keys[] = {"10", "9", "b", "", "1.5"};
    for (int i = 0; i < 5; ++i) {
        g.setTextMatrix(i + 1, 0, QString::fromUtf8(keys[i]));
        g.setTextMatrix(i + 1, 1, QString::number(i));
    }
    // The generic sort puts numeric keys first in numeric order (1.5, 9, 10), then the empty key,
    // then text. The string sort after it compares characters, so the empty key comes first and 10
    // sorts before 9.
    g.Sort(1, 5, 0, vb::flexSortGenericAscending);
    EXPECT_EQ(column(g, 0), (QStringList{"", "1.5", "9", "10", "", "b"}));
    EXPECT_EQ(column(g, 1), (QStringList{"", "4", "1", "0", "3", "2"}));  // whole rows move
    g.Sort(1, 5, 0, vb::flexSortStringAscending);
    EXPECT_EQ(column(g, 0), (QStringList{"", "", "1.5", "10", "9", "b"}));
}

TEST(FlexGrid, CurrentCellAndClickEvents)
{
    vb::FlexGrid g;
    g.setFixedCols(0);
    g.setCols(3);
    g.setRows(5);
    int changes = 0;
    QObject::connect(&g, &vb::FlexGrid::RowColChange, [&] { ++changes; });
    g.setRow(3);
    g.setCol(2);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    // setRow and setCol each emit RowColChange once, which gives 2.
    EXPECT_EQ(changes, 2);
    // setText writes the current cell, here row 3, column 2.
    g.setText(QStringLiteral("here"));
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("here"));
    g.setRow(0);  // the heading cannot be the current row
    EXPECT_EQ(g.Row(), 3);
}

}  // namespace
