#pragma once

#include <QObject>
#include <QTimer>

// Gets the book ready for the next search while the program is idle. Each recipe keeps
// its searchable texts folded for the search; opening a book makes them all, but
// recipes that came another way (an import, a paste, the editor's Done) make theirs at
// their first search, and many at once would make that keystroke wait. After the main
// list was filled without search words, this makes the missing texts a slice of the
// book at a time between events, so the next keystroke finds them ready; a recipe whose
// texts are ready costs it next to nothing.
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
