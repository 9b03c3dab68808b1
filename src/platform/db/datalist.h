#pragma once
// List controls filled from a recordset (row source): each item shows the list field of one
// row, in the order of the set; the bound column gives the item's value (BoundText).
//
//     dlstCarSec->setRowSource(&rsCarSec, QStringLiteral("Name"), QStringLiteral("DBName"));
//     connect(dlstCarSec, &db::DataList::Click, this, &dlgCarType::dlstCarSec_Click);
//     ... gMakerDB = dlstCarSec->BoundText(); gMakerName = dlstCarSec->Text();
//
// The items are read when the row source is set and on ReFill(); later filters on the row
// source do not change the list. Choosing an item does not move the row source.
#include "platform/forms/controls.h"

#include <QPointer>
#include <QStringList>

namespace db {

class Recordset;

// A list box (DataList).
class DataList : public vb::ListBox {
    Q_OBJECT
public:
    explicit DataList(QWidget* parent = nullptr);

    // listField: the field shown; boundColumn: the field whose value BoundText gives (the list
    // field when empty). Fields by name, any case.
    void setRowSource(Recordset* rs, const QString& listField, const QString& boundColumn = QString());
    Recordset* RowSource() const { return m_rs; }
    QString ListField() const { return m_listField; }
    QString BoundColumn() const { return m_boundColumn; }
    void ReFill();

    // Value of the bound column of the chosen item ("" when none is chosen).
    QString BoundText() const;
    QVariant BoundValue() const;
    // Chooses the first item whose bound value equals text (false: nothing chosen).
    bool setBoundText(const QString& text);
    // Text of the chosen item ("" when none).
    QString Text() const;
    // Chooses the first item showing text.
    bool setText(const QString& text);
    int ItemCount() const { return count(); }

private:
    QPointer<Recordset> m_rs;
    QString m_listField;
    QString m_boundColumn;
    QVariantList m_values;
};

// A combo (DataCombo): style DropDownCombo lets text be typed, DropDownList only chooses.
class DataCombo : public vb::ComboBox {
    Q_OBJECT
public:
    explicit DataCombo(Style style = DropDownCombo, QWidget* parent = nullptr);

    // A refill keeps the text shown: a list that chooses only keeps it chosen, as an item of its
    // own when the rows no longer offer it.
    void setRowSource(Recordset* rs, const QString& listField, const QString& boundColumn = QString());
    Recordset* RowSource() const { return m_rs; }
    QString ListField() const { return m_listField; }
    QString BoundColumn() const { return m_boundColumn; }
    void ReFill();
    // Shows a stored value even when the list does not offer it (it could not be read, or no
    // longer holds it), so that saving does not lose it; empty chooses nothing.
    void showStored(const QString& text);

    // Bound value of the chosen item; "" when the text names no item.
    QString BoundText() const;
    QVariant BoundValue() const;
    bool setBoundText(const QString& text);
    int ItemCount() const { return count(); }

private:
    QPointer<Recordset> m_rs;
    QString m_listField;
    QString m_boundColumn;
    QVariantList m_values;
};

}  // namespace db
