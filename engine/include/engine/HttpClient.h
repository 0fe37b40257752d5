// The HTTP client: requests sent from any thread, transfers on one worker thread, callbacks on the main thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/HttpRequest.h"
#include "engine/HttpTransport.h"
#include "engine/Ref.h"

namespace engine {

class HttpClient {
public:
    static constexpr std::size_t DEFAULT_MAX_BODY_SIZE = 8u * 1024u * 1024u;
    static constexpr float DEFAULT_TIMEOUT = 30.0f;
    static constexpr long MAX_REDIRECTS = 3;

    // Lives for the whole process; at exit the worker stops (a running transfer is cut short) and is joined.
    static HttpClient* getInstance();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Safe from any thread. The request is retained until its callback has run on the main thread, at the
    // start of a frame after the transfer ended. Only http and https addresses are fetched; any other fails
    // without a transfer (still through the callback).
    void send(HttpRequest* request);
    // Replaces the transport for the transfers that start from now on; null restores libcurl.
    void setTransport(std::shared_ptr<HttpTransport> transport);

private:
    struct Job {
        RefPtr<HttpRequest> request;
        HttpTransport::Request transfer;
    };

    HttpClient();
    void run();
    // Hands the outcome to the main thread.
    static void deliver(RefPtr<HttpRequest> request, HttpTransport::Result result, std::size_t maxBodySize);

    std::shared_ptr<HttpTransport> m_defaultTransport;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::shared_ptr<HttpTransport> m_transport;
    std::deque<Job> m_jobs;
    // Requests whose transfer the shutdown cut short: released by the thread that ends the client.
    std::vector<RefPtr<HttpRequest>> m_abandoned;
    std::thread m_worker;
    std::atomic<bool> m_stopping{false};
};

}  // namespace engine
