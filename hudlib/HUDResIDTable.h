// Integer resource ids by name ("ResIDTable" root, "Int" elements with "id" and a decimal "value").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class HUDResIDTable {
public:
    static HUDResIDTable& Instance();

    int Load(const std::string& file);
    int LoadFromText(const std::string& xml);
    // The stored value, or -1.
    std::int32_t Get(std::string_view name) const;
    // Forgets every id (the resources are taken down).
    void Clear() { ids_.clear(); }

private:
    std::unordered_map<std::string, std::int32_t> ids_;
};

int LoadHUDResIDTable(const char* file);
std::int32_t GetHUDResID(const char* name);
