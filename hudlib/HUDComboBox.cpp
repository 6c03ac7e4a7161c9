/*
 * Joins an edit field, a square button and a parentless popup list into one control. The list
 * holds the rows and the selection, the edit field holds the text, and the methods here keep the
 * two in step: picking a row copies its text, while typing or setting text drops the selection.
 * Events of the inner controls come in through native handlers and are raised again under the
 * combo's own id, so listeners deal with the combo alone. DropDown places the list in screen
 * coordinates and hands it to the active screen.
 */
#include "hudlib/HUDComboBox.h"

#include "hudlib/HUDButton.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDListWindow.h"
#include "hudlib/HUDManager.h"

CHUDComboBox::CHUDComboBox(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDContainer(kTypeId, parent, id, rect) {
    button_ = new CHUDButton(this, kButtonId, HUD_RECT());
    button_->SetForceBGRender(1);
    edit_ = new CHUDEditBox(this, kEditId, HUD_RECT());
    list_ = new CHUDList(nullptr, kListId, HUD_RECT());
    button_->BindNativeEvent(this, HUDEvent::LeftPressed, &CHUDComboBox::OnButtonDown);
    edit_->BindNativeEvent(this, HUDEvent::Enter, &CHUDComboBox::OnEditEnter);
    edit_->BindNativeEvent(this, HUDEvent::Char, &CHUDComboBox::OnEditChar);
    edit_->BindNativeEvent(this, HUDEvent::TextChanged, &CHUDComboBox::OnEditText);
    list_->BindNativeEvent(this, HUDEvent::RowPressed, &CHUDComboBox::OnListPressed);
    list_->BindNativeEvent(this, HUDEvent::SelectedItem, &CHUDComboBox::OnListSelected);
    list_->GetListWindow()->SetRightButtonSelect(0);
    // Comes last because SetSize uses all three inner controls.
    SetSize(rect.size);
}

CHUDComboBox::~CHUDComboBox() {
    delete list_; // it has no parent; the window's destructor takes it off any screen
    list_ = nullptr;
}

// The button is a square as wide as the box is high, at the right end. A 120 by 20 box gives a 100
// wide edit field, a 20 by 20 button at x 100 and a list 120 wide; the list's height comes from
// listHeight_, not from the box.
void CHUDComboBox::SetSize(const HUD_SIZE& size) {
    MarkDrawChanged();
    CHUDWindow::SetSize(size);
    list_->SetSize(size.width, listHeight_);
    list_->StretchLastColumn();
    button_->SetPos(size.width - size.height, 0);
    button_->SetSize(size.height, size.height);
    edit_->SetSize(size.width - size.height, size.height);
}

// Up (38) and Down (40) move the selection and wrap round. With 3 rows, Up from row 0 goes to 2
// and Down from row 2 goes to 0; with a negative index, Up picks 2 and Down picks 0. Other keys go
// to the focused child.
void CHUDComboBox::OnKeyDown(CHUDKeyMsg& msg) {
    const int count = GetItemCount();
    if (msg.virtualKey == 38 || msg.virtualKey == 40) {
        // Claimed even when the list is empty, so the arrows don't reach the edit field.
        msg.handledBy = this;
        if (count == 0) return;
        const int index = list_->IndexOf(list_->GetSelectedItem());
        int next = 0;
        if (msg.virtualKey == 38)
            next = index <= 0 ? count - 1 : index - 1;
        else
            next = (index < 0 || index >= count - 1) ? 0 : index + 1;
        SelectItem(next);
        return;
    }
    CHUDContainer::OnKeyDown(msg);
}

int CHUDComboBox::SetTipsText(CHUDTipItem* tips, int mode) {
    MarkDrawChanged();
    const int done = CHUDContainer::SetTipsText(tips, mode);
    if (button_) button_->SetTipsText(tips, mode);
    if (edit_) edit_->SetTipsText(tips, mode);
    return done;
}

CHUDListItem* CHUDComboBox::InsertItem(const CHUDString& text, std::int32_t value) {
    MarkDrawChanged();
    return list_->InsertItem(text, value);
}
CHUDListItem* CHUDComboBox::InsertItemAt(const CHUDString& text, int position) {
    MarkDrawChanged();
    // Goes to the list window directly, past CHUDList, so the list has to be laid out again here
    // once a row was added.
    CHUDListItem* row = list_->GetListWindow()->InsertItem(text, position);
    if (row) list_->Layout();
    return row;
}
CHUDListItem* CHUDComboBox::GetItem(int index) const {
    return list_->GetItem(index);
}
const CHUDString& CHUDComboBox::GetItemText(CHUDItem* item) const {
    return list_->GetItemText(item);
}
int CHUDComboBox::GetItemCount() const {
    return list_->GetItemCount();
}
CHUDListItem* CHUDComboBox::GetSelectedItem() const {
    return list_->GetSelectedItem();
}

CHUDListItem* CHUDComboBox::SelectItem(int index) {
    MarkDrawChanged();
    CHUDListItem* row = list_->SelectItemAt(index);
    // The edit field follows the selection: no row means the text is cleared.
    edit_->SetText(row ? row->GetText() : CHUDString());
    return row;
}

CHUDListItem* CHUDComboBox::SelectListItem(CHUDListItem* item) {
    MarkDrawChanged();
    return SelectItem(list_->IndexOf(item));
}

void CHUDComboBox::DeleteAllItems() {
    MarkDrawChanged();
    list_->DeleteAllItems();
    edit_->SetText(CHUDString());
}

void CHUDComboBox::SetText(const CHUDString& text) {
    MarkDrawChanged();
    edit_->SetText(text);
    // Free text need not match a row, so no row stays selected.
    list_->SetSelectedItem(nullptr);
}

const CHUDString& CHUDComboBox::GetText() const {
    return edit_->GetText();
}

void CHUDComboBox::SetListHeight(int height) {
    MarkDrawChanged();
    listHeight_ = height;
    list_->SetSize(GetSize().width, height);
}

void CHUDComboBox::SetEditable(int flag) {
    MarkDrawChanged();
    edit_->SetReadOnly(!flag);
}

void CHUDComboBox::SetLengthLimit(int n) {
    MarkDrawChanged();
    edit_->SetLengthLimit(n);
}

namespace {
void ApplyStyles(CHUDWindow* w, const CHUDColorStyle* c, const CHUDBGStyle* b, const CHUDSplitStyle* s,
                 const CHUDFontStyle* f) {
    w->SetColorStyle(c);
    w->SetBGStyle(b);
    w->SetSplitStyle(s);
    w->SetFontStyle(f);
}
} // namespace

void CHUDComboBox::SetButtonStyles(const CHUDColorStyle* c, const CHUDBGStyle* b, const CHUDSplitStyle* s,
                                   const CHUDFontStyle* f) {
    MarkDrawChanged();
    ApplyStyles(button_, c, b, s, f);
}

void CHUDComboBox::SetEditStyles(const CHUDColorStyle* c, const CHUDBGStyle* b, const CHUDSplitStyle* s,
                                 const CHUDFontStyle* f) {
    MarkDrawChanged();
    ApplyStyles(edit_, c, b, s, f);
}

void CHUDComboBox::SetListStyles(const CHUDColorStyle* c, const CHUDBGStyle* b, const CHUDSplitStyle* s,
                                 const CHUDFontStyle* f) {
    MarkDrawChanged();
    ApplyStyles(list_, c, b, s, f);
    // The list window has a font setting of its own, so the font is passed on to it as well.
    list_->GetListWindow()->SetFontStyle(f);
    // Column 0 is set again with width 0 and no title, then the stretch gives the last column its
    // width.
    list_->SetColumnInfo(0, 0, CHUDString());
    list_->StretchLastColumn();
}

int CHUDComboBox::DropDown() {
    // No entry means the list may open. An entry without a native handler blocks it, and a native
    // handler decides through args.accept.
    if (CHUDEventHandler* entry = FindEventHandler(HUDEvent::DropDown)) {
        if (!entry->HasNative()) return 0;
        CHUDAcceptEventArgs args(this, id_, HUDEvent::DropDown);
        FireNativeEvent(HUDEvent::DropDown, args);
        if (!args.accept) return 0;
    }
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen) return 0;
    const HUD_RECT me = GetScreenRect();
    const int screenHeight = CHUDManager_Instance().GetScreenSize().height;
    int y = me.pos.y + me.size.height;
    // Flips above the box when the list would cross the bottom edge. With the box at y 560, height
    // 20, a list of 100 and a screen of 600, 580 + 100 is too much, so y becomes 460. A list
    // ending exactly at 600 stays below.
    if (y + list_->GetSize().height > screenHeight) y = me.pos.y - list_->GetSize().height;
    list_->SetPos(me.pos.x, y);
    list_->Show(1);
    return screen->ShowPopup(list_, button_, true);
}

