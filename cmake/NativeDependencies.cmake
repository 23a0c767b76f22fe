# Third-party libraries of the native build, from Debian's packages, under the names the
# targets link against (the Windows build gives the same names from its own sources).
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PostgreSQL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(PkgConfig REQUIRED)
# Debian's cpp-httplib is a compiled library: its flags must match the header's.
pkg_check_modules(TELVORA_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

add_library(telvora_httplib INTERFACE)
target_link_libraries(telvora_httplib INTERFACE PkgConfig::TELVORA_HTTPLIB)
add_library(telvora_brotli_decoder INTERFACE)
target_link_libraries(telvora_brotli_decoder INTERFACE brotlidec)
add_library(telvora_text_services_system INTERFACE)
target_link_libraries(telvora_text_services_system INTERFACE ICU::uc ICU::i18n)
