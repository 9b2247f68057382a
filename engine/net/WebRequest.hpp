#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/DownloadHandler.hpp"
#include "engine/net/UploadHandler.hpp"

namespace engine {

enum class WebRequestResult { InProgress = 0, Success = 1, ConnectionError = 2, ProtocolError = 3 };

namespace detail {
struct Transfer;
}

// One HTTP request of the engine. It is set up and read on the main thread; `SendWebRequest` hands
// the transfer to the engine's one network worker thread, and the results become readable once
// `isDone` is true. TLS peer and host verification are always on. Redirects (at most ten) are
// followed where `MayFollowRedirect` allows; one that may not be followed ends the request as a
// connection error. 307 and 308 repeat the method and body, 301 and 302 too, 303 turns into a GET
// without a body. Sent to another origin (scheme, host or port), the request keeps only its
// content and accept headers: whatever names the player or the app stays behind.
class WebRequest {
public:
    static constexpr const char* kTimeoutError = "Request timeout";
    static constexpr const char* kAbortedError = "Request aborted";

    WebRequest(std::string method, std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    static std::unique_ptr<WebRequest> Get(std::string url);
    // A form POST: `form` is sent as "application/x-www-form-urlencoded" until another upload
    // handler replaces it.
    static std::unique_ptr<WebRequest> Post(std::string url, std::string form);
    static std::unique_ptr<WebRequest> Put(std::string url, std::vector<std::uint8_t> body);
    static std::unique_ptr<WebRequest> Delete(std::string url);
    static std::unique_ptr<WebRequest> Head(std::string url);

    const std::string& method() const noexcept { return method_; }
    const std::string& url() const noexcept { return url_; }

    // A name libcurl cannot carry (empty, or holding a blank, a colon, CR, LF or NUL) or a value
    // holding CR, LF or NUL raises an argument error; so does any call once sent. Names are matched
    // ignoring case: setting one again replaces its value.
    void SetRequestHeader(const std::string& name, const std::string& value);
    // The value set for the name (ignoring case), or the empty string.
    std::string GetRequestHeader(std::string_view name) const;

    // Whole seconds per attempt; 0 or less means none. The engine fails a late transfer with the
    // connection error "Request timeout".
    int timeout() const noexcept { return timeout_; }
    void SetTimeout(int seconds);

    const std::shared_ptr<UploadHandler>& uploadHandler() const noexcept { return upload_; }
    void SetUploadHandler(std::shared_ptr<UploadHandler> handler);
    const std::shared_ptr<DownloadHandler>& downloadHandler() const noexcept { return download_; }
    void SetDownloadHandler(std::shared_ptr<DownloadHandler> handler);
    bool disposeDownloadHandlerOnDispose() const noexcept { return disposeDownloadHandlerOnDispose_; }
    void SetDisposeDownloadHandlerOnDispose(bool value) noexcept { disposeDownloadHandlerOnDispose_ = value; }

    // Called once on the network worker thread right after the transfer has ended (its results
    // are readable then), so a caller can hand the news to the main thread; on the sending thread,
    // within the send, when the network library cannot be loaded. Set before the send.
    void SetOnDone(std::function<void()> onDone);

    // Starts the transfer; a second call is an invalid operation.
    void SendWebRequest();

    bool isDone() const noexcept;
    WebRequestResult result() const;
    // The HTTP status of the last response (0 while none has arrived).
    long responseCode() const;
    // Empty on success; the transport's text for a connection error, "HTTP/1.1 <status>" for a
    // protocol error (a status of 400 or above).
    std::string error() const;
    // The headers of the final response, as the server named them.
    std::map<std::string, std::string> GetResponseHeaders() const;
    // A response header by name, ignoring case; empty when absent.
    std::string GetResponseHeader(std::string_view name) const;

    std::uint64_t downloadedBytes() const noexcept;
    float downloadProgress() const noexcept;
    float uploadProgress() const noexcept;

    // Stops a running transfer at once (the worker lets go of it before this returns): the
    // request ends as a connection error "Request aborted", and a file download is deleted.
    // Nothing happens once done or before the send.
    void Abort();
    // Aborts a running transfer and lets go of the handlers; the download handler is disposed too
    // when `disposeDownloadHandlerOnDispose` is set. A second call does nothing.
    void Dispose();
    bool isDisposed() const noexcept { return disposed_; }

private:
    void CheckNotSent() const;

    std::string method_;
    std::string url_;
    std::vector<std::pair<std::string, std::string>> headers_;
    int timeout_ = 0;
    std::shared_ptr<UploadHandler> upload_;
    std::shared_ptr<DownloadHandler> download_;
    bool disposeDownloadHandlerOnDispose_ = true;
    bool disposed_ = false;
    std::function<void()> onDone_;
    std::shared_ptr<detail::Transfer> transfer_;
};

// Whether a request at `from` may follow a redirect to `to`: to https from anywhere, to plain http
// only from plain http and when both hosts are loopback names (127.0.0.1, localhost, [::1]). A
// secure request is never sent on over plain http.
bool MayFollowRedirect(std::string_view from, std::string_view to);

// ASCII case-insensitive equality of header names.
bool HeaderNameEquals(std::string_view a, std::string_view b) noexcept;

// The body length a Content-Length value declares; a number past 64 bits reads as the largest
// length. Empty when the value is not a plain number, which the transfer itself then judges.
std::optional<std::uint64_t> DeclaredLength(std::string_view value) noexcept;

}  // namespace engine
