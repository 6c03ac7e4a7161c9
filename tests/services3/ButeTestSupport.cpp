/*
 * Points the global path resolver at a throwaway folder while a TempClientFolder lives, so files
 * written there are the ones FakeEngineAccess resolves and reads; EncipherAttributeFile makes
 * enciphered content for such files.
 */
#include "ButeTestSupport.h"

#include <fstream>
#include <random>
#include <sstream>

#include "services/crypto/Rc4.h"

TempClientFolder::TempClientFolder() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("services3-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_);
    // Read before the folder is replaced, because the destructor puts this value back. Nested
    // folders therefore have to end in reverse order of creation.
    previousFolder_ = platform::PathResolver::Instance().ClientFolder();
    platform::PathResolver::Instance().SetClientFolder(root_.string());
}

TempClientFolder::~TempClientFolder() {
    platform::PathResolver::Instance().SetClientFolder(previousFolder_);
    std::error_code ec;
    // The error_code form reports a failed removal without throwing out of the destructor.
    std::filesystem::remove_all(root_, ec);
}

void TempClientFolder::Write(const std::string& name, const std::string& data) const {
    std::filesystem::path path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << data;
    // Drops cached lookups, so that a later Resolve takes the new file into account.
    platform::PathResolver::Instance().ClearCache();
}

std::string TempClientFolder::Read(const std::string& name) const {
    std::ifstream in(root_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool FakeEngineAccess::ReadResourceFile(const char* name, std::string& data) {
    return platform::ReadWholeFile(platform::PathResolver::Instance().Resolve(name), data);
}

bool FakeEngineAccess::GetConsoleValue(const char* name, float& value) {
    if (std::string(name) != "DebugLevel" || !hasDebugLevel) return false;
    value = debugLevel;
    return true;
}

std::string EncipherAttributeFile(const std::string& plain, const char* keyText) {
    std::string body = plain;
    // Enciphers in place; the eight-character prefix is added afterwards and stays plain.
    Rc4CryptWithKeyText(keyText, &body[0], body.size());
    return "Rar!Bute" + body;
}
