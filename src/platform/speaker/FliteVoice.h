#pragma once

#include <QByteArray>
#include <QLibrary>
#include <QString>

#include <memory>
#include <vector>

// The voice the speaker speaks with: flite, the synthesizer Qt 6.4's speech engine wraps,
// driven through its own C library. The engine hands a phrase's sound to the sound output
// as it makes it and gives up on the whole phrase when the output takes a block late (a
// machine that holds its thread, a server that pauses), so that the phrase was said again
// from its start and its first part heard twice. Made here whole before any of it plays,
// a phrase's sound is in hand, and the speaker plays each sample once, however long the
// machine or the server holds it.
//
// The libraries are the ones the engine loads (libflite1, a dependency of Qt's flite
// plugin); the voices are opened as the engine opens them, the most liked one installed
// first. The voice and its settings are the engine's default ones: the cook hears the
// voice as before.
class FliteVoice
{
public:
    FliteVoice();
    ~FliteVoice();
    FliteVoice(const FliteVoice &) = delete;
    FliteVoice &operator=(const FliteVoice &) = delete;

    // Opens flite and a voice; false, with why(), where neither can be had.
    bool load();
    QString why() const { return m_why; }
    // The voice's name ("awb" where the engine's default is installed).
    QString name() const { return m_name; }

    // A phrase's sound: 16-bit mono samples in the machine's byte order, at sampleRate.
    struct Sound
    {
        QByteArray samples;
        int sampleRate = 0;
    };
    // The whole sound of `text`; no samples for a text that holds nothing to say, or
    // where flite made nothing it could be trusted with (told by ok false).
    struct Made
    {
        Sound sound;
        bool ok = false;
    };
    Made speak(const QString &text) const;

    // The voices tried, the engine's default first.
    static const std::vector<QString> &voiceNames();

private:
    std::vector<std::unique_ptr<QLibrary>> m_voiceLibraries;
    void *m_voice = nullptr;
    QString m_name;
    QString m_why;
};
