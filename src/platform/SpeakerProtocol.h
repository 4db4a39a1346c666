#pragma once

#include <QByteArray>
#include <QString>

// What the program and its speaking process (cardovelle-speaker) say to each other over
// the process's standard input and output: one message a line, in UTF-8. A phrase may
// hold line ends of its own, so a text is written with its backslashes, line ends and
// carriage returns escaped.
//
//   program to speaker:  "say <text>"      speak the text
//   speaker to program:  "ready"           the engine is up, with a voice
//                        "speaking"        the phrase handed over has begun
//                        "alive"           still speaking, the sound server playing or
//                                          pausing within its bound (sent five times a
//                                          second; never once it is silent past it)
//                        "done"            the phrase has been spoken
//                        "failed <kind> <text>"  speaking failed (kind: noengine, playback,
//                                          engine, lost); the speaker ends
class SpeakerProtocol
{
public:
    enum class Kind { Unknown, Say, Ready, Speaking, Alive, Done, Failed };
    // What failed, as the failed message names it.
    enum class Failure { NoEngine, Playback, Engine, Lost };

    struct Message
    {
        Kind kind = Kind::Unknown;
        Failure failure = Failure::Engine; // for Failed
        QString text;                      // the phrase of Say, the detail of Failed
    };

    // Each ends with its line end.
    static QByteArray say(const QString &text);
    static QByteArray answer(Kind kind);
    static QByteArray failed(Failure failure, const QString &detail);

    // One line, without its line end. An unreadable line is Kind::Unknown.
    static Message read(const QByteArray &line);

    // How often the speaker says it is alive while it speaks, in milliseconds.
    static constexpr int aliveInterval = 200;
};
