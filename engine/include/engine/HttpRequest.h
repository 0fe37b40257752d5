// One HTTP request for the client: address, method, headers, body, tag, limits and the completion callback.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// Made with `new` (one reference, the caller's) on any thread; the caller may release it right after
// HttpClient::send, which keeps it alive until its callback has run. Not changed once sent.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() { shareAcrossThreads(); }

    void setUrl(const std::string& url) { m_url = url; }
    const std::string& getUrl() const { return m_url; }
    void setRequestType(Type type) { m_type = type; }
    Type getRequestType() const { return m_type; }
    // Whole header lines ("Name: value"); a line holding a line break is dropped when sent.
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return m_headers; }
    // The body of a POST.
    void setRequestData(const char* data, std::size_t size) { m_data.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return m_data; }
    void setTag(const std::string& tag) { m_tag = tag; }
    const std::string& getTag() const { return m_tag; }
    // Runs on the main thread, always, once: with the answer or with the reason there is none.
    void setResponseCallback(Callback callback) { m_callback = std::move(callback); }
    const Callback& getResponseCallback() const { return m_callback; }
    // The largest body accepted, in bytes (0: HttpClient::DEFAULT_MAX_BODY_SIZE). A larger one fails the
    // request and delivers no data.
    void setMaxBodySize(std::size_t bytes) { m_maxBodySize = bytes; }
    std::size_t getMaxBodySize() const { return m_maxBodySize; }
    // Seconds for the whole transfer (0: HttpClient::DEFAULT_TIMEOUT).
    void setTimeout(float seconds) { m_timeout = seconds; }
    float getTimeout() const { return m_timeout; }

private:
    std::string m_url;
    Type m_type = Type::GET;
    std::vector<std::string> m_headers;
    std::vector<char> m_data;
    std::string m_tag;
    Callback m_callback;
    std::size_t m_maxBodySize = 0;
    float m_timeout = 0;
};

}  // namespace engine
