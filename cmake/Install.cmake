# Installing the utility where a Linux desktop looks for things, and the
# Debian package made from that installation.
#
#   <prefix>/bin/lanterra
#   <prefix>/share/lanterra/            string tables, the tray icon theme, the
#                                       About logo and the README it opens
#   <prefix>/share/lanterra/translations/ the desktop windows' compiled translations
#   <prefix>/share/applications/lanterra.desktop
#   <prefix>/share/icons/hicolor/<size>/apps/lanterra.{png,svg}
#   <prefix>/share/metainfo/lanterra.metainfo.xml
#   <prefix>/share/doc/lanterra/README.md
#
# The program finds its resources from where it is installed
# (<prefix>/bin/../share/lanterra), so any prefix works.

include(GNUInstallDirs)

install(TARGETS lanterra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${LANTERRA_RESOURCES_DIR}/strings ${LANTERRA_RESOURCES_DIR}/icons
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lanterra)
install(FILES ${LANTERRA_TRANSLATIONS} DESTINATION ${CMAKE_INSTALL_DATADIR}/lanterra/translations)
# The About panel's logo, and the README its logo opens as the introduction.
install(FILES ${LANTERRA_RESOURCES_DIR}/AppsLogo.png ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lanterra)
install(FILES ${LANTERRA_RESOURCES_DIR}/lanterra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${LANTERRA_RESOURCES_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "lanterra.png" PATTERN "lanterra.svg")
install(FILES ${LANTERRA_RESOURCES_DIR}/lanterra.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lanterra)

# cpack -G DEB in the build folder makes lanterra_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lanterra)
set(CPACK_PACKAGE_VENDOR "The Lanterra developers")
set(CPACK_PACKAGE_CONTACT "The Lanterra developers <lanterra@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quick access to network file shares from the system tray")
set(CPACK_PACKAGE_DESCRIPTION
    "Lanterra lists the mounted network shares in a tray menu, with a submenu to walk each share's folders, \
mounts favourite servers in one click with the password kept in the desktop's keyring, and can mount \
chosen servers when it starts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
# The libraries it links come from dpkg-shlibdeps; what it uses at run time
# without linking is named here: Qt's platform plugins, GIO's SMB/AFP backends
# and the FUSE bridge that gives mounted shares a path, and a Secret Service
# for the passwords.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, gvfs, gvfs-backends, gvfs-fuse, fuse3, xdg-utils, gnome-keyring | keepassxc")
# The program without its debugging symbols.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-dejavu-core, adwaita-icon-theme, qt6-translations-l10n")
include(CPack)
