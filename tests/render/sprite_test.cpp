// Textured drawing: sprite orientation and cuts, world sprites through the
// camera, particles, textures uploaded once per sheet, repeatable frames.
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

// 4x4 pixels: upper-left red, upper-right green, lower-left blue, lower-right white.
std::shared_ptr<engine::SpriteSheet> QuadrantSheet() {
    std::vector<uint8_t> px(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Sheet rows count from the top, so y < 2 is the upper half, unlike in Frame, where y
            // goes up.
            Rgba c = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
            uint8_t* p = &px[static_cast<size_t>((y * 4 + x) * 4)];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return engine::MakeSpriteSheet(4, 4, std::move(px));
}

class SpriteTest : public RenderFixture {
  protected:
    // The size is half the visible height in world units: 5 shows 10 units, whatever the pixel
    // height.
    engine::GameObject& Camera(float size) {
        engine::GameObject& cam = world.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        auto& camera = cam.AddComponent<engine::Camera>();
        camera.orthographicSize = size;
        // Opaque black equals kBlack, so tests can count drawn pixels as those that differ from
        // it.
        camera.background = {0, 0, 0, 1};
        return cam;
    }
    engine::SpriteRenderer& WorldSprite(const std::string& name, engine::Color color,
                                        engine::Vec3 position) {
        engine::GameObject& o = world.CreateObject(name);
        o.SetPosition(position);
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = engine::MakeSolidSprite(100, 100, color);  // one world unit at 100 per unit
        return r;
    }
};

TEST_F(SpriteTest, ImageShowsItsSpriteTheRightWayUp) {
    engine::GameObject& canvas = MakeCanvas();
    AddImage(AddFull(canvas, "Picture"), {1, 1, 1, 1}).sprite = engine::MakeSprite(QuadrantSheet());
    // The picture fills the frame, so each quadrant is 50 px wide and the probes at 25 and 75 hit
    // the middles.
    Frame f = Render(100, 100);
    EXPECT_EQ(f.AtPoint(25, 75), kRed);
    EXPECT_EQ(f.AtPoint(75, 75), kGreen);
    EXPECT_EQ(f.AtPoint(25, 25), kBlue);
    EXPECT_EQ(f.AtPoint(75, 25), kWhite);
}

TEST_F(SpriteTest, CutSpriteShowsOnlyItsPartAndColourTintsIt) {
    engine::GameObject& canvas = MakeCanvas();
    // The upper-right block: sheet rects count y down from the top row.
    engine::Image& image = AddImage(AddFull(canvas, "Picture"), {1, 1, 1, 1});
    image.sprite = engine::MakeSubSprite(QuadrantSheet(), {2, 0, 2, 2});
    ASSERT_TRUE(image.sprite);
    Frame green = Render(60, 60);
    // Checking the whole frame, not one probe, also catches neighbouring blocks bleeding in at the
    // edges of the cut.
    EXPECT_EQ(green.Count([](int, int, Rgba px) { return px != kGreen; }), 0);
    // The white block: tinting multiplies the colours, so white times red must come out as pure
    // red.
    image.sprite = engine::MakeSubSprite(QuadrantSheet(), {2, 2, 2, 2});
    image.color = {1, 0, 0, 1};
    Frame tinted = Render(60, 60);
    EXPECT_EQ(tinted.Count([](int, int, Rgba px) { return px != kRed; }), 0);
}

TEST_F(SpriteTest, WorldSpritesAreSeenThroughTheMainCamera) {
    engine::GameObject& cam = Camera(5);  // 10 units high on 200 px: 20 px per unit
    WorldSprite("Box", {0, 1, 0, 1}, {0, 0, 0});
    Frame centred = Render(200, 200);
    EXPECT_EQ(centred.Count([](int, int, Rgba px) { return px == kGreen; }), 20 * 20);
    EXPECT_EQ(centred.AtPoint(100, 100), kGreen);
    cam.SetPosition({2, 1, -10});  // the view moves right and up: the box goes left and down
    Frame moved = Render(200, 200);
    // 2 units right and 1 up at 20 px per unit move the box centre from (100, 100) to (60, 80).
    // The box spans only 10 px either side, so the old centre is background again.
    EXPECT_EQ(moved.AtPoint(100 - 40, 100 - 20), kGreen);
    EXPECT_EQ(moved.AtPoint(100, 100), kBlack);
}

TEST_F(SpriteTest, SortingOrderWinsOverHierarchyOrder) {
    Camera(5);
    // Front is created first, so by hierarchy order alone Back would be drawn over it and the
    // probe would be blue.
    WorldSprite("Front", {1, 0, 0, 1}, {0, 0, 0}).sortingOrder = 2;
    WorldSprite("Back", {0, 0, 1, 1}, {0, 0, 0}).sortingOrder = 1;
    EXPECT_EQ(Render(200, 200).AtPoint(100, 100), kRed);
}

TEST_F(SpriteTest, FlipMirrorsThePicture) {
    // Half of 1 unit, and the sheet's 4 pixels at 4 per unit are also 1 unit, so picture and frame
    // coincide and the quadrant probes work as for an image.
    Camera(0.5f);  // the sprite fills the square frame
    engine::GameObject& o = world.CreateObject("Picture");
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = engine::MakeSprite(QuadrantSheet());
    r.sprite->pixelsPerUnit = 4;
    Frame plain = Render(100, 100);
    EXPECT_EQ(plain.AtPoint(25, 75), kRed);
    r.flipX = true;
    Frame flipped = Render(100, 100);
    // Left and right have changed places: the upper left shows the former upper right, and the
    // lower left the former lower right.
    EXPECT_EQ(flipped.AtPoint(25, 75), kGreen);
    EXPECT_EQ(flipped.AtPoint(25, 25), kWhite);
    r.flipY = true;
    // flipX is still set, so both flips together make a half turn and the lower-right white lands
    // in the upper left.
    EXPECT_EQ(Render(100, 100).AtPoint(25, 75), kWhite);
}

TEST_F(SpriteTest, WithoutCameraWorldSpritesDrawNothing) {
    WorldSprite("Box", {0, 1, 0, 1}, {0, 0, 0});
    EXPECT_EQ(Render(100, 100).Count([](int, int, Rgba px) { return px != kBlack; }), 0);
}

TEST_F(SpriteTest, ParticlesDrawAsDotsWhereTheyAre) {
    Camera(5);
    engine::GameObject& o = world.CreateObject("Sparks");
    auto& effect = o.AddComponent<engine::ParticleEffect>();
    // Without steady emission or speed, only the burst exists and its particles stay on one spot.
    // Equal start and end sizes keep the dot's area independent of age.
    effect.emissionRate = 0;
    effect.burst = 5;
    effect.startSpeed = 0;
    effect.startSize = 1;  // 20 px across
    effect.endSize = 1;
    effect.startColor = effect.endColor = {1, 1, 0, 1};
    effect.lifetime = 10;
    effect.Play();
    // A step far shorter than the lifetime of 10, so the burst is still alive when drawn.
    effect.Simulate(0.01f);
    ASSERT_FALSE(effect.Particles().empty());
    Frame f = Render(200, 200);
    // Only exact yellow counts. The full disc is about 314 px, and the tolerance of 40 leaves room
    // for how its rim falls on the pixels.
    int yellow = f.Count([](int, int, Rgba px) { return px == Rgba{255, 255, 0, 255}; });
    // A dot 20 px across, every particle on the same spot.
    EXPECT_NEAR(yellow, 3.14159f * 10 * 10, 40);
    EXPECT_EQ(f.AtPoint(100, 100), (Rgba{255, 255, 0, 255}));
    // The particles had most of their lifetime left, so the empty frame shows that this call
    // removes live ones as well as stopping the effect.
    effect.Stop(true);
    EXPECT_EQ(Render(200, 200).Count([](int, int, Rgba px) { return px != kBlack; }), 0);
}

TEST_F(SpriteTest, EachSheetIsUploadedOnceAndFreedWhenGone) {
    engine::GameObject& canvas = MakeCanvas();
    auto sheet = QuadrantSheet();
    AddImage(AddRect(canvas, "A", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}), {1, 1, 1, 1}).sprite =
        engine::MakeSubSprite(sheet, {0, 0, 2, 2});
    engine::GameObject& b = AddRect(canvas, "B", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
    AddImage(b, {1, 1, 1, 1}).sprite = engine::MakeSubSprite(sheet, {2, 2, 2, 2});
    Render(50, 50);
    // The second frame would raise the count if sheets were uploaded per frame instead of once.
    Render(50, 50);
    EXPECT_EQ(video.TextureCount(), 1u);  // two sprites, one sheet
    EXPECT_EQ(list.textures.size(), 1u);

    engine::GameObject& c = AddFull(canvas, "C");
    // Only this image holds the solid sprite, so its sheet can go when C does.
    AddImage(c, {1, 1, 1, 1}).sprite = engine::MakeSolidSprite(2, 2, {0, 0, 1, 1});
    Render(50, 50);
    EXPECT_EQ(video.TextureCount(), 2u);

    world.Destroy(c);
    world.Destroy(b);
    // Destroyed objects must be flushed out before rendering, or C could still hold its sheet.
    world.FlushEndOfFrame();
    // Drops the test's own reference, leaving A's sprite to keep the quadrant sheet alive.
    sheet.reset();
    Render(50, 50);  // the solid sheet has nobody left; the quadrant one is held by A
    Render(50, 50);
    EXPECT_EQ(video.TextureCount(), 1u);
}

TEST_F(SpriteTest, TheSameSceneGivesTheSamePixelsEveryTime) {
    Camera(5);
    // Fractional positions, a 17 degree turn, partial alpha, a filled pie and text mix several
    // kinds of drawing in one frame, where small differences would show.
    WorldSprite("Box", {0.2f, 0.6f, 0.9f, 1}, {1.3f, -0.7f, 0}).Owner()->local().localEulerAngles =
        {0, 0, 17};
    engine::GameObject& canvas = MakeCanvas();
    engine::Image& pie = AddImage(
        AddRect(canvas, "Pie", {0.5f, 0.5f}, {0.5f, 0.5f}, {-40, 0}, {90, 70}), {1, 0.5f, 0, 0.8f});
    pie.type = engine::ImageType::Filled;
    pie.SetFillAmount(0.37f);
    AddImage(AddRect(canvas, "Picture", {0, 0}, {0, 0}, {40, 40}, {61, 47}), {1, 1, 1, 0.7f})
        .sprite = engine::MakeSprite(QuadrantSheet());
    engine::GameObject& label = AddRect(canvas, "Label", {0, 1}, {1, 1}, {0, -30}, {0, 60});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Déjà vu, 123!";
    text.fontSize = 27;
    text.color = {0.9f, 0.9f, 0.2f, 1};

    Frame first = Render(240, 160);
    // A fresh video draws the list left by the first Render, with no new layout, so the second
    // frame depends on the list alone and not on what the fixture's video had kept.
    platform::SdlVideo other;
    std::string error;
    // The size must match the first Render, since Frame equality compares width and height as well
    // as every byte.
    ASSERT_TRUE(other.Init({"", 240, 160, true, false}, error)) << error;
    other.Render(list);
    other.Present();
    Frame second;
    second.rgba = other.ReadPixels(second.width, second.height);
    // This one goes the other way: the same video as the first, but with layout and draw list made
    // anew.
    Frame third = Render(240, 160);

    EXPECT_TRUE(first == second);
    EXPECT_TRUE(first == third);
    // A frame worth comparing: more than the clear colour in it.
    EXPECT_GT(first.Count([](int, int, Rgba px) { return px != kBlack; }), 1000);
}

}  // namespace
}  // namespace rendertest
