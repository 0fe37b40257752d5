// The outcome of an HTTP request as its callback sees it: status, body, error text and success.
#pragma once

#include <string>
#include <vector>

#include "engine/HttpRequest.h"
#include "engine/Ref.h"

namespace engine {

class HttpResponse : public Ref {
public:
    // Retains the request.
    explicit HttpResponse(HttpRequest* request) : m_request(request) { shareAcrossThreads(); }

    HttpRequest* getHttpRequest() const { return m_request.get(); }
    // The HTTP status of the last answer, 0 when none came.
    long getResponseCode() const { return m_responseCode; }
    // The body as received; kept for error statuses, empty when the transfer failed or the body was too large.
    std::vector<char>* getResponseData() { return &m_responseData; }
    const std::vector<char>* getResponseData() const { return &m_responseData; }
    // True only for a complete answer with a 2xx status.
    bool isSucceed() const { return m_succeed; }
    // Why it did not succeed; empty on success.
    const char* getErrorBuffer() const { return m_error.c_str(); }

    void setResponseCode(long code) { m_responseCode = code; }
    void setResponseData(std::vector<char> data) { m_responseData = std::move(data); }
    void setSucceed(bool succeed) { m_succeed = succeed; }
    void setErrorBuffer(std::string error) { m_error = std::move(error); }

private:
    RefPtr<HttpRequest> m_request;
    long m_responseCode = 0;
    std::vector<char> m_responseData;
    bool m_succeed = false;
    std::string m_error;
};

}  // namespace engine
