/*
 * Checks that an anonymous player id is made on the first call, stored as a line of its own in a
 * file, and read back unchanged on the next. A corrupt file is moved aside and replaced, and a
 * file that cannot be written still gives a valid id. The log may name the file, but neither the
 * id nor the rejected text.
 */
#include "sdk/services/AnonymousPlayerId.h"

#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"
#include "tests/sdk/services/ServicesTestFiles.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

namespace fs = std::filesystem;
using services_test::FreshPath;
using services_test::Read;
using services_test::Write;

TEST(AnonymousPlayerIdTest, IsMadeOnceKeptForTheUserAloneAndReadBack) {
    fs::path file = FreshPath("-player");
    std::string id = LoadOrMakeAnonymousPlayerId(file);
    EXPECT_TRUE(IsAnonymousPlayerId(id));
    EXPECT_EQ(Read(file), id + "\n");
    // perms::all covers the read, write and execute bits, so special bits stay out of the
    // comparison. What remains must be exactly 0600.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(LoadOrMakeAnonymousPlayerId(file), id);
}

TEST(AnonymousPlayerIdTest, TheDefaultFileIsInTheDataDirectory) {
    EXPECT_EQ(AnonymousPlayerIdFile(), DataDirectory() / "anonymous-player");
}

TEST(AnonymousPlayerIdTest, ACorruptFileIsMovedAsideWithALogLineAndAFreshOneIsKept) {
    for (std::string bad : {std::string("not-an-id-maybe-a-secret"), std::string(""),
                            std::string(32, 'G')}) {
        SCOPED_TRACE(bad);
        fs::path file = FreshPath("-player");
        Write(file, bad + "\n");
        log::Capture capture;
        std::string id = LoadOrMakeAnonymousPlayerId(file);
        EXPECT_TRUE(IsAnonymousPlayerId(id));
        EXPECT_EQ(Read(file), id + "\n");
        EXPECT_EQ(services_test::CountStartingWith(file.parent_path(),
                                                   file.filename().string() + ".broken-"), 1);
        ASSERT_EQ(capture.Lines().size(), 1u);
        const std::string& line = capture.Lines()[0].text;
        EXPECT_EQ(capture.Lines()[0].level, log::Level::Error);
        EXPECT_NE(line.find(file.string()), std::string::npos);
        // Searching for an empty text finds it at position 0 of whatever line there is, so this
        // check would fail for the empty case.
        if (!bad.empty()) {
            EXPECT_EQ(line.find(bad), std::string::npos);
        }
        EXPECT_EQ(line.find(id), std::string::npos);
        // A moved-aside copy left here could add to the count of 1 expected in a later round or
        // run under the same file name.
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            if (entry.path().filename().string().starts_with(file.filename().string() + ".broken-")) {
                fs::remove(entry.path());
            }
        }
    }
}

TEST(AnonymousPlayerIdTest, AFileThatCannotBeWrittenGivesAPlayerForThisRunOnly) {
    // Nothing creates the folder, so the file inside it cannot be opened for writing.
    fs::path file = FreshPath("-missing-folder") / "player";
    log::Capture capture;
    std::string id = LoadOrMakeAnonymousPlayerId(file);
    EXPECT_TRUE(IsAnonymousPlayerId(id));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "cannot be written"));
    EXPECT_FALSE(capture.HasContaining(log::Level::Error, id));
}

}  // namespace
}  // namespace kl
