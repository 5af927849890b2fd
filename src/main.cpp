#include <QApplication>

#include "velquor.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Velquor window;
    window.show();
    return app.exec();
}
