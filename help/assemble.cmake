# Makes one help document:
#   cmake -DOUTPUT=<file.html> -DPARTS=<opening.html>|<part.html>|... -P assemble.cmake
# The opening holds the document's <h1> title and its first paragraphs; each part holds sections
# (<h2>) and topics (<h3>), each heading written as <hN><a name="...">Text</a></hN>. The contents
# list that follows the opening links every heading of the parts, in their order.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" parts "${PARTS}")
list(POP_FRONT parts opening)
file(READ ${opening} head)
if(NOT head MATCHES "<h1>([^<]+)</h1>")
  message(FATAL_ERROR "${opening}: no <h1> title")
endif()
set(title "${CMAKE_MATCH_1}")

set(heading "<h([23])><a name=\"([^\"]+)\">([^<]+)</a></h[23]>")
set(body "")
set(contents "")
set(anchors "")
set(open_section FALSE)
foreach(part IN LISTS parts)
  file(READ ${part} text)
  string(APPEND body "${text}")
  string(REGEX MATCHALL "${heading}" found "${text}")
  foreach(h IN LISTS found)
    string(REGEX MATCH "${heading}" h "${h}")
    set(level ${CMAKE_MATCH_1})
    set(anchor ${CMAKE_MATCH_2})
    set(text_of ${CMAKE_MATCH_3})
    if(anchor IN_LIST anchors)
      message(FATAL_ERROR "${part}: the anchor ${anchor} is used twice")
    endif()
    list(APPEND anchors ${anchor})
    if(level STREQUAL "2")
      if(open_section)
        string(APPEND contents "</ul></li>\n")
      endif()
      string(APPEND contents "<li><a href=\"#${anchor}\">${text_of}</a><ul>\n")
      set(open_section TRUE)
    else()
      string(APPEND contents "<li><a href=\"#${anchor}\">${text_of}</a></li>\n")
    endif()
  endforeach()
endforeach()
if(open_section)
  string(APPEND contents "</ul></li>\n")
endif()

file(WRITE ${OUTPUT} "<!DOCTYPE html>
<html>
<head>
<meta charset=\"utf-8\">
<title>${title}</title>
<style>
body { font-family: sans-serif; }
h1 { color: #14223c; }
h2 { color: #14223c; margin-top: 24px; }
h3 { color: #a0141c; margin-top: 18px; }
p.range { margin-left: 16px; }
.path { white-space: nowrap; }
td, th { padding: 2px 8px; }
</style>
</head>
<body>
${head}
<h2><a name=\"contents\">Contents</a></h2>
<ul>
${contents}</ul>
${body}</body>
</html>
")
