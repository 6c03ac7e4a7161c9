// Model pictures: the layout element, rendering a model into the picture's own texture through its own
// camera at a socket, size changes, device loss, a model shown twice, removed models, and the frame of a
// fixture dialog showing a spawned model.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "common/PictureReferences.h"
#include "common/ShellFixture.h"
#include "host/BitMessage.h"
#include "game/screens/CHUDModelPicture.h"
#include "game/screens/CreateScreenDialog.h"
#include "game/screens/ModelPictureList.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDrawUnit.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "scene/CClientFXMgr.h"

namespace shelltest {
namespace {

class ModelPictureTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        std::filesystem::copy_file(std::string(ZOR_SOURCE_DIR) + "/tests/screens/fixture/DlgModelPictureFixture.xml",
                                   client_ + "/HUD/DlgModelPictureFixture.xml");
        Attach();
        engine_->Console().Set("connect_to_server", "0");
        ASSERT_EQ(engine_->Start(), engine::LT_OK);
        engine_->Mouse(0x201, 512, 453); // the system menu of the offline start closes
        engine_->Mouse(0x202, 512, 453);
        engine_->RunFrame();
        // The world's own dialogs hold model pictures too (the player view's): the fixture's must leave.
        worldPictures_ = ModelPictureList_Instance().Pictures().size();
        dialog_ = CreatePlainScreenDialog("DlgModelPictureFixture.xml", CHUDInput_Instance().GetActiveScreen());
        ASSERT_NE(dialog_, nullptr);
        dialog_->Show(1);
        front_ = dynamic_cast<CHUDModelPicture*>(dialog_->FindWindowByName("Front"));
        still_ = dynamic_cast<CHUDModelPicture*>(dialog_->FindWindowByName("Still"));
        ASSERT_NE(front_, nullptr);
        ASSERT_NE(still_, nullptr);
    }
    void TearDown() override {
        // The fixture dialog goes with the test, shown or not.
        if (dialog_ && dialog_->GetDesktop()) dialog_->GetDesktop()->RemoveDialog(dialog_, true);
        EXPECT_EQ(ModelPictureList_Instance().Pictures().size(), worldPictures_);
        ShellFixture::TearDown();
    }
    // A model with a camera socket 200 units in front of it, looking back at it, drawn as a marker.
    engine::HOBJECT Spawn(float r, float g, float b) {
        engine::ObjectCreateRecord record;
        record.objectType = 1;
        record.position = {5000, 0, 5000};
        record.scale = {5, 5, 5};
        const engine::HOBJECT model = engine_->CreateObject(record);
        host::HostObject* o = engine_->Object(model);
        o->sockets.emplace_back("cam", engine::LTVector{0, 0, -200});
        o->flags[2] = 0x200; // the server shows it: its effects run
        o->marker = true;
        o->color[0] = r;
        o->color[1] = g;
        o->color[2] = b;
        return model;
    }
    host::HostTextureStore::Texture* Target(const CHUDModelPicture* picture) {
        return engine_->Textures().Get(picture->GetRenderTarget());
    }
    host::HostModelClient& Models() {
        return *static_cast<host::HostModelClient*>(engine_->Master().Find("ILTModelClient.Default"));
    }

    CHUDWindow* dialog_ = nullptr;
    std::size_t worldPictures_ = 0;
    CHUDModelPicture* front_ = nullptr;
    CHUDModelPicture* still_ = nullptr;
};

