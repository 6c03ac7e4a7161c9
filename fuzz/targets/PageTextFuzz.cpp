// The browser content module's page reader (PageText): web pages come from any site a layout or a server
// names. Read so, a page gives at most the blocks and characters the reader keeps, each block's text holds
// no control character but the line feeds of its breaks (two at most in a row), and neither begins nor ends
// with a space or a line feed. The same page read twice reads the same; a reading stopped midway keeps that
// shape.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "modules/widget/PageText.h"

namespace {

void Check(const std::vector<PageText::Block>& blocks) {
    if (blocks.size() > PageText::kMaxBlocks) std::abort();
    for (const PageText::Block& block : blocks) {
        const std::wstring& text = block.text;
        if (text.empty() || text.size() > PageText::kMaxBlockChars) std::abort();
        if (text.front() == L' ' || text.front() == L'\n' || text.back() == L' ' || text.back() == L'\n') std::abort();
        int feeds = 0;
        for (wchar_t c : text) {
            if (c == L'\n') {
                if (++feeds > 2) std::abort();
                continue;
            }
            feeds = 0;
            if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const std::vector<PageText::Block> blocks = PageText::Read(page);
    Check(blocks);
    const std::vector<PageText::Block> again = PageText::Read(page);
    if (again.size() != blocks.size()) std::abort();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (again[i].kind != blocks[i].kind || again[i].text != blocks[i].text) std::abort();
    // Dropped along the way (at an ask the page's size chooses): no ask after the one that said so, and
    // what was read until then keeps the same shape.
    const std::size_t dropAt = 1 + size % 4;
    std::size_t asked = 0;
    const PageText::Reading dropped = PageText::Read(page, [&asked, dropAt] { return ++asked >= dropAt; });
    if (dropped.stopped != (asked == dropAt) || asked > dropAt || dropped.blocks.size() > blocks.size()) std::abort();
    Check(dropped.blocks);
    return 0;
}
