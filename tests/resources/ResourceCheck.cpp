/*
 * Collects every reference that a client folder and source code make to style ids, strings,
 * images, sprites, effects, help topics and rules, and lists those that have no match. Run drives
 * it all: IndexClient walks the folder and fills the lookup sets, then a Check method chosen by
 * extension or path scans each relevant client file, and CheckCode scans the sources. The Check
 * methods pull references out of raw text with small tag, literal and regex scanners and pass them
 * to the Need methods, which look in the sets and hand misses to Report. The sets must therefore
 * be complete before the first Check call, because an id looked up too early would count as
 * missing.
 */
#include "resources/ResourceCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as stored, which the offsets in effect files depend on; text
// scanners therefore have to cope with '\r'. A file that cannot be opened gives an empty string,
// not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Lower(std::string text) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A client path as the files are indexed: '/' separators, lower case, no leading "./" or separator.
std::string NormalPath(std::string path) {
    // Separators are unified first, so that a leading ".\" is also stripped by the loops below:
    // ".\HUD\Fx.ini" becomes "./HUD/Fx.ini", then "HUD/Fx.ini", then "hud/fx.ini".
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.rfind("./", 0) == 0) path.erase(0, 2);
    while (!path.empty() && path.front() == '/') path.erase(0, 1);
    return Lower(path);
}

// Drops the folders and the last extension from the normalised path, so "HUD/Icon.Big.tga" gives
// "icon.big". The folder goes first, so that a dot in a folder name is not taken for the
// extension.
std::string BaseName(const std::string& path) {
    std::string name = NormalPath(path);
    const auto slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

// Expects the extension with its dot, as fs::path::extension returns it.
bool IsImage(const std::string& extension) {
    static const char* const kImages[] = {".tga", ".png", ".bmp", ".jpg", ".jpeg", ".dds"};
    const std::string e = Lower(extension);
    return std::any_of(std::begin(kImages), std::end(kImages), [&](const char* x) { return e == x; });
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The value of attribute `name` in a start tag's attribute text, or nothing.
bool Attribute(const std::string& tag, const char* name, std::string& value) {
    // `value` is written only on success, so a caller can try a second attribute name after a
    // failed first one and keep its old value if both fail.
    const std::size_t length = std::strlen(name);
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // The name must start the text or follow white space; otherwise "name" would be found
        // inside "filename=".
        if (at > 0 && !IsSpace(tag[at - 1])) continue;
        std::size_t i = at + length;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        // Anything but '=' after the name means a longer name, such as "idx" when looking for
        // "id", so the search goes on to the next occurrence.
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '"') continue;
        const std::size_t close = tag.find('"', i + 1);
        if (close == std::string::npos) return false;
        // The value is taken as written between double quotes; entities are not decoded.
        value = tag.substr(i + 1, close - i - 1);
        return true;
    }
    return false;
}

// Calls `visit`(attribute text, offset) for each start tag <element ...> (the element's name whole).
template <typename Visit>
void ForEachTag(const std::string& text, const std::string& element, Visit visit) {
    const std::string open = "<" + element;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t start = at + open.size();
        // White space must follow the name, which keeps "<String" from matching "<StringTable ". A
        // tag with no attributes, such as "<row>", is passed over too.
        if (start >= text.size() || !IsSpace(text[start])) continue;
        const std::size_t close = text.find('>', start);
        // With no '>' left in the text, no later tag can be complete either.
        if (close == std::string::npos) return;
        // The text passed on keeps the final '/' of a self-closed tag, which CheckData uses to
        // tell such rows apart. The offset is that of the '<'.
        visit(text.substr(start, close - start), at);
    }
}

// Line numbers of offsets in one text, from one pass over it.
class Lines {
public:
    explicit Lines(const std::string& text) {
        for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) breaks_.push_back(i);
    }
    int Of(std::size_t offset) const {
        return 1 + int(std::lower_bound(breaks_.begin(), breaks_.end(), offset) - breaks_.begin());
    }

private:
    // Ascending, because the constructor scans forward; the binary search in Of relies on that
    // order.
    std::vector<std::size_t> breaks_;
};

// Accepts text only when strtol consumes it to the end, so "12px" and "12,13" are refused, while
// leading white space and a sign pass. `id` may be overwritten even when the result is false, so
// use it only after true.
bool ParseId(const std::string& text, long& id) {
    if (text.empty()) return false;
    char* end = nullptr;
    id = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0';
}

