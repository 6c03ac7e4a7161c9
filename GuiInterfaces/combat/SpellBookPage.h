// What the three spell book pages share: rows of a slot with a name and a level label, paging through
// one tab's book positions, and the slots' casting and dragging. The page fill places the learned spells
// first (the highest learned level of each position) and then the book's other objects of the tab in
// the rows still empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDPanel.h"

namespace engine {
class MessageReader;
}
class CHUDButton;
class CHUDDragArgs;
class CHUDEventArgs;
class CHUDLabel;
class HUDSlot;
class SpellObjectTable;
class SpellSlotObject;
struct LearnedSpell;
struct SpellTemplate;

class SpellBookPage : public CHUDPanel {
public:
    static constexpr std::int32_t kSlotContainer = 6;
    static constexpr std::int32_t kShortcutContainer = 7;
    static constexpr std::int32_t kAssistantContainer = 48;
    static constexpr std::int32_t kErrorNotLearned = 762;
    static constexpr int kNameLimit = 12;

    SpellBookPage(CHUDWindow* parent, int rows, std::int32_t initialTab);
    ~SpellBookPage() override;

    // Fills the rows with the tab's spells of the page.
    virtual void Fill(std::int32_t tabBase, int page);
    // Re-sets the tooltip of every hovered slot whose object has the spell.
    void RefreshHoveredTips(std::int32_t spellId);
    void HideActivationSprites();

    std::int32_t GetTabBase() const { return tabBase_; }
    int GetPage() const { return page_; }
    int GetLastPage() const { return lastPage_; }
    void SetPage(int page) { page_ = page; }
    int GetRowCount() const { return static_cast<int>(slots_.size()); }
    HUDSlot* GetSlot(int row) const { return row >= 0 && row < GetRowCount() ? slots_[row] : nullptr; }
    CHUDLabel* GetNameLabel(int row) const { return row >= 0 && row < GetRowCount() ? names_[row] : nullptr; }
    CHUDLabel* GetLevelLabel(int row) const { return row >= 0 && row < GetRowCount() ? levels_[row] : nullptr; }
    CHUDButton* GetPrevButton() const { return prev_; }
    CHUDButton* GetNextButton() const { return next_; }
    CHUDLabel* GetPageLabel() const { return pageLabel_; }

    // A spell name as the rows show it: cut to 12 characters and ".." when longer.
    static std::wstring ShortName(const std::string& name);
    // The level text of a template ("" for level 0).
    static std::wstring LevelText(const SpellTemplate* spell);

protected:
    // Binds the rows' slots and labels and the paging controls; false when one is missing.
    bool BindRows(int slotBase, int nameBase, int levelBase, const char* prefix, const char* sourceFile, bool logRows);
    virtual void ClearRow(int row);
    virtual void PlaceLearned(int row, const LearnedSpell& entry, const SpellTemplate* spell, SpellSlotObject* object);
    virtual void PlaceUnlearned(int row, const SpellTemplate* spell, SpellSlotObject* object);
    // Whether a learned spell replaces what the row already shows (the character page: always).
    virtual bool TakesLearned(int row, const SpellTemplate* spell) const;
    virtual void AfterFill() {}
    // Whether the page's spells may go to the assistant's spell slots.
    virtual bool AcceptsAssistant() const { return true; }
    // Whether a left click on an unlearned spell reports it.
    virtual bool ReportsUnlearned() const { return true; }
    bool IsMouseOverPage() const;

    void OnPrev(CHUDEventArgs* args);
    void OnNext(CHUDEventArgs* args);
    void OnSlotPress(CHUDEventArgs* args);
    void OnSlotRightClick(CHUDEventArgs* args);
    void OnSlotDragOver(CHUDDragArgs* args);
    void OnSlotDrop(CHUDDragArgs* args);
    int OnLoginMessage(std::uint32_t messageId, engine::MessageReader* reader);

    std::vector<HUDSlot*> slots_;
    std::vector<CHUDLabel*> names_;
    std::vector<CHUDLabel*> levels_;
    CHUDButton* prev_ = nullptr;
    CHUDButton* next_ = nullptr;
    CHUDLabel* pageLabel_ = nullptr;
    std::int32_t tabBase_;
    int page_ = 0;
    int lastPage_ = 0;
    bool mouseOver_ = false;
};

// The spell book's object table that the pages read (null without the book).
SpellObjectTable* SpellBookObjects();
