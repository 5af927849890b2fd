#include <QApplication>
#include <QIcon>

#include "velquor.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
#ifndef Q_OS_WIN
    // Windows takes the icon from the executable's IDI_ICON1; elsewhere the
    // window needs it given, and Wayland looks it up through the desktop entry.
    QApplication::setWindowIcon(QIcon(":/velquor.ico"));
    QGuiApplication::setDesktopFileName("velquor");
#endif
    Velquor window;
    window.show();
    return app.exec();
}
