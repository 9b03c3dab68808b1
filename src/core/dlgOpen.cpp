#include "core/dlgOpen.h"

#include "core/amountrefusal.h"
#include "core/connections.h"
#include "core/dlgCarType.h"
#include "core/dlgHajime.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "platform/files/files.h"
#include "platform/forms/filelists.h"
#include "platform/forms/msgbox.h"
#include "workbook/estimatexls.h"

#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The template's name: a copy of it in the estimates folder must not be changed.
const QString kTemplateName = QStringLiteral("newfile.xlsx");
// Estimates of the old program are .xls; they are opened through a converted copy.
const QStringList kWorkbookPatterns = {QStringLiteral("*.xlsx"), QStringLiteral("*.xls")};
}  // namespace

dlgOpen::dlgOpen() : Form("dlgOpen", Kind::Dialog)
{
    setCaption(QStringLiteral("ファイルを開く"));
    Label1 = new vb::Label(QStringLiteral("作成済み見積もりファイルは　　　' Mitsumori '　ﾌｫﾙﾀﾞにあります。"), this);
    File1 = new vb::FileListBox(this);
    File1->setMinimumSize(360, 260);
    OKButton = new vb::CommandButton(QStringLiteral("OK"), this);
    CancelButton = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(File1);
    layout->addLayout(buttons);
    setCancelButton(CancelButton);

    connect(File1, &vb::ListBox::DblClick, this, [this] { File1_DblClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    VB_NAMES(Label1, File1, OKButton, CancelButton);
}

void dlgOpen::Form_Load() { RefreshFileList(); }

void dlgOpen::RefreshFileList()
{
    const QDir folder(files::path(QStringLiteral("Mitsumori")));
    File1->Clear();
    for (const QString& name : folder.entryList(kWorkbookPatterns, QDir::Files, QDir::Name))
        if (files::isSafeFileName(name)) File1->AddItem(name);
    // Nothing is chosen until the user chooses.
    File1->setCurrentRow(-1);
    File1->clearSelection();
}

void dlgOpen::File1_DblClick() { chooseFile(false); }

void dlgOpen::OKButton_Click() { chooseFile(true); }

void dlgOpen::chooseFile(bool byOkButton)
{
    // Only a file the user chose counts: the list's focus alone chooses nothing.
    const QList<QListWidgetItem*> chosen = File1->selectedItems();
    const QString name = chosen.isEmpty() ? QString() : chosen.first()->text();
    if (name.isEmpty()) {
        if (byOkButton)
            vb::MsgBox(QStringLiteral("ファイルがありません。") + vb::vbCrLf + QStringLiteral("選択し直してください。"),
                       vb::vbOKOnly | vb::vbExclamation, QStringLiteral("ファイルがありません"));
        return;
    }
    // An .xls of the old program is opened as its .xlsx copy, which the guard below checks; the
    // template in any letter case is the same file to a shop copying folders about.
    const QString file = IsOldEstimateName(name) ? ConvertedEstimateName(name) : name;
    if (file.compare(kTemplateName, Qt::CaseInsensitive) == 0) {
        vb::MsgBox(QStringLiteral(" このファイルは変更できません。") + vb::vbCrLf +
                       QStringLiteral("変更すると、正しく印刷できない場合があります。"),
                   vb::vbOKOnly | vb::vbCritical, QStringLiteral("警告！"));
        return;
    }
    if (IsOldEstimateName(name) && !openOldEstimate(name)) return;
    if (!OpenEstimateFile(file)) return;

    // A maker or vehicle type the lists no longer hold cannot be used: choose again. Lists that
    // cannot be read say nothing about the choice: it stays, and is checked again where it is
    // used.
    Listing listed = Listing::Listed;
    if (!gMakerDB.isEmpty() || !gCarTable.isEmpty()) {
        db::ReadFailure why;
        listed = MakerListing(gMakerDB, &why);
        if (listed == Listing::Listed) listed = CarTypeListing(gCarTable, &why);
        if (listed == Listing::Unreadable) db::reportFailure(why, Caption());
    }
    if (listed == Listing::NotListed) {
        gMakerDB.clear();
        gMakerName.clear();
        gCarTable.clear();
        gCarTypeName.clear();
    }
    if (gCarTable.isEmpty() && gMakerDB.isEmpty()) dlgCarType::showAs(CarTypeMode::Helper);
    vb::form<frmMitumori>().focusTabStart();
}

// An .xls estimate is opened through its .xlsx copy: made now when there is none; one that
// exists already is the copy made before (and maybe edited since), so it is opened as it is,
// never made again over it.
bool dlgOpen::openOldEstimate(const QString& xlsName)
{
    const QString xlsxName = ConvertedEstimateName(xlsName);
    if (files::exists(files::path(QStringLiteral("Mitsumori/") + xlsxName))) {
        return vb::MsgBox(QStringLiteral("「") + xlsName + QStringLiteral("」を変換したファイル「") + xlsxName + QStringLiteral("」が既にあります。") +
                              vb::vbCrLf + QStringLiteral("「") + xlsxName + QStringLiteral("」を開きますか？"),
                          vb::vbYesNo | vb::vbQuestion) == vb::vbYes;
    }
    // The list is read again after a failure, with nothing chosen.
    const bool converted = ConvertOldEstimateXls(xlsName, xlsxName, QStringLiteral("「") + xlsName + QStringLiteral("」を選んで、") +
                                                                         vb::clickAgainStep(OKButton));
    RefreshFileList();
    return converted;
}

bool dlgOpen::OpenEstimateFile(const QString& name)
{
    // Only a plain name of the estimates folder is ever read.
    if (!files::isSafeFileName(name)) return false;
    showWait();
    Hide();
    setMousePointer(vb::vbHourglass);
    const QString previous = gFileName;
    gFileName = name;
    const bool loaded = LoadEstimateXls();
    if (loaded) {
        gEditMode = true;
        ShowLoadedEstimate();
        vb::form<frmMitumori>().setCaption(vb::applicationTitle() + QStringLiteral(" - ") + gFileName);
    } else {
        // The load service has told the user; nothing was taken over. Offer the list again.
        gFileName = previous;
        gEditMode = false;
    }
    hideWait();
    setMousePointer(vb::vbDefault);
    if (loaded) {
        Unload();
        // A workbook whose totals do not fit an amount shows them empty: say why, once.
        refusedTotals(totals::ofDocument(), QStringLiteral("この見積の合計は表示できません。明細の金額を確かめてください。"));
    } else {
        RefreshFileList();
        Show();
    }
    return loaded;
}

void dlgOpen::backToStart()
{
    vb::form<dlgHajime>().Show();
    gEditMode = false;
}

void dlgOpen::CancelButton_Click()
{
    backToStart();
    Unload();
}

void dlgOpen::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)cancel;
    if (unloadMode == vb::vbFormControlMenu) backToStart();
}
