// One row of the teleport-record dialog ("DlgTransport_Item.xml"): the name of the place recorded under
// its record index, and the buttons that record the current position there, rename it, show it on the big
// map and teleport to it.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
struct TeleportRecord;

class PnlTransportBeeItem : public CHUDPanel {
public:
    static constexpr std::uint32_t kFlyingStatus = 2048;
    static constexpr std::uint32_t kDeadStatus = 0x400000;
    static constexpr int kRemainTimesShown = 5;
    static constexpr int kNameMaxLength = 32;

    explicit PnlTransportBeeItem(CHUDWindow* parent);

    bool OnLayoutLoaded() override;

    void SetRecordIndex(std::int32_t index) { recordIndex_ = index; }
    std::int32_t GetRecordIndex() const { return recordIndex_; }
    // Empty: the "empty" text, the name label and the preview, rename and teleport buttons disabled.
    void SetEmpty();
    // Filled: the name shown and the four controls enabled.
    void SetFilled(const CHUDString& name);
    bool IsFilled() const { return filled_; }
    // Empties the panel and, when its record and the record's map exist, shows the record's name.
    void Refresh();

    // The record of this panel, or null.
    const TeleportRecord* GetRecord() const;
    // The record's name, or the default name of its map and position; empty without either.
    static CHUDString DisplayName(const TeleportRecord& record);

    CHUDLabel* GetNameLabel() const { return m_ui.m_pLblName; }
    CHUDButton* GetRecordButton() const { return m_ui.m_pBtnRecord; }
    CHUDButton* GetPreviewButton() const { return m_ui.m_pBtnPreview; }
    CHUDButton* GetRenameButton() const { return m_ui.m_pBtnRename; }
    CHUDButton* GetTransmitButton() const { return m_ui.m_pBtnTransmit; }

    void OnRecord(CHUDEventArgs*);
    void OnPreview(CHUDEventArgs*);
    void OnRename(CHUDEventArgs*);
    void OnTransmit(CHUDEventArgs*);

private:
    struct Controls {
        CHUDWindow* m_pFrmBlank = nullptr;
        CHUDWindow* m_pFrmBg = nullptr;
        CHUDLabel* m_pLblName = nullptr;
        CHUDButton* m_pBtnRecord = nullptr;
        CHUDButton* m_pBtnPreview = nullptr;
        CHUDButton* m_pBtnRename = nullptr;
        CHUDButton* m_pBtnTransmit = nullptr;
    } m_ui;
    std::int32_t recordIndex_ = 0;
    bool filled_ = false;
};
