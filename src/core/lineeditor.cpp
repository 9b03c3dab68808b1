/*
 * The grid of a line editor and the base the editors build on, tied together by the editor's own
 * controls. LineGrid keeps row 0 as the heading and line k in row k, and paints each bulk change
 * once by turning Redraw off and putting back the state it found. GridKeys turns Enter and the
 * row-moving keys into the grid's double-click and click. LineEditor locks and unlocks the
 * controls given by setLineEditControls as a line is opened or an insert waits, and funnels OK
 * through the unadded-line question. The free functions check typed figures before a line is
 * written.
 */
#include "core/lineeditor.h"

#include "core/dlgRato.h"
#include "core/document.h"
#include "core/documentlines.h"
#include "core/estimatetotals.h"
#include "core/frmMitumori.h"
#include "core/inputhelpers.h"
#include "core/textlimits.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strarray.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace {

// Shows a number grouped and right-aligned; the cell keeps its own text.
class AmountDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        // A cell whose text document::lineAmount reads as a number is shown through
        // vb::amountText; any other text falls to the default display.
        const QString text = value.toString();
        if (const auto n = document::lineAmount(text)) return vb::amountText(*n);
        return QStyledItemDelegate::displayText(value, locale);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Set after the base has filled the option, so it overrides whatever alignment the cell
        // itself carries.
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

// Enter and the row-moving keys of a grid's table, turned into the grid's own actions.
class GridKeys : public QObject {
public:
    GridKeys(QTableWidget* table, std::function<void()> onEnter, std::function<void()> onRowMoved)
        : QObject(table), m_table(table), m_onEnter(std::move(onEnter)), m_onRowMoved(std::move(onRowMoved))
    {
        // The filter object is a child of the table, so it is destroyed with it.
        table->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // While the key is resent to the table below, this filter sees it again; m_forwarding lets
        // that copy through to the table's own handling instead of recursing.
        if (watched != m_table || event->type() != QEvent::KeyPress || m_forwarding) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without an Enter action, returning false leaves Enter to the table.
            if (!m_onEnter) return false;
            m_onEnter();
            return true;
        }
        const bool movesRow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                              key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
        if (!movesRow || !m_onRowMoved) return false;
        const int before = m_table->currentRow();
        m_forwarding = true;
        // The key reaches the table first so it can move the current row; onRowMoved runs only
        // when the row actually changed, and the event counts as handled either way since the
        // table has had it.
        QCoreApplication::sendEvent(m_table, event);
        m_forwarding = false;
        if (m_table->currentRow() != before) m_onRowMoved();
        return true;
    }

private:
    QTableWidget* m_table;
    std::function<void()> m_onEnter;
    std::function<void()> m_onRowMoved;
    bool m_forwarding = false;
};

}  // namespace

void useGridFromKeyboard(vb::FlexGrid* grid, std::function<void()> onEnter, std::function<void()> onRowMoved)
{
    // No pointer is kept: the table owns the filter.
    new GridKeys(grid->table(), std::move(onEnter), std::move(onRowMoved));
}

// ===================================================================== LineGrid

LineGrid::LineGrid(QWidget* parent) : vb::FlexGrid(parent)
{
    // Row 0 is the fixed heading row; no column is fixed.
    setFixedRows(1);
    setFixedCols(0);
    setSelectionMode(vb::flexSelectionByRow);
    useGridFromKeyboard(
        this,
        [this] {
            // With no action set by setEnterAction, Enter acts as a double-click. A row moved by a
            // key emits Click.
            if (m_enterAction)
                m_enterAction();
            else
                emit DblClick();
        },
        [this] { emit Click(); });
}

void LineGrid::setHeadings(const QString& format, const QList<int>& widthsTwips)
{
    setFormatString(format);
    // Widths beyond the grid's columns are ignored; columns past the list keep their widths.
    for (int c = 0; c < widthsTwips.size() && c < Cols(); ++c) setColWidth(c, widthsTwips[c]);
}

void LineGrid::setAmountColumns(const QList<int>& cols)
{
    // One delegate per listed column, owned by the table.
    for (int c : cols) table()->setItemDelegateForColumn(c, new AmountDelegate(table()));
}

void LineGrid::setRightAlignedColumns(const QList<int>& cols)
{
    for (int c : cols) setColAlignment(c, vb::flexAlignRightCenter);
}

// For example, 0 lines gives 2 rows (heading and one empty line) and 5 lines gives 6.
void LineGrid::setLineCount(int lines) { setRows(std::max(lines, 1) + 1); }

void LineGrid::loadLines(const vb::StrArray2D& lines, int count, int cols)
{
    // The caller's redraw state is put back rather than forced on, so a caller that had drawing
    // off keeps it off.
    const bool redraw = Redraw();
    setRedraw(false);
    setLineCount(count);
    // Grid row r is read from array row r-1.
    for (int r = 1; r <= count; ++r)
        for (int c = 0; c < cols && c < Cols(); ++c) setTextMatrix(r, c, lines.at(r - 1, c));
    setRedraw(redraw);
    Refresh();
}

