/*
 * Fills in-memory tables of accounts, lines, characters and world data from small text files.
 * LoadFolder reads four files in a fixed order and passes their text to Parse, which cuts it into
 * lines and words and gives a statement at a time to Take. Take stores a statement when its checks
 * pass and otherwise returns the reason, which Parse adds to the refusals with file and line. The
 * tables grow across files, so an account has to be read before a character that names it. Message
 * fields are checked by running them through a throwaway Scenario.
 */
#include "host/SampleServerData.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "host/LineWords.h"
#include "host/Scenario.h"
#include "platform/PathResolver.h"

namespace host {

namespace {

// A decimal number from 0 to max.
bool Number(const std::string& word, std::uint32_t max, std::uint32_t& out) {
    // Ten digits cover the largest 32-bit value, and the 64-bit sum below cannot overflow with
    // them: "9999999999" is computed whole and then refused by max.
    if (word.empty() || word.size() > 10) return false;
    std::uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + std::uint64_t(c - '0');
    }
    // out is written after this test, so a refused word leaves it as it was. The "map" statement
    // depends on that, as it parses straight into the member.
    if (value > max) return false;
    out = std::uint32_t(value);
    return true;
}

// A finite coordinate of at most 1e6 units.
bool Coordinate(const std::string& word, float& out) {
    if (word.empty() || word.size() > 16) return false;
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(word.c_str(), &end);
    // strtof reports a range error through errno, which is why it is cleared first. *end refuses
    // trailing characters ("12x"), and isfinite refuses the words "nan" and "inf", which strtof
    // accepts.
    if (errno || !end || *end || !std::isfinite(value) || std::fabs(value) > 1e6f) return false;
    out = value;
    return true;
}

bool IsCredential(const std::string& word) {
    if (word.empty() || word.size() > SampleServerData::kMaxCredential) return false;
    // The comparison also refuses bytes from 0x80 up, whether char is signed (they are negative)
    // or unsigned (they are above 0x7F).
    return std::all_of(word.begin(), word.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// Well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF) without control characters.
bool IsCleanUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F) return false;
            ++i;
            continue;
        }
        std::size_t n = 0;
        std::uint32_t code = 0;
        // The lead byte sets n, the number of bytes that follow, and gives the top bits of the
        // code point. C0 and C1 are left out because they could encode nothing but values below
        // 0x80, so two-byte forms need no overlong test later.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // i + n is the index of the sequence's last byte, so a text cut off inside a character is
        // refused before the loop reads past its end.
        if (i + n >= text.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const unsigned char t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            code = (code << 6) | (t & 0x3F);
        }
        // Examples of what is refused here: E0 80 80 gives 0 (overlong), ED A0 80 gives 0xD800
        // (surrogate) and F4 90 80 80 gives 0x110000 (too high).
        if ((n == 2 && code < 0x800) || (n == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

} // namespace

bool SampleServerData::IsCharacterName(const std::string& name) {
    // The limit counts bytes, not letters: 35 ASCII letters fit, but no more than 11 characters of
    // three bytes. Take uses the same rule for object names.
    return !name.empty() && name.size() <= kMaxName && name.find(' ') == std::string::npos && IsCleanUtf8(name);
}

// Compares byte for byte and returns null when no account matches. The pointer leads into the
// vector, so it is not valid after another account is added.
const SampleServerData::Account* SampleServerData::FindAccount(const std::string& name) const {
    for (const Account& a : accounts)
        if (a.name == name) return &a;
    return nullptr;
}

const SampleServerData::Character* SampleServerData::FindCharacter(std::uint32_t id) const {
    for (const Character& c : characters)
        if (c.id == id) return &c;
    return nullptr;
}

const SampleServerData::Character* SampleServerData::FindCharacterByName(const std::string& name) const {
    for (const Character& c : characters)
        if (c.name == name) return &c;
    return nullptr;
}

// Take compares this count with the limit before it adds a character, so five stored characters
// make the sixth a refusal.
std::size_t SampleServerData::CountCharacters(const std::string& account) const {
    return std::size_t(std::count_if(characters.begin(), characters.end(),
                                     [&](const Character& c) { return c.account == account; }));
}

// w must hold at least one word, which Parse ensures by skipping empty lines. The word count is
// tested first in a branch, since the later tests index into w.
std::string SampleServerData::Take(const std::vector<std::string>& w) {
    const std::string& verb = w[0];
    const std::uint32_t kAny = 0xFFFFFFFFu;
    if (verb == "account") {
        if (w.size() != 3) return "account needs NAME PASSWORD";
        if (!IsCredential(w[1]) || !IsCredential(w[2]))
            return "an account name and password are 1 to 31 bytes of printable ASCII";
        if (FindAccount(w[1])) return "account " + w[1] + " named twice";
        if (accounts.size() >= kMaxAccounts) return "more than 64 accounts";
        accounts.push_back({w[1], w[2]});
        return "";
    }
    if (verb == "line") {
        Line line;
        std::uint32_t open = 0;
        if (w.size() != 4 || !Number(w[1], kAny, line.id) || line.id == 0 || !Number(w[2], 3, line.state) ||
            !Number(w[3], 1, open))
            return "line needs ID (1 or more) STATE (0 to 3) OPEN (0 or 1)";
        if (std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.id == line.id; }))
            return "line " + w[1] + " named twice";
        if (lines.size() >= kMaxLines) return "more than 16 lines";
        line.open = open == 1;
        lines.push_back(line);
        return "";
    }
    if (verb == "current") {
        std::uint32_t id = 0;
        // The id is not compared with the known lines, so this may stand before the line it names.
        // A second statement replaces the first.
        if (w.size() != 2 || !Number(w[1], kAny, id)) return "current needs a line id";
        currentLine = id;
        return "";
    }
    if (verb == "character") {
        Character c;
        if (w.size() != 7 || !Number(w[2], kAny, c.id) || c.id == 0 || !Number(w[4], 255, c.profession) ||
            !Number(w[5], kMaxLevel, c.level) || c.level == 0 || !Number(w[6], kAny, c.map))
            return "character needs ACCOUNT ID (1 or more) NAME PROFESSION (0 to 255) LEVEL (1 to 999) MAP";
        // This needs the account to be stored already, so accounts.txt has to come before
        // characters.txt in LoadFolder.
        if (!FindAccount(w[1])) return "character of an unknown account " + w[1];
        if (!IsCharacterName(w[3])) return "a character name is 1 to 35 bytes of UTF-8 without control characters";
        if (FindCharacter(c.id)) return "character id " + w[2] + " named twice";
        if (FindCharacterByName(w[3])) return "character name " + w[3] + " named twice";
        if (CountCharacters(w[1]) >= kMaxCharactersPerAccount) return "more than 5 characters for " + w[1];
        c.account = w[1];
        c.name = w[3];
        characters.push_back(c);
        return "";
    }
    if (verb == "map") {
        if (w.size() != 2 || !Number(w[1], kAny, map)) return "map needs a map code";
        return "";
    }
    if (verb == "player") {
        float x = 0, y = 0, z = 0;
        if (w.size() != 4 || !Coordinate(w[1], x) || !Coordinate(w[2], y) || !Coordinate(w[3], z))
            return "player needs X Y Z";
        // The flag tells a repeated statement from the first one, which coordinates could not do
        // because 0 0 0 is a valid place.
        if (player.placed) return "player named twice";
        player = {true, x, y, z};
        return "";
    }
    if (verb == "salary") {
        // The figures after the answer's open flag, checked as a scenario line would be.
        if (w.size() < 2) return "salary needs FIELD...";
        // Makes a complete scenario line, "at 1 game 755 bits1:1 FIELD...", so that Scenario
        // checks the kinds and values. It is parsed and then dropped; nothing runs.
        std::string line = "at 1 game 755 bits1:1";
        for (std::size_t i = 1; i < w.size(); ++i) line += " " + w[i];
        Scenario check;
        if (!check.Parse(line)) {
            std::string reason = check.Errors().empty() ? std::string("unreadable") : check.Errors().front();
            if (reason.compare(0, 8, "line 1: ") == 0) reason.erase(0, 8);
            return "salary: " + reason;
        }
        // At least one field is required above, so a stored salary is not empty and emptiness can
        // stand for "not named yet".
        if (!salary.empty()) return "salary named twice";
        salary.assign(w.begin() + 1, w.end());
        return "";
    }
    if (verb == "attribute") {
        Attribute a;
        if (w.size() != 3 || !Number(w[1], kMaxAttributeIndex, a.index) || !Number(w[2], kAny, a.value))
            return "attribute needs INDEX (0 to 1023) VALUE";
        auto same = std::find_if(attributes.begin(), attributes.end(),
                                 [&](const Attribute& known) { return known.index == a.index; });
        if (same != attributes.end()) return "attribute " + w[1] + " named twice";
        if (attributes.size() >= kMaxAttributes) return "more than 64 attributes";
        attributes.push_back(a);
        return "";
    }
    if (verb == "object") {
        Object o;
        if (w.size() != 10 || !Number(w[2], kAny, o.templateId) || !Number(w[3], 255, o.kind) ||
            !Number(w[4], kMaxLevel, o.level) || !Number(w[5], kAny, o.hp) || !Number(w[6], kAny, o.maxHp) ||
            !Coordinate(w[7], o.x) || !Coordinate(w[8], o.y) || !Coordinate(w[9], o.z))
            return "object needs NAME TEMPLATE KIND (0 to 255) LEVEL (0 to 999) HP MAXHP X Y Z";
        if (!IsCharacterName(w[1])) return "an object name is 1 to 35 bytes of UTF-8 without control characters";
        if (o.hp > o.maxHp) return "an object's HP above its maximum";
        if (objects.size() >= kMaxObjects) return "more than 32 objects";
        o.name = w[1];
        objects.push_back(o);
        return "";
    }
    if (verb == "message" || verb == "mail" || verb == "answer") {
        const bool mail = verb == "mail", answer = verb == "answer";
        // "message ID ..." has its id at w[1]; "mail KEY ID ..." and "answer TO ID ..." have it at
        // w[2]. The size test that follows covers w[1] as well as w[first].
        const std::size_t first = mail || answer ? 2 : 1; // the word of the message id
        std::uint32_t id = 0, to = 0;
        if (w.size() < first + 1 || !Number(w[first], kAny, id) || (answer && !Number(w[1], kAny, to)))
            return mail ? "mail needs KEY ID FIELD..." : answer ? "answer needs TO ID FIELD..." : "message needs ID FIELD...";
        if (mail && (w[1].size() > kMaxMailKey || !IsCleanUtf8(w[1])))
            return "a mail key is 1 to 63 bytes of UTF-8 without control characters";
        if (mail && FindMail(w[1])) return "mail " + w[1] + " named twice";
        // The fields are checked as a scenario line would be.
        std::string line = "at 1 game";
        for (std::size_t i = first; i < w.size(); ++i) line += " " + w[i];
        Scenario check;
        if (!check.Parse(line)) {
            std::string reason = check.Errors().empty() ? std::string("unreadable") : check.Errors().front();
            if (reason.compare(0, 8, "line 1: ") == 0) reason.erase(0, 8);
            return verb + ": " + reason;
        }
        // Drops the verb and the key or TO: "mail k 616 u32:5" is kept as "game", "616", "u32:5".
        std::vector<std::string> words = {"game"};
        words.insert(words.end(), w.begin() + std::ptrdiff_t(first), w.end());
        // No duplicate test here, as one message may have several answers. Answers and messages
        // have the same limit but are counted apart.
        if (answer) {
            if (answers.size() >= kMaxMessages) return "more than 64 answers";
            answers.push_back({to, std::move(words)});
            return "";
        }
        if (mail) {
            if (mails.size() >= kMaxMails) return "more than 64 mails";
            mails.push_back({w[1], std::move(words)});
            return "";
        }
        if (messages.size() >= kMaxMessages) return "more than 64 messages";
        messages.push_back(std::move(words));
        return "";
    }
    return "unknown statement " + verb;
}

