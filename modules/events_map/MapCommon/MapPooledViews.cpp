/*
 * Shows layout records through reusable views for levels, nodes, background objects and stage
 * bridges, and sets up the backdrop behind them. A view is first initialized with settings common
 * to its kind, then bound to a record on activation and released from it on deactivation, many
 * times over. A level passes its state on to its badge, progress ring and look; a bridge passes
 * its lock state to the locker and the scroll position to the clouds. Running tweens are kept in
 * members, so that a new state or a return to the pool can stop them.
 */
#include "modules/events_map/MapCommon/MapPooledViews.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/uielements/UI/Gradients/UIGradient.hpp"

namespace events_map {

using engine::Vector2;

// Moves a rect vertically and keeps its x; a null rect is ignored.
void RectTransformExt::SetAnchoredPositionY(engine::RectTransform* rt, float y) {
    if (!rt) return;
    rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}

namespace {
float AnchorX(MapLevelAnchor anchor) {
    return anchor == MapLevelAnchor::Left ? 0.0f : anchor == MapLevelAnchor::Middle ? 0.5f : 1.0f;
}
// Touches the object only when its own flag differs, so repeated state updates cause no needless
// activation. Null is ignored.
void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}
}  // namespace

// ---- badge -----------------------------------------------------------------------------------

engine::Image* MapLevelPooledBadgeController::MakeImage(engine::GameObject* on) {
    // An image already on the object is reused, and the drawing flags are set on it either way.
    auto* image = on->GetComponent<engine::Image>();
    if (!image) image = on->AddComponent<engine::Image>();
    image->SetPreserveAspect(true);
    image->SetUseSpriteMesh(true);
    image->SetMaskable(true);
    // The badge is decoration, so it stays out of hit tests and leaves taps to the button.
    image->SetRaycastTarget(false);
    return image;
}

// The image components are made when a sprite first arrives, so a view that never meets a medal
// builds none. A null sprite leaves the old picture in place, but the badge is then hidden and it
// is not seen.
void MapLevelPooledBadgeController::PooledActivate(const MapSprite& sprite, bool isShow) {
    if (sprite) {
        if (!_badgeImage && _icon) {
            _badgeImage = MakeImage(_icon.Get());
            // The shadow looks the same for every medal, so it is filled once, along with the
            // icon's image.
            if (_shadow) {
                auto* shadow = MakeImage(_shadow.Get());
                shadow->SetColor(_settings.MedalsBadgeShadowColor);
                shadow->SetSprite(_settings.MedalsBadgeShadow);
            }
        }
        if (_badgeImage) _badgeImage->SetSprite(sprite);
    }
    SetState(isShow && sprite != nullptr, false);
}

// Only hiding a visible badge can be animated. Showing it, an unanimated change, a badge already
// hidden or a missing rect all take effect at once and call onDone before returning, so callers
// must be ready for the callback during the call as well as after it.
void MapLevelPooledBadgeController::SetState(bool isShow, bool isAnimated, std::function<void()> onDone) {
    // Without this, an earlier hide could finish later and switch off a badge that has just been
    // shown.
    if (_sequence) _sequence.Kill();
    _sequence = {};
    _isShow = isShow;
    if (isShow || !isAnimated || !_badge || !_badge->activeSelf() || !_rt) {
        SetActive(_badge.Get(), isShow);
        if (onDone) onDone();
        return;
    }
    auto* rt = _rt.Get();
    _sequence = engine::Tweens::Sequence();
    // With the defaults the badge rises from -33 to -23 in 0.3 s and then shrinks to nothing in
    // another 0.3 s, so onDone comes after about 0.6 s.
    _sequence.Append(
        engine::DOAnchorPosY(rt, _settings.UpPositionFinish, _settings.UpDuration).SetEase(_settings.UpEase));
    _sequence.Append(engine::DOScale(rt, 0.0f, _settings.ScaleDuration).SetEase(_settings.ScaleEase));
    // Once out of sight, the rect goes back to its resting height and full size; the next show
    // would otherwise bring up a badge of scale 0.
    _sequence.AppendCallback([this, rt] {
        SetActive(_badge.Get(), false);
        RectTransformExt::SetAnchoredPositionY(rt, _settings.UpPositionStart);
        rt->SetLocalScale({1, 1, 1});
    });
    _sequence.SetUpdate(true).SetLink(gameObject()).OnComplete([this, onDone = std::move(onDone)] {
        _sequence = {};
        if (onDone) onDone();
    });
}

void MapLevelPooledBadgeController::PooledDeactivate() {
    if (_sequence) _sequence.Kill();
    _sequence = {};
    SetActive(_badge.Get(), false);
    // The view may go back to the pool halfway through a hide, so height and scale are restored
    // here as well.
    if (auto* rt = _rt.Get()) {
        RectTransformExt::SetAnchoredPositionY(rt, _settings.UpPositionStart);
        rt->SetLocalScale({1, 1, 1});
    }
}

