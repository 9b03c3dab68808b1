#include "workbook/dlgOpenXls.h"

#include "core/dlgWait.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/sjis.h"
#include "workbook/workbookfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace xlspath {

namespace {
ProcessStarter g_starter;
}

QString filePath() { return files::path(QStringLiteral("temp/xlsPath.txt")); }

QString firstItem(const QString& text)
{
    QString line = text.section(u'\n', 0, 0);
    if (line.endsWith(u'\r')) line.chop(1);
    int i = 0;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
    if (i < line.size() && line[i] == u'"') {
        const int end = line.indexOf(u'"', i + 1);
        return end < 0 ? line.mid(i + 1) : line.mid(i + 1, end - i - 1);
    }
    const int comma = line.indexOf(u',', i);
    return (comma < 0 ? line.mid(i) : line.mid(i, comma - i)).trimmed();
}

std::optional<QString> read()
{
    QFile f(filePath());
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = f.read(64 * 1024);
    // Written as UTF-8; a file kept from the old program is in Shift-JIS.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) text = vb::fromShiftJis(bytes);
    return firstItem(text);
}

bool write(const QString& program, QString* error)
{
    return files::writeFileAtomic(filePath(), QStringLiteral("\"%1\"\r\n").arg(program).toUtf8(), error);
}

bool isWorkbookName(const QString& path)
{
    return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) || path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive);
}

QString carriedOnIn(const QString& path)
{
    const QFileInfo old(path);
    if (old.suffix().compare(QStringLiteral("xls"), Qt::CaseInsensitive) != 0 || !old.isFile()) return {};
    const QString stem = old.completeBaseName() + QStringLiteral(".xlsx");
    for (const QFileInfo& f : old.dir().entryInfoList(QDir::Files))
        if (f.fileName().compare(stem, Qt::CaseInsensitive) == 0) return f.filePath();
    return {};
}

void setProcessStarter(ProcessStarter starter) { g_starter = std::move(starter); }

bool startProgram(const QString& program, const QStringList& arguments)
{
    // Straight to the program, never through a shell: blanks, quotes and commas in the paths
    // stay part of them.
    return g_starter ? g_starter(program, arguments) : files::startDetached(program, arguments);
}

}  // namespace xlspath

