/*
 * Keeps one process-wide list of window, view and template types and answers lookups in it by full
 * name, by key and by declared base. The public functions take the mutex and then call the helpers
 * ending in Locked, which must not take it again because std::mutex is not recursive. It also
 * turns an orientation into its name.
 */
#include "modules/ui/ZellUI/WindowTypes.hpp"

#include <deque>
#include <mutex>

namespace ui {

namespace {
std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}
// A deque, since push_back there leaves existing elements in place, so the pointers Describe
// returns after releasing the lock survive later additions.
std::deque<WindowTypes::Info>& Infos() {
    static std::deque<WindowTypes::Info> infos;
    return infos;
}
const WindowTypes::Info* FindLocked(base::TypeKey type) {
    for (const auto& info : Infos())
        if (info.type == type) return &info;
    return nullptr;
}
bool IsALocked(base::TypeKey type, base::TypeKey of, int depth) {
    if (!type || !of) return false;
    if (type == of) return true;
    // Ends the walk if declared bases form a loop.
    if (depth > 32) return false;
    const auto* info = FindLocked(type);
    if (!info) return false;
    for (const auto& base : info->bases)
        if (IsALocked(base, of, depth + 1)) return true;
    return false;
}
}  // namespace

const char* ToString(ZellScreenOrientation orientation) noexcept {
    switch (orientation) {
        case ZellScreenOrientation::Nothing: return "Nothing";
        case ZellScreenOrientation::Portrait: return "Portrait";
        case ZellScreenOrientation::Landscape: return "Landscape";
        case ZellScreenOrientation::Everything: return "Everything";
    }
    return "Nothing";
}

void WindowTypes::Add(Info info) {
    std::lock_guard lock(Lock());
    // The first entry for a key wins and a repeated one is dropped.
    if (!FindLocked(info.type)) Infos().push_back(std::move(info));
}

base::TypeKey WindowTypes::Find(std::string_view fullName) {
    std::lock_guard lock(Lock());
    for (const auto& info : Infos())
        if (info.type.FullName() == fullName) return info.type;
    return {};
}

const WindowTypes::Info* WindowTypes::Describe(base::TypeKey type) {
    std::lock_guard lock(Lock());
    return FindLocked(type);
}

bool WindowTypes::IsA(base::TypeKey type, base::TypeKey of) {
    std::lock_guard lock(Lock());
    return IsALocked(type, of, 0);
}

}  // namespace ui
