#pragma once

#include <QByteArray>
#include <QString>

// Makes the file `name` hold exactly `bytes`. They go to a new file beside it
// that replaces it only once all of them are written, so a failure leaves an
// existing file as it was; the replaced file keeps its permissions, and a
// symbolic link is written through to its target.
bool ReplaceFile(const QString& name, const QByteArray& bytes);
