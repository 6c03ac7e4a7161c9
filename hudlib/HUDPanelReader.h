// Reads a panel element: a new panel or an existing one filled; its script runs before its children,
// and the panel is published in its parent's script thread.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class CHUDPanel;

class HUDPanelReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDPanel";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
    int LoadInto(CHUDLayoutProps& props, CHUDWindow* window) override;

private:
    // The element's properties, script, events, children and script global, in that order; 1 or 0.
    int Fill(CHUDLayoutProps& props, CHUDPanel* window);
};
