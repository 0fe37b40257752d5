// HTTP client: callbacks on the main thread after a frame, limits, the transport seam, and libcurl against a
// small server on the loopback address.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Stage.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// What a callback saw.
struct Outcome {
    // Tests compare this with exactly 1, so a lost callback and a repeated one both show.
    int calls = 0;
    std::thread::id thread;
    bool succeed = false;
    // Starts at -1 because 0 is a real result: a dropped connection reports code 0.
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
};

// Builds a request the way the game does: `new`, send, release; the client keeps it alive.
void sendRequest(const std::string& url, const std::string& tag, Outcome* out,
                 const std::function<void(HttpRequest&)>& adjust = {}) {
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setRequestType(HttpRequest::Type::GET);
    request->setTag(tag);
    // The callback holds the bare pointer, so the Outcome must stay in place until the callback
    // has run. It copies everything out, so later checks don't depend on the response still
    // existing.
    request->setResponseCallback([out](HttpClient*, HttpResponse* response) {
        ++out->calls;
        out->thread = std::this_thread::get_id();
        out->succeed = response->isSucceed();
        out->code = response->getResponseCode();
        out->body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
        out->error = response->getErrorBuffer();
        out->tag = response->getHttpRequest()->getTag();
    });
    // Runs after the defaults are set, so a test can override any of them, as the POST case does
    // with the request type.
    if (adjust) adjust(*request);
    HttpClient::getInstance()->send(request);
    // Gives up the reference from `new`; the request must not be touched here afterwards.
    request->release();
}

