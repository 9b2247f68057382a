/*
 * Merges insertion-ordered key/value lists and writes them as text. Both operations walk the
 * entries in stored order, so merged entries land at the back and the text follows the same order.
 */
#include "modules/events_core/Core/Extensions/DictionaryExt.hpp"

#include <algorithm>

namespace events_core {

wrappers::AnalyticsArgs* DictionaryExt::AddRange(wrappers::AnalyticsArgs* dictionary,
                                                 const wrappers::AnalyticsArgs* range) {
    if (dictionary == nullptr || range == nullptr || range->empty()) return dictionary;
    const std::size_t own = dictionary->size();
    for (const auto& entry : *range) {
        // Recomputed on each pass because push_back may reallocate and invalidate iterators. The
        // two scans cover the original entries and those added so far, so a key repeated inside
        // the range is added once, with its first value.
        const auto end = dictionary->begin() + static_cast<std::ptrdiff_t>(own);
        if (std::none_of(dictionary->begin(), end, [&](const auto& e) { return e.first == entry.first; }) &&
            std::none_of(end, dictionary->end(), [&](const auto& e) { return e.first == entry.first; }))
            dictionary->push_back(entry);
    }
    return dictionary;
}

namespace {

template <class V, class F>
std::string Join(const OrderedDictionary<V>* dictionary, F value) {
    std::string out;
    if (dictionary == nullptr) return out;
    for (const auto& [key, v] : *dictionary) {
        // Once one entry is written, out holds at least its colon, so an empty key and value are
        // still followed by a comma. Entries a=1 and b=2 give a:1,b:2.
        if (!out.empty() || &key != &dictionary->front().first) out += ',';
        out += key;
        out += ':';
        out += value(v);
    }
    return out;
}

}  // namespace

std::string DictionaryExt::FormatToString(const OrderedDictionary<std::string>* dictionary) {
    return Join(dictionary, [](const std::string& v) -> const std::string& { return v; });
}

std::string DictionaryExt::FormatToString(const OrderedDictionary<std::uint32_t>* dictionary) {
    return Join(dictionary, [](std::uint32_t v) { return std::to_string(v); });
}

}  // namespace events_core
