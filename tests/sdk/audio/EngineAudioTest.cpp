// The engine-side web-audio back end against a sound server of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Files.h"
#include "sdk/audio/H5AudioInstance.h"
#include "sdk/audio/PellonH5AudioLudra.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/cloud/ScriptedServer.h"

namespace {

using namespace Pellon;
using sdktest::ScriptedServer;
using Reply = ScriptedServer::Reply;

// A mono 16-bit WAV file of silence.
std::string Wav(float seconds, int rate = 8000) {
    // Each sample takes 2 bytes, so 4 s at 8000 Hz gives 32000 samples and 64000 bytes of data.
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    const std::uint32_t dataBytes = samples * 2;
    std::string out;
    // Appends the value's bytes in memory order. WAV header numbers are little-endian, so this
    // relies on a little-endian machine.
    auto u32 = [&out](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "RIFF";
    // The RIFF size does not count its own tag and length, 8 of the 44 header bytes, which leaves
    // 36 plus the samples.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    // The format chunk is 16 bytes long: PCM, one channel, the sample rate, bytes per second,
    // bytes per sample frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    out.append(dataBytes, '\0');
    return out;
}

// 1 s of a 440 Hz tone, 22050 Hz mono, in ADTS frames.
std::string ReadAac() {
    std::ifstream in(std::string(BRIVO_SOURCE_DIR) + "/tests/data/Tone440.aac", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test its own server and audio back end. The server answers by path: a few paths have
// their own reply and the rest get the same 4 s of silence, so tests can make up names freely and
// tell the sounds apart by request count.
class EngineAudioTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        server.SetScript([this](const ScriptedServer::Seen& s, int) {
            if (s.path == "/missing.wav") return Reply{404, "gone"};
            if (s.path == "/slow.wav") return Reply{200, sound, 3000};
            if (s.path == "/tone.aac") return Reply{200, ReadAac()};
            return Reply{200, sound};
        });
        audio = PellonH5AudioLudra::CreateInstance();
    }
    std::string Url(const std::string& path) const { return server.Base() + path; }
    std::size_t Hits(const std::string& path) const { return server.RequestsOn(path).size(); }
    std::vector<std::string> CacheFiles() const { return engine::Files::ListFiles(PellonH5AudioLudra::CacheFolder(), true); }

    // Counts the callbacks instead of setting a flag, so a second success, or a failure after a
    // success, would show.
    struct Outcome {
        int successes = 0;
        int fails = 0;
        std::string error;
        bool onMainThread = true;
    };
    // Both callbacks hold the shared Outcome by value, so it stays valid even if one of them runs
    // after the test has let go of its own pointer.
    std::shared_ptr<Outcome> PreDownload(std::vector<std::string> urls) {
        auto o = std::make_shared<Outcome>();
        audio->PreDownloadAudioFiles(
            urls,
            [o] {
                ++o->successes;
                // Once false it stays false, so a single success off the main thread is enough to
                // fail the check.
                o->onMainThread = o->onMainThread && engine::Loop::IsMainThread();
            },
            [o](const std::string& e) {
                ++o->fails;
                o->error = e;
            });
        return o;
    }
    static bool Done(const Outcome& o) { return o.successes + o.fails > 0; }

    // Declared before the server and therefore destroyed after it, because the server's script
    // reads this text while it answers.
    std::string sound = Wav(4.0f);
    ScriptedServer server;
    PellonH5AudioLudra* audio = nullptr;
};

TEST(H5AudioNamesTest, CacheNamesAreTheMd5OfTheWholeUrl) {
    EXPECT_EQ(PellonH5AudioLudra::EncryptMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(PellonH5AudioLudra::EncryptMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The two URLs differ only in their query, and must still get different cache names; otherwise
    // a new version of a sound would be served from the old file.
    const std::string a = PellonH5AudioLudra::EncryptMD5("https://cdn.example/bgm.mp3?v=1");
    const std::string b = PellonH5AudioLudra::EncryptMD5("https://cdn.example/bgm.mp3?v=2");
    EXPECT_NE(a, b);
    EXPECT_EQ(a, PellonH5AudioLudra::EncryptMD5("https://cdn.example/bgm.mp3?v=1"));
    // An MD5 digest is 16 bytes, written here as 32 lowercase hex digits, which makes it usable as
    // a file name.
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(H5AudioNamesTest, TheExtensionDecidesTheFormat) {
    using T = PellonH5AudioLudra::AudioType;
    // Case does not matter, and a query or fragment is not part of the extension: d.wav?v=3#t is
    // still WAV.
    const std::pair<const char*, T> known[] = {{"http://h/a.mp3", T::MPEG},     {"http://h/A.MP3", T::MPEG},
                                               {"http://h/b.wav", T::WAV},      {"http://h/c.aac", T::AAC},
                                               {"http://h/d.wav?v=3#t", T::WAV}};
    for (const auto& [url, type] : known) {
        SCOPED_TRACE(url);
        EXPECT_EQ(PellonH5AudioLudra::GetAudioType(url), type);
    }
    // The last URL has .mp3 in its host and not in its path, so a plain search for the extension
    // anywhere in the text would wrongly accept it.
    for (const char* url : {"http://h/e.ogg", "http://h/noext", "http://h.mp3/path"}) {
        SCOPED_TRACE(url);
        try {
            PellonH5AudioLudra::GetAudioType(url);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "只支持格式：mp3,wav,aac");
        }
    }
}

TEST_F(EngineAudioTest, OperationsBeforeTheClipLoadsAreReplayedInOrder) {
    const std::string url = Url("/music/theme.wav");
    audio->SetVolume(url, 0.25f);
    audio->Play(url);
    audio->Seek(url, 3.0f);
    // Without a clip, both position and length answer -1, which keeps "not loaded" apart from a
    // real position of 0.
    EXPECT_EQ(audio->GetCurrentTime(url), -1.0f);
    EXPECT_EQ(audio->GetClipLength(url), -1.0f);
    EXPECT_FLOAT_EQ(audio->GetVolume(url), 0.25f);  // set at once, before the clip

    // Fetches the sound that the calls above already created. It is not played again, so the
    // playing state below can only come from the replay.
    H5AudioInstance* instance = audio->CreateOrGetAudio(url, true);
    EXPECT_EQ(instance->gameObject()->name(), "H5AudioInstance-theme.wav");
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return instance->Ready(); }));
    EXPECT_TRUE(instance->IsPlaying());
    // The tolerance leaves room for playback that moves on while frames run. Replayed in another
    // order, with the seek before the play, the position would not end near 3 s.
    EXPECT_NEAR(audio->GetCurrentTime(url), 3.0f, 0.11f);  // played from the start, then moved to 3 s
    EXPECT_FLOAT_EQ(audio->GetClipLength(url), 4.0f);

    // Cached whole under the URL's MD5, no temporary left.
    const auto files = CacheFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], PellonH5AudioLudra::CacheFilePath(url));
    EXPECT_EQ(engine::Files::ReadAllText(files[0]).value_or(""), sound);
    EXPECT_EQ(audio->GetCacheSize(), static_cast<std::int64_t>(sound.size()));

    // A stopped sound does not seek.
    audio->Stop(url);
    audio->Seek(url, 2.0f);
    // The answer is 0 and not -1: stopping rewinds the sound but keeps its clip loaded.
    EXPECT_EQ(audio->GetCurrentTime(url), 0.0f);
}

