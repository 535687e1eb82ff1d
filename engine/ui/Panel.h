#pragma once

#include "engine/ui/Image.h"

namespace engine {

// A backdrop: an image that groups the controls laid out on it.
class Panel : public Image {
public:
    static void describe(TypeBuilder<Panel>& t) { t.name("Panel").inherits<Image>(); }
};

}  // namespace engine
