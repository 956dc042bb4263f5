// Each character is drawn by the first face of the label's set that has it, so a name in
// any of the scripts players write shows glyphs, never the missing-glyph box.
#include "engine/log/Log.h"
#include "engine/ui/FontSet.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// Checks how a FontSet picks a face for each character. The fixture takes the display face's set
// from FontSet::For, and the tests ask FaceFor for an index, then confirm it with Provides and
// Family. Indexes follow the order of the faces in the set, so the families and the bound of 4
// used further down rest on the count and order checked first. The tests without the fixture build
// a set by hand, or compare what two calls of For return.
class FontSetTest : public testing::Test {
protected:
    std::shared_ptr<FontSet> fonts = FontSet::For(FontSet::kDisplayFace);
};

TEST_F(FontSetTest, TheDisplayFaceAndItsFallbacksAreInstalled) {
    // Four is the count before any character outside these faces is asked for, since such a
    // character adds a face.
    ASSERT_EQ(fonts->FaceCount(), 4u);
    EXPECT_EQ(fonts->Family(0), "Comfortaa");
    EXPECT_EQ(fonts->Family(1), "DejaVu Sans");
    EXPECT_EQ(fonts->Family(2), "Droid Sans Fallback");
    EXPECT_EQ(fonts->Family(3), "NanumSquareRound");
}

struct Script {
    const char* name;
    const char* text;
    const char* family;  // of the face that draws its letters
};

class FallbackChoice : public FontSetTest, public testing::WithParamInterface<Script> {};

TEST_P(FallbackChoice, EveryLetterGoesToTheFirstFaceThatHasIt) {
    for (char32_t c : utf8::Decode(GetParam().text)) {
        std::size_t face = fonts->FaceFor(c);
        EXPECT_TRUE(fonts->Provides(face, c)) << GetParam().name << ": U+" << std::hex << static_cast<int>(c);
        // Provides alone would also pass for a later face with the same letter; the family shows
        // that the order of the set was kept.
        EXPECT_EQ(fonts->Family(face), GetParam().family) << GetParam().name << ": U+" << std::hex << static_cast<int>(c);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, FallbackChoice,
                         testing::Values(Script{"Latin", "Kitline", "Comfortaa"},
                                         Script{"Latin accents", "\u00C9l\u00E9onore", "Comfortaa"},
                                         Script{"Greek", "\u039D\u03AF\u03BA\u03B7", "Comfortaa"},
                                         Script{"Cyrillic", "\u0416\u0435\u043D\u044F", "Comfortaa"},
                                         Script{"Arabic", "\u0633\u0627\u0631\u0629", "DejaVu Sans"},
                                         Script{"Hebrew", "\u05D3\u05E0\u05D4", "DejaVu Sans"},
                                         Script{"Chinese", "\u738B\u5C0F\u660E", "Droid Sans Fallback"},
                                         Script{"Japanese", "\u3055\u304F\u3089", "Droid Sans Fallback"},
                                         Script{"Korean", "\uD558\uB298", "NanumSquareRound"}));

TEST_F(FontSetTest, TheReplacementCharacterHasAGlyph) {
    // Malformed text decodes to this character, so it needs a glyph as much as any letter does.
    std::size_t face = fonts->FaceFor(utf8::kReplacement);
    EXPECT_TRUE(fonts->Provides(face, utf8::kReplacement));
}

TEST_F(FontSetTest, ACharacterNoFallbackHasBringsInAnInstalledFaceThatHasIt) {
    // Devanagari: neither the display face nor the fallbacks have it; Noto Sans Devanagari does.
    char32_t ka = 0x0915;
    // FaceFor must come before Provides here: asking for the character is what brings the new face
    // in.
    std::size_t face = fonts->FaceFor(ka);
    EXPECT_TRUE(fonts->Provides(face, ka));
    // Indexes 0 to 3 are the display face and its fallbacks, so 4 is the lowest an added face can
    // have.
    EXPECT_GE(face, 4u);
}

TEST(FontSet, AFaceThatIsNotInstalledIsLoggedAndLeftOut) {
    // The capture has to exist before the set, because the warning is logged while the set is
    // being built.
    log::Capture capture;
    FontSet fonts({"No Such Face Anywhere:bold", "DejaVu Sans"});
    // The missing face takes no index: DejaVu Sans, second in the list, moves up to 0.
    ASSERT_EQ(fonts.FaceCount(), 1u);
    EXPECT_EQ(fonts.Family(0), "DejaVu Sans");
    EXPECT_TRUE(capture.Has(log::Level::Warn, "fonts: no installed face \"No Such Face Anywhere:bold\"; labels go on without it"));
}

TEST(FontSet, LabelsAskingForTheSameFaceShareOneSet) {
    auto a = FontSet::For(FontSet::kDisplayFace);
    auto b = FontSet::For(FontSet::kDisplayFace);
    EXPECT_EQ(a.get(), b.get());
}

}  // namespace
}  // namespace kl
