#include "painting/frmFuka.h"

#include "core/amountrefusal.h"
#include "core/document.h"
#include "core/enteredflags.h"
#include "core/inputhelpers.h"
#include "core/textlimits.h"
#include "painting/frmPaint.h"
#include "painting/paintpricing.h"
#include "painting/paintwidgets.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"

#include <QGridLayout>
#include <algorithm>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

vb::Label* figure(QWidget* parent, int width = 76) { return painting::figureLabel(parent, width); }

vb::Label* header(QWidget* parent) { return painting::figureLabel(parent, 90, painting::Align::Left); }

// A count chosen from the list or typed, full-width digits included ("３" is 3), read as every
// number box reads one.
std::optional<int16_t> countOf(const QString& text) { return vb::CInt(text); }

}  // namespace

frmFuka::frmFuka() : Form("frmFuka", Kind::Dialog)
{
    setCaption(QStringLiteral("塗装付加指数"));
    lbl1 = header(this);
    lbl2 = header(this);
    lbl3 = header(this);
    lbl4 = header(this);
    lbl5 = header(this);
    lblRato = figure(this);
    cboTone = new db::DataCombo(db::DataCombo::DropDownCombo, this);
    cboMai = new vb::ComboBox(vb::ComboBox::DropDownList, this);
    for (const char* m : {"", "１", "２", "３", "４", "５"}) cboMai->AddItem(QString::fromUtf8(m));
    cboMai->setListIndex(-1);
    cboSasyu = new db::DataCombo(db::DataCombo::DropDownList, this);
    cboSutoraip = new db::DataCombo(db::DataCombo::DropDownList, this);
    for (auto* c : {cboSasyu, cboSutoraip}) {
        c->setPlaceholderText(QStringLiteral("枚数"));
        c->setMinimumWidth(110);
    }
    cboTone->setMinimumWidth(130);
    cboMai->setMinimumWidth(110);
    txtSeelMai = new vb::TextBox(this);
    txtWaxMai = new vb::TextBox(this);
    for (auto* box : {txtSeelMai, txtWaxMai}) {
        limitTypedLength(box, 2);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        preferLatinInput(box);
        box->setMaximumWidth(60);
    }
    chkBooth = new vb::CheckBox(QStringLiteral("ブース加算"), this);
    lblToneNum = figure(this, 56);
    lblTonesum = figure(this);
    lblSaSi = figure(this, 56);
    lblSasyuSum = figure(this);
    lblSuSi = figure(this, 56);
    lblSutoraipSum = figure(this);
    lblSeelSi = figure(this, 56);
    lblSeelSum = figure(this);
    lblWaxSi = figure(this, 56);
    lblWaxSum = figure(this);
    lblBSisu = figure(this, 56);
    lblBSum = figure(this);
    cmdOK = new vb::CommandButton(QStringLiteral("OK"), this);
    cmdCancel = new vb::CommandButton(QStringLiteral("キャンセル"), this);

    auto* head = new QGridLayout;
    const std::pair<const char*, vb::Label*> heads[] = {{"お客様名", lbl1}, {"車　名", lbl2}, {"カラー番号", lbl3},
                                                        {"塗料種類", lbl4}, {"高機能塗料", lbl5}, {"レート", lblRato}};
    int i = 0;
    for (const auto& [text, label] : heads) {
        head->addWidget(new QLabel(QString::fromUtf8(text), this), i / 3, (i % 3) * 2);
        head->addWidget(label, i / 3, (i % 3) * 2 + 1);
        ++i;
    }

    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(QStringLiteral("2ﾄｰﾝ色"), this), 0, 1);
    rows->addWidget(new QLabel(QStringLiteral("枚数"), this), 0, 2);
    rows->addWidget(new QLabel(QStringLiteral("指数"), this), 0, 3);
    rows->addWidget(new QLabel(QStringLiteral("金額"), this), 0, 4);
    rows->addWidget(new QLabel(QStringLiteral("2ﾄｰﾝｶﾗｰ"), this), 1, 0);
    rows->addWidget(cboTone, 1, 1);
    rows->addWidget(cboMai, 1, 2);
    const struct {
        const char* caption;
        QWidget* input;
        vb::Label* index;
        vb::Label* amount;
    } lines[] = {
        {"ドアサッシュ", cboSasyu, lblSaSi, lblSasyuSum},
        {"ボデーストライプ", cboSutoraip, lblSuSi, lblSutoraipSum},
        {"ボデーシーリング", txtSeelMai, lblSeelSi, lblSeelSum},
        {"防錆ワックス", txtWaxMai, lblWaxSi, lblWaxSum},
        {"", chkBooth, lblBSisu, lblBSum},
    };
    rows->addWidget(lblToneNum, 1, 3);
    rows->addWidget(lblTonesum, 1, 4);
    int r = 2;
    for (const auto& l : lines) {
        if (*l.caption) rows->addWidget(new QLabel(QString::fromUtf8(l.caption), this), r, 0);
        rows->addWidget(l.input, r, *l.caption ? 2 : 0, 1, *l.caption ? 1 : 3);
        rows->addWidget(l.index, r, 3);
        rows->addWidget(l.amount, r, 4);
        ++r;
    }
    rows->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addSpacing(6);
    layout->addLayout(rows);
    layout->addLayout(buttons);
    setMinimumWidth(520);
    setCancelButton(cmdCancel);

    // A tone typed or chosen, and a panel count chosen, look the two-tone index up.
    connect(cboTone, &vb::ComboBox::Change, this, [this] { ToneIndex(); });
    connect(cboTone, &vb::ComboBox::Click, this, [this] { ToneIndex(); });
    connect(cboMai, &vb::ComboBox::Click, this, [this] { ToneIndex(); });
    for (vb::ComboBox* c : {static_cast<vb::ComboBox*>(cboTone), cboMai})
        connect(c, &vb::ComboBox::LostFocus, this, [this, c] {
            if (!c->Text().isEmpty()) return;
            lblToneNum->setCaption(QString());
            lblTonesum->setCaption(QString());
        });
    connect(cboSasyu, &vb::ComboBox::Click, this, [this] { CountIndex(cboSasyu, rsSasyu, QStringLiteral("SasyuDB"), lblSaSi); });
    connect(cboSutoraip, &vb::ComboBox::Click, this,
            [this] { CountIndex(cboSutoraip, rsSutoraip, QStringLiteral("Sutoraip"), lblSuSi); });
    // A list that could not be read is read again when the user turns to it.
    const auto readAgain = [this](db::DataCombo* list, db::Recordset* rs, const char* table, const char* field) {
        new db::ReadAgain({list}, [rs] { return !rs->IsOpen(); },
                          [=, this] { readList(list, *rs, QString::fromLatin1(table), QString::fromUtf8(field)); }, this);
    };
    readAgain(cboTone, &rsTone, "2ToneDB", "Tone");
    readAgain(cboSasyu, &rsSasyu, "SasyuDB", "Mai");
    readAgain(cboSutoraip, &rsSutoraip, "Sutoraip", "Mai");
    // A count or choice whose index could not be read is priced again at the user's next choice
    // of any row, so its price shows in the dialog before OK.
    new db::ReadAgain({cboTone, cboMai, cboSasyu, cboSutoraip, txtSeelMai, txtWaxMai, chkBooth},
                      [this] { return anyUnpriced(); }, [this] { priceUnpriced(); }, this);
    // The row is captured whole: clang before 16 cannot capture the names a structured binding gives.
    for (auto row : {std::tuple{cboSasyu, lblSaSi, lblSasyuSum}, std::tuple{cboSutoraip, lblSuSi, lblSutoraipSum}})
        connect(std::get<0>(row), &vb::ComboBox::LostFocus, this, [row] {
            const auto [combo, index, amount] = row;
            if (!combo->Text().isEmpty()) return;
            index->setCaption(QString());
            amount->setCaption(QString());
        });
    connect(txtSeelMai, &vb::TextBox::Change, this, [this] { UnitIndex(txtSeelMai, rsSeeling, lblSeelSi, lblSeelSum); });
    connect(txtWaxMai, &vb::TextBox::Change, this, [this] { UnitIndex(txtWaxMai, rsWax, lblWaxSi, lblWaxSum); });
    for (vb::TextBox* box : {txtSeelMai, txtWaxMai})
        connect(box, &vb::TextBox::GotFocus, this, [box] { SelectAllText(box); });
    connect(chkBooth, &vb::CheckBox::Click, this, [this] { chkBooth_Click(); });
    for (int row = 0; row <= 5; ++row)
        connect(indexLabel(row), &vb::Label::Change, this, [this, row] { RowAmount(row); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    VB_NAMES(lbl1, lbl2, lbl3, lbl4, lbl5, lblRato, cboTone, cboMai, lblToneNum, lblTonesum, cboSasyu, lblSaSi, lblSasyuSum,
             cboSutoraip, lblSuSi, lblSutoraipSum, txtSeelMai, lblSeelSi, lblSeelSum, txtWaxMai, lblWaxSi, lblWaxSum, chkBooth,
             lblBSisu, lblBSum, cmdOK, cmdCancel);
}

vb::Label* frmFuka::indexLabel(int row) const
{
    const std::array<vb::Label*, 6> labels = {lblToneNum, lblSaSi, lblSuSi, lblSeelSi, lblWaxSi, lblBSisu};
    return labels[static_cast<size_t>(row)];
}

vb::Label* frmFuka::amountLabel(int row) const
{
    const std::array<vb::Label*, 6> labels = {lblTonesum, lblSasyuSum, lblSutoraipSum, lblSeelSum, lblWaxSum, lblBSum};
    return labels[static_cast<size_t>(row)];
}

QList<QWidget*> frmFuka::rowControls(int row) const
{
    const std::array<QList<QWidget*>, 6> inputs = {
        QList<QWidget*>{cboTone, cboMai}, {cboSasyu}, {cboSutoraip}, {txtSeelMai}, {txtWaxMai}, {chkBooth}};
    return inputs[static_cast<size_t>(row)] + QList<QWidget*>{indexLabel(row), amountLabel(row)};
}

void frmFuka::Form_Load()
{
    lbl1->setCaption(gKokyaku[2]);
    lbl2->setCaption(gHeader[4]);
    lbl3->setCaption(gHeader[13]);
    lbl4->setCaption(gHeader[14]);
    lbl5->setCaption(gHeader[15]);
    m_iRoundPos = gRoundPos;
    m_iRoundMode = gRoundMode;

    // Without a rate the dialog never opens: its tables are not read either.
    if (gPaintRato == 0) {
        vb::MsgBox(QStringLiteral("塗装指数が設定されていません。"), vb::vbCritical, QStringLiteral("塗装指数"));
        m_refused = true;
        Unload();
        return;
    }
    // A table that cannot be read now is read again by the next choice that needs it.
    readList(cboTone, rsTone, QStringLiteral("2ToneDB"), QStringLiteral("Tone"));
    readList(cboSasyu, rsSasyu, QStringLiteral("SasyuDB"), QStringLiteral("Mai"));
    readList(cboSutoraip, rsSutoraip, QStringLiteral("Sutoraip"), QStringLiteral("Mai"));
    openPart(rsBooth, QStringLiteral("BoothDB"));
    openPart(rsSeeling, QStringLiteral("SeelingDB"));
    openPart(rsWax, QStringLiteral("WaxDB"));
    lblRato->setCaption(QString::number(gPaintRato));
    // Restored whatever the paint kind: no table of the rows depends on it, and a dialog opened
    // empty would drop the stored rows at its OK.
    if (document::entered(&ModuleVariables::gFukaSet)) {
        // The stored amounts stand, whatever the rate gives for them now.
        m_restoring = true;
        Restore();
        m_restoring = false;
        // The stored prices stand; a count kept without its index (its table could not be read
        // then) is priced now.
        m_unpriced.fill(false);
        for (int row = 0; row < kCountedRows; ++row)
            if (!rowInput(row).isEmpty() && indexLabel(row)->Caption().isEmpty()) lookUpIndex(row);
    }
    for (int row = 0; row <= 5; ++row) m_priced[static_cast<size_t>(row)] = ShownControls(rowControls(row));
}

bool frmFuka::openPart(db::Recordset& rs, const QString& table)
{
    return m_reads.open(cnPart, QStringLiteral("temp\\PartDB.mdb"), rs, table);
}

bool frmFuka::readList(db::DataCombo* list, db::Recordset& rs, const QString& table, const QString& field)
{
    if (rs.IsOpen()) return true;
    if (!openPart(rs, table)) return false;
    list->setRowSource(&rs, field);
    return true;
}

void frmFuka::Restore()
{
    // Each index after its input and each amount after its index: the stored texts stand at
    // the end, whatever the handlers computed on the way.
    cboTone->setText(gFuka.at(0, 1));
    cboMai->setText(gFuka.at(0, 2));
    lblToneNum->setCaption(gFuka.at(0, 3));
    lblTonesum->setCaption(gFuka.at(0, 4));
    cboSasyu->showStored(gFuka.at(1, 1));
    lblSaSi->setCaption(gFuka.at(1, 2));
    lblSasyuSum->setCaption(gFuka.at(1, 3));
    cboSutoraip->showStored(gFuka.at(2, 1));
    lblSuSi->setCaption(gFuka.at(2, 2));
    lblSutoraipSum->setCaption(gFuka.at(2, 3));
    txtSeelMai->setText(gFuka.at(3, 1));
    lblSeelSi->setCaption(gFuka.at(3, 2));
    lblSeelSum->setCaption(gFuka.at(3, 3));
    txtWaxMai->setText(gFuka.at(4, 1));
    lblWaxSi->setCaption(gFuka.at(4, 2));
    lblWaxSum->setCaption(gFuka.at(4, 3));
    if (const auto v = vb::CInt(gFuka.at(5, 1))) chkBooth->setValue(*v);
    lblBSisu->setCaption(gFuka.at(5, 2));
    lblBSum->setCaption(gFuka.at(5, 3));
}

void frmFuka::ToneIndex()
{
    m_sTone = cboTone->Text();
    m_iCol = static_cast<int16_t>(countOf(cboMai->Text()).value_or(0) + 1);
    m_unpriced[0] = false;
    if (m_iCol <= 1 || m_sTone.isEmpty()) return;
    // An index that could not be read is no index: the row shows nothing.
    if (!readList(cboTone, rsTone, QStringLiteral("2ToneDB"), QStringLiteral("Tone"))) {
        m_unpriced[0] = true;
        lblToneNum->setCaption(QString());
        return;
    }
    // Fields "1" to "5" stand at positions 2 to 6. A tone without a row (one typed that the
    // table does not hold) has no index, never the one of the tone before.
    QString index;
    if (m_iCol <= 6) index = painting::firstRowText(rsTone, {{QStringLiteral("Tone"), m_sTone}}, m_iCol).value_or(QString());
    showIndex(lblToneNum, index);
}

void frmFuka::showIndex(vb::Label* label, const QString& index)
{
    // Shown "0.00" at once: an index found again unchanged prices nothing again.
    label->setCaption(vb::Format(index, QStringLiteral("0.00")).value_or(index));
}

void frmFuka::CountIndex(db::DataCombo* count, db::Recordset& rs, const QString& table, vb::Label* index)
{
    bool& unpriced = m_unpriced[count == cboSasyu ? 1 : 2];
    unpriced = false;
    if (count->Text().isEmpty()) return;
    if (!readList(count, rs, table, QStringLiteral("Mai"))) {
        unpriced = true;
        index->setCaption(QString());
        return;
    }
    // A count without a row has no index, never the one of the count before.
    const int16_t n = countOf(count->Text()).value_or(0);
    showIndex(index, painting::firstRowText(rs, {{QStringLiteral("Mai"), QString::number(n)}}, 2).value_or(QString()));
}

QString frmFuka::countRefusal(const vb::TextBox* count) const
{
    const QString text = count->Text();
    if (text.isEmpty()) return {};
    const QString name = count == txtWaxMai ? QStringLiteral("防錆ワックスの枚数") : QStringLiteral("ボデーシーリングの枚数");
    if (!countOf(text)) return name + QStringLiteral("には数字を入力してください。");
    // No count has a point: "2." is a fraction begun (the box holds two characters), never 2.
    return notCountReason(text, name);
}

void frmFuka::UnitIndex(vb::TextBox* count, db::Recordset& rs, vb::Label* index, vb::Label* amount)
{
    bool& unpriced = m_unpriced[&rs == &rsWax ? 4 : 3];
    unpriced = false;
    // A count is a whole number: one with a fraction ("2.5"), a sign or no number is kept as
    // typed and prices nothing, never the count before it; OK names the box.
    if (!countRefusal(count).isEmpty()) {
        index->setCaption(QString());
        amount->setCaption(QString());
        KeepNumeric(count);
        return;
    }
    if (!count->Text().isEmpty()) {
        if (const auto n = countOf(count->Text())) {
            const QString table = &rs == &rsWax ? QStringLiteral("WaxDB") : QStringLiteral("SeelingDB");
            if (!openPart(rs, table)) {
                // An index that could not be read is no index: the row shows nothing.
                unpriced = true;
                index->setCaption(QString());
                amount->setCaption(QString());
                KeepNumeric(count);
                return;
            }
            float perUnit = 0.0f;
            if (rs.RecordCount() > 0) perUnit = vb::CSng(rs.RowText(0, 1)).value_or(0.0f);
            const float sisu = perUnit * static_cast<float>(*n);
            index->setCaption(vb::formatNumber(static_cast<double>(sisu), QStringLiteral("0.00")));
        }
    } else {
        index->setCaption(QString());
        amount->setCaption(QString());
    }
    KeepNumeric(count);
}

void frmFuka::chkBooth_Click()
{
    if (chkBooth->Value() == 1) {
        if (!openPart(rsBooth, QStringLiteral("BoothDB"))) {
            // A booth index that could not be read is not added: the tick is not taken (the
            // stored rows, coming back, keep theirs).
            if (!m_restoring) {
                const QSignalBlocker quiet(chkBooth);
                chkBooth->setValue(0);
            }
            return;
        }
        if (rsBooth.RecordCount() > 0) lblBSisu->setCaption(rsBooth.RowText(0, 1));
    } else {
        lblBSisu->setCaption(QString());
    }
}

void frmFuka::RowAmount(int row)
{
    if (priceRow(row)) m_priced[static_cast<size_t>(row)] = ShownControls(rowControls(row));
}

bool frmFuka::priceRow(int row)
{
    vb::Label* index = indexLabel(row);
    vb::Label* amount = amountLabel(row);
    switch (row) {
    case 1:
        if (cboSasyu->Text().isEmpty()) {
            index->setCaption(QString());
            amount->setCaption(QString());
            return true;
        }
        break;
    case 3:
        if (txtSeelMai->Text().isEmpty()) return true;
        break;
    case 4:
        if (txtWaxMai->Text().isEmpty()) return true;
        break;
    case 5:
        if (lblBSisu->Caption().isEmpty()) {
            amount->setCaption(QString());
            return true;
        }
        break;
    default:
        break;
    }
    const auto v = painting::indexAmount(index->Caption(), gPaintRato, gRoundPos, m_iRoundPos, m_iRoundMode);
    qint64 rows = v.value_or(0);
    for (int other = 0; other <= 5; ++other)
        if (other != row) rows += painting::captionAmount(amountLabel(other)->Caption()).value_or(0);
    if (!v || !painting::fitsAmount(rows)) {
        if (m_restoring) return false;
        // A copy: showing the row again prices it again, which keeps it anew.
        const ShownControls priced = m_priced[static_cast<size_t>(row)];
        m_refusal.refuse([&priced] { priced.putBack(); });
        return false;
    }
    amount->setCaption(vb::amountText(*v));
    return true;
}

void frmFuka::lookUpIndex(int row)
{
    switch (row) {
    case 0: ToneIndex(); break;
    case 1: CountIndex(cboSasyu, rsSasyu, QStringLiteral("SasyuDB"), lblSaSi); break;
    case 2: CountIndex(cboSutoraip, rsSutoraip, QStringLiteral("Sutoraip"), lblSuSi); break;
    case 3: UnitIndex(txtSeelMai, rsSeeling, lblSeelSi, lblSeelSum); break;
    case 4: UnitIndex(txtWaxMai, rsWax, lblWaxSi, lblWaxSum); break;
    default: break;
    }
}

QString frmFuka::rowInput(int row) const
{
    const std::array<QString, kCountedRows> inputs = {cboMai->Text().isEmpty() ? QString() : cboTone->Text(), cboSasyu->Text(),
                                                      cboSutoraip->Text(), txtSeelMai->Text(), txtWaxMai->Text()};
    return inputs[static_cast<size_t>(row)];
}

bool frmFuka::anyUnpriced() const { return std::any_of(m_unpriced.begin(), m_unpriced.end(), [](bool u) { return u; }); }

void frmFuka::priceUnpriced()
{
    for (int row = 0; row < kCountedRows; ++row)
        if (m_unpriced[static_cast<size_t>(row)]) lookUpIndex(row);
}

void frmFuka::cmdOK_Click()
{
    // A count that is no whole number was never priced: its box is named and keeps what was typed.
    for (vb::TextBox* count : {txtSeelMai, txtWaxMai}) {
        if (const QString why = countRefusal(count); !why.isEmpty()) {
            vb::MsgBox(why, vb::vbExclamation, QStringLiteral("警告"));
            SelectAllText(count);
            return;
        }
    }
    // A count whose index could not be read has no price to hand on: it is read again, and OK
    // waits until it can be (the reason is said; キャンセル still leaves). A price read only now
    // is shown first: OK hands on only what the dialog showed.
    if (!painting::pricedBeforeOk([this] { return anyUnpriced(); }, [this] { priceUnpriced(); }, QStringLiteral("塗装付加指数")))
        return;
    qint64 total = 0;
    for (int row = 0; row <= 5; ++row)
        total += painting::captionAmount(amountLabel(row)->Caption()).value_or(0);
    const auto t = vb::CLng(static_cast<double>(total));
    if (!t) {
        AmountRefusal::tell();
        return;
    }
    // The painting editor may refuse the total; the dialog then stays open and stores nothing.
    if (vb::isLoaded<frmPaint>() && !painting::handedIn(vb::form<frmPaint>().lblFukaSum, QString::number(*t), *t)) return;
    const QString cells[6][5] = {
        {QStringLiteral("2ﾄｰﾝｶﾗｰ"), cboTone->Text(), cboMai->Text(), lblToneNum->Caption(), lblTonesum->Caption()},
        {QStringLiteral("ﾄﾞｱｻｯｼｭ黒塗装"), cboSasyu->Text(), lblSaSi->Caption(), lblSasyuSum->Caption(), QString()},
        {QStringLiteral("ﾎﾞﾃﾞｰｽﾄﾗｲﾌﾟ"), cboSutoraip->Text(), lblSuSi->Caption(), lblSutoraipSum->Caption(), QString()},
        {QStringLiteral("ﾎﾞﾃﾞｰｼｰﾘﾝｸﾞ"), txtSeelMai->Text(), lblSeelSi->Caption(), lblSeelSum->Caption(), QString()},
        {QStringLiteral("防錆ﾜｯｸｽ"), txtWaxMai->Text(), lblWaxSi->Caption(), lblWaxSum->Caption(), QString()},
        {chkBooth->text(), QString::number(chkBooth->Value()), lblBSisu->Caption(), lblBSum->Caption(), QString()},
    };
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) gFuka.set(r, c, cells[r][c]);
    gFukaSum = *t;
    gFukaSet = true;
    Unload();
}

// The close box does the same: nothing is stored.
void frmFuka::cmdCancel_Click() { Unload(); }

void frmFuka::Form_Unload(bool& cancel)
{
    (void)cancel;
    for (db::Recordset* rs : {&rsTone, &rsSasyu, &rsSutoraip, &rsBooth, &rsSeeling, &rsWax}) rs->Close();
    cnPart.Close();
}
