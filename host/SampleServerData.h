// What the host's sample server (zorhost --sample-server) knows: accounts, the server's lines, the
// accounts' characters, the world a character enters (its map and the player's attributes) and a few
// objects around the player. Read from text files of the host's own (sample/server/*.txt; docs/host.md):
// one statement per line, words separated by blanks, '#' lines and blank lines skipped, UTF-8 text.
//
//     account NAME PASSWORD                       printable ASCII, 1 to 31 bytes each
//     line ID STATE OPEN                          a line of the server: state 0 full, 1 idle, 2 normal, 3 busy;
//                                                 open 0 or 1
//     current ID                                  the line the client is on
//     character ACCOUNT ID NAME PROFESSION LEVEL MAP   a character of an account named before it
//     map CODE                                    the map a new character starts on
//     player X Y Z                                where the player stands on entering the world (the
//                                                 engine's local player object: the follow camera circles
//                                                 it, the mini map shows its coordinates)
//     attribute INDEX VALUE                       a player attribute sent on entering the world
//     object NAME TEMPLATE KIND LEVEL HP MAXHP X Y Z   a creature standing around the player
//     message ID FIELD...                         a game message sent once the player is in the world (the
//                                                 bag, the missions, the friends ...): the fields as a
//                                                 scenario's "game" action writes them
//     mail KEY ID FIELD...                        the answer to opening the mail KEY (its detail, 616):
//                                                 a game message as "message" writes it
//     answer TO ID FIELD...                       a game message that answers each message TO the client
//                                                 sends in the world (530, the instances' progress:
//                                                 529), in file order: as "message" writes it
//     salary FIELD...                             the salary figures that answer the salary request (753:
//                                                 755 with the request's open flag, then these fields)
//
// A line that breaks a rule is refused on its own, with the file, the line and the reason; the others
// stay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class SampleServerData {
public:
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr std::size_t kMaxCredential = 31;
    static constexpr std::size_t kMaxName = 35; // bytes of a character's name, as the creation record holds
    static constexpr std::size_t kMaxAccounts = 64;
    static constexpr std::size_t kMaxLines = 16;
    static constexpr std::size_t kMaxCharactersPerAccount = 5;
    static constexpr std::size_t kMaxAttributes = 64;
    static constexpr std::uint32_t kMaxAttributeIndex = 1023;
    static constexpr std::size_t kMaxObjects = 32;
    static constexpr std::uint32_t kMaxLevel = 999;
    static constexpr std::size_t kMaxMessages = 64;
    static constexpr std::size_t kMaxMails = 64;
    static constexpr std::size_t kMaxMailKey = 63;

    struct Account {
        std::string name, password;
    };
    struct Line {
        std::uint32_t id = 0, state = 0;
        bool open = true;
    };
    struct Character {
        std::string account;
        std::uint32_t id = 0;
        std::string name;
        std::uint32_t profession = 0, level = 1, map = 0;
    };
    struct Attribute {
        std::uint32_t index = 0, value = 0;
    };
    struct Object {
        std::string name;
        std::uint32_t templateId = 0, kind = 0, level = 0, hp = 0, maxHp = 0;
        float x = 0, y = 0, z = 0;
    };

    std::vector<Account> accounts;
    std::vector<Line> lines;
    std::uint32_t currentLine = 0;
    std::vector<Character> characters;
    std::uint32_t map = 0;
    struct Point {
        bool placed = false;
        float x = 0, y = 0, z = 0;
    };
    Point player; // where the player stands on entering; no local player object when not placed
    std::vector<Attribute> attributes;
    std::vector<Object> objects;
    // The world's messages: each the words of a scenario's "game" action ("game", ID, FIELD...).
    std::vector<std::vector<std::string>> messages;
    // The answers to opening a mail, by the mail's key: the words of a "game" action.
    struct MailDetail {
        std::string key;
        std::vector<std::string> words;
    };
    std::vector<MailDetail> mails;
    const MailDetail* FindMail(const std::string& key) const;
    // The answers to messages the client sends in the world: the message's id and a "game" action's words.
    struct Answer {
        std::uint32_t to = 0;
        std::vector<std::string> words;
    };
    std::vector<Answer> answers;
    // The salary answer's fields after its open flag ("u32:3200", ...); empty: the request is not answered.
    std::vector<std::string> salary;

    // Takes the statements of one file's text; each refused line adds "FILE line N: REASON" to refusals.
    // False when the whole text is refused (too large).
    bool Parse(const std::string& text, const std::string& fileName, std::vector<std::string>& refusals);

    // Reads the files of the folder that exist of "accounts.txt", "lines.txt", "characters.txt" and
    // "world.txt", in that order. False (with the reason in refusals) when none can be read or no account
    // is left.
    bool LoadFolder(const std::string& folder, std::vector<std::string>& refusals);

    const Account* FindAccount(const std::string& name) const;
    const Character* FindCharacter(std::uint32_t id) const;
    const Character* FindCharacterByName(const std::string& name) const;
    std::size_t CountCharacters(const std::string& account) const;

    // Whether a character name may be taken: 1 to kMaxName bytes of UTF-8 without blanks or control
    // characters (the name travels as a word of the host's messages).
    static bool IsCharacterName(const std::string& name);

private:
    // The reason a statement is refused, "" when it is taken.
    std::string Take(const std::vector<std::string>& words);
};

} // namespace host
