# Keeps the document layer free of widgets: the engine (schema documents, diagram
# objects, files, and the conversion and DDL libraries once they exist) must run in
# the command-line tool and the engine tests, which never build a window. Anything
# the user sees or answers goes through the document's callbacks instead.
#
#   cmake -DRAIZ=<source tree> -DWIDGETS=<Qt's QtWidgets include folder> -P camadas.cmake
#
# Fails, naming file and header, when a source file under src/model (any folder of it),
# src/saidas, src/conversion, src/physical, src/importacao or src/layout (their ui/ folders excepted) includes a header of
# Qt's widget module. The graphics-scene classes (scene, items, scene events) are
# the document's own drawing surface and are allowed.

cmake_minimum_required(VERSION 3.25)

if(NOT RAIZ OR NOT IS_DIRECTORY "${WIDGETS}")
  message(FATAL_ERROR "camadas.cmake: RAIZ and WIDGETS (the QtWidgets include folder) are needed")
endif()

# Allowed, file by file ("path:header"); none today.
set(EXCECOES)

# Every header of the widget module, by name, lower case ("qdialog", "qdialog.h").
file(GLOB _cabecalhos RELATIVE "${WIDGETS}" "${WIDGETS}/*")
set(WIDGET_HEADERS "")
foreach(_c IN LISTS _cabecalhos)
  string(TOLOWER "${_c}" _c)
  list(APPEND WIDGET_HEADERS "${_c}")
endforeach()

function(eh_de_widget cabecalho saida)
  string(TOLOWER "${cabecalho}" _c)
  set(_r FALSE)
  if(_c MATCHES "^qtwidgets/")
    set(_r TRUE)
    string(REGEX REPLACE "^qtwidgets/" "" _c "${_c}")
  elseif(_c IN_LIST WIDGET_HEADERS)
    set(_r TRUE)
  endif()
  string(REGEX REPLACE "\\.h$" "" _c "${_c}")
  # The scene and its items: QGraphicsScene, QGraphicsSceneMouseEvent, QGraphicsItem,
  # QGraphicsRectItem, QGraphicsObject ... but not the view or the graphics widgets.
  if(_c MATCHES "^qgraphicsscene" OR _c MATCHES "^qgraphics[a-z]*item$"
     OR _c STREQUAL "qgraphicsobject" OR _c STREQUAL "qabstractgraphicsshapeitem")
    if(NOT _c MATCHES "layoutitem$")
      set(_r FALSE)
    endif()
  endif()
  set(${saida} ${_r} PARENT_SCOPE)
endfunction()

set(_fontes "")
foreach(_pasta model saidas conversion physical importacao layout)
  file(GLOB_RECURSE _f RELATIVE "${RAIZ}" "${RAIZ}/src/${_pasta}/*.h" "${RAIZ}/src/${_pasta}/*.cpp")
  list(APPEND _fontes ${_f})
endforeach()
list(FILTER _fontes EXCLUDE REGEX "/ui/")
list(SORT _fontes)

set(_violacoes 0)
foreach(_arquivo IN LISTS _fontes)
  file(STRINGS "${RAIZ}/${_arquivo}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(_linha IN LISTS _includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" _cab "${_linha}")
    eh_de_widget("${_cab}" _widget)
    if(NOT _widget)
      continue()
    endif()
    get_filename_component(_nome "${_cab}" NAME)
    if("${_arquivo}:${_nome}" IN_LIST EXCECOES)
      continue()
    endif()
    message("${_arquivo}: includes widget header <${_cab}>")
    math(EXPR _violacoes "${_violacoes} + 1")
  endforeach()
endforeach()

list(LENGTH _fontes _n)
if(_violacoes GREATER 0)
  message(FATAL_ERROR "${_violacoes} widget include(s) in the document layer")
endif()
message("checked ${_n} files of the document layer: no widget headers")
