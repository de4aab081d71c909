#include "qt/qt_audio_output.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QMediaDevices>

#include "platform/errors.h"
#include "platform/file_system.h"

namespace sob::qt {

namespace {

// One cue: its samples decoded once, played from the start on every
// request, each time through an audio sink and a stream of its own at the
// sound server. A sink is never started twice: Qt 6.4's PulseAudio sink goes
// silent after about six starts (as QSoundEffect, built on it, does). And a
// stream that is still sounding is never cut: the server plays a little
// behind (a tenth of a second or so), so a cue asked for again soon after
// would otherwise be cut off before it was heard. Streams are let go once
// they have surely played out.
class QtAudioClip final : public AudioClip {
public:
    QtAudioClip(std::int64_t lengthMs, const QAudioFormat& format, QByteArray samples)
        : lengthMs_(lengthMs), format_(format), samples_(std::move(samples)) {}
    ~QtAudioClip() override {
        for (const auto& voice : voices_) voice->sink->stop();
    }

    std::int64_t lengthMs() const override { return lengthMs_; }

    void start(std::int64_t /*fromMs*/) override {
        std::erase_if(voices_, [this](const std::unique_ptr<Voice>& voice) {
            const QAudio::State state = voice->sink->state();
            return state == QAudio::StoppedState ||
                   (state == QAudio::IdleState && voice->clock.elapsed() >= playedOutMs());
        });
        if (voices_.size() >= maxVoices) {
            voices_.front()->sink->stop();
            voices_.erase(voices_.begin());
        }
        Voice& voice = *voices_.emplace_back(std::make_unique<Voice>());
        voice.buffer = std::make_unique<QBuffer>(&samples_);
        voice.buffer->open(QIODevice::ReadOnly);
        voice.sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format_);
        voice.clock.start();
        voice.sink->start(voice.buffer.get());
    }

private:
    struct Voice {
        std::unique_ptr<QBuffer> buffer;
        std::unique_ptr<QAudioSink> sink;  // destroyed first: it reads the buffer
        QElapsedTimer clock;
    };
    static constexpr std::size_t maxVoices = 16;

    // How long after its start a stream has surely played out: its samples
    // and the server's latency, with room to spare. A sink hands its samples
    // to the server long before they sound, so having handed them all over
    // (the idle state) says nothing yet.
    std::int64_t playedOutMs() const {
        const auto bytesPerSecond =
            static_cast<std::int64_t>(format_.bytesPerFrame()) * format_.sampleRate();
        return bytesPerSecond > 0 ? samples_.size() * 1000 / bytesPerSecond + 1000 : 0;
    }

    std::int64_t lengthMs_;
    QAudioFormat format_;
    QByteArray samples_;
    std::vector<std::unique_ptr<Voice>> voices_;  // in the order they were started
};

// A clip for a machine without a sound server: it only knows its length.
class SilentClip final : public AudioClip {
public:
    explicit SilentClip(std::int64_t lengthMs) : lengthMs_(lengthMs) {}
    std::int64_t lengthMs() const override { return lengthMs_; }
    void start(std::int64_t /*fromMs*/) override {}

private:
    std::int64_t lengthMs_;
};

bool isPlayableWav(const SF_INFO& info) {
    const int type = info.format & SF_FORMAT_TYPEMASK;
    if (type != SF_FORMAT_WAV && type != SF_FORMAT_WAVEX) return false;
    switch (info.format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_PCM_16:
        case SF_FORMAT_PCM_24:
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT:
            return true;
        default:
            return false;
    }
}

}  // namespace

QtAudioOutput::QtAudioOutput() : audible_(soundServerReachable()) {}

bool QtAudioOutput::soundServerReachable() {
    if (const char* off = std::getenv("SOBESEDNIK_NO_SOUND");
        off != nullptr && *off != '\0' && std::string(off) != "0")
        return false;
    if (const char* server = std::getenv("PULSE_SERVER"); server != nullptr && *server != '\0')
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return false;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(runtime) / "pulse" / "native", error);
}

std::unique_ptr<AudioClip> QtAudioOutput::open(const std::string& programPath) {
    const std::string osPath = resolvePath(programPath);
    SF_INFO info{};
    SNDFILE* file = sf_open(osPath.c_str(), SFM_READ, &info);
    if (file == nullptr) throw ProgramError(sf_strerror(nullptr));
    struct Closer {
        SNDFILE* file;
        ~Closer() { sf_close(file); }
    } closer{file};
    if (!isPlayableWav(info)) throw ProgramError("not a PCM WAV sound");
    std::int64_t lengthMs = 0;
    if (info.samplerate > 0)
        lengthMs =
            (static_cast<std::int64_t>(info.frames) * 1000 + info.samplerate - 1) / info.samplerate;
    if (!audible_) return std::make_unique<SilentClip>(lengthMs);

    // The whole cue as 16-bit samples, at its own rate and channel count;
    // the sound server converts it for the device.
    // Silence follows it up to at least 200 ms: the server starts a stream
    // only once its pre-buffer is full (about 125 ms), so a shorter cue
    // would never sound on its own.
    const sf_count_t silence =
        std::max<sf_count_t>(info.samplerate / 5 - info.frames, info.samplerate / 50);
    const auto frameBytes = static_cast<qsizetype>(info.channels * sizeof(short));
    QByteArray samples((info.frames + silence) * frameBytes, '\0');
    const sf_count_t read =
        sf_readf_short(file, reinterpret_cast<short*>(samples.data()), info.frames);
    samples.resize((std::max<sf_count_t>(read, 0) + silence) * frameBytes);
    QAudioFormat format;
    format.setSampleRate(info.samplerate);
    format.setChannelCount(info.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return std::make_unique<QtAudioClip>(lengthMs, format, std::move(samples));
}

}  // namespace sob::qt