TEST_F(ModelPictureTest, TheLayoutSetsAnimationAndSocketAndOnlyAPictureWithASocketRenders) {
    EXPECT_EQ(front_->GetTypeID(), CHUDModelPicture::kTypeId);
    EXPECT_STREQ(front_->GetClassName(), "CHUDModelPicture");
    EXPECT_EQ(front_->GetAnimate(), 1);
    EXPECT_EQ(front_->GetCameraSocket(), "cam");
    EXPECT_EQ(still_->GetAnimate(), 0);
    EXPECT_EQ(still_->GetCameraSocket(), "");
    EXPECT_EQ(front_->GetRenderWidth(), 120);
    EXPECT_EQ(front_->GetRenderHeight(), 160);

    const engine::HOBJECT model = Spawn(1, 0.2f, 0.2f);
    engine_->Object(model)->flags[0] = 0;
    front_->SetModel(model, false);
    still_->SetModel(model, false);
    EXPECT_EQ(engine_->Object(model)->flags[0] & 1, 1u); // made visible
    EXPECT_EQ(engine_->Object(model)->flags[3] & 1, 1u);
    const std::size_t renders = Client().textureRenders.size();
    engine_->RunFrame();
    EXPECT_TRUE(front_->IsRendered());
    EXPECT_FALSE(still_->IsRendered());
    ASSERT_EQ(Client().textureRenders.size(), renders + 1);
    EXPECT_EQ(Client().textureRenders.back(), front_->GetRenderTarget());
    host::HostTextureStore::Texture* target = Target(front_);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->width, 120u);
    EXPECT_EQ(target->height, 160u);
    // The picture's camera sits at the socket, with the field of view of the picture's shape.
    host::HostObject* camera = engine_->Object(front_->GetCamera());
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->position.z, 4800);
    EXPECT_NEAR(camera->fovY, 0.1573087f, 1e-6f);
    EXPECT_NEAR(camera->fovX, 120.0f / 160.0f * 0.1573087f, 1e-6f);
    // The model's marker lies in the middle of the texture.
    std::uint32_t centre = 0;
    std::memcpy(&centre, target->Data() + 80 * target->pitch + 60 * 4, 4);
    EXPECT_EQ(centre >> 24, 255u);
    EXPECT_GT((centre >> 16) & 255, 200u);

    // A hidden dialog's pictures are neither rendered nor drawn.
    dialog_->Show(0);
    engine_->RunFrame();
    EXPECT_EQ(Client().textureRenders.size(), renders + 1);
}

TEST_F(ModelPictureTest, AResizeDoublesTheTargetAndForgetsTheModelAndADeviceLossRebuildsIt) {
    const engine::HOBJECT model = Spawn(0.2f, 1, 0.2f);
    front_->SetModel(model, false);
    engine_->RunFrame();
    const engine::HTEXTURE first = front_->GetRenderTarget();
    ASSERT_NE(first, 0u);

    // Device loss: the texture goes; the next frame makes a new one and shows the model again.
    ModelPictureList_Instance().ReleaseAll();
    EXPECT_EQ(front_->GetRenderTarget(), 0u);
    EXPECT_EQ(engine_->Textures().Get(first), nullptr);
    engine_->RunFrame();
    EXPECT_NE(front_->GetRenderTarget(), 0u);
    EXPECT_TRUE(front_->IsRendered());

    front_->SetSize(HUD_SIZE(100, 90));
    EXPECT_EQ(front_->GetModel(), engine::kNullObject);
    EXPECT_EQ(front_->GetRenderTarget(), 0u);
    EXPECT_EQ(front_->GetCamera(), engine::kNullObject);
    EXPECT_EQ(front_->GetRenderWidth(), 200);
    EXPECT_EQ(front_->GetRenderHeight(), 180);
    engine_->RunFrame();
    EXPECT_FALSE(front_->IsRendered()); // until the feature sets the model again
    front_->SetModel(model, false);
    engine_->RunFrame();
    ASSERT_NE(Target(front_), nullptr);
    EXPECT_EQ(Target(front_)->width, 200u);
    EXPECT_EQ(Target(front_)->height, 180u);

    // A removed object leaves every picture showing it.
    still_->SetModel(model, false);
    engine_->DeleteObject(model);
    EXPECT_EQ(front_->GetModel(), engine::kNullObject);
    EXPECT_EQ(still_->GetModel(), engine::kNullObject);
}

