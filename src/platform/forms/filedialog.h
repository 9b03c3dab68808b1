#pragma once
// Qt's own windows in Japanese, and the program's open-file dialog.
#include <QString>

class QFileDialog;
class QWidget;

namespace vb {

// Qt's own texts (its dialogs, a text box's context menu, a date picker's calendar) in
// Japanese, whatever language the desktop speaks: Qt's Japanese translation and Japanese as the
// default locale. Called at start; the translation is installed once.
void useJapaneseQtTexts();

// The open-file dialog of the program, not yet shown. Qt's own dialog rather than the
// desktop's, which speaks the desktop's language; its file list writes sizes, kinds and dates
// in Japanese itself, where Qt would write them in the desktop's language (and has no Japanese
// for a folder's kind). filter as Qt takes it: "CSVファイル(*.csv *.CSV)".
QFileDialog* newOpenFileDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter);

// The same dialog, shown modally: the chosen file, or an empty text when cancelled.
QString getOpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter);

}  // namespace vb
