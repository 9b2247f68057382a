/*
 * Turns whole bodies into gzip and back with zlib, in memory. Compress finishes in one call on a
 * buffer sized beforehand, while Decompress loops over fixed chunks because the output size is
 * unknown. Both release the zlib state before they report a failed stream.
 */
#include "modules/backend/Headers/GZipHelper.hpp"

#include <zlib.h>

#include <algorithm>

#include "base/Exceptions.hpp"

namespace backend {

std::optional<GZipHelper::Bytes> GZipHelper::Compress(const std::optional<Bytes>& data) {
    if (!data) return std::nullopt;
    z_stream stream{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
    // own format.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw base::InvalidOperationException("gzip: cannot start compressing");
    // The bound is asked for after the setup, so it reflects these settings and lets a single
    // Z_FINISH call complete.
    Bytes out(deflateBound(&stream, static_cast<uLong>(data->size())) + 32);
    stream.next_in = const_cast<Bytef*>(data->data());
    stream.avail_in = static_cast<uInt>(data->size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw base::InvalidOperationException("gzip: compression did not finish");
    return out;
}

std::optional<GZipHelper::Bytes> GZipHelper::Decompress(const std::optional<Bytes>& data, std::size_t maxBytes) {
    if (!data || data->empty()) return std::nullopt;
    maxBytes = std::min(maxBytes, kMaxDecompressedBytes);
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) throw base::InvalidOperationException("gzip: cannot start inflating");
    Bytes out;
    std::uint8_t chunk[64 * 1024];
    stream.next_in = const_cast<Bytef*>(data->data());
    stream.avail_in = static_cast<uInt>(data->size());
    int status = Z_OK;
    for (;;) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        const std::size_t produced = sizeof chunk - stream.avail_out;
        // Checked before the chunk is appended: with a limit of 100000, a second full chunk would
        // make 131072 and is refused.
        if (out.size() + produced > maxBytes) {
            inflateEnd(&stream);
            throw base::InvalidOperationException("gzip: the body inflates past the limit");
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (status == Z_STREAM_END) {
            // A further member follows: go on with it.
            if (stream.avail_in == 0) break;
            // The reset keeps the input position, so the next member's output is appended to the
            // same body.
            if (inflateReset(&stream) != Z_OK) break;
            continue;
        }
        if (stream.avail_in == 0 && produced == 0) break;
    }
    inflateEnd(&stream);
    // Cut-off or corrupt input ends the loop with another status, and its partial output is
    // dropped.
    if (status != Z_STREAM_END) throw base::InvalidOperationException("gzip: the data is no complete gzip stream");
    return out;
}

}  // namespace backend
