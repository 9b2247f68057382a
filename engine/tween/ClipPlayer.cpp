/*
 * Keeps one process-wide table of clip builders by name, from which each player builds a fresh
 * sequence for its own object on Play.
 */
#include "engine/tween/ClipPlayer.hpp"

#include <map>

#include "engine/core/GameObject.hpp"

namespace engine {

namespace {

std::map<std::string, ClipPlayer::ClipBuilder, std::less<>>& Clips() {
    // Created on first use, so registering from another file's static initialiser works.
    static std::map<std::string, ClipPlayer::ClipBuilder, std::less<>> clips;
    return clips;
}

}  // namespace

void ClipPlayer::RegisterClip(std::string name, ClipBuilder builder) { Clips()[std::move(name)] = std::move(builder); }

bool ClipPlayer::HasClip(std::string_view name) { return Clips().find(name) != Clips().end(); }

void ClipPlayer::UnregisterClip(std::string_view name) {
    const auto found = Clips().find(name);
    if (found != Clips().end()) Clips().erase(found);
}

bool ClipPlayer::Play(std::string_view name) {
    const auto found = Clips().find(name);
    if (found == Clips().end() || !found->second) return false;
    // Comes after the lookup, so an unknown name or empty builder leaves the running clip
    // untouched.
    Stop();
    sequence_ = found->second(*gameObject());
    sequence_.SetLink(gameObject());
    current_ = std::string(name);
    return true;
}

void ClipPlayer::Stop() {
    if (sequence_.IsActive()) sequence_.Kill(false);
    sequence_ = {};
    current_.clear();
}

}  // namespace engine
