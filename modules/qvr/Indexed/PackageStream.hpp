#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <spanstream>
#include <string>
#include <vector>

#include "modules/qvr/QVRHeaders.hpp"

namespace qvr {

// A package opened for reading: a file or a byte array, with a known length, positioned reads
// and the resource decoding every indexed reader shares. Errors raise base::Exception; the
// readers turn them into false results.
class PackageStream {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Raises when the file cannot be opened.
    static std::unique_ptr<PackageStream> OpenFile(const std::filesystem::path& path);
    // The bytes must outlive the stream.
    static std::unique_ptr<PackageStream> OverMemory(std::span<const std::uint8_t> data);

    std::uint64_t Length() const noexcept { return length_; }
    std::uint64_t Position();
    void Seek(std::uint64_t position);
    // Up to `count` bytes; fewer only at the end of the package.
    std::size_t Read(std::uint8_t* into, std::size_t count);
    // Exactly `count` bytes, or an error.
    void ReadExactly(std::uint8_t* into, std::size_t count);

    // Deflate cannot expand data by more than about 1032 to 1, and no resource of ours comes near
    // the size limit: a compressed resource claiming more is damaged or hostile, and every reader
    // of packages refuses it before inflating anything.
    static constexpr std::uint64_t MaxInflateRatio = 1032;
    static constexpr std::uint64_t MaxResourceBytes = std::uint64_t{256} * 1024 * 1024;
    // Why compressed resource `hash` cannot hold `length` bytes inflated from the `remaining`
    // bytes of the package; empty when it can.
    static std::optional<std::string> CompressedLengthFailure(std::uint32_t hash, std::uint64_t length,
                                                              std::uint64_t remaining);

    // The resource's `length` bytes, raw or inflated. A stored length that runs past the package
    // (or that no deflate stream of the remaining bytes could produce) fails before anything is
    // allocated; data that comes out shorter than its stored length fails too.
    Bytes ReadResource(std::uint64_t dataOffset, const QVRResourceHeader& header, bool compressed);

private:
    explicit PackageStream(std::unique_ptr<std::istream> stream, std::uint64_t length)
        : stream_(std::move(stream)), length_(length) {}

    std::unique_ptr<std::istream> stream_;
    std::uint64_t length_ = 0;
};

}  // namespace qvr
