#include "util/ReplaceFile.h"

#include <QSaveFile>

bool ReplaceFile(const QString& name, const QByteArray& bytes) {
    // Qt 6.4 commits a file whose buffered flush was cut short (a full disk), so the bytes go out
    // unbuffered in one write whose length is checked; without a commit the new file is dropped.
    QSaveFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
           file.write(bytes) == bytes.size() && file.commit();
}
