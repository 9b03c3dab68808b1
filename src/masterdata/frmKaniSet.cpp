/*
 * Edits the quick-repair labour prices in T_TUnitPrice of data\ZadoRadivazi.mdb. The user first
 * picks a work class with two option buttons, then class A, class B and colour from three lists.
 * Each choice is kept in mSagyoKubun, mSyaryoA, mSyaryoB or mColorKubun, refills the lists after
 * it and refilters the grid through FilterPrices. Row editing runs through a BrowseEdit over
 * rsPrice and the four text boxes, and its stateChanged signal drives showState. OK writes the
 * four class numbers into a new row before Store. Form_Load opens the connection, table and lists
 * in order, a ReadAgain retries a table that could not be opened, and Form_Unload closes them all.
 */
#include "masterdata/frmKaniSet.h"

#include "core/textlimits.h"
#include "masterdata/formparts.h"
#include "masterdata/frmSetting.h"
#include "platform/db/binding.h"
#include "platform/db/report.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/convert.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace masterdata;

namespace {

// The name used to open and report the table; the list queries join the same table by writing it
// out.
const QString kPriceTable = QStringLiteral("T_TUnitPrice");

// The price row's fields by position.
enum PriceColumn { colNo = 0, colSagyo, colSyaryoA, colSyaryoB, colColor, colNum, colBui, colNaiyo, colZairyo, colKotin };

}  // namespace

