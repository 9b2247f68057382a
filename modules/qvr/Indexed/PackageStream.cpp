/*
 * Reads a package through one std::istream, whether it lies in a file or in memory, and turns a
 * resource header into that resource's bytes. The length is taken once at opening, and the bounds
 * in ReadResource are worked out from it. The stream position is shared state: ReadResource seeks
 * to the data, so a caller that is partway through a table loses its place. Failures are thrown,
 * not returned.
 */
#include "modules/qvr/Indexed/PackageStream.hpp"

#include <algorithm>
#include <array>

#include <zlib.h>

#include "base/Exceptions.hpp"
#include "base/File.hpp"

namespace qvr {

std::optional<std::string> PackageStream::CompressedLengthFailure(std::uint32_t hash, std::uint64_t length,
                                                                  std::uint64_t remaining) {
    // With 10 bytes remaining the ratio allows up to 10 * 1032 + 64 = 10384 bytes; a larger claim
    // is refused, as is one above 256 MiB however much input remains.
    if (remaining != 0 && length <= remaining * MaxInflateRatio + 64 && length <= MaxResourceBytes) return std::nullopt;
    return "compressed resource " + std::to_string(hash) + " of " + std::to_string(length) +
           " bytes cannot come from the rest of the package";
}

std::unique_ptr<PackageStream> PackageStream::OpenFile(const std::filesystem::path& path) {
    // Packages are downloaded into the cache: a FIFO or a folder there is refused, never waited on.
    auto opened = base::File::OpenStream(path);
    if (!opened) throw base::Exception("cannot open the package " + path.string() + ": " + opened.error().message);
    std::unique_ptr<std::istream> file = std::move(*opened);
    // The offset at the end is the file's length. The seek back matters because the header is read
    // from the current position.
    file->seekg(0, std::ios::end);
    const auto end = file->tellg();
    if (end < 0) throw base::Exception("cannot measure the package " + path.string());
    file->seekg(0, std::ios::beg);
    return std::unique_ptr<PackageStream>(new PackageStream(std::move(file), static_cast<std::uint64_t>(end)));
}

std::unique_ptr<PackageStream> PackageStream::OverMemory(std::span<const std::uint8_t> data) {
    // The span only views the caller's memory, so nothing is copied here.
    std::span<const char> chars(reinterpret_cast<const char*>(data.data()), data.size());
    return std::unique_ptr<PackageStream>(new PackageStream(std::make_unique<std::ispanstream>(chars), data.size()));
}

std::uint64_t PackageStream::Position() {
    // tellg answers -1 while a failure flag is set, so flags left by an earlier operation are
    // dropped first.
    stream_->clear();
    const auto at = stream_->tellg();
    if (at < 0) throw base::Exception("the package stream has no position");
    return static_cast<std::uint64_t>(at);
}

void PackageStream::Seek(std::uint64_t position) {
    stream_->clear();
    stream_->seekg(static_cast<std::streamoff>(position), std::ios::beg);
    if (!*stream_) throw base::Exception("the package stream cannot be positioned at " + std::to_string(position));
}

std::size_t PackageStream::Read(std::uint8_t* into, std::size_t count) {
    stream_->read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    // A read that meets the end sets both eofbit and failbit, which is a normal short read here;
    // only badbit counts as an error. The flags are cleared afterwards so that the next call
    // starts fresh.
    const auto got = static_cast<std::size_t>(stream_->gcount());
    if (stream_->bad()) throw base::Exception("I/O error while reading the package");
    stream_->clear();
    return got;
}

void PackageStream::ReadExactly(std::uint8_t* into, std::size_t count) {
    if (Read(into, count) != count) throw base::Exception("the package ends inside an entry");
}

PackageStream::Bytes PackageStream::ReadResource(std::uint64_t dataOffset, const QVRResourceHeader& header,
                                                 bool compressed) {
    // Resource offsets count from the data area, not from the start of the package. In a package
    // of 1000 bytes with data at 200, offset 100 starts at 300 and leaves 700. A start past the
    // end gives 0 instead of a wrapped, huge remainder.
    const std::uint64_t start = dataOffset + header.offset;
    const std::uint64_t remaining = start < length_ ? length_ - start : 0;
    if (!compressed) {
        if (header.length > remaining)
            throw base::Exception("resource " + std::to_string(header.hash_name) + " of " +
                                  std::to_string(header.length) + " bytes runs past the end of the package");
        Bytes bytes(header.length);
        if (header.length == 0) return bytes;
        Seek(start);
        if (Read(bytes.data(), bytes.size()) != bytes.size())
            throw base::Exception("resource " + std::to_string(header.hash_name) + " was read short");
        return bytes;
    }
    if (header.length == 0) return {};
    if (auto failure = CompressedLengthFailure(header.hash_name, header.length, remaining))
        throw base::Exception(std::move(*failure));

    Bytes bytes(header.length);
    Seek(start);
    z_stream z{};
    // 15 is the largest window and adding 16 makes zlib expect a gzip wrapper, so raw deflate or
    // zlib-wrapped data is refused.
    if (inflateInit2(&z, 15 + 16) != Z_OK) throw base::Exception("gzip decoder could not start");
    std::array<std::uint8_t, 4096> chunk{};
    z.next_out = bytes.data();
    z.avail_out = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    std::uint64_t left = remaining;
    // Input goes in by chunks of at most 4096 bytes, bounded only by the end of the package, so a
    // chunk may also hold bytes of whatever follows this resource. The loop ends when the output
    // is full, the stream ends, the input runs out or inflate reports an error.
    while (z.avail_out > 0 && result != Z_STREAM_END) {
        if (z.avail_in == 0) {
            const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), left));
            const std::size_t got = want == 0 ? 0 : Read(chunk.data(), want);
            if (got == 0) break;
            left -= got;
            z.next_in = chunk.data();
            z.avail_in = static_cast<uInt>(got);
        }
        result = inflate(&z, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;
    }
    // A stop for lack of input or on a decoder error is not reported in the loop; the count shows
    // it. If 1000 bytes were due and 200 are still free, 800 were produced and the resource is
    // refused.
    const std::size_t produced = bytes.size() - z.avail_out;
    inflateEnd(&z);
    if (produced != bytes.size())
        throw base::Exception("compressed resource " + std::to_string(header.hash_name) + " gave " +
                              std::to_string(produced) + " of its " + std::to_string(header.length) + " bytes");
    return bytes;
}

}  // namespace qvr