void LineGrid::saveLines(vb::StrArray2D& lines, int count, int cols, int upperCol) const
{
    lines.redim(count, upperCol);
    for (int r = 1; r <= count; ++r)
        for (int c = 0; c < cols && c <= upperCol; ++c) lines.set(r - 1, c, TextMatrix(r, c));
}

QStringList LineGrid::rowCells(int row) const
{
    QStringList cells;
    for (int c = 0; c < Cols(); ++c) cells << TextMatrix(row, c);
    return cells;
}

void LineGrid::writeRow(int row, const QStringList& cells)
{
    const bool redraw = Redraw();
    setRedraw(false);
    // A short list empties the remaining cells, so writeRow(row, {}) blanks the row.
    for (int c = 0; c < Cols(); ++c) setTextMatrix(row, c, c < cells.size() ? cells[c] : QString());
    setRedraw(redraw);
    Refresh();
}

void LineGrid::insertEmptyRow(int row) { AddItem(QString(), row); }

void LineGrid::removeLine(int row)
{
    // The heading row and rows outside the grid are ignored.
    if (row < 1 || row >= Rows()) return;
    // Two rows means the heading and a single line row; removing that row would leave the grid
    // with no line row.
    if (Rows() == 2) {
        writeRow(row, {});
        return;
    }
    RemoveItem(row);
}

void LineGrid::renumber(int lines)
{
    const bool redraw = Redraw();
    setRedraw(false);
    // Stops at the grid's last row even when lines is larger.
    for (int r = 1; r <= lines && r < Rows(); ++r) setTextMatrix(r, 0, QString::number(r));
    setRedraw(redraw);
    Refresh();
}

qint64 LineGrid::columnSum(int col, int lines) const
{
    qint64 sum = 0;
    for (int r = 1; r <= lines && r < Rows(); ++r) {
        // The sum is 64-bit; cells lineAmount does not read add nothing.
        if (const auto n = document::lineAmount(TextMatrix(r, col))) sum += *n;
    }
    return sum;
}

bool LineGrid::rowIsEmpty(int row) const
{
    // Column 0 counts too, so a row with only its line number is not empty.
    for (int c = 0; c < Cols(); ++c)
        if (!TextMatrix(row, c).isEmpty()) return false;
    return true;
}

// ===================================================================== LineEditor

QString lineLimitMessage() { return QStringLiteral("行の上限です。") + vb::vbCrLf + QStringLiteral("これ以上書き込めません。"); }

QString unaddedLineQuestion()
{
    return QStringLiteral("追加されていない行があります。この行を追加しますか？") + vb::vbCrLf + vb::vbCrLf +
           QStringLiteral("はい：追加して閉じる") + vb::vbCrLf + QStringLiteral("いいえ：追加せずに閉じる") + vb::vbCrLf +
           QStringLiteral("キャンセル：入力に戻る");
}

LineEditor::LineEditor(const char* name) : vb::Form(name, Kind::Window) {}

QString stopByCancelText(const vb::CommandButton* cancel)
{
    return QStringLiteral("中止する場合、") + cancel->Caption() + QStringLiteral("ボタンをクリックしてください");
}

void LineEditor::Form_QueryUnload(bool& cancel, int unloadMode)
{
    // Only the close box is refused; code that unloads the form passes.
    if (unloadMode != vb::vbFormControlMenu) return;
    // Without a cmdCancel child the close is still refused, just without a message.
    if (const auto* stop = findChild<vb::CommandButton*>(QStringLiteral("cmdCancel")))
        vb::MsgBox(stopByCancelText(stop), vb::vbOKOnly, QStringLiteral("注意"));
    cancel = true;
}

