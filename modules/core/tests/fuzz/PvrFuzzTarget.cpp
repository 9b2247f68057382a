// Fuzz entry point: PVR texture files, as month packs bring them. Reading never raises or
// crashes; a file that loads loads alike through both roads, with the size its header gives, and
// the views of its parts stay inside the input.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "modules/core/DataTypes/PVRImage/PVRImage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const core::PVRImage image(input);
    const auto view = image.TextureDataView();
    if (!view.empty() && (view.data() < data || view.data() + view.size() > data + size)) std::abort();
    if (image.GetTextureData().size() != view.size()) std::abort();
    std::array<std::uint8_t, 64> buffer{};
    if (image.GetMetaData(buffer) > buffer.size() || image.GetRGBData(buffer) > buffer.size()) std::abort();
    (void)image.GetMetaData();
    if (!image.IsValid()) return 0;
    (void)core::PVREngineExtensions::IsValidTextureFormat(image);
    const auto copied = core::PVREngineExtensions::LoadIntoTexture(image);
    const auto viewed = core::PVREngineExtensions::LoadIntoTextureUsingIntPtr(image);
    if (copied.has_value() != viewed.has_value()) std::abort();
    if (copied && ((*copied)->width() != static_cast<int>(image.Width()) ||
                   (*copied)->height() != static_cast<int>(image.Height()) ||
                   (*copied)->rawData() != (*viewed)->rawData()))
        std::abort();
    return 0;
}
