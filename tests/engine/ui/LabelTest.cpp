// Labels drawn by the UI camera on a headless 540 x 960 frame (one UI unit a pixel, UI
// (0, 0) at pixel (270, 480), y up): where the ink lands, alpha through screen groups, and
// glyphs drawn again only when the text or the size changes.
#include "engine/content/Loader.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenGroup.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/render/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kl {
namespace {

using test::Png;

// Draws labels through a real Runtime and measures them in two ways: Ink finds how bright a part
// of the saved frame is, and RunsDrawn counts the glyph runs a label has rendered so far. The
// constructor sets up the UI camera, Place adds a white label to a node, and Frame steps once and
// reads the screenshot back. Layout and TextWidth are checked for text split into runs and for
// measured widths, and the last test fills a label from JSON content.
class LabelTest : public testing::Test {
protected:
    LabelTest() : dir_(test::ScratchDirectory(testing::UnitTest::GetInstance()->current_test_info()->name())) {
        Node& cameraNode = Scene().CreateNode("UI Camera");
        auto& camera = cameraNode.Add<Camera>();
        camera.SetOrthographicSize(480);
        camera.SetCulling(CullingMask::UI);
    }

    kl::Scene& Scene() { return runtime.GetScene(); }

    // With the default size and a node at (0, 0), the box covers x 70..470 and y 430..530 on
    // screen, the rectangle several tests hand to Ink.
    Label& Place(Node& node, std::string text, Vec2 size = {400, 100}) {
        auto& label = node.Add<Label>();
        label.SetText(std::move(text));
        label.SetSize(size);
        label.SetColor({1, 1, 1, 1});
        return label;
    }

    Png Frame() {
        runtime.StepFrame();
        auto file = dir_ / "frame.png";
        EXPECT_TRUE(runtime.GetRenderer()->SaveScreenshot(file));
        return Png(file);
    }

    // The brightest red channel in the pixel rectangle [left, right) x [top, bottom).
    static int Ink(const Png& frame, int left, int top, int right, int bottom) {
        // Starting from 0 makes a black or empty rectangle report 0. One bright pixel is enough to
        // raise the result, so thin strokes count as ink.
        int most = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) most = std::max(most, frame.At(x, y).r);
        return most;
    }

    Runtime runtime{{Display::Headless, 540, 960}};

private:
    std::filesystem::path dir_;
};

TEST_F(LabelTest, ItsInkStaysInsideItsBoxOnTheAlignedSide) {
    Node& node = Scene().CreateNode("title");
    node.SetPosition({0, 200, 0});  // box x 70..470, y 230..330 on screen
    Label& label = Place(node, "Kit");
    label.SetAlignment(TextAlign::Left, TextAlignVertical::Top);
    Png frame = Frame();
    ASSERT_TRUE(frame.Loaded());
    EXPECT_GT(Ink(frame, 70, 230, 170, 280), 200);  // the top left corner
    EXPECT_EQ(Ink(frame, 270, 230, 470, 330), 0);   // nothing in the right half
    // The bottom bound is exclusive, so row 229, right above the box, is not looked at.
    EXPECT_EQ(Ink(frame, 0, 0, 540, 229), 0);       // nothing above the box
    // The same label is aligned anew and drawn in a second frame, which also shows that a change
    // after the first draw takes effect.
    label.SetAlignment(TextAlign::Right, TextAlignVertical::Bottom);
    frame = Frame();
    EXPECT_GT(Ink(frame, 370, 280, 470, 330), 200);  // the bottom right corner
    EXPECT_EQ(Ink(frame, 70, 230, 270, 330), 0);
}

TEST_F(LabelTest, NestedScreenGroupsMultiplyTheDrawnAlpha) {
    Node& outer = Scene().CreateNode("outer");
    outer.Add<ScreenGroup>().SetAlpha(0.5f);
    Node& inner = Scene().CreateNode("inner", &outer);
    Label& label = Place(inner, "\u2588\u2588");  // full blocks: solid ink to measure
    label.SetColor({1, 1, 1, 0.8f});
    // Only the outer node carries a group here, and the label on its child takes that alpha: 0.5 *
    // 0.8 = 0.4, which is 102 of 255.
    EXPECT_FLOAT_EQ(label.DrawnAlpha(), 0.4f);
    Png frame = Frame();
    ASSERT_TRUE(frame.Loaded());
    EXPECT_NEAR(Ink(frame, 70, 430, 470, 530), 102, 2);  // white at 0.4 over black
    // The group is changed after a frame was drawn, so the label has to pick up the new alpha in
    // the next one.
    outer.Get<ScreenGroup>()->SetAlpha(0);
    EXPECT_EQ(Ink(Frame(), 70, 430, 470, 530), 0);
}

