// A container whose content comes from a layout file of its own, placed inside a dialog or another
// container. It fires its own show and hide events (105 and 106) once loaded.
#pragma once

#include "hudlib/HUDContainer.h"
#include "hudlib/HUDSplitRender.h"

class CHUDPanel : public CHUDContainer {
public:
    static constexpr int kTypeId = 27;

    CHUDPanel(CHUDWindow* parent, int id, const HUD_RECT& rect);
    CHUDPanel(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect);
    explicit CHUDPanel(CHUDWindow* parent);
    ~CHUDPanel() override;

    void Show(int flag) override;
    void Draw(const CHUDDrawContext& context) override;

    virtual void OnShow();
    virtual void OnHide();
    // Called by the layout reader: before the children are created, and after they and the properties
    // were read. False fails the load.
    virtual bool OnLayoutCreate() { return true; }
    virtual bool OnLayoutLoaded() { return true; }

    void SetLoaded(int flag) { loaded_ = flag ? 1 : 0; }
    bool IsLoaded() const { return loaded_ != 0; }
    CHUDSplitRender& GetBackground() { return background_; }

protected:
    // The panel's split style at its size behind the children: "Disable" in a disabled context or
    // panel, else "Focus" while focused, else "Normal".
    virtual void DrawBackground(const CHUDDrawContext& context);

private:
    CHUDSplitRender background_;
    unsigned char loaded_ = 0;
};
