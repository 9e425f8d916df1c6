#pragma once

#include <unistd.h>

#include <QByteArray>
#include <QTemporaryFile>
#include <cstdio>
#include <functional>

struct Output {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// What `run`, a part of the program run in the test's own process, returns and writes to standard
// output and error.
inline Output Captured(const std::function<int()>& run) {
    QTemporaryFile out;
    QTemporaryFile err;
    if (!out.open() || !err.open()) return {};
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = dup(1);
    const int savedErr = dup(2);
    dup2(out.handle(), 1);
    dup2(err.handle(), 2);
    Output output;
    output.status = run();
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(savedOut);
    close(savedErr);
    out.seek(0);
    err.seek(0);
    output.out = out.readAll();
    output.err = err.readAll();
    return output;
}