TEST_F(LabelTest, GlyphsAreDrawnAgainOnlyWhenTheTextOrTheSizeChanges) {
    Node& panel = Scene().CreateNode("panel");
    auto& group = panel.Add<ScreenGroup>();
    Node& node = Scene().CreateNode("score", &panel);
    Label& label = Place(node, "12.34");
    // Called for the drawing alone; the picture is not needed. The text is a single run, so the
    // counter stands at 1 afterwards.
    Frame();
    std::size_t drawn = label.RunsDrawn();
    EXPECT_EQ(drawn, 1u);

    // Colour, group alpha, alignment, position and scale change how finished glyphs are placed and
    // tinted, not their shapes, so none of them may raise the counter.
    label.SetColor({1, 0.5f, 0, 1});
    group.SetAlpha(0.5f);
    label.SetAlignment(TextAlign::Right, TextAlignVertical::Bottom);
    node.SetPosition({30, -40, 0});
    node.SetLocalScale({0.9f, 0.9f, 1});  // a pressed button's spring
    label.SetText("12.34");                // the same text again
    // Several frames are stepped so that drawing once a frame would show in the counter too.
    runtime.StepFrames(3);
    EXPECT_EQ(label.RunsDrawn(), drawn);

    label.SetText("12.35");
    runtime.StepFrame();
    // The counter adds up over the label's life, and a run is drawn again whole: one changed digit
    // costs one run.
    EXPECT_EQ(label.RunsDrawn(), drawn + 1);
    label.SetFontSize(40);
    runtime.StepFrame();
    EXPECT_EQ(label.RunsDrawn(), drawn + 2);
    // Frames without a further change must leave the counter where it is.
    runtime.StepFrames(3);
    EXPECT_EQ(label.RunsDrawn(), drawn + 2);
}

TEST_F(LabelTest, ARunThatComesTwiceIsDrawnOnce) {
    Label& label = Place(Scene().CreateNode("name"), "Kit \u738B Kit \u738B ", {500, 100});
    Frame();
    EXPECT_EQ(label.Layout().runs.size(), 4u);
    EXPECT_EQ(label.RunsDrawn(), 2u);
}

TEST_F(LabelTest, MalformedTextShowsReplacementMarks) {
    // The byte 0xFF never occurs in valid UTF-8. The escape ends before the t because t is not a
    // hexadecimal digit.
    Label& label = Place(Scene().CreateNode("name"), "K\xFFt");
    const TextLayout& layout = label.Layout();
    std::string shown;
    // The mark may come from another face than the letters and so split the text, which is why the
    // runs are joined before comparing.
    for (const PlacedRun& p : layout.runs) shown += p.run.text;
    EXPECT_EQ(shown, "K\uFFFDt");
    EXPECT_EQ(label.Text(), "K\xFFt");  // what was set is kept as it was
    EXPECT_GT(Ink(Frame(), 70, 430, 470, 530), 200);
}

TEST_F(LabelTest, TextWidthMeasuresAPrefixInUiUnits) {
    Label& label = Place(Scene().CreateNode("field"), "\u0416\u0435\u043D\u044F");
    EXPECT_FLOAT_EQ(label.TextWidth(""), 0);
    float two = label.TextWidth("\u0416\u0435");
    float four = label.TextWidth(label.Text());
    EXPECT_GT(two, 0);
    EXPECT_GT(four, two);
    // Measuring the whole text has to agree with the layout, or a position found from a prefix
    // would not match the drawn glyphs.
    EXPECT_FLOAT_EQ(four, label.Layout().width);
    label.SetFontSize(56);
    // The label starts at half this font size, so the width should double; the tolerance is there
    // because glyph widths need not scale exactly.
    EXPECT_NEAR(label.TextWidth(label.Text()), 2 * four, 2);
}

TEST_F(LabelTest, ContentSetsItsFields) {
    content::Loader loader{runtime.Components()};
    auto screen = loader.Parse(R"({"nodes": [{"id": "t", "name": "Title", "components": [
      {"type": "Label", "fields": {"text": "Stage - 3", "fontSize": 64, "color": [1, 0.5, 0, 1],
        "alignment": "Right", "verticalAlignment": "Bottom", "wrap": true, "verticalOverflow": "Truncate",
        "size": [300, 80], "sortOrder": 2, "font": "DejaVu Sans"}}]}]})",
                               "title.json");
    // The null checks are ASSERTs, since the following lines dereference the pointers.
    ASSERT_NE(screen, nullptr);
    Label* label = Scene().Instantiate(*screen, nullptr).Get<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "Stage - 3");
    EXPECT_FLOAT_EQ(label->FontSize(), 64);
    // Exact comparison works because 1, 0.5 and 0 have exact binary forms.
    EXPECT_EQ(label->GetColor(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(label->Alignment(), TextAlign::Right);
    EXPECT_EQ(label->AlignmentVertical(), TextAlignVertical::Bottom);
    EXPECT_TRUE(label->Wrap());
    EXPECT_EQ(label->Overflow(), TextOverflow::Truncate);
    EXPECT_EQ(label->Size(), (Vec2{300, 80}));
    EXPECT_EQ(label->SortOrder(), 2);
    EXPECT_EQ(label->Font(), "DejaVu Sans");
}

}  // namespace
}  // namespace kl
