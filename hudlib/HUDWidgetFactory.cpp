/*
 * Turns layout XML into windows and menus. Widget loads go through WithRoot, which reads and
 * parses the file and hands its root element to a callback; the callback picks the first reader
 * that accepts the element and lets it build a new window or fill an existing one. Menus take
 * their own path: LoadMenu finds the element, then CreateMenu and AddMenuItem call each other for
 * nested menus. WithRoot, CreateWidget and CreateMenu share the counter depth_, so recursion
 * through any mix of them ends at the same limit.
 */
#include "hudlib/HUDWidgetFactory.h"

#include "hudlib/HUDDebugLog.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "hudlib/HUDButtonReader.h"
#include "hudlib/HUDTimerLabelReader.h"
#include "hudlib/HUDResizeButtonReader.h"
#include "hudlib/HUDImageReader.h"
#include "hudlib/HUDBrowserReader.h"
#include "hudlib/HUDProgressBarReader.h"
#include "hudlib/HUDCircularBarReader.h"
#include "hudlib/HUDRollerReader.h"
#include "hudlib/HUDTickerReader.h"
#include "hudlib/HUDPictureReader.h"
#include "hudlib/HUDFrameReader.h"
#include "hudlib/HUDBlankReader.h"
#include "hudlib/HUDCheckBoxReader.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDDialogReader.h"
#include "hudlib/HUDDocumentCache.h"
#include "hudlib/HUDEditBoxReader.h"
#include "hudlib/HUDFileReader.h"
#include "hudlib/HUDLayoutReader.h"
#include "hudlib/HUDLabelReader.h"
#include "hudlib/HUDListViewReader.h"
#include "hudlib/HUDListReader.h"
#include "hudlib/HUDComboBoxReader.h"
#include "hudlib/HUDTreeReader.h"
#include "hudlib/HUDPageNavigatorReader.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDMultilineEditBoxReader.h"
#include "hudlib/HUDNumberEditBoxReader.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDPanelReader.h"
#include "hudlib/HUDPasswordEditBoxReader.h"
#include "hudlib/HUDRadioButtonReader.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTabPagesReader.h"
#include "platform/XmlParseText.h"

namespace {

// Counts one level of nesting while it lives.
class DepthGuard {
public:
    // The count rises before TooDeep is asked, so with kMaxDepth at 32 the 32nd level still passes
    // and the 33rd is refused. The destructor takes the level back on every return path, including
    // the refusal itself.
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    bool TooDeep() const { return depth_ > CHUDWidgetFactory::kMaxDepth; }

private:
    int& depth_;
};

} // namespace

// The constructor leaves the reader list empty, so the second static fills it, once, on the first
// call. A factory built elsewhere has no readers until RegisterReaders is called on it.
CHUDWidgetFactory& CHUDWidgetFactory_Instance() {
    static CHUDWidgetFactory factory;
    static const bool registered = (factory.RegisterReaders(), true);
    (void)registered;
    return factory;
}

CHUDWidgetFactory::CHUDWidgetFactory() = default;
CHUDWidgetFactory::~CHUDWidgetFactory() = default;

void CHUDWidgetFactory::RegisterReaders() {
    // In the library's order; the tags whose widgets do not exist yet have no reader.
    AddReader(new HUDDialogReader());
    AddReader(new HUDLabelReader());
    AddReader(new HUDButtonReader());
    AddReader(new HUDRadioButtonReader());
    AddReader(new HUDCheckBoxReader());
    AddReader(new HUDTimerLabelReader());
    AddReader(new HUDResizeButtonReader());
    AddReader(new HUDImageReader());
    AddReader(new HUDBrowserReader());
    AddReader(new HUDProgressBarReader());
    AddReader(new HUDCircularBarReader());
    AddReader(new HUDRollerReader());
    AddReader(new HUDTickerReader());
    AddReader(new HUDPictureReader());
    AddReader(new HUDFrameReader());
    AddReader(new HUDBlankReader());
    AddReader(new HUDEditBoxReader());
    AddReader(new HUDNumberEditBoxReader());
    AddReader(new HUDPasswordEditBoxReader());
    AddReader(new HUDMultilineEditBoxReader());
    AddReader(new HUDTabPagesReader());
    AddReader(new HUDPanelReader());
    AddReader(new HUDListViewReader());
    AddReader(new HUDListReader());
    AddReader(new HUDComboBoxReader());
    AddReader(new HUDTreeReader(false));
    AddReader(new HUDTreeReader(true));
    AddReader(new HUDPageNavigatorReader());
}

// Order matters because ReaderFor stops at the first match: a reader added later cannot replace an
// earlier one that accepts the same element. A null reader is skipped and still answers 1.
int CHUDWidgetFactory::AddReader(CHUDLayoutReader* reader) {
    if (reader) readers_.emplace_back(reader);
    return 1;
}