// Steps frames until `done` holds; the wall-clock bound only keeps a broken build from hanging.
bool stepUntil(testkit::Stage& stage, const std::function<bool()>& done, std::chrono::seconds bound) {
    auto deadline = Clock::now() + bound;
    // The condition is tested before the clock, so a result that is already there returns true
    // without stepping a frame.
    while (!done()) {
        if (Clock::now() > deadline) return false;
        stage.step();
        // Gives the client's thread time to work between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Unlike stepUntil this steps no frames, so callbacks waiting for a frame stay queued. That lets a
// test look at the state between the end of a transfer and its delivery.
bool waitFor(const std::function<bool()>& done, std::chrono::seconds bound) {
    auto deadline = Clock::now() + bound;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Answers from a script, recording what it was asked and on which thread.
class ScriptedTransport : public HttpTransport {
public:
    // Set without the lock, so it has to be filled in before the first request is sent.
    Result answer;

    Result perform(const Request& request, const std::atomic<bool>&) override {
        // perform runs on the client's thread while the test thread may call seen() or thread(),
        // so the recorded values are shared under this mutex.
        std::lock_guard lock(m_mutex);
        m_seen.push_back(request);
        m_thread = std::this_thread::get_id();
        return answer;
    }
    // Returns a copy made under the lock; a reference could be read while perform appends to the
    // vector.
    std::vector<Request> seen() {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    std::thread::id thread() {
        std::lock_guard lock(m_mutex);
        return m_thread;
    }

private:
    std::mutex m_mutex;
    std::vector<Request> m_seen;
    std::thread::id m_thread;
};

// `completed` says the transfer itself finished, whatever the status: a 500 page is still a
// completed answer. A failed connection is scripted by filling in only the error.
HttpTransport::Result answered(long status, const std::string& body) {
    HttpTransport::Result result;
    result.completed = true;
    result.statusCode = status;
    result.body.assign(body.begin(), body.end());
    return result;
}

// A one-connection-at-a-time HTTP/1.0 server on 127.0.0.1 with a fixed set of pages.
class LoopbackServer {
public:
    LoopbackServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so runs side by side don't collide; getsockname
        // below reads back which one it was.
        address.sin_port = 0;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 16);
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, since serve() uses the listening socket, and by then url() has its port
        // too.
        m_thread = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // The order matters: the flag ends the loops, the join waits for the thread to leave them,
        // and only then may the socket it polls be closed.
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    void serve() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            // The 20 ms limit brings the loop back to m_stop even when nobody connects, which
            // keeps the destructor's join short.
            if (::poll(&p, 1, 20) <= 0) continue;
            int connection = ::accept(m_listen, nullptr, nullptr);
            if (connection < 0) continue;
            // Serves the connection to its end before accepting another; later clients wait in the
            // listen backlog meanwhile.
            answer(connection);
            ::close(connection);
        }
    }

    // Reads the request head; empty when the client gave up first.
    std::string readHead(int connection) {
        std::string head;
        char buffer[1024];
        // The head may arrive in several pieces, so it is gathered until the blank line that ends
        // it. A stop request also ends the loop, and then the head may be incomplete.
        while (!m_stop && head.find("\r\n\r\n") == std::string::npos) {
            pollfd p{connection, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return {};
            head.append(buffer, static_cast<std::size_t>(n));
        }
        return head;
    }

    static void write(int connection, const std::string& text) {
        std::size_t sent = 0;
        while (sent < text.size()) {
            // send may take just part of the text, hence the loop. A client that hits its body cap
            // closes early, and without MSG_NOSIGNAL writing to that closed socket could kill the
            // test process with SIGPIPE.
            ssize_t n = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    // Without a length the client learns that the body has ended from the close in serve(). Each
    // line in `extra` must bring its own line break, because the head is joined as it stands.
    static void reply(int connection, const std::string& status, const std::string& body, bool withLength = true,
                      const std::string& extra = {}) {
        std::string head = "HTTP/1.0 " + status + "\r\nConnection: close\r\n" + extra;
        if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        write(connection, head + "\r\n" + body);
    }

    void answer(int connection) {
        std::string head = readHead(connection);
        // The path lies between the first two spaces: in "GET /ok HTTP/1.1" they are at 3 and 7,
        // so substr(4, 3) gives "/ok". An empty head has no space and returns without a reply.
        std::size_t start = head.find(' ');
        std::size_t end = head.find(' ', start + 1);
        if (start == std::string::npos || end == std::string::npos) return;
        std::string path = head.substr(start + 1, end - start - 1);
        const std::string big(64 * 1024, 'x');
        if (path == "/ok") {
            reply(connection, "200 OK", "hello, world");
        } else if (path == "/missing") {
            reply(connection, "404 Not Found", "no such page");
        } else if (path == "/big") {
            reply(connection, "200 OK", big);
        } else if (path == "/stream") {
            reply(connection, "200 OK", big, false);  // no length: the cap is found while reading
        } else if (path == "/loop") {
            // Points back to itself, so the client's redirect limit is what ends the chase.
            reply(connection, "302 Found", "", true, "Location: /loop\r\n");
        } else if (path == "/slow") {
            // Never answers: waits for the client to give up.
            char byte;
            // Leaves when the client closes, which recv reports as 0, or when the server is being
            // stopped. Until then no other connection is served.
            while (!m_stop) {
                pollfd p{connection, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0 && ::recv(connection, &byte, 1, 0) <= 0) break;
            }
        }
        // "/drop" and anything else: closed without a word.
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace

TEST(Http, CallbackRunsOnTheMainThreadOnlyAfterAFrame) {
    testkit::Stage stage;
    auto transport = std::make_shared<ScriptedTransport>();
    transport->answer = answered(200, "picture bytes");
    HttpClient::getInstance()->setTransport(transport);
    Scheduler* scheduler = Director::getInstance()->getScheduler();

    // Sent from a thread of its own that releases its reference at once, as the ad picture's download does.
    Outcome got;
    std::thread sender([&got] { sendRequest("https://files.example/ad.png", "GET test1", &got); });
    // Taken before the join, because a joined thread object no longer has its id.
    std::thread::id senderId = sender.get_id();
    sender.join();
    // A pending function means the transfer is over and its callback is queued. No frame has run
    // yet, so the count of 0 below shows that the callback really waits for one.
    ASSERT_TRUE(waitFor([&] { return scheduler->pendingMainThreadFunctions() > 0; }, std::chrono::seconds(10)));
    EXPECT_EQ(got.calls, 0);
    // The transfer ran on neither the main thread nor the sender's, so it didn't block either of
    // them.
    EXPECT_NE(transport->thread(), std::this_thread::get_id());
    EXPECT_NE(transport->thread(), senderId);

    stage.step();
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.thread, std::this_thread::get_id());
    EXPECT_TRUE(got.succeed);
    EXPECT_EQ(got.code, 200);
    EXPECT_EQ(got.body, "picture bytes");
    EXPECT_STREQ(got.error.c_str(), "");
    EXPECT_EQ(got.tag, "GET test1");

    // What the transport is given: method, headers (a line with a line break dropped), body and the limits.
    Outcome posted;
    sendRequest("http://api.example/score", "POST", &posted, [](HttpRequest& r) {
        r.setRequestType(HttpRequest::Type::POST);
        // The second entry holds a line break that would turn one header into two. The whole entry
        // must go, not just the part after the break.
        r.setHeaders({"X-Game: 27", "X-Bad: 1\r\nX-Injected: 2"});
        // The length is passed explicitly: "score=50" is 8 bytes, without the terminating zero.
        r.setRequestData("score=50", 8);
    });
    ASSERT_TRUE(stepUntil(stage, [&] { return posted.calls == 1; }, std::chrono::seconds(10)));
    std::vector<HttpTransport::Request> seen = transport->seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, HttpRequest::Type::GET);
    EXPECT_EQ(seen[0].maxBodySize, HttpClient::DEFAULT_MAX_BODY_SIZE);
    // sendRequest sets no timeout or redirect limit, so these are the client's defaults.
    EXPECT_EQ(seen[0].timeoutMs, 30000);
    EXPECT_EQ(seen[0].maxRedirects, 3);
    EXPECT_EQ(seen[1].type, HttpRequest::Type::POST);
    EXPECT_EQ(seen[1].headers, std::vector<std::string>{"X-Game: 27"});
    EXPECT_EQ(std::string(seen[1].body.begin(), seen[1].body.end()), "score=50");
}

TEST(Http, ClientDecidesSuccessAndKeepsToItsLimits) {
    struct Case {
        const char* name;
        const char* url;
        std::size_t maxBody;
        HttpTransport::Result answer;
        // Whether the transport should be asked at all. Addresses that aren't http or https must
        // be turned down before it, even though the script would have answered 200.
        bool transferred;
        bool succeed;
        std::string body;
        // An empty part is found in any text; for those rows the last check of the loop covers the
        // error.
        const char* errorPart;
    };
    HttpTransport::Result refused;
    refused.error = "Could not connect to server";
    // The cap rows pin the boundary: 5 bytes against a cap of 4 fail and lose the body, 5 against
    // 5 pass. A cap of 0 doesn't mean an empty body, since "oops" comes through with it. The
    // upper-case scheme must be accepted too.
    const Case cases[] = {
        {"2xx", "http://host/a", 0, answered(204, ""), true, true, "", ""},
        {"an error status keeps its page", "http://host/b", 0, answered(500, "oops"), true, false, "oops", "500"},
        {"a failed transfer", "https://host/c", 0, refused, true, false, "", "Could not connect"},
        {"a body over the cap, whatever the transport", "http://host/d", 4, answered(200, "12345"), true, false, "",
         "larger than 4 bytes"},
        {"a body at the cap", "HTTP://host/e", 5, answered(200, "12345"), true, true, "12345", ""},
        {"ftp is not fetched", "ftp://host/f", 0, answered(200, "x"), false, false, "", "http and https"},
        {"local files are not fetched", "file:///etc/passwd", 0, answered(200, "x"), false, false, "",
         "http and https"},
        {"an empty address", "", 0, answered(200, "x"), false, false, "", "http and https"},
    };
    testkit::Stage stage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new transport for each row, so seen() counts this row's request alone.
        auto transport = std::make_shared<ScriptedTransport>();
        transport->answer = c.answer;
        HttpClient::getInstance()->setTransport(transport);
        Outcome got;
        sendRequest(c.url, c.name, &got, [&c](HttpRequest& r) { r.setMaxBodySize(c.maxBody); });
        EXPECT_EQ(got.calls, 0);  // never inside send
        // Refused addresses are awaited in the same way: they too report through a frame, not from
        // inside send.
        ASSERT_TRUE(stepUntil(stage, [&] { return got.calls == 1; }, std::chrono::seconds(10)));
        EXPECT_EQ(got.thread, std::this_thread::get_id());
        EXPECT_EQ(transport->seen().size(), c.transferred ? 1u : 0u);
        EXPECT_EQ(got.succeed, c.succeed);
        EXPECT_EQ(got.body, c.body);
        EXPECT_NE(got.error.find(c.errorPart), std::string::npos) << got.error;
        // The error text is empty exactly when the request succeeded, so a caller may test either
        // one.
        EXPECT_EQ(got.succeed, got.error.empty());
    }
}

TEST(Http, LibcurlAgainstALoopbackServer) {
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    struct Case {
        const char* path;
        std::size_t maxBody;
        float timeout;
        bool succeed;
        long code;  // -1: not checked
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/ok", 0, 0, true, 200, "hello, world"},
        {"/missing", 0, 0, false, 404, "no such page"},
        {"/big", 1024, 0, false, -1, ""},
        {"/stream", 1024, 0, false, -1, ""},
        {"/drop", 0, 0, false, 0, ""},
        {"/loop", 0, 0, false, -1, ""},
        {"/slow", 0, 0.3f, false, 0, ""},
    };
    testkit::Stage stage;
    LoopbackServer server;
    // Null puts the client back on its own libcurl transport in place of a scripted one set
    // earlier.
    HttpClient::getInstance()->setTransport(nullptr);
    // The callbacks keep pointers to these values, and a map's elements stay where they are while
    // more are inserted. A vector could move them.
    std::map<std::string, Outcome> got;
    // All requests are sent before the first frame, so they queue up and must still each end with
    // their own result.
    for (const Case& c : cases) {
        sendRequest(server.url(c.path), c.path, &got[c.path], [&c](HttpRequest& r) {
            r.setMaxBodySize(c.maxBody);
            r.setTimeout(c.timeout);
        });
    }
    auto allDone = [&] {
        for (auto& [path, outcome] : got) {
            if (outcome.calls == 0) return false;
        }
        return true;
    };
    ASSERT_TRUE(stepUntil(stage, allDone, std::chrono::seconds(60)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Outcome& o = got[c.path];
        EXPECT_EQ(o.calls, 1);
        EXPECT_EQ(o.thread, std::this_thread::get_id());
        EXPECT_EQ(o.succeed, c.succeed) << o.error;
        // The code is left open where the transfer is cut short by the cap or the redirect limit.
        if (c.code >= 0) {
            EXPECT_EQ(o.code, c.code);
        }
        // A body over the cap is not handed over in part: /big and /stream expect an empty one.
        EXPECT_EQ(o.body, c.body);
        EXPECT_EQ(o.error.empty(), c.succeed) << o.error;
    }
    // The message is the same whether the server announced the 64 KiB or the client found out
    // while reading.
    EXPECT_NE(got["/big"].error.find("larger than 1024 bytes"), std::string::npos) << got["/big"].error;
    EXPECT_NE(got["/stream"].error.find("larger than 1024 bytes"), std::string::npos) << got["/stream"].error;
}

TEST(Http, WorkerStopsCleanlyAtExitWithATransferRunning) {
    // A transport that only returns when the client shuts down; the process must end without a report.
    class Hanging : public HttpTransport {
    public:
        // Set on the client's thread and polled by the test, hence atomic.
        std::atomic<bool> started{false};
        Result perform(const Request&, const std::atomic<bool>& cancelled) override {
            started = true;
            while (!cancelled) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return {};
        }
    };
    testkit::Stage stage;
    auto transport = std::make_shared<Hanging>();
    HttpClient::getInstance()->setTransport(transport);
    // Both live on this stack frame, so neither callback may run once the test has returned.
    Outcome never, queued;
    sendRequest("http://host/forever", "forever", &never);
    sendRequest("http://host/behind", "behind", &queued);
    // Waits until the worker is inside perform; otherwise the test could end before any transfer
    // was running.
    ASSERT_TRUE(waitFor([&] { return transport->started.load(); }, std::chrono::seconds(10)));
    stage.step(3);
    EXPECT_EQ(never.calls, 0);
    // The second request is stuck behind the first, so a transfer in progress and a waiting one
    // are both left over at the end.
    EXPECT_EQ(queued.calls, 0);
}
