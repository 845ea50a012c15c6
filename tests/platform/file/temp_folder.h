/*
 * TempFolder gives each test its own new folder under the system temporary directory and removes
 * it with all its content on destruction; copying is disabled so only one owner removes it. Names
 * lists the entries sorted, so tests can compare the exact set of files left behind.
 */
#pragma once
// A fresh, empty folder for one test, removed afterwards.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace norvex::test {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<unsigned> counter{0};
    // The random number keeps concurrent test processes apart, and the shared atomic counter keeps
    // folders made within one process distinct.
    const std::string name = "norvex-test-" + std::to_string(std::random_device{}()) + "-" +
                             std::to_string(counter++);
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::vector<std::string> Names() const { return NamesIn(path_); }

  // Sorted names of the entries in a folder.
  static std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace norvex::test
