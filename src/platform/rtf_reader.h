#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/entry_store.h"
#include "platform/rtf.h"
#include "platform/rtf_code_pages.h"

namespace sob::rtf {

// Reads the paragraphs of an RTF document (or of a stretch of one) into
// entries, by the rules readRtfEntries gives.
class Reader {
public:
    enum class Mode { Text, FontTable, Skip };

    struct Group {
        Mode mode = Mode::Text;
        int unicodeSkip = 1;               // \ucN: characters that follow a \uN as its stand-in
        const ByteTable* table = nullptr;  // code page of the text, nullptr for 1251
        bool operator==(const Group&) const = default;
    };

    // What a reader's state is between two entries, apart from its place.
    struct State {
        int pendingSkip;
        int documentCodePage;
        int font;
        int defaultFont;
        std::map<int, int> fontCodePages;
        std::vector<Group> stack;
        bool operator==(const State&) const = default;
    };

    // Reads into `entries`, emptied first (its memory is kept: a list loaded
    // again from a file of much the same size allocates nothing).
    Reader(std::string_view rtf, EntryStore& entries);
    // A reader for `part`, a later stretch of the same document, that starts
    // in `state`.
    Reader(const State& state, std::string_view part, EntryStore& entries);

    State state() const;

    // Reads to the end.
    void read();
    // Reads on until at least `count` entries are read (or the end).
    void readEntries(std::size_t count);
    // Reads up to `stop`, a point of the document before its end.
    void readUpTo(const char* stop);

    std::size_t count() const { return count_; }
    const char* position() const { return p_; }

    // After reading to the end of `rtf`, the document this reader read from:
    // whether it fills the bytes exactly (see RtfDamage).
    std::optional<RtfDamage> damage(std::string_view rtf) const;

    // Whether the reader is in the document's text with nothing half read:
    // no \uN stand-ins to drop, nothing cut off by the end.
    bool inPlainText() const;
    // Whether the reader stands between two entries in `state`.
    bool betweenEntriesIn(const State& state) const;
    // The entries read so far stay; `laterEntries` follow them.
    void takeOver(const EntryStore& laterEntries);

private:
    void run();
    void finish();
    bool textRun();
    template <bool identity>
    bool textRun(const char* map);
    void text();
    void emit(char c);
    void paragraph();
    void store();
    void control();
    void symbol(char c);
    void word(std::string_view name, bool hasParam, int param);
    const ByteTable* tableForFont(int font) const;
    void setDocumentCodePage(int codePage);

    const char* p_;
    const char* end_;
    bool finished_ = false;
    bool tooDeep_ = false;  // a "{" opened a group beyond the depth limit
    bool clipped_ = false;  // something ran into the end (a cut escape, \bin data)
    std::size_t stopAfter_ = std::numeric_limits<std::size_t>::max();
    int pendingSkip_ = 0;
    int documentCodePage_ = kDefaultCodePage;
    int font_ = 0;         // the font the font table is describing
    int defaultFont_ = 0;  // \deffN
    std::map<int, int> fontCodePages_;
    std::vector<Group> stack_;
    std::unique_ptr<char[]> buffer_;  // the paragraph being read
    char* out_;                       // where its next character goes
    EntryStore& entries_;
    std::size_t count_ = 0;  // entries read so far
};

}  // namespace sob::rtf
