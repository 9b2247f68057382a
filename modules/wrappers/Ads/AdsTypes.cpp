/*
 * Turns ad enum values into text by finding the value's index in one table and reading the name
 * there.
 */
#include "modules/wrappers/Ads/AdsTypes.hpp"

namespace wrappers {
namespace {

// An unlisted value gives an empty view.
template <class T>
std::string_view NameOf(T value) noexcept {
    const auto& values = core::EnumValues<T>::values;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return core::EnumNames<T>::names[i];
    return {};
}

}  // namespace

std::string_view ToString(AdState state) noexcept { return NameOf(state); }
std::string_view ToString(CrossPromoState state) noexcept { return NameOf(state); }
std::string_view ToString(ZellBannerPosition position) noexcept { return NameOf(position); }

}  // namespace wrappers
