// The default HTTP transport, on libcurl (engine-internal).
#pragma once

#include "engine/HttpTransport.h"

namespace engine {

class CurlHttpTransport : public HttpTransport {
public:
    // libcurl's process-wide set-up and tear-down go with the one transport the client owns.
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    Result perform(const Request& request, const std::atomic<bool>& cancelled) override;

private:
    bool m_ready = false;
};

}  // namespace engine
