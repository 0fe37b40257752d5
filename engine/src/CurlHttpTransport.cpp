// HTTP transfers on libcurl: http and https only (redirects too), a redirect limit, a whole-transfer timeout,
// a body-size cap checked as the bytes arrive, certificate checks left on, and cancellation at shutdown.
#include "CurlHttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "engine/Log.h"

namespace engine {
namespace {

// Runs a request through its own libcurl easy handle and blocks until the transfer ends. perform
// turns the request into options, lets writeBody collect the body and progress poll the cancel
// flag, then folds the outcome into a Result. The global start-up in the constructor decides
// m_ready: without it perform reports an error at once and the destructor skips the matching
// tear-down.
constexpr long kMaxConnectTimeoutMs = 10000;
constexpr const char* kAllowedProtocols = "http,https";

// The user pointer of writeBody. body points into perform's Result, so bytes land there directly,
// and tooLarge tells perform why a write failed.
struct BodySink {
    std::vector<char>* body = nullptr;
    std::size_t limit = 0;
    bool tooLarge = false;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    std::size_t bytes = size * count;
    // Checked before the append, so the body stays within the limit: with a limit of 1000 and 900
    // bytes held, a chunk of 100 fits and one of 101 ends the transfer.
    if (sink->body->size() + bytes > sink->limit) {
        sink->tooLarge = true;
        return 0;  // anything but `bytes` makes libcurl stop with a write error
    }
    sink->body->insert(sink->body->end(), data, data + bytes);
    return bytes;
}

// libcurl calls this during the transfer, even when no data arrives. A non-zero return aborts it,
// which is how setting the flag ends a request early.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

CurlHttpTransport::CurlHttpTransport() {
    CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    m_ready = code == CURLE_OK;
    if (!m_ready) log("HttpClient: libcurl could not start: %s", curl_easy_strerror(code));
}

CurlHttpTransport::~CurlHttpTransport() {
    if (m_ready) curl_global_cleanup();
}

HttpTransport::Result CurlHttpTransport::perform(const Request& request, const std::atomic<bool>& cancelled) {
    Result result;
    std::unique_ptr<CURL, EasyDeleter> curl(m_ready ? curl_easy_init() : nullptr);
    if (!curl) {
        result.error = "libcurl is not available";
        return result;
    }
    CURL* h = curl.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    BodySink sink{&result.body, request.maxBodySize};

    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, request.maxRedirects);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    // A timeout of 30000 ms leaves 10000 for connecting; one of 5000 leaves 5000.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::min(request.timeoutMs, kMaxConnectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancelled));
    // Refuses at once a body whose announced length is over the cap; the write callback catches the rest.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodySize));

    std::unique_ptr<curl_slist, ListDeleter> headers;
    for (const std::string& line : request.headers) {
        // On failure the append returns null and leaves the old list intact, so headers gives up
        // ownership only after success. release must come before reset, which would otherwise free
        // nodes that the returned list still contains.
        curl_slist* appended = curl_slist_append(headers.get(), line.c_str());
        if (!appended) break;
        headers.release();
        headers.reset(appended);
    }
    // libcurl does not copy the list: headers has to outlive the transfer.
    if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    if (request.type == HttpRequest::Type::POST) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. libcurl reads the body in place, so
        // it must not change during the transfer.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.empty() ? "" : request.body.data());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }

    CURLcode code = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    result.statusCode = status;
    // Completed means that the transfer ran to its end, whatever the server answered: a 404
    // completes too, with its body.
    if (code == CURLE_OK) {
        result.completed = true;
        return result;
    }
    result.bodyTooLarge = sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
    if (cancelled.load()) {
        result.error = "cancelled";
    } else {
        result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    }
    // Drops the part that arrived before the failure, so that a truncated body is not taken for a
    // whole one.
    result.body.clear();
    return result;
}

}  // namespace engine
