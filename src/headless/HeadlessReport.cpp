/*
 * Writes messages to standard error and results to standard output, turning a failed write into an
 * exit status.
 */
#include "headless/HeadlessReport.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "headless/HeadlessExit.h"

void Report(const QString& text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(text));
}

int PrintOut(const QByteArray& text, const StandardStreams& streams) {
    if (streams.outputClosed) {
        Report(QStringLiteral("standard output is closed"));
        return kExitError;
    }
    // fwrite may only fill stdio's buffer, so a full disk can first show at the flush.
    if (std::fwrite(text.constData(), 1, size_t(text.size()), stdout) != size_t(text.size()) ||
        std::fflush(stdout) != 0) {
        Report(QStringLiteral("cannot write to standard output: ") +
               QString::fromLocal8Bit(strerror(errno)));
        return kExitError;
    }
    return kExitDone;
}
