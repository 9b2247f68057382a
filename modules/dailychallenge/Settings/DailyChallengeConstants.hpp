/*
 * Fixed names, text keys, notification limits and numeric ids, gathered so that other code refers
 * to one definition of each. There is no logic here: the strings are constexpr views over
 * literals, so they need no initialization and stay valid for the whole run. The constants are
 * inline, so each one is a single object however many sources include the header.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace dailychallenge {

// What names the module, its files and texts.
namespace Constants {

inline constexpr std::string_view PackageId = "com.quorvanta.dailychallenge";
inline constexpr std::string_view PackageName = "dailychallenge";
inline constexpr std::string_view PackageVersion = "3.1.4";
inline constexpr std::string_view ModuleDataFile = "ModuleData";
inline constexpr std::string_view ResourcesManagerDataFile = "ResourcesManagerData";
inline constexpr std::string_view CacheManagerDataFile = "CacheManagerData";
inline constexpr std::string_view StreamingPacksFolder = "Quorvanta";
// Two progress values closer than this are equal; a day within it of 1 is done.
inline constexpr float Epsilon = 1e-6f;

inline constexpr std::string_view BannerPlay = "dc_banner_play";
inline constexpr std::string_view BannerContinue = "dc_banner_continue";
inline constexpr std::string_view BannerCompleted = "dc_banner_completed";
// The three month keys hold a {0} placeholder and are complete only once it is filled: with 5,
// "month_{0}_day" becomes "month_5_day".
inline constexpr std::string_view MonthForBannerAndWinScreen = "month_{0}_day";
inline constexpr std::string_view MonthForCalendar = "month_{0}_year";
inline constexpr std::string_view MonthForCupScreen = "month_{0}_year_in_sentence";
// The trailing underscore makes this a prefix that needs a suffix appended, unlike the complete
// keys below.
inline constexpr std::string_view DayShort = "dc_short_";
inline constexpr std::string_view WinDescription = "dc_complete_no_reward";
inline constexpr std::string_view CupDescription = "dc_complete_reward";
inline constexpr std::string_view NotificationTitle = "dc_notification_title";
inline constexpr std::string_view NotificationBody = "dc_notification_body";
inline constexpr std::string_view NoInternetPopupTitle = "dc_no_internet_popup_title";
inline constexpr std::string_view NoInternetPopupText = "dc_no_internet_popup_text";
// Popup keys mix the "dc_" and "um_" prefixes, even within one popup, so a key cannot be built by
// adding a fixed prefix.
inline constexpr std::string_view DatePopupTitle = "um_date_and_time_popup_title";
inline constexpr std::string_view DatePopupText = "um_date_and_time_popup_text";
inline constexpr std::string_view SmthWrongPopupTitle = "dc_smth_wrong_popup_title";
inline constexpr std::string_view SmthWrongPopupText = "dc_smth_wrong_popup_text";
inline constexpr std::string_view SmthWrongPopupButton = "um_smth_wrong_popup_button";
inline constexpr std::string_view PopupButtonOk = "dc_tutorial_ok";
inline constexpr std::string_view LoseScreenProgressTitle = "dc_losescreen_title";
inline constexpr std::string_view ToastTitleError = "dc_toast_title";
inline constexpr std::string_view ToastTitleOffline = "dc_toast_offline_title";
inline constexpr std::string_view ToastDescriptionError = "dc_toast_description";
inline constexpr std::string_view ToastDescriptionOffline = "dc_toast_offline_description";
inline constexpr std::string_view ToastCupScreenDescriptionError = "dc_win_toast_description";
inline constexpr std::string_view ToastCupScreenDescriptionOffline = "dc_win_toast_offline_description";

inline constexpr int NotificationsCount = 7;
inline constexpr int NotificationsMinHour = 10;
// The first hour no longer allowed.
inline constexpr int NotificationsMaxHour = 22;
// Together with the minutes below this gives 18:58, inside the allowed hours 10 to 21; lowering
// the upper bound to 18 would leave it outside.
inline constexpr int NotificationsPreferredHours = 18;
inline constexpr int NotificationsPreferredMinutes = 58;
inline constexpr std::string_view NotificationLargeIconName = "dcnot";

}  // namespace Constants

// Path of the content request below the service's base address.
namespace EditorConstants {
// It has no leading slash, so the separator must come from the base address or from the code that
// joins the two.
inline constexpr std::string_view GetContentRequest = "api/v1/dc-content";
}  // namespace EditorConstants

// Payload types and class ids of the module's containers.
enum class ClassId : std::uint8_t {
    // The values are written out so that inserting an entry does not renumber the others. New ones
    // must stay unique and fit in a byte, at most 255.
    ModuleDataContainer = 1,
    ModuleDataClass = 2,
    MonthDataClass = 3,
    ResourcesManagerContainer = 4,
    ResourcesManagerClass = 5,
    CacheManagerContainer = 6,
    CacheManagerData = 7,
    CacheManagerFileToUpdate = 8,
    CacheManagerContentToUpdate = 9,
    ResponseContainer = 100,
    ResponseClass = 101,
    ResponseContentClass = 102,
    ResponseFileClass = 103,
};

}  // namespace dailychallenge
