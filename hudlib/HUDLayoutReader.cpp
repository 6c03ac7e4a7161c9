/*
 * Turns layout XML elements into widgets. CreateWidget and LoadWidget first run ReadCommon to fill
 * a CHUDLayoutProps, then hand it to Create or LoadInto of the concrete reader. The remaining
 * methods are helpers for such readers: they read further elements, apply styles, bind events and
 * publish the widget to scripts. Readers of an element's text, such as ReadInt and ReadBool, leave
 * the output untouched when there is none, so defaults survive; ReadIntAttribute instead writes 0.
 * After a failed BindEvents the widget is gone and must not be used.
 */
#include "hudlib/HUDLayoutReader.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include <tinyxml.h>

#include "hudlib/CHUDRes.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDDebugLog.h"
#include "hudlib/HUDEventSink.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWindow.h"

namespace {

// Decimal as the layouts write it: leading blanks and a sign, up to the first non-digit; no digits
// give 0. Values beyond 32 bits keep their low 32 bits.
std::int32_t ParseDecimal(const char* text) {
    if (!text) return 0;
    while (*text && std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    // Unsigned, because signed overflow on a long number would be undefined.
    std::uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10u + static_cast<std::uint32_t>(*text - '0');
    // Negating in unsigned arithmetic also covers the lowest value: for -2147483648 the digits do
    // not fit a signed 32-bit number, but 0 - 2147483648 wraps to the right bit pattern.
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

// GetText is null for an element without leading text, so an empty element is treated like an
// absent one.
const char* TextOf(const TiXmlElement* element) {
    return element ? element->GetText() : nullptr;
}

} // namespace

CHUDWindow* CHUDLayoutReader::CreateWidget(const TiXmlElement* element, CHUDWindow* parent) {
    CHUDLayoutProps props;
    if (!ReadCommon(props, element, parent)) return nullptr;
    // The parent does not list a second child with the same id; the widget is built all the same (the
    // parent keeps it) and the layout goes on.
    auto* container = dynamic_cast<CHUDContainer*>(parent);
    // Asked before Create, since afterwards the search could find the new widget itself. An id of
    // -1 is exempt.
    if (container && props.id != -1 && container->FindChildByID(props.id))
        HUDDebugLogWrite("layout: \"%s\" is not among its parent's children, id %d is taken", props.name.c_str(),
                         props.id);
    return Create(props);
}

// Same common reading as CreateWidget, but applied to a window that already exists.
int CHUDLayoutReader::LoadWidget(const TiXmlElement* element, CHUDWindow* parent, CHUDWindow* window) {
    if (!window) return 0;
    CHUDLayoutProps props;
    if (!ReadCommon(props, element, parent)) return 0;
    return LoadInto(props, window);
}

// The answer tells whether the attribute is there, not whether it is a number: "abc" gives 0 in
// `out` and the answer 1.
int CHUDLayoutReader::ReadIntAttribute(const TiXmlElement* element, const char* name, std::int32_t& out) {
    const char* text = element ? element->Attribute(name) : nullptr;
    out = ParseDecimal(text);
    return text ? 1 : 0;
}

// The id, name, Rect and Style are required, and the first one missing ends the reading with 0,
// leaving the properties partly filled. Everything after them is optional.
int CHUDLayoutReader::ReadCommon(CHUDLayoutProps& props, const TiXmlElement* element, CHUDWindow* parent) {
    props.node = element;
    props.parent = parent;
    if (!element) return 0;
    if (!ReadIntAttribute(element, "id", props.id)) return 0;
    const char* name = element->Attribute("name");
    if (!name) return 0;
    props.name = name;
    if (!ReadRect(element->FirstChildElement("Rect"), props.rect)) return 0;
    // Scaled here once, so concrete readers receive final coordinates and must not scale them
    // again.
    CHUDManager_Instance().ScaleRect(props.rect);
    if (!ReadStyle(element->FirstChildElement("Style"), props.colorStyle, props.bgStyle, props.splitStyle,
                   props.fontStyle))
        return 0;
    // From here on the answers are ignored, because a missing element simply keeps the default set
    // in CHUDLayoutProps.
    ReadBool(element->FirstChildElement("Visible"), props.visible);
    ReadBool(element->FirstChildElement("Enable"), props.enable);
    props.caption = ReadString(element->FirstChildElement("Caption"));
    ReadInt(element->FirstChildElement("Align"), props.align);
    ReadBool(element->FirstChildElement("Floating"), props.floating);
    ReadBool(element->FirstChildElement("ToLua"), props.toLua);
    ReadBool(element->FirstChildElement("ThroughOver"), props.throughOver);
    return 1;
}

int CHUDLayoutReader::ReadRect(const TiXmlElement* element, HUD_RECT& out) {
    if (!element) return 0;
    // Collected locally so that the output changes only when all four attributes are present.
    std::int32_t v[4];
    if (!ReadIntAttribute(element, "x", v[0]) || !ReadIntAttribute(element, "y", v[1]) ||
        !ReadIntAttribute(element, "width", v[2]) || !ReadIntAttribute(element, "height", v[3]))
        return 0;
    out.Init(v[0], v[1], v[2], v[3]);
    return 1;
}

int CHUDLayoutReader::ReadPosition(const TiXmlElement* element, HUD_POSITION& out) {
    if (!element) return 0;
    std::int32_t x = 0, y = 0;
    if (!ReadIntAttribute(element, "x", x) || !ReadIntAttribute(element, "y", y)) return 0;
    out.Init(x, y);
    return 1;
}

int CHUDLayoutReader::ReadSize(const TiXmlElement* element, HUD_SIZE& out) {
    if (!element) return 0;
    std::int32_t w = 0, h = 0;
    if (!ReadIntAttribute(element, "width", w) || !ReadIntAttribute(element, "height", h)) return 0;
    out.Init(w, h);
    return 1;
}

// All four ids must be present and known to the resources. On 0 the styles found before the
// failure have already been written, so the caller must not use the outputs.
int CHUDLayoutReader::ReadStyle(const TiXmlElement* element, const CHUDColorStyle*& colour,
                                const CHUDBGStyle*& background, const CHUDSplitStyle*& split,
                                const CHUDFontStyle*& font) {
    if (!element) return 0;
    const CHUDRes& res = CHUDRes_Instance();
    std::int32_t id = 0;
    if (!ReadIntAttribute(element, "color", id)) return 0;
    if (!(colour = res.GetColorStyle(id))) return 0;
    if (!ReadIntAttribute(element, "background", id)) return 0;
    if (!(background = res.GetBGStyle(id))) return 0;
    if (!ReadIntAttribute(element, "split", id)) return 0;
    if (!(split = res.GetSplitStyle(id))) return 0;
    if (!ReadIntAttribute(element, "font", id)) return 0;
    if (!(font = res.GetFontStyle(id))) return 0;
    return 1;
}

int CHUDLayoutReader::ReadBool(const TiXmlElement* element, std::int32_t& out) {
    const char* text = TextOf(element);
    if (!text) return 0;
    // Only the first character decides: "0" gives 0, while "1", "true" and also "false" give 1.
    out = text[0] == '0' ? 0 : 1;
    return 1;
}

int CHUDLayoutReader::ReadFlag(const TiXmlElement* element, std::uint8_t& out) {
    // ReadBool writes 32 bits, so the value passes through a local before it is narrowed to the
    // byte.
    std::int32_t value = 0;
    if (!ReadBool(element, value)) return 0;
    out = static_cast<std::uint8_t>(value);
    return 1;
}

int CHUDLayoutReader::ReadInt(const TiXmlElement* element, std::int32_t& out) {
    const char* text = TextOf(element);
    if (!text) return 0;
    out = ParseDecimal(text);
    return 1;
}

int CHUDLayoutReader::ReadColor(const TiXmlElement* element, std::int32_t& out) {
    const char* text = TextOf(element);
    if (!text) return 0;
    // The decimal reading is the fallback: it stands unless a 0x prefix with at least one hex
    // digit follows, and for a bare "0x" it is 0.
    out = ParseDecimal(text);
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && std::isxdigit(static_cast<unsigned char>(text[2]))) {
        std::uint32_t value = 0;
        for (const char* p = text + 2; std::isxdigit(static_cast<unsigned char>(*p)); ++p) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
            // Each digit shifts the earlier ones up by four bits: "0xFF" gives 15, then 15 * 16 +
            // 15 = 255. With more than eight digits the low 32 bits remain.
            value = value * 16u + static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        }
        out = static_cast<std::int32_t>(value);
    }
    return 1;
}

