#pragma once

#include <QByteArrayView>

// Whether a text holds a word, byte for byte: the test a typed search makes against
// every recipe of the book at each keystroke, some 20 MB of folded text for a full
// book. The C library's searches stop at every occurrence of the word's first byte,
// which in text is every few dozen bytes; this looks for the word's first two bytes
// side by side, sixteen positions at a time, and compares the rest only there.
class ByteSearch
{
public:
    static bool contains(QByteArrayView text, QByteArrayView word);
};
