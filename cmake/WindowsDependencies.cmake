# Third-party code of the Windows build. Debian has no MinGW builds of these, so the pinned
# sources fetched by tools/windows/fetch-sources.sh are compiled in; nlohmann-json is
# header-only and comes from Debian's package through a folder holding only its headers, so
# the host's own system headers never reach the cross compiler.
set(TELVORA_WINDOWS_SOURCES ${CMAKE_SOURCE_DIR}/build/windows-sources CACHE PATH
  "Folder filled by tools/windows/fetch-sources.sh")
if(NOT EXISTS ${TELVORA_WINDOWS_SOURCES}/.unpacked)
  message(FATAL_ERROR "Run tools/windows/fetch-sources.sh first (tools/windows/build.sh does).")
endif()
set(TELVORA_NATIVE_TOOLS "" CACHE PATH "Folder of the natively built embedders")
set(TELVORA_WINDOWS_LIBPQ ${CMAKE_SOURCE_DIR}/build/windows-libpq CACHE PATH
  "Folder filled by tools/windows/build-libpq.sh")
if(NOT EXISTS ${TELVORA_WINDOWS_LIBPQ}/.built)
  message(FATAL_ERROR "Run tools/windows/build-libpq.sh first (tools/windows/build.sh does).")
endif()

find_package(Threads REQUIRED)

set(telvora_header_only ${CMAKE_BINARY_DIR}/third-party-include)
file(COPY /usr/include/nlohmann DESTINATION ${telvora_header_only})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${telvora_header_only})

add_library(telvora_httplib INTERFACE)
target_include_directories(telvora_httplib SYSTEM INTERFACE ${TELVORA_WINDOWS_SOURCES}/httplib)
target_link_libraries(telvora_httplib INTERFACE ws2_32 crypt32)

file(GLOB telvora_brotli_sources ${TELVORA_WINDOWS_SOURCES}/brotli/c/common/*.c
  ${TELVORA_WINDOWS_SOURCES}/brotli/c/dec/*.c)
add_library(telvora_brotli_decoder STATIC ${telvora_brotli_sources})
target_include_directories(telvora_brotli_decoder SYSTEM PUBLIC
  ${TELVORA_WINDOWS_SOURCES}/brotli/c/include)

add_library(telvora_sqlite STATIC ${TELVORA_WINDOWS_SOURCES}/sqlite/sqlite3.c)
target_include_directories(telvora_sqlite SYSTEM PUBLIC ${TELVORA_WINDOWS_SOURCES}/sqlite)
# The store never loads extensions: none can be slipped in.
target_compile_definitions(telvora_sqlite PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
add_library(SQLite::SQLite3 ALIAS telvora_sqlite)

# libpq, cross-compiled from PostgreSQL's pinned source by tools/windows/build-libpq.sh, linked
# statically (no libpq.dll to ship) under the name CMake's FindPostgreSQL gives the native
# build. Without OpenSSL: no TLS to the server on Windows. src/common and src/port are the
# parts of PostgreSQL libpq calls into; the system libraries are its sockets (ws2_32), SSPI
# (secur32), the profile folder of pgpass.conf (shell32) and its random bytes (advapi32).
add_library(PostgreSQL::PostgreSQL STATIC IMPORTED GLOBAL)
set_target_properties(PostgreSQL::PostgreSQL PROPERTIES
  IMPORTED_LOCATION ${TELVORA_WINDOWS_LIBPQ}/lib/libpq.a
  INTERFACE_INCLUDE_DIRECTORIES ${TELVORA_WINDOWS_LIBPQ}/include
  INTERFACE_LINK_LIBRARIES "${TELVORA_WINDOWS_LIBPQ}/lib/libpgcommon.a;${TELVORA_WINDOWS_LIBPQ}/lib/libpgport.a;ws2_32;secur32;shell32;advapi32")

# The system's ICU (Windows 10 1903 and later) is loaded at run time; nothing to link.
add_library(telvora_text_services_system INTERFACE)

if(TELVORA_TESTS OR TELVORA_WINE_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Debian ships GoogleTest as sources too; they define the GTest:: names themselves.
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
