#pragma once

#include <cstdint>
#include <optional>

namespace zellbanners {

// What the carousel knows of one banner to place it.
class SimpleBannerMetaData {
public:
    SimpleBannerMetaData(int orderPriority, bool supportsWasShownBefore)
        : orderPriority_(orderPriority), supportsWasShownBefore_(supportsWasShownBefore) {}

    // Lower shows first.
    int OrderPriority() const noexcept { return orderPriority_; }
    bool SupportsWasShownBefore() const noexcept { return supportsWasShownBefore_; }
    bool WasShownBefore() const noexcept { return wasShownBefore_; }
    void SetWasShownBefore(bool value) noexcept { wasShownBefore_ = value; }
    // Unix seconds; banners of events carry one.
    std::optional<std::uint32_t> StartDate() const noexcept { return startDate_; }
    void SetStartDate(std::optional<std::uint32_t> value) noexcept { startDate_ = value; }
    // The registration order, the last tie-breaker.
    int Index() const noexcept { return index_; }
    void SetIndex(int value) noexcept { index_ = value; }

    // Whether `a` stands before `b`: ascending priority, then start date where both have one,
    // then index.
    static bool ShowsBefore(const SimpleBannerMetaData& a, const SimpleBannerMetaData& b) noexcept {
        if (a.orderPriority_ != b.orderPriority_) return a.orderPriority_ < b.orderPriority_;
        if (a.startDate_ && b.startDate_ && *a.startDate_ != *b.startDate_) return *a.startDate_ < *b.startDate_;
        return a.index_ < b.index_;
    }

private:
    int orderPriority_;
    bool supportsWasShownBefore_;
    bool wasShownBefore_ = false;
    std::optional<std::uint32_t> startDate_;
    int index_ = 0;
};

}  // namespace zellbanners
