# Windows cross build with MinGW-w64, run through Wine.
# ZELMORA_ARCH chooses the target: i686 (the delivered 32-bit x86 programs) or
# x86_64 (for machines whose kernel cannot run Wine's 32-bit loader).
if(NOT ZELMORA_ARCH)
  set(ZELMORA_ARCH "$ENV{ZELMORA_ARCH}")
endif()
if(NOT ZELMORA_ARCH)
  set(ZELMORA_ARCH i686)
endif()
set(ZELMORA_ARCH ${ZELMORA_ARCH} CACHE STRING "i686 or x86_64")

set(CMAKE_SYSTEM_NAME Windows)
if(ZELMORA_ARCH STREQUAL "x86_64")
  set(CMAKE_SYSTEM_PROCESSOR AMD64)
  set(ZELMORA_TRIPLE x86_64-w64-mingw32)
else()
  set(CMAKE_SYSTEM_PROCESSOR x86)
  set(ZELMORA_TRIPLE i686-w64-mingw32)
endif()

set(CMAKE_C_COMPILER   ${ZELMORA_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELMORA_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${ZELMORA_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZELMORA_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
