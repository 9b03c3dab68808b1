#include "core/dlgFname.h"

#include "core/dlgDay.h"
#include "core/dlgHajime.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "core/inputhelpers.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "workbook/estimatexls.h"

#include <QHBoxLayout>
#include <utility>
#include <QVBoxLayout>

namespace {
// Longest name the file systems we run on accept, in bytes.
constexpr int kMaxFileNameBytes = 255;
const QString kTitle = QStringLiteral("ファイル名");
// The next load is SaveUnderAnotherName's, and what it came to.
bool g_anotherNameNext = false;
bool g_savedUnderAnotherName = false;
}  // namespace

dlgFname::dlgFname() : Form("dlgFname", Kind::Dialog)
{
    setCaption(QStringLiteral("ファイル名"));
    txtFname = new vb::TextBox(this);
    txtFname->setText(QStringLiteral("新規ファイル"));
    lblFname = new vb::Label(QString(), this);
    OKButton = new vb::CommandButton(QStringLiteral("OK"), this);
    CancelButton = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    txtFname->setMinimumWidth(300);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtFname);
    layout->addWidget(lblFname);
    layout->addLayout(buttons);
    setCancelButton(CancelButton);

    connect(txtFname, &vb::TextBox::Change, this, [this] { txtFname_Change(); });
    connect(txtFname, &vb::TextBox::GotFocus, this, [this] { txtFname_GotFocus(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    VB_NAMES(txtFname, lblFname, OKButton, CancelButton);
}

void dlgFname::Form_Load()
{
    // The road is the one the dialog was opened on, whatever the main form does meanwhile.
    m_anotherName = std::exchange(g_anotherNameNext, false);
    m_saveRoad = !m_anotherName && gDocState == DocStateNamed;
    if (gDocState == DocStateNew && !m_anotherName) {
        MakeFileName();
    } else if (gDocState == DocStateNamed || m_anotherName) {
        txtFname->setText(gFileName);
        lblFname->setCaption(gFileName);
    }
}

void dlgFname::Form_Activate() { txtFname->SetFocus(); }

void dlgFname::MakeFileName()
{
    lblFname->setCaption(txtFname->Text() + vb::Format(vb::today(), QStringLiteral("yymmdd")) + QStringLiteral(".xlsx"));
}

void dlgFname::txtFname_Change() { MakeFileName(); }

void dlgFname::txtFname_GotFocus() { SelectAllText(txtFname); }

bool dlgFname::acceptName()
{
    // The workbook goes into Mitsumori/ under exactly this name: nothing else is accepted.
    const QString name = lblFname->Caption();
    QString refusal;
    if (txtFname->Text().trimmed().isEmpty() || name.isEmpty())
        refusal = QStringLiteral("ファイル名を入力してください。");
    else if (!files::isSafeFileName(name))
        refusal = QStringLiteral("ファイル名に使えない文字が含まれています。") + vb::vbCrLf +
                  QStringLiteral("「/」「\\」「..」や制御文字を使わずに入力し直してください。");
    else if (name.startsWith(u'.'))  // a hidden file the open dialog would never list
        refusal = QStringLiteral("ファイル名の先頭に「.」は使えません。") + vb::vbCrLf + QStringLiteral("入力し直してください。");
    else if (name.toUtf8().size() > kMaxFileNameBytes)
        refusal = QStringLiteral("ファイル名が長すぎます。") + vb::vbCrLf + QStringLiteral("短くして入力し直してください。");
    if (refusal.isEmpty()) return true;
    vb::MsgBox(refusal, vb::vbOKOnly | vb::vbExclamation, kTitle);
    SelectAllText(txtFname);
    return false;
}

void dlgFname::OKButton_Click()
{
    if (!acceptName()) return;
    setMousePointer(vb::vbHourglass);
    showWait();
    if (!m_saveRoad && !m_anotherName) {
        Hide();
        gFileName = lblFname->Caption();
        gDocState = DocStateNamed;
        setMousePointer(vb::vbDefault);
        dlgDay::showAs(DayMode::NewRoad, &vb::form<frmMitumori>());
        hideWait();
        Unload();
        vb::form<frmMitumori>().setCaption(vb::applicationTitle() + QStringLiteral(" - ") + gFileName);
        return;
    }
    const QString previous = gFileName;
    gFileName = lblFname->Caption();
    // A save that fails leaves this dialog open: its OK saves again.
    const bool saved = SaveEstimateXls(vb::clickAgainStep(OKButton));
    setMousePointer(vb::vbDefault);
    hideWait();
    if (saved && m_anotherName) {
        g_savedUnderAnotherName = true;
        Unload();
        vb::form<frmMitumori>().setCaption(vb::applicationTitle() + QStringLiteral(" - ") + gFileName);
        return;
    }
    if (saved) {
        vb::UnloadAllForms();
        return;
    }
    // Nothing was written (declined or failed, the user has been told): the dialog stays open
    // and the document under way keeps its old name; the user can try again or cancel.
    gFileName = previous;
}

bool dlgFname::SaveUnderAnotherName()
{
    if (vb::isLoaded<dlgFname>() && vb::form<dlgFname>().isVisible()) {
        dlgFname& open = vb::form<dlgFname>();
        open.txtFname->SetFocus();
        SelectAllText(open.txtFname);
        return false;
    }
    if (vb::isLoaded<dlgFname>()) vb::form<dlgFname>().Unload();
    g_anotherNameNext = true;
    g_savedUnderAnotherName = false;
    frmMitumori* main = vb::FormRegistry::instance().loaded<frmMitumori>();
    vb::form<dlgFname>().Show(vb::vbModal, main && main->isVisible() ? main : nullptr);
    g_anotherNameNext = false;
    return std::exchange(g_savedUnderAnotherName, false);
}

void dlgFname::cancelRoad()
{
    // On the save roads the document stays named: the next end still asks before anything is lost.
    if (m_saveRoad || m_anotherName) return;
    AbandonNewEstimate();
}

void dlgFname::CancelButton_Click()
{
    cancelRoad();
    Unload();
}

void dlgFname::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)cancel;
    if (unloadMode == vb::vbFormControlMenu) cancelRoad();
}