void MapLevelPooledBadgeController::OnDestroy() {
    if (_sequence) _sequence.Kill();
}

// ---- progress bar ----------------------------------------------------------------------------

void MapLevelPooledProgressBar::Initialize() {
    // Direction and origin are read from the bar itself, so the dots turn the same way as the fill
    // grows.
    if (auto* bar = _loadingBar.Get()) {
        _isClockwise = bar->fillClockwise();
        _origin = bar->fillOrigin();
    }
    // Each step of the origin is a quarter turn: origin 0 starts at 180 degrees, origin 2 at 360.
    _startAngle = static_cast<float>(_origin) * 90 + 180;
    for (auto* dot : {_dotStatic.Get(), _dotDynamic.Get()})
        if (dot) dot->SetLocalRotationZ(_startAngle);
}

void MapLevelPooledProgressBar::SetProgress(float value) {
    // NaN and infinity count as no progress, which keeps them out of the fill and the angle.
    if (!std::isfinite(value)) value = 0;
    // Values above the limit are held at it unless they are within 0.0001 of 1, so a full ring
    // means real completion. With a limit of 0.95, 0.98 is shown as 0.95, while 1 passes
    // unchanged.
    if (value > _VisualProgressLimit && std::abs(value - 1) > 0.0001f) value = _VisualProgressLimit;
    if (auto* bar = _loadingBar.Get()) bar->SetFillAmount(value);
    if (auto* dot = _dotDynamic.Get()) dot->SetLocalRotationZ(GetAngle(value));
}

// A clockwise fill lowers the angle. From a start of 180, a progress of 0.25 gives 90 clockwise
// and 270 the other way.
float MapLevelPooledProgressBar::GetAngle(float value) const {
    return _isClockwise ? _startAngle - 360 * value : _startAngle + 360 * value;
}

// The namespace picks the free helper; a plain call would find this method and recurse or fail to
// match.
void MapLevelPooledProgressBar::SetActive(bool isActive) { events_map::SetActive(gameObject(), isActive); }

// The front colour goes to the fill and both dots, so the ends match the arc; the back colour goes
// to the track alone.
void MapLevelPooledProgressBar::SetColor(engine::Color color, bool isFront) {
    if (!isFront) {
        if (auto* back = _background.Get()) back->SetColor(color);
        return;
    }
    if (auto* bar = _loadingBar.Get()) bar->SetColor(color);
    for (auto* dot : {_dotStatic.Get(), _dotDynamic.Get()})
        if (dot)
            if (auto* image = dot->gameObject()->GetComponentInChildren<engine::Image>(true)) image->SetColor(color);
}

// ---- level looks -----------------------------------------------------------------------------

void MapLevelPooledStateConfigurator::Configure(const MapLevelPooledStateConfiguratorSettings& s,
                                                MapLevelPooledStateConfiguratorData& data) {
    // Writes one state's whole look. The same view shows different states in turn, so every value
    // is set anew and parts the state lacks are switched off; anything skipped would carry over
    // from the last look.
    if (auto* content = data.Content.Get()) {
        auto* rt = engine::RectTransform::Of(content->transform());
        // With stretched anchors the size is added to the parent's: {0, 0} fills it, {-10, -10} is
        // 10 smaller each way. With centred anchors it is the image's own size.
        if (s.ContentIsFitInParent) {
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({1, 1});
        } else {
            rt->SetAnchorMin({0.5f, 0.5f});
            rt->SetAnchorMax({0.5f, 0.5f});
        }
        rt->SetSizeDelta(s.ContentSize);
        content->SetSprite(s.ContentSprite);
        content->SetType(engine::Image::Type::Simple);
        content->SetUseSpriteMesh(true);
        content->SetColor(s.ContentColor);
    }
    auto configure = [](engine::Image* image, const MapSprite& sprite, Vector2 size, engine::Color color) {
        // A view without a holder for this part gets no image, and the part is then left out.
        if (!image) return;
        auto* rt = engine::RectTransform::Of(image->transform());
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetSizeDelta(size);
        image->SetSprite(sprite);
        image->SetColor(color);
    };
    // Asking for the image creates and shows it, so this is done just for states that use it.
    if (s.HasInner) configure(data.GetOrCreateInner(), s.InnerSprite, s.InnerSize, s.InnerColor);
    else data.DisableInner();
    if (s.HasInnerSub) configure(data.GetOrCreateInnerSub(), s.InnerSubSprite, s.InnerSubSize, s.InnerSubColor);
    else data.DisableInnerSub();
    if (s.HasText) {
        // The label is filled from TextData, so the caller has to set that before calling
        // Configure.
        if (auto* text = data.GetOrCreateText()) text->SetText(data.TextData);
    } else {
        data.DisableText();
    }
}

// ---- level view ------------------------------------------------------------------------------

