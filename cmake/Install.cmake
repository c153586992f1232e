# The install in the standard layout, with what a desktop shows of the game: its menu entry,
# icons, AppStream metadata, manual page and licence. The Debian package is made from it.
#   cmake --install build/release --prefix DIR --strip
#   cd build/release && cpack -G DEB          (scripts/package-test tries the package)

set(FIZZY_APP_ID ${FIZZY_PACKAGE_NAME})  # the name of the entry, the icon and the metadata
set(FIZZY_RELEASE_DATE 2027-01-04)       # of PROJECT_VERSION, for the metadata's release list
set(FIZZY_SHARE ${CMAKE_INSTALL_DATADIR})
find_program(GZIP gzip REQUIRED)

install(TARGETS fizzylab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${FIZZY_SHARE}/fizzylab)

configure_file(${CMAKE_SOURCE_DIR}/data/fizzylab.desktop.in
               ${CMAKE_BINARY_DIR}/desktop/${FIZZY_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/data/fizzylab.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${FIZZY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${FIZZY_APP_ID}.desktop
        DESTINATION ${FIZZY_SHARE}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${FIZZY_APP_ID}.metainfo.xml
        DESTINATION ${FIZZY_SHARE}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${FIZZY_SHARE}/doc/fizzylab
        RENAME copyright)
set(FIZZY_MAINTAINER "The Fizzy Lab developers <fizzylab@example.org>" CACHE STRING
    "Maintainer named in the Debian package and its changelog")
configure_file(${CMAKE_SOURCE_DIR}/data/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND ${GZIP} -9nkf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${FIZZY_SHARE}/doc/fizzylab)

# The icon: the SVG as it is, and PNGs drawn from it at build time for desktops that want them.
set(FIZZY_ICON ${CMAKE_SOURCE_DIR}/content/art/app-icon.svg)
install(FILES ${FIZZY_ICON} DESTINATION ${FIZZY_SHARE}/icons/hicolor/scalable/apps
        RENAME ${FIZZY_APP_ID}.svg)
set(FIZZY_ICON_PNGS)
foreach(size 48 64 128 256)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${FIZZY_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND iconpng ${FIZZY_ICON} ${size} ${png}
    DEPENDS iconpng ${FIZZY_ICON}
    COMMENT "Drawing the ${size} x ${size} icon"
    VERBATIM)
  list(APPEND FIZZY_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${FIZZY_SHARE}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${FIZZY_ICON_PNGS})

# The manual page (section 6, games) is the game's own --help, with the sections of
# data/fizzylab.h2m, so that it never tells another story than the program. help2man reads the
# help through a stand-in named fizzylab that gives every option's description the two spaces
# help2man looks for (--screenshot-dir DIR has one).
find_program(HELP2MAN help2man REQUIRED)
set(FIZZY_MAN ${CMAKE_BINARY_DIR}/man/fizzylab.6)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/man/bin/fizzylab CONTENT
"#!/bin/sh
ASAN_OPTIONS=detect_leaks=0 '$<TARGET_FILE:fizzylab>' \"$@\" |
  sed -E 's/^(  --[a-z-]+ [A-Z]+) ([a-z])/\\1  \\2/'
" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
  WORLD_EXECUTE)
add_custom_command(OUTPUT ${FIZZY_MAN}.gz
  COMMAND ${HELP2MAN} --no-info --section=6 --version-string=${PROJECT_VERSION}
          "--name=a science lab for young children"
          --include=${CMAKE_SOURCE_DIR}/data/fizzylab.h2m --output=${FIZZY_MAN}
          ${CMAKE_BINARY_DIR}/man/bin/fizzylab
  COMMAND ${GZIP} -9nf ${FIZZY_MAN}
  DEPENDS fizzylab ${CMAKE_BINARY_DIR}/man/bin/fizzylab ${CMAKE_SOURCE_DIR}/data/fizzylab.h2m
  COMMENT "Writing the manual page"
  VERBATIM)
add_custom_target(manual ALL DEPENDS ${FIZZY_MAN}.gz)
install(FILES ${FIZZY_MAN}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package: the install under /usr, depending on the Debian packages of the libraries
# the program links (dpkg-shlibdeps finds them) and on the font it draws its text with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fizzylab)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Fizzy Lab developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colourful science experiments for young children")
set(CPACK_PACKAGE_DESCRIPTION
    "Fizzy Lab is a science lab for children from three to seven. The child\n\
picks one of six experiments from a carousel (a balloon blown up by vinegar\n\
and baking soda, a rainbow of coloured layers, a lemon battery, a bottle\n\
boat, a baking-soda volcano and walking water) and performs it by dragging\n\
pictured items onto their places. A pointing hand shows every step, so that\n\
no reading is needed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FIZZY_MAINTAINER})
# Debian files games that install in /usr/games under "games"; this one keeps the standard
# layout (bin/) and stands with the children's learning games.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${FIZZY_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
