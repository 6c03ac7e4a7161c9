// Chat line formatting on markup other players sent: the first byte picks the channel flags, the second the
// title ids, the rest is the line's markup. A formatted line, and markup whose colours were rewritten,
// parse again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "datalayer/GameData.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/SampleDataHost.h"
#include "game/chat/FormatChatMessage.h"
#include "platform/Log.h"
#include "platform/XmlParseText.h"

namespace {

constexpr std::uint32_t kFlags[] = {0x1,    0x2,    0x4,    0x8,      0x10,     0x20,     0x80,     0x100,
                                    0x200,  0x400,  0x800,  0x1000,   0x2000,   0x4000,   0x8000,   0x100002,
                                    0x100004, 0x100010, 0x100080, 0x104000, 0x102000, 0x200002};

bool Parses(const std::string& markup) {
    TiXmlDocument document;
    document.Parse(platform::XmlParseText(markup).c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](const std::string&) {});
    InitDataTemplateWithHost(".xds", std::make_shared<fuzz::SampleDataHost>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    ChatMessage line;
    line.flags = kFlags[in.Byte() % std::size(kFlags)];
    const std::uint8_t titles = in.Byte();
    line.titleId = titles & 0x0f ? 21u : 0u;
    line.title2Id = titles & 0xf0 ? 100u : 0u;
    line.param0 = titles & 1u;
    line.param1 = titles & 2u ? 100u : 0u;
    line.senderName = "Ann";
    line.senderLow = 77;
    line.text = in.RestAsText();
    std::string out;
    if (FormatChatMessage(out, line) && !Parses(out)) std::abort();
    std::string recoloured = line.text;
    if (ReplaceMarkupColors(recoloured, -1) && !Parses(recoloured)) std::abort();
    return 0;
}
