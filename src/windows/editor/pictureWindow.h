#pragma once

#include "platform/CommandWindow.h"

#include <QMainWindow>
#include <QPixmap>

// The photo window: one recipe photo shown large, scaled to fit the window either way
// and centred. There is one for the whole program; a click on any editor's photo shows
// that photo in it.
class pictureWindow : public QMainWindow, public CommandWindow
{
    Q_OBJECT
public:
    // The open photo window, else a new one.
    static pictureWindow *instance();

    explicit pictureWindow(QWidget *parent = nullptr);

    // The photo shown (the editor's own picture, kept as given).
    QPixmap itsPicture;

    // Gives the window's drawing area that size.
    void setContentSize(const QSize &size);
    QWidget *canvas() const { return m_canvas; }
    // Where the photo is drawn in the drawing area as it is now.
    QRect photoRect() const;

    void Event_Paint(QPainter &g, const QSize &surface);
    void Event_Resized();
    void Event_Close();
    void Event_EnableMenuItems();
    void enableMenuItems() override { Event_EnableMenuItems(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_canvas = nullptr;
};
