/*
 * Runs timed sequences as coroutines and resumes them when their wait is over. start runs a task
 * up to its first wait, and resumeDue continues those that are due; each wait stores its condition
 * and the innermost step in the SequenceState that nested tasks share. A finished step hands
 * control to the task awaiting it, while the outermost one marks the sequence done. Ending a
 * sequence that is running only sets flags: its frames are freed once control is back in the
 * runner, and finished entries leave the list when no resume is under way.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Reaction.h"

#include <algorithm>

namespace engine {

std::coroutine_handle<> Task::promise_type::Final::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A step that failed ends the whole sequence: the awaiting one does not go on.
    const bool failed = p.sequence && p.sequence->done;
    if (p.continuation && !failed) {
        if (p.sequence) p.sequence->current = p.continuation;
        return p.continuation;
    }
    // Control returns to whoever called resume(), which sees done and frees the frames.
    if (p.sequence) p.sequence->done = true;
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
    // A failing sequence ends; the error never reaches the player.
    if (sequence) {
        sequence->done = true;
        reportFailedReaction(*sequence->owner, "sequence", std::current_exception());
    }
}

std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.sequence = parent.promise().sequence;
    child.continuation = parent;
    if (child.sequence) child.sequence->current = handle_;
    // Returning the child's handle starts it at once, without nesting another resume() call on the
    // stack.
    return handle_;
}

void wait::Awaiter::await_suspend(Task::Handle h) const noexcept {
    SequenceState* s = h.promise().sequence;
    if (!s) return;
    const Time& t = s->engine->time();
    s->current = h;
    s->wait = kind;
    s->waitFrame = t.frameCount();
    // At game time 10, a wait of 2 seconds gives 12; resumeDue continues on the first later frame
    // that reaches it.
    if (kind == WaitKind::GameSeconds) s->wakeAt = t.time() + seconds;
    if (kind == WaitKind::RealSeconds) s->wakeAt = t.realtimeSinceStartup() + seconds;
}

SequenceRunner::~SequenceRunner() {
    sequences_.clear();
}

SequenceId SequenceRunner::start(Component& owner, Task task) {
    if (!task.valid()) return 0;
    auto state = std::make_unique<SequenceState>();
    state->id = nextId_++;
    state->owner = &owner;
    state->ownerToken = owner.lifeToken();
    state->engine = &engine_;
    state->root = std::move(task);
    state->root.handle().promise().sequence = state.get();
    state->current = state->root.handle();
    SequenceState& s = *state;
    sequences_.push_back(std::move(state));

    // The first part may itself start sequences; the raised depth keeps their compact() from
    // erasing entries in use.
    ++resumeDepth_;
    s.running = true;
    Engine::GameCodeScope gameCode(engine_);
    s.current.resume();
    s.running = false;
    --resumeDepth_;
    // Copied now, since compact() may free the state.
    const SequenceId id = s.id;
    if (s.done || s.cancelled) end(s);
    compact();
    return id;
}

void SequenceRunner::end(SequenceState& s) {
    s.done = true;
    // A coroutine must not be destroyed while it executes, so for a running one the caller of
    // resume() calls end() again afterwards.
    if (!s.running) s.root = Task();  // frees the coroutine frames now
}

void SequenceRunner::stop(SequenceId id) {
    for (auto& s : sequences_) {
        if (s->id == id && !s->done) {
            s->cancelled = true;
            end(*s);
        }
    }
}

void SequenceRunner::stopAll(const Component& owner) {
    for (auto& s : sequences_) {
        if (s->owner == &owner && !s->done) {
            s->cancelled = true;
            end(*s);
        }
    }
}

void SequenceRunner::resumeDue() {
    const Time& t = engine_.time();
    ++resumeDepth_;
    // Sequences started while resuming wait at least one frame, so a plain index loop is safe.
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        SequenceState& s = *sequences_[i];
        if (s.done) continue;
        // The token is tested first because owner may already be freed; only a live owner is
        // followed.
        if (!s.ownerToken->alive || !s.owner->object().activeInHierarchy()) {
            end(s);
            continue;
        }
        // A wait begun in frame 7 can resume in frame 8 at the earliest, even one of 0 seconds.
        if (t.frameCount() <= s.waitFrame) continue;
        const bool due = s.wait == WaitKind::NextFrame || s.wait == WaitKind::None ||
                         (s.wait == WaitKind::GameSeconds && t.time() >= s.wakeAt - 1e-9) ||
                         (s.wait == WaitKind::RealSeconds && t.realtimeSinceStartup() >= s.wakeAt - 1e-9);
        if (!due) continue;
        s.wait = WaitKind::None;
        s.running = true;
        sequences_[i]->current.resume();
        sequences_[i]->running = false;
        if (sequences_[i]->done || sequences_[i]->cancelled) end(*sequences_[i]);
    }
    --resumeDepth_;
    compact();
}

void SequenceRunner::compact() {
    // Erasing now would shift the entries under the index loop in resumeDue.
    if (resumeDepth_ > 0) return;
    std::erase_if(sequences_, [](const std::unique_ptr<SequenceState>& s) { return s->done; });
}

std::size_t SequenceRunner::running() const {
    return static_cast<std::size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](const auto& s) { return !s->done; }));
}

std::size_t SequenceRunner::runningFor(const Component& owner) const {
    return static_cast<std::size_t>(std::count_if(
        sequences_.begin(), sequences_.end(), [&](const auto& s) { return !s->done && s->owner == &owner; }));
}

}  // namespace engine
