/*
 * Turns the C library's LC_TIME settings into the date and time strings of the dialogue log, in
 * Windows-1251. currentTimeLocale reads the patterns, designators and codeset. localCalendarTime
 * turns a millisecond wall-clock reading into broken-down local time. Each formatter then expands
 * the composite conversions, walks the pattern one conversion at a time with nextConversion, and
 * writes the common numeric fields itself. Anything else goes to strftime or, for the time, is
 * dropped, and the result is recoded by toCp1251.
 */
#include "forms/window/locale_time.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/cp1251.h"

namespace sob {

namespace {

// Pads with zeros to at least two digits: 5 gives "05", and larger values are not cut, so 123
// stays "123".
std::string twoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

// Text of the locale's own encoding as Windows-1251.
std::string toCp1251(std::string_view text, const TimeLocale& locale) {
    // A locale that is not UTF-8 keeps only its ASCII bytes, so month names or designators outside
    // ASCII come out as '?'.
    if (locale.utf8) return fromUtf8(text);
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    return out;
}

// One strftime conversion ("%b", "%Ey") in the current locale.
std::string strftimeOne(std::string_view conversion, const std::tm& time) {
    std::string format(conversion);
    char buffer[128];
    // strftime returns 0 both for an empty result and for one that does not fit in 128 bytes, so
    // either case yields an empty string.
    const std::size_t n = std::strftime(buffer, sizeof buffer, format.c_str(), &time);
    return std::string(buffer, n);
}

// Replaces the composite conversions by what they stand for.
std::string expand(std::string_view pattern, const TimeLocale& locale) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            out += pattern[i];
            continue;
        }
        const char c = pattern[i + 1];
        ++i;
        switch (c) {
            case 'D':
                out += "%m/%d/%y";
                break;
            case 'F':
                out += "%Y-%m-%d";
                break;
            case 'T':
                out += "%H:%M:%S";
                break;
            case 'R':
                out += "%H:%M";
                break;
            // "%r" takes the locale's T_FMT_AMPM text verbatim, falling back to "%I:%M:%S %p" when
            // that text is empty or holds "%r" itself. Expansion goes one level only: composites
            // inside the inserted text stay as they are.
            case 'r':
                out += locale.timeFormatAmPm.empty() ||
                               locale.timeFormatAmPm.find("%r") != std::string::npos
                           ? std::string("%I:%M:%S %p")
                           : locale.timeFormatAmPm;
                break;
            // Every other conversion, "%%" included, is copied as its two characters. A flagged
            // one such as "%-d" also passes through unchanged, since its flag and letter are then
            // copied as plain characters.
            default:
                out += '%';
                out += c;
        }
    }
    return out;
}

// A conversion of a pattern: its letter and where it lies.
struct Conversion {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past its letter
    std::string flags;    // GNU flags and E/O modifiers
    char letter = 0;
};

// Takes the first '%' at or after `from`, skips flags and width digits, and reads the next
// character as the letter: "%-d" gives flags "-", letter 'd', and end just past the 'd'. If the
// flags or widths run to the end of the pattern, the result is false and the caller copies that
// tail as text.
bool nextConversion(std::string_view pattern, std::size_t from, Conversion& found) {
    for (std::size_t i = from; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        std::size_t j = i + 1;
        std::string flags;
        while (j < pattern.size() && std::strchr("-_0^#EO", pattern[j]) != nullptr)
            flags += pattern[j++];
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') ++j;  // widths
        if (j >= pattern.size()) return false;
        found = Conversion{i, j + 1, flags, pattern[j]};
        return true;
    }
    return false;
}

constexpr std::string_view kFixedDate = "%d.%m.%Y";

}  // namespace

TimeLocale currentTimeLocale() {
    TimeLocale locale;
    const char* name = setlocale(LC_TIME, nullptr);
    const std::string_view localeName = name != nullptr ? name : "C";
    if (localeName == "C" || localeName == "POSIX" || localeName.starts_with("C.")) return locale;
    locale.fixed = false;
    locale.dateFormat = nl_langinfo(D_FMT);
    locale.timeFormat = nl_langinfo(T_FMT);
    locale.timeFormatAmPm = nl_langinfo(T_FMT_AMPM);
    locale.am = nl_langinfo(AM_STR);
    locale.pm = nl_langinfo(PM_STR);
    // The strings are in the character set of the LC_TIME locale, which may
    // differ from that of LC_CTYPE.
    locale.utf8 = true;
    // The locale object takes only its LC_CTYPE part from the LC_TIME name, so its CODESET is that
    // of the time strings. If newlocale fails, utf8 keeps its default of true.
    if (locale_t timeLocale = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr))) {
        const std::string_view codeset = nl_langinfo_l(CODESET, timeLocale);
        locale.utf8 = codeset == "UTF-8";
        freelocale(timeLocale);
    }
    return locale;
}

