/*
 * Exercises PhraseList through its file round trips: plain text split at CR, LF or CRLF, plain
 * saves ending each entry with CRLF, and rich saves that load back the same entries. Failures are
 * checked as thrown ProgramError messages, after which the list keeps what it held. A rich file
 * that does not hold one whole document is neither loaded nor written over. Plain files are read
 * in UTF-8, UTF-16 or Windows-1251 as their bytes show. A list reloads a file it held before only
 * as that file now is, whatever way it was changed.
 */
#include "platform/phrase_list.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/rtf.h"
#include "platform/test_folder.h"
#include "platform/text_encoding.h"

namespace sob {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::string>;

// Every path below is relative, so files land in whatever working folder the base fixture
// provides.
class PhraseListTest : public test::TemporaryWorkingFolder {};

TEST_F(PhraseListTest, PlainFilesSplitIntoLines) {
    struct Case {
        std::string content;
        Entries entries;
    };
    // A final line break adds no empty entry, but a lone "\r\n" is one empty line, so "" gives no
    // entries while "\r\n" gives one.
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},  // the same entries without the final line break
        {"\r\n", {""}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n\r\nx", {"", "", "x"}},
        {"a\nb\rc\r\n\r\nd\n", {"a", "b", "c", "", "d"}},  // lone LF and lone CR break lines too
        {"\n\r", {"", ""}},                                // LF CR is two breaks
        {"  x \t^;@\r\n", {"  x \t^;@"}},
        {"\xcf\xf0\xe8\xe2\xe5\xf2^\xc7\xe4\xf0\xe0\xe2\xf1\xf2\xe2\xf3\xe9.;\r\n",
         {"\xcf\xf0\xe8\xe2\xe5\xf2^\xc7\xe4\xf0\xe0\xe2\xf1\xf2\xe2\xf3\xe9.;"}},
    };
    for (const Case& c : cases) {
        // makeFile takes forward slashes while the list is given backslash paths, so the load must
        // accept the backslash form.
        makeFile("Base/List.Dat", c.content);
        PhraseList list;
        // The entry added first must be gone after the load, showing that a load replaces the list
        // rather than appending to it.
        list.Add("old entry");
        list.LoadFromFile("Base\\List.Dat");
        EXPECT_EQ(list.entries(), c.entries) << ::testing::PrintToString(c.content);
        EXPECT_EQ(list.Count(), static_cast<int>(c.entries.size()));
    }
}

TEST_F(PhraseListTest, StringsDeleteAndAdd) {
    PhraseList list;
    list.SetText("zero\r\none\r\ntwo\r\n");
    EXPECT_EQ(list.Strings(0), "zero");
    EXPECT_EQ(list.Strings(2), "two");
    // An index outside 0..Count()-1 gives an empty string rather than failing, including negative
    // indexes.
    for (int outside : {-1, 3, 1000}) EXPECT_EQ(list.Strings(outside), "") << outside;

    const auto before = list.revision();
    // Out-of-range deletes are no-ops, and the unchanged revision below shows they are not counted
    // as changes.
    list.Delete(3);
    list.Delete(-1);
    EXPECT_EQ(list.entries(), (Entries{"zero", "one", "two"}));
    EXPECT_EQ(list.revision(), before);  // nothing changed

    list.Delete(1);
    EXPECT_EQ(list.entries(), (Entries{"zero", "two"}));
    EXPECT_GT(list.revision(), before);

    // "c\n" adds only "c" because a final break adds no entry, while "" adds one empty entry; the
    // expected list shows both.
    list.Add("a\r\nb");  // a text with line breaks becomes one entry per line
    list.Add("c\n");
    list.Add("");
    EXPECT_EQ(list.entries(), (Entries{"zero", "two", "a", "b", "c", "", ""}));
    // Text ends every entry with CRLF, the last one included, so seven entries give seven CRLFs
    // and empty entries give a bare CRLF.
    EXPECT_EQ(list.Text(), "zero\r\ntwo\r\na\r\nb\r\nc\r\n\r\n\r\n");

    const auto beforeClear = list.revision();
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Strings(0), "");
    EXPECT_EQ(list.Text(), "");
    EXPECT_GT(list.revision(), beforeClear);
}

