/*
 * Declares the calculator window and the uic form it owns; each slot's name, list then signal, is
 * what setupUi matches when it connects slots by name.
 */
#ifndef VELQUOR_H
#define VELQUOR_H

#include <QWidget>

#include "ui_velquor.h"

class Velquor : public QWidget
{
    Q_OBJECT

public:
    explicit Velquor(QWidget *parent = nullptr);

private slots:
    void on_constellation_currentIndexChanged(int);
    void on_coderate_currentIndexChanged(int);
    void on_guard_currentIndexChanged(int);
    void on_bandwidth_currentIndexChanged(int);

private:
    void reserveResultWidth();
    void calculateBitrate();

    Ui_VelquorClass ui;
};

#endif // VELQUOR_H
