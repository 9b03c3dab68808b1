/*
 * Builds a number plate text from a place chosen in a list read from TourokuDB and three typed
 * parts, showing it in lbl2 as each part changes. OK writes that text into the customer register's
 * txtTouroku when the register is loaded, and 登録地追加 opens the place editor over this dialog. The
 * place list is read read-only, on load and again when the list is opened while still unread.
 */
#include "customers/dlgTouroku.h"

#include "core/document.h"
#include "core/inputhelpers.h"
#include "core/textlimits.h"
#include "customers/dlgNewTouroku.h"
#include "customers/frmKokyaku.h"
#include "platform/db/report.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

dlgTouroku::dlgTouroku() : Form("dlgTouroku", Kind::Dialog)
{
    setCaption(QStringLiteral("登録番号"));
    cboT1 = new db::DataCombo(db::DataCombo::DropDownList, this);
    txtT2 = new vb::TextBox(this);
    txtT3 = new vb::TextBox(this);
    txtT4 = new vb::TextBox(this);
    OKButton = new vb::CommandButton(QStringLiteral("OK"), this);
    CancelButton = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdTuika = new vb::CommandButton(QStringLiteral("登録地追加"), this);
    lbl2 = new vb::Label(QString(), this);
    VB_NAMES(cboT1, txtT2, txtT3, txtT4, OKButton, CancelButton, cmdTuika, lbl2);

    // The lengths 3, 1 and 4 hold the class number, the kana and the serial of the plate.
    limitTypedLength(txtT2, 3);
    limitTypedLength(txtT3, 1);
    limitTypedLength(txtT4, 4);
    preferLatinInput(txtT2);
    preferLatinInput(txtT4);
    cboT1->setMinimumContentsLength(8);
    for (auto* box : {txtT2, txtT3, txtT4}) box->setMaximumWidth(70);
    QFont big = lbl2->font();
    big.setPointSize(big.pointSize() + 4);
    lbl2->setFont(big);
    lbl2->setMinimumHeight(34);
    lbl2->setStyleSheet(QStringLiteral("border: 1px solid #aab4c0; background: #f4f6f8; padding: 2px 6px;"));

    auto* parts = new QHBoxLayout;
    parts->addWidget(cboT1);
    parts->addWidget(txtT2);
    parts->addWidget(txtT3);
    parts->addWidget(txtT4);
    parts->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdTuika);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("登録番号を入力してください。"), this));
    root->addLayout(parts);
    root->addWidget(lbl2);
    root->addLayout(buttons);
    setMinimumWidth(420);
    setCancelButton(CancelButton);

    setTabOrder(cboT1, txtT2);
    setTabOrder(txtT2, txtT3);
    setTabOrder(txtT3, txtT4);
    setTabOrder(txtT4, OKButton);
    setTabOrder(OKButton, CancelButton);
    setTabOrder(CancelButton, cmdTuika);

    new db::ReadAgain({cboT1}, [this] { return !rsTouroku.IsOpen(); }, [this] { readPlaces(); }, this, db::ReadAgain::StaysClosed);
    // Every part recomposes the whole text, so 品川, 300, あ and 12 give 品川300あ12; an empty part adds
    // nothing.
    connect(cboT1, &vb::ComboBox::Click, this, [this] { Compose(); });
    connect(txtT3, &vb::TextBox::Change, this, [this] { Compose(); });
    for (vb::TextBox* digits : {txtT2, txtT4})
        connect(digits, &vb::TextBox::Change, this, [this, digits] {
            Compose();
            KeepNumeric(digits);
        });
    for (vb::TextBox* box : {txtT2, txtT3, txtT4})
        connect(box, &vb::TextBox::GotFocus, this, [box] { SelectAllText(box); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(cmdTuika, &QPushButton::clicked, this, [this] { cmdTuika_Click(); });
}

void dlgTouroku::Form_Load() { readPlaces(); }

// A place list that cannot be read (another program holds the settings database, or it is
// missing) is said and stays empty; the number can still be typed. Opening the list again reads
// it again, and a list that still cannot be read does not open.
void dlgTouroku::readPlaces()
{
    if (!mReads.open(cnSetting, QStringLiteral("temp\\SettingDB.mdb"), rsTouroku, QStringLiteral("TourokuDB"),
                     db::Connection::ReadOnly))
        return;
    cboT1->setRowSource(&rsTouroku, QStringLiteral("Touroku"));
    // No place is chosen after a read, so the plate starts without one until the user picks it.
    cboT1->setListIndex(-1);
}

void dlgTouroku::Form_Unload(bool& cancel)
{
    (void)cancel;
    rsTouroku.Close();
    cnSetting.Close();
}

void dlgTouroku::Compose() { lbl2->setCaption(cboT1->Text() + txtT2->Text() + txtT3->Text() + txtT4->Text()); }

void dlgTouroku::OKButton_Click()
{
    // Without a loaded register the text goes nowhere; the dialog closes either way, and an empty
    // composition writes an empty number.
    if (auto* register_ = vb::FormRegistry::instance().loaded<frmKokyaku>()) register_->txtTouroku->setText(lbl2->Caption());
    Unload();
}

void dlgTouroku::CancelButton_Click() { Unload(); }

void dlgTouroku::cmdTuika_Click()
{
    // The place editor opens over this dialog and returns to it; places it adds appear here
    // the next time the dialog opens.
    gFromSetting = false;
    vb::form<dlgNewTouroku>().Show(vb::vbModal, this);
}
