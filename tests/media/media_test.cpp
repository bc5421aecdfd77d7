// Filter graphs on SDL2_mixer: what RenderFile accepts, how the end of a
// stream is reported, and where Run resumes. Sound goes to SDL's dummy or disk
// driver, never to a speaker.
#include "platform/media.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/files.h"
#include "platform/media/audio_output.h"
#include "platform/media/mp3_stream.h"
#include "tests/media/audio_capture.h"
#include "tests/media/posted_messages.h"
#include "tests/media/silent_mp3.h"

using namespace platform;

namespace {

using namespace std::chrono_literals;

const std::filesystem::path kFixtures = SKYRAIL_MEDIA_FIXTURES;
const std::filesystem::path kData = SKYRAIL_DATA_DIR;

// One graph with its interfaces, released together.
struct Graph {
    GraphBuilder* builder = nullptr;
    MediaControl* control = nullptr;
    MediaSeeking* seeking = nullptr;
    MediaEventEx* events = nullptr;

    HResult render(const wchar_t* path) {
        const HResult created = CreateFilterGraph(&builder);
        if (failed(created)) return created;
        const HResult rendered = builder->RenderFile(path, nullptr);
        builder->QueryControl(&control);
        builder->QuerySeeking(&seeking);
        builder->QueryEvents(&events);
        return rendered;
    }
    void rewind() {
        ReferenceTime start = 0;
        seeking->SetPositions(&start, kAbsolutePositioning, nullptr, kNoPositioning);
    }
    ~Graph() {
        for (PlatformObject* object :
             {static_cast<PlatformObject*>(events), static_cast<PlatformObject*>(seeking),
              static_cast<PlatformObject*>(control), static_cast<PlatformObject*>(builder)}) {
            if (object != nullptr) object->Release();
        }
    }
};

class MediaTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    ScratchDir dir;
    CurrentDirectory here{dir.path()};
};

TEST_F(MediaTest, RenderFileTakesAnMp3AndSaysWhyItRefusesTheRest) {
    const std::string tone = readBytes(kFixtures / "tone_440.mp3");
    struct Case {
        const char* name;
        std::string bytes;
        HResult expected;
    };
    const Case cases[] = {
        {"mp3", tone, kOk},
        {"empty", "", kUnsupportedStream},
        {"text", "not a sound at all\n", kUnsupportedStream},
        {"zeros", std::string(4096, '\0'), kUnsupportedStream},
        {"png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, 'x'), kUnsupportedStream},
        {"lone frame header", tone.substr(0, 4), kUnsupportedStream},
        {"mp3 cut short", tone.substr(0, tone.size() * 6 / 10), kEndOfFile},
    };
    ASSERT_EQ(mkdir((dir / "sound").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((dir / "sound/fifo.mp3").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((dir / "sound/folder.mp3").c_str(), 0755), 0);
    // With no sound output the files must be checked all the same.
    for (const char* driver : {"dummy", "no-such-driver"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(driver) + ": " + c.name);
            dir.write("sound/file.mp3", c.bytes);
            Graph graph;
            EXPECT_EQ(graph.render(L"sound\\file.mp3"), c.expected);
        }
        // Files that are not there or are no regular file; a FIFO must not block.
        for (const auto& [path, expected] : {std::pair{L"sound\\missing.mp3", kFileNotFound},
                                             std::pair{L"sound\\fifo.mp3", kNotAFile},
                                             std::pair{L"sound\\folder.mp3", kNotAFile}}) {
            Graph graph;
            EXPECT_EQ(graph.render(path), expected);
        }
    }
}

// Lengths are read from the frame headers before anything is decoded, so an
// hours-long file is refused at once instead of filling memory.
TEST_F(MediaTest, ASoundLongerThanTheLimitIsRefusedFromItsFrameHeaders) {
    const double limit = Mp3Stream::kMaxSeconds;
    const struct {
        const char* name;
        double seconds;
        HResult expected;
    } cases[] = {
        {"just under the limit", limit - 60, kOk},
        {"just over the limit", limit + 60, kStreamTooLong},
        {"seven hours", 7 * 3600, kStreamTooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = silentMp3(c.seconds);
        ASSERT_FALSE(file.empty()) << "lame did not run";
        dir.write("long.mp3", file);
        Graph graph;
        EXPECT_EQ(graph.render(L"long.mp3"), c.expected);
    }
}

// The largest difference between two runs of 16-bit samples.
int largestDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t bytes) {
    int largest = 0;
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        const auto sample = [](const std::uint8_t* p) {
            return static_cast<int>(static_cast<std::int16_t>(p[0] | p[1] << 8));
        };
        largest = std::max(largest, std::abs(sample(a + i) - sample(b + i)));
    }
    return largest;
}

// What plays is what the mixer itself made of the whole file, sample for
// sample (a mono file may differ by one step in a few samples, from rounding in
// the conversion to stereo), whatever the file's rate and layout; only less
// of it is held at once.
TEST_F(MediaTest, TheStreamSoundsExactlyAsTheWholeFileDecodedAtOnce) {
    dir.write("silence.mp3", silentMp3(10));
    const std::filesystem::path files[] = {
        kFixtures / "tone_440.mp3",  // mono
        kData / "sound/bgm01.mp3",   // the game's stereo music
        dir / "silence.mp3",         // 8 kHz, resampled
    };
    Graph keepOutputOpen;  // the mixer decodes to the format of an open output
    ASSERT_EQ(CreateFilterGraph(&keepOutputOpen.builder), kOk);
    Mix_Init(MIX_INIT_MP3);
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = readBytes(file);
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* whole = Mix_LoadWAV_RW(source, 1);
        ASSERT_NE(whole, nullptr);

        Mp3Stream stream;
        ASSERT_EQ(stream.open(std::vector<std::uint8_t>(bytes.begin(), bytes.end())), kOk);
        std::vector<std::uint8_t> streamed(whole->alen + 65536);
        std::size_t done = 0;
        int got;
        while ((got = stream.read(streamed.data() + done, 4096)) > 0) {
            done += static_cast<std::size_t>(got);
            if (streamed.size() - done < 4096) break;
        }
        streamed.resize(done);
        ASSERT_EQ(streamed.size(), whole->alen);
        EXPECT_LE(largestDifference(streamed.data(), whole->abuf, whole->alen), 1);
        // The length known from the headers alone, before any decoding, is close.
        EXPECT_NEAR(stream.frames(), whole->alen / 4.0, kOutputRate / 10.0);
        // From a seek on, the same as the whole from that frame on.
        const std::uint32_t from = whole->alen / 4 / 3;
        stream.seek(from);
        std::uint8_t block[4096];
        ASSERT_EQ(stream.read(block, sizeof block), static_cast<int>(sizeof block));
        EXPECT_LE(largestDifference(block, whole->abuf + from * 4, sizeof block), 1);
        // And back at the start, as every replay begins: the very first samples again.
        stream.seek(0);
        ASSERT_EQ(stream.read(block, sizeof block), static_cast<int>(sizeof block));
        EXPECT_EQ(std::memcmp(block, streamed.data(), sizeof block), 0);
        Mix_FreeChunk(whole);
    }
    Mix_Quit();
}

