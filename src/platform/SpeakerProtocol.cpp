/*
 * Turns messages into single lines of bytes and back. The writing functions escape the free text
 * and add the line end; read() splits a line at its first space, picks the kind from the word
 * before it and unescapes what follows. No state is kept between calls, so each line is read on
 * its own.
 */
#include "SpeakerProtocol.h"

namespace {

QByteArray escaped(const QString &text)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    // Going byte by byte is sound in UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above, so none is mistaken for a backslash or a line end.
    for (const char c : utf8) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

QString unescaped(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        // A backslash that ends the text has nothing to escape and is kept as it stands.
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const char next = text.at(++i);
        // The escaped character is consumed here, so two backslashes and an n give one backslash
        // and an n, not a line end. An unknown escape yields its second character.
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return QString::fromUtf8(out);
}

const char *failureName(SpeakerProtocol::Failure failure)
{
    switch (failure) {
    case SpeakerProtocol::Failure::NoEngine:
        return "noengine";
    case SpeakerProtocol::Failure::Playback:
        return "playback";
    case SpeakerProtocol::Failure::Lost:
        return "lost";
    case SpeakerProtocol::Failure::Engine:
        break;
    }
    return "engine";
}

} // namespace

QByteArray SpeakerProtocol::say(const QString &text)
{
    return "say " + escaped(text) + '\n';
}

QByteArray SpeakerProtocol::answer(Kind kind)
{
    switch (kind) {
    case Kind::Ready:
        return "ready\n";
    case Kind::Speaking:
        return "speaking\n";
    case Kind::Alive:
        return "alive\n";
    case Kind::Done:
        return "done\n";
    // Say and Failed carry text and have writers of their own; they and Unknown give an empty
    // array here.
    default:
        break;
    }
    return QByteArray();
}

QByteArray SpeakerProtocol::failed(Failure failure, const QString &detail)
{
    return QByteArray("failed ") + failureName(failure) + ' ' + escaped(detail) + '\n';
}

SpeakerProtocol::Message SpeakerProtocol::read(const QByteArray &line)
{
    Message message;
    // Only the first space separates, so further spaces at the start of a phrase survive.
    const qsizetype space = line.indexOf(' ');
    const QByteArray word = space < 0 ? line : line.left(space);
    const QByteArray rest = space < 0 ? QByteArray() : line.mid(space + 1);
    if (word == "say") {
        message.kind = Kind::Say;
        message.text = unescaped(rest);
    } else if (word == "ready" && rest.isEmpty()) {
        // The words without text must stand alone: "ready now" stays Unknown.
        message.kind = Kind::Ready;
    } else if (word == "speaking" && rest.isEmpty()) {
        message.kind = Kind::Speaking;
    } else if (word == "alive" && rest.isEmpty()) {
        message.kind = Kind::Alive;
    } else if (word == "done" && rest.isEmpty()) {
        message.kind = Kind::Done;
    } else if (word == "failed") {
        message.kind = Kind::Failed;
        const qsizetype gap = rest.indexOf(' ');
        const QByteArray name = gap < 0 ? rest : rest.left(gap);
        // A name not listed is read as Engine. "failed lost gone away" gives Lost with the text
        // "gone away"; a bare "failed" gives Engine with no text.
        message.failure = name == "noengine"   ? Failure::NoEngine
                          : name == "playback" ? Failure::Playback
                          : name == "lost"     ? Failure::Lost
                                               : Failure::Engine;
        message.text = gap < 0 ? QString() : unescaped(rest.mid(gap + 1));
    }
    return message;
}
