#pragma once
// What the table editors accept as an index or an amount before anything is stored. The
// database would keep "1.2.3" as text, and every reader of the table would then misprice.
#include <QString>
#include <QVariant>
#include <optional>

class QObject;
class QValidator;
class QWidget;

namespace masterdata {

enum class ValueKind {
    Text,    // stored as typed
    Index,   // a decimal number: "1.5", "-0.2", "12"
    Amount,  // whole yen, thousands separators allowed: "1800", "1,800", "１，８００"; empty is no amount
};

// The value to store for the typed text, or nothing when the text is not of its kind.
std::optional<QVariant> valueToStore(ValueKind kind, const QString& text);

// Tells the user that the box holds no value of its kind (or an amount too large for one) and
// gives it the focus (with its text selected), so it can be put right.
void reportBadValue(ValueKind kind, QWidget* box, const QString& title);

// The validator for grid cells that hold indexes: only text that can become a decimal number
// can be typed, and only a whole number can be entered.
QValidator* indexCellValidator(QObject* parent);

}  // namespace masterdata
