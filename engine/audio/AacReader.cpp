#include "engine/audio/AacReader.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <neaacdec.h>

namespace engine {
namespace {

struct Closer {
    void operator()(void* h) const { NeAACDecClose(static_cast<NeAACDecHandle>(h)); }
};

std::runtime_error Failure(const std::string& what) { return std::runtime_error("not a readable AAC file (" + what + ")"); }

bool SyncAt(const unsigned char* p, std::size_t left) { return left >= 7 && p[0] == 0xFF && (p[1] & 0xF6) == 0xF0; }

// The channel configuration an ADTS header names (1 for mono).
int AdtsChannels(const unsigned char* p) { return ((p[2] & 0x01) << 2) | (p[3] >> 6); }

// An ID3v2 tag in front of the audio: its size with the header, else 0.
std::size_t Id3Size(const unsigned char* p, std::size_t size) {
    if (size < 10 || p[0] != 'I' || p[1] != 'D' || p[2] != '3') return 0;
    const std::size_t body = (std::size_t(p[6] & 0x7F) << 21) | (std::size_t(p[7] & 0x7F) << 14) |
                             (std::size_t(p[8] & 0x7F) << 7) | std::size_t(p[9] & 0x7F);
    const std::size_t footer = (p[5] & 0x10) ? 10 : 0;
    return 10 + body + footer;
}

}  // namespace

WavData AacReader::Parse(std::span<const std::byte> bytes) {
    if (bytes.empty()) throw Failure("it is empty");
    // libfaad reads through non-const pointers; it gets a copy.
    std::vector<unsigned char> data(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size());
    std::size_t at = Id3Size(data.data(), data.size());
    if (at >= data.size() || !SyncAt(data.data() + at, data.size() - at)) throw Failure("no ADTS frame header at the start");

    std::unique_ptr<void, Closer> h(NeAACDecOpen());
    if (!h) throw std::runtime_error("the AAC decoder did not start");
    auto* decoder = static_cast<NeAACDecHandle>(h.get());
    NeAACDecConfigurationPtr config = NeAACDecGetCurrentConfiguration(decoder);
    config->outputFormat = FAAD_FMT_16BIT;
    config->downMatrix = 0;
    // The stream's own rate: otherwise the decoder doubles the rate of any stream that might carry
    // implicitly signalled SBR, which is every plain one at 24 kHz or below.
    config->dontUpSampleImplicitSBR = 1;
    NeAACDecSetConfiguration(decoder, config);
    unsigned long rate = 0;
    unsigned char channels = 0;
    const long skipped = NeAACDecInit(decoder, data.data() + at, static_cast<unsigned long>(data.size() - at), &rate, &channels);
    if (skipped < 0) throw Failure("its first frame header is not one of AAC audio");
    at += static_cast<std::size_t>(skipped);

    WavData out;
    out.bitsPerSample = 16;
    int damaged = 0;
    while (at < data.size()) {
        NeAACDecFrameInfo info{};
        void* samples = NeAACDecDecode(decoder, &info, data.data() + at, static_cast<unsigned long>(data.size() - at));
        if (info.error != 0 || info.bytesconsumed == 0) {
            // A damaged frame: go on at the next frame header, as players do.
            ++damaged;
            std::size_t next = at + 1;
            while (next < data.size() && !SyncAt(data.data() + next, data.size() - next)) ++next;
            if (next >= data.size()) break;
            at = next;
            continue;
        }
        const bool mono = SyncAt(data.data() + at, data.size() - at) && AdtsChannels(data.data() + at) == 1;
        at += info.bytesconsumed;
        if (info.samples == 0 || !samples) continue;  // the decoder's first frame primes it
        const auto* pcm = static_cast<const std::int16_t*>(samples);
        // The decoder widens a mono stream to two equal channels, in case parametric stereo comes;
        // without it the sound stays mono.
        const bool narrowed = mono && info.channels == 2 && info.ps == 0;
        const int frameChannels = narrowed ? 1 : info.channels;
        const int frameRate = static_cast<int>(info.samplerate);
        if (out.channels != 0 && (out.channels != frameChannels || out.frequency != frameRate))
            throw Failure("the format changes from " + std::to_string(out.channels) + " channels at " +
                          std::to_string(out.frequency) + " Hz to " + std::to_string(frameChannels) + " channels at " +
                          std::to_string(frameRate) + " Hz");
        out.channels = frameChannels;
        out.frequency = frameRate;
        if (narrowed)
            for (unsigned long i = 0; i < info.samples; i += 2) out.samples.push_back(pcm[i]);
        else
            out.samples.insert(out.samples.end(), pcm, pcm + info.samples);
    }
    if (out.channels == 0 || out.samples.empty())
        throw Failure(damaged ? "no frame of it decodes" : "no AAC audio frames found");
    return out;
}

}  // namespace engine
