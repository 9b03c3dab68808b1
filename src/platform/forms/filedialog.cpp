/*
 * Builds the program's open-file dialog on Qt's own widgets, not the desktop's, and switches Qt's
 * texts and default locale to Japanese. newOpenFileDialog sets up the dialog: it puts a proxy
 * model in front of the file list that rewrites the size, kind and date columns, widens the
 * columns, splits the space beside the list, and makes the marked file the chosen one through
 * chooseWhatTheFocusMarks. getOpenFileName shows that dialog modally and returns the first chosen
 * path. Each column text is read through the proxy's data() as the view paints.
 */
#include "platform/forms/filedialog.h"

#include "platform/forms/filelists.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QSplitter>
#include <QTranslator>
#include <QTreeView>

namespace vb {

namespace {

// A new Japan-Japanese locale object on each call; nothing is cached.
QLocale japanese() { return QLocale(QLocale::Japanese, QLocale::Japan); }

// The size, kind and date columns of the file list, written as a Japanese desktop writes them.
class JapaneseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only display texts of columns 1 to 3 are rewritten, and only when the source is a
    // QFileSystemModel; names, icons and every other role pass through unchanged.
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The cast fails, and the proxy passes everything through, when the source is another
        // model or is not set yet.
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() == 0) return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QFileInfo info = files->fileInfo(source);
        switch (index.column()) {
        case 1:
            if (info.isDir()) return QString();
            // Sizes round up to whole kilobytes, grouped as the Japanese locale writes numbers: 0
            // bytes gives "0 KB", 1 byte gives "1 KB", 1025 bytes gives "2 KB", 12,345,678 bytes
            // gives "12,057 KB".
            return japanese().toString((info.size() + 1023) / 1024) + QStringLiteral(" KB");
        case 2:
            if (info.isDir()) return QStringLiteral("フォルダー");
            if (info.suffix().isEmpty()) return QStringLiteral("ファイル");
            // The kind is the upper-cased suffix, so "report.xlsx" shows as "XLSX ファイル".
            return info.suffix().toUpper() + QStringLiteral(" ファイル");
        case 3:
            return japanese().toString(files->lastModified(source), QStringLiteral("yyyy/MM/dd H:mm"));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

}  // namespace

// The default locale is set on every call. The translator is created only once, and only once an
// application object exists, so a call made before the application is built changes the locale
// only and a later call still installs the translation.
void useJapaneseQtTexts()
{
    QLocale::setDefault(japanese());
    static QTranslator* qtTexts = nullptr;
    if (qtTexts || !qApp) return;
    qtTexts = new QTranslator(qApp);
    // When Qt's Japanese catalogue is not found in the translations folder, the translator is
    // still kept, so later calls don't try again and Qt's texts stay untranslated.
    if (qtTexts->load(japanese(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);
}

QFileDialog* newOpenFileDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    auto* dialog = new QFileDialog(parent, title, folder, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setProxyModel(new JapaneseFileColumns(dialog));
    // Room for the Japanese kinds and dates, and for the places beside the list.
    dialog->resize(820, 480);
    // The widgets are looked up by the object names Qt's own dialog gives them; when one is not
    // found, Qt's own sizes stay.
    if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        const QFontMetrics fm(list->font());
        // Column 0 (the name) gets the width of 28 "x" characters; columns 2 and 3 fit their
        // longest usual text plus 24 pixels of margin.
        list->header()->resizeSection(0, fm.horizontalAdvance(QString(28, u'x')));
        list->header()->resizeSection(2, fm.horizontalAdvance(QStringLiteral("XLSX ファイル")) + 24);
        list->header()->resizeSection(3, fm.horizontalAdvance(QStringLiteral("0000/00/00 00:00")) + 24);
    }
    if (auto* splitter = dialog->findChild<QSplitter*>(QStringLiteral("splitter"))) splitter->setSizes({170, 650});
    // The file the list marks is the one in the name box, which 開く opens (the two views of the
    // list share their choice).
    const QItemSelectionModel* kept = nullptr;
    // When both views use one selection model, the second is skipped so the same handlers are not
    // connected twice.
    for (const char* name : {"treeView", "listView"}) {
        auto* view = dialog->findChild<QAbstractItemView*>(QString::fromLatin1(name));
        if (!view || view->selectionModel() == kept) continue;
        chooseWhatTheFocusMarks(view);
        kept = view->selectionModel();
    }
    return dialog;
}

QString getOpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    QFileDialog* dialog = newOpenFileDialog(parent, title, folder, filter);
    QString chosen;
    // A cancelled dialog, or an accepted one with no file, leaves the result empty.
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) chosen = dialog->selectedFiles().constFirst();
    // The dialog is deleted here and not left to its parent, so each call frees its own dialog.
    delete dialog;
    return chosen;
}

}  // namespace vb
