/*
 * Tests the window's result against an exact integer model of the same formula, over every
 * combination, a long random series, key presses, every default locale and translators. Lists
 * finds the four lists and the result label by name and sets or reads all four at once;
 * FormatCounter and OneEntryTranslator watch which texts the window looks up, in which context and
 * when. cleanup resets the default locale and the application style sheet after each test, since
 * tests change them and later windows read them while being built.
 */
#include <QComboBox>
#include <QLabel>
#include <QRandomGenerator>
#include <QSet>
#include <QTranslator>
#include <QtTest>

#include "oneentrytranslator.h"
#include "resultfit.h"
#include "velquor.h"

namespace {

const char *const listNames[] = {"constellation", "coderate", "guard", "bandwidth"};

// The standard's rule in exact integer arithmetic, rounded half up to
// 0.001 MBit/s: 6,750,000 symbols/s x bits x code rate x n/(n + 1) for a
// guard interval of 1/n x bandwidth/8 MHz x 188/204.
QString expectedText(int constellation, int coderate, int guard, int bandwidth)
{
    const qint64 bits[] = {2, 4, 6};
    const qint64 rateNumerator[] = {1, 2, 3, 5, 7};
    const qint64 rateDenominator[] = {2, 3, 4, 6, 8};
    const qint64 guardDivisor[] = {4, 8, 16, 32};
    // Index 0 is 4 MHz and each step adds one, up to 8 MHz at index 4.
    const qint64 megahertz = 4 + bandwidth;

    // For the first choices, 0, 0, 0, 0: 6,750,000 x 2 x 1 x 4 x 4 x 188 = 40,608,000,000 over 2 x
    // 5 x 8 x 204 = 16,320, or 2,488,235.29 bit/s. The largest numerator is about 1.4e13, far
    // inside qint64 even when doubled below.
    const qint64 numerator = 6750000 * bits[constellation] * rateNumerator[coderate]
            * guardDivisor[guard] * megahertz * 188;
    const qint64 denominator = rateDenominator[coderate] * (guardDivisor[guard] + 1) * 8 * 204;
    // In thousandths of a megabit: numerator / (denominator * 1000), rounded.
    const qint64 thousandths = (2 * numerator + denominator * 1000) / (2 * denominator * 1000);
    // The remainder is padded with zeros to three digits, so 3110 is written 3.110, not 3.11; the
    // point is fixed whatever the locale.
    return QString("%1.%2 MBit/s").arg(thousandths / 1000).arg(thousandths % 1000, 3, 10, QChar('0'));
}

// Holds pointers into the window's object tree, valid only while that window lives; it owns none
// of them.
struct Lists
{
    explicit Lists(Velquor &window)
    {
        for (int i = 0; i < 4; ++i)
            list[i] = window.findChild<QComboBox *>(listNames[i]);
        bitrate = window.findChild<QLabel *>("bitrate");
    }

    // A list already at its index emits no change; each list that moves recomputes, so after the
    // call the label reflects all four choices.
    void choose(int constellation, int coderate, int guard, int bandwidth)
    {
        const int indices[] = {constellation, coderate, guard, bandwidth};
        for (int i = 0; i < 4; ++i)
            list[i]->setCurrentIndex(indices[i]);
    }

    QString expected() const
    {
        return expectedText(list[0]->currentIndex(), list[1]->currentIndex(),
                            list[2]->currentIndex(), list[3]->currentIndex());
    }

    QComboBox *list[4];
    QLabel *bitrate;
};

// Counts the window's look-ups of its result format: one per computation.
class FormatCounter : public QTranslator
{
public:
    // The translator loads no file, so it reports itself not empty; the tests check
    // installTranslator's result.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // tr() in the window looks the format up in the Velquor context, while the form's texts
        // use VelquorClass, so the second counter holds how many formats had been looked up when
        // the form last translated a text.
        if (qstrcmp(context, "Velquor") == 0 && qstrcmp(source, "%1 MBit/s") == 0)
            ++lookups;
        else if (qstrcmp(context, "VelquorClass") == 0)
            lookupsBeforeLastFormText = lookups;
        return QString();
    }

    mutable int lookups = 0;
    mutable int lookupsBeforeLastFormText = -1;
};

} // namespace