void MapLevelPooledVc::Initialize(const MapLevelPooledSettingsCommon& settings) {
    // The view keeps its own copy, so later state changes can read the settings without the
    // caller's object.
    _settings = std::make_shared<const MapLevelPooledSettingsCommon>(settings);
    // Finds or builds the image of one part: a missing holder gives null, the first call makes the
    // child, and later calls show the same child again.
    auto makeImage = [](engine::Ref<engine::RectTransform>& holder,
                        engine::Ref<engine::Image>& image) -> engine::Image* {
        if (!holder) return nullptr;
        SetActive(holder->gameObject(), true);
        if (!image) {
            auto* object = engine::GameObject::Create("Image", holder->gameObject());
            object->AddComponent<engine::RectTransform>();
            auto* made = object->AddComponent<engine::Image>();
            made->SetType(engine::Image::Type::Simple);
            made->SetRaycastTarget(false);
            made->SetUseSpriteMesh(true);
            image = made;
        }
        SetActive(image->gameObject(), true);
        return image.Get();
    };
    auto disable = [](engine::Ref<engine::Image>& image) {
        if (image) SetActive(image->gameObject(), false);
    };
    // The configurator works on the view through this record alone. The closures capture this, so
    // they must not be called once the view is gone.
    _configuratorData.Content = _contentImage;
    _configuratorData.GetOrCreateInner = [this, makeImage] { return makeImage(_innerImageHolder, _innerImage); };
    _configuratorData.DisableInner = [this, disable] { disable(_innerImage); };
    _configuratorData.GetOrCreateInnerSub = [this, makeImage] {
        return makeImage(_innerSubImageHolder, _innerSubImage);
    };
    _configuratorData.DisableInnerSub = [this, disable] { disable(_innerSubImage); };
    _configuratorData.GetOrCreateText = [this]() -> engine::Label* {
        // The label is made once, on first need. With no parent, no name or no such template there
        // is none, and the state is shown without text.
        if (!_textInstance && _textParent && !_settings->TextTemplate.empty() &&
            engine::Resources::HasTemplate(_settings->TextTemplate)) {
            auto* object = engine::Resources::Instantiate(_settings->TextTemplate, _textParent->gameObject());
            if (auto* rt = engine::RectTransform::Of(object->transform())) rt->SetSizeDelta({0, 0});
            _textInstance = object->GetComponent<engine::Label>();
        }
        if (!_textInstance) return nullptr;
        SetActive(_textInstance->gameObject(), true);
        return _textInstance.Get();
    };
    _configuratorData.DisableText = [this] {
        if (_textInstance) SetActive(_textInstance->gameObject(), false);
    };
    if (auto* badge = _badge.Get()) badge->Initialize(settings.BadgeSettings);
    if (auto* bar = _progressBar.Get()) bar->Initialize();
    // Listening for the view's whole life: a tap does nothing while the view has no record, and
    // the pool's hand-outs add and remove no listener.
    if (auto* button = _button.Get(); button && !clickToken_) clickToken_ = button->onClick.Add([this] { OnClick(); });
    // Until this is set, SetState notes the state and shows or hides the view but leaves its look
    // alone, because the closures above do not exist yet.
    _isInitialized = true;
}

// The record must not be null. The badge is shown before the state is applied, because SetState
// hides it again for a done level; the other order would leave a medal there.
void MapLevelPooledVc::PooledActivate(std::shared_ptr<MapLevelPooledData> data) {
    _data = std::move(data);
    if (auto* badge = _badge.Get()) badge->PooledActivate(_data->BadgeSprite, true);
    Place();
    SetState(_data->State, false);
}

void MapLevelPooledVc::Place() {
    auto* rt = _rt.Get();
    if (!rt) return;
    // Anchor and pivot share this x and have y 0, so Position is the offset of the matching bottom
    // point. With Right, an x of -20 puts the view's right edge 20 inside the parent's.
    const float x = AnchorX(_data->Positioning);
    rt->SetAnchorMin({x, 0});
    rt->SetAnchorMax({x, 0});
    rt->SetPivot({x, 0});
    rt->SetAnchoredPosition(_data->Position);
}

void MapLevelPooledVc::PooledDeactivate() {
    // Dropping the record makes a late tap do nothing. _state is left alone, so the next SetState
    // can tell that a pulse may have left the scale changed.
    _data.reset();
    KillPulse();
    if (auto* badge = _badge.Get()) badge->PooledDeactivate();
}

void MapLevelPooledVc::KillPulse() {
    if (_pulseTween) _pulseTween.Kill();
    _pulseTween = {};
}

