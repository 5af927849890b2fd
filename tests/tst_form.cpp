/*
 * Checks the uic form as the window builds it: the object tree, grid cells and box layouts,
 * spacing, fixed size, tab order, absence of mnemonics, shown texts and list items, and the
 * translation context the form looks its texts up in. textOf reads the text of whichever widget
 * type it is given and widgetOf resolves a name to the window itself or a child, so data rows can
 * name the window alongside its children. Some tests call setupUi on a bare QWidget to see the
 * form apart from what the Velquor constructor adds.
 */
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>

#include "oneentrytranslator.h"
#include "velquor.h"

namespace {

// The shown text of a label, a group box or the window, or an item of a list.
QString textOf(QWidget *widget, int item = -1)
{
    // The item index is read only for lists; other widgets ignore it.
    if (auto *list = qobject_cast<QComboBox *>(widget))
        return list->itemText(item);
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        return group->title();
    // Anything else, the window included, is read by its title.
    return widget->windowTitle();
}

QWidget *widgetOf(Velquor &window, const QString &name)
{
    // findChild searches only below the window, so the window's own name is matched first.
    return name == window.objectName() ? &window : window.findChild<QWidget *>(name);
}

} // namespace

class TestForm : public QObject
{
    Q_OBJECT

private slots:
    void widgetTree_data();
    void widgetTree();
    void gridCells_data();
    void gridCells();
    void boxLayouts();
    void layoutSpacing_data();
    void layoutSpacing();
    void windowName();
    void presetNameKept();
    void resultLabel();
    void fixedSizeFromLayout();
    void tabChain();
    void noMnemonics();
    void texts_data();
    void texts();
    void lists_data();
    void lists();
    void listsFilledAgain();
    void translatorBeforeConstruction_data();
    void translatorBeforeConstruction();
    void translatorAfterConstruction();
};

void TestForm::widgetTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QString>("parentName");

    QTest::newRow("horizontalLayout: the window's row") << "horizontalLayout" << QByteArray("QHBoxLayout") << "VelquorClass";
    QTest::newRow("groupBox: the settings") << "groupBox" << QByteArray("QGroupBox") << "VelquorClass";
    QTest::newRow("gridLayout: the settings' grid") << "gridLayout" << QByteArray("QGridLayout") << "groupBox";
    QTest::newRow("label: constellation caption") << "label" << QByteArray("QLabel") << "groupBox";
    QTest::newRow("constellation") << "constellation" << QByteArray("QComboBox") << "groupBox";
    QTest::newRow("label_2: code rate caption") << "label_2" << QByteArray("QLabel") << "groupBox";
    QTest::newRow("coderate") << "coderate" << QByteArray("QComboBox") << "groupBox";
    QTest::newRow("label_3: guard interval caption") << "label_3" << QByteArray("QLabel") << "groupBox";
    QTest::newRow("guard") << "guard" << QByteArray("QComboBox") << "groupBox";
    QTest::newRow("label_4: bandwidth caption") << "label_4" << QByteArray("QLabel") << "groupBox";
    QTest::newRow("bandwidth") << "bandwidth" << QByteArray("QComboBox") << "groupBox";
    QTest::newRow("groupBox_2: the result") << "groupBox_2" << QByteArray("QGroupBox") << "VelquorClass";
    QTest::newRow("verticalLayout: the result's column") << "verticalLayout" << QByteArray("QVBoxLayout") << "groupBox_2";
    QTest::newRow("bitrate: the result label") << "bitrate" << QByteArray("QLabel") << "groupBox_2";
}

void TestForm::widgetTree()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, className);
    QFETCH(QString, parentName);

    Velquor window;
    // Searching for QObject also finds layouts; exactly one object may carry each name.
    const QList<QObject *> found = window.findChildren<QObject *>(name);
    QCOMPARE(found.size(), 1);
    QCOMPARE(QByteArray(found.first()->metaObject()->className()), className);
    // A layout's parent is the widget it is set on, so gridLayout belongs to groupBox and
    // horizontalLayout to the window.
    QCOMPARE(found.first()->parent(), widgetOf(window, parentName));
}

void TestForm::gridCells_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    QTest::newRow("constellation caption") << "label" << 0 << 0;
    QTest::newRow("constellation") << "constellation" << 0 << 1;
    QTest::newRow("code rate caption") << "label_2" << 1 << 0;
    QTest::newRow("code rate") << "coderate" << 1 << 1;
    QTest::newRow("guard interval caption") << "label_3" << 2 << 0;
    QTest::newRow("guard interval") << "guard" << 2 << 1;
    QTest::newRow("bandwidth caption") << "label_4" << 3 << 0;
    QTest::newRow("bandwidth") << "bandwidth" << 3 << 1;
}