class TestBitrate : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void firstResult();
    void everyCombination();
    void everyResultWhole_data();
    void everyResultWhole();
    void examples_data();
    void examples();
    void otherChoicesKept();
    void defaultLocales();
    void startupLocale();
    void oneComputationPerChange();
    void randomSeries();
    void translatedFormat_data();
    void translatedFormat();
    void noUnmatchedSlot();
};

void TestBitrate::cleanup()
{
    QLocale::setDefault(QLocale::system());
    qApp->setStyleSheet(QString());
}

// The window is never shown: the constructor alone must leave the result of the first items, the
// smallest of all.
void TestBitrate::firstResult()
{
    Velquor window;
    QCOMPARE(window.findChild<QLabel *>("bitrate")->text(), QString("2.488 MBit/s"));
}

void TestBitrate::everyCombination()
{
    Velquor window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize fixedSize = window.size();
    Lists lists(window);

    QSet<QString> texts;
    QStringList ordered;
    // 3 x 5 x 4 x 5 = 300 combinations but only 171 distinct texts, as some coincide: QPSK, 3/4,
    // 1/4 at 4 MHz and QPSK, 1/2, 1/4 at 6 MHz both give 3.732, since 3/4 over 1/2 and 6 over 4
    // are both 1.5.
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 5; ++r) {
            for (int g = 0; g < 4; ++g) {
                for (int b = 0; b < 5; ++b) {
                    lists.choose(c, r, g, b);
                    const QString text = lists.bitrate->text();
                    QCOMPARE(text, expectedText(c, r, g, b));
                    texts.insert(text);
                    ordered << text;
                    QCOMPARE(window.size(), fixedSize);
                }
            }
        }
    }
    QCOMPARE(ordered.size(), 300);
    QCOMPARE(texts.size(), 171);

    // Sorted by the number before the space, as a text sort would put 14.929 before 2.488.
    std::sort(ordered.begin(), ordered.end(), [](const QString &a, const QString &b) {
        return a.section(' ', 0, 0).toDouble() < b.section(' ', 0, 0).toDouble();
    });
    QCOMPARE(ordered.first(), QString("2.488 MBit/s"));
    QCOMPARE(ordered.last(), QString("31.668 MBit/s"));
}

// The window takes its size once, so it must hold the widest result under
// whatever style sheet is in force when it is built.
void TestBitrate::everyResultWhole_data()
{
    QTest::addColumn<QString>("styleSheet");

    QTest::newRow("none") << QString();
    QTest::newRow("bold labels") << "QLabel { font-weight: bold }";
    QTest::newRow("larger font") << "QLabel#bitrate { font-size: 20pt }";
    QTest::newRow("padding and border") << "QLabel#bitrate { padding: 0 12px; border: 2px solid red }";
    QTest::newRow("margins") << "QLabel#bitrate { margin: 3px 9px; qproperty-margin: 5 }";
}

void TestBitrate::everyResultWhole()
{
    QFETCH(QString, styleSheet);
    // Set before the window is built, which is when the label's width is reserved; cleanup removes
    // it again.
    qApp->setStyleSheet(styleSheet);
    Velquor window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString cutOff = firstResultCutOff(window);
    QVERIFY2(cutOff.isEmpty(), qPrintable(cutOff));
}

