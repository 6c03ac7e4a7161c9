// Base of the layout readers: one reader per widget tag turns one element of a layout file into one
// widget. The base reads the properties every widget shares and the value forms of the format; the
// readers of dialogs and panels also fill a window that exists already.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>
#include <string>

#include "hudlib/HUDLayoutProps.h"

class CHUDEventSink;

// One entry of a reader's event-name table; the table ends with a null name.
struct HUDEventName {
    const char* name;
    int id;
};

class CHUDLayoutReader {
public:
    virtual ~CHUDLayoutReader() = default;

    // Whether the element's tag is this reader's (exact, case-sensitive).
    virtual bool IsType(const TiXmlElement* element) const = 0;
    // A new widget from filled properties, or null.
    virtual CHUDWindow* Create(CHUDLayoutProps& props) = 0;
    // Applies the element to an existing window; 0 here (only dialogs and panels can).
    virtual int LoadInto(CHUDLayoutProps& props, CHUDWindow* window) { return 0; }

    // ReadCommon, then Create; null when the common properties fail.
    CHUDWindow* CreateWidget(const TiXmlElement* element, CHUDWindow* parent);
    // ReadCommon (the window's own parent), then LoadInto; 0 when the common properties fail.
    int LoadWidget(const TiXmlElement* element, CHUDWindow* parent, CHUDWindow* window);
    // 1 when the element has "id", "name", a whole "Rect" and a "Style" whose four styles are found.
    static int ReadCommon(CHUDLayoutProps& props, const TiXmlElement* element, CHUDWindow* parent);

    // Value readers: 1 when a value was read, else 0 with the output left as it was.
    static int ReadRect(const TiXmlElement* element, HUD_RECT& out);
    static int ReadPosition(const TiXmlElement* element, HUD_POSITION& out);
    static int ReadSize(const TiXmlElement* element, HUD_SIZE& out);
    static int ReadStyle(const TiXmlElement* element, const CHUDColorStyle*& colour, const CHUDBGStyle*& background,
                         const CHUDSplitStyle*& split, const CHUDFontStyle*& font);
    static int ReadBool(const TiXmlElement* element, std::int32_t& out);
    static int ReadFlag(const TiXmlElement* element, std::uint8_t& out);
    static int ReadInt(const TiXmlElement* element, std::int32_t& out);
    static int ReadColor(const TiXmlElement* element, std::int32_t& out);
    // The string table's text of the element's key; the shared empty text when there is none.
    static const CHUDString& ReadString(const TiXmlElement* element);
    // The element's text as it stands (UTF-8), wide; empty when missing.
    static CHUDString ReadText(const TiXmlElement* element);
    // Every "PropDynamic" child into the window's property map.
    static void ReadPropDynamic(CHUDWindow* window, const TiXmlElement* element);
    // Binds the function named by the element's text to the event its tag names in the table.
    static int BindEvent(CHUDWindow* window, const TiXmlElement* event, CHUDEventSink* scriptOwner,
                         const HUDEventName* table);

    // The four style ids of a style element ("color", "background", "split", "font"); 1 when all four
    // are present.
    static int ReadStyleIds(const TiXmlElement* element, std::int32_t ids[4]);
    // "ColumnInfo": its "SubString" children in document order, each split at ';' with empty pieces
    // dropped. `setCount` gets their number (when there is at least one); `setColumn` gets every one
    // with text: (index, scaled width with below 1 read as 100, the pieces).
    struct ColumnPieces {
        int index = 0;
        int width = 0;
        std::vector<std::string> pieces;
    };
    static void ReadColumnInfo(const TiXmlElement* element, const std::function<void(int)>& setCount,
                               const std::function<void(const ColumnPieces&)>& setColumn);

    // An integer attribute: 1 when present (decimal, leading blanks and a sign, up to the first
    // non-digit), else 0 with the value 0.
    static int ReadIntAttribute(const TiXmlElement* element, const char* name, std::int32_t& out);

protected:
    // Steps shared by the readers of plain widgets. ApplyCommon: name, the four styles (in the
    // reader's order), the through-over flag. ShowAndEnable: visibility, then enabled state.
    static void ApplyCommon(CHUDWindow* window, const CHUDLayoutProps& props, bool checkBoxOrder = false);
    static void ShowAndEnable(CHUDWindow* window, const CHUDLayoutProps& props);
    // "Tips": a non-empty text becomes the window's tooltip (mode 1).
    static void ReadTips(CHUDWindow* window, const CHUDLayoutProps& props);
    // Every "Events" child through BindEvent with the parent as script owner; on the first failure the
    // widget is taken from its parent and destroyed, and the answer is false.
    static bool BindEvents(CHUDWindow* window, const CHUDLayoutProps& props, const HUDEventName* table);
    // The widget as a global of its parent's script thread under its layout name.
    static void Publish(CHUDWindow* window, const CHUDLayoutProps& props);
    // Takes a widget out of its parent and destroys it.
    static void Discard(CHUDWindow* window);
    static const TiXmlElement* Child(const CHUDLayoutProps& props, const char* name);
};
