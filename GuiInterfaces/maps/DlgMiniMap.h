// The dialog read from "DlgMiniMap.xml" on the world screen. Its find-NPC button pops up the find-NPC
// menu, which the mini map makes when it is loaded.
#pragma once

#include <memory>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class DlgMenu_FindNPC;

class DlgMiniMap : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgMiniMap();
    ~DlgMiniMap() override;
    DlgMiniMap(const DlgMiniMap&) = delete;
    DlgMiniMap& operator=(const DlgMiniMap&) = delete;

    // Makes the find-NPC menu and binds the find-NPC button ("DlgMiniMap_BtnFNPC") when the layout has
    // it; a layout without it loads all the same.
    int OnInitDialog() override;
    DlgMenu_FindNPC* GetFindNpcMenu() const { return findNpcMenu_.get(); }
    CHUDButton* GetFindNpcButton() const { return findNpcButton_; }

private:
    void OnFindNpcPressed(CHUDEventArgs* args);

    CHUDButton* findNpcButton_ = nullptr;
    std::unique_ptr<DlgMenu_FindNPC> findNpcMenu_;
};

// Null while the dialog does not exist.
extern DlgMiniMap* g_pDlgMiniMap;
