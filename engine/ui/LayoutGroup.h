#pragma once
// Lays out the active children of its node that have a RectTransform inside the node's own
// RectTransform, in hierarchy order: a grid of equal cells, or a vertical list. It lays them
// out at creation and again, after the frame's per-frame work, whenever the set of active
// children has changed (a page of stage buttons filled, leaderboard rows added or hidden);
// Layout() does it at once.
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

#include <vector>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class Node;
class RectTransform;

class LayoutGroup : public Component {
public:
    void Layout();

    void OnCreate() override { Layout(); }
    void OnLateFrame() override;

protected:
    // Places the children, all active and with a RectTransform, in `area`, the node's own
    // rectangle (units of the node, lower-left corner relative to its pivot).
    virtual void Arrange(const std::vector<RectTransform*>& children, Rect area) = 0;
    // Puts a child's centre at `centre` (the node's own units) at `size`.
    static void Place(RectTransform& child, Rect area, Vec2 centre, Vec2 size);

private:
    std::vector<RectTransform*> Children() const;

    std::vector<const Node*> laidOut_;
};

// Cells of `cellSize` with `spacing` between them, `columns` to a row, filled from the
// start corner row by row, `padding` in from the corner's two edges.
class GridLayout : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };

    static void Describe(content::Fields<GridLayout>& f);

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Vec2 padding;
    int columns = 1;
    Corner startCorner = Corner::UpperLeft;
    // Centres the rows across the width, whatever the corner.
    bool centreRows = false;

protected:
    void Arrange(const std::vector<RectTransform*>& children, Rect area) override;
};

// A column from the top, each child at its own height, `spacing` between them, `padding`
// below the top edge. With `stretchWidth` children span the width less `sideMargin` each
// side; otherwise they keep their width, centred.
class VerticalLayout : public LayoutGroup {
public:
    static void Describe(content::Fields<VerticalLayout>& f);

    float spacing = 0;
    float padding = 0;
    bool stretchWidth = true;
    float sideMargin = 0;

protected:
    void Arrange(const std::vector<RectTransform*>& children, Rect area) override;
};

}  // namespace kl
