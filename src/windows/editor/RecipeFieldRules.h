#pragma once

#include <QString>
#include <QValidator>

#include <optional>

// The rules of the editor's recipe text fields that need no window: the serves field's
// key filter and what it takes of a paste, the five blanks Alt+Tab puts into the instructions, and the source field's
// completion from the book's sources.
class RecipeFieldRules
{
public:
    // Whether the serves field refuses a key (a one-character text, as the editor's key
    // handlers receive it) while the field holds `currentText` with `selLength`
    // characters selected from `selStart` (the caret where none are): editing and moving
    // keys always pass; digits, "-" and a blank pass while fewer than five characters
    // stand and the text they make is a number or a range on its way ("4-", "4-6", a
    // thousand parted by a blank "1 0"), so a "-" is refused first ("-3") or a second time
    // ("4-6-"), a blank where it parts no thousand ("1234 "); every other key is refused.
    static bool servesRefusesKey(const QString &currentText, qsizetype selStart, qsizetype selLength,
                                 const QString &key);
    // The serves field's text as its validator sees it: a number of servings or a whole
    // range ("4-6") of at most five characters, or nothing, is taken; a range on its way
    // ("4-") is held only while the cook types on, and once the field is left keeps its
    // number ("4"), with the rule told; anything else is refused.
    static QValidator::State servesState(const QString &text);
    // What the serves field takes, told when it refuses a key.
    static inline const QString kServesRule =
        QStringLiteral("Type the servings as a whole number or a range such as 4-6.");
    // What the serves field takes of a paste that replaces `replaceLength` characters
    // from `replaceFrom` of `currentText`: the pasted text without the white space
    // around it, when it holds only digits and "-" and leaves at most five characters in
    // the field, making a number or a whole range ("4-6", "1 000"); nothing otherwise, and the
    // paste is refused whole ("1 loaf (10 slices)" never becomes "110", "-3" is refused).
    static std::optional<QString> servesTakesPaste(const QString &currentText, qsizetype replaceFrom,
                                                   qsizetype replaceLength, const QString &pasted);

    // The instructions after Alt+Tab with that selection: the selection replaced by five
    // blanks; `caret` is where the caret goes.
    static QString insertTabBlanks(const QString &text, qint64 selStart, qint64 selLength, qint64 &caret);

    // The source the source field completes to: nothing for an empty or escaped text or
    // when no source of the book begins with it.
    static std::optional<QString> completeSource(const QString &text);
};