// The element's text is a key for the string table, not the text to show; ReadText is the one that
// takes it literally.
const CHUDString& CHUDLayoutReader::ReadString(const TiXmlElement* element) {
    const char* key = TextOf(element);
    static const CHUDString kEmpty;
    return key ? GetHUDString(key) : kEmpty;
}

CHUDString CHUDLayoutReader::ReadText(const TiXmlElement* element) {
    std::wstring wide;
    const char* text = TextOf(element);
    if (text && *text) CHUDManager::Utf8ToWide(text, wide);
    return wide;
}

// Copies the PropDynamic children into the window's property map, with datatype choosing the
// setter: 1 bool, 2 int, 3 float, 4 string. An entry without a name or datatype is skipped, and so
// is an unknown type.
void CHUDLayoutReader::ReadPropDynamic(CHUDWindow* window, const TiXmlElement* element) {
    if (!window || !element) return;
    CHUDPropDynamic& map = window->GetPropDynamic();
    for (const TiXmlElement* prop = element->FirstChildElement("PropDynamic"); prop;
         prop = prop->NextSiblingElement("PropDynamic")) {
        const char* name = prop->Attribute("name");
        std::int32_t type = 0;
        if (!name || !ReadIntAttribute(prop, "datatype", type)) continue;
        std::int32_t number = 0;
        switch (type) {
            case 1:
                // The answer is not needed: a missing datavalue leaves 0, which is stored as false
                // here and as 0 for type 2.
                ReadIntAttribute(prop, "datavalue", number);
                map.SetBool(name, number != 0);
                break;
            case 2:
                ReadIntAttribute(prop, "datavalue", number);
                map.SetInt(name, number);
                break;
            case 3: {
                const char* text = prop->Attribute("datavalue");
                map.SetFloat(name, text ? std::strtof(text, nullptr) : 0.0f);
                break;
            }
            case 4:
                // Unlike the other types, a string without a datavalue sets nothing.
                if (const char* text = prop->Attribute("datavalue")) map.SetString(name, text);
                break;
            default:
                break;
        }
    }
}

