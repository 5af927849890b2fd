#include "iconfile.h"

#include <QFile>
#include <QtEndian>

static quint32 dword(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

static quint16 word(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

QImage readIconFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray ico = file.readAll();

    // ICONDIR (reserved 0, type 1 for icons, one image) and its one 16-byte
    // ICONDIRENTRY, which gives the image's size and where it starts.
    if (ico.size() < 22 || word(ico, 0) != 0 || word(ico, 2) != 1 || word(ico, 4) != 1)
        return {};
    const int width = quint8(ico.at(6));
    const int height = quint8(ico.at(7));
    const QByteArray image = ico.mid(int(dword(ico, 18)), int(dword(ico, 14)));

    // BITMAPINFOHEADER, whose height counts the colour rows and the mask's,
    // then the BGRA colour rows from the bottom up.
    const int colourBytes = width * height * 4;
    if (width == 0 || height == 0 || image.size() < 40 + colourBytes || dword(image, 0) != 40
        || qint32(dword(image, 4)) != width || qint32(dword(image, 8)) != 2 * height
        || word(image, 14) != 32 || dword(image, 16) != 0)
        return {};
    QImage pixels(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const auto *bgra = reinterpret_cast<const quint8 *>(image.constData()) + 40
                + (height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x, bgra += 4)
            pixels.setPixel(x, y, qRgba(bgra[2], bgra[1], bgra[0], bgra[3]));
    }
    return pixels;
}
