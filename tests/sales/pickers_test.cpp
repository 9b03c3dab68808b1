// The date picker and the folder and file lists of the sales dialogs.
#include "apptest.h"
#include "ui.h"

#include "platform/forms/datepicker.h"
#include "platform/forms/filedialog.h"
#include "platform/forms/filelists.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

class PickersTest : public AppTest {};

// Change must fire only when the held date really differs, text in several written forms must
// parse, and rejected input must leave both the value and the signal count alone.
TEST_F(PickersTest, TheDatePickerChangesOnlyOnARealChange)
{
    vb::DatePicker p;
    int changes = 0;
    // Counts every Change signal so later steps can compare the count before and after a call.
    QObject::connect(&p, &vb::DatePicker::Change, [&] { ++changes; });
    ASSERT_TRUE(p.setValue(QDate(2026, 3, 15)));
    // The first set may or may not emit, depending on the picker's starting value, so the count is
    // captured here instead of being expected to be one.
    const int afterFirst = changes;
    // Setting the same date again still reports success but must not emit.
    EXPECT_TRUE(p.setValue(QDate(2026, 3, 15)));
    EXPECT_EQ(changes, afterFirst);
    // Each text must parse to the date beside it: spaced separators, plain slashes and a Japanese
    // era form.
    const std::pair<const char*, QDate> texts[] = {
        {"2026 / 03 / 01", QDate(2026, 3, 1)},
        {"2026/12/31", QDate(2026, 12, 31)},
        {"令和8年1月2日", QDate(2026, 1, 2)},
    };
    for (const auto& [text, date] : texts) {
        // fromUtf8 is used because the era text is a UTF-8 narrow literal; streaming the text into
        // the expectation names the failing input.
        EXPECT_TRUE(p.setValue(QString::fromUtf8(text))) << text;
        EXPECT_EQ(p.Value(), date) << text;
    }
    const int before = changes;
    // A thirteenth month and non-date text are refused, and so are a date in 1800 and a null
    // QDate.
    EXPECT_FALSE(p.setValue(QStringLiteral("2026/13/01")));
    EXPECT_FALSE(p.setValue(QStringLiteral("売上日")));
    EXPECT_FALSE(p.setValue(QDate(1800, 1, 1)));
    EXPECT_FALSE(p.setValue(QDate()));
    // After four refusals the last accepted value, the one from the era text, is still held.
    EXPECT_EQ(p.Value(), QDate(2026, 1, 2));
    // None of the refused calls emitted Change.
    EXPECT_EQ(changes, before);
}

TEST_F(PickersTest, TheFolderListWalksDownAndUp)
{
    // QTemporaryDir deletes its whole tree when the test ends.
    QTemporaryDir root;
    // mkpath makes both levels in one call, so after the first double-click there is still a child
    // folder to see.
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("年度/2026")));
    // A dot folder that must not appear among the offered folders.
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral(".hidden")));
    // The temporary QFile is closed at the end of the statement, leaving an empty file whose path
    // setPath must refuse.
    QFile(root.path() + QStringLiteral("/file.xlsx")).open(QIODevice::WriteOnly);
    vb::DirListBox dirs;
    int changes = 0;
    QObject::connect(&dirs, &vb::DirListBox::Change, [&] { ++changes; });
    // A file path is refused and emits nothing.
    EXPECT_FALSE(dirs.setPath(root.path() + QStringLiteral("/file.xlsx")));
    EXPECT_EQ(changes, 0);
    // The first real change of folder emits once.
    ASSERT_TRUE(dirs.setPath(root.path()));
    EXPECT_EQ(changes, 1);
    // A trailing slash names the same folder, so the call succeeds without emitting.
    EXPECT_TRUE(dirs.setPath(root.path() + QStringLiteral("/")));  // the same folder
    EXPECT_EQ(changes, 1);
    // the way down from the root, then the folders inside: hidden ones are not offered
    EXPECT_EQ(dirs.List(0), QStringLiteral("/"));
    // With one visible subfolder, the current folder is second from last, in its cleaned form.
    EXPECT_EQ(dirs.List(dirs.ListCount() - 2), QDir::cleanPath(root.path()));
    EXPECT_EQ(dirs.List(dirs.ListCount() - 1), root.path() + QStringLiteral("/年度"));
    // The widget is shown so the simulated mouse events reach rows that are laid out.
    dirs.show();
    // Double-clicking the subfolder's entry opens it; Path follows and the new last entry is that
    // folder's own child.
    ui::doubleClickRow(&dirs, dirs.ListCount() - 1);
    EXPECT_EQ(dirs.Path(), root.path() + QStringLiteral("/年度"));
    EXPECT_EQ(dirs.List(dirs.ListCount() - 1), root.path() + QStringLiteral("/年度/2026"));
    // the parent by the keyboard
    ui::clickRow(&dirs, dirs.ListCount() - 3);
    // Enter on the marked row opens it, as the double-click did.
    ui::enter(&dirs);
    EXPECT_EQ(dirs.Path(), QDir::cleanPath(root.path()));
    // Three changes: the first setPath, the double-click and Enter; the click that only marks a
    // row does not count.
    EXPECT_EQ(changes, 3);
}