// "IDS_" needs at least one character after it, and the rest must be letters, digits or '_'. This
// is what separates a key from ordinary caption text, which the callers ignore.
bool IsStringKey(const std::string& text) {
    return text.size() > 4 && text.compare(0, 4, "IDS_") == 0 &&
           std::all_of(text.begin() + 4, text.end(), [](char c) { return IsNameChar(c); });
}

// Reads little-endian values from a binary effect file; any read past the end marks the reader bad.
class Bytes {
public:
    // Keeps a reference, not a copy, so the string must outlive the reader.
    explicit Bytes(const std::string& bytes) : bytes_(bytes) {}
    bool Good() const { return good_; }
    // Take has already moved pos_ past the four bytes, so they are read back from pos_ - 4,
    // highest first: 01 02 00 00 gives 0x0201, or 513. The cast to an unsigned byte stops values
    // above 127 from being sign-extended into the upper bits.
    std::uint32_t U32() {
        std::uint32_t v = 0;
        if (!Take(4)) return 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(bytes_[pos_ - 4 + std::size_t(i)]);
        return v;
    }
    // Consumes the whole fixed-size field but returns only the part before its first zero byte, or
    // the full field if it has none.
    std::string Text(std::size_t size) {
        if (!Take(size)) return {};
        const std::string field = bytes_.substr(pos_ - size, size);
        return field.substr(0, field.find('\0'));
    }
    void Skip(std::size_t size) { Take(size); }
    std::uint8_t U8() { return Take(1) ? std::uint8_t(bytes_[pos_ - 1]) : 0; }

private:
    // Compares with the bytes that remain instead of adding to pos_, so a huge size cannot wrap
    // round. Failure is sticky: pos_ stays put and each later read yields zero or empty, which
    // lets callers test Good once after several reads.
    bool Take(std::size_t size) {
        if (!good_ || bytes_.size() - pos_ < size) return good_ = false;
        pos_ += size;
        return true;
    }
    const std::string& bytes_;
    std::size_t pos_ = 0;
    bool good_ = true;
};

} // namespace

// Only stores the arguments; the disk is not touched until Run.
ResourceCheck::ResourceCheck(std::string client, std::vector<std::string> codeRoots, std::string codeBase)
    : client_(std::move(client)), codeRoots_(std::move(codeRoots)), codeBase_(std::move(codeBase)) {}

// Records a miss once per file, place and resource, so a reference repeated on one line gives one
// entry, while the same resource missing in two places gives two. The line breaks between the
// parts keep different triples from joining into the same key.
void ResourceCheck::Report(const std::string& file, const std::string& where, const std::string& what) {
    if (!reported_.insert(file + '\n' + where + '\n' + what).second) return;
    missing_.push_back({file, where, what});
}

void ResourceCheck::NeedStyle(Kind kind, long id, const std::string& file, const std::string& where) {
    // Indexed by the numeric value of Kind, so the names must stay in the order of that enum.
    static const char* const kNames[] = {"colour style", "background style", "split style", "font style", "style"};
    // AnyStyle is satisfied by an id in whichever table holds it. For a specific kind whose table
    // was not found, styles_ supplies an empty set and the id is reported.
    if (kind == Kind::AnyStyle) {
        for (const auto& [k, ids] : styles_)
            if (ids.count(id)) return;
    } else if (styles_[kind].count(id)) {
        return;
    }
    Report(file, where, std::string(kNames[int(kind)]) + " " + std::to_string(id));
}

void ResourceCheck::NeedString(const std::string& key, const std::string& file, const std::string& where,
                               bool prefix) {
    // An exact match is enough even for a prefix.
    if (strings_.count(key)) return;
    // A key that the code completes (a prefix and a number or a name) needs one key that starts with it.
    const auto next = strings_.lower_bound(key);
    // The set is sorted, so keys that start with `key` come directly from its lower bound on, and
    // looking at that one entry settles it. For the prefix "IDS_ITEM_" with "IDS_ITEM_1" known,
    // the bound is "IDS_ITEM_1" and nothing is reported.
    if (prefix && next != strings_.end() && next->compare(0, key.size(), key) == 0) return;
    Report(file, where, "string key " + key);
}

void ResourceCheck::NeedFile(const std::string& path, const std::string& what, const std::string& file,
                             const std::string& where) {
    // The lookup ignores letter case and separator style, but the report shows the path as the
    // referring file wrote it.
    if (!files_.count(NormalPath(path))) Report(file, where, what + " " + path);
}

void ResourceCheck::NeedSpriteFile(const std::string& path, const std::string& file, const std::string& where) {
    NeedFile(path, "sprite", file, where);
}

