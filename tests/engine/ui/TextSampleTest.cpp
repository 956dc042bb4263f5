// A sample screen: names in five scripts in the display face and its fallbacks, and a row
// of flags from the atlas, drawn headless at 540 x 960. Set KITLINE_KEEP_PICTURE to a file
// name to keep the picture and look at it.
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/render/Pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kl {
namespace {

// Builds one screen of labels and flags, draws a single frame and saves it, then goes back over
// the labels to check their glyphs. kNames supplies the rows, and the pointers gathered while the
// nodes are created let the checks after the frame reach each label. The frame must come before
// those checks, because RunsDrawn counts what has been drawn.
constexpr Color kInk{45 / 255.0f, 42 / 255.0f, 50 / 255.0f, 1};

struct Name {
    const char* text;
    float fontSize;
};

const Name kNames[] = {
    {"Kitline", 64},
    {"\u00C9l\u00E9onore M\u00FCller", 40},             // Latin
    {"\u039D\u03B9\u03BA\u03CC\u03BB\u03B1\u03BF\u03C2", 40},  // Greek
    {"\u0416\u0435\u043D\u044F \u041F\u0435\u0442\u0440\u043E\u0432", 40},  // Cyrillic
    {"\u0633\u0627\u0631\u0629 \u0623\u062D\u0645\u062F", 40},  // Arabic
    {"\u738B\u5C0F\u660E \u3055\u304F\u3089 \uD558\uB298", 40},  // Chinese, Japanese, Korean
    {"Time 12.34 \u2013 K\xFFt", 28},                    // a malformed byte shows U+FFFD
    {"A longer line of small print wraps inside its box, word by word.", 22},
};

TEST(TextSample, NamesInEveryScriptAndFlagsDrawWithoutMissingGlyphs) {
    Runtime runtime{{Display::Headless, 540, 960}};
    Scene& scene = runtime.GetScene();
    auto& camera = scene.CreateNode("UI Camera").Add<Camera>();
    camera.SetOrthographicSize(480);
    camera.SetCulling(CullingMask::UI);
    camera.SetBackground(true, {0.55f, 0.80f, 0.95f, 1});

    std::vector<Label*> labels;
    float y = 380;
    for (const Name& name : kNames) {
        Node& node = scene.CreateNode(name.text);
        node.SetPosition({0, y, 0});
        auto& label = node.Add<Label>();
        label.SetText(name.text);
        label.SetFontSize(name.fontSize);
        label.SetColor(kInk);
        label.SetSize({480, name.fontSize * 1.6f});
        // The box is 1.6 font sizes high and the rows are 1.9 apart: two rows of 40 have boxes of
        // 64 at a distance of 76, which leaves 12 between them.
        label.SetWrap(true);
        labels.push_back(&label);
        y -= name.fontSize * 1.9f;
    }
    // The last text is meant to wrap, and its row height of 22 * 1.6 = 35.2 is small for several
    // lines, so it gets a taller box.
    labels.back()->SetSize({480, 80});

    auto atlas = SpriteAtlas::Load(content::ContentRoot() / "atlases" / "flags.json");
    ASSERT_NE(atlas, nullptr);
    // Eight flags at steps of 57 run from -200 to 199, about centred on the screen.
    float x = -200;
    for (const char* code : {"FR", "GR", "RU", "SA", "CN", "JP", "KR", "BR"}) {
        Node& node = scene.CreateNode(code);
        node.SetPosition({x, -360, 0});
        auto& flag = node.Add<Image>();
        flag.SetSprite(atlas->Find(code));
        // A code the atlas lacks would give a null sprite; the message names it.
        ASSERT_NE(flag.GetSprite(), nullptr) << code;
        x += 57;
    }

    runtime.StepFrame();
    auto dir = test::ScratchDirectory("sample");
    ASSERT_TRUE(runtime.GetRenderer()->SaveScreenshot(dir / "sample.png"));
    // An existing file is replaced, so the same name can be used run after run. When the copy
    // fails, copy_file throws and the test fails.
    if (const char* keep = std::getenv("KITLINE_KEEP_PICTURE")) std::filesystem::copy_file(
        dir / "sample.png", keep, std::filesystem::copy_options::overwrite_existing);

    for (Label* label : labels) {
        for (const PlacedRun& placed : label->Layout(1).runs) {
            auto fonts = FontSet::For(label->Font());
            // The text is taken from the run, not from the label, so the malformed byte is checked
            // as the replacement mark that is shown. Each character is looked up in the very face
            // the layout chose for its run.
            for (char32_t c : utf8::Decode(placed.run.text))
                EXPECT_TRUE(fonts->Provides(placed.run.face, c))
                    << label->Text() << ": no glyph for U+" << std::hex << static_cast<int>(c);
        }
        // A layout alone does not prove drawing; the counter shows that the frame rendered glyphs
        // for this label.
        EXPECT_GT(label->RunsDrawn(), 0u) << label->Text();
    }
    // More than one line shows that the long text did wrap in its box.
    EXPECT_GT(labels.back()->Layout(1).lines, 1);
}

}  // namespace
}  // namespace kl