void TestForm::gridCells()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);

    Velquor window;
    auto *grid = window.findChild<QGridLayout *>("gridLayout");
    QVERIFY(grid);
    // Captions in column 0, lists in column 1, one row per setting.
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->columnCount(), 2);

    // indexOf is -1 for a widget that is not an item of this grid.
    const int index = grid->indexOf(window.findChild<QWidget *>(name));
    QVERIFY(index >= 0);
    int r, c, rowSpan, columnSpan;
    grid->getItemPosition(index, &r, &c, &rowSpan, &columnSpan);
    QCOMPARE(r, row);
    QCOMPARE(c, column);
    QCOMPARE(rowSpan, 1);
    QCOMPARE(columnSpan, 1);
    // An empty alignment lets the widget fill its cell.
    QCOMPARE(grid->itemAt(index)->alignment(), Qt::Alignment());
}

void TestForm::boxLayouts()
{
    Velquor window;
    // The window's top layout must be the horizontal row, settings first and result second.
    auto *row = qobject_cast<QHBoxLayout *>(window.layout());
    QVERIFY(row);
    QCOMPARE(row->objectName(), QString("horizontalLayout"));
    QCOMPARE(row->count(), 2);
    QCOMPARE(row->itemAt(0)->widget(), window.findChild<QWidget *>("groupBox"));
    QCOMPARE(row->itemAt(1)->widget(), window.findChild<QWidget *>("groupBox_2"));

    auto *column = qobject_cast<QVBoxLayout *>(window.findChild<QWidget *>("groupBox_2")->layout());
    QVERIFY(column);
    QCOMPARE(column->objectName(), QString("verticalLayout"));
    QCOMPARE(column->count(), 1);
    QCOMPARE(column->itemAt(0)->widget(), window.findChild<QWidget *>("bitrate"));

    QCOMPARE(window.findChild<QWidget *>("groupBox")->layout(), window.findChild<QLayout *>("gridLayout"));

    // The casts give the braced list one element type, as an initializer list needs.
    for (QBoxLayout *box : {static_cast<QBoxLayout *>(row), static_cast<QBoxLayout *>(column)}) {
        for (int i = 0; i < box->count(); ++i) {
            QCOMPARE(box->stretch(i), 0);
            QCOMPARE(box->itemAt(i)->alignment(), Qt::Alignment());
        }
    }
}

void TestForm::layoutSpacing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("the window's row") << "horizontalLayout";
    QTest::newRow("the settings' grid") << "gridLayout";
    QTest::newRow("the result's column") << "verticalLayout";
}

void TestForm::layoutSpacing()
{
    QFETCH(QString, name);

    Velquor window;
    auto *layout = window.findChild<QLayout *>(name);
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins(11, 11, 11, 11));
    // A grid has separate horizontal and vertical spacing; a box layout has one.
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        QCOMPARE(grid->horizontalSpacing(), 6);
        QCOMPARE(grid->verticalSpacing(), 6);
    } else {
        QCOMPARE(layout->spacing(), 6);
    }
}

void TestForm::windowName()
{
    Velquor window;
    // This is also the name through which widgetOf returns the window itself.
    QCOMPARE(window.objectName(), QString("VelquorClass"));
}

void TestForm::presetNameKept()
{
    QWidget window;
    window.setObjectName("calculator");
    Ui_VelquorClass ui;
    ui.setupUi(&window);
    // A name set before setupUi must survive it, while the form still builds its tree under the
    // given widget.
    QCOMPARE(window.objectName(), QString("calculator"));
    QCOMPARE(ui.bitrate->parent(), ui.groupBox_2);
}

void TestForm::resultLabel()
{
    Velquor window;
    auto *label = window.findChild<QLabel *>("bitrate");
    QVERIFY(label);
    // reserveResultWidth keeps the larger of the label's minimum and the measured width, so the
    // minimum can only grow.
    QVERIFY(label->minimumWidth() >= 128);
    QCOMPARE(label->minimumHeight(), 0);
    QCOMPARE(label->font().pointSize(), 16);
    QCOMPARE(label->font().family(), QApplication::font().family());
    QCOMPARE(label->font().weight(), QApplication::font().weight());
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    // 0x84 is Qt's AlignHCenter, 0x4, together with AlignVCenter, 0x80, and no other flag.
    QCOMPARE(int(label->alignment()), 0x84);
}

