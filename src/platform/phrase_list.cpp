#include "platform/phrase_list.h"

#include <new>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/rtf.h"
#include "platform/text_encoding.h"

namespace sob {

namespace {

// The files that loads found damaged, each as it was then, with its damage.
// Shared by every list: a list that holds an older content of such a file
// must not write that back over it either. An entry lapses when the file
// changes (its identity with it), so the user's repair lifts the refusal.
class DamagedFiles {
public:
    void remember(const FileIdentity& file, const std::string& damage) {
        std::lock_guard<std::mutex> lock(mutex_);
        forgetLocked(file);
        // Old entries are of files long since changed or replaced.
        if (files_.size() >= kKept) files_.erase(files_.begin());
        files_.push_back({file, damage});
        any_ = true;
    }

    // Forgets a file (by device and inode) that has read whole since.
    void forget(const FileIdentity& file) {
        if (!any_.load(std::memory_order_relaxed)) return;
        std::lock_guard<std::mutex> lock(mutex_);
        forgetLocked(file);
    }

    // The damage of the file the path reaches, when it is one of them as it was found.
    std::optional<std::string> damageOf(std::string_view programPath) const {
        if (!any_.load(std::memory_order_relaxed)) return std::nullopt;  // no look at the disk
        const std::optional<FileIdentity> now = fileIdentity(programPath);
        if (!now) return std::nullopt;
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Found& found : files_) {
            if (found.file == *now) return found.damage;
        }
        return std::nullopt;
    }

private:
    static constexpr std::size_t kKept = 64;
    struct Found {
        FileIdentity file;
        std::string damage;
    };

    void forgetLocked(const FileIdentity& file) {
        std::erase_if(files_, [&](const Found& found) {
            return found.file.device == file.device && found.file.inode == file.inode;
        });
        any_ = !files_.empty();
    }

    mutable std::mutex mutex_;
    std::vector<Found> files_;
    std::atomic<bool> any_ = false;
};

DamagedFiles& damagedFiles() {
    static DamagedFiles files;
    return files;
}

}  // namespace

void splitPlainText(std::string_view text, EntryStore& lines) {
    lines.clear();
    // Room for every line at once: at most one per line break, and one more.
    std::size_t breaks = 0;
    for (const char c : text) breaks += c == '\n' || c == '\r';
    lines.reserve(breaks + 1, text.size());
    auto store = [&](const char* from, const char* to) {
        lines.push_back(std::string_view(from, static_cast<std::size_t>(to - from)));
    };
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* start = p;
    while (p < end) {
        const char c = *p;
        if (c != '\r' && c != '\n') {
            ++p;
            continue;
        }
        store(start, p);
        ++p;
        if (c == '\r' && p < end && *p == '\n') ++p;
        start = p;
    }
    if (start < end) store(start, end);
}

std::vector<std::string> splitPlainText(std::string_view text) {
    EntryStore lines;
    splitPlainText(text, lines);
    return lines.toVector();
}

PhraseList::PhraseList(ListFormat saveFormat) : saveFormat_(saveFormat) {}

void PhraseList::LoadFromFile(std::string_view programPath) {
    try {
        load(programPath);
    } catch (const std::bad_alloc&) {
        // What was read so far is no file's content: let its memory go, so
        // that the program can go on.
        entries_ = {};
        setAside_.reset();
        source_.reset();
        ++revision_;
        throw ProgramError("Not enough memory to load " + std::string(programPath));
    }
}

