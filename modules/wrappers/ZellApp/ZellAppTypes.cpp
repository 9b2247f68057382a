/*
 * Converts app and session states to and from the names used in native messages. One table per
 * enum serves both directions, so a name that is written out can also be read back.
 */
#include <array>
#include <utility>

#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace wrappers {
namespace {

// A member added to the enum needs an entry here; without one its name is empty and its text is
// not recognized.
constexpr std::array<std::pair<ZellAppState, std::string_view>, 2> kAppStates{{
    {ZellAppState::background, "background"},
    {ZellAppState::foreground, "foreground"},
}};
constexpr std::array<std::pair<ZellSessionState, std::string_view>, 4> kSessionStates{{
    {ZellSessionState::started, "started"},
    {ZellSessionState::merged, "merged"},
    {ZellSessionState::may_stop, "may_stop"},
    {ZellSessionState::stopped, "stopped"},
}};

// A linear search is enough for so few entries. The returned view points at a string literal, so
// it stays valid after the call.
template <class T, std::size_t N>
std::string_view NameOf(const std::array<std::pair<T, std::string_view>, N>& table, T value) noexcept {
    for (const auto& [member, name] : table)
        if (member == value) return name;
    return {};
}

// Needs the whole text to match: "merged" is found, "Merged" or "merged " is not.
template <class T, std::size_t N>
std::optional<T> MemberNamed(const std::array<std::pair<T, std::string_view>, N>& table,
                             std::string_view text) noexcept {
    for (const auto& [member, name] : table)
        if (name == text) return member;
    return std::nullopt;
}

}  // namespace

std::string_view ToString(ZellAppState state) noexcept { return NameOf(kAppStates, state); }
std::string_view ToString(ZellSessionState state) noexcept { return NameOf(kSessionStates, state); }
std::optional<ZellAppState> ParseZellAppState(std::string_view name) noexcept { return MemberNamed(kAppStates, name); }
std::optional<ZellSessionState> ParseZellSessionState(std::string_view name) noexcept {
    return MemberNamed(kSessionStates, name);
}

}  // namespace wrappers
