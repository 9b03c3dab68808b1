#pragma once
// What the two line editors (work lines and painting lines) share: the grid of lines, the
// locked labour-rate box that opens the rate dialog on a double-click, the close box that is
// refused, the rounding rule taken at activation, and the states in which a line is open for
// editing or an inserted empty row waits to be filled.
#include "core/amountrefusal.h"
#include "platform/forms/controls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace vb {
class StrArray2D;
}

// A grid used from the keyboard as with the mouse: Tab leaves the grid instead of walking its
// cells, Enter runs onEnter (as a double-click on the current row would), and a key that moves
// the current row runs onRowMoved afterwards (as a click on the new row would). Either may be
// empty: Enter and the keys then do what the grid does by itself.
void useGridFromKeyboard(vb::FlexGrid* grid, std::function<void()> onEnter, std::function<void()> onRowMoved);

// The grid of a line editor: row 0 is the heading, line k is row k, and an editor without
// lines shows one empty line row. Cells hold the lines' texts exactly as the document keeps
// them; amount columns only show them grouped ("#,###").
class LineGrid : public vb::FlexGrid {
    Q_OBJECT
public:
    explicit LineGrid(QWidget* parent = nullptr);

    // Captions from "a|b|c" and the column widths in twips (0 hides a column).
    void setHeadings(const QString& format, const QList<int>& widthsTwips);
    // These columns show a number grouped, right-aligned, 0 as empty; other text as it is.
    void setAmountColumns(const QList<int>& cols);
    void setRightAlignedColumns(const QList<int>& cols);

    // The grid gets lines + 1 rows, at least 2 (one empty line row when there is no line).
    void setLineCount(int lines);
    // Lines 1..count from rows 0..count-1 of the array, columns 0..cols-1; painted once.
    void loadLines(const vb::StrArray2D& lines, int count, int cols);
    // The array made anew (0 To count, 0 To upperCol) and rows 0..count-1 filled from lines
    // 1..count, columns 0..cols-1. Row count stays empty, as the document keeps it.
    void saveLines(vb::StrArray2D& lines, int count, int cols, int upperCol) const;

    // What Enter on a line does; by default what a double-click does (DblClick).
    void setEnterAction(std::function<void()> action) { m_enterAction = std::move(action); }

    QStringList rowCells(int row) const;
    void writeRow(int row, const QStringList& cells);
    // An empty row at this position; the rows from it down move one down.
    void insertEmptyRow(int row);
    // Removes the line row; the only line row is emptied instead (the grid keeps one row).
    void removeLine(int row);
    // Column 0 of rows 1..lines = 1..lines.
    void renumber(int lines);
    // Sum over lines 1..lines of the column, each cell as document::lineAmount counts it; empty
    // cells and cells that are no number count 0.
    qint64 columnSum(int col, int lines) const;
    // Line rows hold nothing in any column.
    bool rowIsEmpty(int row) const;

private:
    std::function<void()> m_enterAction;
};

// The controls an editor locks while a line is open for editing or an insert is pending.
struct LineEditControls {
    QWidget* grid = nullptr;
    QWidget* closeButtons = nullptr;  // OK and Cancel, or the frame that holds them
    QWidget* addButton = nullptr;
    QWidget* insertButton = nullptr;  // 行の挿入: usable only after a click on a line
    QWidget* editFrame = nullptr;     // 編集, 削除, キャンセル
    QWidget* sortButton = nullptr;    // 行の並替: sorting would move the open or inserted line
};

// Why the close box does nothing: the way to stop is the form's cancel button, named as it shows
// ("中止する場合、キャンセルボタンをクリックしてください").
QString stopByCancelText(const vb::CommandButton* cancel);

class LineEditor : public vb::Form {
    Q_OBJECT
public:
    explicit LineEditor(const char* name);

    // The window's close box is refused with a message naming the editor's キャンセル (cmdCancel);
    // OK and Cancel end the editor.
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

