#include "game/state/GameConstants.h"
