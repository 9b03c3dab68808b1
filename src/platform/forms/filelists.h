#pragma once
// The folder list and the file list. The folder list shows the way from the root down to the
// current folder and the folders inside it; opening an entry (double-click, or Enter) makes it
// the current folder and runs Change. The file list shows the files of one folder that match
// its pattern; a double-click (or Enter) on a name runs DblClick.
#include "platform/forms/controls.h"

#include <QAbstractItemView>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace vb {

// Keeps what a list of files shows chosen and what is chosen one: the item the focus marks (a
// list that takes the focus marks its first item, a key may move only the mark) is chosen, and
// a choice taken back leaves no item marked. So OK, or Enter, opens what the list shows.
void chooseWhatTheFocusMarks(QAbstractItemView* view);

class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);

    QString Path() const { return m_path; }
    // Change runs only when the folder differs; a path that is no folder is refused.
    bool setPath(const QString& path);
    // Reads the folder again (folders made or removed meanwhile).
    void Refresh();
    // The folder of an entry (0-based), "" outside the list.
    QString List(int index) const;
    int ListCount() const { return count(); }

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void openEntry(QListWidgetItem* item);
    QString m_path;
};

// A list (see ListBox: ListIndex is the chosen file, Click runs when one is chosen). The item
// the focus marks is the chosen one (chooseWhatTheFocusMarks).
class FileListBox : public ListBox {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    QString Path() const { return m_path; }
    void setPath(const QString& path);
    // Name patterns separated by ";" ("*.xlsx;*.xls"); letter case is ignored.
    QString Pattern() const { return m_pattern; }
    void setPattern(const QString& pattern);
    void Refresh();

    // The chosen name ("" when none is chosen).
    QString FileName() const { return Text(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
};

}  // namespace vb