    // A line has been opened by a double-click and is not yet written back or abandoned.
    bool lineOpenForEditing() const { return m_editing; }
    // 行の挿入 made an empty row that the next 追加 fills.
    bool insertPending() const { return m_inserting; }

    // The copies of the rounding rule every amount of the editor is rounded with.
    int16_t roundPos() const { return mRoundPos; }
    int16_t roundMode() const { return mRoundMode; }

protected:
    // The rate box: locked, right-aligned, numbers only. Code that sets its text stores the
    // rate into rate (a text that is no 16-bit number leaves it); a double-click sets the
    // called-from flag and opens the rate dialog beside the editor, which shows the editor
    // again when it is cancelled.
    void setupRateBox(vb::TextBox* box, int16_t& rate, bool& calledFromFlag);
    // mRoundPos, mRoundMode = gRoundPos, gRoundMode.
    void takeRoundingRule();

    void setLineEditControls(const LineEditControls& controls) { m_controls = controls; }
    // A line is opened for editing: grid, close buttons, 追加, 行の挿入 and 行の並替 locked, the
    // edit frame shown.
    void beginLineEdit();
    // The edit ended (written back, deleted, or abandoned): everything usable again.
    void endLineEdit();
    // An empty row was inserted: the grid, 行の挿入 and 行の並替 locked until 追加 fills it.
    void beginInsert();
    void endInsert();
    // An amount that does not fit: the user is told, and the box gets back lastGood, its last
    // text that priced within range (its Change handler prices that again without asking twice).
    void refuseAmount(vb::TextBox* box, QString lastGood);
    // At the limit: "行の上限です。" with the title given, 追加 disabled until an edit, a delete
    // or an edit cancel. Returns true when lines has reached the limit.
    bool refusedAtLimit(int lines, int limit, const QString& title);
    // The main form is shown again and the editor unloads.
    void closeToMainForm();
    // The question of OK with a line typed and not added (settleUnaddedLine below), for this
    // editor: add is what 追加 does; rows is the editor's line count.
    bool settleUnaddedLine(bool typed, const int16_t& rows, const std::function<void()>& add);
    // Cuts the controls' signals to the editor. The most derived editor calls it first in its
    // destructor: a form destroyed while shown loses the focus, and no LostFocus handler may
    // then run on members already gone.
    void disconnectControls();

    int16_t mRoundPos = 0;
    int16_t mRoundMode = 0;

private:
    LineEditControls m_controls;
    bool m_editing = false;
    bool m_inserting = false;
    AmountRefusal m_amountRefusal;
};

// Why a typed figure of a line cannot be written, naming its box; empty when it can: nothing, a
// number, and for an amount whole yen within an amount. An amount with a fraction would be shown
// rounded one way and counted another.
QString typedFigureRefusal(const QString& text, const QString& name, bool wholeYen = true);

// A typed figure of a line: its box, its caption, and whether it is an amount (whole yen) or a
// number that may have decimals (a quantity).
struct TypedFigure {
    vb::TextBox* box;
    const char* name;
    bool wholeYen = true;
};
// Before a line is written (追加, 編集): each typed figure of it holds what it stands for, or
// nothing. Otherwise the user is told which box (title 警告), the box gets the focus with its
// text selected, and true.
bool refusedTypedFigures(std::initializer_list<TypedFigure> figures);

// The limit message of both editors.
QString lineLimitMessage();
// The question of OK when a typed line was not added.
QString unaddedLineQuestion();

// Any of the inputs holds text.
bool anyTyped(std::initializer_list<const vb::TextBox*> boxes, std::initializer_list<const vb::ComboBox*> combos = {});

// Before OK ends a form with an 追加 step: a line typed into its inputs but not added would be
// lost without a word, so the user is asked to add it (はい), leave it out (いいえ) or go back to
// it (キャンセル), where addButton takes the focus when it can be used. add does what 追加
// does and says whether the line was taken. True when the form may close: nothing typed, left
// out, or added (a line 追加 refuses, having said why, keeps the form open).
bool settleUnaddedLine(bool typed, const std::function<bool()>& add, QWidget* addButton);
