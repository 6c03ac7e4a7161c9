// The character selection of the login screen ("DlgChar_Sel.xml"): the account's characters in five
// slots, the selection the server is told at once, deletion and restoring with the count-downs of pending
// deletions, and the pick that enters the world. On entering the world it records the last character and
// loads the character's profile.
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDLabel;
class CHUDPicture;
class CHUDRadioButton;
class IntervalTimer;
struct CharListEntry;

namespace engine {
class MessageReader;
}

struct DeletionCountdown {
    std::uint32_t characterId = 0;
    std::uint32_t remaining = 0; // seconds
};

class DlgCharSel : public CHUDDialog {
public:
    static constexpr int kSlots = 5;
    static constexpr int kNameIdBase = 30008;
    static constexpr int kPictureIdBase = 30018;
    static constexpr int kLevelIdBase = 30023;
    static constexpr int kLastPosIdBase = 30028;
    static constexpr int kRadioIdBase = 30033;

    // Becomes the module-wide instance.
    DlgCharSel();
    ~DlgCharSel() override;
    DlgCharSel(const DlgCharSel&) = delete;
    DlgCharSel& operator=(const DlgCharSel&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    void RefreshCharList();
    // Selects the character of that id, or the list's first one when no slot holds it.
    void SelectCharacter(std::uint32_t characterId, int flag);
    std::uint32_t GetSelectedCharacterId() const { return selectedId_; }
    void OpenCreation();
    void DeleteSelected();
    void RestoreSelected();
    // One second of every pending deletion's count-down.
    void TickCountdowns();

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    int OnPickFailed(std::uint32_t messageId, engine::MessageReader* reader);
    // The pick went out: this dialog, the line list, the turn arrows, the enter-world button and the exit menu
    // stay disabled until the pick is over, so that it goes out once.
    void HoldWhilePicking();
    // The pick is over (refused, the character in the world, the session left) or the selection shows
    // again: the controls HoldWhilePicking disabled are enabled again.
    void EndPick();
    bool IsPicking() const { return picking_; }
    int OnWorldEnterRejected(std::uint32_t messageId, engine::MessageReader* reader);

    void SaveLastPlayer(std::uint32_t characterId);
    void LoadCharacterProfile(std::int32_t serverId, std::uint32_t characterId);

    CHUDRadioButton* GetSlotRadio(int index) const { return index >= 0 && index < kSlots ? radios_[index] : nullptr; }
    CHUDLabel* GetSlotName(int index) const { return index >= 0 && index < kSlots ? names_[index] : nullptr; }
    CHUDLabel* GetSlotLevel(int index) const { return index >= 0 && index < kSlots ? levels_[index] : nullptr; }
    CHUDLabel* GetSlotLastPos(int index) const { return index >= 0 && index < kSlots ? lastPos_[index] : nullptr; }
    CHUDButton* GetCreateButton() const { return createButton_; }
    CHUDButton* GetDeleteButton() const { return deleteButton_; }
    const std::vector<DeletionCountdown>& GetCountdowns() const { return countdowns_; }
    IntervalTimer* GetTimer() const { return timer_; }

private:
    void SetLastPosition(int index, const CharListEntry& record);
    void SetupDeleteButton(int index);
    int SlotOf(std::uint32_t characterId) const;
    void EnablePickControls(int flag);
    void OnSlotChecked(CHUDEventArgs* args);
    void OnSlotDoubleClick(CHUDEventArgs*);
    void OnCreateClick(CHUDEventArgs*);
    void OnDeleteClick(CHUDEventArgs*);
    void OnRestoreClick(CHUDEventArgs*);
    void OnTimer(IntervalTimer*);

    CHUDLabel* names_[kSlots] = {};
    CHUDLabel* levels_[kSlots] = {};
    CHUDPicture* pictures_[kSlots] = {};
    CHUDLabel* lastPos_[kSlots] = {};
    CHUDRadioButton* radios_[kSlots] = {};
    CHUDButton* createButton_ = nullptr;
    CHUDButton* deleteButton_ = nullptr;
    std::uint32_t selectedId_ = 0;
    // Slots checked while selecting or refreshing are not the player's choice.
    bool selecting_ = false;
    bool refreshing_ = false;
    bool picking_ = false;
    std::vector<DeletionCountdown> countdowns_;
    IntervalTimer* timer_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgCharSel* g_pDlgCharSel;

// The script function "SendSelCharPick": 1 when a character is selected and the pick went out.
int SendSelCharPickImpl();
// The name of the map a last position (map code) lies on; empty without a template.
CHUDString LastPositionMapName(std::int32_t position);
