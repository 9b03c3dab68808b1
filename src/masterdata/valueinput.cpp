#include "masterdata/valueinput.h"

#include "core/inputhelpers.h"
#include "platform/forms/msgbox.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <limits>

namespace masterdata {

namespace {

const QRegularExpression& indexPattern()
{
    static const QRegularExpression re(QStringLiteral("^-?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return re;
}

const QRegularExpression& amountPattern()
{
    static const QRegularExpression re(QStringLiteral("^([0-9]+|[0-9]{1,3}(,[0-9]{3})+)$"));
    return re;
}

}  // namespace

std::optional<QVariant> valueToStore(ValueKind kind, const QString& text)
{
    const QString t = text.trimmed();
    switch (kind) {
    case ValueKind::Text:
        return QVariant(text);
    case ValueKind::Name:
        if (t.isEmpty()) return std::nullopt;
        return QVariant(text);
    case ValueKind::Index: {
        if (!indexPattern().match(t).hasMatch()) return std::nullopt;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok) return std::nullopt;
        return QVariant(v);
    }
    case ValueKind::Amount: {
        if (t.isEmpty()) return QVariant();
        if (!amountPattern().match(t).hasMatch()) return std::nullopt;
        bool ok = false;
        const qlonglong v = QString(t).remove(u',').toLongLong(&ok);
        if (!ok || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return QVariant(v);
    }
    }
    return std::nullopt;
}

void reportEmptyName(const QString& what, const QString& title)
{
    const QString name = what.isEmpty() ? QStringLiteral("名前") : what;
    vb::MsgBox(name + QStringLiteral("が空欄です。") + vb::vbCrLf + name + QStringLiteral("を入力してください。"),
               vb::vbExclamation, title);
}

void reportBadValue(ValueKind kind, QWidget* box, const QString& title, const QString& what)
{
    if (kind == ValueKind::Name) {
        reportEmptyName(what, title);
        if (box) SelectAllText(box);
        return;
    }
    const QString text = kind == ValueKind::Amount
                             ? QStringLiteral("金額は円単位の数字で入力してください。") + vb::vbCrLf +
                                   QStringLiteral("（例：1800、1,800）")
                             : QStringLiteral("指数は数字で入力してください。") + vb::vbCrLf +
                                   QStringLiteral("（例：1.50、-0.20）");
    vb::MsgBox(text, vb::vbExclamation, title);
    if (box) SelectAllText(box);
}

QValidator* indexCellValidator(QObject* parent)
{
    return new QRegularExpressionValidator(indexPattern(), parent);
}

}  // namespace masterdata
