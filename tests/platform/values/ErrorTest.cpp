#include "platform/values/Error.h"

#include <gtest/gtest.h>

namespace lanterra::platform {
namespace {

TEST(ErrorTest, FullDescriptionNamesEverything) {
    const Error plain{"NSCocoaErrorDomain", 260, "The file doesn\xE2\x80\x99t exist.", {}};
    EXPECT_EQ(plain.fullDescription(),
              "Error Domain=NSCocoaErrorDomain Code=260 \"The file doesn\xE2\x80\x99t exist.\"");

    const Error detailed{"NSPOSIXErrorDomain", -13, "Permission denied",
                         {{"NSFilePath", "/Volumes/Share/x"}, {"NSUnderlyingError", "EACCES"}}};
    EXPECT_EQ(detailed.fullDescription(),
              "Error Domain=NSPOSIXErrorDomain Code=-13 \"Permission denied\" "
              "UserInfo={NSFilePath=/Volumes/Share/x, NSUnderlyingError=EACCES}");
}

}  // namespace
}  // namespace lanterra::platform
