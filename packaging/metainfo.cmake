# Writes the metadata that software centres list Korvane by: the README's first paragraph as the description
# and, where SCREENSHOT_URL names where the README's picture of the window is published, that picture with its
# text. Included by CMakeLists.txt, or run with -P, with SOURCE (the tree), VERSION, RELEASE_DATE, SCREENSHOT_URL
# and OUTPUT.

function(xml_text text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${SOURCE}/README.md readme)
string(REGEX MATCH "^# [^\n]+\n\n([^\n]+\n)+" paragraph "${readme}")
string(REGEX REPLACE "^# [^\n]+\n\n" "" paragraph "${paragraph}")
string(STRIP "${paragraph}" paragraph)
string(REPLACE "\n" " " paragraph "${paragraph}")
xml_text("${paragraph}" DESCRIPTION)

set(SCREENSHOTS "")
if(SCREENSHOT_URL)
  string(REGEX MATCH "\n!\\[([^]\n]+)\\]\\(docs/window.png\\)" picture "${readme}")
  xml_text("${CMAKE_MATCH_1}" caption)
  xml_text("${SCREENSHOT_URL}" url)
  set(SCREENSHOTS "
  <screenshots>
    <screenshot type=\"default\">
      <caption>${caption}</caption>
      <image>${url}</image>
    </screenshot>
  </screenshots>")
endif()

get_filename_component(here ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
configure_file(${here}/tech.brisal.app.korvane.metainfo.xml.in ${OUTPUT} @ONLY)
