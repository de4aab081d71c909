// Plays a sound cue through the program's own audio output, as the media
// players of the main window ask for it, for the sound-server test.
//
//   sob_cue_player play FILE COUNT PERIOD_MS   plays the cue COUNT times, one
//                                              start every PERIOD_MS
//   sob_cue_player count RAW RATE              counts the cues in a recording
//                                              (signed 16-bit mono at RATE)

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "qt/qt_audio_output.h"

namespace {

int play(int argc, char** argv, const char* file, int count, int periodMs) {
    QCoreApplication app(argc, argv);
    sob::qt::QtAudioOutput output;
    if (!output.audible()) {
        std::fprintf(stderr, "cue_player: no sound server\n");
        return 2;
    }
    auto clip = output.open(file);
    int started = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (started == count) {
            timer.stop();
            // Let the last cue sound out, however late a busy machine starts
            // its stream, before the clip stops its streams.
            QTimer::singleShot(static_cast<int>(clip->lengthMs()) + 2000, &app,
                               &QCoreApplication::quit);
            return;
        }
        clip->start(0);
        ++started;
    });
    timer.start(periodMs);
    app.exec();
    std::printf("cue_player: started %d cues\n", started);
    return 0;
}

// A cue begins where the signal rises above 3000 after at least 2 ms below
// 300: the recorded sink is silent between cues, and a cue's own waveform
// never stays that low so long.
int countCues(const char* raw, int rate) {
    std::ifstream in(raw, std::ios::binary);
    const int quietNeeded = rate / 500;
    int quiet = 0;
    bool armed = true;
    int cues = 0;
    short sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        const int level = std::abs(static_cast<int>(sample));
        if (level < 300) {
            if (++quiet >= quietNeeded) armed = true;
            continue;
        }
        quiet = 0;
        if (level > 3000 && armed) {
            ++cues;
            armed = false;
        }
    }
    std::printf("%d\n", cues);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "play" && argc == 5)
            return play(argc, argv, argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
        if (mode == "count" && argc == 4) return countCues(argv[2], std::atoi(argv[3]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cue_player: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: sob_cue_player play FILE COUNT PERIOD_MS | count RAW RATE\n");
    return 2;
}
