/*
 * Turns an exception caught around game code into one error line naming what was running. Both
 * reporters share the same formatting and let nothing escape.
 */
#include "engine/core/Reaction.h"

namespace engine {

namespace {

void writeFailure(Log& log, const std::string& who, const std::exception_ptr& error) {
    try {
        // Rethrown to recover its type; MissingReference must be caught before its base
        // std::exception to get the shorter wording.
        std::rethrow_exception(error);
    } catch (const MissingReference& e) {
        log.error("{} ended: {}", who, e.what());
    } catch (const std::exception& e) {
        log.error("{} ended by an error: {}", who, e.what());
    } catch (...) {
        log.error("{} ended by an unknown error", who);
    }
}

}  // namespace

void reportFailedReaction(const Component& component, std::string_view moment,
                          const std::exception_ptr& error) noexcept {
    // Building the path and text can itself throw, and an exception leaving a noexcept function
    // would terminate the program.
    try {
        writeFailure(component.log(),
                     component.object().path() + " " + component.type().name + " " + std::string(moment),
                     error);
    } catch (...) {
        // Out of memory while writing the line; the reaction has ended all the same.
    }
}

void reportFailedReaction(Engine& engine, std::string_view who, const std::exception_ptr& error) noexcept {
    try {
        writeFailure(engine.log(), std::string(who), error);
    } catch (...) {
    }
}

}  // namespace engine
