#pragma once

namespace ui {
class UiSceneSettings;
}

namespace events_postcard {

// The event screen's window ("ge_screen"), phone and tablet, and the package's screen settings
// template.
class PostcardScreenTemplate {
public:
    PostcardScreenTemplate() = delete;
    static void RegisterTemplates();
    static void Register(ui::UiSceneSettings& settings);
};

}  // namespace events_postcard
