#pragma once

#include "engine/core/Component.h"

// Kept so scenes that carry it still load; it has no behaviour.
class Animatio : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Animatio>& t);
};
