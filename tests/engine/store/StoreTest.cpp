/*
 * Checks that a Store brings its values back from its JSON file and that no failure costs the
 * player the last good data. Tests write the file through a Store or as raw text, open it with
 * another Store, and then look at the values, the log and the files left in the directory. A Store
 * saves on request, after a delay and when destroyed, so many tests put it in a block of its own
 * to have it gone before they look at the disk. Broken files are renamed aside rather than
 * overwritten.
 */
#include "engine/store/Store.h"

#include "engine/log/Log.h"
#include "engine/store/SafeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace kl {
namespace {

namespace fs = std::filesystem;

// The unnamed stream is closed at the end of the statement, so the whole text is in the file when
// this returns. Binary mode keeps the bytes as given.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
    std::ostringstream text;
    // A file without content sets the fail bit on text, which does no harm here: str() then gives
    // an empty string.
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Every test gets a directory of its own inside the test program's data directory.
class StoreTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The names of parameterized tests contain slashes, so each case gets a nested directory
        // of its own.
        dir_ = fs::path(std::getenv("XDG_DATA_HOME")) / test->test_suite_name() / test->name();
        // Clears what an earlier run left, since tests compare the complete list of files.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "store.json";
    }

    // The files the store renamed aside, with their contents.
    std::vector<std::string> KeptAside() const {
        // Directory order is unspecified, so a test that expects more than one entry has to sort
        // the result.
        std::vector<std::string> contents;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (entry.path().filename().string().starts_with("store.json.broken-")) {
                contents.push_back(ReadText(entry.path()));
            }
        }
        return contents;
    }

    // The names of the files in the test's directory.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
        return names;
    }

    // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper,
    // not the calling test.
    void SaveOne(const std::string& key, int value) {
        Store store(file_);
        store.SetInt(key, value);
        ASSERT_TRUE(store.Save());
    }

    fs::path dir_;
    // Some tests point this at another name before they open a Store; KeptAside still looks for
    // the "store.json" names.
    fs::path file_;
};

