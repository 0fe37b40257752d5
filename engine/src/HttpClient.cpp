// The HTTP client: a queue of transfers served by one worker thread; every outcome goes back to the main
// thread through the scheduler's main-thread queue, so the callback never runs on the worker.
#include "engine/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "CurlHttpTransport.h"
#include "engine/Director.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {

// Turns each accepted request into a transfer on the calling thread, queues it, and lets a worker
// started on first use run the jobs one at a time in sending order. m_mutex guards the queue, the
// current transport and the worker's start, while the transfer itself runs outside the lock.
// Refused addresses skip the queue but end in deliver, as finished transfers do. Once m_stopping
// is set, requests still in the queue get no callback.
bool startsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t n = std::char_traits<char>::length(prefix);
    if (text.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        // Only the text is lowered, so the prefix must be lower case. The cast keeps bytes above
        // 0x7F from reaching tolower as negative values.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool fetchable(const std::string& url) { return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://"); }

HttpTransport::Request transferFor(const HttpRequest& request) {
    HttpTransport::Request transfer;
    transfer.url = request.getUrl();
    transfer.type = request.getRequestType();
    for (const std::string& line : request.getHeaders()) {
        // A line break would let a header value add lines of its own to the request.
        if (line.find_first_of("\r\n") == std::string::npos) {
            transfer.headers.push_back(line);
        } else {
            log("HttpClient: request \"%s\": a header with a line break was dropped", request.getTag().c_str());
        }
    }
    if (transfer.type == HttpRequest::Type::POST) transfer.body = request.getRequestData();
    transfer.maxBodySize = request.getMaxBodySize() > 0 ? request.getMaxBodySize() : HttpClient::DEFAULT_MAX_BODY_SIZE;
    float timeout = request.getTimeout() > 0 ? request.getTimeout() : HttpClient::DEFAULT_TIMEOUT;
    // 2.5 s becomes 2500 ms; 0.0004 s would round to 0, so it is raised to 1.
    transfer.timeoutMs = std::max(1L, std::lround(timeout * 1000.0f));
    transfer.maxRedirects = HttpClient::MAX_REDIRECTS;
    return transfer;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    static HttpClient client;
    return &client;
}

// Members are initialised in declaration order, so m_defaultTransport must be declared before
// m_transport.
HttpClient::HttpClient() : m_defaultTransport(std::make_shared<CurlHttpTransport>()), m_transport(m_defaultTransport) {}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that the worker cannot miss it between testing its wait condition
        // and going to sleep.
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
    // The worker has been joined, so the remaining requests are released here without the lock.
    m_jobs.clear();
    m_abandoned.clear();
}

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
    std::lock_guard lock(m_mutex);
    m_transport = transport ? std::move(transport) : m_defaultTransport;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        ENGINE_CHECK(request, "send of a null request");
        return;
    }
    RefPtr<HttpRequest> kept(request);
    if (!fetchable(request->getUrl())) {
        HttpTransport::Result refused;
        refused.error = "only http and https addresses are fetched";
        deliver(std::move(kept), std::move(refused), 0);
        return;
    }
    // The job takes its reference first, which keeps the request alive while transferFor reads it.
    Job job{std::move(kept), transferFor(*request)};
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return;
        m_jobs.push_back(std::move(job));
        if (!m_worker.joinable()) m_worker = std::thread(&HttpClient::run, this);
    }
    m_wake.notify_one();
}

void HttpClient::run() {
    for (;;) {
        Job job;
        std::shared_ptr<HttpTransport> transport;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // This reference keeps the transport alive if setTransport replaces it mid-transfer;
            // the new one serves the next job.
            transport = m_transport;
        }
        HttpTransport::Result result = transport->perform(job.transfer, m_stopping);
        if (m_stopping) {
            std::lock_guard lock(m_mutex);
            // Parked rather than released, so that the last reference is not dropped on the
            // worker; the destructor clears the list.
            m_abandoned.push_back(std::move(job.request));
            return;
        }
        deliver(std::move(job.request), std::move(result), job.transfer.maxBodySize);
    }
}

void HttpClient::deliver(RefPtr<HttpRequest> request, HttpTransport::Result result, std::size_t maxBodySize) {
    RefPtr<HttpResponse> response(new HttpResponse(request.get()));
    response->release();
    response->setResponseCode(result.statusCode);
    // The size is checked again here in case the transport did not flag it. A limit of 0, passed
    // for refused addresses, turns this check off.
    bool tooLarge = result.bodyTooLarge || (maxBodySize > 0 && result.body.size() > maxBodySize);
    if (tooLarge) {
        response->setErrorBuffer(formatString("the response body is larger than %zu bytes", maxBodySize));
    } else if (!result.completed) {
        response->setErrorBuffer(result.error.empty() ? std::string("the transfer failed") : result.error);
    } else if (result.statusCode < 200 || result.statusCode > 299) {
        response->setErrorBuffer(formatString("HTTP status %ld", result.statusCode));
    } else {
        response->setSucceed(true);
    }
    // A 404 keeps its body beside the error text; an oversized body is withheld even with status
    // 200.
    if (!tooLarge) response->setResponseData(std::move(result.body));

    // Both are handed over, not shared: the worker keeps no reference, so the last release (and with it
    // the request's callback and whatever that holds) happens on the main thread.
    Director::getInstance()->getScheduler()->performFunctionInMainThread([request = std::move(request),
                                                                          response = std::move(response)] {
        if (!response->isSucceed()) {
            log("HttpClient: request \"%s\" failed: %s", request->getTag().c_str(), response->getErrorBuffer());
        }
        if (const auto& callback = request->getResponseCallback()) callback(getInstance(), response.get());
    });
}

}  // namespace engine
