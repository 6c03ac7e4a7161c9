/*
 * Runs one slot control: it holds a counted reference to its object, draws frame, object and label
 * in that order, and turns mouse input into events, tooltips and drags. A left press passes
 * through the hook, the press event and the left event before a drag may start. Handlers may empty
 * or delete the slot at each of these steps, so the code checks a life token and the object again
 * before it goes on. The default tips stand in as the window's tip when the object is taken away.
 */
#include "game/slots/HUDSlot.h"

#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/SlotObject.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "game/common/DialogLinks.h"
#include "game/common/GuiSlotShiftClickEvent.h"
#include "game/hints/TooltipEntryPoints.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDrawContext.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDTips.h"
#include "shell/CursorMgr.h"

namespace {

// The item a drag of the object carries: the one its icon shows when the icon names the item's place or key
// (a list that shows bag items in slots of its own), else the item at the slot's container and index.
const ItemInstanceRecord* CarriedItem(const SlotObject* dragged, int container, int index) {
    // Only these two modes find the item by themselves; a trump without a GUID text falls through
    // to the slot's container and index, as do the other modes.
    if (const auto* icon = dynamic_cast<const ItemSlotObject*>(dragged)) {
        if (icon->GetMode() == ItemSlotObject::kPackPosition) return icon->GetItem();
        if (icon->GetMode() == ItemSlotObject::kTrump && !icon->GetGuid().empty()) return icon->GetItem();
    }
    return g_pItemDAO->GetItem(container, index);
}

} // namespace

HUDSlot::HUDSlot(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDWindow(kTypeId, parent, id, rect) {}

HUDSlot::~HUDSlot() {
    SlotObject* object = object_;
    // Cleared before the release, so that code reached from Release finds the slot already empty.
    object_ = nullptr;
    if (object) object->Release();
    if (defaultTips_) defaultTips_->Release();
    defaultTips_ = nullptr;
    if (label_) CHUDManager_Instance().ReleaseTextBlock(label_);
    label_ = nullptr;
}

void HUDSlot::SetObject(SlotObject* object) {
    if (object != object_) MarkDrawChanged();
    // If the same object is set again, this extra count keeps it alive through the release of the
    // previous reference below.
    if (object) object->AddRef();
    SlotObject* previous = object_;
    object_ = object;
    if (previous) previous->Release();
    if (!object) SetTipsText(defaultTips_, 1);
}

void HUDSlot::SetDefaultTips(const std::wstring& text, int mode) {
    if (defaultTips_) defaultTips_->Release();
    defaultTips_ = CHUDManager_Instance().CreateTipText();
    if (!defaultTips_) return;
    defaultTips_->SetText(text);
    defaultTips_->SetMode(mode);
    // The slot's own count, given back by the next SetDefaultTips or by the destructor.
    defaultTips_->AddRef();
    // While an object is in the slot the window's tip is left alone; the new default tips then
    // take effect at SetObject(nullptr).
    if (!object_) SetTipsText(defaultTips_, mode);
}

void HUDSlot::SetLabel(const std::wstring& text, int fontStyleId, std::uint32_t colour) {
    // Font, colour and format are applied only when the block is created; later calls change just
    // the text and ignore the other two arguments.
    if (!label_) {
        label_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
        if (!label_) return;
        if (const CHUDFontStyle* font = CHUDRes_Instance().GetFontStyle(fontStyleId)) label_->SetFont(*font);
        label_->SetColor(colour);
        label_->SetFormat(kLabelFormat);
        MarkDrawChanged(); // a new block marks nothing until drawn
    }
    label_->SetText(text);
}

void HUDSlot::AddLabelFormat(std::uint32_t bits) {
    if (label_) label_->SetFormat(label_->GetFormat() | bits);
}

void HUDSlot::SetObjectFlags(std::uint32_t bits) {
    if (object_) object_->SetFlags(bits);
}

void HUDSlot::ClearObjectFlags(std::uint32_t bits) {
    if (object_) object_->ClearFlags(bits);
}

std::uint32_t HUDSlot::GetObjectFlags() const {
    return object_ ? object_->GetFlags() : 0;
}

// The first match wins, so the order is the priority: a selected slot gives 1 while pressed, but 5
// and not 2 while hovered.
int HUDSlot::GetFrameState(int contextState) const {
    if (contextState == 3 || !IsEnable()) return 3;
    if (IsLeftButtonPressed()) return 1;
    if (selected_) return 5;
    if (IsHovered()) return 2;
    return 0;
}

void HUDSlot::ShowTooltip() {
    if (!object_) return;
    CHUDTipItem* tooltip = nullptr;
    // Hovered items outside the equipment container may get the comparing tooltip; everything else
    // shows the object's own.
    if (IsHovered() && slotTag != 1 && object_->GetKind() == SlotObject::kItem) {
        auto* item = static_cast<ItemSlotObject*>(object_);
        const ItemTemplate* itemTemplate = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item->GetTemplateId()) : nullptr;
        // An item object needs a known template id here whatever its mode: without a template the
        // method ends and the window's tip stays as it was.
        if (!itemTemplate) return;
        if (itemTemplate->kind == 1 || itemTemplate->kind == 11 || itemTemplate->kind == 47)
            tooltip = ShowCompareHint(object_, itemTemplate->subKind);
        else
            tooltip = object_->GetTooltip();
    } else {
        tooltip = object_->GetTooltip();
    }
    if (tooltip) SetTipsText(tooltip, 1);
}

