/*
 * Checks that a component name belongs to the first type registered under it: repeating that type
 * succeeds, another type is refused with an error, and a different name then works.
 */
#include "engine/data/ComponentRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace Engine {
namespace first {
// Shares its simple name with the class below, so only the namespace tells them apart.
class Store : public Component {};
}  // namespace first
namespace second {
class Store : public Component {};
}  // namespace second

namespace {

TEST(ComponentRegistry, ASecondTypeUnderATakenNameIsRefusedAndTheFirstKeepsIt) {
    LogCapture log;
    ASSERT_TRUE(ComponentRegistry::Register<first::Store>("RegistryTestStore"));
    EXPECT_TRUE(
        ComponentRegistry::Register<first::Store>("RegistryTestStore"));  // the same type again is fine
    EXPECT_FALSE(ComponentRegistry::Register<second::Store>("RegistryTestStore"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"RegistryTestStore\" is already registered"));
    // The refusal returns before anything is stored, so the first record must be intact.
    const ComponentType* type = ComponentRegistry::Find("RegistryTestStore");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->type, std::type_index(typeid(first::Store)));
    EXPECT_TRUE(ComponentRegistry::Register<second::Store>("RegistryTestStore2"));
}

}  // namespace
}  // namespace Engine
