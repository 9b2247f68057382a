#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/awards/UI/Rows/AwardsCellAbstract.hpp"
#include "modules/awards/UI/Scroll/AScrollerRowItem.hpp"

namespace awards {

// The awards of one row and how many cells a full row has.
template <class T>
struct AwardsRowDataAbstract {
    std::vector<std::shared_ptr<T>> Awards;
    std::int32_t CountInRow = 0;
};

using ChallengeRowData = AwardsRowDataAbstract<AwardChallengeModel>;
using EventRowData = AwardsRowDataAbstract<AwardEventModel>;

// The left and right padding of a row of cells, in whole units.
struct AwardsRowPaddings {
    std::int32_t left = 0;
    std::int32_t right = 0;
};

// A row of award cells laid out side by side with equal widths. Cells are made from the cell
// template when a row of more awards arrives and reused afterwards; surplus cells are deactivated.
template <class TCellType, class TDataType>
    requires std::derived_from<TCellType, AwardsCellAbstract<TDataType>>
class AwardsRowAbstract : public AScrollerRowItem {
public:
    engine::Vector2 _anchorMax{0, 1};
    engine::Vector2 _anchorMin{0, 0};
    // The cell template's name.
    std::string _cellTemplate;
    engine::Ref<engine::Transform> _contentParent;
    // The row height, set on the template (its rectangle is expected to be as tall).
    float _height = 0;

    void OnRelease() override {
        AScrollerRowItem::OnRelease();
        for (const engine::Ref<TCellType>& cell : _cells)
            if (TCellType* live = cell.Get()) live->Deactivate();
    }

    // Lays out one row of cells for `rowData` in a row `maxWidth` wide. The cell width is that of
    // a full row, even when the row holds fewer awards.
    virtual void SetData(const AwardsRowDataAbstract<TDataType>& rowData, float maxWidth, AwardsRowPaddings paddings,
                         float space) {
        _countInRow = rowData.CountInRow;
        _paddingLeft = static_cast<float>(paddings.left);
        _paddingRight = static_cast<float>(paddings.right);
        _space = space;
        Height = _height;
        SetRt(nullptr);
        // A row of no cells would divide by zero; it lays out as a row of one.
        const std::int32_t perRow = std::max<std::int32_t>(1, _countInRow);
        const float width = (maxWidth - _paddingLeft - _paddingRight - _space * static_cast<float>(perRow - 1)) /
                            static_cast<float>(perRow);
        std::erase_if(_cells, [](const engine::Ref<TCellType>& cell) { return !cell; });
        for (std::size_t i = 0; i < rowData.Awards.size(); ++i) {
            const std::shared_ptr<TDataType>& award = rowData.Awards[i];
            TCellType* cell = nullptr;
            if (i < _cells.size()) {
                cell = _cells[i].Get();
                cell->SetNewData(award);
            } else {
                cell = MakeCell();
                cell->SetData(award);
                _cells.emplace_back(cell);
            }
            if (engine::RectTransform* rect = cell->rectTransform()) {
                rect->SetAnchorMin(_anchorMin);
                rect->SetAnchorMax(_anchorMax);
                rect->SetAnchoredPosition({_paddingLeft + (_space + width) * static_cast<float>(i), 0});
                rect->SetSizeDelta({width, 0});
            }
        }
        for (std::size_t i = rowData.Awards.size(); i < _cells.size(); ++i)
            if (TCellType* cell = _cells[i].Get()) cell->Deactivate();
    }

    std::size_t CellCount() const noexcept { return _cells.size(); }
    TCellType* Cell(std::size_t index) const { return index < _cells.size() ? _cells[index].Get() : nullptr; }
    std::int32_t CountInRow() const noexcept { return _countInRow; }

private:
    TCellType* MakeCell() {
        engine::Transform* parent = _contentParent ? _contentParent.Get() : transform();
        engine::GameObject* root = engine::Resources::Instantiate(_cellTemplate, parent->gameObject());
        TCellType* cell = root->GetComponent<TCellType>();
        if (!cell) {
            engine::DestroyImmediate(root);
            throw base::InvalidOperationException("cell template " + _cellTemplate + " has no cell component");
        }
        return cell;
    }

    std::vector<engine::Ref<TCellType>> _cells;
    std::int32_t _countInRow = 0;
    float _paddingLeft = 0;
    float _paddingRight = 0;
    float _space = 0;
};

}  // namespace awards
