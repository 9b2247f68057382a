#include "modules/soundengine/Extensions/IListExtensions.hpp"
#include "modules/soundengine/PlaylistPlaybacks/IPlaylistPlayback.hpp"

namespace soundengine {

const AudioClipModel& DefaultPlaylistPlayback::Next() {
    const AudioClipModel& model = models_[currentIndex_];
    currentIndex_ = (currentIndex_ + 1) % models_.size();
    return model;
}

ShufflePlaylistPlayback::ShufflePlaylistPlayback(const std::vector<AudioClipModel>& models) : models_(models) {
    Reset();
}

void ShufflePlaylistPlayback::Reset() {
    IListExtensions::Shuffle(models_);
    currentQueue_.clear();
    for (std::size_t i = 0; i < models_.size(); ++i) currentQueue_.push_back(i);
}

const AudioClipModel& ShufflePlaylistPlayback::Next() {
    if (currentQueue_.empty()) Reset();
    // A copy: the next reshuffle moves the clips of models_ while the caller may still hold this one.
    current_ = models_[currentQueue_.front()];
    currentQueue_.pop_front();
    return current_;
}

}  // namespace soundengine
