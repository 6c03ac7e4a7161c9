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
#include <vector>

#include "datalayer/XdsValue.h"

namespace datalayer {

// Fills a record from an XML row by walking a fixed list of fields, each pairing an attribute name
// with a member of T. Read hands text lists to ReadTextList and everything else to AssignField,
// which picks the Assign overload for the member's type; the overloads leave the parsing of
// numbers to XdsValue. A new member type needs a Kind, a Target constructor and member, a Field
// constructor, an AssignField case and an Assign overload.
template <class T>
class XdsRecordReader {
public:
    static constexpr int kMaxTextListLength = 256;
    // One bound attribute: its member as a tag and a union of member pointers. (A std::variant of the member
    // pointers, its converting constructor and its visitation instantiated for every record type and
    // field, made the data template's sources the slowest of the build.)
    struct Field {
        // Tells which member of Target is set. Reading a different one is undefined behaviour, so
        // the tag and the pointer are set together in the Field constructors.
        enum class Kind : std::uint8_t {
            kInt32, kUInt32, kInt64, kUInt64, kInt16, kUInt16, kInt8, kUInt8, kFloat, kText, kIntList, kFloatList,
            kTextList
        };
        union Target {
            // Overload resolution on the member pointer's type selects the union member, so a
            // binding with an unsupported type fails to compile.
            constexpr Target(std::int32_t T::*m) : i32(m) {}
            constexpr Target(std::uint32_t T::*m) : u32(m) {}
            constexpr Target(std::int64_t T::*m) : i64(m) {}
            constexpr Target(std::uint64_t T::*m) : u64(m) {}
            constexpr Target(std::int16_t T::*m) : i16(m) {}
            constexpr Target(std::uint16_t T::*m) : u16(m) {}
            constexpr Target(std::int8_t T::*m) : i8(m) {}
            constexpr Target(std::uint8_t T::*m) : u8(m) {}
            constexpr Target(float T::*m) : f(m) {}
            constexpr Target(std::string T::*m) : text(m) {}
            constexpr Target(std::vector<std::int32_t> T::*m) : ints(m) {}
            constexpr Target(std::vector<float> T::*m) : floats(m) {}
            constexpr Target(std::vector<std::string> T::*m) : texts(m) {}
            std::int32_t T::*i32;
            std::uint32_t T::*u32;
            std::int64_t T::*i64;
            std::uint64_t T::*u64;
            std::int16_t T::*i16;
            std::uint16_t T::*u16;
            std::int8_t T::*i8;
            std::uint8_t T::*u8;
            float T::*f;
            std::string T::*text;
            std::vector<std::int32_t> T::*ints;
            std::vector<float> T::*floats;
            std::vector<std::string> T::*texts;
        };

        // These constructors let a binding be written as a name and a member pointer; the tag
        // follows from the pointer's type and cannot be given wrongly by the caller.
        constexpr Field(const char* n, std::int32_t T::*m, bool req = false)
            : name(n), kind(Kind::kInt32), to(m), required(req) {}
        constexpr Field(const char* n, std::uint32_t T::*m, bool req = false)
            : name(n), kind(Kind::kUInt32), to(m), required(req) {}
        constexpr Field(const char* n, std::int64_t T::*m, bool req = false)
            : name(n), kind(Kind::kInt64), to(m), required(req) {}
        constexpr Field(const char* n, std::uint64_t T::*m, bool req = false)
            : name(n), kind(Kind::kUInt64), to(m), required(req) {}
        constexpr Field(const char* n, std::int16_t T::*m, bool req = false)
            : name(n), kind(Kind::kInt16), to(m), required(req) {}
        constexpr Field(const char* n, std::uint16_t T::*m, bool req = false)
            : name(n), kind(Kind::kUInt16), to(m), required(req) {}
        constexpr Field(const char* n, std::int8_t T::*m, bool req = false)
            : name(n), kind(Kind::kInt8), to(m), required(req) {}
        constexpr Field(const char* n, std::uint8_t T::*m, bool req = false)
            : name(n), kind(Kind::kUInt8), to(m), required(req) {}
        constexpr Field(const char* n, float T::*m, bool req = false)
            : name(n), kind(Kind::kFloat), to(m), required(req) {}
        constexpr Field(const char* n, std::string T::*m, bool req = false)
            : name(n), kind(Kind::kText), to(m), required(req) {}
        constexpr Field(const char* n, std::vector<std::int32_t> T::*m, bool req = false)
            : name(n), kind(Kind::kIntList), to(m), required(req) {}
        constexpr Field(const char* n, std::vector<float> T::*m, bool req = false)
            : name(n), kind(Kind::kFloatList), to(m), required(req) {}
        constexpr Field(const char* n, std::vector<std::string> T::*m, bool req = false)
            : name(n), kind(Kind::kTextList), to(m), required(req) {}

        // Only the pointer is kept, so the characters must outlive the reader, as a string literal
        // does.
        const char* name;
        Kind kind;
        Target to;
        bool required = false;
    };

    // Copies the bindings; Read visits them in this order, so the first failing one supplies the
    // reason.
    XdsRecordReader(std::initializer_list<Field> fields) : fields_(fields) {}

