// Saving and loading a full backup (517 lines): formatting and reading in memory, and the whole
// save and load through the local file system in a temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/LocalFileSystem.h"
#include "storage/BackupFile.h"
#include "storage/BackupStore.h"

namespace {

// Each entry gets m * 31 + e, so values change from entry to entry and from module to module; for
// example, module 2, entry 5 holds 67.
fenwave::DeviceImageTable SampleImage() {
  fenwave::DeviceImageTable image{};
  for (std::size_t m = 0; m < image.size(); ++m) {
    for (std::size_t e = 0; e < image[m].size(); ++e)
      image[m][e] = static_cast<int>(m * 31 + e);
  }
  return image;
}

// The image is built once, outside the loop, so only the formatting is timed. DoNotOptimize keeps
// the formatted text from being thrown away.
void BM_FormatBackup(benchmark::State& state) {
  const auto image = SampleImage();
  for (auto _ : state)
    benchmark::DoNotOptimize(fenwave::FormatBackup(image));
}
BENCHMARK(BM_FormatBackup);

// The text is formatted once, and each iteration reads it into the same table. ClobberMemory makes
// the writes into the table count as done.
void BM_LoadBackupImage(benchmark::State& state) {
  const std::string content = fenwave::FormatBackup(SampleImage());
  fenwave::DeviceImageTable image{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(fenwave::LoadBackupImage(content, image));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LoadBackupImage);

// A program folder under the temporary directory, removed when the benchmark ends.
class TempProgramFolder {
 public:
  // mkdtemp replaces the trailing XXXXXX in place and creates the folder. If it fails, m_Path
  // stays empty and the destructor removes nothing.
  TempProgramFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fenwave-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) m_Path = pattern;
  }
  ~TempProgramFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ec);
  }
  // Copying is deleted so that only one object removes the folder.
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;
  [[nodiscard]] const std::string& path() const { return m_Path; }

 private:
  std::string m_Path;
};

void BM_SaveThroughLocalFiles(benchmark::State& state) {
  TempProgramFolder folder;
  fenwave::LocalFileSystem files;
  fenwave::BackupStore store(files, fenwave::DeriveDataFolders(folder.path()));
  store.PrepareFolders();
  const auto image = SampleImage();
  for (auto _ : state) {
    // Every iteration saves under the same name, so all but the first overwrite an existing
    // backup.
    if (!store.Save("bench", image).ok()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveThroughLocalFiles)->Unit(benchmark::kMicrosecond);

void BM_LoadThroughLocalFiles(benchmark::State& state) {
  TempProgramFolder folder;
  fenwave::LocalFileSystem files;
  fenwave::BackupStore store(files, fenwave::DeriveDataFolders(folder.path()));
  store.PrepareFolders();
  // The backup is saved once before the loop, so every iteration loads the same file into the same
  // model.
  if (!store.Save("bench", SampleImage()).ok()) state.SkipWithError("save failed");
  fenwave::ParameterModel model;
  for (auto _ : state) {
    if (!store.Load("bench", model).ok()) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadThroughLocalFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
