/*
 * Turns a font file name into a path under one configurable folder. Both lookups cut the name to
 * its last part, search with FindInFolder and fall back to folder, slash and name when nothing
 * matches; only FindSystemFont reports whether a readable file was found.
 */
#include "hudlib/HUDSystemFonts.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "hudlib/HUDManager.h"
#include "platform/AsciiCase.h"

namespace {

std::string& Folder() {
    static std::string folder = "/usr/share/fonts";
    return folder;
}

std::string BaseName(const std::string& file) {
    const std::size_t cut = file.find_last_of("\\/");
    return cut == std::string::npos ? file : file.substr(cut + 1);
}

// The first file of that name in the folder (exact spelling first), else in its sub-folders.
std::string FindInFolder(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    // The error_code overloads report a missing or unreadable folder through ec instead of
    // throwing, so the search just ends with what it has.
    std::error_code ec;
    if (name.empty() || !fs::is_directory(folder, ec)) return {};
    const fs::path exact = fs::path(folder) / name;
    if (fs::is_regular_file(exact, ec)) return exact.string();
    std::string found;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // The folder's own entries have depth 0, so files up to four sub-folders down are matched;
        // anything at depth 5 is skipped.
        if (it.depth() > 4) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec) && platform::EqualsIgnoringAsciiCase(it->path().filename().string(), name)) {
            const std::string candidate = it->path().string();
            // Directory order is unspecified; keeping the smallest path makes the choice among
            // several matches repeatable.
            if (found.empty() || candidate < found) found = candidate;
        }
    }
    return found;
}

bool Readable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

} // namespace

void HUDSystemFonts::SetFontsFolder(const std::string& folder) {
    Folder() = folder;
}

const std::string& HUDSystemFonts::FontsFolder() {
    return Folder();
}

int HUDSystemFonts::FindSystemFont(std::string& out, const std::string& file) {
    const std::string name = BaseName(file);
    if (name.empty()) return 0;
    const std::string path = FindInFolder(Folder(), name);
    out = path.empty() ? Folder() + "/" + name : path;
    return !path.empty() && Readable(path) ? 1 : 0;
}

int HUDSystemFonts::GetDefaultFontPath(std::string& out) {
    const std::string& name = CHUDManager_Instance().GetDefaultFontName();
    const std::string path = FindInFolder(Folder(), BaseName(name));
    // Appends, unlike FindSystemFont, which replaces: text already in the caller's string stays in
    // front of the path.
    out += path.empty() ? Folder() + "/" + name : path;
    return 1;
}
