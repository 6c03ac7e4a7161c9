#include "hudlib/HUDFileReader.h"

#include <cstdio>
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
    std::FILE* f = path.empty() ? nullptr : std::fopen(ResolvePath(path).c_str(), "rb");
    if (!f) {
        HUDDebugLogWrite("Error, Open File Failed %s", path);
        return false;
    }
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long length = ok ? std::ftell(f) : -1;
    ok = ok && length >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        buffer.assign(static_cast<std::size_t>(length) + 1, 0);
        ok = std::fread(buffer.data(), 1, static_cast<std::size_t>(length), f) == static_cast<std::size_t>(length);
    }
    std::fclose(f);
    if (!ok) {
        buffer.clear();
        return false;
    }
    UnpackHUDFile(buffer.data(), static_cast<std::size_t>(length), size);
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
