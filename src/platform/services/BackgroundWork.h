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
    //
    // Work in one `lane` (the volume it reads, say) runs one piece at a
    // time, in the order asked for, and work in other lanes does not wait
    // for it: a volume that stops answering holds one worker however many
    // of its folders are asked for. An empty lane is a lane of its own.
    virtual void run(const std::string& key, const std::string& lane, Work work, Completion completion) = 0;

    // Gives up on the work of `lane` (the volume being ejected, which may
    // not answer): work not started yet never starts, work running is left
    // to end on its own and its result is dropped, and no completion of
    // either is called. The lane is free at once, and a new request under
    // the key of abandoned work starts that work afresh.
    virtual void abandonLane(const std::string& lane) = 0;

    // Work in a lane of its own.
    void run(const std::string& key, Work work, Completion completion) {
        run(key, std::string(), std::move(work), std::move(completion));
    }

    // The same with a typed result: `work` returns a T, `completion` gets it.
    // Work that throws has no result, and its completion is not called.
    template <class T>
    void run(const std::string& key, const std::string& lane, std::function<T()> work,
             std::function<void(const T&)> completion) {
        run(
            key, lane, [work = std::move(work)]() -> Result { return std::make_shared<const T>(work()); },
            [completion = std::move(completion)](const Result& result) {
                if (result && completion) completion(*std::static_pointer_cast<const T>(result));
            });
    }

    template <class T>
    void run(const std::string& key, std::function<T()> work, std::function<void(const T&)> completion) {
        run<T>(key, std::string(), std::move(work), std::move(completion));
    }
};

}  // namespace lanterra::platform
