#pragma once

#include <memory>

#include "permissions/ConnectPermissionKind.h"
#include "platform/windows/Button.h"
#include "platform/windows/TextField.h"
#include "platform/windows/View.h"

namespace lanterra {

// One row of the system access window for one permission: a coloured status
// dot, the permission's title and a two-line explanation, a short status
// word, and the button that asks for it. The window wires the button and
// tells the row whether its permission is granted.
class PermissionRowView final : public platform::View {
public:
    // Lengths in points.
    static constexpr double rowHeight = 64;
    static constexpr double buttonWidth = 138;
    static constexpr double statusWidth = 48;
    // The status label, an 8-point gap and the button.
    static constexpr double rightColumnWidth = 194;
    // The height a container reserves per row.
    static constexpr double preferredHeight = 64;

    // A row `width` wide and rowHeight high at (0, 0), laid out for that
    // width. The button has no target or action yet.
    static std::shared_ptr<PermissionRowView> make(ConnectPermissionKind kind, double width);

    // Places the five subviews for a row `width` wide; the row's own frame
    // stays as it is.
    void layoutSubviews(double width);
    // Green dot, the granted text and a disabled button; or a red dot, the
    // missing text in red and an enabled button.
    void updateStatus(bool granted);

    const ConnectPermissionKind kind;
    const std::shared_ptr<platform::View> statusDot;
    const std::shared_ptr<platform::TextField> titleLabel;
    const std::shared_ptr<platform::TextField> detailLabel;
    const std::shared_ptr<platform::TextField> statusLabel;
    const std::shared_ptr<platform::Button> requestButton;

    // Use make(): the subviews are added once the row is owned.
    PermissionRowView(ConnectPermissionKind kind, double width);
};

}  // namespace lanterra
