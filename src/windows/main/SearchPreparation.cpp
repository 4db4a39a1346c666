#include "SearchPreparation.h"

#include "book/recipeList.h"
#include "model/globals.h"
#include "model/recipeClass.h"

SearchPreparation::SearchPreparation(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { nextSlice(); });
}

void SearchPreparation::start()
{
    m_nextSlot = 0;
    m_timer.start();
}

void SearchPreparation::finish()
{
    while (m_timer.isActive())
        nextSlice();
}

void SearchPreparation::nextSlice()
{
    // Testing any word makes a recipe's search texts when they are missing or out of
    // date; one whose texts are ready answers at once.
    static const recipeClass::Keyword probe(QStringLiteral("a"));
    const auto &book = globals::theRecipes;
    const qint64 end = std::min(m_nextSlot + recipesPerSlice, recipeList::kSlots);
    for (; book && m_nextSlot < end; ++m_nextSlot)
        if (const recipeClass *recipe = book->recipeAt(m_nextSlot))
            recipe->containsKeyword(probe);
    if (!book || m_nextSlot >= recipeList::kSlots)
        m_timer.stop();
}
