// Writes a generated phrase base of the given size into FOLDER/Base, as RTF,
// for measuring the real program on a large base.
//
//   sob_write_base FOLDER LINES

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/generate_base.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sob_write_base FOLDER LINES\n");
        return 2;
    }
    const sob::bench::GeneratedBase base = sob::bench::generateBase(std::atoi(argv[2]));
    sob::bench::writeBase(base, argv[1], sob::ListFormat::Rich);
    return 0;
}
