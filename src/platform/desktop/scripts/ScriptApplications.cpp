/*
 * Maps between the application enum and its display name through one fixed table, so both
 * directions read the same pairs.
 */
#include "platform/desktop/scripts/ScriptApplications.h"

#include <array>
#include <utility>

#include "platform/desktop/scripts/AsciiCase.h"

namespace lanterra::desktop {

namespace {

constexpr std::array<std::pair<ScriptApplication, std::string_view>, 2> kApplications{{
    {ScriptApplication::finder, "Finder"},
    {ScriptApplication::systemEvents, "System Events"},
}};

}  // namespace

// A linear search over the table; "finder" or "SYSTEM EVENTS" match, while a name with extra
// spaces matches nothing.
std::optional<ScriptApplication> ScriptApplications::named(std::string_view name) {
    for (const auto& [application, applicationName] : kApplications)
        if (equalsIgnoringAsciiCase(name, applicationName)) return application;
    return std::nullopt;
}

std::string ScriptApplications::name(ScriptApplication application) {
    for (const auto& [candidate, applicationName] : kApplications)
        if (candidate == application) return std::string(applicationName);
    return {};
}

}  // namespace lanterra::desktop
