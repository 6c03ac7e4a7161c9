// A log page of the gang storage window ("DlgGangStorage_Note.xml"): who put items in or took them out
// (kind 0), or who deposited or withdrew money (kind 1), as one line per record in a multi-line box.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDFrame;
class CHUDLabel;
class CHUDMultilineEditBox;
struct GangStorageLogRecord;

namespace engine {
class MessageReader;
}

class PnlGangStorageLog : public CHUDPanel {
public:
    static constexpr int kItemLog = 0;
    static constexpr int kMoneyLog = 1;

    explicit PnlGangStorageLog(CHUDWindow* parent);
    ~PnlGangStorageLog() override;
    PnlGangStorageLog(const PnlGangStorageLog&) = delete;
    PnlGangStorageLog& operator=(const PnlGangStorageLog&) = delete;

    bool OnLayoutLoaded() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void SetLogKind(int kind) { kind_ = kind; }
    int GetLogKind() const { return kind_; }
    void Rebuild();
    // One record's line; empty when its time cannot be shown or its operation is none of 4 to 7.
    static std::wstring FormatLine(const GangStorageLogRecord& record);
    CHUDMultilineEditBox* GetEdit() const { return m_ui.m_pEdt; }

private:
    struct Controls {
        CHUDFrame* m_pFrm = nullptr;
        CHUDButton* m_pBtnPageUp = nullptr;
        CHUDButton* m_pBtnPageDown = nullptr;
        CHUDFrame* m_pFrmPageBG = nullptr;
        CHUDLabel* m_pLblPage = nullptr;
        CHUDMultilineEditBox* m_pEdt = nullptr;
    };

    int kind_ = kItemLog;
    Controls m_ui;
};
