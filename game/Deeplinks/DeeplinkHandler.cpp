/*
 * Takes a link from native storage, checks it and offers it to the registered features until one
 * opens it. Attempts start when the engine gains focus or when the storage signals a link. A link
 * is only offered while the menu scene is active, its main screen is on top and shown, and no
 * full-screen ad is up. Once read, a link is cleared from storage, so one turned away by these
 * checks is not retried.
 */
#include "game/Deeplinks/DeeplinkHandler.hpp"

#include <algorithm>

#include "engine/core/SceneManager.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"

namespace game {

namespace {

// The length of the UTF-8 sequence at `text[i]` and its code point, or 0 when it is malformed
// (truncated, overlong, a surrogate or past U+10FFFF).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t min = 0;
    // A single-byte character needs none of the checks below.
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // The lead byte's high bits give the length and its low bits start the code point. `min` is
    // the smallest value that needs this length. For C3 A9 the length is 2 and the start is 3; the
    // next byte adds 0x29, giving (3 << 6) | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        min = 0x80;
        codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        min = 0x800;
        codePoint = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        min = 0x10000;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    // Checked before the loop so that a sequence cut off at the end is never read past. `i` must
    // be less than the size, or the subtraction wraps.
    if (text.size() - i < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // Overlong forms fail on `min`: C0 80 decodes to 0, which is below 0x80.
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

DeeplinkHandler::DeeplinkHandler(std::shared_ptr<wrappers::IZellAppController> appController)
    : appController_(std::move(appController)) {
    // The native side never activates a link on its own; the action stays as a way in.
    storage_.Subscribe([this] { (void)TryOpenScreenFromNativeDeeplink(); });
}

DeeplinkHandler::~DeeplinkHandler() {
    // The focus handler captures `this` and the controller may outlive this object, so the handler
    // is removed here.
    if (appController_ && focusToken_) appController_->EngineFocusChanged.Remove(focusToken_);
}

void DeeplinkHandler::OnInitialize() {
    storage_.Initialize();
    if (appController_)
        focusToken_ = appController_->EngineFocusChanged.Add([this](bool hasFocus) {
            if (hasFocus) (void)TryOpenScreenFromNativeDeeplink();
        });
    SetInitialized();
}

void DeeplinkHandler::AddFeature(std::shared_ptr<IDeeplinkController> feature) {
    // Null is dropped here because `ProcessDeeplink` calls each entry without checking. The same
    // feature added twice is held twice, and `RemoveFeature` takes out one entry per call.
    if (feature) features_.push_back(std::move(feature));
}

bool DeeplinkHandler::RemoveFeature(const std::shared_ptr<IDeeplinkController>& feature) {
    auto found = std::find(features_.begin(), features_.end(), feature);
    if (found == features_.end()) return false;
    features_.erase(found);
    return true;
}

std::shared_ptr<wrappers::IAdsManager> DeeplinkHandler::AdsManager() const {
    return core::ProjectContext::FindInstance<wrappers::IAdsManager>();
}

std::shared_ptr<wrappers::IZellAbController> DeeplinkHandler::AbController() const {
    return core::ProjectContext::FindInstance<wrappers::IZellAbController>();
}

bool DeeplinkHandler::TryOpenScreenFromNativeDeeplink() {
    const auto ab = AbController();
    // Returns before the storage is read, so a link that arrives before the A/B controller is
    // ready stays there for the next focus.
    if (!ab || !ab->IsInitialized()) return false;
    const std::string deeplink = storage_.GetDeeplink();
    // Gone natively from here on, whatever becomes of it.
    storage_.ClearDeepLink();
    return ProcessDeeplink(deeplink);
}

bool DeeplinkHandler::ProcessDeeplink(const std::string& deeplink) {
    if (deeplink.empty()) return false;
    if (!IsAcceptable(deeplink)) {
        // The link is left out of this call, unlike the later ones, as its text has just failed
        // the check.
        LogDeeplinkSkip({}, "Skip as not an acceptable link");
        return false;
    }
    // Having no ads manager counts as no ad being shown.
    if (const auto ads = AdsManager(); ads && (ads->IsInterstitialShown() || ads->IsRewardedShown())) {
        LogDeeplinkSkip(deeplink, "Skip as a full-screen ad is shown");
        return false;
    }
    const std::string& scene = engine::SceneManager::GetActiveScene().name();
    if (scene != MenuSceneName) {
        LogDeeplinkSkip(deeplink, "Skip as not main scene. Current scene: " + scene);
        return false;
    }
    // A value here is the reason to refuse; an empty optional means the link may open.
    if (const auto failReason = CanOpenDeepLinkOnMainScene()) {
        LogDeeplinkSkip(deeplink, *failReason);
        return false;
    }
    // A feature may take itself off the list while it opens.
    const auto features = features_;
    // Features are asked in the order they were added, and the first to return true ends the
    // search.
    for (const auto& feature : features)
        if (feature->TryOpenDeeplink(deeplink)) return true;
    LogDeeplinkSkip(deeplink, "No feature took the link");
    return false;
}

// Returns why the menu cannot take a link now, or nothing when it can. Each step relies on the one
// before: the manager and the top window must exist before the id and the shown state are read.
std::optional<std::string> DeeplinkHandler::CanOpenDeepLinkOnMainScene() {
    const auto manager = core::ProjectContext::FindInstance<ui::WindowsManager>();
    if (!manager) return "Window Manager is null";
    ui::IWindowController* top = manager->GetTop();
    if (!top) return "Window Manager top screen is null";
    const std::string screenId = top->ScreenId();
    if (screenId != MainScreenId)
        return "Window Manager top screen is '" + screenId + "', while expected " + std::string(MainScreenId);
    if (!top->IsShown()) return "Window Manager top screen is not shown";
    return std::nullopt;
}

bool DeeplinkHandler::IsAcceptable(std::string_view deeplink) {
    // The limit counts bytes, not characters, and the whole link is refused rather than cut.
    if (deeplink.size() > MaxDeeplinkBytes) return false;
    for (std::size_t i = 0; i < deeplink.size();) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(deeplink, i, codePoint);
        if (length == 0) return false;
        // Refuses control characters: those below 0x20, such as a line feed (0x0A), then DEL and
        // the range up to 0x9F. The test is on the decoded code point, so the two-byte form C2 85
        // is caught as 0x85.
        if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F)) return false;
        // `length` is at least 1 here, so the loop always moves on and each pass starts at a new
        // character.
        i += length;
    }
    return true;
}

void DeeplinkHandler::LogDeeplinkSkip(std::string_view, std::string_view) const {}

}  // namespace game
