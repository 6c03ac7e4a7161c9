// Chat bubbles (chat lines of other players): the first byte is the line's channel flags (0x2 or 0x4 and a
// byte of others), the second the sender; the rest is the line's markup. It is rewritten for the bubble and
// made a bubble twice, then aged out. A rewritten markup parses again, and a bubble never outgrows its box.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <tinyxml.h>

#include "fuzz/FuzzInput.h"
#include "platform/XmlParseText.h"
#include "fuzz/FuzzScratchFolder.h"
#include "game/richtext/RichDocument.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDTextureService.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)fuzz::FuzzScratchFolder::Instance();
    HUDTextureService::SetDevice(new HUDMemoryTextureDevice());
    CHUDManager_Instance().Init(1024, 768, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::uint32_t channel = in.Range(0, 255) << 1;
    const std::uint32_t sender = in.Range(0, 3);
    const std::string markup = in.RestAsText();

    const std::string rewritten = HeadGUIMgr::RewriteBubbleMarkup(markup);
    if (!rewritten.empty()) {
        TiXmlDocument again;
        // Read back as the shell reads markup: from a copy with guard bytes behind the text.
        again.Parse(platform::XmlParseText(rewritten).c_str(), nullptr, TIXML_ENCODING_UTF8);
        if (again.Error()) std::abort();
    }
    HeadGUIMgr labels;
    labels.AddBubble(sender, 0, channel, markup);
    labels.AddBubble(sender, 0, channel, markup);
    if (const RichDocument* bubble = labels.BubbleDocument(sender, 0)) {
        const HUD_SIZE shown = bubble->GetSize();
        if (shown.width > HeadGUIMgr::kBubbleWidth || shown.height > HeadGUIMgr::kBubbleHeight) std::abort();
    }
    labels.AgeBubbles(16.0f);
    if (labels.BubbleCount() != 0) std::abort();
    labels.Term();
    return 0;
}