// Only Done makes use of isAnimated, for the badge's exit. The callback therefore runs before this
// returns, except when a visible badge is being animated away.
void MapLevelPooledVc::SetState(MapLevelStateType stateType, bool isAnimated,
                                std::function<void()> onAnimationCallback) {
    KillPulse();
    // The pulse can be stopped at any size between 1 and its peak, so the scale is put back before
    // the next state begins.
    if (_state == MapLevelStateType::Current)
        if (auto* states = _statesParent.Get()) states->SetLocalScale({1, 1, 1});
    _state = stateType;
    auto* button = _button.Get();
    auto setInteractable = [button](bool value) {
        if (button && button->interactable() != value) button->SetInteractable(value);
    };
    if (stateType == MapLevelStateType::Hidden) {
        SetActive(gameObject(), false);
        setInteractable(false);
        if (onAnimationCallback) onAnimationCallback();
        return;
    }
    SetActive(gameObject(), true);
    // Even without a look to apply, the callback is run, so a caller waiting for it is not left
    // hanging.
    if (!_isInitialized) {
        if (onAnimationCallback) onAnimationCallback();
        return;
    }
    auto* bar = _progressBar.Get();
    switch (stateType) {
        case MapLevelStateType::Locked:
            MapLevelPooledStateConfigurator::Configure(_settings->StateLocked, _configuratorData);
            if (bar) bar->SetActive(false);
            setInteractable(false);
            if (onAnimationCallback) onAnimationCallback();
            break;
        case MapLevelStateType::Current: {
            // Indexes start at 0 and the shown numbers at 1, so IndexGlobal 11 reads "12". The
            // text is stored before Configure, which copies it to the label.
            const std::uint32_t number = _data ? _data->IndexGlobal + 1 : 0;
            _configuratorData.TextData = std::to_string(number);
            MapLevelPooledStateConfigurator::Configure(_settings->StateCurrent, _configuratorData);
            const float progress = _data ? _data->Progress : 0;
            if (bar) {
                // No progress hides the ring instead of showing an empty one.
                bar->SetActive(progress != 0);
                if (progress != 0) bar->SetProgress(progress);
            }
            // The button stays off when the record has no callback, even though the level is
            // current.
            setInteractable(_data && _data->HasClick());
            // An endless pulse: with the defaults it grows to about 1.17 in 0.6 s and takes as
            // long to shrink. The handle is kept because it never ends by itself and must be
            // killed.
            if (auto* states = _statesParent.Get())
                _pulseTween = engine::DOScale(states, _settings->AnimationScaleValue, _settings->AnimationScaleDuration)
                                  .SetEase(_settings->AnimationScaleEase)
                                  .SetLoops(-1, engine::LoopType::Yoyo)
                                  .SetUpdate(true)
                                  .SetLink(gameObject());
            if (onAnimationCallback) onAnimationCallback();
            break;
        }
        case MapLevelStateType::Done:
            MapLevelPooledStateConfigurator::Configure(_settings->StateDone, _configuratorData);
            if (bar) bar->SetActive(false);
            setInteractable(false);
            // The badge takes over the callback and runs it when hidden; with no badge it runs
            // here.
            if (auto* badge = _badge.Get()) badge->SetState(false, isAnimated, std::move(onAnimationCallback));
            else if (onAnimationCallback) onAnimationCallback();
            break;
        // Hidden has already returned above; the case is listed so that the switch names every
        // state.
        case MapLevelStateType::Hidden: break;
    }
}

// The record's state is read again, so a change made to it since binding shows up here. With no
// record, the last state is repeated.
void MapLevelPooledVc::ApplyState(bool animated, std::function<void()> onDone) {
    SetState(_data ? _data->State : _state, animated, std::move(onDone));
}

void MapLevelPooledVc::OnPointerDown(engine::PointerEventData&) {
    // A press holds the current level still at its normal size. Levels that cannot be tapped are
    // left alone.
    if (!_button || !_button->interactable()) return;
    if (_pulseTween) _pulseTween.Kill(true);
    _pulseTween = {};
    if (_state == MapLevelStateType::Current)
        if (auto* states = _statesParent.Get()) states->SetLocalScale({1, 1, 1});
}

void MapLevelPooledVc::OnPointerUp(engine::PointerEventData&) {
    if (!_button || !_button->interactable()) return;
    // Applying the state again is what restarts the pulse that the press stopped.
    ApplyState(false);
}

void MapLevelPooledVc::OnClick() {
    if (!_data || !_data->OnClickCallback) return;
    // A copy: the callback may deactivate this view and drop its record.
    const auto data = _data;
    // The rect belongs to a pooled view that may show another level later, so the receiver should
    // not keep it as that level's button.
    data->OnClickCallback(data->IndexGlobal, data->IndexStage, data->IndexLocal, _rt.Get());
}

void MapLevelPooledVc::OnDestroy() {
    _data.reset();
    KillPulse();
}

// ---- node, decorations -----------------------------------------------------------------------

void MapNodePooledVc::Initialize(const engine::Color& pathColor) {
    // The path has one colour for all records, so it is set here and not on each activation. Empty
    // slots are skipped.
    for (const auto& image : _mapPathImages)
        if (auto* img = image.Get()) img->SetColor(pathColor);
}

void MapNodePooledVc::PooledActivate(std::shared_ptr<MapNodePooledData> data) {
    // The node takes its position and does not keep the record, so later changes to the record do
    // not move it.
    if (auto* rt = _rt.Get()) rt->SetAnchoredPosition(data->Position);
}

