#pragma once

#include <memory>
#include <string>

namespace lanterra::platform {

// The name of an action, such as "openFile:" (takes the sender) or "quit".
using Selector = std::string;

// The root object class: anything that can be the target of an action.
// Targets are held weakly by whoever sends them actions.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    // Performs `action` sent by `sender` (which may be null). Answers false
    // when this object does not respond to the action.
    virtual bool performAction(const Selector& action, Object* sender) {
        (void)action;
        (void)sender;
        return false;
    }
};

}  // namespace lanterra::platform