TEST_F(PhraseListTest, PlainSaveWritesEveryEntryWithCrLf) {
    fs::create_directory("Base");
    PhraseList list;  // plain by default, as the exchange file is written
    list.assign({"\xcf\xf0\xe8\xe2\xe5\xf2", "", " x "});
    list.SaveToFile("Base\\Txt.Dat");
    // The bytes are written as held, with no conversion, and each entry including the empty one is
    // followed by CRLF.
    EXPECT_EQ(readFile("Base/Txt.Dat"), "\xcf\xf0\xe8\xe2\xe5\xf2\r\n\r\n x \r\n");

    list.Clear();
    list.SaveToFile("Base\\Txt.Dat");
    // An empty list still writes the file, as zero bytes.
    EXPECT_EQ(readFile("Base/Txt.Dat"), "");
}

TEST_F(PhraseListTest, RichSaveLoadsBackTheSameEntries) {
    fs::create_directory("Base");
    const std::vector<Entries> lists = {
        {},
        {""},
        {"", ""},
        {"header",
         "\xcf\xd0\xc8\xc2\xc5\xd2^\xcf\xf0\xe8\xe2\xe5\xf2!;"
         "\xc7\xe4\xf0\xe0\xe2\xf1\xf2\xe2\xf3\xe9.;@",
         "", "  leading and trailing blanks  ", "tab\there", "\\par {braces} \\'e9", ""},
    };
    for (const Entries& entries : lists) {
        // Entries with backslashes, braces, tabs and blanks at the ends must be escaped by the
        // writer and restored by the reader.
        PhraseList saved(ListFormat::Rich);
        saved.assign(entries);
        saved.SaveToFile("Base\\W1.Dat");
        EXPECT_TRUE(isRtf(readFile("Base/W1.Dat")));
        // A default (plain) list is used to load, so the RTF content, not the list's format,
        // decides how the file is read.
        PhraseList loaded;
        // The name is spelt in lower case here, yet the file written as "Base\\W1.Dat" is found.
        loaded.LoadFromFile("base\\w1.dat");
        EXPECT_EQ(loaded.entries(), entries) << ::testing::PrintToString(entries);
    }
}

TEST_F(PhraseListTest, AMissingFileFailsWithThePathAndKeepsTheList) {
    fs::create_directory("Base");
    PhraseList list;
    list.Add("kept");
    try {
        list.LoadFromFile("Base\\Povtor.Dat");
        FAIL() << "no error";
    } catch (const ProgramError& e) {
        // The message carries the path exactly as the caller spelt it.
        EXPECT_STREQ(e.what(), "Cannot open file Base\\Povtor.Dat");
    }
    // The failed load must leave the earlier entry in place.
    EXPECT_EQ(list.entries(), Entries{"kept"});
}

// The message a load gives for a damaged file.
std::string damageMessage(const std::string& path, const std::string& damage) {
    // Builds the exact text thrown for a damaged file, with the damage description inside the
    // brackets.
    return path + ": the file is damaged (" + damage + "); it is left as it is.";
}

// Turns a ProgramError into its message, or "no error" if the action succeeds, so messages can be
// compared with EXPECT_EQ; other exceptions pass through.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ProgramError& e) {
        return e.what();
    }
    return "no error";
}

