#pragma once
// The table editors that add, change and delete rows: the user browses the rows in a grid, the
// current row's values in bound boxes; 新規作成 starts a row numbered after the last one,
// 編集 opens the boxes, 削除 asks before it deletes; OK stores, ｷｬﾝｾﾙ drops. Nothing is stored
// but by OK or a confirmed delete: the boxes are locked while browsing, and the grid cannot move
// to another row while a row is being added or changed.
#include "masterdata/valueinput.h"
#include "platform/db/datagrid.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace masterdata {

enum class EditState {
    Browse,
    Adding,
    Editing,
    Deleted,  // a row was just deleted; OK or ｷｬﾝｾﾙ returns to browsing (the painting part names)
};

// A box bound to a field of the current row, and what it must hold before it is stored.
struct BoundBox {
    vb::TextBox* box;
    QString field;
    ValueKind kind = ValueKind::Text;
    QString what = QString();  // what a name box names, for its message ("メーカー名"); others: as the form shows them
};

// The question 削除 asks, and the answer that deletes.
struct DeleteQuestion {
    QString text;
    int style;
    QString title;
    int yes;
};

// The question of most editors: three lines, OK and Cancel with the exclamation icon.
DeleteQuestion standardDeleteQuestion();

class BrowseEdit : public QObject {
    Q_OBJECT
public:
    // The boxes are bound to their fields here (the grid is bound by the form).
    BrowseEdit(vb::Form& form, db::Recordset& rs, db::DataGrid* grid, QList<BoundBox> boxes, DeleteQuestion question);

    EditState State() const { return m_state; }

    // The key of the last row of the set as it stands, plus 1 (1 when the set is empty), when it
    // stays within limit; beyond it the user is told (the message, or one naming the limit).
    std::optional<qint64> NextNumber(const QString& keyField, qint64 limit = 32767, const QString& limitMessage = QString());
    // Starts a new row (its boxes empty); the form then puts the new row's keys into its bound
    // labels, which become the row's fields when it is stored.
    bool BeginNew();
    // Opens the boxes on the current row; false when there is none.
    bool BeginEdit();
    // Asks the question, and on the deleting answer deletes the current row at once. A refused
    // delete is reported. True when the row is gone.
    bool Delete();
    // After a delete the editor waits for OK or ｷｬﾝｾﾙ (the painting part names).
    void EnterDeletedState();
    // Stores the new or changed row, each box checked first. False, and still adding or editing
    // with what was typed, when a box holds no value of its kind or the database refuses the row.
    bool Store();
    // Drops the new row or the changes; back to browsing.
    void Cancel();
    // A row is being added or changed, and a box holds something typed that is not stored.
    bool HasChanges() const;
    // The editor is closing: a change not stored is stored by ok (the form's OK) or dropped, as
    // the user answers; false keeps the editor open (the user went back, or the store was refused).
    bool SettleOnClose(const std::function<void()>& ok);

    // A refused write, told the user in the editor's words.
    void reportRefused(const QString& what, const QString& reason) const;

signals:
    void stateChanged(masterdata::EditState state);

private:
    void setState(EditState state);

    vb::Form& m_form;
    db::Recordset& m_rs;
    db::DataGrid* m_grid;
    QList<BoundBox> m_boxes;
    DeleteQuestion m_question;
    EditState m_state = EditState::Browse;
};

}  // namespace masterdata