TEST_F(EngineAudioTest, AnAacSoundIsDecodedAndPlays) {
    const std::string url = Url("/tone.aac");
    audio->Play(url);
    H5AudioInstance* instance = audio->CreateOrGetAudio(url, true);
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return instance->Ready(); }));
    EXPECT_TRUE(instance->IsPlaying());
    // AAC stores sound in frames of 1024 samples, about 46 ms at 22050 Hz, so the decoded length
    // need not be exactly 1 s.
    EXPECT_NEAR(audio->GetClipLength(url), 1.0f, 0.1f);
}

TEST_F(EngineAudioTest, WaitersForOneUrlShareOneDownloadAndCachedUrlsAreNotFetched) {
    const std::string cached = Url("/a.wav"), b = Url("/b.wav"), c = Url("/c.wav");
    // Written straight to the cache path, so this URL counts as cached; the zero requests checked
    // below prove that the file was used instead of the server.
    ASSERT_TRUE(engine::Files::WriteAllText(PellonH5AudioLudra::CacheFilePath(cached), sound).ok);
    auto first = PreDownload({cached, b, c});
    auto second = PreDownload({b});
    // The third party waiting for b, after the two pre-downloads; the single request counted below
    // has to serve them all.
    audio->Play(b);
    EXPECT_FALSE(Done(*first));
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return Done(*first) && Done(*second); }));
    EXPECT_EQ(first->successes, 1);
    EXPECT_EQ(second->successes, 1);
    EXPECT_TRUE(first->onMainThread);
    EXPECT_EQ(Hits("/a.wav"), 0u);
    EXPECT_EQ(Hits("/b.wav"), 1u);
    EXPECT_EQ(Hits("/c.wav"), 1u);
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return audio->CreateOrGetAudio(b, true)->IsPlaying(); }));

    // Everything cached: success inside the call.
    auto again = PreDownload({cached, b, c});
    // No frame runs between the call and this check, so the callback must have fired before the
    // call returned.
    EXPECT_EQ(again->successes, 1);
}

