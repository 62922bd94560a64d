# What `cmake --install` puts where, and the .deb that cpack builds from it.
include(GNUInstallDirs)

set(FORMULAS_APP_ID org.formulas.Formulas)

install(TARGETS formulas-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/formulas-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
# Where bash-completion looks (pkg-config --variable=completionsdir
# bash-completion gives /usr/share/bash-completion/completions).
install(FILES data/formulas-cli.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME formulas-cli)

if(FORMULAS_BUILD_GUI)
  install(TARGETS formulas RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES data/formulas.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES data/${FORMULAS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES data/${FORMULAS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES app/icons/formulas-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${FORMULAS_APP_ID}.png)
  endforeach()
  install(FILES app/icons/formulas.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${FORMULAS_APP_ID}.svg)
endif()

set(CPACK_PACKAGE_NAME formulas)
set(CPACK_PACKAGE_VENDOR "formulas")
set(CPACK_PACKAGE_CONTACT "formulas developers <formulas@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Calculator for the formulas of abridged multiplication")
set(CPACK_PACKAGE_INSTALL_DIRECTORY formulas)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# dpkg-shlibdeps finds the libraries the binaries link (the C and C++
# runtimes, Qt 6, MPFR where the portable backend is built in); the rest is
# what they load at run time: the X11 platform plugin and the fonts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(FORMULAS_BUILD_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wine, fonts-comic-neue, fonts-dejavu-extra")
endif()
include(CPack)