void MapBackgroundObjectPooledVc::PooledActivate(std::shared_ptr<MapBackgroundObjectPooledData> data) {
    _data = std::move(data);
    if (auto* img = _img.Get()) img->SetSprite(_data->Sprite);
    // Forced, so that an object without separate offsets gets its first placement too.
    ConfigurePosition(true);
}

void MapBackgroundObjectPooledVc::PooledActivate(std::shared_ptr<MapBackgroundObjectPooledData> data,
                                                 bool isLandscape) {
    // The orientation is stored first because the placement that follows picks its offset by it.
    _isLandscape = isLandscape;
    PooledActivate(std::move(data));
}

void MapBackgroundObjectPooledVc::PooledDeactivate() {
    // An idle view keeps neither the last picture nor the record that holds it.
    if (auto* img = _img.Get()) img->SetSprite(nullptr);
    _data.reset();
}

void MapBackgroundObjectPooledVc::ConfigurePosition(bool isForce) {
    auto* rt = _rt.Get();
    if (!_data || !rt) return;
    // Rotation does not force, so an object whose offsets do not differ stays where activation put
    // it.
    if (!_data->UseDifferentOffsets && !isForce) return;
    const float x = _data->Positioning == MapBackgroundPositionType::Left    ? 0.0f
                    : _data->Positioning == MapBackgroundPositionType::Right ? 1.0f
                                                                             : 0.5f;
    rt->SetAnchorMin({x, 0});
    rt->SetAnchorMax({x, 0});
    rt->SetPivot({x, 0});
    // Phones have one offset for both orientations, while tablets choose by orientation. With
    // points 40, 60 and 90 for phone, tablet and landscape tablet, a tablet held upright gets 60.
    const std::int32_t offset = !_isTablet     ? _data->PointsPhone
                                : _isLandscape ? _data->PointsTabletLandscape
                                               : _data->PointsTablet;
    rt->SetAnchoredPosition({static_cast<float>(offset), _data->Position.y});
}

void MapBackgroundObjectPooledVc::OnRotate(bool isLandscape) {
    _isLandscape = isLandscape;
    ConfigurePosition(false);
}

void MapObjectBeforeStartPooledVc::PooledActivate(std::shared_ptr<MapObjectBeforeStartPooledData> data) {
    if (auto* rt = _rt.Get()) {
        rt->SetAnchoredPosition({0, 0});
        // Resets the width part of the size and keeps the height the view came with.
        rt->SetSizeDelta({0, rt->sizeDelta().y});
    }
    // Both images go through the same steps, each paired with its colour. When disabled, an image
    // keeps its old colour, which is replaced the next time it is enabled.
    for (auto [image, color] : {std::pair{_imageTop.Get(), data->TopColor}, {_imageBottom.Get(), data->BottomColor}}) {
        if (!image) continue;
        image->SetEnabled(data->IsEnabled);
        if (data->IsEnabled) image->SetColor(color);
    }
}

// ---- locker ----------------------------------------------------------------------------------

void MapStageBridgePooledLocker::PooledActivate(bool isUnlocked, const std::string& text) {
    // Set apart from the state, because SetState returns early when the lock already matches,
    // while a reused bridge still needs its new text.
    if (auto* label = _lockerText.Get()) label->SetText(text);
    SetState(isUnlocked, false);
}

void MapStageBridgePooledLocker::Report(LockerAnimationState step) {
    if (_onAnimationStep) _onAnimationStep(step);
}

