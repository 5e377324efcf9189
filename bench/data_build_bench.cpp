// The data build's total time: every font, picture, image library and message file of the
// game made again by the tools, into a scratch directory, as the build makes them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::string kBin = TOLM_BIN_DIR;
const std::string kData = std::string(TOLM_SOURCE_DIR) + "/data";

bool Run(const std::string& command) { return std::system((command + " >/dev/null").c_str()) == 0; }

void BM_DataBuild(benchmark::State& state) {
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "tolm_data_bench";
  std::filesystem::create_directories(scratch / "pictures");
  const std::string out = scratch.string();
  const char* libraries[] = {"CABN", "SCRN", "ENGLISH", "BATLWIN", "MSGBXRES", "SCENARIO", "SHIPICON", "STATSCRN"};
  for (auto _ : state) {
    bool ok = Run(kBin + "/tolm-fontc " + kData + "/fonts/fonts.txt " + out) &&
              Run(kBin + "/tolm-picture " + kData + "/pictures/pictures.txt " + out + " " + out + "/pictures") &&
              Run(kBin + "/tolm-msgc " + kData + "/messages/English.txt 101 " + out + "/English.msg") &&
              Run(kBin + "/tolm-msgc " + kData + "/messages/CAMPAIGN.txt 257 " + out + "/CAMPAIGN.msg");
    for (const char* lib : libraries) {
      ok = ok && Run(kBin + "/tolm-imagelib " + kData + "/images/" + lib + ".txt " + out + "/" + lib + " " + out +
                     "/pictures");
    }
    if (!ok) {
      state.SkipWithError("a data tool failed");
      break;
    }
  }
  std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_DataBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