void TestBitrate::examples_data()
{
    QTest::addColumn<int>("constellation");
    QTest::addColumn<int>("coderate");
    QTest::addColumn<int>("guard");
    QTest::addColumn<int>("bandwidth");
    QTest::addColumn<QString>("text");

    QTest::newRow("QPSK, 1/2, 1/4, 4 MHz: the smallest") << 0 << 0 << 0 << 0 << "2.488 MBit/s";
    QTest::newRow("QAM64, 7/8, 1/32, 8 MHz: the largest") << 2 << 4 << 3 << 4 << "31.668 MBit/s";
    QTest::newRow("QAM16, 1/2, 1/4, 4 MHz") << 1 << 0 << 0 << 0 << "4.976 MBit/s";
    QTest::newRow("QAM64, 1/2, 1/4, 4 MHz") << 2 << 0 << 0 << 0 << "7.465 MBit/s";
    QTest::newRow("QPSK, 2/3, 1/4, 4 MHz") << 0 << 1 << 0 << 0 << "3.318 MBit/s";
    QTest::newRow("QPSK, 5/6, 1/4, 4 MHz") << 0 << 3 << 0 << 0 << "4.147 MBit/s";
    QTest::newRow("QPSK, 1/2, 1/8, 4 MHz") << 0 << 0 << 1 << 0 << "2.765 MBit/s";
    QTest::newRow("QPSK, 1/2, 1/32, 4 MHz") << 0 << 0 << 3 << 0 << "3.016 MBit/s";
    QTest::newRow("QPSK, 1/2, 1/4, 5 MHz: trailing zero shown") << 0 << 0 << 0 << 1 << "3.110 MBit/s";
    QTest::newRow("QPSK, 1/2, 1/4, 8 MHz") << 0 << 0 << 0 << 4 << "4.976 MBit/s";
    QTest::newRow("QPSK, 3/4, 1/16, 6 MHz: 6.586505 rounded up") << 0 << 2 << 2 << 2 << "6.587 MBit/s";
    QTest::newRow("QAM64, 2/3, 1/4, 8 MHz") << 2 << 1 << 0 << 4 << "19.906 MBit/s";
    QTest::newRow("QAM64, 3/4, 1/32, 8 MHz") << 2 << 2 << 3 << 4 << "27.144 MBit/s";
    QTest::newRow("QPSK, 3/4, 1/4, 4 MHz: same as the next") << 0 << 2 << 0 << 0 << "3.732 MBit/s";
    QTest::newRow("QPSK, 1/2, 1/4, 6 MHz: same as the last") << 0 << 0 << 0 << 2 << "3.732 MBit/s";
}

void TestBitrate::examples()
{
    QFETCH(int, constellation);
    QFETCH(int, coderate);
    QFETCH(int, guard);
    QFETCH(int, bandwidth);
    QFETCH(QString, text);

    QCOMPARE(expectedText(constellation, coderate, guard, bandwidth), text);

    // Chosen from the end of each list backwards, so that every list changes.
    Velquor window;
    Lists lists(window);
    lists.choose(2, 4, 3, 4);
    lists.choose(constellation, coderate, guard, bandwidth);
    QCOMPARE(lists.bitrate->text(), text);
}

void TestBitrate::otherChoicesKept()
{
    Velquor window;
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Lists lists(window);

    QTest::keyClick(lists.list[0], Qt::Key_End);
    // End moves to the last item while the other lists stay first: 2,488,235.29 x 3 is about
    // 7,464,706 bit/s, shown as 7.465.
    QCOMPARE(lists.list[0]->currentText(), QString("QAM64"));
    QCOMPARE(lists.bitrate->text(), QString("7.465 MBit/s"));

    QTest::keyClick(lists.list[3], Qt::Key_End);
    QCOMPARE(lists.list[3]->currentText(), QString("8 MHz"));
    // 8 MHz doubles the 4 MHz result to about 14,929,412 bit/s, which shows the constellation
    // chosen before was kept.
    QCOMPARE(lists.bitrate->text(), QString("14.929 MBit/s"));
}

// The result is formatted by arg(double) without %L, which uses the C locale, so every default
// locale must still show a point and Latin digits.
void TestBitrate::defaultLocales()
{
    const QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                            QLocale::AnyCountry);
    QVERIFY(locales.size() > 100);
    int commaLocales = 0;
    for (const QLocale &locale : locales) {
        QLocale::setDefault(locale);
        // Counts locales whose own formatting differs, so the loop is known to include locales
        // that would change the text if it followed them.
        commaLocales += QLocale().toString(0.5) != "0.5";
        Velquor window;
        Lists lists(window);
        QCOMPARE(lists.bitrate->text(), QString("2.488 MBit/s"));
        lists.choose(2, 4, 3, 4);
        QCOMPARE(lists.bitrate->text(), QString("31.668 MBit/s"));
    }
    QVERIFY(commaLocales > 0);
}

// Run again by ctest under LC_ALL of locales with other separators and digits.
void TestBitrate::startupLocale()
{
    const QByteArray environment = qgetenv("LC_ALL");
    // With no dot in the value, indexOf gives -1 and left(-1) keeps it whole; otherwise a codeset
    // suffix is cut off before comparing, confirming the run started in the locale set for it.
    if (!environment.isEmpty())
        QCOMPARE(QLocale::system().name(), QString::fromLatin1(environment.left(environment.indexOf('.'))));
    Velquor window;
    QCOMPARE(window.findChild<QLabel *>("bitrate")->text(), QString("2.488 MBit/s"));
}

