/*
 * Checks how a per-device identifier is read from a file, or made when the file can't supply one.
 * Tests call LoadOrMakeDeviceIdentifier on a path and look at the returned string, at what is left
 * on disk beside the file, and at what was logged. A second call on the same path stands for the
 * next launch, so it has to give the same string as the first.
 */
#include "sdk/backend/DeviceIdentifier.h"

#include "tests/sdk/backend/TestFiles.h"

#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace kl {
namespace {

namespace fs = std::filesystem;

using testing_files::Contents;

class DeviceIdentifierTest : public testing::Test {
protected:
    fs::path file = testing_files::FreshFileForThisTest("-device-id");
};

TEST_F(DeviceIdentifierTest, IsMadeOnceAndKeptForTheUserAlone) {
    std::string first = LoadOrMakeDeviceIdentifier(file);
    EXPECT_TRUE(IsDeviceIdentifier(first));
    EXPECT_EQ(Contents(file), first + "\n");
    // The mask leaves out bits such as set-user-id and sticky, so this compares the nine access
    // bits alone: read and write for the owner, nothing for group or others.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(LoadOrMakeDeviceIdentifier(file), first);
}

TEST_F(DeviceIdentifierTest, DiffersBetweenDevices) {
    fs::path other = file;
    other += "-other";
    // The fixture prepares `file` only, so a sibling left by an earlier run is removed here.
    // Removing a path that does not exist is no error.
    fs::remove(other);
    EXPECT_NE(LoadOrMakeDeviceIdentifier(file), LoadOrMakeDeviceIdentifier(other));
}

TEST_F(DeviceIdentifierTest, DefaultFileIsInTheDataDirectory) {
    EXPECT_EQ(DeviceIdentifierFile(), DataDirectory() / "device-id");
}

// The files kept aside for `file`, with their contents.
std::vector<std::string> KeptAside(const fs::path& file) {
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        // Whatever follows ".broken-" is ignored, so callers need not know how the kept file's
        // name ends.
        if (entry.path().filename().string().starts_with(file.filename().string() + ".broken-")) {
            kept.push_back(Contents(entry.path()));
        }
    }
    return kept;
}

TEST_F(DeviceIdentifierTest, ABadFileIsKeptAsideLoggedWithoutItsContentsAndReplacedForGood) {
    const std::string bad = "not-an-identifier-but-maybe-a-secret";
    std::ofstream(file) << bad << "\n";
    log::Capture capture;
    std::string identifier = LoadOrMakeDeviceIdentifier(file);
    EXPECT_TRUE(IsDeviceIdentifier(identifier));
    EXPECT_EQ(KeptAside(file), std::vector<std::string>{bad + "\n"});
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, log::Level::Error);
    EXPECT_NE(capture.Lines()[0].text.find(file.string()), std::string::npos);
    EXPECT_EQ(capture.Lines()[0].text.find(bad), std::string::npos);
    EXPECT_EQ(capture.Lines()[0].text.find(identifier), std::string::npos);
    // The next launch is the same player again.
    EXPECT_EQ(LoadOrMakeDeviceIdentifier(file), identifier);
    // Still one line: the second load found a good file and logged nothing new.
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(DeviceIdentifierTest, AnEmptyFileCountsAsBad) {
    // Creates a file of zero bytes. The braces matter: with parentheses this statement would
    // declare a stream called `file` instead of opening the path.
    std::ofstream{file};
    log::Capture capture;
    EXPECT_TRUE(IsDeviceIdentifier(LoadOrMakeDeviceIdentifier(file)));
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "does not hold 32 lower-case hex digits"));
    EXPECT_EQ(KeptAside(file), std::vector<std::string>{""});
}

TEST_F(DeviceIdentifierTest, AnUnwritableDirectoryGivesAnIdentifierForThisRunOnly) {
    // The parent directory does not exist, so the file can't be created there.
    fs::path missing = DataDirectory() / "no-such-directory" / "device-id";
    log::Capture capture;
    EXPECT_TRUE(IsDeviceIdentifier(LoadOrMakeDeviceIdentifier(missing)));
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "cannot be written"));
    EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
}  // namespace kl
