#pragma once

#include <cstdint>
#include <string_view>

namespace awards {

class AScrollerRowItem;

// The rows of a list (a tab implements it).
class IScrollerDataProvider {
public:
    virtual ~IScrollerDataProvider() = default;
    virtual std::int32_t GetCount() = 0;
    // The row template of row `index`. Templates are named in this engine, and the name is the row
    // kind: rows made from it carry it as their `ObjectType`, and the factory pools by it. The
    // text must outlive the list's use of the provider.
    virtual std::string_view GetItemReference(std::int32_t index) = 0;
    // Fills a taken row with the data of row `index`, its height included.
    virtual void FillItem(AScrollerRowItem& item, std::int32_t index) = 0;
};

}  // namespace awards