void TestBitrate::oneComputationPerChange()
{
    FormatCounter counter;
    QVERIFY(QCoreApplication::installTranslator(&counter));

    Velquor window;
    // None while the form is built; then one to size the label for the
    // widest result, and one for the first result.
    QCOMPARE(counter.lookupsBeforeLastFormText, 0);
    QCOMPARE(counter.lookups, 2);

    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Lists lists(window);
    for (QComboBox *list : lists.list) {
        counter.lookups = 0;
        // From index 0 Down moves to 1: one change, one computation; Home then returns to 0, a
        // second.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), 1);
        QCOMPARE(counter.lookups, 1);

        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(counter.lookups, 2);

        // The first item again: no change, no computation.
        QTest::keyClick(list, Qt::Key_Up);
        list->setCurrentIndex(0);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(counter.lookups, 2);
    }
    QCOMPARE(lists.bitrate->text(), QString("2.488 MBit/s"));
}

void TestBitrate::randomSeries()
{
    Velquor window;
    Lists lists(window);
    // A fixed seed gives the same series on every run, so a failure can be repeated.
    QRandomGenerator random(20261216);
    for (int step = 0; step < 5000; ++step) {
        QComboBox *list = lists.list[random.bounded(4)];
        // A drawn index can equal the current one; then nothing is recomputed and the text must
        // still match.
        list->setCurrentIndex(random.bounded(list->count()));
        QCOMPARE(lists.bitrate->text(), lists.expected());
    }
}

void TestBitrate::translatedFormat_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<bool>("installedFirst");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("changed");

    // Only the Velquor context reaches the result, as tr() in the window uses it; installed after
    // construction it shows only from the next computation, and under the form's context the
    // format is never asked for.
    QTest::newRow("class context, before the window")
            << QByteArray("Velquor") << true << "net 2.488 Mbit per second" << "net 4.976 Mbit per second";
    QTest::newRow("class context, after the window")
            << QByteArray("Velquor") << false << "2.488 MBit/s" << "net 4.976 Mbit per second";
    QTest::newRow("form context, before the window")
            << QByteArray("VelquorClass") << true << "2.488 MBit/s" << "4.976 MBit/s";
}

void TestBitrate::translatedFormat()
{
    QFETCH(QByteArray, context);
    QFETCH(bool, installedFirst);
    QFETCH(QString, first);
    QFETCH(QString, changed);

    // The placeholder stays in the translation, so arg still puts the number in.
    OneEntryTranslator translator(context, "%1 MBit/s", "net %1 Mbit per second");
    if (installedFirst)
        QVERIFY(QCoreApplication::installTranslator(&translator));
    Velquor window;
    Lists lists(window);
    if (!installedFirst)
        QVERIFY(QCoreApplication::installTranslator(&translator));
    QCOMPARE(lists.bitrate->text(), first);

    // Code rate is already at index 0, so this changes nothing and must not recompute: the text
    // stays as first even with the translator now installed.
    lists.list[1]->setCurrentIndex(0);
    QCOMPARE(lists.bitrate->text(), first);
    // A real change, QPSK to QAM16, recomputes through the translator and doubles 2.488 to 4.976.
    lists.list[0]->setCurrentIndex(1);
    QCOMPARE(lists.bitrate->text(), changed);

    // Sized while the translation was in force: every translated text fits.
    if (installedFirst) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString cutOff = firstResultCutOff(window);
        QVERIFY2(cutOff.isEmpty(), qPrintable(cutOff));
    }
}

static QStringList caughtMessages;

static void catchMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    caughtMessages << message;
}

void TestBitrate::noUnmatchedSlot()
{
    caughtMessages.clear();
    // connectSlotsByName warns about a slot of the on_ pattern that matches no child or signal;
    // every message during construction and destruction is caught and searched for that name.
    const QtMessageHandler previous = qInstallMessageHandler(catchMessage);
    {
        // The inner scope destroys the window before the previous handler is restored.
        Velquor window;
    }
    qInstallMessageHandler(previous);
    for (const QString &message : qAsConst(caughtMessages))
        QVERIFY2(!message.contains("connectSlotsByName"), qPrintable(message));
}

QTEST_MAIN(TestBitrate)
#include "tst_bitrate.moc"
