#include "recipeClass.h"

#include "AppCore.h"
#include "courseClass.h"
#include "globals.h"
#include "ingredientClass.h"
#include "ingredientList.h"
#include "measurementClass.h"
#include "prepClass.h"


namespace {
// Line breaks of any platform become one blank.
QString oneLine(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

bool has(const QString &text, const QString &word)
{
    return text.contains(word, Qt::CaseInsensitive);
}

quint64 gContentGeneration = 1;

QString ingredientName(qint64 row)
{
    if (globals::theIngredients)
        return globals::theIngredients->getIngredient(row);
    return row == -2 ? ingredientList::kDeletedMarker : QString();
}

} // namespace

recipeClass::recipeClass() = default;
recipeClass::~recipeClass() = default;

void recipeClass::set(const QString &title, const QString &course1, const QString &course2,
                      const QString &course3, const QString &cookTime, const QString &prepTime,
                      const QString &serves, const QString &source, const QString &notes,
                      const QString &instructions, qint64 numIngredients)
{
    recipeClass::contentChanged();
    itsTitle = oneLine(title);
    itsCookTime = oneLine(cookTime);
    itsPrepTime = oneLine(prepTime);
    itsSource = oneLine(source);
    itsCourse1 = course1;
    itsCourse2 = course2;
    itsCourse3 = course3;
    itsServes = serves;
    itsNotes = notes;
    itsInstructions = instructions;
    // A count beyond the slots would send callers past the last line.
    itsNumIngredients = std::clamp<qint64>(numIngredients, 0, kMaxIngredients);
    itsChanged = true;
}

void recipeClass::setTitle(const QString &title)
{
    recipeClass::contentChanged();
    itsTitle = title;
    itsChanged = true;
}

qint64 recipeClass::nextFreeSlot() const
{
    for (qint64 i = 0; i < kMaxIngredients; ++i)
        if (i == itsNumIngredients || !itsIngredients[size_t(i)])
            return i;
    return -1;
}

bool recipeClass::addIngredient(qint64 ingredientRow, const QString &qty, qint64 measureRow, qint64 prepRow)
{
    recipeClass::contentChanged();
    const qint64 slot = nextFreeSlot();
    if (slot < 0)
        return false;
    auto line = std::make_shared<ingredientClass>();
    line->setIngredient(ingredientRow, qty, measureRow, prepRow);
    itsIngredients[size_t(slot)] = line;
    ++itsNumIngredients;
    itsChanged = true;
    return true;
}

bool recipeClass::addRecipe(const QString &recipeTitle, const QString &qty)
{
    recipeClass::contentChanged();
    const qint64 slot = nextFreeSlot();
    if (slot < 0)
        return false;
    auto line = std::make_shared<ingredientClass>();
    line->setRecipe(recipeTitle, qty);
    itsIngredients[size_t(slot)] = line;
    ++itsNumIngredients;
    itsChanged = true;
    return true;
}

bool recipeClass::addLabel(const QString &label, const QString &qty)
{
    recipeClass::contentChanged();
    const qint64 slot = nextFreeSlot();
    if (slot < 0)
        return false;
    auto line = std::make_shared<ingredientClass>();
    line->setLabel(label, qty);
    itsIngredients[size_t(slot)] = line;
    ++itsNumIngredients;
    itsChanged = true;
    return true;
}

void recipeClass::clearIngredients()
{
    recipeClass::contentChanged();
    for (auto &slot : itsIngredients)
        slot.reset();
    itsNumIngredients = 0;
    itsChanged = true;
}

std::shared_ptr<ingredientClass> recipeClass::getIngredient(qint64 index) const
{
    if (index < 0 || index >= kMaxIngredients)
        return nullptr;
    return itsIngredients[size_t(index)];
}

void recipeClass::deleteIngredient(qint64 index)
{
    recipeClass::contentChanged();
    if (index < 0 || index >= itsNumIngredients || index >= kMaxIngredients)
        return;
    if (itsMainIngredient == index)
        itsMainIngredient = 0;
    else if (itsMainIngredient > index)
        --itsMainIngredient;
    for (qint64 k = index; k < kMaxIngredients - 1; ++k)
        itsIngredients[size_t(k)] = itsIngredients[size_t(k + 1)];
    itsIngredients[size_t(kMaxIngredients - 1)].reset();
    --itsNumIngredients;
}

void recipeClass::reorderIngredients(qint64 from, qint64 to)
{
    const qint64 count = std::min(itsNumIngredients, kMaxIngredients);
    if (from < 0 || from >= count || to < 0 || to >= count)
        return;
    const std::shared_ptr<ingredientClass> taken = itsIngredients[size_t(from)];
    if (from < to) {
        for (qint64 k = from; k < to; ++k)
            itsIngredients[size_t(k)] = itsIngredients[size_t(k + 1)];
    } else if (from > to) {
        for (qint64 k = from; k > to; --k)
            itsIngredients[size_t(k)] = itsIngredients[size_t(k - 1)];
    }
    itsIngredients[size_t(to)] = taken;

    qint64 &m = itsMainIngredient;
    if (m == from)
        m = to;
    else if (from < m && m <= to)
        --m;
    else if (to <= m && m < from)
        ++m;
}

void recipeClass::ingredientDeleted(qint64 row)
{
    recipeClass::contentChanged();
    for (const auto &line : itsIngredients)
        if (line && line->getName() == row)
            line->setName(-2);
}

void recipeClass::measurementDeleted(qint64 row)
{
    recipeClass::contentChanged();
    for (const auto &line : itsIngredients)
        if (line && line->getMeasure() == row)
            line->setMeasure(-1);
}

void recipeClass::preparationDeleted(qint64 row)
{
    recipeClass::contentChanged();
    for (const auto &line : itsIngredients)
        if (line && line->getPrep() == row)
            line->setPrep(-1);
}

void recipeClass::updateCourses(const courseClass &courses)
{
    recipeClass::contentChanged();
    for (QString *course : {&itsCourse1, &itsCourse2, &itsCourse3})
        if (!courses.contains(*course))
            course->clear();
}

std::shared_ptr<recipeClass> recipeClass::clone() const
{
    auto copy = std::make_shared<recipeClass>();
    copy->set(itsTitle, itsCourse1, itsCourse2, itsCourse3, itsCookTime, itsPrepTime, itsServes,
              itsSource, itsNotes, itsInstructions, itsNumIngredients);
    copy->setNutrition(itsServingSize, itsCalories, itsCaloriesFromFat, itsTotalFat,
                       itsSaturatedFat, itsCholesterol, itsSodium, itsTotalCarbs, itsDietaryFiber,
                       itsSugars, itsProtein, itsVitaminA, itsVitaminC, itsCalcium, itsIron,
                       itsOtherNutrients);
    // The thumbnail is made from the photo text alone, so a thumbnail already made
    // from this text is the one a fresh decoding would give; decode only when none is.
    if (!itsThumb.isNull() || itsPhoto.isEmpty()) {
        copy->itsPhoto = itsPhoto;
        copy->itsThumb = itsThumb;
    } else {
        copy->addPicture(itsPhoto);
    }
    copy->setMainIngredient(itsMainIngredient);
    copy->setDailyCalories(itsDailyCalories);
    copy->setRating(itsRating);
    for (qint64 i = 0; i < std::min(itsNumIngredients, kMaxIngredients); ++i)
        if (itsIngredients[size_t(i)])
            copy->itsIngredients[size_t(i)] = itsIngredients[size_t(i)]->clone();
    copy->itsChanged = true;
    return copy;
}

void recipeClass::addPicture(const QString &photo)
{
    itsPhoto = photo;
    const QImage picture = AppCore::convertStringToPicture(photo);
    if (picture.isNull())
        itsThumb = QImage();
    else
        itsThumb = picture.scaled(36, 36, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32);
    itsChanged = true;
}

void recipeClass::setNutrition(const QString &servingSize, const QString &calories,
                               const QString &caloriesFromFat, const QString &totalFat,
                               const QString &saturatedFat, const QString &cholesterol,
                               const QString &sodium, const QString &totalCarbs,
                               const QString &dietaryFiber, const QString &sugars,
                               const QString &protein, const QString &vitaminA,
                               const QString &vitaminC, const QString &calcium, const QString &iron,
                               const QString &otherNutrients)
{
    recipeClass::contentChanged();
    itsServingSize = servingSize;
    itsCalories = calories;
    itsCaloriesFromFat = caloriesFromFat;
    itsTotalFat = totalFat;
    itsSaturatedFat = saturatedFat;
    itsCholesterol = cholesterol;
    itsSodium = sodium;
    itsTotalCarbs = totalCarbs;
    itsDietaryFiber = dietaryFiber;
    itsSugars = sugars;
    itsProtein = protein;
    itsVitaminA = vitaminA;
    itsVitaminC = vitaminC;
    itsCalcium = calcium;
    itsIron = iron;
    itsOtherNutrients = otherNutrients;
    itsChanged = true;
}

bool recipeClass::containsNutritionalData() const
{
    for (const QString *field :
         {&itsServingSize, &itsCalories, &itsCaloriesFromFat, &itsTotalFat, &itsSaturatedFat,
          &itsCholesterol, &itsSodium, &itsTotalCarbs, &itsDietaryFiber, &itsSugars, &itsProtein,
          &itsVitaminA, &itsVitaminC, &itsCalcium, &itsIron})
        if (!field->isEmpty())
            return true;
    return false;
}

QString recipeClass::getMainIngredient() const
{
    if (itsMainIngredient < 0 || itsMainIngredient >= itsNumIngredients)
        return QString();
    const std::shared_ptr<ingredientClass> line = getIngredient(itsMainIngredient);
    if (!line)
        return QString();
    if (line->getIngredientType() == ingredientClass::Ingredient)
        return ingredientName(line->getName());
    return line->getLabel();
}

void recipeClass::setMainIngredient(qint64 index)
{
    if (index < 0 || index > itsNumIngredients)
        return;
    itsMainIngredient = index;
    itsChanged = true;
}

void recipeClass::setRating(qint64 rating)
{
    itsRating = rating;
    itsChanged = true;
}

bool recipeClass::containsKeyword(const QString &word) const
{
    if (word.isEmpty())
        return true;
    return containsKeyword(Keyword(word));
}

void recipeClass::contentChanged()
{
    ++gContentGeneration;
}

const QString &recipeClass::searchText() const
{
    if (m_searchGeneration == gContentGeneration)
        return m_searchText;
    // Every text the keyword test looks at, each ended by a NUL so that a word never
    // matches across two of them (search words never hold a NUL).
    QString text;
    const auto put = [&text](const QString &part) {
        text += part;
        text += QChar(u'\0');
    };
    for (const QString *field :
         {&itsTitle, &itsSource, &itsServes, &itsCookTime, &itsPrepTime, &itsCourse1, &itsCourse2,
          &itsCourse3, &itsNotes, &itsInstructions, &itsServingSize, &itsCalories,
          &itsCaloriesFromFat, &itsTotalFat, &itsSaturatedFat, &itsCholesterol, &itsSodium,
          &itsTotalCarbs, &itsDietaryFiber, &itsSugars, &itsProtein, &itsVitaminA, &itsVitaminC,
          &itsCalcium, &itsIron, &itsOtherNutrients})
        put(*field);
    for (qint64 i = 0; i < std::min(itsNumIngredients, kMaxIngredients); ++i) {
        const std::shared_ptr<ingredientClass> &line = itsIngredients[size_t(i)];
        if (!line)
            continue;
        put(line->getLabel());
        put(line->getQty());
        // Only ingredient lines name dictionary entries; the rows of a label or a
        // recipe line mean nothing.
        if (line->getIngredientType() != ingredientClass::Ingredient)
            continue;
        put(ingredientName(line->getName()));
        if (globals::thePreparations)
            put(globals::thePreparations->getPrep(line->getPrep()));
        if (globals::theMeasurements)
            put(globals::theMeasurements->getMeasure(line->getMeasure(), QStringLiteral("1")));
    }
    m_searchText = text.toCaseFolded();
    m_searchGeneration = gContentGeneration;
    return m_searchText;
}

bool recipeClass::containsKeyword(const Keyword &word) const
{
    if (word.isEmpty())
        return true;
    return searchText().contains(word.folded());
}

bool recipeClass::containsCourse(const QString &course) const
{
    if (course.isEmpty() || course.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0)
        return true;
    return has(itsCourse1, course) || has(itsCourse2, course) || has(itsCourse3, course);
}

bool recipeClass::checkInstructions() const
{
    const QString &text = itsInstructions;
    if (has(text, QStringLiteral("ingredient"))
        && (has(text, QStringLiteral("all")) || has(text, QStringLiteral("remaining"))
            || has(text, QStringLiteral("remainder")) || has(text, QStringLiteral("rest"))))
        return true;

    bool result = true;
    for (qint64 i = 0; i < std::min(itsNumIngredients, kMaxIngredients); ++i) {
        const std::shared_ptr<ingredientClass> &line = itsIngredients[size_t(i)];
        if (!line || line->getIngredientType() != ingredientClass::Ingredient)
            continue;
        const QString name = ingredientName(line->getName());
        if (name.isEmpty())
            continue;
        bool passes;
        if (!name.contains(QLatin1Char(' '))) {
            passes = has(text, name);
        } else {
            qint64 tally = 0;
            for (const QString &w : name.split(QLatin1Char(' ')))
                tally += has(text, w) ? 1 : -1;
            passes = tally >= 0;
        }
        if (!passes)
            result = false;
    }
    return result;
}

bool recipeClass::recipeAmountShown(const QString &qty)
{
    const double value = AppCore::fractionToDecimal(qty);
    return value != 0.0 && value != 1.0;
}


QString recipeClass::originalCourse2String(qint64 code)
{
    const QStringList &names = courseClass::builtInCourses();
    if (code >= 1 && code <= names.size())
        return names.at(code - 1);
    return QString();
}
