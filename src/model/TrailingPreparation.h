#pragma once

#include <QString>

// A preparation a page writes after the name with no comma before it ("4 cups lettuce
// finely chopped", "2 tablespoons fresh Garlic minced", "1 egg well beaten"): the words
// at the end of the name that the Preparations dictionary holds, or that pages in French,
// Italian, Spanish and Portuguese write there ("coriandre hachée"), with the words that say
// how it is done ("finely", "well") and the preparations joined to them by "and"
// ("carrots peeled and finely chopped"); and a participle of cutting in those languages
// with the shape after it, to the end ("Bœuf coupé en cubes de 25 g"). A word that ties the preparation to the name
// ("thyme or more if fresh", "beef chuck or bottom ground") leaves the name whole, and so
// does a name that would be left with no word of its own.
class TrailingPreparation
{
public:
    struct Split
    {
        bool found = false;
        QString name;
        QString preparation;
    };
    // The name split where its trailing preparation begins, asked of the Preparations
    // dictionary (globals::thePreparations); not found where none ends it.
    static Split split(const QString &name);
};
