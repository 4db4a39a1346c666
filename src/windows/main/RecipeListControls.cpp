#include "RecipeListControls.h"

#include "MainCanvas.h"

#include "platform/DesignFont.h"
#include "platform/FieldPasteRule.h"
#include "platform/LockedLayout.h"
#include "platform/PictureResources.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The controls stand at fixed places sized for text of 12 design units.
constexpr int kTextSize = 12;
} // namespace

QPushButton *RecipeListControls::bevelButton(QWidget *parent, const QString &name, const QString &caption,
                                             const QPixmap &icon, const QString &tip)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    DesignFont::apply(b, kTextSize);
    if (!icon.isNull()) {
        b->setIcon(QIcon(icon));
        b->setIconSize(icon.size());
    }
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

RecipeListControls::FilterRow RecipeListControls::addFilterRow(QWidget *parent, LockedLayout &layout)
{
    using E = LockedLayout;
    FilterRow row;

    row.filterMenu = new QComboBox(parent);
    row.filterMenu->setObjectName(QStringLiteral("filterMenu"));
    DesignFont::apply(row.filterMenu, kTextSize);
    row.filterMenu->setToolTip(
        QStringLiteral("Choose a meal course to limit the recipes shown to only those that match."));
    layout.add(row.filterMenu, QRect(58, 460, 180, 20), E::LockLeft | E::LockBottom);

    row.coursesButton = new QPushButton(QStringLiteral("Courses..."), parent);
    row.coursesButton->setObjectName(QStringLiteral("coursesButton"));
    DesignFont::apply(row.coursesButton, kTextSize);
    row.coursesButton->setAutoDefault(false);
    row.coursesButton->setDefault(false);
    row.coursesButton->setToolTip(QStringLiteral("Click to add or remove meal courses in the course menus."));
    layout.add(row.coursesButton, QRect(250, 459, 80, 20), E::LockLeft | E::LockBottom);

    row.label = new QLabel(QStringLiteral("Show"), parent);
    row.label->setObjectName(QStringLiteral("Label1"));
    row.label->setTextFormat(Qt::PlainText);
    DesignFont::apply(row.label, kTextSize);
    row.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout.add(row.label, QRect(13, 459, 38, 20), E::LockLeft | E::LockBottom);
    // The caption names the pop-up, for a screen reader too.
    row.label->setBuddy(row.filterMenu);

    row.searchCanvas = new MainCanvas(parent);
    row.searchCanvas->setObjectName(QStringLiteral("searchCanvas"));
    row.searchCanvas->setBackdrop(PictureResources::SearchField());
    layout.add(row.searchCanvas, QRect(416, 458, 314, 22), E::LockRight | E::LockBottom);

    row.cancelSearchCanvas = new MainCanvas(row.searchCanvas);
    row.cancelSearchCanvas->setObjectName(QStringLiteral("cancelSearchCanvas"));
    row.cancelSearchCanvas->setBackdrop(PictureResources::CancelSearch());
    // The field grows with its picture, which grows with the font.
    row.searchCanvas->setStretchesBackdrop(true);
    auto *searchLayout = new LockedLayout(row.searchCanvas, QSize(314, 22));
    searchLayout->setGrowsWithText(false);
    searchLayout->add(row.cancelSearchCanvas, QRect(711 - 416, 462 - 458, 14, 14), E::LockRight | E::LockTop);
    row.cancelSearchCanvas->setCursor(Qt::ArrowCursor);
    row.cancelSearchCanvas->hide();

    row.searchField = new QLineEdit(row.searchCanvas);
    row.searchField->setObjectName(QStringLiteral("theSearchField"));
    row.searchField->setFrame(false);
    row.searchField->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette p = row.searchField->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    row.searchField->setPalette(p);
    row.searchField->setToolTip(QStringLiteral("Enter terms to search for within your recipes."));
    // The box shows no caption: what it is for is its name.
    row.searchField->setAccessibleName(QStringLiteral("Search Recipes"));
    // The field stands in the picture's clear inside, which grows with the picture:
    // kept by its design margins alone, a grown field would cover the magnifier and the
    // frame's lower line.
    searchLayout->add(row.searchField, QRect(436 - 416, 461 - 458, 270, 18),
                      E::InProportion);
    // Search words pasted or dropped from a web page or a spreadsheet come in as typed:
    // no control character, and a tab or line break between words a blank.
    FieldPasteRule::attach(row.searchField, FieldPasteRule::plainText(ControlCharacters::Keep::Nothing));
    return row;
}

QString RecipeListControls::filterText(const QComboBox *filterMenu)
{
    if (!filterMenu || filterMenu->currentIndex() <= 0)
        return QStringLiteral("All");
    return filterMenu->currentText();
}
