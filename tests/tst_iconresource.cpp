#include <QFile>
#include <QtEndian>
#include <QtTest>

#include "iconfile.h"

namespace {

// One record of a compiled resource file (.res): a RESOURCEHEADER and its data.
// Types and names that are ordinals read "#n", as resource scripts write them.
struct Resource
{
    QString type;
    QString name;
    quint16 memoryFlags = 0;
    quint16 language = 0;
    QByteArray data;
};

const int rtIcon = 3;
const int rtGroupIcon = 14;
const quint16 englishUnitedStates = 0x0409;
const int imageBytes = 40 + 32 * 32 * 4 + 32 * 4;

quint32 dword(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

quint16 word(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

int alignedToDword(int offset)
{
    return (offset + 3) & ~3;
}

// A type or name: 0xFFFF and an ordinal, or a NUL-terminated UTF-16 string.
bool readId(const QByteArray &bytes, int *offset, int end, QString *id)
{
    if (*offset + 4 > end)
        return false;
    if (word(bytes, *offset) == 0xFFFF) {
        *id = QStringLiteral("#%1").arg(word(bytes, *offset + 2));
        *offset += 4;
        return true;
    }
    id->clear();
    for (; *offset + 2 <= end; *offset += 2) {
        if (const quint16 unit = word(bytes, *offset))
            id->append(QChar(unit));
        else {
            *offset += 2;
            return true;
        }
    }
    return false;
}

bool readResources(const QByteArray &bytes, QList<Resource> *resources)
{
    for (int offset = 0; offset < bytes.size(); ) {
        if (offset + 8 > bytes.size())
            return false;
        const int dataSize = int(dword(bytes, offset));
        const int headerSize = int(dword(bytes, offset + 4));
        const int headerEnd = offset + headerSize;
        if (headerSize < 32 || headerEnd > bytes.size() || dataSize > bytes.size() - headerEnd)
            return false;
        Resource resource;
        int field = offset + 8;
        if (!readId(bytes, &field, headerEnd, &resource.type)
            || !readId(bytes, &field, headerEnd, &resource.name))
            return false;
        // DataVersion, MemoryFlags, LanguageId, Version and Characteristics
        // follow on a DWORD boundary and end the header.
        field = alignedToDword(field);
        if (field + 16 != headerEnd)
            return false;
        resource.memoryFlags = word(bytes, field + 4);
        resource.language = word(bytes, field + 6);
        resource.data = bytes.mid(headerEnd, dataSize);
        resources->append(resource);
        offset = alignedToDword(headerEnd + dataSize);
    }
    return true;
}

QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Reads back the resource that a Windows build links into the program, as
// windres compiled it from the resource script.
class TestIconResource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onlyTheIcon();
    void resource_data();
    void resource();
    void imageHeader();
    void groupDirectory();
    void imageIsTheIconFile();
    void pngHasTheIconFilesPixels();

private:
    const Resource *find(int type) const;

    QList<Resource> m_resources;
};

const Resource *TestIconResource::find(int type) const
{
    for (const Resource &resource : m_resources) {
        if (resource.type == QStringLiteral("#%1").arg(type))
            return &resource;
    }
    return nullptr;
}

void TestIconResource::initTestCase()
{
    const QByteArray res = readFile(VELQUOR_ICON_RES);
    QVERIFY2(!res.isEmpty(), VELQUOR_ICON_RES);
    QVERIFY(readResources(res, &m_resources));
}

void TestIconResource::onlyTheIcon()
{
    // Every .res file opens with an empty record of type and name 0.
    QCOMPARE(m_resources.size(), 3);
    QCOMPARE(m_resources.first().type, QString("#0"));
    QCOMPARE(m_resources.first().name, QString("#0"));
    QVERIFY(m_resources.first().data.isEmpty());
    QStringList types;
    for (const Resource &resource : m_resources.mid(1))
        types.append(resource.type);
    types.sort();
    QCOMPARE(types, QStringList({"#14", "#3"}));
}

void TestIconResource::resource_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");

    QTest::newRow("group icon named IDI_ICON1") << rtGroupIcon << "IDI_ICON1";
    QTest::newRow("icon image with the identifier 1") << rtIcon << "#1";
}

void TestIconResource::resource()
{
    QFETCH(int, type);
    QFETCH(QString, name);

    const Resource *resource = find(type);
    QVERIFY(resource);
    QCOMPARE(resource->name, name);
    QCOMPARE(resource->language, englishUnitedStates);
}

void TestIconResource::imageHeader()
{
    const Resource *icon = find(rtIcon);
    QVERIFY(icon);
    const QByteArray &image = icon->data;
    QCOMPARE(image.size(), imageBytes);
    QCOMPARE(dword(image, 0), 40u);                // biSize
    QCOMPARE(qint32(dword(image, 4)), 32);         // biWidth
    QCOMPARE(qint32(dword(image, 8)), 64);         // biHeight: colour and mask
    QCOMPARE(word(image, 12), quint16(1));         // biPlanes
    QCOMPARE(word(image, 14), quint16(32));        // biBitCount
}

void TestIconResource::groupDirectory()
{
    const Resource *group = find(rtGroupIcon);
    QVERIFY(group);
    const QByteArray &directory = group->data;
    // GRPICONDIR, then one 14-byte GRPICONDIRENTRY.
    QCOMPARE(directory.size(), 6 + 14);
    QCOMPARE(word(directory, 0), quint16(0));      // idReserved
    QCOMPARE(word(directory, 2), quint16(1));      // idType: icon
    QCOMPARE(word(directory, 4), quint16(1));      // idCount
    QCOMPARE(quint8(directory.at(6)), quint8(32)); // bWidth
    QCOMPARE(quint8(directory.at(7)), quint8(32)); // bHeight
    QCOMPARE(quint8(directory.at(8)), quint8(0));  // bColorCount: no palette
    QCOMPARE(word(directory, 10), quint16(1));     // wPlanes
    QCOMPARE(word(directory, 12), quint16(32));    // wBitCount
    QCOMPARE(dword(directory, 14), quint32(imageBytes)); // dwBytesInRes
    QCOMPARE(word(directory, 18), quint16(1));     // nId
}

void TestIconResource::imageIsTheIconFile()
{
    const Resource *icon = find(rtIcon);
    QVERIFY(icon);
    const QByteArray ico = readFile(VELQUOR_ICON_FILE);
    QVERIFY(ico.size() >= 22);
    QCOMPARE(icon->data, ico.mid(int(dword(ico, 18)))); // the directory entry's dwImageOffset

    // The transparency mask (rows bottom-up, most significant bit first) is
    // set exactly where the colour is fully transparent.
    const QImage pixels = readIconFile(VELQUOR_ICON_FILE);
    QVERIFY(!pixels.isNull());
    const int mask = 40 + 32 * 32 * 4;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool transparent = quint8(icon->data.at(mask + (31 - y) * 4 + x / 8)) & (0x80 >> x % 8);
            QVERIFY2(transparent == (qAlpha(pixels.pixel(x, y)) == 0),
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

void TestIconResource::pngHasTheIconFilesPixels()
{
    // The icon theme gets the PNG: it must show the very same picture.
    const QImage png(VELQUOR_ICON_PNG);
    QVERIFY(!png.isNull());
    const QImage expected = readIconFile(VELQUOR_ICON_FILE);
    QVERIFY(!expected.isNull());
    QCOMPARE(png.convertToFormat(QImage::Format_ARGB32), expected);
}

QTEST_MAIN(TestIconResource)
#include "tst_iconresource.moc"