void ResourceCheck::NeedEffect(const std::string& name, const std::string& file, const std::string& where) {
    // Effect names are compared exactly, letter case included, unlike file paths.
    if (!effects_.count(name)) Report(file, where, "interface effect \"" + name + "\"");
}

void ResourceCheck::NeedHelp(long id, const std::string& file, const std::string& where) {
    if (!helpIds_.count(id)) Report(file, where, "help topic " + std::to_string(id));
}

void ResourceCheck::NeedRule(long id, const std::string& file, const std::string& where) {
    if (!rules_.count(id)) Report(file, where, "action rule " + std::to_string(id) + " (Data/Rule.xds)");
}

// Adds the group names of one effect file to effects_, from either a text or a binary form told
// apart by the first bytes. The binary form has no index of groups, so each effect and property
// has to be stepped over to reach the next group's name.
void ResourceCheck::ReadEffects(const std::string& bytes) {
    if (bytes.rfind("Groups:", 0) == 0) {
        // The text form: a group is a "Name:" line followed by an "Effects:" line.
        static const std::regex group("(^|\\n)Name: *([^\\r\\n]+)\\r?\\nEffects:");
        for (std::sregex_iterator it(bytes.begin(), bytes.end(), group), end; it != end; ++it)
            effects_.insert((*it)[2]);
        return;
    }
    // Binary layout as read here: a group count, then per group an effect count, a 128-byte name,
    // four skipped bytes and the effects themselves.
    Bytes in(bytes);
    const std::uint32_t groups = in.U32();
    // Each loop also tests Good, so a damaged count in a truncated file ends the walk at once
    // instead of running up to four billion rounds.
    for (std::uint32_t g = 0; g < groups && in.Good(); ++g) {
        const std::uint32_t count = in.U32();
        const std::string name = in.Text(128);
        in.Skip(4);
        // The name is stored only if the whole group header was read, so a cut-off header adds no
        // empty or partial name.
        if (in.Good()) effects_.insert(name);
        for (std::uint32_t e = 0; e < count && in.Good(); ++e) {
            // The fixed part of an effect is 196 bytes, followed by the number of its properties.
            in.Skip(128 + 12 + 32 + 12 + 12);
            const std::uint32_t properties = in.U32();
            for (std::uint32_t p = 0; p < properties && in.Good(); ++p) {
                // One byte gives the length of the bytes that follow it, which are skipped; next
                // comes the value's type.
                in.Skip(in.U8());
                // The file does not state a value's size, so the type has to supply it. After an
                // unknown type the next position cannot be known and reading stops; names gathered
                // up to there stay in effects_.
                switch (in.U32()) {
                    case 0: case 3: case 7: in.Skip(128); break;
                    case 1: case 2: in.Skip(4); break;
                    case 4: in.Skip(12); break;
                    case 5: in.Skip(16); break;
                    case 6: in.Skip(8); break;
                    default: return;
                }
            }
        }
    }
}

// The reference stays valid while further files are read, because std::map does not move its
// elements on insertion. IndexClient must have filled realPaths_ first; a path not in it gives the
// shared empty string, which the scanners treat as a file without references.
const std::string& ResourceCheck::ReadClientFile(const std::string& path) {
    static const std::string kNone;
    const std::string normal = NormalPath(path);
    const auto known = contents_.find(normal);
    if (known != contents_.end()) return known->second;
    const auto it = realPaths_.find(normal);
    if (it == realPaths_.end()) return kNone;
    // The real path is used for opening, so a reference in another letter case also works on a
    // case-sensitive file system.
    return contents_[normal] = ReadAll(it->second);
}

