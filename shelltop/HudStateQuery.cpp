#include "shelltop/HudStateQuery.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "GuiInterfaces/common/MenuBaseItem.h"
#include "GuiInterfaces/common/ShrinkToCtrlPanel.h"
#include "GuiInterfaces/maps/HUDMap.h"
#include "GuiInterfaces/maps/MapSign.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "GuiInterfaces/npc/DlgMissionTimer.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "game/richtext/HUDRichEditBox.h"
#include "game/richtext/HUDRichLabelTimer.h"
#include "game/richtext/RichCharElement.h"
#include "game/richtext/RichIconElement.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichElement.h"
#include "game/richtext/RichParagraph.h"
#include "game/richtext/RichRadioButtonElement.h"
#include "game/hints/CompareTooltip.h"
#include "game/richtext/RichTooltip.h"
#include "game/screens/CHUDModelPicture.h"
#include "datalayer/ActionSlotRecord.h"
#include "datalayer/FellowInnateEntry.h"
#include "datalayer/GangTechnologyRecord.h"
#include "datalayer/RewardRecord.h"
#include "game/slots/ActivitySlotObject.h"
#include "game/slots/BuffSlotObject.h"
#include "game/slots/FellowSlotObject.h"
#include "game/slots/GangTechnologySlotObject.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/RewardSlotObject.h"
#include "game/slots/SpellSlotObject.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/HUDBrowser.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDCircularBar.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDLabelProgressBar.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDListWindow.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDMultilineEditBox.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDRoller.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDTips.h"
#include "hudlib/HUDTicker.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDTreeViewWindow.h"
#include "hudlib/HUDTreeWindow.h"
#include "hudlib/HUDTreeViewItem.h"
#include "hudlib/HUDWindow.h"
#include "scene/DebugLineSet.h"
#include "scene/InterfaceFXMgr.h"
#include "shell/DataLayer.h"
#include "shelltop/DataLayerRecordLook.h"

