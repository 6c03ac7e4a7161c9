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
    std::string bytes;
    if (path.empty() || !platform::ReadWholeFile(ResolvePath(path), bytes)) {
        HUDDebugLogWrite("Error, Open File Failed %s", path);
        return false;
    }
    // One zero byte behind the contents terminates a text file.
    buffer.assign(bytes.begin(), bytes.end());
    buffer.push_back(0);
    UnpackHUDFile(buffer.data(), bytes.size(), size);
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