void PhraseList::load(std::string_view programPath) {
    FileForReading file(programPath);
    const FileIdentity identity = file.identity();
    const bool isItsFile = source_ && source_->revision == revision_;
    if (isItsFile && source_->file == identity) {
        // Already the file's content.
    } else if (setAside_ && setAside_->file == identity) {
        entries_.swap(setAside_->entries);
        if (isItsFile) {
            setAside_->file = source_->file;
            setAside_->path = std::move(source_->path);
        } else {
            setAside_.reset();  // a changed list is no file's content
        }
    } else {
        FileContent content = file.readAll();  // nothing has changed should it fail
        // What the list holds is set aside, unless it is an earlier state of
        // the same file: the strings of whatever is not kept are reused for
        // the new content.
        if (isItsFile && source_->path != programPath) {
            EntryStore reuse;
            if (setAside_) reuse.swap(setAside_->entries);
            setAside_ = SetAside{source_->file, std::move(source_->path), {}};
            setAside_->entries.swap(entries_);
            entries_.swap(reuse);
        }
        source_.reset();  // no file's content until parsed
        const std::optional<std::string> damage = parse(content.view(), content.data());
        if (damage) {
            // What was read up to the damage is no file's content, and
            // nothing is to replace the file (whose rest is not in the list).
            ++revision_;
            damagedFiles().remember(identity, *damage);
            throw damagedFile(programPath, *damage);
        }
        damagedFiles().forget(identity);
    }
    ++revision_;
    source_ = Source{identity, std::string(programPath), revision_};
}

std::optional<std::string> PhraseList::loadFromBytes(std::string_view bytes) {
    std::optional<std::string> damage = parse(bytes, nullptr);
    ++revision_;
    return damage;
}

std::optional<std::string> PhraseList::parse(std::string_view bytes, char* writable) {
    // Parsed in place: the strings the list holds are reused, so loading a
    // file again allocates little.
    if (isRtf(bytes)) {
        if (const std::optional<RtfDamage> damage = readRtfEntries(bytes, entries_)) {
            return describeRtfDamage(*damage);
        }
        return std::nullopt;
    }
    const TextEncoding encoding = plainTextEncoding(bytes);
    if (encoding == TextEncoding::Windows1251) {
        splitPlainText(bytes, entries_);
        return std::nullopt;
    }
    std::string copy;
    if (writable == nullptr) {
        copy.assign(bytes);
        writable = copy.data();
    }
    const std::size_t length = toCp1251InPlace(writable, bytes.size(), encoding);
    splitPlainText(std::string_view(writable, length), entries_);
    return std::nullopt;
}

void PhraseList::SaveToFile(std::string_view programPath) const {
    if (const std::optional<std::string> damage = damagedFiles().damageOf(programPath)) {
        throw damagedFile(programPath, *damage);
    }
    std::optional<FileIdentity> written;
    if (saveFormat_ == ListFormat::Rich) {
        // Written as it is made: a large list's document is never held whole.
        written = writeWholeFile(programPath,
                                 [this](const ByteSink& sink) { writeRtfEntries(entries_, sink); });
    } else {
        written = writeWholeFile(programPath, Text());
    }
    // Entries hold no line breaks, so the file reads back as exactly these.
    if (written) {
        source_ = Source{*written, std::string(programPath), revision_};
    }
}

int PhraseList::Count() const {
    return static_cast<int>(entries_.size());
}

std::string PhraseList::Strings(int index) const {
    if (index < 0 || index >= Count()) return {};
    return std::string(entries_[static_cast<std::size_t>(index)]);
}

std::string_view PhraseList::entry(int index) const {
    if (index < 0 || index >= Count()) return {};
    return entries_[static_cast<std::size_t>(index)];
}

void PhraseList::Add(std::string entry) {
    if (entry.find_first_of("\r\n") == std::string::npos) {
        entries_.push_back(entry);
    } else {
        // Text with line breaks becomes one entry per line, as in a list
        // control; a break at the end leaves an empty entry after it.
        EntryStore lines;
        splitPlainText(entry, lines);
        entries_.append(lines);
        const char last = entry.back();
        if (last == '\r' || last == '\n') entries_.push_back("");
    }
    ++revision_;
}

void PhraseList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    entries_.erase(static_cast<std::size_t>(index));
    ++revision_;
}

void PhraseList::Clear() {
    entries_.clear();
    ++revision_;
}

std::string PhraseList::Text() const {
    std::size_t size = 0;
    for (const std::string_view e : entries_) size += e.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string_view e : entries_) {
        text.append(e);
        text.append("\r\n");
    }
    return text;
}

void PhraseList::SetText(std::string_view text) {
    splitPlainText(text, entries_);
    ++revision_;
}

void PhraseList::assign(const std::vector<std::string>& entries) {
    entries_ = EntryStore(entries);
    ++revision_;
}

}  // namespace sob