void LineEditor::setupRateBox(vb::TextBox* box, int16_t& rate, bool& calledFromFlag)
{
    box->setLocked(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setToolTip(QStringLiteral("ダブルクリックでレートを変更します"));
    preferLatinInput(box);
    // The handler holds rate and calledFromFlag by reference, so both must outlive the box.
    // KeepNumeric removes one stray character per run and the change runs this handler again;
    // empty text, or text CInt cannot read, leaves rate as it was.
    connect(box, &vb::TextBox::Change, this, [box, &rate] {
        KeepNumeric(box);
        if (box->Text().isEmpty()) return;
        if (const auto value = vb::CInt(box->Text())) rate = *value;
    });
    connect(box, &vb::TextBox::DblClick, this, [this, &calledFromFlag] {
        calledFromFlag = true;
        dlgRato::showAs(RatoMode::ChangeRate, this);
    });
}

void LineEditor::takeRoundingRule()
{
    // The editor rounds with these copies until the next call, whatever the globals become
    // meanwhile.
    mRoundPos = gRoundPos;
    mRoundMode = gRoundMode;
}

void LineEditor::beginLineEdit()
{
    m_editing = true;
    // Null entries are skipped, so an editor without some control still works.
    for (QWidget* w : {m_controls.grid, m_controls.closeButtons, m_controls.addButton, m_controls.insertButton,
                       m_controls.sortButton})
        if (w) w->setEnabled(false);
    if (m_controls.editFrame) m_controls.editFrame->setVisible(true);
}

void LineEditor::endLineEdit()
{
    m_editing = false;
    // 行の挿入 is not enabled again here; it stays disabled until something else enables it.
    for (QWidget* w : {m_controls.grid, m_controls.closeButtons, m_controls.addButton, m_controls.sortButton})
        if (w) w->setEnabled(true);
    if (m_controls.editFrame) m_controls.editFrame->setVisible(false);
}

void LineEditor::beginInsert()
{
    m_inserting = true;
    // 追加 and the close buttons stay usable: 追加 is what fills the inserted row.
    for (QWidget* w : {m_controls.grid, m_controls.insertButton, m_controls.sortButton})
        if (w) w->setEnabled(false);
}

void LineEditor::endInsert()
{
    m_inserting = false;
    // 行の挿入 stays disabled after the insert ends.
    for (QWidget* w : {m_controls.grid, m_controls.sortButton})
        if (w) w->setEnabled(true);
}

void LineEditor::refuseAmount(vb::TextBox* box, QString lastGood) { m_amountRefusal.refuse(box, std::move(lastGood)); }

QString typedFigureRefusal(const QString& text, const QString& name, bool wholeYen)
{
    // An empty box is accepted: the figure is left out.
    if (text.isEmpty()) return {};
    const auto v = vb::parseNumber(text);
    if (!v) return name + QStringLiteral("には数字を入力してください。");
    // A figure that is not an amount only has to be a number.
    if (!wholeYen) return {};
    // Clamping before the cast keeps an out-of-range double such as 1e30 from overflowing the
    // conversion to qint64.
    if (!totals::fitsAmount(static_cast<qint64>(std::clamp(*v, -1e18, 1e18))))
        return name + QStringLiteral("が大きすぎます。") + vb::vbCrLf + QStringLiteral("入力を確かめてください。");
    return notWholeReason(text, name, true);
}

bool refusedTypedFigures(std::initializer_list<TypedFigure> figures)
{
    // Figures are checked in list order and only the first refusal is reported.
    for (const TypedFigure& f : figures) {
        const QString why = typedFigureRefusal(f.box->Text(), QString::fromUtf8(f.name), f.wholeYen);
        if (why.isEmpty()) continue;
        vb::MsgBox(why, vb::vbExclamation, QStringLiteral("警告"));
        SelectAllText(f.box);
        return true;
    }
    return false;
}

bool LineEditor::refusedAtLimit(int lines, int limit, const QString& title)
{
    // For example, with limit 99, 98 lines pass and 99 are refused.
    if (lines < limit) return false;
    vb::MsgBox(lineLimitMessage(), vb::vbCritical, title);
    if (m_controls.addButton) m_controls.addButton->setEnabled(false);
    return true;
}

void LineEditor::disconnectControls()
{
    // Every child's connections to this editor go, whichever signal they carry.
    for (QObject* o : findChildren<QObject*>()) o->disconnect(this);
}

bool anyTyped(std::initializer_list<const vb::TextBox*> boxes, std::initializer_list<const vb::ComboBox*> combos)
{
    for (const vb::TextBox* b : boxes)
        if (!b->Text().isEmpty()) return true;
    for (const vb::ComboBox* c : combos)
        if (!c->Text().isEmpty()) return true;
    return false;
}

bool settleUnaddedLine(bool typed, const std::function<bool()>& add, QWidget* addButton)
{
    // Nothing typed: the form closes without asking.
    if (!typed) return true;
    const int answer = vb::MsgBox(unaddedLineQuestion(), vb::vbYesNoCancel | vb::vbQuestion, QStringLiteral("確認"));
    if (answer == vb::vbNo) return true;
    // Yes closes the form only if add reports the line taken.
    if (answer == vb::vbYes) return add();
    // Back to the line as typed; Enter then adds it.
    if (addButton && addButton->isEnabled()) addButton->setFocus(Qt::OtherFocusReason);
    return false;
}

bool LineEditor::settleUnaddedLine(bool typed, const int16_t& rows, const std::function<void()>& add)
{
    // add reports nothing, so whether it took the line is judged from the editor's state: with an
    // insert pending, by the insert having ended; otherwise by rows having grown, e.g. 3 before
    // and 4 after is taken, while a refusal leaves 3 and keeps the form open.
    const auto added = [this, &rows, &add] {
        const int before = rows;
        const bool inserting = insertPending();
        add();
        return inserting ? !insertPending() : rows > before;
    };
    return ::settleUnaddedLine(typed, added, m_controls.addButton);
}

void LineEditor::closeToMainForm()
{
    vb::form<frmMitumori>().Show();
    Unload();
}
