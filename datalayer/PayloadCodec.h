// The bodies of the game messages whose layout is the data layer's own (the server and the host's
// scenarios write them with these functions; the intake reads them). docs/datalayer-format.md lists
// every message layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/AppraisalItemRecord.h"
#include "datalayer/GuideProgressEntry.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PlayerMissionRecord.h"
#include "datalayer/PlayerRecord.h"

namespace engine {
class MessageReader;
class MessageWriter;
} // namespace engine

namespace datalayer {

class PayloadCodec {
public:
    static constexpr unsigned kMaxListCount = 4096; // bounds every counted list read from a message

    // Character record: [u16 n][n x u32 attributes 0..n-1][text name][text gang name][text title text]
    // [text stall name]. Attributes beyond the record's count are read and dropped.
    static void WritePlayerBody(engine::MessageWriter& w, const PlayerRecord& record, unsigned attrCount);
    static bool ReadPlayerBody(engine::MessageReader& r, PlayerRecord& record);

    // Item record: its 236 bytes as raw data.
    static void WriteItem(engine::MessageWriter& w, const ItemInstanceRecord& item);
    static bool ReadItem(engine::MessageReader& r, ItemInstanceRecord& item);
    // An item record described as "key=value" pairs separated by commas (scenarios and tests): id, count,
    // flags, level, bonus, star, durability, time, slot, value (the available value), map, x, z (a memory
    // item's place), guid, forger. Keys left out keep their zero. False, with the reason, for an unknown key
    // or a malformed value.
    static bool ParseItemFields(const std::string& text, ItemInstanceRecord& item, std::string* error);

    // Mission image: its 128 bytes as raw data.
    static void WriteMissionImage(engine::MessageWriter& w, const PlayerMissionRecord& mission);
    static bool ReadMissionImage(engine::MessageReader& r, PlayerMissionRecord& mission);

    // Guide progress: [u32 finished][u32 operated][u32 prize taken][4 x u32 check-point states] (the
    // guide id travels before it, in the shell's part of the message).
    static void WriteGuideProgress(engine::MessageWriter& w, const GuideProgressEntry& entry);
    static bool ReadGuideProgress(engine::MessageReader& r, GuideProgressEntry& entry);
    // Guide history: [u16 n][n x u32 guide id].
    static void WriteGuideHistory(engine::MessageWriter& w, const std::vector<std::uint32_t>& guideIds);

    static std::uint64_t ReadU64(engine::MessageReader& r);
    // A 32-bit IEEE float as the messages carry it.
    static float ReadF32(engine::MessageReader& r);

    // An item with its kind: [item][u8 kind], then for kind 11 the 129 bytes of the trump record, for kind
    // 47 the 152 bytes of the partner record (appraisal lists, gang storage areas).
    static bool ReadKindedItem(engine::MessageReader& r, AppraisalItemRecord& record);
};

} // namespace datalayer

// For the host's scenarios: the 236 bytes of the item record described by `text` (as ParseItemFields) into
// `out` (`size` at least 236). 1 on success; 0, with the reason in `error` (of `errorSize` bytes, may be
// null), otherwise.
extern "C" int DataLayerWriteItemField(const char* text, unsigned char* out, unsigned size, char* error,
                                       unsigned errorSize);
