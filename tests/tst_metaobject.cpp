/*
 * Checks through the meta-object system what Velquor adds to QWidget: exactly four methods of its
 * own and no properties, enumerators, class info or constructors. Those four must be private void
 * slots taking one unnamed int, in the order the data rows give. qt_metacast must answer only for
 * exact class names on its inheritance chain. Each _data function feeds rows to the slot of the
 * same name, which reads them with QFETCH.
 */
#include <QMetaMethod>
#include <QtTest>

#include "velquor.h"

class TestMetaObject : public QObject
{
    Q_OBJECT

private slots:
    void classAndSuperClass();
    void privateSlots_data();
    void privateSlots();
    void castByName_data();
    void castByName();
};

void TestMetaObject::classAndSuperClass()
{
    Velquor window;
    const QMetaObject *meta = window.metaObject();
    QCOMPARE(meta, &Velquor::staticMetaObject);
    QCOMPARE(meta->className(), "Velquor");
    QCOMPARE(meta->superClass(), &QWidget::staticMetaObject);

    const QMetaObject &widget = QWidget::staticMetaObject;
    QCOMPARE(meta->methodOffset(), widget.methodCount());
    // methodCount includes inherited methods, so the +4 allows exactly the four slots that
    // privateSlots checks and nothing more.
    QCOMPARE(meta->methodCount(), widget.methodCount() + 4);
    QCOMPARE(meta->propertyCount(), widget.propertyCount());
    QCOMPARE(meta->enumeratorCount(), widget.enumeratorCount());
    QCOMPARE(meta->classInfoCount(), widget.classInfoCount());
    QCOMPARE(meta->constructorCount(), 0);
}

void TestMetaObject::privateSlots_data()
{
    QTest::addColumn<int>("local");
    QTest::addColumn<QByteArray>("signature");

    QTest::newRow("constellation") << 0 << QByteArray("on_constellation_currentIndexChanged(int)");
    QTest::newRow("code rate") << 1 << QByteArray("on_coderate_currentIndexChanged(int)");
    QTest::newRow("guard interval") << 2 << QByteArray("on_guard_currentIndexChanged(int)");
    QTest::newRow("bandwidth") << 3 << QByteArray("on_bandwidth_currentIndexChanged(int)");
}

void TestMetaObject::privateSlots()
{
    QFETCH(int, local);
    QFETCH(QByteArray, signature);

    const QMetaObject &meta = Velquor::staticMetaObject;
    // A local index becomes absolute by adding methodOffset; for example, local 2 must be
    // widget.methodCount() + 2, so the slots' declaration order matters.
    const QMetaMethod method = meta.method(meta.methodOffset() + local);
    QCOMPARE(method.methodSignature(), signature);
    QCOMPARE(meta.indexOfSlot(signature.constData()), meta.methodOffset() + local);
    QCOMPARE(method.methodType(), QMetaMethod::Slot);
    QCOMPARE(method.access(), QMetaMethod::Private);
    QCOMPARE(method.returnType(), int(QMetaType::Void));
    QCOMPARE(method.parameterCount(), 1);
    QCOMPARE(method.parameterType(0), int(QMetaType::Int));
    // This is one empty entry, because the declared int parameter has no name.
    QCOMPARE(method.parameterNames(), QList<QByteArray>{QByteArray()});
    QCOMPARE(method.tag(), "");
}

void TestMetaObject::castByName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("answer");

    QTest::newRow("null") << QByteArray() << "null";
    QTest::newRow("Velquor") << QByteArray("Velquor") << "window";
    QTest::newRow("QWidget") << QByteArray("QWidget") << "window";
    QTest::newRow("QObject") << QByteArray("QObject") << "window";
    // The QPaintDevice base can sit at a different address from the window, which is why the
    // expected pointer uses static_cast.
    QTest::newRow("QPaintDevice") << QByteArray("QPaintDevice") << "paint device";
    QTest::newRow("other letter case") << QByteArray("velquor") << "null";
    QTest::newRow("the form's name") << QByteArray("VelquorClass") << "null";
    QTest::newRow("a sibling class") << QByteArray("QComboBox") << "null";
}

void TestMetaObject::castByName()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, answer);

    Velquor window;
    void *expected = nullptr;
    if (answer == "window")
        expected = &window;
    else if (answer == "paint device")
        expected = static_cast<QPaintDevice *>(&window);
    // A null QByteArray passes nullptr rather than an empty string, so the "null" row tests a null
    // pointer.
    QCOMPARE(window.qt_metacast(name.isNull() ? nullptr : name.constData()), expected);
}

QTEST_MAIN(TestMetaObject)
#include "tst_metaobject.moc"
