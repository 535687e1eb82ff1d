#pragma once

// The UI names pictures with the graphics layer's sprite assets.
#include "engine/graphics/Sprite.h"
