#pragma once

#include <functional>
#include <utility>

namespace zellbanners {

// A cached value recomputed on the first read after it is marked stale.
template <class T>
class DirtableValue {
public:
    DirtableValue() = default;
    DirtableValue(T value, std::function<T()> valueGetter)
        : value_(std::move(value)), valueGetter_(std::move(valueGetter)) {}

    const T& Value() {
        if (IsDirty && valueGetter_) {
            value_ = valueGetter_();
            IsDirty = false;
        }
        return value_;
    }
    void SetDirty() noexcept { IsDirty = true; }

    bool IsDirty = false;

private:
    T value_{};
    std::function<T()> valueGetter_;
};

}  // namespace zellbanners
