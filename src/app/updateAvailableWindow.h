#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollBar;
class updateAvailableWindow;

// The canvas of the update window that shows what is new; its drawing, wheel and keys
// belong to the window. It takes the keyboard focus (Tab reaches it), so the text is
// read to its end without a mouse.
class whatsNewCanvasWidget : public QWidget
{
    Q_OBJECT
public:
    explicit whatsNewCanvasWidget(updateAvailableWindow *window);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    updateAvailableWindow *m_window;
};

// "Update Available": names this version and the published one, shows what is new in
// a scrolling canvas and offers Remind Later (seven days), Ignore Update, More
// Information and Download Now. The version check fills it and runs it modally.
class updateAvailableWindow : public QDialog
{
    Q_OBJECT
public:
    // The open window, else a new one.
    static updateAvailableWindow *sharedInstance();
    ~updateAvailableWindow() override;

    QString whatsNewText;
    qint64 vertScroll = 15; // baseline of the first line, in canvas pixels
    QString newVersion;
    QString downloadURL;
    // Download Now was chosen with an address the desktop may be given.
    bool downloadChosen = false;

    QLabel *Label1() const { return m_label1; }
    QLabel *versionField() const { return m_versionField; }
    whatsNewCanvasWidget *whatsNewCanvas() const { return m_canvas; }
    QScrollBar *infoScrollBar() const { return m_scrollBar; }
    QLabel *Label2() const { return m_label2; }
    QPushButton *ignoreButton1() const { return m_remindButton; }
    QPushButton *ignoreButton() const { return m_ignoreButton; }
    QPushButton *infoButton() const { return m_infoButton; }
    QPushButton *downloadButton() const { return m_downloadButton; }

    void downloadButton_Action();
    void infoButton_Action();
    void ignoreButton_Action();
    void infoScrollBar_ValueChanged();
    void whatsNewCanvas_Paint(QPainter &painter, int width, int height);
    // Vertical wheel steps; a positive count moves the text up.
    void whatsNewCanvas_MouseWheel(int deltaY);
    // A key in the canvas: the arrows move the text a line, Page Up and Page Down a
    // page, Home and End to its ends. Answers whether the key was one of them.
    bool whatsNewCanvas_KeyDown(int key);
    void ignoreButton1_Action();
    void adjustScrollBar(qint64 visibleHeight, qint64 textHeight);

    // The texts of the two fixed labels and of Download Now's refusal.
    static QString headline();
    static QString quitNotice();
    static QString downloadFailedText();
    static QString downloadFailedExplanation();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    updateAvailableWindow();

    QLabel *m_label1;
    QLabel *m_versionField;
    whatsNewCanvasWidget *m_canvas;
    QScrollBar *m_scrollBar;
    QLabel *m_label2;
    QPushButton *m_remindButton;
    QPushButton *m_ignoreButton;
    QPushButton *m_infoButton;
    QPushButton *m_downloadButton;

    static QPointer<updateAvailableWindow> s_instance;
};
