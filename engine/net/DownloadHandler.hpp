#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The sink of a web request's response body. The transfer writes into it on the worker thread
// (Begin, Receive, Complete); the main thread reads it. Every member takes the handler's lock, so
// reading while the body arrives is safe. A body larger than the handler's cap fails the transfer,
// at its headers when they declare its length, so a hostile server cannot fill memory or disk; what
// had arrived of it is let go at once, since it is no answer.
class DownloadHandler {
public:
    explicit DownloadHandler(std::uint64_t maxBytes) : maxBytes_(maxBytes) {}
    virtual ~DownloadHandler() = default;
    DownloadHandler(const DownloadHandler&) = delete;
    DownloadHandler& operator=(const DownloadHandler&) = delete;

    std::uint64_t maxBytes() const noexcept { return maxBytes_; }
    std::uint64_t receivedBytes() const;
    // True once the transfer that wrote into it has ended (in any way).
    bool isDone() const;

    // True once a body past the cap has been refused; the handler then holds none of it.
    bool isCut() const;

    // Copies of the body kept in memory; a file handler keeps none. Reading a disposed handler is an
    // invalid operation ("Cannot access a disposed object").
    std::vector<std::uint8_t> data() const;
    std::string text() const;
    // Hands the body over to its one reader and disposes the handler, so the body is never held
    // twice: what reads an answer once takes it rather than copying it.
    std::vector<std::uint8_t> TakeData();

    // Releases what the handler holds; afterwards it reads as disposed.
    void Dispose();
    bool IsDisposed() const;

    // The transfer's side, on the worker thread. Begin, Expect and Receive give false with `error`
    // set to end the transfer. Expect is told the length a response declares for its body, before
    // any of it arrives: past the cap, the body is refused unread.
    bool Begin(std::string& error);
    bool Expect(std::uint64_t declaredBytes, std::string& error);
    bool Receive(std::span<const std::uint8_t> bytes, std::string& error);
    void Complete(bool aborted);

protected:
    virtual bool OnBegin(std::string& error) = 0;
    virtual bool OnReceive(std::span<const std::uint8_t> bytes, std::string& error) = 0;
    virtual void OnComplete(bool aborted) = 0;
    // Gives each stored piece of the body in order.
    virtual void OnRead(const std::function<void(std::span<const std::uint8_t>)>&) const {}
    // The body, which the handler may give up: it is disposed right after.
    virtual std::vector<std::uint8_t> OnTake();
    // Lets go of what the handler holds: at its disposal, and at the cut.
    virtual void OnDispose() {}

    mutable std::mutex mutex_;

private:
    std::uint64_t maxBytes_;
    std::uint64_t received_ = 0;
    bool done_ = false;
    bool disposed_ = false;
    bool cut_ = false;

    void CheckNotDisposed() const;
    // Ends the transfer at the cap and lets go of what arrived of the body.
    bool Refuse(std::string& error);
    // One copy of the body, made straight from the stored pieces.
    template <class Body>
    Body Collect() const {
        std::size_t size = 0;
        OnRead([&size](std::span<const std::uint8_t> piece) { size += piece.size(); });
        Body body;
        body.reserve(size);
        OnRead([&body](std::span<const std::uint8_t> piece) { body.insert(body.end(), piece.begin(), piece.end()); });
        return body;
    }
};

// Keeps the body in memory. The body is held in blocks that never move once filled, so what a
// transfer holds stays within its cap and one block, however the body arrives: a growing single
// buffer would hold up to three times the body while it is copied to a larger one.
class DownloadHandlerBuffer final : public DownloadHandler {
public:
    // A resource or package kept in memory.
    static constexpr std::uint64_t kDefaultMaxBytes = std::uint64_t{256} << 20;
    // An answer of a back-end's API: what any of them sends is far below this.
    static constexpr std::uint64_t kAnswerMaxBytes = std::uint64_t{64} << 20;
    static constexpr std::size_t kMaxBlockBytes = std::size_t{1} << 20;

    explicit DownloadHandlerBuffer(std::uint64_t maxBytes = kDefaultMaxBytes) : DownloadHandler(maxBytes) {}

    // The bytes held, the unfilled room of the blocks included.
    std::size_t heldBytes() const;

protected:
    bool OnBegin(std::string&) override { return true; }
    bool OnReceive(std::span<const std::uint8_t> bytes, std::string& error) override;
    void OnComplete(bool) override {}
    void OnRead(const std::function<void(std::span<const std::uint8_t>)>& each) const override;
    std::vector<std::uint8_t> OnTake() override;
    void OnDispose() override {
        std::vector<std::vector<std::uint8_t>>().swap(blocks_);
        size_ = 0;
    }

private:
    std::vector<std::vector<std::uint8_t>> blocks_;
    std::size_t size_ = 0;
};

// Streams the body into a file, replacing it; the file is deleted when the transfer is aborted, so
// an abandoned download leaves nothing half-written behind.
class DownloadHandlerFile final : public DownloadHandler {
public:
    static constexpr std::uint64_t kDefaultMaxBytes = std::uint64_t{2} << 30;
    explicit DownloadHandlerFile(std::filesystem::path path, std::uint64_t maxBytes = kDefaultMaxBytes);
    ~DownloadHandlerFile() override;

    const std::filesystem::path& path() const noexcept { return path_; }

protected:
    bool OnBegin(std::string& error) override;
    bool OnReceive(std::span<const std::uint8_t> bytes, std::string& error) override;
    void OnComplete(bool aborted) override;

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

}  // namespace engine
