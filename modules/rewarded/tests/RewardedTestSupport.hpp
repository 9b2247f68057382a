/*
 * Records what the rewarded code reports outward, so a test can act and then compare plain values.
 * Reward reports land in heard through Recorder's callback, popup requests in the adapter, and
 * analytics events in the recorder that SetUp installs. Expected reports are built with H and
 * compared whole. SetUp doesn't hand the adapter or the callback to anything, so a test passes
 * them on itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/rewarded/Manager/RewardedManager.hpp"
#include "modules/rewarded/Manager/RewardedManagerContext.hpp"
#include "modules/rewarded/Testing/ScriptedAdsProvider.hpp"
#include "modules/wrappers/Analytics/IAnalytics.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/tests/WrappersTestSupport.hpp"

namespace rewarded::testing {

// One report as the caller heard it, in a form that compares and prints.
struct Heard {
    RewardedState state;
    int count = 0;
    std::optional<RewardedAdditionalData> data;
    std::string message;

    // Compares the message too, so a report that came with a fallback never equals one built by H,
    // which leaves the message empty.
    friend bool operator==(const Heard&, const Heard&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Heard& heard) {
        out << ToString(heard.state) << "(" << heard.count;
        if (heard.data) out << ", free key " << heard.data->IsFreeKey << ", free after " << heard.data->IsFreeAfter;
        return out << (heard.message.empty() ? "" : ", ") << heard.message << ")";
    }
};

inline Heard H(RewardedState state, int count = 0, std::optional<RewardedAdditionalData> data = std::nullopt) {
    return {state, count, data, {}};
}

// The rewarded events as sent, their parameters in the order they were added.
class RewardedAnalyticsRecorder final : public wrappers::IAnalytics {
public:
    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    void SendEvent(std::string_view eventId, std::string_view json, bool withConsent) override {
        std::lock_guard lock(mutex_);
        // The prefix has to stand at position 0. Other events are dropped here and don't affect
        // consent_ either.
        if (eventId.rfind("rewarded_popup_", 0) != 0) return;
        // ordered_json keeps the parameters in sent order, where plain json would sort the keys.
        // With exceptions off, malformed text is recorded as "<discarded>" instead of throwing
        // into the sender.
        events_.push_back(std::string(eventId) + " " + nlohmann::ordered_json::parse(json, nullptr, false).dump());
        consent_ = consent_ || withConsent;
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}

    // "event {params}" per event.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        // Empties the list as it returns it, so a second call gives just the events sent since the
        // first. consent_ is untouched and covers the recorder's whole life.
        return std::exchange(events_, {});
    }
    bool AnyWithConsent() const { return consent_; }

private:
    std::mutex mutex_;
    std::vector<std::string> events_;
    bool consent_ = false;
};

// The host's side, recorded: what the manager asked it to open.
class RecordingUiAdapter final : public IRewardedUiAdapter {
public:
    std::vector<RewardedPopupVcSettings> opened;
    int closes = 0;

    void OpenPopup(RewardedPopupVcSettings settings) override {
        opened.push_back(std::move(settings));
        // Runs after the settings are stored, so the hook can already read opened. Its argument
        // refers into that vector and holds until the next popup is added.
        if (onOpen) onOpen(opened.back());
    }
    void PopupClose() override {
        ++closes;
        if (onClose) onClose();
    }
    void PopupBack() override {}
    void PopupCrossClick() override {}
    std::optional<engine::Rect> GetMaskTarget() override { return maskTarget; }

    std::function<void(const RewardedPopupVcSettings&)> onOpen;
    std::function<void()> onClose;
    std::optional<engine::Rect> maskTarget;
};

// A fresh engine, a scripted ads provider behind a real ads manager, a manager bound in the
// context and the rewarded events recorded.
class RewardedFixture : public wrappers::testing::WrappersFixture {
public:
    void SetUp() override {
        WrappersFixture::SetUp();
        RewardedManagerContext::Reset();
        wrappers::QuorvantaAnalytics::SetImplementation(events);
        ads = wrappers::AdsManager::Create(provider);
        ads->Initialize();
        // Comes after Initialize, so the provider turns ready under an ads manager that has
        // already been started.
        provider->Ready();
        config->SetValue(RewardedConstants::ImmediateShowAttemptKey, 0);
    }
    void TearDown() override {
        // Clears the context before the base fixture is torn down, the reverse of the order in
        // SetUp.
        RewardedManagerContext::Reset();
        WrappersFixture::TearDown();
    }

    RewardCallback Recorder() {
        // The callback holds a bare this, so it must not be called after the fixture is gone. A
        // fallback with code 3 and text "no fill" is stored as "3 no fill", one without text as
        // "3", and a null one as an empty message.
        return [this](RewardedState state, int count, std::shared_ptr<core::IFallbackData> fallback,
                      std::optional<RewardedAdditionalData> data) {
            std::string message;
            if (fallback) message = std::to_string(fallback->Code());
            if (auto text = std::dynamic_pointer_cast<core::MessageFallbackData>(fallback))
                message += " " + text->Message;
            heard.push_back({state, count, data, message});
        };
    }

    std::shared_ptr<ScriptedAdsProvider> provider = std::make_shared<ScriptedAdsProvider>();
    std::shared_ptr<wrappers::AdsManager> ads;
    std::shared_ptr<RewardedAnalyticsRecorder> events = std::make_shared<RewardedAnalyticsRecorder>();
    std::shared_ptr<wrappers::testing::FakeConfigController> config =
        std::make_shared<wrappers::testing::FakeConfigController>();
    std::shared_ptr<RecordingUiAdapter> adapter = std::make_shared<RecordingUiAdapter>();
    std::vector<Heard> heard;
};

}  // namespace rewarded::testing
