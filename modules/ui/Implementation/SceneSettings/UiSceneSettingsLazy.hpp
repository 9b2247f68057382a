#pragma once

#include <string>
#include <vector>

#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

namespace ui {

// One lazy entry: a template reference and the full name of its class, recorded when it is set.
// The name resolves only through the app's closed set of window types.
struct ViewData {
    WindowTemplate Object;
    std::string TypeStr;

    virtual ~ViewData() = default;
    const WindowTemplate& View() const noexcept { return Object; }
    void SetView(WindowTemplate view) { Object = std::move(view); }
    virtual void SetObject(const WindowTemplate& object);
    bool IsSuitable(base::TypeKey type) const;
};

struct ViewDataWindow : ViewData {
    ZellScreenOrientation Orientation = ZellScreenOrientation::Nothing;

    void SetObject(const WindowTemplate& object) override;
    // False when `orientation` has a flag the entry lacks.
    bool IsSuitable(base::TypeKey type, ZellScreenOrientation orientation) const;
    using ViewData::IsSuitable;
};

using ViewDataWindowController = ViewData;
using ViewDataObject = ViewData;

struct DeviceTemplatesLazy {
    std::vector<ViewDataWindow> Views;
    std::vector<ViewDataWindowController> ViewControllers;
    std::vector<ViewDataObject> Objects;

    int FindViewControllerIndex(base::TypeKey type) const;
    int FindObjectIndex(base::TypeKey type) const;
    // The first entry serving the orientation, else the first of the type, as the eager lists do.
    int FindViewIndex(base::TypeKey type, ZellScreenOrientation orientation) const;
    WindowTemplate GetView(base::TypeKey type, ZellScreenOrientation orientation) const;
    WindowTemplate GetViewController(base::TypeKey type) const;
    WindowTemplate FindObject(base::TypeKey type) const;
    std::vector<WindowTemplate> GetAllVc() const;
    std::vector<WindowTemplate> GetAllViews() const;
    std::vector<WindowTemplate> GetAllObjects() const;
    // Repoint an entry; its recorded name and orientation stay until `CollectData`.
    void ReplaceView(const WindowTemplate& view, int index);
    void ReplaceViewController(const WindowTemplate& viewController, int index);
    void ReplaceObject(const WindowTemplate& object, int index);
    void CollectData();
    void Clear();
};

// Holds template references with their recorded class names.
class UiSceneSettingsLazy : public UiSceneSettingsBase {
public:
    DeviceTemplatesLazy& Phone() noexcept { return phone_; }
    DeviceTemplatesLazy& Tablet() noexcept { return tablet_; }

    WindowTemplate GetViewController(base::TypeKey type, bool isTablet) const override;
    WindowTemplate GetTemplate(base::TypeKey type, bool isTablet) const override;
    WindowTemplate GetView(base::TypeKey type, bool isTablet, ZellScreenOrientation orientation) const override;
    [[nodiscard]] bool ReplaceTemplate(base::TypeKey type, const WindowTemplate& replacement, bool isTablet) override;
    [[nodiscard]] bool ReplaceViewController(base::TypeKey type, const WindowTemplate& replacement,
                                             bool isTablet) override;
    [[nodiscard]] bool ReplaceView(base::TypeKey type, const WindowTemplate& replacement, bool isTablet) override;
    std::vector<WindowTemplate> GetAllVc(bool isTablet) const override;
    std::vector<WindowTemplate> GetAllView(bool isTablet) const override;
    std::vector<WindowTemplate> GetAllTemplates(bool isTablet) const override;

    using UiSceneSettingsBase::GetTemplate;
    using UiSceneSettingsBase::ReplaceTemplate;
    using UiSceneSettingsBase::ReplaceView;
    using UiSceneSettingsBase::ReplaceViewController;

private:
    const DeviceTemplatesLazy& Own(bool isTablet) const { return isTablet ? tablet_ : phone_; }
    const DeviceTemplatesLazy& Other(bool isTablet) const { return isTablet ? phone_ : tablet_; }
    DeviceTemplatesLazy& Own(bool isTablet) { return isTablet ? tablet_ : phone_; }

    DeviceTemplatesLazy phone_;
    DeviceTemplatesLazy tablet_;
};

}  // namespace ui
