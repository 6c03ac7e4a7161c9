// Reads a tree or a tree view element (one reader per tag).
#pragma once

#include "hudlib/HUDLayoutReader.h"

class HUDTreeReader : public CHUDLayoutReader {
public:
    static constexpr const char* kTreeTag = "HUDTree";
    static constexpr const char* kTreeViewTag = "HUDTreeView";

    explicit HUDTreeReader(bool treeView) : treeView_(treeView) {}

    bool IsType(const TiXmlElement* element) const override;
    CHUDWindow* Create(CHUDLayoutProps& props) override;

private:
    bool treeView_;
};
