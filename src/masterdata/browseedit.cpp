/*
 * Drives one table editor through browsing, adding, editing and deleting over a recordset, an
 * optional grid and bound text boxes. setState is the one place where the boxes are locked or
 * opened and the grid enabled, and it emits stateChanged so the form can set its buttons. BeginNew
 * and BeginEdit open the boxes, Store checks each box before it writes and calls Update, Cancel
 * drops the row, and SettleOnClose asks what to do on closing. Every refused write is reported
 * through reportRefused with the recordset's last error.
 */
#include "masterdata/browseedit.h"

#include "core/inputhelpers.h"
#include "platform/db/binding.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/pendingchange.h"

namespace masterdata {

DeleteQuestion standardDeleteQuestion()
{
    return {QStringLiteral("削除します。") + vb::vbCrLf + QStringLiteral("このデータは失われます。") + vb::vbCrLf +
                QStringLiteral("よろしいですか？"),
            vb::vbOKCancel + vb::vbExclamation, QStringLiteral("削除します。"), vb::vbOK};
}

BrowseEdit::BrowseEdit(vb::Form& form, db::Recordset& rs, db::DataGrid* grid, QList<BoundBox> boxes,
                       DeleteQuestion question)
    : QObject(&form), m_form(form), m_rs(rs), m_grid(grid), m_boxes(std::move(boxes)), m_question(std::move(question))
{
    for (const BoundBox& b : m_boxes) {
        db::bind(b.box, &m_rs, b.field);
        b.box->setLocked(true);
        vb::TextBox* box = b.box;
        connect(box, &vb::TextBox::GotFocus, this, [box] { SelectAllTextBox(box); });
    }
}

void BrowseEdit::setState(EditState state)
{
    m_state = state;
    const bool open = state == EditState::Adding || state == EditState::Editing;
    for (const BoundBox& b : m_boxes) b.box->setLocked(!open);
    if (m_grid) m_grid->setEnabled(state == EditState::Browse);
    emit stateChanged(state);
}

std::optional<qint64> BrowseEdit::NextNumber(const QString& keyField, qint64 limit, const QString& limitMessage)
{
    // With no open set the number is 1; a last key of 41 gives 42, and with the default limit a
    // last key of 32767 gives 32768, which is refused with the message.
    const qint64 next = m_rs.IsOpen() ? m_rs.NextKey(keyField) : 1;
    if (next <= limit) return next;
    vb::MsgBox(limitMessage.isEmpty() ? QStringLiteral("番号が %1 を超えるため、これ以上は登録できません。").arg(limit)
                                      : limitMessage,
               vb::vbExclamation, m_form.Caption());
    return std::nullopt;
}

bool BrowseEdit::BeginNew()
{
    if (m_state != EditState::Browse || !m_rs.IsOpen()) return false;
    if (!m_rs.AddNew()) {
        reportRefused(QStringLiteral("新しい行を始められませんでした。"), m_rs.LastError());
        return false;
    }
    setState(EditState::Adding);
    if (!m_boxes.isEmpty()) m_boxes.first().box->SetFocus();
    return true;
}

bool BrowseEdit::BeginEdit()
{
    // A row still being added counts as no current row, so it can be neither edited nor deleted.
    if (m_state != EditState::Browse || !m_rs.HasCurrent() || m_rs.IsAddingNew()) return false;
    setState(EditState::Editing);
    if (!m_boxes.isEmpty()) m_boxes.first().box->SetFocus();
    return true;
}

bool BrowseEdit::Delete()
{
    if (m_state != EditState::Browse || !m_rs.HasCurrent() || m_rs.IsAddingNew()) return false;
    if (vb::MsgBox(m_question.text, m_question.style, m_question.title) != m_question.yes) return false;
    if (!m_rs.Delete()) {
        reportRefused(QStringLiteral("削除できませんでした。"), m_rs.LastError());
        return false;
    }
    // stay on a row: the one that followed, or the new last one
    m_rs.MoveNext();
    // Deleting the last row leaves MoveNext at Eof, so MoveLast steps back to the row that is now
    // last.
    if (m_rs.Eof()) m_rs.MoveLast();
    if (m_grid) m_grid->Refresh();
    return true;
}

void BrowseEdit::EnterDeletedState() { setState(EditState::Deleted); }

bool BrowseEdit::Store()
{
    // Browse and Deleted have nothing to write; OK there only returns to browsing.
    if (m_state == EditState::Browse || m_state == EditState::Deleted) {
        setState(EditState::Browse);
        return true;
    }
    for (const BoundBox& b : m_boxes) {
        db::Binding* binding = db::bindingOf(b.box);
        if (!binding) continue;
        // A new row takes every box, so that a box left empty is stored as any emptied one is; a
        // changed row takes only what the user changed and keeps the rest as stored.
        const bool write = m_state == EditState::Adding || binding->dataChanged();
        // a name left empty is refused even when the box was never typed into
        if (!write && b.kind != ValueKind::Name) continue;
        // valueToStore gives no value when the text does not fit the box's kind; the first such
        // box stops the store before Update, though earlier boxes may already have set their
        // values in the row.
        const std::optional<QVariant> value = valueToStore(b.kind, b.box->Text());
        if (!value) {
            reportBadValue(b.kind, b.box, m_form.Caption(), b.what);
            return false;
        }
        // An unchanged box of any other kind was only checked, never written.
        if (!write) continue;
        if (!m_rs.SetValue(b.field, *value)) {
            reportRefused(QStringLiteral("保存できませんでした。"), m_rs.LastError());
            return false;
        }
        binding->refresh();  // the box shows the value as it will be stored
    }
    // On a refused Update the state stays Adding or Editing, so the user can correct the row and
    // press OK again.
    if (!m_rs.Update()) {
        reportRefused(QStringLiteral("保存できませんでした。"), m_rs.LastError());
        return false;
    }
    setState(EditState::Browse);
    if (m_grid) m_grid->Refresh();
    return true;
}

void BrowseEdit::Cancel()
{
    m_rs.CancelUpdate();
    setState(EditState::Browse);
    if (m_grid) m_grid->Refresh();
}

bool BrowseEdit::HasChanges() const
{
    if (m_state != EditState::Adding && m_state != EditState::Editing) return false;
    for (const BoundBox& b : m_boxes) {
        const db::Binding* binding = db::bindingOf(b.box);
        if (binding && binding->dataChanged()) return true;
        // While adding, a box with any text counts as a change even if its binding does not report
        // one.
        if (m_state == EditState::Adding && !b.box->Text().isEmpty()) return true;
    }
    // what a refused store took from the boxes stays in the row
    return m_state == EditState::Editing && m_rs.GetEditMode() != db::Recordset::EditNone;
}

bool BrowseEdit::SettleOnClose(const std::function<void()>& ok)
{
    // ok runs the form's OK; the change counts as settled only when that left the editor browsing,
    // so a refused store keeps the form open.
    const auto store = [this, &ok] {
        ok();
        return m_state == EditState::Browse;
    };
    return vb::settleChangeOnClose(HasChanges(), store, [this] { Cancel(); });
}

void BrowseEdit::reportRefused(const QString& what, const QString& reason) const
{
    vb::MsgBox(what + vb::vbCrLf + reason, vb::vbExclamation, m_form.Caption());
}

}  // namespace masterdata
