#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace qgas {

// The kept scene object the client's routines run on ("[QGAS]RequestHelper").
class RequestHelper final : public engine::Component {
public:
    static constexpr const char* ObjectName = "[QGAS]RequestHelper";
    // A new kept object with the helper on it.
    static engine::Ref<RequestHelper> Create();
};

}  // namespace qgas