CHUDLayoutReader* CHUDWidgetFactory::ReaderFor(const TiXmlElement* element) const {
    if (!element) return nullptr;
    for (const auto& reader : readers_)
        if (reader->IsType(element)) return reader.get();
    return nullptr;
}

// Gives null without a report when the nesting is too deep or no reader takes the element, so the
// caller has to handle null.
CHUDWindow* CHUDWidgetFactory::CreateWidget(const TiXmlElement* element, CHUDWindow* parent) {
    DepthGuard guard(depth_);
    if (guard.TooDeep()) return nullptr;
    CHUDLayoutReader* reader = ReaderFor(element);
    return reader ? reader->CreateWidget(element, parent) : nullptr;
}

void CHUDWidgetFactory::ReportLayoutError(const char* file, int line, const std::string& reason) {
    std::string text = std::string("Error, Layout ") + (file ? file : "(none)");
    if (line > 0) text += " line " + std::to_string(line);
    CHUDManager_Instance().DebugPrintLine(text + ": " + reason);
}

// The return type is whatever the callback returns, so the empty braces on failure mean 0 for
// LoadInto and null for LoadDialog and LoadPanel. The element belongs to the document held here,
// and the row function refers to the local text, so the callback must keep neither after it
// returns.
template <class Use>
auto CHUDWidgetFactory::WithRoot(const char* file, const char* root, Use use) -> decltype(use(nullptr, RowOfRoot())) {
    DepthGuard guard(depth_);
    if (!file) return {};
    if (guard.TooDeep()) {
        ReportLayoutError(file, 0, "layout files nested more than " + std::to_string(kMaxDepth) + " deep");
        return {};
    }
    std::string text;
    if (!HUDFileReader::ReadHUDFile(CHUDManager_Instance().GetHUDFolder() + file, text)) {
        ReportLayoutError(file, 0, "the file cannot be read");
        return {};
    }
    // Parsed once per text (hudlib/HUDDocumentCache.h), without line and column bookkeeping, which costs a
    // walk over the text behind every node; a file that is reported is parsed again with it for the line.
    const std::string xml = platform::XmlParseText(text);
    const std::shared_ptr<const TiXmlDocument> doc = HUDDocumentCache::Instance().Parse(xml);
    if (doc->Error()) {
        TiXmlDocument placed;
        placed.Parse(xml.c_str());
        // The parser gives no place when the text ended too soon: that is the file's last line.
        int line = placed.Error() ? placed.ErrorRow() : 0;
        if (line <= 0) line = int(std::count(text.begin(), text.end(), '\n')) + 1;
        ReportLayoutError(file, line, doc->ErrorDesc() ? doc->ErrorDesc() : "unreadable XML");
        return {};
    }
    const TiXmlElement* element = doc->FirstChildElement(root);
    if (!element) {
        ReportLayoutError(file, 0, std::string("no \"") + root + "\" element at the top");
        return {};
    }
    // The second parse runs only if the callback asks for the row, so a load that succeeds does
    // not pay for it. A row of 0 makes the report leave the line out.
    const RowOfRoot rowOfRoot = [&xml, root] {
        TiXmlDocument placed;
        placed.Parse(xml.c_str());
        const TiXmlElement* e = placed.FirstChildElement(root);
        return e ? e->Row() : 0;
    };
    return use(element, rowOfRoot);
}

// The window must not be null, since its parent is read from it; LoadUi and LoadPanelUi check that
// first. The reader is called directly, not through CreateWidget, so the root element shares the
// depth level WithRoot has already counted.
int CHUDWidgetFactory::LoadInto(const char* file, const char* root, CHUDWindow* window) {
    return WithRoot(file, root, [&](const TiXmlElement* e, const RowOfRoot& rowOfRoot) -> int {
        CHUDLayoutReader* reader = ReaderFor(e);
        const int loaded = reader ? reader->LoadWidget(e, window->GetParent(), window) : 0;
        if (!loaded) ReportLayoutError(file, rowOfRoot(), std::string("the \"") + root + "\" element was refused");
        return loaded;
    });
}

int CHUDWidgetFactory::LoadUi(CHUDDialog* dialog, const char* file) {
    return dialog ? LoadInto(file, "HUDDialog", dialog) : 0;
}

int CHUDWidgetFactory::LoadPanelUi(CHUDPanel* panel, const char* file) {
    return panel ? LoadInto(file, "HUDPanel", panel) : 0;
}

CHUDDialog* CHUDWidgetFactory::LoadDialog(const char* file, CHUDWindow* parent) {
    return WithRoot(file, "HUDDialog", [&](const TiXmlElement* e, const RowOfRoot&) -> CHUDDialog* {
        CHUDLayoutReader* reader = ReaderFor(e);
        CHUDWindow* window = reader ? reader->CreateWidget(e, parent) : nullptr;
        auto* dialog = dynamic_cast<CHUDDialog*>(window);
        // The reader may have built some other kind of window; the cast then gives null, and the
        // window is deleted here because the caller would never learn of it.
        if (window && !dialog) delete window;
        return dialog;
    });
}

