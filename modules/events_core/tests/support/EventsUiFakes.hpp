/*
 * Stands in for the events controller, an event type, its banner and its finish popup content,
 * with public fields that a test sets beforehand and counters it reads afterwards. The host hands
 * out the adapter, UI and texts it was given, and the event type supplies the banner requests
 * listed in its provider. Banner and finish content are built from templates that are matched by
 * name, so Register has to run before either is created. MakeSimpleHolder builds a banner slot
 * directly, without a template.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/Image.hpp"
#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/Ui/Banner/ClientEventsBannersController.hpp"
#include "modules/events_core/Ui/Banner/EventBannerBase.hpp"
#include "modules/events_core/Ui/Banner/SimpleBannerHolder.hpp"
#include "modules/events_core/Ui/Banner/SubControllerBannersAdapter.hpp"
#include "modules/events_core/Ui/Common/EventsUiHost.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPagedPopupVc.hpp"
#include "modules/events_core/Ui/Common/SubControllerUi.hpp"
#include "modules/events_core/Ui/Common/Templates/EventsCoreSprites.hpp"
#include "modules/events_core/Ui/Common/Templates/EventsCoreUiTemplates.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"

// Test doubles of an event type as the framework's UI sees it: its banner requests and visible
// banners, its banner view, its finish content and its page templates, with texts in memory.
namespace events_core::uitest {

// Texts by key, the same for every event.
class UiFakeTexts final : public IEventsUiTexts {
public:
    std::map<std::string, std::string> texts;
    bool arabic = false;
    bool hindu = false;
    int asked = 0;

    // Counts the call before the lookup, so a missing key adds to `asked` too. The two numbers and
    // both flags are ignored. A missing key gives nullopt, which differs from a key stored with an
    // empty text.
    std::optional<std::string> GetTranslation(const std::string& key, std::uint32_t, std::uint32_t, bool,
                                              bool) override {
        ++asked;
        const auto found = texts.find(key);
        if (found == texts.end()) return std::nullopt;
        return found->second;
    }
    bool IsArabic() override { return arabic; }
    bool UseHindu() override { return hindu; }
};

// The events controller as the components find it.
class UiFakeHost final : public IEventsUiHost {
public:
    bool enabled = true;
    bool initialized = true;
    // The adapter and the UI stay null until a test sets them, while `texts` exists from the start
    // and can be filled at once.
    std::shared_ptr<SubControllerBannersAdapter> adapter;
    std::shared_ptr<SubControllerUi> ui;
    std::shared_ptr<UiFakeTexts> texts = std::make_shared<UiFakeTexts>();

    bool IsEnabled() const override { return enabled; }
    bool IsInitialized() const override { return initialized; }
    std::shared_ptr<SubControllerBannersAdapter> BannersAdapter() const override { return adapter; }
    std::shared_ptr<SubControllerUi> Ui() const override { return ui; }
    std::shared_ptr<IEventsUiTexts> Texts() const override { return texts; }
};

class UiFakeBannerProvider final : public IEventTypeProviderBanner {
public:
    std::vector<std::shared_ptr<BannerRequestMeta>> visible;
    std::vector<std::shared_ptr<BannerRequestMeta>> GetVisibleBanners() override { return visible; }
};

// An event type with only its banner side.
class UiFakeEventType final : public IEventTypeController {
public:
    explicit UiFakeEventType(std::uint32_t id, bool enabled = true) : id_(id), enabled_(enabled) {}

    std::shared_ptr<UiFakeBannerProvider> banners = std::make_shared<UiFakeBannerProvider>();

    std::optional<std::string> EventTypeName() const override { return "fake_" + std::to_string(id_); }
    std::uint32_t EventTypeId() const override { return id_; }
    std::optional<std::string> Version() const override { return "1.0.0"; }
    bool IsEnabled() const override { return enabled_; }
    std::shared_ptr<IEventTypeProviderBanner> ProviderBanner() const override { return banners; }
    // Null tells the caller that this type has no such side; the same goes for levels and events
    // states below.
    std::shared_ptr<IEventTypeProviderUi> ProviderUi() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderLevels> ProviderLevels() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderEventsStates> ProviderEventsStates() const override { return nullptr; }
    // The flag passed by reference keeps the value the caller gave it.
    void Initialize(const EventInitializationData&, bool&) override {}
    void SetEvents(const std::optional<std::vector<MasterConfigEvent>>&) override {}
    std::optional<std::vector<std::uint32_t>> GetCachedEvents() override { return std::nullopt; }

private:
    std::uint32_t id_;
    bool enabled_;
};

// A banner view that records what the host does with it.
class UiFakeEventBanner final : public EventBannerBase {
public:
    int subscribes = 0, unsubscribes = 0, shows = 0, focusCalls = 0;
    bool lastFocus = false;

    // `shows` goes up first, so the holder receives true on the first show and false on later
    // ones. `onDone` is moved into the holder's animation call; with no holder it is dropped
    // without being called.
    void Show(std::function<void()> onDone) override {
        ++shows;
        if (const auto& holder = Holder()) holder->DoAnimationShow(shows == 1, std::move(onDone));
    }
    void OnFocusChanged(bool isFocus) override {
        ++focusCalls;
        lastFocus = isFocus;
    }

protected:
    void OnSubscribe() override { ++subscribes; }
    void OnUnsubscribe() override { ++unsubscribes; }
};

// The finish popup's content of the fake type: a picture of a fixed height.
class UiFakeFinishContent final : public CommonFinishPopupContent {
public:
    float height = 120;
    int afterHides = 0;
    float ShowAndGetHeight() override { return height; }
    void AfterHide() override { ++afterHides; }
};

struct UiFakeTemplates {
    static constexpr const char* Banner = "UiFakeEventBanner";
    static constexpr const char* FinishContent = "UiFakeFinishContent";

    // The builders capture `scale` by value, so they do not depend on this call still running. At
    // the default 2.88 the content is 120 * 2.88 = 345.6 high and the picture 110 * 2.88 = 316.8
    // on each side, so the picture fits within the height.
    static void Register(float scale = 2.88f) {
        engine::Resources::RegisterTemplate(Banner, [] {
            auto* root = engine::GameObject::Create(Banner);
            root->AddComponent<engine::RectTransform>();
            root->AddComponent<UiFakeEventBanner>();
            return root;
        });
        engine::Resources::RegisterTemplate(FinishContent, [scale] {
            auto* root = engine::GameObject::Create(FinishContent);
            // It fills the holder the popup sizes to its height.
            auto* rect = root->AddComponent<engine::RectTransform>();
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 1});
            rect->SetSizeDelta({0, 0});
            auto* content = root->AddComponent<UiFakeFinishContent>();
            content->_rt = rect;
            // Replaces the field's default of 120, so ShowAndGetHeight reports the scaled height.
            content->height = 120 * scale;
            auto* art = engine::GameObject::Create("Cup", root);
            auto* artRect = art->AddComponent<engine::RectTransform>();
            // With both anchors on the centre point the size delta is the absolute size, whereas
            // the stretched root above takes its size from its parent.
            artRect->SetAnchorMin({0.5f, 0.5f});
            artRect->SetAnchorMax({0.5f, 0.5f});
            artRect->SetSizeDelta({110 * scale, 110 * scale});
            auto* image = art->AddComponent<engine::Image>();
            image->SetSprite(EventsCoreSprites::Star());
            // Added after the image because it is given the pointer to it.
            art->AddComponent<themes::ThemedColorCommon>(std::string("um_ev_core_popup_reward_icon"), true, image);
            return root;
        });
    }

    static ui::WindowTemplate BannerTemplate() { return ui::WindowTemplate::Of<UiFakeEventBanner>(Banner); }
    static ui::WindowTemplate Content() { return ui::WindowTemplate::Of<UiFakeFinishContent>(FinishContent); }
    // Register does not cover these pages: the name comes from EventsCoreUiTemplates, so a
    // template has to be registered under that name before a page is created.
    static ui::WindowTemplate Page(std::string_view name, bool tablet = false) {
        return ui::WindowTemplate::Of<CommonSliderPageBase>(EventsCoreUiTemplates::Name(name, tablet));
    }
};

// A slot of the framework's own holder under `parent`.
inline std::shared_ptr<IBannerHolder> MakeSimpleHolder(engine::GameObject* parent,
                                                       SimpleBannerHolder** made = nullptr) {
    auto* slot = engine::GameObject::Create("Slot", parent);
    // Has to come before the content parent is set, since that is looked up as the slot's
    // RectTransform.
    slot->AddComponent<engine::RectTransform>();
    auto* holder = slot->AddComponent<SimpleBannerHolder>();
    holder->_canvasGroup = slot->AddComponent<engine::CanvasGroup>();
    holder->_layoutElement = slot->AddComponent<engine::LayoutElement>();
    holder->_contentParent = engine::RectTransform::Of(slot->transform());
    // The canvas group, layout element and content parent are linked before this call, so the
    // holder is configured with its references in place.
    holder->PreConfigure(300);
    // For tests that need the component itself. The slot's GameObject holds it, so the pointer is
    // good while the slot lives.
    if (made) *made = holder;
    return holder->Holder();
}

}  // namespace events_core::uitest