namespace {

std::string Utf8(const std::wstring& text) {
    std::string out;
    CHUDManager::WideToMultiByte(text.c_str(), out, true);
    return out;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The top-level window of that name: a dialog, popup or overlay of the active screen first, then of the others;
// of several windows of one name (a dialog made once per chat partner) a visible one.
CHUDWindow* FindTopLevel(const std::string& name) {
    CHUDInput* input = CHUDInput_Existing();
    if (!input) return nullptr;
    std::vector<CHUDDesktop*> screens = input->GetScreens();
    if (CHUDDesktop* active = input->GetActiveScreen()) {
        screens.erase(std::remove(screens.begin(), screens.end(), active), screens.end());
        screens.insert(screens.begin(), active);
    }
    // The guide labels' screen of its own, drawn over the world screen.
    if (CHUDDesktop* labels = GuideLabelSystem_Instance().GetPopupScreen();
        labels && std::find(screens.begin(), screens.end(), labels) == screens.end())
        screens.insert(screens.begin(), labels);
    CHUDWindow* hidden = nullptr;
    for (CHUDDesktop* screen : screens)
        for (const auto* list : {&screen->GetDialogs(), &screen->GetPopups(), &screen->GetOverlays()})
            for (CHUDWindow* window : *list) {
                if (!window || window->GetWindowName() != name) continue;
                if (window->IsVisible()) return window;
                if (!hidden) hidden = window;
            }
    return hidden;
}

// "NAME@N": the N-th (0 the first) shown window of that name on the active screen, from the top of the screen
// down and, at one height, from the left; null with the reason. Several dialogs of one name (the mission
// timers) are told apart so.
CHUDWindow* FindShownByPlace(const std::string& step, std::string& why) {
    const std::size_t at = step.find('@');
    const std::string name = step.substr(0, at);
    const std::string number = step.substr(at + 1);
    if (name.empty() || !IsNumber(number) || number.size() > 9) {
        why = "no dialog named in \"" + step + "\"";
        return nullptr;
    }
    std::vector<CHUDWindow*> shown;
    CHUDInput* input = CHUDInput_Existing();
    std::vector<CHUDDesktop*> screens;
    if (CHUDDesktop* active = input ? input->GetActiveScreen() : nullptr) screens.push_back(active);
    if (CHUDDesktop* labels = GuideLabelSystem_Instance().GetPopupScreen();
        labels && !screens.empty() && screens[0]->GetScreenId() == GuideLabelSystem::kWorldScreenId)
        screens.push_back(labels);
    for (CHUDDesktop* screen : screens)
        for (const auto* list : {&screen->GetDialogs(), &screen->GetPopups(), &screen->GetOverlays()})
            for (CHUDWindow* window : *list)
                if (window && window->GetWindowName() == name && window->IsVisible()) shown.push_back(window);
    std::stable_sort(shown.begin(), shown.end(), [](const CHUDWindow* a, const CHUDWindow* b) {
        return a->GetPos().y != b->GetPos().y ? a->GetPos().y < b->GetPos().y : a->GetPos().x < b->GetPos().x;
    });
    const std::size_t index = std::size_t(std::atoi(number.c_str()));
    if (index < shown.size()) return shown[index];
    why = "no shown dialog " + number + " of " + name + " (" + std::to_string(shown.size()) + " shown)";
    return nullptr;
}

// A step "#N", "#R,C" or "#N/M/...": the numbers after the mark (`tree` for the form with slashes); false for
// a step of another form.
bool PlaceStep(const std::string& step, std::vector<int>& numbers, bool& tree) {
    if (step.size() < 2 || step[0] != '#') return false;
    numbers.clear();
    tree = step.find('/') != std::string::npos;
    if (tree && step.find(',') != std::string::npos) return false;
    for (const std::string& part : Split(step.substr(1), tree ? '/' : ',')) {
        if (!IsNumber(part) || part.size() > 9) return false;
        numbers.push_back(std::atoi(part.c_str()));
    }
    return tree ? numbers.size() <= 8 : numbers.size() <= 2;
}

// The control of the tree view's item at that place: the N-th top item, its M-th child and so on, in the order
// the tree shows them; null with the reason.
CHUDWindow* ByTreePlace(CHUDTreeView* tree, const std::vector<int>& numbers, const std::string& at,
                        std::string& why) {
    CHUDTreeViewItem* item = nullptr;
    std::string place;
    for (int number : numbers) {
        const int count = item ? item->GetChildCount() : tree->GetItemCount();
        if (number >= count) {
            why = "no item " + std::to_string(number) + (item ? " under item " + place : std::string()) + " in " +
                  at + " (" + std::to_string(count) + " there)";
            return nullptr;
        }
        item = item ? item->GetChild(number) : tree->GetItem(number);
        place += (place.empty() ? "" : "/") + std::to_string(number);
    }
    if (!item || !item->GetControl()) {
        why = "item " + place + " of " + at + " holds no widget";
        return nullptr;
    }
    return item->GetControl();
}

// The widget a step "#N", "#R,C" or "#N/M/..." names under `window`, or null with the reason (`at` the path so
// far). Under a tree view "#N" is its N-th top item.
CHUDWindow* ByPlace(CHUDWindow* window, const std::vector<int>& numbers, bool treeForm, const std::string& at,
                    std::string& why) {
    auto* tree = dynamic_cast<CHUDTreeView*>(window);
    if (treeForm && !tree) {
        why = at + " (" + window->GetClassName() + ") is no tree view";
        return nullptr;
    }
    if (tree && (treeForm || numbers.size() == 1)) return ByTreePlace(tree, numbers, at, why);
    if (numbers.size() == 1) {
        auto* container = dynamic_cast<CHUDContainer*>(window);
        const std::size_t count = container ? container->GetChildren().size() : 0;
        if (std::size_t(numbers[0]) < count && container->GetChildren()[numbers[0]])
            return container->GetChildren()[numbers[0]];
        why = "no child " + std::to_string(numbers[0]) + " in " + at + " (it holds " + std::to_string(count) + ")";
        return nullptr;
    }
    auto* view = dynamic_cast<CHUDListView*>(window);
    if (!view) {
        why = at + " (" + window->GetClassName() + ") is no list view";
        return nullptr;
    }
    const std::string cell = "row " + std::to_string(numbers[0]) + " column " + std::to_string(numbers[1]);
    if (numbers[0] >= view->GetRowCount() || numbers[1] >= view->GetColumnCount()) {
        why = "no " + cell + " in " + at + " (" + std::to_string(view->GetRowCount()) + " rows, " +
              std::to_string(view->GetColumnCount()) + " columns)";
        return nullptr;
    }
    CHUDListViewItem* item = view->GetCell(numbers[0], numbers[1]);
    if (!item || !item->GetControl()) {
        why = cell + " of " + at + " holds no widget";
        return nullptr;
    }
    return item->GetControl();
}

// The elements of a rich text in reading order, the parts of a composite element in its place.
std::vector<const RichElement*> ReadingOrder(const RichDocument& document) {
    std::vector<const RichElement*> elements;
    for (const RichParagraph* paragraph : document.GetParagraphs())
        for (const RichElement* element : paragraph->GetElements()) {
            if (element->GetPartCount() == 0) elements.push_back(element);
            for (int i = 0; i < element->GetPartCount(); ++i)
                if (const RichElement* part = element->GetPart(i)) elements.push_back(part);
        }
    return elements;
}

// "icon#N" under a rich text: the slot of its N-th item icon (0 the first) in reading order; null with the
// reason.
CHUDWindow* IconSlot(CHUDWindow* window, const std::string& number, const std::string& at, std::string& why) {
    const auto* document = dynamic_cast<const RichDocument*>(window);
    if (!document) {
        why = at + " (" + window->GetClassName() + ") is no rich text";
        return nullptr;
    }
    if (!IsNumber(number) || number.size() > 9) {
        why = "no icon \"" + number + "\" in " + at;
        return nullptr;
    }
    std::vector<const RichIconElement*> icons;
    for (const RichElement* element : ReadingOrder(*document))
        if (element->GetTypeId() == RichElement::kIcon) icons.push_back(static_cast<const RichIconElement*>(element));
    const std::size_t index = std::size_t(std::atoi(number.c_str()));
    if (index < icons.size() && icons[index]->GetSlot()) return icons[index]->GetSlot();
    why = "no icon " + number + " in " + at + " (it holds " + std::to_string(icons.size()) + ")";
    return nullptr;
}

// "radio#N" under a rich text: its N-th button in the text (0 the first) in reading order (a mission's numbered
// box in the tracker); null with the reason.
CHUDWindow* TextButton(CHUDWindow* window, const std::string& number, const std::string& at, std::string& why) {
    const auto* document = dynamic_cast<const RichDocument*>(window);
    if (!document) {
        why = at + " (" + window->GetClassName() + ") is no rich text";
        return nullptr;
    }
    if (!IsNumber(number) || number.size() > 9) {
        why = "no button \"" + number + "\" in " + at;
        return nullptr;
    }
    std::vector<CHUDRadioButton*> buttons;
    for (const RichElement* element : ReadingOrder(*document))
        if (element->GetTypeId() == RichElement::kRadioButton)
            if (CHUDRadioButton* button = static_cast<const RichRadioButtonElement*>(element)->GetButton())
                buttons.push_back(button);
    const std::size_t index = std::size_t(std::atoi(number.c_str()));
    if (index < buttons.size()) return buttons[index];
    why = "no button " + number + " in " + at + " (it holds " + std::to_string(buttons.size()) + ")";
    return nullptr;
}

// The widgets of that name under `window`, in the order a search by name meets them: its own children first,
// then below each child in turn.
void Namesakes(CHUDWindow* window, const std::string& name, std::vector<CHUDWindow*>& found) {
    auto* container = dynamic_cast<CHUDContainer*>(window);
    if (!container) return;
    for (CHUDWindow* child : container->GetChildren())
        if (child && child->GetWindowName() == name) found.push_back(child);
    for (CHUDWindow* child : container->GetChildren())
        if (child) Namesakes(child, name, found);
}

// "NAME@N" below the dialog: the N-th (0 the first) widget of that name under `window` (two areas made from
// one layout); null with the reason.
CHUDWindow* ByNamesake(CHUDWindow* window, const std::string& step, const std::string& at, std::string& why) {
    const std::size_t mark = step.find('@');
    const std::string name = step.substr(0, mark), number = step.substr(mark + 1);
    if (name.empty() || !IsNumber(number) || number.size() > 9) {
        why = "no widget named in \"" + step + "\"";
        return nullptr;
    }
    std::vector<CHUDWindow*> found;
    Namesakes(window, name, found);
    const std::size_t index = std::size_t(std::atoi(number.c_str()));
    if (index < found.size()) return found[index];
    why = "no widget " + number + " of " + name + " in " + at + " (" + std::to_string(found.size()) + " there)";
    return nullptr;
}

// The widget a path names, or null with the reason.
CHUDWindow* Resolve(const std::string& path, std::string& why) {
    const std::vector<std::string> steps = Split(path, '.');
    if (steps.empty() || steps[0].empty()) {
        why = "no dialog named in \"" + path + "\"";
        return nullptr;
    }
    CHUDWindow* window = nullptr;
    if (steps[0].find('@') != std::string::npos) {
        if (!(window = FindShownByPlace(steps[0], why))) return nullptr;
    } else if (!(window = FindTopLevel(steps[0]))) {
        why = "no dialog " + steps[0];
        return nullptr;
    }
    std::string at = steps[0];
    std::vector<int> numbers;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const std::string& step = steps[i];
        CHUDWindow* next = nullptr;
        bool treeForm = false;
        if (PlaceStep(step, numbers, treeForm)) {
            if (!(next = ByPlace(window, numbers, treeForm, at, why))) return nullptr;
        } else if (step.compare(0, 5, "icon#") == 0) {
            if (!(next = IconSlot(window, step.substr(5), at, why))) return nullptr;
        } else if (step.compare(0, 6, "radio#") == 0) {
            if (!(next = TextButton(window, step.substr(6), at, why))) return nullptr;
        } else if (step.find('@') != std::string::npos) {
            if (!(next = ByNamesake(window, step, at, why))) return nullptr;
        } else {
            if (IsNumber(step))
                next = window->FindWindowByID(std::atoi(step.c_str()));
            else if (!step.empty() && step[0] != '#')
                next = window->FindWindowByName(step);
            if (next == window) next = nullptr;
            if (!next) {
                why = "no widget " + step + " in " + at;
                return nullptr;
            }
        }
        window = next;
        at += '.' + step;
    }
    return window;
}

bool OnActiveScreen(CHUDWindow* window) {
    CHUDWindow* top = window;
    while (top->GetParent()) top = top->GetParent();
    CHUDInput* input = CHUDInput_Existing();
    CHUDDesktop* active = input ? input->GetActiveScreen() : nullptr;
    if (!active) return false;
    const auto onScreen = [top](CHUDDesktop* screen) {
        const auto& overlays = screen->GetOverlays();
        return screen->IsDialog(top) || screen->IsPopup(top) ||
               std::find(overlays.begin(), overlays.end(), top) != overlays.end();
    };
    if (onScreen(active)) return true;
    // The guide labels show while the world screen is active.
    CHUDDesktop* labels = GuideLabelSystem_Instance().GetPopupScreen();
    return labels && active->GetScreenId() == GuideLabelSystem::kWorldScreenId && onScreen(labels);
}

// The head labels the last frame drew, one a line: "text X Y TEXT", "icon X Y STYLE", "bar X Y CURRENT TOTAL".
std::string HeadLabels() {
    std::string out;
    for (const HeadGUIMgr::DrawnPiece& piece : HeadGUIMgr_Instance().LastDrawn()) {
        const std::string at = std::to_string(piece.x) + " " + std::to_string(piece.y) + " ";
        switch (piece.kind) {
            case HeadGUIMgr::DrawnPiece::kText: out += "text " + at + Utf8(piece.text); break;
            case HeadGUIMgr::DrawnPiece::kIcon: out += "icon " + at + std::to_string(piece.style); break;
            case HeadGUIMgr::DrawnPiece::kBar:
                out += "bar " + at + std::to_string(piece.current) + " " + std::to_string(piece.total);
                break;
        }
        out += '\n';
    }
    return out;
}

// The HUD effect groups playing, one a line: "X Y NAME".
std::string HudEffects() {
    std::string out;
    for (const InterfaceFXMgr::PlayingGroup& group : InterfaceFXMgr_Instance().Playing())
        out += std::to_string(group.x) + " " + std::to_string(group.y) + " " + group.name + "\n";
    return out;
}

// The debug lines over the world by colour, one a line: "R G B COUNT", in the order the colours first come.
std::string DebugLines() {
    std::vector<std::pair<std::uint32_t, int>> counts;
    for (const DebugLine& line : DebugLineSet_Instance().Lines()) {
        const std::uint32_t colour = std::uint32_t(line.red) << 16 | std::uint32_t(line.green) << 8 | line.blue;
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == colour; });
        if (it == counts.end()) counts.emplace_back(colour, 1);
        else ++it->second;
    }
    std::string out;
    for (const auto& [colour, count] : counts)
        out += std::to_string(colour >> 16) + " " + std::to_string(colour >> 8 & 0xFF) + " " +
               std::to_string(colour & 0xFF) + " " + std::to_string(count) + "\n";
    return out;
}

