#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace lanterra::platform {

// Work that may block (a directory listing, a stat, an icon looked up by
// path on a share that no longer answers) runs here, off the main thread;
// its result comes back through the main queue.
class BackgroundWork {
public:
    // What a piece of work gives back, opaque to the queue.
    using Result = std::shared_ptr<const void>;
    using Work = std::function<Result()>;
    using Completion = std::function<void(const Result&)>;

    virtual ~BackgroundWork() = default;

    // Runs `work` off the main thread, then `completion` with its result on
    // the main thread. While work under the same `key` is still pending, it
    // is not started again: `completion` waits for that work's result (so a
    // key names one piece of work and the type of its result). Work
    // that never returns holds one worker until it does; nothing waits for
    // it on the main thread.
    virtual void run(const std::string& key, Work work, Completion completion) = 0;

    // The same with a typed result: `work` returns a T, `completion` gets it.
    // Work that throws has no result, and its completion is not called.
    template <class T>
    void run(const std::string& key, std::function<T()> work, std::function<void(const T&)> completion) {
        run(
            key, [work = std::move(work)]() -> Result { return std::make_shared<const T>(work()); },
            [completion = std::move(completion)](const Result& result) {
                if (result && completion) completion(*std::static_pointer_cast<const T>(result));
            });
    }
};

}  // namespace lanterra::platform
