// The date picker and the folder and file lists of the sales dialogs.
#include "apptest.h"
#include "ui.h"

#include "platform/forms/datepicker.h"
#include "platform/forms/filelists.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class PickersTest : public AppTest {};

TEST_F(PickersTest, TheDatePickerChangesOnlyOnARealChange)
{
    vb::DatePicker p;
    int changes = 0;
    QObject::connect(&p, &vb::DatePicker::Change, [&] { ++changes; });
    ASSERT_TRUE(p.setValue(QDate(2026, 3, 15)));
    const int afterFirst = changes;
    EXPECT_TRUE(p.setValue(QDate(2026, 3, 15)));
    EXPECT_EQ(changes, afterFirst);
    const std::pair<const char*, QDate> texts[] = {
        {"2026 / 03 / 01", QDate(2026, 3, 1)},
        {"2026/12/31", QDate(2026, 12, 31)},
        {"令和8年1月2日", QDate(2026, 1, 2)},
    };
    for (const auto& [text, date] : texts) {
        EXPECT_TRUE(p.setValue(QString::fromUtf8(text))) << text;
        EXPECT_EQ(p.Value(), date) << text;
    }
    const int before = changes;
    EXPECT_FALSE(p.setValue(QStringLiteral("2026/13/01")));
    EXPECT_FALSE(p.setValue(QStringLiteral("売上日")));
    EXPECT_FALSE(p.setValue(QDate(1800, 1, 1)));
    EXPECT_FALSE(p.setValue(QDate()));
    EXPECT_EQ(p.Value(), QDate(2026, 1, 2));
    EXPECT_EQ(changes, before);
}

TEST_F(PickersTest, TheFolderListWalksDownAndUp)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("年度/2026")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral(".hidden")));
    QFile(root.path() + QStringLiteral("/file.xlsx")).open(QIODevice::WriteOnly);
    vb::DirListBox dirs;
    int changes = 0;
    QObject::connect(&dirs, &vb::DirListBox::Change, [&] { ++changes; });
    EXPECT_FALSE(dirs.setPath(root.path() + QStringLiteral("/file.xlsx")));
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(dirs.setPath(root.path()));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(dirs.setPath(root.path() + QStringLiteral("/")));  // the same folder
    EXPECT_EQ(changes, 1);
    // the way down from the root, then the folders inside: hidden ones are not offered
    EXPECT_EQ(dirs.List(0), QStringLiteral("/"));
    EXPECT_EQ(dirs.List(dirs.ListCount() - 2), QDir::cleanPath(root.path()));
    EXPECT_EQ(dirs.List(dirs.ListCount() - 1), root.path() + QStringLiteral("/年度"));
    dirs.show();
    ui::doubleClickRow(&dirs, dirs.ListCount() - 1);
    EXPECT_EQ(dirs.Path(), root.path() + QStringLiteral("/年度"));
    EXPECT_EQ(dirs.List(dirs.ListCount() - 1), root.path() + QStringLiteral("/年度/2026"));
    // the parent by the keyboard
    ui::clickRow(&dirs, dirs.ListCount() - 3);
    ui::enter(&dirs);
    EXPECT_EQ(dirs.Path(), QDir::cleanPath(root.path()));
    EXPECT_EQ(changes, 3);
}

}  // namespace
