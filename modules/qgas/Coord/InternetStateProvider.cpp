/*
 * Reports internet as present unless the engine says the network is not reachable.
 */
#include "modules/qgas/Coord/InternetStateProvider.hpp"

#include "engine/core/Application.hpp"

namespace qgas {

bool InternetStateProvider::HasInternet() const {
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace qgas
