/*
 * Two timers feed one slot, Action: the repeating one asks for a save, and the one-shot m_retry
 * asks again while the probe holds it back.
 */
#include "saveTimerClass.h"

#include "AppBook.h"
#include "recipeList.h"

#include "model/globals.h"

saveTimerClass::saveTimerClass(QObject *parent)
    : QTimer(parent)
{
    setInterval(kInterval);
    setSingleShot(false);
    connect(this, &QTimer::timeout, this, &saveTimerClass::Action);
    m_retry.setInterval(kRetryInterval);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &saveTimerClass::Action);
}

void saveTimerClass::setWaitWhile(std::function<bool()> probe)
{
    m_waitWhile = std::move(probe);
}

void saveTimerClass::setAction(std::function<void()> action)
{
    m_action = std::move(action);
}

void saveTimerClass::setBookPath(const QString &path)
{
    m_bookPath = path;
}

void saveTimerClass::Action()
{
    if (m_waitWhile && m_waitWhile()) {
        // Starting a running timer only restarts it, so several ticks during one long wait still
        // leave a single retry.
        m_retry.start();
        return;
    }
    // A regular tick can get through while a retry is pending, which would otherwise run the
    // action again.
    m_retry.stop();
    if (m_action) {
        m_action();
        return;
    }
    const auto &book = globals::theRecipes;
    if (AppBook::openInProgress || !book || !book->isChanged() || m_bookPath.isEmpty())
        return;
    QString reason;
    // A failed save leaves the book marked changed, so the next regular tick tries again.
    if (!book->save(m_bookPath, &reason))
        emit saveFailed(reason);
}
