#include "engine/core/Reaction.h"

namespace engine {

void reportFailedReaction(const Component& component, std::string_view moment, const std::exception_ptr& error) noexcept {
    try {
        const std::string who = component.object().path() + " " + component.type().name + " " + std::string(moment);
        try {
            std::rethrow_exception(error);
        } catch (const MissingReference& e) {
            component.log().error("{} ended: {}", who, e.what());
        } catch (const std::exception& e) {
            component.log().error("{} ended by an error: {}", who, e.what());
        } catch (...) {
            component.log().error("{} ended by an unknown error", who);
        }
    } catch (...) {
        // Out of memory while writing the line; the reaction has ended all the same.
    }
}

}  // namespace engine
