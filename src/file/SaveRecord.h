#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// What a save in place records before it writes over a file, so that after the program
// was killed the next start can tell whether the file there is still the one that save
// left, and put it back: which file (its device and inode), where its previous version
// is kept, the old length and a checksum of the old contents, and the new length with
// a checksum of each unit of the new contents. A write stopped on the way ends at the
// boundary of a page of the system, so at the boundary of a unit: a file stopped half
// way holds, unit by unit, the one or the other.
struct SaveRecord
{
    QString target; // the file written over
    QString copy;   // its previous version, whole
    // A record of an earlier version of the program holds only the new length and a
    // digest of the new contents besides the two paths.
    bool legacy = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 oldLength = 0;
    quint64 oldSum = 0;
    qint64 newLength = 0;
    qint64 unit = kPage;
    QList<quint64> newSums; // of each unit of the new contents
    QByteArray newDigest;   // legacy: SHA-256 of the new contents, in hexadecimal
    // For a write of another user's file: the part of the names of the files it kept
    // beside it (InPlaceWrite::copyBesidePath) that no one could foresee; empty for
    // the fixed names of earlier versions. Written on a line of its own after the
    // rest, which earlier versions never read.
    QString besideTag;
    // Whether a tag is one a write gives: letters and digits, a few of them.
    static bool isBesideTag(const QString &tag);

    // The longest unit: the system's page.
    static constexpr qint64 kPage = 4096;
    // The unit for a file of these lengths: a page, or an eighth of a small file.
    static qint64 unitFor(qint64 oldLength, qint64 newLength);

    QByteArray text() const;
    static std::optional<SaveRecord> parse(const QByteArray &text);
    static std::optional<SaveRecord> read(const QString &recordPath);

    // Where the records are kept, and the record of a save of the file at path.
    static QString folder();
    static QString pathFor(const QString &target);
    // Removes a record, its folder's entry flushed.
    static void remove(const QString &recordPath);

    // A 64-bit checksum that tells one version of some bytes from another (no defence
    // against anyone forging them), fed piece by piece: many times faster than a
    // cryptographic digest, which a book of thousands of recipes would wait for. The
    // length of all that is fed is given first.
    class Checksum
    {
    public:
        explicit Checksum(qint64 length);
        void add(const char *data, qint64 size);
        quint64 value() const;
        static quint64 of(const char *data, qint64 size);

    private:
        void round(const char *at);
        quint64 m_a;
        quint64 m_b;
        char m_carry[16] = {};
        qint64 m_carried = 0;
    };
};
