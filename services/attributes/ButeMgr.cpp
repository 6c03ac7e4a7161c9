/*
 * Scans attribute text into a table of tags, each with its own table of typed values, and answers
 * typed lookups from them. Parsing pulls tokens from a ButeScanner, keeps names and strings in the
 * pool and stores pointers to them in the tables, so the pool must live as long as the tables and
 * the strings handed out. The getters reach the tables through Query, which sets the success flag
 * and reports errors; Find is the bare lookup that Query and Save share. Save scans the file on
 * disk again and replaces the values of keys that an earlier Parse loaded.
 */
#include "services/attributes/ButeMgr.h"

#include <charconv>
#include <cstring>
#include <iterator>

#include "platform/PathResolver.h"
#include "services/attributes/ButeScanner.h"

namespace {

const char kFormatError[] = "A formatting error in the attribute file was encountered";
const char kBadSymbol[] = "Bad symbol encountered.";
const char kInvalidToken[] = "Invalid token encountered.";

// Adding a null char pointer to a std::string is undefined, so a message about a null tag or key
// shows "(null)".
const char* Safe(const char* text) {
    return text ? text : "(null)";
}

// Six significant digits, as an output stream writes a double by default. An exponent always gets a
// point before it, and `needPoint` adds ".0" to a plain integer, so that the text reads back as the
// same type.
std::string FormatNumber(double value, bool needPoint) {
    // For example, 1234567 gives "1.23457e+06", 1e20 comes out as "1e+20" and becomes "1.0e+20",
    // and 3 stays "3" unless `needPoint` makes it "3.0".
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::general, 6);
    std::string text(buf, res.ptr);
    if (text.find_first_of("0123456789") == std::string::npos) return text; // inf, nan
    if (text.find('.') == std::string::npos) {
        std::size_t e = text.find('e');
        if (e != std::string::npos) {
            text.insert(e, ".0");
        } else if (needPoint) {
            text += ".0";
        }
    }
    return text;
}

} // namespace

ButeMgr::ButeMgr() = default;
ButeMgr::~ButeMgr() {
    Term();
}

// The tables point into the pool, so they are emptied before it. Pointers that GetString took from
// a table dangle after this call.
void ButeMgr::Term() {
    tags_.clear();
    tagOrder_.clear();
    pool_.clear();
    currentTag_ = nullptr;
    currentKey_ = nullptr;
}

// When an equal text is already there, insert gives that element: "Speed" after "SPEED" yields the
// pointer to "SPEED". Set elements do not move, so the pointer holds until Term.
const std::string* ButeMgr::Intern(const std::string& text) {
    return &*pool_.insert(text).first;
}

// Serves the lookups, which have no token at hand: the line named is where the last Parse stopped,
// not where the key stands.
void ButeMgr::Error(const std::string& message) {
    Error(line_, message);
}

void ButeMgr::Error(int line, const std::string& message) {
    lastError_ = "ButeMgr (" + fileName_ + ", " + std::to_string(line) + "):  " + message;
    if (errorCallback_) errorCallback_(lastError_.c_str());
}

bool ButeMgr::Parse(std::istream& in, const char* fileName) {
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(data.data(), data.size(), fileName);
}

// Nothing is cleared first: a second Parse adds its tags to those already held, and fails at a tag
// it has met before. A null `fileName` keeps the earlier name.
bool ButeMgr::Parse(const char* data, std::size_t size, const char* fileName) {
    if (fileName) fileName_ = fileName;
    ButeScanner scanner(data ? data : "", data ? size : 0);
    bool ok = ParseTokens(scanner);
    line_ = scanner.Line();
    return ok;
}

