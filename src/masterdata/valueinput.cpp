#include "masterdata/valueinput.h"

#include "core/inputhelpers.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/convert.h"

#include <QGroupBox>
#include <QLabel>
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

// An index or coefficient that an estimate can use as it is shown: every reader takes it in
// single precision and shows it "0.00", so it has at most two decimals and at most five digits
// before them (single precision keeps 99,999.99 to the cent, and no more).
const QRegularExpression& usableIndexPattern()
{
    static const QRegularExpression re(QStringLiteral("^-?([0-9]{1,5}(\\.[0-9]{0,2})?|\\.[0-9]{1,2})$"));
    return re;
}

const QRegularExpression& amountPattern()
{
    static const QRegularExpression re(QStringLiteral("^([0-9]+|[0-9]{1,3}(,[0-9]{3})+)$"));
    return re;
}

// An amount typed with the input method on ("１，８００") is the same amount.
QString typedAmount(const QString& text) { return vb::asciiFromFullWidth(text).trimmed(); }

// Whole yen as typed, or nothing for text that is no whole number of yen; a number beyond
// every amount gives the largest value there is, which no amount reaches.
std::optional<qlonglong> wholeYen(const QString& text)
{
    const QString t = typedAmount(text);
    if (!amountPattern().match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const qlonglong v = QString(t).remove(u',').toLongLong(&ok);
    return ok ? v : std::numeric_limits<qlonglong>::max();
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
        // An index typed with the input method on ("１.５０") is the same index.
        const QString index = vb::asciiFromFullWidth(text).trimmed();
        if (!usableIndexPattern().match(index).hasMatch()) return std::nullopt;
        bool ok = false;
        const double v = index.toDouble(&ok);
        if (!ok) return std::nullopt;
        return QVariant(v);
    }
    case ValueKind::Amount: {
        if (typedAmount(text).isEmpty()) return QVariant();
        const auto v = wholeYen(text);
        if (!v || *v > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return QVariant(*v);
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

QString shownName(const QWidget* box)
{
    if (!box) return {};
    QString label;
    for (const QLabel* l : box->window()->findChildren<QLabel*>())
        if (l->buddy() == box) {
            label = l->text().trimmed();
            break;
        }
    QString frame;
    for (const QWidget* w = box->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (const auto* f = qobject_cast<const QGroupBox*>(w); f && !f->title().trimmed().isEmpty()) {
            frame = f->title().trimmed();
            break;
        }
    if (frame.isEmpty() || label.isEmpty()) return frame + label;
    return frame + QStringLiteral(" の ") + label;
}

void reportBadValue(ValueKind kind, QWidget* box, const QString& title, const QString& what)
{
    if (kind == ValueKind::Name) {
        reportEmptyName(what, title);
        if (box) SelectAllText(box);
        return;
    }
    const auto* edit = qobject_cast<const QLineEdit*>(box);
    const QString typed = edit ? edit->text().trimmed() : QString();
    const auto yen = edit ? wholeYen(edit->text()) : std::nullopt;
    // The box as the form shows it, so that the clerk knows which one is meant.
    const QString named = what.isEmpty() ? shownName(box) : what;
    const QString subject = named.isEmpty() ? (kind == ValueKind::Amount ? QStringLiteral("金額") : QStringLiteral("指数")) : named;
    // a name ending in a Latin letter or digit ("ﾗﾝｸ　A") stands apart from the particle
    const QString spaced = subject.back().unicode() < 0x80 ? subject + u' ' : subject;
    const QString quoted = subject + QStringLiteral("「") + typed + QStringLiteral("」");
    QString text;
    if (kind == ValueKind::Amount && yen && *yen > std::numeric_limits<int32_t>::max())
        text = quoted + QStringLiteral("は大きすぎます。") + vb::vbCrLf + QStringLiteral("2,147,483,647 円以下で入力してください。");
    else if (kind == ValueKind::Amount)
        text = quoted + QStringLiteral("は円単位の整数ではありません。") + vb::vbCrLf +
               QStringLiteral("円単位の数字で入力してください。（例：1800、1,800）");
    else if (indexPattern().match(typed).hasMatch())
        text = quoted + QStringLiteral("は見積に使えません。") + vb::vbCrLf +
               QStringLiteral("-99999.99 から 99999.99 まで、小数は2桁までで入力してください。");
    else if (typed.isEmpty())
        text = spaced + QStringLiteral("が空欄です。") + vb::vbCrLf + QStringLiteral("指数を数字で入力してください。（例：1.50、-0.20）");
    else
        text = quoted + QStringLiteral("は数字ではありません。") + vb::vbCrLf +
               QStringLiteral("指数を数字で入力してください。（例：1.50、-0.20）");
    vb::MsgBox(text, vb::vbExclamation, title);
    if (box) SelectAllText(box);
}

namespace {

// Full-width digits, point and minus typed into a cell are the same characters, as in every
// number box: they are taken in their ASCII forms, not dropped.
class IndexCellValidator : public QRegularExpressionValidator {
public:
    explicit IndexCellValidator(QObject* parent) : QRegularExpressionValidator(usableIndexPattern(), parent) {}
    State validate(QString& input, int& pos) const override
    {
        input = vb::asciiFromFullWidth(input);
        return QRegularExpressionValidator::validate(input, pos);
    }
};

}  // namespace

QValidator* indexCellValidator(QObject* parent) { return new IndexCellValidator(parent); }

}  // namespace masterdata
