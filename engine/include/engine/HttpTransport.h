// The seam under the HTTP client: performs one transfer on the client's worker thread. The default is libcurl;
// tests install one that answers without a network.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/HttpRequest.h"

namespace engine {

class HttpTransport {
public:
    // What to send, copied from the request when it was sent.
    struct Request {
        std::string url;
        HttpRequest::Type type = HttpRequest::Type::GET;
        std::vector<std::string> headers;
        std::vector<char> body;
        std::size_t maxBodySize = 0;
        long timeoutMs = 0;
        long maxRedirects = 0;
    };

    struct Result {
        // An answer arrived in full (whatever its status).
        bool completed = false;
        long statusCode = 0;
        std::vector<char> body;
        // The body went over the request's limit (the transfer was cut short).
        bool bodyTooLarge = false;
        std::string error;
    };

    virtual ~HttpTransport() = default;
    // Returns soon after `cancelled` turns true (the client is shutting down).
    virtual Result perform(const Request& request, const std::atomic<bool>& cancelled) = 0;
};

}  // namespace engine
