/*
 * Lists folders and the files of one folder, and keeps a view's current item and its selection
 * together. DirListBox rebuilds its list in Refresh from m_path. Each item keeps its full folder
 * path under kPathRole, so opening an item only passes that path back to setPath, which then
 * refreshes and runs Change. FileListBox lists again on every setPath or setPattern, and Enter on
 * a chosen file runs DblClick. chooseWhatTheFocusMarks connects to a view's selection model, so it
 * needs a view that has its model set.
 */
#include "platform/forms/filelists.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

namespace vb {

namespace {

// Item data role holding an entry's full folder path; the shown text is only the indented name.
constexpr int kPathRole = Qt::UserRole;

// Both the main Return key and the keypad Enter key open an entry.
bool isOpenKey(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

}  // namespace

// The handlers take the view as their context, so they are disconnected when the view is
// destroyed.
void chooseWhatTheFocusMarks(QAbstractItemView* view)
{
    QItemSelectionModel* selection = view->selectionModel();
    if (!selection) return;
    // An item marked (by the focus, or by a key that moves only the mark) is chosen.
    QObject::connect(selection, &QItemSelectionModel::currentChanged, view, [selection](const QModelIndex& current) {
        // The check skips a current item that is already selected. ClearAndSelect with Rows
        // selects the whole row, so a view with several columns marks the name, size and date
        // cells together.
        if (current.isValid() && !selection->isSelected(current))
            selection->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
    // With no choice left, no item stays marked.
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, view, [selection] {
        // NoUpdate moves the current index without touching the selection. An invalid current
        // index is also skipped by the other handler, so clearing does not select again.
        if (!selection->hasSelection() && selection->currentIndex().isValid())
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    });
}

// --- DirListBox

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { openEntry(item); });
}

// A relative path is resolved against the working directory. cleanPath folds "." and ".." and
// repeated separators, so "/data/x/../y" and "/data/y" count as the same folder and run no Change.
bool DirListBox::setPath(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.isDir()) return false;
    const QString clean = QDir::cleanPath(fi.absoluteFilePath());
    if (clean == m_path) return true;
    m_path = clean;
    Refresh();
    emit Change();
    return true;
}

void DirListBox::Refresh()
{
    // An empty m_path, before any setPath, leaves the list empty.
    clear();
    if (m_path.isEmpty()) return;
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The way down from the root, then the folders inside the current one.
    QStringList chain;
    // Climbs with cdUp from the current folder to the root. prepend keeps the root first:
    // "/home/u/docs" gives "/", "/home", "/home/u", "/home/u/docs".
    for (QDir d(m_path);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp()) break;
    }
    int depth = 0;
    for (const QString& folder : chain) {
        // A root has an empty file name, so its whole path ("/" or "C:/") is shown instead.
        const QString name = QDir(folder).isRoot() ? folder : QFileInfo(folder).fileName();
        // Each level is indented by two more spaces. After the loop depth equals the chain length,
        // so subfolders sit one level below the current folder.
        auto* item = new QListWidgetItem(openIcon, QString(depth * 2, u' ') + name, this);
        item->setData(kPathRole, folder);
        item->setToolTip(folder);
        ++depth;
    }
    // The current folder is the last chain item, and it is marked before the subfolders are added.
    setCurrentRow(count() - 1);
    const QDir current(m_path);
    for (const QString& sub : current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(closedIcon, QString(depth * 2, u' ') + sub, this);
        item->setData(kPathRole, current.filePath(sub));
        item->setToolTip(current.filePath(sub));
    }
}

// An index outside the list returns an empty text.
QString DirListBox::List(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->data(kPathRole).toString() : QString();
}

void DirListBox::openEntry(QListWidgetItem* item)
{
    if (!item) return;
    // A folder removed since the last Refresh is refused by setPath and the list stays as it was.
    setPath(item->data(kPathRole).toString());
}

void DirListBox::keyPressEvent(QKeyEvent* e)
{
    // Enter opens only when an item is current; other keys go to QListWidget.
    if (isOpenKey(e) && currentItem()) {
        openEntry(currentItem());
        e->accept();
        return;
    }
    QListWidget::keyPressEvent(e);
}

// --- FileListBox

FileListBox::FileListBox(QWidget* parent) : ListBox(parent) { chooseWhatTheFocusMarks(this); }

// An empty path clears the list. A path that names no existing folder also leaves it empty,
// because QDir lists nothing there.
void FileListBox::setPath(const QString& path)
{
    // The path is not checked to be a folder; it is only made absolute and cleaned.
    m_path = path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    Refresh();
}

void FileListBox::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    Refresh();
}

void FileListBox::Refresh()
{
    Clear();
    if (m_path.isEmpty()) return;
    QDir dir(m_path);
    // Empty parts are dropped, so "*.xlsx;;*.xls;" gives two filters.
    dir.setNameFilters(m_pattern.split(u';', Qt::SkipEmptyParts));
    // Hidden files (the lock files of an open workbook among them) are not offered.
    dir.setFilter(QDir::Files);
    // QDir::Files without QDir::Hidden lists only visible regular files, sorted by name without
    // regard to letter case.
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    addItems(dir.entryList());
}

void FileListBox::keyPressEvent(QKeyEvent* e)
{
    // Enter acts as a double-click only while a file is chosen; otherwise the key goes to ListBox.
    if (isOpenKey(e) && ListIndex() >= 0) {
        emit DblClick();
        e->accept();
        return;
    }
    ListBox::keyPressEvent(e);
}

}  // namespace vb
