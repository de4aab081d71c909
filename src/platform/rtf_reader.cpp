#include "platform/rtf_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/cp1251.h"
#include "platform/rtf_control_words.h"
#include "platform/rtf_reader_tables.h"

namespace sob::rtf {

namespace {

int hexValue(char c) {
    return kHexValues[static_cast<unsigned char>(c)];
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

Reader::Reader(std::string_view rtf, EntryStore& entries)
    : p_(rtf.data()),
      end_(rtf.data() + rtf.size()),
      // A paragraph never holds more characters than the document has
      // bytes (every character costs at least one byte of the source).
      // Only the part a paragraph uses is ever touched.
      buffer_(std::make_unique_for_overwrite<char[]>(rtf.size() + 1)),
      out_(buffer_.get()),
      entries_(entries) {
    entries_.clear();
    stack_.reserve(32);
    stack_.push_back(Group{});  // the state outside the document's outermost group
}

Reader::Reader(const State& state, std::string_view part, EntryStore& entries)
    : p_(part.data()),
      end_(part.data() + part.size()),
      pendingSkip_(state.pendingSkip),
      documentCodePage_(state.documentCodePage),
      font_(state.font),
      defaultFont_(state.defaultFont),
      fontCodePages_(state.fontCodePages),
      stack_(state.stack),
      buffer_(std::make_unique_for_overwrite<char[]>(part.size() + 1)),
      out_(buffer_.get()),
      entries_(entries) {
    entries_.clear();
}

Reader::State Reader::state() const {
    return State{pendingSkip_, documentCodePage_, font_, defaultFont_, fontCodePages_, stack_};
}

void Reader::read() {
    run();
    finish();
}

void Reader::readEntries(std::size_t count) {
    stopAfter_ = count;
    run();
    stopAfter_ = std::numeric_limits<std::size_t>::max();
}

void Reader::readUpTo(const char* stop) {
    end_ = stop;
    run();
}

std::optional<RtfDamage> Reader::damage(std::string_view rtf) const {
    const char* const start = rtf.data();
    const char* const fileEnd = start + rtf.size();
    if (tooDeep_)
        return RtfDamage{.fileSize = rtf.size(), .tooDeepAt = static_cast<std::size_t>(p_ - start)};
    if (finished_) {
        // Editors end a file with a line break, and some with NUL bytes.
        for (const char* q = p_; q < fileEnd; ++q) {
            if (*q != ' ' && *q != '\t' && *q != '\r' && *q != '\n' && *q != '\0') {
                return RtfDamage{.documentEnd = static_cast<std::size_t>(p_ - start),
                                 .fileSize = rtf.size()};
            }
        }
        return std::nullopt;
    }
    return RtfDamage{.fileSize = rtf.size()};
}

bool Reader::inPlainText() const {
    return !finished_ && !clipped_ && !tooDeep_ && pendingSkip_ == 0 &&
           stack_.back().mode == Mode::Text;
}

bool Reader::betweenEntriesIn(const State& state) const {
    return inPlainText() && out_ == buffer_.get() && this->state() == state;
}

void Reader::takeOver(const EntryStore& laterEntries) {
    entries_.truncate(count_);
    entries_.append(laterEntries);
    count_ = entries_.size();
}

void Reader::run() {
    while (p_ < end_ && !finished_ && !tooDeep_ && count_ < stopAfter_) {
        const char c = *p_;
        switch (c) {
            case '{':
                ++p_;
                pendingSkip_ = 0;
                // The state outside the document is the stack's first entry.
                if (stack_.size() > rtfMaxGroupDepth) {
                    tooDeep_ = true;
                    break;
                }
                stack_.push_back(stack_.back());
                break;
            case '}':
                ++p_;
                pendingSkip_ = 0;
                if (stack_.size() > 1) {
                    const bool fontTableEnds = stack_.back().mode == Mode::FontTable &&
                                               stack_[stack_.size() - 2].mode == Mode::Text;
                    stack_.pop_back();
                    // Text before any \f is in the default font, now known.
                    if (fontTableEnds) stack_.back().table = tableForFont(defaultFont_);
                }
                if (stack_.size() == 1) finished_ = true;  // the document's last brace
                break;
            case '\\':
                if (!textRun()) {
                    ++p_;
                    control();
                }
                break;
            case '\r':
            case '\n':
            case '\0':
                ++p_;
                break;
            default:
                if (!textRun()) text();
                break;
        }
    }
}

void Reader::finish() {
    // The text after the last break is a paragraph when it is not empty;
    // an empty last paragraph is the document's closing one.
    if (out_ != buffer_.get()) {
        store();
    } else if (count_ > 0 && entries_.back().empty()) {
        --count_;
    }
    entries_.truncate(count_);
}

// The fast way through document text: plain characters, \'hh escapes
// (the bulk of a Cyrillic document), \par and the line breaks of the
// source, with the position kept in locals. Stops at anything else and
// returns false when it read nothing, so the general way takes over.
bool Reader::textRun() {
    const Group& g = stack_.back();
    if (g.mode != Mode::Text || pendingSkip_ > 0) return false;
    return g.table == nullptr ? textRun<true>(kIdentity.data()) : textRun<false>(g.table->data());
}

// `identity`: text in code page 1251, whose bytes are taken as they are.
template <bool identity>
bool Reader::textRun(const char* map) {
    const std::array<std::int16_t, 65536>& pairs = hexPairs();
    const char* p = p_;
    const char* const end = end_;
    char* out = out_;
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        if (!kSpecial[c]) {
            const char m = identity ? static_cast<char>(c) : map[c];
            // A code page may turn a byte into a line break (EBCDIC
            // has LF at 0x25): the general way makes it one.
            if (!identity && (m == '\r' || m == '\n')) break;
            *out++ = m;
            ++p;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++p;
            continue;
        }
        if (c != '\\' || end - p < 4) break;
        if (p[1] == '\'') {
            // A word of Cyrillic text is a run of escapes: taken in a
            // loop of its own, both digits at once.
            bool general = false;
            do {
                const int b = pairs[hexPairIndex(p + 2)];
                if (b < 0) {  // not two hex digits, or a line break
                    general = true;
                    break;
                }
                const char m = identity ? static_cast<char>(b) : map[b];
                if (!identity && (m == '\r' || m == '\n')) {
                    general = true;
                    break;
                }
                *out++ = m;
                p += 4;
            } while (end - p >= 4 && p[0] == '\\' && p[1] == '\'');
            if (general) break;
        } else if (p[1] == 'p' && p[2] == 'a' && p[3] == 'r' &&
                   (end - p == 4 || (!isLetter(p[4]) && !isDigit(p[4]) && p[4] != '-'))) {
            p += 4;
            if (p < end && *p == ' ') ++p;
            out_ = out;
            store();
            out = out_;
            if (count_ >= stopAfter_) break;
        } else {
            break;
        }
    }
    const bool moved = p != p_;
    p_ = p;
    out_ = out;
    return moved;
}

void Reader::text() {
    const char* start = p_;
    while (p_ < end_ && !kSpecial[static_cast<unsigned char>(*p_)]) ++p_;
    const Group& g = stack_.back();
    if (g.mode != Mode::Text) return;
    std::size_t n = static_cast<std::size_t>(p_ - start);
    if (pendingSkip_ > 0) {
        const std::size_t skip = std::min<std::size_t>(n, static_cast<std::size_t>(pendingSkip_));
        pendingSkip_ -= static_cast<int>(skip);
        start += skip;
        n -= skip;
    }
    const char* map = g.table == nullptr ? kIdentity.data() : g.table->data();
    for (std::size_t i = 0; i < n; ++i) {
        const char m = map[static_cast<unsigned char>(start[i])];
        if (m == '\r') {
            paragraph();  // a line break given as a character ends the entry
        } else if (m != '\n') {
            *out_++ = m;
        }
    }
}

// A character of the document text; a stand-in of a \uN is dropped.
void Reader::emit(char c) {
    if (stack_.back().mode != Mode::Text) return;
    if (pendingSkip_ > 0) {
        --pendingSkip_;
        return;
    }
    if (c == '\r') {  // a line break given as a character ends the entry
        paragraph();
    } else if (c != '\n') {
        *out_++ = c;
    }
}

void Reader::paragraph() {
    if (stack_.back().mode != Mode::Text) return;
    pendingSkip_ = 0;
    store();
}

// Ends the paragraph read so far: it becomes the next entry.
void Reader::store() {
    const char* text = buffer_.get();
    entries_.push_back(std::string_view(text, static_cast<std::size_t>(out_ - text)));
    ++count_;
    out_ = buffer_.get();
}

void Reader::control() {
    if (p_ >= end_) return;
    const char c = *p_;
    if (!isLetter(c)) {
        ++p_;
        symbol(c);
        return;
    }
    const char* wordStart = p_;
    while (p_ < end_ && isLetter(*p_)) ++p_;
    const std::string_view name(wordStart, static_cast<std::size_t>(p_ - wordStart));
    bool hasParam = false;
    long long param = 0;
    bool negative = false;
    if (p_ < end_ && *p_ == '-' && p_ + 1 < end_ && isDigit(p_[1])) {
        negative = true;
        ++p_;
    }
    while (p_ < end_ && isDigit(*p_)) {
        hasParam = true;
        if (param < 100000000000LL) param = param * 10 + (*p_ - '0');
        ++p_;
    }
    if (p_ < end_ && *p_ == ' ') ++p_;  // the space that ends a control word is part of it
    if (negative) param = -param;
    param = std::clamp<long long>(param, -2147483647LL, 2147483647LL);
    word(name, hasParam, static_cast<int>(param));
}

void Reader::symbol(char c) {
    switch (c) {
        case '\'': {
            if (end_ - p_ < 2) {
                p_ = end_;  // cut off in the middle of the escape
                clipped_ = true;
            } else {
                const int hi = hexValue(p_[0]);
                const int lo = hexValue(p_[1]);
                if (hi >= 0 && lo >= 0) {
                    p_ += 2;
                    const auto b = static_cast<unsigned char>(hi * 16 + lo);
                    const ByteTable* table = stack_.back().table;
                    emit(table == nullptr ? static_cast<char>(b) : (*table)[b]);
                }
            }
            break;
        }
        case '\\':
        case '{':
        case '}':
            emit(c);
            break;
        case '~':
            emit(static_cast<char>(0xA0));  // non-breaking space
            break;
        case '_':
            emit('-');  // non-breaking hyphen
            break;
        case '*':
            stack_.back().mode = Mode::Skip;  // an ignorable destination
            break;
        case '\r':
        case '\n':
            paragraph();  // a backslash before a line break is a \par
            break;
        default:
            break;  // \- (optional hyphen), \: , \| and unknown symbols show nothing
    }
}

void Reader::word(std::string_view name, bool hasParam, int param) {
    const WordInfo* const info = findControlWord(name);
    if (info == nullptr) return;
    Group& g = stack_.back();
    switch (info->word) {
        case Word::Paragraph:
            paragraph();
            break;
        case Word::Tab:
            emit('\t');
            break;
        case Word::Char:
            emit(static_cast<char>(info->value));
            break;
        case Word::Nothing:
            if (pendingSkip_ > 0) --pendingSkip_;
            break;
        case Word::Unicode: {
            if (g.mode != Mode::Text || !hasParam) break;
            pendingSkip_ = 0;
            long cp = param;
            if (cp < 0) cp += 65536;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                // The first half of a surrogate pair: the second half stands for the character.
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                emit('?');
            } else {
                emit(cp1251FromCodePoint(static_cast<char32_t>(cp)));
            }
            pendingSkip_ = g.unicodeSkip;
            break;
        }
        case Word::UnicodeSkip:
            g.unicodeSkip = hasParam && param >= 0 ? std::min(param, 16) : 1;
            break;
        case Word::Bin: {
            // Raw bytes follow, in any group: they are skipped, braces and all.
            const long long n = hasParam && param > 0 ? param : 0;
            if (n >= end_ - p_) clipped_ = true;
            p_ += std::min<long long>(n, end_ - p_);
            break;
        }
        case Word::AnsiCodePage:
            if (hasParam) setDocumentCodePage(param);
            break;
        case Word::DocumentCodePage:
            setDocumentCodePage(info->value);
            break;
        case Word::Font:
            if (!hasParam) break;
            if (g.mode == Mode::FontTable) {
                font_ = param;
            } else if (g.mode == Mode::Text) {
                g.table = tableForFont(param);
            }
            break;
        case Word::DefaultFont:
            if (hasParam) defaultFont_ = param;
            break;
        case Word::Plain:  // back to the default font
            if (g.mode == Mode::Text) g.table = tableForFont(defaultFont_);
            break;
        case Word::FontCharset:
            if (g.mode == Mode::FontTable && hasParam) {
                fontCodePages_[font_] = codePageOfCharset(param, documentCodePage_);
            }
            break;
        case Word::FontCodePage:
            if (g.mode == Mode::FontTable && hasParam && param > 0) fontCodePages_[font_] = param;
            break;
        case Word::FontTable:
            if (g.mode == Mode::Text) g.mode = Mode::FontTable;
            break;
        case Word::SkipDestination:
            g.mode = Mode::Skip;
            break;
    }
}

const ByteTable* Reader::tableForFont(int font) const {
    const auto f = fontCodePages_.find(font);
    return tableForCodePage(f == fontCodePages_.end() ? documentCodePage_ : f->second);
}

void Reader::setDocumentCodePage(int codePage) {
    documentCodePage_ = codePage;
    stack_.back().table = tableForCodePage(codePage);
    // Groups opened since the start take the document's code page too.
    for (Group& g : stack_) g.table = stack_.back().table;
}
}  // namespace sob::rtf
