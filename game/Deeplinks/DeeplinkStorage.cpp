/*
 * Forwards to the native link and mirrors it in one member, so a returned reference changes with
 * the next read or clear.
 */
#include "game/Deeplinks/DeeplinkStorage.hpp"

#include "modules/wrappers/StaticUtils/ZellStaticUtils.hpp"

namespace game {

const std::string& DeeplinkStorage::GetDeeplink() {
    deeplink_ = wrappers::ZellStaticUtils::GetDeeplink();
    return deeplink_;
}

void DeeplinkStorage::ClearDeepLink() {
    wrappers::ZellStaticUtils::ResetDeeplink();
    deeplink_.clear();
}

}  // namespace game
