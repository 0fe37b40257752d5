// The loopback HTTP server of the tests.
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace helpertest {

LoopbackHttpServer::LoopbackHttpServer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname() below reads back which one it was.
    address.sin_port = 0;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 8);
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // The thread starts last, when the listener and the port are set. The socket already listens
    // by then, so a client may connect as soon as the constructor returns.
    m_thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The order matters: the flag ends the loop, the join waits for a connection still being
    // handled, and only then is the listener closed, since the thread polls it until it ends.
    m_stopping = true;
    m_thread.join();
    ::close(m_listener);
}

void LoopbackHttpServer::answer(const std::string& path, int status, std::string body) {
    // The server thread reads the map while tests fill it. A second answer for the same path
    // replaces the first.
    std::lock_guard lock(m_mutex);
    m_answers[path] = {status, std::move(body)};
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> LoopbackHttpServer::requestedPaths() const {
    std::lock_guard lock(m_mutex);
    return m_requested;
}

void LoopbackHttpServer::serve() {
    while (!m_stopping) {
        pollfd waiting{m_listener, POLLIN, 0};
        // The 20 ms limit lets an idle loop notice m_stopping soon. Connections are handled one
        // after another on this thread.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0) continue;
        handle(connection);
        ::close(connection);
    }
}

void LoopbackHttpServer::handle(int connection) {
    std::string request;
    char buffer[4096];
    // A request may arrive in several parts, so reading goes on until the blank line that ends the
    // headers. If the client closes before that, it gets no reply and its path is not recorded.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1"
    const std::size_t start = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" the start is 4 and the next space is at 6, which leaves "/a".
    const std::string path = request.substr(start, request.find(' ', start) - start);
    std::pair<int, std::string> reply{404, ""};
    {
        // The path is recorded before the reply goes out, so a client that has its answer will
        // find it in requestedPaths(). The reply is copied, so the lock is not held while sending.
        std::lock_guard lock(m_mutex);
        m_requested.push_back(path);
        if (auto it = m_answers.find(path); it != m_answers.end()) reply = it->second;
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.first) +
                      " Answer\r\nContent-Length: " + std::to_string(reply.second.size()) +
                      "\r\nConnection: close\r\n\r\n" + reply.second;
    std::size_t sent = 0;
    // send() may take only part of the data, so the rest is offered again from `sent`.
    while (sent < out.size()) {
        // A client that stops reading (a body over its limit) closes early: no SIGPIPE for that.
        const ssize_t n = ::send(connection, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace helpertest
