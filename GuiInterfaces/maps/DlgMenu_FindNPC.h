// The find-NPC menu ("DlgMenu_FindNPC.xml"): the categories of the data layer's find-NPC entries that
// fit the player's level and map, each with a sub menu ("DlgSubMenu_FindNPC.xml") of entries whose click
// walks the player to the entry's NPC.
#pragma once

#include "GuiInterfaces/common/MenuBase.h"

class CHUDButton;

class DlgMenu_FindNPC : public MenuBase {
public:
    static constexpr const char* kLayout = "DlgMenu_FindNPC.xml";
    static constexpr const char* kSubMenuLayout = "DlgSubMenu_FindNPC.xml";
    // Styles of a category item when the layout has no template button.
    static constexpr int kDefaultColorStyle = 10000;
    static constexpr int kDefaultBGStyle = 1000082;
    static constexpr int kDefaultSplitStyle = 100016;

    // Makes the menu and loads its layout into it (IsLoaded tells whether that worked).
    explicit DlgMenu_FindNPC(CHUDWindow* parent);

    // Binds the frame, the template button, the icon template and the close button; a missing one
    // fails the load.
    int OnInitDialog() override;
    // Fills the menu anew from the find-NPC entries that fit the local player.
    void Build();
    // An entry's click: walks the player to its NPC and closes the popups.
    void OnItemClick(CHUDEventArgs* args) override;
    // Closes every popup of the active screen.
    void Close() override;
    // Whether the menu stands among the active screen's popups (a closed popup keeps its own visibility).
    bool IsOpen() const;
    // The NPC-list key: closes the open menu, else fills it anew and pops it up at the point, for the owner.
    void Toggle(const HUD_POSITION& at, CHUDWindow* owner);

private:
    void OnCloseClicked(CHUDEventArgs* args);

    CHUDWindow* frame_ = nullptr;
    CHUDButton* templateButton_ = nullptr;
    CHUDWindow* iconTemplate_ = nullptr;
    CHUDButton* closeButton_ = nullptr;
    HUD_SIZE frameSize_;
};
