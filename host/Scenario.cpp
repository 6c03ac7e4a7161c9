/*
 * Reads a line-based script and plays it against the host, then reports what did not go as the
 * script says. Parse turns a line into an Action and has Validate check it with the same field and
 * message builders that Run writes with, given a null writer. Attach runs the startup lines and
 * installs two host callbacks: one queues the replies to sent messages, the other runs them and
 * the frame's own actions. Expectations go to Check, which gathers failures for Finish. Load or
 * Parse comes before Attach, and the Scenario must outlive the callbacks, which hold its address.
 */
#include "host/Scenario.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/EngineWindow.h"
#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "host/EngineStringTable.h"
#include "host/HostConsole.h"
#include "host/HostFigure.h"
#include "host/HostInterfaces.h"
#include "platform/PathResolver.h"
#include "platform/VirtualKeys.h"

namespace host {

namespace {

// Base 0 takes "0x1F" as 31 and "010" as 8. A leading '-' is refused up front because strtoull
// would accept "-1" and wrap it to the largest value. On failure *out keeps its old value.
bool ParseUnsigned(const std::string& text, std::uint64_t* out) {
    if (text.empty() || text[0] == '-') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    // errno, cleared before the call, catches numbers past 64 bits. *end catches trailing
    // characters such as "12x", and also text without a digit, where end stays at the start.
    if (errno || !end || *end) return false;
    *out = v;
    return true;
}

bool ParseSigned(const std::string& text, std::int64_t* out) {
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 0);
    // The test for empty text is needed beside the others: strtoll turns "" into 0 with no error
    // and with end at the terminating zero, so the rest of the condition would let it pass.
    if (text.empty() || errno || !end || *end) return false;
    *out = v;
    return true;
}

// Only the form is checked, not the range, so a number too large for a float comes out as
// infinity. Callers that need limits test the result themselves.
bool ParseFloat(const std::string& text, float* out) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (text.empty() || !end || *end) return false;
    *out = v;
    return true;
}

// The object the last "object" action made: "obj:@" names it.
engine::HOBJECT g_currentObject = engine::kNullObject;