// Builds the lookup sets in two stages: the walk over the folder comes first because
// ReadClientFile finds files through realPaths_, and HUD/HUDRes.xml comes next because it names
// the style and string tables.
void ResourceCheck::IndexClient() {
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; the walk then
    // ends with what it has, which may be nothing.
    for (auto it = fs::recursive_directory_iterator(client_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string relative = fs::relative(it->path(), client_, ec).generic_string();
        clientFiles_.push_back(relative);
        files_.insert(NormalPath(relative));
        realPaths_[NormalPath(relative)] = it->path().string();
        // Images are indexed without folder or extension, because sprite frames are looked up by
        // bare name.
        if (IsImage(it->path().extension().string())) images_.insert(BaseName(relative));
    }
    // Directory iteration has no fixed order; sorting makes the order of the report repeatable.
    std::sort(clientFiles_.begin(), clientFiles_.end());
    const std::string res = ReadClientFile("HUD/HUDRes.xml");
    auto tableFile = [&](const std::string& element) {
        std::string file;
        ForEachTag(res, element, [&](const std::string& attributes, std::size_t) {
            // The first element with a non-empty xmlfile wins; later ones are ignored.
            if (file.empty()) Attribute(attributes, "xmlfile", file);
        });
        return file;
    };
    // Each element name serves twice: in HUDRes.xml it marks the entry that points to the table
    // file, and in that table file it marks the individual styles.
    const std::pair<const char*, Kind> kinds[] = {{"ColorStyle", Kind::Color},
                                                  {"BGStyle", Kind::Background},
                                                  {"SplitStyle", Kind::Split},
                                                  {"FontStyle", Kind::Font}};
    for (const auto& [element, kind] : kinds) {
        const std::string file = tableFile(element);
        if (file.empty()) continue;
        // `kind = kind` makes a plain copy, since C++17 does not let a lambda capture a structured
        // binding directly.
        ForEachTag(ReadClientFile(file), element, [&, kind = kind](const std::string& attributes, std::size_t) {
            std::string value;
            long id = 0;
            if (Attribute(attributes, "id", value) && ParseId(value, id)) styles_[kind].insert(id);
        });
    }
    const std::string table = tableFile("StringTable");
    if (!table.empty())
        ForEachTag(ReadClientFile(table), "String", [&](const std::string& attributes, std::size_t) {
            std::string key;
            if (Attribute(attributes, "id", key)) strings_.insert(key);
        });
    // Takes .fxf files lying directly in clientfx: 9 is the length of "clientfx/", so a further
    // '/' from there on means a subfolder.
    for (const std::string& relative : clientFiles_)
        if (Lower(relative).rfind("clientfx/", 0) == 0 && relative.find('/', 9) == std::string::npos &&
            Lower(fs::path(relative).extension().string()) == ".fxf")
            ReadEffects(ReadClientFile(relative));
    ForEachTag(ReadClientFile("Data/HelpTopic.xds"), "row", [&](const std::string& attributes, std::size_t) {
        std::string value;
        long id = 0;
        if (Attribute(attributes, "id", value) && ParseId(value, id)) helpIds_.insert(id);
    });
    // Several rows may share a ruleId; the set keeps one, which is enough to show that the rule
    // has an entry.
    ForEachTag(ReadClientFile("Data/Rule.xds"), "row", [&](const std::string& attributes, std::size_t) {
        std::string value;
        long id = 0;
        if (Attribute(attributes, "ruleId", value) && ParseId(value, id)) rules_.insert(id);
    });
}

// Keeps a stack of open elements to name the control in reports, and chooses by element name
// whether a reference sits in an attribute or in the text that follows the tag.
void ResourceCheck::CheckLayout(const std::string& relative, const std::string& text) {
    // Walks the tags; a reference is reported with the nearest enclosing element that has a name.
    struct Open {
        std::string element, name;
    };
    std::vector<Open> stack;
    // Searches from the innermost open element outwards; when no open element has a name, the
    // place is just "layout".
    auto control = [&]() {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (!it->name.empty()) return "control " + it->name;
        return std::string("layout");
    };
    static const char* const kStyleElements[] = {"Style",       "StylePlus",   "ProgressStyle",
                                                 "EditStyle",   "ButtonStyle", "ColumnStyle"};
    const std::pair<const char*, Kind> styleAttributes[] = {
        {"color", Kind::Color}, {"background", Kind::Background}, {"split", Kind::Split}, {"font", Kind::Font}};
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        // A tag: "<", an optional "/", the element's name, its attributes up to ">" (a "/" before it closes
        // the element at once), then the text up to the next "<". Comments and declarations are skipped.
        std::size_t i = at + 1;
        const bool closing = i < text.size() && text[i] == '/';
        if (closing) ++i;
        // A name must begin with a letter or '_', which turns away "<!" and "<?".
        if (i >= text.size() || !(std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '_')) continue;
        const std::size_t nameStart = i;
        while (i < text.size() && IsNameChar(text[i])) ++i;
        const std::size_t close = text.find('>', i);
        if (close == std::string::npos) break;
        if (closing) {
            // Pops one element without comparing names, so the stack is right only for balanced
            // layouts. The test for empty guards against a stray end tag.
            if (!stack.empty()) stack.pop_back();
            continue;
        }
        const std::string element = text.substr(nameStart, i - nameStart);
        // Requiring close > i keeps the length on the next line from going below zero. For "<A/>",
        // i is 2 and close is 3, so the attribute text has length 3 - 2 - 1 = 0.
        const bool selfClosed = close > i && text[close - 1] == '/';
        const std::string attributes = text.substr(i, close - i - (selfClosed ? 1 : 0));
        const std::size_t next = text.find('<', close + 1);
        // The text is not trimmed, so a key with white space around it does not pass IsStringKey.
        const std::string body = text.substr(close + 1, (next == std::string::npos ? text.size() : next) - close - 1);
        std::string name;
        Attribute(attributes, "name", name);
        // Pushed before `where` is computed, so that an open element with a name is reported under
        // its own name. A self-closed one has no end tag to pop it and never enters the stack; the
        // next line handles its name directly.
        if (!selfClosed) stack.push_back({element, name});
        const std::string where = selfClosed && !name.empty() ? "control " + name : control();
        std::string value;
        long id = 0;
        if (std::any_of(std::begin(kStyleElements), std::end(kStyleElements),
                        [&](const char* e) { return element == e; })) {
            for (const auto& [attribute, kind] : styleAttributes)
                if (Attribute(attributes, attribute, value) && ParseId(value, id))
                    NeedStyle(kind, id, relative, where + " (" + element + " " + attribute + ")");
        } else if (element == "SelectedItemSplitStyle" || element == "HoverItemSplitStyle" ||
                   element == "HoverSelectedItemSplitStyle") {
            if (ParseId(body, id)) NeedStyle(Kind::Split, id, relative, where + " (" + element + ")");
        } else if (element == "Caption" || element == "Tips" || element == "DefaultTips") {
            if (IsStringKey(body)) NeedString(body, relative, where + " (" + element + ")");
        } else if (element == "SubString") {
            // Only the part before the first ';' is the key: "IDS_A;3" gives "IDS_A", and text
            // without ';' is used whole.
            const std::string key = body.substr(0, body.find(';'));
            if (IsStringKey(key)) NeedString(key, relative, where + " (SubString)");
        } else if (element == "MenuItem" || element == "Catalog") {
            // A caption takes precedence; the name is tried only when there is no caption
            // attribute.
            if ((Attribute(attributes, "caption", value) || Attribute(attributes, "name", value)) &&
                IsStringKey(value))
                NeedString(value, relative, where + " (" + element + ")");
        } else if (element == "PropDynamic") {
            // `value` is reused, so the order matters: it is compared with "HelpID" first and then
            // overwritten by datavalue. The place comes from control() instead of `where`, which
            // for a self-closed property would give the property's own name and not the control
            // around it.
            if (Attribute(attributes, "name", value) && value == "HelpID" &&
                Attribute(attributes, "datavalue", value) && ParseId(value, id))
                NeedHelp(id, relative, control() + " (HelpID)");
        } else if (element == "ScriptFile") {
            // Script names in layouts are relative to the HUD folder.
            NeedFile("HUD/" + body, "script", relative, where);
        }
    }
}

