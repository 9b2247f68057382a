/*
 * Looks up, replaces and lists window templates by type key and device class. A UiSceneSettings
 * read tries the requested device's lists first and then the other device's, while replacing and
 * listing stay with the requested device. The aggregate passes a call to its members in order:
 * reads and replacements stop at the first success, and listings are joined. A miss comes back as
 * an empty template or false, so callers have to test the result.
 */
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"

#include <algorithm>
#include <iterator>

namespace ui {

namespace {
// With several entries of one type the earliest in the list wins; -1 stands for no match, which is
// also the answer for an empty list.
int FindIndex(const std::vector<WindowTemplate>& list, base::TypeKey type) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Matches(type)) return static_cast<int>(i);
    return -1;
}
// Entries that test false are left out and the rest keep their order. The result is a copy, so
// changing it does not touch the settings.
std::vector<WindowTemplate> SetOnly(const std::vector<WindowTemplate>& list) {
    std::vector<WindowTemplate> result;
    for (const auto& t : list)
        if (t) result.push_back(t);
    return result;
}
// Takes an index straight from FindIndex on the same, unchanged list. The negative check has to
// precede the cast, because -1 as std::size_t would be a huge index. The whole entry is
// overwritten, type key and orientation included.
bool ReplaceAt(std::vector<WindowTemplate>& list, int index, const WindowTemplate& replacement) {
    if (index < 0) return false;
    list[static_cast<std::size_t>(index)] = replacement;
    return true;
}
}  // namespace

WindowTemplate DeviceTemplates::GetView(base::TypeKey type, ZellScreenOrientation orientation) const {
    // Needs a full pass of its own, so that a fitting view late in the list beats an unfitting one
    // before it. With two views of the type, where only the second shares a flag with the request,
    // index 0 is skipped and index 1 returned.
    for (const auto& t : Windows)
        if (t.Matches(type) && SharesFlag(t.orientation, orientation)) return t;
    // No view of the type fits the orientation, so the first one of the type is better than
    // nothing; in the example above, a request fitting neither view gets index 0.
    for (const auto& t : Windows)
        if (t.Matches(type)) return t;
    return {};
}

WindowTemplate DeviceTemplates::GetViewController(base::TypeKey type) const {
    const int index = FindIndex(ViewControllers, type);
    return index < 0 ? WindowTemplate{} : ViewControllers[static_cast<std::size_t>(index)];
}

int DeviceTemplates::FindViewIndex(base::TypeKey type) const { return FindIndex(Windows, type); }
int DeviceTemplates::FindViewControllerIndex(base::TypeKey type) const { return FindIndex(ViewControllers, type); }

WindowTemplate UiSceneSettings::GetViewController(base::TypeKey type, bool isTablet) const {
    // The other device's list is read only when this one yields an empty template, so a window
    // registered for one device class can still open on the other.
    if (auto t = Own(isTablet).GetViewController(type)) return t;
    return Other(isTablet).GetViewController(type);
}

WindowTemplate UiSceneSettings::GetTemplate(base::TypeKey type, bool isTablet) const {
    // Pointers let one loop walk both devices without copying their lists; the order in the braces
    // is the order of preference.
    for (const DeviceTemplates* list : {&Own(isTablet), &Other(isTablet)}) {
        const int index = FindIndex(list->UiTemplates, type);
        if (index >= 0) return list->UiTemplates[static_cast<std::size_t>(index)];
    }
    return {};
}

WindowTemplate UiSceneSettings::GetView(base::TypeKey type, bool isTablet, ZellScreenOrientation orientation) const {
    // The device counts for more than the orientation: a tablet request takes a tablet view of the
    // type even if it shares no orientation flag, before a phone view that does.
    if (auto t = Own(isTablet).GetView(type, orientation)) return t;
    return Other(isTablet).GetView(type, orientation);
}

bool UiSceneSettings::ReplaceTemplate(base::TypeKey type, const WindowTemplate& replacement, bool isTablet) {
    auto& list = Own(isTablet).UiTemplates;
    // Stops at the first set entry of the type. There is no fallback to the other device here: a
    // type listed just for phones is found by GetTemplate with isTablet true, yet replacing it
    // with isTablet true returns false.
    for (auto& t : list)
        if (t && t.type == type) {
            t = replacement;
            return true;
        }
    return false;
}