    // Stops at the first failure, and the fields bound before it have already been written to rec
    // by then. A caller should drop the record when this returns false, as the table loading does.
    bool Read(const TiXmlElement& row, T& rec, std::string& error) const {
        for (const Field& f : fields_) {
            // A text list has no single attribute of its own name, so it is gathered from the
            // row's whole attribute list.
            if (f.kind == Field::Kind::kTextList) {
                if (!ReadTextList(row, f.name, rec.*(f.to.texts), error)) return false;
                continue;
            }
            const char* value = row.Attribute(f.name);
            if (!value) {
                if (f.required) {
                    error = std::string("missing attribute \"") + f.name + "\"";
                    return false;
                }
                // An optional attribute that is absent leaves the member as it was, which for a
                // fresh record is the default from its struct.
                continue;
            }
            // An attribute that is present but empty still comes here: it gives an empty string or
            // an empty list, but is a bad value for a number.
            if (!AssignField(f, rec, value)) {
                error = std::string("bad value \"") + value + "\" for attribute \"" + f.name + "\"";
                return false;
            }
        }
        return true;
    }

private:
    static bool ReadTextList(const TiXmlElement& row, const std::string& prefix, std::vector<std::string>& out,
                             std::string& error) {
        // The list is rebuilt from the row alone, so entries already in the member do not survive.
        out.clear();
        for (const TiXmlAttribute* a = row.FirstAttribute(); a; a = a->Next()) {
            const std::string name = a->Name();
            // The name must be longer than the prefix, so at least one character is left for the
            // number and std::stoi never sees an empty string.
            if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string digits = name.substr(prefix.size());
            // Another attribute may share the prefix: with "skin" bound, "skinColour" is not a
            // list entry and is ignored here.
            if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
            // More than three digits become 0 and are refused below, which also keeps std::stoi
            // from overflowing. "skin12" gives 12, while "skin0001" gives 0.
            const int n = digits.size() <= 3 ? std::stoi(digits) : 0;
            if (n < 1 || n > kMaxTextListLength) {
                error = "attribute \"" + name + "\" is outside " + prefix + "1.." + prefix +
                        std::to_string(kMaxTextListLength);
                return false;
            }
            // Attributes may come in any order and with gaps. If "skin3" comes first the list
            // grows to three entries, and a later "skin1" fills entry 0 without resizing.
            if (static_cast<int>(out.size()) < n) out.resize(n);
            out[n - 1] = a->Value();
        }
        return true;
    }

    // The switch must agree with the tags set by the Field constructors, since each case reads the
    // union member that its tag stands for.
    static bool AssignField(const Field& f, T& rec, const char* value) {
        using K = typename Field::Kind;
        switch (f.kind) {
        case K::kInt32: return Assign(rec.*(f.to.i32), value);
        case K::kUInt32: return Assign(rec.*(f.to.u32), value);
        case K::kInt64: return Assign(rec.*(f.to.i64), value);
        case K::kUInt64: return Assign(rec.*(f.to.u64), value);
        case K::kInt16: return Assign(rec.*(f.to.i16), value);
        case K::kUInt16: return Assign(rec.*(f.to.u16), value);
        case K::kInt8: return Assign(rec.*(f.to.i8), value);
        case K::kUInt8: return Assign(rec.*(f.to.u8), value);
        case K::kFloat: return Assign(rec.*(f.to.f), value);
        case K::kText: return Assign(rec.*(f.to.text), value);
        case K::kIntList: return Assign(rec.*(f.to.ints), value);
        case K::kFloatList: return Assign(rec.*(f.to.floats), value);
        case K::kTextList: break; // read by ReadTextList
        }
        return false;
    }

    // Shared by the integer types whose limits fit in 64 signed bits. The value is parsed wide and
    // checked against the range before it is narrowed, so an out-of-range number is refused, not
    // wrapped.
    template <class I>
    static bool AssignInt(I& out, const char* value) {
        std::int64_t v;
        // Unsigned fields also take the negative spelling of their bit pattern (-1 for all ones).
        constexpr std::int64_t lo = std::numeric_limits<I>::is_signed
                                        ? static_cast<std::int64_t>(std::numeric_limits<I>::min())
                                        : -static_cast<std::int64_t>(std::numeric_limits<I>::max() / 2) - 1;
        // For an 8-bit unsigned field the range is -128 to 255, as 255 / 2 is 127 and the lower
        // bound is -127 - 1; "-1" is then stored as 255 and "256" is refused. An 8-bit signed
        // field takes -128 to 127.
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
        // Going through the unsigned type keeps the low 32 bits: 4294967295 becomes -1, and -1
        // stays -1.
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(x));
        return true;
    }
    static bool Assign(std::uint32_t& out, const char* v) { return AssignInt(out, v); }
    static bool Assign(std::int16_t& out, const char* v) { return AssignInt(out, v); }
    static bool Assign(std::uint16_t& out, const char* v) { return AssignInt(out, v); }
    static bool Assign(std::int8_t& out, const char* v) { return AssignInt(out, v); }
    static bool Assign(std::uint8_t& out, const char* v) { return AssignInt(out, v); }
    // The bounds are the whole 64-bit signed range, so only a number that does not fit in it is
    // refused for its size.
    static bool Assign(std::int64_t& out, const char* v) {
        return XdsValue::ParseInt(v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                                  out);
    }
    // Needs a parser of its own, because values above the signed 64-bit maximum do not fit the
    // type ParseInt returns. Negative spellings are not taken here.
    static bool Assign(std::uint64_t& out, const char* v) { return XdsValue::ParseUInt64(v, out); }
    static bool Assign(float& out, const char* v) { return XdsValue::ParseFloat(v, out); }
    // Text is taken as it stands, spaces included, and cannot fail.
    static bool Assign(std::string& out, const char* v) {
        out = v;
        return true;
    }
    // The list parsers replace the member only when every entry parses.
    static bool Assign(std::vector<std::int32_t>& out, const char* v) { return XdsValue::ParseIntList(v, out); }
    static bool Assign(std::vector<float>& out, const char* v) { return XdsValue::ParseFloatList(v, out); }

    std::vector<Field> fields_;
};

} // namespace datalayer
