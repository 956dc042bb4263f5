/*
 * Collects the eligible children, remembers them in `laidOut_` and lets the subclass's Arrange
 * compute a centre and size for each, which Place turns into anchors and offsets. The late-frame
 * check compares only which children there are and their order. After changing a spacing, a cell
 * size or a child's height, call Layout() to see the effect.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace kl {

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    const Node& node = GetNode();
    for (int i = 0; i < node.ChildCount(); ++i) {
        const Node& child = node.Child(i);
        // A child waiting to be destroyed is left out at once, so the others close the gap before
        // it is gone.
        if (child.ActiveSelf() && !child.IsMarkedForDestroy())
            if (auto* rect = child.Get<RectTransform>()) out.push_back(rect);
    }
    return out;
}

void LayoutGroup::Layout() {
    auto children = Children();
    laidOut_.clear();
    // Recorded even when the node has no rectangle of its own; otherwise the late-frame check
    // would see a difference every frame.
    for (RectTransform* child : children) laidOut_.push_back(&child->GetNode());
    const auto* own = Get<RectTransform>();
    if (own == nullptr) return;
    Arrange(children, own->LocalRect());
}

void LayoutGroup::OnLateFrame() {
    auto children = Children();
    // The sizes are compared first because std::equal reads as many entries of `laidOut_` as there
    // are children.
    bool same = children.size() == laidOut_.size() &&
                std::equal(children.begin(), children.end(), laidOut_.begin(),
                           [](const RectTransform* c, const Node* n) { return &c->GetNode() == n; });
    if (!same) Layout();
}

void LayoutGroup::Place(RectTransform& child, Rect area, Vec2 centre, Vec2 size) {
    child.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    child.SetPivot({0.5f, 0.5f});
    child.SetSize(size);
    Vec2 middle{area.x + area.width / 2, area.y + area.height / 2};
    // With anchors and pivot in the middle, the position is the offset from the area's middle: in
    // an area from x 0 to 400, a centre at 50 becomes -150.
    child.SetAnchoredPosition(centre - middle);
}

void GridLayout::Arrange(const std::vector<RectTransform*>& children, Rect area) {
    // At least one column, since the index is divided by this below.
    int perRow = std::max(columns, 1);
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    int used = std::min(perRow, static_cast<int>(children.size()));
    float rowWidth = static_cast<float>(used) * cellSize.x + static_cast<float>(std::max(used - 1, 0)) * spacing.x;
    // Centring ignores `padding.x` and uses the fullest row, so a short last row still lines up
    // with the columns. Five cells 100 wide, three to a row and 10 apart, make rows of 320, which
    // start at 40 in a width of 400.
    float startX = centreRows ? (area.width - rowWidth) / 2 : padding.x;
    for (std::size_t i = 0; i < children.size(); ++i) {
        int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
        float across = startX + static_cast<float>(column) * (cellSize.x + spacing.x) + cellSize.x / 2;
        float down = padding.y + static_cast<float>(row) * (cellSize.y + spacing.y) + cellSize.y / 2;
        Vec2 centre{fromRight && !centreRows ? area.x + area.width - across : area.x + across,
                    fromBottom ? area.y + down : area.y + area.height - down};
        if (fromRight && centreRows) centre.x = area.x + area.width - across;
        Place(*children[i], area, centre, cellSize);
    }
}

void VerticalLayout::Arrange(const std::vector<RectTransform*>& children, Rect area) {
    // Y grows upwards, so `top` falls with each child. From 190, a child 60 high is centred at
    // 160, and with a spacing of 5 the next begins at 125.
    float top = area.y + area.height - padding;
    for (RectTransform* child : children) {
        Vec2 size = child->RectSize();
        if (stretchWidth) size.x = area.width - 2 * sideMargin;
        Place(*child, area, {area.x + area.width / 2, top - size.y / 2}, size);
        top -= size.y + spacing;
    }
}

}  // namespace kl
