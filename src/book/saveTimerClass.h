#pragma once

#include <QString>
#include <QTimer>

#include <functional>

// The five-minute autosave. Each time it fires it runs the action the application
// installs (saving everything that changed); until one is installed it saves the open
// book to the path it was given, when the book has changed and no book is being
// opened (an open in progress holds a half-read book).
class saveTimerClass : public QTimer
{
    Q_OBJECT
public:
    static constexpr int kInterval = 300000; // milliseconds

    // Repeats every five minutes once started.
    explicit saveTimerClass(QObject *parent = nullptr);

    void setAction(std::function<void()> action);
    void setBookPath(const QString &path);
    // While the probe answers true (the cook is being asked something, a quit is under
    // way) the autosave waits: what it would tell must not stack a second message over a
    // question that waits for an answer. It is tried again each kRetryInterval until the
    // probe lets it run, once.
    void setWaitWhile(std::function<bool()> probe);
    static constexpr int kRetryInterval = 1000; // milliseconds

    // One autosave now, as when the timer fires (or later, while the probe holds it).
    void Action();
    // Whether an autosave waits for the probe to let it run.
    bool isWaiting() const { return m_retry.isActive(); }

signals:
    // The default action could not write the book; the file on disk is unchanged and
    // the book stays marked changed.
    void saveFailed(const QString &reason);

private:
    std::function<void()> m_action;
    std::function<bool()> m_waitWhile;
    QTimer m_retry;
    QString m_bookPath;
};
