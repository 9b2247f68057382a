/*
 * Holds a level cell's template references together with the state derived from its progress.
 * Initialize comes first, as Select and the accessors rely on the level data and target scale it
 * stores; Resize scales the whole cell separately, so it does not disturb the icon's pulse.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/events_postcard/Data/PostcardRecords.hpp"
#include "modules/events_postcard/ui/PostcardLevelViewSettings.hpp"

namespace events_postcard {

class PostcardLevelProgressBar;
class PostcardStageView;

// One level of the playing card: its look tells the level's state, an in-progress level carries
// a ring, the selected cell pulses, and a click reports the cell.
class PostcardLevelView : public engine::Component {
public:
    // A cell is drawn for 80 × 80 units and scaled to its size.
    static constexpr float _RelativeSize = 0.0125f;

    // Shared and read-only, so many cells can use one settings object; when null, the built-in
    // defaults apply.
    std::shared_ptr<const PostcardLevelViewSettings> _viewSettings;
    engine::Ref<engine::GameObject> _levelAllObject;
    engine::Ref<engine::GameObject> _border;
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Button> _button;
    // The ring's template name.
    std::string _progressBarTemplate;
    engine::Ref<engine::RectTransform> _progressBarParent;

    void Initialize(const PostcardLevelProgressData& levelData, PostcardStageView* parent,
                    std::function<void(PostcardLevelView*)> onLevelClick);
    void Select(bool select);
    void ApplyViewSettings(const PostcardLevelProgressData& levelData);
    void SetViewSettings(std::uint32_t difficulty);
    void SetBackground(std::uint32_t bgId);
    void Resize(engine::Vector2 cellSize);

    const PostcardLevelProgressData& Level() const noexcept { return Level_; }
    PostcardStageView* Parent() const noexcept { return Parent_; }
    // Turns false when Initialize finds progress on a level that is neither locked nor complete.
    bool IsNewLevel() const noexcept { return IsNewLevel_; }
    // The icon's rectangle, or null if the cell has no icon.
    engine::RectTransform* LockerRt() const;
    engine::Transform* ProgressBarTransform() const;
    // Vertical scale last given by Resize, or 1 without a level object.
    float CellScale() const;
    PostcardLevelProgressBar* ProgressBar() const;
    bool IsPulsing() const { return _selection.IsActive(); }
    engine::Vector3 TargetScale() const noexcept { return _targetScale; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    const PostcardLevelViewSettings& Settings() const;

    std::function<void(PostcardLevelView*)> _onLevelClick;
    // Stays null until the level is started and its template can be made, so ProgressBar() and
    // ProgressBarTransform() can return null.
    engine::Ref<PostcardLevelProgressBar> _progressBar;
    engine::Tween _selection;
    // The icon's resting scale, from which the pulse starts and to which Select returns it.
    engine::Vector3 _targetScale{1, 1, 1};
    PostcardLevelProgressData Level_;
    // Borrowed from the caller of Initialize, which has to keep it alive while the cell refers to
    // it.
    PostcardStageView* Parent_ = nullptr;
    bool IsNewLevel_ = true;
    bool clickBound_ = false;
};

}  // namespace events_postcard