// A scenario's name of an object: a letter or '_', then letters, digits and '_'.
bool IsObjectName(const std::string& word) {
    // The casts matter: isalpha and isalnum are undefined for negative values, which bytes above
    // 0x7F have where char is signed.
    if (word.empty() || !(std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_')) return false;
    for (char c : word)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// Set by SetItemWriter and shared by the scenarios of the process. While it is null, PutField
// accepts an "item" field unchecked when only validating and refuses it when writing.
Scenario::ItemWriter g_itemWriter = nullptr;
// The size of the buffer the item writer gets and of the data put in a message: 236 bytes are 1888
// bits. PutField's buffer and both calls have to agree on it.
constexpr unsigned kItemBytes = 236;

// One typed field "kind:value" written to the message; false when it is wrong. An "obj" field may name
// an object of the scenario (resolved through the host when writing; unknown names write 0).
bool PutField(engine::MessageWriter* w, const std::string& field, std::string* error, EngineHost* host = nullptr) {
    // With a null w this is a dry run: the value is checked and nothing is written, which is how
    // Validate uses it. The first colon splits, so the value may hold more of them: "str:a:b" has
    // the kind "str" and the value "a:b".
    const std::size_t colon = field.find(':');
    if (colon == std::string::npos) {
        *error = "field without a kind: " + field;
        return false;
    }
    const std::string kind = field.substr(0, colon);
    const std::string value = field.substr(colon + 1);
    std::uint64_t u = 0;
    std::int64_t s = 0;
    float f = 0;
    if (kind == "str") {
        if (w) w->PutText(value.c_str());
    } else if (kind == "env") {
        // The text of the host's environment variable (the served web root, for instance); "" when unset.
        const char* text = std::getenv(value.c_str());
        if (w) w->PutText(text ? text : "");
    } else if (kind == "estr") {
        // The engine string is made just for the writing and released right after, so a dry run
        // leaves the string table untouched.
        if (w) {
            const engine::HSTRING h = EngineStringTable::Instance().Make(value);
            w->PutEngineString(h);
            EngineStringTable::Instance().Release(h);
        }
    } else if (kind == "item") {
        // A whole item record: its bytes as the data layer lays them out. A scenario is read before the
        // module (and its data layer) is loaded: then only the writing checks the description.
        if (!g_itemWriter) {
            if (!w) return true;
            *error = "no data layer to write an item record: " + field;
            return false;
        }
        unsigned char bytes[kItemBytes];
        char reason[128] = {};
        // Once a writer is installed the dry run calls it too, so a wrong description is then
        // found while the script is read. The reason buffer is zeroed beforehand and gives the
        // error its text.
        if (!g_itemWriter(value.c_str(), bytes, kItemBytes, reason, sizeof reason)) {
            *error = std::string(reason) + ": " + field;
            return false;
        }
        if (w) w->PutData(bytes, kItemBytes * 8);
    } else if (kind == "f32") {
        if (!ParseFloat(value, &f)) {
            *error = "bad float: " + field;
            return false;
        }
        // A float travels as its 32-bit pattern, so 1.0 is written as 0x3F800000. memcpy takes the
        // bits over without breaking the aliasing rules.
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        if (w) w->PutBits(bits, 32);
    } else if (kind == "obj" && IsObjectName(value)) {
        // This branch has to come before the numeric one: "obj:boss" is a name and is looked up
        // here, while "obj:5" and "obj:@" are not names and go on to the branch below. Without a
        // host the null object is written.
        if (w) w->PutObject(host ? host->NamedObject(value) : engine::kNullObject);
    } else if (kind == "i8" || kind == "i16" || kind == "i32" || kind == "i64") {
        // The width is the number after the letter: "i16" gives 16.
        const unsigned width = unsigned(std::atoi(kind.c_str() + 1));
        if (!ParseSigned(value, &s)) {
            *error = "bad number: " + field;
            return false;
        }
        if (w) w->PutBits64(std::uint64_t(s), width);
    } else if (kind == "u8" || kind == "u16" || kind == "u32" || kind == "u64" || kind == "obj" ||
               kind.compare(0, 4, "bits") == 0) {
        unsigned width = 32;
        if (kind == "u8")
            width = 8;
        else if (kind == "u16")
            width = 16;
        else if (kind == "u64")
            width = 64;
        else if (kind.compare(0, 4, "bits") == 0) {
            std::uint64_t n = 0;
            // "bits12:5" writes 5 in 12 bits. "bits" without a number is refused, as ParseUnsigned
            // takes no empty text, and so is a width outside 1 to 64.
            if (!ParseUnsigned(kind.substr(4), &n) || n == 0 || n > 64) {
                *error = "bad bit width: " + field;
                return false;
            }
            width = unsigned(n);
        }
        // '@' is no number, so it has to be handled before ParseUnsigned. It writes the handle of
        // the last "object ahead", or the null object when none has run.
        if (kind == "obj" && value == "@") {
            if (w) w->PutObject(g_currentObject);
            return true;
        }
        if (!ParseUnsigned(value, &u)) {
            *error = "bad number: " + field;
            return false;
        }
        if (w) w->PutBits64(u, width);
    } else {
        *error = "unknown field kind: " + field;
        return false;
    }
    return true;
}

// The layout is the engine class in 32 bits, then for a game message its id in 32 bits, then the
// fields in the order given. first is the index of the first word to use: 1 where w[0] is the
// class or the word "sent", 0 for "game". A null writer checks the words without writing.
bool BuildMessage(const std::vector<std::string>& words, std::size_t first, std::uint32_t engineClass, bool game,
                  engine::MessageWriter* w, std::string* error, EngineHost* host = nullptr) {
    if (w) w->PutBits(engineClass, 32);
    std::size_t i = first;
    if (game) {
        std::uint64_t id = 0;
        // The index is tested before the word is read, and an id above 32 bits is refused because
        // exactly 32 bits are written for it.
        if (i >= words.size() || !ParseUnsigned(words[i], &id) || id > 0xFFFFFFFFu) {
            *error = "game message without a valid id";
            return false;
        }
        if (w) w->PutBits(std::uint32_t(id), 32);
        ++i;
    }
    // Stops at the first wrong field. What came before is already in the writer by then, so a
    // caller that gets false has to throw the writer away, as MakeMessage does.
    for (; i < words.size(); ++i)
        if (!PutField(w, words[i], error, host)) return false;
    return true;
}

// A key of a scenario: a number is the virtual-key code itself, anything else a key name ("Escape",
// "F1", "A", "VK_5"). 0 when it is neither.
std::uint32_t KeyCode(const std::string& word) {
    std::uint64_t code = 0;
    // Numbers are tried first, so "5" is key code 5 and not the digit key; that one is "VK_5" or
    // 0x35. A code of 0 cannot be told from a failure, and Validate refuses it.
    if (ParseUnsigned(word, &code)) return code <= 0xFFFFFFFFu ? std::uint32_t(code) : 0;
    return platform::VirtualKeyFromName(word);
}

// The engine's world-settings record (engine message class 14, 76 bytes) of "world settings KEY=VALUE...":
// type=N, labels=N (the head labels' far distance), background=R,G,B, fog=R,G,B (fog on), skyfog=NEAR,FAR
// (sky fog on), skyscale=F; the rest 0. False, with the reason, for a word it does not take.
constexpr std::size_t kWorldSettingsBytes = 76;

// record must have room for kWorldSettingsBytes. It is cleared first, so a key that is not given
// leaves 0, and a key given twice keeps the later value. Validate calls this for the verdict
// alone, Run for the bytes.
bool BuildWorldSettings(const std::vector<std::string>& words, std::size_t first, std::uint8_t* record,
                        std::string* error) {
    std::fill(record, record + kWorldSettingsBytes, std::uint8_t(0));
    // The offsets passed to these two helpers are byte positions in the record. memcpy is used
    // because record is a plain byte array without a promise of alignment.
    auto putInt = [record](std::size_t at, std::int32_t v) { std::memcpy(record + at, &v, 4); };
    auto putFloat = [record](std::size_t at, float v) { std::memcpy(record + at, &v, 4); };
    // Comma-separated numbers, exactly `count` of them.
    auto numbers = [](const std::string& text, std::size_t count, std::vector<float>* out) {
        out->clear();
        std::size_t from = 0;
        while (out->size() < count) {
            // The text up to the next comma has to parse as a whole, so "1,,3" is refused at its
            // empty middle part.
            const std::size_t comma = text.find(',', from);
            float v = 0;
            if (!ParseFloat(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from), &v))
                return false;
            out->push_back(v);
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        return out->size() == count && text.find(',', from) == std::string::npos;
    };
    for (std::size_t i = first; i < words.size(); ++i) {
        const std::string& word = words[i];
        const std::size_t eq = word.find('=');
        // Without a '=' eq is npos, so key becomes the whole word and value is empty. Empty text
        // fails the number parsers, and the word ends up in the error branch.
        const std::string key = word.substr(0, eq), value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
        std::vector<float> v;
        std::int64_t n = 0;
        // Key and value are tested in one condition, so a known key with a bad value falls through
        // the chain and gets the same error as an unknown key.
        if (key == "type" && ParseSigned(value, &n) && n >= INT32_MIN && n <= INT32_MAX) {
            putInt(0, std::int32_t(n));
        } else if (key == "labels" && ParseSigned(value, &n) && n >= 0 && n <= INT32_MAX) {
            putInt(4, std::int32_t(n));
        } else if (key == "background" && numbers(value, 3, &v)) {
            // Three floats of 4 bytes each: red at 8, green at 12, blue at 16.
            for (int c = 0; c < 3; ++c) putFloat(8 + 4 * c, v[c]);
        } else if (key == "fog" && numbers(value, 3, &v)) {
            // The byte at 20 switches the fog on and its colour follows from 24. Without the flag
            // the record keeps 0 there, as cleared at the start.
            record[20] = 1;
            for (int c = 0; c < 3; ++c) putFloat(24 + 4 * c, v[c]);
        } else if (key == "skyfog" && numbers(value, 2, &v) && v[0] == float(std::int32_t(v[0])) &&
                   v[1] == float(std::int32_t(v[1]))) {
            // NEAR and FAR are stored as whole numbers, so the condition above takes "100,500" and
            // refuses "100.5,500", which would lose its fraction.
            record[44] = 1;
            putInt(48, std::int32_t(v[0]));
            putInt(52, std::int32_t(v[1]));
        } else if (key == "skyscale" && numbers(value, 1, &v)) {
            putFloat(56, v[0]);
        } else {
            *error = "world settings takes: type=N labels=N background=R,G,B fog=R,G,B skyfog=NEAR,FAR skyscale=F; "
                     "not " + word;
            return false;
        }
    }
    return true;
}

// 0 means that the button is unknown. Validate uses just that and may therefore pass either value
// for down.
std::uint32_t MouseMessage(const std::string& button, bool down) {
    if (button == "left") return down ? engine::kWmLButtonDown : engine::kWmLButtonUp;
    if (button == "right") return down ? engine::kWmRButtonDown : engine::kWmRButtonUp;
    return 0;
}

// How far a pixel's channel may lie from the colour an "expect pixels" names (blending, shading).
constexpr int kPixelTolerance = 24;

// The object kinds "expect object" names, by the engine's object type.
const std::pair<const char*, int> kObjectKinds[] = {
    {"any", -1}, {"plain", 0}, {"model", 1}, {"sprite", 3}, {"camera", 5}, {"particles", 6}, {"grid", 7}, {"canvas", 11},
};

// "KIND" or "KIND:FILE" of "expect object": the type (-1 any) and a part of the object's file name.
bool ParseObjectKind(const std::string& word, int* type, std::string* file) {
    // Without a colon substr(0, npos) gives the whole word. "model:star" is split into type 1 and
    // the file part "star".
    const std::size_t colon = word.find(':');
    const std::string kind = word.substr(0, colon);
    *file = colon == std::string::npos ? std::string() : word.substr(colon + 1);
    // A colon with nothing after it is refused because Check reads an empty file part as "no file
    // asked for", which would match more than the script seems to say.
    if (colon != std::string::npos && file->empty()) return false;
    for (const auto& [name, number] : kObjectKinds)
        if (kind == name) {
            *type = number;
            return true;
        }
    return false;
}

// Four whole numbers from w[i]: a screen box X0 Y0 X1 Y1 (X0 <= X1, Y0 <= Y1).
// A tree item's place "#N", "#N/M", ... (at most eight levels).
bool TreePlace(const std::string& word) {
    // "#1/0" is walked as the parts "1" and "0", which makes two levels. The trailing '/' has to
    // be refused here: after "#1/" the loop would end without seeing the empty last level.
    if (word.size() < 2 || word[0] != '#' || word.back() == '/') return false;
    std::size_t levels = 0;
    for (std::size_t at = 1; at < word.size(); ++levels) {
        const std::size_t end = std::min(word.find('/', at), word.size());
        // Refuses an empty part ("#/1"), more than nine digits, which keeps the number within 32
        // bits, and a character that is no digit. The last test compares with end because the '/'
        // at end is not a digit either but belongs there.
        if (end == at || end - at > 9 || word.find_first_not_of("0123456789", at) < end) return false;
        at = end + 1;
    }
    return levels <= 8;
}

// The kinds of a slot's object the module names ("slotobject").
bool IsSlotObjectKind(const std::string& word) {
    for (const char* kind : {"item", "spell", "buff", "action", "reward", "activity", "technology", "fellow"})
        if (word == kind) return true;
    return false;
}

// A colour "RRGGBB" (hex digits in either case).
bool IsHexColour(const std::string& word) {
    return word.size() == 6 && word.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// What a map draws, as "mapmark" names it: "sign", "sign:TYPE", "dot", "end", "point", "point:N" or
// "point:N:checked".
bool IsMapMark(const std::string& word) {
    const auto number = [](const std::string& n) {
        return !n.empty() && n.size() <= 9 && n.find_first_not_of("0123456789") == std::string::npos;
    };
    if (word == "sign" || word == "dot" || word == "end" || word == "point") return true;
    if (word.compare(0, 5, "sign:") == 0) return number(word.substr(5));
    if (word.compare(0, 6, "point:") != 0) return false;
    const std::string rest = word.substr(6);
    // For "point:3:checked" rest is "3:checked": the number is "3" and what remains must be
    // exactly ":checked". With no colon in rest, substr takes it whole.
    const std::size_t colon = rest.find(':');
    return number(rest.substr(0, colon)) && (colon == std::string::npos || rest.substr(colon) == ":checked");
}

// The box has to be the last four words, so callers also use a false result as "no box was given".
// On failure box may be partly filled. The limits keep later sums of coordinates far from
// overflow.
bool ParseBox(const std::vector<std::string>& w, std::size_t i, std::int64_t box[4]) {
    if (w.size() != i + 4) return false;
    for (int k = 0; k < 4; ++k)
        if (!ParseSigned(w[i + k], &box[k]) || box[k] < -100000 || box[k] > 100000) return false;
    return box[0] <= box[2] && box[1] <= box[3];
}

} // namespace

// Check reads its words by index without testing how many there are, so a form accepted here has
// to match what Check reads. Parse and ParseExpectation both come through here before an
// expectation is used.
bool Scenario::ValidateExpectation(const Action& a, std::string* error) {
    const auto& w = a.words;
    const std::string kind = w.empty() ? std::string() : w[0];
    std::int64_t s = 0;
    // A widget path: a dialog's name, then after dots ids, names or places ("#N", "#R,C", "#N/M"), no blanks.
    const auto path = [&](std::size_t i) {
        // The range test on i stands first, so a branch can ask for path(1) even if the word is
        // not there. A path begins with a dialog's name, which is why a leading '#' is refused
        // along with empty steps and blanks.
        if (i >= w.size() || w[i].empty() || w[i].find_first_of(" \t") != std::string::npos || w[i].front() == '.' ||
            w[i].back() == '.' || w[i].find("..") != std::string::npos || w[i].front() == '#')
            return false;
        const auto number = [](const std::string& n) {
            return !n.empty() && n.size() <= 9 && n.find_first_not_of("0123456789") == std::string::npos;
        };
        // Visits the steps that start with '#'. In "Dlg.List.#2,1" the search finds the dot before
        // '#', and place becomes "2,1".
        for (std::size_t at = w[i].find(".#"); at != std::string::npos; at = w[i].find(".#", at + 1)) {
            const std::size_t end = std::min(w[i].find('.', at + 1), w[i].size());
            const std::string place = w[i].substr(at + 2, end - at - 2);
            // "#N", "#R,C" or a tree's "#N/M/..." (at most 8 levels).
            const char separator = place.find('/') != std::string::npos ? '/' : ',';
            // The list starts with one empty text and a separator adds the next, so "2,1" gives
            // "2" and "1", while "2," leaves an empty last part that number refuses.
            std::vector<std::string> numbers(1);
            for (char c : place)
                if (c == separator) numbers.emplace_back();
                else numbers.back() += c;
            if (numbers.size() > (separator == '/' ? 8u : 2u) ||
                !std::all_of(numbers.begin(), numbers.end(), number))
                return false;
        }
        // "DIALOG@N" names the N-th shown dialog of that name, "NAME@N" below it the N-th widget of that name;
        // "icon#N" a rich text's N-th item icon, "radio#N" its N-th button.
        for (std::size_t at = 0; at < w[i].size();) {
            const std::size_t end = std::min(w[i].find('.', at), w[i].size());
            const std::string step = w[i].substr(at, end - at);
            const std::size_t mark = step.find('@');
            // "Dlg@2" needs a name before the mark and one to nine digits after it. A step may not
            // combine '@' with '#'.
            if (mark != std::string::npos &&
                (mark == 0 || !number(step.substr(mark + 1)) || step.find('#') != std::string::npos))
                return false;
            const std::size_t hash = step.find('#');
            const bool textPlace = (step.compare(0, 5, "icon#") == 0 && number(step.substr(5))) ||
                                   (step.compare(0, 6, "radio#") == 0 && number(step.substr(6)));
            // A '#' at the start of a step was checked by the loop above. Further inside a step it
            // is allowed just for "icon#N" and "radio#N".
            if (hash != std::string::npos && hash != 0 && !textPlace) return false;
            at = end + 1;
        }
        return true;
    };
    // Stays false when no branch knows the kind or the words do not fit its form; both cases end
    // in the one usage text below. The word count comes before the reads of w[2] and beyond in
    // these conditions.
    bool ok = false;
    if (kind == "shown" || kind == "hidden" || kind == "checked" || kind == "unchecked" || kind == "enabled" ||
        kind == "disabled")
        ok = w.size() == 2 && path(1);
    else if (kind == "text" || kind == "contains")
        ok = w.size() == 3 && path(1) && (kind == "text" || !w[2].empty());
    else if (kind == "selected")
        ok = w.size() == 3 && path(1) &&
             ((ParseSigned(w[2], &s) && s >= -1 && s <= 0x7FFFFFFF) || TreePlace(w[2]));
    else if (kind == "modelview")
        ok = (w.size() == 2 || (w.size() == 3 && !w[2].empty())) && path(1);
    else if (kind == "slotframe")
        ok = w.size() == 3 && path(1) && !w[2].empty();
    else if (kind == "slottint")
        ok = w.size() == 3 && path(1) &&
             (w[2] == "none" || w[2] == "unusable" || w[2] == "held" || w[2] == "requirement");
    else if (kind == "slotobject")
        ok = w.size() == 3 && path(1) &&
             (w[2] == "none" || IsSlotObjectKind(w[2]) ||
              (ParseSigned(w[2], &s) && s >= 0 && s <= 0x7FFFFFFF && w[2].find_first_not_of("0123456789") == std::string::npos));
    else if (kind == "colour")
        ok = (w.size() == 3 || (w.size() == 4 && !w[3].empty())) && path(1) && IsHexColour(w[2]);
    else if (kind == "sprite")
        ok = w.size() == 3 && path(1) && !w[2].empty();
    else if (kind == "apart") {
        // Three words are the kind and two paths, the fewest that can be compared with each other.
        ok = w.size() >= 3;
        for (std::size_t i = 1; ok && i < w.size(); ++i) ok = path(i);
    }
    else if (kind == "background")
        ok = w.size() == 3 && path(1) && ParseSigned(w[2], &s) && s >= 0 && s <= 0x7FFFFFFF &&
             w[2].find_first_not_of("0123456789") == std::string::npos;
    else if (kind == "gauge" || kind == "slider")
        ok = w.size() == 3 && path(1) && ParseSigned(w[2], &s) && s >= 0 && s <= 100;
    else if (kind == "top")
        ok = w.size() == 4 && IsObjectName(w[1]) && ParseSigned(w[2], &s) && s >= 0 && s <= 0xFFFF &&
             ParseSigned(w[3], &s) && s >= 0 && s <= 0xFFFF;
    else if (kind == "log" || kind == "nolog")
        ok = w.size() == 2 && !w[1].empty();
    else if (kind == "console")
        ok = w.size() == 3 && !w[1].empty();
    else if (kind == "headlabel" || kind == "hudfx") {
        std::int64_t box[4];
        // The box is optional, but if more words follow they have to form one. Its numbers are
        // dropped here, and Check parses them again.
        ok = (w.size() == 2 || ParseBox(w, 2, box)) && !w[1].empty();
    } else if (kind == "headicon") {
        std::int64_t box[4];
        ok = (w.size() == 2 || ParseBox(w, 2, box)) && ParseSigned(w[1], &s);
    } else if (kind == "headbar") {
        std::int64_t box[4];
        ok = w.size() >= 3 && (w.size() == 3 || ParseBox(w, 3, box)) && ParseSigned(w[1], &s) && ParseSigned(w[2], &s);
    } else if (kind == "noheadbar") {
        std::int64_t box[4];
        ok = w.size() == 1 || ParseBox(w, 1, box);
    } else if (kind == "nohudfx")
        ok = w.size() == 2 && !w[1].empty();
    else if (kind == "debuglines")
        ok = w.size() == 5 && ParseSigned(w[1], &s) && s >= 0 && s <= 255 && ParseSigned(w[2], &s) && s >= 0 &&
             s <= 255 && ParseSigned(w[3], &s) && s >= 0 && s <= 255 && ParseSigned(w[4], &s) && s >= 1;
    else if (kind == "nodebuglines")
        ok = w.size() == 4 && ParseSigned(w[1], &s) && s >= 0 && s <= 255 && ParseSigned(w[2], &s) && s >= 0 &&
             s <= 255 && ParseSigned(w[3], &s) && s >= 0 && s <= 255;
    else if (kind == "tooltip" || kind == "tooltipcontains") {
        std::int64_t box[4];
        ok = (w.size() == 2 || ParseBox(w, 2, box)) && (kind == "tooltip" || !w[1].empty());
    }
    else if (kind == "notooltip")
        ok = w.size() == 1;
    else if (kind == "flying") {
        std::int64_t box[4];
        ok = (w.size() == 2 || ParseBox(w, 2, box)) && IsObjectName(w[1]);
    } else if (kind == "noflying")
        ok = w.size() == 2 && IsObjectName(w[1]);
    else if (kind == "mapmark") {
        std::int64_t box[4];
        ok = w.size() >= 3 && (w.size() == 3 || ParseBox(w, 3, box)) && path(1) && IsMapMark(w[2]);
    } else if (kind == "mapmarks")
        ok = w.size() == 4 && path(1) && IsMapMark(w[2]) && ParseSigned(w[3], &s) && s >= 0 && s <= 100000;
    else if (kind == "sweep")
        ok = w.size() == 3 && path(1) && ParseSigned(w[2], &s) && s >= 0 && s <= 100;
    else if (kind == "pixels" || kind == "nopixels") {
        std::int64_t box[4];
        // ParseBox insists that the box is at the end of its list, but here a colour and perhaps a
        // count follow. So words 1 to 4 are copied out first; min keeps the range valid when the
        // line has fewer words.
        const std::vector<std::string> corners(w.begin() + 1, w.begin() + std::min<std::size_t>(w.size(), 5));
        // The corners must not be negative because Check reads pixels from them directly; the far
        // edges it limits to the frame itself.
        ok = w.size() == (kind == "pixels" ? 7u : 6u) && ParseBox(corners, 0, box) && box[0] >= 0 && box[1] >= 0 &&
             IsHexColour(w[5]) && (kind == "nopixels" || (ParseSigned(w[6], &s) && s >= 1));
    } else if (kind == "object" || kind == "noobject") {
        int type = 0;
        std::string file;
        float f = 0;
        // f is overwritten by each ParseFloat, so the closing f >= 0 looks at the last one, the
        // radius. COUNT is allowed for "object" and must be at least 1; absence is what "noobject"
        // is for.
        ok = (w.size() == 6 || (kind == "object" && w.size() == 7 && ParseSigned(w[6], &s) && s >= 1)) &&
             ParseObjectKind(w[1], &type, &file) && ParseFloat(w[2], &f) && ParseFloat(w[3], &f) &&
             ParseFloat(w[4], &f) && ParseFloat(w[5], &f) && f >= 0;
    }
    else if (kind == "sent") {
        if (w.size() < 2) {
            *error = "expect sent needs a game message id";
            return false;
        }
        // Checks the id and fields as a message of class 6, the same class Check builds for
        // comparison. It returns directly, so that the field's own error is not replaced by the
        // usage text.
        return BuildMessage(w, 1, 6, true, nullptr, error);
    }
    if (!ok)
        *error = "expect needs: shown|hidden|enabled|disabled|checked|unchecked PATH | text PATH TEXT | contains PATH TEXT | "
                 "selected PATH ROW|#N[/M...] | modelview PATH [FILE] | slotframe PATH FILE | slottint PATH none|unusable|held|requirement | "
                 "slotobject PATH none|KIND|ID | colour PATH RRGGBB [TEXT] | background PATH STYLE | sprite PATH none|FILE | apart PATH PATH... | gauge PATH PERCENT | slider PATH PERCENT | top DIALOG X Y | sent ID [FIELD...] | log TEXT | nolog TEXT | console NAME VALUE | "
                 "headlabel TEXT [X0 Y0 X1 Y1] | headicon STYLE [X0 Y0 X1 Y1] | headbar CURRENT TOTAL [X0 Y0 X1 Y1] | noheadbar [X0 Y0 X1 Y1] | "
                 "hudfx NAME [X0 Y0 X1 Y1] | nohudfx NAME | debuglines R G B MIN | nodebuglines R G B | "
                 "object KIND[:FILE] X Y Z R [COUNT] | noobject KIND[:FILE] X Y Z R | tooltip TEXT [X0 Y0 X1 Y1] | "
                 "tooltipcontains TEXT [X0 Y0 X1 Y1] | notooltip | flying DIALOG [X0 Y0 X1 Y1] | noflying DIALOG | "
                 "mapmark PATH WHAT [X0 Y0 X1 Y1] | mapmarks PATH WHAT COUNT | sweep PATH PERCENT | "
                 "pixels X0 Y0 X1 Y1 RRGGBB MIN | nopixels X0 Y0 X1 Y1 RRGGBB";
    return ok;
}

// Runs twice for an action: when Parse reads the line and again when Run is about to carry it out.
// Run therefore converts words with strtoul, atoi and strtof without testing them, and a form
// loosened here needs a matching look at Run.
bool Scenario::Validate(const Action& a, std::string* error) {
    const auto& w = a.words;
    std::uint64_t u = 0;
    std::int64_t s = 0;
    if (a.verb == "expect") return ValidateExpectation(a, error);
    if (a.verb == "message") {
        if (w.empty() || !ParseUnsigned(w[0], &u) || u > 0xFFFFFFFFu) {
            *error = "message without a valid class";
            return false;
        }
        return BuildMessage(w, 1, std::uint32_t(u), false, nullptr, error);
    }
    // A game action names no class: 7 is fixed, and its first word is the message id.
    if (a.verb == "game") return BuildMessage(w, 0, 7, true, nullptr, error);
    if (a.verb == "console") {
        if (w.empty()) {
            *error = "console without a line";
            return false;
        }
        return true;
    }
    if (a.verb == "key") {
        // KeyCode answers 0 for a name it does not know, so that one test covers unknown names and
        // the code 0.
        if (w.size() != 2 || (w[0] != "down" && w[0] != "up" && w[0] != "press") || KeyCode(w[1]) == 0) {
            *error = "key needs down|up|press and a virtual-key code or name";
            return false;
        }
        return true;
    }
    if (a.verb == "command") {
        bool ok = !w.empty();
        // ok is carried through the loop, so one bad word is enough to refuse the line. An empty
        // list is refused before it by the first test.
        for (const std::string& word : w) ok = ok && ParseUnsigned(word, &u) && u <= 0xFFFFFFFFu;
        if (!ok) {
            *error = "command needs a command id and the ids held with it";
            return false;
        }
        return true;
    }
    if (a.verb == "char") {
        if (w.size() != 1 || !ParseUnsigned(w[0], &u)) {
            *error = "char needs a character code";
            return false;
        }
        return true;
    }
    if (a.verb == "mouse") {
        // The two forms are "move X Y" with three words and "down left X Y" with four. X and Y are
        // the last two words in both, so they are read from the back once the form is accepted; an
        // empty list does not get as far as w.size() - 2.
        const bool move = !w.empty() && w[0] == "move";
        const bool button = w.size() == 4 && (w[0] == "down" || w[0] == "up") && MouseMessage(w[1], true);
        if (!((move && w.size() == 3) || button) || !ParseSigned(w[w.size() - 2], &s) || !ParseSigned(w.back(), &s)) {
            *error = "mouse needs: move X Y | down|up left|right X Y";
            return false;
        }
        return true;
    }
    if (a.verb == "wheel") {
        if (w.size() != 3 || !ParseSigned(w[0], &s) || !ParseSigned(w[1], &s) || !ParseSigned(w[2], &s)) {
            *error = "wheel needs DELTA X Y";
            return false;
        }
        return true;
    }
    if (a.verb == "step") {
        if (w.size() != 1 || !ParseUnsigned(w[0], &u) || u > 0xFFFFFFFFu) {
            *error = "step needs milliseconds";
            return false;
        }
        return true;
    }
    if (a.verb == "wait") {
        // Both ends are included: 1 and 60000 are accepted, 0 and 60001 are not.
        if (w.size() != 1 || !ParseUnsigned(w[0], &u) || u < 1 || u > 60000) {
            *error = "wait needs 1 to 60000 milliseconds";
            return false;
        }
        return true;
    }
    if (a.verb == "screenshot") {
        if (w.size() != 1) {
            *error = "screenshot needs a file name";
            return false;
        }
        return true;
    }
    if (a.verb == "hold" || a.verb == "release") {
        if (w.size() != 1 || !ParseUnsigned(w[0], &u) || u > 0xFFFFFFFFu) {
            *error = a.verb + " needs a command id";
            return false;
        }
        return true;
    }
    if (a.verb == "world") {
        float f = 0;
        if (!w.empty() && w[0] == "settings") {
            // A scratch buffer: the verdict and the error text are what is wanted, and Run builds
            // the record anew.
            std::uint8_t record[kWorldSettingsBytes];
            return BuildWorldSettings(w, 1, record, error);
        }
        const bool ok = (w.size() == 2 && w[0] == "progress" && ParseFloat(w[1], &f)) ||
                        (w.size() == 1 && (w[0] == "enter" || w[0] == "exit"));
        if (!ok) {
            *error = "world needs: progress PERCENT | enter | exit | settings KEY=VALUE...";
            return false;
        }
        return true;
    }
    if (a.verb == "render") {
        if (w.size() != 2 || w[0] != "status" || !ParseUnsigned(w[1], &u) || u > 0xFFFFFFFFu) {
            *error = "render needs: status VALUE";
            return false;
        }
        return true;
    }
    // First group of object forms, told by the second word. An "object" line that does not match
    // goes on to the tests further down, so the order of these blocks decides which usage text a
    // wrong line gets.
    if (a.verb == "object" && w.size() >= 2 && IsObjectName(w[0]) &&
        (w[1] == "flags" || w[1] == "kind" || w[1] == "remove" || w[1] == "modelkey" || w[1] == "effect")) {
        // "flags" takes a group from 0 to 3, which Run uses as an array index without another
        // test.
        bool ok = true;
        if (w[1] == "flags") ok = w.size() == 4 && ParseUnsigned(w[2], &u) && u < 4 && ParseUnsigned(w[3], &u) &&
                                  u <= 0xFFFFFFFFu;
        else if (w[1] == "kind") ok = w.size() == 3 && ParseUnsigned(w[2], &u) && u <= 0xFFFFFFFFu;
        else if (w[1] == "remove") ok = w.size() == 2;
        else if (w[1] == "modelkey") ok = w.size() == 3 && !w[2].empty();
        else
            for (std::size_t i = 2; ok && i < w.size(); ++i) ok = PutField(nullptr, w[i], error);
        if (!ok) {
            // PutField has already given the exact reason for a wrong effect field, so the general
            // text is set just when there is none yet. This relies on error being empty when
            // Validate is called.
            if (error->empty())
                *error = "object needs: NAME flags GROUP VALUE | NAME kind K | NAME remove | NAME modelkey KEY | "
                         "NAME effect FIELD...";
            return false;
        }
        return true;
    }
    if (a.verb == "datablock") {
        // u is reused, so each number's limit has to be tested right after its own parse. An even
        // number of hex digits is needed because Run turns them into bytes two at a time.
        const bool ok = w.size() == 3 && ParseUnsigned(w[0], &u) && u <= 0xFFFFFFFFu && ParseUnsigned(w[1], &u) &&
                        u <= 0xFFFFFFFFu && w[2].size() % 2 == 0 &&
                        w[2].find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        if (!ok) {
            *error = "datablock needs: INDEX TAG HEXBYTES";
            return false;
        }
        return true;
    }
    // "object ahead DISTANCE" is kept out here and handled near the end; the other forms are
    // accepted or refused in this block.
    if (a.verb == "object" && !(w.size() == 2 && w[0] == "ahead")) {
        float f = 0;
        bool ok = w.size() >= 2 && IsObjectName(w[0]);
        // The index of the first word that must be a number: 2 for "at X Y Z", 3 for "socket NAME
        // X Y Z" because the name comes first. For "file" it is 3, equal to the word count, so no
        // word is parsed.
        std::size_t numbers = 0;
        if (ok && w[1] == "at" && w.size() == 5)
            numbers = 2;
        else if (ok && w[1] == "box" && w.size() == 5)
            numbers = 2;
        else if (ok && w[1] == "socket" && w.size() == 6 && !w[2].empty())
            numbers = 3;
        else if (ok && w[1] == "color" && w.size() == 6)
            numbers = 2;
        else if (ok && w[1] == "file" && w.size() == 3 && !w[2].empty())
            numbers = 3;
        else
            ok = false;
        for (std::size_t i = numbers; ok && i < w.size(); ++i) ok = ParseFloat(w[i], &f);
        if (!ok) {
            *error = "object needs: NAME at X Y Z | NAME box HX HY HZ | NAME socket SOCKET X Y Z | "
                     "NAME color R G B A | NAME file MODELFILE";
            return false;
        }
        return true;
    }
    if (a.verb == "player") {
        float f = 0;
        // Three words are a place and one word is an object's name. Whether an object of that name
        // exists shows when the action runs, since earlier actions create them.
        const bool point = w.size() == 3 && ParseFloat(w[0], &f) && ParseFloat(w[1], &f) && ParseFloat(w[2], &f);
        if (!point && (w.size() != 1 || !IsObjectName(w[0]))) {
            *error = "player needs X Y Z or an object name";
            return false;
        }
        return true;
    }
    if (a.verb == "quit") return true;
    if (a.verb == "object") {
        float d = 0;
        // The blocks above have dealt with the other object forms, so what is left to find out
        // here is whether DISTANCE is a number.
        if (w.size() != 2 || w[0] != "ahead" || !ParseFloat(w[1], &d)) {
            *error = "object needs: ahead DISTANCE";
            return false;
        }
        return true;
    }
    if (a.verb == "effect") {
        // An effect may have no fields at all; the message is then empty.
        for (const std::string& field : w)
            if (!PutField(nullptr, field, error)) return false;
        return true;
    }
    *error = "unknown action: " + a.verb;
    return false;
}

// For a single expectation outside a script, written without "at FRAME". number is the line a
// later failure names. action is already filled when ValidateExpectation refuses it, so it must
// not be used after false.
bool Scenario::ParseExpectation(const std::string& line, int number, Action& action, std::string* error) {
    bool ok = true;
    // A line feed or ';' that makes the console parser see more than one statement is refused, as
    // is "expect" without a word after it.
    const auto statements = HostConsole::Parse(line, &ok);
    if (!ok || statements.size() != 1 || statements[0].size() < 2 || statements[0][0] != "expect") {
        *error = "expected 'expect WHAT ...'";
        return false;
    }
    action.verb = "expect";
    action.words.assign(statements[0].begin() + 1, statements[0].end());
    action.line = number;
    return ValidateExpectation(action, error);
}

// Takes effect for the fields parsed or written from now on. Scripts read earlier had their "item"
// fields accepted unchecked, and Run validates them again before writing.
void Scenario::SetItemWriter(ItemWriter writer) {
    g_itemWriter = writer;
}

bool Scenario::Parse(const std::string& text) {
    // Drops what an earlier text left in these lists, so that old actions and failures are not
    // mixed with new ones. name_ is not touched, because Load sets it just before this call.
    errors_.clear();
    startup_.clear();
    atFrame_.clear();
    onSent_.clear();
    allowedLog_.clear();
    failures_.clear();
    checkedLines_.clear();
    sentMark_ = 0;
    clock_ = Clock::kUnstated;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        // '#' starts a comment when it is the first character after blanks; further along a line
        // it is part of a word.
        if (first == std::string::npos || line[first] == '#') continue;
        bool ok = true;
        // The console parser splits at ';' and handles quotes. A scenario line has to come out as
        // a single statement, apart from console lines, which may hold several.
        auto statements = HostConsole::Parse(line, &ok);
        if (!ok || statements.size() != 1) {
            // ';' belongs to console lines; join the statements back for those.
            if (ok && !statements.empty() && statements[0].size() >= 3 && statements[0][2] == "console") {
                // Example: at 5 console a b; c d arrives as two statements. rest becomes "a b; c
                // d", and the line goes on as the four words at, 5, console and that text.
                std::vector<std::string> joined = statements[0];
                std::string rest;
                for (std::size_t i = 3; i < joined.size(); ++i) rest += (rest.empty() ? "" : " ") + joined[i];
                for (std::size_t k = 1; k < statements.size(); ++k) {
                    rest += ";";
                    for (const auto& word : statements[k]) rest += " " + word;
                }
                // Keeps AT, FRAME and the verb and adds the console text as one word, so the
                // joining step further down finds nothing left to join.
                joined.resize(3);
                joined.push_back(rest);
                statements = {joined};
            } else {
                errors_.push_back("line " + std::to_string(number) + ": unreadable (quotes or ';')");
                continue;
            }
        }
        const auto& words = statements[0];
        std::uint64_t n = 0;
        if (words[0] == "frames") {
            if (words.size() != 2 || !ParseUnsigned(words[1], &n))
                errors_.push_back("line " + std::to_string(number) + ": frames needs a count");
            else
                frames_ = n;
            continue;
        }
        if (words[0] == "clock") {
            if (words.size() != 2 || (words[1] != "fixed" && words[1] != "real"))
                errors_.push_back("line " + std::to_string(number) + ": clock needs fixed or real");
            else
                clock_ = words[1] == "fixed" ? Clock::kFixed : Clock::kReal;
            continue;
        }
        // The parser has removed the quotes, so words that hold a blank get them back. Without
        // them Execute would split such a word into several when Attach runs the line.
        if (words[0] == "startup") {
            if (words.size() < 2) {
                errors_.push_back("line " + std::to_string(number) + ": startup needs a console line");
                continue;
            }
            std::string console;
            for (std::size_t i = 1; i < words.size(); ++i)
                console += (console.empty() ? "" : " ") +
                           (words[i].find(' ') != std::string::npos ? "\"" + words[i] + "\"" : words[i]);
            startup_.push_back(console);
            continue;
        }
        // The number is a frame for "at" and the id of a sent game message for "on". At least
        // three words are needed, since words[2] is the verb.
        if ((words[0] != "at" && words[0] != "on") || words.size() < 3 || !ParseUnsigned(words[1], &n)) {
            errors_.push_back("line " + std::to_string(number) + ": expected 'at FRAME ACTION' or 'on ID ACTION'");
            continue;
        }
        Action action;
        action.verb = words[2];
        action.words.assign(words.begin() + 3, words.end());
        action.line = number;
        // Run passes just the first word to the console, so several are joined into one here, with
        // quotes put back round those that hold a blank.
        if (action.verb == "console" && action.words.size() > 1) {
            std::string joined;
            for (const auto& word : action.words)
                joined +=
                    (joined.empty() ? "" : " ") + (word.find(' ') != std::string::npos ? "\"" + word + "\"" : word);
            action.words = {joined};
        }
        std::string error;
        // A bad line adds its error and is left out, and reading goes on, so one pass reports the
        // faults of the whole script.
        if (!Validate(action, &error)) {
            errors_.push_back("line " + std::to_string(number) + ": " + error);
            continue;
        }
        // "on" is refused for expectations because replies go through Run, which does not check
        // them; the check would silently not take place.
        if (action.verb == "expect" && words[0] != "at") {
            errors_.push_back("line " + std::to_string(number) + ": an expectation needs 'at FRAME'");
            continue;
        }
        // A log text the script expects is also excused in Finish, where a line that looks like
        // trouble would otherwise count as a problem. Validate has made sure that words[1] is
        // there.
        if (action.verb == "expect" && action.words[0] == "log") allowedLog_.push_back(action.words[1]);
        if (words[0] == "at")
            atFrame_.emplace(n, action);
        else
            onSent_.emplace(std::uint32_t(n), action);
    }
    // False when at least one line was refused. The good lines are stored even then, so the caller
    // decides whether to go on with them.
    return errors_.empty();
}

bool Scenario::Load(const std::string& path) {
    // The path is the caller's (the working folder's), not one of the client folder.
    std::string text;
    std::error_code ec;
    // Made absolute against the working folder before ReadWholeFile sees it. The error_code form
    // reports a failure through ec instead of throwing.
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec || !platform::ReadWholeFile(absolute.string(), text)) {
        errors_ = {"cannot read " + path};
        return false;
    }
    // The file name without its folder begins the failure texts (see Where) and is how the
    // scenario recognises its own lines in the log. It has to be set before the checks run.
    name_ = std::filesystem::path(path).filename().string();
    return Parse(text);
}

// Startup lines run here at once, before the callbacks are installed. Both callbacks hold this,
// and the frame hook holds the host by reference, so neither may go away while the host still
// calls them.
void Scenario::Attach(EngineHost& host) {
    for (const auto& line : startup_) host.Console().Execute(line);
    host.SetSentObserver([this](const SentMessage& sent) {
        // Only game messages, class 6, have an id that "on" lines can match; others are ignored.
        // Matching actions are merely queued here, and the frame hook runs them, so nothing is
        // carried out in the middle of the client's sending.
        if (sent.engineClass != 6) return;
        auto range = onSent_.equal_range(sent.gameId);
        for (auto it = range.first; it != range.second; ++it) pendingReplies_.push_back(it->second);
    });
    host.SetFrameHook([this, &host](std::uint64_t frame) {
        std::vector<Action> replies;
        // The swap empties the queue before the replies run. A reply may make the client send
        // again, which queues more: these then wait for the next frame, and the loop does not walk
        // a vector that grows under it.
        replies.swap(pendingReplies_);
        // Replies to earlier messages run before the actions of this frame, so the frame's
        // expectations see their effect on the host.
        for (const auto& action : replies) Run(host, action);
        auto range = atFrame_.equal_range(frame);
        for (auto it = range.first; it != range.second; ++it) {
            // Expectations are sent to Check instead of Run, because Run has no way to record a
            // failure in this scenario.
            if (it->second.verb != "expect") {
                Run(host, it->second);
                continue;
            }
            std::string failure;
            if (!Check(host, it->second, &failure)) {
                // Kept for Finish and also logged, so it shows where it happened. The text starts
                // with the script's name and line, which lets the log checks pass over it.
                failures_.push_back(failure);
                host.Log(failure);
            }
        }
    });
}

// Returns a reader the caller has to release, or null with the reason in error. Named objects are
// resolved through host now, so an object has to exist when its message is made and not when the
// script is read.
engine::MessageReader* Scenario::MakeMessage(EngineHost& host, const Action& a, std::string* error) {
    if (a.verb != "message" && a.verb != "game") {
        *error = "no message: " + a.verb;
        return nullptr;
    }
    const auto& w = a.words;
    engine::MessageWriter* writer = NewMessageWriter();
    // "message" has its class in w[0] and fields from w[1]; "game" starts with the message id at
    // w[0] under the fixed class 7. If building stops at a wrong field, the half-written writer
    // gives no reader.
    const bool made =
        a.verb == "message"
            ? !w.empty() &&
                  BuildMessage(w, 1, std::uint32_t(std::strtoul(w[0].c_str(), nullptr, 0)), false, writer, error, &host)
            : BuildMessage(w, 0, 7, true, writer, error, &host);
    engine::MessageReader* reader = made ? writer->ToReader() : nullptr;
    // Released on both paths, made or not. ToReader comes first, since the writer is not to be
    // used after this.
    writer->Release();
    return reader;
}

// True means the action was accepted and carried out as far as the host allowed. A refusal is
// logged as "Scenario line N: ...", which IsTroubleLine treats as trouble, so it also comes up in
// Finish.
bool Scenario::Run(EngineHost& host, const Action& a) {
    std::string error;
    if (!Validate(a, &error)) {
        host.Log("Scenario line " + std::to_string(a.line) + ": " + error);
        return false;
    }
    const auto& w = a.words;
    if (a.verb == "expect") {
        return true; // checked by the attached scenario (Check)
    } else if (a.verb == "message" || a.verb == "game") {
        engine::MessageReader* reader = MakeMessage(host, a, &error);
        if (!reader) {
            host.Log("Scenario line " + std::to_string(a.line) + ": " + error);
            return false;
        }
        // MakeMessage handed over a reference, which is given back once the message is queued.
        host.QueueToClient(reader);
        reader->Release();
    } else if (a.verb == "console") {
        host.Console().Execute(w[0]);
    } else if (a.verb == "key") {
        const std::uint32_t vk = KeyCode(w[1]);
        // "press" passes both tests and gives a key down followed by a key up; "down" passes the
        // first alone and "up" the second alone.
        if (w[0] != "up") host.KeyDown(vk);
        if (w[0] != "down") host.KeyUp(vk);
    } else if (a.verb == "command") {
        // The first id is the command itself, the others are those held with it: "command 5 7 8"
        // sends 5 with 7 and 8 held.
        std::vector<std::uint32_t> held;
        for (std::size_t i = 1; i < w.size(); ++i)
            held.push_back(std::uint32_t(std::strtoul(w[i].c_str(), nullptr, 0)));
        host.Command(std::uint32_t(std::strtoul(w[0].c_str(), nullptr, 0)), held);
    } else if (a.verb == "char") {
        host.Char(std::uint32_t(std::strtoul(w[0].c_str(), nullptr, 0)));
    } else if (a.verb == "mouse") {
        // X and Y are the last two words of both forms, as in Validate.
        const int x = std::atoi(w[w.size() - 2].c_str()), y = std::atoi(w.back().c_str());
        host.Mouse(w[0] == "move" ? engine::kWmMouseMove : MouseMessage(w[1], w[0] == "down"), x, y);
    } else if (a.verb == "wheel") {
        // The script writes DELTA X Y, but Mouse takes the place first and the delta last, so the
        // words are passed as 1, 2, 0.
        host.Mouse(engine::kWmMouseWheel, std::atoi(w[1].c_str()), std::atoi(w[2].c_str()), std::atoi(w[0].c_str()));
    } else if (a.verb == "step") {
        host.StepClock(std::uint32_t(std::strtoul(w[0].c_str(), nullptr, 0)));
    } else if (a.verb == "wait") {
        host.WaitForWebAnswers(std::uint32_t(std::strtoul(w[0].c_str(), nullptr, 0)));
    } else if (a.verb == "screenshot") {
        host.SavePresentedScreenshot(w[0]);
    } else if (a.verb == "hold" || a.verb == "release") {
        host.HoldCommand(std::uint32_t(std::strtoul(w[0].c_str(), nullptr, 0)), a.verb == "hold");
    } else if (a.verb == "player" && w.size() == 3) {
        const engine::LTVector at{std::strtof(w[0].c_str(), nullptr), std::strtof(w[1].c_str(), nullptr),
                                  std::strtof(w[2].c_str(), nullptr)};
        // Moves the local player when there is one. Otherwise an object is created for it, with
        // the socket added at creation only, so a later "player X Y Z" does not add a second one.
        if (HostObject* player = host.localPlayer ? host.Object(host.localPlayer) : nullptr) {
            player->position = at;
        } else {
            engine::ObjectCreateRecord record;
            record.objectType = 1;
            record.position = at;
            host.localPlayer = host.CreateObject(record);
            // The follow camera circles this socket of the player's model.
            if (HostObject* player = host.Object(host.localPlayer))
                player->sockets.push_back({"controlcamera", engine::LTVector{0, 150, 0}});
        }
    } else if (a.verb == "world") {
        if (w[0] == "settings") {
            std::uint8_t record[kWorldSettingsBytes];
            // The result is not looked at because Validate accepted the same words at the top of
            // this function.
            BuildWorldSettings(w, 1, record, &error);
            engine::MessageWriter* writer = NewMessageWriter();
            // A message of class 14 in 32 bits, followed by the whole record: 76 bytes are 608
            // bits.
            writer->PutBits(14, 32);
            writer->PutData(record, kWorldSettingsBytes * 8);
            engine::MessageReader* reader = writer->ToReader();
            writer->Release();
            host.QueueToClient(reader);
            reader->Release();
        } else if (engine::IClientShell* shell = host.Shell()) {
            // Reached when the client shell exists. Without one the action does nothing and still
            // counts as done.
            if (w[0] == "progress")
                shell->OnLoadingProgress(std::strtof(w[1].c_str(), nullptr));
            else if (w[0] == "enter")
                shell->OnEnterWorld();
            else
                shell->OnExitWorld();
        }
    } else if (a.verb == "object" && w.size() >= 2 &&
               (w[1] == "flags" || w[1] == "kind" || w[1] == "remove" || w[1] == "modelkey" || w[1] == "effect")) {
        const engine::HOBJECT object = host.NamedObject(w[0]);
        // The name may be unknown, or the object behind its handle may be gone; both end in the
        // log line below instead of a null access.
        HostObject* o = object != engine::kNullObject ? host.Object(object) : nullptr;
        if (!o) {
            host.Log("Scenario line " + std::to_string(a.line) + ": no object " + w[0]);
            return false;
        }
        if (w[1] == "flags") {
            // Validate limits the group to 0 to 3. Bit 0 of group 0 is the one Check looks at for
            // visibility, so "NAME flags 0 0" takes an object out of the reach of "expect object".
            o->flags[std::strtoul(w[2].c_str(), nullptr, 0)] = std::uint32_t(std::strtoul(w[3].c_str(), nullptr, 0));
        } else if (w[1] == "kind") {
            o->kind = std::uint32_t(std::strtoul(w[2].c_str(), nullptr, 0));
        } else if (w[1] == "remove") {
            // o points into the deleted object after this and must not be used again; the branch
            // ends here.
            host.DeleteObject(object);
        } else if (w[1] == "modelkey") {
            if (engine::IClientShell* shell = host.Shell()) shell->OnModelKeyNotify(object, w[2].c_str());
        } else {
            engine::MessageWriter* writer = NewMessageWriter();
            // The fields were checked by Validate, but here they are written for real with the
            // host, so "obj:NAME" resolves to the object's present handle.
            for (std::size_t i = 2; i < w.size(); ++i) PutField(writer, w[i], &error, &host);
            engine::MessageReader* reader = writer->ToReader();
            writer->Release();
            host.SpecialEffectMessage(object, reader);
            reader->Release();
        }
    } else if (a.verb == "datablock") {
        HostClient::DataBlock block;
        block.tag = std::uint32_t(std::strtoul(w[1].c_str(), nullptr, 0));
        // Two hex digits make a byte: "0aff" becomes 10 and 255. The block replaces an earlier one
        // stored under the same index.
        for (std::size_t i = 0; i + 1 < w[2].size(); i += 2)
            block.bytes.push_back(std::uint8_t(std::strtoul(w[2].substr(i, 2).c_str(), nullptr, 16)));
        host.Interfaces().client.dataBlocks[std::uint32_t(std::strtoul(w[0].c_str(), nullptr, 0))] = block;
    } else if (a.verb == "object" && !(w.size() == 2 && w[0] == "ahead")) {
        const auto number = [&](std::size_t i) { return std::strtof(w[i].c_str(), nullptr); };
        engine::HOBJECT object = host.NamedObject(w[0]);
        HostObject* o = object != engine::kNullObject ? host.Object(object) : nullptr;
        // "at" is the one form that may create the object. The other forms change an existing one,
        // so "at" has to come first in a script.
        if (!o && w[1] != "at") {
            host.Log("Scenario line " + std::to_string(a.line) + ": no object " + w[0]);
            return false;
        }
        if (w[1] == "at") {
            // The first "at" creates the object and gives it the name; a later one with the same
            // name finds it and just moves it.
            if (!o) {
                engine::ObjectCreateRecord record;
                record.objectType = 1;
                object = host.CreateObject(record);
                host.NameObject(w[0], object);
                o = host.Object(object);
            }
            if (o) o->position = engine::LTVector{number(2), number(3), number(4)};
        } else if (w[1] == "box") {
            o->extent = engine::LTVector{number(2), number(3), number(4)};
        } else if (w[1] == "color") {
            // The colour is stored together with the marker flag; the four numbers are red, green,
            // blue and alpha in w[2] to w[5].
            o->marker = true;
            for (int i = 0; i < 4; ++i) o->color[i] = number(2 + i);
        } else if (w[1] == "file") {
            // The file name has to be set first, because IsFigure is asked about the object with
            // its new file.
            o->fileName = w[2];
            if (HostFigure::IsFigure(*o)) HostFigure::GiveSockets(*o);
        } else {
            const engine::LTVector offset{number(3), number(4), number(5)};
            auto it =
                std::find_if(o->sockets.begin(), o->sockets.end(), [&](const auto& s) { return s.first == w[2]; });
            // A socket that is already there gets the new offset; adding it again would leave two
            // of the same name, and a search from the front would still find the old one.
            if (it != o->sockets.end())
                it->second = offset;
            else
                o->sockets.emplace_back(w[2], offset);
        }
    } else if (a.verb == "player") {
        const engine::HOBJECT object = host.NamedObject(w[0]);
        if (object == engine::kNullObject) {
            host.Log("Scenario line " + std::to_string(a.line) + ": no object " + w[0]);
            return false;
        }
        // Only the handle is taken over. The object keeps its place, and unlike the "X Y Z" form
        // nothing is added to its sockets.
        host.localPlayer = object;
    } else if (a.verb == "render") {
        host.Interfaces().client.renderStatus = std::uint32_t(std::strtoul(w[1].c_str(), nullptr, 0));
    } else if (a.verb == "quit") {
        host.RequestQuit("scenario quit");
    } else if (a.verb == "object") {
        // Replaces the object that "obj:@" and a plain "effect" refer to, so effects belong after
        // the "object ahead" they are meant for.
        g_currentObject = host.SpawnAhead(std::strtof(w[1].c_str(), nullptr));
    } else if (a.verb == "effect") {
        engine::MessageWriter* writer = NewMessageWriter();
        for (const std::string& field : w) PutField(writer, field, &error, &host);
        engine::MessageReader* reader = writer->ToReader();
        writer->Release();
        host.SpecialEffectMessage(g_currentObject, reader);
        reader->Release();
    }
    return true;
}

// The text "NAME line N" is also what the log checks in Check and Finish look for to skip the
// scenario's own lines. A change of this form has to be made there as well.
std::string Scenario::Where(const Action& action) const {
    return name_ + " line " + std::to_string(action.line);
}

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Whether the first `bits` bits of two bit streams (packed from bit 0 of byte 0) agree.
bool SameLeadingBits(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, std::size_t bits) {
    // Bit i is in byte i / 8 at position i % 8, so bit 10 is bit 2 of byte 1. Bits past the end of
    // a stream read as 0, so a caller that cares about the length has to compare it first, as
    // Check does.
    for (std::size_t i = 0; i < bits; ++i) {
        const bool x = i / 8 < a.size() && (a[i / 8] >> (i % 8)) & 1;
        const bool y = i / 8 < b.size() && (b[i / 8] >> (i % 8)) & 1;
        if (x != y) return false;
    }
    return true;
}

// The guide label that hides a head label line whose point (its centre, its top) is (x, y): the label's box
// or one of its arrows lying over the line's middle. Empty when the line is in sight (or no guide label
// shows). The line is taken as 16 pixels wide round its centre and 12 high, the smallest name.
std::string GuideLabelOver(EngineHost& host, long long x, long long y) {
    // The label's own box is tried first, then its arrows. The first one that covers the point is
    // named in the failure.
    static const char* const kParts[] = {
        "DlgGuideLabel",
        "DlgGuideLabel.DlgGuideLabel_PicPointPic00",
        "DlgGuideLabel.DlgGuideLabel_PicPointPic01",
        "DlgGuideLabel.DlgGuideLabel_PicPointPic02",
        "DlgGuideLabel.DlgGuideLabel_PicPointPic03",
        "DlgGuideLabel.DlgGuideLabel_PicPointPic04",
        "DlgGuideLabel.DlgGuideLabel_PicPointPic05",
        "DlgGuideLabel.DlgGuideLabel_PicPointPic06",
        "DlgGuideLabel.DlgGuideLabel_PicPointPic07",
    };
    for (const char* part : kParts) {
        std::string answer;
        // A part that cannot be asked for or is hidden covers nothing, so it is passed over and
        // not reported as an error.
        if (!host.AskHud(std::string("rect ") + part, answer) || answer == "hidden") continue;
        std::istringstream in(answer);
        long long bx = 0, by = 0, bw = 0, bh = 0;
        if (!(in >> bx >> by >> bw >> bh)) continue;
        // The line spans x - 8 to x + 8 and y to y + 12. With a label at 100,50 of 60x20, a line
        // at 90,60 ends at 98 and is apart, while one at 95,60 reaches 103 and is covered.
        // Touching edges count as apart.
        const bool apart = x + 8 <= bx || x - 8 >= bx + bw || y + 12 <= by || y >= by + bh;
        if (!apart) return std::string(part) + " at " + std::to_string(bx) + "," + std::to_string(by) + " " +
                           std::to_string(bw) + "x" + std::to_string(bh);
    }
    return std::string();
}

} // namespace

