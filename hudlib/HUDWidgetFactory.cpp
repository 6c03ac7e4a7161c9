#include "hudlib/HUDWidgetFactory.h"

#include <string>

#include <tinyxml.h>

#include "hudlib/HUDButtonReader.h"
#include "hudlib/HUDCheckBoxReader.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDDialogReader.h"
#include "hudlib/HUDFileReader.h"
#include "hudlib/HUDLabelReader.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDPanelReader.h"
#include "hudlib/HUDRadioButtonReader.h"
#include "hudlib/HUDTabPagesReader.h"
#include "platform/XmlParseText.h"

namespace {

// Counts one level of nesting while it lives.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    bool TooDeep() const { return depth_ > CHUDWidgetFactory::kMaxDepth; }

private:
    int& depth_;
};

} // namespace

CHUDWidgetFactory& CHUDWidgetFactory_Instance() {
    static CHUDWidgetFactory factory;
    static const bool registered = (factory.RegisterReaders(), true);
    (void)registered;
    return factory;
}

CHUDWidgetFactory::CHUDWidgetFactory() = default;
CHUDWidgetFactory::~CHUDWidgetFactory() = default;

void CHUDWidgetFactory::RegisterReaders() {
    // In the library's order; the tags whose widgets do not exist yet have no reader.
    AddReader(new HUDDialogReader());
    AddReader(new HUDLabelReader());
    AddReader(new HUDButtonReader());
    AddReader(new HUDRadioButtonReader());
    AddReader(new HUDCheckBoxReader());
    AddReader(new HUDTabPagesReader());
    AddReader(new HUDPanelReader());
}

int CHUDWidgetFactory::AddReader(CHUDLayoutReader* reader) {
    if (reader) readers_.emplace_back(reader);
    return 1;
}

CHUDLayoutReader* CHUDWidgetFactory::ReaderFor(const TiXmlElement* element) const {
    if (!element) return nullptr;
    for (const auto& reader : readers_)
        if (reader->IsType(element)) return reader.get();
    return nullptr;
}

CHUDWindow* CHUDWidgetFactory::CreateWidget(const TiXmlElement* element, CHUDWindow* parent) {
    DepthGuard guard(depth_);
    if (guard.TooDeep()) return nullptr;
    CHUDLayoutReader* reader = ReaderFor(element);
    return reader ? reader->CreateWidget(element, parent) : nullptr;
}

template <class Use>
auto CHUDWidgetFactory::WithRoot(const char* file, const char* root, Use use) -> decltype(use(nullptr)) {
    DepthGuard guard(depth_);
    if (!file || guard.TooDeep()) return {};
    std::string text;
    if (!HUDFileReader::ReadHUDFile(CHUDManager_Instance().GetHUDFolder() + file, text)) return {};
    TiXmlDocument doc;
    doc.Parse(platform::XmlParseText(text).c_str());
    if (doc.Error()) return {};
    const TiXmlElement* element = doc.FirstChildElement(root);
    if (!element) return {};
    return use(element);
}

int CHUDWidgetFactory::LoadUi(CHUDDialog* dialog, const char* file) {
    if (!dialog) return 0;
    return WithRoot(file, "HUDDialog", [&](const TiXmlElement* e) -> int {
        CHUDLayoutReader* reader = ReaderFor(e);
        return reader ? reader->LoadWidget(e, dialog->GetParent(), dialog) : 0;
    });
}

int CHUDWidgetFactory::LoadPanelUi(CHUDPanel* panel, const char* file) {
    if (!panel) return 0;
    return WithRoot(file, "HUDPanel", [&](const TiXmlElement* e) -> int {
        CHUDLayoutReader* reader = ReaderFor(e);
        return reader ? reader->LoadWidget(e, panel->GetParent(), panel) : 0;
    });
}

CHUDDialog* CHUDWidgetFactory::LoadDialog(const char* file, CHUDWindow* parent) {
    return WithRoot(file, "HUDDialog", [&](const TiXmlElement* e) -> CHUDDialog* {
        CHUDLayoutReader* reader = ReaderFor(e);
        CHUDWindow* window = reader ? reader->CreateWidget(e, parent) : nullptr;
        auto* dialog = dynamic_cast<CHUDDialog*>(window);
        if (window && !dialog) delete window;
        return dialog;
    });
}

CHUDPanel* CHUDWidgetFactory::LoadPanel(const char* file, CHUDWindow* parent) {
    return WithRoot(file, "HUDPanel", [&](const TiXmlElement* e) -> CHUDPanel* {
        CHUDLayoutReader* reader = ReaderFor(e);
        CHUDWindow* window = reader ? reader->CreateWidget(e, parent) : nullptr;
        return dynamic_cast<CHUDPanel*>(window);
    });
}
