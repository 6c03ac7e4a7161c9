// Checks a loaded layout as a player would see it drawn: every label, button, check box, radio button,
// edit and number box is tall enough for its font's glyphs and wide enough for its caption (unless its
// text wraps or scrolls, or the layout says it clips, with the bool property "Clips"); every child lies
// inside its parent; the edge of a caption band (a row or panel drawn with the dialogs' titled frame) runs
// through no label's or button's text, and nothing that starts in a dialog's title bar reaches over the
// bar's edge; a button's caption of words keeps clear of the button's drawn edge; an edit box's text
// stands out from its face (a contrast of at least 3:1) when it is enabled and when it is disabled; every
// check box and radio button has a style whose checked look differs from the unchecked one; every tree's
// expander marks fit a text row and tell expanded from collapsed; a dialog's body is opaque unless its
// layout says "SeeThrough".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hudlib/HUDGeometry.h"

class CHUDContainer;
class CHUDWindow;
struct CHUDStylePiece;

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
    // The least contrast (WCAG's ratio of relative luminances) of a text on the face it is written on.
    static constexpr double kLeastContrast = 3.0;
    // The room a caption keeps from the drawn edge of its button, on each side.
    static constexpr int kCaptionGap = 3;

    // A texture's texels (0xAARRGGBB, rows top first), read once per file.
    struct Texture {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> texels;
    };

    void CheckWindow(CHUDWindow* window);
    void CheckInsideParent(CHUDWindow* window);
    void CheckText(CHUDWindow* window);
    void CheckCheckedLook(CHUDWindow* window);
    void CheckExpanders(CHUDWindow* window);
    // A frame's caption band edge (a row or panel drawn with a dialog's title band) through a text.
    void CheckBandEdges(CHUDContainer* container);
    // Controls that start in a dialog's caption band and reach over its edge (taller than the title bar).
    void CheckTitleBar(CHUDContainer* dialog);
    // An edit box's text colour on its face, enabled and disabled.
    void CheckContrast(CHUDWindow* window);
    void CheckBody(CHUDWindow* dialog);
    // How far a split style's drawn edge reaches in from the left and the right: the columns of its middle
    // row's side pieces that differ from the centre; 0 when the texture cannot be read.
    int EdgeWidth(const CHUDStylePiece* pieces);
    // The piece's texture, nullptr when it cannot be read (an uncompressed 24- or 32-bit TGA) or does not
    // hold the piece.
    const Texture* TextureOf(const CHUDStylePiece& piece);
    // Where the piece lies in its texture.
    static HUD_POSITION Place(const CHUDStylePiece& piece);
    void Report(const CHUDWindow* window, const std::string& why);
    // The lowest alpha of a piece's texels; -1 when its texture cannot be read.
    int LowestAlpha(const CHUDStylePiece& piece);

    std::map<std::string, Texture> textures_; // by path; an empty texture marks one that cannot be read
    std::string clientFolder_;
    std::string file_;
    std::vector<std::string> findings_;
};