// The texts of a tooltip: a plain one's text, a rich one's paragraphs, the tips of a comparison in order, a line
// feed between them.
std::wstring TipText(const CHUDTipItem* tip);

// The screens a player sees: the active one and, over the world screen, the guide labels' own.
std::vector<CHUDDesktop*> ShownScreens() {
    std::vector<CHUDDesktop*> screens;
    CHUDInput* input = CHUDInput_Existing();
    CHUDDesktop* active = input ? input->GetActiveScreen() : nullptr;
    if (!active) return screens;
    screens.push_back(active);
    if (CHUDDesktop* labels = GuideLabelSystem_Instance().GetPopupScreen();
        labels && active->GetScreenId() == GuideLabelSystem::kWorldScreenId)
        screens.push_back(labels);
    return screens;
}

// The last window in drawing order below `window` (itself included) that draws its tooltip: shown, hovered, its
// tips enabled and a valid tooltip in a showing mode.
void TipShower(CHUDWindow* window, CHUDWindow*& found) {
    if (!window || !window->IsVisible()) return;
    const CHUDTipItem* tip = window->GetTipsText();
    if (window->IsHovered() && window->IsTipsEnabled() && tip && tip->GetMode() && tip->IsValid()) found = window;
    if (auto* container = dynamic_cast<CHUDContainer*>(window))
        for (CHUDWindow* child : container->GetChildren()) TipShower(child, found);
}

// The tooltip drawn under the pointer: "X Y WIDTH HEIGHT", a line feed and its text; "" for none.
std::string Tooltip() {
    CHUDWindow* found = nullptr;
    for (CHUDDesktop* screen : ShownScreens())
        for (const auto* list : {&screen->GetDialogs(), &screen->GetPopups(), &screen->GetOverlays()})
            for (CHUDWindow* window : *list) TipShower(window, found);
    if (!found) return std::string();
    const CHUDTipItem* tip = found->GetTipsText();
    const HUD_SIZE size = tip->GetSize();
    return std::to_string(tip->GetPos().x) + " " + std::to_string(tip->GetPos().y) + " " + std::to_string(size.width) +
           " " + std::to_string(size.height) + "\n" + Utf8(TipText(tip));
}

// The picture flying from the dialog `name` as it closes: "X Y WIDTH HEIGHT" while it flies, "hidden" otherwise.
std::string FlyPicture(const std::string& name) {
    for (CHUDDesktop* screen : ShownScreens())
        for (CHUDWindow* overlay : screen->GetOverlays()) {
            auto* fly = overlay && overlay->GetTypeID() == ShrinkToCtrlPanel::kTypeId
                            ? dynamic_cast<ShrinkToCtrlPanel*>(overlay)
                            : nullptr;
            const CHUDWindow* source = fly ? fly->GetSource() : nullptr;
            while (source && source->GetParent()) source = source->GetParent();
            if (!source || source->GetWindowName() != name || !fly->IsVisible()) continue;
            const HUD_RECT r = fly->GetScreenRect();
            return std::to_string(r.pos.x) + " " + std::to_string(r.pos.y) + " " + std::to_string(r.size.width) + " " +
                   std::to_string(r.size.height);
        }
    return "hidden";
}

// What a map control draws inside itself, one a line "WHAT X Y" (the screen point of its middle): "sign:TYPE"
// for a sign, "dot" for a dot of the path, "end" for the path's end mark, "point:N" for a numbered point (the
// mission points of the world map), "point:N:checked" while it shows its checked look.
std::string MapMarks(const HUDMap& map) {
    const HUD_RECT box = map.GetScreenRect();
    std::string out;
    const auto add = [&](const std::string& what, const HUD_POSITION& at) {
        if (at.x < box.pos.x || at.y < box.pos.y || at.x >= box.pos.x + box.size.width ||
            at.y >= box.pos.y + box.size.height)
            return;
        out += what + " " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
    };
    const auto middle = [](const CHUDWindow* w) {
        const HUD_RECT r = w->GetScreenRect();
        return HUD_POSITION(r.pos.x + r.size.width / 2, r.pos.y + r.size.height / 2);
    };
    std::vector<const CHUDWindow*> signPictures;
    for (const MapSign* sign : map.GetSigns()) {
        if (!sign || !sign->picture) continue;
        signPictures.push_back(sign->picture);
        if (sign->picture->IsVisibleInTree()) add("sign:" + std::to_string(sign->type), middle(sign->picture));
    }
    const HUD_POSITION base = map.GetScreenPos() + map.GetPictureRect().pos;
    const std::vector<HUD_POSITION>& dots = map.GetDots();
    for (std::size_t i = 0; i + 1 < dots.size(); ++i) add("dot", base + dots[i]);
    if (!dots.empty()) add("end", base + dots[0]);
    for (CHUDWindow* child : map.GetChildren()) {
        auto* point = dynamic_cast<CHUDCheckBox*>(child);
        if (!point || !point->IsVisibleInTree() ||
            std::find(signPictures.begin(), signPictures.end(), child) != signPictures.end())
            continue;
        std::wstring number = point->GetCaption();
        add("point:" + Utf8(number) + (point->GetCheck() ? ":checked" : ""), middle(point));
    }
    return out;
}

