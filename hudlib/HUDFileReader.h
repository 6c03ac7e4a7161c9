// Reads HUD data files (layouts, style files, string tables, scripts, menus, fonts) whole, from the
// client folder's resource tree (absolute names are read as they stand), and deciphers script packs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class HUDFileReader {
public:
    // The file's text up to its first zero byte. False, with "Error, Open File Failed %s" in the HUD
    // debug log, when it cannot be opened; false without a message when it cannot be read.
    static bool ReadHUDFile(const std::string& path, std::string& text);
    // The file's bytes (a script pack deciphered, cut to its plain length). The buffer holds one zero
    // byte beyond `size`. False (size 0) on failure, with the message when it cannot be opened.
    static bool ReadHUDFileBuffer(const std::string& path, std::vector<std::uint8_t>& buffer, std::size_t& size);
    // The machine path a HUD file name resolves to.
    static std::string ResolvePath(const std::string& path);
};