// Checks the textures and names the style that each belongs to. Textures may sit in nested
// elements, so the owner is found by position: the last style tag that starts before the texture.
void ResourceCheck::CheckStyleFile(const std::string& relative, const std::string& text) {
    std::vector<std::pair<std::size_t, std::string>> owners;
    for (const char* element : {"BGStyle", "SplitStyle"})
        ForEachTag(text, element, [&](const std::string& attributes, std::size_t at) {
            std::string value;
            long id = 0;
            if (Attribute(attributes, "id", value) && ParseId(value, id))
                owners.emplace_back(at, std::string(element) + " " + value);
        });
    // The two element names were gathered in separate passes, so their offsets must be merged into
    // text order for the single forward walk below.
    std::sort(owners.begin(), owners.end());
    std::string owner = "file";
    // `done` only moves forward, as both lists ascend. With "BGStyle 5" at 10 and "SplitStyle 7"
    // at 90, a texture at 50 belongs to "BGStyle 5"; one before offset 10 is reported under
    // "file".
    std::size_t done = 0;
    static const std::string kTexture = "texturefile=\"";
    for (std::size_t at = text.find(kTexture); at != std::string::npos; at = text.find(kTexture, at + 1)) {
        const std::size_t start = at + kTexture.size();
        const std::size_t close = text.find('"', start);
        if (close == std::string::npos) break;
        while (done < owners.size() && owners[done].first < at) owner = owners[done++].second;
        NeedFile(text.substr(start, close - start), "texture", relative, owner);
    }
}