// The words must have passed ValidateExpectation, as they are read by index without a test. Most
// kinds ask the HUD a question in text form and compare its answer; a refused question leaves the
// reason in answer, which becomes the "found" part of the failure.
bool Scenario::Check(EngineHost& host, const Action& a, std::string* failure) {
    // Noted before the outcome is known, so Finish can tell an expectation that failed from one
    // whose frame did not come.
    checkedLines_.push_back(a.line);
    const auto& w = a.words;
    const std::string& kind = w[0];
    // Writes the failure text and returns false, so that a check can end with "return fail(...)".
    const auto fail = [&](const std::string& expected, const std::string& found) {
        *failure = Where(a) + ": expected " + expected + ", found " + found;
        return false;
    };
    std::string answer;
    if (kind == "shown" || kind == "hidden") {
        if (!host.AskHud("shown " + w[1], answer)) {
            // A dialog that was never made is not on the screen.
            if (kind == "hidden" && w[1].find('.') == std::string::npos && answer == "no dialog " + w[1]) return true;
            // Nor is the N-th of fewer shown dialogs of a name.
            if (kind == "hidden" && w[1].find('.') == std::string::npos && w[1].find('@') != std::string::npos &&
                answer.compare(0, 16, "no shown dialog ") == 0)
                return true;
            return fail(w[1] + " " + kind, answer);
        }
        // For "hidden", a false answer from AskHud passes only in the two cases above, for a bare
        // dialog name. A widget path with a dot under a missing dialog is a failure, as the path
        // may simply be mistyped.
        const bool shown = answer == "1";
        return shown == (kind == "shown") ? true : fail(w[1] + " " + kind, shown ? "shown" : "hidden");
    }
    if (kind == "text" || kind == "contains") {
        // "text" asks for the widget's own text and needs it to be equal; "contains" asks for
        // "alltext" and searches in it. An empty expected text is therefore useful with "text"
        // alone.
        if (!host.AskHud((kind == "text" ? "text " : "alltext ") + w[1], answer)) return fail(w[1] + " " + kind, answer);
        if (kind == "text" ? answer == w[2] : answer.find(w[2]) != std::string::npos) return true;
        return fail(w[1] + (kind == "text" ? " reading " : " containing ") + Quoted(w[2]), Quoted(answer));
    }
    if (kind == "checked" || kind == "unchecked") {
        if (!host.AskHud("checked " + w[1], answer)) return fail(w[1] + " " + kind, answer);
        const bool checked = answer == "1";
        return checked == (kind == "checked") ? true : fail(w[1] + " " + kind, checked ? "checked" : "unchecked");
    }
    if (kind == "enabled" || kind == "disabled") {
        if (!host.AskHud("enabled " + w[1], answer)) return fail(w[1] + " " + kind, answer);
        const bool enabled = answer == "1";
        return enabled == (kind == "enabled") ? true : fail(w[1] + " " + kind, enabled ? "enabled" : "disabled");
    }
    if (kind == "selected") {
        if (!host.AskHud("selected " + w[1], answer))
            return fail(w[1] + (w[2][0] == '#' ? " item " : " row ") + w[2] + " selected", answer);
        // An empty answer means that nothing is selected. Turning it into "-1" lets "selected PATH
        // -1" expect exactly that.
        if (answer.empty()) answer = "-1";
        std::int64_t row = 0;
        // The number is parsed and printed again before comparing, so "0x2" in a script equals the
        // answer "2". For a tree place the parse fails, row stays 0 and is not used.
        ParseSigned(w[2], &row);
        // A tree answers with its selected item's place ("#1/0").
        const bool place = w[2][0] == '#';
        if (answer == (place ? w[2] : std::to_string(row))) return true;
        const std::string what = w[1] + (place ? " item " : " row ") + w[2] + " selected";
        if (answer == "-1") return fail(what, place ? "no item selected" : "no row selected");
        return fail(what, (answer[0] == '#' ? "item " : "row ") + answer);
    }
    if (kind == "top") {
        if (!host.AskHud("top " + w[2] + " " + w[3], answer))
            return fail(w[1] + " topmost at " + w[2] + "," + w[3], answer);
        // The answer is the name of the dialog on top at that point, empty when there is none, and
        // has to equal the expected name exactly.
        if (answer == w[1]) return true;
        return fail(w[1] + " topmost at " + w[2] + "," + w[3], answer.empty() ? "no dialog" : answer);
    }
    if (kind == "console") {
        const engine::HCONSOLEVAR variable = host.Console().Find(w[1]);
        // A null text stands for a variable that does not exist, which is kept apart from one that
        // is set to empty text.
        const char* text = variable ? host.Console().Text(variable) : nullptr;
        if (text && w[2] == text) return true;
        return fail("the console variable " + w[1] + " " + Quoted(w[2]), text ? Quoted(text) : "no such variable");
    }
    if (kind == "log" || kind == "nolog") {
        const auto& lines = host.LogLines();
        // Lines that start with the script's name and " line " are skipped. A failed expectation
        // logs the text it looked for, and without this its own failure would satisfy a later
        // "log" or break a "nolog". The 6 is the length of " line ".
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(w[1]) != std::string::npos && line.compare(0, name_.size() + 6, name_ + " line ") != 0;
        });
        if ((it != lines.end()) == (kind == "log")) return true;
        if (kind == "log") return fail("a log line containing " + Quoted(w[1]), "none");
        return fail("no log line containing " + Quoted(w[1]), Quoted(*it));
    }
    if (kind == "noheadbar") {
        // Lines "bar X Y CURRENT TOTAL" among the head labels' pieces: none at all, or none inside the box.
        std::int64_t box[4] = {};
        // The box starts at w[1], as the kind has no other words. When ParseBox says false there
        // is no box and the whole screen counts.
        const bool boxed = ParseBox(w, 1, box);
        const std::string what =
            "no head bar" + (boxed ? " in " + w[1] + "," + w[2] + " to " + w[3] + "," + w[4] : std::string());
        if (!host.AskHud("headlabels", answer)) return fail(what, answer);
        std::istringstream lines(answer);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream in(line);
            std::string type, current, total;
            long long x = 0, y = 0;
            // Reading type, X and Y also sorts out lines of another form; texts and icons are
            // passed over by their type.
            if (!(in >> type >> x >> y) || type != "bar") continue;
            in >> current >> total;
            if (boxed && (x < box[0] || x > box[2] || y < box[1] || y > box[3])) continue;
            return fail(what, "a bar " + current + "/" + total + " at " + std::to_string(x) + "," + std::to_string(y));
        }
        return true;
    }
    if (kind == "headlabel" || kind == "headicon" || kind == "headbar" || kind == "hudfx" || kind == "nohudfx") {
        // Lines "text X Y TEXT", "icon X Y STYLE", "bar X Y CURRENT TOTAL" or "X Y NAME".
        const bool head = kind.compare(0, 4, "head") == 0;
        // Meaningful for the head kinds only; the HUD effect kinds also get "bar" here but do not
        // use it, because their lines have no type word.
        const std::string piece = kind == "headlabel" ? "text" : kind == "headicon" ? "icon" : "bar";
        // A bar is named by two numbers, so its box begins one word later than that of the other
        // kinds.
        const std::size_t boxAt = kind == "headbar" ? 3 : 2;
        std::int64_t box[4] = {};
        const bool boxed = ParseBox(w, boxAt, box);
        const std::string what = (kind == "headlabel"   ? "a head label " + Quoted(w[1])
                                  : kind == "headicon"  ? "a head icon of style " + w[1]
                                  : kind == "headbar"   ? "a head bar " + w[1] + "/" + w[2]
                                  : kind == "hudfx"     ? "the HUD effect " + w[1] + " playing"
                                                        : "no HUD effect " + w[1] + " playing") +
                                 (boxed ? " in " + w[boxAt] + "," + w[boxAt + 1] + " to " + w[boxAt + 2] + "," +
                                              w[boxAt + 3]
                                        : std::string());
        if (!host.AskHud(head ? "headlabels" : "hudfx", answer)) return fail(what, answer);
        std::istringstream lines(answer);
        std::string line, near;
        while (std::getline(lines, line)) {
            std::istringstream in(line);
            std::string type;
            long long x = 0, y = 0;
            // Head label lines start with their type and HUD effect lines directly with X, so the
            // type is read for the first alone.
            if (head && !(in >> type)) continue;
            if (!(in >> x >> y)) continue;
            std::string rest;
            // The rest of the line is taken whole, minus the blank before it, so a text with
            // blanks in it is compared complete and not by its first word.
            std::getline(in, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            if (head && type != piece) continue;
            const std::string wanted = kind == "headbar" ? w[1] + " " + w[2] : w[1];
            if (rest != wanted) continue;
            // A single match is enough to fail "no HUD effect". This kind takes no box, so the
            // place does not matter.
            if (kind == "nohudfx") return fail(what, "it at " + std::to_string(x) + "," + std::to_string(y));
            // Box edges are included. A match outside the box does not end the search, since
            // another line with the same text may lie inside; its place is kept in near to show
            // where the text was found instead.
            if (!boxed || (x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3])) {
                // A name the guide points at is read: its label and arrow leave it in sight.
                const std::string over = kind == "headlabel" ? GuideLabelOver(host, x, y) : std::string();
                if (over.empty()) return true;
                return fail(what + " in sight",
                            "it at " + std::to_string(x) + "," + std::to_string(y) + " under " + over);
            }
            near += (near.empty() ? "" : ", ") + std::to_string(x) + "," + std::to_string(y);
        }
        if (kind == "nohudfx") return true;
        // If the text was found outside the box, its places are reported; otherwise the whole
        // answer is, so a misspelt text can be seen next to the real ones.
        if (!near.empty()) return fail(what, "it at " + near);
        return fail(what, answer.empty() ? "none drawn" : "only:\n" + answer);
    }
    if (kind == "tooltip" || kind == "tooltipcontains" || kind == "notooltip") {
        // "X Y WIDTH HEIGHT", a line feed, the text; "" for none.
        // With a box: its left top corner inside it.
        std::int64_t box[4] = {};
        const bool boxed = kind != "notooltip" && ParseBox(w, 2, box);
        const std::string what = (kind == "notooltip" ? std::string("no tooltip")
                                  : kind == "tooltip" ? "a tooltip reading " + Quoted(w[1])
                                                      : "a tooltip containing " + Quoted(w[1])) +
                                 (boxed ? " at " + w[2] + "," + w[3] + " to " + w[4] + "," + w[5] : std::string());
        if (!host.AskHud("tooltip", answer)) return fail(what, answer);
        // No tooltip at all passes "notooltip" and fails the other two kinds before the answer is
        // taken apart.
        if (answer.empty()) return kind == "notooltip" ? true : fail(what, "none");
        const std::size_t feed = answer.find('\n');
        // The text begins after the first line feed and may hold more of them. The part before it
        // is the rectangle, of which X and Y are used.
        const std::string text = feed == std::string::npos ? std::string() : answer.substr(feed + 1);
        const std::string found = "one at " + answer.substr(0, feed) + " reading " + Quoted(text);
        if (kind == "notooltip") return fail(what, found);
        long long x = 0, y = 0;
        std::istringstream(answer.substr(0, feed)) >> x >> y;
        const bool placed = !boxed || (x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3]);
        if ((kind == "tooltip" ? text == w[1] : text.find(w[1]) != std::string::npos) && placed) return true;
        return fail(what, found);
    }
    if (kind == "flying" || kind == "noflying") {
        // "X Y WIDTH HEIGHT" of the picture in flight, "hidden" without one; its middle inside the box.
        std::int64_t box[4] = {};
        const bool boxed = ParseBox(w, 2, box);
        const std::string what = (kind == "flying" ? "the picture of " + w[1] + " flying" : "no picture of " + w[1] + " flying") +
                                 (boxed ? " with its middle in " + w[2] + "," + w[3] + " to " + w[4] + "," + w[5] : std::string());
        if (!host.AskHud("fly " + w[1], answer)) return fail(what, answer);
        if (answer == "hidden") return kind == "noflying" ? true : fail(what, "none");
        std::istringstream in(answer);
        long long x = 0, y = 0, width = 0, height = 0;
        if (!(in >> x >> y >> width >> height)) return fail(what, Quoted(answer));
        const std::string found = "it at " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) +
                                  "x" + std::to_string(height);
        if (kind == "noflying") return fail(what, found);
        // The middle is computed in whole numbers: a picture at 100 that is 33 wide has its middle
        // at 116.
        const long long mx = x + width / 2, my = y + height / 2;
        if (!boxed || (mx >= box[0] && mx <= box[2] && my >= box[1] && my <= box[3])) return true;
        return fail(what, found);
    }
    if (kind == "mapmark" || kind == "mapmarks") {
        // Lines "WHAT X Y"; WHAT names a line's mark when it is the mark or its beginning up to a colon.
        std::int64_t box[4] = {}, wanted = 0;
        const bool boxed = kind == "mapmark" && ParseBox(w, 3, box);
        // Zero is a valid count, so "mapmarks" can also state that a mark is absent, which
        // "mapmark" cannot.
        if (kind == "mapmarks") ParseSigned(w[3], &wanted);
        const std::string what = kind == "mapmarks" ? w[3] + " marks " + w[2] + " on the map " + w[1]
                                                    : "a mark " + w[2] + " on the map " + w[1] +
                                                          (boxed ? " in " + w[3] + "," + w[4] + " to " + w[5] + "," + w[6]
                                                                 : std::string());
        if (!host.AskHud("mapmarks " + w[1], answer)) return fail(what, answer);
        std::istringstream lines(answer);
        std::string line, near;
        std::int64_t count = 0;
        while (std::getline(lines, line)) {
            std::istringstream in(line);
            std::string mark;
            long long x = 0, y = 0;
            if (!(in >> mark >> x >> y)) continue;
            // "sign" matches "sign" and "sign:12". "point:1" does not match "point:12", because
            // the mark must go on with a colon right after the given text.
            if (mark != w[2] && mark.compare(0, w[2].size() + 1, w[2] + ":") != 0) continue;
            // Without a box the matches are simply counted, which is what "mapmarks" needs.
            // Matches outside a box go to near for the failure text.
            if (!boxed || (x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3])) ++count;
            else near += (near.empty() ? "" : ", ") + std::to_string(x) + "," + std::to_string(y);
        }
        if (kind == "mapmarks") {
            if (count == wanted) return true;
            return fail(what, std::to_string(count) + (answer.empty() ? std::string() : " (drawn:\n" + answer + ")"));
        }
        if (count > 0) return true;
        if (!near.empty()) return fail(what, "it at " + near);
        return fail(what, answer.empty() ? "nothing drawn" : "only:\n" + answer);
    }
    if (kind == "sweep") {
        // "PLAYED TOTAL" in milliseconds, "none" while no sweep is drawn: the share in whole percent, rounded.
        const std::string what = "a sweep " + w[2] + " % through over " + w[1];
        if (!host.AskHud("sweep " + w[1], answer)) return fail(what, answer);
        if (answer == "none") return fail(what, "none drawn");
        std::istringstream in(answer);
        long long played = 0, total = 0;
        if (!(in >> played >> total)) return fail(what, Quoted(answer));
        // Multiplying by 200 and adding total before dividing by 2 * total rounds to the nearest
        // percent in whole numbers: 2 of 3 gives 403 / 6 = 67. A total of 0 would divide by zero
        // and counts as 0 percent; clamp holds a sweep that has run over at 100.
        const long long percent = total > 0 ? std::clamp((played * 200 + total) / (2 * total), 0LL, 100LL) : 0;
        std::int64_t wanted = 0;
        ParseSigned(w[2], &wanted);
        if (percent == wanted) return true;
        return fail(what, std::to_string(percent) + " % (" + std::to_string(played) + " of " + std::to_string(total) +
                              " ms)");
    }
    if (kind == "pixels" || kind == "nopixels") {
        // The pixels of the frame a screenshot saves that lie within kPixelTolerance of the colour in each channel.
        std::int64_t box[4] = {};
        ParseBox(std::vector<std::string>(w.begin() + 1, w.begin() + 5), 0, box);
        const unsigned long colour = std::strtoul(w[5].c_str(), nullptr, 16);
        // "FF8000" becomes 255, 128 and 0: the top byte is red, the middle green, the low one
        // blue.
        const int want[3] = {int(colour >> 16 & 0xFF), int(colour >> 8 & 0xFF), int(colour & 0xFF)};
        std::int64_t wanted = 0;
        if (kind == "pixels") ParseSigned(w[6], &wanted);
        const SoftwareFramebuffer& frame = host.Framebuffer();
        // The far edges are cut to the frame, so the loops do not read outside it. For a box that
        // lies wholly off the frame they do not run at all, which leaves a count of 0 and an empty
        // colour list.
        const std::int64_t x1 = std::min<std::int64_t>(box[2], frame.Width() - 1);
        const std::int64_t y1 = std::min<std::int64_t>(box[3], frame.Height() - 1);
        std::int64_t count = 0;
        std::map<std::uint32_t, std::int64_t> seen; // the colours there, for the failure
        for (std::int64_t y = box[1]; y <= y1; ++y)
            for (std::int64_t x = box[0]; x <= x1; ++x) {
                const Rgba p = frame.PresentedPixel(int(x), int(y));
                // The tolerance applies to the three channels one by one: with 24, a red of 255
                // accepts 231 to 255. All three have to be near enough.
                if (std::abs(p.r - want[0]) <= kPixelTolerance && std::abs(p.g - want[1]) <= kPixelTolerance &&
                    std::abs(p.b - want[2]) <= kPixelTolerance)
                    ++count;
                ++seen[std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b];
            }
        std::string colours;
        std::vector<std::pair<std::int64_t, std::uint32_t>> common;
        for (const auto& [c, n] : seen) common.emplace_back(n, c);
        // Sorting through reverse iterators puts the largest count first, so the four most
        // frequent colours of the box are named in the failure.
        std::sort(common.rbegin(), common.rend());
        for (std::size_t i = 0; i < common.size() && i < 4; ++i) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%06X", unsigned(common[i].second));
            colours += (colours.empty() ? "" : ", ") + std::string(hex) + " " + std::to_string(common[i].first);
        }
        std::string upper = w[5];
        // Upper case is for the message alone, to match the "%06X" of the colours listed beside
        // it; the comparison used numbers.
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        const std::string where = " in " + w[1] + "," + w[2] + " to " + w[3] + "," + w[4];
        const std::string found = std::to_string(count) + (colours.empty() ? " (the box lies off the screen)"
                                                                           : " (most there: " + colours + ")");
        if (kind == "nopixels") {
            if (count == 0) return true;
            return fail("no pixel of colour " + upper + where, found);
        }
        if (count >= wanted) return true;
        return fail("at least " + w[6] + " pixels of colour " + upper + where, found);
    }
    if (kind == "slotframe") {
        const std::string what = w[1] + " framed by " + Quoted(w[2]);
        if (!host.AskHud("slotframe " + w[1], answer)) return fail(what, answer);
        std::string frame = answer, lowerFile = w[2];
        // Both sides are lowered and the expected text may be part of the frame's file name, so a
        // script can leave out the folder and the case.
        for (char& c : frame) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : lowerFile) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (frame.find(lowerFile) != std::string::npos) return true;
        return fail(what, answer.empty() ? "no frame" : Quoted(answer));
    }
    if (kind == "slottint") {
        const std::string what = w[1] + " tinted " + w[2];
        if (!host.AskHud("slottint " + w[1], answer)) return fail(what, answer);
        // The HUD answers with empty text where the script says "none".
        if (answer == (w[2] == "none" ? "" : w[2])) return true;
        return fail(what, answer.empty() ? "none" : answer);
    }
    if (kind == "slotobject") {
        // "KIND ID", "" for an empty slot.
        const std::string what = w[1] + " holding " + (w[2] == "none" ? "nothing" : w[2]);
        if (!host.AskHud("slotobject " + w[1], answer)) return fail(what, answer);
        const std::size_t space = answer.find(' ');
        // Without a blank substr(0, npos) takes the whole answer as the kind, and id stays empty.
        const std::string held = answer.substr(0, space);
        const std::string id = space == std::string::npos ? std::string() : answer.substr(space + 1);
        // The expected word may be either half of the answer: for "item 1234" both "item" and
        // "1234" pass.
        if (w[2] == "none" ? answer.empty() : (w[2] == held || w[2] == id)) return true;
        return fail(what, answer.empty() ? "nothing" : held + " " + id);
    }
    if (kind == "colour") {
        std::string wanted = w[2];
        for (char& c : wanted) c = char(std::toupper(static_cast<unsigned char>(c)));
        // With a text: the colours the rich text draws it in, one when it is drawn in one colour.
        const std::string what = (w.size() == 4 ? Quoted(w[3]) + " of " : std::string()) + w[1] + " in colour " + wanted;
        // The text, if given, is the rest of the question after the path. The answer must be the
        // one wanted colour, so a text drawn in several colours does not pass even if the wanted
        // one is among them.
        if (!host.AskHud("colour " + w[1] + (w.size() == 4 ? " " + w[3] : std::string()), answer))
            return fail(what, answer);
        if (answer == wanted) return true;
        return fail(what, answer);
    }
    if (kind == "background") {
        std::int64_t style = 0;
        ParseSigned(w[2], &style);
        const std::string what = w[1] + " drawn with background style " + std::to_string(style);
        if (!host.AskHud("background " + w[1], answer)) return fail(what, answer);
        // Both sides are plain decimal text by now. "0" is the answer for no background, which a
        // script can expect as style 0.
        if (answer == std::to_string(style)) return true;
        return fail(what, answer == "0" ? "none" : "style " + answer);
    }
    if (kind == "apart") {
        // Each widget shown, inside the screen, and no two overlapping.
        struct Box {
            std::int64_t x, y, w, h;
        };
        std::vector<Box> boxes;
        std::string what = "apart and on screen:";
        for (std::size_t i = 1; i < w.size(); ++i) what += " " + w[i];
        for (std::size_t i = 1; i < w.size(); ++i) {
            if (!host.AskHud("rect " + w[i], answer)) return fail(what, answer);
            if (answer == "hidden") return fail(what, w[i] + " hidden");
            // Six numbers are read: X, Y, width and height of the widget, then the screen's width
            // and height. A failed read makes the following ones fail too, so a single test after
            // the loop covers them.
            std::int64_t v[6] = {};
            std::istringstream in(answer);
            for (std::int64_t& n : v) in >> n;
            if (!in) return fail(what, w[i] + " at " + answer);
            const Box b{v[0], v[1], v[2], v[3]};
            const std::string at = w[i] + " at " + std::to_string(b.x) + "," + std::to_string(b.y) + " " +
                                   std::to_string(b.w) + "x" + std::to_string(b.h);
            // A widget may touch the right and bottom edge: at 700 with a width of 100 it still
            // fits a screen of 800.
            if (b.x < 0 || b.y < 0 || b.x + b.w > v[4] || b.y + b.h > v[5])
                return fail(what, at + ", past the " + std::to_string(v[4]) + "x" + std::to_string(v[5]) + " screen");
            // The box is compared with those before it, so a pair is tested once. Boxes that just
            // touch do not overlap, as the comparisons are strict. boxes[j] belongs to w[j + 1],
            // because w[0] is the kind.
            for (std::size_t j = 0; j < boxes.size(); ++j) {
                const Box& o = boxes[j];
                if (b.x < o.x + o.w && o.x < b.x + b.w && b.y < o.y + o.h && o.y < b.y + b.h)
                    return fail(what, at + " over " + w[j + 1] + " at " + std::to_string(o.x) + "," +
                                          std::to_string(o.y) + " " + std::to_string(o.w) + "x" + std::to_string(o.h));
            }
            boxes.push_back(b);
        }
        return true;
    }
    if (kind == "sprite") {
        // The file of the sprite the widget shows, "none" without one shown; FILE may be the file's last part.
        const std::string what = w[1] + (w[2] == "none" ? " showing no sprite" : " showing sprite " + w[2]);
        if (!host.AskHud("sprite " + w[1], answer)) return fail(what, answer);
        const std::size_t slash = answer.find_last_of("\\/");
        const std::string file = slash == std::string::npos ? answer : answer.substr(slash + 1);
        // A script may give the full path or just the name after the last slash of either kind.
        // "none" has to match as the whole answer and is kept out of the file name comparison.
        if (answer == w[2] || (answer != "none" && file == w[2])) return true;
        return fail(what, answer);
    }
    if (kind == "gauge" || kind == "slider") {
        // "VALUE MINIMUM MAXIMUM" of the fill or the cursor: in whole percent of the range, rounded to the
        // nearest; an empty range is 0.
        const std::string what = w[1] + (kind == "gauge" ? " filled " : "'s cursor at ") + w[2] + " %";
        if (!host.AskHud(kind + " " + w[1], answer)) return fail(what, answer);
        std::istringstream fields(answer);
        long long value = 0, minimum = 0, maximum = 0;
        if (!(fields >> value >> minimum >> maximum)) return fail(what, Quoted(answer));
        long long percent = 0;
        // Rounds to the nearest percent in whole numbers: 5 in a range of 0 to 8 gives (1000 + 8)
        // / 16 = 63. An empty or reversed range skips the division and stays at 0, and clamp keeps
        // values outside the range at 0 or 100.
        if (maximum > minimum) {
            const long long span = maximum - minimum;
            percent = std::clamp(((value - minimum) * 200 + span) / (2 * span), 0LL, 100LL);
        }
        std::int64_t wanted = 0;
        ParseSigned(w[2], &wanted);
        if (percent == wanted) return true;
        return fail(what, std::to_string(percent) + " % (" + std::to_string(value) + " of " + std::to_string(minimum) +
                              " to " + std::to_string(maximum) + ")");
    }
    if (kind == "modelview") {
        // The picture names its model and render target; the host's record of that target's last render
        // tells whether the model was drawn within it.
        const std::string what = w[1] + " showing a model" + (w.size() == 3 ? " of " + Quoted(w[2]) : "");
        if (!host.AskHud("modelview " + w[1], answer)) return fail(what, answer);
        std::istringstream fields(answer);
        unsigned long long model = 0, target = 0, rendered = 0;
        // The answer is three numbers: the model's handle, the render target's handle and whether
        // the target was rendered. They are tested one after another so that the failure names the
        // first step that is missing.
        if (!(fields >> model >> target >> rendered)) return fail(what, Quoted(answer));
        if (!model) return fail(what, "no model");
        if (!rendered) return fail(what, "model " + std::to_string(model) + " not rendered this frame");
        const auto& drawn = host.Interfaces().client.textureObjects;
        const auto it = drawn.find(engine::HTEXTURE(target));
        // The target must have a record and the model must be in its list; a target that was
        // rendered without the model fails here.
        if (it == drawn.end() ||
            std::find(it->second.begin(), it->second.end(), engine::HOBJECT(model)) == it->second.end())
            return fail(what, "model " + std::to_string(model) + " not drawn within the picture");
        if (w.size() == 2) return true;
        const HostObject* o = host.Object(engine::HOBJECT(model));
        // The object may no longer be there, in which case the name is empty and the file test
        // fails. The given file may be part of the name, in either case of letters.
        std::string name = o ? o->fileName : std::string(), lowerFile = w[2];
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : lowerFile) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (name.find(lowerFile) != std::string::npos) return true;
        return fail(what, "model file " + Quoted(o ? o->fileName : std::string()));
    }
    if (kind == "debuglines" || kind == "nodebuglines") {
        if (!host.AskHud("debuglines", answer)) return fail("debug lines", answer);
        const std::string colour = w[1] + " " + w[2] + " " + w[3];
        std::int64_t wanted = 0, count = 0;
        if (kind == "debuglines") ParseSigned(w[4], &wanted);
        std::istringstream lines(answer);
        std::string line;
        // The lines are "R G B COUNT". The blank after the colour is part of the comparison, so "1
        // 2 3" does not match a line for "1 2 30". A colour that is not listed leaves count at 0.
        while (std::getline(lines, line))
            if (line.compare(0, colour.size() + 1, colour + " ") == 0) ParseSigned(line.substr(colour.size() + 1), &count);
        if (kind == "nodebuglines") {
            if (count == 0) return true;
            return fail("no debug lines of colour " + colour, std::to_string(count));
        }
        if (count >= wanted) return true;
        return fail("at least " + w[4] + " debug lines of colour " + colour, std::to_string(count) + " (by colour: " +
                                                                                 (answer.empty() ? "none" : answer) + ")");
    }
    if (kind == "object" || kind == "noobject") {
        int type = 0;
        std::string file;
        ParseObjectKind(w[1], &type, &file);
        float v[4] = {};
        for (int k = 0; k < 4; ++k) ParseFloat(w[2 + k], &v[k]);
        // Without COUNT one object is enough. For "noobject" the value is not used: there the
        // count has to be 0.
        std::int64_t wanted = 1;
        if (w.size() == 7) ParseSigned(w[6], &wanted);
        std::int64_t count = 0;
        std::string others; // what else is visible there, for the failure
        int listed = 0;
        std::string lowerFile = file;
        for (char& c : lowerFile) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& [handle, o] : host.Objects()) {
            // An object counts as visible when the host marks it as shown and bit 0 of its first
            // flag group is set; both are needed.
            if (!o.shown || !(o.flags[0] & 1)) continue;
            const float dx = o.position.x - v[0], dy = o.position.y - v[1], dz = o.position.z - v[2];
            // Squares are compared, which saves the root and gives the same result because the
            // radius is not negative. An object exactly on the sphere is inside.
            if (dx * dx + dy * dy + dz * dz > v[3] * v[3]) continue;
            std::string name = o.fileName;
            for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
            // Type -1 stands for "any" and accepts every type; an empty file part accepts every
            // name.
            if ((type < 0 || int(o.type) == type) && (file.empty() || name.find(lowerFile) != std::string::npos)) {
                ++count;
                continue;
            }
            // Eight other objects at most are described in the failure. Counting goes on beyond
            // that so that the closing "..." can tell that there were more.
            if (++listed > 8) continue;
            // The type's number is the fallback for types that the table has no name for.
            std::string kindName = std::to_string(o.type);
            for (const auto& [n, number] : kObjectKinds)
                if (number == int(o.type)) kindName = n;
            char at[96];
            std::snprintf(at, sizeof at, "%s at %.0f,%.0f,%.0f", kindName.c_str(), o.position.x, o.position.y,
                          o.position.z);
            others += (others.empty() ? "" : ", ") + std::string(at) + (o.fileName.empty() ? "" : " " + o.fileName);
        }
        if (listed > 8) others += ", ...";
        const std::string where = " within " + w[5] + " of " + w[2] + "," + w[3] + "," + w[4];
        if (kind == "object") {
            if (count >= wanted) return true;
            return fail(w.size() == 7 ? w[6] + " visible objects " + w[1] + where : "a visible object " + w[1] + where,
                        std::to_string(count) + (others.empty() ? "" : " (and there: " + others + ")"));
        }
        if (count == 0) return true;
        return fail("no visible object " + w[1] + where, std::to_string(count));
    }
    // sent: a game message of that id (and those first fields) since the last "expect sent" that passed.
    std::string error;
    // The one kind left is "sent". The expected message is built like a real one of class 6, and
    // with the host, so object names stand for the handles they have in this frame.
    engine::MessageWriter* writer = NewMessageWriter();
    BuildMessage(w, 1, 6, true, writer, &error, &host);
    engine::MessageReader* reader = writer->ToReader();
    writer->Release();
    const std::vector<std::uint8_t> wanted = MessageBytes(*reader);
    // Compared in bits because a message need not end on a byte: class, id and one "bits1" field
    // are 32 + 32 + 1 = 65 bits.
    const std::size_t wantedBits = reader->BitSize();
    reader->Release();
    const auto& sent = host.Sent();
    std::string seen;
    for (std::size_t i = sentMark_; i < sent.size(); ++i) {
        // The expected bits have to be the beginning of the sent message, so a script may leave
        // out fields at the end. The length is tested first, since SameLeadingBits would read
        // missing bits as 0.
        if (sent[i].bits >= wantedBits && SameLeadingBits(sent[i].bytes, wanted, wantedBits)) {
            // Moves the mark past the match, so the next "expect sent" needs a later message, and
            // messages before the match are used up as well. Expectations therefore have to follow
            // the order of sending. A failed check leaves the mark where it was.
            sentMark_ = i + 1;
            return true;
        }
        // Classes 6 and 7 are shown by their game message id; for others just the class is known.
        seen += (seen.empty() ? "" : " ") + (sent[i].engineClass == 6 || sent[i].engineClass == 7
                                                 ? std::to_string(sent[i].gameId)
                                                 : "class " + std::to_string(sent[i].engineClass));
    }
    std::string what = "game message " + w[1];
    if (w.size() > 2) {
        what += " with";
        for (std::size_t i = 2; i < w.size(); ++i) what += " " + w[i];
    }
    return fail(what + " sent", seen.empty() ? "nothing sent" : "only " + seen);
}