// Both fragments must be in the same error line; two lines with one fragment each do not count.
bool LoggedError(const log::Capture& capture, const std::string& a, const std::string& b) {
    for (const log::Line& line : capture.Lines()) {
        if (line.level == log::Level::Error && line.text.find(a) != std::string::npos &&
            line.text.find(b) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string Key(const char* prefix, std::size_t i) { return prefix + std::to_string(i); }

TEST_F(StoreTest, EachTypeRoundTripsAcrossAReload) {
    using Limits = std::numeric_limits<float>;
    const std::vector<int> ints{0, -1, 40, std::numeric_limits<int>::min(),
                                std::numeric_limits<int>::max()};
    const std::vector<float> floats{0.1f, 1.0f / 3.0f, -0.0f, Limits::denorm_min(), Limits::max(),
                                    Limits::lowest(), Limits::quiet_NaN(), Limits::infinity(),
                                    -Limits::infinity()};
    const std::vector<std::string> strings{"", "Player1234", "quote \" backslash \\ newline \n",
                                           "\xc3\xbc\xe5\x90\x8d"};
    {
        Store store(file_);
        for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt(Key("i", i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat(Key("f", i), floats[i]);
        for (std::size_t i = 0; i < strings.size(); ++i) store.SetString(Key("s", i), strings[i]);
        ASSERT_TRUE(store.Save());
    }
    Store reloaded(file_);
    // The default 7 is none of the stored ints, so a lost key cannot pass for a stored value.
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(reloaded.GetInt(Key("i", i), 7), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // Compares bits, because NaN is not equal to itself and -0.0f equals 0.0f: a plain
        // comparison would fail the first and miss a lost sign on the second.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reloaded.GetFloat(Key("f", i), 7)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i;
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(reloaded.GetString(Key("s", i), "x"), strings[i]);
    }
}

TEST_F(StoreTest, MissingKeysAndOtherTypesGiveTheDefault) {
    Store store(file_);
    EXPECT_FALSE(store.HasKey("Volume"));
    EXPECT_EQ(store.GetInt("Volume"), 0);
    EXPECT_EQ(store.GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("Volume", "none"), "none");

    store.SetFloat("Volume", 0.25f);
    EXPECT_TRUE(store.HasKey("Volume"));
    // No conversion between types: 0.25 is not cut to 0, the caller gets the default -1.
    EXPECT_EQ(store.GetInt("Volume", -1), -1);
    EXPECT_EQ(store.GetString("Volume", "none"), "none");

    store.SetString("Volume", "loud");  // a set replaces the type too
    EXPECT_EQ(store.GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("Volume"), "loud");
}

TEST_F(StoreTest, DeletedKeysStayDeletedAcrossAReload) {
    {
        Store store(file_);
        store.SetInt("StageStar_1", 3);
        store.SetInt("StageStar_2", 2);
        store.SetString("PlayerName", "Player1000");
        store.DeleteKey("StageStar_1");
        // Deleting a key that was never set has no effect, and the save after it still succeeds.
        store.DeleteKey("never set");
        ASSERT_TRUE(store.Save());
    }
    {
        Store store(file_);
        EXPECT_FALSE(store.HasKey("StageStar_1"));
        EXPECT_EQ(store.GetInt("StageStar_2"), 2);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("StageStar_2"));
        EXPECT_FALSE(store.HasKey("PlayerName"));
        ASSERT_TRUE(store.Save());
    }
    Store store(file_);
    EXPECT_FALSE(store.HasKey("StageStar_2"));
    EXPECT_FALSE(store.HasKey("PlayerName"));
}

TEST_F(StoreTest, ChangesAreSavedOnDestruction) {
    {
        Store store(file_);
        store.SetFloat("Volume", 0.75f);
    }
    // This second Store is changed by nothing, so it only reads what the first one wrote when it
    // was destroyed.
    EXPECT_EQ(Store(file_).GetFloat("Volume"), 0.75f);
}

TEST_F(StoreTest, AnUnchangedStoreWritesNothing) {
    { Store store(file_); }
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(StoreTest, TheDefaultFileIsInTheUserDataDirectory) {
    EXPECT_EQ(Store::DefaultFile(), fs::path(std::getenv("XDG_DATA_HOME")) / "kitline" / "store.json");
}

// One file content and a part of the error it must cause. The name becomes part of the test name,
// so it has to be unique and made of letters, digits or underscores.
struct BrokenCase {
    const char* name;
    const char* text;
    const char* reason;
};

// Without this the framework would print the raw bytes of the struct when a case fails.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// Nested far deeper than any store: writing such a value back as text would run out of stack.
const std::string kDeepFile = std::string(100000, '[') + std::string(100000, ']');
// Has to follow kDeepFile, from which it is built, as objects in one source file are initialised
// in order. The cases point into both strings, so both must last for the whole run.
const std::string kDeepEntry = R"({"k": {"type": "int", "value": )" + kDeepFile + "}}";

class BrokenStoreTest : public StoreTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenStoreTest, IsKeptAsideLoggedAndNeverOverwritten) {
    WriteText(file_, GetParam().text);
    log::Capture capture;
    {
        Store store(file_);
        // The constructor has already read the file and logged the error; no getter is needed to
        // trigger it.
        EXPECT_TRUE(LoggedError(capture, file_.string(), GetParam().reason));
        EXPECT_FALSE(store.HasKey("k"));
        store.SetInt("HIGHEST_COMPLETED_STAGE", 4);
        EXPECT_TRUE(store.Save());
    }
    // The copy holds the original text byte for byte, and there is exactly one.
    EXPECT_EQ(KeptAside(), std::vector<std::string>{GetParam().text});
    // Once the broken file is out of the way, the new Store saves under the normal name as usual.
    EXPECT_EQ(Store(file_).GetInt("HIGHEST_COMPLETED_STAGE"), 4);
}

// The number cases sit just outside what fits: 2147483648 is one above the largest int, and 1e39
// is beyond the float maximum of about 3.4e38. An int of 1.5 is refused rather than rounded.
// DeepEntry puts the deep nesting inside the value of one entry, so the limit has to hold there as
// well.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStoreTest,
    testing::Values(
        BrokenCase{"Empty", "", "parse error"},
        BrokenCase{"BadJson", R"({"k": {"type": "int", "value": 1)", "parse error"},
        BrokenCase{"NotAnObject", "[1, 2]", "not a JSON object"},
        BrokenCase{"Untagged", R"({"k": 5})", "key \"k\": not an object with a type and a value"},
        BrokenCase{"UnknownType", R"({"k": {"type": "double", "value": 1}})",
                   "key \"k\": unknown type \"double\""},
        BrokenCase{"IntTooBig", R"({"k": {"type": "int", "value": 2147483648}})", "not an int"},
        BrokenCase{"IntFraction", R"({"k": {"type": "int", "value": 1.5}})", "not an int"},
        BrokenCase{"FloatTooBig", R"({"k": {"type": "float", "value": 1e39}})", "not a float"},
        BrokenCase{"FloatWord", R"({"k": {"type": "float", "value": "big"}})", "not a float"},
        BrokenCase{"StringNumber", R"({"k": {"type": "string", "value": 3}})", "not a string"},
        BrokenCase{"DeepFile", kDeepFile.c_str(), "nested deeper than 256 levels"},
        BrokenCase{"DeepEntry", kDeepEntry.c_str(), "nested deeper than 256 levels"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST_F(StoreTest, ABadEntryLosesOnlyItself) {
    const std::string text = R"({
        "PlayerName": {"type": "string", "value": "Player1234"},
        "StageStar_1": {"type": "int", "value": "three"},
        "StageStar_2": {"type": "int", "value": 2},
        "Volume": {"type": "float", "value": 0.5}
    })";
    WriteText(file_, text);
    log::Capture capture;
    {
        Store store(file_);
        EXPECT_TRUE(LoggedError(capture, file_.string(), "key \"StageStar_1\": the value is not an int: \"three\""));
        EXPECT_FALSE(store.HasKey("StageStar_1"));
        EXPECT_EQ(store.GetString("PlayerName"), "Player1234");
    }
    // The whole original is kept, good entries included, not only the entry that was dropped.
    EXPECT_EQ(KeptAside(), std::vector<std::string>{text});
    // The store file was rewritten with the good entries before anything else happened.
    Store reloaded(file_);
    EXPECT_EQ(reloaded.GetString("PlayerName"), "Player1234");
    EXPECT_EQ(reloaded.GetInt("StageStar_2"), 2);
    EXPECT_EQ(reloaded.GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(reloaded.HasKey("StageStar_1"));
    // Opening the rewritten file finds nothing wrong, so no second copy was put aside.
    EXPECT_EQ(KeptAside().size(), 1u);
}

TEST_F(StoreTest, ALongBadValueIsCutInTheLog) {
    std::string many;
    // 2000 times three characters make a value of over 6000, while each logged line has to stay
    // under 500.
    for (int i = 0; i < 2000; ++i) many += "1, ";
    WriteText(file_, R"({"k": {"type": "string", "value": [)" + many + "1]}}");
    log::Capture capture;
    Store store(file_);
    ASSERT_TRUE(LoggedError(capture, "key \"k\"", "..."));
    for (const log::Line& line : capture.Lines()) EXPECT_LT(line.text.size(), 500u) << line.text;
}

TEST_F(StoreTest, ChangesAreOnDiskSoonWithoutAnExplicitSave) {
    // A short delay lets the save happen while this Store is still alive, so the file read below
    // does not come from its destructor.
    Store store(file_, std::chrono::milliseconds(5));
    store.SetString("PlayerName", "Player1234");
    store.SetInt("StageStar_1", 3);
    store.WaitForSave();
    // What a kill at this moment would leave.
    Store other(file_);
    EXPECT_EQ(other.GetString("PlayerName"), "Player1234");
    EXPECT_EQ(other.GetInt("StageStar_1"), 3);
}

TEST_F(StoreTest, ChangesWaitForTheDelayRatherThanEachWritingTheFile) {
    // With an hour to wait, a file that exists at the check below could only come from a change
    // that was written at once.
    Store store(file_, std::chrono::hours(1));
    for (int i = 0; i < 100; ++i) store.SetInt("Count", i);
    EXPECT_FALSE(fs::exists(file_));  // not yet: the first change only set the time
}

TEST_F(StoreTest, TwoWritersNeverLeaveAPartOrMissingFile) {
    // The file must exist before the reading loop starts, or a first read could fail for lack of
    // any save.
    SaveOne("Start", 1);
    // Two copies of the game saving the same file at once.
    auto writer = [this](const char* key, int& failures) {
        // The long delay leaves the writing to the explicit saves, so each round is a real attempt
        // to replace the file.
        Store store(file_, std::chrono::hours(1));
        for (int i = 0; i < 60; ++i) {
            store.SetInt(key, i);
            if (!store.Save()) ++failures;
        }
    };
    int failuresA = 0, failuresB = 0;
    // std::thread copies its arguments, so the counters go in through std::ref. Each thread has
    // its own, and they are read only after both joins.
    std::thread a(writer, "A", std::ref(failuresA));
    std::thread b(writer, "B", std::ref(failuresB));
    int unreadable = 0;
    for (int i = 0; i < 200; ++i) {
        try {
            // Reads without any lock while both threads write. An exception from either call, for
            // a missing file or a partial one, counts as unreadable.
            DecodeStore(ReadWholeFile(file_));
        } catch (const std::exception&) {
            ++unreadable;
        }
    }
    a.join();
    b.join();
    EXPECT_EQ(failuresA + failuresB, 0);
    EXPECT_EQ(unreadable, 0);
    // No temporary file and no copy put aside may remain from the 120 saves.
    EXPECT_EQ(Files(), std::set<std::string>{"store.json"});
}

TEST_F(StoreTest, ASecondBrokenFileDoesNotReplaceTheFirst) {
    WriteText(file_, "first");
    { Store store(file_); }
    WriteText(file_, "second");
    { Store store(file_); }
    auto kept = KeptAside();
    // Both copies must exist under different names; sorting makes the comparison independent of
    // directory order.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST_F(StoreTest, ABrokenFileThatCannotBeKeptAsideIsNotSavedOver) {
    // A name that fits, while the same name with the ".broken-" suffix is too long.
    file_ = dir_ / std::string(245, 'x');
    WriteText(file_, "{broken");
    log::Capture capture;
    {
        Store store(file_);
        EXPECT_TRUE(LoggedError(capture, file_.string(), "could not be kept aside"));
        store.SetInt("k", 1);
        // The broken text is still the only copy, so saving over it is refused.
        EXPECT_FALSE(store.Save());
    }
    // Checked after the Store is gone, so the save on destruction did not overwrite the file
    // either.
    EXPECT_EQ(ReadText(file_), "{broken");
}

TEST_F(StoreTest, AFailedSaveLeavesTheLastSave) {
    // A name that fits, while the temporary files beside it get names too long to create.
    file_ = dir_ / std::string(250, 'x');
    const std::string last = R"({"StageStar_1": {"type": "int", "value": 2}})";
    WriteText(file_, last);
    log::Capture capture;
    {
        Store store(file_);
        store.SetInt("StageStar_1", 3);
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(LoggedError(capture, file_.string(), "cannot create"));
        // A failed save does not undo the change in memory.
        EXPECT_EQ(store.GetInt("StageStar_1"), 3);
    }
    EXPECT_EQ(ReadText(file_), last);
}

// A crash during a save leaves the temporary file half written, or whole but not yet renamed.
struct InterruptedCase {
    const char* name;
    // What the interrupted save had written to its temporary file by the time of the crash.
    const char* temp;
};

void PrintTo(const InterruptedCase& c, std::ostream* out) { *out << c.name; }

class InterruptedSaveTest : public StoreTest, public testing::WithParamInterface<InterruptedCase> {};

TEST_P(InterruptedSaveTest, LeavesTheLastSaveIntact) {
    SaveOne("StageStar_1", 2);
    // Has the form of a temporary file name, with an ending that the new save must not depend on.
    const fs::path leftover = dir_ / "store.json.tmp-Ab12Cd";
    WriteText(leftover, GetParam().temp);
    log::Capture capture;
    {
        Store store(file_);
        EXPECT_EQ(store.GetInt("StageStar_1"), 2);
        store.SetInt("StageStar_1", 3);
        EXPECT_TRUE(store.Save());
    }
    // The leftover is no error: it is neither read nor reported, and the check below finds it
    // still in place.
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(Files(), (std::set<std::string>{"store.json", "store.json.tmp-Ab12Cd"}));
    EXPECT_EQ(Store(file_).GetInt("StageStar_1"), 3);
}

// NotRenamed is a complete store with the value 1, while the real file has 2, so loading the
// leftover by mistake would show at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterruptedSaveTest,
    testing::Values(InterruptedCase{"HalfWritten", R"({"StageStar_1": {"type": "in)"},
                    InterruptedCase{"NotRenamed", R"({"StageStar_1": {"type": "int", "value": 1}})"}),
    [](const testing::TestParamInfo<InterruptedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kl
