#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Getting the text of a recipe from a web page: the address the user typed is completed
// and checked, the page is fetched through the program's HTTP fetcher, a page that only
// points on to another one is followed once, and the HTML is reduced to plain text.
// The import assistant shows the outcome.
class PageFetch
{
public:
    static constexpr int kTimeoutSeconds = 30;

    enum class Result {
        Nothing,    // no address: nothing was asked
        BadAddress, // not an address of a web page
        Unreadable, // no page: failed, timed out, an error status, an empty body, or "unavailable"
        TooLarge,   // the page passed ImportedText::kMaxBytes
        NoRecipe,   // the page held no text
        Text,       // the page's text
        Abandoned,  // the caller was gone when a wait ended
    };
    struct Outcome {
        Result result = Result::Nothing;
        QString address; // the address last asked for (the redirect target when followed)
        QString text;    // for Text: the page as plain text, trimmed
    };

    // Fetches the page at the typed address. `stillWanted` is asked after every request;
    // when it answers false the fetch ends at once with Abandoned.
    static Outcome fetch(const QString &typed, const std::function<bool()> &stillWanted = {});

    // What the user is told about an outcome; empty for Nothing, Text and Abandoned.
    static QString message(const Outcome &outcome);
    static QString hint();
    static QString badAddressMessage();
    static QString unreadableMessage(const QString &address);
    static QString tooLargeMessage(const QString &address);
    static QString noRecipeMessage();

    // A page that says it moved: when the page mentions "redirect" and a link
    // (`<a href="...">`) follows, `text` is what follows the link's opening quotation
    // mark and `link` the address between the quotation marks (with its character
    // references decoded), when it has a closing one.
    struct Redirect {
        bool found = false;
        QString text;
        QString link;
    };
    static Redirect redirectOf(const QString &page);
};
