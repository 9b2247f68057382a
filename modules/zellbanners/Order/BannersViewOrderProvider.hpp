#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "modules/zellbanners/Analytics/Analytics.hpp"
#include "modules/zellbanners/Order/BannersOrderComparer.hpp"
#include "modules/zellbanners/Order/IBannersCountProvider.hpp"

namespace zellbanners {

// The banners in the carousel, sorted by the comparer; writes each one's place into its
// metadata and tells when their number changes.
template <class TView, class TData>
class BannersViewOrderProvider : public IBannersViewOrderProvider<TView, TData> {
public:
    explicit BannersViewOrderProvider(std::shared_ptr<BannersOrderComparer<TView, TData>> comparer)
        : comparer_(comparer ? std::move(comparer) : std::make_shared<BannersOrderComparer<TView, TData>>()) {}

    const std::vector<engine::Ref<TView>>& Order() const override { return order_; }
    std::int32_t ActiveBannersCount() const override { return static_cast<std::int32_t>(order_.size()); }

    bool Add(TView* view) override {
        if (Contains(view)) return false;
        order_.emplace_back(view);
        SortAndUpdateIndexes();
        this->ActiveBannersCountChanged.Raise(ActiveBannersCount());
        return true;
    }
    bool Add(TView* view, std::int32_t& index) override {
        const bool added = Add(view);
        const auto found = Find(view);
        if (found != order_.end()) index = static_cast<std::int32_t>(found - order_.begin());
        return added;
    }
    // The others close up; the removed view keeps its index.
    bool Remove(TView* view) override {
        const auto found = Find(view);
        if (found == order_.end()) return false;
        const auto place = static_cast<std::size_t>(found - order_.begin());
        order_.erase(found);
        ShiftIndexes(-1, place);
        this->ActiveBannersCountChanged.Raise(ActiveBannersCount());
        return true;
    }
    void Clear() override {
        order_.clear();
        this->ActiveBannersCountChanged.Raise(0);
    }
    void Dispose() override { Clear(); }

protected:
    void SortAndUpdateIndexes() {
        // An insertion sort: the comparison need not be a strict order (dates compare only where
        // both banners have one), and it must never step outside the list.
        for (std::size_t i = 1; i < order_.size(); ++i) {
            engine::Ref<TView> moving = order_[i];
            std::size_t j = i;
            while (j > 0 && comparer_->Compare(moving.Get(), order_[j - 1].Get()) < 0) {
                order_[j] = order_[j - 1];
                --j;
            }
            order_[j] = moving;
        }
        UpdateIndexes();
    }
    void UpdateIndexes() {
        for (std::size_t i = 0; i < order_.size();) {
            TView* view = order_[i].Get();
            TData* meta = view ? view->MetaData() : nullptr;
            if (!meta) {
                DropAt(i);
                continue;
            }
            meta->SetIndex(static_cast<std::int32_t>(i));
            ++i;
        }
    }
    void ShiftIndexes(std::int32_t value, std::size_t from) {
        for (std::size_t i = from; i < order_.size();) {
            TView* view = order_[i].Get();
            TData* meta = view ? view->MetaData() : nullptr;
            if (!meta) {
                DropAt(i);
                continue;
            }
            if (const auto index = meta->Index()) meta->SetIndex(*index + value);
            ++i;
        }
    }

private:
    typename std::vector<engine::Ref<TView>>::const_iterator Find(const TView* view) const {
        return std::find_if(order_.begin(), order_.end(), [view](const auto& held) { return held.Get() == view; });
    }
    bool Contains(const TView* view) const { return view && Find(view) != order_.end(); }
    void DropAt(std::size_t i) {
        Analytics::HandledException("order_provider", wrappers::HandledExceptionReason::no_data, std::nullopt,
                                    "banner or meta is null");
        order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // A view destroyed behind the carousel's back reads as missing, never as a dangling pointer.
    std::vector<engine::Ref<TView>> order_;
    std::shared_ptr<BannersOrderComparer<TView, TData>> comparer_;
};

}  // namespace zellbanners
