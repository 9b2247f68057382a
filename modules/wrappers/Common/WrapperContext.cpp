#include "modules/wrappers/Common/WrapperContext.hpp"

#include <mutex>

namespace wrappers {
namespace {

struct Holder {
    std::mutex mutex;
    std::shared_ptr<core::ContextBase> context = std::make_shared<core::ContextBase>();
};

Holder& TheHolder() {
    static Holder holder;
    return holder;
}

}  // namespace

std::shared_ptr<core::ContextBase> WrapperContext::Context() {
    Holder& holder = TheHolder();
    std::lock_guard lock(holder.mutex);
    return holder.context;
}

void WrapperContext::Reset() {
    auto fresh = std::make_shared<core::ContextBase>();
    Holder& holder = TheHolder();
    std::lock_guard lock(holder.mutex);
    holder.context = std::move(fresh);
}

}  // namespace wrappers
