#include "plainTextLine.h"

#include "book/BlockFields.h"

namespace {

// Cuts the text at the first separator: the part before it is answered, `rest` becomes
// the part that starts `skip` characters after it. Without a separator the whole text is
// answered and false tells that nothing follows.
bool cut(QStringView &rest, QChar separator, qsizetype skip, QString *field)
{
    const qsizetype at = rest.indexOf(separator);
    if (at < 0) {
        *field = rest.toString();
        rest = QStringView();
        return false;
    }
    *field = rest.left(at).toString();
    rest = rest.mid(at + skip);
    return true;
}

} // namespace

plainTextLine plainTextLine::cutImportForm(QStringView line)
{
    plainTextLine out;
    QStringView rest = line;
    if (!cut(rest, u':', 1, &out.amount))
        return out;
    if (out.amount.compare(QLatin1StringView("Recipe"), Qt::CaseInsensitive) == 0) {
        out.isRecipe = true;
        out.amount.clear();
        out.name = rest.toString();
        return out;
    }
    if (!cut(rest, u':', 2, &out.singular))
        return out;
    if (!cut(rest, u':', 1, &out.plural))
        return out;
    if (!cut(rest, u':', 1, &out.name))
        return out;
    out.preparation = rest.toString();
    return out;
}

plainTextLine plainTextLine::cutRowForm(QStringView line)
{
    plainTextLine out;
    QStringView rest = line;
    QString number;
    if (!cut(rest, u':', 1, &out.amount))
        return out;
    const bool more = cut(rest, u' ', 1, &number);
    out.unitRow = BlockFields::integerOf(number);
    if (!more)
        return out;
    const bool withPreparation = cut(rest, u',', 1, &number);
    out.ingredientRow = BlockFields::integerOf(number);
    if (withPreparation)
        out.preparationRow = BlockFields::integerOf(rest);
    return out;
}
