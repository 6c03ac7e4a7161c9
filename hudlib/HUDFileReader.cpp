/*
 * Loads a HUD file whole into memory: the path is resolved, the bytes are read, one zero byte is
 * appended and the content is unpacked in the buffer. The text reader goes through the buffer
 * reader, then keeps what precedes the first zero byte.
 */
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
    // The file goes straight into the buffer, with room for one zero byte behind the contents that
    // terminates a text file.
    if (path.empty() || !platform::ReadWholeFile(ResolvePath(path), buffer, 1)) {
        buffer.clear();
        HUDDebugLogWrite("Error, Open File Failed %s", path);
        return false;
    }
    // Taken before the terminator is added, so that byte is not counted as content.
    const std::size_t bytes = buffer.size();
    buffer.push_back(0);
    UnpackHUDFile(buffer.data(), bytes, size);
    return true;
}

bool HUDFileReader::ReadHUDFile(const std::string& path, std::string& text) {
    std::vector<std::uint8_t> buffer;
    std::size_t size = 0;
    if (!ReadHUDFileBuffer(path, buffer, size)) return false;
    text.clear();
    const char* data = reinterpret_cast<const char*>(buffer.data());
    // The scan is bounded by the buffer; contents 41 42 00 43 (hex) give the text "AB".
    text.assign(data, strnlen(data, buffer.size()));
    return true;
}
