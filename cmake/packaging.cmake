# The Debian package, made by CPack from the install rules: in a release build,
# `cpack -G DEB` writes zuruvar_<version>_<architecture>.deb. The name, version
# and maker come from res/app_info.cmake.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZURUVAR_EXECUTABLE})
set(CPACK_PACKAGE_VERSION ${ZURUVAR_VERSION})
set(CPACK_PACKAGE_VENDOR ${ZURUVAR_COMPANY})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${ZURUVAR_SUMMARY_ENGLISH})
set(CPACK_PACKAGE_DESCRIPTION
    "While you type or paste, ${ZURUVAR_TITLE} counts the characters, letters, digits,
spaces, words and lines of the text in its window and shows the six figures
above it. Each window is independent; the program reads and writes no files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZURUVAR_COMPANY} <${ZURUVAR_CONTACT_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps adds the Qt 6 libraries the executable links; the windows ask
# for fonts that these two packages stand in for (Calibri and Arial), and Qt's
# own texts come in Spanish from its translations. X11 is the program's own
# platform (XWayland on Wayland desktops); Qt's Wayland plugin serves sessions
# with no X server at all.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-crosextra-carlito, fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
