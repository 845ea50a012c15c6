# Shared part of the MinGW-w64 toolchain files; NORVEX_MINGW_TRIPLET is set by
# the including file. Uses the "-posix" compilers (the win32 thread variant has
# no std::mutex/std::thread) and links libgcc, libstdc++ and winpthread
# statically, so the programs import only Windows system DLLs.
#
# NORVEX_WIN_PREFIX (cache variable or environment) names the folder of the
# cross-built dependencies made by scripts/windows/build-deps.sh.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${NORVEX_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NORVEX_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${NORVEX_MINGW_TRIPLET}-windres)

if(NOT NORVEX_WIN_PREFIX AND DEFINED ENV{NORVEX_WIN_PREFIX})
  set(NORVEX_WIN_PREFIX "$ENV{NORVEX_WIN_PREFIX}")
endif()
set(NORVEX_WIN_PREFIX "${NORVEX_WIN_PREFIX}" CACHE PATH "Cross-built Windows dependencies")
# try_compile projects read this file again: hand the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NORVEX_WIN_PREFIX)

set(CMAKE_FIND_ROOT_PATH ${NORVEX_WIN_PREFIX} /usr/${NORVEX_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${NORVEX_WIN_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Static archives only: MinGW's zlib package also ships an import library.
set(ZLIB_USE_STATIC_LIBS ON)
set(OPENSSL_USE_STATIC_LIBS ON)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Windows programs built here (tests) run through Wine, in the project's prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../scripts/windows/wine-run.sh)
