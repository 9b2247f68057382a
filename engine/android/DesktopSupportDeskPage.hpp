#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace engine::android {

// The desktop stand-in for the native support desk's screens: a full-screen page over every
// canvas that blocks input below it, names the screen asked for, lists the ticket fields sent
// with it and has a close button. Opening takes the app's focus away and closing gives it back,
// as leaving the native desk does. Main thread only, like the rest of the scene.
class DesktopSupportDeskPage {
public:
    DesktopSupportDeskPage() = delete;

    static constexpr std::string_view PageName = "SupportDeskPage";
    static constexpr std::string_view CloseButtonName = "SupportDeskClose";
    static constexpr std::string_view TitleName = "SupportDeskTitle";
    static constexpr std::string_view FieldsName = "SupportDeskFields";

    // `screen` is the native method ("ShowHelpCenter", "ShowUserTickets", "StartNewRequest");
    // `payload` the fields as sent. A page already open shows the new screen in its place.
    static void Open(std::string_view screen, const std::optional<std::string>& payload);
    // Closes an open page and gives focus back; nothing when none is open.
    static void Close();
    static bool IsOpen();
    static GameObject* Page();

    // The page's title for a screen and the lines it lists for a payload (a field per line;
    // a payload that is no JSON object is shown as it came, cut to a readable length).
    static std::string TitleFor(std::string_view screen);
    static std::string FieldLines(const std::optional<std::string>& payload);
    // A custom field's name as the shipped ticket form gives it; an unknown id as it came.
    static std::string FieldName(const std::string& id);
};

}  // namespace engine::android
