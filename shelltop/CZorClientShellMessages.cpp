// The client shell's engine messages: game messages to the bus, the engine-level classes the shell
// handles itself, and the helpers that send game messages to the server or loop them back.
#include <cstring>
#include <string>
#include <vector>

#include "datalayer/GameData.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/GameMessageIds.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "GuiInterfaces/settings/PanelSystOptVideoEffect.h"
#include "hudlib/CHUDInterface.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "scene/CClientFXMgr.h"
#include "scene/CameraMgr.h"
#include "scene/DebugLineSet.h"
#include "shelltop/CZorClientShell.h"

#include "screens/LevelLoadingThread.h"
#include "shell/ScopedLock.h"
#include "shell/ConsoleVariables.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"
#include "shell/EngineInterfaces.h"
#include "shell/EngineMessageClass.h"

namespace {

engine::LTVector ReadVector(engine::MessageReader* m) {
    float v[3];
    m->TakeData(v, 96);
    return engine::LTVector{v[0], v[1], v[2]};
}

// A rotation missing from the message (the message ended) is the identity; so is one cut part way, whose
// bits are passed over so that what follows reads as missing too.
engine::LTRotation ReadRotation(engine::MessageReader* m) {
    constexpr std::size_t kRotationBits = 128;
    if (m->AtEnd()) return engine::LTRotation{0, 0, 0, 1};
    if (m->BitSize() - m->Tell() < kRotationBits) {
        m->Seek(m->BitSize());
        return engine::LTRotation{0, 0, 0, 1};
    }
    float q[4];
    m->TakeData(q, 128);
    return engine::LTRotation{q[0], q[1], q[2], q[3]};
}

float BitsToFloat(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Colour float (0-255) as the console lines take it.
// Truncated to an integer, then its low 8 bits; a value no 32-bit integer holds (or not a number) is 0.
int ColorByte(float value) {
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<int>(value) & 0xFF;
}

constexpr std::size_t kWorldSettingsBytes = 76;

template <typename T>
T Field(const std::uint8_t* bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes + offset, sizeof value); // little-endian record, little-endian machine
    return value;
}

// The 76-byte world-settings record of class 14.
void ReadWorldSettings(const std::uint8_t* b, CZorClientShell::WorldSettings& s) {
    s.worldType = Field<std::int32_t>(b, 0);
    s.headLabelDistance = Field<std::uint32_t>(b, 4);
    for (int i = 0; i < 3; ++i) {
        s.background[i] = Field<float>(b, 8 + 4 * i);
        s.fogColor[i] = Field<float>(b, 24 + 4 * i);
    }
    s.fogEnabled = b[20];
    s.unused36[0] = Field<std::int32_t>(b, 36);
    s.unused36[1] = Field<std::int32_t>(b, 40);
    s.skyFogEnabled = b[44];
    s.skyFogNearZ = Field<std::int32_t>(b, 48);
    s.skyFogFarZ = Field<std::int32_t>(b, 52);
    s.skyScale = Field<float>(b, 56);
    s.unused60 = Field<float>(b, 60);
    for (int i = 0; i < 3; ++i) s.unused64[i] = Field<float>(b, 64 + 4 * i);
}

void RunConsoleLine(const std::string& line) {
    if (g_pLTClient) g_pLTClient->ExecuteConsoleLine(line.c_str());
}

} // namespace

