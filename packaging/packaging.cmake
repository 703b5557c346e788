# Installation of the three programs with their desktop entries, icons, AppStream metadata and
# the type of setup files, and the Debian package built from it with `cpack -G DEB`.
include(GNUInstallDirs)

set(pado_packaging_dir ${CMAKE_CURRENT_LIST_DIR})

# Installs packaging/<file> into <destination> compressed as Debian wants manual pages and
# changelogs: gzip at its best, with no name or time stamp in the header, so that every build
# gives the same bytes. The project's version is filled in first (@PROJECT_VERSION@).
find_program(PADO_GZIP gzip REQUIRED)
set(pado_gzipped "")
function(pado_install_gzipped file destination)
  get_filename_component(name ${file} NAME)
  set(plain ${CMAKE_BINARY_DIR}/packaging/${name})
  configure_file(${pado_packaging_dir}/${file} ${plain} @ONLY)
  add_custom_command(OUTPUT ${plain}.gz
                     COMMAND ${PADO_GZIP} -9 -n -k -f ${plain}
                     DEPENDS ${plain}
                     VERBATIM)
  install(FILES ${plain}.gz DESTINATION ${destination})
  set(pado_gzipped ${pado_gzipped} ${plain}.gz PARENT_SCOPE)
endfunction()

# Each program installs with its desktop entry and icons; the help documents and pictures are
# compiled into the programs.
foreach(program ${PADO_PROGRAMS})
  string(SUBSTRING ${program} 0 1 initial)
  string(SUBSTRING ${program} 1 -1 rest)
  string(TOUPPER ${initial} initial)
  set(id io.github.pado.${initial}${rest})

  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${pado_packaging_dir}/${id}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(DIRECTORY ${pado_packaging_dir}/icons/hicolor
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
          FILES_MATCHING PATTERN "${id}.png" PATTERN "${id}.svg")
  pado_install_gzipped(man/${program}.1 ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The command line tool has no window and so no desktop entry.
install(TARGETS pado-stg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
pado_install_gzipped(man/pado-stg.1 ${CMAKE_INSTALL_MANDIR}/man1)

# What Debian wants of every package: its copyright and its changelog, in the folder named after
# the package (not the project's DOCDIR, which is spelt "Pado").
install(FILES ${pado_packaging_dir}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pado)
pado_install_gzipped(changelog ${CMAKE_INSTALL_DATAROOTDIR}/doc/pado)
add_custom_target(pado_documents ALL DEPENDS ${pado_gzipped})

install(FILES ${pado_packaging_dir}/io.github.pado.Pado.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Setup files as a type of their own, which every desktop entry opens and pado by default: the
# two games' files cannot be told apart, and pado asks which game when the folder does not say.
install(FILES ${pado_packaging_dir}/io.github.pado.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME io.github.pado.xml)
install(FILES ${pado_packaging_dir}/mimeapps.list DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(PADO_PACKAGE_MAINTAINER "Pado maintainers <pado@example.org>"
    CACHE STRING "Maintainer line of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pado)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pado")
set(CPACK_PACKAGE_CONTACT ${PADO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "car setup editor for NASCAR Racing and IndyCar Racing II")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PADO_PACKAGE_MAINTAINER})
# A tool for players, not a game: Debian's section "games" is for games, installed in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, Qt's, found by dpkg-shlibdeps (package dpkg-dev), and SQLite's,
# which the history of setups loads when it is first opened (history/sqlitelibrary.h).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsqlite3-0 (>= 3.37)")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The long description below the summary; "." parts paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Pado edits the car setup files (*.stg) of the racing simulations NASCAR
Racing and IndyCar Racing II, also when they run under DOSBox. Every value
of a setup is a drop-down choice; two setups stand side by side, can be
saved, printed, exported to text or PDF, and printed as a comparison.
.
Three programs: pado, a start window that opens either editor; braxo, the
NASCAR Racing editor alone; torvek, the IndyCar Racing II editor alone.")

include(CPack)
