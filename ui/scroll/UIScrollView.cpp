/*
 * Connects a data list, pools of reusable cells and a scroller, and leaves the geometry to the
 * derived views. Initialize creates the pools and hooks the scroller's callbacks; UpdateData then
 * stores the items and rebuilds sizes, positions, length and range in that order before the first
 * redraw. After that, each position the scroller reports goes to the derived UpdateView, which
 * chooses a range of cell indexes and comes back into UpdateCells to recycle, fill and place them.
 * OnDestroy unhooks the scroller and releases the pools.
 */
#include "ui/scroll/UIScrollView.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "ui/scroll/IScrollCellData.h"
#include "ui/scroll/ScrollCell.h"

namespace MorvaneUI {

std::string UIScrollView::Name() const { return gameObject() ? gameObject()->name() : std::string("UIScrollView"); }

// ScrollPosition and ViewPort go through here as well, so they throw too when no scroller is
// referenced.
MorvaneUI::Scroller& UIScrollView::Scroller() const {
    MorvaneUI::Scroller* scroller = _scroller.Get();
    if (!scroller) throw std::runtime_error(Name() + " 缺少Scroller 组件");
    return *scroller;
}

// Initialize does not call this, so a view that relies on a scroller on its own object needs this
// call first. A reference already set is kept.
void UIScrollView::FixScroller() {
    if (!_scroller) _scroller = GetComponent<MorvaneUI::Scroller>();
}

void UIScrollView::Initialize() {
    std::vector<ScrollCellPoolBinding> bindings;
    // The bindings are all built before anything is wired: a template without a ScrollCell throws
    // here and leaves the view uninitialised.
    for (const auto& cellTemplate : CellTemplates) bindings.push_back(CreatePoolBinding(cellTemplate, "", -1));
    Initialize(bindings);
}

void UIScrollView::Initialize(std::function<IScrollCell*()> createCellFunc, const std::string& cellName, int preloadCount) {
    Initialize(ScrollCellPoolBinding{cellName, std::move(createCellFunc), preloadCount});
}

void UIScrollView::Initialize(const ScrollCellPoolBinding& binding) { Initialize(std::vector<ScrollCellPoolBinding>{binding}); }

void UIScrollView::Initialize(const std::vector<ScrollCellPoolBinding>& bindings) {
    if (isInitialized_) {
        engine::Log::Error(Name() + " 不支持重复初始化");
        return;
    }
    // The scroller is looked up first: a view without one fails whole, not half wired.
    MorvaneUI::Scroller& scroller = Scroller();
    isInitialized_ = true;
    poolGroup_ = std::make_unique<ScrollCellPoolGroup>();
    // Items that don't name a cell of their own take their cells from the first pool.
    defaultCellName_ = bindings.empty() ? std::string() : bindings.front().CellName;
    engine::Transform* container = _cellContainer ? _cellContainer->transform() : nullptr;
    for (const ScrollCellPoolBinding& binding : bindings)
        poolGroup_->AddPool(binding.CellName, std::make_unique<ScrollCellPool>(binding.CreateFunc, container, binding.PreloadCount));
    // The cells are updated before the listeners run, so a listener sees them at the new position.
    // The lambda holds a bare pointer to this view, which OnDestroy has to take back from the
    // scroller.
    scroller.OnValueChanged([this](float position) {
        UpdateView(position, false);
        onViewPositionChanged_.Invoke(position);
    });
    scroller.SetCalculateSnapPositionFunc([this](float position) { return CalculateSnapPosition(position); });
    scroller.SetSnapFunc([this](float position) { InvokeOnSnapStart(position); }, [this](float position) { InvokeOnSnapEnd(position); });
}

ScrollCellPoolBinding UIScrollView::CreatePoolBinding(const std::shared_ptr<engine::TemplateAsset>& cellTemplate,
                                                      const std::string& cellName, int preloadCount) const {
    engine::Transform* root = cellTemplate ? cellTemplate->root() : nullptr;
    const std::string templateName = root && root->gameObject() ? root->gameObject()->name() : std::string("null");
    if (!root || !root->gameObject()->GetComponent<ScrollCell>()) throw std::runtime_error(templateName + " 缺少 ScrollCell 组件！");
    // The closure keeps its own reference to the container and shares ownership of the template,
    // so a later SetCellContainer does not redirect cells made through this binding.
    const engine::Ref<engine::RectTransform> container = _cellContainer;
    return {cellName.empty() ? templateName : cellName,
            [cellTemplate, container]() -> IScrollCell* {
                engine::SceneObject* copy = cellTemplate->Instantiate(container ? container->transform() : nullptr);
                return copy ? copy->GetComponent<ScrollCell>() : nullptr;
            },
            preloadCount};
}

void UIScrollView::UpdateData(std::vector<std::any> data) {
    if (!isInitialized_) throw std::runtime_error(Name() + "未执行初始化 Initialize");
    // UpdateCells leaves an index that already has a cell unfilled, so without this, cells still
    // in range would go on showing the old items. For an empty list the shown list views return
    // from UpdateView at once, and this call is what empties the screen.
    poolGroup_->RecycleAll();
    ItemsSource = std::move(data);
    Rebuild();
    // Read after Rebuild has given the scroller its new range, so the redraw uses the position the
    // scroller holds under that range.
    const float position = ScrollPosition();
    UpdateView(position, true);
    onViewPositionChanged_.Invoke(position);
}

// Nothing is recycled up front, unlike in UpdateData: an item whose content changed is not
// refilled while its cell stays in range.
void UIScrollView::Refresh() {
    if (!isInitialized_ || ItemsSource.empty()) return;
    Rebuild();
    const float position = ScrollPosition();
    UpdateView(position, true);
    onViewPositionChanged_.Invoke(position);
}

// Does what the scroller's callback does, but does not move the scroller, whose own position stays
// as it was.
void UIScrollView::CallUpdateView(float scrollPosition, bool force) {
    UpdateView(scrollPosition, force);
    onViewPositionChanged_.Invoke(scrollPosition);
}

// The pointer refers into ItemsSource and is invalid once the list is replaced or resized.
const std::any* UIScrollView::GetItemData(int index) const {
    if (index < 0 || index >= DataCount()) return nullptr;
    return &ItemsSource[static_cast<std::size_t>(index)];
}

void UIScrollView::Rebuild() {
    engine::RectTransform* viewport = ViewPort();
    engine::RectTransform* container = _cellContainer.Get();
    if (viewport && container) {
        // A view made from a template this frame has rects whose transforms are only brought in
        // line before drawing: the corner would be read from where the objects were made.
        engine::RectTransform* top = viewport;
        while (engine::RectTransform* parent = top->parentRect()) top = parent;
        top->ForceUpdateRectTransforms();
        // In the container's own space rather than the viewport's axes in world units: the two
        // differ as soon as the canvas is scaled to the screen.
        const glm::vec3 topLeft = viewport->GetWorldCorners()[1];
        // CalculateCellLocalPosition adds this offset to each cell. If the corner is at (-200,
        // 150, 0) in the container, a cell at (0, -110, 0) in the layout lands at (-200, 40, 0).
        _cellLocalPositionOffset = container->transform()->InverseTransformPoint(topLeft);
    } else {
        _cellLocalPositionOffset = glm::vec3(0.0f);
    }
    // Each step reads what the one before stored: positions need the sizes, and the range needs
    // the length. The scroller comes last because it is given the finished range.
    cellInfos_ = RebuildCellSizes();
    positionInfos_ = RebuildCellPositionInfo();
    _contentLength = RebuildContentLength();
    scrollRange_ = RebuildScrollRange(_contentLength);
    Scroller().Rebuild(scrollRange_, DataCount());
}

std::vector<ScrollCellInfo> UIScrollView::RebuildCellSizes() {
    std::vector<ScrollCellInfo> infos;
    infos.reserve(ItemsSource.size());
    for (const std::any& item : ItemsSource) {
        // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
        // match exactly: a shared_ptr to a derived class, stored as such, falls through to the
        // defaults, as does a null pointer. Each item adds one entry, so data indexes are valid in
        // cellInfos_.
        const auto* own = std::any_cast<std::shared_ptr<IScrollCellData>>(&item);
        if (own && *own)
            infos.push_back({(*own)->CellSize(), (*own)->CellName()});
        else
            infos.push_back({CellSize, defaultCellName_});
    }
    return infos;
}

void UIScrollView::UpdateCells(int begin, int end, std::set<int>& rendered, float scrollPosition,
                               const std::function<int(int)>& dataIndexOf,
                               const std::function<glm::vec3(int, float)>& positionOf) {
    // After this, the set holds the indexes whose cells were kept. Going from 1..5 to 2..6, cell 1
    // goes back to its pool, 2 to 5 keep their content and only 6 is filled.
    rendered.clear();
    poolGroup_->RecycleInvalid(begin, end, &rendered);
    bool filled = false;
    for (int index = begin; index <= end; ++index) {
        if (rendered.contains(index)) continue;
        const int dataIndex = dataIndexOf(index);
        const ScrollCellInfo& info = cellInfos_[static_cast<std::size_t>(dataIndex)];
        ScrollCellPool& pool = poolGroup_->GetPool(info.CellName);
        ScrollCellPoolObject* object = pool.GetPoolObject();
        // This is the cell index, not the data index: in a looping view the placement pass below
        // needs it to find the right page.
        object->CellIndex = index;
        rendered.insert(index);
        if (IScrollCell* cell = object->Cell()) {
            cell->SetVisible(true);
            cell->UpdateContent(dataIndex, ItemsSource[static_cast<std::size_t>(dataIndex)]);
        }
        filled = true;
    }
    // Kept cells are placed again too, since a scroll moves them all even when none is filled.
    for (const auto& [name, pool] : poolGroup_->Pools())
        for (const auto& object : pool->PoolObjects()) {
            if (!object->IsBusy()) continue;
            IScrollCell* cell = object->Cell();
            if (!cell) continue;
            const glm::vec3 local = positionOf(object->CellIndex, scrollPosition);
            if (engine::Transform* root = cell->Root()) root->setLocalPosition(local);
            cell->OnUpdatePosition(scrollPosition, local, this);
        }
    // Raised once per pass, after placement, and only if some index was newly filled; plain
    // movement does not raise it.
    if (filled) InvokeOnCellUpdate();
}

void UIScrollView::OnDestroy() {
    // The scroller may outlive the view (it can sit on another object): it must not call back here.
    if (isInitialized_ && _scroller) {
        _scroller->OnValueChanged(nullptr);
        _scroller->SetCalculateSnapPositionFunc(nullptr);
        _scroller->SetSnapFunc(nullptr, nullptr);
    }
    // The group is null if the view was never initialised.
    if (poolGroup_) poolGroup_->Release();
    poolGroup_.reset();
    cellInfos_.clear();
    positionInfos_.clear();
    ItemsSource.clear();
    onCellUpdate_.RemoveAllListeners();
    onSnapStart_.RemoveAllListeners();
    onSnapEnd_.RemoveAllListeners();
    onViewPositionChanged_.RemoveAllListeners();
}

}  // namespace MorvaneUI
