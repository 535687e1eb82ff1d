/*
 * Registers the label's fields under their names, with a table that maps alignment names to
 * numbers.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::describe(TypeBuilder<Text>& t) {
    // Each number must equal the position of its enumerator in Text::Alignment. The table is
    // static so that the address passed to field stays valid after describe returns.
    static const EnumInfo alignments{{{"UpperLeft", 0},
                                      {"UpperCenter", 1},
                                      {"UpperRight", 2},
                                      {"MiddleLeft", 3},
                                      {"MiddleCenter", 4},
                                      {"MiddleRight", 5},
                                      {"LowerLeft", 6},
                                      {"LowerCenter", 7},
                                      {"LowerRight", 8}}};
    t.name("Text")
        .field("text", &Text::text_)
        .field("fontSize", &Text::fontSize_)
        .field("color", &Text::color_)
        .field("alignment", &Text::alignment_, &alignments)
        .field("raycastTarget", &Text::raycastTarget_);
}

}  // namespace engine
