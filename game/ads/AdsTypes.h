#pragma once

namespace engine {
class TypeRegistry;
}

// Adds the rewarded-video controller.
void registerAdsTypes(engine::TypeRegistry& registry);
