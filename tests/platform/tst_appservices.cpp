#include "platform/AppServices.h"

#include <QtTest>

#include <memory>

namespace {

// An application object as far as the code below the shell sees one: it makes itself
// the instance as App does.
class StandInServices : public AppServices
{
public:
    StandInServices() { setInstance(this); }

    std::shared_ptr<recipeClass> getRecipeByName(const QString &) override { return nullptr; }
    void doUpdateRecipeWindowList() override {}
    void doUpdateRecipeWindowListFollowing(const QString &, const QString &) override {}
    void toggleMeasurementsWindowVisible() override {}
    void getRecipeListFromSelection(QStringList &) override {}
    void doNewRecipe() override {}
    void doEditRecipe() override {}
    void doViewRecipe() override {}
    void doDeleteRecipe() override {}
    QWidget *openEditor(const QString &) override { return nullptr; }
    void doCopyOrCutRecipes(bool) override {}
    void doCopyRecipes() override {}
    void doCutRecipes() override {}
    void doPasteRecipes() override {}
};

} // namespace

class tst_appservices : public QObject
{
    Q_OBJECT
private slots:
    // Windows run in tests on a plain QApplication: they must find no application
    // object rather than one that is not there.
    void withoutTheApplicationObjectThereIsNone()
    {
        QCOMPARE(AppServices::instance(), nullptr);
    }

    // A window closed after the application object went must not reach a dead one.
    void theInstanceGoesWithItsObject()
    {
        {
            StandInServices services;
            QCOMPARE(AppServices::instance(), &services);
        }
        QCOMPARE(AppServices::instance(), nullptr);
    }
};

QTEST_MAIN(tst_appservices)
#include "tst_appservices.moc"
