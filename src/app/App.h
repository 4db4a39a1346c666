#pragma once

#include "model/AppCore.h"
#include "book/AppBook.h"

#include <QApplication>

// The application object: created at start-up, lives until the program ends, and is
// the one accessor every subsystem reaches (App::instance()).
class App : public QApplication, public AppCore, public AppBook
{
    Q_OBJECT
public:
    App(int &argc, char **argv);
    ~App() override;

    static App *instance();
};