TEST_F(ModelPictureTest, TheTrackSocketFlagDecidesWhetherTheCameraFollowsTheSocketEveryFrame) {
    // Turning model views release the flag while the player turns the model (the camera stays where the
    // model was set) and set it again when they reset (the camera follows the socket every frame).
    const engine::HOBJECT model = Spawn(1, 1, 1);
    front_->SetModel(model, false); // makes the camera
    const engine::HOBJECT camera = front_->GetCamera();
    ASSERT_NE(camera, engine::kNullObject);
    const engine::LTRotation identity{0, 0, 0, 1}, turned{0, 0.70710678f, 0, 0.70710678f};

    const struct {
        const char* name;
        std::int32_t track;
        float xAfterSet, xAfterFrame;
        engine::LTRotation rotationAfterFrame;
    } rows[] = {
        {"tracking: set leaves the camera, each frame moves it", 1, 1, 5100, turned},
        {"released: set moves the camera, frames leave it", 0, 5000, 5000, identity},
    };
    for (const auto& row : rows) {
        front_->SetModel(engine::kNullObject, false);
        host::HostObject* c = engine_->Object(camera);
        host::HostObject* m = engine_->Object(model);
        c->position = {1, 2, 3};
        c->rotation = identity;
        m->position = {5000, 0, 5000};
        m->rotation = identity;

        front_->SetTrackSocket(row.track);
        front_->SetModel(model, false);
        EXPECT_FLOAT_EQ(c->position.x, row.xAfterSet) << row.name;

        // The model moves and turns; the next frame renders it.
        m->position.x = 5100;
        m->rotation = turned;
        engine_->RunFrame();
        EXPECT_TRUE(front_->IsRendered()) << row.name;
        EXPECT_FLOAT_EQ(c->position.x, row.xAfterFrame) << row.name;
        EXPECT_FLOAT_EQ(c->position.z, 4800) << row.name;
        EXPECT_FLOAT_EQ(c->rotation.y, row.rotationAfterFrame.y) << row.name;
        EXPECT_FLOAT_EQ(c->rotation.w, row.rotationAfterFrame.w) << row.name;
    }
}

TEST_F(ModelPictureTest, AnimationFollowsTheAnimateFlagAndSetModelWithoutAnimateLeavesIt) {
    const engine::HOBJECT model = Spawn(1, 1, 1);
    host::HostModelClient& models = Models();
    models.animCalls.clear();
    front_->SetModel(model, false);
    EXPECT_TRUE(models.animCalls.empty());
    EXPECT_EQ(front_->GetAnimate(), 1);
    front_->SetAnimate(0);
    ASSERT_EQ(models.animCalls.size(), 2u);
    EXPECT_EQ(models.animCalls[0].call, "stop");
    EXPECT_EQ(models.animCalls[0].tracker, 255u);
    EXPECT_EQ(models.animCalls[1].call, "reset");
    front_->SetAnimate(1);
    EXPECT_EQ(models.animCalls.back().call, "play");
    EXPECT_TRUE(engine_->Object(model)->animPlaying);
    front_->SetAnimate(0);
    still_->SetModel(model, true);
    EXPECT_EQ(still_->GetAnimate(), 1);
    EXPECT_EQ(models.animCalls.back().call, "play");
}

TEST_F(ModelPictureTest, TwoPicturesOfOneModelBothRenderItButAdvanceItsEffectsOnce) {
    still_->SetCameraSocket("cam");
    const engine::HOBJECT model = Spawn(0.3f, 0.3f, 1);
    front_->SetModel(model, false);
    still_->SetModel(model, false);
    // A looping effect on the model (engine message class 25: object, group name, loop, flags).
    engine::MessageWriter* w = host::NewMessageWriter();
    w->PutBits(25, 32);
    w->PutObject(model);
    w->PutText("Aura");
    w->PutBits(1, 32);
    w->PutBits(0, 8);
    engine::MessageReader* r = w->ToReader();
    engine_->QueueToClient(r);
    r->Release();
    w->Release();
    engine_->RunFrame();
    ASSERT_NE(g_pClientFXMgr, nullptr);
    const ClientFXInstance* aura = nullptr;
    for (const ClientFXInstance* instance : g_pClientFXMgr->ActiveList())
        if (instance->parent == model) aura = instance;
    ASSERT_NE(aura, nullptr);

    const float before = aura->elapsed;
    const float step = Client().GetFrameDuration();
    ASSERT_GT(step, 0.0f);
    const std::size_t renders = Client().textureRenders.size();
    ModelPictureList_Instance().RenderAll(step);
    EXPECT_EQ(Client().textureRenders.size(), renders + 2);
    EXPECT_TRUE(front_->IsRendered());
    EXPECT_TRUE(still_->IsRendered());
    EXPECT_NEAR(aura->elapsed - before, step, 1e-4f);
}

