// The desktop's Connect to Server dialog against the contract every
// implementation keeps, typed into and clicked as a user would.

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "platform/desktop/connect/ConnectToServerPresenter.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/EventLoop.h"
#include "support/contracts/ConnectToServerRequestsContract.h"

namespace lanterra::desktop {
namespace {

struct DesktopConnectToServerRequestsTraits {
    class Subject {
    public:
        platform::ConnectToServerRequests& requests() { return presenter_; }
        void connect(const std::string& typed) {
            presenter_.show();
            ConnectToServerDialog* dialog = presenter_.dialog();
            ASSERT_NE(dialog, nullptr);
            dialog->addressField()->clear();
            QTest::keyClicks(dialog->addressField(), QString::fromStdString(typed));
            QTest::mouseClick(dialog->connectButton(), Qt::LeftButton);
        }
        std::vector<std::string> mountedWithoutTheProgram() { return mounted_; }
        // The dialog remembers the addresses that mounted.
        size_t connectsToldMounted() {
            auto stored = platform_.standardUserDefaults().object(RecentServers::defaultsKey);
            if (!stored) return 0;
            const auto* servers = stored->as<platform::Array>();
            return servers ? servers->size() : 0;
        }
        bool deliverUntil(const std::function<bool()>& condition) {
            testsupport::drainPostedEvents();
            return condition();
        }

    private:
        headless::HeadlessPlatform platform_;  // its settings stand in for the file
        std::vector<std::string> mounted_;
        ConnectToServerPresenter presenter_{platform_.standardUserDefaults(),
                                            [this](const platform::ServerAddress& address, std::function<void()>) {
                                                mounted_.push_back(address.shareUrl().string());
                                            }};
    };
    static std::unique_ptr<Subject> make() { return std::make_unique<Subject>(); }
};

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, ConnectToServerRequestsContract,
                               desktop::DesktopConnectToServerRequestsTraits);
}  // namespace lanterra::testsupport