// Two streams joined play as the first alone: the second ends the stream where
// its rate differs, or where the first one's header says its frames end. (A
// switch between mono and stereo is a saved fuzz input, refused.)
TEST_F(MediaTest, TwoStreamsJoinedPlayAsTheFirstAlone) {
    const std::string silence = silentMp3(10);  // 8 kHz mono, no length header
    ASSERT_FALSE(silence.empty()) << "lame did not run";
    const std::string tone = readBytes(kFixtures / "tone_440.mp3");  // 44.1 kHz mono
    const auto framesOf = [](const std::string& bytes) {
        Mp3Stream stream;
        const HResult opened = stream.open(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        return succeeded(opened) ? stream.frames() : 0u;
    };
    ASSERT_GT(framesOf(silence), 0u);
    ASSERT_GT(framesOf(tone), 0u);
    EXPECT_EQ(framesOf(silence + tone), framesOf(silence));  // 8 kHz, then 44.1 kHz
    EXPECT_EQ(framesOf(tone + silence), framesOf(tone));     // the tone's frame count
}

TEST_F(MediaTest, PlayingToTheEndQueuesCompletionAndNotifiesTheWindow) {
    dir.copy(kFixtures / "tone_440.mp3", "tone.mp3");
    Graph graph;
    ASSERT_EQ(graph.render(L"tone.mp3"), kOk);
    ASSERT_EQ(graph.events->SetNotifyWindow(testWindow(), 0x8001, 77), kOk);
    graph.control->Run();

    const std::optional<Message> message = takePostedMessage(3s);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->window, testWindow());
    EXPECT_EQ(message->message, 0x8001u);
    EXPECT_EQ(message->lParam, 77);
    std::int32_t code = 0;
    LParam param1 = 0, param2 = 0;
    EXPECT_EQ(graph.events->GetEvent(&code, &param1, &param2, 0), kOk);
    EXPECT_EQ(code, kStreamComplete);
    EXPECT_EQ(graph.events->GetEvent(&code, &param1, &param2, 0), kAborted);
}

TEST_F(MediaTest, StopIsNoEndAndANullWindowGetsNoMessage) {
    dir.copy(kFixtures / "tone_440.mp3", "tone.mp3");
    Graph graph;
    ASSERT_EQ(graph.render(L"tone.mp3"), kOk);
    graph.events->SetNotifyWindow(testWindow(), 0x8001, 77);
    std::int32_t code = 0;
    LParam param1 = 0, param2 = 0;

    graph.control->Run();
    std::this_thread::sleep_for(100ms);
    graph.control->Stop();
    EXPECT_FALSE(takePostedMessage(600ms).has_value());
    EXPECT_EQ(graph.events->GetEvent(&code, &param1, &param2, 0), kAborted);

    graph.events->SetNotifyWindow(nullptr, 0, 0);
    graph.rewind();
    graph.control->Run();
    EXPECT_EQ(graph.events->GetEvent(&code, &param1, &param2, 3000), kOk);
    EXPECT_EQ(code, kStreamComplete);
    EXPECT_FALSE(takePostedMessage(0ms).has_value());
}

TEST_F(MediaTest, RunAfterStopResumesWhereItStopped) {
    dir.copy(kFixtures / "tone_440.mp3", "tone.mp3");
    AudioCapture capture;
    {
        Graph graph;
        ASSERT_EQ(graph.render(L"tone.mp3"), kOk);
        graph.control->Run();
        std::this_thread::sleep_for(200ms);
        graph.control->Stop();
        std::this_thread::sleep_for(150ms);
        graph.control->Run();
        std::int32_t code = 0;
        LParam param1 = 0, param2 = 0;
        ASSERT_EQ(graph.events->GetEvent(&code, &param1, &param2, 3000), kOk);
    }
    // The 0.4 s tone is heard about 0.4 s in all, not 0.2 s more from a restart.
    EXPECT_NEAR(findTone(capture.samples(), 440).windows, 40, 8);
}

}  // namespace
