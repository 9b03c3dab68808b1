#include "masterdata/indexeditor.h"

#include "core/inputhelpers.h"
#include "core/textlimits.h"
#include "masterdata/frmSetting.h"
#include "masterdata/valueinput.h"
#include "platform/db/binding.h"
#include "platform/db/report.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/pendingchange.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace masterdata {

namespace {

// Grid cells of index columns: only what can become a decimal number can be typed, and the
// cell keeps its value until a whole number is entered.
class IndexCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setValidator(indexCellValidator(line));
        return editor;
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// A section

IndexSection::IndexSection(IndexEditor& editor, const QString& table, vb::Frame* frame, db::DataGrid* grid,
                           const QList<SectionBox>& boxes, vb::CommandButton* cmdEdit, vb::CommandButton* cmdOK,
                           vb::CommandButton* cmdCancel, SectionStyle style)
    : QObject(&editor), m_held(editor.cnPart, rs), m_editor(editor), m_table(table), m_frame(frame), m_grid(grid),
      m_boxes(boxes), m_cmdEdit(cmdEdit), m_cmdOK(cmdOK), m_cmdCancel(cmdCancel), m_style(std::move(style))
{
    for (const SectionBox& b : m_boxes) {
        vb::TextBox* box = b.box;
        box->setAlignment(Qt::AlignRight);
        box->setLocked(true);
        preferLatinInput(box);
        const int typed = b.typedLength >= 0 ? b.typedLength : m_style.typedLength;
        if (typed > 0) limitTypedLength(box, typed);
        connect(box, &vb::TextBox::GotFocus, this, [box] { SelectAllTextBox(box); });
        // Only what the user types is formatted or filtered; a value shown for browsing is left as stored.
        if (m_style.formatOnLeave)
            connect(box, &vb::TextBox::LostFocus, this, [box] {
                if (!box->Locked()) FormatSisuText(box);
            });
        if (m_style.keepNumeric)
            connect(box, &vb::TextBox::Change, this, [box] {
                if (!box->Locked()) KeepNumeric(box);
            });
    }
    connect(m_cmdEdit, &QPushButton::clicked, this, &IndexSection::Edit_Click);
    connect(m_cmdOK, &QPushButton::clicked, this, &IndexSection::OK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &IndexSection::Cancel_Click);
    // A row is stored only at OK, and only with numbers in the boxes the user changed; choosing
    // another row meanwhile keeps the changes in the section's transaction.
    rs.setWriteCheck([this] { return !m_editing || changedBoxesHoldNumbers(); });
    setViewMode();
}

bool IndexSection::Load()
{
    const bool ok = rs.Open(m_table, m_editor.cnPart);
    if (m_grid) {
        m_grid->setDataSource(&rs);
        // A column is never narrower than its heading, the field name that tells the columns apart.
        for (int i = 0; i < m_style.columnTwips.size(); ++i) {
            const int twips = m_style.columnTwips.at(i);
            const int heading = db::DataGrid::pixelsToTwips(m_grid->horizontalHeader()->sectionSizeHint(i));
            m_grid->setColumnTwips(i, twips > 0 ? std::max(twips, heading) : twips);
        }
        // and the grid shows all of its columns side by side, room kept for a scroll bar
        int width = 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width();
        if (!m_grid->verticalHeader()->isHidden()) width += m_grid->verticalHeader()->sizeHint().width();
        for (int i = 0; i < m_grid->model()->columnCount(); ++i)
            if (!m_grid->isColumnHidden(i)) width += m_grid->columnWidth(i);
        m_grid->setMinimumWidth(std::max(m_grid->minimumWidth(), width));
        m_grid->setAllowAddNew(false);
        m_grid->setAllowDelete(false);
        // The row identifier and the keys are never typed into; number columns take only numbers.
        for (int column = 0; column < rs.FieldCount(); ++column) {
            const bool key = column == 0 || m_style.keyFields.contains(rs.FieldName(column), Qt::CaseInsensitive);
            m_grid->setColumnLocked(column, key);
            if (!key && rs.IsNumericField(column) && !m_grid->itemDelegateForColumn(column))
                m_grid->setItemDelegateForColumn(column, new IndexCellDelegate(m_grid));
        }
    }
    for (const SectionBox& b : m_boxes) db::bind(b.box, &rs, b.field, m_style.boxFormat);
    setViewMode();
    return ok;
}

void IndexSection::Close()
{
    if (m_editing) Discard();
    for (const SectionBox& b : m_boxes) db::unbind(b.box);
    if (m_grid) m_grid->setDataSource(nullptr);
    rs.Close();
}

void IndexSection::setViewMode()
{
    for (const SectionBox& b : m_boxes) b.box->setLocked(true);
    m_cmdEdit->setEnabled(rs.IsOpen());
    m_cmdOK->setEnabled(false);
    m_cmdCancel->setEnabled(false);
    if (m_grid) m_grid->setAllowUpdate(false);
}

void IndexSection::setEditMode()
{
    for (const SectionBox& b : m_boxes) b.box->setLocked(false);
    m_cmdEdit->setEnabled(false);
    m_cmdOK->setEnabled(true);
    m_cmdCancel->setEnabled(true);
    if (m_grid && m_style.gridTyping) m_grid->setAllowUpdate(true);
}

void IndexSection::Edit_Click()
{
    if (m_editing || !rs.IsOpen() || m_editor.editingSection()) return;
    if (m_grid) m_grid->Refresh();
    // One section at a time holds its changes in a transaction of the connection.
    if (!m_held.Begin()) {
        // the section as the form shows it: its frame, or the editor of one section
        const QString shown = m_frame && !m_frame->Caption().isEmpty() ? m_frame->Caption() : m_editor.Caption();
        vb::MsgBox(QStringLiteral("「") + shown + QStringLiteral("」を編集できません。") + vb::vbCrLf + m_held.LastError(),
                   vb::vbExclamation, m_editor.Caption());
        return;
    }
    m_editing = true;
    setEditMode();
    m_editor.sectionModeChanged();
    if (!m_boxes.isEmpty()) m_boxes.first().box->SetFocus();
    else if (m_grid) m_grid->setFocus(Qt::OtherFocusReason);
}

bool IndexSection::changedBoxesHoldNumbers()
{
    for (const SectionBox& b : m_boxes) {
        const db::Binding* binding = db::bindingOf(b.box);
        if (!binding || !binding->dataChanged()) continue;
        if (!valueToStore(ValueKind::Index, b.box->Text())) {
            reportBadValue(ValueKind::Index, b.box, m_editor.Caption());
            return false;
        }
    }
    return true;
}

void IndexSection::OK_Click()
{
    if (!m_editing) return;
    if (!changedBoxesHoldNumbers()) return;
    // A refused store keeps the section in edit mode with what the user typed.
    if (!m_held.Commit()) {
        vb::MsgBox(QStringLiteral("変更を保存できませんでした。") + vb::vbCrLf + m_held.LastError(), vb::vbExclamation,
                   m_editor.Caption());
        return;
    }
    leaveEditMode(m_style.firstRowAfterOk);
}

// Every row as stored again; the section never goes empty, whether or not the table can be
// read now.
void IndexSection::Cancel_Click()
{
    if (!m_editing) return;
    m_editing = false;
    m_held.Rollback();
    if (m_style.firstRowAfterCancel) rs.MoveFirst();
    leaveEditMode(false);
}

void IndexSection::Discard()
{
    if (!m_editing) return;
    m_editing = false;
    m_held.Drop();
}

bool IndexSection::hasChanges()
{
    for (const SectionBox& b : m_boxes) {
        const db::Binding* binding = db::bindingOf(b.box);
        if (binding && binding->dataChanged()) return true;
    }
    return m_held.HasChanges();
}

bool IndexSection::SettleOnClose()
{
    if (!m_editing) return true;
    if (m_grid && !m_grid->commitEdit()) return false;  // the refused cell is said
    const auto store = [this] {
        OK_Click();
        return !m_editing;
    };
    return vb::settleChangeOnClose(hasChanges(), store, [this] { Discard(); });
}

void IndexSection::leaveEditMode(bool firstRow)
{
    m_editing = false;
    setViewMode();
    m_editor.sectionModeChanged();
    if (firstRow) rs.Requery();
    else if (m_grid) m_grid->Refresh();
}

// ---------------------------------------------------------------------------------------------
// The editor

IndexEditor::IndexEditor(const char* name, Kind kind) : Form(name, kind) {}

IndexSection* IndexEditor::addSection(const QString& table, vb::Frame* frame, db::DataGrid* grid,
                                      const QList<SectionBox>& boxes, vb::CommandButton* cmdEdit,
                                      vb::CommandButton* cmdOK, vb::CommandButton* cmdCancel, SectionStyle style)
{
    auto* s = new IndexSection(*this, table, frame, grid, boxes, cmdEdit, cmdOK, cmdCancel, std::move(style));
    m_sections.push_back(s);
    return s;
}

void IndexEditor::setExitButton(vb::CommandButton* button)
{
    m_exit = button;
    connect(button, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

void IndexEditor::OpenPartDB() { cnPart.Open(QStringLiteral("temp\\PartDB.mdb")); }

void IndexEditor::Form_Load()
{
    // A table that could not be read is read again, with any other the editor lacks, when the
    // user turns to its grid or a box of its section.
    for (IndexSection* s : m_sections) {
        std::vector<QWidget*> controls;
        if (s->m_grid) controls.push_back(s->m_grid);
        for (const SectionBox& b : s->m_boxes) controls.push_back(b.box);
        new db::ReadAgain(controls, [s] { return !s->rs.IsOpen(); }, [this] { readSections(); }, this);
    }
    readSections();
}

// Every section not read yet; a section already read keeps its row and what is being edited.
void IndexEditor::readSections()
{
    if (!cnPart.IsOpen()) OpenPartDB();
    bool reported = false;
    for (IndexSection* s : m_sections) {
        if (s->rs.IsOpen() || s->Load() || reported) continue;
        // one message names the database, or each table it lacks
        db::ReportUnreadableTable(cnPart, s->Table(), Caption());
        reported = !cnPart.IsOpen();
    }
    sectionModeChanged();
}

IndexSection* IndexEditor::editingSection() const
{
    for (IndexSection* s : m_sections)
        if (s->Editing()) return s;
    return nullptr;
}

void IndexEditor::sectionModeChanged()
{
    IndexSection* editing = editingSection();
    for (IndexSection* s : m_sections)
        if (s->frame()) s->frame()->setEnabled(!editing || s == editing);
    if (m_exit) m_exit->setEnabled(!editing);
}

void IndexEditor::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)unloadMode;
    if (IndexSection* s = editingSection(); s && !s->SettleOnClose()) cancel = true;
}

void IndexEditor::Form_Unload(bool& cancel)
{
    (void)cancel;
    for (IndexSection* s : m_sections) s->Close();
    cnPart.Close();
    ShowSettingHub();
}

}  // namespace masterdata
