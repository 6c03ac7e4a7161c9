// The line dialog of the character screens ("DlgChar_IntroAndThread.xml"): the lines of the chosen server with
// their load, the player's line selection and the name of the current line. Shown and filled by every line
// list; the selected line travels with the character pick and the creation request.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDItemEventArgs;
class CHUDLabel;
class CHUDListView;

namespace engine {
class MessageReader;
}

class IntroAndThreadDlg : public CHUDDialog {
public:
    IntroAndThreadDlg();
    ~IntroAndThreadDlg() override;
    IntroAndThreadDlg(const IntroAndThreadDlg&) = delete;
    IntroAndThreadDlg& operator=(const IntroAndThreadDlg&) = delete;

    int OnInitDialog() override;
    // Showing the dialog plays no sound, fires no event and does not tell its screen.
    void OnShow() override {}

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void FillLines();
    void SelectLine(std::int32_t lineId);
    void ShowCurrentLine(std::int32_t lineId);
    // The selected row's line id; 0 without a selection.
    std::int32_t GetSelectedLineId() const;
    bool HasSelectedLine() const;
    // Non-zero when the selected line (or line 0) may be entered.
    std::int32_t CanEnterSelectedLine() const;

    struct Controls {
        CHUDLabel* m_pLblTitleThread = nullptr;
        CHUDLabel* m_pLblServerName = nullptr;
        CHUDListView* m_pListView = nullptr;
    } m_ui;

private:
    void OnSelectedRow(CHUDItemEventArgs* args);
};

// Null until the dialog is created.
extern IntroAndThreadDlg* g_pIntroAndThreadDlg;