// The model is rendered into the picture's texture before every frame; the quad showing that texture
// changes only when the picture starts or stops showing or gets another texture. Its dialog is walked then,
// and not in the frames in between while other dialogs are (verify mode checks the frames it is not walked).
TEST_F(ModelPictureTest, ThePictureMarksItsDialogOnlyWhenItsQuadChanges) {
    CHUDChangeStamp::SetVerify(true);
    CHUDChangeStamp::ResetMissedMarks();
    CHUDWindow* other = nullptr;
    for (CHUDWindow* d : CHUDInput_Instance().GetActiveScreen()->GetDialogs())
        if (d != dialog_ && d->IsVisible()) other = d;
    ASSERT_NE(other, nullptr);
    const engine::HOBJECT model = Spawn(1, 0.6f, 0.1f);
    auto walks = [&](int frames) { // frames walked for the fixture dialog while another dialog changes each frame
        CHUDChangeStamp::SetVerify(false);
        int walked = 0;
        for (int i = 0; i < frames; ++i) {
            const std::uint32_t last = dialog_->GetDrawUnit().lastWalk;
            other->MarkDrawChanged();
            engine_->RunFrame();
            if (dialog_->GetDrawUnit().lastWalk != last) ++walked;
        }
        CHUDChangeStamp::SetVerify(true);
        return walked;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        int walked; // in the frames after the change
    };
    const Step steps[] = {
        {"a model set", [&] { front_->SetModel(model, true); }, 1},
        {"the model rendered again and again", [] {}, 0},
        {"a device loss, the texture made again", [] { ModelPictureList_Instance().ReleaseAll(); }, 1},
        {"the model dropped", [&] { front_->SetModel(engine::kNullObject, true); }, 1},
    };
    for (const Step& step : steps) {
        step.change();
        // Checked: a frame the dialog would skip is the frame it would draw.
        for (int i = 0; i < 3; ++i) {
            other->MarkDrawChanged();
            engine_->RunFrame();
        }
        EXPECT_EQ(CHUDChangeStamp::GetMissedMarks(), 0) << step.what << ": " << CHUDChangeStamp::GetLastMiss();
        CHUDChangeStamp::ResetMissedMarks();
        // Counted: the frames that walk the dialog right after the change, then none.
        step.change();
        EXPECT_LE(walks(10), step.walked) << step.what;
    }
    // The picture rendered in the frames its dialog was not walked in.
    const std::size_t renders = Client().textureRenders.size();
    front_->SetModel(model, true);
    EXPECT_LE(walks(10), 1);
    EXPECT_GE(Client().textureRenders.size(), renders + 10);
    EXPECT_TRUE(front_->IsRendered());
}

TEST_F(ModelPictureTest, ClicksOnThePictureRunItsClickAndRightClickHandlers) {
    std::vector<int> events;
    front_->BindNativeEvent(dialog_, HUDEvent::Click, [&](CHUDEventArgs*) { events.push_back(HUDEvent::Click); });
    front_->BindNativeEvent(dialog_, HUDEvent::RightReleased,
                            [&](CHUDEventArgs*) { events.push_back(HUDEvent::RightReleased); });
    engine_->Mouse(0x201, 100, 120); // left down and up on the picture (60, 70 to 180, 230)
    engine_->Mouse(0x202, 100, 120);
    engine_->Mouse(0x204, 100, 120); // right
    engine_->Mouse(0x205, 100, 120);
    engine_->Mouse(0x201, 100, 120); // pressed on it, released elsewhere
    engine_->Mouse(0x202, 700, 500);
    EXPECT_EQ(events, (std::vector<int>{HUDEvent::Click, HUDEvent::RightReleased}));
}

