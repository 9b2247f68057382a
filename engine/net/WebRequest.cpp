/*
 * Sends HTTP requests through libcurl on one background thread and makes their outcome readable to
 * the thread that sent them. SendWebRequest copies the request's settings into a Transfer that
 * both sides share; Worker queues it, wakes its thread and drives it on a multi handle. libcurl
 * calls back into the Transfer with headers, body and progress, and when a response ends, Finish
 * either sends the transfer on to a redirect's target or publishes the result. Publish writes the
 * results under the transfer's mutex and sets `done`, on which isDone and a waiting Abort rely.
 * Headers, handlers, timeout and callback must be set before the send, as CheckNotSent refuses
 * them afterwards.
 */
#include "engine/net/WebRequest.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "base/Exceptions.hpp"
#include "engine/net/Curl.hpp"

namespace engine {

bool HeaderNameEquals(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for a negative char, which a byte above 127 is
    // where char is signed.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<std::uint64_t> DeclaredLength(std::string_view value) noexcept {
    std::uint64_t length = 0;
    const char* end = value.data() + value.size();
    const auto [stop, parsed] = std::from_chars(value.data(), end, length);
    // Tested before the leftover-text check, so a 20-digit number such as 99999999999999999999
    // counts as a huge length and not as an unreadable one.
    if (parsed == std::errc::result_out_of_range) return std::numeric_limits<std::uint64_t>::max();
    // from_chars takes neither blanks nor a sign, and the whole text must be used: "512" gives
    // 512, while "12, 12", "-1" and the empty string give nothing.
    if (parsed != std::errc() || stop != end) return std::nullopt;
    return length;
}

namespace detail {
namespace {

std::string Trim(std::string_view text) {
    std::size_t start = 0, end = text.size();
    while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(start, end - start));
}

// The parts that make up an origin. The port is text with the scheme's default filled in, so two
// origins can be compared as plain strings.
struct UrlParts {
    std::string scheme;
    std::string host;
    std::string port;
};

// Scheme, host and port as libcurl itself will read them, lower-cased; nothing when the text is no
// absolute URL.
std::optional<UrlParts> ParseUrl(std::string_view url) {
    const auto library = curl::Library();
    if (!library) return std::nullopt;
    const curl::Functions& lib = **library;
    CURLU* handle = lib.url();
    if (handle == nullptr) return std::nullopt;
    std::optional<UrlParts> parts;
    // The flag lets a scheme libcurl does not support still parse; callers judge the scheme
    // themselves.
    if (lib.url_set(handle, CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        // These start as null because a failed read further down leaves the later ones unset, and
        // all three are freed either way.
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (lib.url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            lib.url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            lib.url_get(handle, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            // Copies the strings, since libcurl owns the originals and they are freed below.
            parts = UrlParts{scheme, host, port};
            for (std::string* text : {&parts->scheme, &parts->host})
                std::transform(text->begin(), text->end(), text->begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        }
        lib.free(scheme);
        lib.free(host);
        lib.free(port);
    }
    lib.url_cleanup(handle);
    return parts;
}

// Compares the whole name, already lower-cased by ParseUrl. libcurl returns an IPv6 host with its
// brackets, hence "[::1]".
bool IsLoopbackHost(std::string_view host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

// Other 3xx codes, such as 304, are final answers: being below 400, they end in Success.
bool IsRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// What a request may carry to another origin: its representation, never who sent it.
bool IsCarriedAcrossOrigins(std::string_view line) {
    // A line is "Name: value", or "Name;" for an empty value, so the name ends at whichever mark
    // comes first. "Authorization: x" yields "Authorization", which is not on the list and is
    // dropped.
    const std::string_view name = line.substr(0, line.find_first_of(":;"));
    for (std::string_view kept : {"Content-Type", "Content-Encoding", "Content-Language", "Accept", "Accept-Encoding",
                                  "Accept-Language", "User-Agent", "Expect"})
        if (HeaderNameEquals(name, kept)) return true;
    return false;
}

// Headers that describe a body, which Redirect removes when a 303 drops the body itself.
bool IsContentHeader(std::string_view line) {
    const std::string_view name = line.substr(0, line.find_first_of(":;"));
    return HeaderNameEquals(name, "Content-Type") || HeaderNameEquals(name, "Content-Encoding") ||
           HeaderNameEquals(name, "Content-Language");
}

}  // namespace

// One transfer, shared by its request (main thread) and the worker. The set-up fields are written
// before the hand-over and only read by the worker after it; the results are written under
// `mutex` and published by `done`.
struct Transfer {
    // After the hand-over these belong to the worker: Redirect rewrites the method, URL, header
    // lines and body for the next hop. The request's own method_, url_ and headers_ stay as they
    // were set.
    std::string method;
    std::string url;
    std::vector<std::string> headerLines;
    bool hasBody = false;
    std::vector<std::uint8_t> body;
    long timeoutSeconds = 0;
    std::shared_ptr<DownloadHandler> handler;
    std::function<void()> onDone;

    // Worker only.
    CURL* easy = nullptr;
    // libcurl keeps pointers to this list, to errorBuffer and to `body` instead of copying them,
    // so they must outlive `easy`.
    curl_slist* slist = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::map<std::string, std::string> incomingHeaders;
    // Filled by the handler when it refuses a length or a chunk. Finish prefers it to libcurl's
    // text, which would only speak of a failed write.
    std::string handlerError;
    // Counts over the whole transfer, not per handle, so it survives the fresh handle each hop
    // gets.
    int redirects = 0;
    // Set while the response arriving is a redirect that names where to go: its body is not the
    // answer, so the handler never sees it.
    bool redirectStatus = false;
    bool redirecting = false;
    // The status of the response whose headers are arriving.
    long incomingStatus = 0;
    // The largest body length its Content-Length headers declare, however many it has.
    std::optional<std::uint64_t> incomingDeclared;

    // Stored last, with release order; a reader that sees true with acquire order also sees the
    // results written before it.
    std::atomic<bool> done{false};
    // The four counters serve progress display alone, so relaxed order is enough.
    std::atomic<std::int64_t> downloaded{0};
    std::atomic<std::int64_t> downloadTotal{0};
    std::atomic<std::int64_t> uploaded{0};
    std::atomic<std::int64_t> uploadTotal{0};

    // Guards the four result fields below. `headers` receives the finished incomingHeaders in one
    // move, so a reader never meets a half-filled set.
    mutable std::mutex mutex;
    std::condition_variable finished;
    WebRequestResult result = WebRequestResult::InProgress;
    long status = 0;
    std::string error;
    std::map<std::string, std::string> headers;

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // The bytes are reported as taken, though dropped, so that the transfer ends without an
        // error and Finish can follow the redirect. They are not counted as downloaded either.
        if (t->redirecting) return bytes;
        if (t->handler) {
            const std::span<const std::uint8_t> chunk(reinterpret_cast<const std::uint8_t*>(data), bytes);
            // A return value smaller than the chunk makes libcurl stop with a write error.
            if (!t->handler->Receive(chunk, t->handlerError)) return 0;  // ends the transfer
        }
        t->downloaded.fetch_add(static_cast<std::int64_t>(bytes), std::memory_order_relaxed);
        return bytes;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        // libcurl hands over one complete header line at a time, without a terminating NUL, so the
        // length has to be carried along.
        const std::string_view line(data, size * count);
        // Each response (after a redirect or a 100 Continue) starts its own header set.
        if (line.substr(0, 5) == "HTTP/") {
            t->incomingHeaders.clear();
            t->incomingDeclared.reset();
            // The code is the three characters after the first space: "HTTP/1.1 302 Found" has
            // that space at index 8, so characters 9 to 11 give 302. A line without a space gives
            // 0.
            const auto space = line.find(' ');
            long status = 0;
            if (space != std::string_view::npos)
                status = std::strtol(std::string(line.substr(space + 1, 3)).c_str(), nullptr, 10);
            t->incomingStatus = status;
            t->redirectStatus = IsRedirectStatus(status);
            t->redirecting = false;
            return size * count;
        }
        // The blank line closes the header block. Returning 0 here makes libcurl end the transfer
        // before the body.
        if (line == "\r\n" || line == "\n") return t->AcceptsDeclaredLength() ? size * count : 0;
        if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string name = Trim(line.substr(0, colon));
            std::string value = Trim(line.substr(colon + 1));
            // The status line comes first, so redirectStatus is already known. A Location beside a
            // 200 or 201 changes nothing.
            if (t->redirectStatus && HeaderNameEquals(name, "Location")) t->redirecting = true;
            // Repeated headers keep the largest number: 100 followed by 5000 is judged as 5000. An
            // unreadable value leaves the earlier one in place.
            if (HeaderNameEquals(name, "Content-Length"))
                if (const auto length = DeclaredLength(value))
                    t->incomingDeclared = std::max(t->incomingDeclared.value_or(0), *length);
            // A header repeated in the same spelling keeps its last value; a different spelling
            // makes a separate entry, since the map's order respects case.
            t->incomingHeaders[std::move(name)] = std::move(value);
        }
        return size * count;
    }

    // At the end of a response's headers: a body declared longer than the handler keeps is refused
    // before any of it is read, so a hostile server cannot make the game hold more than the cap
    // while it sends. A declared length is judged even beside a Transfer-Encoding, which should
    // never come with one; a body without a length (chunked, or read to the close) is counted as it
    // arrives and cut at the cap with the same error.
    bool AcceptsDeclaredLength() {
        const long code = incomingStatus;
        // These responses bring no body for the handler: an answer to HEAD, a 1xx, 204 or 304 may
        // still state a length, and a followed redirect's body is dropped. Judging that length
        // could fail a good request.
        if (!handler || redirecting || method == "HEAD" || code < 200 || code == 204 || code == 304) return true;
        return !incomingDeclared || handler->Expect(*incomingDeclared, handlerError);
    }

    static int OnProgress(void* self, curl_off_t downTotal, curl_off_t, curl_off_t upTotal, curl_off_t upNow) {
        auto* t = static_cast<Transfer*>(self);
        // Totals are 0 while libcurl does not know them. The bytes received so far are ignored
        // here because OnBody counts those the handler took.
        t->downloadTotal.store(downTotal, std::memory_order_relaxed);
        t->uploadTotal.store(upTotal, std::memory_order_relaxed);
        t->uploaded.store(upNow, std::memory_order_relaxed);
        // Any other value would make libcurl abort the transfer.
        return 0;
    }
};

namespace {

// Set once the worker has been torn down at exit: a request destroyed after it (by another
// static) has nothing left to abort.
std::atomic<bool> workerGone{false};

// The engine's one network thread: every transfer runs on its curl multi handle, so an abort
// takes effect at once and no request owns a thread.
class Worker {
public:
    static constexpr int kMaxRedirects = 10;

    static Worker& Instance() {
        // Built on the first use and destroyed at exit, so a program that sends nothing starts no
        // thread.
        static Worker worker;
        return worker;
    }

    void Add(std::shared_ptr<Transfer> transfer) {
        if (c_ == nullptr) {
            // Runs on the sending thread, so the transfer is done, and its callback called, before
            // Add returns.
            Publish(*transfer, WebRequestResult::ConnectionError, 0, unavailable_, {});
            return;
        }
        {
            std::lock_guard lock(mutex_);
            adds_.push_back(std::move(transfer));
        }
        // Ends the worker's wait in multi_poll. A wake-up that arrives between two waits makes the
        // next one return at once, so none is lost.
        c_->multi_wakeup(multi_);
    }

    // Returns once the worker has let go of the transfer (or it had already ended).
    void Abort(const std::shared_ptr<Transfer>& transfer) {
        {
            std::lock_guard lock(mutex_);
            aborts_.push_back(transfer);
        }
        if (c_ != nullptr) c_->multi_wakeup(multi_);
        // Waits for Publish, which the worker thread runs. Calling this on the worker thread for a
        // transfer still running, say from a download handler, would wait forever.
        std::unique_lock lock(transfer->mutex);
        transfer->finished.wait(lock, [&] { return transfer->done.load(std::memory_order_acquire); });
    }

private:
    // Without libcurl every transfer fails at once, naming the library.
    Worker() {
        const auto library = curl::Library();
        if (!library) {
            unavailable_ = library.error().message;
            return;
        }
        c_ = *library;
        multi_ = c_->multi_init();
        // Started last, once the multi handle that Run uses exists.
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        // Set first, so that requests outliving the worker skip Abort and do not touch a destroyed
        // object.
        workerGone.store(true);
        if (c_ == nullptr) return;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        c_->multi_wakeup(multi_);
        // Run ends the remaining transfers before it returns, so by the time the multi handle is
        // cleaned up no easy handle is attached to it.
        thread_.join();
        c_->multi_cleanup(multi_);
    }

    void Run() {
        for (;;) {
            std::vector<std::shared_ptr<Transfer>> adds, aborts;
            bool stop = false;
            {
                std::lock_guard lock(mutex_);
                // Takes both queues in one go and works on them without the lock. Publish calls
                // user callbacks, and one that sends another request locks this same mutex in Add.
                adds.swap(adds_);
                aborts.swap(aborts_);
                stop = stop_;
            }
            // Starts come before aborts, so a request sent and aborted within one pass is already
            // active when Stop looks at it.
            for (auto& transfer : adds) Start(std::move(transfer));
            for (auto& transfer : aborts)
                Stop(transfer, WebRequestResult::ConnectionError, WebRequest::kAbortedError, true);
            if (stop) {
                // Each Stop removes its entry from the map, which is what ends this loop. Threads
                // waiting in Abort are released and callbacks still run.
                while (!active_.empty())
                    Stop(active_.begin()->second, WebRequestResult::ConnectionError, WebRequest::kAbortedError, true);
                return;
            }
            int running = 0;
            c_->multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = c_->multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                const auto found = active_.find(message->easy_handle);
                if (found == active_.end()) continue;
                // The result code is passed by value because `message` is no longer valid once
                // Finish removes the handle.
                Finish(found->second, message->data.result);
            }
            // Returns early on socket activity, a libcurl timer or a wake-up; 1000 ms is just the
            // upper limit.
            c_->multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    void Start(std::shared_ptr<Transfer> transfer) {
        if (transfer->done.load()) return;
        if (transfer->handler) {
            std::string error;
            // Called once per transfer, before any network work, and not repeated on a redirect.
            // If it fails, nothing is sent and its text becomes the request's error.
            if (!transfer->handler->Begin(error)) {
                Publish(*transfer, WebRequestResult::ConnectionError, 0, error, {});
                return;
            }
        }
        // The reference stays valid after the move below, because active_ then owns the transfer.
        Transfer& t = *transfer;
        if (!Open(t)) {
            Publish(t, WebRequestResult::ConnectionError, 0, "Cannot create the transfer", {});
            return;
        }
        active_.emplace(t.easy, std::move(transfer));
        c_->multi_add_handle(multi_, t.easy);
    }

    // A fresh handle for the transfer's present URL, method, body and headers. Redirects are
    // followed here, not by libcurl, which would carry every header to any host it is sent to.
    bool Open(Transfer& t) {
        CURL* easy = c_->easy_init();
        if (easy == nullptr) return false;
        t.easy = easy;
        c_->easy_setopt(easy, CURLOPT_URL, t.url.c_str());
        c_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        c_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        c_->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        c_->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for its timeouts, which would not suit a program with
        // several threads.
        c_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // An abort (and the exit, which aborts what is left) forgets a name lookup still running
        // instead of waiting for it: on a network that does not answer that wait is the resolver's
        // whole timeout, 5 s. The lookup's thread ends on its own and frees what it holds.
        c_->easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        // Set on every fresh handle, so each redirect hop gets the full time again: with 10
        // seconds, two hops may take up to 20.
        if (t.timeoutSeconds > 0) c_->easy_setopt(easy, CURLOPT_TIMEOUT, t.timeoutSeconds);
        if (t.hasBody) {
            // The explicit size lets the body hold NUL bytes; without it libcurl would measure the
            // body as a C string.
            c_->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
            // An empty vector may return a null pointer, which libcurl would take as a request to
            // read the body from a callback. The "" keeps it an empty body.
            c_->easy_setopt(easy, CURLOPT_POSTFIELDS,
                            t.body.empty() ? "" : reinterpret_cast<const char*>(t.body.data()));
            // POSTFIELDS turns the request into a POST, so another method, such as PUT, has its
            // name put in place while the body is sent the same way.
            if (t.method != "POST") c_->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.method.c_str());
        } else if (t.method == "HEAD") {
            c_->easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (t.method == "GET") {
            c_->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (t.method == "POST") {
            // A POST without an upload handler still goes out as a POST, with a body of length 0.
            c_->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{0});
            c_->easy_setopt(easy, CURLOPT_POSTFIELDS, "");
        } else {
            c_->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.method.c_str());
        }
        for (const std::string& line : t.headerLines) t.slist = c_->slist_append(t.slist, line.c_str());
        c_->easy_setopt(easy, CURLOPT_HTTPHEADER, t.slist);
        c_->easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
        c_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        c_->easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        c_->easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        c_->easy_setopt(easy, CURLOPT_HEADERDATA, &t);
        c_->easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        c_->easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
        c_->easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
        return true;
    }

    // Sends the transfer on to where a redirect points; false (and the error) when it may not go.
    bool Redirect(const std::shared_ptr<Transfer>& transfer, long status, std::string_view target, std::string& error) {
        Transfer& t = *transfer;
        // Ten hops pass; the eleventh redirect raises the count to 11 and fails.
        if (++t.redirects > kMaxRedirects) {
            error = "Maximum (" + std::to_string(kMaxRedirects) + ") redirects followed";
            return false;
        }
        if (!MayFollowRedirect(t.url, target)) {
            error = "Redirect refused: " + std::string(target);
            return false;
        }
        const auto from = ParseUrl(t.url);
        const auto to = ParseUrl(target);
        // A target that does not parse counts as another origin, the stricter case. A changed port
        // is enough: from :443 to :8443 the request loses its Authorization header.
        const bool sameOrigin =
            from && to && from->scheme == to->scheme && from->host == to->host && from->port == to->port;
        // 307 and 308 repeat the request as it was; 301 and 302 keep a POST a POST (a form sent
        // again as a bare GET would lose its body unseen); 303 asks for the other resource.
        const bool becomesGet = status == 303 && t.method != "HEAD";
        if (becomesGet) {
            t.method = "GET";
            t.hasBody = false;
            t.body.clear();
        }
        // The lines are removed for good: a later hop back to the first origin does not bring them
        // back.
        std::erase_if(t.headerLines, [&](const std::string& line) {
            return (!sameOrigin && !IsCarriedAcrossOrigins(line)) || (becomesGet && IsContentHeader(line));
        });
        t.url = std::string(target);
        // Kept because Release sets t.easy to null. The old entry must go before Open, as a new
        // handle may get the same address, and emplace would then not insert it.
        const CURL* key = t.easy;
        Release(t);
        active_.erase(key);
        // Clears what the last hop left, so that its error text or redirect flags cannot be
        // applied to the next response.
        t.errorBuffer[0] = 0;
        t.redirecting = false;
        t.redirectStatus = false;
        if (!Open(t)) {
            error = "Cannot create the transfer";
            return false;
        }
        active_.emplace(t.easy, transfer);
        c_->multi_add_handle(multi_, t.easy);
        return true;
    }

    // Takes its own shared pointer: the caller's lives in active_, whose entry Redirect or the
    // last line here erases while the transfer is still in use.
    void Finish(std::shared_ptr<Transfer> transfer, CURLcode code) {
        Transfer& t = *transfer;
        long status = 0;
        c_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        WebRequestResult result = WebRequestResult::Success;
        std::string error;
        char* location = nullptr;
        if (code == CURLE_OK && IsRedirectStatus(status) &&
            c_->easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location != nullptr) {
            // The URL libcurl gives is absolute, even for a relative Location. It belongs to the
            // easy handle, which Redirect frees, so it is copied first.
            if (Redirect(transfer, status, std::string(location), error)) return;
            // A refused redirect is still published with its own status and headers, for example
            // 302 with the connection error.
            result = WebRequestResult::ConnectionError;
        } else if (code != CURLE_OK) {
            result = WebRequestResult::ConnectionError;
            if (!t.handlerError.empty()) error = t.handlerError;
            else if (code == CURLE_OPERATION_TIMEDOUT) error = WebRequest::kTimeoutError;
            else error = t.errorBuffer[0] != 0 ? t.errorBuffer : c_->easy_strerror(code);
        } else if (status >= 400) {
            result = WebRequestResult::ProtocolError;
            error = "HTTP/1.1 " + std::to_string(status);
        }
        auto headers = std::move(t.incomingHeaders);
        // Null when Redirect could not open a new handle; Release and the erase below both allow
        // for that.
        const CURL* key = t.easy;
        Release(t);
        // Comes before Publish, so the handler has its final state by the time isDone turns true.
        if (t.handler) t.handler->Complete(false);
        Publish(t, result, status, std::move(error), std::move(headers));
        if (key != nullptr) active_.erase(key);
    }

    void Stop(const std::shared_ptr<Transfer>& transfer, WebRequestResult result, const char* error, bool aborted) {
        Transfer& t = *transfer;
        if (t.done.load()) return;
        long status = 0;
        // The status has to be read before Release destroys the handle.
        if (t.easy != nullptr) c_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        auto headers = std::move(t.incomingHeaders);
        const CURL* key = t.easy;
        Release(t);
        if (t.handler) t.handler->Complete(aborted);
        Publish(t, result, status, error, std::move(headers));
        // Last on purpose: during shutdown `transfer` refers to the entry in active_ itself, and
        // erasing it may destroy the transfer.
        if (key != nullptr) active_.erase(key);
    }

    void Release(Transfer& t) {
        if (t.easy != nullptr) {
            // The handle leaves the multi handle before it is cleaned up, and the header list is
            // freed only after the handle that points to it.
            c_->multi_remove_handle(multi_, t.easy);
            c_->easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        c_->slist_free_all(t.slist);
        t.slist = nullptr;
    }

    static void Publish(Transfer& t, WebRequestResult result, long status, std::string error,
                        std::map<std::string, std::string> headers) {
        {
            std::lock_guard lock(t.mutex);
            t.result = result;
            t.status = status;
            t.error = std::move(error);
            t.headers = std::move(headers);
            // Set under the mutex, so a thread in Abort cannot test it, miss the change and then
            // sleep through the notification.
            t.done.store(true, std::memory_order_release);
        }
        t.finished.notify_all();
        // Runs without the lock, so the callback may read the request's results, which lock the
        // same mutex. A thread waiting in Abort may resume before the callback has run.
        if (t.onDone) t.onDone();
    }

    const curl::Functions* c_ = nullptr;
    std::string unavailable_;
    CURLM* multi_ = nullptr;
    // Guards adds_, aborts_ and stop_. The map of active transfers needs no lock, as the worker
    // thread alone uses it.
    std::mutex mutex_;
    std::vector<std::shared_ptr<Transfer>> adds_;
    std::vector<std::shared_ptr<Transfer>> aborts_;
    bool stop_ = false;
    // Finds the transfer for a handle libcurl reports and keeps it alive while libcurl holds raw
    // pointers to it, even if the request itself is gone.
    std::map<const CURL*, std::shared_ptr<Transfer>> active_;
    std::thread thread_;
};

}  // namespace
}  // namespace detail

bool MayFollowRedirect(std::string_view from, std::string_view to) {
    const auto source = detail::ParseUrl(from);
    const auto target = detail::ParseUrl(to);
    // Without two readable URLs the answer is no, which also covers a libcurl that cannot be
    // loaded.
    if (!source || !target) return false;
    if (target->scheme == "https") return source->scheme == "http" || source->scheme == "https";
    return target->scheme == "http" && source->scheme == "http" && detail::IsLoopbackHost(source->host) &&
           detail::IsLoopbackHost(target->host);
}

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

// Waits until the worker has ended the transfer. The download handler is not disposed here; that
// is left to Dispose.
WebRequest::~WebRequest() { Abort(); }

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    auto request = std::make_unique<WebRequest>("GET", std::move(url));
    request->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    return request;
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string form) {
    auto request = std::make_unique<WebRequest>("POST", std::move(url));
    request->SetUploadHandler(std::make_shared<UploadHandlerRaw>(std::vector<std::uint8_t>(form.begin(), form.end()),
                                                                 "application/x-www-form-urlencoded"));
    request->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    return request;
}

std::unique_ptr<WebRequest> WebRequest::Put(std::string url, std::vector<std::uint8_t> body) {
    auto request = std::make_unique<WebRequest>("PUT", std::move(url));
    // The body gets the handler's default type, "application/octet-stream", unless a Content-Type
    // header is set.
    request->SetUploadHandler(std::make_shared<UploadHandlerRaw>(std::move(body)));
    request->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    return request;
}

std::unique_ptr<WebRequest> WebRequest::Delete(std::string url) {
    // No download handler is attached, so a response body is counted but not kept.
    return std::make_unique<WebRequest>("DELETE", std::move(url));
}

std::unique_ptr<WebRequest> WebRequest::Head(std::string url) {
    return std::make_unique<WebRequest>("HEAD", std::move(url));
}

void WebRequest::CheckNotSent() const {
    // A disposed request is refused with the same error, even if it was never sent.
    if (transfer_ || disposed_) throw base::InvalidOperationException("The request has already been sent");
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    CheckNotSent();
    const bool badName =
        name.empty() || std::any_of(name.begin(), name.end(), [](char c) {
            return c == ':' || c == '\r' || c == '\n' || c == '\0' || std::isspace(static_cast<unsigned char>(c));
        });
    if (badName) throw base::ArgumentException("Cannot set a request header of this name", "name");
    // The length 3 is needed because the set contains a NUL, at which a plain C string would end.
    // CR or LF would end the header line early and begin another.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        throw base::ArgumentException("Cannot set a request header of this value", "value");
    for (auto& [key, existing] : headers_)
        if (HeaderNameEquals(key, name)) {
            // The first spelling of the name and its place in the list stay: after "X-Id", setting
            // "x-id" still sends "X-Id" with the new value.
            existing = value;
            return;
        }
    headers_.emplace_back(name, value);
}

std::string WebRequest::GetRequestHeader(std::string_view name) const {
    for (const auto& [key, value] : headers_)
        if (HeaderNameEquals(key, name)) return value;
    return {};
}

void WebRequest::SetTimeout(int seconds) {
    CheckNotSent();
    // Negative values become 0, for which Open sets no limit.
    timeout_ = std::max(seconds, 0);
}

void WebRequest::SetUploadHandler(std::shared_ptr<UploadHandler> handler) {
    CheckNotSent();
    upload_ = std::move(handler);
}

void WebRequest::SetDownloadHandler(std::shared_ptr<DownloadHandler> handler) {
    CheckNotSent();
    download_ = std::move(handler);
}

void WebRequest::SetOnDone(std::function<void()> onDone) {
    CheckNotSent();
    onDone_ = std::move(onDone);
}

void WebRequest::SendWebRequest() {
    CheckNotSent();
    auto transfer = std::make_shared<detail::Transfer>();
    transfer->method = method_;
    transfer->url = url_;
    bool hasContentType = false, hasExpect = false;
    for (const auto& [name, value] : headers_) {
        hasContentType = hasContentType || HeaderNameEquals(name, "Content-Type");
        hasExpect = hasExpect || HeaderNameEquals(name, "Expect");
        // "Name;" is how libcurl sends a header with an empty value.
        transfer->headerLines.push_back(value.empty() ? name + ";" : name + ": " + value);
    }
    if (upload_) {
        transfer->hasBody = true;
        // A copy, so the worker can drop the body on a 303 while the upload handler keeps its
        // data.
        transfer->body = upload_->data();
        if (!hasContentType && !upload_->contentType().empty())
            transfer->headerLines.push_back("Content-Type: " + upload_->contentType());
    }
    // No "100 Continue" round trip before a body.
    if (!hasExpect) transfer->headerLines.emplace_back("Expect:");
    transfer->timeoutSeconds = timeout_;
    transfer->handler = download_;
    transfer->onDone = std::move(onDone_);
    // Set before Add: the callback may run on the worker, or within Add itself, before this method
    // returns, and must find the results through the request.
    transfer_ = transfer;
    detail::Worker::Instance().Add(std::move(transfer));
}

bool WebRequest::isDone() const noexcept { return transfer_ && transfer_->done.load(std::memory_order_acquire); }

WebRequestResult WebRequest::result() const {
    if (!transfer_) return WebRequestResult::InProgress;
    std::lock_guard lock(transfer_->mutex);
    return transfer_->result;
}

long WebRequest::responseCode() const {
    if (!transfer_) return 0;
    std::lock_guard lock(transfer_->mutex);
    // Stays 0 until the transfer ends, even after response headers have arrived, because only
    // Publish writes it.
    return transfer_->status;
}

std::string WebRequest::error() const {
    if (!transfer_) return {};
    std::lock_guard lock(transfer_->mutex);
    return transfer_->error;
}

std::map<std::string, std::string> WebRequest::GetResponseHeaders() const {
    if (!transfer_) return {};
    std::lock_guard lock(transfer_->mutex);
    return transfer_->headers;
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    if (!transfer_) return {};
    std::lock_guard lock(transfer_->mutex);
    // Goes through the entries one by one, as the map's own lookup respects case and would not
    // find "Content-Type" under "content-type".
    for (const auto& [key, value] : transfer_->headers)
        if (HeaderNameEquals(key, name)) return value;
    return {};
}

std::uint64_t WebRequest::downloadedBytes() const noexcept {
    if (!transfer_) return 0;
    return static_cast<std::uint64_t>(transfer_->downloaded.load(std::memory_order_relaxed));
}

float WebRequest::downloadProgress() const noexcept {
    if (!transfer_) return 0.0f;
    // Done means 1 however the transfer ended, failures and aborts included.
    if (isDone()) return 1.0f;
    const auto total = transfer_->downloadTotal.load(std::memory_order_relaxed);
    // A response of unknown length stays at 0 until it is done; with a known one, 250 of 1000
    // bytes give 0.25.
    if (total <= 0) return 0.0f;
    return std::clamp(
        static_cast<float>(transfer_->downloaded.load(std::memory_order_relaxed)) / static_cast<float>(total), 0.0f,
        1.0f);
}

float WebRequest::uploadProgress() const noexcept {
    if (!transfer_) return 0.0f;
    if (isDone()) return 1.0f;
    const auto total = transfer_->uploadTotal.load(std::memory_order_relaxed);
    // A request without a body has a total of 0, so this stays at 0 and jumps to 1 at the end.
    if (total <= 0) return 0.0f;
    return std::clamp(
        static_cast<float>(transfer_->uploaded.load(std::memory_order_relaxed)) / static_cast<float>(total), 0.0f,
        1.0f);
}

void WebRequest::Abort() {
    // The last test must come before Instance(), which would return a worker already destroyed at
    // exit.
    if (!transfer_ || isDone() || detail::workerGone.load()) return;
    detail::Worker::Instance().Abort(transfer_);
}

void WebRequest::Dispose() {
    if (disposed_) return;
    // Comes first, so the worker no longer uses the handler when it is disposed below. transfer_
    // is kept, and with it the results stay readable.
    Abort();
    disposed_ = true;
    if (download_ && disposeDownloadHandlerOnDispose_) download_->Dispose();
    download_.reset();
    upload_.reset();
}

}  // namespace engine