CHUDPanel* CHUDWidgetFactory::LoadPanel(const char* file, CHUDWindow* parent) {
    return WithRoot(file, "HUDPanel", [&](const TiXmlElement* e, const RowOfRoot&) -> CHUDPanel* {
        CHUDLayoutReader* reader = ReaderFor(e);
        CHUDWindow* window = reader ? reader->CreateWidget(e, parent) : nullptr;
        return dynamic_cast<CHUDPanel*>(window);
    });
}

// Does not use WithRoot, because the menu element may lie at any depth and not just at the top.
// Failures here give null without a call to ReportLayoutError.
CHUDMenu* CHUDWidgetFactory::LoadMenu(const char* file) {
    if (!file) return nullptr;
    std::string text;
    if (!HUDFileReader::ReadHUDFile(CHUDManager_Instance().GetHUDFolder() + file, text)) return nullptr;
    const std::shared_ptr<const TiXmlDocument> doc = HUDDocumentCache::Instance().Parse(platform::XmlParseText(text));
    if (doc->Error()) return nullptr;
    // The document's first "ChildMenu" element in document order.
    const TiXmlElement* element = nullptr;
    // The back of the stack is visited next, so siblings go in reversed. With A and B at the top
    // and C inside A, the stack starts as B, A; A is taken first, C is put above B, and the order
    // of visits is A, C, B.
    std::vector<const TiXmlElement*> stack;
    for (const TiXmlElement* e = doc->LastChild() ? doc->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
        stack.insert(stack.begin(), e);
    while (!stack.empty() && !element) {
        const TiXmlElement* e = stack.back();
        stack.pop_back();
        if (std::string(e->Value()) == "ChildMenu") {
            element = e;
            break;
        }
        std::vector<const TiXmlElement*> children;
        for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) children.push_back(c);
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return element ? CreateMenu(element) : nullptr;
}

// One broken item fails the whole menu: the menu built so far is deleted and null returned. For a
// nested menu that null makes AddMenuItem fail in turn, so the failure climbs to the outermost
// menu. Each nested menu uses one depth level.
CHUDMenu* CHUDWidgetFactory::CreateMenu(const TiXmlElement* element) {
    DepthGuard guard(depth_);
    if (!element || guard.TooDeep()) return nullptr;
    std::int32_t id = 0;
    const char* name = element->Attribute("name");
    if (!CHUDLayoutReader::ReadIntAttribute(element, "id", id) || !name) return nullptr;
    auto* menu = new CHUDMenu(nullptr, id, HUD_RECT());
    menu->SetWindowName(name);
    for (const TiXmlElement* e = element->FirstChildElement("MenuItem"); e; e = e->NextSiblingElement("MenuItem")) {
        if (!AddMenuItem(e, menu)) {
            delete menu;
            return nullptr;
        }
    }
    return menu;
}

// The item count before the insertion is the new item's index, which SetChildMenu needs later. If
// the nested menu fails, the inserted item stays in the menu and 0 is returned; CreateMenu answers
// that by deleting the menu.
int CHUDWidgetFactory::AddMenuItem(const TiXmlElement* element, CHUDMenu* menu) {
    if (!element || !menu) return 0;
    std::int32_t id = 0;
    const char* caption = element->Attribute("caption");
    if (!CHUDLayoutReader::ReadIntAttribute(element, "id", id) || !caption) return 0;
    const int index = menu->GetItemCount();
    CHUDMenuItem* item = menu->InsertItem(GetHUDString(caption), id, index);
    if (!item) return 0;
    if (const char* tips = element->Attribute("tips")) {
        const std::wstring& text = GetHUDString(tips);
        // An empty tooltip text leaves the item without a tooltip and is not an error.
        if (!text.empty()) menu->SetItemTips(item, text);
    }
    std::int32_t interval = 0;
    // The limit itself is allowed: 4096 and -4096 are applied, 4097 is logged and dropped. The
    // item is kept either way, with its height untouched in the second case.
    if (CHUDLayoutReader::ReadIntAttribute(element, "interval", interval)) {
        // A gap taller than any screen is a broken file; it would only overflow the menu's sizes.
        if (interval >= -kMaxMenuInterval && interval <= kMaxMenuInterval)
            item->SetExtraHeight(interval);
        else
            HUDDebugLogWriteLine("Menu item " + std::to_string(id) + ": interval " + std::to_string(interval) +
                                 " ignored");
    }
    if (const TiXmlElement* childElement = element->FirstChildElement("ChildMenu")) {
        CHUDMenu* child = CreateMenu(childElement);
        if (!child) return 0;
        menu->SetChildMenu(index, child);
    }
    return 1;
}