namespace {

// A word that names a file rather than says something: it holds a path separator, or a dot between two
// letters or digits ("Star.spr").
bool IsFileWord(const std::string& word) {
    if (word.find('/') != std::string::npos || word.find('\\') != std::string::npos) return true;
    // The loop leaves out the first and the last character, as a dot there has no neighbour on one
    // side: "done." is no file word. A number such as "3.5" is one, and is dropped from the
    // message too.
    for (std::size_t i = 1; i + 1 < word.size(); ++i)
        if (word[i] == '.' && std::isalnum(static_cast<unsigned char>(word[i - 1])) &&
            std::isalnum(static_cast<unsigned char>(word[i + 1])))
            return true;
    return false;
}

// The message text of a log line: the line without the files it names (words that are paths or file
// names, quoted texts that hold a path), so that a folder called "missing" reads as a name, not as news.
std::string MessageText(const std::string& line) {
    std::string text;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            // A quoted text is handled as a whole: with a slash in it, it is dropped together with
            // its quotes, otherwise it is kept. A quote without a partner falls through and is
            // treated as an ordinary character.
            if (close != std::string::npos) {
                const std::string quoted = line.substr(i + 1, close - i - 1);
                if (quoted.find('/') == std::string::npos && quoted.find('\\') == std::string::npos)
                    text += line.substr(i, close - i + 1);
                i = close + 1;
                continue;
            }
        }
        if (line[i] == ' ') {
            // Blanks are kept even when the word beside them is dropped, because several marks in
            // IsTroubleLine end with one.
            text += ' ';
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '"') ++end;
        // Without this, end would equal i at a lone quote and the loop would not move on.
        if (end == i) end = i + 1; // a quote without its pair
        const std::string word = line.substr(i, end - i);
        if (!IsFileWord(word)) text += word;
        i = end;
    }
    return text;
}

} // namespace

