#include "app/App.h"

#include <QMainWindow>

int main(int argc, char **argv)
{
    App app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Cardovelle"));
    window.resize(800, 600);
    window.show();
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    return app.exec();
}
