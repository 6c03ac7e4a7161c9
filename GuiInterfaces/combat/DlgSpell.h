// The spell book, toggled by the hotkey K. It owns the one set of spell slot objects (one per book
// position) that every window showing spells shares, shows them on three pages chosen by twelve tabs,
// marks spells whose range the selected target is beyond, and answers the server's blink query.
#pragma once

#include <cstdint>

#include "GuiInterfaces/combat/SpellObjectTable.h"
#include "hudlib/HUDDialog.h"

namespace engine {
class MessageReader;
}
class CHUDButton;
class CHUDEventArgs;
class CHUDRadioButton;
class DlgSpell_PanelBusiness;
class DlgSpell_PanelCharacter;
class IntervalTimer;
class PanelSpellStudy;
class SpellBookPage;
class SpellSlotObject;

class DlgSpell : public CHUDDialog {
public:
    static constexpr int kTabCount = 12;
    static constexpr std::uint32_t kRangeTimerMs = 300;
    static constexpr std::uint32_t kMsgTransferAnswer = 56; // INLMSG_NOTIFY_TRANSFER_CLI
    static constexpr std::uint32_t kOutOfRange = 0x40;
    static constexpr int kSpellButton = 1; // the function panel's window number

    // Becomes the module-wide instance.
    DlgSpell();
    ~DlgSpell() override;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;

    // Shows the activation sprite of the book's object of the spell (a cast from the world).
    void ActivateEntry(std::int32_t spellId);
    // Whether a book position lies in the range of the tab with that base: 0, 100 and 200 cover the
    // hundred from the base, 1000-4000 and 6000-8000 the thousand, 5000 covers 5000-5799 and -1 only -1;
    // any other base answers false.
    static bool IsPositionInTab(std::int32_t tabBase, std::int32_t position);
    // The book's object at the position, or null. Never adds an entry.
    SpellSlotObject* FindSpellObject(std::int32_t bookPosition) const;
    // The first object of the spell, or null.
    SpellSlotObject* FindSpellObjectBySpellId(std::int32_t spellId) const;
    // The spell's cool-down onto the object's cool-down sprite (objects without one are left alone).
    static void UpdateSpellCooldown(SpellSlotObject* object, std::int32_t spellId);

    SpellObjectTable& GetObjectTable() { return objects_; }
    std::int32_t GetTabBase() const { return tabBase_; }
    // Makes the tab current and fills its page from page 0 (a tab radio's check).
    void SelectTab(std::int32_t tabBase);
    // Rebuilds the objects from the learned and the profession's spells (111, 112).
    void Rebuild();
    // The out-of-range marks against the selected target (the 300 ms timer).
    void UpdateRangeMarks();
    bool AreRangeMarksShown() const { return marksShown_; }

    DlgSpell_PanelCharacter* GetCharacterPage() const { return character_; }
    DlgSpell_PanelBusiness* GetBusinessPage() const { return business_; }
    PanelSpellStudy* GetStudyPage() const { return study_; }
    CHUDRadioButton* GetTabRadio(int index) const { return index >= 0 && index < kTabCount ? tabs_[index] : nullptr; }

private:
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void OnTab(CHUDEventArgs* args);
    void OnHelp(CHUDEventArgs* args);
    void OnClose(CHUDEventArgs* args);
    void OnRangeTimer(IntervalTimer* timer);
    void RefreshTab(bool keepPage);
    void SetHoverFlags(bool on);
    void SetSchoolCaptions();
    void AnswerTransfer(engine::MessageReader* reader);
    void OnCooldown(std::int32_t spellId);
    SpellBookPage* VisiblePage() const;

    SpellObjectTable objects_;
    std::int32_t tabBase_ = -1;
    bool marksShown_ = false;
    bool settingsLoaded_ = false;
    IntervalTimer* rangeTimer_ = nullptr;
    CHUDRadioButton* tabs_[kTabCount] = {};
    CHUDButton* m_pBtnClose = nullptr;
    CHUDButton* m_pBtnHelp = nullptr;
    DlgSpell_PanelCharacter* character_ = nullptr;
    DlgSpell_PanelBusiness* business_ = nullptr;
    PanelSpellStudy* study_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgSpell* g_pDlgSpell;
