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
    Index,   // a decimal number an estimate can use: "1.5", "-0.2", "12"; two decimals and five digits at most
    Amount,  // whole yen, thousands separators allowed: "1800", "1,800", "１，８００"; empty is no amount
    Name,    // text that is not empty (nor blanks alone): a list of names shows no blank line
};

// The value to store for the typed text, or nothing when the text is not of its kind.
std::optional<QVariant> valueToStore(ValueKind kind, const QString& text);

// Tells the user that the box holds no value of its kind (an amount too large for one, an index
// no estimate can use, an empty index) and gives it the focus (with its text selected), so it
// can be put right. A name is called by what it names ("メーカー名"); a box is called `what`,
// else as the form shows it (shownName).
void reportBadValue(ValueKind kind, QWidget* box, const QString& title, const QString& what = QString());

// A box as the form shows it: the caption of its frame and the label whose buddy it is
// ("基本指数 の １枚", "鈑金指数 の ﾗﾝｸ　C"), either alone where the other is missing
// ("ブース指数", "金額"); empty when it has neither.
QString shownName(const QWidget* box);

// An empty name is not stored: says so, and what to do.
void reportEmptyName(const QString& what, const QString& title);

// The validator for grid cells that hold indexes: only text that can become an index an
// estimate can use (two decimals, five digits before them) can be typed, and only a whole one
// can be entered.
QValidator* indexCellValidator(QObject* parent);

}  // namespace masterdata
