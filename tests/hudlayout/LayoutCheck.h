// Checks a loaded layout as a player would see it drawn: every label, button, check box, radio button,
// edit and number box is tall enough for its font's glyphs and wide enough for its caption (unless its
// text wraps or scrolls, or the layout says it clips, with the bool property "Clips"); every child lies
// inside its parent; the edge of a caption band (a row or panel drawn with the dialogs' titled frame) runs
// through no label's or button's text; every check box and radio button has a style whose checked look
// differs from the unchecked one; every tree's expander marks fit a text row and tell expanded from
// collapsed; a dialog's body is opaque unless its layout says "SeeThrough".
#pragma once

#include <string>
#include <vector>

class CHUDContainer;
class CHUDWindow;

class LayoutCheck {
public:
    // `clientFolder`: where the style textures are read (their alpha); `file`: the layout's name for the
    // findings. `root` is the loaded dialog or panel; `isDialog` when the file's root is a dialog (a panel
    // is placed inside a dialog's body, which is opaque itself).
    LayoutCheck(std::string clientFolder, std::string file);

    void CheckTree(CHUDWindow* root, bool isDialog);

    // One line per fault: "file: control: why".
    const std::vector<std::string>& Findings() const { return findings_; }

private:
    // The tallest expander mark that fits beside a row of the 12-pixel text.
    static constexpr int kExpanderMostHeight = 16;

    void CheckWindow(CHUDWindow* window);
    void CheckInsideParent(CHUDWindow* window);
    void CheckText(CHUDWindow* window);
    void CheckCheckedLook(CHUDWindow* window);
    void CheckExpanders(CHUDWindow* window);
    // A frame's caption band edge (a row or panel drawn with a dialog's title band) through a text.
    void CheckBandEdges(CHUDContainer* container);
    void CheckBody(CHUDWindow* dialog);
    void Report(const CHUDWindow* window, const std::string& why);
    // The lowest alpha of a texture's texels in a rectangle; -1 when the file cannot be read.
    int LowestAlpha(const std::string& textureFile, int x, int y, int width, int height);

    std::string clientFolder_;
    std::string file_;
    std::vector<std::string> findings_;
};
