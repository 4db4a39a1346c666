#pragma once

#include "HtmlToText.h"

#include <QUrl>

// Whether a fetched page only points on to another, and where. A page is such a page
// only when it is one as its reader sees it: the text it shows is the notice and
// nothing of a recipe (no line that begins with an amount, no more than a title and a
// line or two beside the notice and the site's links), and either it refreshes to
// another address (also in its fallback for browsers without scripts, which is what a
// browser that runs none follows), or its notice says "redirect" with a link to follow:
// the link nearest the word in the sentence that says it ("Click here if you are not
// redirected."), else the first link after the word on its line or the next. A recipe
// that asks the cook to sign in ("you'll be redirected back here"), a cookie banner's
// "you may be redirected to our partners", a step that says "redirect any drips" are no
// such notice.
// Scripts, addresses and share buttons that hold the word are no part of the shown text
// and do not count. Only web addresses (http, https) are followed, read against the
// page's <base href> where it has one, else against its own address; a link to the page
// itself leads nowhere.
class RedirectPage
{
public:
    // A page showing more text than this is a page of its own.
    static constexpr qsizetype kMostCharacters = 400;

    // The address to fetch instead of `page`; empty when the page is read as it is.
    static QUrl target(const HtmlToText::Reading &page, const QUrl &pageUrl);
};
