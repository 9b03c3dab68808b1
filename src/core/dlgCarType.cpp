/*
 * The dialog where the user picks a maker and a vehicle type for the parts catalogue. Form_Load
 * opens CarSet.db and fills both lists from it, and each click writes its choice straight into the
 * global selection. OK becomes enabled once both lists have a choice, and it only unloads the
 * dialog. showAs decides whether the dialog is modal or a road question, and the mode it sets
 * decides what the close box does.
 */
#include "core/dlgCarType.h"

#include "core/connections.h"
#include "core/dlgHajime.h"
#include "core/dlgRato.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "platform/db/report.h"
#include "platform/forms/msgbox.h"

#include <QGridLayout>
#include <QVBoxLayout>

dlgCarType::dlgCarType() : Form("dlgCarType", Kind::Dialog)
{
    setCaption(QStringLiteral("車両選択"));
    Label3 = new vb::Label(QStringLiteral("部品抽出条件を設定します。　各項目必ずを選択してください。"), this);
    Label1 = new vb::Label(QStringLiteral("メーカー選択"), this);
    dlstCarSec = new db::DataList(this);
    Label2 = new vb::Label(QStringLiteral("車両タイプ選択"), this);
    dlstCarType = new db::DataList(this);
    lblM = new vb::Label(QString(), this);
    lblT = new vb::Label(QString(), this);
    OKButton = new vb::CommandButton(QStringLiteral("OK"), this);
    dlstCarSec->setMinimumHeight(220);
    dlstCarType->setMinimumHeight(220);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(dlstCarSec, 1, 0);
    grid->addWidget(dlstCarType, 1, 1);
    grid->addWidget(lblM, 2, 0);
    grid->addWidget(lblT, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addLayout(grid);
    layout->addWidget(OKButton, 0, Qt::AlignRight);
    setMinimumWidth(440);

    connect(dlstCarSec, &vb::ListBox::Click, this, [this] { dlstCarSec_Click(); });
    connect(dlstCarType, &vb::ListBox::Click, this, [this] { dlstCarType_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    // readLists closes both recordsets on any failure, so a closed makers' recordset alone shows
    // the lists are unread; turning to either list then reads them again.
    new db::ReadAgain({dlstCarSec, dlstCarType}, [this] { return !rsCarSec.IsOpen(); }, [this] { readLists(); }, this);
    VB_NAMES(Label3, Label1, dlstCarSec, Label2, dlstCarType, lblM, lblT, OKButton);
}

void dlgCarType::showAs(CarTypeMode mode)
{
    dlgCarType& d = vb::form<dlgCarType>();
    // A dialog already shown modally ignores the request and keeps its mode; otherwise the new
    // mode replaces the old one.
    if (d.isShownModal()) return;
    d.m_mode = mode;
    if (mode == CarTypeMode::NewRoad) ShowRoadQuestion(d);
    else d.Show(vb::vbModal, &vb::form<frmMitumori>());
}

void dlgCarType::Form_Load()
{
    // Stays disabled until a click on each list has filled both m_DBName and m_TName.
    OKButton->setEnabled(false);
    OpenCarSetDB();
    readLists();
}

void dlgCarType::readLists()
{
    // Both lists or neither: a choice needs a maker and a vehicle type. When one cannot be read
    // the lists stay empty, OK stays disabled and the user learns why; turning to a list reads
    // them again.
    if (!gCnCarSet.IsOpen()) OpenCarSetDB();
    const QString types = QStringLiteral("M_TCarType");
    const QString makers = QStringLiteral("M_TCarSec");
    // Short-circuit order: the makers are not opened when the types fail, and both are closed so
    // neither list shows on its own.
    if (!mReads.check(rsCarType.Open(types, gCnCarSet), gCnCarSet, types, &rsCarType) ||
        !mReads.check(rsCarSec.Open(makers, gCnCarSet), gCnCarSet, makers, &rsCarSec)) {
        rsCarType.Close();
        rsCarSec.Close();
        return;
    }
    dlstCarType->setRowSource(&rsCarType, QStringLiteral("Type"), QStringLiteral("TName"));
    dlstCarSec->setRowSource(&rsCarSec, QStringLiteral("Name"), QStringLiteral("DBName"));
}

void dlgCarType::dlstCarSec_Click()
{
    // The bound column (DBName) goes to gMakerDB, which OpenPartsDB accepts only when it is a
    // maker of the list; the shown text goes to gMakerName.
    m_DBName = dlstCarSec->BoundText();
    gMakerDB = m_DBName;
    gMakerName = dlstCarSec->Text();
    lblM->setCaption(QStringLiteral("メーカー名は ") + m_DBName);
    enableOkWhenBothChosen();
}

void dlgCarType::dlstCarType_Click()
{
    m_TName = dlstCarType->BoundText();
    gCarTable = m_TName;
    gCarTypeName = dlstCarType->Text();
    lblT->setCaption(QStringLiteral("車両タイプは ") + m_TName);
    enableOkWhenBothChosen();
}

void dlgCarType::enableOkWhenBothChosen()
{
    // Only ever enables: once both choices are made, OK stays enabled.
    if (!m_DBName.isEmpty() && !m_TName.isEmpty()) OKButton->setEnabled(true);
}

void dlgCarType::OKButton_Click() { Unload(); }

void dlgCarType::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)cancel;
    // Only the close box acts here; OK's Unload passes another mode.
    if (unloadMode != vb::vbFormControlMenu) return;
    // On the new road the close box steps back to the labour rate, as it was given; the
    // estimate stays under way, so ending the program still asks to save it.
    if (m_mode == CarTypeMode::NewRoad && gDocState > DocStateNone) dlgRato::stepBackTo();
}