bool ButeMgr::ParseTokens(ButeScanner& sc) {
    auto fail = [&](const char* message) {
        line_ = sc.TokenLine();
        if (message) Error(sc.TokenLine(), message);
        return false;
    };
    ButeToken t = sc.Next();
    // Text without a token is a valid, empty file. A first token that is neither bad nor "[" gives
    // false without a message.
    if (t == ButeToken::End) return true;
    if (t == ButeToken::Bad) return fail(kBadSymbol);
    if (t != ButeToken::TagOpen) return fail(nullptr);
    for (;;) {
        // At a "[": the tag name follows directly, then "]".
        if (!sc.NameFollows()) {
            t = sc.Next();
            return fail(t == ButeToken::Bad ? kBadSymbol : kFormatError);
        }
        t = sc.Next();
        if (t != ButeToken::Name) return fail(kFormatError);
        std::string tagName = sc.Text();
        t = sc.Next();
        if (t != ButeToken::TagClose) return fail(t == ButeToken::Bad ? kBadSymbol : kFormatError);
        if (tags_.count(tagName.c_str())) return fail(("Duplicate tag encountered - " + tagName).c_str());
        // The tag is entered before its keys are read, so a failure further on leaves it in place
        // with the keys read so far. The `table` reference stays good because map insertions do
        // not move elements.
        const std::string* pooledTag = Intern(tagName);
        KeyTable& table = tags_[pooledTag->c_str()];
        tagOrder_.push_back(pooledTag);
        currentTag_ = pooledTag->c_str();
        for (;;) {
            t = sc.Next();
            if (t == ButeToken::End) return true;
            if (t == ButeToken::TagOpen) break;
            if (t == ButeToken::Bad) return fail(kBadSymbol);
            if (t != ButeToken::Name) return fail(kFormatError);
            std::string keyName = sc.Text();
            bool duplicate = table.count(keyName.c_str()) != 0;
            // A repeated key does not fail the parse. Its value is still scanned, to keep the
            // tokens in step, and then dropped: with Speed = 1 and later SPEED = 2 in one tag,
            // GetInt gives 1.
            if (duplicate) Error(sc.TokenLine(), "duplicate symbol encountered - " + keyName);
            t = sc.Next();
            if (t != ButeToken::Equals) return fail(t == ButeToken::Bad ? kBadSymbol : kFormatError);
            t = sc.Next();
            if (t == ButeToken::Bad) return fail(kBadSymbol);
            if (t != ButeToken::Value) return fail(kInvalidToken);
            if (duplicate) continue;
            ButeValue value = sc.Value();
            // A String value holds only a pointer, so its text must be in the pool before the
            // table takes the value.
            if (value.type == kButeString) value.s = Intern(sc.Text());
            const std::string* pooledKey = Intern(keyName);
            table.emplace(pooledKey->c_str(), value);
            currentKey_ = pooledKey->c_str();
        }
    }
}

const ButeValue* ButeMgr::Find(const char* tag, const char* key) const {
    if (!tag || !key) return nullptr;
    auto t = tags_.find(tag);
    if (t == tags_.end()) return nullptr;
    auto k = t->second.find(key);
    return k == t->second.end() ? nullptr : &k->second;
}

// A value of an unlisted type is treated as absent, and the mismatch is reported even when the
// caller has a default. A missing key with a default is silent, yet `success_` still turns false,
// so Success() tells a stored value from a default.
const ButeValue* ButeMgr::Query(const char* tag, const char* key, std::initializer_list<ButeType> types,
                                bool hasDefault) {
    const ButeValue* value = Find(tag, key);
    if (value) {
        for (ButeType type : types) {
            if (value->type == type) {
                success_ = true;
                return value;
            }
        }
        Error(std::string("Type mismatch - [") + Safe(tag) + "]:" + Safe(key));
    }
    if (!hasDefault) Error(std::string("Symbol not found - [") + Safe(tag) + "]:" + Safe(key));
    success_ = false;
    return nullptr;
}

std::int32_t ButeMgr::GetInt(const char* tag, const char* key) {
    const ButeValue* v = Query(tag, key, {kButeInt}, false);
    return v ? v->i : INT32_MIN;
}

std::int32_t ButeMgr::GetInt(const char* tag, const char* key, std::int32_t defaultValue) {
    const ButeValue* v = Query(tag, key, {kButeInt}, true);
    return v ? v->i : defaultValue;
}

// The 0 given on failure looks like a stored 0, so callers that care must ask Success(). The same
// holds for GetByte and for the false of GetBool.
std::uint32_t ButeMgr::GetDword(const char* tag, const char* key) {
    const ButeValue* v = Query(tag, key, {kButeDword}, false);
    return v ? v->dw : 0;
}

