/*
 * Keeps typed values in one map by name. Getters go through Read, which leaves the caller's output
 * untouched when the name is missing or has another type, so a default put there beforehand
 * survives. Setters get their entry from Slot and write it through Store; the first setter to use
 * a name fixes its type until the entry is removed.
 */
#include "hudlib/HUDPropDynamic.h"

namespace {

template <class T, class Get>
bool Read(const std::unordered_map<std::string, CHUDPropDynamic::Value>& values, const std::string& name, int type,
          T& out, Get get) {
    auto it = values.find(name);
    if (it == values.end() || it->second.type != type) return false;
    out = get(it->second);
    return true;
}

} // namespace

bool CHUDPropDynamic::GetString(const std::string& name, std::string& out) const {
    return Read(values_, name, kString, out, [](const Value& v) { return v.s; });
}
bool CHUDPropDynamic::GetInt(const std::string& name, std::int32_t& out) const {
    return Read(values_, name, kInt, out, [](const Value& v) { return v.i; });
}
bool CHUDPropDynamic::GetFloat(const std::string& name, float& out) const {
    return Read(values_, name, kFloat, out, [](const Value& v) { return v.f; });
}
bool CHUDPropDynamic::GetBool(const std::string& name, bool& out) const {
    return Read(values_, name, kBool, out, [](const Value& v) { return v.b; });
}

// A type clash gives null with `added` false, and the entry stays as it was.
CHUDPropDynamic::Value* CHUDPropDynamic::Slot(const std::string& name, int type, bool& added) {
    auto it = values_.find(name);
    if (it != values_.end()) {
        added = false;
        return it->second.type == type ? &it->second : nullptr;
    }
    added = true;
    Value& v = values_[name];
    v.type = type;
    return &v;
}

namespace {

// On an empty set, SetInt of 5 adds the entry and answers false; SetInt of 6 then answers true;
// SetFloat on that name answers false and 6 stays.
template <class T>
bool Store(CHUDPropDynamic::Value* v, bool added, T CHUDPropDynamic::Value::*member, const T& value) {
    if (!v) return false;
    v->*member = value;
    return !added;
}

} // namespace

bool CHUDPropDynamic::SetString(const std::string& name, const std::string& value) {
    bool added = false;
    Value* v = Slot(name, kString, added);
    return Store(v, added, &Value::s, value);
}

// Null is stored as an empty string, since std::string cannot be built from null.
bool CHUDPropDynamic::SetString(const std::string& name, const char* value) {
    return SetString(name, std::string(value ? value : ""));
}

bool CHUDPropDynamic::SetInt(const std::string& name, std::int32_t value) {
    bool added = false;
    Value* v = Slot(name, kInt, added);
    return Store(v, added, &Value::i, value);
}

bool CHUDPropDynamic::SetFloat(const std::string& name, float value) {
    bool added = false;
    Value* v = Slot(name, kFloat, added);
    return Store(v, added, &Value::f, value);
}

bool CHUDPropDynamic::SetBool(const std::string& name, bool value) {
    bool added = false;
    Value* v = Slot(name, kBool, added);
    return Store(v, added, &Value::b, value);
}

// The pointer lasts until the entry is erased; adding other names does not move it.
const CHUDPropDynamic::Value* CHUDPropDynamic::Find(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

void CHUDPropDynamic::Remove(const std::string& name) {
    values_.erase(name);
}