// The order of the tests decides: first the forms that are trouble whatever else they say, then
// the two harmless forms, and last a search for telling words in the message. A new harmless form
// placed before the first group could hide an error line.
bool Scenario::IsTroubleLine(const std::string& line) {
    static const char* const kMarks[] = {
        "not found", "Not found", "Failed to ", "failed to ", "Cannot ", "cannot ", "missing", "Missing",
        "No such", "no such", "Unknown ", "unknown ", "refused", "Refused",
    };
    // By its level or its kind: an error, a refused scenario line, a layout or screen that failed to load,
    // a picture the host could not save.
    if (line.compare(0, 5, "Error") == 0 || line.compare(0, 14, "Scenario line ") == 0 ||
        line.compare(0, 15, "Could not save ") == 0)
        return true;
    if (line.compare(0, 7, "LoadUi ") == 0 && line.size() >= 7 && line.compare(line.size() - 7, 7, " failed") == 0)
        return true;
    if (line.find(" To Screen failed") != std::string::npos) return true;
    // The host's own lines that name only a file it wrote or loaded.
    if (line.compare(0, 6, "Saved ") == 0 || line.compare(0, 14, "Loaded module ") == 0) return false;
    // Else by what its message says, outside the files it names.
    const std::string text = MessageText(line) + " ";
    // The blank added to the text lets marks such as "unknown " match at the very end of a message
    // too. The search is case-sensitive, which is why most marks are listed twice.
    for (const char* mark : kMarks)
        if (text.find(mark) != std::string::npos) return true;
    return false;
}