void CZorClientShell::OnEngineMessage(engine::MessageReader* message) {
    if (!message) return;
    // While the loading screen's thread redraws, messages change the HUD only between its frames.
    ScopedLock loadingLock(LevelLoadingThread::IsAnyRunning() ? renderLock_ : nullptr);
    // The world screen keeps its dialogs back until they are needed: every message from the server finds
    // them made, and their records as they were before it.
    if (CHUDInput* hud = CHUDInput_Existing())
        if (CHUDDesktop* world = hud->FindScreen(CHUDInterface::kWorldScreen)) world->EnsureDialogs();
    message->Seek(0);
    const std::uint32_t engineClass = message->TakeBits(32);
    switch (engineClass) {
        case kEngineMessageGame:
            HandleGameMessage(message);
            break;
        case kEngineMessageCameraPlacements:
            ReadCameraPlacements(message);
            break;
        case kEngineMessagePreviewObject:
            SetPreviewObject(message->TakeObject());
            break;
        case kEngineMessageWorldSettings:
            ApplyWorldSettingsMessage(message);
            break;
        case kEngineMessageComposeTexture:
            ComposeModelTexture(message);
            break;
        case kEngineMessageWorldName: {
            char name[32];
            message->TakeText(name, sizeof name);
            SetWorldName(name);
            break;
        }
        case kEngineMessageLeaveRule:
            LeaveRule(static_cast<std::int32_t>(message->TakeBits(32)));
            break;
        case kEngineMessageEnterRule:
            EnterRule(static_cast<std::int32_t>(message->TakeBits(32)));
            break;
        case kEngineMessageEffectRequest: {
            const engine::HOBJECT object = message->TakeObject();
            if (g_pClientFXMgr) g_pClientFXMgr->HandleFxForm(100, object, message);
            break;
        }
        case kEngineMessageAddDebugLine:
            AddDebugLineFromMessage(message);
            break;
        case kEngineMessageRemoveDebugLine:
            RemoveDebugLineFromMessage(message);
            break;
        case kEngineMessageFarZ:
            SetFarZFromMessage(message);
            break;
        case kEngineMessageCameraSelect: {
            const auto selector = static_cast<std::int32_t>(message->TakeBits(32));
            message->TakeBits(32);
            if (selector < 12) ApplyFrontEndCameraPlacement();
            break;
        }
        default:
            break;
    }
}

bool CZorClientShell::HandleGameMessage(engine::MessageReader* message) {
    const std::uint32_t messageId = message->TakeBits(32);
    // Every road out of the world ends as a logout does. Back to the character selection or to the login
    // while the character is still in the world (no logout, 4, since its login, 3): the logout runs first,
    // so that every record, window and view of the world's session is reset before the selection or the
    // login shows (the chat views keep no line of the character that left).
    if ((messageId == datalayer::msg::kReturnToCharSel || messageId == datalayer::msg::kReturnToLogin) &&
        inGameSession_)
        RunPlayerLogout();
    // The data layer's records are brought up to date before any handler sees the message.
    const std::size_t payload = message->Tell();
    const bool cut = DataLayerApply(messageId, message);
    message->Seek(payload);
    // Handlers that act on the records the intake keeps ask whether it took the message (RefuseCutIntake).
    const bool outer = SetDeliveryIntakeCut(cut);
    const bool handled = DataLayer_Instance().Dispatch(messageId, message);
    SetDeliveryIntakeCut(outer);
    return handled;
}

void CZorClientShell::RunPlayerLogout() {
    MessageWriterHolder logout = NewGameMessage(kEngineMessageGame, datalayer::msg::kPlayerLogout);
    MessageReaderHolder reader;
    if (!logout || !logout.GetReader(reader)) return;
    reader->TakeBits(32); // the class
    HandleGameMessage(reader.Get());
}

void CZorClientShell::ReadCameraPlacements(engine::MessageReader* message) {
    CameraPlacement a{ReadVector(message), ReadRotation(message)};
    CameraPlacement b{ReadVector(message), ReadRotation(message)};
    const engine::HOBJECT camera = CameraMgr_Instance().GetActiveCameraObject();
    if (camera != engine::kNullObject && g_pLTClient) {
        g_pLTClient->TurnObjectTo(camera, a.rotation);
        g_pLTClient->MoveObjectTo(camera, a.position, 1);
    }
    GetCameraPlacement(0) = a;
    GetCameraPlacement(1) = b;
    ApplyFrontEndCameraPlacement();
}

