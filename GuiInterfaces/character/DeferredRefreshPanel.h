// A page that messages may find off screen (hidden, or a window above it hidden). Off screen a message only
// notes which of the page's parts it put out of date; the page makes those once when it is on screen again:
// when it or its window is shown, or at the latest when the HUD's walk draws it. A page names its parts with
// bits of its own and makes them in RefreshParts.
#pragma once

#include "hudlib/HUDPanel.h"

class DeferredRefreshPanel : public CHUDPanel {
public:
    explicit DeferredRefreshPanel(CHUDWindow* parent) : CHUDPanel(parent) {}

    // Shown, on the active screen, and every window above it shown.
    bool IsOnScreen() const;
    bool IsStale() const { return staleParts_ != 0; }
    // On screen: makes the parts noted out of date, and none is noted any more. Off screen: nothing.
    void RefreshIfStale();

    void OnShow() override;
    void Draw(const CHUDDrawContext& context) override;

protected:
    using Parts = unsigned;

    // Makes the parts now while the page is on screen, else notes them for when it is.
    void RefreshOrMarkStale(Parts parts);
    void MarkStale(Parts parts) { staleParts_ |= parts; }
    // Forgets the parts noted (the page was cleared).
    void ClearStale() { staleParts_ = 0; }
    // Makes the parts again; called only while the page is on screen.
    virtual void RefreshParts(Parts parts) = 0;

private:
    Parts staleParts_ = 0;
};