TEST_F(EngineAudioTest, AFailedDownloadFailsThePreDownloadOnceAndCachesNothing) {
    struct Case {
        const char* path;
        const char* errorPart;
    };
    audio->DownloadTimeOutSeconds = 1;
    for (const Case& c : {Case{"/missing.wav", "responseCode：404"}, Case{"/song.ogg", "只支持格式：mp3,wav,aac"},
                          Case{"/slow.wav", ""}}) {
        SCOPED_TRACE(c.path);
        const std::string url = Url(c.path);
        // One bad URL fails the whole request, and the good one beside it must not add a success.
        auto o = PreDownload({url, Url("/fine.wav")});
        audio->Play(url);
        ASSERT_TRUE(sdktest::RunFramesUntil([&] { return Done(*o); }, 6000));
        // The outcome may arrive while another download is still running. Waiting until no task is
        // left, and then a few frames more, gives an unwanted second callback time to show up
        // before the counts are checked.
        sdktest::RunFramesUntil([&] { return audio->_downloadTask.empty(); }, 6000);
        sdktest::RunFrames(5);
        EXPECT_EQ(o->fails, 1);
        EXPECT_EQ(o->successes, 0);
        EXPECT_NE(o->error.find(c.errorPart), std::string::npos) << o->error;
        EXPECT_FALSE(o->error.empty());
        EXPECT_FALSE(engine::Files::FileExists(PellonH5AudioLudra::CacheFilePath(url)));
        // The Play made earlier stays without effect: after a failed download the sound still has
        // no clip.
        EXPECT_EQ(audio->GetCurrentTime(url), -1.0f);
        EXPECT_FALSE(audio->CreateOrGetAudio(url, true)->Ready());
    }
}

