# `make package` (cpack -G DEB in the build folder): one .deb of everything
# installed, its library dependencies computed by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brivane-organizer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Brivane Organizer developers")
set(CPACK_PACKAGE_CONTACT "Brivane Organizer developers <maintainers@brivane-organizer.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal organizer with agenda, alarms, contacts and notes")
set(CPACK_PACKAGE_DESCRIPTION
    "Brivane Organizer keeps an agenda of one-shot, yearly, monthly and weekly
tasks, an address book with groups, notes and a to-do list in one SQLite
archive file, beside the program or in a folder that several computers share.
It sits in the tray and reminds of what falls due: an alarm rings at each
task's start time, the day's tasks are announced at start and at midnight,
and important tasks are announced days ahead.

The package also holds brivane-agenda, which prints the tasks of a day in a
terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads the archive's SQL driver as a plug-in, which dpkg-shlibdeps cannot
# see; Wayland desktops and some picture formats want plug-ins too.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
