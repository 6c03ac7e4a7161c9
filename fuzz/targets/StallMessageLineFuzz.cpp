// The stall board's lines: a message record from the input (its stored markup and the writer's name come
// from other players) becomes one line of markup, which a board must take whole or drop: either the line is
// empty or it is a "Content" document the rich-text document reads.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "datalayer/StallMessage.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzScratchFolder.h"
#include "game/richtext/RichDocument.h"
#include "game/trade/StallBoard.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDTextureService.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)fuzz::FuzzScratchFolder::Instance();
    HUDTextureService::SetDevice(new HUDMemoryTextureDevice());
    CHUDManager_Instance().Init(1024, 768, "");
    return 0;
}

// Input: time, money, item template id, count (32 bits each), a list byte, a trump/partner byte, the name
// up to a zero byte, then the stored markup.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    StallMessage record;
    record.time = static_cast<std::int32_t>(in.U32());
    record.money = static_cast<std::int32_t>(in.U32());
    record.item.templateId = static_cast<std::int32_t>(in.U32());
    record.count = static_cast<std::int32_t>(in.U32());
    record.listKind = in.Byte() & 1;
    const std::uint8_t extra = in.Byte();
    if (extra & 1) record.trump = TrumpRecord();
    if (extra & 2) record.entry = PartnerRecord();
    const std::string rest = in.RestAsText();
    const std::size_t zero = rest.find('\0');
    record.name = rest.substr(0, zero);
    record.markup = zero == std::string::npos ? std::string() : rest.substr(zero + 1);

    const std::string line = StallBoard::MakeLine(record);
    if (line.empty()) return 0;
    RichDocument board(nullptr, 1, HUD_RECT(0, 0, 200, 100));
    board.SetMaxParagraphs(StallBoard::kMaxParagraphs);
    if (!board.AppendMarkup(line)) std::abort();
    return 0;
}