// A list of files shows chosen what is chosen: the file the focus marks as the list takes it,
// and the one a key moves the mark to, is the choice (Enter opens it); a choice taken back leaves
// no file marked. The program's file list and the open-file dialog's alike.
TEST_F(PickersTest, AFileListShowsChosenWhatIsChosen)
{
    // Three empty CSV files give both views rows 0 to 2, in name order.
    QTemporaryDir root;
    for (const char* name : {"a.csv", "b.csv", "c.csv"}) QFile(root.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    // The line edit is laid out before the list so that a Tab from it moves focus into the list.
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* list = new vb::FileListBox(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(list);
    list->setPattern(QStringLiteral("*.csv"));
    list->setPath(root.path());
    int opened = 0;
    // Counts opens; Enter on a row is expected to raise DblClick as well.
    QObject::connect(list, &vb::FileListBox::DblClick, [&] { ++opened; });
    window.show();

    // The dialog has no parent, so the unique_ptr owns and deletes it.
    const std::unique_ptr<QFileDialog> dialog(vb::newOpenFileDialog(nullptr, QStringLiteral("開く"), root.path(), QStringLiteral("CSV(*.csv)")));
    dialog->show();
    // The object names are the ones Qt gives the children of its widget-based file dialog.
    auto* tree = dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(tree && nameBox);
    // The wait is bounded: at most 200 rounds of about 10 ms each until the dialog's model shows
    // the three files.
    for (int round = 0; round < 200 && tree->model()->rowCount(tree->rootIndex()) < 3; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);  // the dialog reads the folder apart

    // Each entry pairs a view with the control before it in tab order and a function that reads
    // what that view counts as chosen.
    const struct {
        const char* name;
        QWidget* from;  // the control before the list
        QAbstractItemView* view;
        std::function<QString()> chosen;
    } lists[] = {
        {"file list", before, list, [&] { return list->FileName(); }},
        {"open-file dialog", dialog->findChild<QWidget*>(QStringLiteral("sidebar")), tree, [&] { return nameBox->text(); }},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        // Rows of the current selection, in the selection model's order.
        const auto chosenRows = [&] {
            QList<int> rows;
            for (const QModelIndex& i : l.view->selectionModel()->selectedRows()) rows << i.row();
            return rows;
        };
        // No current row before focus arrives.
        EXPECT_FALSE(l.view->currentIndex().isValid());
        // The Tab from the preceding control must land focus on the view itself.
        ui::tab(l.from);
        ASSERT_EQ(ui::focused(), l.view);
        // Focus entering marks row 0 and also selects it.
        EXPECT_EQ(l.view->currentIndex().row(), 0);
        EXPECT_EQ(chosenRows(), QList<int>{0});
        EXPECT_EQ(l.chosen(), QStringLiteral("a.csv"));
        // The selection is still expected to follow the mark to row 1.
        ui::key(l.view, Qt::Key_Down, Qt::ControlModifier);  // moves the mark alone
        EXPECT_EQ(l.view->currentIndex().row(), 1);
        EXPECT_EQ(chosenRows(), QList<int>{1});
        EXPECT_EQ(l.chosen(), QStringLiteral("b.csv"));
        // A Control-click on the current row takes the choice back; the current index is expected
        // to be cleared too.
        QTest::mouseClick(l.view->viewport(), Qt::LeftButton, Qt::ControlModifier, l.view->visualRect(l.view->currentIndex()).center());
        EXPECT_TRUE(chosenRows().isEmpty());
        EXPECT_FALSE(l.view->currentIndex().isValid());
    }
    // Once both views are checked, clicking row 2 and pressing Enter opens it, raising DblClick
    // exactly once.
    ui::clickRow(list, 2);
    ui::enter(list);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(list->FileName(), QStringLiteral("c.csv"));
}

}  // namespace
