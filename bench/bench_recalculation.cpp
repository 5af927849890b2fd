#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include "velquor.h"

// One change of a list's current item through to the label's text, in the
// calculator and in a bare list and label whose slot sets a constant text.
// Both windows are shown, so that the label's update takes the path it takes
// on screen, but never painted: Qt paints large areas on worker threads, and
// callgrind would count all their work into the measured pass.
class BenchRecalculation : public QObject
{
    Q_OBJECT

private slots:
    void calculator();
    void bare();
};

// Switches between the first two items, so that every pass is a real change.
static void benchmarkChanges(QComboBox *list)
{
    QBENCHMARK {
        list->setCurrentIndex(1 - list->currentIndex());
    }
}

void BenchRecalculation::calculator()
{
    Velquor window;
    window.show();
    auto *list = window.findChild<QComboBox *>("constellation");
    auto *label = window.findChild<QLabel *>("bitrate");
    QVERIFY(list);
    QVERIFY(label);

    // Only a measurement of a change that reaches the label counts.
    const QString before = label->text();
    list->setCurrentIndex(1 - list->currentIndex());
    QVERIFY(label->text() != before);

    benchmarkChanges(list);
}

void BenchRecalculation::bare()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new QComboBox;
    list->addItems({QStringLiteral("one"), QStringLiteral("two")});
    auto *label = new QLabel;
    layout->addWidget(list);
    layout->addWidget(label);
    connect(list, qOverload<int>(&QComboBox::currentIndexChanged), label,
            [label] { label->setText(QStringLiteral("31.668 MBit/s")); });
    window.show();

    list->setCurrentIndex(1);
    QCOMPARE(label->text(), QStringLiteral("31.668 MBit/s"));

    benchmarkChanges(list);
}

QTEST_MAIN(BenchRecalculation)
#include "bench_recalculation.moc"
