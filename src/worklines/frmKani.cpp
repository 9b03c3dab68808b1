/*
 * Prices one simple-repair or full-painting job. Form_Load copies the work class, both vehicle
 * classes and the colour from the globals that dlgSSelect and dlgCar write, and shows them as
 * keys. For full painting it disables the part pictures and shows the price for part code 0; for
 * any other class it enables them. A picture click sets the part code and shows the first price
 * row for the combination. OK refuses a price that is not whole yen, writes the row into the
 * loaded frmSakusei's line fields and unloads.
 */
#include "worklines/frmKani.h"

#include "core/dlgHajime.h"
#include "core/document.h"
#include "core/lineeditor.h"
#include "platform/forms/msgbox.h"
#include "platform/db/recordset.h"
#include "worklines/frmSakusei.h"
#include "worklines/partpicture.h"
#include "worklines/simplerepair.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct Picture {
    const char* control;
    const char* resource;
    const char* name;
};
// The order of this table gives each picture's part code: entry i is code i + 1.
const Picture kPictures[] = {
    {"imgBampa", "01_bumper", "バンパー"},
    {"imgFender", "02_fender", "フェンダー"},
    {"imgFrDoor", "03_front_door", "Fドア"},
    {"imgRrDoor", "04_rear_door", "Rドア"},
    {"imgQuarter", "05_quarter", "クォーター"},
    {"imgFood", "06_hood", "フード"},
    {"imgRoof", "07_roof", "ルーフ"},
    {"imgTrank", "08_trunk_lid", "トランクリッド"},
    {"imgRightPanel", "09_right_side_panel", "右サイドパネル"},
    {"imgMaskP", "10_hood_mask_panel", "フードマスクパネル"},
    {"imgSraidDor", "11_slide_door", "スライドドア"},
};

// Boxes that only display: the user cannot edit them, and they take focus only by a click.
vb::TextBox* shownBox(QWidget* parent)
{
    auto* box = new vb::TextBox(parent);
    box->setLocked(true);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

}  // namespace

frmKani::frmKani() : Form("frmKani", Kind::Window)
{
    setCaption(QStringLiteral("簡易補修見積"));
    Label5 = new vb::Label(QStringLiteral("作業をするイラストをクリックしてください。"), this);

    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    // Eleven pictures, six to a grid row: for example i = 6 goes to row 1, column 0.
    for (int i = 0; i < 11; ++i) {
        const Picture& p = kPictures[i];
        pictures[i] = new PartPicture(QStringLiteral(":/pictures/%1.svg").arg(QString::fromLatin1(p.resource)),
                                      QString::fromUtf8(p.name), this);
        pictures[i]->setObjectName(QString::fromLatin1(p.control));
        pictures[i]->setFixedSize(120, 96);
        grid->addWidget(pictures[i], i / 6, i % 6);
        // Each picture passes its part code, its index plus one.
        connect(pictures[i], &QAbstractButton::clicked, this, [this, i] { PictureClick(i + 1); });
    }

    txtSBui = shownBox(this);
    txtSNaiyo = shownBox(this);
    txtZairyo = shownBox(this);
    txtKotin = shownBox(this);
    for (auto* box : {txtZairyo, txtKotin}) box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNo = new vb::Label(QString(), this);
    lbl1 = new vb::Label(QString(), this);
    lbl2 = new vb::Label(QString(), this);
    lbl3 = new vb::Label(QString(), this);
    lbl4 = new vb::Label(QString(), this);
    lbl5 = new vb::Label(QString(), this);
    auto* row = new QGridLayout;
    const std::pair<const char*, vb::TextBox*> fields[] = {
        {"作業部位", txtSBui}, {"作業内容", txtSNaiyo}, {"材料費", txtZairyo}, {"工賃", txtKotin}};
    int c = 0;
    for (const auto& [heading, box] : fields) {
        row->addWidget(new QLabel(QString::fromUtf8(heading), this), 0, c);
        row->addWidget(box, 1, c);
        // The text columns get stretch 3 and the two amounts get stretch 2.
        row->setColumnStretch(c, c < 2 ? 3 : 2);
        ++c;
    }
    auto* keys = new QHBoxLayout;
    keys->addWidget(new QLabel(QStringLiteral("区分"), this));
    for (auto* l : {lbl1, lbl2, lbl3, lbl4}) keys->addWidget(l);
    keys->addSpacing(12);
    keys->addWidget(new QLabel(QStringLiteral("部位"), this));
    keys->addWidget(lbl5);
    keys->addSpacing(12);
    keys->addWidget(new QLabel(QStringLiteral("No"), this));
    keys->addWidget(lblNo);
    keys->addStretch(1);
    for (auto* l : {lbl1, lbl2, lbl3, lbl4, lbl5, lblNo}) l->setStyleSheet(QStringLiteral("color: #6b7580;"));

    cmdOK = new vb::CommandButton(QStringLiteral("OK"), this);
    cmdCancel = new vb::CommandButton(QStringLiteral("キャンセル"), this);
    cmdOK->setMinimumWidth(90);
    cmdCancel->setMinimumWidth(90);
    keys->addWidget(cmdOK);
    keys->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label5);
    layout->addLayout(grid);
    layout->addLayout(row);
    layout->addLayout(keys);
    setCancelButton(cmdCancel);

    VB_NAMES(Label5, txtSBui, txtSNaiyo, txtZairyo, txtKotin, lblNo, lbl1, lbl2, lbl3, lbl4, lbl5, cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // OK stays disabled until ShowUnitPrice has shown a price row.
    cmdOK->setEnabled(false);
}

