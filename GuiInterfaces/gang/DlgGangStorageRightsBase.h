// What the two gang storage rights dialogs share: six rows, one per gang post but the leader, each with a
// check box (the post may take out) and a row panel with the values; OK sends one request per row, Cancel,
// the close button and Escape hide and put the rows back to the rights. Check boxes and OK follow gang right 1.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDEventArgs;
class CHUDFrame;
class CHUDLabel;
class CHUDPanel;

class DlgGangStorageRightsBase : public CHUDDialog {
public:
    static constexpr int kRows = 6;

    // `prefix` names the layout's controls ("DlgGangStorage_MoneyRightSet").
    explicit DlgGangStorageRightsBase(const char* prefix);

    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnInitDialog() override;
    // Only the rights rule; no show sound or event, the rows are not refilled.
    void OnShow() override;

    // Check boxes and OK enabled exactly while the member holds gang right 1.
    void ApplyRightsRule();
    CHUDCheckBox* GetCheck(int row) const { return row >= 0 && row < kRows ? checks_[row] : nullptr; }
    CHUDPanel* GetRow(int row) const { return row >= 0 && row < kRows ? m_ui.m_pPnlSet[row] : nullptr; }
    CHUDButton* GetOkButton() const { return m_ui.m_pBtnOK; }
    CHUDButton* GetCancelButton() const { return m_ui.m_pBtnCancel; }
    CHUDButton* GetCloseButton() const { return m_ui.m_pBtnClose; }

    // The rows as the data layer's rights have them, whatever was typed.
    virtual void FillRows() = 0;

protected:
    // A row panel made from the row layout on this dialog; null when it cannot be made.
    virtual CHUDPanel* CreateRow() = 0;
    // One request per row with a post, in row order; the values are the derived dialog's. False when the
    // rows were refused (nothing sent; the dialog stays open with what was typed).
    virtual bool SendRows() = 0;
    // Each row panel enabled exactly while its box is checked.
    void EnableRowsByChecks();

private:
    struct Controls {
        CHUDFrame* m_pFrm = nullptr;
        CHUDFrame* m_pFrm2 = nullptr;
        CHUDLabel* m_pLbl = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDPanel* m_pPnlSet[kRows] = {};
        CHUDButton* m_pBtnOK = nullptr;
        CHUDButton* m_pBtnCancel = nullptr;
    };

    std::string Name(const char* suffix) const { return prefix_ + suffix; }
    void OnChecked(CHUDEventArgs*);
    void OnOK(CHUDEventArgs*);
    void OnHideClicked(CHUDEventArgs*);
    // Cancel, the close button and Escape: hidden, with what was typed discarded.
    void Discard();

    std::string prefix_;
    Controls m_ui;
    CHUDFrame* frames_[kRows] = {};
    CHUDCheckBox* checks_[kRows] = {};
};
