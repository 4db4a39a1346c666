#pragma once

#include <QString>

// A choice of names written after an ingredient's name and a comma: "butter, margarine
// or oil", "ground beef, pork, or lamb", "Butter, Margarine oder Öl" are one name, the
// cook's to choose from; "onion, chopped or sliced", "milk, whole or low fat" and
// "tortillas, stoneground corn or whole wheat" are the name and what it is like or how it
// is made ready, the preparation. The import's line reader and the editor's Ingredient
// field (which reads a typed line as the import does) both ask here, so that the same
// words give the same row at either door.
class NameChoice
{
public:
    // Where the name ends: the comma or semicolon at `separator` (the first after the
    // name) unless a choice of names follows it, then the comma after the choice; -1
    // where the choice runs to the end. `separator` itself where no choice follows.
    static qsizetype nameEnd(const QString &name, qsizetype separator);

    // Whether the comma at `comma` ends the name because the words after it, up to the
    // next comma, offer a choice that says which kind of the thing is meant or what it
    // is like ("tortillas, stoneground corn or whole wheat", "milk, whole or low fat"),
    // not a choice of names ("butter, margarine or lard", "steaks, strip or tenderloin").
    // A field that holds a name alone asks here, so that such a choice typed after the
    // name is the preparation, as the import reads the same words.
    static bool kindFollows(const QString &name, qsizetype comma);

    // The word that offers a choice of names, in the languages the starter dictionaries
    // hold: "or", "oder", "ou", "o", "of", "eller".
    static bool isChoiceWord(const QString &word);

    // A word that tells what the thing is like but names nothing alone: "fresh",
    // "dried", "green", "large", "medium-size", "thin". A name of such words only
    // ("green" of "1 green and 1 red bell pepper") is no name.
    static bool isDescribingWord(const QString &word);
    // A word that only describes the thing it stands before, as a page sets it before a
    // thing's pieces or after its comma ("2 crushed garlic cloves", "ripe, sweet
    // grapefruits"): a past participle ("peeled", "smoked"), what it is without
    // ("boneless", "fat-free"), a word that sizes ("large", "heaping"), or one of the few
    // plain words pages use so ("ripe", "cold"). Other words than a choice's describing
    // words ("green" is none here, "peeled" none there). A name ("komezu", "schmaltz")
    // is neither.
    static bool onlyDescribes(const QString &word);

    // The word without the punctuation a sentence puts round it, lower case.
    static QString bare(const QString &word);
};
