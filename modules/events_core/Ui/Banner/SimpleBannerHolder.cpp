#include "modules/events_core/Ui/Banner/SimpleBannerHolder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"

namespace events_core {

namespace {

class SimpleBannerHolderHandle final : public IBannerHolder {
public:
    explicit SimpleBannerHolderHandle(SimpleBannerHolder* holder) : holder_(holder) {}

    engine::RectTransform* ContentParent() const override {
        auto* holder = holder_.Get();
        return holder ? holder->ContentParent() : nullptr;
    }
    bool IsFocus() const override {
        auto* holder = holder_.Get();
        return holder && holder->IsFocus();
    }
    void DoAnimationShow(bool isFirstShow, std::function<void()> onDone) override {
        if (auto* holder = holder_.Get()) holder->DoAnimationShow(isFirstShow, std::move(onDone));
    }
    void DoAnimationHide(std::function<void()> onDone) override {
        if (auto* holder = holder_.Get()) holder->DoAnimationHide(std::move(onDone));
    }
    void DoDestroy() override {
        if (auto* holder = holder_.Get()) holder->DoDestroy();
    }

private:
    engine::Ref<SimpleBannerHolder> holder_;
};

}  // namespace

const std::shared_ptr<IBannerHolder>& SimpleBannerHolder::Holder() {
    if (!handle_) handle_ = std::make_shared<SimpleBannerHolderHandle>(this);
    return handle_;
}

void SimpleBannerHolder::PreConfigure(float requiredWidth) {
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(0);
    if (auto* element = _layoutElement.Get()) {
        element->SetMinWidth(requiredWidth);
        element->SetPreferredWidth(requiredWidth);
    }
}

void SimpleBannerHolder::FocusChanged(bool isFocus) {
    isFocus_ = isFocus;
    if (handle_) handle_->OnFocusChanged(isFocus);
}

void SimpleBannerHolder::KillFade() {
    // Killed without completing: the callback of an interrupted fade never runs.
    if (tween_.IsActive()) tween_.Kill(false);
    tween_ = {};
}

void SimpleBannerHolder::DoAnimationShow(bool isFirstShow, std::function<void()> onDone) {
    KillFade();
    auto* group = _canvasGroup.Get();
    if (isFirstShow && group) {
        tween_ = engine::DOFade(group, 1.0f, FadeDuration).SetLink(gameObject()).OnComplete([this, onDone] {
            tween_ = {};
            if (onDone) onDone();
        });
        return;
    }
    if (group) group->SetAlpha(1);
    if (onDone) onDone();
}

void SimpleBannerHolder::DoAnimationHide(std::function<void()> onDone) {
    KillFade();
    auto* group = _canvasGroup.Get();
    if (!group) {
        if (onDone) onDone();
        return;
    }
    tween_ = engine::DOFade(group, 0.0f, FadeDuration).SetLink(gameObject()).OnComplete([this, onDone] {
        tween_ = {};
        if (onDone) onDone();
    });
}

void SimpleBannerHolder::DoDestroy() {
    KillFade();
    engine::Destroy(gameObject());
}

void SimpleBannerHolder::OnDestroy() {
    FocusChanged(false);
    KillFade();
}

}  // namespace events_core
