// Process entry: the Qt application, then the application object's start-up, event loop and shutdown.
#include "app/Application.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", qUtf8Printable(GetVersionText()));
            return 0;
        }
    }
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Mivora"));
    QApplication::setApplicationName(QStringLiteral("Mivora"));
    Application app;
    if (!app.InitInstance())
        return app.ExitInstance(1);
    return app.ExitInstance(app.Run());
}