// The paragraphs' texts; a button in the text (which is no widget of the document) reads as its caption
// while it shows.
std::wstring DocumentText(const RichDocument& document) {
    std::wstring text;
    for (const RichParagraph* paragraph : document.GetParagraphs()) {
        if (!text.empty()) text += L'\n';
        for (const RichElement* element : paragraph->GetElements()) {
            const CHUDRadioButton* button = element->GetTypeId() == RichElement::kRadioButton
                                                ? static_cast<const RichRadioButtonElement*>(element)->GetButton()
                                                : nullptr;
            text += button ? (button->IsVisible() ? button->GetCaption() : std::wstring()) : element->GetText();
        }
    }
    return text;
}

std::wstring TipText(const CHUDTipItem* tip) {
    if (auto* plain = dynamic_cast<const CHUDTips*>(tip)) return plain->GetText();
    if (auto* rich = dynamic_cast<const RichTooltip*>(tip))
        return rich->GetDocument() ? DocumentText(*rich->GetDocument()) : std::wstring();
    std::wstring text;
    if (auto* group = dynamic_cast<const CompareTooltip*>(tip))
        for (int i = 0; i < group->GetCount(); ++i) {
            if (i > 0) text += L'\n';
            text += TipText(group->GetTip(i));
        }
    return text;
}

// The widget's own text; false for a widget that has none.
bool OwnText(CHUDWindow* window, std::wstring& text) {
    if (auto* w = dynamic_cast<CHUDLabel*>(window)) text = w->GetCaption();
    else if (auto* w = dynamic_cast<MenuBaseItem*>(window)) text = w->GetText(); // drawn beside its icon
    // A browser shows the page of its address once its content module made the content, else nothing.
    else if (auto* w = dynamic_cast<CHUDBrowser*>(window)) text = w->HasContent() ? w->GetURL() : std::wstring();
    else if (auto* w = dynamic_cast<CHUDButton*>(window)) text = w->GetCaption();
    else if (auto* w = dynamic_cast<CHUDCheckBox*>(window)) text = w->GetCaption();
    else if (auto* w = dynamic_cast<CHUDRadioButton*>(window)) text = w->GetCaption();
    else if (auto* w = dynamic_cast<CHUDEditBox*>(window)) text = w->GetText();
    else if (auto* w = dynamic_cast<CHUDMultilineEditBox*>(window)) text = w->GetText();
    else if (auto* w = dynamic_cast<CHUDComboBox*>(window)) text = w->GetText();
    else if (auto* w = dynamic_cast<CHUDTicker*>(window)) text = w->GetText();
    else if (auto* w = dynamic_cast<CHUDProgressBar*>(window)) text = w->GetCaption();
    else if (auto* w = dynamic_cast<DlgMissionTimer*>(window))
        text = w->GetElement() ? w->GetElement()->GetText() : std::wstring(); // its countdown as last drawn
    else if (auto* w = dynamic_cast<CHUDDialog*>(window)) text = w->GetCaption();
    else if (auto* w = dynamic_cast<RichDocument*>(window)) text = DocumentText(*w);
    else if (auto* w = dynamic_cast<HUDRichEditBox*>(window)) w->GetPlainText(text);
    else if (auto* w = dynamic_cast<HUDSlot*>(window)) // its label (a talent's level), while drawn
        text = w->IsLabelShown() ? w->GetLabel()->GetText() : std::wstring();
    else if (auto* w = dynamic_cast<CHUDRoller*>(window)) { // the lines it draws, the fixed one alone while set
        if (!w->GetFixedMessage().empty()) text = w->GetFixedMessage();
        for (const CHUDRoller::Line& line : w->GetLines()) {
            if (!w->GetFixedMessage().empty()) break;
            if (!text.empty()) text += L'\n';
            text += line.text;
        }
    } else return false;
    return true;
}

void AllText(CHUDWindow* window, std::wstring& text) {
    std::wstring own;
    if (OwnText(window, own) && !own.empty()) {
        if (!text.empty()) text += L'\n';
        text += own;
    }
    // A browser's page: the text its picture shows.
    if (auto* browser = dynamic_cast<CHUDBrowser*>(window)) {
        const std::wstring page = browser->GetPageText();
        if (!page.empty()) {
            if (!text.empty()) text += L'\n';
            text += page;
        }
    }
    // A menu's entries and a list's rows are items, not widgets.
    if (auto* menu = dynamic_cast<CHUDMenu*>(window))
        for (int i = 0; i < menu->GetItemCount(); ++i)
            if (CHUDMenuItem* item = menu->GetItem(i)) {
                if (!text.empty()) text += L'\n';
                text += item->GetCaption();
            }
    if (auto* list = dynamic_cast<CHUDList*>(window))
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (CHUDListItem* item = list->GetItem(i)) {
                if (!text.empty()) text += L'\n';
                text += list->GetItemText(item);
            }
    if (auto* container = dynamic_cast<CHUDContainer*>(window))
        for (CHUDWindow* child : container->GetChildren())
            if (child && child->IsVisible()) AllText(child, text);
}

// Every window the active screen shows (a dialog, popup or overlay, the guide labels' over the world screen), one
// a line in the order the screen holds them: its name, a tab, then its texts (AllText) with " | " for each line
// feed.
std::string ShownWindows() {
    CHUDInput* input = CHUDInput_Existing();
    CHUDDesktop* active = input ? input->GetActiveScreen() : nullptr;
    if (!active) return std::string();
    std::vector<CHUDDesktop*> screens{active};
    if (CHUDDesktop* labels = GuideLabelSystem_Instance().GetPopupScreen();
        labels && labels != active && active->GetScreenId() == GuideLabelSystem::kWorldScreenId)
        screens.push_back(labels);
    std::string out;
    for (CHUDDesktop* screen : screens)
        for (const auto* list : {&screen->GetDialogs(), &screen->GetPopups(), &screen->GetOverlays()})
            for (CHUDWindow* window : *list) {
                if (!window || !window->IsVisible()) continue;
                std::wstring text;
                AllText(window, text);
                std::string line = window->GetWindowName() + "\t";
                for (char c : Utf8(text)) {
                    if (c == '\n') line += " | ";
                    else line += c;
                }
                out += line + "\n";
            }
    return out;
}

// The place "#N/M/..." of `wanted` at or below `item` (whose place is `place`), or "" when it is not there.
std::string TreePlace(const CHUDTreeViewItem* wanted, const CHUDTreeViewItem* item, const std::string& place) {
    if (!item) return std::string();
    if (item == wanted) return place;
    for (int i = 0; i < item->GetChildCount(); ++i) {
        const std::string below = TreePlace(wanted, item->GetChild(i), place + "/" + std::to_string(i));
        if (!below.empty()) return below;
    }
    return std::string();
}

