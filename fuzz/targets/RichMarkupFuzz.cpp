// Rich-text markup (chat lines and tooltips from other players and the server): the first five bytes choose
// the document width, its paragraph limit, the width it is resized to and a point; the rest is markup,
// appended twice to a document, which is then resized and sent the mouse. A paragraph's laid-out width
// matches its measure.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzScratchFolder.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichParagraph.h"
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
    const int width = static_cast<int>(in.Range(0, 255));
    const std::uint32_t maxParagraphs = in.Range(1, 4);
    const int resized = static_cast<int>(in.Range(0, 255));
    const int x = static_cast<int>(in.Range(0, 255));
    const int y = static_cast<int>(in.Range(0, 100));
    const std::string markup = in.RestAsText();

    RichDocument doc(nullptr, 1, HUD_RECT(0, 0, width, 0));
    doc.SetMaxParagraphs(maxParagraphs);
    doc.AppendMarkup(markup);
    doc.AppendMarkup(markup);
    doc.SetSize(HUD_SIZE(resized, 100));
    for (RichParagraph* p : doc.GetParagraphs())
        if (p->Measure(p->GetWidth()).width != p->GetSize().width) std::abort();
    CHUDMouseMsg msg;
    msg.point = HUD_POSITION(x, y);
    doc.OnMouseMove(msg);
    doc.OnLeftButtonDown(msg);
    doc.OnLeftButtonUp(msg);
    doc.OnLeftButtonDblClk(msg);
    doc.OnMouseLeave();
    return 0;
}