std::uint8_t ButeMgr::GetByte(const char* tag, const char* key) {
    const ButeValue* v = Query(tag, key, {kButeByte}, false);
    return v ? v->b : 0;
}

bool ButeMgr::GetBool(const char* tag, const char* key) {
    const ButeValue* v = Query(tag, key, {kButeBool}, false);
    return v ? v->bl : false;
}

// An Int is accepted and converted, with rounding beyond 2^24: 16777217 becomes 16777216.0f. A
// Double is a type mismatch. Failure gives the smallest positive normal float, not 0.
float ButeMgr::GetFloat(const char* tag, const char* key) {
    const ButeValue* v = Query(tag, key, {kButeInt, kButeFloat}, false);
    if (!v) return 1.1754944e-38f;
    return v->type == kButeInt ? static_cast<float>(v->i) : v->f;
}

float ButeMgr::GetFloat(const char* tag, const char* key, float defaultValue) {
    const ButeValue* v = Query(tag, key, {kButeInt, kButeFloat}, true);
    if (!v) return defaultValue;
    return v->type == kButeInt ? static_cast<float>(v->i) : v->f;
}

// Takes an Int or a Double; a value stored as Float is a mismatch and gives the failure value.
double ButeMgr::GetDouble(const char* tag, const char* key) {
    const ButeValue* v = Query(tag, key, {kButeInt, kButeDouble}, false);
    if (!v) return 2.2250738585072014e-308;
    return v->type == kButeInt ? static_cast<double>(v->i) : v->d;
}

double ButeMgr::GetDouble(const char* tag, const char* key, double defaultValue) {
    const ButeValue* v = Query(tag, key, {kButeInt, kButeDouble}, true);
    if (!v) return defaultValue;
    return v->type == kButeInt ? static_cast<double>(v->i) : v->d;
}

// The text belongs to the pool: the caller must not free it, nor use it after Term.
const char* ButeMgr::GetString(const char* tag, const char* key) {
    const ButeValue* v = Query(tag, key, {kButeString}, false);
    return v ? v->s->c_str() : "";
}

const char* ButeMgr::GetString(const char* tag, const char* key, const char* defaultValue) {
    const ButeValue* v = Query(tag, key, {kButeString}, true);
    return v ? v->s->c_str() : defaultValue;
}

char* ButeMgr::GetString(const char* tag, const char* key, const char* defaultValue, char* buffer, std::size_t size) {
    const char* text = GetString(tag, key, defaultValue);
    if (!buffer || size == 0) return buffer;
    if (!text) text = "";
    std::size_t n = std::strlen(text);
    // The early return for size 0 keeps size - 1 from wrapping. With size 4, "Hello" gives n = 3,
    // and the buffer holds "Hel" and the terminator.
    if (n > size - 1) n = size - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return buffer;
}

ButeRect ButeMgr::GetRect(const char* tag, const char* key) {
    const ButeValue* v = Query(tag, key, {kButeRect}, false);
    return v ? v->rect : ButeRect{};
}

ButePoint ButeMgr::GetPoint(const char* tag, const char* key) {
    const ButeValue* v = Query(tag, key, {kButePoint}, false);
    return v ? v->point : ButePoint{};
}

ButeVector ButeMgr::GetVector(const char* tag, const char* key) {
    const ButeValue* v = Query(tag, key, {kButeVector}, false);
    return v ? v->vec : ButeVector{};
}

ButeVector ButeMgr::GetVector(const char* tag, const char* key, const ButeVector& defaultValue) {
    const ButeValue* v = Query(tag, key, {kButeVector}, true);
    return v ? v->vec : defaultValue;
}

ButeRange ButeMgr::GetRange(const char* tag, const char* key) {
    const ButeValue* v = Query(tag, key, {kButeRange}, false);
    return v ? v->range : ButeRange{};
}

// Unlike the getters, this leaves the success flag and the last error untouched, so it can probe
// for optional entries.
bool ButeMgr::Exist(const char* tag, const char* key) const {
    if (!tag) return false;
    auto t = tags_.find(tag);
    if (t == tags_.end()) return false;
    return !key || t->second.count(key) != 0;
}

