/*
 * Constructs a directory submenu by handing its title on to the platform menu.
 */
#include "app/DirectoryMenu.h"

#include <utility>

namespace lanterra {

DirectoryMenu::DirectoryMenu(std::string title) : platform::Menu(std::move(title)) {}

}  // namespace lanterra