// Looking through the frame actions is enough, because Parse refuses an expectation on an "on"
// line.
std::size_t Scenario::ExpectationCount() const {
    return std::size_t(std::count_if(atFrame_.begin(), atFrame_.end(),
                                      [](const auto& entry) { return entry.second.verb == "expect"; }));
}

// Gives the complete list of problems, empty when the run went as the script says. It works on a
// copy of the failures and changes nothing, so calling it again gives the same result for the same
// log.
std::vector<std::string> Scenario::Finish(const EngineHost& host) const {
    std::vector<std::string> problems = failures_;
    // An expectation whose script line was not checked counts as a problem: the run ended before
    // its frame, and silence would look like success. Matching by line number works because a
    // script line makes one action.
    for (const auto& [frame, action] : atFrame_)
        if (action.verb == "expect" &&
            std::find(checkedLines_.begin(), checkedLines_.end(), action.line) == checkedLines_.end())
            problems.push_back(Where(action) + ": frame " + std::to_string(frame) + " never ran");
    const std::string own = name_ + " line ";
    for (const std::string& line : host.LogLines()) {
        // The scenario's own lines are skipped since their failures are in the list already and
        // would be reported twice.
        if (line.compare(0, own.size(), own) == 0 || !IsTroubleLine(line)) continue;
        // A line is excused when it contains the text of an "expect log", even if that expectation
        // belongs to another frame.
        const bool allowed = std::any_of(allowedLog_.begin(), allowedLog_.end(),
                                         [&](const std::string& text) { return line.find(text) != std::string::npos; });
        if (!allowed) problems.push_back(name_ + ": a log line no \"expect log\" allows: " + line);
    }
    return problems;
}

} // namespace host
