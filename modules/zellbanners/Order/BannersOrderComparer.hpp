#pragma once

#include "modules/zellbanners/Analytics/Analytics.hpp"

namespace zellbanners {

// Ascending priority; then the start date where both banners have one; then the place each had
// before, a banner never placed going first.
template <class TView, class TData>
class BannersOrderComparer {
public:
    virtual ~BannersOrderComparer() = default;

    // Negative when x goes left of y. A missing view or metadata is reported and sorts left.
    virtual int Compare(TView* x, TView* y) const {
        const TData* xm = x ? x->MetaData() : nullptr;
        const TData* ym = y ? y->MetaData() : nullptr;
        if (!xm || !ym) {
            Analytics::HandledException("order_comparer", wrappers::HandledExceptionReason::no_data, std::nullopt,
                                        "banner or meta to compare is null");
            if (!xm && !ym) return 0;
            return !xm ? -1 : 1;
        }
        if (xm->OrderPriority() != ym->OrderPriority()) return xm->OrderPriority() < ym->OrderPriority() ? -1 : 1;
        if (const int byDate = CompareByStartDate(*xm, *ym); byDate != 0) return byDate;
        return CompareByLastIndexes(*xm, *ym);
    }

protected:
    virtual int CompareByLastIndexes(const TData& x, const TData& y) const {
        const auto xi = x.Index(), yi = y.Index();
        if (xi && yi) return *xi < *yi ? -1 : (*xi > *yi ? 1 : 0);
        if (!xi && yi) return -1;
        if (xi && !yi) return 1;
        return 0;
    }
    virtual int CompareByStartDate(const TData& x, const TData& y) const {
        const auto xs = x.StartDate(), ys = y.StartDate();
        if (!xs || !ys) return 0;
        return *xs < *ys ? -1 : (*xs > *ys ? 1 : 0);
    }
};

}  // namespace zellbanners