// The element's tag names the event and its text names the script function. The table ends at an
// entry with a null name; a tag not in it, compared with case, gives 0.
int CHUDLayoutReader::BindEvent(CHUDWindow* window, const TiXmlElement* event, CHUDEventSink* scriptOwner,
                                const HUDEventName* table) {
    const char* function = TextOf(event);
    // A null event also ends here, as its text is null, so the tag can be read below.
    if (!window || !function || !table) return 0;
    const char* tag = event->Value();
    for (const HUDEventName* entry = table; entry->name; ++entry) {
        if (std::strcmp(entry->name, tag) != 0) continue;
        window->BindScriptEvent(scriptOwner, entry->id, function);
        return 1;
    }
    return 0;
}

// Both orders apply the same four styles. The order is kept apart because setters can do work at
// once, as CHUDLabel does when a new font replaces its text block. The window must not be null.
void CHUDLayoutReader::ApplyCommon(CHUDWindow* window, const CHUDLayoutProps& props, bool checkBoxOrder) {
    window->SetWindowName(props.name);
    if (checkBoxOrder) {
        window->SetBGStyle(props.bgStyle);
        window->SetFontStyle(props.fontStyle);
        window->SetColorStyle(props.colorStyle);
        window->SetSplitStyle(props.splitStyle);
    } else {
        window->SetColorStyle(props.colorStyle);
        window->SetBGStyle(props.bgStyle);
        window->SetSplitStyle(props.splitStyle);
        window->SetFontStyle(props.fontStyle);
    }
    window->SetThroughOver(props.throughOver != 0);
}

void CHUDLayoutReader::ShowAndEnable(CHUDWindow* window, const CHUDLayoutProps& props) {
    window->Show(props.visible);
    window->Enable(props.enable);
}

