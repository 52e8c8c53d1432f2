# Third-party libraries. The Debian packages that provide them are listed in ./dev.

find_package(PkgConfig REQUIRED)
find_package(Boost 1.81 REQUIRED CONFIG)
find_package(CLI11 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(pugixml REQUIRED)
find_package(ZLIB REQUIRED)

pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(EXIF REQUIRED IMPORTED_TARGET libexif)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(ZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(ZSTD REQUIRED IMPORTED_TARGET libzstd)

find_library(TINYEXR_LIBRARY tinyexr REQUIRED)

# The engine's built-in fonts are taken from here at build time.
find_path(RURA_FONT_FOLDER NotoSansKannada-Bold.ttf PATHS /usr/share/fonts/truetype/noto
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# Only the library for a Java host needs a JDK. A sanitized library cannot be loaded into a plain Java VM.
find_package(Java QUIET COMPONENTS Development Runtime)
find_package(JNI QUIET COMPONENTS JVM)
if(Java_FOUND AND JNI_FOUND AND NOT RURA_SANITIZE)
    set(RURA_WITH_JAVA ON)
    include(UseJava)
endif()
