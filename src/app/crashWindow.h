#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

// "Error": says that the program met a serious error, and offers to e-mail the codes
// of the failure to the makers (Send E-mail) or to quit. Both buttons quit the program
// through its ordinary quit; closing the window with its close button leaves the
// program running. There is one at a time; showing it never waits for the user.
class crashWindow : public QDialog
{
    Q_OBJECT
public:
    // The open crash window, else a new one.
    static crashWindow *sharedInstance();

    QPushButton *sendEMailButton() const { return m_sendEMailButton; }
    QPushButton *quitButton() const { return m_quitButton; }
    QLabel *Label1() const { return m_label1; }
    QLabel *Label2() const { return m_label2; }
    QLabel *Label3() const { return m_label3; }
    QLabel *Label4() const { return m_label4; }

    // Shows the window, or brings it to the front when it is already shown.
    void showReport();

    void sendEMailButton_Action();
    void quitButton_Action();
    bool Label2_MouseDown(int x, int y);
    bool Label3_MouseDown(int x, int y);
    bool Label4_MouseDown(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    crashWindow();
    void openWebSite();

    QPushButton *m_sendEMailButton;
    QPushButton *m_quitButton;
    QLabel *m_label1;
    QLabel *m_label2;
    QLabel *m_label3;
    QLabel *m_label4;

    static QPointer<crashWindow> s_instance;
};
