#pragma once
// Small building blocks shared by the painting forms.
#include "painting/paintpricing.h"
#include "platform/db/datalist.h"
#include "platform/forms/controls.h"
#include "platform/forms/msgbox.h"

#include <functional>

namespace painting {

enum class Align { Left, Right };

// A framed label that shows a figure (an amount or index right-aligned, a name left-aligned).
inline vb::Label* figureLabel(QWidget* parent, int minWidth = 72, Align align = Align::Right)
{
    auto* l = new vb::Label(QString(), parent);
    l->setAlignment((align == Align::Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(minWidth);
    l->setMinimumHeight(22);
    return l;
}

// A dialog's total handed to the painting editor as the caption of one of its amount labels,
// whose Change handler takes it into the totals or refuses it and shows its own again. True when
// the label shows the amount afterwards.
inline bool handedIn(vb::Label* label, const QString& caption, int32_t amount)
{
    label->setCaption(caption);
    return captionAmount(label->Caption()).value_or(0) == amount;
}

// Before a dialog's OK hands its amount on: what was chosen while its index could not be read
// (unpriced) is priced again. OK waits while that still fails (the read has said why); a price
// read only now is shown first, and the user is told to look at it before the next OK. True
// when everything was priced already, so OK may go on.
inline bool pricedBeforeOk(const std::function<bool()>& unpriced, const std::function<void()>& priceAgain,
                           const QString& title)
{
    if (!unpriced()) return true;
    priceAgain();
    if (!unpriced())
        vb::MsgBox(QStringLiteral("読み込めなかった指数を読み込み、金額を表示しました。") + vb::vbCrLf +
                       QStringLiteral("金額を確かめてから、もう一度OKをクリックしてください。"),
                   vb::vbInformation, title);
    return false;
}

}  // namespace painting
