#pragma once

#include "text/PhraseReader.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class SpeechService;

// Reads a recipe, or its ingredient list, aloud one line or sentence at a time: each
// activation, key press or click speaks the next step; ESC silences speech and closes
// the window; after the last phrase the window closes by itself, and so it does when
// nothing can be spoken (the speech commands tell the user why). Shown modally by the
// speech commands while a recipe viewer is in front.
class readingWindow : public QDialog
{
    Q_OBJECT
public:
    // The open reading window, else a new one.
    static readingWindow *instance();

    explicit readingWindow(QWidget *parent = nullptr);

    // Reads the text aloud in the shared reading window, shown modally; returns when it
    // has closed. The speech commands do this while a recipe viewer is in front.
    static void readAloud(const QString &recipeTitle, const QString &text, bool ingredientsOnly);
    // Makes the speech commands read through readAloud; run once at start-up.
    static void installReader();
    ~readingWindow() override;

    // Set by the caller before the window is shown.
    QString recipeTitle;
    QString recipeText;
    bool ingredientsOnly = false;

    qint64 speakPosn() const { return reader.position(); }

    QLabel *Label1() const { return label1; }
    QLabel *Label2() const { return label2; }

    void Event_Activate();
    bool Event_KeyDown(const QString &key);
    bool Event_MouseDown(int x, int y);

    QString getNextPhrase();
    void speakNextPhrase();

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    void Layout();
    void CreateControls();
    // The reader starts on the caller's text the first time it is needed.
    void takeText();

    PhraseReader reader;
    bool textTaken = false;
    QPointer<SpeechService> m_watchedSpeech;
    QLabel *label1 = nullptr;
    QLabel *label2 = nullptr;
};