void MapStageBridgePooledLocker::SetState(bool isUnlocked, bool isAnimated,
                                          std::function<void(LockerAnimationState)> onAnimationStep,
                                          std::function<void()> onAnimationDone) {
    // A running animation owns the arc and the group until it ends, so a request made meanwhile is
    // ignored and its callbacks are not called.
    if (_state == LockerState::Animation) return;
    const LockerState target = isUnlocked ? LockerState::Unlocked : LockerState::Locked;
    // Nothing has to move here, so the caller hears that it is done but gets no steps.
    if (_state == target) {
        if (onAnimationDone) onAnimationDone();
        return;
    }
    _onAnimationStep = std::move(onAnimationStep);
    _onAnimationDone = std::move(onAnimationDone);
    auto* cg = _lockerCG.Get();
    auto* arc = _lockerArc.Get();
    const auto& s = _settings;
    // With the group or the arc missing there is nothing to tween, so even an animated request is
    // carried out at once, without steps, and still reports its end.
    if (!isAnimated || !cg || !arc) {
        if (cg) cg->SetAlpha(isUnlocked ? 0.0f : 1.0f);
        if (arc)
            arc->SetAnchoredPosition(isUnlocked ? Vector2{s.ArcFinishPosX, s.ArcFinishPosY}
                                                : Vector2{s.ArcStartPosX, s.ArcStartPosY});
        _state = target;
        _onAnimationStep = nullptr;
        // The callback is moved out and the member cleared before the call. Clearing it afterwards
        // would wipe a callback stored by a new request made from inside this one.
        if (auto done = std::move(_onAnimationDone)) {
            _onAnimationDone = nullptr;
            done();
        }
        return;
    }
    _state = LockerState::Animation;
    _sequence = engine::Tweens::Sequence();
    _sequence.AppendCallback([this] { Report(LockerAnimationState::Start); });
    // Opening lifts the arc, slides it aside and fades the lock out; with the defaults that is 0.3
    // + 0.5 + 0.3 = 1.1 s. Closing plays the same parts in reverse order. Each step is reported
    // after its part has finished.
    if (isUnlocked) {
        _sequence.Append(engine::DOAnchorPosY(arc, s.ArcFinishPosY, s.ArcDurationY).SetEase(s.EaseMove));
        _sequence.AppendCallback([this] { Report(LockerAnimationState::ArcY); });
        _sequence.Append(engine::DOAnchorPosX(arc, s.ArcFinishPosX, s.ArcDurationX).SetEase(s.EaseMove));
        _sequence.AppendCallback([this] { Report(LockerAnimationState::ArcX); });
        _sequence.Append(engine::DOFade(cg, 0.0f, s.DurationAlpha).SetEase(s.EaseAlpha));
        _sequence.AppendCallback([this] { Report(LockerAnimationState::Alpha); });
    } else {
        _sequence.Append(engine::DOFade(cg, 1.0f, s.DurationAlpha).SetEase(s.EaseAlpha));
        _sequence.AppendCallback([this] { Report(LockerAnimationState::Alpha); });
        _sequence.Append(engine::DOAnchorPosX(arc, s.ArcStartPosX, s.ArcDurationX).SetEase(s.EaseMove));
        _sequence.AppendCallback([this] { Report(LockerAnimationState::ArcX); });
        _sequence.Append(engine::DOAnchorPosY(arc, s.ArcStartPosY, s.ArcDurationY).SetEase(s.EaseMove));
        _sequence.AppendCallback([this] { Report(LockerAnimationState::ArcY); });
    }
    _sequence.SetUpdate(true).SetLink(gameObject()).OnComplete([this, target] {
        _sequence = {};
        _onAnimationStep = nullptr;
        // The state leaves Animation before the callback runs; in the other order, a SetState made
        // by the callback would be ignored.
        _state = target;
        if (auto done = std::move(_onAnimationDone)) {
            _onAnimationDone = nullptr;
            done();
        }
    });
}

void MapStageBridgePooledLocker::OnDestroy() {
    if (_sequence) _sequence.Kill();
    // The callbacks go with the tween, so nothing is reported from a destroyed view.
    _onAnimationStep = nullptr;
    _onAnimationDone = nullptr;
}

// ---- clouds ----------------------------------------------------------------------------------

void MapStageBridgePooledClouds::Initialize(const MapStageBridgePooledCloudsSettings& settings, bool isTablet) {
    _settings = settings;
    _isTablet = isTablet;
    for (const auto& image : _transparentClouds)
        if (auto* img = image.Get()) img->SetColor(settings.TransparentColor);
    for (const auto& image : _solidClouds)
        if (auto* img = image.Get()) img->SetColor(settings.SolidColor);
    // The kind of device is fixed here, but the orientation can change, so ApplyScrollRectValues
    // makes this choice again.
    SelectDeviceValues();
}

// Picks the open position and the two screen marks. The closed position is the same on all
// devices, and a phone ignores the orientation.
void MapStageBridgePooledClouds::SelectDeviceValues() {
    const auto& s = _settings;
    if (!_isTablet) {
        _unlockedPos = s.UnlockedPosPhone;
        _percentScreenTop = s.PercentScreenTopPhone;
        _percentScreenBottom = s.PercentScreenBottomPhone;
    } else if (!_isLandscape) {
        _unlockedPos = s.UnlockedPosTablet;
        _percentScreenTop = s.PercentScreenTopTablet;
        _percentScreenBottom = s.PercentScreenBottomTablet;
    } else {
        _unlockedPos = s.UnlockedPosTablet_Landscape;
        _percentScreenTop = s.PercentScreenTopTabletLandscape;
        _percentScreenBottom = s.PercentScreenBottomTabletLandscape;
    }
}

void MapStageBridgePooledClouds::ApplyScrollRectValues(float viewHeight, float contentHeight, float selfPoint,
                                                       bool isLandscape) {
    _isLandscape = isLandscape;
    // Reads the orientation stored just above, so the order matters.
    SelectDeviceValues();
    const float range = contentHeight - viewHeight;
    // A map no taller than its view never scrolls: both marks at 0, so the clouds stay open.
    if (!(range > 0)) {
        _topPercent = _bottomPercent = 0;
        return;
    }
    // Each mark is the scroll fraction at which the bridge stands at the given depth below the
    // view's top. With a view of 1000, a map of 3000, a bridge at 1500 and phone defaults, the top
    // mark is (1500 - 1000 + 60) / 2000 = 0.28 and the bottom mark 1500 / 2000 = 0.75. A bridge at
    // 500 has a top mark of -0.22, which scrolling from 0 to 1 never gets below.
    _topPercent = (selfPoint - viewHeight + _percentScreenTop * viewHeight) / range;
    _bottomPercent = (selfPoint - viewHeight + _percentScreenBottom * viewHeight) / range;
}