void TestForm::fixedSizeFromLayout()
{
    Velquor window;
    QVERIFY(!window.isVisible());
    // Minimum and maximum equal the size while the window is still hidden: the constructor fixed
    // it.
    QCOMPARE(window.minimumSize(), window.size());
    QCOMPARE(window.maximumSize(), window.size());

    // The same form, measured while its label still shows the form's own text.
    QWidget reference;
    Ui_VelquorClass ui;
    ui.setupUi(&reference);
    // A bare form never runs calculateBitrate, so the label still holds the form's own text.
    QCOMPARE(ui.bitrate->text(), QString("0.00 MBit/s"));
    // Given the same reserved width, the bare form must lay out to exactly the window's size, so
    // the size comes from the layout and that width alone.
    ui.bitrate->setMinimumWidth(window.findChild<QLabel *>("bitrate")->minimumWidth());
    reference.adjustSize();
    QCOMPARE(window.size(), reference.size());
    QVERIFY(window.size() != QSize(342, 152));
}

void TestForm::tabChain()
{
    Velquor window;
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const QStringList chain = {"constellation", "coderate", "guard", "bandwidth"};
    window.findChild<QWidget *>(chain.first())->setFocus();
    // i runs to the chain's length, so the last Tab wraps: i = 4 gives 4 % 4 = 0, back to
    // constellation.
    for (int i = 1; i <= chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), chain.at(i % chain.size()));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Backtab from constellation wraps the other way, to bandwidth.
    QCOMPARE(QApplication::focusWidget()->objectName(), chain.last());

    // Captions, the result and the group boxes take no focus, which is why Tab visits only the
    // lists.
    for (const char *name : {"label", "label_2", "label_3", "label_4", "bitrate", "groupBox", "groupBox_2"})
        QCOMPARE(window.findChild<QWidget *>(name)->focusPolicy(), Qt::NoFocus);
}

void TestForm::noMnemonics()
{
    Velquor window;
    // An ampersand in a label or group box text would be taken by Qt as a mnemonic marker.
    QVERIFY(!window.windowTitle().contains('&'));
    const QList<QWidget *> widgets = window.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (qobject_cast<QLabel *>(widget) || qobject_cast<QGroupBox *>(widget))
            QVERIFY2(!textOf(widget).contains('&'), qPrintable(widget->objectName()));
    }

    // The captions are the lists' buddies, yet Alt with a caption's or title's
    // initial moves no focus.
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // A caption is a list's buddy, so a mnemonic in it would move focus to that list.
    QCOMPARE(window.findChild<QLabel *>("label_4")->buddy(), window.findChild<QWidget *>("bandwidth"));
    for (Qt::Key key : {Qt::Key_C, Qt::Key_G, Qt::Key_B, Qt::Key_M, Qt::Key_R}) {
        // Each key starts on the guard list, except G, which starts on constellation, so a G
        // mnemonic leading to guard would still show as a move.
        auto *start = window.findChild<QWidget *>(key == Qt::Key_G ? "constellation" : "guard");
        start->setFocus();
        QTest::keyClick(&window, key, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), start);
    }
}

void TestForm::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("window title") << "VelquorClass" << "quarvell DVB-T Bitrate Calculator";
    QTest::newRow("settings group") << "groupBox" << "Modulation Settings";
    QTest::newRow("constellation caption") << "label" << "Constellation";
    QTest::newRow("code rate caption") << "label_2" << "Code Rate";
    QTest::newRow("guard interval caption") << "label_3" << "Guard Interval";
    QTest::newRow("bandwidth caption") << "label_4" << "Bandwidth";
    QTest::newRow("result group") << "groupBox_2" << "Resulting Bitrate";
}

void TestForm::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    Velquor window;
    QWidget *widget = widgetOf(window, name);
    QVERIFY(widget);
    QCOMPARE(textOf(widget), text);
}

void TestForm::lists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("constellation") << "constellation" << QStringList{"QPSK", "QAM16", "QAM64"};
    QTest::newRow("code rate") << "coderate" << QStringList{"1/2 FEC", "2/3 FEC", "3/4 FEC", "5/6 FEC", "7/8 FEC"};
    QTest::newRow("guard interval") << "guard" << QStringList{"1/4", "1/8", "1/16", "1/32"};
    QTest::newRow("bandwidth") << "bandwidth" << QStringList{"4 MHz", "5 MHz", "6 MHz", "7 MHz", "8 MHz"};
}

