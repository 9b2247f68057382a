#pragma once

#include <vector>

#include "game/UI/Elements/MenuItems.hpp"

namespace gametest {

// A block whose rows are listed on it, as a screen's own block lists its rows.
class ListedMenuBlock : public game::ItemsMenuBlock {
public:
    std::vector<game::SettingsMenuItem*> rows;
    int initialized = 0;

protected:
    void PopulateItemsList(std::vector<engine::Ref<game::SettingsMenuItem>>& targetList) override {
        for (auto* row : rows) targetList.emplace_back(row);
    }
    void OnInitialized() override { ++initialized; }
};

}  // namespace gametest
