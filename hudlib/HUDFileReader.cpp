#include "hudlib/HUDFileReader.h"

#include <cstring>

#include "hudlib/HUDDebugLog.h"
#include "hudlib/HUDScriptPack.h"
#include "platform/PathResolver.h"

std::string HUDFileReader::ResolvePath(const std::string& path) {
    return platform::PathResolver::Instance().Resolve(path);
}

bool HUDFileReader::ReadHUDFileBuffer(const std::string& path, std::vector<std::uint8_t>& buffer, std::size_t& size) {
    size = 0;
    buffer.clear();
    // Regular files only: a name that leads to a folder (or a device) is refused like a missing file.
    std::string bytes;
    if (path.empty() || !platform::ReadWholeFile(path, bytes)) {
        HUDDebugLogWrite("Error, Open File Failed %s", path);
        return false;
    }
    const std::size_t length = bytes.size();
    buffer.assign(bytes.begin(), bytes.end());
    buffer.push_back(0);
    UnpackHUDFile(buffer.data(), length, size);
    return true;
}

bool HUDFileReader::ReadHUDFile(const std::string& path, std::string& text) {
    std::vector<std::uint8_t> buffer;
    std::size_t size = 0;
    if (!ReadHUDFileBuffer(path, buffer, size)) return false;
    text.clear();
    const char* data = reinterpret_cast<const char*>(buffer.data());
    text.assign(data, strnlen(data, buffer.size()));
    return true;
}
