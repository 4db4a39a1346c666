/*
 * Draws a ring of fading spokes that a timer turns while the widget is shown. Each tick advances
 * m_step and asks for a repaint, which works out the whole picture from m_step.
 */
#include "BusyWheel.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

BusyWheel::BusyWheel(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    // Twelve steps of 80 ms make a full turn in 960 ms.
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
}

void BusyWheel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer->start();
}

void BusyWheel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
}

void BusyWheel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const qreal outer = std::min(width(), height()) / 2.0 - 1.0;
    const qreal inner = outer * 0.45;
    QColor colour = palette().color(QPalette::WindowText);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the current step is darkest; the ones behind it fade.
        const int age = (m_step - i + kSpokes) % kSpokes;
        // Age 0 gives an opacity of 1.0 and age 11 gives 0.2, so the oldest spoke stays visible.
        colour.setAlphaF(1.0 - 0.8 * age / (kSpokes - 1));
        QPen pen(colour, std::max(1.5, outer / 4.0), Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        const qreal angle = 2.0 * M_PI * i / kSpokes;
        // Angle 0 points up and angles grow clockwise, because y runs downwards.
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(centre + direction * inner, centre + direction * outer);
    }
}
