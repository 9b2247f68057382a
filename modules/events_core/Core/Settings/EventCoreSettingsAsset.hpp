#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Result.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"

namespace events_core {

enum class EventsCoreTarget : std::int32_t { Release = 0, Develop = 1, Stage = 2 };

// Which live-operations endpoints are called and how long each request may take.
class EventCoreSettingsNetworkAsset : public virtual base::Object {
public:
    static constexpr std::string_view DefaultConfigUrlRelease = "https://liveops.quorvanta.example/api/v2/event_core";
    static constexpr std::string_view DefaultCdnUrlRelease = "https://liveops.quorvanta.example/api/v2/coord";
    static constexpr std::string_view DefaultConfigUrlDevelop =
        "https://liveops-dev.quorvanta.example/api/v2/event_core";
    static constexpr std::string_view DefaultCdnUrlDevelop = "https://liveops-dev.quorvanta.example/api/v2/coord";
    static constexpr std::string_view DefaultConfigUrlStage =
        "https://liveops-stage.quorvanta.example/api/v2/event_core";
    static constexpr std::string_view DefaultCdnUrlStage = "https://liveops-stage.quorvanta.example/api/v2/coord";

    EventsCoreTarget _target = EventsCoreTarget::Release;
    int _timeoutConfig = 15;
    int _timeoutPackage = 180;
    std::string _configUrlRelease{DefaultConfigUrlRelease};
    std::string _cdnUrlRelease{DefaultCdnUrlRelease};
    std::string _configUrlDevelop{DefaultConfigUrlDevelop};
    std::string _cdnUrlDevelop{DefaultCdnUrlDevelop};
    std::string _configUrlStage{DefaultConfigUrlStage};
    std::string _cdnUrlStage{DefaultCdnUrlStage};

    // Shipped builds call the release endpoints whatever the asset names.
    virtual EventsCoreTarget Target() const { return EventsCoreTarget::Release; }
    virtual int TimeoutConfig() const { return _timeoutConfig; }
    virtual int TimeoutPackage() const { return _timeoutPackage; }
    virtual std::string ConfigUrl() const;
    virtual std::string CdnUrl() const;
};

// Finds the framework's window templates; the UI sub-controller's processor answers for it.
class IEventsUiSceneSettingsProcessor : public virtual base::Object {
public:
    virtual ui::WindowTemplate GetViewController(base::TypeKey type, bool isTablet) const = 0;
    virtual ui::WindowTemplate GetView(base::TypeKey type, bool isTablet,
                                       ui::ZellScreenOrientation orientation) const = 0;
    virtual ui::WindowTemplate GetTemplate(base::TypeKey type, bool isTablet) const {
        (void)type, (void)isTablet;
        return {};
    }
};

// The framework's own window templates. Look-ups go through the processor, which adds the
// current event's and event type's registries; none is answered before it is linked.
class EventCoreSettingsSceneAsset : public ui::UiSceneSettingsBase {
public:
    std::vector<ui::WindowTemplate> _vcsPhone;
    std::vector<ui::WindowTemplate> _vcsTablet;
    // The registered window templates the asset names, phone and tablet; the UI templates'
    // registration turns them into the two lists above.
    std::vector<std::string> _vcsPhoneNames;
    std::vector<std::string> _vcsTabletNames;

    const std::vector<ui::WindowTemplate>& VcsPhone() const { return _vcsPhone; }
    const std::vector<ui::WindowTemplate>& VcsTablet() const { return _vcsTablet; }
    void SetProcessor(std::weak_ptr<IEventsUiSceneSettingsProcessor> processor) { _processor = std::move(processor); }

    ui::WindowTemplate GetViewController(base::TypeKey type, bool isTablet) const override;
    ui::WindowTemplate GetTemplate(base::TypeKey type, bool isTablet) const override;
    ui::WindowTemplate GetView(base::TypeKey type, bool isTablet, ui::ZellScreenOrientation orientation) const override;
    [[nodiscard]] bool ReplaceTemplate(base::TypeKey type, const ui::WindowTemplate& replacement,
                                       bool isTablet) override;
    [[nodiscard]] bool ReplaceViewController(base::TypeKey type, const ui::WindowTemplate& replacement,
                                             bool isTablet) override;
    [[nodiscard]] bool ReplaceView(base::TypeKey type, const ui::WindowTemplate& replacement, bool isTablet) override;
    std::vector<ui::WindowTemplate> GetAllVc(bool isTablet) const override;
    std::vector<ui::WindowTemplate> GetAllView(bool isTablet) const override;
    std::vector<ui::WindowTemplate> GetAllTemplates(bool isTablet) const override;

private:
    std::weak_ptr<IEventsUiSceneSettingsProcessor> _processor;
};

// Sorting overrides for the framework's screens, popups and particles.
class EventCoreSettingsUiAsset : public virtual base::Object {
public:
    bool _isOverrideSorting = false;
    int _sortingIndex = 0;
    bool _isOverrideParticlesSortingLayer = false;
    int _particlesSortingLayer = 0;

    virtual bool IsOverrideSorting() const { return _isOverrideSorting; }
    virtual int SortingIndex() const { return _sortingIndex; }
    virtual bool IsOverrideParticlesSortingLayer() const { return _isOverrideParticlesSortingLayer; }
    virtual int ParticlesSortingLayer() const { return _particlesSortingLayer; }
};

class EventCoreSettingsAvatarsAsset : public virtual base::Object {
public:
    bool IsValid(std::string& error) const {
        error.clear();
        return true;
    }
};

// The framework's settings asset, as shipped in "EventCoreSettingsAsset.json".
struct EventCoreSettingsAsset {
    static constexpr std::string_view FileName = "EventCoreSettingsAsset.json";

    // The asset's JSON as it was handed over.
    nlohmann::json Data = nlohmann::json::object();
    std::shared_ptr<EventCoreSettingsNetworkAsset> _network;
    std::shared_ptr<EventCoreSettingsSceneAsset> _scene;
    std::shared_ptr<EventCoreSettingsUiAsset> _ui;
    std::shared_ptr<EventCoreSettingsAvatarsAsset> _avatars;

    const std::shared_ptr<EventCoreSettingsNetworkAsset>& Network() const { return _network; }
    const std::shared_ptr<EventCoreSettingsSceneAsset>& Scene() const { return _scene; }
    const std::shared_ptr<EventCoreSettingsUiAsset>& Ui() const { return _ui; }
    const std::shared_ptr<EventCoreSettingsAvatarsAsset>& Avatars() const { return _avatars; }

    // Parts the JSON leaves out stay absent; a value of the wrong kind is refused with its name.
    static base::Result<EventCoreSettingsAsset> FromJson(const nlohmann::json& json);
    // The shipped asset from the content folder's "settings".
    static base::Result<EventCoreSettingsAsset> LoadShipped();
};

}  // namespace events_core
