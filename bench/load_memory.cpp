// Peak memory of loading one list file, in a process of its own: the high-
// water mark of the resident set after the load, less the mark before it.
//
//   sob_load_memory FILE     prints: <file bytes> <peak bytes above baseline> <entries>
//   sob_load_memory --make-shapes FOLDER MB
//                            writes the awkward shapes of MB megabytes each:
//                            lf.txt (line breaks), braces.rtf ("{" after an
//                            RTF header), line.txt (one line of letters)

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "platform/phrase_list.h"

namespace {

long long highWaterBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;
    return 0;
}

void writeShape(const std::string& path, const std::string& head, char fill, long long bytes) {
    std::ofstream out(path, std::ios::binary);
    out << head;
    const std::string block(1 << 20, fill);
    for (long long left = bytes - static_cast<long long>(head.size()); left > 0;
         left -= block.size())
        out.write(block.data(),
                  static_cast<std::streamsize>(std::min<long long>(left, block.size())));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--make-shapes") {
        const std::string folder = argv[2];
        const long long bytes = std::atoll(argv[3]) << 20;
        writeShape(folder + "/lf.txt", "", '\n', bytes);
        writeShape(folder + "/braces.rtf", "{\\rtf1\\ansi\\ansicpg1251 ", '{', bytes);
        writeShape(folder + "/line.txt", "", '\xE0', bytes);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: sob_load_memory FILE | --make-shapes FOLDER MB\n");
        return 2;
    }
    struct stat info {};
    if (::stat(argv[1], &info) != 0) {
        std::fprintf(stderr, "sob_load_memory: no file %s\n", argv[1]);
        return 1;
    }
    sob::PhraseList list;
    const long long before = highWaterBytes();
    std::string outcome = "loaded";
    try {
        list.LoadFromFile(argv[1]);
    } catch (const std::exception& error) {
        outcome = error.what();
    }
    const long long peak = highWaterBytes() - before;
    std::printf("%lld %lld %d %s\n", static_cast<long long>(info.st_size), peak, list.Count(),
                outcome.c_str());
    return 0;
}