// The selected row's index (a tree's selected item's place, "#N/M/..."), "-1" for none; false for a widget
// without rows.
bool Selected(CHUDWindow* window, std::string& answer) {
    if (auto* tree = dynamic_cast<CHUDTreeView*>(window)) {
        const CHUDTreeViewItem* selected = tree->GetSelectedItem();
        answer.clear();
        for (int i = 0; selected && answer.empty() && i < tree->GetItemCount(); ++i)
            answer = TreePlace(selected, tree->GetItem(i), "#" + std::to_string(i));
        if (answer.empty()) answer = "-1";
        return true;
    }
    int index = -1;
    if (auto* list = dynamic_cast<CHUDList*>(window)) {
        if (CHUDListItem* selected = list->GetSelectedItem()) index = list->IndexOf(selected);
    } else if (auto* rows = dynamic_cast<CHUDListWindow*>(window)) {
        if (CHUDListItem* selected = rows->GetSelectedItem()) index = rows->IndexOf(selected);
    } else if (auto* view = dynamic_cast<CHUDListView*>(window)) {
        if (CHUDListViewItem* selected = view->GetSelectedRow())
            for (int i = 0; i < view->GetRowCount() && index < 0; ++i)
                if (view->GetCell(i, 0) == selected) index = i;
    } else if (auto* combo = dynamic_cast<CHUDComboBox*>(window)) {
        if (CHUDListItem* selected = combo->GetSelectedItem())
            for (int i = 0; i < combo->GetItemCount() && index < 0; ++i)
                if (combo->GetItem(i) == selected) index = i;
    } else {
        return false;
    }
    answer = std::to_string(index);
    return true;
}

// "KIND ID" of a slot's object ("" for an empty slot): an item's template, a spell's, a buff's, an action's, a
// reward's item template (0 for a reward of another kind), an activity's template, a gang technology's or a
// fellow's innate.
std::string SlotObjectText(const SlotObject* object) {
    if (!object) return std::string();
    if (auto* item = dynamic_cast<const ItemSlotObject*>(object)) return "item " + std::to_string(item->GetTemplateId());
    if (auto* spell = dynamic_cast<const SpellSlotObject*>(object))
        return "spell " + std::to_string(spell->GetSpellId());
    if (auto* buff = dynamic_cast<const BuffSlotObject*>(object)) return "buff " + std::to_string(buff->GetBuffId());
    if (auto* reward = dynamic_cast<const RewardSlotObject*>(object)) {
        if (reward->GetMode() == RewardSlotObject::kAction)
            return "action " + std::to_string(reward->GetAction() ? reward->GetAction()->id : 0);
        const RewardRecord* record = reward->GetReward();
        return "reward " + std::to_string(record && record->rewardKind == 1 ? record->itemTemplateId : 0);
    }
    if (auto* activity = dynamic_cast<const ActivitySlotObject*>(object))
        return "activity " + std::to_string(activity->GetRecord().activityId);
    if (auto* technology = dynamic_cast<const GangTechnologySlotObject*>(object))
        return "technology " + std::to_string(technology->GetRecord() ? technology->GetRecord()->id : 0);
    if (auto* fellow = dynamic_cast<const FellowSlotObject*>(object))
        return "fellow " + std::to_string(fellow->GetRecord() ? fellow->GetRecord()->id : 0);
    return "kind" + std::to_string(object->GetKind()) + " 0";
}

// The text colour a widget with a colour style draws in, "RRGGBB": its normal colour, or its disabled one
// while it or a parent is disabled; false for a widget without a colour style.
bool TextColour(CHUDWindow* window, std::string& answer) {
    const CHUDColorStyle* style = window->GetColorStyle();
    if (!style) return false;
    bool enabled = true;
    for (const CHUDWindow* w = window; w && enabled; w = w->GetParent()) enabled = w->IsEnable();
    const std::uint32_t colour = style->colors[0][enabled ? kHUDStateNormal : kHUDStateDisable] & 0xFFFFFF;
    static const char digits[] = "0123456789ABCDEF";
    answer.clear();
    for (int shift = 20; shift >= 0; shift -= 4) answer += digits[colour >> shift & 0xF];
    return true;
}

// The colours a rich text draws the first place of `wanted` in, "RRGGBB" each in the order they come, a blank
// between ("none" for a character drawn without a colour of its own: a button's caption without a colour
// style); false with the reason when the text does not hold it.
bool RunColours(const RichDocument& document, const std::wstring& wanted, const std::string& at, std::string& answer) {
    std::wstring text;
    std::vector<std::int64_t> colours; // one for each character of `text`, -1 for none
    const auto add = [&](const std::wstring& piece, std::int64_t colour) {
        text += piece;
        colours.insert(colours.end(), piece.size(), colour);
    };
    for (const RichParagraph* paragraph : document.GetParagraphs()) {
        if (!text.empty()) add(L"\n", -1);
        for (const RichElement* element : paragraph->GetElements()) {
            if (element->GetTypeId() == RichElement::kRadioButton) {
                const CHUDRadioButton* button = static_cast<const RichRadioButtonElement*>(element)->GetButton();
                if (!button || !button->IsVisible()) continue;
                const CHUDColorStyle* style = button->GetColorStyle();
                add(button->GetCaption(), style ? std::int64_t(style->colors[0][kHUDStateNormal] & 0xFFFFFF) : -1);
                continue;
            }
            const auto part = [&](const RichElement* e) {
                const auto* glyph = e->GetTypeId() == RichElement::kChar ? static_cast<const RichCharElement*>(e) : nullptr;
                add(e->GetText(), glyph ? std::int64_t(glyph->GetColor() & 0xFFFFFF) : -1);
            };
            if (element->GetPartCount() == 0) part(element);
            for (int i = 0; i < element->GetPartCount(); ++i)
                if (const RichElement* p = element->GetPart(i)) part(p);
        }
    }
    const std::size_t found = wanted.empty() ? std::wstring::npos : text.find(wanted);
    if (found == std::wstring::npos) {
        answer = at + " holds no \"" + Utf8(wanted) + "\"";
        return false;
    }
    static const char digits[] = "0123456789ABCDEF";
    answer.clear();
    std::int64_t last = -2;
    for (std::size_t i = found; i < found + wanted.size(); ++i) {
        if (colours[i] == last) continue;
        last = colours[i];
        if (!answer.empty()) answer += ' ';
        if (last < 0) {
            answer += "none";
            continue;
        }
        for (int shift = 20; shift >= 0; shift -= 4) answer += digits[last >> shift & 0xF];
    }
    return true;
}

} // namespace

