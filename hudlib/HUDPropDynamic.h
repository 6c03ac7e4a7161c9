// Named, typed window properties ("SaveState", "Sound_Show" ...), filled from layouts and read by code.
// A value keeps its type for its whole life; a setter of another type leaves it alone.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

class CHUDPropDynamic {
public:
    enum Type : int { kBool = 1, kInt = 2, kFloat = 3, kString = 4 };

    struct Value {
        int type = kInt;
        bool b = false;
        std::int32_t i = 0;
        float f = 0.0f;
        std::string s;
    };

    bool GetString(const std::string& name, std::string& out) const;
    bool GetInt(const std::string& name, std::int32_t& out) const;
    bool GetFloat(const std::string& name, float& out) const;
    bool GetBool(const std::string& name, bool& out) const;

    // True when an entry of the same type was replaced; false when a new entry was added or the name
    // holds another type (then nothing changes).
    bool SetString(const std::string& name, const std::string& value);
    bool SetString(const std::string& name, const char* value);
    bool SetInt(const std::string& name, std::int32_t value);
    bool SetFloat(const std::string& name, float value);
    bool SetBool(const std::string& name, bool value);

    const Value* Find(const std::string& name) const;
    void Remove(const std::string& name);
    void Clear() { values_.clear(); }
    std::size_t Size() const { return values_.size(); }

private:
    // The entry of the name with the type, or null; `added` tells whether it was made now.
    Value* Slot(const std::string& name, int type, bool& added);

    std::unordered_map<std::string, Value> values_;
};
