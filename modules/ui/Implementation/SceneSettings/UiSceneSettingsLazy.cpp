/*
 * Looks up and replaces window templates by class, in separate phone and tablet lists. Each entry
 * pairs a template with a class name recorded by SetObject, and searches resolve that recorded
 * name, not the template's current type. Lookups try the requested device's lists first and fall
 * back to the other device's, while replacements and full listings stay with the requested device.
 * A replacement changes just the template, so CollectData has to run before searches follow the
 * new class and orientation.
 */
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsLazy.hpp"

namespace ui {

namespace {
// The first match in list order wins, so an earlier entry of a derived class hides a later one
// when their common base is asked for. A result of -1 means no match, which At and the replacing
// methods rely on.
template <class Entry>
int FindIndex(const std::vector<Entry>& list, base::TypeKey type) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].IsSuitable(type)) return static_cast<int>(i);
    return -1;
}
// A negative index gives an empty template, which tests false and lets the caller try the other
// device. Other indexes must come from a search of the same, unchanged list.
template <class Entry>
WindowTemplate At(const std::vector<Entry>& list, int index) {
    return index < 0 ? WindowTemplate{} : list[static_cast<std::size_t>(index)].View();
}
template <class Entry>
std::vector<WindowTemplate> AllOf(const std::vector<Entry>& list) {
    // The copies keep list order and include entries whose template is not set, so an element of
    // the result may test false.
    std::vector<WindowTemplate> all;
    for (const auto& entry : list) all.push_back(entry.View());
    return all;
}
template <class Entry>
void Repoint(std::vector<Entry>& list, const WindowTemplate& replacement, int index) {
    // An index outside the list is ignored: with three entries, both 3 and -1 leave everything as
    // it was.
    if (index >= 0 && static_cast<std::size_t>(index) < list.size())
        list[static_cast<std::size_t>(index)].SetView(replacement);
}
}  // namespace

void ViewData::SetObject(const WindowTemplate& object) {
    Object = object;
    TypeStr = object.type ? object.type.FullName() : std::string();
}

bool ViewData::IsSuitable(base::TypeKey type) const {
    // An unset template, an empty recorded name or a name that WindowTypes cannot find makes the
    // entry unsuitable for every type.
    if (!Object || TypeStr.empty()) return false;
    const base::TypeKey recorded = WindowTypes::Find(TypeStr);
    return recorded && WindowTypes::IsA(recorded, type);
}

void ViewDataWindow::SetObject(const WindowTemplate& object) {
    ViewData::SetObject(object);
    Orientation = object.orientation;
}

bool ViewDataWindow::IsSuitable(base::TypeKey type, ZellScreenOrientation orientation) const {
    // Each requested flag must be covered, so a Portrait entry refuses Portrait and Landscape
    // together, while an entry with both accepts either one.
    if ((static_cast<int>(orientation) & ~static_cast<int>(Orientation)) != 0) return false;
    return IsSuitable(type);
}

int DeviceTemplatesLazy::FindViewControllerIndex(base::TypeKey type) const { return FindIndex(ViewControllers, type); }
int DeviceTemplatesLazy::FindObjectIndex(base::TypeKey type) const { return FindIndex(Objects, type); }

int DeviceTemplatesLazy::FindViewIndex(base::TypeKey type, ZellScreenOrientation orientation) const {
    for (std::size_t i = 0; i < Views.size(); ++i)
        if (Views[i].IsSuitable(type, orientation)) return static_cast<int>(i);
    // No entry covers the orientation, so a lone Landscape view still answers a Portrait request
    // instead of leaving the window without a view.
    return FindIndex(Views, type);
}

