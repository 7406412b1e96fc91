# The web build (emscripten): the libraries the desktop finds on the system come from the
# folder scripts/web.sh prepares instead (BUOYLINE_WEB_DEPS). The system's /usr/include must not
# be on the compiler's path (its libc headers would shadow emscripten's), so the header-only
# libraries are copied there. The target names are the desktop's, so the modules link unchanged.
set(BUOYLINE_WEB_DEPS "" CACHE PATH "Folder with bullet3/ (source), bullet-build/ and include/")
if(NOT IS_DIRECTORY "${BUOYLINE_WEB_DEPS}/bullet-build")
  message(FATAL_ERROR "BUOYLINE_WEB_DEPS must name the folder scripts/web.sh prepares")
endif()

add_library(PkgConfig::BULLETPC INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLETPC INTERFACE "${BUOYLINE_WEB_DEPS}/bullet3/src")
set(_bullet "${BUOYLINE_WEB_DEPS}/bullet-build/src")
target_link_libraries(PkgConfig::BULLETPC INTERFACE
  "${_bullet}/BulletDynamics/libBulletDynamics.a"
  "${_bullet}/BulletCollision/libBulletCollision.a"
  "${_bullet}/LinearMath/libLinearMath.a")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${BUOYLINE_WEB_DEPS}/include")
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB INTERFACE "${BUOYLINE_WEB_DEPS}/include/stb")

# libc++ 13 has the coroutine support only as <experimental/coroutine>.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web/include")

# The game catches exceptions (files, JSON): the browser's own exception handling keeps that cheap.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
