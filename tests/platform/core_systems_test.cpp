// Looking systems up by type: the installed one, one derived from it, or one implementing an
// interface; none until one is installed.
#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace {

struct Service {
  virtual ~Service() = default;
  virtual int answer() const = 0;
};
struct Clock : pl::EngineSystem {};
struct LocalService final : pl::EngineSystem, Service {  // the interface is its second base
  int answer() const override { return 42; }
};
struct FastClock final : Clock {};

TEST(CoreSystems, FoundByTheirTypeABaseOrAnInterfaceAndOnlyOnceInstalled) {
  pl::Engine e;
  EXPECT_EQ(e.system<Service>(), nullptr) << "asked before any is installed";
  EXPECT_EQ(e.system<Clock>(), nullptr);
  LocalService& local = e.addSystem<LocalService>();
  ASSERT_EQ(e.system<Service>(), static_cast<Service*>(&local)) << "found once installed";
  EXPECT_EQ(e.system<Service>()->answer(), 42);
  EXPECT_EQ(e.system<LocalService>(), &local);
  EXPECT_EQ(e.system<Clock>(), nullptr);
  FastClock& fast = e.addSystem<FastClock>();
  EXPECT_EQ(e.system<Clock>(), &fast) << "a derived system answers for its base";
  EXPECT_EQ(e.system<Service>(), static_cast<Service*>(&local)) << "earlier answers stand";

  pl::Engine other;  // each engine has its own systems
  EXPECT_EQ(other.system<Service>(), nullptr);
  EXPECT_EQ(e.system<Service>(), static_cast<Service*>(&local));
}

}  // namespace
