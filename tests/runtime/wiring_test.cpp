// Needs, hooks and the wiring that names what a graph left empty.
#include "runtime/wiring.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace vorn {
namespace {

struct Service {
  int calls = 0;
};

struct Deps {
  Need<Service> service;
  Hook<int(int)> twice;
  Maybe<Service> spare;
};

template <class T>
concept BuildsWithoutTheHook = requires(Service& s) { T{.service = s}; };
template <class T>
concept BuildsWithoutTheNeed = requires(Hook<int(int)> h, Maybe<Service> m) { T{.twice = h, .spare = m}; };

// A dependency struct that leaves out a need or a hook does not build; none of them has a default.
static_assert(!BuildsWithoutTheHook<Deps>);
static_assert(!BuildsWithoutTheNeed<Deps>);
static_assert(!std::is_default_constructible_v<Need<Service>>);
static_assert(!std::is_default_constructible_v<Hook<void()>>);
static_assert(!std::is_default_constructible_v<Maybe<Service>>);
// An absence is only made by Wiring::none.
static_assert(!std::is_default_constructible_v<Absent>);
static_assert(!std::is_constructible_v<Absent, Slot>);
static_assert(!std::is_constructible_v<Hook<void()>, std::nullptr_t>);

TEST(WiringTest, GivenDependenciesAreUsedAndAbsentOnesAreNamedWithTheirReason) {
  Wiring wiring;
  Service service;
  Deps given{.service = service, .twice = [](int n) { return 2 * n; }, .spare = service};
  EXPECT_EQ(&given.service.get(), &service);
  ASSERT_TRUE(given.twice);
  EXPECT_EQ(given.twice(21), 42);
  ASSERT_TRUE(given.spare);
  EXPECT_EQ(given.spare.get(), &service);

  Deps bare{.service = service,
            .twice = wiring.none(Slot::selfUpdate, "no updater"),
            .spare = wiring.none(Slot::serviceAgent, "no agents")};
  EXPECT_FALSE(bare.twice);
  EXPECT_EQ(bare.twice.absentSlot(), Slot::selfUpdate);
  EXPECT_FALSE(bare.spare);
  EXPECT_EQ(bare.spare.get(), nullptr);
  // Calling what was left empty is a programming error, never a quiet no-op.
  EXPECT_THROW(bare.twice(1), std::logic_error);
  EXPECT_THROW((void)bare.spare->calls, std::logic_error);

  // A slot named again keeps its first reason; the listing is in the order they were left.
  (void)wiring.none(Slot::selfUpdate, "another reason");
  EXPECT_EQ(wiring.listing(), "selfUpdate: no updater\nserviceAgent: no agents\n");
  EXPECT_TRUE(wiring.isEmpty(Slot::serviceAgent));
  EXPECT_FALSE(wiring.isEmpty(Slot::signIn));
}

TEST(WiringTest, AGivenFunctionOrObjectMustHoldOne) {
  std::function<void()> empty;
  EXPECT_THROW(Hook<void()>{empty}, std::logic_error);
  EXPECT_THROW(Maybe<Service>{std::shared_ptr<Service>()}, std::logic_error);
  auto shared = std::make_shared<Service>();
  Maybe<Service> held(shared);
  EXPECT_EQ(held.shared(), shared);
  held->calls = 3;
  EXPECT_EQ(shared->calls, 3);
}

}  // namespace
}  // namespace vorn
