#pragma once
// A clickable picture of a body part, drawn from one of the picker's SVG resources. A picture
// that is off is drawn faint and cannot be clicked; one with the focus is clicked with Space.
#include <QAbstractButton>
#include <QString>

class QSvgRenderer;

class PartPicture : public QAbstractButton {
    Q_OBJECT
public:
    PartPicture(const QString& resource, const QString& name, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The picture was read and can be drawn.
    bool isValid() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* m_renderer;
};
