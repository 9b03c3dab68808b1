/*
 * Limits only what the user types: a validator compares each edit with the box's previous text,
 * which it keeps through textChanged. preferLatinInput asks the input method for Latin letters
 * without prediction.
 */
#include "core/textlimits.h"

#include <QValidator>

namespace {

class TypedLengthLimit : public QValidator {
public:
    TypedLengthLimit(QLineEdit* box, int limit) : QValidator(box), m_limit(limit), m_last(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_last = text; });
    }
    State validate(QString& input, int&) const override
    {
        // Only growth past the limit is refused. With limit 5 and a program-set text of 7
        // characters, typing an eighth is Invalid, while deleting down to 6 is Acceptable because
        // 6 is not above the last length of 7.
        if (input.size() > m_limit && input.size() > m_last.size()) return Invalid;
        return Acceptable;
    }

private:
    int m_limit;
    QString m_last;  // the text before the edit being validated
};

}  // namespace

void limitTypedLength(QLineEdit* box, int limit)
{
    if (box && limit > 0) box->setValidator(new TypedLengthLimit(box, limit));
}

void preferLatinInput(QLineEdit* box)
{
    if (box) box->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
}
