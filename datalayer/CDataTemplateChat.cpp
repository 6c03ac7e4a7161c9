// The chat's templates: channels, channel aliases, emotes and the texts chat lines name by number.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"


namespace {

// Loads the chat tables and serves them in three ways. Channels are found by their flag, and texts
// by a pair of kind and id; emotes are stepped through in row order with a cursor the caller
// keeps. The aliases are loaded without a key function, so they are not meant for lookup by key. A
// key built at load time has to match the one built in the getter, or the lookup misses.
const datalayer::XdsRecordReader<ChatChannelTemplate>& ChatChannelReader() {
    using T = ChatChannelTemplate;
    static const datalayer::XdsRecordReader<T> r{{"flag", &T::flag, true},
                                      {"imageId", &T::imageId},
                                      {"colorStyle", &T::colorStyle},
                                      {"fontStyle", &T::fontStyle},
                                      {"sound", &T::sound}};
    return r;
}

const datalayer::XdsRecordReader<ChannelAlias>& ChannelAliasReader() {
    using T = ChannelAlias;
    static const datalayer::XdsRecordReader<T> r{{"flag", &T::flag, true}, {"alias1", &T::alias1}, {"alias2", &T::alias2}};
    return r;
}

const datalayer::XdsRecordReader<EmoteRecord>& EmoteReader() {
    using T = EmoteRecord;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true}, {"name", &T::name}, {"spriteFile", &T::spriteFile}, {"shortcut", &T::shortcut}};
    return r;
}

const datalayer::XdsRecordReader<ChatNameRecord>& ChatNameReader() {
    using T = ChatNameRecord;
    static const datalayer::XdsRecordReader<T> r{{"kind", &T::kind, true}, {"id", &T::id, true}, {"text", &T::text}};
    return r;
}

// The unsigned flag is widened as it is, without Key32; GetChatChannelTemplate likewise passes the
// bare flag to Find, so change both together.
std::uint64_t KeyOfChannel(const ChatChannelTemplate& r) {
    return r.flag;
}

// Kind is part of the key, so the same id can stand for different texts: kind 1 with id 7 and kind
// 2 with id 7 are separate rows.
std::uint64_t KeyOfChatName(const ChatNameRecord& r) {
    return datalayer::KeyPair(r.kind, r.id);
}

// The range test relies on the kinds being consecutive, from kLocalizedName at 1 to kPostName at
// 3. A new kind at the end needs both the bound and the message changed.
bool CheckChatName(const ChatNameRecord& r, std::string& reason) {
    if (r.kind < ChatNameRecord::kLocalizedName || r.kind > ChatNameRecord::kPostName) {
        reason = "kind " + std::to_string(r.kind) + " is not 1, 2 or 3";
        return false;
    }
    return true;
}

} // namespace

void CDataTemplate::LoadChatTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    chatChannels_.Load(host, dir, "ChatChannel", ext, ChatChannelReader(), &KeyOfChannel);
    channelAliases_.Load(host, dir, "ChatAlias", ext, ChannelAliasReader(), nullptr);
    emotes_.Load(host, dir, "Emote", ext, EmoteReader(), &datalayer::KeyById<EmoteRecord>);
    chatNames_.Load(host, dir, "ChatName", ext, ChatNameReader(), &KeyOfChatName, &CheckChatName);
}

void CDataTemplate::ClearChatTables() {
    chatChannels_.Clear();
    channelAliases_.Clear();
    emotes_.Clear();
    chatNames_.Clear();
}

const ChatChannelTemplate* CDataTemplate::GetChatChannelTemplate(std::uint32_t flag) const {
    return chatChannels_.Find(flag);
}

// Returns the row at the cursor and then moves the cursor on. With two emotes, a cursor at 0
// yields rows 0 and 1, stands at 2, and yields null from then on without moving further. A
// negative index also gives null.
const EmoteRecord* CDataTemplate::GetEmoteByIndex(EmoteCursor& cursor) const {
    const auto& rows = emotes_.Rows();
    if (cursor.index < 0 || static_cast<std::size_t>(cursor.index) >= rows.size()) return nullptr;
    return &rows[static_cast<std::size_t>(cursor.index++)];
}

// Null means there is no such row, while a row with an empty text gives an empty string. The
// characters belong to the record, so copy them if they must outlive a reload.
const char* CDataTemplate::ChatNameText(std::int32_t kind, std::int32_t id) const {
    const ChatNameRecord* r = chatNames_.Find(datalayer::KeyPair(kind, id));
    return r ? r->text.c_str() : nullptr;
}
