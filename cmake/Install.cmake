# What `cmake --install` puts where, and the .deb that cpack builds from it.
include(GNUInstallDirs)

# The desktop entry and the AppStream data, named and filled in with the
# application's id (FORMULAS_APP_ID, set with the project).
foreach(kind desktop metainfo.xml)
  configure_file(data/formulas.${kind}.in ${CMAKE_BINARY_DIR}/data/${FORMULAS_APP_ID}.${kind} @ONLY)
endforeach()

# Manual pages and the changelog go in compressed, as Debian's policy asks:
# gzip -9n, no name or time stamp, so the same sources give the same bytes.
set(FORMULAS_COMPRESSED)
foreach(source data/formulas-cli.1 data/formulas.1 data/changelog)
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed
    COMMAND sh -c "gzip -9n -c '${PROJECT_SOURCE_DIR}/${source}' > '${compressed}'"
    DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND FORMULAS_COMPRESSED ${compressed})
endforeach()
add_custom_target(compressed_documents ALL DEPENDS ${FORMULAS_COMPRESSED})

install(TARGETS formulas-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(FORMULAS_CLI_TWIN)
  install(TARGETS formulas-cli-steps RUNTIME DESTINATION ${FORMULAS_STEPS_MODULE_DIR})
  install(FILES data/formulas.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME formulas)
endif()
install(FILES ${CMAKE_BINARY_DIR}/compressed/formulas-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
install(FILES ${CMAKE_BINARY_DIR}/compressed/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Where bash-completion looks (pkg-config --variable=completionsdir
# bash-completion gives /usr/share/bash-completion/completions).
install(FILES data/formulas-cli.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME formulas-cli)

if(FORMULAS_BUILD_GUI)
  install(TARGETS formulas RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS formulas-steps LIBRARY DESTINATION ${FORMULAS_STEPS_MODULE_DIR})
  install(FILES ${CMAKE_BINARY_DIR}/compressed/formulas.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_BINARY_DIR}/data/${FORMULAS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/data/${FORMULAS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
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
# There is no mail address for the project: the reserved .invalid domain
# says so rather than pointing at someone else's.
set(CPACK_PACKAGE_CONTACT "formulas developers <formulas@formulas.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for the formulas of abridged multiplication")
# The extended description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Formulas evaluates the seven identities of abridged multiplication for two
numbers A and B: the square and the cube of a sum and of a difference, the
difference of squares, and the sum and the difference of cubes.
.
Each formula is computed as its identity is written, in 80-bit extended
precision, and the answer is shown with a sentence naming the formula. The
window is in Russian. The command-line companion formulas-cli runs the same
calculations for scripts, one at a time or a stream of them.")
set(CPACK_STRIP_FILES ON)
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
  # Qt's own texts (the fields' menu, OK) in the user's language; without
  # them they are English and the program works the same.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()
include(CPack)
