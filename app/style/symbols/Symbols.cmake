# Every symbol that a view may name, the Bootstrap icon that draws it, and for some a second icon as a badge.
set(symbols
  "arrow.clockwise                  arrow-clockwise"
  "arrow.clockwise.circle.fill      arrow-repeat"
  "arrow.down                       arrow-down"
  "arrow.up                         arrow-up"
  "arrow.up.right.square            box-arrow-up-right"
  "arrow.uturn.backward.circle      arrow-counterclockwise"
  "book.closed                      journal-text"
  "checkmark                        check-lg"
  "checkmark.circle.fill            check-circle-fill"
  "chevron.right                    chevron-right"
  "chevron.up.chevron.down          chevron-expand"
  "clock.arrow.circlepath           clock-history"
  "doc                              file-earmark"
  "doc.on.doc                       files"
  "doc.text                         file-earmark-text"
  "doc.text.magnifyingglass         file-earmark-text       search"
  "exclamationmark.magnifyingglass  file-earmark-text       exclamation-circle"
  "exclamationmark.triangle         exclamation-triangle"
  "exclamationmark.triangle.fill    exclamation-triangle-fill"
  "eye                              eye"
  "folder                           folder2"
  "folder.badge.minus               folder-minus"
  "folder.badge.plus                folder-plus"
  "folder.badge.questionmark        folder2                 question-circle"
  "folder.fill                      folder-fill"
  "hand.raised.fill                 hand-index-thumb-fill"
  "info.circle                      info-circle"
  "list.number                      list-ol"
  "lock.shield                      shield-lock"
  "minus.circle                     dash-circle"
  "photo                            image"
  "photo.stack                      images"
  "plus                             plus-lg"
  "questionmark.circle              question-circle"
  "slider.horizontal.3              sliders"
  "sparkles                         stars"
  "tablecells                       table"
  "trash                            trash3"
)

find_path(BOOTSTRAP_ICONS_DIR check-lg.svg PATH_SUFFIXES share/bootstrap-icons/svg REQUIRED)

set(symbol_files)
foreach(row IN LISTS symbols)
  separate_arguments(icons UNIX_COMMAND ${row})
  list(POP_FRONT icons name)
  foreach(icon IN LISTS icons)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/symbols/${name}.svg)
    configure_file(${BOOTSTRAP_ICONS_DIR}/${icon}.svg ${file} COPYONLY)
    list(APPEND symbol_files ${file})
    string(APPEND name -badge)
  endforeach()
endforeach()
qt_add_resources(korvane_style symbols PREFIX / BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${symbol_files})

install(FILES ${BOOTSTRAP_ICONS_DIR}/../../doc/bootstrap-icons/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/licenses RENAME BootstrapIcons.txt)
