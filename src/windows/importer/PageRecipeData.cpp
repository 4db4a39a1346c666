#include "PageRecipeData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

// Data nested deeper than this is no page's recipe; a hostile page's nesting is not
// followed without end.
constexpr int kDeepest = 12;

bool isRecipe(const QJsonObject &object)
{
    const auto names = [](const QJsonValue &type) {
        QStringList list;
        if (type.isString())
            list.append(type.toString());
        for (const QJsonValue &entry : type.toArray())
            list.append(entry.toString());
        return list;
    };
    for (const QString &name : names(object.value(u"@type")))
        if (name == QLatin1String("Recipe") || name.endsWith(QLatin1String("/Recipe"))
            || name.endsWith(QLatin1String(":Recipe")))
            return true;
    return false;
}

// The texts of a value that holds texts: a text, a number, or a list of them (some sites
// list their ingredients in groups, a list of lists).
void collectTexts(const QJsonValue &value, QStringList &into, int depth = 0)
{
    if (depth > kDeepest || into.size() >= PageRecipeData::kMostLines)
        return;
    if (value.isString()) {
        if (!value.toString().trimmed().isEmpty())
            into.append(value.toString());
    } else if (value.isDouble()) {
        into.append(QString::number(value.toDouble()));
    } else if (value.isArray()) {
        for (const QJsonValue &entry : value.toArray())
            collectTexts(entry, into, depth + 1);
    }
}

// The steps of "recipeInstructions": texts, HowToSteps (their text, else their name) and
// HowToSections (their name, then their steps), in lists at any depth.
void collectSteps(const QJsonValue &value, QStringList &into, int depth = 0)
{
    if (depth > kDeepest || into.size() >= PageRecipeData::kMostLines)
        return;
    if (value.isString()) {
        if (!value.toString().trimmed().isEmpty())
            into.append(value.toString());
    } else if (value.isArray()) {
        for (const QJsonValue &entry : value.toArray())
            collectSteps(entry, into, depth + 1);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const QJsonValue items = object.value(u"itemListElement");
        if (!items.isUndefined()) {
            collectTexts(object.value(u"name"), into);
            collectSteps(items, into, depth + 1);
            return;
        }
        const QJsonValue text = object.value(u"text");
        collectSteps(text.isString() ? text : object.value(u"name"), into, depth + 1);
    }
}

PageRecipeData::Recipe recipeOf(const QJsonObject &object)
{
    PageRecipeData::Recipe recipe;
    QStringList texts;
    collectTexts(object.value(u"name"), texts);
    recipe.name = texts.value(0);
    texts.clear();
    // A yield is written several ways at once ("4", "4 servings"): the one in words says most.
    collectTexts(object.value(u"recipeYield"), texts);
    for (const QString &text : std::as_const(texts))
        if (recipe.yield.isEmpty() || (text.size() > recipe.yield.size() && recipe.yield.front().isDigit()))
            recipe.yield = text;
    collectTexts(object.value(u"recipeIngredient"), recipe.ingredients);
    if (recipe.ingredients.isEmpty()) // the name of older data
        collectTexts(object.value(u"ingredients"), recipe.ingredients);
    collectSteps(object.value(u"recipeInstructions"), recipe.instructions);
    return recipe;
}

std::optional<PageRecipeData::Recipe> search(const QJsonValue &value, int depth)
{
    if (depth > kDeepest)
        return std::nullopt;
    if (value.isArray()) {
        for (const QJsonValue &entry : value.toArray())
            if (std::optional<PageRecipeData::Recipe> found = search(entry, depth + 1))
                return found;
        return std::nullopt;
    }
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    if (isRecipe(object)) {
        PageRecipeData::Recipe recipe = recipeOf(object);
        if (!recipe.ingredients.isEmpty())
            return recipe;
    }
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        if (it.value().isObject() || it.value().isArray())
            if (std::optional<PageRecipeData::Recipe> found = search(it.value(), depth + 1))
                return found;
    return std::nullopt;
}

} // namespace

std::optional<PageRecipeData::Recipe> PageRecipeData::find(QStringView json)
{
    if (json.size() > kLargestData)
        return std::nullopt;
    // Sites write line ends and tabs inside the data's strings as they are, which JSON
    // does not allow and browsers' readers of this data take: read them as blanks.
    QString text = json.toString();
    for (QChar &c : text)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return search(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), 0);
}
