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

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A client path as the files are indexed: '/' separators, lower case, no leading "./" or separator.
std::string NormalPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.rfind("./", 0) == 0) path.erase(0, 2);
    while (!path.empty() && path.front() == '/') path.erase(0, 1);
    return Lower(path);
}

std::string BaseName(const std::string& path) {
    std::string name = NormalPath(path);
    const auto slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

bool IsImage(const std::string& extension) {
    static const char* const kImages[] = {".tga", ".png", ".bmp", ".jpg", ".jpeg", ".dds"};
    const std::string e = Lower(extension);
    return std::any_of(std::begin(kImages), std::end(kImages), [&](const char* x) { return e == x; });
}

// The value of attribute `name` in a start tag's attribute text, or nothing.
bool Attribute(const std::string& tag, const char* name, std::string& value) {
    const std::regex pattern(std::string("(^|\\s)") + name + "\\s*=\\s*\"([^\"]*)\"");
    std::smatch m;
    if (!std::regex_search(tag, m, pattern)) return false;
    value = m[2];
    return true;
}

bool ParseId(const std::string& text, long& id) {
    if (text.empty()) return false;
    char* end = nullptr;
    id = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0';
}

int LineOf(const std::string& text, std::size_t offset) {
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
}

bool IsStringKey(const std::string& text) {
    static const std::regex key("IDS_[A-Za-z0-9_]+");
    return std::regex_match(text, key);
}

// Reads little-endian values from a binary effect file; any read past the end marks the reader bad.
class Bytes {
public:
    explicit Bytes(const std::string& bytes) : bytes_(bytes) {}
    bool Good() const { return good_; }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        if (!Take(4)) return 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(bytes_[pos_ - 4 + std::size_t(i)]);
        return v;
    }
    std::string Text(std::size_t size) {
        if (!Take(size)) return {};
        const std::string field = bytes_.substr(pos_ - size, size);
        return field.substr(0, field.find('\0'));
    }
    void Skip(std::size_t size) { Take(size); }
    std::uint8_t U8() { return Take(1) ? std::uint8_t(bytes_[pos_ - 1]) : 0; }

private:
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

ResourceCheck::ResourceCheck(std::string client, std::vector<std::string> codeRoots, std::string codeBase)
    : client_(std::move(client)), codeRoots_(std::move(codeRoots)), codeBase_(std::move(codeBase)) {}

void ResourceCheck::Report(const std::string& file, const std::string& where, const std::string& what) {
    if (!reported_.insert(file + '\n' + where + '\n' + what).second) return;
    missing_.push_back({file, where, what});
}

void ResourceCheck::NeedStyle(Kind kind, long id, const std::string& file, const std::string& where) {
    static const char* const kNames[] = {"colour style", "background style", "split style", "font style", "style"};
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
    if (strings_.count(key)) return;
    // A key that the code completes (a prefix and a number or a name) needs one key that starts with it.
    const auto next = strings_.lower_bound(key);
    if (prefix && next != strings_.end() && next->compare(0, key.size(), key) == 0) return;
    Report(file, where, "string key " + key);
}

void ResourceCheck::NeedFile(const std::string& path, const std::string& what, const std::string& file,
                             const std::string& where) {
    if (!files_.count(NormalPath(path))) Report(file, where, what + " " + path);
}

void ResourceCheck::NeedSpriteFile(const std::string& path, const std::string& file, const std::string& where) {
    NeedFile(path, "sprite", file, where);
}

void ResourceCheck::NeedEffect(const std::string& name, const std::string& file, const std::string& where) {
    if (!effects_.count(name)) Report(file, where, "interface effect \"" + name + "\"");
}

void ResourceCheck::NeedHelp(long id, const std::string& file, const std::string& where) {
    if (!helpIds_.count(id)) Report(file, where, "help topic " + std::to_string(id));
}

void ResourceCheck::ReadEffects(const std::string& bytes) {
    if (bytes.rfind("Groups:", 0) == 0) {
        // The text form: a group is a "Name:" line followed by an "Effects:" line.
        static const std::regex group("(^|\\n)Name: *([^\\r\\n]+)\\r?\\nEffects:");
        for (std::sregex_iterator it(bytes.begin(), bytes.end(), group), end; it != end; ++it)
            effects_.insert((*it)[2]);
        return;
    }
    Bytes in(bytes);
    const std::uint32_t groups = in.U32();
    for (std::uint32_t g = 0; g < groups && in.Good(); ++g) {
        const std::uint32_t count = in.U32();
        const std::string name = in.Text(128);
        in.Skip(4);
        if (in.Good()) effects_.insert(name);
        for (std::uint32_t e = 0; e < count && in.Good(); ++e) {
            in.Skip(128 + 12 + 32 + 12 + 12);
            const std::uint32_t properties = in.U32();
            for (std::uint32_t p = 0; p < properties && in.Good(); ++p) {
                in.Skip(in.U8());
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

std::string ResourceCheck::ReadClientFile(const std::string& path) const {
    const auto it = realPaths_.find(NormalPath(path));
    return it == realPaths_.end() ? std::string() : ReadAll(it->second);
}

void ResourceCheck::IndexClient() {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(client_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string relative = fs::relative(it->path(), client_, ec).generic_string();
        files_.insert(NormalPath(relative));
        realPaths_[NormalPath(relative)] = it->path().string();
        if (IsImage(it->path().extension().string())) images_.insert(BaseName(relative));
    }
    const std::string res = ReadClientFile("HUD/HUDRes.xml");
    const std::pair<const char*, Kind> kinds[] = {{"ColorStyle", Kind::Color},
                                                  {"BGStyle", Kind::Background},
                                                  {"SplitStyle", Kind::Split},
                                                  {"FontStyle", Kind::Font}};
    for (const auto& [element, kind] : kinds) {
        const std::regex entry(std::string("<") + element + "\\s+xmlfile=\"([^\"]*)\"");
        std::smatch m;
        if (!std::regex_search(res, m, entry)) continue;
        const std::string styles = ReadClientFile(m[1]);
        const std::regex style(std::string("<") + element + "\\s[^>]*\\bid=\"(-?[0-9]+)\"");
        for (std::sregex_iterator s(styles.begin(), styles.end(), style), end; s != end; ++s)
            styles_[kind].insert(std::stol((*s)[1]));
    }
    std::smatch table;
    if (std::regex_search(res, table, std::regex("<StringTable\\s+xmlfile=\"([^\"]*)\""))) {
        const std::string text = ReadClientFile(table[1]);
        const std::regex key("<String\\s+id=\"([^\"]*)\"");
        for (std::sregex_iterator s(text.begin(), text.end(), key), end; s != end; ++s) strings_.insert((*s)[1]);
    }
    for (auto it = fs::directory_iterator(fs::path(client_) / "ClientFX", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (Lower(it->path().extension().string()) == ".fxf") ReadEffects(ReadAll(it->path()));
    const std::string topics = ReadClientFile("Data/HelpTopic.xds");
    const std::regex topic("<row\\s+id=\"([0-9]+)\"");
    for (std::sregex_iterator s(topics.begin(), topics.end(), topic), end; s != end; ++s)
        helpIds_.insert(std::stol((*s)[1]));
}

void ResourceCheck::CheckLayout(const std::string& relative, const std::string& text) {
    // Walks the tags; a reference is reported with the nearest enclosing element that has a name.
    static const std::regex tag("<(/?)([A-Za-z_][A-Za-z0-9_]*)([^>]*?)(/?)>([^<]*)");
    struct Open {
        std::string element, name;
    };
    std::vector<Open> stack;
    auto control = [&]() {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (!it->name.empty()) return "control " + it->name;
        return std::string("layout");
    };
    static const char* const kStyleElements[] = {"Style",       "StylePlus",   "ProgressStyle",
                                                 "EditStyle",   "ButtonStyle", "ColumnStyle"};
    const std::pair<const char*, Kind> styleAttributes[] = {
        {"color", Kind::Color}, {"background", Kind::Background}, {"split", Kind::Split}, {"font", Kind::Font}};
    for (std::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it) {
        const std::smatch& m = *it;
        const std::string element = m[2], attributes = m[3], body = m[5];
        if (m[1].length()) {
            if (!stack.empty()) stack.pop_back();
            continue;
        }
        std::string name;
        Attribute(attributes, "name", name);
        const bool selfClosed = m[4].length() > 0;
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
            const std::string key = body.substr(0, body.find(';'));
            if (IsStringKey(key)) NeedString(key, relative, where + " (SubString)");
        } else if (element == "MenuItem" || element == "Catalog") {
            if ((Attribute(attributes, "caption", value) || Attribute(attributes, "name", value)) &&
                IsStringKey(value))
                NeedString(value, relative, where + " (" + element + ")");
        } else if (element == "PropDynamic") {
            if (Attribute(attributes, "name", value) && value == "HelpID" &&
                Attribute(attributes, "datavalue", value) && ParseId(value, id))
                NeedHelp(id, relative, control() + " (HelpID)");
        } else if (element == "ScriptFile") {
            NeedFile("HUD/" + body, "script", relative, where);
        }
    }
}

void ResourceCheck::CheckStyleFile(const std::string& relative, const std::string& text) {
    static const std::regex style("<(BGStyle|SplitStyle)\\s[^>]*\\bid=\"(-?[0-9]+)\"");
    static const std::regex texture("texturefile=\"([^\"]*)\"");
    std::string owner = "file";
    std::size_t done = 0;
    std::vector<std::pair<std::size_t, std::string>> owners;
    for (std::sregex_iterator it(text.begin(), text.end(), style), end; it != end; ++it)
        owners.emplace_back(std::size_t(it->position(0)), std::string((*it)[1]) + " " + std::string((*it)[2]));
    for (std::sregex_iterator it(text.begin(), text.end(), texture), end; it != end; ++it) {
        const std::size_t at = std::size_t(it->position(0));
        while (done < owners.size() && owners[done].first < at) owner = owners[done++].second;
        NeedFile((*it)[1], "texture", relative, owner);
    }
}

void ResourceCheck::CheckSprite(const std::string& relative, const std::string& text) {
    static const std::regex frame("(^|\\n)frame +([^ \\r\\n]+)");
    for (std::sregex_iterator it(text.begin(), text.end(), frame), end; it != end; ++it)
        if (!images_.count(Lower((*it)[2])))
            Report(relative, "line " + std::to_string(LineOf(text, std::size_t(it->position(2)))),
                   "frame image " + std::string((*it)[2]));
}

void ResourceCheck::CheckData(const std::string& relative, const std::string& text) {
    // The data fields that name a resource, by field name (the same meaning in every data file).
    enum class Field { Background, BackgroundList, Color, Font, Sprite };
    static const std::pair<const char*, Field> kFields[] = {
        {"iconStyle", Field::Background},      {"buttonStyle", Field::Background},
        {"headPicture", Field::Background},    {"functionIcon", Field::Background},
        {"pictureStyle", Field::Background},   {"prizeImages", Field::BackgroundList},
        {"colorStyle", Field::Color},          {"fontStyle", Field::Font},
        {"sprite", Field::Sprite},             {"spriteFile", Field::Sprite},
        {"speakerSprite", Field::Sprite}};
    static const std::regex row("<row\\s([^>]*)/>");
    for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it) {
        const std::string attributes = (*it)[1];
        std::string key;
        if (!Attribute(attributes, "id", key)) Attribute(attributes, "name", key);
        const std::string where = "row " + (key.empty() ? "at line " + std::to_string(LineOf(text, std::size_t(it->position(0)))) : key);
        for (const auto& [name, field] : kFields) {
            std::string value;
            if (!Attribute(attributes, name, value) || value.empty()) continue;
            const std::string at = where + " (" + name + ")";
            long id = 0;
            switch (field) {
                case Field::Background:
                    if (ParseId(value, id) && id != 0) NeedStyle(Kind::Background, id, relative, at);
                    break;
                case Field::BackgroundList: {
                    std::size_t start = 0;
                    while (start <= value.size()) {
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
    }
}

void ResourceCheck::CheckFxIni(const std::string& relative, const std::string& text) {
    static const std::regex entry("(^|\\n)\\[([^\\]]*)\\][^\\[]*?\\nname *= *\"([^\"]*)\"");
    for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it)
        if (std::string((*it)[3]) != "NONE") NeedEffect((*it)[3], relative, "section " + std::string((*it)[2]));
}

void ResourceCheck::CheckScript(const std::string& relative, const std::string& text) {
    static const std::regex literal("\"([^\"\\n]*)\"");
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
        const std::string value = (*it)[1];
        const std::string where = "line " + std::to_string(LineOf(text, std::size_t(it->position(0))));
        if (IsStringKey(value)) NeedString(value, relative, where, value.back() == '_');
        else if (value.size() > 4 && Lower(value.substr(value.size() - 4)) == ".spr") NeedSpriteFile(value, relative, where);
    }
}

void ResourceCheck::CheckCode(const std::string& relative, const std::string& source) {
    // Comment lines are blanked (their line breaks kept): they may quote names in prose.
    std::string text = source;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::size_t first = text.find_first_not_of(" \t", start);
        if (first < end && text.compare(first, 2, "//") == 0) std::fill(text.begin() + std::ptrdiff_t(first), text.begin() + std::ptrdiff_t(end), ' ');
        start = end + 1;
    }
    // String literals: string keys and sprite files as they stand, effect names where an interface effect
    // is played, and style ids of the code's named style constants.
    static const std::regex literal("\"((?:[^\"\\\\\\n]|\\\\.)*)\"");
    static const std::regex effect(
        "(PlaySuccessEffect\\(|PlayInterfaceFXAt\\(|CreateFX\\(|\\bk[A-Za-z]*Effect(Name)?\\s*=)[^\";\\n]*?\"([^\"]+)\"");
    // Style constants whose name tells the kind of style; other numbers named "...Style" may be bases,
    // places or counts and are left out.
    static const std::regex constant("\\bk([A-Za-z]*(Colou?r|Font|Split)[A-Za-z]*Style[A-Za-z]*)\\s*=\\s*([0-9]+)\\b");
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
        std::string value = (*it)[1];
        std::string unescaped;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            unescaped += value[i];
        }
        const std::string where = "line " + std::to_string(LineOf(text, std::size_t(it->position(0))));
        if (IsStringKey(unescaped)) {
            // A key completed in its statement ("KEY" + number, or a choice of two such keys) is a prefix.
            const std::size_t after = std::size_t(it->position(0) + it->length(0));
            const std::string rest = text.substr(after, text.find(';', after) - after);
            static const std::regex appended("\\+\\s*std::(to_)?string");
            const bool completed = unescaped.back() == '_' || std::regex_search(rest, appended);
            NeedString(unescaped, relative, where, completed);
        }
        else if (unescaped.size() > 4 && Lower(unescaped.substr(unescaped.size() - 4)) == ".spr" &&
                 unescaped.find('%') == std::string::npos)
            NeedSpriteFile(unescaped, relative, where);
    }
    for (std::sregex_iterator it(text.begin(), text.end(), effect), end; it != end; ++it)
        NeedEffect((*it)[3], relative, "line " + std::to_string(LineOf(text, std::size_t(it->position(0)))));
    for (std::sregex_iterator it(text.begin(), text.end(), constant), end; it != end; ++it) {
        const std::string name = (*it)[1];
        const long id = std::stol((*it)[3]);
        if (id == 0) continue;
        Kind kind = Kind::AnyStyle;
        if (name.find("Colo") != std::string::npos) kind = Kind::Color;
        else if (name.find("Font") != std::string::npos) kind = Kind::Font;
        else if (name.find("Split") != std::string::npos) kind = Kind::Split;
        NeedStyle(kind, id, relative, "line " + std::to_string(LineOf(text, std::size_t(it->position(0)))) + " (k" + name + ")");
    }
}

std::vector<MissingResource> ResourceCheck::Run() {
    missing_.clear();
    reported_.clear();
    IndexClient();
    std::error_code ec;
    std::vector<fs::path> clientFiles;
    for (auto it = fs::recursive_directory_iterator(client_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) clientFiles.push_back(it->path());
    std::sort(clientFiles.begin(), clientFiles.end());
    for (const fs::path& path : clientFiles) {
        const std::string relative = fs::relative(path, client_, ec).generic_string();
        const std::string extension = Lower(path.extension().string());
        const std::string lower = Lower(relative);
        if (extension == ".spr") {
            CheckSprite(relative, ReadAll(path));
        } else if (extension == ".xds") {
            CheckData(relative, ReadAll(path));
        } else if (extension == ".lua") {
            CheckScript(relative, ReadAll(path));
        } else if (lower == "hud/fx.ini") {
            CheckFxIni(relative, ReadAll(path));
        } else if (extension == ".xml" && lower.rfind("hud/", 0) == 0 && lower.find('/', 4) == std::string::npos) {
            const std::string text = ReadAll(path);
            if (lower == "hud/bgstyle.xml" || lower == "hud/splitstyle.xml") CheckStyleFile(relative, text);
            else if (text.find("<HUD") != std::string::npos || text.find("<MenuItem") != std::string::npos ||
                     text.find("<Catalog") != std::string::npos)
                CheckLayout(relative, text);
        }
    }
    std::vector<fs::path> code;
    for (const std::string& root : codeRoots_)
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const std::string extension = it->path().extension().string();
            if (it->is_regular_file(ec) && (extension == ".cpp" || extension == ".h")) code.push_back(it->path());
        }
    std::sort(code.begin(), code.end());
    for (const fs::path& path : code) CheckCode(fs::relative(path, codeBase_, ec).generic_string(), ReadAll(path));
    return missing_;
}
