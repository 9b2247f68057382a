#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The body a web request sends, with the content type it is sent as (unless the request sets its
// own "Content-Type" header).
class UploadHandler {
public:
    UploadHandler(std::vector<std::uint8_t> data, std::string contentType)
        : data_(std::move(data)), contentType_(std::move(contentType)) {}

    const std::vector<std::uint8_t>& data() const noexcept { return data_; }
    const std::string& contentType() const noexcept { return contentType_; }

private:
    std::vector<std::uint8_t> data_;
    std::string contentType_;
};

// Raw bytes, sent as they are.
class UploadHandlerRaw final : public UploadHandler {
public:
    explicit UploadHandlerRaw(std::vector<std::uint8_t> data, std::string contentType = "application/octet-stream")
        : UploadHandler(std::move(data), std::move(contentType)) {}
};

}  // namespace engine