void CHUDComboBox::OnButtonDown(CHUDEventArgs*) {
    DropDown();
}

void CHUDComboBox::OnEditChar(CHUDCharEventArgs*) {
    // The typed text may no longer be that of the selected row.
    list_->SetSelectedItem(nullptr);
}

void CHUDComboBox::OnEditText(CHUDEventArgs*) {
    CHUDEventArgs args(this, id_, HUDEvent::TextChanged);
    FireEvent(HUDEvent::TextChanged, args);
}

void CHUDComboBox::OnEditEnter(CHUDEventArgs*) {
    CHUDEventArgs args(this, id_, HUDEvent::Enter);
    FireEvent(HUDEvent::Enter, args);
}

void CHUDComboBox::OnListPressed(CHUDItemEventArgs* args) {
    // Notifications with another value in third change neither the text nor the popup.
    if (args->third != 1) return;
    auto* row = static_cast<CHUDListItem*>(args->item);
    edit_->SetText(row ? row->GetText() : CHUDString());
    // A TextChanged handler may destroy the combo, so the token is taken before the event and
    // checked before going on to close the popups.
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDEventArgs changed(this, id_, HUDEvent::TextChanged);
    FireEvent(HUDEvent::TextChanged, changed);
    if (alive.expired()) return;
    if (CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen()) screen->ClosePopups();
}

void CHUDComboBox::OnListSelected(CHUDItemEventArgs* args) {
    if (args->third != 1) return;
    // A fresh record names the combo as the sender instead of the inner list, with the item
    // carried over.
    CHUDItemEventArgs selected(this, id_, HUDEvent::SelectedItem);
    selected.item = args->item;
    selected.second = args->second; // the row selected before
    FireEvent(HUDEvent::SelectedItem, selected);
}
