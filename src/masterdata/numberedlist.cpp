/*
 * Serves as the base for the numbered-list dialogs. The constructor creates the No label, the two
 * button frames and the close button. The derived form then calls setList, which lays out the grid
 * and the value boxes, creates the BrowseEdit over rs and wires the buttons. Form_Load reads the
 * table, and each BrowseEdit state change enables either the browse frame or the OK/Cancel frame.
 * Unloading drops any pending update, detaches the grid, closes the table and the connection, and
 * brings the hub back.
 */
#include "masterdata/numberedlist.h"

#include "masterdata/formparts.h"
#include "masterdata/frmSetting.h"
#include "platform/db/binding.h"
#include "platform/db/report.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace masterdata {

NumberedListForm::NumberedListForm(const char* name, const QString& caption) : Form(name, Kind::Dialog)
{
    setCaption(caption);
    lblNo = new vb::Label(QString(), this);
    styleValueLabel(lblNo);
    makeEditButtons(this, fra1, cmdNew, cmdEdit, cmdDel, fra2, cmdOK, cmdCancel);
    cmdExit = new vb::CommandButton(QStringLiteral("閉じる"), this);
}

void NumberedListForm::setList(List list)
{
    m_list = std::move(list);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("No"), this), 0, 0);
    fields->addWidget(lblNo, 0, 1, Qt::AlignLeft);
    for (int i = 0; i < m_list.boxes.size(); ++i) {
        // QList::value gives an empty caption when there are fewer captions than boxes.
        auto* caption = new QLabel(m_list.captions.value(i), this);
        caption->setBuddy(m_list.boxes.at(i).box);  // what a message calls the box
        // Rows start at 1 because row 0 holds the No label.
        fields->addWidget(caption, i + 1, 0);
        fields->addWidget(m_list.boxes.at(i).box, i + 1, 1, Qt::AlignLeft);
    }
    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addWidget(fra1);
    side->addWidget(fra2);
    side->addStretch();
    side->addWidget(m_list.help);
    side->addWidget(cmdExit, 0, Qt::AlignRight);
    auto* root = new QHBoxLayout(this);
    root->setSizeConstraint(QLayout::SetMinimumSize);  // never smaller than what the form holds
    m_list.grid->setMinimumSize(260, 360);
    root->addWidget(m_list.grid, 1);
    root->addLayout(side);

    // edit stays null until this line, so the buttons wired below work only after setList has run.
    edit = new BrowseEdit(*this, rs, m_list.grid, m_list.boxes, standardDeleteQuestion());
    // The label follows the current row's No field as rows change.
    db::bind(lblNo, &rs, QStringLiteral("No"));
    connect(edit, &BrowseEdit::stateChanged, this, &NumberedListForm::showState);
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    // A table that could not be read is read again when the user turns to its grid.
    new db::ReadAgain({m_list.grid}, [this] { return !rs.IsOpen(); }, [this] { readTable(); }, this);
    showState(EditState::Browse);
    VB_NAMES(lblNo, fra1, cmdNew, cmdEdit, cmdDel, fra2, cmdOK, cmdCancel, cmdExit);
}

void NumberedListForm::Form_Load() { readTable(); }

void NumberedListForm::readTable()
{
    // The connection is opened only when it is closed, so a later read reuses it or retries a
    // failed open.
    if (!cn.IsOpen()) cn.Open(m_list.database);
    // On failure the grid is still attached, and showState keeps fra1 disabled because rs is not
    // open.
    if (!rs.Open(m_list.table, cn)) db::ReportUnreadableTable(cn, m_list.table, Caption());
    m_list.grid->setDataSource(&rs);
    for (int i = 0; i < m_list.columnTwips.size(); ++i) m_list.grid->setColumnTwips(i, m_list.columnTwips.at(i));
    showState(EditState::Browse);
}

void NumberedListForm::showState(EditState state)
{
    const bool browsing = state == EditState::Browse;
    // New, edit and delete are offered only while browsing a table that was read.
    fra1->setEnabled(browsing && rs.IsOpen());
    fra2->setEnabled(!browsing);
    // While a row is being added or edited, leaving goes through OK, ｷｬﾝｾﾙ or the close box, which
    // QueryUnload settles.
    cmdExit->setEnabled(browsing);
}

void NumberedListForm::cmdNew_Click()
{
    // An empty result, such as when no number up to lastNumber is left, stops here before any row
    // is begun.
    const std::optional<qint64> next = edit->NextNumber(QStringLiteral("No"), m_list.lastNumber, m_list.limitMessage);
    if (!next || !edit->BeginNew()) return;
    // The number is shown only after BeginNew succeeds.
    lblNo->setCaption(QString::number(*next));
}

void NumberedListForm::cmdEdit_Click() { edit->BeginEdit(); }

void NumberedListForm::cmdDel_Click() { edit->Delete(); }

void NumberedListForm::cmdOK_Click() { edit->Store(); }

// Every change not stored goes, and the table is read afresh with its first row current.
void NumberedListForm::cmdCancel_Click()
{
    edit->Cancel();
    rs.Requery();
}

void NumberedListForm::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)unloadMode;
    // OK's own path is the store action, so a store that fails keeps the dialog open.
    if (!edit->SettleOnClose([this] { cmdOK_Click(); })) cancel = true;
}

void NumberedListForm::Form_Unload(bool& cancel)
{
    (void)cancel;
    // Any pending row change is dropped before the grid is detached, and the grid is detached
    // before the recordset closes.
    rs.CancelUpdate();
    m_list.grid->setDataSource(nullptr);
    rs.Close();
    cn.Close();
    ShowSettingHub();
}

}  // namespace masterdata