dlgOpenXls::dlgOpenXls() : Form("dlgOpenXls", Kind::Dialog)
{
    setCaption(QStringLiteral("売上表を開く"));
    Dir1 = new vb::DirListBox(this);
    Dir1->setMinimumSize(280, 280);
    File1 = new vb::FileListBox(this);
    File1->setMinimumSize(280, 280);
    File1->setPattern(QStringLiteral("*.xlsx;*.xls"));
    OKButton = new vb::CommandButton(QStringLiteral("開く"), this);
    CancelButton = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdXlsPath = new vb::CommandButton(QStringLiteral("表計算ソフト設定"), this);
    Label1 = new vb::Label(QStringLiteral("表計算ソフト（LibreOffice）のコマンド"), this);
    txtFname = new vb::TextBox(this);
    txtFname->setMinimumWidth(420);
    cmdPathOK = new vb::CommandButton(QStringLiteral("Path設定OK"), this);
    Label2 = new vb::Label(QStringLiteral("表計算ソフトを起動するためにコマンドまたはそのフルパスを設定し直さなければ作動しないことがあります。"), this);
    Label2->setWordWrap(true);
    lblCarriedOn = new vb::Label(QString(), this);
    lblCarriedOn->setWordWrap(true);
    lblCarriedOn->setVisible(false);
    for (auto* b : {OKButton, CancelButton, cmdXlsPath, cmdPathOK}) b->setMinimumSize(110, 32);

    auto* lists = new QHBoxLayout;
    lists->addWidget(Dir1, 1);
    lists->addWidget(File1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch(1);
    buttons->addWidget(cmdXlsPath);
    lists->addLayout(buttons);

    auto* path = new QGridLayout;
    path->addWidget(Label1, 0, 0);
    path->addWidget(txtFname, 1, 0);
    path->addWidget(cmdPathOK, 1, 1);
    path->addWidget(Label2, 2, 0, 1, 2);
    path->setColumnStretch(0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(lblCarriedOn);
    layout->addLayout(path);
    setCancelButton(CancelButton);

    const std::vector<QWidget*> order = {Dir1, File1, OKButton, CancelButton, cmdXlsPath, txtFname, cmdPathOK};
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    VB_NAMES(Dir1, File1, OKButton, CancelButton, cmdXlsPath, Label1, txtFname, cmdPathOK, Label2, lblCarriedOn);

    connect(Dir1, &vb::DirListBox::Change, this, [this] { Dir1_Change(); });
    connect(File1, &vb::FileListBox::DblClick, this, [this] { File1_DblClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(cmdXlsPath, &QPushButton::clicked, this, [this] { cmdXlsPath_Click(); });
    connect(cmdPathOK, &QPushButton::clicked, this, [this] { cmdPathOK_Click(); });
    // Enter in the path box saves it, as the button beside it does.
    txtFname->onKeyPress = [this](int& key) {
        if (key == 13 && cmdPathOK->isVisible()) {
            key = 0;
            cmdPathOK_Click();
        }
    };
}

void dlgOpenXls::Form_Load()
{
    Dir1->setPath(files::programFolder());
    Dir1_Change();
    LoadXlsPath();
    ShowOpenMode();
}

void dlgOpenXls::Dir1_Change()
{
    File1->setPath(Dir1->Path());
    ShowCarriedOn();
}

void dlgOpenXls::ShowCarriedOn()
{
    constexpr int kNamed = 3;  // more would crowd the dialog
    QStringList lines;
    int more = 0;
    for (int i = 0; i < File1->ListCount(); ++i) {
        const QString old = File1->List(i);
        const QString current = xlspath::carriedOnIn(File1->Path() + u'/' + old);
        if (current.isEmpty()) continue;
        if (lines.size() == kNamed) {
            ++more;
            continue;
        }
        lines << QStringLiteral("「") + old + QStringLiteral("」は前の形式のファイルで、その後の売上は「") + QFileInfo(current).fileName() +
                     QStringLiteral("」に入っています。");
    }
    if (more) lines << QStringLiteral("ほかに %1 件、同じように .xlsx に引き継がれた .xls があります。").arg(more);
    lblCarriedOn->setCaption(lines.join(u'\n'));
    lblCarriedOn->setVisible(!lines.isEmpty());
}

void dlgOpenXls::ShowOpenMode()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Dir1, File1, OKButton, CancelButton}) w->setEnabled(true);
    cmdXlsPath->setVisible(true);
    txtFname->setEnabled(false);
    cmdPathOK->setVisible(false);
}

void dlgOpenXls::ShowPathMode()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Dir1, File1, OKButton, CancelButton}) w->setEnabled(false);
    cmdXlsPath->setVisible(false);
    txtFname->setEnabled(true);
    cmdPathOK->setVisible(true);
    txtFname->setFocus(Qt::OtherFocusReason);
    txtFname->selectAll();
}

void dlgOpenXls::LoadXlsPath()
{
    // Without a path file the spreadsheet program is LibreOffice, found on the PATH.
    const QString program = xlspath::read().value_or(xlspath::kDefaultProgram);
    txtFname->setText(program);
    mXlsPath = program;
}

void dlgOpenXls::SaveXlsPath()
{
    const QString program = txtFname->Text();
    QString why;
    // The dialog goes back to opening files: saving again is the setting button, then this one.
    if (!xlspath::write(program, &why))
        vb::MsgBox(xlspath::filePath() + QStringLiteral("に保存できませんでした。") + vb::vbCrLf +
                       QStringLiteral("設定したパスは、この画面を閉じるまで使われます。") + vb::vbCrLf +
                       vb::reasonLines(vb::withOwnStep(
                           why, QStringLiteral("「") + cmdXlsPath->Caption() + QStringLiteral("」をクリックして、もう一度「") +
                                    cmdPathOK->Caption() + QStringLiteral("」をクリックしてください"))),
                   vb::vbOKOnly | vb::vbExclamation, QStringLiteral("設定エラー"));
    mXlsPath = program;
}