namespace {
const QString kEasyDb = QStringLiteral("data/ZadoRadivazi.db");
const QString kPriceTable = QStringLiteral("T_TUnitPrice");
}  // namespace

void frmKani::Form_Load()
{
    // Prices that cannot be read are told at once, not at the first picture.
    if (!cnEasy.Open(kEasyDb)) mReads.check(false, cnEasy, kPriceTable);
    // The keys are copied once at load, and every price read filters by these copies.
    m_iSagyo = gSagyoKubun;
    m_iSyaryoA = gSyaryoA;
    m_iSyaryoB = gSyaryoB;
    m_iColor = gColorKubun;
    lbl1->setCaption(QString::number(m_iSagyo));
    lbl2->setCaption(QString::number(m_iSyaryoA));
    lbl3->setCaption(QString::number(m_iSyaryoB));
    lbl4->setCaption(QString::number(m_iColor));
    // Any work class other than full painting enables the pictures, values outside the two known
    // classes included.
    if (m_iSagyo != worklines::kFullPainting) {
        EnableParts();
        return;
    }
    // Full painting is one price for the whole car: the first row of the combination, whatever
    // its part code.
    DisableParts();
    ShowUnitPrice(0);
}

void frmKani::Form_Unload(bool& cancel)
{
    (void)cancel;
    cnEasy.Close();
}

void frmKani::EnableParts()
{
    for (auto* p : pictures) p->setEnabled(true);
}

void frmKani::DisableParts()
{
    for (auto* p : pictures) p->setEnabled(false);
}

void frmKani::PictureClick(int code)
{
    m_iNum = static_cast<int16_t>(code);
    lbl5->setCaption(QString::number(code));
    // The part code is recorded for any value, but only codes 1 to 11 check a picture.
    if (code >= 1 && code <= 11) pictures[code - 1]->setChecked(true);
    ShowUnitPrice(code);
}

void frmKani::ShowUnitPrice(int partCode)
{
    db::Recordset rs;
    QString no, bui, naiyo, zairyo, kotin;
    if (!cnEasy.IsOpen()) cnEasy.Open(kEasyDb);
    const bool read = worklines::openPriceRows(rs, cnEasy, m_iSagyo, m_iSyaryoA, m_iSyaryoB, m_iColor, partCode);
    // Fields come from the first row only, columns 0 to 4. A failed read or no rows blanks every
    // field.
    if (mReads.check(read, cnEasy, kPriceTable, &rs) && rs.RecordCount() > 0) {
        no = rs.RowText(0, 0);
        bui = rs.RowText(0, 1);
        naiyo = rs.RowText(0, 2);
        zairyo = rs.RowText(0, 3);
        kotin = rs.RowText(0, 4);
    }
    lblNo->setCaption(no);
    txtSBui->setText(bui);
    txtSNaiyo->setText(naiyo);
    txtZairyo->setText(zairyo);
    txtKotin->setText(kotin);
    // Only a price row shown can be taken: OK never empties what the line already holds.
    cmdOK->setEnabled(rs.RecordCount() > 0);
}

void frmKani::cmdOK_Click()
{
    // With no price row shown there is nothing to take.
    if (lblNo->Caption().isEmpty()) return;
    // A price goes into the line as it is shown here: one that is no whole yen would be shown
    // one way and counted another, so the row is not taken and the table is named.
    for (const auto& [box, name] : {std::pair{txtKotin, "工賃"}, {txtZairyo, "材料費"}}) {
        if (typedFigureRefusal(box->Text(), QString()).isEmpty()) continue;
        // The message names the table, the field and its value, and points to where the price is
        // set.
        vb::MsgBox(QStringLiteral("簡易補修単価（%1）の%2「%3」は円単位の整数ではありません。")
                           .arg(kPriceTable, QString::fromUtf8(name), box->Text()) +
                       vb::vbCrLf + QStringLiteral("単価は、") + SettingsEditorRoad(QStringLiteral("簡易補修指数設定")) +
                       QStringLiteral("直してください。"),
                   vb::vbExclamation, Caption());
        return;
    }
    if (auto* editor = vb::FormRegistry::instance().loaded<frmSakusei>()) {
        editor->lblNum->setCaption(lblNo->Caption());
        editor->txtBuhin->setText(txtSBui->Text());
        editor->txtBuhinT->setText(txtSNaiyo->Text());
        editor->txtKoutin->setText(txtKotin->Text());
        // A material cost goes in as the part price with a quantity of 1; when it is blank, the
        // editor's part price and count are left alone.
        if (!txtZairyo->Text().isEmpty()) {
            editor->txtBTan->setText(txtZairyo->Text());
            editor->txtBKo->setText(QStringLiteral("1"));
        }
    }
    // Unloads even when no editor was loaded to take the price.
    Unload();
}

void frmKani::cmdCancel_Click() { Unload(); }
