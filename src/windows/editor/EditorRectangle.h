#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle with an optional border: the shading bands and the dividing line
// of the editor's nutrition panel. It takes no input.
class EditorRectangle : public QWidget
{
    Q_OBJECT
public:
    explicit EditorRectangle(QWidget *parent = nullptr);

    void setFillColor(const QColor &color);
    QColor fillColor() const { return m_fill; }
    // A border of `width` pixels (0: none) drawn inside the rectangle.
    void setBorder(int width, const QColor &color);
    int borderWidth() const { return m_borderWidth; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill = Qt::white;
    QColor m_border = Qt::black;
    int m_borderWidth = 1;
};