// Division is floored so that readings before the epoch fall in the right second: -1 ms truncates
// to 0 s, and the negative remainder steps it to -1 s.
std::tm localCalendarTime(std::int64_t wallMs) {
    std::int64_t seconds = wallMs / 1000;
    if (wallMs % 1000 < 0) --seconds;
    const auto t = static_cast<std::time_t>(seconds);
    std::tm time{};
    localtime_r(&t, &time);
    return time;
}

std::string formatShortDate(const std::tm& time, const TimeLocale& locale) {
    const std::string pattern =
        expand(locale.fixed || locale.dateFormat.empty() ? kFixedDate : locale.dateFormat, locale);
    std::string out;
    std::size_t at = 0;
    Conversion conversion;
    while (nextConversion(pattern, at, conversion)) {
        out += pattern.substr(at, conversion.begin - at);
        const bool unpadded = conversion.flags.find('-') != std::string::npos;
        const bool plain = conversion.flags.find_first_of("EO_^#") == std::string::npos;
        // Any E, O, _, ^ or # flag sends the conversion to strftime through the '\0' case. Only
        // '-' (unpadded) and '0' keep it here, and width digits are ignored. Example: tm_mday 9
        // and tm_mon 2 give "09.03" with "%d.%m" and "9.3" with "%-d.%-m".
        switch (plain ? conversion.letter : '\0') {
            case 'd':
                out += unpadded ? std::to_string(time.tm_mday) : twoDigits(time.tm_mday);
                break;
            case 'e':
                out += std::to_string(time.tm_mday);
                break;
            case 'm':
                out += unpadded ? std::to_string(time.tm_mon + 1) : twoDigits(time.tm_mon + 1);
                break;
            case 'Y':
                out += std::to_string(time.tm_year + 1900);
                break;
            case 'y':
                out += twoDigits((time.tm_year + 1900) % 100);
                break;
            case '%':
                out += '%';
                break;
            default:
                out += strftimeOne(std::string_view(pattern).substr(
                                       conversion.begin, conversion.end - conversion.begin),
                                   time);
        }
        at = conversion.end;
    }
    // Text after the last conversion, including a trailing '%' that nextConversion gave up on, is
    // copied as it stands.
    out += pattern.substr(at);
    return toCp1251(out, locale);
}

std::string formatLongTime(const std::tm& time, const TimeLocale& locale) {
    std::string pattern = locale.fixed || locale.timeFormat.empty()
                              ? std::string("%H:%M:%S")
                              : expand(locale.timeFormat, locale);

    // Find the hours, the separator after them and the designator.
    bool twelveHour = false;
    bool designatorFirst = false;
    bool hasDesignator = false;
    bool hoursSeen = false;
    std::string separator;
    bool separatorFound = false;
    std::size_t at = 0;
    Conversion conversion;
    while (nextConversion(pattern, at, conversion)) {
        const char letter = conversion.letter;
        // Only the first hour conversion counts: 'I' or 'l' means a 12-hour clock, and if the next
        // conversion is %M the text between them becomes the separator, even an empty one
        // ("%H%M%S" writes 9:05:07 as "90507"). A %p or %P anywhere marks a designator, placed
        // first if it comes before the hours.
        if (!hoursSeen && (letter == 'H' || letter == 'k' || letter == 'I' || letter == 'l')) {
            hoursSeen = true;
            twelveHour = letter == 'I' || letter == 'l';
            at = conversion.end;
            // The separator: the text up to the next conversion.
            Conversion next;
            if (nextConversion(pattern, at, next) && next.letter == 'M') {
                separator = pattern.substr(at, next.begin - at);
                separatorFound = true;
            }
            continue;
        }
        if (letter == 'p' || letter == 'P') {
            hasDesignator = true;
            if (!hoursSeen) designatorFirst = true;
        }
        at = conversion.end;
    }
    if (!hoursSeen) twelveHour = false;
    if (!separatorFound) separator = ":";

    int hours = time.tm_hour;
    // Maps 0..23 onto 1..12: 0 and 12 give 12, 13 gives 1, and 21 gives 9.
    if (twelveHour) hours = (hours + 11) % 12 + 1;
    std::string out = std::to_string(hours) + separator + twoDigits(time.tm_min) + separator +
                      twoDigits(time.tm_sec);
    // The designator needs both a 12-hour hour conversion and %p/%P. tm_hour below 12 picks am,
    // otherwise pm, and an empty locale string leaves it out: tm_hour 21 with "%I:%M:%S %p" gives
    // "9:05:07" followed by a blank and the pm string.
    if (twelveHour && hasDesignator) {
        const std::string& designator = time.tm_hour < 12 ? locale.am : locale.pm;
        if (!designator.empty())
            out = designatorFirst ? designator + " " + out : out + " " + designator;
    }
    return toCp1251(out, locale);
}

}  // namespace sob
