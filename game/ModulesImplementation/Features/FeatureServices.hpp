#pragma once

#include <memory>

#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

// Fills a service the caller was not given from the project context; leaves it null when the
// context has none (or holds another class under that type), so a feature never throws at start.
template <class T>
void TakeService(std::shared_ptr<T>& service) noexcept {
    if (service) return;
    try {
        if (core::ProjectContext::IsProjectContext()) (void)core::ProjectContext::TryGetInstance(service);
    } catch (...) { service = nullptr; }
}

}  // namespace game
