# Precompiled Qt headers for the program's libraries: most of a source file's compile time goes
# to reading Qt's headers again. On unless the compiler runs through ccache,
# whose cached objects would then depend on a precompiled header of each build folder.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(_wh_pch_default OFF)
else()
  set(_wh_pch_default ON)
endif()
option(WRENHOLLOW_PCH "Precompile Qt's headers" ${_wh_pch_default})

set(WH_PCH_Core <QObject> <QString> <QStringList> <QList> <QHash> <QVariant> <QTimer> <QPointer> <QDir>
                <QFile> <QUrl> <functional> <memory> <optional> <vector>)
set(WH_PCH_Gui <QColor> <QFont> <QIcon> <QImage> <QPainter> <QPixmap>)
set(WH_PCH_Widgets <QApplication> <QWidget>)

# The Qt modules TARGET links, through our libraries too.
function(_wh_qt_modules target out)
  set(_modules)
  set(_todo ${target})
  set(_seen)
  while(_todo)
    list(POP_FRONT _todo _t)
    if(_t IN_LIST _seen OR NOT TARGET ${_t})
      continue()
    endif()
    list(APPEND _seen ${_t})
    if(_t MATCHES "^Qt6::(.*)$")
      list(APPEND _modules ${CMAKE_MATCH_1})
      continue()
    endif()
    get_target_property(_links ${_t} LINK_LIBRARIES)
    get_target_property(_interface ${_t} INTERFACE_LINK_LIBRARIES)
    foreach(_l IN LISTS _links _interface)
      if(_l)
        list(APPEND _todo ${_l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${_modules} PARENT_SCOPE)
endfunction()

# wh_precompile(TARGET FILES): Qt's headers for the modules TARGET links, precompiled for it
# when it serves FILES source files or more: each precompiled header takes as long as a few
# files and about 170 MB of disk.
function(wh_precompile target files)
  if(NOT WRENHOLLOW_PCH OR files LESS 8)
    return()
  endif()
  _wh_qt_modules(${target} _modules)
  set(_headers ${WH_PCH_Core})
  foreach(_module Gui Widgets)
    if(_module IN_LIST _modules)
      list(APPEND _headers ${WH_PCH_${_module}})
    endif()
  endforeach()
  target_precompile_headers(${target} PRIVATE ${_headers})
endfunction()
