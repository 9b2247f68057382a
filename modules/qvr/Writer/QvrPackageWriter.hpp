#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Result.hpp"

namespace qvr {

// Builds a resource package in memory: the header, one category entry per given category, one
// resource entry per resource (named by the hash of its name) and the data, each resource its
// own gzip member when compressing.
class QvrPackageWriter {
public:
    using Bytes = std::vector<std::uint8_t>;

    struct Resource {
        std::string name;
        Bytes bytes;
    };
    struct Category {
        std::string name;
        std::uint16_t count = 0;
    };

    // Fails when two names share a hash (readers could not tell them apart) or the package would
    // not fit the format's 32-bit offsets.
    [[nodiscard]] static base::Result<Bytes> Write(std::span<const Resource> resources, bool compress,
                                                   std::span<const Category> categories = {});

    // One gzip member of `data`.
    static Bytes Gzip(std::span<const std::uint8_t> data);
};

}  // namespace qvr
