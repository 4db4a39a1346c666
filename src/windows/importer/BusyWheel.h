#pragma once

#include <QWidget>

class QTimer;

// A small turning wheel that says work is under way. It turns only while shown; the
// work it accompanies runs on the user-interface thread, so it turns while that work
// waits in an event loop (a page being fetched) and stands still otherwise.
class BusyWheel : public QWidget
{
    Q_OBJECT
public:
    explicit BusyWheel(QWidget *parent = nullptr);

    int step() const { return m_step; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    static constexpr int kSpokes = 12;
    QTimer *m_timer;
    int m_step = 0;
};
