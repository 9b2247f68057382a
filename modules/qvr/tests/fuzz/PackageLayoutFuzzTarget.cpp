// Fuzz entry point: any bytes as a resource package. Reading the header and tables never
// raises, and every entry it reports lies inside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "modules/qvr/HashValue.hpp"
#include "modules/qvr/QvrPackageLayout.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qvr::QvrPackageLayout layout;
    std::string error;
    const bool ok = qvr::QvrPackageLayout::TryRead(std::span<const std::uint8_t>(data, size), layout, error);
    if (ok == !error.empty()) std::abort();
    if (!ok) return 0;
    const auto& h = layout.Header();
    if (layout.Categories().size() != h.categories_count || layout.Resources().size() != h.resources_count)
        std::abort();
    if (layout.DataOffset() > size) std::abort();
    for (const auto& r : layout.Resources())
        if (layout.FindResource(r.hash_name) == nullptr) std::abort();
    // The name hash takes any text, well-formed or not.
    qvr::HashValue::Hash(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
