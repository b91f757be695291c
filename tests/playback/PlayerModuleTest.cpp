// The program's loader of the player module: which files it accepts, that a request
// through it reaches the player, and that without a module requests are silent.
#include "playback/PlayerModule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "playback/PlaySound.h"
#include "support/TempFile.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

namespace fs = std::filesystem;

const fs::path kModule = TONELARK_TEST_PLAYER_MODULE;

// A tenth of a second of a steady mono tone: no frame is silent.
Bytes toneWave() {
    std::vector<std::vector<std::int32_t>> frames;
    for (int i = 0; i < 4410; ++i) frames.push_back({i % 2 == 0 ? 12000 : -12000});
    return WavFixture::pcm(1, 16, frames);
}

bool hasSound(const fs::path& diskOutput) {
    std::ifstream in(diskOutput, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    for (char byte : bytes)
        if (byte != 0) return true;
    return false;
}

// SDL's disk driver writes what the device is given to a file; the module opens the
// device at its first sound, so this must be set before then.
class PlayerModuleTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        output_ = new TempFile("output.raw", {});
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output_->string().c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);
    }
    static void TearDownTestSuite() {
        delete output_;
        output_ = nullptr;
    }

    static bool waitForSound() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!hasSound(output_->path())) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    static TempFile* output_;
};
TempFile* PlayerModuleTest::output_ = nullptr;

TEST_F(PlayerModuleTest, FilesThatAreNotTheModuleGiveSilenceAndAreSkipped) {
    const TempFile notALibrary("tone.wav", toneWave());
    const fs::path relativeToModule = fs::relative(kModule, fs::current_path());
    ASSERT_FALSE(relativeToModule.empty());
    struct Case {
        const char* name;
        std::vector<fs::path> candidates;
    };
    const Case cases[] = {
        {"no candidates", {}},
        {"missing file", {notALibrary.path().parent_path() / "libtonelark_player.so"}},
        {"not a library", {notALibrary.path()}},
        {"a folder", {notALibrary.path().parent_path()}},
        {"the module by a relative path", {relativeToModule}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerModule player(c.candidates);
        // Asked twice: a failed load leaves nothing behind that the retry trips over.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_TRUE(player.request(notALibrary.string(), SND_ASYNC | SND_NODEFAULT));
            EXPECT_FALSE(player.loaded());
        }
        EXPECT_FALSE(player.request("", SND_ASYNC));
    }
}

TEST_F(PlayerModuleTest, AMissingModuleIsReportedOnceWithWhereAndWhy) {
    const TempFile notALibrary("tone.wav", toneWave());
    const fs::path missing = notALibrary.path().parent_path() / "missing" / kModule.filename();
    PlayerModule player({missing, fs::path("relative") / kModule.filename(), notALibrary.path()});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(player.request("", SND_ASYNC));  // a stop looks for nothing
    EXPECT_TRUE(player.request(notALibrary.string(), SND_ASYNC | SND_NODEFAULT));
    const std::string first = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(player.request(notALibrary.string(), SND_ASYNC | SND_NODEFAULT));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(player.loaded());

    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.find('\n'), first.size() - 1) << first;  // one line
    EXPECT_EQ(first.rfind("tonelark: ", 0), 0u) << first;
    // Each absolute candidate, with the loader's reason; the relative one is never tried.
    EXPECT_NE(first.find(missing.string() + ": cannot open shared object file"), std::string::npos)
        << first;
    EXPECT_NE(first.find(notALibrary.string() + ":"), std::string::npos) << first;
    EXPECT_EQ(first.find("relative"), std::string::npos) << first;
}

TEST_F(PlayerModuleTest, StopBeforeAnySoundDoesNotLoadTheModule) {
    PlayerModule player({kModule});
    EXPECT_FALSE(player.request("", SND_ASYNC | SND_NODEFAULT));
    EXPECT_FALSE(player.loaded());
}

TEST_F(PlayerModuleTest, LoadsTheFirstModuleThatWorksAndPlaysThroughIt) {
    const TempFile tone("tone.wav", toneWave());
    PlayerModule player({tone.path().parent_path() / "missing.so", tone.path(), kModule});
    // Without SND_ASYNC the request returns once the sound has played out.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(player.request(tone.string(), SND_NODEFAULT));
    // Failures before a load are not reported (SDL's disk driver says its own words).
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("tonelark: "), std::string::npos);
    EXPECT_TRUE(player.loaded());
    EXPECT_TRUE(waitForSound());
    EXPECT_FALSE(player.request("", SND_ASYNC | SND_NODEFAULT));
}

TEST_F(PlayerModuleTest, ALaterRequestRetriesOnceTheModuleIsThere) {
    const TempFile placeholder("placeholder", {});
    const fs::path late = placeholder.path().parent_path() / kModule.filename();
    PlayerModule player({late});
    EXPECT_TRUE(player.request("/no/such/file.wav", SND_ASYNC));
    EXPECT_FALSE(player.loaded());
    // A link, not a copy: the loader sees the same file and no second player starts.
    fs::create_symlink(kModule, late);
    EXPECT_TRUE(player.request("/no/such/file.wav", SND_ASYNC));
    EXPECT_TRUE(player.loaded());
    fs::remove(late);
}

TEST(PlayerModuleCandidates, AreNextToTheExecutableThenTheInstalledPlace) {
    const fs::path executable = fs::read_symlink("/proc/self/exe");
    const std::vector<fs::path> expected = {
        executable.parent_path() / kModule.filename(),
        (executable.parent_path().parent_path() / "lib" / "tonelark" / kModule.filename())};
    EXPECT_EQ(PlayerModule::defaultCandidates(), expected);
}

}  // namespace
}  // namespace tonelark
