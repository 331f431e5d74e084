// The 2D rigid body under the engine's fixed 50 Hz step: gravity and its
// scale, forces that act for one step only, bodies that code moves, and
// body types that do not fall.
#include "platform/Engine.h"
#include "platform/components/BoxCollider.h"
#include "platform/components/Rigidbody2D.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class Rigidbody : public ::testing::Test {
 protected:
  void SetUp() override { Physics2D::attach(engine); }
  Rigidbody2D& body(const char* name, Vec3 at, float mass = 1, float gravityScale = 1) {
    GameObject& o = engine.createObject(name);
    o.setPosition(at);
    o.addComponent<BoxCollider>().size = {40, 40};
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.mass = mass;
    rb.gravityScale = gravityScale;
    return rb;
  }
  // Frames of 1/50 s: one physics step each.
  Engine engine{std::make_unique<FixedStepClock>(1.0 / 50.0)};
};

TEST_F(Rigidbody, FallsUnderGravityByItsScaleAndOnlyWhenDynamic) {
  struct Case {
    const char* name;
    float gravityScale;
    Rigidbody2D::BodyType type;
    bool falls;
  } cases[] = {
      {"plain", 1, Rigidbody2D::BodyType::Dynamic, true},
      {"floating", 0, Rigidbody2D::BodyType::Dynamic, false},
      {"kinematic", 1, Rigidbody2D::BodyType::Kinematic, false},
      {"static", 1, Rigidbody2D::BodyType::Static, false},
  };
  std::vector<Rigidbody2D*> bodies;
  float x = 0;
  for (const Case& c : cases) {
    Rigidbody2D& rb = body(c.name, {x += 200, 0, 0}, 1, c.gravityScale);
    rb.bodyType = c.type;
    bodies.push_back(&rb);
  }
  for (int i = 0; i < 51; ++i) engine.runFrame();  // the first frame starts them; then 1 s
  for (size_t i = 0; i < bodies.size(); ++i) {
    const float y = bodies[i]->gameObject().position().y;
    SCOPED_TRACE(cases[i].name);
    if (cases[i].falls) {
      // About g t² / 2 = 490 units after one second (semi-implicit Euler is a little ahead).
      EXPECT_LT(y, -450);
      EXPECT_GT(y, -540);
    } else {
      EXPECT_EQ(y, 0);
    }
  }
}

TEST_F(Rigidbody, AForceActsForOneStepAndHeavierBodiesGainLess) {
  Rigidbody2D& light = body("light", {0, 0, 0}, 1, 0);
  Rigidbody2D& heavy = body("heavy", {0, 300, 0}, 4, 0);
  engine.runFrame();
  light.addForce({500, 0});
  heavy.addForce({250, 0});
  heavy.addForce({250, 0});  // forces before one step add up
  EXPECT_EQ(heavy.pendingForce().x, 500);
  engine.runFrame();
  EXPECT_EQ(light.pendingForce().x, 0);
  // v = F / m × 1/50 s
  EXPECT_NEAR(light.velocity().x, 10, 0.01);
  EXPECT_NEAR(heavy.velocity().x, 2.5, 0.01);
  const float after = light.gameObject().position().x;
  engine.runFrame();
  EXPECT_NEAR(light.velocity().x, 10, 0.01);  // no force any more, no drag: it coasts
  EXPECT_GT(light.gameObject().position().x, after);
}

TEST_F(Rigidbody, AnObjectMovedByCodeTakesItsBodyAlong) {
  Rigidbody2D& rb = body("moved", {0, 0, 5}, 1, 0);
  engine.runFrame();
  rb.gameObject().setPosition({100, 200, 5});
  engine.runFrame();
  EXPECT_NEAR(rb.gameObject().position().x, 100, 0.01);
  EXPECT_NEAR(rb.gameObject().position().y, 200, 0.01);
  EXPECT_EQ(rb.gameObject().position().z, 5);  // depth is the object's own
}

TEST_F(Rigidbody, ADestroyedBodyLeavesTheWorld) {
  Rigidbody2D& rb = body("gone", {0, 0, 0});
  engine.runFrame();
  engine.destroy(rb.gameObject());
  engine.runFrame();
  engine.runFrame();  // steps without the body; nothing refers to it
  SUCCEED();
}

}  // namespace