WindowTemplate DeviceTemplatesLazy::GetView(base::TypeKey type, ZellScreenOrientation orientation) const {
    return At(Views, FindViewIndex(type, orientation));
}
WindowTemplate DeviceTemplatesLazy::GetViewController(base::TypeKey type) const {
    return At(ViewControllers, FindViewControllerIndex(type));
}
WindowTemplate DeviceTemplatesLazy::FindObject(base::TypeKey type) const {
    WindowTemplate found = At(Objects, FindObjectIndex(type));
    // The recorded name picked the entry, but ReplaceObject may since have put in a template of
    // another class. Checking the current type keeps that one from being returned for the old
    // class.
    return found.Matches(type) ? found : WindowTemplate{};
}
std::vector<WindowTemplate> DeviceTemplatesLazy::GetAllVc() const { return AllOf(ViewControllers); }
std::vector<WindowTemplate> DeviceTemplatesLazy::GetAllViews() const { return AllOf(Views); }
std::vector<WindowTemplate> DeviceTemplatesLazy::GetAllObjects() const { return AllOf(Objects); }
void DeviceTemplatesLazy::ReplaceView(const WindowTemplate& view, int index) { Repoint(Views, view, index); }
void DeviceTemplatesLazy::ReplaceViewController(const WindowTemplate& viewController, int index) {
    Repoint(ViewControllers, viewController, index);
}
void DeviceTemplatesLazy::ReplaceObject(const WindowTemplate& object, int index) { Repoint(Objects, object, index); }

void DeviceTemplatesLazy::CollectData() {
    // SetObject writes to entry.Object, so it gets a temporary copy and never reads from the field
    // it is assigning. Unset entries are skipped and keep their recorded name.
    for (auto& entry : Views)
        if (entry.Object) entry.SetObject(WindowTemplate(entry.Object));
    for (auto& entry : ViewControllers)
        if (entry.Object) entry.SetObject(WindowTemplate(entry.Object));
    for (auto& entry : Objects)
        if (entry.Object) entry.SetObject(WindowTemplate(entry.Object));
}

void DeviceTemplatesLazy::Clear() {
    Views.clear();
    ViewControllers.clear();
    Objects.clear();
}

WindowTemplate UiSceneSettingsLazy::GetViewController(base::TypeKey type, bool isTablet) const {
    if (auto found = Own(isTablet).GetViewController(type)) return found;
    return Other(isTablet).GetViewController(type);
}

WindowTemplate UiSceneSettingsLazy::GetTemplate(base::TypeKey type, bool isTablet) const {
    if (auto found = Own(isTablet).FindObject(type)) return found;
    return Other(isTablet).FindObject(type);
}

WindowTemplate UiSceneSettingsLazy::GetView(base::TypeKey type, bool isTablet,
                                            ZellScreenOrientation orientation) const {
    if (auto found = Own(isTablet).GetView(type, orientation)) return found;
    return Other(isTablet).GetView(type, orientation);
}

bool UiSceneSettingsLazy::ReplaceTemplate(base::TypeKey, const WindowTemplate& replacement, bool isTablet) {
    auto& own = Own(isTablet);
    const int index = own.FindObjectIndex(replacement.type);
    // A miss adds nothing: false says this device has no entry to repoint, even if the other
    // device has one.
    if (index < 0) return false;
    own.ReplaceObject(replacement, index);
    return true;
}

bool UiSceneSettingsLazy::ReplaceViewController(base::TypeKey type, const WindowTemplate& replacement, bool isTablet) {
    auto& own = Own(isTablet);
    const int index = own.FindViewControllerIndex(type);
    if (index < 0) return false;
    own.ReplaceViewController(replacement, index);
    return true;
}

bool UiSceneSettingsLazy::ReplaceView(base::TypeKey type, const WindowTemplate& replacement, bool isTablet) {
    auto& own = Own(isTablet);
    // With separate Portrait and Landscape entries the Portrait one is replaced; a Landscape entry
    // is reached only when no entry of the type covers Portrait.
    const int index = own.FindViewIndex(type, ZellScreenOrientation::Portrait);
    if (index < 0) return false;
    own.ReplaceView(replacement, index);
    return true;
}

std::vector<WindowTemplate> UiSceneSettingsLazy::GetAllVc(bool isTablet) const { return Own(isTablet).GetAllVc(); }
std::vector<WindowTemplate> UiSceneSettingsLazy::GetAllView(bool isTablet) const { return Own(isTablet).GetAllViews(); }
std::vector<WindowTemplate> UiSceneSettingsLazy::GetAllTemplates(bool isTablet) const {
    return Own(isTablet).GetAllObjects();
}

}  // namespace ui
