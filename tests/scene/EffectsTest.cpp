// The scene effects: the pulsing alpha of flashRed in single precision, the
// spin of Rotate, and the push of Explosion away from a touch that begins.
#include "platform/Engine.h"
#include "platform/InputState.h"
#include "platform/PointerRouter.h"
#include "platform/components/Camera.h"
#include "platform/components/Rigidbody2D.h"
#include "platform/components/SpriteRenderer.h"
#include "scene/Effects.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.createObject("camera").addComponent<Camera>();
    engine.hooks().deliverInput = [this](std::vector<InputEvent>& events) { router.deliver(events); };
    Physics2D::attach(engine);
  }
  void pointer(PointerPhase phase, Vec2 at) {
    InputEvent e;
    e.pointer.phase = phase;
    e.pointer.screen = at;
    engine.queueInput(e);
  }
  Engine engine{std::make_unique<FixedStepClock>(1.0 / 50.0)};  // one physics step a frame
  PointerRouter router;
};

TEST_F(Effects, FlashRedTurnsAfterItsTwentyFirstStepFromHalfAlpha) {
  GameObject& o = engine.createObject("hint");
  SpriteRenderer& sprite = o.addComponent<SpriteRenderer>();
  sprite.color = {1, 0, 0, 0.5f};
  flashRed& flash = o.addComponent<flashRed>();
  engine.runFrame();  // starts (no step runs before a behaviour has started)
  ASSERT_EQ(flash.sp.get(), &sprite);
  // The first frame's step already ran once the behaviour had started.
  std::vector<float> alphas{sprite.color.a};
  for (int i = 0; i < 30; ++i) {
    engine.runFrame();
    alphas.push_back(sprite.color.a);
  }
  const size_t first = size_t(std::round((0.5f - alphas[0]) / 0.01f));  // steps already taken
  const auto afterSteps = [&](size_t n) { return alphas[n - first]; };
  EXPECT_GT(afterSteps(20), 0.3f);
  EXPECT_LT(afterSteps(20), 0.31f);
  EXPECT_NEAR(afterSteps(21), 0.29f, 0.001f);
  EXPECT_GT(afterSteps(22), afterSteps(21));
  EXPECT_GT(afterSteps(25), afterSteps(22));
  EXPECT_GT(flash.spd, 0);
}

TEST_F(Effects, FlashRedAboveTheUpperLimitOnlyFlickers) {
  GameObject& o = engine.createObject("bright");
  SpriteRenderer& sprite = o.addComponent<SpriteRenderer>();
  sprite.color = {1, 1, 1, 0.9f};
  o.addComponent<flashRed>();
  for (int i = 0; i < 40; ++i) {
    engine.runFrame();
    EXPECT_GE(sprite.color.a, 0.889f);
    EXPECT_LE(sprite.color.a, 0.9f);
  }
}

TEST_F(Effects, RotateTurnsFiftyDegreesPerSecond) {
  Engine sixty{std::make_unique<FixedStepClock>(1.0 / 60.0)};
  GameObject& star = sixty.createObject("star");
  star.setLocalRotation(10);
  star.addComponent<Rotate>();
  sixty.runFrame();  // starts; its first turn is in this frame
  const float start = star.localRotation();
  for (int i = 0; i < 60; ++i) sixty.runFrame();
  EXPECT_NEAR(star.localRotation() - start, 50, 0.01);
}

TEST(ExplosionForce, FallsOffLinearlyToTheRadius) {
  struct Case {
    Vec2 body;
    float expected;  // size of the force for Power × 100 = 300, radius 2
  } cases[] = {
      {{1, 0}, 150}, {{0, -1}, 150}, {{0.5f, 0}, 225}, {{2, 0}, 0}, {{3, 0}, 0}, {{0, 0}, 0},
  };
  for (const Case& c : cases) {
    const Vec2 f = Explosion::explosionForce(c.body, 300, {0, 0}, 2);
    EXPECT_NEAR(std::hypot(f.x, f.y), c.expected, 1e-3) << c.body.x << ", " << c.body.y;
    if (c.expected > 0) {
      EXPECT_GT(f.x * c.body.x + f.y * c.body.y, 0);  // away from the point
    }
  }
}

TEST_F(Effects, ATouchPushesOnlyInTheStepsAfterItBegan) {
  // Two blocks 1 and 2 units to the right of the touch point, no gravity.
  Camera* camera = Camera::main();
  const Vec3 touch = camera->screenToWorld({360, 640}, 10);
  std::vector<Rigidbody2D*> bodies;
  for (float dx : {1.0f, 2.0f}) {
    GameObject& o = engine.createObject("block");
    o.setPosition({touch.x + dx, touch.y, 0});
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.gravityScale = 0;
    auto& e = o.addComponent<Explosion>();
    e.Power = 3;
    e.Radius = 2;
    bodies.push_back(&rb);
  }
  engine.runFrame();
  pointer(PointerPhase::Down, {360, 640});
  engine.runFrame();  // the press is delivered after this frame's step
  EXPECT_EQ(bodies[0]->velocity().x, 0);
  engine.runFrame();  // the step that follows the press: half of 300 on the near block
  EXPECT_NEAR(bodies[0]->velocity().x, 150.0f / 50, 1e-3);
  EXPECT_EQ(bodies[1]->velocity().x, 0);
  const float once = bodies[0]->velocity().x;
  for (int i = 0; i < 5; ++i) engine.runFrame();  // held: no new push
  EXPECT_NEAR(bodies[0]->velocity().x, once, 1e-4);
  pointer(PointerPhase::Up, {360, 640});
  engine.runFrame();
}

}  // namespace
