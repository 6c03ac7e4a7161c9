// Binds the attributes of a data-file row to the members of a record struct by name. Attributes
// without a bound member are ignored; a bound attribute whose value does not parse, or a missing
// required attribute, refuses the row with a reason. A text list is bound to numbered attributes:
// "skin1", "skin2", ... fill entries 0, 1, ... of the member bound as "skin" (entries without an
// attribute stay empty; numbers run from 1 to kMaxTextListLength).
#pragma once

#include <tinyxml.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "datalayer/XdsValue.h"

namespace datalayer {

template <class T>
class XdsRecordReader {
public:
    using Member =
        std::variant<std::int32_t T::*, std::uint32_t T::*, std::int64_t T::*, std::uint64_t T::*, std::int16_t T::*,
                     std::uint16_t T::*, std::int8_t T::*, std::uint8_t T::*, float T::*, std::string T::*,
                     std::vector<std::int32_t> T::*, std::vector<float> T::*, std::vector<std::string> T::*>;
    static constexpr int kMaxTextListLength = 256;
    struct Field {
        const char* name;
        Member member;
        bool required = false;
    };

    XdsRecordReader(std::initializer_list<Field> fields) : fields_(fields) {}

    bool Read(const TiXmlElement& row, T& rec, std::string& error) const {
        for (const Field& f : fields_) {
            if (auto texts = std::get_if<std::vector<std::string> T::*>(&f.member)) {
                if (!ReadTextList(row, f.name, rec.**texts, error)) return false;
                continue;
            }
            const char* value = row.Attribute(f.name);
            if (!value) {
                if (f.required) {
                    error = std::string("missing attribute \"") + f.name + "\"";
                    return false;
                }
                continue;
            }
            if (!std::visit([&](auto member) { return Assign(rec.*member, value); }, f.member)) {
                error = std::string("bad value \"") + value + "\" for attribute \"" + f.name + "\"";
                return false;
            }
        }
        return true;
    }

private:
    static bool ReadTextList(const TiXmlElement& row, const std::string& prefix, std::vector<std::string>& out,
                             std::string& error) {
        out.clear();
        for (const TiXmlAttribute* a = row.FirstAttribute(); a; a = a->Next()) {
            const std::string name = a->Name();
            if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string digits = name.substr(prefix.size());
            if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
            const int n = digits.size() <= 3 ? std::stoi(digits) : 0;
            if (n < 1 || n > kMaxTextListLength) {
                error = "attribute \"" + name + "\" is outside " + prefix + "1.." + prefix +
                        std::to_string(kMaxTextListLength);
                return false;
            }
            if (static_cast<int>(out.size()) < n) out.resize(n);
            out[n - 1] = a->Value();
        }
        return true;
    }

    template <class I>
    static bool AssignInt(I& out, const char* value) {
        std::int64_t v;
        // Unsigned fields also take the negative spelling of their bit pattern (-1 for all ones).
        constexpr std::int64_t lo = std::numeric_limits<I>::is_signed
                                        ? static_cast<std::int64_t>(std::numeric_limits<I>::min())
                                        : -static_cast<std::int64_t>(std::numeric_limits<I>::max() / 2) - 1;
        constexpr std::int64_t hi = std::numeric_limits<I>::is_signed
                                        ? static_cast<std::int64_t>(std::numeric_limits<I>::max())
                                        : static_cast<std::int64_t>(std::numeric_limits<I>::max());
        if (!XdsValue::ParseInt(value, lo, hi, v)) return false;
        out = static_cast<I>(v);
        return true;
    }
    static bool Assign(std::int32_t& out, const char* v) {
        // Signed 32-bit fields accept the full unsigned spelling too (0xFFFFFFFF = -1).
        std::int64_t x;
        if (!XdsValue::ParseInt(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max(),
                                x))
            return false;
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(x));
        return true;
    }
    static bool Assign(std::uint32_t& out, const char* v) { return AssignInt(out, v); }
    static bool Assign(std::int16_t& out, const char* v) { return AssignInt(out, v); }
    static bool Assign(std::uint16_t& out, const char* v) { return AssignInt(out, v); }
    static bool Assign(std::int8_t& out, const char* v) { return AssignInt(out, v); }
    static bool Assign(std::uint8_t& out, const char* v) { return AssignInt(out, v); }
    static bool Assign(std::int64_t& out, const char* v) {
        return XdsValue::ParseInt(v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                                  out);
    }
    static bool Assign(std::uint64_t& out, const char* v) { return XdsValue::ParseUInt64(v, out); }
    static bool Assign(float& out, const char* v) { return XdsValue::ParseFloat(v, out); }
    static bool Assign(std::string& out, const char* v) {
        out = v;
        return true;
    }
    static bool Assign(std::vector<std::int32_t>& out, const char* v) { return XdsValue::ParseIntList(v, out); }
    static bool Assign(std::vector<float>& out, const char* v) { return XdsValue::ParseFloatList(v, out); }
    static bool Assign(std::vector<std::string>&, const char*) { return false; } // read by ReadTextList

    std::vector<Field> fields_;
};

} // namespace datalayer
