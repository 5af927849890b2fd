/*
 * Finds the four lists and the result label by object name, then sets every combination in nested
 * loops, bandwidth innermost, checking after each choice against the size the window had before
 * any choice.
 */
#include "resultfit.h"

#include <QComboBox>
#include <QLabel>

#include "velquor.h"

QString firstResultCutOff(Velquor &window)
{
    QComboBox *lists[4];
    const char *const names[] = {"constellation", "coderate", "guard", "bandwidth"};
    for (int i = 0; i < 4; ++i) {
        lists[i] = window.findChild<QComboBox *>(names[i]);
        // A missing widget is reported as the returned text, so the caller's check fails with its
        // name.
        if (!lists[i])
            return QString("no list %1").arg(names[i]);
    }
    const QLabel *label = window.findChild<QLabel *>("bitrate");
    if (!label)
        return QString("no result label");

    const QSize fixedSize = window.size();
    for (int c = 0; c < lists[0]->count(); ++c) {
        lists[0]->setCurrentIndex(c);
        for (int r = 0; r < lists[1]->count(); ++r) {
            lists[1]->setCurrentIndex(r);
            for (int g = 0; g < lists[2]->count(); ++g) {
                lists[2]->setCurrentIndex(g);
                for (int b = 0; b < lists[3]->count(); ++b) {
                    lists[3]->setCurrentIndex(b);
                    if (window.size() != fixedSize)
                        return QString("window resized to %1 x %2").arg(window.width()).arg(window.height());

                    const QFontMetrics metrics = label->fontMetrics();
                    const int margin = label->margin();
                    const QRect area = label->contentsRect().adjusted(margin, margin, -margin, -margin);
                    const QString text = label->text();
                    // A glyph's ink can reach past its advance, so the text must fit the larger of
                    // the two widths.
                    const int width = qMax(metrics.horizontalAdvance(text), metrics.boundingRect(text).width());
                    // The height check uses the font's full line height, not the ink of this
                    // particular text.
                    if (width > area.width() || metrics.height() > area.height()) {
                        return QString("\"%1\" needs %2 x %3 px, the label has %4 x %5")
                                .arg(text).arg(width).arg(metrics.height())
                                .arg(area.width()).arg(area.height());
                    }
                }
            }
        }
    }
    return QString();
}
