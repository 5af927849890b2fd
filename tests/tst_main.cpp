#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include "iconfile.h"
#include "resultfit.h"
#include "velquor.h"

// This test links the program's own main(). Once its event loop runs, the
// tests below look at the window it shows; then the window is closed as a
// user would close it, and the exit status is the program's own.
class TestMain : public QObject
{
    Q_OBJECT

private slots:
    void oneWindowShown();
    void firstShowingIsComplete();
    void quitsWithLastWindow();
    void windowIconIsTheIconFile();
    void namesItsDesktopEntry();
    void styleSheetInForce();
    void everyResultWhole();
};

static Velquor *shownWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return windows.size() == 1 ? qobject_cast<Velquor *>(windows.first()) : nullptr;
}

void TestMain::oneWindowShown()
{
    Velquor *window = shownWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QVERIFY(!window->parent());
    QCOMPARE(window->windowTitle(), QString("quarvell DVB-T Bitrate Calculator"));
}

void TestMain::firstShowingIsComplete()
{
    Velquor *window = shownWindow();
    QVERIFY(window);
    QCOMPARE(window->minimumSize(), window->size());
    QCOMPARE(window->maximumSize(), window->size());
    QCOMPARE(window->findChild<QLabel *>("bitrate")->text(), QString("2.488 MBit/s"));
    for (const char *name : {"constellation", "coderate", "guard", "bandwidth"})
        QCOMPARE(window->findChild<QComboBox *>(name)->currentIndex(), 0);
}

void TestMain::quitsWithLastWindow()
{
    QVERIFY(QApplication::quitOnLastWindowClosed());
}

void TestMain::windowIconIsTheIconFile()
{
    Velquor *window = shownWindow();
    QVERIFY(window);
    const QIcon icon = window->windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    const QImage expected = readIconFile(VELQUOR_ICON_FILE);
    QVERIFY(!expected.isNull());
    // A pixmap holds premultiplied pixels, from which the straight colour of
    // a faint pixel comes back only roughly: compare them premultiplied.
    QCOMPARE(icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestMain::namesItsDesktopEntry()
{
    QCOMPARE(QGuiApplication::desktopFileName(), QString("velquor"));
}

// The toolkit's own -stylesheet option, when the test is given one.
void TestMain::styleSheetInForce()
{
    QCOMPARE(qApp->styleSheet(), qEnvironmentVariable("VELQUOR_TEST_STYLE_SHEET"));
}

void TestMain::everyResultWhole()
{
    Velquor *window = shownWindow();
    QVERIFY(window);
    const QString cutOff = firstResultCutOff(*window);
    QVERIFY2(cutOff.isEmpty(), qPrintable(cutOff));
}

static void inspectAndClose()
{
    TestMain test;
    if (const int failures = QTest::qExec(&test, QStringList{QCoreApplication::applicationFilePath()})) {
        QCoreApplication::exit(failures);
        return;
    }
    if (Velquor *window = shownWindow())
        window->close();
}

static void inspectOnceRunning()
{
    QTimer::singleShot(0, inspectAndClose);
}
Q_COREAPP_STARTUP_FUNCTION(inspectOnceRunning)

#include "tst_main.moc"
