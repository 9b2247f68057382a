#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.hpp"

namespace qvr {

// The listing a packed folder carries as its resource "qvr_content": a JSON text.
struct QvrContentCategory {
    std::string category;  // the folder relative to the source root; "" for the root
    int count = 0;         // files directly in that folder
    friend bool operator==(const QvrContentCategory&, const QvrContentCategory&) = default;
};

struct QvrContentResource {
    std::string name;  // the path relative to the root without extension: the hashed text
    std::string path;  // "/" and the path relative to the root, with extension
    friend bool operator==(const QvrContentResource&, const QvrContentResource&) = default;
};

struct QvrContentData {
    std::string package_name;
    bool compress = true;
    std::vector<QvrContentCategory> categories;
    std::vector<QvrContentResource> resources;
    friend bool operator==(const QvrContentData&, const QvrContentData&) = default;

    [[nodiscard]] static base::Result<QvrContentData> FromJson(std::string_view json);
    std::string ToJson() const;
};

}  // namespace qvr
