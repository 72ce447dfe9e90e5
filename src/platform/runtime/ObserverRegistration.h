#pragma once

namespace lanterra::platform {

// A registration for a notification: it lasts as long as this object does,
// and destroying it removes it (a delivery already queued then does not run).
class ObserverRegistration {
public:
    virtual ~ObserverRegistration() = default;
};

}  // namespace lanterra::platform
