#pragma once
// Small building blocks shared by the painting forms.
#include "platform/forms/controls.h"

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

}  // namespace painting
