#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"

namespace network {

// Raises `OnUpdate` once per frame while it exists; the queue steps on it.
class QNetworkRequestHelper : public engine::Component {
public:
    base::Event<> OnUpdate;

protected:
    void Update() override { OnUpdate.Raise(); }
};

}  // namespace network
