#include "StatusFlood.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Requests in flight: enough to keep the program busy between the client's
// reads, few enough that the replies never pile up to the bound on unsent
// output.
constexpr int kBatch = 64;

}  // namespace

StatusFlood::StatusFlood(const QString& socketPath) : socket_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    if (socket_ < 0 || size_t(path.size()) >= sizeof address.sun_path)
        throw std::runtime_error("no socket for the flood");
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    if (::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("the flood cannot connect to " + path.toStdString());
    thread_ = std::thread([this] { Run(); });
}

StatusFlood::~StatusFlood() {
    stop_ = true;
    ::shutdown(socket_, SHUT_RDWR);
    thread_.join();
    ::close(socket_);
}

void StatusFlood::Run() {
    std::string batch;
    for (int i = 0; i < kBatch; ++i) batch += "{\"cmd\": \"status\"}\n";
    char buffer[65536];
    while (!stop_) {
        if (::send(socket_, batch.data(), batch.size(), MSG_NOSIGNAL) != ssize_t(batch.size()))
            return;
        for (int lines = 0; lines < kBatch;) {
            const ssize_t got = ::read(socket_, buffer, sizeof buffer);
            if (got <= 0) return;
            for (ssize_t i = 0; i < got; ++i) lines += buffer[i] == '\n';
        }
        replies_.fetch_add(kBatch, std::memory_order_relaxed);
    }
}
