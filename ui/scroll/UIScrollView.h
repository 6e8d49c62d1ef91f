#pragma once
// Base of the virtualised list and grid views: binds a data list to pooled cells and to a Scroller.
// It owns the pools, keeps each item's cell size and place, has the concrete view compute the
// content length and scroll range, hands the range to the scroller and redraws the rendered cells
// whenever the scroller reports a position. The concrete views (UIScrollRect, UIScrollRectLoop,
// UIGridView, UIGridViewLoop) decide the geometry; the order of rebuild, initialisation and
// callbacks is fixed here.
//
// Items are std::any; an item held as std::shared_ptr<IScrollCellData> chooses its own cell size
// and cell name. Cells are placed by their top-left corner, in the cell container's local space,
// with (0, 0) at the viewport's top-left corner.
#include <any>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "ui/UIManger.h"
#include "ui/scroll/ScrollCellInfo.h"
#include "ui/scroll/ScrollCellPoolBinding.h"
#include "ui/scroll/ScrollCellPoolGroup.h"
#include "ui/scroll/ScrollCellPositionInfo.h"
#include "ui/scroll/Scroller.h"
#include "ui/scroll/SnapResult.h"

namespace MorvaneUI {

class UIScrollView : public engine::Component {
public:
    float SnapAlignment = 0.5f;  // where in the viewport a snapped cell goes: 0 head .. 1 tail
    float SnapAnchor = 0.5f;     // which point of the cell goes there: 0 head .. 1 tail
    std::vector<std::shared_ptr<engine::TemplateAsset>> CellTemplates;
    glm::vec2 CellSize{100.0f, 100.0f};

    // Throws "<object> 缺少Scroller 组件" when no scroller is referenced.
    MorvaneUI::Scroller& Scroller() const;
    bool ScrollerIsExists() const { return static_cast<bool>(_scroller); }
    void SetScroller(MorvaneUI::Scroller* scroller) { _scroller = scroller; }
    // Takes the Scroller of the view's own object when none is referenced.
    void FixScroller();
    engine::RectTransform* CellContainer() const { return _cellContainer.Get(); }
    void SetCellContainer(engine::RectTransform* container) { _cellContainer = container; }

    float ScrollPosition() const { return Scroller().Position(); }
    engine::RectTransform* ViewPort() const { return Scroller().ViewPort(); }
    int DataCount() const { return static_cast<int>(ItemsSource.size()); }
    glm::vec2 ScrollRange() const { return scrollRange_; }
    float ContentLength() const { return _contentLength; }
    std::vector<std::any> ItemsSource;
    const std::vector<ScrollCellPositionInfo>& PositionInfos() const { return positionInfos_; }
    const std::vector<ScrollCellInfo>& CellInfos() const { return cellInfos_; }
    bool IsInitialized() const { return isInitialized_; }
    ScrollCellPoolGroup* PoolGroup() const { return poolGroup_.get(); }
    const std::string& DefaultCellName() const { return defaultCellName_; }

    // Exactly one of these, once; a second call logs "<object> 不支持重复初始化" and does nothing.
    // One pool per CellTemplates entry, named after the template.
    virtual void Initialize();
    virtual void Initialize(std::function<IScrollCell*()> createCellFunc, const std::string& cellName, int preloadCount);
    // One pool of T, made through the UI manager under the cell container, named after T.
    template <class T>
    void Initialize() {
        Initialize(std::vector<ScrollCellPoolBinding>{CreatePoolBinding<T>("", -1)});
    }
    virtual void Initialize(const ScrollCellPoolBinding& binding);
    virtual void Initialize(const std::vector<ScrollCellPoolBinding>& bindings);

    // Throws "<template> 缺少 ScrollCell 组件！" for a template without a ScrollCell on its root.
    ScrollCellPoolBinding CreatePoolBinding(const std::shared_ptr<engine::TemplateAsset>& cellTemplate,
                                            const std::string& cellName, int preloadCount) const;
    template <class T>
    ScrollCellPoolBinding CreatePoolBinding(const std::string& cellName, int preloadCount) const {
        std::string name = cellName;
        if (name.empty()) {
            const std::string& full = ScriptNameOf<T>();
            name = full.substr(full.find_last_of('.') == std::string::npos ? 0 : full.find_last_of('.') + 1);
        }
        const engine::Ref<engine::RectTransform> container = _cellContainer;
        return {name, [container]() -> IScrollCell* { return UIManger::CreateComponent<T>(container ? container->transform() : nullptr); },
                preloadCount};
    }