void CZorClientShell::ApplyWorldSettingsMessage(engine::MessageReader* message) {
    std::uint8_t bytes[kWorldSettingsBytes];
    message->TakeData(bytes, kWorldSettingsBytes * 8);
    WorldSettings& s = GetWorldSettings();
    ReadWorldSettings(bytes, s);

    RunConsoleLine("WorldType " + std::to_string(s.worldType));
    RunConsoleLine(platform::FormatNarrow("BackgroundColor %d %d %d", ColorByte(s.background[0]),
                                          ColorByte(s.background[1]), ColorByte(s.background[2])));
    if (s.fogEnabled) {
        RunConsoleLine(platform::FormatNarrow("FogR %d", ColorByte(s.fogColor[0])));
        RunConsoleLine(platform::FormatNarrow("FogG %d", ColorByte(s.fogColor[1])));
        RunConsoleLine(platform::FormatNarrow("FogB %d", ColorByte(s.fogColor[2])));
    }
    RunConsoleLine(platform::FormatNarrow("SkyFogEnable %d", s.skyFogEnabled ? 1 : 0));
    if (s.skyFogEnabled)
        RunConsoleLine(platform::FormatNarrow("SkyFogNearZ %d; SkyFogFarZ %d", s.skyFogNearZ, s.skyFogFarZ));
    RunConsoleLine(platform::FormatNarrow("SkyScale %f", s.skyScale));

    if (g_pPanelSystOptVideoEffect) g_pPanelSystOptVideoEffect->Apply();
    HeadGUIMgr_Instance().SetFarDistance(static_cast<float>(s.headLabelDistance));
}

void CZorClientShell::ComposeModelTexture(engine::MessageReader* message) {
    constexpr std::uint32_t kComposedSize = 512;
    const std::uint32_t count = message->TakeBits(8);
    if (count == 0) return;
    std::vector<std::uint8_t> layers(count * engine::kComposeLayerBytes);
    message->TakeData(layers.data(), layers.size() * 8);
    const engine::HOBJECT object = message->TakeObject();
    const std::uint64_t id = message->TakeBits64(64);
    if (message->Overrun() || !g_pMiscSpec || !g_pMiscSpec->IsObjectInteractive(id)) return;
    if (object == engine::kNullObject || !g_pLTModelClient) return;
    engine::HTEXTURE current = 0;
    if (g_pLTModelClient->GetTexture(object, 0, &current) != engine::LT_OK || current == 0) return;
    engine::HTEXTURE composed = 0;
    if (!g_pLTTexInterface ||
        g_pLTTexInterface->ComposeTexture(current, kComposedSize, kComposedSize, layers.data(), count, &composed) !=
            engine::LT_OK ||
        composed == 0)
        return;
    g_pLTModelClient->SetTexture(object, 0, composed);
}

void CZorClientShell::AddDebugLineFromMessage(engine::MessageReader* message) {
    DebugLine line;
    line.start = ReadVector(message);
    line.end = ReadVector(message);
    line.red = static_cast<std::uint8_t>(message->TakeBits(8));
    line.green = static_cast<std::uint8_t>(message->TakeBits(8));
    line.blue = static_cast<std::uint8_t>(message->TakeBits(8));
    line.alpha = 255;
    line.id = static_cast<std::int32_t>(message->TakeBits(32));
    DebugLineSet_Instance().AddOrReplace(line);
}

void CZorClientShell::RemoveDebugLineFromMessage(engine::MessageReader* message) {
    DebugLineSet_Instance().Remove(static_cast<std::int32_t>(message->TakeBits(32)));
}

void CZorClientShell::SetFarZFromMessage(engine::MessageReader* message) {
    const std::uint32_t mode = message->TakeBits(8);
    const std::uint32_t value = message->TakeBits(32);
    if (mode == 0) {
        if (g_pPanelSystOptVideoEffect) g_pPanelSystOptVideoEffect->ApplyFlyViewRange(2);
        g_cvFarZ.SetFloat(BitsToFloat(value));
    } else if (mode == 1) {
        if (g_pPanelSystOptVideoEffect) g_pPanelSystOptVideoEffect->RevertFlyViewRange();
    }
}