namespace {

// The shown windows at and below `window` that take the mouse, "X Y WIDTH HEIGHT KIND" each.
void ShownControls(CHUDWindow* window, std::vector<std::string>& out) {
    if (!window || !window->IsVisible()) return;
    const HUD_RECT r = window->GetScreenRect();
    if (r.size.width > 0 && r.size.height > 0) {
        const bool list = dynamic_cast<CHUDList*>(window) || dynamic_cast<CHUDListView*>(window) ||
                          dynamic_cast<CHUDListWindow*>(window) || dynamic_cast<CHUDLVWindow*>(window) ||
                          dynamic_cast<CHUDTree*>(window) || dynamic_cast<CHUDTreeView*>(window) ||
                          dynamic_cast<CHUDTreeWindow*>(window) || dynamic_cast<CHUDTreeViewWindow*>(window);
        const bool edit = dynamic_cast<CHUDEditBox*>(window) != nullptr;
        out.push_back(std::to_string(r.pos.x) + " " + std::to_string(r.pos.y) + " " + std::to_string(r.size.width) +
                      " " + std::to_string(r.size.height) + (list ? " list" : edit ? " edit" : " -"));
    }
    if (auto* container = dynamic_cast<CHUDContainer*>(window))
        for (CHUDWindow* child : container->GetChildren()) ShownControls(child, out);
}

// One line for a shown widget: its path (its dialog's name, then each step's name, or "#N" for a widget the
// layout does not name), a tab, and what it shows, as the single questions answer them: "off" while disabled,
// its own text, "checked", the selected row, the slot's object with its tint and frame, the sprite, the gauge,
// the model view, the background style, the rows of a list or menu and the marks of a map.
std::string WidgetLine(CHUDWindow* window, const std::string& path) {
    std::string line = path + "\t";
    const auto add = [&line](const std::string& what) {
        if (line.back() != '\t') line += ' ';
        for (char c : what) line += c == '\n' ? '|' : c == '\t' ? ' ' : c;
    };
    const HUD_RECT r = window->GetScreenRect();
    add(std::to_string(r.pos.x) + "," + std::to_string(r.pos.y) + "," + std::to_string(r.size.width) + "," +
        std::to_string(r.size.height));
    if (!window->IsEnable()) add("off");
    std::wstring text;
    if (OwnText(window, text) && !text.empty()) add("text=" + Utf8(text));
    if (auto* box = dynamic_cast<CHUDCheckBox*>(window)) {
        if (box->GetCheck()) add("checked");
    } else if (auto* radio = dynamic_cast<CHUDRadioButton*>(window)) {
        if (radio->GetCheck()) add("checked");
    }
    std::string selected;
    if (Selected(window, selected)) add("selected=" + selected);
    if (auto* slot = dynamic_cast<HUDSlot*>(window)) {
        const SlotObject* object = slot->GetObject();
        if (object) {
            add("slot=" + SlotObjectText(object));
            if (object->GetTintStyle() != 0) add("tint=" + std::to_string(object->GetTintStyle()));
            const CHUDSprite* mark = object->GetEffectSprite();
            if (mark && mark->IsVisible()) add("checked");
            const auto* item = dynamic_cast<const ItemSlotObject*>(object);
            const CHUDSprite* frame = item ? item->GetGradeSprite() : nullptr;
            if (frame && frame->IsVisible()) add("frame=" + frame->GetName());
        }
    }
    const CHUDSprite* sprite = window->GetSprite();
    if (sprite && sprite->IsVisible()) add("sprite=" + sprite->GetName());
    if (auto* labelled = dynamic_cast<CHUDLabelProgressBar*>(window); labelled && labelled->GetBar()) {
        int value = 0, minimum = 0, maximum = 0;
        labelled->GetBar()->GetProgressRange(minimum, maximum);
        value = labelled->GetBar()->GetProgress();
        add("gauge=" + std::to_string(value) + "/" + std::to_string(minimum) + "/" + std::to_string(maximum));
    } else if (auto* bar = dynamic_cast<CHUDProgressBar*>(window)) {
        int minimum = 0, maximum = 0;
        bar->GetProgressRange(minimum, maximum);
        add("gauge=" + std::to_string(bar->GetProgress()) + "/" + std::to_string(minimum) + "/" +
            std::to_string(maximum));
        if (bar->IsCursorShown()) add("cursor=" + std::to_string(bar->GetCursorProgess()));
    } else if (auto* circle = dynamic_cast<CHUDCircularBar*>(window)) {
        int minimum = 0, maximum = 0;
        circle->GetRange(minimum, maximum);
        add("gauge=" + std::to_string(circle->GetProgress()) + "/" + std::to_string(minimum) + "/" +
            std::to_string(maximum));
    }
    if (auto* picture = dynamic_cast<CHUDModelPicture*>(window))
        add("model=" + std::to_string(picture->GetModel()) + "/" + std::to_string(picture->GetRenderTarget()));
    if (const CHUDBGStyle* style = window->GetBGStyle()) add("bg=" + std::to_string(style->id));
    if (auto* map = dynamic_cast<const HUDMap*>(window)) add("marks=" + MapMarks(*map));
    std::wstring rows;
    if (auto* menu = dynamic_cast<CHUDMenu*>(window))
        for (int i = 0; i < menu->GetItemCount(); ++i)
            if (CHUDMenuItem* item = menu->GetItem(i)) rows += item->GetCaption() + L"\n";
    if (auto* list = dynamic_cast<CHUDList*>(window))
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (CHUDListItem* item = list->GetItem(i)) rows += list->GetItemText(item) + L"\n";
    if (auto* browser = dynamic_cast<CHUDBrowser*>(window)) rows += browser->GetPageText();
    if (!rows.empty()) add("rows=" + Utf8(rows));
    return line;
}

// The shown widgets at and below `window`, one line each (WidgetLine), each below its parent.
void ShownWidgets(CHUDWindow* window, const std::string& path, std::vector<std::string>& out) {
    if (!window || !window->IsVisible()) return;
    out.push_back(WidgetLine(window, path));
    auto* container = dynamic_cast<CHUDContainer*>(window);
    if (!container) return;
    const std::vector<CHUDWindow*>& children = container->GetChildren();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (CHUDWindow* child = children[i])
            ShownWidgets(child, path + "." + (child->GetWindowName().empty() ? "#" + std::to_string(i)
                                                                                : child->GetWindowName()),
                         out);
}

// Every shown widget of the screens a player sees, and a digest of them all (FNV-1a over the lines).
std::vector<std::string> AllShownWidgets(std::uint64_t& digest) {
    std::vector<std::string> lines;
    for (CHUDDesktop* screen : ShownScreens())
        for (const auto* list : {&screen->GetDialogs(), &screen->GetPopups(), &screen->GetOverlays()})
            for (CHUDWindow* window : *list)
                if (window) ShownWidgets(window, window->GetWindowName(), lines);
    digest = 14695981039346656037ull;
    for (const std::string& line : lines)
        for (unsigned char c : line + "\n") digest = (digest ^ c) * 1099511628211ull;
    return lines;
}

// The data layer's records, and a digest of them all (as the widgets' one).
std::vector<std::string> RecordLines(std::uint64_t& digest) {
    std::vector<std::string> lines = DataLayerRecordLines();
    digest = 14695981039346656037ull;
    for (const std::string& line : lines)
        for (unsigned char c : line + "\n") digest = (digest ^ c) * 1099511628211ull;
    return lines;
}

// Every shown, enabled button under a window (its own included): "X Y PATH", X Y its centre on the screen.
void ShownButtons(CHUDWindow* window, const std::string& path, std::vector<std::string>& out) {
    if (!window || !window->IsVisible()) return;
    if (dynamic_cast<CHUDButton*>(window) && window->IsEnable()) {
        const HUD_RECT r = window->GetScreenRect();
        if (r.size.width > 0 && r.size.height > 0)
            out.push_back(std::to_string(r.pos.x + r.size.width / 2) + " " +
                          std::to_string(r.pos.y + r.size.height / 2) + " " + path);
    }
    auto* container = dynamic_cast<CHUDContainer*>(window);
    if (!container) return;
    const std::vector<CHUDWindow*>& children = container->GetChildren();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (CHUDWindow* child = children[i])
            ShownButtons(child, path + "." + (child->GetWindowName().empty() ? "#" + std::to_string(i)
                                                                               : child->GetWindowName()),
                         out);
}

} // namespace

