#include "datalayer/FolderDataHost.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "platform/PathResolver.h"

namespace datalayer {

namespace {

// Finds `component` in `dir`: the exact name, else the first case-insensitive match.
std::string FindComponent(const std::string& dir, const std::string& component) {
    std::string match = component;
    // The exact name is the usual case: one look-up instead of a walk through the folder, which the whole data
    // layer's load made for each of its files.
    struct stat st;
    if (::lstat((dir + "/" + component).c_str(), &st) == 0) return match;
    if (DIR* d = opendir(dir.c_str())) {
        bool exact = false;
        std::string folded;
        while (dirent* e = readdir(d)) {
            if (component == e->d_name) {
                exact = true;
                break;
            }
            if (folded.empty() && strcasecmp(component.c_str(), e->d_name) == 0) folded = e->d_name;
        }
        closedir(d);
        if (!exact && !folded.empty()) match = folded;
    }
    return match;
}

} // namespace

bool FolderDataHost::ReadDataFile(const std::string& name, std::string& out) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    std::string path = folder_;
    for (const std::string& p : parts) {
        if (p == "." || p == "..") return false; // data names stay inside the folder
        path = path + "/" + FindComponent(path, p);
    }
    // The folder is the caller's, not the client folder: the path goes to the reader whole.
    return platform::ReadWholeFile(std::filesystem::absolute(path).string(), out);
}

} // namespace datalayer
