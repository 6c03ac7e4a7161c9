// The titles page of the sociality window ("DlgTitle_Replace.xml"): every title of the game in a tree
// grouped by type, the owned ones white, the others grey, the worn one red; for the selected title how it
// is obtained, what it does and the spells it grants; the button that asks to wear an owned title.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDEventArgs;
class CHUDItemEventArgs;
class CHUDLabel;
class CHUDScrollBar;
class CHUDTree;
class CHUDTreeItem;
class CHUDValueEventArgs;
class HUDSlot;
class RichDocument;
struct PlayerRecord;
struct TitleTemplate;

namespace engine {
class MessageReader;
}

class PanelTitleReplace : public CHUDPanel {
public:
    static constexpr std::int32_t kNoTitle = 303000;
    static constexpr int kTypeCount = 8;
    static constexpr int kSlotCount = 6;
    static constexpr std::int32_t kSlotContainer = 6;
    static constexpr std::uint32_t kColorOwned = 0xFFFFFFFF;
    static constexpr std::uint32_t kColorNotOwned = 0xFF808080;
    static constexpr std::uint32_t kColorWorn = 0xFFFF0000;
    static constexpr std::uint32_t kMsgTitleInfo = 460;   // INLMSG_NOTIFY_TITLE_INFO
    static constexpr std::uint32_t kMsgTitleUpdate = 461; // INLMSG_NOTIFY_TITLE_UPDATE
    static constexpr std::uint32_t kMsgTitleRefresh = 799;
    static constexpr std::uint32_t kMsgCoolSpell = 207; // INLMSG_S2C_COOL_SPELL
    static constexpr std::uint32_t kMsgUseTitle = 462;  // INLMSG_REQUEST_USE_TITLE
    static constexpr std::int32_t kErrorSpellNotReady = 763;

    explicit PanelTitleReplace(CHUDWindow* parent);
    ~PanelTitleReplace() override;
    PanelTitleReplace(const PanelTitleReplace&) = delete;
    PanelTitleReplace& operator=(const PanelTitleReplace&) = delete;

    bool OnLayoutLoaded() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The title's name; titles 100 and 101 take the player's title text into their one "%s".
    static std::wstring TitleName(const TitleTemplate& title, const PlayerRecord* player);

    void RebuildTitleMap();
    void RebuildTree();
    void ShowTitleDetails(std::int32_t titleId);
    void ClearDetails();

    std::int32_t GetSelectedId() const { return selectedId_; }
    CHUDTree* GetTree() const { return tree_; }
    CHUDCheckBox* GetCheckBox() const { return check_; }
    CHUDButton* GetUseButton() const { return use_; }
    HUDSlot* GetSlot(int i) const { return i >= 0 && i < kSlotCount ? slots_[i] : nullptr; }
    RichDocument* GetWayDocument() const { return way_; }
    RichDocument* GetEffectDocument() const { return effect_; }
    CHUDLabel* GetNewTitleLabel() const { return newTitle_; }
    CHUDLabel* GetCurrentLabel() const { return current_; }
    // The tree item of a listed title, or null.
    CHUDTreeItem* FindTitleItem(std::int32_t titleId) const;

private:
    struct Entry {
        std::uint8_t owned = 0;
        CHUDTreeItem* item = nullptr;
    };

    void OnChecked(CHUDEventArgs*);
    void OnSelectedItem(CHUDItemEventArgs* args);
    void OnUse(CHUDEventArgs*);
    void OnSlotRightClick(CHUDEventArgs* args);
    void OnWayLink(CHUDEventArgs* args);
    void OnScroll(CHUDValueEventArgs* args);
    void FillDocument(RichDocument* document, CHUDWindow* frame, const std::string& text);
    void ShowGrantedSpells(const TitleTemplate& title);
    void UpdateUseButton(std::int32_t titleId);

    std::map<std::int32_t, Entry> titles_;
    std::int32_t selectedId_ = kNoTitle;
    CHUDCheckBox* check_ = nullptr;
    CHUDTree* tree_ = nullptr;
    CHUDButton* use_ = nullptr;
    HUDSlot* slots_[kSlotCount] = {};
    CHUDWindow* wayFrame_ = nullptr;
    CHUDWindow* effectFrame_ = nullptr;
    RichDocument* way_ = nullptr;
    RichDocument* effect_ = nullptr;
    CHUDScrollBar* scroll_ = nullptr;
    CHUDLabel* newTitle_ = nullptr;
    CHUDLabel* current_ = nullptr;
};

// Null while the panel does not exist.
extern PanelTitleReplace* g_pPanelTitleReplace;