void ResourceCheck::CheckSprite(const std::string& relative, const std::string& text) {
    static const std::regex frame("(^|\\n)frame +([^ \\r\\n]+)");
    const Lines lines(text);
    // The line is taken from the position of the name, not of the match, because the match can
    // begin with the line break that ends the previous line.
    for (std::sregex_iterator it(text.begin(), text.end(), frame), end; it != end; ++it)
        if (!images_.count(Lower((*it)[2])))
            Report(relative, "line " + std::to_string(lines.Of(std::size_t(it->position(2)))),
                   "frame image " + std::string((*it)[2]));
}

void ResourceCheck::CheckData(const std::string& relative, const std::string& text) {
    // The data fields that name a resource, by field name (the same meaning in every data file).
    enum class Field { Background, BackgroundList, Color, Font, Sprite };
    // Extend this table to have another data field checked; a new Field value also needs a case in
    // the switch below.
    static const std::pair<const char*, Field> kFields[] = {
        {"iconStyle", Field::Background},      {"buttonStyle", Field::Background},
        {"headPicture", Field::Background},    {"functionIcon", Field::Background},
        {"pictureStyle", Field::Background},   {"prizeImages", Field::BackgroundList},
        {"colorStyle", Field::Color},          {"fontStyle", Field::Font},
        {"sprite", Field::Sprite},             {"spriteFile", Field::Sprite},
        {"speakerSprite", Field::Sprite}};
    const Lines lines(text);
    ForEachTag(text, "row", [&](const std::string& tag, std::size_t offset) {
        // Only self-closed rows are examined; ForEachTag leaves their final '/' in the text.
        if (tag.empty() || tag.back() != '/') return;
        const std::string attributes = tag.substr(0, tag.size() - 1);
        std::string key;
        // A row is named by its id, failing that by its name, and with neither by its line number.
        if (!Attribute(attributes, "id", key)) Attribute(attributes, "name", key);
        const std::string where = "row " + (key.empty() ? "at line " + std::to_string(lines.Of(offset)) : key);
        for (const auto& [name, field] : kFields) {
            std::string value;
            if (!Attribute(attributes, name, value) || value.empty()) continue;
            const std::string at = where + " (" + name + ")";
            long id = 0;
            switch (field) {
                case Field::Background:
                    // A background id of 0 counts as no reference, here and in lists, whereas
                    // colour and font ids of 0 are looked up like others.
                    if (ParseId(value, id) && id != 0) NeedStyle(Kind::Background, id, relative, at);
                    break;
                case Field::BackgroundList: {
                    std::size_t start = 0;
                    while (start <= value.size()) {
                        // npos is clamped to the text's length so that the last item ends there.
                        // For "12,0,15" the pieces are "12", "0" (skipped) and "15"; start then
                        // becomes 8, past the size of 7, and the loop ends. Empty pieces are
                        // refused by ParseId.
                        const std::size_t comma = std::min(value.find(',', start), value.size());
                        if (ParseId(value.substr(start, comma - start), id) && id != 0)
                            NeedStyle(Kind::Background, id, relative, at);
                        start = comma + 1;
                    }
                    break;
                }
                case Field::Color:
                    if (ParseId(value, id)) NeedStyle(Kind::Color, id, relative, at);
                    break;
                case Field::Font:
                    if (ParseId(value, id)) NeedStyle(Kind::Font, id, relative, at);
                    break;
                case Field::Sprite:
                    NeedSpriteFile(value, relative, at);
                    // The speaker item's one name is its preview sprite and its interface effect.
                    if (std::string(name) == "speakerSprite") NeedEffect(value, relative, at);
                    break;
            }
        }
    });
}

void ResourceCheck::CheckFxIni(const std::string& relative, const std::string& text) {
    // The text between header and name may not contain '[', so a name cannot be credited to an
    // earlier section. Group 2 is the section and group 3 the effect; the first name line of a
    // section is the one used.
    static const std::regex entry("(^|\\n)\\[([^\\]]*)\\][^\\[]*?\\nname *= *\"([^\"]*)\"");
    // The name "NONE" is exempt from the lookup.
    for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it)
        if (std::string((*it)[3]) != "NONE") NeedEffect((*it)[3], relative, "section " + std::string((*it)[2]));
}

