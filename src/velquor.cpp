#include "velquor.h"

#include <QFontMetrics>
#include <QLabel>

Velquor::Velquor(QWidget *parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    reserveResultWidth();
    adjustSize();
    setFixedSize(size());
    // uic connects the slots last, so none of them has seen the starting choices.
    calculateBitrate();
}

void Velquor::on_constellation_currentIndexChanged(int)
{
    calculateBitrate();
}

void Velquor::on_coderate_currentIndexChanged(int)
{
    calculateBitrate();
}

void Velquor::on_guard_currentIndexChanged(int)
{
    calculateBitrate();
}

void Velquor::on_bandwidth_currentIndexChanged(int)
{
    calculateBitrate();
}

// The size is taken from the layout once, before the first result, and never
// changes; so the label must hold the widest result by then. It is measured
// as the label lays it out, polished: in the font and within the padding,
// border and margins that a style sheet may give it. No choice reaches
// 100 MBit/s: at most two digits, the point and three decimals.
void Velquor::reserveResultWidth()
{
    ensurePolished();
    QLabel *label = ui.bitrate;
    const QFontMetrics metrics = label->fontMetrics();
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    const QString number = QString(2, widest) + QLatin1Char('.') + QString(3, widest);

    const QString shown = label->text();
    label->setText(tr("%1 MBit/s").arg(number));
    const int width = label->sizeHint().width();
    label->setText(shown);
    label->setMinimumWidth(qMax(label->minimumWidth(), width));
}

// Net bitrate of a DVB-T channel: the 8 MHz system's 6,750,000 data-carrier
// symbols per second, reduced step by step by the inner code, the guard
// interval, the channel bandwidth and the outer Reed-Solomon code.
void Velquor::calculateBitrate()
{
    double rate = 0.0;
    switch (ui.constellation->currentIndex()) {
    case 0: rate = 13500000.0; break; // QPSK: 2 bits per carrier
    case 1: rate = 27000000.0; break; // QAM16: 4
    case 2: rate = 40500000.0; break; // QAM64: 6
    }

    switch (ui.coderate->currentIndex()) {
    case 0: rate -= rate * 0.5; break;   // 1/2
    case 1: rate -= rate / 3; break;     // 2/3
    case 2: rate -= rate * 0.25; break;  // 3/4
    case 3: rate -= rate / 6; break;     // 5/6
    case 4: rate -= rate * 0.125; break; // 7/8
    }

    // The guard interval is given as a share of the useful symbol time.
    switch (ui.guard->currentIndex()) {
    case 0: rate -= rate / 5; break;  // 1/4
    case 1: rate -= rate / 9; break;  // 1/8
    case 2: rate -= rate / 17; break; // 1/16
    case 3: rate -= rate / 33; break; // 1/32
    }

    // From 4 MHz at index 0 to 8 MHz at index 4: keep the share of 8 MHz.
    rate -= rate * (4 - ui.bandwidth->currentIndex()) * 0.125;

    // 188 useful bytes in every 204.
    rate -= rate / 51 * 4;

    ui.bitrate->setText(tr("%1 MBit/s").arg(rate / 1000000, 0, 'f', 3, QLatin1Char(' ')));
}