int HUDSlot::OnCtrlClick() {
    if (!object_) return 0;
    // The chat link is a function that may not be set; the click then counts as not taken.
    auto insert = DialogLinks::Get().insertSlotIntoChat;
    return insert ? insert(object_) : 0;
}

int HUDSlot::OnShiftClick() {
    GuiSlotShiftClickEvent args(this);
    FireEvent(kEventShiftClick, args);
    return args.handled ? 1 : 0;
}

void HUDSlot::OnLeftButtonDown(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDown(msg);
    // Key 17 is Ctrl. It is tested before the enabled check, so a slot switched off by
    // SetSlotEnabled can still send its object to the chat, and a Ctrl+click fires no press events
    // and starts no drag.
    if (IsHUDKeyDown(17)) {
        OnCtrlClick();
        return;
    }
    if (!IsSlotEnabled()) return;
    // The hook and the handlers may delete this slot. The token is a local copy, so it can be
    // tested afterwards without touching a member.
    std::weak_ptr<const char> alive = GetLifeToken();
    NotifyHook(this, kEventSlotPress);
    if (alive.expired()) return;
    CHUDEventArgs press(this, id_, kEventSlotPress);
    FireEvent(kEventSlotPress, press);
    if (alive.expired()) return;
    CHUDEventArgs left(this, id_, HUDEvent::LeftPressed);
    FireEvent(HUDEvent::LeftPressed, left);
    if (alive.expired()) return;
    if (!IsDraggable() || !object_) return;
    // Key 16 is Shift. When no handler consumes the click, the press goes on as a normal drag.
    if (IsHUDKeyDown(16) && OnShiftClick()) return;
    // The Shift+click handler may have deleted or emptied the slot even though it returned 0.
    if (alive.expired() || !object_) return;
    // One bit of the mask is enough to block the drag.
    if (object_->GetFlags() & SlotObject::kNoDragMask) return;
    StartDrag();
}

void HUDSlot::ShowDragIcon() const {
    if (!object_) return;
    const CHUDStylePiece* image = object_->GetIcon().GetImage();
    // Without an image the drag still runs, only with no picture on the cursor.
    if (!image) return;
    HUDDragIcon icon;
    const HUD_SIZE& size = object_->GetIconSize();
    icon.width = size.width;
    icon.height = size.height;
    icon.u = image[0].u;
    icon.v = image[0].v;
    icon.du = image[0].du;
    icon.dv = image[0].dv;
    icon.texture = image[0].texture;
    CHUDInput_Instance().SetDragIcon(icon);
}

void HUDSlot::StartDrag() {
    SlotObject* dragged = object_;
    // The drag runs nested frames: the slot may be emptied or deleted meanwhile, so the dragged object is
    // held for the whole drag and the flag is cleared on it, not on whatever the slot holds then.
    dragged->AddRef();
    CHUDInput& input = CHUDInput_Instance();
    ShowDragIcon();
    CursorMgr& cursor = CursorMgr_Instance();
    cursor.SetCursor(kDragCursor);
    cursor.Lock();
    // An item is carried as the record it is now: the drop finds that item again, whatever the server
    // sent meanwhile.
    const bool item = dragged->GetKind() == SlotObject::kItem && g_pItemDAO;
    // An object that is not an item carries a null record. The data and the arguments live on this
    // stack frame, so they are valid only until DoDragDrop returns.
    SlotDragData data(item ? CarriedItem(dragged, slotTag, slotIndex) : nullptr);
    CHUDDragArgs args(this, &data);
    const std::weak_ptr<const char> alive = GetLifeToken();
    dragged->SetFlags(SlotObject::kFlagDragging);
    input.DoDragDrop(&args);
    dragged->ClearFlags(SlotObject::kFlagDragging);
    // Gives back the count taken above and may free the object, so it must not be used after this
    // line.
    dragged->Release();
    // A container sent again meanwhile put a new object in the slot, and the bag keeps the state flags of
    // the object it replaces: the mark goes from that one too, or the slot could never be dragged again.
    if (!alive.expired() && object_) object_->ClearFlags(SlotObject::kFlagDragging);
    // Unlocked first: a locked manager ignores the change back to the default cursor.
    cursor.Unlock();
    cursor.SetDefaultCursor();
}

