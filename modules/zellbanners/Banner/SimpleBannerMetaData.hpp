/*
 * Holds one banner's metadata as plain values: priority and showing support are given at
 * construction, while the shown flag, start date and index start out unset and are written later
 * through the setters.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "modules/zellbanners/Banner/IBannerMetaData.hpp"

namespace zellbanners {

class SimpleBannerMetaData final : public IBannerMetaData {
public:
    SimpleBannerMetaData(std::int32_t orderPriority, bool supportsWasShownBefore)
        : orderPriority_(orderPriority), supportsWasShownBefore_(supportsWasShownBefore) {}
    // The view stores a copy, so a change made through the view's `MetaData()` does not reach the
    // object that was passed to `Initialize`.
    SimpleBannerMetaData(const SimpleBannerMetaData&) = default;
    SimpleBannerMetaData& operator=(const SimpleBannerMetaData&) = default;

    std::int32_t OrderPriority() const override { return orderPriority_; }
    bool SupportsWasShownBefore() const override { return supportsWasShownBefore_; }
    bool WasShownBefore() const override { return wasShownBefore_; }
    void SetWasShownBefore(bool value) override { wasShownBefore_ = value; }
    std::optional<std::uint32_t> StartDate() const override { return startDate_; }
    void SetStartDate(std::optional<std::uint32_t> value) override { startDate_ = value; }
    std::optional<std::int32_t> Index() const override { return index_; }
    void SetIndex(std::optional<std::int32_t> value) override { index_ = value; }

private:
    std::int32_t orderPriority_;
    bool supportsWasShownBefore_;
    bool wasShownBefore_ = false;
    std::optional<std::uint32_t> startDate_;
    // Empty until first set, so slot 0 stays distinct from no place at all.
    std::optional<std::int32_t> index_;
};

}  // namespace zellbanners
