/*
 * Exercises a lookup from keys to content paths, filled from a JSON file or by adding pairs in
 * code. The file tests write into a ContentFolder, read it with a log capture in place, and check
 * the return value together with the error line. A bad entry costs its own key while the read
 * still succeeds; a missing, unparsable or wrongly shaped file makes the read return false.
 */
#include "engine/assets/Catalogue.h"
#include "engine/log/Log.h"
#include "tests/engine/assets/ContentFolder.h"

#include <gtest/gtest.h>

namespace kl::testing_assets {
namespace {

TEST(CatalogueTest, ReadsKeysAndLeavesOutBadEntries) {
    ContentFolder folder;
    folder.Write("catalogue.json",
                 R"({"keys": {"Stage_12": "stages/Stage_12.json", "flags": 3, "escape": "../secret.json"}})");
    log::Capture capture;
    Catalogue catalogue;
    EXPECT_TRUE(catalogue.Read(folder.Root(), "catalogue.json"));
    EXPECT_EQ(catalogue.Find("Stage_12"), "stages/Stage_12.json");
    EXPECT_EQ(catalogue.Find("flags"), std::nullopt);
    EXPECT_EQ(catalogue.Find("escape"), std::nullopt);
    EXPECT_TRUE(capture.Has(log::Level::Error,
                            "catalogue.json: key \"flags\": expects a path, got 3; the key is left out"));
    EXPECT_TRUE(capture.Has(log::Level::Error, "catalogue.json: key \"escape\": the path \"../secret.json\" "
                                               "must stay inside content/; the key is left out"));
}

TEST(CatalogueTest, ReportsAMissingOrBrokenFile) {
    ContentFolder folder;
    log::Capture capture;
    Catalogue catalogue;
    EXPECT_FALSE(catalogue.Read(folder.Root(), "catalogue.json"));
    EXPECT_TRUE(capture.Has(log::Level::Error, "catalogue.json: the file is missing"));
    folder.Write("catalogue.json", R"({"keys": )");
    EXPECT_FALSE(catalogue.Read(folder.Root(), "catalogue.json"));
    // The text {"keys": with its trailing space is nine characters long, so the parser runs out of
    // input at column 10. HasContaining leaves the parser's wording after the position unchecked.
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "catalogue.json: not valid JSON: line 1, column 10"));
    folder.Write("catalogue.json", R"({"stages": {}})");
    EXPECT_FALSE(catalogue.Read(folder.Root(), "catalogue.json"));
    EXPECT_TRUE(capture.Has(log::Level::Error, R"(catalogue.json: expects an object with a "keys" object)"));
}

// Adding a key twice is no error: the second path replaces the first.
TEST(CatalogueTest, ALaterMappingOfAKeyWins) {
    Catalogue catalogue;
    catalogue.Add("a", "one.json");
    catalogue.Add("a", "two.json");
    EXPECT_EQ(catalogue.Find("a"), "two.json");
}

}  // namespace
}  // namespace kl::testing_assets
