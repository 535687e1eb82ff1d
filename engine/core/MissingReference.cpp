/*
 * Builds the messages for the three ways game code can reach something that is not there; callers
 * throw the returned exception.
 */
#include "engine/core/MissingReference.h"

#include "engine/core/ComponentType.h"

namespace engine {

MissingReference MissingReference::emptyReference(const std::type_info& target) {
    return MissingReference("empty reference to " + readableTypeName(target));
}

MissingReference MissingReference::noComponent(std::string_view type, std::string_view objectPath) {
    return MissingReference("no " + std::string(type) + " on " + std::string(objectPath));
}

// The index is signed so a negative one prints as given: "index -1 outside an array of 3".
MissingReference MissingReference::badIndex(long long index, std::size_t size) {
    return MissingReference("index " + std::to_string(index) + " outside an array of " +
                            std::to_string(size));
}

}  // namespace engine
