# Precompiled headers shared among targets. Most of a compile here is parsing the same standard,
# GoogleTest and Qt headers again; each kind of target below parses them once per tree, in an
# owner target made in the folder whose options it shares (tests/ compiles at -O0, src/ at the
# build type's level), and every other target of that kind reuses the owner's header.
#
# A reused header is only taken where the compiler finds its options and macros the same as the
# owner's (GCC checks); where they differ GCC warns (-Winvalid-pch) and reads the headers as text,
# so a mismatch costs time, never the build.
option(VORN_PCH "Share precompiled standard, GoogleTest and Qt headers among targets" ON)

set(VORN_PCH_STD <algorithm> <array> <chrono> <cstdint> <functional> <map> <memory> <optional>
  <set> <string> <string_view> <unordered_map> <utility> <variant> <vector>)
set(VORN_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)
# Qt Core, Gui, Qml and Quick only: their headers test no module macro (QT_WIDGETS_LIB, ...), which
# differ between targets. QtTest's do, so it stays out.
set(VORN_PCH_QT <QObject> <QString> <QStringList> <QVariant> <QVariantMap> <QVariantList> <QPointer>
  <QColor> <QDateTime> <QFont> <QImage> <QTimer> <QAbstractListModel> <QGuiApplication>
  <QAccessible> <QKeyEvent> <QPainter> <QQmlEngine> <QQmlComponent> <QQuickItem> <QQuickWindow>)

# An owner of one kind (core, qt, core_tests or qt_tests), made in the calling folder.
function(vorn_pch_owner kind)
  if(NOT VORN_PCH)
    return()
  endif()
  set(name vorn_pch_${kind})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Generated: owns the precompiled headers of its kind.\n")
  add_library(${name} STATIC ${source})
  # The warnings' options too: -Wpedantic takes away macros (__cpp_runtime_arrays) GCC checks.
  vorn_warnings(${name})
  set(headers ${VORN_PCH_STD})
  if(kind MATCHES "tests$")
    list(APPEND headers ${VORN_PCH_TEST})
    target_link_libraries(${name} PRIVATE GTest::gmock GTest::gtest)
  endif()
  if(kind MATCHES "^qt")
    list(APPEND headers ${VORN_PCH_QT})
    # As the UI's targets: the bridge's QT_NO_KEYWORDS reaches them all.
    target_link_libraries(${name} PRIVATE Qt6::Quick Qt6::Qml Qt6::Gui)
    target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS)
  endif()
  target_precompile_headers(${name} PRIVATE ${headers})
  set_property(GLOBAL APPEND PROPERTY VORN_PCH_OWNERS ${name})
endfunction()

# What of a target's link libraries (followed through) bears on its compile options: `quick`
# (Qt Quick), `qt` (any Qt module: position-independent code) and `gtest`. (-pthread, which glib's
# and Qt's targets add, every target takes: VornBuild.cmake.)
function(vorn_pch_traits target out)
  vorn_link_closure(${target} reached)
  set(traits "")
  foreach(current IN LISTS reached)
    if(current MATCHES "^Qt6?::Quick$")
      list(APPEND traits quick)
    endif()
    if(current MATCHES "^Qt6?::")
      list(APPEND traits qt)
    endif()
    if(current MATCHES "^GTest::")
      list(APPEND traits gtest)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES traits)
  set(${out} ${traits} PARENT_SCOPE)
endfunction()

function(vorn_pch_targets_of directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    vorn_pch_targets_of(${child} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives every library and program of src/, tools/ and tests/ the header of its kind, unless it
# has headers of its own. Called once, after every folder is added.
function(vorn_share_precompiled_headers)
  if(NOT VORN_PCH)
    return()
  endif()
  get_property(owners GLOBAL PROPERTY VORN_PCH_OWNERS)
  vorn_pch_targets_of(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    if(target IN_LIST owners)
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(own OR reused)
      continue()
    endif()
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH place ${PROJECT_SOURCE_DIR} ${folder})
    vorn_pch_traits(${target} traits)
    # Options its owner has not (the Qt owners take -fPIC from Qt, the Qt-free ones do not): such
    # a target reads its headers as text.
    if(NOT "quick" IN_LIST traits AND "qt" IN_LIST traits)
      continue()
    endif()
    if(place MATCHES "^tests(/|$)")
      # A support library or checker without GoogleTest would read its headers for nothing.
      if(NOT "gtest" IN_LIST traits)
        continue()
      endif()
      set(suffix _tests)
    elseif(place MATCHES "^(src|tools)(/|$)")
      set(suffix "")
    else()
      continue()
    endif()
    if("quick" IN_LIST traits)
      set(owner vorn_pch_qt${suffix})
    else()
      set(owner vorn_pch_core${suffix})
    endif()
    if(TARGET ${owner})
      target_precompile_headers(${target} REUSE_FROM ${owner})
    endif()
  endforeach()
endfunction()