void dlgOpenXls::cmdPathOK_Click()
{
    // A quote would end the item early when the file is read back.
    if (txtFname->Text().contains(u'"')) {
        vb::MsgBox(QStringLiteral("パスに「\"」は使えません。"), vb::vbOKOnly | vb::vbExclamation, QStringLiteral("設定エラー"));
        return;
    }
    SaveXlsPath();
    ShowOpenMode();
}

void dlgOpenXls::OKButton_Click()
{
    const QString folder = File1->Path();
    const QString name = File1->FileName();
    const QString path = folder + QStringLiteral("/") + name;
    // With no name chosen the folder stands for the file, as long as it holds any file.
    const bool exists = name.isEmpty() ? !QDir(folder).entryList(QDir::Files).isEmpty() : QFileInfo(path).isFile();
    if (!exists) return;
    // An old workbook carried on in an .xlsx holds none of the later sales: the clerk is told
    // which is which, and the current one is offered first.
    if (const QString current = xlspath::carriedOnIn(path); !current.isEmpty()) {
        const QString oldName = QStringLiteral("「") + name + QStringLiteral("」");
        const QString newName = QStringLiteral("「") + QFileInfo(current).fileName() + QStringLiteral("」");
        const int answer = vb::MsgBox(oldName + QStringLiteral("は前の形式のファイルで、") + vb::vbCrLf +
                                          QStringLiteral(".xlsx に引き継いでからの売上は入っていません。") + vb::vbCrLf +
                                          QStringLiteral("今の売上は") + newName + QStringLiteral("にあります。") + vb::vbCrLf + newName +
                                          QStringLiteral("を開きますか？") + vb::vbCrLf + QStringLiteral("（いいえ：前の形式の") + oldName +
                                          QStringLiteral("を開きます）"),
                                      vb::vbYesNoCancel | vb::vbQuestion, Caption());
        if (answer == vb::vbCancel) {
            File1->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (answer == vb::vbYes) {
            OpenXlsInExcel(current);
            return;
        }
    }
    OpenXlsInExcel(path);
}

void dlgOpenXls::OpenXlsInExcel(const QString& path)
{
    // A lock a killed LibreOffice left behind is removed first, or the next posting would stop at
    // it; kept, nothing is opened and the dialog stays. A file someone has open LibreOffice shows,
    // or says who has it, itself (the posting offers to take over another computer's lock).
    if (xlspath::isWorkbookName(path) && workbookfiles::lockOn(path) == workbookfiles::Lock::LeftBehind &&
        workbookfiles::removeLockLeftBehind(path, QStringLiteral("開きますか？"), Caption()) == workbookfiles::Lock::LeftBehind)
        return;
    showWait();
    Hide();
    setMousePointer(vb::vbHourglass);
    if (!mXlsPath.isEmpty()) {
        if (xlspath::isWorkbookName(path) && !xlspath::startProgram(mXlsPath, {path})) {
            hideWait();
            // The dialog closes after this: it is opened again by the start dialog's button of
            // the same name.
            vb::MsgBox(mXlsPath + QStringLiteral("を起動できませんでした。") + vb::vbCrLf + QStringLiteral("「") + Caption() +
                           QStringLiteral("」をクリックし、「") + cmdXlsPath->Caption() +
                           QStringLiteral("」で表計算ソフトのコマンドを設定してください。"),
                       vb::vbOKOnly | vb::vbExclamation, QStringLiteral("設定エラー"));
        }
    } else {
        hideWait();
        vb::MsgBox(QStringLiteral("表計算ソフトのコマンドが設定されてません｡設定してください｡"), vb::vbOKOnly | vb::vbExclamation,
                   QStringLiteral("設定エラー"));
    }
    hideWait();
    setMousePointer(vb::vbDefault);
    Unload();
}
