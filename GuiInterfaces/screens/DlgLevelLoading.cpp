/*
 * Lays out and draws the level-loading screen. OnInitDialog() binds a chain of nested controls,
 * Prepare() fits them to the screen and picks the picture for a map, and SetProgress() moves the
 * bar while loading goes on. The picture may be a borrowed dynamic style, so ReleasePicture() runs
 * before a new one is taken and again on destruction.
 */
#include "GuiInterfaces/screens/DlgLevelLoading.h"

#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextBlock.h"
#include "platform/Encoding.h"
#include "platform/Format.h"

DlgLevelLoading* g_pDlgLevelLoading = nullptr;

namespace {

// 4:3 and the height of the tip panel's top on a picture of height 768 (580 / 768), as single floats.
constexpr float kPictureRatio = 1.3333334f;
constexpr float kPictureHeightPerWidth = 0.75f;
constexpr float kCenterTop = 0.7552083f;

// The named control of that class, or a "Load Control Failed" line on the engine console and null.
template <class T>
T* Bind(CHUDWindow* parent, const char* name, const char* member, int line) {
    if (!parent) return nullptr;
    // A control that exists under the name but has another class fails the cast and is reported
    // like a missing one.
    if (auto* control = dynamic_cast<T*>(parent->FindWindowByName(name))) return control;
    CHUDManager_Instance().ConsolePrint(
        platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, __FILE__, line).c_str());
    return nullptr;
}

} // namespace

DlgLevelLoading::DlgLevelLoading() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgLevelLoading = this;
}

DlgLevelLoading::~DlgLevelLoading() {
    ReleasePicture();
    // Clears the global only if it still points here, so destroying an older dialog leaves a newer
    // one registered.
    if (g_pDlgLevelLoading == this) g_pDlgLevelLoading = nullptr;
}

int DlgLevelLoading::OnInitDialog() {
    m_pPnlScale = Bind<CHUDPanel>(this, "DlgLevelLoadingPicture", "m_pPnlScale", __LINE__);
    if (!m_pPnlScale) return 0;
    m_pPnlCenter = Bind<CHUDPanel>(m_pPnlScale, "PnlLevelLoading", "m_pPnlCenter", __LINE__);
    if (!m_pPnlCenter) return 0;
    m_pLblTips = Bind<CHUDLabel>(m_pPnlCenter, "DlgLoading_LblTips", "m_pLblTips", __LINE__);
    if (!m_pLblTips) return 0;
    m_pPbr = Bind<CHUDProgressBar>(m_pPnlCenter, "DlgLoading_Pbr", "m_pPbr", __LINE__);
    if (!m_pPbr) return 0;
    m_pPbr->SetProgressRange(0, 100, 1);
    m_pPbr->SetProgress(0);
    return 1;
}

void DlgLevelLoading::SetProgress(int value) {
    // Stored even when no bar is bound, so GetProgress() answers in either case.
    progress_.store(value);
    if (m_pPbr) m_pPbr->SetProgress(value);
}

void DlgLevelLoading::Prepare(std::int32_t mapId) {
    const HUD_SIZE screen = CHUDManager_Instance().GetScreenSize();
    SetSize(screen);
    // The height test guards the division below. A 1920x1080 screen has a ratio of 1.78, so height
    // decides: the picture is 1440x1080 at x 240. A 1280x1024 screen has 1.25, so width decides:
    // 1280x960 at y 32.
    if (m_pPnlScale && screen.height > 0) {
        HUD_SIZE picture;
        if (float(screen.width) / float(screen.height) > kPictureRatio)
            picture = HUD_SIZE(int(float(screen.height) * kPictureRatio), screen.height);
        else
            picture = HUD_SIZE(screen.width, int(float(screen.width) * kPictureHeightPerWidth));
        m_pPnlScale->SetSize(picture);
        m_pPnlScale->SetPos(HUD_POSITION((screen.width - picture.width) / 2, (screen.height - picture.height) / 2));
        // This panel is a child of the picture panel, so its position counts from the picture's
        // corner. A picture 1080 high puts its top at 815.
        if (m_pPnlCenter)
            m_pPnlCenter->SetPos(HUD_POSITION((picture.width - m_pPnlCenter->GetSize().width) / 2,
                                              int(float(picture.height) * kCenterTop)));
    }
    SetProgress(0);

    const MapTemplate* map = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(mapId) : nullptr;
    if (!map) return;

    // Released only once the new template is known; doing it earlier would lose the shown picture
    // when the lookup fails.
    ReleasePicture();
    CHUDRes& res = CHUDRes_Instance();
    // The map's own picture is tried first, then the default style. If neither is found, picture_
    // stays null and Draw() skips it.
    for (int id : {map->loadingPictureId, kDefaultPictureStyle}) {
        if (res.HasDynamicBG(id)) {
            picture_ = res.AcquireDynamicBG(id);
            // Marks only acquired styles, so that ReleasePicture() never gives back one that came
            // from GetBGStyle().
            pictureHeld_ = picture_ != nullptr;
        } else {
            // Unknown ids answer the default style: only the style of that id counts here.
            picture_ = res.GetBGStyle(id);
            if (picture_ && picture_->id != id) picture_ = nullptr;
        }
        if (picture_) break;
    }
    if (picture_) {
        pictureRender_.SetImage(picture_->items[0]);
        if (m_pPnlScale) pictureRender_.SetSize(m_pPnlScale->GetSize());
        pictureRender_.SetMode(0);
    }

    if (m_pLblTips) m_pLblTips->SetCaption(platform::Utf8ToWide(g_pDataTemplate->GetLoadingTips()));
}

void DlgLevelLoading::ReleasePicture() {
    if (picture_ && pictureHeld_) CHUDRes_Instance().ReleaseDynamicBG(picture_);
    picture_ = nullptr;
    pictureHeld_ = false;
    // The renderer's image belongs to the style just dropped, so it must not outlive it here.
    pictureRender_.SetImage(nullptr);
}

// Paints from back to front: background, caption, picture, then children. The picture has to come
// before the children, or it would cover the tip and the bar. A disabled state takes precedence
// over focus.
void DlgLevelLoading::Draw(const CHUDDrawContext& context) {
    if (!IsVisible()) return;
    UpdateBackground();
    int state = kHUDStateNormal;
    if (context.drawState == kHUDStateDisable || !IsEnable())
        state = kHUDStateDisable;
    else if (GetFocus())
        state = kHUDStateFocus;
    CHUDSplitRender& background = GetBackground();
    background.SetState(state);
    const HUD_POSITION at = GetScreenPos();
    background.Draw(at, context.clip);
    if (CHUDTextBlock* caption = GetCaptionBlock()) {
        const CHUDColorStyle* colours = GetColorStyle();
        caption->SetSize(HUD_SIZE(GetSize().width, background.GetPieceRect(0, 1).size.height));
        caption->SetColor(colours ? colours->colors[0][state] : 0xFFFFFFFF);
        HUD_RECT clip = GetScreenRect();
        if (CHUDRenderer::ClipRect(clip, context.clip)) caption->Draw(at, clip);
    }
    HUD_RECT clip = GetScreenRect();
    if (picture_ && m_pPnlScale && CHUDRenderer::ClipRect(clip, context.clip))
        pictureRender_.Draw(m_pPnlScale->GetScreenPos(), clip);
    DrawChildren(context);
}
