#pragma once

#include <memory>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/awards/Data/AwardsDataModels.hpp"
#include "modules/awards/UI/Rows/IAwardSpriteProvider.hpp"
#include "modules/awards/UI/Skeletons/SkeletonsCellController.hpp"

namespace awards {

// The base of an award cell: the award it shows, its image (one use of the manager's shared
// image, given back when the cell lets it go) and the placeholders while it loads. An image that
// arrives after the cell moved on to another award, or after it was destroyed, goes straight back.
template <class TData>
class AwardsCellAbstract : public engine::UIBehaviour {
public:
    using SpritePtr = IAwardSpriteProvider::SpritePtr;

    engine::Ref<SkeletonsCellController> _skeletons;
    engine::Ref<engine::Image> _icon;
    // Set by the concrete cell.
    std::shared_ptr<IAwardSpriteProvider> Manager;
    // `_icon` holds an image this cell must give back.
    bool IsSpriteSet = false;

    virtual const std::shared_ptr<AbstractAwardModel>& Award() const { return award_; }
    virtual void SetAward(std::shared_ptr<AbstractAwardModel> award) { award_ = std::move(award); }
    // Refills a reused cell.
    virtual void SetNewData(const std::shared_ptr<TData>& data) = 0;
    // Called after an image is shown; the concrete cell shows its icon and texts.
    virtual void AfterSetSprite() = 0;
    // Fills a fresh cell.
    virtual void SetData(const std::shared_ptr<TData>&) {}
    virtual void Deactivate() {
        if (SkeletonsCellController* skeletons = _skeletons.Get()) skeletons->SetState(StubCellState::None);
    }
    virtual void ReleaseGraphic() {
        if (!Award() || !IsSpriteSet) return;
        if (engine::Image* icon = _icon.Get()) {
            if (Manager && icon->sprite()) Manager->ReleaseSprite(icon->sprite());
            icon->SetSprite(nullptr);
        }
        IsSpriteSet = false;
    }
    virtual void RequestSprite() {
        if (engine::Image* icon = _icon.Get()) icon->SetEnabled(false);
        if (SkeletonsCellController* skeletons = _skeletons.Get()) {
            skeletons->Activate();
            skeletons->SetState(StubCellState::Loading);
        }
        const std::shared_ptr<AbstractAwardModel> award = Award();
        if (!Manager || !award) return;
        // The provider keeps this callback while the image loads: it holds the provider weakly.
        Manager->RequestThumbnail(award, [self = engine::Ref<AwardsCellAbstract>(this),
                                          weakManager = std::weak_ptr<IAwardSpriteProvider>(Manager)](
                                             const std::shared_ptr<AbstractAwardModel>& forAward, SpritePtr sprite) {
            if (AwardsCellAbstract* cell = self.Get()) cell->SetSprite(forAward, std::move(sprite));
            else if (auto manager = weakManager.lock(); manager && sprite)
                manager->ReleaseSprite(sprite);  // the cell is gone: no use may leak
        });
    }
    virtual void SetSprite(const std::shared_ptr<AbstractAwardModel>& award, SpritePtr sprite) {
        if (!award || award != Award() || _destroyed) {
            if (sprite && Manager) Manager->ReleaseSprite(sprite);
            return;
        }
        if (!sprite) {
            if (SkeletonsCellController* skeletons = _skeletons.Get()) skeletons->SetState(StubCellState::NoWifi);
            return;
        }
        ReleaseGraphic();
        if (SkeletonsCellController* skeletons = _skeletons.Get()) skeletons->SetState(StubCellState::Off);
        engine::Image* icon = _icon.Get();
        if (!icon) {
            // Nowhere to show it: keeping it would hold a use no one gives back.
            if (Manager) Manager->ReleaseSprite(sprite);
            return;
        }
        icon->SetSprite(std::move(sprite));
        icon->SetType(engine::Image::Type::Simple);
        icon->SetPreserveAspect(true);
        IsSpriteSet = true;
        AfterSetSprite();
    }

    bool IsDestroyed() const noexcept { return _destroyed; }

protected:
    void OnDestroy() override {
        _destroyed = true;
        ReleaseGraphic();
    }

private:
    std::shared_ptr<AbstractAwardModel> award_;
    bool _destroyed = false;
};

}  // namespace awards
