#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "base/Exceptions.hpp"
#include "modules/core/Extensions/NullableValue.hpp"

namespace core {

// The elements of a source whose key has not been seen before, in source order: the first
// element of each key wins. Nothing runs until it is iterated; every `begin()` starts a new
// pass with no keys seen, and each element's key is computed once per pass. Keys use their
// type's std::hash and ==. The source must outlive the view when it is not owned by it.
template <std::ranges::input_range V, class F>
    requires std::ranges::view<V>
class DistinctByView {
    using Key = std::decay_t<std::invoke_result_t<F&, std::ranges::range_reference_t<V>>>;

public:
    class Iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = std::ranges::range_value_t<V>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;

        decltype(auto) operator*() const { return *current_; }
        Iterator& operator++() {
            ++current_;
            SkipSeen();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.AtEnd(); }

    private:
        friend class DistinctByView;
        Iterator(DistinctByView* parent, std::ranges::iterator_t<V> current)
            : parent_(parent), current_(std::move(current)), seen_(std::make_shared<std::unordered_set<Key>>()) {
            SkipSeen();
        }

        bool AtEnd() const { return current_ == std::ranges::end(parent_->base_); }

        void SkipSeen() {
            const auto end = std::ranges::end(parent_->base_);
            while (current_ != end && !seen_->insert(std::invoke(parent_->keySelector_, *current_)).second) ++current_;
        }

        DistinctByView* parent_ = nullptr;
        std::ranges::iterator_t<V> current_{};
        std::shared_ptr<std::unordered_set<Key>> seen_;  // shared by the copies of one pass
    };

    DistinctByView(V base, F keySelector) : base_(std::move(base)), keySelector_(std::move(keySelector)) {}

    Iterator begin() { return Iterator(this, std::ranges::begin(base_)); }
    std::default_sentinel_t end() const { return {}; }

private:
    V base_;
    F keySelector_;
};

// Helpers over any sequence.
class SystemCollectionsGenericIEnumerableExt {
public:
    SystemCollectionsGenericIEnumerableExt() = delete;

    template <std::ranges::viewable_range R, class F>
    static auto DistinctBy(R&& source, F keySelector) {
        detail::ThrowIfNullArgument(keySelector, "keySelector");
        return DistinctByView<std::views::all_t<R>, F>(std::views::all(std::forward<R>(source)),
                                                       std::move(keySelector));
    }

    // A running selection: the first element, replaced by each later one for which
    // `condition(selected, candidate)` holds. An empty source raises "no elements".
    template <std::ranges::input_range R, class C>
    static std::ranges::range_value_t<R> SelectByCondition(R&& source, C condition) {
        detail::ThrowIfNullArgument(condition, "condition");
        return Select(source, [&](const auto& best, const auto& candidate) {
            return static_cast<bool>(std::invoke(condition, best, candidate));
        });
    }

    // The element with the smallest / largest key, the earliest one on ties. The key of the
    // current best is taken again for every comparison, so `predicate` runs twice for each
    // element after the first. A key that does not compare (NaN) never replaces the best, and a
    // best with such a key is never replaced. An empty source raises "no elements".
    template <std::ranges::input_range R, class P>
    static std::ranges::range_value_t<R> MinElement(R&& source, P predicate) {
        detail::ThrowIfNullArgument(predicate, "predicate");
        return Select(source, [&](const auto& best, const auto& candidate) {
            const auto bestKey = std::invoke(predicate, best);
            const auto candidateKey = std::invoke(predicate, candidate);
            return candidateKey < bestKey;
        });
    }

    template <std::ranges::input_range R, class P>
    static std::ranges::range_value_t<R> MaxElement(R&& source, P predicate) {
        detail::ThrowIfNullArgument(predicate, "predicate");
        return Select(source, [&](const auto& best, const auto& candidate) {
            const auto bestKey = std::invoke(predicate, best);
            const auto candidateKey = std::invoke(predicate, candidate);
            return bestKey < candidateKey;
        });
    }

private:
    template <class R, class Replace>
    static std::ranges::range_value_t<R> Select(R& source, Replace replaces) {
        auto it = std::ranges::begin(source);
        const auto end = std::ranges::end(source);
        if (it == end) throw base::ArgumentException("no elements");
        std::ranges::range_value_t<R> best = *it;
        for (++it; it != end; ++it) {
            decltype(auto) candidate = *it;
            if (replaces(std::as_const(best), std::as_const(candidate))) best = candidate;
        }
        return best;
    }
};

}  // namespace core
