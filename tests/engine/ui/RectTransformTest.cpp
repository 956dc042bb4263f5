// Rectangles on the 540 x 960 canvas: anchors, pivot, size and anchored position place a
// node in its parent's rectangle, and screen points convert through the UI camera on a
// portrait and on a wide, letterboxed screen.
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// Checks where rectangles land, comparing them part by part with a small tolerance because they
// come out of float arithmetic. Add gives a node a RectTransform with its anchors, pivot, size and
// position, and CanvasRect then returns the result in canvas units. The tests go from a single
// rectangle on the canvas, to a child that follows its parent, to points converted between the
// screen and a rectangle through a camera.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class RectTransformTest : public testing::Test {
protected:
    RectTransform& Add(Node& node, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
        auto& rect = node.Add<RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetSize(size);
        // The position comes last, when the anchors and the pivot it is measured between are in
        // place.
        rect.SetAnchoredPosition(position);
        return rect;
    }

    Runtime runtime{};
};

struct Placement {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // canvas units, the canvas centred on (0, 0)
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceARectangleOnTheCanvas) {
    // For the top-left case the anchor is the canvas corner (-270, 480). Adding (20, -20) puts the
    // pivot at (-250, 460), and the height of 60 hangs down from it, so y is 400. Where the
    // anchors are apart, the size is added to the distance between them: 540 - 40 = 500 and 960 -
    // 40 = 920 for the margin.
    const Placement cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        {"offset from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {241, -10}, {40, 40}, {221, -30, 40, 40}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 60}, {-250, 400, 100, 60}},
        {"stretched over the width, bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 88}, {-270, -480, 540, 88}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {-250, -460, 500, 920}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.what);
        Node& node = runtime.GetScene().CreateNode(c.what);
        RectTransform& rect = Add(node, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectRect(rect.CanvasRect(), c.expected);
        // The position must read back as it was set, whatever the anchors and pivot are.
        EXPECT_NEAR(rect.AnchoredPosition().x, c.position.x, 1e-3f);
        EXPECT_NEAR(rect.AnchoredPosition().y, c.position.y, 1e-3f);
    }
}

TEST_F(RectTransformTest, AChildLiesInItsParentsRectangleAndFollowsItsMovesAndScale) {
    Node& panel = runtime.GetScene().CreateNode("panel");
    RectTransform& panelRect = Add(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {400, 200});
    Node& title = runtime.GetScene().CreateNode("title", &panel);
    // The panel spans x -200..200 and y 0..200. The title stretches over its top edge: 400 - 20 =
    // 380 wide, its top at 200 - 10 = 190, its bottom at 190 - 50 = 140.
    RectTransform& titleRect = Add(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 50});
    ExpectRect(titleRect.CanvasRect(), {-190, 140, 380, 50});

    panel.SetPosition({50, 100, 0});
    ExpectRect(titleRect.CanvasRect(), {-140, 140, 380, 50});
    // Moving the node itself shows in the anchored position, which counts from the canvas centre
    // here.
    EXPECT_NEAR(panelRect.AnchoredPosition().x, 50, 1e-3f);

    // The panel shrinks about its pivot at (50, 100). The title's left edge, 190 to the left of
    // it, ends 95 to the left at -45, and its bottom, 40 above, ends 20 above at 120.
    panel.SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(titleRect.CanvasRect(), {-45, 120, 190, 25});
    // The anchored position is in the parent's own units, untouched by its scale.
    EXPECT_NEAR(titleRect.AnchoredPosition().y, -10, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointsConvertThroughTheCameraOnAWideScreen) {
    // 1920 x 1080: the 9:16 picture is 607.5 pixels wide in the middle, 1.125 pixels a unit.
    const ScreenSize screen{1920, 1080};
    Node& cameraNode = runtime.GetScene().CreateNode("UI Camera");
    cameraNode.SetPosition({0, 0, -10});
    auto& camera = cameraNode.Add<Camera>();
    camera.SetOrthographicSize(480);
    // The picture is 1080 * 9 / 16 = 607.5 pixels wide, which leaves (1920 - 607.5) / 2 = 656.25
    // on either side. The rectangle takes shares of the screen, hence the divisions.
    camera.SetRect({656.25f / 1920, 0, 607.5f / 1920, 1});

    Node& arrow = runtime.GetScene().CreateNode("arrow");
    RectTransform& rect = Add(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {241, 0}, {40, 80});
    Vec2 centre = rect.LocalToScreenPoint({0, 0}, camera, screen);
    EXPECT_NEAR(centre.x, 960 + 241 * 1.125f, 1e-2f);
    EXPECT_NEAR(centre.y, 540, 1e-2f);

    // Dividing by 1.125 pixels a unit turns 9 into 8 and 18 into 16. Screen y points down and
    // local y up, so -18 becomes +16.
    Vec2 local = rect.ScreenToLocalPoint({centre.x + 9, centre.y - 18}, camera, screen);
    EXPECT_NEAR(local.x, 8, 1e-3f);
    EXPECT_NEAR(local.y, 16, 1e-3f);

    // Half of 40 x 80 units is 22.5 x 45 pixels, so 22 and 44 lie inside while 23 and 46 lie
    // outside.
    EXPECT_TRUE(rect.ContainsScreenPoint({centre.x + 22, centre.y + 44}, camera, screen));
    EXPECT_FALSE(rect.ContainsScreenPoint({centre.x + 23, centre.y}, camera, screen));
    EXPECT_FALSE(rect.ContainsScreenPoint({centre.x, centre.y + 46}, camera, screen));
}

}  // namespace
}  // namespace kl