void ResourceCheck::CheckScript(const std::string& relative, const std::string& text) {
    const Lines lines(text);
    for (std::size_t open = text.find('"'); open != std::string::npos;) {
        // Stops at a quote or a line break, whichever is first, so an unpaired quote cannot
        // swallow the lines after it; scanning then resumes past the break. Backslash escapes get
        // no special treatment here, unlike in CheckCode.
        const std::size_t close = text.find_first_of("\"\n", open + 1);
        if (close == std::string::npos) break;
        if (text[close] == '\n') {
            open = text.find('"', close);
            continue;
        }
        const std::string value = text.substr(open + 1, close - open - 1);
        const std::string where = "line " + std::to_string(lines.Of(open));
        // A key ending in '_' is taken as a prefix that the script completes.
        if (IsStringKey(value)) NeedString(value, relative, where, value.back() == '_');
        else if (value.size() > 4 && Lower(value.substr(value.size() - 4)) == ".spr") NeedSpriteFile(value, relative, where);
        // Continues after the closing quote, which would otherwise be read as the start of a new
        // literal.
        open = text.find('"', close + 1);
    }
}

// Makes two passes over the text: one over string literals, which needs whole statements to
// recognise prefixes, and one line by line for effects, style constants and rules.
void ResourceCheck::CheckCode(const std::string& relative, const std::string& source) {
    // Comment lines are blanked (their line breaks kept): they may quote names in prose.
    std::string text = source;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::size_t first = text.find_first_not_of(" \t", start);
        // On a blank line `first` equals `end` or lies beyond it, so nothing is filled.
        // Overwriting with spaces instead of erasing keeps offsets and line numbers equal to those
        // of the source. A comment that follows code on its line stays.
        if (first < end && text.compare(first, 2, "//") == 0) std::fill(text.begin() + std::ptrdiff_t(first), text.begin() + std::ptrdiff_t(end), ' ');
        start = end + 1;
    }
    const Lines lines(text);
    // String literals: string keys and sprite files as they stand. A literal runs from a quote to the next
    // unescaped quote on the same line; a quote whose line ends first starts nothing.
    for (std::size_t open = text.find('"'); open != std::string::npos;) {
        std::size_t i = open + 1;
        std::string unescaped;
        while (i < text.size() && text[i] != '"' && text[i] != '\n') {
            // Drops the backslash and keeps the next character as it is, so an escaped quote does
            // not end the literal and a doubled backslash in a path becomes one, which NormalPath
            // later turns into '/'.
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            unescaped += text[i++];
        }
        if (i >= text.size()) break;
        if (text[i] == '\n') {
            open = text.find('"', open + 1);
            continue;
        }
        const std::string where = "line " + std::to_string(lines.Of(open));
        if (IsStringKey(unescaped)) {
            // A key completed in its statement ("KEY" + number, or a choice of two such keys) is a prefix.
            const std::size_t after = i + 1;
            // The rest of the statement up to ';', or of the text if there is none.
            const std::string rest = text.substr(after, text.find(';', after) - after);
            bool appended = false;
            // Looks for a '+' followed by std::string or std::to_string. In ("IDS_A" or "IDS_B" by
            // a condition) + std::to_string(n), both literals see the same '+' later in the
            // statement, so both count as prefixes.
            for (std::size_t plus = rest.find('+'); plus != std::string::npos && !appended; plus = rest.find('+', plus + 1)) {
                const std::size_t word = rest.find_first_not_of(" \t\r\n", plus + 1);
                appended = word != std::string::npos &&
                           (rest.compare(word, 11, "std::string") == 0 || rest.compare(word, 14, "std::to_string") == 0);
            }
            NeedString(unescaped, relative, where, unescaped.back() == '_' || appended);
        } else if (unescaped.size() > 4 && Lower(unescaped.substr(unescaped.size() - 4)) == ".spr" &&
                   unescaped.find('%') == std::string::npos) {
            // Names with '%' do not get here: they are format patterns, not names of files.
            NeedSpriteFile(unescaped, relative, where);
        }
        open = text.find('"', i + 1);
    }
    // Effect names where an interface effect is played, style ids of the code's named style constants and
    // the action rules that dialogs enter; each is looked for only on the lines that can hold it.
    static const std::regex effect(
        "(PlaySuccessEffect\\(|PlayInterfaceFXAt\\(|CreateFX\\(|\\bk[A-Za-z]*Effect(Name)?\\s*=)[^\";\\n]*?\"([^\"]+)\"");
    // Style constants whose name tells the kind of style; other numbers named "...Style" may be bases,
    // places or counts and are left out.
    static const std::regex constant("\\bk([A-Za-z]*(Colou?r|Font|Split)[A-Za-z]*Style[A-Za-z]*)\\s*=\\s*([0-9]+)\\b");
    // A dialog's rule: a constant named "k...Rule" in the dialogs' range of rule ids.
    static const std::regex rule("\\bk([A-Za-z]*Rule)\\s*=\\s*(10[0-3][0-9])\\b");
    for (std::size_t start = 0, line = 1; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string row = text.substr(start, end - start);
        const std::string where = "line " + std::to_string(line);
        // The iterators point into `row` and refer to the pattern, so both must outlive them; the
        // patterns are static, which also means that they are compiled once.
        const auto matches = [&row](const std::regex& pattern) {
            return std::sregex_iterator(row.begin(), row.end(), pattern);
        };
        // A default-constructed regex iterator is the end marker.
        const std::sregex_iterator none;
        // Group 3 is the quoted name, since group 2 is the optional "Name" of a constant:
        // kWinEffect = "shine" looks up "shine".
        if (row.find("Effect") != std::string::npos || row.find("CreateFX(") != std::string::npos)
            for (auto it = matches(effect); it != none; ++it) NeedEffect((*it)[3], relative, where);
        // A plain search is far cheaper than a regex, and the pattern cannot match without this
        // word, so skipping other lines loses nothing. The same holds for "Rule" below.
        if (row.find("Style") != std::string::npos)
            for (auto it = matches(constant); it != none; ++it) {
                const std::string name = (*it)[1];
                const long id = std::stol((*it)[3]);
                // Zero is passed over as no style.
                if (id == 0) continue;
                Kind kind = Kind::AnyStyle;
                // "Colo" covers both spellings. The order decides for names with several of these
                // words: kFontColorStyle is looked up as a colour, not a font.
                if (name.find("Colo") != std::string::npos) kind = Kind::Color;
                else if (name.find("Font") != std::string::npos) kind = Kind::Font;
                else if (name.find("Split") != std::string::npos) kind = Kind::Split;
                NeedStyle(kind, id, relative, where + " (k" + name + ")");
            }
        // Group 2 is the number, from 1000 to 1039 by the pattern; constants with other values are
        // not looked up.
        if (row.find("Rule") != std::string::npos)
            for (auto it = matches(rule); it != none; ++it)
                NeedRule(std::stol((*it)[2]), relative, where + " (k" + std::string((*it)[1]) + ")");
        start = end + 1;
    }
}

