# Writes the package's copyright file: Korvane's own terms, then the licence of each work that the build embeds.
# Included by CMakeLists.txt with OUTPUT, JSON_LICENSE, ICONS_LICENSE and FONT_LICENSE (empty without the font).

# A licence text as the body of a paragraph: every line indented, blank lines as " ."
function(licence_body file out)
  file(STRINGS ${file} lines ENCODING UTF-8)
  set(body "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" stripped)
    if(stripped STREQUAL "")
      string(APPEND body " .\n")
    else()
      string(APPEND body " ${line}\n")
    endif()
  endforeach()
  set(${out} "${body}" PARENT_SCOPE)
endfunction()

# The text of a licence, from a Debian copyright file or a plain licence file: what follows "License: NAME"
# up to the next paragraph, or the whole file.
function(licence_from file name out)
  file(READ ${file} text)
  string(REGEX MATCH "\nLicense: ${name}\n([^\n]+\n)+" paragraph "${text}")
  if(paragraph)
    string(REGEX REPLACE "^\nLicense: ${name}\n" "" paragraph "${paragraph}")
    set(${out} "${paragraph}" PARENT_SCOPE)
  else()
    licence_body(${file} body)
    set(${out} "${body}" PARENT_SCOPE)
  endif()
endfunction()

licence_from(${JSON_LICENSE} Expat json_text)
licence_from(${ICONS_LICENSE} MIT icons_text)

set(holders "The Korvane maintainers (Korvane's own code and documents)
           2013-2022 Niels Lohmann, 2009 Florian Loitsch, 2008-2009 Bjoern Hoehrmann (nlohmann/json)
           2019-2021 The Bootstrap Authors (Bootstrap Icons)")
set(licences "none and Expat and MIT")
set(embedded " - nlohmann/json, the JSON library, compiled into both programs: Expat.
 - Bootstrap Icons, the few that the window draws, in its resources: MIT.")
if(FONT_LICENSE)
  string(APPEND holders "\n           2023 Vercel, in collaboration with basement.studio (Geist)")
  string(APPEND licences " and OFL-1.1")
  string(APPEND embedded "\n - Geist SemiBold, the title font, in the window's resources: OFL-1.1.")
endif()

set(text "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Korvane

Files: *
Copyright: ${holders}
License: ${licences}
Comment: Korvane's own code is under no licence. The programs embed these works, each under its own
 licence, and no other:
${embedded}

Files: usr/share/metainfo/*
Copyright: The Korvane maintainers
License: FSFAP
Comment: What software centres show of Korvane, which they gather only under terms such as these.

License: none
 No licence is granted for Korvane's own code and documents. All rights are
 reserved by their owner.

License: FSFAP
 Copying and distribution of this file, with or without modification, are
 permitted in any medium without royalty provided the copyright notice and
 this notice are preserved. This file is offered as-is, without any warranty.

License: Expat
${json_text}
License: MIT
${icons_text}")

if(FONT_LICENSE)
  licence_body(${FONT_LICENSE} font_text)
  string(APPEND text "
License: OFL-1.1
${font_text}")
endif()

file(WRITE ${OUTPUT} "${text}")
