#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/runtime/MainQueue.h"
#include "platform/runtime/ObserverRegistration.h"

namespace lanterra::platform {

// The observers of one notification, for the implementations of the layer
// to share: each is a block delivered through the main queue, in the order
// registered, for as long as its registration lives. The registrations
// may outlive the list.
class ObserverList {
public:
    ObserverList();

    std::unique_ptr<ObserverRegistration> add(Block block);
    // Queues one delivery per observer on `queue`. An observer removed
    // before its delivery runs does not hear it.
    void post(MainQueue& queue);
    std::size_t count() const;

private:
    struct Observers {
        std::uint64_t nextId = 1;
        std::map<std::uint64_t, Block> blocks;
    };
    std::shared_ptr<Observers> observers_;
};

}  // namespace lanterra::platform