bool UiSceneSettings::ReplaceViewController(base::TypeKey type, const WindowTemplate& replacement, bool isTablet) {
    auto& own = Own(isTablet);
    return ReplaceAt(own.ViewControllers, own.FindViewControllerIndex(type), replacement);
}

// Takes no orientation, so of several views of one type the first in the list is overwritten and
// the later ones stay.
bool UiSceneSettings::ReplaceView(base::TypeKey type, const WindowTemplate& replacement, bool isTablet) {
    auto& own = Own(isTablet);
    return ReplaceAt(own.Windows, own.FindViewIndex(type), replacement);
}

std::vector<WindowTemplate> UiSceneSettings::GetAllVc(bool isTablet) const {
    return SetOnly(Own(isTablet).ViewControllers);
}
std::vector<WindowTemplate> UiSceneSettings::GetAllView(bool isTablet) const { return SetOnly(Own(isTablet).Windows); }
std::vector<WindowTemplate> UiSceneSettings::GetAllTemplates(bool isTablet) const {
    return SetOnly(Own(isTablet).UiTemplates);
}

WindowTemplate UiSceneSettingsAggregate::GetViewController(base::TypeKey type, bool isTablet) const {
    // A member finishes its own fallback between devices before the next is asked, so for a tablet
    // request a phone template in the first member wins over a tablet template in the second.
    for (auto* m : members_)
        if (m)
            if (auto t = m->GetViewController(type, isTablet)) return t;
    return {};
}

WindowTemplate UiSceneSettingsAggregate::GetTemplate(base::TypeKey type, bool isTablet) const {
    for (auto* m : members_)
        if (m)
            if (auto t = m->GetTemplate(type, isTablet)) return t;
    return {};
}

WindowTemplate UiSceneSettingsAggregate::GetView(base::TypeKey type, bool isTablet,
                                                 ZellScreenOrientation orientation) const {
    for (auto* m : members_)
        if (m)
            if (auto t = m->GetView(type, isTablet, orientation)) return t;
    return {};
}

bool UiSceneSettingsAggregate::ReplaceTemplate(base::TypeKey type, const WindowTemplate& r, bool isTablet) {
    // The return ends the loop at the first member that accepts, so the same type in later members
    // keeps its old template.
    for (auto* m : members_)
        if (m && m->ReplaceTemplate(type, r, isTablet)) return true;
    return false;
}

bool UiSceneSettingsAggregate::ReplaceViewController(base::TypeKey type, const WindowTemplate& r, bool isTablet) {
    for (auto* m : members_)
        if (m && m->ReplaceViewController(type, r, isTablet)) return true;
    return false;
}

bool UiSceneSettingsAggregate::ReplaceView(base::TypeKey type, const WindowTemplate& r, bool isTablet) {
    for (auto* m : members_)
        if (m && m->ReplaceView(type, r, isTablet)) return true;
    return false;
}

std::vector<WindowTemplate> UiSceneSettingsAggregate::GetAllVc(bool isTablet) const {
    std::vector<WindowTemplate> all;
    // Results are appended in member order without removing duplicates: a type held by two members
    // appears twice.
    for (auto* m : members_)
        if (m) std::ranges::copy(m->GetAllVc(isTablet), std::back_inserter(all));
    return all;
}

std::vector<WindowTemplate> UiSceneSettingsAggregate::GetAllView(bool isTablet) const {
    std::vector<WindowTemplate> all;
    for (auto* m : members_)
        if (m) std::ranges::copy(m->GetAllView(isTablet), std::back_inserter(all));
    return all;
}

std::vector<WindowTemplate> UiSceneSettingsAggregate::GetAllTemplates(bool isTablet) const {
    std::vector<WindowTemplate> all;
    for (auto* m : members_)
        if (m) std::ranges::copy(m->GetAllTemplates(isTablet), std::back_inserter(all));
    return all;
}

}  // namespace ui