bool HudStateQuery::Answer(const std::string& question, std::string& answer) {
    answer.clear();
    const std::size_t space = question.find(' ');
    const std::string kind = question.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : question.substr(space + 1);
    if (kind == "top") {
        const std::vector<std::string> xy = Split(rest, ' ');
        if (xy.size() != 2 || !IsNumber(xy[0]) || !IsNumber(xy[1])) {
            answer = "top needs X Y";
            return false;
        }
        CHUDInput* input = CHUDInput_Existing();
        CHUDDesktop* active = input ? input->GetActiveScreen() : nullptr;
        if (!active) {
            answer = "no active screen";
            return false;
        }
        HUD_POSITION local;
        int targetKind = 0;
        const HUD_POSITION point(std::atoi(xy[0].c_str()), std::atoi(xy[1].c_str()));
        // The guide labels take the mouse before the world screen.
        CHUDWindow* target = nullptr;
        CHUDDesktop* labels = GuideLabelSystem_Instance().GetPopupScreen();
        if (labels && active->GetScreenId() == GuideLabelSystem::kWorldScreenId)
            target = labels->FindTargetWindow(point, local, targetKind);
        if (!target) target = active->FindTargetWindow(point, local, targetKind);
        while (target && target->GetParent()) target = target->GetParent();
        if (target) answer = target->GetWindowName();
        return true;
    }
    if (kind == "controls") {
        if (!IsNumber(rest)) {
            answer = "controls needs FROM";
            return false;
        }
        CHUDInput* input = CHUDInput_Existing();
        CHUDDesktop* active = input ? input->GetActiveScreen() : nullptr;
        if (!active) {
            answer = "no active screen";
            return false;
        }
        std::vector<std::string> lines;
        for (CHUDWindow* dialog : active->GetDialogs()) ShownControls(dialog, lines);
        for (CHUDWindow* popup : active->GetPopups()) ShownControls(popup, lines);
        answer = std::to_string(lines.size());
        // The host's answer buffer holds 16 kB.
        for (std::size_t i = static_cast<std::size_t>(std::atoi(rest.c_str())); i < lines.size(); ++i) {
            if (answer.size() + lines[i].size() + 1 > 16000) break;
            answer += "\n" + lines[i];
        }
        return true;
    }
    if (kind == "widgets" || kind == "records") {
        if (!IsNumber(rest)) {
            answer = kind + " needs FROM";
            return false;
        }
        std::uint64_t digest = 0;
        const std::vector<std::string> lines = kind == "widgets" ? AllShownWidgets(digest) : RecordLines(digest);
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        for (int shift = 60; shift >= 0; shift -= 4) hex += digits[digest >> shift & 0xF];
        answer = std::to_string(lines.size()) + " " + hex;
        // The host's answer buffer holds 16 kB.
        for (std::size_t i = static_cast<std::size_t>(std::atoi(rest.c_str())); i < lines.size(); ++i) {
            // A line longer than a page goes out cut (the digest holds it whole).
            const std::string line = lines[i].substr(0, 8000);
            if (answer.size() + line.size() + 1 > 16000) break;
            answer += "\n" + line;
        }
        return true;
    }
    if (kind == "dialogs") {
        // Every dialog of the world screen, shown or not, one name a line.
        CHUDInput* input = CHUDInput_Existing();
        CHUDDesktop* world = input ? input->FindScreen(GuideLabelSystem::kWorldScreenId) : nullptr;
        if (!world) {
            answer = "no world screen";
            return false;
        }
        for (CHUDWindow* dialog : world->GetDialogs())
            if (dialog && !dialog->GetWindowName().empty())
                answer += (answer.empty() ? "" : "\n") + dialog->GetWindowName();
        return true;
    }
    if (kind == "buttons") {
        // The shown, enabled buttons of a dialog ("modal": the modal box on top of the active screen), one
        // "X Y PATH" a line.
        CHUDInput* input = CHUDInput_Existing();
        CHUDDesktop* active = input ? input->GetActiveScreen() : nullptr;
        CHUDWindow* window = nullptr;
        if (rest == "modal") {
            if (active && !active->GetModalStack().empty()) window = active->GetModalStack().back();
        } else {
            window = Resolve(rest, answer);
            if (!window) return false;
        }
        std::vector<std::string> lines;
        if (window) ShownButtons(window, window->GetWindowName(), lines);
        answer.clear();
        for (const std::string& line : lines) answer += (answer.empty() ? "" : "\n") + line;
        return true;
    }
    if (kind == "subscriptions") {
        if (!rest.empty()) {
            answer = "subscriptions takes no words";
            return false;
        }
        for (std::uint32_t id : DataLayer_Instance().SubscribedIds())
            answer += (answer.empty() ? "" : " ") + std::to_string(id);
        return true;
    }
    if (kind == "headlabels" || kind == "hudfx" || kind == "debuglines" || kind == "tooltip" || kind == "screen") {
        if (!rest.empty()) {
            answer = kind + " takes no words";
            return false;
        }
        answer = kind == "headlabels" ? HeadLabels()
                 : kind == "screen"   ? ShownWindows()
                 : kind == "hudfx"    ? HudEffects()
                 : kind == "tooltip"  ? Tooltip()
                                      : DebugLines();
        return true;
    }
    if (kind == "fly") {
        if (rest.empty() || rest.find(' ') != std::string::npos) {
            answer = "fly needs a dialog's name";
            return false;
        }
        answer = FlyPicture(rest);
        return true;
    }
    if (kind != "shown" && kind != "enabled" && kind != "text" && kind != "alltext" && kind != "checked" &&
        kind != "selected" && kind != "modelview" && kind != "slotframe" && kind != "slottint" && kind != "gauge" &&
        kind != "slider" && kind != "slotobject" && kind != "colour" && kind != "background" &&
        kind != "sprite" && kind != "rect" && kind != "mapmarks" && kind != "sweep") {
        answer = "unknown question " + kind;
        return false;
    }
    // "colour PATH TEXT" asks for the colours a rich text draws TEXT in.
    const std::size_t textAt = kind == "colour" ? rest.find(' ') : std::string::npos;
    const std::string path = rest.substr(0, textAt);
    CHUDWindow* window = Resolve(path, answer);
    if (!window) return false;
    if (kind == "shown") {
        answer = window->IsVisibleInTree() && OnActiveScreen(window) ? "1" : "0";
        return true;
    }
    if (kind == "modelview") {
        auto* picture = dynamic_cast<CHUDModelPicture*>(window);
        if (!picture) {
            answer = rest + " (" + window->GetClassName() + ") is no model picture";
            return false;
        }
        const bool rendered = picture->IsRendered() && window->IsVisibleInTree() && OnActiveScreen(window);
        answer = std::to_string(picture->GetModel()) + " " + std::to_string(picture->GetRenderTarget()) + " " +
                 (rendered ? "1" : "0");
        return true;
    }
    if (kind == "rect") {
        // Where the widget stands on the screen, and the screen's size: "X Y WIDTH HEIGHT SCREENW SCREENH".
        if (!window->IsVisibleInTree() || !OnActiveScreen(window)) {
            answer = "hidden";
            return true;
        }
        const HUD_RECT r = window->GetScreenRect();
        const HUD_SIZE& screen = CHUDManager_Instance().GetScreenSize();
        answer = std::to_string(r.pos.x) + " " + std::to_string(r.pos.y) + " " + std::to_string(r.size.width) + " " +
                 std::to_string(r.size.height) + " " + std::to_string(screen.width) + " " + std::to_string(screen.height);
        return true;
    }
    if (kind == "sprite") {
        const CHUDSprite* sprite = window->GetSprite();
        answer = sprite && sprite->IsVisible() ? sprite->GetName() : "none";
        return true;
    }
    if (kind == "mapmarks") {
        const auto* map = dynamic_cast<const HUDMap*>(window);
        if (!map) {
            answer = rest + " (" + window->GetClassName() + ") is no map";
            return false;
        }
        answer = window->IsVisibleInTree() && OnActiveScreen(window) ? MapMarks(*map) : std::string();
        return true;
    }
    if (kind == "sweep") {
        // The clock or cool-down sweeping over a slot's object: "PLAYED TOTAL" in milliseconds, "none" while
        // none is drawn.
        auto* slot = dynamic_cast<HUDSlot*>(window);
        if (!slot) {
            answer = rest + " (" + window->GetClassName() + ") is no slot";
            return false;
        }
        const CHUDSprite* sweep = slot->GetObject() ? slot->GetObject()->GetOverlaySprite() : nullptr;
        const float played = sweep ? sweep->PlayedAt(CHUDManager_Instance().GetTime()) : 0.0f;
        if (!sweep || !sweep->IsVisible() || !window->IsVisibleInTree() || (!sweep->IsLoop() && played > sweep->GetPlayTime())) {
            answer = "none";
            return true;
        }
        answer = std::to_string(std::lround(played * 1000.0f)) + " " + std::to_string(std::lround(sweep->GetPlayTime() * 1000.0f));
        return true;
    }
    if (kind == "background") {
        const CHUDBGStyle* style = window->GetBGStyle();
        answer = std::to_string(style ? style->id : 0);
        return true;
    }
    if (kind == "colour" && textAt != std::string::npos) {
        const auto* document = dynamic_cast<const RichDocument*>(window);
        std::wstring wanted;
        CHUDManager::MultiByteToWide(rest.substr(textAt + 1).c_str(), wanted, true);
        if (document) return RunColours(*document, wanted, path, answer);
        if (const auto* roller = dynamic_cast<const CHUDRoller*>(window)) {
            // The colour of the line that holds the text (of the fixed line alone while it is set).
            std::vector<CHUDRoller::Line> lines = roller->GetLines();
            if (!roller->GetFixedMessage().empty())
                lines = {CHUDRoller::Line{roller->GetFixedMessage(), roller->GetFixedColour(), 0}};
            for (const CHUDRoller::Line& line : lines)
                if (!wanted.empty() && line.text.find(wanted) != std::wstring::npos) {
                    static const char digits[] = "0123456789ABCDEF";
                    for (int shift = 20; shift >= 0; shift -= 4) answer += digits[line.colour >> shift & 0xF];
                    return true;
                }
            answer = path + " holds no \"" + Utf8(wanted) + "\"";
            return false;
        }
        answer = path + " (" + window->GetClassName() + ") is no rich text or roller";
        return false;
    }
    if (kind == "colour") {
        if (TextColour(window, answer)) return true;
        answer = rest + " (" + window->GetClassName() + ") has no colour style";
        return false;
    }
    if (kind == "slotframe" || kind == "slottint" || kind == "slotobject") {
        auto* slot = dynamic_cast<HUDSlot*>(window);
        if (!slot) {
            answer = rest + " (" + window->GetClassName() + ") is no slot";
            return false;
        }
        if (kind == "slotobject") {
            answer = SlotObjectText(slot->GetObject());
            return true;
        }
        if (kind == "slottint") {
            const SlotObject* object = slot->GetObject();
            const int style = object ? object->GetTintStyle() : 0;
            answer = style == SlotObject::kTintStyleUnusable ? "unusable"
                     : style == SlotObject::kTintStyleHeld   ? "held"
                     : style == SlotObject::kTintStyleRequirement ? "requirement"
                                                                  : "";
            return true;
        }
        const auto* item = dynamic_cast<const ItemSlotObject*>(slot->GetObject());
        const CHUDSprite* frame = item ? item->GetGradeSprite() : nullptr;
        if (frame && frame->IsVisible()) answer = frame->GetName();
        return true;
    }
    if (kind == "gauge" || kind == "slider") {
        int value = 0, minimum = 0, maximum = 0;
        auto* bar = dynamic_cast<CHUDProgressBar*>(window);
        if (auto* labelled = dynamic_cast<CHUDLabelProgressBar*>(window)) bar = labelled->GetBar();
        if (kind == "slider") {
            if (!bar || !bar->IsCursorShown()) {
                answer = rest + " (" + window->GetClassName() + ") shows no cursor";
                return false;
            }
            value = bar->GetCursorProgess();
            bar->GetCursorRange(minimum, maximum);
        } else if (bar) {
            value = bar->GetProgress();
            bar->GetProgressRange(minimum, maximum);
        } else if (auto* circle = dynamic_cast<CHUDCircularBar*>(window)) {
            value = circle->GetProgress();
            circle->GetRange(minimum, maximum);
        } else {
            answer = rest + " (" + window->GetClassName() + ") is no gauge";
            return false;
        }
        answer = std::to_string(value) + " " + std::to_string(minimum) + " " + std::to_string(maximum);
        return true;
    }
    if (kind == "enabled") {
        bool enabled = true;
        for (const CHUDWindow* w = window; w && enabled; w = w->GetParent()) enabled = w->IsEnable();
        answer = enabled ? "1" : "0";
        return true;
    }
    if (kind == "text" || kind == "alltext") {
        std::wstring text;
        if (kind == "alltext") {
            AllText(window, text);
        } else if (!OwnText(window, text)) {
            answer = rest + " (" + window->GetClassName() + ") has no text";
            return false;
        }
        answer = Utf8(text);
        return true;
    }
    if (kind == "checked") {
        if (auto* box = dynamic_cast<CHUDCheckBox*>(window)) answer = box->GetCheck() ? "1" : "0";
        else if (auto* radio = dynamic_cast<CHUDRadioButton*>(window)) answer = radio->GetCheck() ? "1" : "0";
        else if (auto* slot = dynamic_cast<HUDSlot*>(window)) {
            // A slot is checked while its object shows its mark (a chosen award).
            const CHUDSprite* mark = slot->GetObject() ? slot->GetObject()->GetEffectSprite() : nullptr;
            answer = mark && mark->IsVisible() ? "1" : "0";
        } else {
            answer = rest + " (" + window->GetClassName() + ") cannot be checked";
            return false;
        }
        return true;
    }
    if (!Selected(window, answer)) {
        answer = rest + " (" + window->GetClassName() + ") has no rows";
        return false;
    }
    return true;
}
