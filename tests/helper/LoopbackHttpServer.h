// A small HTTP server on 127.0.0.1 for tests: answers GET requests by path with a set status and body.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace helpertest {

class LoopbackHttpServer {
public:
    // Listens on a free port of the loopback interface until destroyed.
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Paths without an answer get 404 with an empty body.
    void answer(const std::string& path, int status, std::string body);
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path) const;
    std::vector<std::string> requestedPaths() const;

private:
    void serve();
    void handle(int connection);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::map<std::string, std::pair<int, std::string>> m_answers;
    std::vector<std::string> m_requested;
    std::thread m_thread;
};

}  // namespace helpertest