const SampleServerData::MailDetail* SampleServerData::FindMail(const std::string& key) const {
    for (const auto& m : mails)
        if (m.key == key) return &m;
    return nullptr;
}

// False means the text was too large and nothing was taken. Refused lines do not change the
// result, so a caller has to look at refusals too.
bool SampleServerData::Parse(const std::string& text, const std::string& fileName, std::vector<std::string>& refusals) {
    if (text.size() > kMaxFileBytes) {
        refusals.push_back(fileName + ": larger than 64 KiB");
        return false;
    }
    std::size_t lineNo = 0, start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line feed ends at the text's end; start then lies past it and the
        // loop stops.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> words = SplitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        const std::string reason = Take(words);
        if (!reason.empty()) refusals.push_back(fileName + " line " + std::to_string(lineNo) + ": " + reason);
    }
    return true;
}

bool SampleServerData::LoadFolder(const std::string& folder, std::vector<std::string>& refusals) {
    bool read = false;
    for (const char* name : {"accounts.txt", "lines.txt", "characters.txt", "world.txt"}) {
        const std::string path = folder + "/" + name;
        std::error_code ec;
        // A file that is not there is skipped without a refusal, and the error_code form keeps a
        // file system error from throwing.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        const auto size = std::filesystem::file_size(path, ec);
        // Tested before reading, so an oversized file is not loaded into memory. When the size
        // cannot be had, the same limit in Parse still applies.
        if (!ec && size > kMaxFileBytes) {
            refusals.push_back(path + ": larger than 64 KiB");
            continue;
        }
        std::string text;
        if (!platform::ReadWholeFile(path, text)) {
            refusals.push_back(path + ": cannot be read");
            continue;
        }
        // Parse has to stay on the left of ||: on the right it would be skipped once read is true,
        // and the later files would be lost.
        read = Parse(text, path, refusals) || read;
    }
    if (!read) {
        refusals.push_back(folder + ": no sample server file (accounts.txt, lines.txt, characters.txt, world.txt)");
        return false;
    }
    if (accounts.empty()) {
        refusals.push_back(folder + ": no account");
        return false;
    }
    return true;
}

} // namespace host
