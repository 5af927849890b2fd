#ifndef ICONFILE_H
#define ICONFILE_H

#include <QImage>
#include <QString>

// The one image of a 32-bit icon file, read byte by byte rather than through
// Qt's image plugin, as straight (not premultiplied) ARGB32; null if the file
// holds anything else.
QImage readIconFile(const QString &fileName);

#endif // ICONFILE_H
