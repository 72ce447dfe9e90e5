#pragma once

#include <memory>

#include "platform/windows/Button.h"
#include "platform/windows/Image.h"
#include "platform/values/Url.h"

namespace lanterra {

// The About panel's logo: a borderless button showing only its image that
// opens the product's introduction page, with the pointing-hand cursor over
// it and a tooltip saying so.
class AboutLogoButton final : public platform::Button {
public:
    // Use make(): the button is its own target.
    AboutLogoButton(platform::Url introURL, const platform::Image& image);
    static std::shared_ptr<AboutLogoButton> make(platform::Url introURL, const platform::Image& image);

    const platform::Url& introURL() const { return introURL_; }

    void resetCursorRects() override;
    // Opens the introduction page with its default handler.
    void openIntroPage();

    bool performAction(const platform::Selector& action, platform::Object* sender) override;

private:
    const platform::Url introURL_;
};

}  // namespace lanterra
