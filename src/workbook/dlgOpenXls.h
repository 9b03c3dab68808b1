#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/filelists.h"
#include "platform/forms/form.h"

#include <QStringList>
#include <functional>
#include <optional>

// Opens a sales workbook (or any workbook) in the spreadsheet program, started as a program of
// its own with the workbook as its argument. The program's path is kept in temp/xlsPath.txt and
// set in the same dialog.
class dlgOpenXls : public vb::Form {
    Q_OBJECT
public:
    dlgOpenXls();

    void Form_Load() override;

    void ShowOpenMode();
    void ShowPathMode();
    void LoadXlsPath();
    void SaveXlsPath();
    void OpenXlsInExcel(const QString& path);

    void Dir1_Change();
    // Under the lists: which old-format workbooks (.xls) of the folder shown were carried on in
    // an .xlsx beside them, and so hold none of the later sales; hidden when none were.
    void ShowCarriedOn();
    void File1_DblClick() { OKButton_Click(); }
    void OKButton_Click();
    void CancelButton_Click() { Unload(); }
    void cmdXlsPath_Click() { ShowPathMode(); }
    void cmdPathOK_Click();

    QString mXlsPath;

    vb::DirListBox* Dir1;
    vb::FileListBox* File1;
    vb::CommandButton* OKButton;
    vb::CommandButton* CancelButton;
    vb::CommandButton* cmdXlsPath;
    vb::Label* Label1;
    vb::TextBox* txtFname;
    vb::CommandButton* cmdPathOK;
    vb::Label* Label2;
    vb::Label* lblCarriedOn;
};

namespace xlspath {

// The program started when nothing else is set.
inline const QString kDefaultProgram = QStringLiteral("soffice");

QString filePath();  // temp/xlsPath.txt in the program folder
// The first item of the file: a quoted item is the text between its quotes; an unquoted one
// ends at the first comma or the line's end, leading blanks dropped. nullopt: no file.
std::optional<QString> read();
// One quoted item and CR LF, by temporary file and rename.
bool write(const QString& program, QString* error = nullptr);
// The first item of the file's text.
QString firstItem(const QString& text);

// Workbooks the spreadsheet program is started on: names ending in ".xlsx" or ".xls".
bool isWorkbookName(const QString& path);

// The workbook that carries on an old-format one: for "<name>.xls" the "<name>.xlsx" beside it,
// when there is one (the program converts an old sales ledger so, and posts into the copy from
// then on); "" for any other path.
QString carriedOnIn(const QString& path);

// Starts a program without waiting for it; tests put a recorder here.
using ProcessStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
void setProcessStarter(ProcessStarter starter);  // nullptr: the real one
bool startProgram(const QString& program, const QStringList& arguments);

}  // namespace xlspath