void ButeMgr::EnumerateTags(TagCallback callback, void* userData) const {
    if (!callback) return;
    // `tags_` is sorted by name, so file order has to come from `tagOrder_`. The callback must not
    // call Parse or Term, which would change the vector under this loop.
    for (const std::string* name : tagOrder_) {
        if (!callback(name->c_str(), userData)) break;
    }
}

// The written text carries the type: 2 comes out as "2" for an Int, "2.0" for a Double, "2.0f" for
// a Float and "(BYTE)2" for a Byte.
std::string ButeMgr::WrittenForm(const ButeValue& v) const {
    auto num = [](double d) { return FormatNumber(d, false); };
    switch (v.type) {
        case kButeInt:
            return std::to_string(v.i);
        case kButeDword:
            return "(DWORD)" + std::to_string(v.dw);
        case kButeByte:
            return "(BYTE)" + std::to_string(v.b);
        case kButeBool:
            return v.bl ? "TRUE" : "FALSE";
        case kButeDouble:
            return FormatNumber(v.d, true);
        case kButeFloat:
            return FormatNumber(v.f, true) + "f";
        case kButeString: {
            std::string out = "\"";
            // A quote inside the text is doubled, so a"b is written as "a""b".
            for (char c : *v.s) {
                out.push_back(c);
                if (c == '"') out.push_back('"');
            }
            return out + "\"";
        }
        case kButeRect:
            return "(" + std::to_string(v.rect.left) + ", " + std::to_string(v.rect.top) + ", " +
                   std::to_string(v.rect.right) + ", " + std::to_string(v.rect.bottom) + ")";
        case kButePoint:
            return "(" + std::to_string(v.point.x) + ", " + std::to_string(v.point.y) + ")";
        case kButeVector:
            return "<" + num(v.vec.x) + ", " + num(v.vec.y) + ", " + num(v.vec.z) + ">";
        case kButeRange:
            return "[" + num(v.range.min) + ", " + num(v.range.max) + "]";
        default:
            return std::string();
    }
}

bool ButeMgr::Save(const char* fileName) {
    std::string name = fileName ? fileName : fileName_;
    if (name.empty()) return false;
    std::string path = platform::PathResolver::Instance().Resolve(name);
    std::string data;
    if (!platform::ReadWholeFile(path, data)) return false;

    // Copy the text, replacing what follows each "=" by one space and the key's current value. The
    // file is only replaced when the whole text was read again without an error.
    ButeScanner sc(data.data(), data.size());
    std::string out;
    std::size_t copied = 0;
    std::string tag;
    ButeToken t = sc.Next();
    // As in ParseTokens, a key before the first tag is refused. A file without tokens passes and
    // is written back unchanged.
    if (t != ButeToken::End && t != ButeToken::TagOpen) return false;
    while (t != ButeToken::End) {
        if (t == ButeToken::TagOpen) {
            if (sc.Next() != ButeToken::Name) return false;
            tag = sc.Text();
            if (sc.Next() != ButeToken::TagClose) return false;
        } else if (t == ButeToken::Name) {
            std::string key = sc.Text();
            if (sc.Next() != ButeToken::Equals) return false;
            // Copies all text not yet copied, tag lines included, up to and with the "=". For
            // "Lives=3" this adds "Lives=", then come a space and the value, giving "Lives= 3";
            // `copied` then moves past the old value.
            out.append(data, copied, sc.TokenEnd() - copied);
            if (sc.Next() != ButeToken::Value) return false;
            const ButeValue* value = Find(tag.c_str(), key.c_str());
            out += ' ';
            if (value) {
                out += WrittenForm(*value);
            } else {
                // A key that is on disk but not in the tables keeps its value as written.
                out.append(data, sc.TokenBegin(), sc.TokenEnd() - sc.TokenBegin());
            }
            copied = sc.TokenEnd();
        } else {
            return false;
        }
        t = sc.Next();
    }
    // Adds what follows the last value, or the whole text when no key was met.
    out.append(data, copied, std::string::npos);
    return platform::WriteFileAtomic(path, out);
}
