/*
 * Works out a sheet-metal index from the two lengths of a damaged area. Each change of a length
 * box records the text it held before, cleans the text with KeepNumeric and calls CalcArea. A
 * change of the area label runs ShowRankIndexes, which reads the index table filtered by that area
 * into the three rank labels, and enableRanks enables only the ranks that got an index. A rank
 * button writes a description and the index into the loaded frmSakusei and unloads.
 */
#include "worklines/frmBankin.h"

#include "core/inputhelpers.h"
#include "core/textlimits.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "worklines/frmSakusei.h"
#include "worklines/linepricing.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

frmBankin::frmBankin() : Form("frmBankin", Kind::Dialog)
{
    setCaption(QStringLiteral("鈑金指数計算"));

    Frame1 = new vb::Frame(QStringLiteral("鈑金面積"), this);
    txtTate = new vb::TextBox(Frame1);
    txtYoko = new vb::TextBox(Frame1);
    for (auto* box : {txtTate, txtYoko}) {
        box->setAlignment(Qt::AlignCenter);
        box->setMaximumWidth(60);
        // At most three typed characters per length.
        limitTypedLength(box, 3);
        preferLatinInput(box);
    }
    // Its caption drives the rank lookup through its Change signal, connected below.
    lbldm = new vb::Label(QString(), Frame1);
    lbldm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbldm->setFrameShape(QFrame::StyledPanel);
    lbldm->setMinimumWidth(44);
    lblIka = new vb::Label(QString(), Frame1);
    auto* area = new QGridLayout(Frame1);
    area->addWidget(new QLabel(QStringLiteral("たて"), Frame1), 0, 0, Qt::AlignCenter);
    area->addWidget(new QLabel(QStringLiteral("よこ"), Frame1), 0, 3, Qt::AlignCenter);
    area->addWidget(new QLabel(QStringLiteral("面積"), Frame1), 0, 6, Qt::AlignCenter);
    area->addWidget(txtTate, 1, 0);
    area->addWidget(new QLabel(QStringLiteral("ｃｍ"), Frame1), 1, 1);
    area->addWidget(new QLabel(QStringLiteral("×"), Frame1), 1, 2);
    area->addWidget(txtYoko, 1, 3);
    area->addWidget(new QLabel(QStringLiteral("ｃｍ"), Frame1), 1, 4);
    area->addWidget(new QLabel(QStringLiteral("＝"), Frame1), 1, 5);
    area->addWidget(lbldm, 1, 6);
    area->addWidget(new QLabel(QStringLiteral("d㎡"), Frame1), 1, 7);
    area->addWidget(lblIka, 1, 8);
    // The range stated to the user; the area itself comes from worklines::sheetMetalArea.
    area->addWidget(new QLabel(QStringLiteral("面積は　１d㎡以上　４０d㎡以下"), Frame1), 2, 0, 1, 9);

    Frame2 = new vb::Frame(QString(), this);
    cmdA = new vb::CommandButton(QStringLiteral("ランク　A"), Frame2);
    cmdB = new vb::CommandButton(QStringLiteral("ランク　B"), Frame2);
    cmdC = new vb::CommandButton(QStringLiteral("ランク　C"), Frame2);
    lblA = new vb::Label(QString(), Frame2);
    lblB = new vb::Label(QString(), Frame2);
    lblC = new vb::Label(QString(), Frame2);
    auto* ranks = new QGridLayout(Frame2);
    // The longest note keeps a margin from the frame's edge.
    ranks->setContentsMargins(10, 10, 18, 10);
    // Only the note column takes spare width.
    ranks->setColumnStretch(2, 1);
    const struct {
        vb::CommandButton* button;
        vb::Label* index;
        const char* note;
    } rows[] = {
        {cmdA, lblA, "キズやえくぼ程度の損傷"},
        {cmdB, lblB, "ハンマリングが必要な損傷"},
        {cmdC, lblC, "難易度の高いハンマリング　　（プレスラインの損傷等)"},
    };
    int r = 0;
    for (const auto& row : rows) {
        row.button->setMinimumWidth(96);
        row.index->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.index->setFrameShape(QFrame::StyledPanel);
        row.index->setMinimumWidth(52);
        ranks->addWidget(row.button, r, 0);
        ranks->addWidget(row.index, r, 1);
        ranks->addWidget(new QLabel(QString::fromUtf8(row.note), Frame2), r, 2);
        ++r;
    }

    cmdCancel = new vb::CommandButton(QStringLiteral("キャンセル"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);
    setCancelButton(cmdCancel);

    VB_NAMES(Frame1, txtTate, txtYoko, lbldm, lblIka, Frame2, cmdA, cmdB, cmdC, lblA, lblB, lblC, cmdCancel);

    for (vb::TextBox* box : {txtTate, txtYoko}) {
        connect(box, &vb::TextBox::Change, this, [this, box] {
            QString& before = box == txtTate ? mTypedTate : mTypedYoko;
            // The text before this change is copied before it is overwritten, so tellRefusedLength
            // can tell whether the text has just become refused.
            const QString was = before;
            before = box->Text();
            if (KeepNumeric(box)) return;  // the cleaned text has been taken meanwhile
            // Runs before the warning, so the area and ranks are already cleared when the message
            // box shows.
            CalcArea();
            tellRefusedLength(box, was);
        });
        connect(box, &vb::TextBox::GotFocus, this, [box] { SelectAllText(box); });
    }
    // ShowRankIndexes runs on a change of the area caption, and on CalcArea's reread of an
    // unchanged area.
    connect(lbldm, &vb::Label::Change, this, [this] { ShowRankIndexes(); });
    connect(cmdA, &QPushButton::clicked, this, [this] { chooseRank('A'); });
    connect(cmdB, &QPushButton::clicked, this, [this] { chooseRank('B'); });
    connect(cmdC, &QPushButton::clicked, this, [this] { chooseRank('C'); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // All index labels are empty at construction, so every rank button starts disabled.
    enableRanks();
}

namespace {
// The name given in read-failure reports; the recordset itself opens "bankinsisu".
const QString kTable = QStringLiteral("BankinSisu");
}

void frmBankin::Form_Load()
{
    // A table that cannot be read is told at once, not after the lengths are typed.
    if (!cnPart.Open(QStringLiteral("temp\\PartDB.mdb"))) mReads.check(false, cnPart, kTable);
}

void frmBankin::Form_Unload(bool& cancel)
{
    (void)cancel;
    rsBankin.Close();
    cnPart.Close();
}

QString frmBankin::lengthRefusal(const vb::TextBox* box) const
{
    // notCountReason gets the box's name for its message; an empty result means the text counts.
    return notCountReason(box->Text(), box == txtTate ? QStringLiteral("たて") : QStringLiteral("よこ"));
}

bool frmBankin::measures(const vb::TextBox* box) const
{
    // Lengths are whole centimetres: one with a fraction, a sign or a point (a fraction begun)
    // measures nothing, never the whole number before it.
    return lengthRefusal(box).isEmpty();
}

void frmBankin::tellRefusedLength(const vb::TextBox* box, const QString& before)
{
    // Said as the typed text becomes one that measures nothing, after the area has gone; the
    // box keeps what was typed, to be put right there.
    if (!box->hasFocus()) return;
    const QString why = lengthRefusal(box);
    // Told only when the previous text was acceptable, so the warning comes once as the text turns
    // refused, not on each keystroke while it stays refused.
    if (why.isEmpty() || !notCountReason(before, QString()).isEmpty()) return;
    vb::MsgBox(why, vb::vbExclamation, QStringLiteral("警告"));
}

void frmBankin::CalcArea()
{
    // A refused length clears both the note and the area; that caption change empties the rank
    // indexes through ShowRankIndexes.
    if (!measures(txtTate) || !measures(txtYoko)) {
        lblIka->setCaption(QString());
        lbldm->setCaption(QString());
        return;
    }
    // The area and the note come together from sheetMetalArea, and the area is shown as its plain
    // number.
    const auto a = worklines::sheetMetalArea(txtTate->Text(), txtYoko->Text());
    lblIka->setCaption(a.note);
    const QString area = QString::number(a.area);
    // The same area after a read that failed is read again (the file may be free by now).
    if (area == lbldm->Caption() && mUnread) ShowRankIndexes();
    lbldm->setCaption(area);
}

void frmBankin::ShowRankIndexes()
{
    // Closed on every call, so a filter from the previous area never lingers.
    rsBankin.Close();
    QString a, b, c;
    // No area, no indexes: nothing is read for it.
    mUnread = false;
    if (!lbldm->Caption().isEmpty()) {
        if (!cnPart.IsOpen()) cnPart.Open(QStringLiteral("temp\\PartDB.mdb"));
        // mUnread is set when the check fails; CalcArea uses it to retry the same area.
        mUnread = !mReads.check(rsBankin.Open(QStringLiteral("bankinsisu"), cnPart), cnPart, kTable, &rsBankin);
    }
    if (!mUnread && rsBankin.IsOpen()) {
        // Matches the Area field against the caption text as shown. When no row matches, Eof
        // leaves all three indexes empty and every rank button disabled.
        rsBankin.SetFilter({{QStringLiteral("Area"), lbldm->Caption()}});
        if (!rsBankin.Eof()) {
            a = rsBankin.Text(QStringLiteral("A"));
            b = rsBankin.Text(QStringLiteral("B"));
            c = rsBankin.Text(QStringLiteral("C"));
        }
    }
    lblA->setCaption(a);
    lblB->setCaption(b);
    lblC->setCaption(c);
    enableRanks();
}

void frmBankin::enableRanks()
{
    cmdA->setEnabled(!lblA->Caption().isEmpty());
    cmdB->setEnabled(!lblB->Caption().isEmpty());
    cmdC->setEnabled(!lblC->Caption().isEmpty());
}

void frmBankin::chooseRank(char rank)
{
    // Any character other than 'A' or 'B' selects rank C.
    const vb::Label* index = rank == 'A' ? lblA : rank == 'B' ? lblB : lblC;
    // Guards calls made from code, since a disabled button cannot click.
    if (index->Caption().isEmpty()) return;
    if (auto* editor = vb::FormRegistry::instance().loaded<frmSakusei>()) {
        // Writes, for example, " B : 12d㎡" for rank B on an area of 12.
        editor->txtBuhinT->setText(QStringLiteral(" ") + QChar::fromLatin1(rank) + QStringLiteral(" : ") +
                                   lbldm->Caption() + QStringLiteral("d㎡"));
        // The index is formatted with two decimals, for example "1.5" gives "1.50"; when Format
        // gives nothing, the caption goes in as it is.
        editor->txtSisu->setText(vb::Format(index->Caption(), QStringLiteral("0.00")).value_or(index->Caption()));
    }
    // Unloads whether or not an editor was loaded to receive the rank.
    Unload();
}

void frmBankin::cmdCancel_Click() { Unload(); }
