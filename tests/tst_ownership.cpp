#include <QComboBox>
#include <QPointer>
#include <QtTest>

#include "velquor.h"

// The form's objects belong to the window through the toolkit's parent-child
// tree: the window's destruction deletes each of them once, the form record
// none. A second deletion would be caught by the sanitizer build, not here.
class TestOwnership : public QObject
{
    Q_OBJECT

private slots:
    void windowDeletesOnce_data();
    void windowDeletesOnce();
    void formRecordDeletesNothing_data();
    void formRecordDeletesNothing();
};

void TestOwnership::windowDeletesOnce_data()
{
    QTest::addColumn<QString>("name");

    for (const char *name : {"horizontalLayout", "groupBox", "gridLayout", "label", "constellation",
                             "label_2", "coderate", "label_3", "guard", "label_4", "bandwidth",
                             "groupBox_2", "verticalLayout", "bitrate"})
        QTest::newRow(name) << QString(name);
}

void TestOwnership::windowDeletesOnce()
{
    QFETCH(QString, name);

    int deletions = 0;
    {
        Velquor window;
        QObject *object = window.findChild<QObject *>(name);
        QVERIFY(object);
        connect(object, &QObject::destroyed, this, [&deletions] { ++deletions; });

        // Showing the window and running every slot delete nothing of the form.
        window.show();
        const QList<QComboBox *> lists = window.findChildren<QComboBox *>();
        for (QComboBox *list : lists)
            list->setCurrentIndex(list->count() - 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(deletions, 0);
    }
    QCOMPARE(deletions, 1);
}

void TestOwnership::formRecordDeletesNothing_data()
{
    windowDeletesOnce_data();
}

void TestOwnership::formRecordDeletesNothing()
{
    QFETCH(QString, name);

    QWidget window;
    QPointer<QObject> object;
    {
        Ui_VelquorClass ui;
        ui.setupUi(&window);
        object = window.findChild<QObject *>(name);
        QVERIFY(object);
    }
    QVERIFY(object);
    QCOMPARE(window.findChild<QObject *>(name), object.data());
}

QTEST_MAIN(TestOwnership)
#include "tst_ownership.moc"
