/*
 * Draws a checkable picture button from an SVG resource scaled to fit. It shows a filled rounded
 * frame when checked, a thin outline under the mouse, a faint picture when disabled and a focus
 * rectangle when focused. The renderer is parented to the button, so it goes with it. The name
 * serves as text, tooltip and accessible name.
 */
#include "worklines/partpicture.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QSvgRenderer>

PartPicture::PartPicture(const QString& resource, const QString& name, QWidget* parent)
    : QAbstractButton(parent), m_renderer(new QSvgRenderer(resource, this))
{
    setText(name);
    setToolTip(name);
    setAccessibleName(name);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setCheckable(true);
    // With auto-exclusive on, checking one picture unchecks a checked sibling under the same
    // parent.
    setAutoExclusive(true);
}

QSize PartPicture::sizeHint() const { return {120, 96}; }

bool PartPicture::isValid() const { return m_renderer->isValid(); }

void PartPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (isChecked() && isEnabled()) {
        p.setPen(QPen(QColor(0x1f, 0x5f, 0xa8), 2));
        p.setBrush(QColor(0xe3, 0xee, 0xfa));
        p.drawRoundedRect(frame, 6, 6);
    } else if (underMouse() && isEnabled()) {
        p.setPen(QPen(QColor(0xb8, 0xc7, 0xd6), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(frame, 6, 6);
    }
    // Disabled pictures get no frame, so only the picture itself is dimmed.
    if (!isEnabled()) p.setOpacity(0.35);
    QSizeF size = m_renderer->defaultSize();
    // The SVG is fitted within the widget less 4 pixels, keeping its proportions, then centred.
    size.scale(QSizeF(rect().size()) - QSizeF(4, 4), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    m_renderer->render(&p, target);
    if (hasFocus()) {
        // Opacity goes back to full so the focus frame is never drawn faint.
        p.setOpacity(1.0);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
