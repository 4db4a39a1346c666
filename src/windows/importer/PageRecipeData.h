#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The recipe a page carries as schema.org data for search engines, in a
// <script type="application/ld+json">. Many sites draw their recipe card by running their
// scripts from that data, which we never do; a reader of the page sees the recipe all the
// same. The data is only read as JSON (QJsonDocument): nothing in it is ever run.
//
// The Recipe may stand alone, in a list, in an "@graph", or under another object (a
// WebPage's "mainEntity"); its "@type" may be a list. Its texts are returned as written
// (they may hold character references and tags, which the caller reduces as page text).
class PageRecipeData
{
public:
    // A page's data larger than this is no recipe's; it is not read.
    static constexpr qsizetype kLargestData = 1024 * 1024;
    // No recipe has more ingredient lines or steps than this; the rest are left out.
    static constexpr qsizetype kMostLines = 400;

    struct Recipe {
        QString name;
        QString yield;
        QStringList ingredients;
        // Each step's text; a section's name stands before its steps.
        QStringList instructions;
    };

    // The first Recipe in the JSON text that lists ingredient lines; none when the text
    // holds none or is not JSON.
    static std::optional<Recipe> find(QStringView json);
};
