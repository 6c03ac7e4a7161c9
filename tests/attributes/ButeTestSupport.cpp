/*
 * Points the path resolver at a temporary folder and gives tests a fake engine and enciphered
 * files. The resolver is one shared instance, so the constructor remembers the former folder and
 * the destructor puts it back; lifetimes of several such folders must therefore nest.
 */
#include "ButeTestSupport.h"

#include "services/crypto/Rc4.h"

TempClientFolder::TempClientFolder() : root_(folder_.Path()) {
    previousFolder_ = platform::PathResolver::Instance().ClientFolder();
    platform::PathResolver::Instance().SetClientFolder(folder_.Path());
}

TempClientFolder::~TempClientFolder() {
    platform::PathResolver::Instance().SetClientFolder(previousFolder_);
}

void TempClientFolder::Write(const std::string& name, const std::string& data) const {
    folder_.Write(name, data);
    // Lookups remembered from before the write might otherwise miss the new file.
    platform::PathResolver::Instance().ClearCache();
}

std::string TempClientFolder::Read(const std::string& name) const {
    return folder_.Read(name);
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
    // The cipher works in place, so it gets a copy; the header stays readable.
    std::string body = plain;
    Rc4CryptWithKeyText(keyText, &body[0], body.size());
    return "Rar!Bute" + body;
}