TEST_F(ModelPictureTest, AFixtureDialogShowsItsSpawnedModel) {
    const engine::HOBJECT model = Spawn(1, 0.6f, 0.1f);
    front_->SetModel(model, true);
    engine_->RunFrame();
    engine_->RunFrame();
    const std::string png = root_.File("model-picture.png");
    ASSERT_TRUE(engine_->Framebuffer().SavePng(png));
    ExpectPicturesMatchReferences("screens/model-picture", root_.Path(), {"model-picture.png"});
    EXPECT_TRUE(std::filesystem::exists(png));
    // The picture (at 60, 70 on the screen, 120 x 160) shows the orange marker in its middle.
    const host::Rgba middle = engine_->Framebuffer().Pixel(60 + 60, 70 + 80);
    EXPECT_GT(middle.r, 200);
    EXPECT_GT(middle.g, 120);
    EXPECT_LT(middle.b, 80);
    if (const char* keep = std::getenv("ZOR_KEEP_PNG")) std::filesystem::copy_file(png, keep,
                                                                                    std::filesystem::copy_options::overwrite_existing);
}

// A model with a box (a player's, say) is drawn as the front of its box: 6 x 12 units half sizes at 200
// units make about 30 x 61 pixels each way around the picture's middle (5.07 pixels a unit there).
TEST_F(ModelPictureTest, AModelWithABoxIsDrawnAsTheFrontOfItsBoxWithStraightEdges) {
    const engine::HOBJECT model = Spawn(0.2f, 0.4f, 1);
    engine_->Object(model)->extent = engine::LTVector{6, 12, 6};
    front_->SetModel(model, true);
    engine_->RunFrame();
    engine_->RunFrame();
    const int cx = 60 + 60, cy = 70 + 80;
    const auto blue = [&](int x, int y) {
        const host::Rgba p = engine_->Framebuffer().Pixel(x, y);
        return p.b > 200 && p.r < 90;
    };
    const struct {
        int dx, dy;
        bool inside;
    } points[] = {{0, 0, true},    {27, 0, true},  {-27, 0, true},  {0, 57, true},   {0, -57, true},
                  {34, 0, false},  {-34, 0, false}, {0, 66, false},  {0, -66, false}, {27, 57, true}};
    for (const auto& p : points)
        EXPECT_EQ(blue(cx + p.dx, cy + p.dy), p.inside) << p.dx << "," << p.dy;
    // The picture shows its texture texel for pixel: the box's edges are straight, every row and every
    // column across it as long as the others.
    const auto run = [&](int x, int y, int stepX, int stepY) {
        int n = 0;
        for (int i = -70; i <= 70; ++i) n += blue(x + i * stepX, y + i * stepY) ? 1 : 0;
        return n;
    };
    const auto straight = [&](int x, int y, int rows, int columns) {
        const int rowLength = run(x, y, 1, 0), columnLength = run(x, y, 0, 1);
        for (int d = -rows; d <= rows; ++d) EXPECT_EQ(run(x, y + d, 1, 0), rowLength) << "row " << d;
        for (int d = -columns; d <= columns; ++d) EXPECT_EQ(run(x + d, y, 0, 1), columnLength) << "column " << d;
    };
    straight(cx, cy, 50, 25);
    // A larger picture (the player view's size and place) whose texture coordinates are not exact sums.
    dialog_->SetPos(HUD_POSITION(344, 128));
    dialog_->SetSize(HUD_SIZE(340, 330));
    auto* large = new CHUDModelPicture(dialog_, 3, HUD_RECT(20, 30, 296, 276));
    large->SetCameraSocket("cam");
    large->SetModel(model, true);
    front_->SetModel(engine::kNullObject, true);
    engine_->RunFrame();
    engine_->RunFrame();
    straight(364 + 148, 158 + 138, 80, 40);
}

} // namespace
} // namespace shelltest
