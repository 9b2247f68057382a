#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "modules/wrappers/Analytics/IAnalytics.hpp"

namespace events_core {

// Dictionaries that keep insertion order, as the analytics parameters and the texts built from
// them need.
template <class V>
using OrderedDictionary = std::vector<std::pair<std::string, V>>;

struct DictionaryExt {
    // Adds each entry of `range` whose key `dictionary` does not hold yet; an existing key keeps
    // its value. A null dictionary or an empty range changes nothing.
    static wrappers::AnalyticsArgs* AddRange(wrappers::AnalyticsArgs* dictionary, const wrappers::AnalyticsArgs* range);
    // key:value entries joined with ","; empty for a null or empty dictionary.
    static std::string FormatToString(const OrderedDictionary<std::string>* dictionary);
    static std::string FormatToString(const OrderedDictionary<std::uint32_t>* dictionary);
};

}  // namespace events_core
