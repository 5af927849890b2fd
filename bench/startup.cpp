#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#ifdef STARTUP_CALCULATOR
#include "velquor.h"
#endif

namespace {

// Leaves the event loop once the first frame has been painted. The quit is
// queued: it runs only when the paint that was caught, the rest of that frame
// and its flush to the backing store are over.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(qApp, "quit", Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

// The whole process, from its start until the first frame of one window has
// been painted: the calculator, or the least a Qt window with a label costs.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
#ifdef STARTUP_CALCULATOR
    Velquor window;
#else
    QWidget window;
    QLabel label(QStringLiteral("31.668 MBit/s"), &window);
#endif
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    // A frame that never comes must not hang the run.
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(1); });
    window.show();
    return app.exec();
}