void CHUDLayoutReader::ReadTips(CHUDWindow* window, const CHUDLayoutProps& props) {
    const CHUDString& tips = ReadString(Child(props, "Tips"));
    // Empty tips are not set, so the window keeps whatever it had.
    if (window && !tips.empty()) window->SetTips(tips, 1);
}

// All or nothing: one child that cannot be bound destroys the window, and the caller must drop its
// pointer when the answer is false. A layout without Events succeeds. The parent receives the
// script bindings.
bool CHUDLayoutReader::BindEvents(CHUDWindow* window, const CHUDLayoutProps& props, const HUDEventName* table) {
    const TiXmlElement* events = Child(props, "Events");
    if (!events) return true;
    for (const TiXmlElement* e = events->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (BindEvent(window, e, props.parent, table)) continue;
        Discard(window);
        return false;
    }
    return true;
}

// Needs the ToLua flag, a parent and a name; without any one of them the widget is left
// unpublished.
void CHUDLayoutReader::Publish(CHUDWindow* window, const CHUDLayoutProps& props) {
    if (!props.toLua || !props.parent || props.name.empty()) return;
    props.parent->SetScriptGlobal(window, window->GetClassName(), props.name.c_str());
}

// A listed child goes through RemoveChild, which takes it out of the parent and destroys it, so a
// delete on top would free it twice. Any other window is deleted directly.
void CHUDLayoutReader::Discard(CHUDWindow* window) {
    if (!window) return;
    if (auto* parent = dynamic_cast<CHUDContainer*>(window->GetParent())) {
        if (parent->IsChild(window)) {
            parent->RemoveChild(window);
            return;
        }
    }
    delete window;
}

const TiXmlElement* CHUDLayoutReader::Child(const CHUDLayoutProps& props, const char* name) {
    return props.node ? props.node->FirstChildElement(name) : nullptr;
}

int CHUDLayoutReader::ReadStyleIds(const TiXmlElement* element, std::int32_t ids[4]) {
    if (!element) return 0;
    static const char* const kNames[4] = {"color", "background", "split", "font"};
    // Read into a local array first, so the caller's ids stay as they were unless all four
    // attributes exist.
    std::int32_t read[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!ReadIntAttribute(element, kNames[i], read[i])) return 0;
    for (int i = 0; i < 4; ++i) ids[i] = read[i];
    return 1;
}

// Gathers the SubString elements first, because the count has to be announced before the first
// column is set. With none, neither callback runs.
void CHUDLayoutReader::ReadColumnInfo(const TiXmlElement* element, const std::function<void(int)>& setCount,
                                      const std::function<void(const ColumnPieces&)>& setColumn) {
    if (!element) return;
    std::vector<const TiXmlElement*> subs;
    for (const TiXmlElement* e = element->FirstChildElement("SubString"); e; e = e->NextSiblingElement("SubString"))
        subs.push_back(e);
    if (subs.empty()) return;
    setCount(static_cast<int>(subs.size()));
    for (std::size_t i = 0; i < subs.size(); ++i) {
        const char* text = subs[i]->GetText();
        // The column is left unset but still counted, so later columns keep the index of their
        // place in the layout.
        if (!text) continue;
        ColumnPieces column;
        column.index = static_cast<int>(i);
        std::string piece;
        for (const char* p = text;; ++p) {
            // The terminating zero ends a piece just as a semicolon does, so the last piece needs
            // no separator after it.
            if (*p == ';' || *p == 0) {
                // Empty pieces are dropped, which shifts the later ones: "Name;;80" gives "Name"
                // and "80", so 80 is taken as the width.
                if (!piece.empty()) column.pieces.push_back(piece);
                piece.clear();
                if (*p == 0) break;
            } else {
                piece += *p;
            }
        }
        std::int32_t width = column.pieces.size() >= 2 ? ParseDecimal(column.pieces[1].c_str()) : 0;
        // A missing, zero, negative or unreadable width becomes 100, and this happens before
        // scaling so that the default is scaled too.
        if (width < 1) width = 100;
        column.width = CHUDManager_Instance().ScaleValue(width);
        setColumn(column);
    }
}
