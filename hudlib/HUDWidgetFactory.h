// The layout loader: owns the layout readers (one per element tag, the library's first, then the
// shell's) and turns a layout file ("HUDDialog" or "HUDPanel" root) or a layout element into windows.
// Files are read from the HUD folder and parsed anew on every load. A file that cannot be read or parsed,
// or that the reader refuses, is reported ("Error, Layout FILE line N: REASON") to the engine console and
// "HudDebugMsg.log".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CHUDDialog;
class CHUDLayoutReader;
class CHUDMenu;
class CHUDPanel;
class CHUDWindow;
class TiXmlElement;

class CHUDWidgetFactory {
public:
    // Nesting of elements and page files deeper than this fails the load.
    static constexpr int kMaxDepth = 32;
    // Menu item gaps ("interval") beyond this many pixels either way are ignored.
    static constexpr int kMaxMenuInterval = 4096;

    CHUDWidgetFactory();
    ~CHUDWidgetFactory();
    CHUDWidgetFactory(const CHUDWidgetFactory&) = delete;
    CHUDWidgetFactory& operator=(const CHUDWidgetFactory&) = delete;

    // The library's readers in their order.
    void RegisterReaders();
    // Appends a reader (owned from now on); 1.
    int AddReader(CHUDLayoutReader* reader);
    std::size_t GetReaderCount() const { return readers_.size(); }

    // The first reader that accepts the element builds the widget; null for a null element or a tag no
    // reader accepts.
    CHUDWindow* CreateWidget(const TiXmlElement* element, CHUDWindow* parent);
    // Fill an existing dialog or panel from a layout file: 1 or 0.
    int LoadUi(CHUDDialog* dialog, const char* file);
    int LoadPanelUi(CHUDPanel* panel, const char* file);
    // A new dialog or panel from a layout file, or null.
    CHUDDialog* LoadDialog(const char* file, CHUDWindow* parent);
    CHUDPanel* LoadPanel(const char* file, CHUDWindow* parent);

    // Menus from XML: a file in the HUD folder whose first "ChildMenu" element is the menu. The caller
    // owns the menu; null when the file cannot be read or parsed, or any menu or item in it is broken.
    CHUDMenu* LoadMenu(const char* file);
    // A menu with no parent from a "ChildMenu" element ("id" and "name" required) and its items.
    CHUDMenu* CreateMenu(const TiXmlElement* element);
    // Appends the item of a "MenuItem" element ("id" and "caption" required; "tips", "interval" and a
    // nested "ChildMenu" optional): 1 or 0.
    int AddMenuItem(const TiXmlElement* element, CHUDMenu* menu);

private:
    CHUDLayoutReader* ReaderFor(const TiXmlElement* element) const;
    static void ReportLayoutError(const char* file, int line, const std::string& reason);
    // Fills an existing window from the file's `root` element: 1 or 0.
    int LoadInto(const char* file, const char* root, CHUDWindow* window);
    // Reads, parses and hands the root element named `root` to `use`, with a function that gives the
    // element's line in the file (for a report); 0 on any failure.
    using RowOfRoot = std::function<int()>;
    template <class Use>
    auto WithRoot(const char* file, const char* root, Use use) -> decltype(use(nullptr, RowOfRoot()));

    std::vector<std::unique_ptr<CHUDLayoutReader>> readers_;
    int depth_ = 0;
};

CHUDWidgetFactory& CHUDWidgetFactory_Instance();