void TestForm::lists()
{
    QFETCH(QString, name);
    QFETCH(QStringList, items);

    Velquor window;
    auto *list = window.findChild<QComboBox *>(name);
    QVERIFY(list);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) {
        shown << list->itemText(i);
        // Items carry no icon and no data, only their text.
        QVERIFY(list->itemIcon(i).isNull());
        QVERIFY(!list->itemData(i).isValid());
    }
    QCOMPARE(shown, items);
    // Every list starts on its first item and cannot be typed into.
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(list->currentText(), items.first());
    QVERIFY(!list->isEditable());
}

void TestForm::listsFilledAgain()
{
    QWidget window;
    Ui_VelquorClass ui;
    ui.setupUi(&window);
    // A second retranslateUi, as a language change would run, must replace the items rather than
    // add to them, and leave each list on its first item.
    ui.retranslateUi(&window);

    QCOMPARE(ui.constellation->count(), 3);
    QCOMPARE(ui.coderate->count(), 5);
    QCOMPARE(ui.guard->count(), 4);
    QCOMPARE(ui.bandwidth->count(), 5);
    QCOMPARE(ui.guard->itemText(3), QString("1/32"));
    for (QComboBox *list : {ui.constellation, ui.coderate, ui.guard, ui.bandwidth})
        QCOMPARE(list->currentIndex(), 0);
}

void TestForm::translatorBeforeConstruction_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("shown");

    const QByteArray form("VelquorClass");
    const QByteArray window("Velquor");
    // Only the form's VelquorClass context translates the form's texts; the same source under the
    // class context or another class's context is left as it is.
    QTest::newRow("caption, form context") << form << QByteArray("Code Rate") << "label_2" << -1 << "Coderate*";
    QTest::newRow("caption, class context") << window << QByteArray("Code Rate") << "label_2" << -1 << "Code Rate";
    QTest::newRow("item, form context") << form << QByteArray("QAM16") << "constellation" << 1 << "QAM16*";
    QTest::newRow("item, class context") << window << QByteArray("QAM16") << "constellation" << 1 << "QAM16";
    QTest::newRow("last item, form context") << form << QByteArray("8 MHz") << "bandwidth" << 4 << "8 MHz*";
    QTest::newRow("window title, form context") << form << QByteArray("quarvell DVB-T Bitrate Calculator") << "VelquorClass" << -1 << "quarvell DVB-T Bitrate Calculator*";
    QTest::newRow("window title, class context") << window << QByteArray("quarvell DVB-T Bitrate Calculator") << "VelquorClass" << -1 << "quarvell DVB-T Bitrate Calculator";
    QTest::newRow("group title, form context") << form << QByteArray("Resulting Bitrate") << "groupBox_2" << -1 << "Resulting Bitrate*";
    QTest::newRow("group title, other context") << QByteArray("QGroupBox") << QByteArray("Resulting Bitrate") << "groupBox_2" << -1 << "Resulting Bitrate";
}

void TestForm::translatorBeforeConstruction()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, name);
    QFETCH(int, item);
    QFETCH(QString, shown);

    // A star marks the translated text, and Code Rate is also respelled, so the caption's change
    // shows in more than the star.
    const QString translation = (source == "Code Rate" ? QString("Coderate") : QString::fromUtf8(source)) + '*';
    OneEntryTranslator translator(context, source, translation);
    QVERIFY(QCoreApplication::installTranslator(&translator));

    // The translator is installed before construction, so setupUi's texts already pass through it.
    Velquor window;
    QCOMPARE(textOf(widgetOf(window, name), item), shown);
}

void TestForm::translatorAfterConstruction()
{
    Velquor window;
    OneEntryTranslator caption("VelquorClass", "Code Rate", "Coderate");
    OneEntryTranslator item("VelquorClass", "QAM64", "64-QAM");
    QVERIFY(QCoreApplication::installTranslator(&caption));
    QVERIFY(QCoreApplication::installTranslator(&item));
    QCoreApplication::processEvents(); // delivers the language change

    // Even once the language change is delivered, the texts stay as the form built them: the
    // window does not translate them again.
    QCOMPARE(window.findChild<QLabel *>("label_2")->text(), QString("Code Rate"));
    QCOMPARE(window.findChild<QComboBox *>("constellation")->itemText(2), QString("QAM64"));
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
