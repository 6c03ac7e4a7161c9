// An edit field, a drop button and a list that opens as a popup under (or over) the box. The list has
// no parent: the combo deletes it before its own children.
#pragma once

#include <cstdint>

#include "hudlib/HUDContainer.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDEditBox;
class CHUDItem;
class CHUDList;
class CHUDListItem;

class CHUDComboBox : public CHUDContainer {
public:
    static constexpr int kTypeId = 7;
    static constexpr int kEditId = 5000;
    static constexpr int kListId = 5001;
    static constexpr int kButtonId = 5002;

    CHUDComboBox(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDComboBox() override;

    void SetSize(const HUD_SIZE& size) override;
    using CHUDWindow::SetSize;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int SetTipsText(CHUDTipItem* tips, int mode) override;

    // Appends a row carrying the value.
    CHUDListItem* InsertItem(const CHUDString& text, std::int32_t value);
    // Inserts a row at the position (0 the top, the item count appends); its data is 0 until the caller
    // sets it. Null, and the list unchanged, when the position lies outside 0..item count. The selection
    // stays on the row it was on.
    CHUDListItem* InsertItemAt(const CHUDString& text, int position);
    CHUDListItem* GetItem(int index) const;
    const CHUDString& GetItemText(CHUDItem* item) const;
    int GetItemCount() const;
    CHUDListItem* GetSelectedItem() const;
    // Selects without events and shows the row's text (the empty text out of range).
    CHUDListItem* SelectItem(int index);
    CHUDListItem* SelectListItem(CHUDListItem* item);
    void DeleteAllItems();
    void SetText(const CHUDString& text);
    const CHUDString& GetText() const;
    void SetListHeight(int height);
    int GetListHeight() const { return listHeight_; }
    void SetEditable(int flag);
    void SetLengthLimit(int n);
    void SetButtonStyles(const CHUDColorStyle* c, const CHUDBGStyle* b, const CHUDSplitStyle* s,
                         const CHUDFontStyle* f);
    void SetEditStyles(const CHUDColorStyle* c, const CHUDBGStyle* b, const CHUDSplitStyle* s, const CHUDFontStyle* f);
    void SetListStyles(const CHUDColorStyle* c, const CHUDBGStyle* b, const CHUDSplitStyle* s, const CHUDFontStyle* f);
    // Opens the list (the drop button's press): 1 when it opened.
    int DropDown();

    CHUDButton* GetButton() const { return button_; }
    CHUDEditBox* GetEdit() const { return edit_; }
    CHUDList* GetList() const { return list_; }

private:
    void OnButtonDown(CHUDEventArgs* args);
    void OnEditChar(CHUDCharEventArgs* args);
    void OnEditText(CHUDEventArgs* args);
    void OnEditEnter(CHUDEventArgs* args);
    void OnListPressed(CHUDItemEventArgs* args);
    void OnListSelected(CHUDItemEventArgs* args);

    CHUDButton* button_ = nullptr;
    CHUDEditBox* edit_ = nullptr;
    CHUDList* list_ = nullptr;
    int listHeight_ = 100;
};
