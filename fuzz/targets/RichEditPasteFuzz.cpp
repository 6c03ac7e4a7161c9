// Clipboard blocks pasted into the chat's rich edit box (other programs put them there): the first byte
// chooses the format (even: "CF_RICHEDITBOX" markup, odd: CF_UNICODETEXT units), the second the length
// limit (0: none); the rest is the block as it stands, pasted twice. The box keeps its limits and its caret
// inside its elements.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzScratchFolder.h"
#include "game/richtext/HUDRichEditBox.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDTextureService.h"
#include "platform/Clipboard.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)fuzz::FuzzScratchFolder::Instance();
    HUDTextureService::SetDevice(new HUDMemoryTextureDevice());
    CHUDManager_Instance().Init(1024, 768, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const bool rich = in.Range(0, 1) == 0;
    const int limit = static_cast<int>(in.Range(0, 255));
    const std::string block = in.RestAsText();

    platform::Clipboard& clipboard = platform::Clipboard::Instance();
    clipboard.Empty();
    clipboard.SetData(rich ? clipboard.RegisterFormat(HUDRichEditBox::kClipboardFormat) : platform::kClipboardUnicodeText,
                      block);
    HUDRichEditBox box(nullptr, 1, HUD_RECT(0, 0, 200, 24));
    if (limit > 0) box.SetLengthLimit(limit);
    box.PasteFromClipboard();
    box.PasteFromClipboard();
    if (limit > 0 && box.GetLength() > limit) std::abort();
    if (box.GetItemLinkCount() > HUDRichEditBox::kMaxItemLinks) std::abort();
    if (box.GetChatFaceCount() > HUDRichEditBox::kMaxChatFaces) std::abort();
    if (box.GetCaretIndex() < 0 || box.GetCaretIndex() > static_cast<int>(box.GetElements().size())) std::abort();
    std::string markup;
    if (box.GetMarkup(markup) != (box.GetElements().empty() ? 0 : 1)) std::abort();
    box.PushHistory();
    return 0;
}
