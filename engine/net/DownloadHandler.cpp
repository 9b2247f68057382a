#include "engine/net/DownloadHandler.hpp"

#include <algorithm>
#include <system_error>

#include "base/Exceptions.hpp"
#include "base/File.hpp"

namespace engine {
namespace {

std::string TooLarge(std::uint64_t maxBytes) { return "Download larger than " + std::to_string(maxBytes) + " bytes"; }

}  // namespace

std::uint64_t DownloadHandler::receivedBytes() const {
    std::lock_guard lock(mutex_);
    return received_;
}

bool DownloadHandler::isDone() const {
    std::lock_guard lock(mutex_);
    return done_;
}

bool DownloadHandler::isCut() const {
    std::lock_guard lock(mutex_);
    return cut_;
}

void DownloadHandler::CheckNotDisposed() const {
    if (disposed_) throw base::InvalidOperationException("Cannot access a disposed object");
}

std::vector<std::uint8_t> DownloadHandler::data() const {
    std::lock_guard lock(mutex_);
    CheckNotDisposed();
    return Collect<std::vector<std::uint8_t>>();
}

std::string DownloadHandler::text() const {
    std::lock_guard lock(mutex_);
    CheckNotDisposed();
    return Collect<std::string>();
}

std::vector<std::uint8_t> DownloadHandler::TakeData() {
    std::lock_guard lock(mutex_);
    CheckNotDisposed();
    auto body = OnTake();
    disposed_ = true;
    OnDispose();
    return body;
}

std::vector<std::uint8_t> DownloadHandler::OnTake() { return Collect<std::vector<std::uint8_t>>(); }

void DownloadHandler::Dispose() {
    std::lock_guard lock(mutex_);
    if (disposed_) return;
    disposed_ = true;
    OnDispose();
}

bool DownloadHandler::IsDisposed() const {
    std::lock_guard lock(mutex_);
    return disposed_;
}

bool DownloadHandler::Begin(std::string& error) {
    std::lock_guard lock(mutex_);
    if (disposed_) {
        error = "Download handler disposed";
        return false;
    }
    return OnBegin(error);
}

bool DownloadHandler::Expect(std::uint64_t declaredBytes, std::string& error) {
    std::lock_guard lock(mutex_);
    if (disposed_) {
        error = "Download handler disposed";
        return false;
    }
    if (declaredBytes > maxBytes_ - received_) return Refuse(error);
    return true;
}

bool DownloadHandler::Receive(std::span<const std::uint8_t> bytes, std::string& error) {
    std::lock_guard lock(mutex_);
    if (disposed_) {
        error = "Download handler disposed";
        return false;
    }
    if (bytes.size() > maxBytes_ - received_) return Refuse(error);
    if (!OnReceive(bytes, error)) return false;
    received_ += bytes.size();
    return true;
}

bool DownloadHandler::Refuse(std::string& error) {
    error = TooLarge(maxBytes_);
    // The transfer ends here and its caller gets no body, so nothing waits for its reader: a body cut
    // at its cap would otherwise stay held until the answer is handled on the main thread.
    cut_ = true;
    OnDispose();
    return false;
}

void DownloadHandler::Complete(bool aborted) {
    std::lock_guard lock(mutex_);
    if (done_) return;
    done_ = true;
    OnComplete(aborted);
}

std::size_t DownloadHandlerBuffer::heldBytes() const {
    std::lock_guard lock(mutex_);
    std::size_t held = 0;
    for (const auto& block : blocks_) held += block.capacity();
    return held;
}

bool DownloadHandlerBuffer::OnReceive(std::span<const std::uint8_t> bytes, std::string&) {
    while (!bytes.empty()) {
        if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
            // Blocks grow with the body up to their largest size: a small answer takes a small block.
            const std::size_t wanted = std::min(std::max(size_, bytes.size()), kMaxBlockBytes);
            // Never more room than the cap leaves, so the last block ends at the cap.
            const std::uint64_t left = maxBytes() - size_;
            blocks_.emplace_back().reserve(static_cast<std::size_t>(std::min<std::uint64_t>(wanted, left)));
        }
        auto& block = blocks_.back();
        const std::size_t take = std::min(bytes.size(), block.capacity() - block.size());
        block.insert(block.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
        bytes = bytes.subspan(take);
        size_ += take;
    }
    return true;
}

void DownloadHandlerBuffer::OnRead(const std::function<void(std::span<const std::uint8_t>)>& each) const {
    for (const auto& block : blocks_) each(block);
}

std::vector<std::uint8_t> DownloadHandlerBuffer::OnTake() {
    // A body of one block is handed over as it is; a longer one is joined, each block let go as
    // soon as it is copied, so the body and its copy are never both held whole.
    std::vector<std::uint8_t> body;
    if (blocks_.size() == 1) {
        body = std::move(blocks_.front());
    } else {
        body.reserve(size_);
        for (auto& block : blocks_) {
            body.insert(body.end(), block.begin(), block.end());
            std::vector<std::uint8_t>().swap(block);
        }
    }
    return body;
}

DownloadHandlerFile::DownloadHandlerFile(std::filesystem::path path, std::uint64_t maxBytes)
    : DownloadHandler(maxBytes), path_(std::move(path)) {}

DownloadHandlerFile::~DownloadHandlerFile() {
    if (file_ != nullptr) std::fclose(file_);
}

bool DownloadHandlerFile::OnBegin(std::string& error) {
    if (file_ != nullptr) return true;
    // A FIFO in the file's place would hold the network thread, and every transfer behind it.
    auto file = base::File::OpenForWriting(path_, base::File::WriteMode::Truncate);
    if (!file) {
        error = "Cannot open the download file: " + file.error().message;
        return false;
    }
    file_ = ::fdopen(file->Descriptor(), "wb");
    if (file_ == nullptr) {
        error = "Cannot open the download file";
        return false;
    }
    (void)file->Release();
    return true;
}

bool DownloadHandlerFile::OnReceive(std::span<const std::uint8_t> bytes, std::string& error) {
    if (file_ == nullptr && !OnBegin(error)) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        error = "Cannot write the download file";
        return false;
    }
    return true;
}

void DownloadHandlerFile::OnComplete(bool aborted) {
    // The buffer's last bytes are written at the close: a file whose close failed is as
    // incomplete as an aborted one.
    const bool closed = file_ == nullptr || std::fclose(file_) == 0;
    file_ = nullptr;
    if (aborted || !closed) {
        std::error_code ignored;
        if (base::File::KindOf(path_, base::File::Links::Refuse) == base::File::EntryKind::RegularFile)
            std::filesystem::remove(path_, ignored);
    }
}

}  // namespace engine
