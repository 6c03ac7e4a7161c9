// Reads a dialog element: a new dialog or an existing one filled; its script runs before its children
// are made, and the dialog is published in its own script thread after them.
#pragma once

#include "hudlib/HUDLayoutReader.h"

class CHUDDialog;

class HUDDialogReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTag = "HUDDialog";

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;
    int LoadInto(CHUDLayoutProps& props, CHUDWindow* window) override;

private:
    // The element's properties, script, events, children and script global, in that order; 1 or 0.
    int Fill(CHUDLayoutProps& props, CHUDDialog* window);
};
