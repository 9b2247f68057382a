#include "modules/core/Extensions/DownloadRequest.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <span>

#include "engine/net/Curl.hpp"
#include "engine/net/DownloadHandler.hpp"
#include "engine/net/WebRequest.hpp"

namespace core {

namespace {

std::string Trim(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

}  // namespace

// What the worker fills while the transfer runs; handed over under the lock when it ends.
struct DownloadRequest::Transfer {
    DownloadRequest* owner = nullptr;
    // Held in blocks up to the cap, so a body never holds more than the cap while it grows.
    std::shared_ptr<engine::DownloadHandlerBuffer> body =
        std::make_shared<engine::DownloadHandlerBuffer>(kMaxBodyBytes);
    std::map<std::string, std::string> headers;
    bool tooLarge = false;
    // The status of the response whose headers are arriving.
    long status = 0;
    // The largest body length its Content-Length headers declare, however many it has.
    std::optional<std::uint64_t> declared;

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        std::string refused;
        if (!t->body->Receive(std::span(reinterpret_cast<const std::uint8_t*>(data), bytes), refused)) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->owner->received_.store(static_cast<std::int64_t>(t->body->receivedBytes()), std::memory_order_relaxed);
        return bytes;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::string line(data, size * count);
        // A new status line (after a redirect) starts a new header set.
        if (line.rfind("HTTP/", 0) == 0) {
            t->headers.clear();
            t->declared.reset();
            const auto space = line.find(' ');
            t->status = space == std::string::npos ? 0 : std::strtol(line.c_str() + space + 1, nullptr, 10);
        }
        if (line == "\r\n" || line == "\n") return t->AcceptsDeclaredLength() ? size * count : 0;
        if (const auto colon = line.find(':'); colon != std::string::npos) {
            std::string name = Trim(line.substr(0, colon));
            std::string value = Trim(line.substr(colon + 1));
            if (engine::HeaderNameEquals(name, "Content-Length"))
                if (const auto length = engine::DeclaredLength(value))
                    t->declared = std::max(t->declared.value_or(0), *length);
            t->headers[std::move(name)] = std::move(value);
        }
        return size * count;
    }

    // At the end of a response's headers: a body declared past the cap is refused before any of it
    // is read, even beside a Transfer-Encoding, which should never come with a length. A redirect
    // that is followed keeps no body; a body without a length is counted as it comes.
    bool AcceptsDeclaredLength() {
        if (status < 200 || status == 204 || status == 304) return true;
        if (status >= 300 && status < 400) {
            for (const auto& [name, value] : headers)
                if (engine::HeaderNameEquals(name, "Location")) return true;
        }
        if (!declared || *declared <= kMaxBodyBytes) return true;
        tooLarge = true;
        return false;  // aborts the transfer
    }

    static int OnProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* owner = static_cast<Transfer*>(self)->owner;
        owner->expected_.store(total, std::memory_order_relaxed);
        owner->received_.store(now, std::memory_order_relaxed);
        return owner->abort_.load(std::memory_order_relaxed) ? 1 : 0;
    }
};

DownloadRequest::DownloadRequest(std::string url, int timeOutSeconds)
    : url_(std::move(url)), timeOut_(timeOutSeconds) {}

DownloadRequest::~DownloadRequest() {
    abort_.store(true);
    if (worker_.joinable()) worker_.join();
}

void DownloadRequest::Send() {
    if (worker_.joinable() || done_.load()) return;
    worker_ = std::thread([this] { Run(); });
}

void DownloadRequest::Run() {
    Transfer transfer;
    transfer.owner = this;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    long status = 0;
    CURLcode result = CURLE_FAILED_INIT;
    const auto library = engine::curl::Library();
    const engine::curl::Functions* c = library ? *library : nullptr;
    if (CURL* curl = c != nullptr ? c->easy_init() : nullptr) {
        curl_slist* headers = c->slist_append(nullptr, "keep-alive: timeout=5, max=1000");
        c->easy_setopt(curl, CURLOPT_URL, url_.c_str());
        c->easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        c->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        c->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        c->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        c->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        c->easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
        c->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        c->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        c->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // An abort forgets a name lookup still running rather than waiting out its timeout.
        c->easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
        if (timeOut_ > 0) c->easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeOut_));
        c->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        c->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        c->easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        c->easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        c->easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
        c->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        c->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
        c->easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        result = c->easy_perform(curl);
        c->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        c->slist_free_all(headers);
        c->easy_cleanup(curl);
    }
    {
        std::lock_guard lock(mutex_);
        status_ = status;
        headers_ = std::move(transfer.headers);
        if (result != CURLE_OK) {
            transportError_ = true;
            if (transfer.tooLarge) error_ = "download larger than " + std::to_string(kMaxBodyBytes) + " bytes";
            else if (result == CURLE_OPERATION_TIMEDOUT) error_ = "Request timeout";
            else if (c == nullptr) error_ = library.error().message;
            else error_ = errorBuffer[0] ? errorBuffer : c->easy_strerror(result);
        } else if (status >= 400) {
            error_ = "HTTP/1.1 " + std::to_string(status);
        }
        // What arrived of a body past the cap is no answer: none of it is kept.
        if (!transfer.tooLarge) body_ = std::move(transfer.body);
    }
    done_.store(true, std::memory_order_release);
}

float DownloadRequest::progress() const noexcept {
    if (isDone()) return 1.0f;
    const auto expected = expected_.load(std::memory_order_relaxed);
    if (expected <= 0) return 0.0f;
    return std::clamp(static_cast<float>(received_.load(std::memory_order_relaxed)) / static_cast<float>(expected),
                      0.0f, 1.0f);
}

long DownloadRequest::responseCode() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::string DownloadRequest::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

bool DownloadRequest::IsTransportError() const {
    std::lock_guard lock(mutex_);
    return transportError_;
}

std::map<std::string, std::string> DownloadRequest::GetResponseHeaders() const {
    std::lock_guard lock(mutex_);
    return headers_;
}

std::vector<std::uint8_t> DownloadRequest::data() const {
    std::lock_guard lock(mutex_);
    return body_ ? body_->data() : std::vector<std::uint8_t>();
}

std::string DownloadRequest::text() const {
    std::lock_guard lock(mutex_);
    return body_ ? body_->text() : std::string();
}

}  // namespace core
