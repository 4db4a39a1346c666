#pragma once

#include <QObject>
#include <QTimer>

// Gets the book ready for the next search while the program is idle. Each recipe keeps
// its searchable text folded for the search, and any change to a recipe or a dictionary
// makes every recipe build it again at its next search: with a full book that first
// keystroke would take several frames. After the main list was filled without search
// words, this builds those texts a slice of the book at a time between events, so the
// next keystroke finds them ready.
class SearchPreparation : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 recipesPerSlice = 400;

    explicit SearchPreparation(QObject *parent = nullptr);

    // Starts again from the first slot (a pass under way begins anew).
    void start();
    bool isRunning() const { return m_timer.isActive(); }
    // Runs the rest of the pass at once.
    void finish();

private:
    void nextSlice();

    QTimer m_timer;
    qint64 m_nextSlot = 0;
};
