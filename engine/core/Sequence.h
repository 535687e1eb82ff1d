#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Engine;
struct LifeToken;
struct SequenceState;

using SequenceId = std::uint64_t;

// The coroutine type of a timed sequence:
//   engine::Task Door::openSlowly() {
//       co_await engine::wait::seconds(2);
//       ...
//   }
// A Task awaited inside another runs as a step of the same sequence.
class [[nodiscard]] Task {
public:
    struct promise_type {
        SequenceState* sequence = nullptr;
        std::coroutine_handle<> continuation;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle handle() const { return handle_; }

    // Awaiting a Task runs it inside the awaiting sequence.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds };

struct SequenceState {
    SequenceId id = 0;
    Component* owner = nullptr;
    std::shared_ptr<const LifeToken> ownerToken;
    Engine* engine = nullptr;
    Task root;
    std::coroutine_handle<> current;  // the innermost running step
    WaitKind wait = WaitKind::None;
    double wakeAt = 0.0;
    std::uint64_t waitFrame = 0;  // never resumes in the frame it began waiting
    bool done = false;
    bool cancelled = false;
    bool running = false;
};

namespace wait {

struct Awaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Seconds of game time (scaled by the time scale); 0 resumes next frame.
inline Awaiter seconds(double s) {
    return {WaitKind::GameSeconds, s};
}
// Seconds of real time, unaffected by the time scale.
inline Awaiter realSeconds(double s) {
    return {WaitKind::RealSeconds, s};
}
inline Awaiter nextFrame() {
    return {WaitKind::NextFrame, 0.0};
}

}  // namespace wait

// Owns every running sequence and resumes them once a frame, in the order they were started.
class SequenceRunner {
public:
    explicit SequenceRunner(Engine& engine) : engine_(engine) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    SequenceId start(Component& owner, Task task);
    void stop(SequenceId id);
    void stopAll(const Component& owner);
    void resumeDue();
    std::size_t running() const;
    std::size_t runningFor(const Component& owner) const;

private:
    void end(SequenceState& s);
    void compact();

    Engine& engine_;
    std::vector<std::unique_ptr<SequenceState>> sequences_;
    SequenceId nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace engine
