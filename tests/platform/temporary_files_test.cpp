/*
 * Tests temporary-file naming and cleanup. temporaryFileName builds the name of a write in
 * progress, and writerOfTemporaryFile parses a name back into its writer's process id or rejects
 * it. removeLeftoverTemporaryFiles deletes such files in the folders of the target paths it is
 * given. The LeftoverTest fixture works in a temporary working folder holding Base/Words.Dat and
 * Base/W1.Dat, with a virtual clock fixed at `now`, the id of an ended process, and the parent
 * process as one that keeps running. Each case then checks which names remain on disk.
 */
#include "platform/temporary_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/test_folder.h"
#include "support/leftover_files.h"

namespace sob {
namespace {

namespace fs = std::filesystem;
using test::TemporaryWorkingFolder;
using test::WithoutFileCapabilities;
using testing::endedProcessId;
using testing::kMinuteMs;
using testing::makeAgedFile;

// Names built by temporaryFileName must parse back to their pid. The hand-made look-alikes pin the
// exact form: a leading dot, lowercase ".tmp-", two decimal numbers without sign or leading zero,
// a nonzero id no larger than 2147483647, and nothing after the counter.
TEST(TemporaryFileNameTest, OnlyTheNamesOfOurWritesAreTakenForOurs) {
    const std::string longName(250, 'n');
    struct Case {
        std::string name;
        std::optional<long> writer;
    };
    const Case cases[] = {
        {temporaryFileName("Words.Dat", 4321, 7), 4321},
        {".Words.Dat.tmp-4321-7", 4321},
        {temporaryFileName(longName, 1, 1), 1},           // the target's name cut to 200 bytes
        {"." + longName + ".tmp-1-1", {}},                // never cut: not ours
        {temporaryFileName("Слова.Dat", 12, 3), 12},      // names on disk are UTF-8
        {temporaryFileName(".W1.Dat.tmp-5-6", 7, 8), 7},  // of a file named like one
        {".Words.Dat.tmp-2147483647-1", 2147483647},
        // Look-alikes.
        {"Words.Dat.tmp-4321-7", {}},
        {".Words.Dat.tmp-4321-7.bak", {}},
        {".Words.Dat.tmp-4321-7~", {}},
        {".Words.Dat.tmp-4321", {}},
        {".Words.Dat.tmp-4321-", {}},
        {".Words.Dat.tmp--7", {}},
        {".Words.Dat.tmp-04321-7", {}},
        {".Words.Dat.tmp-4321-07", {}},
        {".Words.Dat.tmp-0-7", {}},
        {".Words.Dat.tmp--4321-7", {}},
        {".Words.Dat.tmp-+4321-7", {}},
        {".Words.Dat.tmp-2147483648-1", {}},
        {".Words.Dat.tmp-4321-7-8", {}},
        {".Words.Dat.TMP-4321-7", {}},
        {".Words.Dat.tmp-43x1-7", {}},
        {".Words.Dat.tmp-4321-18446744073709551616", {}},
        {".Words.tmp-7", {}},
        {".tmp-4321-7", {}},
        {"..tmp-4321-7", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(writerOfTemporaryFile(c.name), c.writer) << c.name;
}

// Leftovers beside the files of a phrase base, on the wall-clock time `now`.
class LeftoverTest : public TemporaryWorkingFolder {
protected:
    void SetUp() override {
        TemporaryWorkingFolder::SetUp();
        makeFile("Base/Words.Dat", "keys");
        makeFile("Base/W1.Dat", "questions");
    }
    // A name this program would use for a write of `target` by process `pid`; n tells apart
    // several writes in one test.
    static std::string ours(const std::string& target, long pid, int n = 1) {
        return temporaryFileName(target, pid, static_cast<unsigned long>(n));
    }
    static constexpr std::int64_t now = 1'900'000'000'000;  // in 2030
    const VirtualClock clock{now};
    // A writer that is gone, so its files count as abandoned.
    const long ended = endedProcessId();
    const long running = ::getppid();  // another process that runs all along
};

// A file of an ended writer goes whatever its age, even for a target that is not listed. Files of
// a running process stay at 0 and 59 minutes, and also with a time ahead of the clock, but go at
// 61. Names that do not parse as ours are never touched.
TEST_F(LeftoverTest, AFileIsRemovedWhenItsWriterIsGoneOrItIsOverAnHourOld) {
    struct Case {
        std::string name;
        std::int64_t ageMs;
        bool removed;
    };
    const Case cases[] = {
        {ours("Words.Dat", ended), 0, true},
        {ours("W1.Dat", ended, 2), 5 * kMinuteMs, true},
        {ours("Log.Mardun", ended), 0, true},  // a file of the folder the program does not write
        {ours("Words.Dat", running, 3), 0, false},
        {ours("Words.Dat", running, 4), 59 * kMinuteMs, false},
        {ours("Words.Dat", running, 5), 61 * kMinuteMs, true},
        {ours("W1.Dat", ::getpid(), 6), 0, false},           // a write of this very process
        {ours("Words.Dat", running, 7), -kMinuteMs, false},  // a clock behind the disk's
        // Not ours, although they look like it.
        {"Words.Dat.tmp-" + std::to_string(ended) + "-1", 0, false},
        {ours("Words.Dat", ended, 8) + ".bak", 0, false},
        {".Words.Dat.tmp-0" + std::to_string(ended) + "-9", 0, false},
        {"W1.Dat.bak", 2 * 60 * kMinuteMs, false},
    };
    for (const Case& c : cases) makeAgedFile("Base/" + c.name, now, c.ageMs);
    // Not a regular file: a folder and a link named like ours, of an ended writer.
    fs::create_directory("Base/" + ours("W2.Dat", ended));
    fs::create_symlink("Words.Dat", "Base/" + ours("Pause.Dat", ended));
    // Only the folder itself, not the ones below it.
    makeAgedFile("Base/Old/" + ours("Words.Dat", ended), now);

    // The targets are backslash paths, one in another letter case than on disk
    // ("base\\WORDS.DAT"), yet the Base folder on disk is cleared, as the checks below show.
    removeLeftoverTemporaryFiles({"base\\WORDS.DAT", "Base\\W1.Dat"}, clock);

    for (const Case& c : cases)
        EXPECT_EQ(fs::exists("Base/" + c.name), !c.removed) << c.name << ", " << c.ageMs;
    EXPECT_TRUE(fs::is_directory("Base/" + ours("W2.Dat", ended)));
    EXPECT_TRUE(fs::is_symlink("Base/" + ours("Pause.Dat", ended)));
    // The targets themselves keep their contents.
    EXPECT_EQ(readFile("Base/Words.Dat"), "keys");
    EXPECT_EQ(readFile("Base/W1.Dat"), "questions");
    EXPECT_TRUE(fs::exists("Base/Old/" + ours("Words.Dat", ended)));
}

// For a target that is a symlink, leftovers are also cleared in the folder of the file it points
// to (real). The running writer's file there stays. A target that does not exist yet still has its
// folder, Exchange, cleared, while the unlisted Elsewhere keeps its file.
TEST_F(LeftoverTest, TheFolderOfAFileALinkLeadsToIsClearedToo) {
    makeFile("real/Statements.Dat", "statements");
    fs::create_symlink("../real/Statements.Dat", "Base/W2.Dat");
    makeAgedFile("real/" + ours("Statements.Dat", ended), now);
    makeAgedFile("real/" + ours("Statements.Dat", running), now);
    makeAgedFile("Exchange/" + ours("Txt.Dat", ended), now);
    makeAgedFile("Elsewhere/" + ours("Txt.Dat", ended), now);

    // A file that is not there yet is written in its folder all the same.
    removeLeftoverTemporaryFiles({"Base\\W2.Dat", "exchange\\Txt.Dat"}, clock);

    EXPECT_EQ(listFolder("real"),
              (std::vector<std::string>{ours("Statements.Dat", running), "Statements.Dat"}));
    EXPECT_TRUE(listFolder("Exchange").empty());
    EXPECT_EQ(listFolder("Elsewhere").size(), 1u);
    EXPECT_EQ(listFolder("Base"), (std::vector<std::string>{"W1.Dat", "W2.Dat", "Words.Dat"}));
}

// A folder that cannot be changed, a target whose folder is missing, and an empty target do not
// stop the cleanup of Base. The Locked leftover stays.
TEST_F(LeftoverTest, WhatCannotBeRemovedStaysAndTheRestGoes) {
    makeAgedFile("Locked/" + ours("Txt.Dat", ended), now);
    makeAgedFile("Base/" + ours("Words.Dat", ended), now);
    // With owner read and execute only, the folder can be listed but its entries cannot be
    // deleted.
    fs::permissions("Locked", fs::perms::owner_read | fs::perms::owner_exec);
    WithoutFileCapabilities asUser;
    // Where the folder is still writable despite these permissions, the test is skipped, because
    // nothing would stay locked.
    if (writableFolder("Locked")) GTEST_SKIP() << "permissions are not enforced here";

    removeLeftoverTemporaryFiles({"Locked\\Txt.Dat", "Missing\\Txt.Dat", "", "Base\\Words.Dat"},
                                 clock);

    EXPECT_EQ(listFolder("Locked"), std::vector<std::string>{ours("Txt.Dat", ended)});
    EXPECT_EQ(listFolder("Base"), (std::vector<std::string>{"W1.Dat", "Words.Dat"}));
}

}  // namespace
}  // namespace sob
