// The host's sample server (zorhost --sample-server, the default of --window without a scenario): answers
// the login road from the sample server's data (accounts, lines, characters, the world entered, objects
// around), so that a person can log in through the window, pick or create a character and enter the world.
// Messages it leaves unanswered are logged, once each. Its answers are scenario actions ("game ID FIELD...", "world enter", "object NAME at X Y Z" ...), written
// and delivered as a scenario's are (Scenario::Run), with the payloads the sample scenarios use.
//
// What it answers (class 6 messages the client sends; anything else is left unanswered):
//   8   connect: the connection stages (17), then the account (1), the account profile's load (7), the
//       lines (29) and the account's characters (89); a wrong account or password: the failure 20 with
//       code 3. Each connect starts a new session: the last one's account, world and answers still due
//       are dropped
//   142 a character selected: its record (109)
//   90  the pick: the entry confirmed (104); a character not of the account: 91 with code 3
//   294 the chat connection on entering: the character's map (114), then over the next frames the loading progress,
//       the engine's enter-world, the world screen (117), the player (3) with its attributes (776) and
//       records (109, 110), the objects around (shown host objects, 675) and the world's messages (the
//       bag, the missions, the friends, the mail)
//   366 the quit question (the system menu's quit or character-selection button, or the window's close
//       in the world), in the world: the quit reminder (363, kind 1) to the desktop or to the characters
//   98  a logout request, in the world: the count-down (106, 5 seconds), then 300 frames later the
//       confirmation (105); one count-down at a time (a request while one runs gets nothing), and a
//       return (27, 28), a new connect (8) or a pick (90) drops the confirmation still due
//   99  the logout taken back during the count-down: no confirmation; 108 says it is cancelled
//   27  back to the character selection, in the world: the character's logout (4), then 27 (the client
//       shows its characters again)
//   28  back to the login: from the world the character's logout (4) first, then 28 (the client shows the
//       login dialog); the account logs out
//   26  the player leaves the game: logged only (the client stops)
//   213 a GUI-control request, in the world: the mail box's (0x800000, value 1) gets the mail box's show
//       (521); other windows are logged, once each
//   612 a mail operation, in the world: opening a mail (operation 2) gets the mail's detail named by a
//       "mail" statement of the server's files and the operation's success (617), and the mail stays read
//       for the run (the mail list of a later entry says so); other operations are logged, once each
//   301 a chat line, once in the world: the line back to its channel from the player (299)
//   124 a creation: the new character (level 1) joins the list (89) and is announced (125); a taken name
//       gives 126 code 1, a malformed one 126 code 0, a full account 126 code 5
//   261 an item move, in the world: within and between the containers the world's messages filled (259:
//       the bag 2, the storage 4): the whole item moves, swapping with what the target slot holds; part of
//       a count splits onto an empty slot or joins a stack of the same item; both slots answered (258).
//       A move from an empty slot or to a container the world did not fill is refused, said once each.
//   756 the players around (for a mission): none stand in the sample world, 757 with none
//   753 the salary request (the mini map's salary button, the quit reminder), in the world: the world's
//       salary figures (755) with the request's open flag
//   115, 116, 343, 393, 640 notices (the loading's start and end, the buffs cleared, a trade finished, the
//       partner's model, which the data layer answers), 134 and 135 (the creation's look choices): taken
//       without an answer
//   any other message the server's files name in an "answer" statement, in the world: those answers (530,
//       the guide book's and the daily assistant's request: the instances' progress, 529; 560, the gang's
//       activities: none, 562; 633, the friends' partners: their briefs, 649)
// The characters it creates live as long as the run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/SampleServerData.h"
#include "host/Scenario.h"

namespace host {

class EngineHost;
struct SentMessage;

class SampleServer {
public:
    explicit SampleServer(SampleServerData data);

    // Hooks the server into the host (the sent-message observer and the frame hook, as a scenario does:
    // the two do not run together); its log lines go to the host's log.
    void Attach(EngineHost& host);

    // Takes a message the client sent; the answers wait for the frames they are due at.
    void OnSent(const SentMessage& sent);
    // The answers due at this frame pass or before, in the order they were made.
    std::vector<Scenario::Action> TakeDue(std::uint64_t frame);

    // Long enough for a person to take the logout back (Escape, the box's cancel) in the window.
    static constexpr std::uint32_t kLogoutSeconds = 5;
    static constexpr std::uint64_t kLogoutFrames = kLogoutSeconds * 60; // in frames of a 60 Hz display

    void SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }
    const SampleServerData& Data() const { return data_; }

    // The host object name of the n-th object around the player, and its server id.
    static std::string ObjectName(std::size_t n) { return "sample_object_" + std::to_string(n); }
    static std::uint64_t ObjectId(std::size_t n) { return 9001 + n; }

private:
    void Later(std::uint64_t frame, std::vector<std::string> words);
    void Log(const std::string& line) const;
    std::vector<std::string> CharacterList() const;
    std::vector<std::string> CharacterRecord(const SampleServerData::Character& c) const;
    const SampleServerData::Character* OwnCharacter(std::uint32_t id) const;

    void Connect(const SentMessage& sent);
    void Select(const SentMessage& sent);
    void Pick(const SentMessage& sent);
    void EnterWorld(const SentMessage& sent);
    void Create(const SentMessage& sent);
    void Chat(const SentMessage& sent);
    void Logout(const SentMessage& sent);
    void CancelLogout(const SentMessage& sent);
    // Takes back the logout confirmation still due; true when one was.
    bool DropPendingLogout();
    bool LogoutPending() const;
    void QuitQuestion(const SentMessage& sent);
    void ReturnToCharacterSelection(const SentMessage& sent);
    void ReturnToLogin(const SentMessage& sent);
    void GuiControl(const SentMessage& sent);
    void Salary(const SentMessage& sent);
    void MailOperation(const SentMessage& sent);
    void ItemMove(const SentMessage& sent);
    void ItemSlotAnswer(std::uint64_t frame, std::uint32_t container, std::uint32_t slot);
    // The world's mail list (614) with the mails opened in this run read.
    std::vector<std::string> WithOpenedMailsRead(std::vector<std::string> list) const;

    SampleServerData data_;
    std::string account_;           // the account logged in, "" before
    std::uint32_t picked_ = 0;      // the character picked to enter the world
    bool inWorld_ = false;          // the picked character entered the world
    std::set<std::uint32_t> unanswered_; // the messages logged as unanswered
    std::set<std::uint64_t> unansweredWindows_;       // GUI-control windows logged as unanswered
    std::set<std::uint32_t> unansweredMailOperations_; // mail operations logged as unanswered
    std::set<std::string> openedMails_;                 // the keys of the mails opened in this run: read
    // The items of the containers the world's messages filled (259), by container: each slot's item field
    // ("item:id=20201,count=5"; "item:id=0" for an empty one). Filled on entering the world.
    std::map<std::uint32_t, std::vector<std::string>> containers_;
    std::set<std::string> refusedMoves_; // the kinds of refused moves logged
    std::multimap<std::uint64_t, Scenario::Action> due_;
    std::function<void(const std::string&)> log_;
};

} // namespace host
