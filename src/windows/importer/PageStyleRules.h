#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

// What a page's own style rules hide, as a desktop browser 1280 px wide lays the page
// out. We read the page's <style> blocks (never a style sheet it links to), and of their
// rules only what can be decided without the page's tree: rules whose selector is a tag,
// a class, an id or a few of them together ("div.note#tips"), under @media conditions
// that hold on a desktop screen of that width (never those for print), and what they say
// of display and visibility, and of a clip that leaves nothing of the element (the
// "visually hidden" text kept for screen readers, a link that shows only when the reader
// tabs to it). A rule that holds only while the reader acts on an element (":hover",
// ":focus") never holds as the page loads. A rule we cannot decide (a selector with a combinator or a
// pseudo-class, a condition we cannot tell) never hides; but where it could show an
// element that the decided rules hide, the element is shown: what the rules cannot
// decide is shown.
//
// Beside the page's rules, the class names that say what they do: the common style
// frameworks' names that hide an element or lay it out ("hidden", "d-none", "md:hidden",
// "d-lg-none", "flex", "md:flex-row", a dialog no script has opened: "modal", a tab not
// chosen: "tab-pane" without "active") do as the framework's sheet would at that width
// ("hidden lg:block" is shown, "d-none d-md-flex" a flex box), unless the page's own
// rules say otherwise; and an element named for print only ("print-only", "printOnly",
// "Shared_printOnly__wD2s_") is told as such (Look::printOnly), as are the names of what
// is left off paper (isScreenOnly).
class PageStyleRules
{
public:
    // The width of the screen the page is laid out for, in CSS pixels.
    static constexpr int kViewportWidth = 1280;

    // Whether a condition holds on that screen: a media query list ("screen and
    // (min-width: 768px)"), or a feature we cannot tell ("(min-height: 600px)").
    enum class Holds { Yes, No, Unknown };
    static Holds mediaHolds(QStringView queries);

    // Reads the text of one <style> block; `media` is its media attribute (empty: all).
    void addSheet(QStringView css, QStringView media = {});

    // How an element is laid out by the rules, its own style attribute and its class
    // names: `name` is its tag name in lower case, `classes` its class attribute as
    // written.
    struct Look {
        bool hidden = false;
        // The display the rules decide for it ("block", "flex", "inline" ...; "none" when
        // hidden by it); empty when nothing decides it.
        QString display;
        // A flex box's direction ("row", "column", "row-reverse" ...); empty when nothing
        // decides it.
        QString direction;
        // Its class names it for print only, and nothing the page says decides whether it
        // is shown.
        bool printOnly = false;
        // A grid's number of columns, as its grid-template-columns or a framework's class
        // name ("grid-cols-2") sets them; 0 when nothing says or they depend on the width
        // ("repeat(auto-fill, ...)").
        int columns = 0;
    };
    // The root and the body are never hidden by the sheets or by class names: a page
    // that hides itself until its scripts have run is shown as they show it.
    Look look(const QString &name, const QString &id, const QString &classes, const QString &style) const;

    // Whether a class name names its element for print only.
    static bool isPrintOnly(QStringView className);
    // Whether a class name names its element for the screen only, left off paper
    // ("no-print", "hidden-print", "print:hidden", "d-print-none", "screen-only").
    static bool isScreenOnly(QStringView className);
    // The number of columns a grid-template-columns value names ("max-content 1fr": 2,
    // "repeat(3, 1fr)": 3); 0 for none or a number that depends on the width.
    static int columnCount(QStringView value);

private:
    // The properties the rules are read for.
    enum Property { Display, Visibility, Direction, Columns, Clip, ClipPath, Position, kProperties };
    // What a declaration says of one property; an empty value says nothing.
    struct Value {
        QString value;
        bool important = false;
    };
    using Values = std::array<Value, kProperties>;
    // Where a declaration stands in the cascade.
    struct Rank {
        bool important = false;
        int specificity = 0;
        int order = 0;
        bool outranks(const Rank &other) const;
    };
    struct Rule {
        QString tag; // empty: any
        QString id;  // empty: any
        QStringList classes;
        bool decided = true; // false: the selector or its condition cannot be decided
        int specificity = 0;
        int order = 0;
        Values values;
    };

    static Values readDeclarations(QStringView block);
    // Whether a value of `property` hides the element, or (Position) lets its clip hide it.
    static bool hides(Property property, const QString &value);
    void readRules(QStringView css, Holds condition);
    void addRule(QStringView selectors, QStringView declarations, Holds condition);
    static bool matches(const Rule &rule, const QString &name, const QString &id, const QStringList &classes);
    // What the rules and the element's own style attribute (`own`) make of one property:
    // the value; empty when nothing decided says it; "revert" (what the element is
    // without the page's rules) when a rule we cannot decide could show what the
    // decided ones hide.
    QString resolve(Property property, const QList<int> &candidates, const QString &name, const QString &id,
                    const QStringList &classes, const Value &own) const;

    QList<Rule> m_rules;
    // The rules by the first class they name, else their id, else their tag.
    QHash<QString, QList<int>> m_byClass;
    QHash<QString, QList<int>> m_byId;
    QHash<QString, QList<int>> m_byTag;
    int m_order = 0;
};
