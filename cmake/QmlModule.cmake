# korvane_add_qml_module(TARGET URI uri QML_FILES file... SOURCES file...) builds a static QML module.
# Whoever links ${TARGET}plugin has the module compiled in, and needs no import path and no build tree.
function(korvane_add_qml_module target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "URI" "QML_FILES;SOURCES")

  # In the resources all files lie side by side, so that they see each other whichever folder they come from.
  foreach(file IN LISTS arg_QML_FILES)
    cmake_path(GET file FILENAME name)
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name})
    file(STRINGS ${file} singleton REGEX "^pragma Singleton")
    if(singleton)
      set_source_files_properties(${file} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
  endforeach()

  qt_add_library(${target} STATIC)
  # Views only bind and draw, so translating them to C++ would slow the build for no gain.
  set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
  string(REPLACE . / folder ${arg_URI})
  qt_add_qml_module(${target}
    URI ${arg_URI}
    VERSION 1.0
    RESOURCE_PREFIX /qt-project.org/imports
    OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml/${folder}
    IMPORT_PATH ${PROJECT_BINARY_DIR}/qml
    DEPENDENCIES QtQuick
    QML_FILES ${arg_QML_FILES}
    SOURCES ${arg_SOURCES}
  )
  target_link_libraries(${target} PUBLIC Qt6::Quick korvane_platform)
  target_link_libraries(${target}plugin INTERFACE ${target})

  # The generated registration code includes our headers by their bare names.
  foreach(file IN LISTS arg_SOURCES)
    cmake_path(GET file PARENT_PATH parent)
    target_include_directories(${target} PRIVATE ./${parent})
  endforeach()
endfunction()
