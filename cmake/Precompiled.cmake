# Precompiled headers: the heavy outside headers (the standard library, Qt, Cairo, Boost, GoogleTest) are parsed
# once per target instead of once per source file. Each kind adds to the one before it; a target takes the kind
# that matches what it links, so that no target precompiles a header it cannot reach.
set(MIVORA_PCH_STD
    <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <functional> <map> <memory> <mutex> <optional>
    <string> <utility> <vector>)
set(MIVORA_PCH_CORE ${MIVORA_PCH_STD}
    <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QString> <QStringList> <QtGlobal>)
set(MIVORA_PCH_GUI ${MIVORA_PCH_CORE} <QImage> <cairo.h>)
set(MIVORA_PCH_PROGRAM ${MIVORA_PCH_GUI} <boost/signals2/signal.hpp>)
set(MIVORA_PCH_WIDGETS ${MIVORA_PCH_PROGRAM} <QDialog> <QWidget>)

# A unity build already parses those headers once per batch, and a precompiled header of several hundred
# megabytes per target then costs more than it saves; so they are the default only when unity builds are off.
if(MIVORA_UNITY)
  option(MIVORA_PCH "Precompile the heavy outside headers" OFF)
else()
  option(MIVORA_PCH "Precompile the heavy outside headers" ON)
endif()

# mivora_precompile(target KIND [TEST]): KIND is STD, CORE, GUI, PROGRAM or WIDGETS; TEST adds GoogleTest.
function(mivora_precompile target kind)
  if(NOT MIVORA_PCH)
    return()
  endif()
  set(headers ${MIVORA_PCH_${kind}})
  if("TEST" IN_LIST ARGN)
    list(APPEND headers <gmock/gmock.h> <gtest/gtest.h>)
    if(NOT kind STREQUAL "STD")
      list(APPEND headers <QTemporaryDir>)
    endif()
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
