/*
 * Decodes a whole MP3 held in memory to interleaved 16-bit samples with libmpg123. Parse sets the
 * allowed output formats, opens the decoder in feed mode, hands it all the bytes at once and then
 * drains it piece by piece. Failures leave as exceptions with a readable reason, and the handle is
 * released on each way out.
 */
#include "engine/audio/Mp3Reader.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <mpg123.h>

namespace engine {
namespace {

struct Handle {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

// A null handle leaves out the decoder's own error text, for failures found here and not by the
// library.
std::runtime_error Failure(mpg123_handle* h, const std::string& what) {
    return std::runtime_error("not a readable MP3 file (" + what + (h ? std::string(": ") + mpg123_strerror(h) : "") + ")");
}

}  // namespace

WavData Mp3Reader::Parse(std::span<const std::byte> bytes) {
    // Runs once, even with several threads arriving together. The first result is kept, so a
    // failed start fails every later call too.
    static const bool initialised = mpg123_init() == MPG123_OK;
    if (!initialised) throw std::runtime_error("the MP3 decoder did not start");
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, Handle> h(mpg123_new(nullptr, &err));
    if (!h) throw std::runtime_error(std::string("the MP3 decoder did not start: ") + mpg123_plain_strerror(err));
    // 16-bit output at the file's rate and channel count, whatever it is.
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Empties the list of accepted formats, so just the signed 16-bit ones added below remain; the
    // loop reads the output as int16.
    mpg123_format_none(h.get());
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    // Gapless: the encoder's delay and padding are cut, as the tag at the start of the file says.
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS, 0.0);
    if (mpg123_open_feed(h.get()) != MPG123_OK) throw Failure(h.get(), "open");
    // In feed mode the decoder cannot find out the total length by itself.
    mpg123_set_filesize(h.get(), static_cast<off_t>(bytes.size()));
    if (bytes.empty()) throw std::runtime_error("not a readable MP3 file (it is empty)");

    WavData out;
    out.bitsPerSample = 16;
    std::vector<unsigned char> chunk(64 * 1024);
    const auto* input = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t inputLeft = bytes.size();
    for (int idle = 0; idle < 64;) {
        std::size_t done = 0;
        const std::size_t feed = inputLeft;
        // The first pass feeds everything; later passes feed nothing and fetch what is still
        // waiting, at most 65536 bytes, or 32768 samples, at a time.
        const int rc = mpg123_decode(h.get(), feed ? input : nullptr, feed, chunk.data(), chunk.size(), &done);
        input += feed;
        inputLeft = 0;
        // Reported before the first audio, which is where rate and channels come from. The same
        // format again is fine; a different one is refused, since WavData holds a single rate and
        // channel count.
        if (rc == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(h.get(), &rate, &channels, &encoding);
            if (out.channels != 0 && (out.channels != channels || out.frequency != rate))
                throw Failure(nullptr, "the format changes from " + std::to_string(out.channels) + " channels at " +
                                           std::to_string(out.frequency) + " Hz to " + std::to_string(channels) +
                                           " channels at " + std::to_string(rate) + " Hz");
            out.channels = channels;
            out.frequency = static_cast<int>(rate);
        }
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk.data());
        // `done` counts bytes, so 4608 bytes are 2304 samples over all channels.
        out.samples.insert(out.samples.end(), samples, samples + done / sizeof(std::int16_t));
        // All input went in on the first pass, so a call for more means the end of the file.
        if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) break;
        if (rc == MPG123_ERR) throw Failure(h.get(), "decoding");
        // Any output sets the count back to 0; 64 empty passes in a row end the loop.
        idle = done == 0 ? idle + 1 : 0;  // a decoder that makes nothing over and over is done
    }
    // Catches input in which the decoder found no audio, though it reported no error.
    if (out.channels == 0 || out.samples.empty()) throw Failure(nullptr, "no MPEG audio frames found");
    return out;
}

}  // namespace engine
