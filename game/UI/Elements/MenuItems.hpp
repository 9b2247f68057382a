#pragma once

#include <memory>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/Elements/TextFitter.hpp"
#include "game/UI/Elements/ZellButton.hpp"
#include "game/UI/Elements/ZellToggleBase.hpp"

namespace localization {
class LocalizationControllerBase;
}

namespace game {

class SaveDataManager;

// One row of a settings block; its height follows its text through its container.
class SettingsMenuItem : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _itemTransform;
    engine::Ref<TextFitContainer> _textContainer;
    engine::Ref<engine::GameObject> _separatorObject;

    bool IsActive = true;
    base::Event<SettingsMenuItem*, engine::Vector2> ItemSizeChanged;

    engine::RectTransform* ItemTransform() const { return _itemTransform.Get(); }
    void SetActive(bool value);
    void SetDividerActive(bool value);

    virtual void ProcessSizeChanged(TextFitContainer* container, engine::Vector2 newSize);
    virtual void InvokeSizeChanged(engine::Vector2 newSize);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    base::ScopedConnection containerConnection_;
    bool _isSubscribed = false;
};

class ButtonMenuItem : public SettingsMenuItem {
public:
    engine::Ref<ZellButton> _button;
    ZellButton* Button() const { return _button.Get(); }
};

class ToggleMenuItem : public SettingsMenuItem {
public:
    engine::Ref<ZellToggleBase> _toggleBase;
    ZellToggleBase* ToggleBase() const { return _toggleBase.Get(); }
};

struct ItemsContainerSettings {
    float Top = 0, Bottom = 0, Padding = 0;
};

// A vertical stack of rows that keeps its declared order, sizes itself to its shown rows and
// places them one under the other whenever a row is shown, hidden or resized.
class ItemsMenuBlock : public engine::Component {
public:
    // Rows are referenced weakly: a destroyed row drops out of the layout.
    std::vector<engine::Ref<SettingsMenuItem>> AllItems;
    std::vector<engine::Ref<SettingsMenuItem>> ActiveItems;
    ItemsContainerSettings _containerSettings;

    base::Event<ItemsMenuBlock*, float> MenuBlockSizeChanged;

    engine::RectTransform* SelfTransform();
    bool IsInitialized() const noexcept { return _isInitialized; }

    // Collects the rows and lays them out; a second call does nothing.
    virtual void Initialize();
    // A row that is not one of this block's is an argument error.
    void SetActive(SettingsMenuItem* item, bool isActive, bool updateDividers);

protected:
    virtual void PopulateItemsList(std::vector<engine::Ref<SettingsMenuItem>>& targetList) = 0;
    virtual void OnInitialized() {}
    void OnDestroy() override;

private:
    std::size_t ActiveIndexOf(const SettingsMenuItem* item) const;
    void Subscribe(SettingsMenuItem* item);
    void Unsubscribe(SettingsMenuItem* item);
    void UpdateDividers();
    void ApplyHeight();
    void PlaceItems();
    void OnItemSizeChanged();

    engine::Ref<engine::RectTransform> _selfTransform;
    std::vector<std::pair<SettingsMenuItem*, base::ScopedConnection>> subscriptions_;
    bool _isInitialized = false;
};

// The number of the next puzzle: "common_puzzle" filled with the completions so far plus one.
class LevelIndexLabel : public engine::Component {
public:
    engine::Ref<engine::Label> _label;
    std::shared_ptr<SaveDataManager> _saveDataManager;
    localization::LocalizationControllerBase* _localizationController = nullptr;

    // Takes the services and shows the number at once.
    void Setup(std::shared_ptr<SaveDataManager> saveDataManager,
               localization::LocalizationControllerBase* localizationController);
    void Refresh();

protected:
    void Awake() override { Refresh(); }
};

}  // namespace game
