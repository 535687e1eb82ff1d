// Must not compile: instantiate could not copy this component.
// refused: a component type must be copy-constructible
#include "engine/core/Component.h"

#include <memory>

class Owning : public engine::Component {
public:
    std::unique_ptr<int> resource;
};

const engine::ComponentType& owningType = engine::typeOf<Owning>();