// Returns the misses in the order found: client files in sorted order first, then the code files.
std::vector<MissingResource> ResourceCheck::Run() {
    missing_.clear();
    reported_.clear();
    IndexClient();
    for (const std::string& relative : clientFiles_) {
        const std::string extension = Lower(fs::path(relative).extension().string());
        const std::string lower = Lower(relative);
        if (extension == ".spr") {
            CheckSprite(relative, ReadClientFile(relative));
        } else if (extension == ".xds") {
            CheckData(relative, ReadClientFile(relative));
        } else if (extension == ".lua") {
            CheckScript(relative, ReadClientFile(relative));
        } else if (lower == "hud/fx.ini") {
            // Layouts are taken only from the HUD folder itself: 4 is the length of "hud/", so a
            // later '/' means a subfolder.
            CheckFxIni(relative, ReadClientFile(relative));
        } else if (extension == ".xml" && lower.rfind("hud/", 0) == 0 && lower.find('/', 4) == std::string::npos) {
            const std::string& text = ReadClientFile(relative);
            // The two style tables are searched for textures; other XML files count as layouts
            // only if they contain one of the tags looked for below, and are otherwise left alone.
            if (lower == "hud/bgstyle.xml" || lower == "hud/splitstyle.xml") CheckStyleFile(relative, text);
            else if (text.find("<HUD") != std::string::npos || text.find("<MenuItem") != std::string::npos ||
                     text.find("<Catalog") != std::string::npos)
                CheckLayout(relative, text);
        }
    }
    std::error_code ec;
    // Gathered from all roots and sorted before checking, so the report does not depend on the
    // order of the directory walk. A root that cannot be opened adds nothing.
    std::vector<fs::path> code;
    for (const std::string& root : codeRoots_)
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const std::string extension = it->path().extension().string();
            if (it->is_regular_file(ec) && (extension == ".cpp" || extension == ".h")) code.push_back(it->path());
        }
    std::sort(code.begin(), code.end());
    // Code files bypass the contents_ cache, as each is read here and not looked up by name
    // elsewhere.
    for (const fs::path& path : code) CheckCode(fs::relative(path, codeBase_, ec).generic_string(), ReadAll(path));
    return missing_;
}
