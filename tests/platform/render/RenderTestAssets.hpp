#pragma once
// A throwaway assets folder for render tests: files are written on demand and removed with it.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace snoozle::test {

class TempAssets {
  public:
    TempAssets() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("snoozle-render-" + std::to_string(rd()));
        std::filesystem::create_directories(root_);
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    /// Writes text to a path under the folder (folders made as needed).
    void write(const std::string& path, const std::string& text) const {
        const auto file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};

}  // namespace snoozle::test