void HUDSlot::OnLeftButtonUp(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonUp(msg);
    if (!IsSlotEnabled()) return;
    CHUDEventArgs args(this, id_, HUDEvent::LeftReleased);
    // The message is claimed only when FireEvent returns nonzero.
    if (FireEvent(HUDEvent::LeftReleased, args)) msg.handledBy = this;
}

void HUDSlot::OnRightButtonDown(CHUDMouseMsg& msg) {
    CHUDWindow::OnRightButtonDown(msg);
    if (!IsSlotEnabled() || !object_) return;
    std::weak_ptr<const char> alive = GetLifeToken();
    NotifyHook(this, kEventSlotPress);
    if (alive.expired()) return;
    CHUDEventArgs press(this, id_, kEventSlotPress);
    FireEvent(kEventSlotPress, press);
    // The press handlers may have removed the object, and the right-click event is meant only for
    // a filled slot.
    if (alive.expired() || !object_) return;
    CHUDEventArgs right(this, id_, kEventRightClick);
    FireEvent(kEventRightClick, right);
}

void HUDSlot::OnMouseEnter(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseEnter(msg);
    if (tooltipOnHover_) ShowTooltip();
}

void HUDSlot::OnMouseLeave() {
    CHUDWindow::OnMouseLeave();
}

void HUDSlot::Draw(const CHUDDrawContext& context) {
    if (!IsVisible()) return;
    const HUD_SIZE size = GetSize();
    const HUD_RECT slot(context.origin.x + GetPos().x, context.origin.y + GetPos().y, size.width, size.height);
    // The image and size are taken from the style at each draw; without a style the frame keeps
    // what it had.
    if (const CHUDBGStyle* style = GetBGStyle()) {
        frame_.SetImage(style->items[0]);
        frame_.SetSize(size);
    }
    const int state = GetFrameState(context.drawState);
    frame_.SetMode(state);
    frame_.Draw(slot.pos, context.clip);
    if (object_) {
        const HUD_SIZE& icon = object_->GetIconSize();
        CHUDDrawContext inner;
        // Centres the icon: in a slot 40 wide an icon of 32 starts 4 to the right. An icon of 48
        // starts at -4, and the clip to the slot cuts off what sticks out.
        inner.origin.Init(slot.pos.x + (slot.size.width - icon.width) / 2, slot.pos.y + (slot.size.height - icon.height) / 2);
        inner.clip = slot;
        // Narrows the slot's rectangle to the parent's clip; when this fails the object is not
        // drawn at all.
        if (CHUDRenderer::ClipRect(inner.clip, context.clip)) {
            inner.drawState = state;
            object_->Draw(inner);
        }
    }
    if (label_ && (!labelOnlyWithObject_ || object_)) {
        label_->SetSize(frame_.GetSize());
        label_->Draw(slot.pos, context.clip);
    }
    // The base window draws last, over the frame, the object and the label.
    CHUDWindow::Draw(context);
}

void HUDSlot::SetAlpha(int alpha) {
    // Only the low 8 bits count: 128 turns the colour 0xFFFFFFFF into 0x80FFFFFF, while 256 wraps
    // to 0 and makes the slot fully transparent.
    const std::uint32_t a = static_cast<std::uint32_t>(alpha & 0xFF) << 24;
    // Compared before the colour is set, because afterwards the two would be equal and no redraw
    // would be marked.
    if (((frame_.GetColor() & 0x00FFFFFFu) | a) != frame_.GetColor()) MarkDrawChanged();
    frame_.SetColor((frame_.GetColor() & 0x00FFFFFFu) | a);
    if (label_) label_->SetColor((label_->GetColor() & 0x00FFFFFFu) | a);
    if (object_) object_->SetAlpha(static_cast<std::uint8_t>(alpha));
}