TEST_F(EngineAudioTest, BackgroundMusicPlaysOneTrackAtATime) {
    const std::string a = Url("/a.wav"), b = Url("/b.wav");
    // Both files are placed in the cache first, so the clips load without any download.
    for (const std::string& url : {a, b}) ASSERT_TRUE(engine::Files::WriteAllText(PellonH5AudioLudra::CacheFilePath(url), sound).ok);
    H5AudioInstance* ia = audio->CreateOrGetAudio(a, true);
    H5AudioInstance* ib = audio->CreateOrGetAudio(b, true);
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return ia->Ready() && ib->Ready(); }));

    audio->PlayBgm(a);
    EXPECT_TRUE(ia->IsPlaying());
    EXPECT_TRUE(ia->AudioSource->loop);
    audio->PlayBgm(b);
    EXPECT_FALSE(ia->IsPlaying());
    EXPECT_TRUE(ib->IsPlaying());
    EXPECT_TRUE(ib->AudioSource->loop);

    // Looping is turned off by hand so that the next PlayBgm(a) reveals whether it touches the
    // setting again.
    audio->SetLoop(a, false);
    audio->PlayBgm(a);  // a again: played, its loop not set a second time
    EXPECT_TRUE(ia->IsPlaying());
    EXPECT_FALSE(ia->AudioSource->loop);
    EXPECT_FALSE(ib->IsPlaying());
    // Track a was started twice but is listed once, and the order is that of first use.
    EXPECT_EQ(audio->Bgms, (std::vector<std::string>{a, b}));

    audio->StopBgm();
    EXPECT_FALSE(ia->IsPlaying());
    audio->Destroy(a);
    // Destroy takes the sound out of both Bgms and Audios, while b, which was only stopped, keeps
    // its place.
    EXPECT_EQ(audio->Bgms, (std::vector<std::string>{b}));
    EXPECT_EQ(audio->Audios.count(a), 0u);
}

TEST_F(EngineAudioTest, ASoundDestroyedBeforeItsClipArrivesIsNotRevived) {
    const std::string url = Url("/late.wav");
    audio->Play(url);
    audio->Destroy(url);
    // Destroying the sound does not cancel its download: the file still reaches the cache.
    ASSERT_TRUE(sdktest::RunFramesUntil([&] { return engine::Files::FileExists(PellonH5AudioLudra::CacheFilePath(url)); }));
    // These extra frames give the late clip time to arrive; it must not bring the sound back.
    sdktest::RunFrames(20);
    EXPECT_EQ(audio->Audios.count(url), 0u);
    EXPECT_TRUE(engine::SceneObject::FindObjectsOfType<H5AudioInstance>().empty());
    // Destroying a sound never used starts nothing.
    audio->Destroy(Url("/never.wav"));
    sdktest::RunFrames(5);
    EXPECT_EQ(Hits("/never.wav"), 0u);
}

TEST_F(EngineAudioTest, ClearingTheCacheKeepsOnlyTheIgnoredUrls) {
    const std::string keep = Url("/keep.wav");
    for (const char* path : {"/keep.wav", "/x.wav", "/y.mp3"})
        ASSERT_TRUE(engine::Files::WriteAllText(PellonH5AudioLudra::CacheFilePath(Url(path)), "12345").ok);
    ASSERT_TRUE(engine::Files::CreateDirectory(PellonH5AudioLudra::CacheFolder() + "/sub").ok);
    ASSERT_TRUE(engine::Files::WriteAllText(PellonH5AudioLudra::CacheFolder() + "/sub/old", "123").ok);
    std::int64_t size = -1;
    audio->GetCacheSizeAsync([&](std::int64_t s) { size = s; });
    // Three files of 5 bytes and one of 3 make 18, so files in subfolders are counted too. No
    // frame has run, so the callback was called inside the call.
    EXPECT_EQ(size, 18);

    const std::vector<std::string> ignores{keep};
    audio->ClearCacheAudioFiles(&ignores);
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{PellonH5AudioLudra::CacheFilePath(keep)}));
    // A null list means that nothing is ignored, so the file kept a moment ago goes as well.
    audio->ClearCacheAudioFiles(nullptr);
    EXPECT_TRUE(CacheFiles().empty());
    // The size includes subfolders, so zero also proves that the file under sub is gone.
    EXPECT_EQ(audio->GetCacheSize(), 0);
}

}  // namespace