// A rich-text list file that does not hold one whole document is not loaded,
// and no list writes over it, however it got its entries, until the file is
// repaired: nothing of what the user had is lost.
TEST_F(PhraseListTest, ADamagedRichFileIsNeitherLoadedNorWrittenOver) {
    const Entries entries = {"\xd4\xf0\xe0\xe7\xfb", "\xcf\xd0\xc8\xc2\xc5\xd2^\xcf\xf0\xe8!;",
                             "\xcf\xce\xca\xc0^\xcf\xee\xea\xe0.;"};
    const std::string whole = writeRtfEntries(entries);
    // The six bytes of "\\par\r\n" are skipped, so afterHeader is the offset just after the first
    // entry's paragraph break.
    const std::size_t afterHeader = whole.find("\\par\r\n") + 6;
    // A "}" there closes the document's group early, so the document ends one byte later, at
    // afterHeader + 1, while the file goes on.
    const std::string extraClose = whole.substr(0, afterHeader) + "}" + whole.substr(afterHeader);
    // An extra "{" leaves one group open at the end of the file.
    const std::string extraOpen = whole.substr(0, afterHeader) + "{" + whole.substr(afterHeader);
    // Half the bytes: the file ends before the closing brace.
    const std::string cut = whole.substr(0, whole.size() / 2);
    struct Case {
        const char* what;
        std::string bytes;
        std::string damage;
    };
    const Case cases[] = {
        {"an extra closing brace", extraClose,
         "the document ends at byte " + std::to_string(afterHeader + 1) + " of " +
             std::to_string(extraClose.size())},
        {"a group that never closes", extraOpen,
         "the file ends at byte " + std::to_string(extraOpen.size()) +
             " before the document closes"},
        {"cut off", cut,
         "the file ends at byte " + std::to_string(cut.size()) + " before the document closes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeFile("Base/Words.Dat", c.bytes);
        PhraseList list(ListFormat::Rich);
        list.assign({"held before"});
        // Each case starts from a list holding "held before"; the expected message shows the load
        // fails on the file's shape, not on the list.
        EXPECT_EQ(errorOf([&] { list.LoadFromFile("Base\\Words.Dat"); }),
                  damageMessage("Base\\Words.Dat", c.damage));
        // Again: a damaged file is never taken for loaded.
        EXPECT_THROW(list.LoadFromFile("Base\\Words.Dat"), ProgramError);

        list.Add("NEW^");
        // Even after the list has changed, saving over the damaged file is refused with the same
        // message.
        EXPECT_EQ(errorOf([&] { list.SaveToFile("Base\\Words.Dat"); }),
                  damageMessage("Base\\Words.Dat", c.damage));
        // Nor does a list that holds the whole entries from before, under
        // another spelling of the name.
        PhraseList earlier(ListFormat::Rich);
        earlier.assign(entries);
        // A list whose entries equal the undamaged content, saved under a lower-case spelling, is
        // refused as well; the message echoes the spelling used.
        EXPECT_EQ(errorOf([&] { earlier.SaveToFile("base\\words.dat"); }),
                  damageMessage("base\\words.dat", c.damage));
        // The file's bytes are unchanged and no other file was left beside it in Base.
        EXPECT_TRUE(readFile("Base/Words.Dat") == c.bytes);
        EXPECT_EQ(listFolder("Base"), std::vector<std::string>{"Words.Dat"});

        // Repaired in place, the file loads and is written again.
        makeFile("Base/Words.Dat", whole);
        // Once the file is whole again, loading and saving it work, and the added entry becomes
        // the last one written.
        list.LoadFromFile("Base\\Words.Dat");
        EXPECT_EQ(list.entries(), entries);
        list.Add("NEW^");
        list.SaveToFile("Base\\Words.Dat");
        EXPECT_EQ(readRtfEntries(readFile("Base/Words.Dat")).back(), "NEW^");
        earlier.SaveToFile("Base\\Words.Dat");
    }
}

TEST_F(PhraseListTest, WhatEditorsWriteAfterTheDocumentIsNoDamage) {
    const Entries entries = {"header", "KEY^reply;"};
    // Line breaks, blanks, tabs and NUL bytes after the closing brace; the string constructor with
    // length 5 is needed to keep the embedded NULs.
    for (const std::string& tail :
         std::vector<std::string>{"\r\n", "  ", std::string("\r\n\0\0\0", 5), "\t\n\n"}) {
        makeFile("Base/Words.Dat", writeRtfEntries(entries) + tail);
        PhraseList list(ListFormat::Rich);
        list.LoadFromFile("Base\\Words.Dat");
        EXPECT_EQ(list.entries(), entries) << ::testing::PrintToString(tail);
        // A save after such a load succeeds, so the trailing bytes did not mark the file as
        // damaged.
        list.SaveToFile("Base\\Words.Dat");
    }
}

// A file that opens but fails part-way through its reading is not taken for
// what came of it: the load fails, and the list keeps what it held.
TEST_F(PhraseListTest, AReadErrorPartWayFailsAndKeepsTheList) {
    std::string content;
    // Builds more than 200000 bytes of CRLF lines, so reading has to go past the 64 KiB fault
    // point below.
    for (int i = 0; content.size() < 200000; ++i) content += "reply " + std::to_string(i) + "\r\n";
    makeFile("Base/W2.Dat", content);
    struct ReadFault {
        ReadFault() {
            // The hook is given the count of bytes read so far; returning true from 65536 on makes
            // the read fail there, which is the byte the message names.
            setReadFaultForTesting([](std::size_t soFar) { return soFar >= 64 * 1024; });
        }
        // Clearing the hook when the guard goes out of scope lets the load after the block read
        // normally.
        ~ReadFault() { setReadFaultForTesting({}); }
    };
    PhraseList list(ListFormat::Rich);
    list.assign({"kept"});
    {
        ReadFault fault;
        EXPECT_EQ(errorOf([&] { list.LoadFromFile("Base\\W2.Dat"); }),
                  "Base\\W2.Dat: the file cannot be read whole (a read error at byte 65536 of " +
                      std::to_string(content.size()) + "); it is left as it is.");
    }
    // The failed load must not leave the half that was read in the list.
    EXPECT_EQ(list.entries(), Entries{"kept"});
    list.LoadFromFile("Base\\W2.Dat");
    // A rich list reads this plain file; since every line ends in CRLF, Text reproduces the bytes
    // exactly.
    EXPECT_EQ(list.Text(), content);
}

// Writes the BOM for the chosen byte order, then each 16-bit unit in that order; for example, unit
// 0x0416 becomes bytes 04 16 big-endian or 16 04 little-endian.
std::string utf16(const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// A plain-text file is read in the encoding it is in: UTF-8 (with or without a
// BOM), UTF-16 with a BOM, or else Windows-1251; a character Windows-1251
// lacks becomes "?".
TEST_F(PhraseListTest, PlainFilesInUtf8AndUtf16ReadAsTheirText) {
    const std::string keywordsUtf8 =
        "Фразы программы\r\nПРИВЕТ^Здравствуй!;Ёлки!;\r\nПОКА^«Пока» — №1.;@\r\n";
    const std::u16string keywordsUtf16 =
        u"Фразы программы\r\nПРИВЕТ^Здравствуй!;Ёлки!;\r\nПОКА^«Пока» — №1.;@\r\n";
    const Entries keywords = {fromUtf8("Фразы программы"), fromUtf8("ПРИВЕТ^Здравствуй!;Ёлки!;"),
                              fromUtf8("ПОКА^«Пока» — №1.;@")};
    struct Case {
        const char* what;
        std::string bytes;
        Entries entries;
    };
    // Characters Windows-1251 lacks become "?": a surrogate pair or a four-byte UTF-8 sequence
    // gives a single "?", as do a malformed byte, a lone surrogate and a trailing odd byte.
    const Case cases[] = {
        {"UTF-8 with a BOM", "\xef\xbb\xbf" + keywordsUtf8, keywords},
        {"UTF-8 without a BOM", keywordsUtf8, keywords},
        {"UTF-16 LE with a BOM", utf16(keywordsUtf16, false), keywords},
        {"UTF-16 BE with a BOM", utf16(keywordsUtf16, true), keywords},
        {"Windows-1251", fromUtf8(keywordsUtf8), keywords},
        {"UTF-8 with characters Windows-1251 lacks",
         "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80!\nok",
         {"caf? ? ?!", "ok"}},
        {"UTF-8 with a BOM and a malformed byte",
         "\xef\xbb\xbf"
         "a\xff"
         "b\xd0\xaf",
         {"a?b\xdf"}},
        {"UTF-16 with a pair, a lone half and an odd byte",
         utf16(u"\U0001F600 \xd800 \x0416\r\n", false) + "x",
         {"? ? \xc6", "?"}},
        {"only a BOM", "\xef\xbb\xbf", {}},
        {"ASCII", "KEY^reply;\r\n", {"KEY^reply;"}},
    };
    for (const Case& c : cases) {
        makeFile("Base/W1.Dat", c.bytes);
        PhraseList list(ListFormat::Rich);
        list.LoadFromFile("Base\\W1.Dat");
        EXPECT_EQ(list.entries(), c.entries) << c.what;
        // Written back as always: RTF in Windows-1251.
        list.SaveToFile("Base\\W1.Dat");
        EXPECT_EQ(readRtfEntries(readFile("Base/W1.Dat")), c.entries) << c.what;
    }
}

// Windows-1251 text with Cyrillic is never taken for UTF-8: neither the
// delivered base nor a large base of made-up phrases, though it holds a line
// that on its own is valid UTF-8.
TEST_F(PhraseListTest, Windows1251BasesStillReadAsWindows1251) {
    std::vector<std::string> files;
    // Every file in the delivered data/Base folder of the source tree is checked; the assertion
    // below requires at least nine of them.
    for (const auto& e : fs::directory_iterator(fs::path(SOB_SOURCE_DIR) / "data" / "Base"))
        files.push_back(readFile(e.path()));
    ASSERT_GE(files.size(), 9u);

    // A fixed seed makes the made-up base the same on every run.
    std::mt19937 rng(1251);
    const std::string letters =
        fromUtf8("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    const std::string marks = fromUtf8(" ,.!?-«»—№");
    std::string large = fromUtf8("Фразы программы\r\nВЁ\r\n");  // "ВЁ" is valid UTF-8 on its own
    ASSERT_TRUE(isValidUtf8(fromUtf8("ВЁ")));
    // 4u << 20 is 4194304, so the made-up base exceeds 4 MiB, and each line gets 1 to 60
    // characters, about one in six of them a mark.
    while (large.size() < (4u << 20)) {
        for (int n = static_cast<int>(rng() % 60) + 1; n > 0; --n) {
            large += rng() % 6 == 0 ? marks[rng() % marks.size()] : letters[rng() % letters.size()];
        }
        large += "^;\r\n";
    }
    files.push_back(large);

    for (const std::string& bytes : files) {
        // The line holding "ВЁ" is valid UTF-8 by itself, so the detection must judge the whole
        // file and still choose Windows-1251.
        EXPECT_EQ(plainTextEncoding(bytes), TextEncoding::Windows1251);
        makeFile("Base/Words.Dat", bytes);
        PhraseList list;
        list.LoadFromFile("Base\\Words.Dat");
        // splitPlainText applies the plain line splitting to the raw bytes, which the load must
        // match with no conversion.
        EXPECT_TRUE(list.entries() == splitPlainText(bytes)) << bytes.substr(0, 40);
    }
}

TEST_F(PhraseListTest, AWriteIntoAReadOnlyFolderFailsAndLeavesTheOldFile) {
    makeFile("Base/W2.Dat", "old\r\n");
    // Owner read and execute only: the folder can be listed, but nothing can be created in it.
    fs::permissions("Base", fs::perms::owner_read | fs::perms::owner_exec);
    test::WithoutFileCapabilities asUser;
    // If the folder is still writable, for example under elevated rights, the test cannot show
    // anything and is skipped.
    if (writableFolder("Base")) GTEST_SKIP() << "permissions are not enforced here";
    for (ListFormat format : {ListFormat::Plain, ListFormat::Rich}) {
        PhraseList list(format);
        list.Add("new");
        try {
            list.SaveToFile("Base\\W2.Dat");
            FAIL() << "no error";
        } catch (const ProgramError& e) {
            // Both formats report a creation failure with the caller's path.
            EXPECT_STREQ(e.what(), "Cannot create file Base\\W2.Dat");
        }
    }
    // The old content survives and no temporary or partial file is left in the folder.
    EXPECT_EQ(readFile("Base/W2.Dat"), "old\r\n");
    EXPECT_EQ(listFolder("Base"), std::vector<std::string>{"W2.Dat"});
}

TEST_F(PhraseListTest, ALargeFileLoadsWhole) {
    // Large enough to be read into memory of its own (huge pages).
    std::string content;
    for (int i = 0; i < 400000; ++i) content += "KEY" + std::to_string(i) + "^reply;\r\n";
    // 4u << 20 is 4 MiB; the content must be larger than that.
    ASSERT_GT(content.size(), 4u << 20);
    makeFile("Base/Words.Dat", content);
    PhraseList list;
    // The name "Words.dat" differs in case from the "Words.Dat" that was created.
    list.LoadFromFile("Base\\Words.dat");
    ASSERT_EQ(list.Count(), 400000);
    EXPECT_EQ(list.Strings(399999), "KEY399999^reply;");
    EXPECT_TRUE(list.Text() == content);
}

// A list finds a file it held before without reading it again, unless the
// file has changed since: every way of changing it must be seen.
class ListAndChangedFileTest : public PhraseListTest {
protected:
    static timespec modifiedTime(const char* path) {
        // The stat result is not checked; if it failed, the zeroed struct would give a zero time.
        struct stat st {};
        ::stat(path, &st);
        return st.st_mtim;
    }
    static void setModifiedTime(const char* path, timespec time) {
        // utimensat takes access time then modification time; both are set to the given value.
        const timespec times[2] = {time, time};
        ASSERT_EQ(::utimensat(AT_FDCWD, path, times, 0), 0);
    }
    // The file's bytes with "three" made "thref": same size, other entries.
    static std::string changedContent(const char* path) {
        std::string bytes = readFile(path);
        const std::size_t at = bytes.rfind("three");
        EXPECT_NE(at, std::string::npos);
        // at + 4 is the final "e" of the last "three", so the size stays the same.
        bytes[at + 4] = 'f';
        return bytes;
    }
};

// Every change is tried in every situation; the first two keep both size and modification time, so
// the list cannot rely on those alone to see a change.
TEST_F(ListAndChangedFileTest, ALoadGivesWhatTheFileHoldsNow) {
    const Entries before = {"one", "two", "three"};
    struct Change {
        const char* what;
        std::function<void(const char* path)> apply;
        Entries after = {"one", "two", "thref"};
    };
    const Change changes[] = {
        {"rewritten in place, its time set back",
         [](const char* path) {
             const timespec time = modifiedTime(path);
             makeFile(path, changedContent(path));
             setModifiedTime(path, time);
         }},
        {"replaced by a file of the same size and time",
         [](const char* path) {
             const timespec time = modifiedTime(path);
             makeFile("Base/other", changedContent(path));
             setModifiedTime("Base/other", time);
             // The rename puts a different file under the old name, with the same size and time as
             // before.
             fs::rename("Base/other", path);
         }},
        {"rewritten in place, another size",
         [](const char* path) {
             std::string bytes = changedContent(path);
             // "two" becomes "twoo", so this change also alters the size, by one byte.
             bytes.insert(bytes.rfind("two") + 3, "o");
             makeFile(path, bytes);
         },
         {"one", "twoo", "thref"}},
    };
    struct Situation {
        const char* what;
        ListFormat format;
        std::function<void(PhraseList&)> arrange;  // leaves Base/F.Dat holding `before`
    };
    const Situation situations[] = {
        {"loaded", ListFormat::Plain, [](PhraseList& l) { l.LoadFromFile("Base\\F.Dat"); }},
        {"loaded, then another file loaded", ListFormat::Plain,
         [](PhraseList& l) {
             l.LoadFromFile("Base\\F.Dat");
             l.LoadFromFile("Base\\G.Dat");
         }},
        {"saved", ListFormat::Rich,
         [&](PhraseList& l) {
             l.assign(before);
             l.SaveToFile("Base\\F.Dat");
         }},
        {"saved, then another file loaded twice", ListFormat::Rich,
         [&](PhraseList& l) {
             l.assign(before);
             l.SaveToFile("Base\\F.Dat");
             l.LoadFromFile("Base\\G.Dat");
             l.LoadFromFile("Base\\G.Dat");
         }},
    };
    for (const Change& change : changes) {
        for (const Situation& situation : situations) {
            // Both files are rewritten for each combination, so no pair depends on the one before.
            makeFile("Base/F.Dat", "one\r\ntwo\r\nthree\r\n");
            makeFile("Base/G.Dat", "gamma\r\n");
            PhraseList list(situation.format);
            situation.arrange(list);
            change.apply("Base/F.Dat");
            list.LoadFromFile("Base\\F.Dat");
            EXPECT_EQ(list.entries(), change.after) << change.what << ", " << situation.what;
            // Loading G.Dat afterwards shows that the load of F.Dat left nothing behind.
            list.LoadFromFile("Base\\G.Dat");
            EXPECT_EQ(list.entries(), Entries{"gamma"}) << change.what << ", " << situation.what;
        }
    }
}

TEST_F(ListAndChangedFileTest, AListUsedForSeveralFilesGivesEachItsEntries) {
    makeFile("Base/Words.Dat", "KEY^reply;\r\n");
    makeFile("Base/AI.dat", "remark\r\n");
    makeFile("Base/X.Dat", "x\r\n");
    PhraseList list(ListFormat::Rich);
    const auto load = [&](const char* path) {
        list.LoadFromFile(path);
        return list.entries();
    };
    // Switching among three files must give each file's own entries every time, whatever order
    // they are loaded in.
    EXPECT_EQ(load("Base\\Words.Dat"), Entries{"KEY^reply;"});
    EXPECT_EQ(load("Base\\AI.dat"), Entries{"remark"});
    EXPECT_EQ(load("Base\\Words.Dat"), Entries{"KEY^reply;"});
    EXPECT_EQ(load("Base\\X.Dat"), Entries{"x"});
    EXPECT_EQ(load("Base\\AI.dat"), Entries{"remark"});
    EXPECT_EQ(load("Base\\Words.Dat"), Entries{"KEY^reply;"});

    // A change to the list, saved or not, is never taken for a file's content.
    list.Add("NEW^");
    // Entries added but not saved must not be taken for Words.Dat's content.
    EXPECT_EQ(load("Base\\AI.dat"), Entries{"remark"});
    EXPECT_EQ(load("Base\\Words.Dat"), Entries{"KEY^reply;"});
    list.Add("NEW^");
    // The save writes the two entries "KEY^reply;" and "NEW^" to the file, and the Delete after it
    // changes only the list.
    list.SaveToFile("Base\\Words.Dat");
    list.Delete(0);
    // The load gives the saved content, not the list after the Delete.
    EXPECT_EQ(load("Base\\Words.Dat"), (Entries{"KEY^reply;", "NEW^"}));
    list.Add("MORE^");
    list.SaveToFile("Base\\Words.Dat");
    EXPECT_EQ(load("Base\\AI.dat"), Entries{"remark"});
    EXPECT_EQ(load("Base\\Words.Dat"), (Entries{"KEY^reply;", "NEW^", "MORE^"}));
    // Entries replaced from bytes in memory, without a file, do not change what Words.Dat is taken
    // to hold.
    list.loadFromBytes("bytes\r\n");
    EXPECT_EQ(load("Base\\Words.Dat"), (Entries{"KEY^reply;", "NEW^", "MORE^"}));

    // Saved under another name, the list is that file's content.
    list.SaveToFile("Base\\Copy.Dat");
    EXPECT_EQ(load("Base\\X.Dat"), Entries{"x"});
    EXPECT_EQ(load("Base\\Copy.Dat"), (Entries{"KEY^reply;", "NEW^", "MORE^"}));

    // A file that has gone cannot be loaded, though the list kept its content.
    fs::remove("Base/X.Dat");
    // The file is gone, so the load fails even though its content was held before, and the list
    // keeps its entries.
    EXPECT_THROW(list.LoadFromFile("Base\\X.Dat"), ProgramError);
    EXPECT_EQ(list.entries(), (Entries{"KEY^reply;", "NEW^", "MORE^"}));
}

}  // namespace
}  // namespace sob
