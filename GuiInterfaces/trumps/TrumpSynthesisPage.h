// What the innate and the spell page of the trump synthesis window share: the two cards, a card dropped,
// emptied or reloaded, the mix and reset buttons, the stored experience, the question and the effect played
// after the player agreed, at whose end the request goes out, and the server's answers (420, 733, 903).
#pragma once

#include <cstdint>
#include <string>

#include "GuiInterfaces/common/FrameUpdated.h"
#include "GuiInterfaces/trumps/TrumpCardPair.h"
#include "GuiInterfaces/trumps/TrumpSynthesisEffect.h"
#include "datalayer/TrumpRecord.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDPicture;
class HUDTrumpCard;

namespace engine {
class MessageReader;
}

class TrumpSynthesisPage : public CHUDPanel, public FrameUpdated {
public:
    static constexpr std::uint32_t kMsgResult = 420;   // INLMSG_TRUMP_SYNTH_RESULT
    static constexpr std::uint32_t kMsgSwapItem = 733; // INLMSG_SWAP_ITEM
    static constexpr std::uint32_t kMsgCharged = 903;

    ~TrumpSynthesisPage() override;

    void Update() override;

    // Both cards emptied, the preview cleared, the effect stopped.
    virtual void Reset() = 0;
    // The preview of the two trumps on the cards, the mix button enabled when they can be mixed.
    void Refresh();
    // Both cards again from the bag slots their trumps lie in now, then Refresh.
    void ReloadCards();
    void ShowStoredExp();
    void ForgetPendingUnequip() { cards_.ForgetPendingUnequip(); }
    const std::string& GetPendingUnequipKey() const { return cards_.GetPendingUnequipKey(); }
    int GetEffectState() const { return effect_.GetState(); }
    HUDTrumpCard* GetMainCard() const { return cards_.Main(); }
    HUDTrumpCard* GetMaterialCard() const { return cards_.Material(); }

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void OnMix(CHUDEventArgs* args);
    void OnResetButton(CHUDEventArgs* args);
    void OnCardRemoved(CHUDEventArgs* args);
    void OnCardDropped(CHUDEventArgs* args);

protected:
    // kind: the synthesis kind; level: the trumps' level below which a charge is offered first.
    TrumpSynthesisPage(CHUDWindow* parent, int kind, int level);

    // The end of a page's LoadUi, once m_pBtnMix and m_pLabelExp are found: binds the buttons and the cards,
    // loads the effect's sprite, shows the stored experience, subscribes the messages (once) and resets.
    void FinishLoad(CHUDButton* reset, HUDTrumpCard* main, HUDTrumpCard* material, CHUDPicture* effectPicture,
                    const char* effectSprite);
    // Empties what the page shows of the two trumps.
    virtual void ClearPreview() = 0;
    // Shows what the synthesis of the two would give.
    virtual void Preview(const TrumpRecord& main, const TrumpRecord& material) = 0;
    // Keeps the records compared with the result.
    virtual void KeepBefore(const TrumpRecord& main, const TrumpRecord& material) = 0;
    // A result of this page's kind came (after the list, the cards and the effect were brought up to date).
    virtual void ShowResult(bool success) = 0;
    void PlaceFromBag(int bagSlot, HUDTrumpCard* card);

    TrumpCardPair cards_;
    TrumpSynthesisEffect effect_;
    CHUDButton* m_pBtnMix = nullptr;
    CHUDLabel* m_pLabelExp = nullptr;

private:
    void StartEffect(const TrumpRecord& main, const TrumpRecord& material);
    // Once the effect is over, the request.
    void Tick();

    int kind_;
    int level_;
    bool subscribed_ = false;
    // The item keys of the two trumps the player agreed to mix: the effect runs frames in which the bag may
    // be sent again without one of them.
    std::string agreedMain_;
    std::string agreedMaterial_;
};