void MapStageBridgePooledClouds::SetPercent(float percent, bool animated) {
    // The clouds of a locked bridge do not react to scrolling.
    if (!_isUnlocked) return;
    if (percent > _bottomPercent) {
        // Past a mark the move is made once, on crossing it; further scrolling on that side does
        // not restart the tween.
        if (_viewState != ViewState::Unlocked) {
            _viewState = ViewState::Unlocked;
            MoveTo(_unlockedPos, 0.01f, animated);
        }
        return;
    }
    if (percent < _topPercent) {
        if (_viewState != ViewState::Locked) {
            _viewState = ViewState::Locked;
            MoveTo(_settings.LockedPos, 0.01f, animated);
        }
        return;
    }
    _viewState = ViewState::Mid;
    // Runs from 0 at the bottom mark to 1 at the top mark; equal marks count as 0 to avoid
    // dividing by zero. With marks 0.28 and 0.75, a percent of 0.515 gives 0.5, and phone clouds
    // stand at -72.5 + 0.5 * 212.5 = 33.75.
    float t = _topPercent == _bottomPercent ? 0.0f : (percent - _bottomPercent) / (_topPercent - _bottomPercent);
    t = std::clamp(t, 0.0f, 1.0f);
    MoveTo(_unlockedPos + t * (_settings.LockedPos - _unlockedPos), 0.1f, animated);
}

// Both halves move together, the right one mirrored. Without animation, or with a half missing,
// whatever is there is placed directly.
void MapStageBridgePooledClouds::MoveTo(float position, float duration, bool animated) {
    if (_moveSequence) _moveSequence.Kill(true);
    _moveSequence = {};
    auto* left = _cloudsLeft.Get();
    auto* right = _cloudsRight.Get();
    if (!animated || !left || !right) return SetX(position);
    _moveSequence = engine::Tweens::Sequence();
    _moveSequence.Append(engine::DOAnchorPosX(left, position, duration).SetEase(engine::Ease::Linear));
    _moveSequence.Join(engine::DOAnchorPosX(right, -position, duration).SetEase(engine::Ease::Linear));
    _moveSequence.SetUpdate(true).SetLink(gameObject()).OnComplete([this] { _moveSequence = {}; });
}

void MapStageBridgePooledClouds::SetX(float position) {
    if (auto* left = _cloudsLeft.Get()) left->SetAnchoredPosition({position, left->anchoredPosition().y});
    if (auto* right = _cloudsRight.Get()) right->SetAnchoredPosition({-position, right->anchoredPosition().y});
}

// The right half mirrors the left, so the left one's x stands for both; it is 0 when there is
// none.
float MapStageBridgePooledClouds::Position() const {
    auto* left = _cloudsLeft.Get();
    return left ? left->anchoredPosition().x : 0;
}

void MapStageBridgePooledClouds::Deactivate() {
    if (_moveSequence) _moveSequence.Kill();
    _moveSequence = {};
    SetX(_settings.LockedPos);
}

// ---- bridge ----------------------------------------------------------------------------------

void MapStageBridgePooledVc::Initialize(const MapStageBridgePooledSettings& settings) {
    if (auto* locker = _lockerController.Get()) locker->Initialize(settings.LockerSettings);
    if (auto* clouds = _cloudsController.Get())
        clouds->Initialize(settings.CloudsSettings, core::ScreenUtils::IsTablet());
}

void MapStageBridgePooledVc::PooledActivate(std::shared_ptr<MapStageBridgePooledData> data) {
    _data = std::move(data);
    if (auto* rt = _rt.Get()) rt->SetAnchoredPosition(_data->Position);
    if (auto* locker = _lockerController.Get()) locker->PooledActivate(_data->IsUnlocked, _data->GetLocalization());
    // The locker has just been given this state, so the call is mainly there to pass it to the
    // clouds and to drop an old listener.
    SetState(_data->IsUnlocked, false);
}

void MapStageBridgePooledVc::PooledDeactivate() {
    // Cleared first, because a locker animation may still be running and its reports must not
    // reach the listener from the bridge's last use.
    _onAnimationStateChanged = nullptr;
    if (auto* clouds = _cloudsController.Get()) clouds->Deactivate();
    _data.reset();
}

void MapStageBridgePooledVc::Report(StageBridgeAnimationState state) {
    if (_onAnimationStateChanged) _onAnimationStateChanged(state);
}

