#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

#include "base/Exceptions.hpp"
#include "modules/core/Extensions/NullableValue.hpp"

namespace core {

// Consecutive parts of at most `partSize` elements of a list, each a new vector copied from it.
// Nothing runs until it is iterated, and the list's size is read again at every step. A part
// size below 1 raises an argument-out-of-range error on the first step (an empty list has none).
// The list must outlive the view.
template <class L>
class SplitListView {
public:
    using Part = std::vector<std::ranges::range_value_t<L>>;

    class Iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = Part;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;

        Part operator*() const {
            const std::size_t count = std::ranges::size(*list_);
            const std::size_t take = std::min(partSize_, count - index_);
            const auto first = std::ranges::next(std::ranges::begin(*list_), static_cast<std::ptrdiff_t>(index_));
            return Part(first, std::ranges::next(first, static_cast<std::ptrdiff_t>(take)));
        }
        Iterator& operator++() {
            index_ += partSize_;
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) {
            return it.index_ >= std::ranges::size(*it.list_);
        }

    private:
        friend class SplitListView;
        Iterator(L* list, std::size_t partSize) : list_(list), partSize_(partSize) {}

        L* list_ = nullptr;
        std::size_t partSize_ = 1;
        std::size_t index_ = 0;
    };

    SplitListView(L& list, int partSize) : list_(&list), partSize_(partSize) {}

    Iterator begin() const {
        // A part size of 0 would yield empty parts for ever.
        if (partSize_ < 1 && !std::ranges::empty(*list_)) {
            throw base::ArgumentOutOfRangeException("partSize", "The part size must be at least 1.");
        }
        return Iterator(list_, static_cast<std::size_t>(std::max(partSize_, 1)));
    }
    std::default_sentinel_t end() const { return {}; }

private:
    L* list_;
    int partSize_;
};

// Helpers over resizable lists (std::vector).
class SystemCollectionsGenericListExt {
public:
    SystemCollectionsGenericListExt() = delete;

    // Appends `obj` when it is not null and every element already in the list satisfies
    // `predicate` (an empty list always accepts). The predicate sees the existing elements only.
    template <class L, class P>
    static bool AddOnce(L& list, typename L::value_type obj, P predicate) {
        if (detail::IsNull(obj)) return false;
        detail::ThrowIfNullArgument(predicate, "predicate");
        for (const auto& element : list) {
            if (!std::invoke(predicate, element)) return false;
        }
        list.push_back(std::move(obj));
        return true;
    }

    template <class L>
        requires std::ranges::sized_range<L> && std::ranges::forward_range<L>
    static SplitListView<L> SplitList(L& list, int partSize) {
        return SplitListView<L>(list, partSize);
    }
};

}  // namespace core