frmKaniSet::frmKaniSet() : Form("frmKaniSet", Kind::Dialog)
{
    setCaption(QStringLiteral("　簡易補修工賃設定"));
    fraA = new vb::Frame(QStringLiteral("作業"), this);
    optWork1 = new vb::OptionButton(QStringLiteral("簡易補修塗装"), fraA);
    optWork2 = new vb::OptionButton(QStringLiteral("全塗装"), fraA);
    dlstSA = new db::DataList(this);
    dlstSB = new db::DataList(this);
    dlstColor = new db::DataList(this);
    DG1 = new db::DataGrid(this);
    // showState hides this grid whenever the editor is not browsing.
    keepPlaceWhenHidden(DG1);
    // Builds fra1 with New, Edit and Delete and fra2 with OK and Cancel; showState shows one frame
    // or the other.
    makeEditButtons(this, fra1, cmdNew, cmdEdit, cmdDel, fra2, cmdOK, cmdCancel, QStringLiteral("キャンセル"));
    cmdExit = new vb::CommandButton(QStringLiteral("閉じる"), this);
    lblNo = new vb::Label(QString(), this);
    lblNum = new vb::Label(QString(), this);
    txtA = new vb::TextBox(this);
    txtB = new vb::TextBox(this);
    txtZ = new vb::TextBox(this);
    txtK = new vb::TextBox(this);
    lblKubun = new vb::Label(QString(), this);
    lblSA = new vb::Label(QString(), this);
    lblSB = new vb::Label(QString(), this);
    lblColor = new vb::Label(QString(), this);
    // Display-only values: No and Num are bound to the current row, and the four class labels are
    // filled by cmdNew_Click or cmdEdit_Click.
    for (vb::Label* l : {lblNo, lblNum, lblKubun, lblSA, lblSB, lblColor}) styleValueLabel(l, 40);
    Label4 = noteLabel(QStringLiteral("　簡易補修内容設定方法は、はじめに作業､車両A､車両B､職種を選択します。　次に、下の表に表示された項目を選択し、"
                                      "新規作成、編集、削除のボタンを編集したい項目にあわせ、クリックします。そして、表示された内容を追加、編集してください。"),
                       this, 760);
    limitTypedLength(txtA, 15);
    limitTypedLength(txtB, 9);
    // Both amount boxes take up to eight typed characters, are right-aligned and prefer Latin
    // input for digits.
    for (vb::TextBox* b : {txtZ, txtK}) {
        limitTypedLength(b, 8);
        preferLatinInput(b);
        b->setAlignment(Qt::AlignRight);
    }

    // --- layout: the class choices on top, the grid, then the row's fields and the buttons
    auto* work = new QVBoxLayout(fraA);
    work->addWidget(optWork1);
    work->addWidget(optWork2);
    work->addStretch();
    auto* classes = new QGridLayout;
    classes->addWidget(fraA, 0, 0, 2, 1);
    const char* const listCaptions[] = {"車両A", "車両B", "色種"};
    db::DataList* const lists[] = {dlstSA, dlstSB, dlstColor};
    // The captions and lists are index-aligned; i = 1 puts "車両B" above dlstSB in column 2, with
    // column 0 kept for the work frame.
    for (int i = 0; i < 3; ++i) {
        classes->addWidget(new QLabel(QString::fromUtf8(listCaptions[i]), this), 0, i + 1);
        classes->addWidget(lists[i], 1, i + 1);
        lists[i]->setMinimumHeight(90);
    }
    classes->setColumnStretch(4, 1);

    auto* fields = new QGridLayout;
    const char* const captions[] = {"No", "Num", "作業/部位", "作業内容", "材料費", "工賃"};
    QWidget* const values[] = {lblNo, lblNum, txtA, txtB, txtZ, txtK};
    // The captions and widgets are index-aligned; i = 4 puts "材料費" above txtZ, and the buddy lets
    // messages name that box.
    for (int i = 0; i < 6; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(captions[i]), this);
        caption->setBuddy(values[i]);  // what a message calls the box
        fields->addWidget(caption, 0, i);
        fields->addWidget(values[i], 1, i);
    }
    auto* keys = new QHBoxLayout;
    keys->addWidget(new QLabel(QStringLiteral("作業・車両A・車両B・色種"), this));
    for (vb::Label* l : {lblKubun, lblSA, lblSB, lblColor}) keys->addWidget(l);
    keys->addStretch();
    fields->addLayout(keys, 2, 0, 1, 6);
    txtA->setMinimumWidth(180);
    txtB->setMinimumWidth(120);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fra1);
    buttons->addWidget(fra2);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetMinimumSize);  // never smaller than what the form holds
    root->addLayout(classes);
    DG1->setMinimumSize(760, 260);
    root->addWidget(DG1, 1);
    root->addLayout(fields);
    root->addLayout(buttons);
    root->addWidget(Label4);

    // Binds the four boxes to their fields, the last two read as amounts; the final group is the
    // confirmation shown before a delete.
    edit = new BrowseEdit(*this, rsPrice, DG1,
                          {{txtA, QStringLiteral("作業部位")}, {txtB, QStringLiteral("作業内容")},
                           {txtZ, QStringLiteral("材料/部品代"), ValueKind::Amount},
                           {txtK, QStringLiteral("工賃"), ValueKind::Amount}},
                          {QStringLiteral("削除します。よろしいですか？"), vb::vbYesNo, QStringLiteral("注意！"), vb::vbYes});
    // Keeps the buttons, lists and grid in step with BrowseEdit's mode.
    connect(edit, &BrowseEdit::stateChanged, this, &frmKaniSet::showState);
    connect(optWork1, &vb::OptionButton::Click, this, [this] { optWork1_Click(); });
    connect(optWork2, &vb::OptionButton::Click, this, [this] { optWork2_Click(); });
    connect(dlstSA, &db::DataList::Click, this, [this] { dlstSA_Click(); });
    connect(dlstSB, &db::DataList::Click, this, [this] { dlstSB_Click(); });
    connect(dlstColor, &db::DataList::Click, this, [this] { dlstColor_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    // Prices that could not be read are read again, with their lists, when the user turns to them.
    new db::ReadAgain({dlstSA, dlstSB, dlstColor, DG1}, [this] { return !rsPrice.IsOpen(); }, [this] {
        if (!cnEasy.IsOpen()) cnEasy.Open(QStringLiteral("data\\ZadoRadivazi.mdb"));
        OpenPriceTable();
        if (!rsPrice.IsOpen()) return;
        FillSAList();
        FillSBList();
        FillColorList();
        FilterPrices();
    }, this);
    VB_NAMES(fraA, optWork1, optWork2, dlstSA, dlstSB, dlstColor, DG1, fra1, cmdNew, cmdEdit, cmdDel, fra2, cmdOK,
             cmdCancel, cmdExit, lblNo, lblNum, txtA, txtB, txtZ, txtK, lblKubun, lblSA, lblSB, lblColor, Label4);
}

void frmKaniSet::Form_Load()
{
    // Called while rsPrice is still closed, so the New, Edit and Delete frame starts disabled
    // until FilterPrices calls showState again.
    showState(EditState::Browse);
    // Set before optWork1 is checked: if checking raises Click, workClassChosen(1) sees the same
    // class and returns before the connection is open.
    mSagyoKubun = 1;
    optWork1->setValue(true);
    cnEasy.Open(QStringLiteral("data\\ZadoRadivazi.mdb"));
    OpenPriceTable();
    FillSAList();
    FillSBList();
    FillColorList();
    FilterPrices();
}

// Class A: the classes that have prices of the chosen work class.
void frmKaniSet::FillSAList()
{
    // DISTINCT lists each class A once, however many prices it has for the work class bound to the
    // parameter; the list shows 車両区分A and binds No.
    rsSyaryoA.OpenQuery(cnEasy,
                        QStringLiteral("SELECT DISTINCT M_TSyaryoA.[No],M_TSyaryoA.車両区分A "
                                       "FROM M_TSyaryoA INNER JOIN T_TUnitPrice ON M_TSyaryoA.[No] = T_TUnitPrice.車両区分A "
                                       "WHERE T_TUnitPrice.作業区分=?"),
                        {int(mSagyoKubun)});
    dlstSA->setRowSource(&rsSyaryoA, QStringLiteral("車両区分A"), QStringLiteral("No"));
}

// Class B: every class until a class A is chosen, then those with prices of work class and A.
void frmKaniSet::FillSBList()
{
    // Zero means no class A is chosen yet, so every class B is offered.
    if (mSyaryoA == 0) {
        rsSyaryoB.OpenQuery(cnEasy, QStringLiteral("SELECT * FROM M_TSyaryoB"));
    } else {
        rsSyaryoB.OpenQuery(
            cnEasy,
            QStringLiteral("SELECT DISTINCT M_TSyaryoB.[No],M_TSyaryoB.車両区分B "
                           "FROM M_TSyaryoB INNER JOIN (M_TSyaryoA INNER JOIN (M_TSKubun INNER JOIN T_TUnitPrice ON "
                           "M_TSKubun.[No] = T_TUnitPrice.作業区分) ON M_TSyaryoA.[No] = T_TUnitPrice.車両区分A) ON "
                           "M_TSyaryoB.[No] = T_TUnitPrice.車両区分B "
                           "WHERE (((T_TUnitPrice.作業区分)=?) AND ((T_TUnitPrice.車両区分A)=?))"),
            {int(mSagyoKubun), int(mSyaryoA)});
    }
    dlstSB->setRowSource(&rsSyaryoB, QStringLiteral("車両区分B"), QStringLiteral("NO"));
}

// Colour: every class until a class B is chosen, then those with prices of the combination.
void frmKaniSet::FillColorList()
{
    // Narrowing needs both classes; with only A chosen, every colour is offered.
    if (mSyaryoA == 0 || mSyaryoB == 0) {
        rsColor.OpenQuery(cnEasy, QStringLiteral("SELECT * FROM M_TColor"));
    } else {
        rsColor.OpenQuery(
            cnEasy,
            QStringLiteral("SELECT DISTINCT M_TColor.[No], M_TColor.色区分 "
                           "FROM M_TSyaryoB INNER JOIN (M_TSyaryoA INNER JOIN (M_TColor INNER JOIN (M_TSKubun INNER JOIN "
                           "T_TUnitPrice ON M_TSKubun.[No] = T_TUnitPrice.作業区分) ON M_TColor.[No] = T_TUnitPrice.色区分) ON "
                           "M_TSyaryoA.[No] = T_TUnitPrice.車両区分A) ON M_TSyaryoB.[No] = T_TUnitPrice.車両区分B "
                           "WHERE (((T_TUnitPrice.作業区分)=?) AND ((T_TUnitPrice.車両区分A)=?) AND ((T_TUnitPrice.車両区分B)=?))"),
            {int(mSagyoKubun), int(mSyaryoA), int(mSyaryoB)});
    }
    dlstColor->setRowSource(&rsColor, QStringLiteral("色区分"), QStringLiteral("No"));
}

void frmKaniSet::OpenPriceTable()
{
    // A failed open is reported, but the grid is still attached; rsPrice stays closed, which
    // disables fra1 and arms the ReadAgain.
    if (!rsPrice.Open(kPriceTable, cnEasy)) db::ReportUnreadableTable(cnEasy, kPriceTable, Caption());
    DG1->setDataSource(&rsPrice);
    // The four class columns get zero width, since the lists already show the chosen classes.
    const int widths[] = {1000, 0, 0, 0, 0, 800, 2500, 2500, 1200, 1200};
    for (int i = 0; i < 10; ++i) DG1->setColumnTwips(i, widths[i]);
    // The grid is read-only; rows change only through BrowseEdit and the boxes.
    DG1->setAllowUpdate(false);
    DG1->setAllowAddNew(false);
    DG1->setAllowDelete(false);
    // No and Num are bound by the names of the fields at their positions, so they follow the
    // grid's current row.
    db::bind(lblNo, &rsPrice, rsPrice.FieldName(colNo));
    db::bind(lblNum, &rsPrice, rsPrice.FieldName(colNum));
}

// The grid shows the prices of what is chosen so far: always the work class, then each class
// once it is chosen.
void frmKaniSet::FilterPrices()
{
    // The work class is always a condition; each other class is added only when non-zero. For
    // example work 1 with A = 3 and nothing else chosen filters on 作業区分=1 and 車両区分A=3.
    db::Criteria criteria{{QStringLiteral("作業区分"), int(mSagyoKubun)}};
    if (mSyaryoA) criteria << db::Condition{QStringLiteral("車両区分A"), int(mSyaryoA)};
    if (mSyaryoB) criteria << db::Condition{QStringLiteral("車両区分B"), int(mSyaryoB)};
    if (mColorKubun) criteria << db::Condition{QStringLiteral("色区分"), int(mColorKubun)};
    rsPrice.SetFilter(criteria);
    DG1->Refresh();
    // Refreshes the buttons, which also enables fra1 once the table has been opened.
    showState(edit->State());
}

// Another work class starts the choice again: its classes A, every class B and colour.
void frmKaniSet::workClassChosen(int16_t kubun)
{
    // Clicking the option already chosen keeps the current choices of A, B and colour.
    if (mSagyoKubun == kubun) return;
    mSagyoKubun = kubun;
    // A new work class clears every later choice, so the lists below are refilled unfiltered or by
    // the new class only.
    mSyaryoA = mSyaryoB = mColorKubun = 0;
    FillSAList();
    FillSBList();
    FillColorList();
    FilterPrices();
}

void frmKaniSet::optWork1_Click() { workClassChosen(1); }
void frmKaniSet::optWork2_Click() { workClassChosen(2); }

void frmKaniSet::dlstSA_Click()
{
    // An empty or non-numeric bound value is ignored and the previous choice stays.
    const std::optional<int16_t> a = vb::CInt(dlstSA->BoundText());
    if (!a) return;
    mSyaryoA = *a;
    // B and colour depend on A, so they are cleared and their lists refilled for the new A.
    mSyaryoB = mColorKubun = 0;
    FillSBList();
    FillColorList();
    FilterPrices();
}

void frmKaniSet::dlstSB_Click()
{
    const std::optional<int16_t> b = vb::CInt(dlstSB->BoundText());
    if (!b) return;
    mSyaryoB = *b;
    // Colour depends on A and B, so it is cleared when B changes.
    mColorKubun = 0;
    FillColorList();
    FilterPrices();
}

void frmKaniSet::dlstColor_Click()
{
    const std::optional<int16_t> c = vb::CInt(dlstColor->BoundText());
    if (!c) return;
    mColorKubun = *c;
    FilterPrices();
}

void frmKaniSet::showState(EditState state)
{
    // Outside Browse the class choices and the grid are locked, which keeps the values that
    // cmdOK_Click writes into a new row from changing.
    const bool browsing = state == EditState::Browse;
    fraA->setEnabled(browsing);
    for (QWidget* w : std::initializer_list<QWidget*>{dlstSA, dlstSB, dlstColor}) w->setEnabled(browsing);
    DG1->setVisible(browsing);
    fra1->setVisible(browsing);
    // New, Edit and Delete need an open table, whatever the mode.
    fra1->setEnabled(rsPrice.IsOpen());
    fra2->setVisible(!browsing);
    cmdExit->setEnabled(browsing);
    if (browsing) {
        // The class labels are cleared on returning to Browse, so they show values only during New
        // or Edit.
        for (vb::Label* l : {lblKubun, lblSA, lblSB, lblColor}) l->setCaption(QString());
    }
}

// A price row is added only to a whole combination chosen in the lists: the picker looks rows up
// by all four classes.
void frmKaniSet::cmdNew_Click()
{
    if (!mSyaryoA || !mSyaryoB || !mColorKubun) {
        vb::MsgBox(QStringLiteral("車両A、車両B、色種をすべて選択してから新規作成してください。"), vb::vbExclamation, Caption());
        return;
    }
    // The next No comes from the table, or 1 when it is closed; a failed Num or BeginNew stops
    // before any label is set.
    const qint64 no = rsPrice.IsOpen() ? rsPrice.NextKey(rsPrice.FieldName(colNo)) : 1;
    const std::optional<qint64> num = edit->NextNumber(rsPrice.FieldName(colNum));
    if (!num || !edit->BeginNew()) return;
    lblKubun->setCaption(QString::number(mSagyoKubun));
    lblSA->setCaption(QString::number(mSyaryoA));
    lblSB->setCaption(QString::number(mSyaryoB));
    lblColor->setCaption(QString::number(mColorKubun));
    lblNo->setCaption(QString::number(no));
    lblNum->setCaption(QString::number(*num));
}

void frmKaniSet::cmdEdit_Click()
{
    if (!edit->BeginEdit()) return;
    // Editing shows the row's own stored classes, read by position, not the current choices in the
    // lists.
    lblKubun->setCaption(rsPrice.Text(colSagyo));
    lblSA->setCaption(rsPrice.Text(colSyaryoA));
    lblSB->setCaption(rsPrice.Text(colSyaryoB));
    lblColor->setCaption(rsPrice.Text(colColor));
}

void frmKaniSet::cmdDel_Click() { edit->Delete(); }

void frmKaniSet::cmdOK_Click()
{
    // Only a new row takes the chosen class numbers; an edited row keeps its own.
    if (rsPrice.IsAddingNew()) {
        rsPrice.SetValue(colSagyo, int(mSagyoKubun));
        rsPrice.SetValue(colSyaryoA, int(mSyaryoA));
        rsPrice.SetValue(colSyaryoB, int(mSyaryoB));
        rsPrice.SetValue(colColor, int(mColorKubun));
    }
    edit->Store();
}

void frmKaniSet::cmdCancel_Click() { edit->Cancel(); }

void frmKaniSet::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)unloadMode;
    // Storing on close goes through cmdOK_Click, so a new row gets its class numbers there too; a
    // false result keeps the form open.
    if (!edit->SettleOnClose([this] { cmdOK_Click(); })) cancel = true;
}

void frmKaniSet::Form_Unload(bool& cancel)
{
    (void)cancel;
    // A pending edit is dropped and the grid detached before the recordsets and then the
    // connection are closed.
    rsPrice.CancelUpdate();
    DG1->setDataSource(nullptr);
    for (db::Recordset* rs : {&rsPrice, &rsColor, &rsSyaryoB, &rsSyaryoA}) rs->Close();
    cnEasy.Close();
    ShowSettingHub();
}