// An animated unlock reports Start, LockerUnlock, LockerDone and Done, in that order. If the
// locker is already open, just the last two come, during the call. An unanimated change reports
// nothing, and neither does a bridge without a locker.
void MapStageBridgePooledVc::SetState(bool isUnlocked, bool animated,
                                      std::function<void(StageBridgeAnimationState)> onAnimationStateChanged) {
    _onAnimationStateChanged = std::move(onAnimationStateChanged);
    if (auto* clouds = _cloudsController.Get()) clouds->SetUnlocked(isUnlocked);
    auto* locker = _lockerController.Get();
    if (!locker) return;
    if (!animated) return locker->SetState(isUnlocked, false);
    // An animated lock has no look of its own.
    if (!isUnlocked) return;
    locker->SetState(
        true, true,
        [this](LockerAnimationState step) {
            // ArcY and Alpha are not passed on: the listener hears of the start and of the arc
            // having slid aside.
            if (step == LockerAnimationState::Start) Report(StageBridgeAnimationState::Start);
            else if (step == LockerAnimationState::ArcX) Report(StageBridgeAnimationState::LockerUnlock);
        },
        [this] {
            if (!_onAnimationStateChanged) return;
            Report(StageBridgeAnimationState::LockerDone);
            Report(StageBridgeAnimationState::Done);
        });
}

void MapStageBridgePooledVc::ApplyScrollRectValues(float viewHeight, float contentHeight, bool isLandscape) {
    auto* clouds = _cloudsController.Get();
    auto* rt = _rt.Get();
    // The bridge's own y is its place in the content, so it must have been activated with its
    // record before this call.
    if (clouds && rt) clouds->ApplyScrollRectValues(viewHeight, contentHeight, rt->anchoredPosition().y, isLandscape);
}

void MapStageBridgePooledVc::SetPercent(float percent, bool animated) {
    if (auto* clouds = _cloudsController.Get()) clouds->SetPercent(percent, animated);
}

// ---- background ------------------------------------------------------------------------------

void MapBackgroundController::Setup(const MapEventVisualSettingsAsset& settings) {
    _mapType = settings.MapType;
    auto* back = _backImage.Get();
    auto* gradient = _gradient.Get();
    auto* color = _backColor.Get();
    switch (_mapType) {
        // The image and the gradient are switched on or off in every case, because an earlier
        // Setup may have left them the other way.
        case MapType::WithBackApplications:
            if (back) SetActive(back->gameObject(), false);
            if (gradient) gradient->SetEnabled(false);
            if (color) color->SetColor(settings.SingleBackColor);
            // The instance from an earlier Setup goes first, so repeated calls with this type do
            // not stack applications.
            if (_application) engine::Destroy(_application.Get());
            _application = nullptr;
            // Without a parent, a name or a known template, the backdrop is the plain colour
            // alone.
            if (_applicationsParent && !settings.SingleBackApplication.empty() &&
                engine::Resources::HasTemplate(settings.SingleBackApplication)) {
                auto* made =
                    engine::Resources::Instantiate(settings.SingleBackApplication, _applicationsParent->gameObject());
                if (auto* rt = engine::RectTransform::Of(made->transform())) {
                    // Full anchors with zero offset and zero extra size make the instance cover
                    // its parent exactly.
                    rt->SetAnchorMin({0, 0});
                    rt->SetAnchorMax({1, 1});
                    rt->SetAnchoredPosition({0, 0});
                    rt->SetSizeDelta({0, 0});
                }
                _application = made;
            }
            break;
        case MapType::WithBackImage:
            if (back) {
                SetActive(back->gameObject(), true);
                back->SetSprite(settings.SingleBack);
            }
            if (auto* fitter = _backImageRatioFitter.Get()) fitter->SetAspectRatio(settings.SingleBackAspect);
            if (gradient) gradient->SetEnabled(false);
            if (color) color->SetColor(settings.SingleBackColor);
            break;
        case MapType::WithBackObjects:
            if (back) SetActive(back->gameObject(), false);
            if (gradient) {
                gradient->SetEnabled(true);
                gradient->m_color1 = settings.GradientTop;
                gradient->m_color2 = settings.GradientBottom;
                // The two colours are plain fields, so writing them does not by itself tell the
                // gradient to refresh.
                gradient->ManualUpdate();
            }
            if (color) color->SetColor(engine::Color::White());
            break;
    }
}

void MapBackgroundController::AfterMapBuilt() {
    auto* view = _viewRt.Get();
    auto* content = _contentRt.Get();
    auto* self = _selfRt.Get();
    if (!view || !content || !self) return;
    // Both heights must be final by now. Content shorter than the view gives this rect the height
    // left over: 1200 - 900 = 300. Taller content leaves its height as it was.
    const float difference = view->rect().height - content->rect().height;
    if (difference >= 0) self->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, difference);
}

void MapBackgroundController::OnDestroy() {
    if (auto* back = _backImage.Get()) back->SetSprite(nullptr);
    // The application was instantiated by this class, so it is destroyed here; the sprite came
    // with the settings and is just let go.
    if (_application) engine::Destroy(_application.Get());
}

}  // namespace events_map
