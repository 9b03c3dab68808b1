/*
 * Fills list boxes and combos from a recordset's rows. readRows gathers the list-field text and
 * bound-column value of each row. Each control keeps those values in m_values, in the same order
 * as its items. The bound getters and setters map between a chosen index and its value through
 * that parallel list. A refill happens only on setRowSource or ReFill, with the control's signals
 * blocked, and DataCombo keeps the shown text across it.
 */
#include "platform/db/datalist.h"

#include "platform/db/recordset.h"

#include <QSignalBlocker>

namespace db {

namespace {

// Reads the list texts and bound values of every row of the set, in order.
void readRows(Recordset* rs, const QString& listField, const QString& boundColumn, QStringList& texts,
              QVariantList& values)
{
    // Both lists are cleared first, so an unset or closed recordset, or a list field that is not
    // found, leaves the control with no items.
    texts.clear();
    values.clear();
    if (!rs || !rs->IsOpen()) return;
    const int listCol = rs->FieldIndex(listField);
    // An empty bound column falls back to the list field, so BoundText then gives the shown
    // field's own value.
    const int boundCol = rs->FieldIndex(boundColumn.isEmpty() ? listField : boundColumn);
    if (listCol < 0) return;
    // Rows are read by position from 0 to RecordCount-1, so texts and values line up index by
    // index with the items added from them.
    const int n = rs->RecordCount();
    for (int r = 0; r < n; ++r) {
        texts << rs->RowText(r, listCol);
        // A bound field that is not found still lets every row be listed, each with a null value.
        values << (boundCol >= 0 ? rs->RowValue(r, boundCol) : QVariant());
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// DataList

DataList::DataList(QWidget* parent) : vb::ListBox(parent) {}

void DataList::setRowSource(Recordset* rs, const QString& listField, const QString& boundColumn)
{
    m_rs = rs;
    m_listField = listField;
    m_boundColumn = boundColumn;
    ReFill();
}

void DataList::ReFill()
{
    QStringList texts;
    readRows(m_rs, m_listField, m_boundColumn, texts, m_values);
    // Blocking signals keeps clear, addItems and setCurrentRow from reporting changes as if the
    // user had chosen an item.
    const QSignalBlocker block(this);
    clear();
    addItems(texts);
    setCurrentRow(-1);
    forgetChoice();
}

QVariant DataList::BoundValue() const
{
    const int row = ListIndex();
    // The range check covers -1 (nothing chosen) and any index past the values read; both give a
    // null value.
    if (row < 0 || row >= m_values.size()) return QVariant();
    return m_values.at(row);
}

QString DataList::BoundText() const { return Recordset::valueText(BoundValue()); }

bool DataList::setBoundText(const QString& text)
{
    // The first matching value wins, so duplicate bound values always choose the earliest row.
    for (int i = 0; i < m_values.size(); ++i) {
        if (Recordset::valueText(m_values.at(i)) == text) {
            setListIndex(i);
            return true;
        }
    }
    return false;
}

QString DataList::Text() const { return List(ListIndex()); }

bool DataList::setText(const QString& text)
{
    // Item texts are compared exactly, case included, and the first of several equal texts is
    // chosen.
    for (int i = 0; i < count(); ++i) {
        if (item(i)->text() == text) {
            setListIndex(i);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// DataCombo

DataCombo::DataCombo(Style style, QWidget* parent) : vb::ComboBox(style, parent) {}

void DataCombo::setRowSource(Recordset* rs, const QString& listField, const QString& boundColumn)
{
    m_rs = rs;
    m_listField = listField;
    m_boundColumn = boundColumn;
    ReFill();
}

void DataCombo::ReFill()
{
    QStringList texts;
    readRows(m_rs, m_listField, m_boundColumn, texts, m_values);
    // The shown text is taken before clearing, because clearing the items would lose it.
    const QString shown = Text();
    const QSignalBlocker block(this);
    QComboBox::clear();
    QComboBox::addItems(texts);
    // no item is chosen by the fill; the text shown stays
    QComboBox::setCurrentIndex(-1);
    // An editable combo just gets its typed text back; a choose-only list can only show an item,
    // so showStored chooses it or adds it.
    if (isEditable()) QComboBox::setEditText(shown);
    else showStored(shown);
}

void DataCombo::showStored(const QString& text)
{
    if (text.isEmpty()) {
        setListIndex(-1);
        return;
    }
    if (setText(text)) return;
    // When no item shows the text, it is added as an item of its own and then chosen; it has no
    // entry in m_values, so its bound value stays null.
    AddItem(text);
    setText(text);
}

QVariant DataCombo::BoundValue() const
{
    const QString text = Text();
    const int idx = currentIndex();
    // The current index is used only while its text still matches the shown text, since typing can
    // change the text. Otherwise the first item with that text is used: typed "B" with item 0 "A"
    // chosen finds item "B".
    if (idx >= 0 && idx < m_values.size() && itemText(idx) == text) return m_values.at(idx);
    for (int i = 0; i < count() && i < m_values.size(); ++i)
        if (itemText(i) == text) return m_values.at(i);
    return QVariant();
}

QString DataCombo::BoundText() const { return Recordset::valueText(BoundValue()); }

bool DataCombo::setBoundText(const QString& text)
{
    for (int i = 0; i < m_values.size(); ++i) {
        if (Recordset::valueText(m_values.at(i)) == text) {
            setListIndex(i);
            return true;
        }
    }
    return false;
}

}  // namespace db