    // Throws "<object>未执行初始化 Initialize" before initialisation. Every cell is refilled; the
    // scroll position is kept.
    virtual void UpdateData(std::vector<std::any> data);
    // Rebuilds the geometry after item sizes changed; cells that stay in range keep their content.
    void Refresh();
    void CallUpdateView(float scrollPosition, bool force);

    ScrollCellInfo GetCellInfo(int index) const { return cellInfos_.at(static_cast<std::size_t>(index)); }
    const std::any* GetItemData(int index) const;
    // The item as a T; nullptr for no item, std::bad_any_cast for an item of another type.
    template <class T>
    const T* GetItemDataAs(int index) const {
        const std::any* item = GetItemData(index);
        if (!item || !item->has_value()) return nullptr;
        return &std::any_cast<const T&>(*item);
    }
    glm::vec3 CalculateCellLocalPosition(glm::vec3 localPosition) const { return localPosition + _cellLocalPositionOffset; }

    engine::UIEvent<>& OnCellUpdate() { return onCellUpdate_; }
    engine::UIEvent<float>& OnSnapStart() { return onSnapStart_; }
    engine::UIEvent<float>& OnSnapEnd() { return onSnapEnd_; }
    engine::UIEvent<float>& OnViewPositionChanged() { return onViewPositionChanged_; }
    void InvokeOnCellUpdate() const { onCellUpdate_.Invoke(); }
    void InvokeOnSnapStart(float position) const { onSnapStart_.Invoke(position); }
    void InvokeOnSnapEnd(float position) const { onSnapEnd_.Invoke(position); }

    virtual void UpdateView(float scrollPosition, bool force) = 0;
    virtual SnapResult CalculateSnapPosition(float scrollPosition) = 0;
    virtual int CalculateStartIndex(float scrollPosition) = 0;

    void OnDestroy() override;

protected:
    virtual std::vector<ScrollCellInfo> RebuildCellSizes();
    virtual std::vector<ScrollCellPositionInfo> RebuildCellPositionInfo() = 0;
    virtual float RebuildContentLength() = 0;
    virtual glm::vec2 RebuildScrollRange(float contentLength) = 0;

    // The cell update pass over the cell indexes [begin, end]: cells showing an index outside go
    // back to their pools, an index with no cell gets one filled with its item, and every busy cell
    // is placed by `positionOf(cellIndex, scrollPosition)`. `dataIndexOf` maps a cell index to its
    // data index (the identity for the bounded views).
    void UpdateCells(int begin, int end, std::set<int>& rendered, float scrollPosition,
                     const std::function<int(int)>& dataIndexOf,
                     const std::function<glm::vec3(int, float)>& positionOf);

    std::vector<ScrollCellPositionInfo> positionInfos_;
    std::vector<ScrollCellInfo> cellInfos_;

    // The authored fields every view has, for the concrete views' registration.
    template <class T>
    static void BaseFields(engine::ComponentTypeBuilder<T>& b) {
        b.template Field<engine::Ref<engine::RectTransform>>("_cellContainer", &T::_cellContainer)
            .template Field<engine::Ref<MorvaneUI::Scroller>>("_scroller", &T::_scroller)
            .template Field<float>("SnapAlignment", &T::SnapAlignment)
            .template Field<float>("SnapAnchor", &T::SnapAnchor)
            .template Field<std::vector<std::shared_ptr<engine::TemplateAsset>>>("CellTemplates", &T::CellTemplates)
            .template Field<glm::vec2>("CellSize", &T::CellSize);
    }

private:
    void Rebuild();
    std::string Name() const;

    engine::Ref<engine::RectTransform> _cellContainer;
    engine::Ref<MorvaneUI::Scroller> _scroller;
    glm::vec3 _cellLocalPositionOffset{0.0f};
    float _contentLength = 0.0f;
    glm::vec2 scrollRange_{0.0f};
    bool isInitialized_ = false;
    std::unique_ptr<ScrollCellPoolGroup> poolGroup_;
    std::string defaultCellName_;
    engine::UIEvent<> onCellUpdate_;
    engine::UIEvent<float> onSnapStart_;
    engine::UIEvent<float> onSnapEnd_;
    engine::UIEvent<float> onViewPositionChanged_;
};

}  // namespace MorvaneUI
