# Installing the utility where a Linux desktop looks for things, and the
# Debian package made from that installation.
#
#   <prefix>/bin/lanterra
#   <prefix>/share/lanterra/            string tables, the tray icon theme, the
#                                       About logo and the README it opens
#   <prefix>/share/lanterra/translations/ the desktop windows' compiled translations
#   <prefix>/share/applications/<id>.desktop
#   <prefix>/share/icons/hicolor/<size>/apps/lanterra.{png,svg}
#   <prefix>/share/metainfo/<id>.metainfo.xml
#   <prefix>/share/man/man1/lanterra.1.gz
#   <prefix>/share/doc/lanterra/        README.md, copyright (the licence) and
#                                       changelog.gz
#   <prefix>/share/lintian/overrides/lanterra  what lintian reports that is meant
#
# <id> is the application id the program itself uses (ApplicationId.h).
# The program finds its resources from where it is installed
# (<prefix>/bin/../share/lanterra), so any prefix works.

include(GNUInstallDirs)

# The application id, read from the one place the program takes it from.
set(LANTERRA_APPLICATION_ID_HEADER ${PROJECT_SOURCE_DIR}/src/platform/desktop/services/system/ApplicationId.h)
file(STRINGS ${LANTERRA_APPLICATION_ID_HEADER} id_line REGEX "applicationId = \"")
if(NOT id_line MATCHES "applicationId = \"([a-z0-9.]+)\"")
  message(FATAL_ERROR "No application id in ${LANTERRA_APPLICATION_ID_HEADER}")
endif()
set(LANTERRA_APPLICATION_ID ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LANTERRA_APPLICATION_ID_HEADER})

# Set by scripts/package: the program is built to be installed by the Debian
# package, so it knows that the package manager updates it without looking
# into dpkg's database.
option(LANTERRA_DEBIAN_PACKAGE "Build the program for the Debian package" OFF)
if(LANTERRA_DEBIAN_PACKAGE)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/src/platform/desktop/services/system/InstallationKind.cpp
    PROPERTIES COMPILE_DEFINITIONS "LANTERRA_PACKAGED_PROGRAM_PATH=\"/usr/${CMAKE_INSTALL_BINDIR}/lanterra\"")
endif()

# The manual page and the changelog, compressed as Debian wants them: gzip's
# best compression, without a file name or time stamp inside.
set(LANTERRA_DOC_BUILD_DIR ${PROJECT_BINARY_DIR}/doc)
set(LANTERRA_COMPRESSED_DOCS)
foreach(pair "lanterra.1|${LANTERRA_RESOURCES_DIR}/lanterra.1" "changelog|${LANTERRA_RESOURCES_DIR}/debian/changelog")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 source)
  set(compressed ${LANTERRA_DOC_BUILD_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${LANTERRA_DOC_BUILD_DIR}
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${LANTERRA_DOC_BUILD_DIR}/${name}
                     COMMAND gzip -9nf ${LANTERRA_DOC_BUILD_DIR}/${name}
                     DEPENDS ${source} VERBATIM)
  list(APPEND LANTERRA_COMPRESSED_DOCS ${compressed})
endforeach()
add_custom_target(lanterra_docs DEPENDS ${LANTERRA_COMPRESSED_DOCS})
# Built with the program, so that installing after building it alone works.
add_dependencies(lanterra lanterra_docs)

install(TARGETS lanterra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped program (cmake --install --strip, and the package) also loses
# the compiler's version notes, as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/lanterra\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(DIRECTORY ${LANTERRA_RESOURCES_DIR}/strings ${LANTERRA_RESOURCES_DIR}/icons
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lanterra)
install(FILES ${LANTERRA_TRANSLATIONS} DESTINATION ${CMAKE_INSTALL_DATADIR}/lanterra/translations)
# The About panel's logo, and the README its logo opens as the introduction.
install(FILES ${LANTERRA_RESOURCES_DIR}/AppsLogo.png ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lanterra)
install(FILES ${LANTERRA_RESOURCES_DIR}/${LANTERRA_APPLICATION_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${LANTERRA_RESOURCES_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "lanterra.png" PATTERN "lanterra.svg")
install(FILES ${LANTERRA_RESOURCES_DIR}/${LANTERRA_APPLICATION_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${LANTERRA_DOC_BUILD_DIR}/lanterra.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# What lintian reports of the package that is meant so, and why.
install(FILES ${LANTERRA_RESOURCES_DIR}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME lanterra)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${LANTERRA_RESOURCES_DIR}/debian/copyright
              ${LANTERRA_DOC_BUILD_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lanterra)

# cpack -G DEB in the build folder makes lanterra_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lanterra)
set(CPACK_PACKAGE_VENDOR "The Lanterra developers")
# The project has no mail address of its own yet; "localhost" says so rather
# than borrowing a domain it does not own.
set(CPACK_PACKAGE_CONTACT "The Lanterra developers <lanterra@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quick access to network file shares from the system tray")
# dpkg shows the description as it stands: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Lanterra lists the mounted network shares in a tray menu, with a submenu to
walk each share's folders, mounts favourite servers in one click with the
password kept in the desktop's keyring, and can mount chosen servers when it
starts. It needs a system tray: on GNOME, the AppIndicator extension.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
# The libraries it links come from dpkg-shlibdeps. What it needs at run time
# without linking is named here:
# - a font with Japanese glyphs, since the menu's fixed texts are Japanese
#   (fontconfig's DejaVu alone shows them as boxes);
# - Qt's Wayland platform plugin (X11's is in libqt6gui6);
# - GIO's network backends and the FUSE bridge that gives mounted shares a
#   path (both bring gvfs itself).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-noto-cjk | fonts-ipafont-gothic | fonts-vlgothic | fonts-droid-fallback, qt6-wayland, \
gvfs-backends, gvfs-fuse, fuse3")
# A Secret Service keeps the passwords (recommended, not required, so that a
# desktop with its own is not given another's stack). KDE's wallet daemon (libkf5wallet-bin) serves the same
# interface, so a KDE machine is not given GNOME Keyring. Icons and Qt's own
# translations for its standard buttons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gnome-keyring | keepassxc | libkf5wallet-bin, adwaita-icon-theme, qt6-translations-l10n")
# Stock GNOME Shell has no tray; the extension gives it one. Only suggested:
# it depends on GNOME Shell, which a recommendation would install on every
# other desktop.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-shell-extension-appindicator")
# The program without its debugging symbols.
set(CPACK_STRIP_FILES ON)
include(CPack)
