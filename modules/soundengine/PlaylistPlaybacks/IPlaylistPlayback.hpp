#pragma once

#include <deque>
#include <vector>

#include "modules/soundengine/Models.hpp"

namespace soundengine {

class IPlaylistPlayback {
public:
    virtual ~IPlaylistPlayback() = default;
    virtual const AudioClipModel& Next() = 0;
};

// 1, 2, ..., n, 1, 2, ... from the first clip. The clip list must not be empty.
class DefaultPlaylistPlayback final : public IPlaylistPlayback {
public:
    explicit DefaultPlaylistPlayback(const std::vector<AudioClipModel>& models) : models_(models) {}
    const AudioClipModel& Next() override;

private:
    const std::vector<AudioClipModel>& models_;
    std::size_t currentIndex_ = 0;
};

// Passes over its own copy of the clips, reshuffling the previous pass's order before each one.
// The clip list must not be empty.
class ShufflePlaylistPlayback final : public IPlaylistPlayback {
public:
    explicit ShufflePlaylistPlayback(const std::vector<AudioClipModel>& models);
    const AudioClipModel& Next() override;

private:
    void Reset();

    std::vector<AudioClipModel> models_;
    std::deque<std::size_t> currentQueue_;  // positions in models_
    AudioClipModel current_;
};

}  // namespace soundengine
