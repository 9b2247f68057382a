/*
 * Compresses and decompresses gzip data in memory through zlib's streaming interface. Both
 * directions run the same loop: feed input, grow the output when it is full, call zlib, then count
 * what was written. Decompression also enforces a process-wide size limit and accepts several gzip
 * members in a row. Corrupt data comes back as a failed Result, while running out of memory
 * throws.
 */
#include "modules/core/Utils/GZipUtils.hpp"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <new>
#include <string>

namespace core {
namespace {

constexpr int kGzipWindowBits = MAX_WBITS + 16;  // zlib's switch for the gzip wrapper
constexpr std::size_t kOutputChunk = 64 * 1024;

// A function-local static is built on first use, so the limit is ready even for calls made during
// static initialization. It guards no other data, so relaxed access is enough.
std::atomic<std::size_t>& Limit() {
    static std::atomic<std::size_t> limit{GZipUtils::kDefaultMaxDecompressedBytes};
    return limit;
}

// Feeds `data` to a stream in pieces zlib's 32-bit counters can hold.
class InputFeeder {
public:
    // Only a view is kept, so the caller's bytes must outlive the feeder.
    explicit InputFeeder(std::span<const std::uint8_t> data) : data_(data) {}

    // Fed means handed to zlib, not yet consumed; Exhausted also requires that zlib has read
    // everything.
    bool AllFed() const { return offset_ == data_.size(); }
    bool Exhausted(const z_stream& stream) const { return stream.avail_in == 0 && AllFed(); }

    void Refill(z_stream& stream) {
        // Refilling while zlib still has unread input would overwrite its pointer and lose those
        // bytes.
        if (stream.avail_in != 0 || offset_ == data_.size()) return;
        const std::size_t piece = std::min<std::size_t>(data_.size() - offset_, UINT_MAX);
        stream.next_in = const_cast<Bytef*>(data_.data() + offset_);  // zlib does not write through it
        stream.avail_in = static_cast<uInt>(piece);
        offset_ += piece;
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t offset_ = 0;
};

std::string ZlibMessage(const z_stream& stream, int code) {
    if (stream.msg != nullptr) return stream.msg;
    return "zlib error " + std::to_string(code);
}

[[nodiscard]] base::Result<std::optional<GZipUtils::Bytes>> Decompress(GZipUtils::Input data) {
    // Absent and empty input both give an empty optional. A valid gzip member with no content
    // gives an empty byte vector instead.
    if (!data || data->empty()) return std::optional<GZipUtils::Bytes>();

    // Zeroing selects zlib's default allocator and gives inflateInit2 the empty input it expects.
    z_stream stream{};
    if (const int init = inflateInit2(&stream, kGzipWindowBits); init != Z_OK) {
        if (init == Z_MEM_ERROR) throw std::bad_alloc();
        return base::Fail("gzip: cannot start the decompressor: " + ZlibMessage(stream, init));
    }
    // Frees zlib's state on each way out, including a failed return and an exception from growing
    // the output.
    struct End {
        z_stream& s;
        ~End() { inflateEnd(&s); }
    } end{stream};

    const std::size_t limit = GZipUtils::MaxDecompressedBytes();
    // One byte of room past the limit tells "exactly the limit" from "more than the limit".
    const std::size_t room = limit == SIZE_MAX ? limit : limit + 1;
    InputFeeder input(*data);
    GZipUtils::Bytes out;
    std::size_t used = 0;
    for (;;) {
        input.Refill(stream);
        if (used == out.size()) {
            if (out.size() >= room)
                return base::Fail("gzip: the data exceeds the limit of " + std::to_string(limit) +
                                  " bytes when decompressed");
            // Growing by at least half keeps repeated copying low: 64, 128, 192, then 288 KiB. The
            // cap at the allowed room stops a small input from reserving far more than the limit.
            out.resize(std::min(room, out.size() + std::max(kOutputChunk, out.size() / 2)));
        }
        const std::size_t space = std::min<std::size_t>(out.size() - used, UINT_MAX);
        // The pointer is set anew on each pass because resize may have moved the buffer.
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(space);
        const int code = inflate(&stream, Z_NO_FLUSH);
        used += space - stream.avail_out;
        // With a limit of 100 the buffer may reach 101 bytes: ending at 100 passes, and writing
        // the 101st fails. The count runs across all members together.
        if (used > limit)
            return base::Fail("gzip: the data exceeds the limit of " + std::to_string(limit) +
                              " bytes when decompressed");

        if (code == Z_STREAM_END) {
            input.Refill(stream);
            if (input.Exhausted(stream)) break;
            // Another member follows (RFC 1952 allows a series); anything else fails as it is read.
            if (inflateReset(&stream) != Z_OK) return base::Fail("gzip: cannot restart the decompressor");
            continue;
        }
        if (code == Z_OK) continue;
        if (code == Z_BUF_ERROR) {
            // Input has run out while output room remains, so the missing end of the stream can no
            // longer arrive. With no room left, the loop must grow the buffer and try again first.
            if (input.Exhausted(stream) && stream.avail_out != 0) return base::Fail("gzip: the data is truncated");
            continue;  // out of output room or of fed input: both are refilled above
        }
        if (code == Z_MEM_ERROR) throw std::bad_alloc();
        return base::Fail("gzip: the data is corrupt: " + ZlibMessage(stream, code));
    }
    out.resize(used);
    return std::optional<GZipUtils::Bytes>(std::move(out));
}

}  // namespace

std::optional<GZipUtils::Bytes> GZipUtils::Compress(Input data) {
    // Only absent input gives no result; empty input still produces a complete gzip member.
    if (!data) return std::nullopt;

    z_stream stream{};
    if (const int init =
            deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY);
        init != Z_OK) {
        if (init == Z_MEM_ERROR) throw std::bad_alloc();
        throw base::IOException("gzip: cannot start the compressor: " + ZlibMessage(stream, init));
    }
    struct End {
        z_stream& s;
        ~End() { deflateEnd(&s); }
    } end{stream};

    InputFeeder input(*data);
    Bytes out;
    std::size_t used = 0;
    for (;;) {
        input.Refill(stream);
        // Once the last piece is fed, every further call finishes the member.
        const int flush = input.AllFed() ? Z_FINISH : Z_NO_FLUSH;
        // No size limit applies here, and the growth step is the one used for decompression.
        if (used == out.size()) out.resize(out.size() + std::max(kOutputChunk, out.size() / 2));
        const std::size_t space = std::min<std::size_t>(out.size() - used, UINT_MAX);
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(space);
        const int code = deflate(&stream, flush);
        used += space - stream.avail_out;
        // Only this code proves that the gzip trailer has been written. Z_OK or Z_BUF_ERROR means
        // another pass with more input or more room.
        if (code == Z_STREAM_END) break;
        if (code != Z_OK && code != Z_BUF_ERROR)
            throw base::IOException("gzip: compression failed: " + ZlibMessage(stream, code));
    }
    out.resize(used);
    return out;
}

std::size_t GZipUtils::MaxDecompressedBytes() { return Limit().load(std::memory_order_relaxed); }
// Decompress reads the limit once at its start, so a change affects later calls and not one
// already running.
void GZipUtils::SetMaxDecompressedBytes(std::size_t limit) { Limit().store(limit, std::memory_order_relaxed); }

base::Result<std::optional<GZipUtils::Bytes>> GZipUtils::DecompressFile(Input data) { return Decompress(data); }
base::Result<std::optional<GZipUtils::Bytes>> GZipUtils::DecompressWeb(Input data) { return Decompress(data); }

}  // namespace core
