/*
 * Runs a content object from a loadable module and shows its pictures as a texture. Create builds
 * the host record, finds the module's entries and asks for the content; from then on the control
 * is listed for UpdateShown. Each update passes on the rectangle and, when the content reports a
 * new frame, replaces the texture that Draw uses. Mouse and focus calls go to the content through
 * its function table, whose entries are tested before use. Destroy undoes all of this, after which
 * Create may run again.
 */
#include "hudlib/HUDBrowser.h"

#include <algorithm>
#include <vector>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextureService.h"
#include "hudlib/HUDWalkReaches.h"
#include "platform/PathResolver.h"
#include "platform/RuntimeModule.h"

namespace {

std::int32_t HostKind(engine::WidgetHost* host) {
    return host ? host->kind : 0;
}
void Nothing1(engine::WidgetHost*, std::intptr_t) {}
std::int32_t Zero1(engine::WidgetHost*, std::intptr_t) {
    return 0;
}
void Nothing3(engine::WidgetHost*, std::intptr_t, std::intptr_t, std::intptr_t) {}
void Nothing6(engine::WidgetHost*, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
              std::intptr_t) {}
void Nothing4(engine::WidgetHost*, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {}
void Nothing0(engine::WidgetHost*) {}
void Nothing5(engine::WidgetHost*, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {}
void Nothing2(engine::WidgetHost*, std::intptr_t, std::intptr_t) {}
std::int32_t Zero4(engine::WidgetHost*, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {
    return 0;
}

// Filled by position, so the order must match the fields of WidgetHostCallbacks.
const engine::WidgetHostCallbacks kCallbacks = {
    &HostKind, &Nothing1, &Nothing1, &Nothing1, &Zero1,    &Zero1,    &Nothing3,
    &Nothing1, &Nothing1, &Nothing1, &Nothing6, &Nothing4, &Nothing1, &Nothing0,
    &Nothing0, &Nothing1, &Nothing5, &Nothing2, &Nothing1, &Nothing1, &Zero4,
};

std::string& ModulePath() {
    static std::string path;
    return path;
}

// The module's entries, kept for the rest of the process once found: its entry and its optional exports.
struct ModuleEntries {
    engine::CreateWidgetContentFn create = nullptr;
    engine::WidgetContentLoadingFn loading = nullptr;
    engine::WidgetContentTextFn text = nullptr;
};

// Answers the module's functions, or an empty set on failure. Only success is remembered, so a
// failed load is tried again by the next Create that gets this far, and a changed path loads the
// new module.
ModuleEntries LoadEntries() {
    static ModuleEntries entries;
    static std::string loadedFrom;
    std::string path = ModulePath();
    if (path.empty()) path = platform::PathResolver::Instance().Resolve("Widget.dll");
    if (entries.create && path == loadedFrom) return entries;
    if (path.empty() || path[0] != '/') return ModuleEntries(); // only ever by absolute path
    platform::ModuleHandle module = platform::OpenModule(path);
    if (!module) return ModuleEntries();
    auto* found =
        reinterpret_cast<engine::CreateWidgetContentFn>(platform::FindModuleSymbol(module, "CreateWidgetContent"));
    if (!found) {
        // Only a module without the required entry is closed. One that has it stays open, since
        // the kept function pointers lead into its code.
        platform::CloseModule(module);
        return ModuleEntries();
    }
    entries.create = found;
    // Both lookups may give null; IsLoading then answers false and GetPageText an empty string.
    entries.loading = reinterpret_cast<engine::WidgetContentLoadingFn>(
        platform::FindModuleSymbol(module, engine::kWidgetContentLoadingSymbol));
    entries.text = reinterpret_cast<engine::WidgetContentTextFn>(
        platform::FindModuleSymbol(module, engine::kWidgetContentTextSymbol));
    loadedFrom = path;
    return entries;
}

// The controls that have content, for the frame's update.
std::vector<CHUDBrowser*>& WithContent() {
    // The pointers are not owned. Create adds a control once it has content, and Destroy takes it
    // out before the control goes away.
    static std::vector<CHUDBrowser*> list;
    return list;
}

} // namespace

void CHUDBrowser::SetModulePath(const std::string& absolutePath) {
    ModulePath() = absolutePath;
}

CHUDBrowser::CHUDBrowser(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDButton(kTypeId, parent, id, rect) {}

CHUDBrowser::~CHUDBrowser() {
    Destroy();
}

int CHUDBrowser::Create(int kind) {
    // A repeated call changes nothing, not even the kind; Destroy has to come first.
    if (created_) return 1;
    kind_ = kind;
    host_ = std::make_unique<engine::WidgetHost>();
    // The record is filled before the module sees it, because the content may call back while it
    // is being created.
    host_->callbacks = &kCallbacks;
    host_->kind = kind;
    const ModuleEntries entries = LoadEntries();
    if (entries.create) {
        content_ = entries.create(host_.get(), 1);
        // Content without a function table counts as no content, so the other methods can follow
        // the table pointer after testing content_ alone.
        if (content_ && !content_->table) content_ = nullptr;
        host_->content = content_;
    }
    loadingFn_ = content_ ? entries.loading : nullptr;
    textFn_ = content_ ? entries.text : nullptr;
    if (content_) WithContent().push_back(this);
    UpdateRect();
    // Set even when no content came, so a missing module is not looked for again until Destroy
    // clears this.
    created_ = 1;
    return 1;
}

void CHUDBrowser::ReleaseTexture() {
    if (texture_) CHUDManager_Instance().ReleaseTexture(texture_);
    texture_ = 0;
}

void CHUDBrowser::Destroy() {
    std::vector<CHUDBrowser*>& list = WithContent();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (texture_) MarkDrawChanged();
    ReleaseTexture();
    // The content is released before host_ is reset, because it was given a pointer to that
    // record.
    if (content_ && content_->table->release) content_->table->release(content_);
    content_ = nullptr;
    loadingFn_ = nullptr;
    textFn_ = nullptr;
    host_.reset();
    created_ = 0;
}

void CHUDBrowser::SetURL(const CHUDString& url) {
    MarkDrawChanged();
    url_ = url;
    // Without content the address is only stored. Create does not go there by itself, so content
    // made later needs another call.
    if (content_ && content_->table->navigate) content_->table->navigate(content_, url_.c_str(), 0);
}

void CHUDBrowser::Attach(std::intptr_t window) {
    window_ = window;
    // Does nothing if the control was already created; otherwise it uses the stored kind, which is
    // 0 until a Create sets it.
    Create(kind_);
}

void CHUDBrowser::Navigate(const CHUDString& url) {
    ++navigations_;
    SetURL(url);
}

void CHUDBrowser::UpdateRect() {
    if (!host_) return;
    const HUD_POSITION at = GetScreenPos();
    const HUD_SIZE size = GetSize();
    // The host record holds edges while setRect takes a size: at (10, 20) with size 300 by 200,
    // right is 310 and bottom 220.
    host_->left = at.x;
    host_->top = at.y;
    host_->right = at.x + size.width;
    host_->bottom = at.y + size.height;
    if (content_ && content_->table->setRect) content_->table->setRect(content_, at.x, at.y, size.width, size.height);
}

// Takes one frame between beginFrame and endFrame. The old texture is given up only once valid
// pixels and a positive size are in hand, so a failed fetch leaves the last picture on screen.
bool CHUDBrowser::UpdatePicture() {
    if (!content_) return false;
    const engine::WidgetContentTable& t = *content_->table;
    if (!t.hasNewFrame || !t.hasNewFrame(content_)) return false;
    if (t.beginFrame) t.beginFrame(content_);
    bool taken = false;
    std::int32_t width = 0, height = 0;
    const std::uint8_t* pixels = nullptr;
    void* unused1 = nullptr;
    void* unused2 = nullptr;
    if (t.getFrame && t.getFrame(content_, 0, &width, &height, &pixels, &unused1, &unused2) && pixels && width > 0 &&
        height > 0) {
        ReleaseTexture();
        HUDTextureDesc desc;
        desc.width = width;
        desc.height = height;
        desc.kind = 1;
        texture_ = CHUDManager_Instance().CreateTexture(desc, pixels);
        MarkDrawChanged();
        taken = true;
    }
    // Runs whether or not a frame was taken, and only after CreateTexture has read the pixels.
    if (t.endFrame) t.endFrame(content_);
    return taken;
}

bool CHUDBrowser::UpdateFrame() {
    if (!created_ || !content_) return false;
    UpdateRect();
    return UpdatePicture();
}

bool CHUDBrowser::IsLoading() const {
    return content_ && loadingFn_ && loadingFn_(content_) != 0;
}

std::wstring CHUDBrowser::GetPageText() const {
    if (!content_ || !textFn_) return std::wstring();
    // The first call, without a buffer, asks for the length; the second fills a buffer one
    // character longer, for a terminator. The minimum covers text that grew in between: with a
    // length of 5 and a second answer of 8, only 5 characters are used.
    const std::uint32_t length = textFn_(content_, nullptr, 0);
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1, 0);
    const std::uint32_t copied = std::min(textFn_(content_, text.data(), length + 1), length);
    return std::wstring(text.data(), copied);
}

int CHUDBrowser::LoadingCount() {
    int count = 0;
    for (const CHUDBrowser* control : WithContent())
        if (control->IsLoading()) ++count;
    return count;
}

bool CHUDBrowser::IsShownOnActiveScreen() const {
    return visible_ && HUDWalkReaches(this);
}

void CHUDBrowser::UpdateShown() {
    // An update may destroy a control (a handler the content calls back): each is looked up again.
    const std::vector<CHUDBrowser*> controls = WithContent();
    for (CHUDBrowser* control : controls) {
        const std::vector<CHUDBrowser*>& now = WithContent();
        // Only the pointer value is compared, so a control destroyed earlier in this loop is
        // skipped without being touched.
        if (std::find(now.begin(), now.end(), control) == now.end()) continue;
        if (control->IsShownOnActiveScreen()) control->UpdateFrame();
    }
}

void CHUDBrowser::Draw(const CHUDDrawContext&) {
    if (!created_ || !visible_ || !texture_) return;
    const HUD_SIZE size = CHUDManager_Instance().GetTextureSize(texture_);
    const HUD_POSITION at = GetScreenPos();
    HUDTexQuad quad;
    quad.x = at.x;
    quad.y = at.y;
    // The size comes from the texture, not from the control's rectangle.
    quad.width = size.width - 1;
    quad.height = size.height - 1;
    quad.u = quad.v = 0;
    quad.du = quad.dv = 1;
    quad.colour = 0xFFFFFFFF;
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    renderer.SetTexture(texture_);
    renderer.DrawQuads(&quad, 1);
}

void CHUDBrowser::SendMessage(std::uint32_t code, const CHUDMouseMsg& msg) {
    if (!visible_ || !created_ || !content_ || !content_->table->windowMessage) return;
    const engine::WidgetContentTable& t = *content_->table;
    const HUD_POSITION point = msg.point;
    // Packs y above the low 16 bits and x into them: (10, 20) gives 20 * 65536 + 10 = 1310730. The
    // mask keeps the sign bits of a negative x out of y.
    const std::intptr_t packed = (static_cast<std::intptr_t>(point.y) << 16) | (point.x & 0xFFFF);
    std::intptr_t result = 0;
    if (HitTest(point + rect_.pos)) {
        if (!t.windowMessage(content_, code, 0, packed, &result))
            CHUDManager_Instance().ConsolePrint("Browser content failed to handle a window message.\n");
    } else {
        // Outside the control the original code is not sent; the content is told that the mouse
        // left and loses its focus.
        t.windowMessage(content_, kMouseLeave, 0, packed, &result);
        if (t.setFocus) t.setFocus(content_, 0);
    }
}

void CHUDBrowser::SetFocus(int flag) {
    MarkDrawChanged();
    // A hidden control keeps the change from its content, but the window's own focus is still
    // updated below.
    if (visible_ && content_ && content_->table->setFocus) content_->table->setFocus(content_, flag);
    CHUDWindow::SetFocus(flag);
}

void CHUDBrowser::OnLeftButtonDown(CHUDMouseMsg& msg) {
    // The content gets the press before the button's own handling runs.
    SendMessage(kLeftDown, msg);
    CHUDButton::OnLeftButtonDown(msg);
}

void CHUDBrowser::OnLeftButtonUp(CHUDMouseMsg& msg) {
    SendMessage(kLeftUp, msg);
    CHUDButton::OnLeftButtonUp(msg);
}

void CHUDBrowser::OnMouseMove(CHUDMouseMsg& msg) {
    SendMessage(kMouseMove, msg);
    CHUDWindow::OnMouseMove(msg);
}

void CHUDBrowser::OnMouseWheel(CHUDMouseMsg& msg) {
    // A wheel over the browser stays unhandled; the content gets no wheel input.
    if (!HitTest(msg.point + rect_.pos)) CHUDWindow::OnMouseWheel(msg);
}

void CHUDBrowser::OnDeviceLost() {
    // Only the texture is dropped; the content object lives on, and Draw does nothing until a new
    // picture arrives.
    if (texture_) MarkDrawChanged();
    ReleaseTexture();
}

void CHUDBrowser::OnDeviceReset() {
    if (content_ && content_->table->navigate) content_->table->navigate(content_, url_.c_str(), 0);
    // Takes a picture only if the content already reports a new frame; otherwise a later
    // UpdateFrame picks it up.
    UpdatePicture();
}
