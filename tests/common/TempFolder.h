// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zortestXXXXXX").string();
        path_ = ::mkdtemp(&pattern[0]) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }

    // The path of `relative` (using '/') under the folder.
    std::string File(const std::string& relative) const { return path_ + "/" + relative; }

    // Creates a file (and its folders) under the folder and gives back its path (WriteAnew).
    std::string Write(const std::string& relative, const std::string& content = "") const {
        const std::string path = File(relative);
        WriteAnew(path, content);
        return path;
    }

    // Writes the file at `path` anew (its folders made when missing): a file already there is removed first,
    // not written over, as it may be a link to a file other folders share (common/PristineCopy.h).
    static void WriteAnew(const std::string& path, const std::string& content) {
        const std::filesystem::path p = path;
        std::filesystem::create_directories(p.parent_path());
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(p, ec))) std::filesystem::remove(p, ec);
        std::ofstream(p, std::ios::binary) << content;
    }

    // The bytes of a file under the folder (empty when it cannot be read).
    std::string Read(const std::string& relative) const {
        std::ifstream in(File(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
};
