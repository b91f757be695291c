// Writes the fuzzer's seed corpus: small WAV files, good and broken, named by what they are.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/WavFixture.h"

namespace tonelark {
namespace {

using namespace WavFixture;
using Pad = RiffBuilder::Pad;

// Gives each seed as a name and its bytes; main writes each under its name plus ".wav", so two
// entries with the same name would leave only the later one on disk.
std::vector<std::pair<std::string, Bytes>> seeds() {
    // The same stereo samples serve as the data chunk for the 4-channel, 24-bit, 32-bit and float
    // formats too, so those seeds hold bytes that were not written for their format. The values
    // include both 16-bit extremes.
    const Bytes stereo = samples16({0, 1, -1, 32767, -32768, 1000, -1000, 7});
    // The 8-bit data includes 0, 128 and 255 and is shared by the 8-bit PCM, mu-law and a-law
    // seeds.
    const Bytes bytes8 = samples8({0, 128, 255, 64, 192, 1});
    // The good files come first. From "data-before-fmt" on, each entry breaks the layout in one
    // way: chunks out of order or missing, a lower-case form type, a data chunk declaring more
    // than the file holds, a form size shorter than its data, a block align of 0, a format chunk
    // cut short, or no bytes at all.
    return {
        {"44100-2-16",
         RiffBuilder().chunk("fmt ", format(2, 16, 44100)).chunk("data", stereo).bytes()},
        {"8000-1-8", pcm(1, 8, {{0}, {128}, {255}, {64}})},
        {"8000-2-8", RiffBuilder().chunk("fmt ", format(2, 8)).chunk("data", bytes8).bytes()},
        {"4-channel-16", RiffBuilder().chunk("fmt ", format(4, 16)).chunk("data", stereo).bytes()},
        {"fmt-18", RiffBuilder().chunk("fmt ", formatEx(2, 16, 0)).chunk("data", stereo).bytes()},
        {"fmt-extensible",
         RiffBuilder()
             .chunk("fmt ", concat({format(2, 16, 48000, -2), le16(22), Bytes(22, 1)}))
             .chunk("data", stereo)
             .bytes()},
        {"44100-2-24",
         RiffBuilder().chunk("fmt ", format(2, 24, 44100)).chunk("data", stereo).bytes()},
        {"44100-1-32",
         RiffBuilder().chunk("fmt ", format(1, 32, 44100)).chunk("data", stereo).bytes()},
        {"float-2-32",
         RiffBuilder().chunk("fmt ", format(2, 32, 48000, 3)).chunk("data", stereo).bytes()},
        {"float-1-64",
         RiffBuilder().chunk("fmt ", format(1, 64, 48000, 3)).chunk("data", stereo).bytes()},
        {"mu-law-1-8",
         RiffBuilder().chunk("fmt ", format(1, 8, 8000, 7)).chunk("data", bytes8).bytes()},
        {"a-law-2-8",
         RiffBuilder().chunk("fmt ", format(2, 8, 8000, 6)).chunk("data", bytes8).bytes()},
        {"extensible-float",
         RiffBuilder().chunk("fmt ", extensibleFormat(2, 32, 3)).chunk("data", stereo).bytes()},
        {"extensible-pcm-24",
         RiffBuilder().chunk("fmt ", extensibleFormat(2, 24, 1)).chunk("data", stereo).bytes()},
        {"list-between",
         RiffBuilder()
             .chunk("fmt ", format(2, 16))
             .chunk("LIST", concat({{'I', 'N', 'F', 'O'}, chunk("INAM", {'t', 'o', 'n', 'e', 0})}))
             .chunk("data", stereo)
             .bytes()},
        {"odd-chunk-between", RiffBuilder()
                                  .chunk("fmt ", format(2, 16))
                                  .chunk("odd ", {1, 2, 3})
                                  .chunk("data", stereo)
                                  .bytes()},
        {"junk-before-form", RiffBuilder()
                                 .before(chunk("JUNK", {1, 2, 3}))
                                 .chunk("fmt ", format(1, 8))
                                 .chunk("data", bytes8)
                                 .bytes()},
        {"avi-then-wave",
         concat({RiffBuilder("AVI ").chunk("strh", Bytes(8)).bytes(),
                 RiffBuilder().chunk("fmt ", format(1, 8)).chunk("data", bytes8).bytes()})},
        {"data-before-fmt",
         RiffBuilder().chunk("data", stereo).chunk("fmt ", format(2, 16)).bytes()},
        {"no-data", RiffBuilder().chunk("fmt ", format(2, 16)).bytes()},
        {"no-fmt", RiffBuilder().chunk("data", stereo).bytes()},
        {"lower-case-wave",
         RiffBuilder("wave").chunk("fmt ", format(2, 16)).chunk("data", stereo).bytes()},
        {"data-longer-than-file",
         RiffBuilder().chunk("fmt ", format(2, 16)).chunk("data", 64, stereo, Pad::none).bytes()},
        {"form-shorter-than-data",
         RiffBuilder().chunk("fmt ", format(2, 16)).chunk("data", stereo).formSize(36).bytes()},
        {"empty-data", RiffBuilder().chunk("fmt ", format(2, 16)).chunk("data", {}).bytes()},
        {"odd-data",
         RiffBuilder().chunk("fmt ", format(1, 16)).chunk("data", {1, 2, 3, 4, 5}).bytes()},
        {"block-align-0",
         RiffBuilder().chunk("fmt ", format(2, 16, 8000, 1, 0)).chunk("data", stereo).bytes()},
        {"format-cut-short",
         concat(
             {RiffBuilder().formSize(100).bytes(), {'f', 'm', 't', ' '}, le32(16), {1, 0, 2, 0}})},
        {"empty", {}},
    };
}

}  // namespace
}  // namespace tonelark

int main(int argc, char** argv) {
    // Exactly one argument, the output folder, is accepted.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        // Usage errors return 2, so they can be told apart from a failed write, which returns 1.
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Creating a folder that already exists is not an error. Any other failure throws
    // std::filesystem::filesystem_error and ends the program.
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : tonelark::seeds()) {
        // Truncating means a rerun overwrites the seeds it wrote before. Files with other names
        // already in the folder are left alone.
        std::ofstream out(folder / (name + ".wav"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // A stream that failed to open stays failed through write, so this one check catches both
        // cases. Seeds already written stay in the folder.
        if (!out) return 1;
    }
    return 0;
}
